// Storing an accepted month on a keyed database: what a new month, a reschedule, the two kinds
// of edit and an Old Era edit leave in the schedule, statistics and request tables and in the
// active flags; and a failure at each write step, which leaves the file and memory as they were.

#include <gtest/gtest.h>

#include <memory>

#include "store/maintenance/AcceptedSchedule.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/CallTypes.h"
#include "store/setup/People.h"
#include "store/setup/Settings.h"
#include "store/statistics/StatisticsLoad.h"
#include "support/TestRows.h"

namespace veltrano::test {
namespace {

constexpr int kNew = 0, kReschedule = 1, kEditCreationSet = 2, kEditCurrentSet = 3;

// Ann (1) and Ben (2) are active today, Cal (3) not; call type 1 is active. March 2009 was
// accepted with Ann and Cal, who each took Sundays of it; February 2009 is an Old Era month.
class AcceptScheduleTest : public ::testing::Test {
protected:
    void SetUp() override { fresh(); }

    // A fresh keyed database with the rows above.
    void fresh() {
        fx = std::make_unique<StoreFixture>("a secret");
        ASSERT_TRUE(InsertPerson(db(), {.id = 1, .name = "Ann"}));
        ASSERT_TRUE(InsertPerson(db(), {.id = 2, .name = "Ben"}));
        ASSERT_TRUE(InsertPerson(db(), {.id = 3, .name = "Cal", .active = 0}));
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "NIGHT"}));
        for (int p = 1; p <= 3; ++p) ASSERT_TRUE(InsertPersonCallType(db(), {.ctid = 1, .personId = p}));
        for (int p : {1, 3}) {
            ASSERT_TRUE(InsertStatRow(db(), {.table = "MonthStat",
                                             .key = 1,
                                             .personId = p,
                                             .year = 2009,
                                             .month = 3,
                                             .values = {{"SunAv", 4}, {"SunT", 2}}}));
            ASSERT_TRUE(InsertStatRow(
                db(), {.table = "CallStat", .key = 1, .personId = p, .values = {{"SunAv", 10}, {"SunT", 5}}}));
            ASSERT_TRUE(InsertCall(db(), {.date = Ymd{2009, 3, 1}, .ctid = 1, .personId = p}));
            ASSERT_TRUE(InsertCall(db(), {.date = Ymd{2009, 2, 1}, .ctid = 1, .personId = p, .dataValid = 2}));
        }
        ASSERT_TRUE(LoadGeneralSettings(ds()));
        InitRequestKinds(ds());
    }

    struct Kind {
        int editMode, scheduleState;
        bool creationSet;
    };
    static Kind KindOf(int kind) {
        switch (kind) {
            case kReschedule:
                return {0, -1, false};
            case kEditCreationSet:
                return {1, 0, true};
            case kEditCurrentSet:
                return {1, 0, false};
            default:
                return {0, 0, false};
        }
    }

    // The review's state for `month` of 2009: active lists, its request grid with Ann's night
    // of the 10th set by the user and Ben's of the 11th not, the run's statistics and a night a
    // day for Ann and Ben in turn.
    void prepare(int month, int kind) {
        const Kind k = KindOf(kind);
        m = {2009, month, k.editMode, k.scheduleState, k.creationSet};
        ds().nWorkYear = 2009;
        ds().nWorkMonth = month;
        MakeMonthCalendar(ds());
        ASSERT_TRUE(LoadActivePeopleList(ds()));
        ASSERT_TRUE(LoadActiveCallTypeList(ds()));
        ASSERT_TRUE(LoadRequestGrid(ds(), kEntryGrid, {m.nMonthScheduleState, m.nEditMode}));
        const int prev = ds().monthGeometry.nDaysInPrevMonth;
        ds().sEntryGrid(prev + 10, 1) = "    1001    ";
        // Keep marks exist only while a month is rescheduled or edited.
        if (kind != kNew) ds().bUserNightAssign(prev + 10, 1) = 1;
        ds().sEntryGrid(prev + 11, 2) = "    1001    ";
        ASSERT_TRUE(LoadActiveCumulativeStats(ds()));
        const GroupSettings none;
        CreateStatisticsArray(ds().dMonthStatsActive, IdList::of({1, 2}), IdList::of({1}), none);
        ds().dMonthStatsActive(1, 1, 1, kEligible) = 5;  // Ann: 5 Sundays, 3 taken
        ds().dMonthStatsActive(1, 1, 1, kTaken) = 3;
        ds().dMonthStatsActive(2, 1, 1, kEligible) = 5;
        ds().dMonthStatsActive(2, 1, 1, kTaken) = 2;
        ds().dCumStatsActive(1, 1, 1, kEligible) = 15;
        ds().dCumStatsActive(1, 1, 1, kTaken) = 8;
        list.clear();
        for (int d = 1; d <= ds().monthGeometry.nDaysInMonth; ++d) list.add(d, 1, d % 2 ? 1 : 2, 0);
    }

    Status accept() { return StoreAcceptedSchedule(ds(), list, m, clock); }

    double stat(const std::string& table, int person, const std::string& column, const std::string& where = "1") {
        return Real(db(), "SELECT " + column + " FROM " + table +
                              " WHERE DataValid >= 1 AND PersonID = " + std::to_string(person) + " AND " + where);
    }
    std::int64_t rows(const std::string& table, const std::string& where) {
        return Count(db(), "SELECT COUNT(*) FROM " + table + " WHERE " + where);
    }
    std::string everything() {
        std::string out;
        for (const char* t :
             {"Call", "CallStat", "MonthStat", "ReqAssnTbl", "PeopleData", "CallTypeData", "GeneralData"})
            out += std::string(t) + ":\n" + Dump(db(), t);
        return out;
    }

    std::unique_ptr<StoreFixture> fx;
    Db& db() { return fx->db(); }
    DataStore& ds() { return fx->store(); }
    FixedClock clock{DateTime{{2009, 3, 15}, 10, 30, 0}};
    AcceptedMonth m;
    NewAssignmentList list;
};

