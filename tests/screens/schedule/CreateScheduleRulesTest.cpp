// The create-schedule window's decisions without the window: the month classification, the
// out-of-sequence question, the weekend list and the nearest item of a list.

#include <gtest/gtest.h>

#include <vector>

#include "screens/schedule/CreateScheduleRules.h"

namespace veltrano::test {
namespace {

TEST(CreateScheduleRulesTest, ClassificationTakesTheFirstRuleThatHolds) {
    // Today March 2010, April offered.
    struct Case {
        int year, month;
        bool scheduled, oldEra;
        int state;
    } cases[] = {
        {2010, 2, true, false, kMonthPast},  // a past month is refused even with a schedule
        {2009, 12, false, false, kMonthPast},
        {2010, 3, true, false, kMonthReschedule},  // the current month with a schedule: rescheduling
        {2010, 5, true, true, kMonthReschedule},
        {2010, 5, false, true, kMonthOldEra},
        {2010, 4, false, false, kMonthOffered},
        {2010, 3, false, false, kMonthOther},  // the current month before the offered one
        {2011, 4, false, false, kMonthOther},
    };
    for (const Case& c : cases) {
        ChosenMonth m{c.year, c.month, 2010, 3, c.scheduled, c.oldEra, 2010, 4};
        EXPECT_EQ(ClassifyMonth(m), c.state) << c.year << "-" << c.month;
    }
}

TEST(CreateScheduleRulesTest, OnlyALaterOtherMonthWithSchedulesAheadIsQuestioned) {
    struct Case {
        int year, month;
        bool ahead;
        bool asks;
    } cases[] = {
        {2010, 7, true, true},                            // after the offered May, schedules ahead
        {2011, 1, true, true},  {2010, 7, false, false},  // nothing stored ahead: at once
        {2010, 3, true, false},                           // before the offered month: at once
        {2010, 5, true, false},                           // the offered month itself (state 0)
    };
    for (const Case& c : cases) {
        ChosenMonth m{c.year, c.month, 2010, 3, false, false, 2010, 5};
        EXPECT_EQ(AsksNotInSequence(ClassifyMonth(m), c.ahead, m), c.asks) << c.year << "-" << c.month;
    }
    NameTables tables;
    InitTables(tables);
    EXPECT_EQ(NotInSequenceText(tables, 2010, 5), "    MAY, 2010 IS UNSCHEDULED");
    EXPECT_EQ(NotInSequenceText(tables, 2011, 12), "    DECEMBER, 2011 IS UNSCHEDULED");
}

TEST(CreateScheduleRulesTest, WeekendListFollowsTheDaysOff) {
    struct Case {
        int daysOff, last;
        bool shown;
        int from2, from1;  // a weekend value of 2 and of 1 after the days off were chosen
    } cases[] = {
        {0, 0, false, 0, 0}, {1, 1, true, 1, 1}, {2, 2, true, 2, 1}, {3, 2, true, 2, 1}, {4, 2, true, 2, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WeekendListLast(c.daysOff), c.last) << c.daysOff;
        EXPECT_EQ(WeekendControlsShown(c.daysOff), c.shown) << c.daysOff;
        EXPECT_EQ(LoweredSpaceWeekends(2, c.daysOff), c.from2) << c.daysOff;
        EXPECT_EQ(LoweredSpaceWeekends(1, c.daysOff), c.from1) << c.daysOff;
    }
}

TEST(CreateScheduleRulesTest, AnOptionOutsideItsListTakesTheNearestItem) {
    const auto increase = IncreaseMaxDaysItems();
    EXPECT_EQ(NearestItem(3, increase), 3);
    EXPECT_EQ(NearestItem(31, increase), 5);
    EXPECT_EQ(NearestItem(10, increase), 4);  // 4 is nearer than 31
    EXPECT_EQ(NearestItem(20, increase), 5);
    EXPECT_EQ(NearestItem(-7, increase), 0);
    const std::vector<int> maxNights{1, 2, 3};
    EXPECT_EQ(NearestItem(99, maxNights), 2);
    EXPECT_EQ(NearestItem(0, maxNights), 0);
    EXPECT_EQ(NearestItem(5, std::vector<int>{}), 0);
    EXPECT_EQ(NearestItem(2, std::vector<int>{1, 3}), 0);  // equally near: the first
}

TEST(CreateScheduleRulesTest, TheYearListReachesAnOfferBeyondItsFifteenYears) {
    const auto normal = YearListYears(2010, 2010);
    ASSERT_EQ(normal.size(), 15u);
    EXPECT_EQ(normal.front(), 2010);
    EXPECT_EQ(normal.back(), 2024);
    const auto far = YearListYears(2010, 2027);
    EXPECT_EQ(far.size(), 18u);
    EXPECT_EQ(far.back(), 2027);
}

}  // namespace
}  // namespace veltrano::test
