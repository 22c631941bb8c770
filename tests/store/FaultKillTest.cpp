// A store operation killed in the middle (SIGKILL, no chance to clean up) must leave the file as
// it was before the operation began; an edit killed after its flags were marked is repaired by
// the next open's settings load.

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "store/db/sqlite.h"
#include "store/schedule/MonthActiveFlags.h"
#include "store/schedule/ScheduleRows.h"
#include "store/setup/Settings.h"
#include "store/statistics/StatisticsCheck.h"
#include "store/statistics/StatisticsWrite.h"
#include "support/KilledChild.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

using namespace test;

// What the child reports through the pipe before it waits to be killed.
constexpr char kStoppedMidway = 'm';
constexpr char kFinished = 'f';

int g_reportFd = -1;
long g_changesLeft = 0;

[[noreturn]] void ReportAndWait(char what) {
    (void)!write(g_reportFd, &what, 1);
    test::WaitToBeKilled();
}

void CountChange(void*, int, const char*, const char*, sqlite3_int64) {
    if (--g_changesLeft == 0) ReportAndWait(kStoppedMidway);
}

class FaultKillTest : public test::StoreTest {
protected:
    static constexpr int kPeople = 300;

    // 300 people (odd PersonIDs active) and one call type; March 2009 accepted for person 1 on its
    // five Mondays, with statistics to match, so that the consistency check passes.
    void SetUp() override {
        Transaction tx(db);
        for (int id = 1; id <= kPeople; ++id)
            ASSERT_TRUE(InsertPerson(db, {.id = id, .name = "P" + std::to_string(1000 + id), .active = id % 2}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 1}));
        NewAssignmentList mondays;
        for (int day : {2, 9, 16, 23, 30}) mondays.add(day, 1, 1, 0);
        ASSERT_TRUE(SaveMonthSchedule(db, 2009, 3, mondays, 0, clock));
        ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat",
                                       .key = 1,
                                       .personId = 1,
                                       .year = 2009,
                                       .month = 3,
                                       .values = {{"MonAv", 5}, {"MonT", 5}}}));
        ASSERT_TRUE(
            InsertStatRow(db, {.table = "CallStat", .key = 1, .personId = 1, .values = {{"MonAv", 5}, {"MonT", 5}}}));
        ASSERT_TRUE(tx.commit());
    }

    std::string state() {
        std::string all;
        for (const char* t : {"Call", "CallStat", "MonthStat", "GroupCallStat", "GroupMonthStat", "PeopleData",
                              "CallTypeData", "GeneralData"})
            all += std::string(t) + "\n" + Dump(db, t);
        return all;
    }

    // Runs `op` on the database file in a child process that is killed with SIGKILL after the
    // operation's `changesBeforeKill`-th row change (0: once the operation has returned).
    // Returns what the child reported.
    char runAndKill(long changesBeforeKill, const std::function<void(Db&)>& op) {
        const std::string path = fx.databasePath().string();
        db.close();
        const ReportingChild child = ForkReportingChild([&](int reportFd) {
            g_reportFd = reportFd;
            auto own = Db::open(path, "", OpenMode::ReadWrite);
            if (!own || !own->exec("PRAGMA cache_size = 2")) _exit(2);  // small cache: pages reach the file early
            g_changesLeft = changesBeforeKill;
            if (changesBeforeKill > 0) sqlite3_update_hook(own->handle(), CountChange, nullptr);
            op(*own);
            ReportAndWait(kFinished);
        });
        const char reported = TakeReportAndKill(child);
        auto reopened = Db::open(path, "", OpenMode::ReadWrite);
        EXPECT_TRUE(reopened);
        if (reopened) db = std::move(*reopened);
        return reported;
    }

    void expectChecksPass() {
        auto lines = CheckStatisticsLines(db, kPeople, 1, GroupSettings{}, Array2<int>{});
        ASSERT_TRUE(lines);
        EXPECT_EQ(lines->back(), "All people passed");
    }
};

TEST_F(FaultKillTest, StoreOperationsKilledMidwayLeaveTheFileAsItWas) {
    auto saveMonth = [this](Db& child) {
        NewAssignmentList list;
        for (int k = 0; k < 3000; ++k) list.add(k % 31 + 1, 1, k % kPeople + 1, 0);
        (void)SaveMonthSchedule(child, 2009, 3, list, 0, clock);
    };
    auto saveStats = [this](Db& child) {
        StatisticsArray all;
        IdList people;
        people.ids.redim({Bounds{0, kPeople}});
        for (int p = 1; p <= kPeople; ++p) people.ids(p) = p;
        CreateStatisticsArray(all, people, IdentityList(1), GroupSettings{});
        (void)SaveAllCumulativeStats(child, all, GroupSettings{});
        (void)SaveActiveMonthStats(child, all, GroupSettings{}, 2009, 3, 0, clock);
    };
    struct Case {
        const char* name;
        long killAt;  // row changes before the kill
        std::function<void(Db&)> op;
    };
    const Case cases[] = {
        {"schedule rows alone", 1500, saveMonth},
        {"cumulative statistics alone", 150, saveStats},
        {"statistics after the rows inside one accept", 3100,
         [&](Db& child) {
             Transaction accept(child);
             saveMonth(child);
             saveStats(child);
             (void)accept.commit();
         }},
    };
    const std::string before = state();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runAndKill(c.killAt, c.op), kStoppedMidway);
        EXPECT_EQ(state(), before);
        expectChecksPass();
    }
}

TEST_F(FaultKillTest, MarkingFlagsKilledMidwayLeavesTheFileAsItWas) {
    // the even people took part
    for (int id = 2; id <= kPeople; id += 2)
        ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat", .key = 1, .personId = id, .year = 2009, .month = 3}));
    const std::string before = state();
    for (long killAt : {200L, 450L}) {  // among the recovery rows, among the flags
        SCOPED_TRACE(killAt);
        const char reported = runAndKill(killAt, [](Db& child) {
            MonthActiveFlagTables tables;
            (void)SetMonthActiveFlags(child, tables, 1, 2009, 3);
        });
        EXPECT_EQ(reported, kStoppedMidway);
        EXPECT_EQ(state(), before);
    }
}

TEST_F(FaultKillTest, AnEditKilledAfterMarkingIsRepairedAtTheNextOpen) {
    for (int id = 2; id <= kPeople; id += 2)
        ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat", .key = 1, .personId = id, .year = 2009, .month = 3}));
    const std::string flagsBefore = Dump(db, "PeopleData");
    const char reported = runAndKill(0, [](Db& child) {
        MonthActiveFlagTables tables;
        if (!SetMonthActiveFlags(child, tables, 1, 2009, 3)) _exit(3);
    });
    EXPECT_EQ(reported, kFinished);
    EXPECT_NE(Dump(db, "PeopleData"), flagsBefore);
    EXPECT_EQ(Count(db, "SELECT NumericData FROM GeneralData WHERE LocationID = 5 AND ItemID = 0"), kPeople - 1);

    ASSERT_TRUE(LoadGeneralSettings(ds));
    EXPECT_EQ(Dump(db, "PeopleData"), flagsBefore);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM GeneralData WHERE LocationID IN (5, 6)"), 0);
}

}  // namespace
}  // namespace veltrano
