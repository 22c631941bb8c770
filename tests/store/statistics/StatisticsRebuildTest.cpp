/*
 * Tests the two rebuilds of stored statistics. The cumulative rebuild replaces each person's
 * CallStat and GroupCallStat rows with sums of the MonthStat and GroupMonthStat rows of one
 * DataValid version, writes a row for every person and call type or group, and refreshes the
 * totals held in ds. The group rebuild recomputes GroupMonthStat for every stored month of each
 * version from the call-type months under the groups list it is given, leaves no live group rows
 * for months without call-type statistics, rebuilds GroupCallStat and clears the groups-changed
 * flag.
 */
#include <gtest/gtest.h>

#include "store/DataStore.h"
#include "store/statistics/StatisticsRebuild.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

using namespace test;

// Two people (Ann 1, Ben 2); call types 1 and 2 in group 1, call type 3 in group 0.
class StatisticsRebuildTest : public test::StoreTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(InsertPerson(db, {.id = 1, .name = "Ann"}));
        ASSERT_TRUE(InsertPerson(db, {.id = 2, .name = "Ben"}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 1, .group = 1}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 2, .group = 1}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 3, .night = 0}));
        // Two groups: column 1 is group 1 with two members, CTIDs 1 and 2 from row 1; column 2 is
        // group 0 with one member, CTID 3; row -1 holds each member count.
        groups.redim({Bounds{-1, 3}, Bounds{0, 2}}, 0);
        groups(0, 0) = 2;
        groups(0, 1) = 1, groups(-1, 1) = 2, groups(1, 1) = 1, groups(2, 1) = 2;
        groups(0, 2) = 0, groups(-1, 2) = 1, groups(1, 2) = 3;
    }
    // Every test works on people 1 and 2 and a call-type count of 3; only the group settings vary.
    AllStatsLists lists(GroupSettings g) { return {IdList::of({1, 2}), 3, g}; }
    Array2<int> groups;
};

TEST_F(StatisticsRebuildTest, CumulativeRebuildSumsTheMonthsOfOneVersion) {
    // Version 1 months for Ann and CTID 1 give the expected totals SunT 2 + 1 = 3 and HolAv 1.5 +
    // 1 = 2.5; the rows below with other versions or an unknown person must add nothing.
    ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat",
                                   .key = 1,
                                   .personId = 1,
                                   .year = 2009,
                                   .month = 1,
                                   .values = {{"SunT", 2}, {"HolAv", 1.5}}}));
    ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat",
                                   .key = 1,
                                   .personId = 1,
                                   .year = 2009,
                                   .month = 2,
                                   .values = {{"SunT", 1}, {"HolAv", 1}}}));
    // Old Era
    ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat",
                                   .key = 1,
                                   .personId = 1,
                                   .year = 2008,
                                   .month = 12,
                                   .values = {{"SunT", 10}},
                                   .dataValid = 2}));
    ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat",
                                   .key = 1,
                                   .personId = 1,
                                   .year = 2009,
                                   .month = 2,
                                   .values = {{"SunT", 10}},
                                   .dataValid = 0}));  // superseded
    ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat",
                                   .key = 1,
                                   .personId = 9,
                                   .year = 2009,
                                   .month = 2,
                                   .values = {{"SunT", 10}}}));  // unknown person
    ASSERT_TRUE(InsertStatRow(
        db, {.table = "GroupMonthStat", .key = 1, .personId = 2, .year = 2009, .month = 1, .values = {{"SatAv", 3}}}));
    ASSERT_TRUE(InsertStatRow(
        db, {.table = "GroupMonthStat", .key = 1, .personId = 2, .year = 2009, .month = 2, .values = {{"SatAv", 4}}}));
    // above nGroupCount
    ASSERT_TRUE(InsertStatRow(
        db, {.table = "GroupMonthStat", .key = 5, .personId = 2, .year = 2009, .month = 2, .values = {{"SatAv", 4}}}));
    ASSERT_TRUE(InsertStatRow(
        db, {.table = "CallStat", .key = 2, .personId = 2, .values = {{"SunT", 40}}}));  // stale: replaced by zeros

    // The last argument picks the DataValid version that is summed.
    ASSERT_TRUE(RebuildCumulativeStats(ds, lists({1, 1}), 1));
    EXPECT_EQ(Real(db, "SELECT SunT FROM CallStat WHERE PersonID = 1 AND CTID = 1"), 3);
    EXPECT_EQ(Real(db, "SELECT HolAv FROM CallStat WHERE PersonID = 1 AND CTID = 1"), 2.5);
    // Ben has no CTID 2 months, so the stale 40 becomes 0 rather than surviving.
    EXPECT_EQ(Real(db, "SELECT SunT FROM CallStat WHERE PersonID = 2 AND CTID = 2"), 0);
    // Six rows: two people times three call types, each pair written even when all zero.
    EXPECT_EQ(Count(db, "SELECT count(*) FROM CallStat"), 6);
    // Ben's group 1 months give SatAv 3 + 4 = 7; the group 5 row lies above the group count of 1
    // and is ignored.
    EXPECT_EQ(Real(db, "SELECT SatAv FROM GroupCallStat WHERE PersonID = 2 AND GroupID = 1"), 7);
    // Four rows: two people times groups 0 and 1.
    EXPECT_EQ(Count(db, "SELECT count(*) FROM GroupCallStat"), 4);
    // The in-memory all-people totals are refreshed too and show the same Sunday 3 for Ann and
    // CTID 1.
    EXPECT_EQ(ds.dCumStatsAll(1, 1, 1, kTaken), 3);

    ASSERT_TRUE(RebuildCumulativeStats(ds, lists({0, 1}), 2));  // groups not summed without them
    // Version 2 holds only the December 2008 row, so Ann's CTID 1 SunT becomes 10.
    EXPECT_EQ(Real(db, "SELECT SunT FROM CallStat WHERE PersonID = 1 AND CTID = 1"), 10);
    // With group use off, GroupCallStat keeps the 7 from the first rebuild.
    EXPECT_EQ(Real(db, "SELECT SatAv FROM GroupCallStat WHERE PersonID = 2 AND GroupID = 1"), 7);
}

