// The schedule and statistics procedures on the data store, with the people, call-type and
// request-grid loaders they rest on.

#include <gtest/gtest.h>

#include <array>

#include "store/DataStore.h"
#include "store/maintenance/MonthRestart.h"
#include "store/requests/EditAssignments.h"
#include "store/requests/RequestGrid.h"
#include "store/schedule/MonthActiveFlags.h"
#include "store/schedule/ScheduleRows.h"
#include "store/setup/CallTypes.h"
#include "store/setup/People.h"
#include "store/statistics/StatisticsCheck.h"
#include "store/statistics/StatisticsLoad.h"
#include "store/statistics/StatisticsRebuild.h"
#include "store/statistics/StatisticsWrite.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

using namespace test;

// Zoe (1) and Adam (2) active, Bea (3) not; call types 1 (group 1) and 2 (group 0), 3 inactive.
class ScheduleStoreTest : public test::StoreTest {
protected:
    // The working month is set directly on ds as March 2009, which the month-scoped procedures
    // below read.
    void SetUp() override {
        ASSERT_TRUE(InsertPerson(db, {.id = 1, .name = "Zoe"}));
        ASSERT_TRUE(InsertPerson(db, {.id = 2, .name = "Adam"}));
        ASSERT_TRUE(InsertPerson(db, {.id = 3, .name = "Bea", .active = 0}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 1, .group = 1}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 2, .night = 0}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 3, .active = 0}));
        ds.nWorkYear = 2009;
        ds.nWorkMonth = 3;
    }

    // Accepts March for Adam on Monday the 2nd and Wednesday the 4th of call type 1, as the
    // review window does: one transaction over the schedule and both statistics writes.
    void acceptMarch() {
        ASSERT_TRUE(LoadActivePeopleList(ds));
        ASSERT_TRUE(LoadActiveCallTypeList(ds));
        ASSERT_TRUE(LoadActiveCumulativeStats(ds));
        // People are listed as {2, 1}, so person index 1 is Adam, and call types 1 and 2 get
        // indices 1 and 2. The -1 index is written alongside type 1 with the same two days.
        CreateStatisticsArray(ds.dMonthStatsActive, IdList::of({2, 1}), IdList::of({1, 2}), GroupSettings{1, 1});
        // Day index 2 is Monday and 4 is Wednesday: 2 March 2009 is a Monday, and these indices
        // match the MonT and WedT columns checked later.
        ds.dMonthStatsActive(1, 1, 2, kTaken) = 1;
        ds.dMonthStatsActive(1, 1, 4, kTaken) = 1;
        ds.dMonthStatsActive(1, -1, 2, kTaken) = 1;
        ds.dMonthStatsActive(1, -1, 4, kTaken) = 1;
        ds.dMonthStatsActive(1, 1, 2, kEligible) = 5;
        // Adds the whole month array into the cumulative one over people 1 to 2, indices -1 to 2,
        // days 1 to 8 and both kinds, so cumulative and month figures agree as the check expects.
        for (long p = 1; p <= 2; ++p)
            for (long c = -1; c <= 2; ++c)
                for (int d = 1; d <= 8; ++d)
                    for (int k = 0; k <= 1; ++k) ds.dCumStatsActive(p, c, d, k) += ds.dMonthStatsActive(p, c, d, k);
        NewAssignmentList list;
        // Both entries are for call type 1 and person 2, on the 2nd and the 4th.
        list.add(2, 1, 2, 0);
        list.add(4, 1, 2, 0);
        // The schedule and both statistics writes commit together; if any of them fails, the
        // commit below is never reached.
        Transaction accept(db);
        ASSERT_TRUE(SaveMonthSchedule(ds, list, 0, clock));
        ASSERT_TRUE(SaveActiveCumulativeStats(ds));
        ASSERT_TRUE(SaveActiveMonthStats(ds, 0, clock));
        ASSERT_TRUE(accept.commit());
    }
};

