#include <gtest/gtest.h>

#include "support/ScheduleStatsFixture.h"
#include "store/DataStore.h"
#include "store/statistics/StatisticsRebuild.h"

namespace veltrano {
namespace {

// Two people (Ann 1, Ben 2); call types 1 and 2 in group 1, call type 3 in group 0.
class StatisticsRebuildTest : public test::ScheduleStatsTest {
protected:
    void SetUp() override {
        person(1, "Ann");
        person(2, "Ben");
        callType(1, 1, 1, 0, 1);
        callType(2, 1, 1, 0, 1);
        callType(3, 1, 0, 0, 0);
        groups.redim({Bounds{-1, 3}, Bounds{0, 2}}, 0);
        groups(0, 0) = 2;
        groups(0, 1) = 1, groups(-1, 1) = 2, groups(1, 1) = 1, groups(2, 1) = 2;
        groups(0, 2) = 0, groups(-1, 2) = 1, groups(1, 2) = 3;
    }
    AllStatsLists lists(GroupSettings g) { return {IdList::of({1, 2}), 3, g}; }
    Array2<int> groups;
};

TEST_F(StatisticsRebuildTest, CumulativeRebuildSumsTheMonthsOfOneVersion) {
    monthRow("MonthStat", 1, 1, 2009, 1, {{"SunT", 2}, {"HolAv", 1.5}});
    monthRow("MonthStat", 1, 1, 2009, 2, {{"SunT", 1}, {"HolAv", 1}});
    monthRow("MonthStat", 1, 1, 2008, 12, {{"SunT", 10}}, 2);  // Old Era
    monthRow("MonthStat", 1, 1, 2009, 2, {{"SunT", 10}}, 0);   // superseded
    monthRow("MonthStat", 1, 9, 2009, 2, {{"SunT", 10}});      // unknown person
    monthRow("GroupMonthStat", 1, 2, 2009, 1, {{"SatAv", 3}});
    monthRow("GroupMonthStat", 1, 2, 2009, 2, {{"SatAv", 4}});
    monthRow("GroupMonthStat", 5, 2, 2009, 2, {{"SatAv", 4}});  // above nGroupCount
    cumRow("CallStat", 2, 2, {{"SunT", 40}});                   // stale: replaced by zeros

    ASSERT_TRUE(RebuildCumulativeStats(ds, lists({1, 1}), 1));
    EXPECT_EQ(real("SELECT SunT FROM CallStat WHERE PersonID = 1 AND CTID = 1"), 3);
    EXPECT_EQ(real("SELECT HolAv FROM CallStat WHERE PersonID = 1 AND CTID = 1"), 2.5);
    EXPECT_EQ(real("SELECT SunT FROM CallStat WHERE PersonID = 2 AND CTID = 2"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM CallStat"), 6);
    EXPECT_EQ(real("SELECT SatAv FROM GroupCallStat WHERE PersonID = 2 AND GroupID = 1"), 7);
    EXPECT_EQ(count("SELECT count(*) FROM GroupCallStat"), 4);
    EXPECT_EQ(ds.dCumStatsAll(1, 1, 1, kTaken), 3);

    ASSERT_TRUE(RebuildCumulativeStats(ds, lists({0, 1}), 2));  // groups not summed without them
    EXPECT_EQ(real("SELECT SunT FROM CallStat WHERE PersonID = 1 AND CTID = 1"), 10);
    EXPECT_EQ(real("SELECT SatAv FROM GroupCallStat WHERE PersonID = 2 AND GroupID = 1"), 7);
}

TEST_F(StatisticsRebuildTest, GroupRebuildRecomputesEveryMonthUnderTheCurrentGrouping) {
    call({2009, 1, 4}, 1, 1);
    call({2009, 2, 4}, 1, 1, 2);  // February is Old Era
    monthRow("MonthStat", 1, 1, 2009, 1, {{"SunAv", 4}, {"SunT", 1}});
    monthRow("MonthStat", 2, 1, 2009, 1, {{"SunAv", 3}, {"SunT", 2}});
    monthRow("MonthStat", 3, 1, 2009, 1, {{"SunAv", 5}, {"SunT", 5}});
    monthRow("MonthStat", 1, 1, 2009, 2, {{"SunAv", 6}, {"SunT", 6}}, 2);
    monthRow("GroupMonthStat", 2, 1, 2009, 1, {{"SunT", 9}});  // the grouping before
    monthRow("GroupMonthStat", 1, 2, 2009, 3, {{"SunT", 9}});  // a month without statistics
    cumRow("CallStat", 1, 1, {{"SunT", 1}});
    cumRow("GroupCallStat", 2, 1, {{"SunT", 9}});
    int bGroupsChanged = 1;

    ASSERT_TRUE(RebuildGroupStatistics(ds, lists({1, 2}), groups, bGroupsChanged, clock));
    EXPECT_EQ(bGroupsChanged, 0);
    const std::string jan = "FROM GroupMonthStat WHERE DataValid = 1 AND Year = 2009 AND Month = 1 AND PersonID = 1";
    EXPECT_EQ(real("SELECT SunAv " + jan + " AND GroupID = 1"), 4);  // the largest member
    EXPECT_EQ(real("SELECT SunT " + jan + " AND GroupID = 1"), 3);   // the members' sum
    EXPECT_EQ(real("SELECT SunT " + jan + " AND GroupID = 0"), 5);
    EXPECT_EQ(count("SELECT count(*) " + jan), 2);
    EXPECT_EQ(real("SELECT SunT FROM GroupMonthStat WHERE DataValid = 2 AND Month = 2 AND GroupID = 1"), 6);
    EXPECT_EQ(count("SELECT count(*) FROM GroupMonthStat WHERE Month = 3 AND DataValid >= 1"), 0);

    EXPECT_EQ(real("SELECT SunT FROM GroupCallStat WHERE PersonID = 1 AND GroupID = 1"), 3);
    EXPECT_EQ(real("SELECT SunT FROM GroupCallStat WHERE PersonID = 1 AND GroupID = 2"), 0);
    EXPECT_EQ(real("SELECT SunT FROM CallStat WHERE PersonID = 1 AND CTID = 1"), 1);
    EXPECT_EQ(ds.nWorkYear * 100 + ds.nWorkMonth, 200903);
}

TEST_F(StatisticsRebuildTest, GroupRebuildWithoutStoredSchedulesOnlyClearsTheFlag) {
    monthRow("MonthStat", 1, 1, 2009, 1, {{"SunT", 1}});
    int bGroupsChanged = 1;
    ASSERT_TRUE(RebuildGroupStatistics(ds, lists({1, 2}), groups, bGroupsChanged, clock));
    EXPECT_EQ(bGroupsChanged, 0);
    EXPECT_EQ(count("SELECT count(*) FROM GroupMonthStat"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM GroupCallStat"), 0);
}

}  // namespace
}  // namespace veltrano