TEST_F(AcceptScheduleTest, ANewMonthIsCountedAndStoresNoRequests) {
    prepare(4, kNew);
    ASSERT_TRUE(accept());
    EXPECT_EQ(rows("Call", "CallDate LIKE '2009-04-%' AND DataValid = 1"), 30);
    EXPECT_EQ(rows("MonthStat", "Year = 2009 AND Month = 4 AND DataValid = 1"), 2);
    EXPECT_EQ(stat("MonthStat", 1, "SunT", "Month = 4"), 3);
    EXPECT_EQ(stat("CallStat", 1, "SunAv"), 15);
    EXPECT_EQ(stat("CallStat", 1, "SunT"), 8);
    EXPECT_EQ(stat("CallStat", 3, "SunT"), 5) << "nobody's March is taken out";
    EXPECT_EQ(rows("ReqAssnTbl", "1"), 0);
}

TEST_F(AcceptScheduleTest, RescheduleAndEditsTakeOutTheOldMonthAsTheirKindAsks) {
    struct Case {
        const char* what;
        int kind;
        double calTaken;  // Cal's cumulative Sundays taken afterwards
    };
    for (const Case& c : {Case{"reschedule", kReschedule, 3}, Case{"edit, current set", kEditCurrentSet, 3},
                          Case{"edit, set of the creation", kEditCreationSet, 5}}) {
        SCOPED_TRACE(c.what);
        fresh();
        const std::string flagsBefore = Dump(db(), "PeopleData") + Dump(db(), "CallTypeData");
        prepare(3, c.kind);
        ASSERT_TRUE(accept());
        ASSERT_TRUE(RestoreActiveFlagsAfterAccept(ds(), m));
        EXPECT_EQ(rows("Call", "CallDate LIKE '2009-03-%' AND DataValid = 1"), 31);
        EXPECT_EQ(rows("Call", "CallDate LIKE '2009-03-%' AND DataValid = 0"), 2);
        EXPECT_EQ(rows("MonthStat", "Month = 3 AND DataValid = 1"), 2);
        EXPECT_EQ(rows("MonthStat", "Month = 3 AND DataValid = 0"), 2);
        EXPECT_EQ(stat("CallStat", 3, "SunT"), c.calTaken);
        EXPECT_EQ(stat("CallStat", 3, "SunAv"), c.calTaken == 5 ? 10 : 6);
        EXPECT_EQ(stat("CallStat", 1, "SunT"), 8);
        // Only the night the user set reaches the request log.
        EXPECT_EQ(rows("ReqAssnTbl", "DateRA = '2009-03-10' AND PersonID = 1 AND ReqAssn = '    1001    '"), 1);
        EXPECT_EQ(rows("ReqAssnTbl", "ReqAssn LIKE '%1001%'"), 1);
        EXPECT_EQ(Dump(db(), "PeopleData") + Dump(db(), "CallTypeData"), flagsBefore);
        EXPECT_EQ(rows("GeneralData", "LocationID IN (5, 6)"), 0);
    }
}