TEST_F(ScheduleStoreTest, AnAcceptedMonthChecksOutAndItsDeletionTakesItAllBack) {
    ds.generalSettings.nEqualizeByGroups = 1;
    ds.generalSettings.nGroupCount = 1;
    acceptMarch();

    auto lines = CheckStatisticsLines(ds);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->back(), "All people passed");
    EXPECT_EQ(lines->size(), 3u * 5u * 2u + 1u);  // three people by groups 1, 0 and call types 1 to 3

    ASSERT_TRUE(LoadAllCumulativeStats(ds));
    EXPECT_EQ(ds.dCumStatsAll(1, 0, 0, 0), 2);  // Adam first by name
    EXPECT_EQ(ds.dCumStatsAll(1, 1, 4, kTaken), 1);
    EXPECT_EQ(ds.dCumStatsAll(1, -1, 2, kTaken), 1);
    ASSERT_TRUE(LoadAllMonthStats(ds, 0));
    EXPECT_EQ(ds.dMonthStatsAll(1, 1, 2, kEligible), 5);
    ASSERT_TRUE(LoadActiveMonthStats(ds));
    EXPECT_EQ(ds.dMonthStatsActive(1, 1, 2, kEligible), 5);

    // The outer result is the store status. The inner true says the month had rows to delete.
    auto deleted = DeleteScheduleMonth(ds, 2009, 3);
    ASSERT_TRUE(deleted);
    EXPECT_TRUE(*deleted);
    // Deletion subtracts the month's Monday and Wednesday counts from both the call-type and the
    // group totals, bringing them back to zero.
    EXPECT_EQ(Real(db, "SELECT MonT + WedT FROM CallStat WHERE PersonID = 2 AND CTID = 1"), 0);
    EXPECT_EQ(Real(db, "SELECT MonT + WedT FROM GroupCallStat WHERE PersonID = 2 AND GroupID = 1"), 0);
    lines = CheckStatisticsLines(ds);
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->back(), "All people passed");
}

TEST_F(ScheduleStoreTest, RebuildsFollowTheStoredGrouping) {
    ds.generalSettings.nEqualizeByGroups = 1;
    ds.generalSettings.nGroupCount = 1;
    acceptMarch();
    // Moving type 1 to group 2 in storage makes the rebuild regroup the stored schedule. It then
    // clears the changed flag, raises the group count to 2, and produces one valid GroupMonthStat
    // row for group 2.
    ASSERT_TRUE(ExecSql(db, "UPDATE CallTypeData SET \"Group\" = 2 WHERE CTID = 1"));
    int bGroupsChanged = 1;
    ASSERT_TRUE(RebuildGroupStatistics(ds, bGroupsChanged, clock));
    EXPECT_EQ(bGroupsChanged, 0);
    EXPECT_EQ(ds.generalSettings.nGroupCount, 2);
    EXPECT_EQ(Real(db, "SELECT MonT FROM GroupCallStat WHERE PersonID = 2 AND GroupID = 2"), 1);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM GroupMonthStat WHERE DataValid = 1 AND GroupID = 2"), 1);
    // The rebuild lays out the stored month's calendar, and March has 31 days.
    EXPECT_EQ(ds.monthGeometry.nDaysInMonth, 31);

    // Restarting from April with kRestartKeep clears the cumulative CallStat totals.
    // RebuildCumulativeStats then recomputes Adam's one Monday from the stored March schedule.
    ASSERT_TRUE(RestartFromMonth(ds, kRestartKeep, 0, 2009, 4));
    EXPECT_EQ(Real(db, "SELECT MonT FROM CallStat WHERE PersonID = 2 AND CTID = 1"), 0);
    ASSERT_TRUE(RebuildCumulativeStats(ds, 2));
    EXPECT_EQ(Real(db, "SELECT MonT FROM CallStat WHERE PersonID = 2 AND CTID = 1"), 1);
}

