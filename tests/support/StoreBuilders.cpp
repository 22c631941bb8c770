/*
 * Inserts single rows into CallTypeData, PeopleData and CallType_People with every column bound,
 * and runs or counts plain SQL for the store test fixtures. Each insert sits inside ASSERT_TRUE,
 * so a failed insert returns from the builder at once and fails the calling test; ExecSql and
 * QueryCount put the SQL text in their failure message.
 */
#include "support/StoreBuilders.h"

#include <gtest/gtest.h>

namespace veltrano::test {

void InsertCallTypeRow(Db& db, const CallTypeRow& row) {
    // Parameter ?6 fills all eight day columns from AcHol to AcSat with one value, so a call type
    // is needed alike on holidays and every weekday; an empty neededEachDay leaves all eight NULL.
    ASSERT_TRUE(db.prepare("INSERT INTO CallTypeData (CTID, CTName, CWActive, CWCall, CWNumP, AcHol, AcSun, AcMon, "
                           "AcTue, AcWed, AcThu, AcFri, AcSat, \"Group\", Subset, TimeLimited, Priority, EqualCode) "
                           "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?6, ?6, ?6, ?6, ?6, ?6, ?6, ?7, ?8, ?9, ?10, ?11)")
                    .bind(1, row.ctid)
                    .bind(2, row.name)
                    .bind(3, row.active)
                    .bind(4, row.night)
                    .bind(5, row.numPeople)
                    .bind(6, row.neededEachDay)
                    .bind(7, row.group)
                    .bind(8, row.subset)
                    .bind(9, row.timeLimited)
                    .bind(10, row.priority)
                    .bind(11, row.equalCode)
                    .run());
}

void InsertPersonRow(Db& db, const PersonRow& row) {
    // Parameter ?8 fills the eight columns from Active_Holidays to Active_Saturdays with one
    // value, while ?9 fills Active_Holiday_Inactive_Day alone.
    ASSERT_TRUE(db.prepare("INSERT INTO PeopleData (PersonID, Person, PActive, FTE, VacationMax, VacationMin, "
                           "\"Temporary\", Active_Holidays, Active_Sundays, Active_Mondays, Active_Tuesdays, "
                           "Active_Wednesdays, Active_Thursdays, Active_Fridays, Active_Saturdays, "
                           "Active_Holiday_Inactive_Day) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?8, ?8, ?8, ?8, ?8, "
                           "?8, ?8, ?9)")
                    .bind(1, row.id)
                    .bind(2, row.name)
                    .bind(3, row.active)
                    .bind(4, row.fte)
                    .bind(5, row.vacationMax)
                    .bind(6, row.vacationMin)
                    .bind(7, row.temporary)
                    .bind(8, row.activeEachDay)
                    .bind(9, row.activeHolidayInactiveDay)
                    .run());
}

void InsertPersonCallTypeRow(Db& db, const PersonCallTypeRow& row) {
    ASSERT_TRUE(db.prepare("INSERT INTO CallType_People (CTID, PersonID, ActivePCT, MaxDaysPCT, PercentPCT) "
                           "VALUES (?1, ?2, ?3, ?4, ?5)")
                    .bind(1, row.ctid)
                    .bind(2, row.personId)
                    .bind(3, row.activePct)
                    .bind(4, row.maxDaysPct)
                    .bind(5, row.percentPct)
                    .run());
}

void ExecSql(Db& db, const std::string& sql) {
    ASSERT_TRUE(db.exec(sql)) << sql;
}

std::int64_t QueryCount(Db& db, const std::string& sql) {
    // The result is checked on two levels: the outer one tells whether the query ran, the inner
    // optional whether the first column held a value. Either one missing gives -1, but only a
    // query that did not run fails the test.
    auto r = QueryInt(db, sql);
    EXPECT_TRUE(r) << sql;
    return r && r->has_value() ? **r : -1;
}

}  // namespace veltrano::test
