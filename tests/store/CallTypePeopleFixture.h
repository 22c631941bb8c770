/*
 * Builders that each insert one call type, one person, or one call type setting for a person
 * straight into a test database with a single INSERT, plus a counter that reads one integer from a
 * query. Defaults cover the columns a test rarely cares about, so each test names only the fields
 * it is about.
 */
#pragma once
// Small builders for the store tests of call types, people and requests: rows written straight
// into a fresh database, so that each test shows only the rows it is about.

#include <gtest/gtest.h>

#include <string>

#include "store/CallTypes.h"
#include "store/DataStore.h"
#include "support/StoreFixture.h"

namespace veltrano::test {

// The fields a test may set; the other CallTypeData columns are fixed inside InsertCallType.
struct NewCallType {
    int ctid;
    std::string name;
    int active = 1;
    int night = 1;
    int group = 0;
    int subset = 0;
    int timeLimited = 0;
    int needed = 1;  // every AcHol..AcSat
};

// The ASSERT_TRUE in a void helper returns from the helper only, so the calling test goes on after
// a failed insert.
inline void InsertCallType(Db& db, const NewCallType& t) {
    // ?1 fills both CTID and Priority, so priority follows the id. ?5 fills all eight day columns.
    // EqualCode is ctid % 8, so ctid 10 gives 2. CWNumP is the literal 1.
    ASSERT_TRUE(db.prepare("INSERT INTO CallTypeData (CTID, CTName, CWActive, CWCall, CWNumP, AcHol, AcSun, AcMon, "
                           "AcTue, AcWed, AcThu, AcFri, AcSat, \"Group\", Subset, TimeLimited, Priority, EqualCode) "
                           "VALUES (?1, ?2, ?3, ?4, 1, ?5, ?5, ?5, ?5, ?5, ?5, ?5, ?5, ?6, ?7, ?8, ?1, ?9)")
                    .bind(1, t.ctid)
                    .bind(2, t.name)
                    .bind(3, t.active)
                    .bind(4, t.night)
                    .bind(5, t.needed)
                    .bind(6, t.group)
                    .bind(7, t.subset)
                    .bind(8, t.timeLimited)
                    .bind(9, t.ctid % 8)
                    .run());
}

struct NewPerson {
    int id;
    std::string name;
    int active = 1;
    int fte = 100;
    std::string temporary = "N";
};

inline void InsertPerson(Db& db, const NewPerson& p) {
    // ?6 is bound to "Y" for all eight day columns and ?7 to "N" for Active_Holiday_Inactive_Day.
    // VacationMax and VacationMin are the literals 4 and 1.
    ASSERT_TRUE(db.prepare("INSERT INTO PeopleData (PersonID, Person, PActive, FTE, VacationMax, VacationMin, "
                           "\"Temporary\", Active_Holidays, Active_Sundays, Active_Mondays, Active_Tuesdays, "
                           "Active_Wednesdays, Active_Thursdays, Active_Fridays, Active_Saturdays, "
                           "Active_Holiday_Inactive_Day) VALUES (?1, ?2, ?3, ?4, 4, 1, ?5, ?6, ?6, ?6, ?6, ?6, ?6, "
                           "?6, ?6, ?7)")
                    .bind(1, p.id)
                    .bind(2, p.name)
                    .bind(3, p.active)
                    .bind(4, p.fte)
                    .bind(5, p.temporary)
                    .bind(6, "Y")
                    .bind(7, "N")
                    .run());
}

// The defaults give a setting with ActivePCT 1, MaxDaysPCT 31 and PercentPCT 100, keyed by both
// ids as given.
inline void InsertSetting(Db& db, int ctid, int personId, int activePct = 1, int maxDays = 31, int percent = 100) {
    ASSERT_TRUE(db.prepare("INSERT INTO CallType_People (CTID, PersonID, ActivePCT, MaxDaysPCT, PercentPCT) "
                           "VALUES (?1, ?2, ?3, ?4, ?5)")
                    .bind(1, ctid)
                    .bind(2, personId)
                    .bind(3, activePct)
                    .bind(4, maxDays)
                    .bind(5, percent)
                    .run());
}

// An empty result from QueryInt reads as -1, which no count can be, so a test can tell it from a
// count of 0.
inline std::int64_t Count(Db& db, const char* sql) {
    return QueryInt(db, sql).value().value_or(-1);
}

}  // namespace veltrano::test