TEST_F(StatisticsRebuildTest, GroupRebuildRecomputesEveryMonthUnderTheCurrentGrouping) {
    // With no stored calls the rebuild writes no group rows (see the last test), so these calls
    // are what let it run.
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 1, 4}, .ctid = 1, .personId = 1}));
    // February is Old Era
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 2, 4}, .ctid = 1, .personId = 1, .dataValid = 2}));
    ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat",
                                   .key = 1,
                                   .personId = 1,
                                   .year = 2009,
                                   .month = 1,
                                   .values = {{"SunAv", 4}, {"SunT", 1}}}));
    ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat",
                                   .key = 2,
                                   .personId = 1,
                                   .year = 2009,
                                   .month = 1,
                                   .values = {{"SunAv", 3}, {"SunT", 2}}}));
    ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat",
                                   .key = 3,
                                   .personId = 1,
                                   .year = 2009,
                                   .month = 1,
                                   .values = {{"SunAv", 5}, {"SunT", 5}}}));
    ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat",
                                   .key = 1,
                                   .personId = 1,
                                   .year = 2009,
                                   .month = 2,
                                   .values = {{"SunAv", 6}, {"SunT", 6}},
                                   .dataValid = 2}));
    // the grouping before
    ASSERT_TRUE(InsertStatRow(
        db, {.table = "GroupMonthStat", .key = 2, .personId = 1, .year = 2009, .month = 1, .values = {{"SunT", 9}}}));
    // a month without statistics
    ASSERT_TRUE(InsertStatRow(
        db, {.table = "GroupMonthStat", .key = 1, .personId = 2, .year = 2009, .month = 3, .values = {{"SunT", 9}}}));
    ASSERT_TRUE(InsertStatRow(db, {.table = "CallStat", .key = 1, .personId = 1, .values = {{"SunT", 1}}}));
    ASSERT_TRUE(InsertStatRow(db, {.table = "GroupCallStat", .key = 2, .personId = 1, .values = {{"SunT", 9}}}));
    // Set on entry; the rebuild must clear it.
    int bGroupsChanged = 1;

    ASSERT_TRUE(RebuildGroupStatistics(ds, lists({1, 2}), groups, bGroupsChanged, clock));
    EXPECT_EQ(bGroupsChanged, 0);
    const std::string jan = "FROM GroupMonthStat WHERE DataValid = 1 AND Year = 2009 AND Month = 1 AND PersonID = 1";
    EXPECT_EQ(Real(db, "SELECT SunAv " + jan + " AND GroupID = 1"), 4);  // the largest member
    EXPECT_EQ(Real(db, "SELECT SunT " + jan + " AND GroupID = 1"), 3);   // the members' sum
    EXPECT_EQ(Real(db, "SELECT SunT " + jan + " AND GroupID = 0"), 5);
    // Two current January rows, groups 1 and 0: the old group 2 row is no longer current.
    EXPECT_EQ(Count(db, "SELECT count(*) " + jan), 2);
    // The Old Era February month is regrouped within its own version: group 1 takes CTID 1's 6.
    EXPECT_EQ(Real(db, "SELECT SunT FROM GroupMonthStat WHERE DataValid = 2 AND Month = 2 AND GroupID = 1"), 6);
    // March had group rows but no call-type statistics, so none of its rows stays current or Old
    // Era.
    EXPECT_EQ(Count(db, "SELECT count(*) FROM GroupMonthStat WHERE Month = 3 AND DataValid >= 1"), 0);

    // Cumulative group 1 comes from the current months only, January's 3; the Old Era 6 is not
    // added.
    EXPECT_EQ(Real(db, "SELECT SunT FROM GroupCallStat WHERE PersonID = 1 AND GroupID = 1"), 3);
    // Group 2 now has no members, so its stale 9 becomes 0.
    EXPECT_EQ(Real(db, "SELECT SunT FROM GroupCallStat WHERE PersonID = 1 AND GroupID = 2"), 0);
    // Call-type cumulative rows are left as they were.
    EXPECT_EQ(Real(db, "SELECT SunT FROM CallStat WHERE PersonID = 1 AND CTID = 1"), 1);
    // Packed as year times 100 plus month, so 200903 is March 2009.
    EXPECT_EQ(ds.nWorkYear * 100 + ds.nWorkMonth, 200903);
}

TEST_F(StatisticsRebuildTest, GroupRebuildWithoutStoredSchedulesOnlyClearsTheFlag) {
    ASSERT_TRUE(InsertStatRow(
        db, {.table = "MonthStat", .key = 1, .personId = 1, .year = 2009, .month = 1, .values = {{"SunT", 1}}}));
    int bGroupsChanged = 1;
    // A MonthStat row alone, with no stored calls, produces no group rows, yet the flag is still
    // cleared.
    ASSERT_TRUE(RebuildGroupStatistics(ds, lists({1, 2}), groups, bGroupsChanged, clock));
    EXPECT_EQ(bGroupsChanged, 0);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM GroupMonthStat"), 0);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM GroupCallStat"), 0);
}

}  // namespace
}  // namespace veltrano
