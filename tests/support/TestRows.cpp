/*
 * Builds rows straight into a test database and reads values back for the store tests. Each insert
 * returns a gtest AssertionResult instead of asserting, so the caller chooses EXPECT or ASSERT.
 * Every insert passes its Status to Succeeded, which turns a failure into a message naming the row
 * and giving the error text. Count, Real, Texts and Dump run queries and read back their results;
 * Count and Real also mark the test failed when their query does not yield what they read.
 */
#include "support/TestRows.h"

#include "store/db/SqlDates.h"

namespace veltrano::test {
::testing::AssertionResult Succeeded(const Status& s, const std::string& what) {
    // For example, a failed insert of person 7 reads "person 7 failed: " followed by the error's
    // text.
    if (s) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " failed: " << s.error().text;
}

::testing::AssertionResult InsertPerson(Db& db, const TestPerson& row) {
    // Same column layout as InsertPersonRow: ?8 gives one value to all eight Active_ day columns.
    return Succeeded(db.prepare("INSERT INTO PeopleData (PersonID, Person, PActive, FTE, VacationMax, VacationMin, "
                                "\"Temporary\", Active_Holidays, Active_Sundays, Active_Mondays, Active_Tuesdays, "
                                "Active_Wednesdays, Active_Thursdays, Active_Fridays, Active_Saturdays, "
                                "Active_Holiday_Inactive_Day) "
                                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?8, ?8, ?8, ?8, ?8, ?8, ?8, ?9)")
                         .bind(1, row.id)
                         .bind(2, row.name)
                         .bind(3, row.active)
                         .bind(4, row.fte)
                         .bind(5, row.vacationMax)
                         .bind(6, row.vacationMin)
                         .bind(7, row.temporary)
                         .bind(8, row.activeEachDay)
                         .bind(9, row.activeHolidayInactiveDay)
                         .run(),
                     "person " + std::to_string(row.id));
}

::testing::AssertionResult InsertCallType(Db& db, const TestCallType& row) {
    // An unset priority becomes the call type's own CTID, so CTID 4 gets priority 4 and call types
    // added without one each get a different priority. The other unset optionals bind as NULL, and
    // ?6 fills all eight day columns.
    return Succeeded(
        db.prepare("INSERT INTO CallTypeData (CTID, CTName, CWActive, CWCall, CWNumP, AcHol, AcSun, AcMon, "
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
            .bind(10, row.priority.value_or(row.ctid))
            .bind(11, row.equalCode)
            .run(),
        "call type " + std::to_string(row.ctid));
}

::testing::AssertionResult InsertPersonCallType(Db& db, const TestPersonCallType& row) {
    return Succeeded(
        db.prepare("INSERT INTO CallType_People (CTID, PersonID, ActivePCT, MaxDaysPCT, PercentPCT) "
                   "VALUES (?1, ?2, ?3, ?4, ?5)")
            .bind(1, row.ctid)
            .bind(2, row.personId)
            .bind(3, row.activePct)
            .bind(4, row.maxDaysPct)
            .bind(5, row.percentPct)
            .run(),
        "setting of person " + std::to_string(row.personId) + " for call type " + std::to_string(row.ctid));
}

::testing::AssertionResult InsertCall(Db& db, const TestCall& row) {
    // EntryDate comes from the row rather than a fixed stamp; CallDate is bound as text produced
    // by FormatSqlDate.
    return Succeeded(db.prepare("INSERT INTO Call (CallDate, CTID, PersonID, Holiday, DataValid, EntryDate) "
                                "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
                         .bind(1, FormatSqlDate(row.date))
                         .bind(2, row.ctid)
                         .bind(3, row.personId)
                         .bind(4, row.holiday)
                         .bind(5, row.dataValid)
                         .bind(6, row.entryDate)
                         .run(),
                     "call on " + FormatSqlDate(row.date));
}

::testing::AssertionResult InsertRequest(Db& db, const TestRequest& row) {
    // DateTimeRec takes row.saved as given; only the request date is formatted.
    return Succeeded(
        db.prepare("INSERT INTO ReqAssnTbl (DateRA, PersonID, ReqAssn, DateTimeRec) VALUES (?1, ?2, ?3, ?4)")
            .bind(1, FormatSqlDate(row.date))
            .bind(2, row.personId)
            .bind(3, row.text)
            .bind(4, row.saved)
            .run(),
        "request on " + FormatSqlDate(row.date));
}

::testing::AssertionResult InsertStatRow(Db& db, const TestStatRow& row) {
    // The table and column names are the test's own constants; every value is bound.
    const bool monthly = row.year != 0;
    // A prefix test: GroupCallStat and GroupMonthStat are keyed by GroupID, CallStat and MonthStat
    // by CTID.
    const std::string keyColumn = row.table.rfind("Group", 0) == 0 ? "GroupID" : "CTID";
    std::string columns = keyColumn + ", PersonID, DataValid";
    std::string params = "?1, ?2, ?3";
    // A nonzero year marks a monthly table, which also needs Year, Month and a fixed EntryDate.
    if (monthly) {
        columns += ", Year, Month, EntryDate";
        params += ", ?4, ?5, '2009-01-01 00:00:00'";
    }
    // Value placeholders start at ?6 in both shapes, so a cumulative row with two values has
    // ?1..?3, ?6 and ?7, and numbers 4 and 5 go unused.
    int n = 6;
    for (const StatValue& v : row.values) {
        columns += ", " + v.first;
        params += ", ?" + std::to_string(n++);
    }
    auto st = db.prepare("INSERT INTO " + row.table + " (" + columns + ") VALUES (" + params + ")");
    st.bind(1, row.key).bind(2, row.personId).bind(3, row.dataValid);
    if (monthly) st.bind(4, row.year).bind(5, row.month);
    // Values are bound in the order their columns were listed, counting again from 6 so the
    // numbers match the placeholders.
    n = 6;
    for (const StatValue& v : row.values) st.bind(n++, v.second);
    return Succeeded(st.run(), row.table + " row");
}

::testing::AssertionResult ExecSql(Db& db, const std::string& sql) {
    // The SQL text itself is the description in the failure message.
    return Succeeded(db.exec(sql), sql);
}

std::int64_t Count(Db& db, const std::string& sql) {
    // A query that fails marks the test failed and returns -1. A NULL result returns -1 without a
    // failure, which still fails any comparison with a count of zero or more.
    auto r = QueryInt(db, sql);
    EXPECT_TRUE(r) << sql;
    return r && r->has_value() ? **r : -1;
}

double Real(Db& db, const std::string& sql) {
    auto st = db.prepare(sql);
    auto r = st.step();
    // Unlike Count, a query with no row fails the test here; -1 is returned then.
    EXPECT_TRUE(r && *r == Step::Row) << sql;
    return r && *r == Step::Row ? st.dbl(0) : -1;
}

std::vector<std::string> Texts(Db& db, const std::string& sql) {
    std::vector<std::string> out;
    auto st = db.prepare(sql);
    // Only the first column is collected; a failed step ends the loop and returns the rows read so
    // far.
    for (auto r = st.step(); r && *r == Step::Row; r = st.step()) out.push_back(st.text(0));
    return out;
}

std::string Dump(Db& db, const std::string& table) {
    // Ordering by rowid keeps two dumps of one table comparable. Each value ends with | and each
    // row with a newline, so an empty table dumps as an empty string.
    auto st = db.prepare("SELECT * FROM " + table + " ORDER BY rowid");
    std::string out;
    for (auto r = st.step(); r && *r == Step::Row; r = st.step()) {
        for (int c = 0; c < st.columnCount(); ++c) out += st.text(c) + "|";
        out += "\n";
    }
    return out;
}

}  // namespace veltrano::test
