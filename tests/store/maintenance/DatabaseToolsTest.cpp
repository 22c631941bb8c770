/*
 * Tests the maintenance tools on a store opened by StoreTest: the clean-up of requests and
 * superseded rows, deleting a month, restarting scheduling or statistics from a month, the month
 * choice offered to the user, the statistics check and the creation of a new database. Each tool
 * that changes data is called with ToolServices, which carries the store, a fixed clock, the name
 * tables, a callback counted as a work-window closing and a callback that reopens the store. The
 * tool returns a ToolResult with its lines and the backup it took first. Failures are injected at
 * the backup through ScriptedFileOps, after it through SQL triggers that abort a delete or update,
 * and at reopening through a replaced opening callback.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BackupTestSupport.h"
#include "common/NameTables.h"
#include "store/maintenance/Backup.h"
#include "store/maintenance/DatabaseTools.h"
#include "support/Installed.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

using namespace test;
namespace fs = std::filesystem;

// The tables the tools read and change, and what they must leave alone.
const std::vector<std::string> kTables = {"Call",         "MonthStat",    "GroupMonthStat", "CallStat",
                                          "GroupCallStat", "ReqAssnTbl",  "PeopleData",     "CallTypeData",
                                          "GeneralData"};

class DatabaseToolsTest : public test::StoreTest {
protected:
    DatabaseToolsTest() { InitTables(tables); }

    // The closing callback only counts, so tests can check which tools close the work windows.
    // ops, when given, is the file-operation object the tools receive, which lets a test fail a
    // chosen step.
    ToolServices services(FileOps* ops = nullptr) {
        return {ds, clock, tables, [this] { ++windowClosings; }, [this] { return OpenDataStore(ds); }, {}, ops};
    }

    // Dumps every table in kTables, so a change outside what a tool should touch shows up as a
    // difference.
    std::string state() {
        std::string all;
        for (const std::string& t : kTables) all += t + "\n" + Dump(db, t);
        return all;
    }

    // If the folder cannot be listed, the test fails and the list comes back empty.
    std::vector<std::string> backups() {
        auto names = ListBackupFiles(dir());
        EXPECT_TRUE(names);
        return names ? *names : std::vector<std::string>{};
    }
    fs::path dir() const { return fx.dir().path(); }

    // A month of person 1 on call type 1: two Call rows and a MonthStat row with SunT 2, each in
    // the version `valid`.
    void month(int year, int m, int valid = 1) {
        ASSERT_TRUE(InsertCall(db, {.date = {year, m, 1}, .ctid = 1, .personId = 1, .dataValid = valid}));
        ASSERT_TRUE(InsertCall(db, {.date = {year, m, 8}, .ctid = 1, .personId = 1, .dataValid = valid}));
        ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat",
                                       .key = 1,
                                       .personId = 1,
                                       .year = year,
                                       .month = m,
                                       .values = {{"SunT", 2}},
                                       .dataValid = valid}));
    }

    NameTables tables;
    int windowClosings = 0;
};

// ---- the clean-up queries ---------------------------------------------------------------------

TEST_F(DatabaseToolsTest, CleanRequestsKeepsOnlyTheEntryInForceAndDropsItWhenItClearsTheDay) {
    struct Entry {
        std::optional<std::string> text;
        std::string saved;
    };
    struct Case {
        const char* what;
        std::vector<Entry> entries;  // in the order they were appended
        std::vector<std::string> kept;
    };
    // Twelve spaces: a full-width blank entry.
    const std::string blank(12, ' ');
    const std::vector<Case> cases = {
        {"vacation, request, newest blank",
         {{"4           ", "2024-01-01 08:00:00"}, {"1           ", "2024-01-02 08:00:00"}, {blank, "2024-01-03 08:00:00"}},
         {}},
        {"blank, newer vacation", {{blank, "2024-01-01 08:00:00"}, {"4           ", "2024-01-02 08:00:00"}}, {"4           "}},
        {"the latest appended wins though its time reads earlier",
         {{"4           ", "2024-01-05 10:00:00"}, {"1           ", "2024-01-05 09:00:00"}},
         {"1           "}},
        {"NULL in force", {{"4           ", "2024-01-01 08:00:00"}, {std::nullopt, "2024-01-02 08:00:00"}}, {}},
        {"empty in force", {{"4           ", "2024-01-01 08:00:00"}, {"", "2024-01-02 08:00:00"}}, {}},
        {"short blank in force", {{"   ", "2024-01-01 08:00:00"}}, {}},
        {"short request", {{"1", "2024-01-01 08:00:00"}}, {"1"}},
        {"a fixed assignment alone", {{"    1003    ", "2024-01-01 08:00:00"}}, {"    1003    "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty request table.
        ASSERT_TRUE(ExecSql(db, "DELETE FROM ReqAssnTbl"));
        // A neighbour: another person the same day, and the same person the next day.
        ASSERT_TRUE(InsertRequest(db, {.date = {2009, 4, 1}, .personId = 2, .text = "3           "}));
        for (const Entry& e : c.entries)
            ASSERT_TRUE(InsertRequest(db, {.date = {2009, 4, 1}, .personId = 1, .text = e.text, .saved = e.saved}));
        ASSERT_TRUE(InsertRequest(db, {.date = {2009, 4, 2}, .personId = 1, .text = "2           "}));

        // Only the row appended last for a person and day counts: rowid decides, not the saved
        // time. That row is kept unless it is NULL, empty or blank of any length, and every
        // earlier row for that day is dropped.
        ASSERT_TRUE(CleanRequests(ds));
        std::vector<std::string> kept;
        // Read in rowid order, so the kept list matches the appended order.
        auto st = db.prepare("SELECT ReqAssn FROM ReqAssnTbl WHERE PersonID = 1 AND DateRA = '2009-04-01' ORDER BY rowid");
        for (auto r = st.step(); r && *r == Step::Row; r = st.step()) kept.push_back(st.text(0));
        EXPECT_EQ(kept, c.kept);
        // Rows of another person on the same day and of the same person on the next day are
        // untouched.
        EXPECT_EQ(Count(db, "SELECT count(*) FROM ReqAssnTbl WHERE PersonID = 2"), 1);
        EXPECT_EQ(Count(db, "SELECT count(*) FROM ReqAssnTbl WHERE DateRA = '2009-04-02'"), 1);
    }
}

TEST_F(DatabaseToolsTest, CleanDatabaseRemovesOnlySupersededRowsAndWritesItsLines) {
    ASSERT_TRUE(InsertPerson(db, {.id = 1}));
    ASSERT_TRUE(InsertCallType(db, {.ctid = 1}));
    // January, February and March get DataValid 0, 1 and 2 respectively, so exactly one of the
    // three is superseded.
    for (int valid : {0, 1, 2}) month(2009, 1 + valid, valid);
    month(2009, 2, 0);  // a superseded version of a counted month
    for (int valid : {0, 1, 2})
        ASSERT_TRUE(InsertStatRow(db, {.table = "GroupMonthStat",
                                       .key = 0,
                                       .personId = 1,
                                       .year = 2009,
                                       .month = 2,
                                       .values = {{"SunT", 1.0 + valid}},
                                       .dataValid = valid}));
    ASSERT_TRUE(InsertStatRow(db, {.table = "CallStat", .key = 1, .personId = 1, .values = {{"SunT", 2}}}));
    ASSERT_TRUE(InsertStatRow(db, {.table = "GroupCallStat", .key = 0, .personId = 1, .values = {{"SunT", 2}}}));
    ASSERT_TRUE(InsertRequest(db, {.date = {2009, 4, 1}, .personId = 1, .text = "4           "}));

    // Everything Clean must keep: the Call and month rows with a nonzero DataValid, and the whole
    // of every other table.
    auto kept = [this] {
        std::string all;
        for (const char* t : {"Call WHERE DataValid <> 0", "MonthStat WHERE DataValid <> 0",
                              "GroupMonthStat WHERE DataValid <> 0", "CallStat", "GroupCallStat", "ReqAssnTbl",
                              "PeopleData", "CallTypeData", "GeneralData"})
            all += std::string(t) + "\n" + Dump(db, t);
        return all;
    };
    const std::string before = kept();

    ToolServices s = services();
    std::vector<std::pair<int, std::string>> written;
    // onLine receives each line with its index as it is produced, on top of the lines collected in
    // the result.
    s.onLine = [&](int position, const std::string& line) { written.emplace_back(position, line); };
    ToolResult r = CleanDatabase(s);

    ASSERT_TRUE(r.done);
    // The backup line comes first, before any change, then one line for each cleaned part and a
    // closing line.
    const std::vector<std::string> expected = {kBackedUpAs + r.backupFile.string(), "Call cleaned",
                                               "Request table cleaned", "Statistics cleaned", "Database cleaned"};
    EXPECT_EQ(r.lines, expected);
    ASSERT_EQ(written.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(written[static_cast<std::size_t>(i)], std::pair(i, expected[static_cast<std::size_t>(i)]));
    EXPECT_EQ(r.backupFile.parent_path(), dir());
    EXPECT_EQ(backups(), std::vector<std::string>{r.backupFile.filename().string()});
    EXPECT_EQ(windowClosings, 0);  // cleaning changes nothing a window shows

    for (const char* t : {"Call", "MonthStat", "GroupMonthStat"})
        EXPECT_EQ(Count(db, std::string("SELECT count(*) FROM ") + t + " WHERE DataValid = 0"), 0) << t;
    // Apart from the superseded rows, every table is exactly as it was.
    EXPECT_EQ(kept(), before);

    // The backup holds the database as it was, superseded rows included.
    db.close();
    // The plain fixture opens with an empty password. The copy still has the four superseded Call
    // rows: two from January's version 0 and two from February's.
    auto copy = Db::open(r.backupFile.string(), "", OpenMode::ReadOnly);
    ASSERT_TRUE(copy);
    EXPECT_EQ(Count(*copy, "SELECT count(*) FROM Call WHERE DataValid = 0"), 4);
}

// Both runs read the same fixed clock, so the second backup's name collides with the first; it
// must get a suffix rather than fail or overwrite.
TEST_F(DatabaseToolsTest, TwoOperationsInOneSecondBothRunWithBackupsOfTheirOwn) {
    ToolServices s = services();
    ToolResult first = CleanDatabase(s);
    ToolResult second = CleanDatabase(s);
    ASSERT_TRUE(first.done);
    ASSERT_TRUE(second.done);
    EXPECT_NE(first.backupFile, second.backupFile);
    EXPECT_EQ(backups().size(), 2u);
    // The first backup keeps the unsuffixed name built from the clock's time.
    EXPECT_EQ(first.backupFile.filename(), BackupFileName(clock.now()));
}

// ---- the month tools --------------------------------------------------------------------------

TEST_F(DatabaseToolsTest, MonthToolsWriteTheirLinesAndCloseTheWorkWindowsFirst) {
    ASSERT_TRUE(InsertPerson(db, {.id = 1}));
    ASSERT_TRUE(InsertCallType(db, {.ctid = 1}));
    month(2009, 8);
    month(2009, 9);
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 10, 5}, .ctid = 1, .personId = 1}));  // no month statistics
    ASSERT_TRUE(InsertStatRow(db, {.table = "CallStat", .key = 1, .personId = 1, .values = {{"SunT", 4}}}));
    ToolServices s = services();

    // Deleting September subtracts its MonthStat SunT of 2 from the cumulative CallStat value of
    // 4, which leaves 2.
    ToolResult deleted = DeleteMonth(s, 2009, 9);
    ASSERT_TRUE(deleted.done);
    EXPECT_EQ(deleted.lines, (std::vector<std::string>{kBackedUpAs + deleted.backupFile.string(), "September, 2009 deleted."}));
    EXPECT_EQ(Count(db, "SELECT count(*) FROM Call WHERE CallDate LIKE '2009-09-%'"), 0);
    EXPECT_EQ(Real(db, "SELECT SunT FROM CallStat WHERE PersonID = 1 AND CTID = 1"), 2);
    EXPECT_EQ(windowClosings, 1);

    // October has Call rows but no MonthStat row, so it is reported as not found. The tool still
    // succeeds, and the October Call rows are gone afterwards.
    ToolResult missing = DeleteMonth(s, 2009, 10);
    ASSERT_TRUE(missing.done);
    EXPECT_EQ(missing.lines.at(1), "Schedule for October, 2009 not found.");
    EXPECT_EQ(Count(db, "SELECT count(*) FROM Call WHERE CallDate LIKE '2009-10-%'"), 0);

    ASSERT_TRUE(InsertRequest(db, {.date = {2009, 7, 31}, .personId = 1, .text = "4           "}));
    ASSERT_TRUE(InsertRequest(db, {.date = {2009, 8, 1}, .personId = 1, .text = "4           "}));
    // With false the requests are kept: both the July 31 and the August 1 entries remain.
    ToolResult kept = RestartScheduling(s, false, 2009, 8);
    ASSERT_TRUE(kept.done);
    EXPECT_EQ(kept.lines.at(1), "All schedules and statistics prior to August, 2009 deleted.");
    EXPECT_EQ(Count(db, "SELECT count(*) FROM ReqAssnTbl"), 2);

    // With true, only requests before August 2009 go: the July 31 entry is removed and August 1
    // stays.
    ToolResult purged = RestartScheduling(s, true, 2009, 8);
    ASSERT_TRUE(purged.done);
    EXPECT_EQ(purged.lines.at(1),
              "All schedules, statistics, and associated 'Setup Schedule' data prior to August, 2009 deleted.  ");
    EXPECT_EQ(Count(db, "SELECT count(*) FROM ReqAssnTbl"), 1);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM ReqAssnTbl WHERE DateRA = '2009-08-01'"), 1);
    // Four tool runs, two deletes and two restarts, each closed the windows once and took a backup
    // of its own.
    EXPECT_EQ(windowClosings, 4);
    EXPECT_EQ(backups().size(), 4u);
}

TEST_F(DatabaseToolsTest, RestartStatisticsStartsNoEarlierThanTheFirstStoredMonth) {
    ASSERT_TRUE(InsertPerson(db, {.id = 1}));
    ASSERT_TRUE(InsertCallType(db, {.ctid = 1}));
    month(2009, 3, 2);  // Old Era rows count as stored months
    month(2009, 5);
    month(2010, 2);
    struct Case {
        int year, month;
        std::string line;
        std::int64_t counted;  // months with DataValid 1 afterwards
    };
    // The stored months are March 2009 (DataValid 2), May 2009 and February 2010. A start before
    // March 2009 is moved up to March and counts all three months; April 2009 counts two; a start
    // after February 2010 counts none. The cases run in sequence on the same rows.
    const std::vector<Case> cases = {
        {2008, 9, "Cumulative statistics start March, 2009", 3},  // September of an earlier year
        {2009, 1, "Cumulative statistics start March, 2009", 3},
        {2009, 4, "Cumulative statistics start April, 2009", 2},
        {2010, 2, "Cumulative statistics start February, 2010", 1},
        {2011, 1, "Cumulative statistics start January, 2011", 0},  // no upper bound
    };
    ToolServices s = services();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ToolResult r = RestartStatistics(s, c.year, c.month);
        ASSERT_TRUE(r.done);
        EXPECT_EQ(r.lines.at(1), c.line);
        EXPECT_EQ(Count(db, "SELECT count(*) FROM MonthStat WHERE DataValid = 1"), c.counted);
        // Each counted month contributes its SunT of 2, so the rebuilt cumulative total is twice
        // the count.
        EXPECT_EQ(Real(db, "SELECT IFNULL(SUM(SunT), 0) FROM CallStat WHERE DataValid = 1"), 2.0 * c.counted);
    }
}

TEST_F(DatabaseToolsTest, MonthChoiceDefaultsToTheMonthAfterTheLatestScheduleFromToday) {
    struct Case {
        const char* what;
        std::vector<std::pair<Ymd, int>> calls;  // date, DataValid
        int firstYear, defaultYear, defaultMonth;
        int workYear, workMonth;
    };
    // The clock reads March 15, 2009. The default month follows the latest Call row with DataValid
    // 1 or 2, but is never before April 2009, the month after today; rows with DataValid 0 do not
    // count. The work month is one before the default, and the first year is the earliest Call
    // year of any version, or the current year when there are none.
    const std::vector<Case> cases = {
        {"no schedules: from today", {}, 2009, 2009, 4, 2009, 3},
        {"latest in December", {{{2008, 6, 1}, 1}, {{2009, 12, 3}, 1}}, 2008, 2010, 1, 2009, 12},
        {"only past schedules", {{{2008, 6, 1}, 1}, {{2009, 2, 3}, 1}}, 2008, 2009, 4, 2009, 3},
        {"Old Era rows count", {{{2006, 6, 1}, 2}, {{2009, 7, 3}, 2}, {{2009, 8, 3}, 0}}, 2006, 2009, 8, 2009, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ExecSql(db, "DELETE FROM Call"));
        for (const auto& [date, valid] : c.calls)
            ASSERT_TRUE(InsertCall(db, {.date = date, .ctid = 1, .personId = 1, .dataValid = valid}));
        // PrepareToolMonths also sets the store's work year and month, which the test checks next.
        auto choice = PrepareToolMonths(ds, clock);
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->firstYear, c.firstYear);
        EXPECT_EQ(choice->defaultYear, c.defaultYear);
        EXPECT_EQ(choice->defaultMonth, c.defaultMonth);
        EXPECT_EQ(ds.nWorkYear, c.workYear);
        EXPECT_EQ(ds.nWorkMonth, c.workMonth);
        const std::vector<int> years = choice->years();
        ASSERT_FALSE(years.empty());
        EXPECT_EQ(years.front(), c.firstYear);
        // Years run from the first year to six past the default year: with first year 2008 and
        // default 2010, that is 2008 to 2016, nine entries.
        EXPECT_EQ(years.back(), c.defaultYear + 6);
        EXPECT_EQ(years.size(), static_cast<std::size_t>(c.defaultYear + 6 - c.firstYear + 1));
    }
}

// ---- the check of the statistics --------------------------------------------------------------

TEST_F(DatabaseToolsTest, CheckWalksTheStoredIdsGroupsHighestFirstEachMonthLineFirst) {
    // PersonIDs 2 and 5, CTIDs 3 (group 2) and 7 (group 0): identifiers with gaps, group 1 unused.
    ASSERT_TRUE(InsertPerson(db, {.id = 5, .name = "Ann"}));
    ASSERT_TRUE(InsertPerson(db, {.id = 2, .name = "Bob"}));
    ASSERT_TRUE(InsertCallType(db, {.ctid = 7}));
    ASSERT_TRUE(InsertCallType(db, {.ctid = 3, .group = 2}));
    // Equalizing by groups is on, so each person gets group lines before the CTID lines.
    ds.generalSettings.nEqualizeByGroups = 1;
    ds.generalSettings.nGroupCount = 2;

    auto lines = CheckStatistics(ds);
    ASSERT_TRUE(lines);
    // Order: people by PersonID, then the groups used by call types from the highest down (group 1
    // has no call type), then CTIDs in ascending order. Each has both check lines, and a summary
    // line ends the list.
    std::vector<std::string> expected;
    for (const char* person : {"2", "5"})
        for (const char* which : {" Group = 2", " Group = 0", " CTID = 3", " CTID = 7"})
            for (const char* check : {"Total vs Months stats: ", "Total vs Assignments: "})
                expected.push_back(std::string(check) + "PersonID = " + person + which + " Passed");
    expected.push_back("All people passed");
    EXPECT_EQ(*lines, expected);

    ds.generalSettings.nEqualizeByGroups = 0;
    lines = CheckStatistics(ds);
    ASSERT_TRUE(lines);
    // 2 people, 2 CTIDs and 2 checks make 8 lines, plus the summary line.
    EXPECT_EQ(lines->size(), 9u);  // no group lines
    EXPECT_EQ(lines->front(), "Total vs Months stats: PersonID = 2 CTID = 3 Passed");
}

TEST_F(DatabaseToolsTest, CheckFailsOnlyBeyondTheToleranceOrOnWrongCounts) {
    ASSERT_TRUE(InsertPerson(db, {.id = 4}));
    ASSERT_TRUE(InsertCallType(db, {.ctid = 6}));
    struct Case {
        const char* what;
        double cumulativeSunAv;
        int calls;  // Call rows on Sundays
        std::vector<std::string> results;
    };
    // The single month's SunAv is 3. The cumulative value may differ from it by up to 1e-10 and
    // still pass. A Sunday Call row is an assignment the statistics do not hold, so the second
    // check fails.
    const std::vector<Case> cases = {
        {"within 1e-10", 3 + 0.5e-10, 0, {" Passed", " Passed"}},
        {"beyond 1e-10", 3 + 5e-10, 0, {" Failed", " Passed"}},
        {"an assignment the statistics lack", 3, 1, {" Passed", " Failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* t : {"MonthStat", "CallStat", "Call"}) ASSERT_TRUE(ExecSql(db, std::string("DELETE FROM ") + t));
        ASSERT_TRUE(InsertStatRow(
            db, {.table = "MonthStat", .key = 6, .personId = 4, .year = 2009, .month = 1, .values = {{"SunAv", 3}}}));
        ASSERT_TRUE(InsertStatRow(db, {.table = "CallStat", .key = 6, .personId = 4, .values = {{"SunAv", c.cumulativeSunAv}}}));
        for (int k = 0; k < c.calls; ++k) ASSERT_TRUE(InsertCall(db, {.date = {2009, 1, 4}, .ctid = 6, .personId = 4}));
        std::vector<std::pair<int, std::string>> written;
        // The callback gets each line with its index; the summary is third, at index 2.
        auto lines = CheckStatistics(ds, [&](int i, const std::string& line) { written.emplace_back(i, line); });
        ASSERT_TRUE(lines);
        ASSERT_EQ(lines->size(), 3u);
        EXPECT_EQ(lines->at(0), "Total vs Months stats: PersonID = 4 CTID = 6" + c.results[0]);
        EXPECT_EQ(lines->at(1), "Total vs Assignments: PersonID = 4 CTID = 6" + c.results[1]);
        const bool passed = c.results[0] == " Passed" && c.results[1] == " Passed";
        EXPECT_EQ(lines->at(2), passed ? "All people passed" : "Failed - drop down list to see failures");
        ASSERT_EQ(written.size(), 3u);
        EXPECT_EQ(written[2], std::pair(2, lines->at(2)));
    }
}

// ---- failures ---------------------------------------------------------------------------------

struct ToolCase {
    const char* name;
    std::function<ToolResult(ToolServices&)> run;
    // The only line a tool gives when its backup fails.
    const char* cancelled;
    // A trigger that makes the operation fail after its backup.
    const char* failure;
};

// Built once and shared by the failure tests. Each trigger aborts a delete or update its tool
// makes on the named table after the backup; New Database has no trigger.
const std::vector<ToolCase>& ToolCases() {
    static const std::vector<ToolCase> cases = {
        {"Clean", [](ToolServices& s) { return CleanDatabase(s); }, "Backup database error - Cleaning cancelled",
         "CREATE TRIGGER injected BEFORE DELETE ON MonthStat BEGIN SELECT RAISE(ABORT, 'injected'); END"},
        {"Delete Month", [](ToolServices& s) { return DeleteMonth(s, 2009, 2); },
         "Backup database error - Delete month cancelled",
         "CREATE TRIGGER injected BEFORE DELETE ON Call BEGIN SELECT RAISE(ABORT, 'injected'); END"},
        {"Restart Scheduling", [](ToolServices& s) { return RestartScheduling(s, true, 2009, 3); },
         "Backup database error - Restart cancelled",
         "CREATE TRIGGER injected BEFORE DELETE ON ReqAssnTbl BEGIN SELECT RAISE(ABORT, 'injected'); END"},
        {"Restart Statistics", [](ToolServices& s) { return RestartStatistics(s, 2009, 3); },
         "Backup database error - Restart cancelled",
         "CREATE TRIGGER injected BEFORE UPDATE ON Call BEGIN SELECT RAISE(ABORT, 'injected'); END"},
        {"New Database", [](ToolServices& s) { return NewDatabase(s); },
         "Backup database error - New database creation cancelled", nullptr},
    };
    return cases;
}

class ToolFailureTest : public DatabaseToolsTest {
protected:
    // January exists twice, superseded and counted, and one day has two requests, so every tool
    // has rows to change.
    void SetUp() override {
        ASSERT_TRUE(InsertPerson(db, {.id = 1}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 1}));
        month(2009, 1, 0);
        month(2009, 1);
        month(2009, 2);
        month(2009, 3);
        ASSERT_TRUE(InsertStatRow(db, {.table = "CallStat", .key = 1, .personId = 1, .values = {{"SunT", 6}}}));
        ASSERT_TRUE(InsertRequest(db, {.date = {2009, 1, 2}, .personId = 1, .text = "4           "}));
        ASSERT_TRUE(InsertRequest(db, {.date = {2009, 1, 2}, .personId = 1, .text = "1           "}));
    }
};

TEST_F(ToolFailureTest, AFailedBackupCancelsEachToolWithItsLineAndChangesNothing) {
    const std::string before = state();
    for (const ToolCase& c : ToolCases()) {
        SCOPED_TRACE(c.name);
        ScriptedFileOps ops;
        ops.failAt = 1;  // the backup's first file: as in a folder that cannot be written
        ToolServices s = services(&ops);
        ToolResult r = c.run(s);
        EXPECT_FALSE(r.done);
        // The cancel line is the only line. No backup path is reported, the database is still open
        // and every table is unchanged.
        EXPECT_EQ(r.lines, std::vector<std::string>{c.cancelled});
        EXPECT_TRUE(r.backupFile.empty());
        ASSERT_TRUE(db.isOpen());
        EXPECT_EQ(state(), before);
    }
    // No backup file and no leftover copy remain in the folder.
    EXPECT_TRUE(backups().empty());
    EXPECT_EQ(FolderNames(dir()), std::vector<std::string>{"VDb.mdb"});
}

TEST_F(ToolFailureTest, AFailureAfterTheBackupLeavesEveryTableAsBefore) {
    const std::string before = state();
    for (const ToolCase& c : ToolCases()) {
        if (!c.failure) continue;
        SCOPED_TRACE(c.name);
        // The trigger is in place only for this tool's run.
        ASSERT_TRUE(ExecSql(db, c.failure));
        ToolServices s = services();
        ToolResult r = c.run(s);
        // Dropped right after the run, before any check, so the next tool runs without it.
        ASSERT_TRUE(ExecSql(db, "DROP TRIGGER injected"));
        EXPECT_FALSE(r.done);
        ASSERT_GE(r.lines.size(), 2u);
        EXPECT_EQ(r.lines[0], kBackedUpAs + r.backupFile.string());
        // The last line starts with kDatabaseUnchanged and carries the trigger's error text.
        EXPECT_EQ(r.lines.back().rfind(kDatabaseUnchanged, 0), 0u) << r.lines.back();
        EXPECT_NE(r.lines.back().find("injected"), std::string::npos) << r.lines.back();
        // The tool's transaction was rolled back, not left open.
        EXPECT_FALSE(db.inTransaction());
        EXPECT_EQ(state(), before);
    }
}

// Months 0 and 13 and years 0 and 70000 are each refused with a single line, before any backup or
// change.
TEST_F(ToolFailureTest, AMonthThatCannotBeUsedIsRefusedBeforeTheBackup) {
    const std::string before = state();
    ToolServices s = services();
    for (const auto& [year, month] : std::vector<std::pair<int, int>>{{2009, 0}, {2009, 13}, {0, 5}, {70000, 5}}) {
        ToolResult r = DeleteMonth(s, year, month);
        EXPECT_FALSE(r.done);
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_EQ(r.lines[0].rfind(kDatabaseUnchanged, 0), 0u);
    }
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(backups().empty());
}

// ---- New Database -----------------------------------------------------------------------------

// The first line the sqlcipher shell prints after keying `file` with `password` and counting rows.
std::string ShellCount(const fs::path& file, const std::string& password, const std::string& table) {
    const std::string command = "sqlcipher '" + file.string() + "' \"PRAGMA key = '" + password +
                                "'; SELECT count(*) FROM " + table + ";\" 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char line[256];
    while (pipe && fgets(line, sizeof line, pipe.get())) out = line;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

// Uses its own password-keyed fixture, so the keying of the new file can be checked; SetUp opens
// the store and marks it "old".
class NewDatabaseTest : public ::testing::Test {
protected:
    NewDatabaseTest() { InitTables(tables); }
    void SetUp() override {
        ASSERT_TRUE(OpenDataStore(store));
        SetMarker(store.dbMain, "old");
    }
    // A test can pass an opening that fails; by default the opening reopens the store normally.
    ToolServices services(std::function<Status()> opening = {}) {
        if (!opening) opening = [this] { return OpenDataStore(store); };
        return {store, clock, tables, [this] { ++windowClosings; }, opening, {}, nullptr};
    }
    fs::path live() const { return fx.dir().path() / "VDb.mdb"; }

    StoreFixture fx{"s3cret"};
    // A reference into fx. It is valid because fx is declared, and therefore constructed, before
    // it.
    DataStore& store = fx.store();
    FixedClock clock{DateTime{{2009, 3, 15}, 10, 30, 0}};
    NameTables tables;
    int windowClosings = 0;
};

TEST_F(NewDatabaseTest, TheNewFileIsKeyedWithTheLogonPasswordAndTheOldOneIsAListedBackup) {
    ToolServices s = services();
    ToolResult r = NewDatabase(s);
    ASSERT_TRUE(r.done);
    EXPECT_EQ(r.lines, (std::vector<std::string>{kBackedUpAs + r.backupFile.string(), "New database created"}));
    EXPECT_EQ(windowClosings, 1);
    ASSERT_TRUE(store.dbMain.isOpen());
    // The reopened store is the new, empty database.
    EXPECT_EQ(Marker(store.dbMain), "<none>");
    EXPECT_EQ(FolderNames(fx.dir().path()), (std::vector<std::string>{"VDb.mdb", r.backupFile.filename().string()}));
    auto listed = ListBackupFiles(fx.dir().path());
    ASSERT_TRUE(listed);
    EXPECT_EQ(*listed, std::vector<std::string>{r.backupFile.filename().string()});

    store.dbMain.close();
    // The new file does not start with the plain SQLite header, so it was written encrypted.
    EXPECT_NE(Bytes(live()).substr(0, 15), "SQLite format 3");
    test::Require(test::MissingProgram("sqlcipher", test::kSqlcipherPackage));
    // Digits only means the shell printed a count and no keying error, so the logon password opens
    // the new file.
    EXPECT_EQ(ShellCount(live(), "s3cret", "GeneralData").find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(ShellCount(live(), "s3cret", "PeopleData"), "0");
    // The backup is the old database, still under the old key and with its marker.
    auto old = Db::open(r.backupFile.string(), "s3cret", OpenMode::ReadOnly);
    ASSERT_TRUE(old);
    EXPECT_EQ(Marker(*old), "old");
}

TEST_F(NewDatabaseTest, AFailedCreationKeepsTheOldDatabase) {
    int openings = 0;
    // The first opening creates the new file and then fails, as a load after the creation could.
    ToolServices s = services([&]() -> Status {
        // The store is opened, then its connection is closed and an error is returned, as when
        // loading fails after the new file was made.
        Status opened = OpenDataStore(store);
        if (++openings == 1) {
            store.dbMain.close();
            return Error{0, "injected"};
        }
        return opened;
    });
    ToolResult r = NewDatabase(s);
    EXPECT_FALSE(r.done);
    ASSERT_EQ(r.lines.size(), 2u);
    // The tool reports the opening's error after the backup line.
    EXPECT_EQ(r.lines[1], std::string(kDatabaseUnchanged) + "injected");
    // After the failed first opening, the tool opens once more, and that second opening brings the
    // old database back.
    EXPECT_EQ(openings, 2);
    ASSERT_TRUE(store.dbMain.isOpen());
    EXPECT_EQ(Marker(store.dbMain), "old");
    // The old database and its backup are the only files left.
    EXPECT_EQ(FolderNames(fx.dir().path()), (std::vector<std::string>{"VDb.mdb", r.backupFile.filename().string()}));
}

TEST_F(NewDatabaseTest, ADatabaseThatCannotBeSetAsideIsKept) {
    ScriptedFileOps ops;
    // The backup's four steps pass; setting the database aside fails.
    ops.onStep = [&ops](int count, FileStep step) {
        // failAt is set inside the callback, before before() compares the count with it, so the
        // first Rename after the backup's steps is the one that fails.
        if (count > 4 && step == FileStep::Rename) ops.failAt = count;
    };
    ToolServices s = services();
    s.ops = &ops;
    ToolResult r = NewDatabase(s);
    EXPECT_FALSE(r.done);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[1].rfind(kDatabaseUnchanged, 0), 0u) << r.lines[1];
    // The old database stays open with its marker, because it was never set aside.
    ASSERT_TRUE(store.dbMain.isOpen());
    EXPECT_EQ(Marker(store.dbMain), "old");
}

}  // namespace
}  // namespace veltrano
