#pragma once
// The rows the store tests put straight into a database, one builder per table, and the queries
// they read the tables back with. Call sites name what a row is with designated initializers:
//
//     ASSERT_TRUE(InsertCallType(db, {.ctid = 3, .name = "SubA", .subset = 1, .priority = 2}));
//
// Every field left out takes the default written beside it, the same in every suite: an active
// person on every weekday, with a full-time FTE and vacations of 1 to 4; an active night call for
// one person on every day, in no group and no subset, with equal code 0 and its CTID for priority
// (as the upgrade that added the column set it). A builder returns whether its insert succeeded;
// the test asserts it, so that a row that failed to go in ends the test and not only the builder.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/Clock.h"
#include "common/SerialDate.h"
#include "store/DataStore.h"
#include "store/db/Db.h"
#include "support/StoreFixture.h"

namespace veltrano::test {

// A PeopleData row.
struct TestPerson {
    int id;                                      // PersonID
    std::string name = "";                       // Person
    int active = 1;                              // PActive
    int fte = 100;                               // FTE
    int vacationMax = 4;                         // VacationMax
    int vacationMin = 1;                         // VacationMin
    std::string temporary = "N";                 // "Temporary"
    std::string activeEachDay = "Y";             // Active_Holidays..Active_Saturdays alike
    std::string activeHolidayInactiveDay = "N";  // Active_Holiday_Inactive_Day
};

// A CallTypeData row.
struct TestCallType {
    int ctid;                          // CTID
    std::string name = "";             // CTName
    int active = 1;                    // CWActive
    int night = 1;                     // CWCall: 1 a night call, 0 day work
    int numPeople = 1;                 // CWNumP
    int neededEachDay = 1;             // AcHol..AcSat alike
    int group = 0;                     // "Group"
    int subset = 0;                    // Subset
    int timeLimited = 0;               // TimeLimited
    std::optional<int> priority = {};  // Priority; the CTID when left out
    int equalCode = 0;                 // EqualCode
};

// A CallType_People row: one person's settings for one call type.
struct TestPersonCallType {
    int ctid;
    int personId;
    int activePct = 1;     // ActivePCT
    int maxDaysPct = 31;   // MaxDaysPCT
    int percentPct = 100;  // PercentPCT
};

// A Call row: one assignment of a schedule.
struct TestCall {
    Ymd date;                                       // CallDate
    int ctid;                                       // CTID
    int personId;                                   // PersonID
    int holiday = 0;                                // Holiday
    int dataValid = 1;                              // DataValid: 1 current, 0 superseded, 2 Old Era
    std::string entryDate = "2009-01-01 00:00:00";  // EntryDate
};

// A ReqAssnTbl row: one entry of the request log.
struct TestRequest {
    Ymd date;                                                // DateRA
    int personId;                                            // PersonID
    std::optional<std::string> text = std::string(12, ' ');  // ReqAssn: no request; nullopt leaves it NULL
    std::string saved = "2024-01-01 08:00:00";               // DateTimeRec
};

// A statistics column and its value.
using StatValue = std::pair<std::string, double>;

// A row of a statistics table: cumulative (CallStat, GroupCallStat: no year) or monthly
// (MonthStat, GroupMonthStat: with year and month). The key is the CTID, or the GroupID in the
// group tables; columns not given stay as the schema leaves them.
struct TestStatRow {
    std::string table;
    int key;
    int personId;
    int year = 0;  // 0 for the cumulative tables
    int month = 0;
    std::vector<StatValue> values = {};
    int dataValid = 1;
};

[[nodiscard]] ::testing::AssertionResult InsertPerson(Db& db, const TestPerson& row);
[[nodiscard]] ::testing::AssertionResult InsertCallType(Db& db, const TestCallType& row);
[[nodiscard]] ::testing::AssertionResult InsertPersonCallType(Db& db, const TestPersonCallType& row);
[[nodiscard]] ::testing::AssertionResult InsertCall(Db& db, const TestCall& row);
[[nodiscard]] ::testing::AssertionResult InsertRequest(Db& db, const TestRequest& row);
[[nodiscard]] ::testing::AssertionResult InsertStatRow(Db& db, const TestStatRow& row);

// Success, or a failure that carries `what` and the error's text: for the small builders a suite
// keeps for its own tables.
::testing::AssertionResult Succeeded(const Status& s, const std::string& what);

// Runs `sql`, which carries no values.
[[nodiscard]] ::testing::AssertionResult ExecSql(Db& db, const std::string& sql);

// The first column of the first row of `sql` as a whole number; -1 (and a failed test) when the
// query fails, and -1 when it returns no row or NULL.
std::int64_t Count(Db& db, const std::string& sql);

// The first column of the first row of `sql` as a double; -1 (and a failed test) when there is none.
double Real(Db& db, const std::string& sql);

// The first column of every row of `sql`, as text.
std::vector<std::string> Texts(Db& db, const std::string& sql);

// Every row of `table` as text, one line a row in rowid order: the whole state a test compares.
std::string Dump(Db& db, const std::string& table);

// A fresh database open in a DataStore, and a clock that reads 15 March 2009, 10:30.
class StoreTest : public ::testing::Test {
protected:
    StoreFixture fx;
    Db& db = fx.db();
    DataStore& ds = fx.store();
    FixedClock clock{DateTime{{2009, 3, 15}, 10, 30, 0}};
};

}  // namespace veltrano::test
