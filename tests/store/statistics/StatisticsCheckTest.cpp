#include <gtest/gtest.h>

#include "support/ScheduleStatsFixture.h"
#include "store/statistics/StatisticsCheck.h"

namespace veltrano {
namespace {

// 2009-03-01 is a Sunday, 03-02 a Monday, 03-04 a Wednesday.
class StatisticsCheckTest : public test::ScheduleStatsTest {
protected:
    void SetUp() override {
        callType(1, 1, 1, 0, 2);
        callType(2, 1, 1, 0, 2);
    }
    bool sums(int personId, int id) { return *CheckMonthStatSums(db, personId, id); }
    bool counts(int personId, int id) { return *CheckCallStatCounts(db, personId, id); }
};

TEST_F(StatisticsCheckTest, NothingStoredPasses) {
    EXPECT_TRUE(sums(1, 1));
    EXPECT_TRUE(counts(1, 1));
    EXPECT_TRUE(sums(1, 0));
    EXPECT_TRUE(counts(1, 0));
}

TEST_F(StatisticsCheckTest, MonthSumsAgreeWithinTheTolerance) {
    struct Case {
        double cumulative;
        bool passes;
    };
    for (const auto& c : {Case{3.5, true}, Case{3.5 + 1e-11, true}, Case{3.5 + 1e-9, false}, Case{0, false}}) {
        SCOPED_TRACE(c.cumulative);
        exec("DELETE FROM MonthStat; DELETE FROM CallStat");
        monthRow("MonthStat", 1, 1, 2009, 1, {{"FriAv", 1.25}});
        monthRow("MonthStat", 1, 1, 2009, 2, {{"FriAv", 2.25}});
        monthRow("MonthStat", 1, 1, 2009, 2, {{"FriAv", 50}}, 2);  // Old Era: left out
        monthRow("MonthStat", 1, 1, 2009, 2, {{"FriAv", 50}}, 0);  // superseded: left out
        cumRow("CallStat", 1, 1, {{"FriAv", c.cumulative}});
        EXPECT_EQ(sums(1, 1), c.passes);
    }
}

TEST_F(StatisticsCheckTest, AssignmentCountsCompareEveryWeekdayWithHalvesToEven) {
    call({2009, 3, 2}, 1, 1);        // Monday
    call({2009, 3, 4}, 1, 1);        // Wednesday
    call({2009, 3, 11}, 1, 1);       // Wednesday
    call({2009, 3, 1}, 1, 1, 1, 1);  // a holiday on a Sunday: a holiday
    call({2009, 3, 8}, 1, 1, 2);     // Old Era: left out
    struct Case {
        double monT, wedT, holT, sunT;
        bool passes;
    };
    for (const auto& c : {Case{1, 2, 1, 0, true}, Case{2, 1, 1, 0, false},  // right total, wrong weekdays
                          Case{1, 2.5, 1, 0, true}, Case{1, 1.5, 1, 0, true}, Case{1, 2, 0, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.monT << " " << c.wedT << " " << c.holT);
        exec("DELETE FROM CallStat");
        cumRow("CallStat", 1, 1, {{"MonT", c.monT}, {"WedT", c.wedT}, {"HolT", c.holT}, {"SunT", c.sunT}});
        EXPECT_EQ(counts(1, 1), c.passes);
    }
}

TEST_F(StatisticsCheckTest, GroupsCountTheAssignmentsOfTheirCallTypesNow) {
    call({2009, 3, 2}, 1, 1);
    call({2009, 3, 3}, 2, 1);  // Tuesday
    cumRow("GroupCallStat", 2, 1, {{"MonT", 1}, {"TueT", 1}});
    EXPECT_TRUE(counts(1, -2));
    EXPECT_FALSE(counts(1, 1));  // call type 1 itself has no cumulative row
    monthRow("GroupMonthStat", 2, 1, 2009, 3, {{"MonT", 1}, {"TueT", 1}});
    EXPECT_TRUE(sums(1, -2));
    EXPECT_TRUE(sums(1, 0));  // group 0: nothing stored
}

TEST_F(StatisticsCheckTest, TheToolsListNamesEveryCheckAndEndsWithTheVerdict) {
    Array2<int> groups({Bounds{-1, 2}, Bounds{0, 1}}, 0);
    groups(0, 0) = 1, groups(0, 1) = 2, groups(-1, 1) = 2, groups(1, 1) = 1, groups(2, 1) = 2;
    auto lines = CheckStatisticsLines(db, 1, 2, GroupSettings{1, 2}, groups);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{
                          "Total vs Months stats: PersonID =  1 Group =  2 Passed",
                          "Total vs Assignments: PersonID =  1 Group =  2 Passed",
                          "Total vs Months stats: PersonID =  1 CTID =  1 Passed",
                          "Total vs Assignments: PersonID =  1 CTID =  1 Passed",
                          "Total vs Months stats: PersonID =  1 CTID =  2 Passed",
                          "Total vs Assignments: PersonID =  1 CTID =  2 Passed",
                          "All people passed",
                      }));
    call({2009, 3, 2}, 2, 1);
    lines = CheckStatisticsLines(db, 1, 2, GroupSettings{0, 2}, groups);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 5u);
    EXPECT_EQ((*lines)[3], "Total vs Assignments: PersonID =  1 CTID =  2 Failed");
    EXPECT_EQ(lines->back(), "Failed - drop down list to see failures");
}

}  // namespace
}  // namespace veltrano