TEST_F(AcceptScheduleTest, AnOldEraEditStaysOutOfTheCumulativeStatistics) {
    prepare(2, kEditCurrentSet);
    const std::string cumulative = Dump(db(), "CallStat");
    bool oldEra = false;
    ASSERT_TRUE(StoreAcceptedSchedule(ds(), list, m, clock, &oldEra));
    EXPECT_TRUE(oldEra);
    EXPECT_EQ(rows("Call", "CallDate LIKE '2009-02-%' AND DataValid = 2"), 28);
    EXPECT_EQ(rows("Call", "CallDate LIKE '2009-02-%' AND DataValid = 1"), 0);
    EXPECT_EQ(rows("MonthStat", "Month = 2 AND DataValid = 2"), 2);
    EXPECT_EQ(Dump(db(), "CallStat"), cumulative);
    EXPECT_EQ(rows("ReqAssnTbl", "DateRA = '2009-02-10' AND ReqAssn = '    1001    '"), 1);
}

// A write step refused by a trigger: the file and memory stay as they were, and once the
// obstacle is gone the same accept succeeds.
TEST_F(AcceptScheduleTest, AFailureAtAnyStepLeavesEverythingAsItWas) {
    struct Case {
        const char* what;
        int kind;
        const char* trigger;
    };
    const std::vector<Case> cases{
        {"the switch of the active flags", kEditCreationSet, "BEFORE UPDATE ON PeopleData"},
        {"taking the old month out", kReschedule, "BEFORE UPDATE ON CallStat"},
        {"the schedule rows", kReschedule, "BEFORE INSERT ON Call"},
        {"the cumulative statistics", kNew, "BEFORE INSERT ON CallStat"},
        {"the month's statistics", kEditCreationSet, "BEFORE INSERT ON MonthStat"},
        {"the requests", kEditCreationSet, "BEFORE INSERT ON ReqAssnTbl"},
        {"the requests of a reschedule", kReschedule, "BEFORE INSERT ON ReqAssnTbl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        prepare(c.kind == kNew ? 4 : 3, c.kind);
        const std::string before = everything();
        const int people = ds().nActivePeopleCount;
        const std::vector<int> ids{ds().nActivePersonIDs(1), ds().nActivePersonIDs(people)};
        const StatisticsArray cumAll = ds().dCumStatsAll;
        ASSERT_TRUE(ExecSql(
            db(), std::string("CREATE TRIGGER refuse ") + c.trigger + " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        const Status failed = accept();
        ASSERT_FALSE(failed);
        EXPECT_NE(failed.error().text.find("refused"), std::string::npos) << failed.error().text;
        EXPECT_EQ(everything(), before);
        EXPECT_EQ(ds().nActivePeopleCount, people);
        EXPECT_EQ((std::vector<int>{ds().nActivePersonIDs(1), ds().nActivePersonIDs(people)}), ids);
        EXPECT_EQ(ds().dCumStatsAll.empty(), cumAll.empty());
        EXPECT_EQ(ds().monthActiveFlags.people.n, 0);

        ASSERT_TRUE(ExecSql(db(), "DROP TRIGGER refuse"));
        ASSERT_TRUE(accept());
        ASSERT_TRUE(RestoreActiveFlagsAfterAccept(ds(), m));
        EXPECT_EQ(rows("Call", "DataValid = 1 AND CallDate LIKE '2009-0" + std::to_string(m.month) + "-%'"),
                  ds().monthGeometry.nDaysInMonth);
    }
}

}  // namespace
}  // namespace veltrano::test