TEST_F(ScheduleStoreTest, StoredAssignmentsReachTheEntryGridOfTheRequestLoader) {
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 2, 27}, .ctid = 1, .personId = 2}));
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 9}, .ctid = 2, .personId = 1}));
    // Marking type 2 as a subset type puts Zoe's 9 March call into the subset-call list.
    ASSERT_TRUE(ExecSql(db, "UPDATE CallTypeData SET Subset = 1 WHERE CTID = 2"));
    ASSERT_TRUE(LoadRequestGrid(ds, kEntryGrid, kNotReschedulingOrEditing));
    ASSERT_TRUE(LoadAdjacentAssignments(ds));
    // Adam is active person 1; 27 February is window day 27.
    EXPECT_EQ(RequestCell::NightAssign(ds.sEntryGrid(27, 1)), 1001);
    EXPECT_EQ(SubsetCallCount(ds.nSubsetCallList), 1);
    EXPECT_EQ(ds.nSubsetCallList(3, 1), 2);

    // Reloading the grid empties the subset list, so the reschedule load below starts from
    // nothing.
    ASSERT_TRUE(LoadRequestGrid(ds, kEntryGrid, kNotReschedulingOrEditing));
    EXPECT_EQ(SubsetCallCount(ds.nSubsetCallList), 0);
    // The reschedule load runs against 20 March 2009 as the current time.
    clock.set(DateTime{{2009, 3, 20}, 8, 0, 0});
    ASSERT_TRUE(LoadRescheduleAssignments(ds, 0, clock));
    EXPECT_EQ(RequestCell::NightAssign(ds.sEntryGrid(37, 2)), 1002);  // a subset call in a free slot
    EXPECT_EQ(SubsetCallCount(ds.nSubsetCallList), 0);
}

// The added-call list counts its entries in element (0,0) alone: a window that appends an added
// call there keeps it when the stored assignments are loaded after it.
TEST_F(ScheduleStoreTest, AnAddedCallAppendedByTheWindowSurvivesTheLoads) {
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 9}, .ctid = 2, .personId = 1}));
    ASSERT_TRUE(ExecSql(db, "UPDATE CallTypeData SET Subset = 1 WHERE CTID = 2"));
    ASSERT_TRUE(LoadRequestGrid(ds, kEntryGrid, kNotReschedulingOrEditing));
    Array2<int>& list = ds.nSubsetCallList;
    // Widens the list to rows 0 to 4 and columns 0 to 1, keeping the contents, as the window does
    // before appending.
    list.redimPreserve({Bounds{0, 4}, Bounds{0, 1}});
    list(0, 0) = 1;
    for (int row = 0; row <= 4; ++row) list(row, 1) = std::array{1, 2, 40, 2, 0}[static_cast<std::size_t>(row)];

    ASSERT_TRUE(LoadAdjacentAssignments(ds));
    // The loader appends its stored subset call in column 2 after the window's entry, so the count
    // in (0,0) becomes 2.
    ASSERT_EQ(SubsetCallCount(list), 2);
    EXPECT_EQ(list(2, 1), 40) << "the window's entry stays first";
    EXPECT_EQ(list(1, 2), 2);
    EXPECT_EQ(list(3, 2), 2);
}

TEST_F(ScheduleStoreTest, AnEditsFlagsReachTheActiveLists) {
    // A MonthStat row for Bea in March 2009 makes her the one person active in that month, even
    // though she is inactive now.
    ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat", .key = 1, .personId = 3, .year = 2009, .month = 3}));
    // With the edit flag set, the active people come from the month's stored statistics rather
    // than the current active flags, and one call type is active.
    ASSERT_TRUE(SetMonthActiveFlags(ds, 1, 2009, 3));
    ASSERT_EQ(ds.nActivePeopleCount, 1);
    EXPECT_EQ(ds.nActivePersonIDs(1), 3);
    EXPECT_EQ(ds.nActiveCallTypeCount, 1);
    // Passing 0 for the flag, year and month returns to the current flags: Zoe and Adam, and call
    // types 1 and 2.
    ASSERT_TRUE(SetMonthActiveFlags(ds, 0, 0, 0));
    EXPECT_EQ(ds.nActivePeopleCount, 2);
    EXPECT_EQ(ds.nActiveCallTypeCount, 2);
}

}  // namespace
}  // namespace veltrano
