/*
 * Tests two consistency checks between stored statistics and their sources, and the text report
 * that runs them. The month check compares the sum of a person's current MonthStat rows with the
 * cumulative CallStat row; the assignment check counts that person's calls per weekday and holiday
 * and compares them with the cumulative counts. An id above zero names a call type, one below zero
 * a group (so -2 is group 2), and zero group 0. Month rows marked 2 or 0 and calls marked 2 take
 * part in neither check.
 */
#include <gtest/gtest.h>

#include "store/statistics/StatisticsCheck.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

using namespace test;

// 2009-03-01 is a Sunday, 03-02 a Monday, 03-04 a Wednesday.
class StatisticsCheckTest : public test::StoreTest {
protected:
    void SetUp() override {
        // Both call types sit in group 2, which the group test relies on.
        ASSERT_TRUE(InsertCallType(db, {.ctid = 1, .group = 2}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 2, .group = 2}));
    }
    // Each helper returns only the verdict for one person and one id, so the cases compare
    // booleans.
    bool sums(int personId, int id) { return *CheckMonthStatSums(db, personId, id); }
    bool counts(int personId, int id) { return *CheckCallStatCounts(db, personId, id); }
};

TEST_F(StatisticsCheckTest, NothingStoredPasses) {
    // With no rows on either side both totals are zero, so every check passes, for a call type and
    // for group 0 alike.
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
    // January 1.25 plus February 2.25 gives 3.5; an error of 1e-11 is accepted and one of 1e-9 is
    // not, so the tolerance lies between the two. A stored cumulative of 0 fails, since the months
    // still sum to 3.5.
    for (const auto& c : {
             Case{3.5, true},
             Case{3.5 + 1e-11, true},
             Case{3.5 + 1e-9, false},
             Case{0, false},
         }) {
        SCOPED_TRACE(c.cumulative);
        // Each case starts from empty tables, so rows from an earlier case cannot add to the sum.
        ASSERT_TRUE(ExecSql(db, "DELETE FROM MonthStat; DELETE FROM CallStat"));
        ASSERT_TRUE(InsertStatRow(
            db,
            {.table = "MonthStat", .key = 1, .personId = 1, .year = 2009, .month = 1, .values = {{"FriAv", 1.25}}}));
        ASSERT_TRUE(InsertStatRow(
            db,
            {.table = "MonthStat", .key = 1, .personId = 1, .year = 2009, .month = 2, .values = {{"FriAv", 2.25}}}));
        // Old Era: left out
        ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat",
                                       .key = 1,
                                       .personId = 1,
                                       .year = 2009,
                                       .month = 2,
                                       .values = {{"FriAv", 50}},
                                       .dataValid = 2}));
        // superseded: left out
        ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat",
                                       .key = 1,
                                       .personId = 1,
                                       .year = 2009,
                                       .month = 2,
                                       .values = {{"FriAv", 50}},
                                       .dataValid = 0}));
        // The cumulative row has no year or month; its FriAv is what the months' total is compared
        // with.
        ASSERT_TRUE(
            InsertStatRow(db, {.table = "CallStat", .key = 1, .personId = 1, .values = {{"FriAv", c.cumulative}}}));
        EXPECT_EQ(sums(1, 1), c.passes);
    }
}

