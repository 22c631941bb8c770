#pragma once
// Rows written straight into a test database, one builder per table, shared by the store test
// fixtures. A field left empty (nullopt) leaves its column NULL, as a row added by hand would; each
// fixture fills in the defaults its own tests expect.

#include <cstdint>
#include <optional>
#include <string>

#include "store/db/Db.h"

namespace veltrano::test {

// A CallTypeData row.
struct CallTypeRow {
    int ctid;
    std::string name;
    int active = 1;                                   // CWActive
    int night = 1;                                    // CWCall
    std::optional<int> numPeople = std::nullopt;      // CWNumP
    std::optional<int> neededEachDay = std::nullopt;  // AcHol..AcSat alike
    std::optional<int> group = std::nullopt;          // "Group"
    std::optional<int> subset = std::nullopt;         // Subset
    std::optional<int> timeLimited = std::nullopt;    // TimeLimited
    std::optional<int> priority = std::nullopt;       // Priority
    std::optional<int> equalCode = std::nullopt;      // EqualCode
};

// A PeopleData row.
struct PersonRow {
    int id;
    std::string name;
    int active = 1;                                                      // PActive
    std::optional<int> fte = std::nullopt;                               // FTE
    std::optional<int> vacationMax = std::nullopt;                       // VacationMax
    std::optional<int> vacationMin = std::nullopt;                       // VacationMin
    std::optional<std::string> temporary = std::nullopt;                 // "Temporary"
    std::optional<std::string> activeEachDay = std::nullopt;             // Active_Holidays..Active_Saturdays alike
    std::optional<std::string> activeHolidayInactiveDay = std::nullopt;  // Active_Holiday_Inactive_Day
};

// A CallType_People row: one person's settings for one call type.
struct PersonCallTypeRow {
    int ctid;
    int personId;
    int activePct = 1;     // ActivePCT
    int maxDaysPct = 31;   // MaxDaysPCT
    int percentPct = 100;  // PercentPCT
};

// Insert one row with every value bound; a failed insert fails the calling test (fatally, in the
// builder) and leaves the table as it was.
void InsertCallTypeRow(Db& db, const CallTypeRow& row);
void InsertPersonRow(Db& db, const PersonRow& row);
void InsertPersonCallTypeRow(Db& db, const PersonCallTypeRow& row);

// Runs `sql`, which carries no values; a failure fails the calling test.
void ExecSql(Db& db, const std::string& sql);

// The first column of the first row of `sql` as a whole number; -1 when the query fails (the test
// then fails too) or returns no row or NULL.
std::int64_t QueryCount(Db& db, const std::string& sql);

}  // namespace veltrano::test