TEST_F(StatisticsCheckTest, AssignmentCountsCompareEveryWeekdayWithHalvesToEven) {
    // Counted calls: Monday the 2nd and Wednesdays the 4th and 11th, plus a holiday on Sunday the
    // 1st; the Old Era call on the 8th is not counted.
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 2}, .ctid = 1, .personId = 1}));   // Monday
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 4}, .ctid = 1, .personId = 1}));   // Wednesday
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 11}, .ctid = 1, .personId = 1}));  // Wednesday
    // a holiday on a Sunday: a holiday
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 1}, .ctid = 1, .personId = 1, .holiday = 1}));
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 8}, .ctid = 1, .personId = 1, .dataValid = 2}));  // Old Era: left out
    struct Case {
        double monT, wedT, holT, sunT;
        bool passes;
    };
    // Expected counts are Monday 1, Wednesday 2, holiday 1, Sunday 0. Stored counts are rounded
    // half to even before comparing, so 2.5 and 1.5 both become 2 and pass. The last case fails
    // because a Sunday holiday counts only as a holiday.
    for (const auto& c : {
             Case{1, 2, 1, 0, true},
             Case{2, 1, 1, 0, false},  // right total, wrong weekdays
             Case{1, 2.5, 1, 0, true},
             Case{1, 1.5, 1, 0, true},
             Case{1, 2, 0, 1, false},
         }) {
        SCOPED_TRACE(testing::Message() << c.monT << " " << c.wedT << " " << c.holT);
        ASSERT_TRUE(ExecSql(db, "DELETE FROM CallStat"));
        ASSERT_TRUE(
            InsertStatRow(db, {.table = "CallStat",
                               .key = 1,
                               .personId = 1,
                               .values = {{"MonT", c.monT}, {"WedT", c.wedT}, {"HolT", c.holT}, {"SunT", c.sunT}}}));
        EXPECT_EQ(counts(1, 1), c.passes);
    }
}

TEST_F(StatisticsCheckTest, GroupsCountTheAssignmentsOfTheirCallTypesNow) {
    // A Monday call for type 1 and a Tuesday call for type 2, both in group 2, so the group's
    // cumulative row must show one of each.
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 2}, .ctid = 1, .personId = 1}));
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 3}, .ctid = 2, .personId = 1}));  // Tuesday
    ASSERT_TRUE(
        InsertStatRow(db, {.table = "GroupCallStat", .key = 2, .personId = 1, .values = {{"MonT", 1}, {"TueT", 1}}}));
    // Group counts gather the calls of the types now in the group, here types 1 and 2.
    EXPECT_TRUE(counts(1, -2));
    EXPECT_FALSE(counts(1, 1));  // call type 1 itself has no cumulative row
    ASSERT_TRUE(InsertStatRow(db, {.table = "GroupMonthStat",
                                   .key = 2,
                                   .personId = 1,
                                   .year = 2009,
                                   .month = 3,
                                   .values = {{"MonT", 1}, {"TueT", 1}}}));
    // The group's single month matches its cumulative row, so the group month check passes too.
    EXPECT_TRUE(sums(1, -2));
    EXPECT_TRUE(sums(1, 0));  // group 0: nothing stored
}

TEST_F(StatisticsCheckTest, TheToolsListNamesEveryCheckAndEndsWithTheVerdict) {
    // Filled in the layout the check reads: cell (0,0) holds the group count, and each later
    // column a group number in row 0, its member count in row -1 and its call types from row 1
    // down. Here that is one group, number 2, holding call types 1 and 2.
    Array2<int> groups({Bounds{-1, 2}, Bounds{0, 1}}, 0);
    groups(0, 0) = 1, groups(0, 1) = 2, groups(-1, 1) = 2, groups(1, 1) = 1, groups(2, 1) = 2;
    // The group comes first, then each call type, each giving a months line and an assignments
    // line, and a verdict line closes the list.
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
    // A CTID 2 call with no cumulative row makes that type's assignment check fail.
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 2}, .ctid = 2, .personId = 1}));
    // With the first GroupSettings value 0 the group lines are dropped, leaving four call-type
    // lines and the verdict; index 3 is the CTID 2 assignments line.
    lines = CheckStatisticsLines(db, 1, 2, GroupSettings{0, 2}, groups);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 5u);
    EXPECT_EQ((*lines)[3], "Total vs Assignments: PersonID =  1 CTID =  2 Failed");
    EXPECT_EQ(lines->back(), "Failed - drop down list to see failures");
}

}  // namespace
}  // namespace veltrano
