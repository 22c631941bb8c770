/*
 * Checks how day classes are pooled by an equal code and how taken-over-eligible ratios are formed
 * from a person's cumulative statistics. PooledDayClasses is tested as a pure mapping from code
 * and weekday to a bit set of classes. The MeasuresTest fixture reshapes a month with three call
 * types in two groups before each case, so every case starts from fresh statistics, and the stat
 * accessor writes the person's taken and eligible figures per column and day class. The tests then
 * read GetTakenOverEligible and the StatsRatio family, covering pooling, holidays, the per-day
 * share, the eligible threshold and grouping.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/assign/PlacementRig.h"
#include "engine/choose/TakenOverEligible.h"

namespace veltrano {
namespace {

// March 2025: day 1 a Saturday, 2 Sunday, 3 Monday .. 7 Friday.
constexpr int kSaturday1 = 1;
// Day 5, the Wednesday of the month, where the fixture puts the cursor.
constexpr int kWednesday5 = 5;
// The single person whose statistics every case writes and reads.
constexpr int kP = 1;

// Bit k stands for day class k, so classes must lie below 32 for the shift to be defined.
std::uint32_t ClassSet(std::initializer_list<int> classes) {
    std::uint32_t mask = 0;
    for (int k : classes) mask |= 1u << k;
    return mask;
}

TEST(PooledDayClassesTest, EachEqualCodePoolsItsWeekdays) {
    struct Case {
        int code;
        int weekday;
        std::uint32_t classes;
    };
    // Code 0 leaves each weekday in its own class, while codes 1 to 7 pool runs of weekdays that
    // vary with the code. For example, code 1 puts weekday 3 with classes 2 to 6 and leaves Sunday
    // alone. Codes outside 0 to 7, here 8 and -1, pool nothing and give an empty set.
    const std::vector<Case> cases{
        {0, 2, ClassSet({2})},
        {0, 7, ClassSet({7})},
        {1, 3, ClassSet({2, 3, 4, 5, 6})},
        {1, 1, ClassSet({1})},
        {2, 5, ClassSet({2, 3, 4, 5})},
        {2, 6, ClassSet({6})},
        {3, 4, ClassSet({2, 3, 4})},
        {3, 5, ClassSet({5})},
        {4, 4, ClassSet({4})},
        {4, 7, ClassSet({1, 7})},
        {5, 1, ClassSet({1, 7})},
        {5, 6, ClassSet({2, 3, 4, 5, 6})},
        {6, 6, ClassSet({6})},
        {6, 5, ClassSet({2, 3, 4, 5})},
        {6, 7, ClassSet({1, 7})},
        {7, 5, ClassSet({5})},
        {7, 6, ClassSet({6})},
        {7, 2, ClassSet({2, 3, 4})},
        {8, 2, 0u},
        {-1, 7, 0u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PooledDayClasses(c.code, c.weekday), c.classes) << "code " << c.code << " weekday " << c.weekday;
}

class MeasuresTest : public test::PlacementRig, public ::testing::Test {
protected:
    // Three call types: 1 and 2 in group 1, 3 (a night call) in group 2.
    void shapeMonth(bool byGroups) {
        shapeRun(2, 3, 0b100);
        store.generalSettings.nEqualizeByGroups = byGroups ? 1 : 0;
        store.generalSettings.nGroupCount = 2;
        // The group attribute is written on every row from the header id row to the subset-days
        // row, so each row the measures may read sees types 1 and 2 in group 1 and type 3 in group
        // 2.
        for (int d = kHeaderIdDay; d <= kHeaderSubsetDaysDay; ++d) {
            attribute(d, kSlotGroup, 1) = 1;
            attribute(d, kSlotGroup, 2) = 1;
            attribute(d, kSlotGroup, 3) = 2;
        }
        shapeStatistics(byGroups ? 2 : 0);
        // Equal codes and subset flags are cleared for types 0 to 3 on each reshape, so a code or
        // flag set by one case never reaches the next.
        store.nEqualCodes.redim({Bounds{0, 3}}, 0);
        session.model.bSubsetCallType.redim({Bounds{0, 3}}, 0);
        setCursor(kWednesday5, 0, 1);
    }
    // A positive column is a call type's own column. The tests write group g's figures at column
    // -g, as at -1 and -2 below.
    double& stat(int column, int dayClass, int kind) { return store.dCumStatsActive(kP, column, dayClass, kind); }
};

TEST_F(MeasuresTest, TakenOverEligibleCountsTheDayBeingFilled) {
    struct Case {
        std::string name;
        bool byGroups;
        int mark;
        int share;
        double expected;
    };
    // Taken 2 and eligible 3 on Wednesdays, in the call type's column and in its group's.
    const std::vector<Case> cases{
        {"per type, day not yet counted", false, 0, 100, 2.0 / 4.0},
        {"per type, day counted", false, 1, 100, 2.0 / 3.0},
        {"half share", false, 0, 50, 2.0 / 3.5},
        {"by groups, own column counted only", true, 9, 100, 2.0 / 4.0},
        {"by groups, group counted", true, 10, 100, 2.0 / 3.0},
        {"share 0 is never eligible", false, 0, 0, 930.0},
        {"share 0 with the day counted", true, 10, 0, 930.0},
    };
    for (const auto& c : cases) {
        shapeMonth(c.byGroups);
        // Class 4 is Wednesday. Column -1 is group 1's column when equalizing by groups and call
        // type 1's column otherwise.
        const int column = c.byGroups ? -1 : 1;
        stat(column, 4, kTaken) = 2;
        stat(column, 4, kEligible) = 3;
        attribute(kWednesday5, kSlotEligibleCounted, 1) = c.mark;
        cube(kHeaderShareDay, kP, 1) = c.share;
        EXPECT_EQ(GetTakenOverEligible(session, kWednesday5, kP, 1), c.expected) << c.name;
    }
}

TEST_F(MeasuresTest, TakenOverEligiblePoolsByEqualCodeAndHolidaysStandAlone) {
    shapeMonth(false);
    for (int k = 1; k <= 8; ++k) {
        stat(1, k, kTaken) = k;
        stat(1, k, kEligible) = 10;
    }
    // Marking both days as counted keeps the day itself out of the sums, so only the stored
    // figures are pooled.
    attribute(kSaturday1, kSlotEligibleCounted, 1) = 1;
    attribute(kWednesday5, kSlotEligibleCounted, 1) = 1;
    // Code 5 pools Saturday with Sunday, classes 1 and 7, and Wednesday with Monday to Friday,
    // classes 2 to 6, as the first test's rows show.
    store.nEqualCodes[1] = 5;
    EXPECT_EQ(GetTakenOverEligible(session, kSaturday1, kP, 1), (1.0 + 7.0) / 20.0);             // Sat-Sun
    EXPECT_EQ(GetTakenOverEligible(session, kWednesday5, kP, 1), (2.0 + 3 + 4 + 5 + 6) / 50.0);  // Mon-Fri
    attribute(kSaturday1, kSlotHoliday, 1) = 1;
    EXPECT_EQ(GetTakenOverEligible(session, kSaturday1, kP, 1), 8.0 / 10.0);  // the holiday class alone
    store.nEqualCodes[1] = 9;
    EXPECT_EQ(GetTakenOverEligible(session, kWednesday5, kP, 1), 0.0);  // pools nothing
}

// Taken 3 with eligible 0, and then with eligible -1, must both come out as 0 rather than a
// division by a non-positive sum.
TEST_F(MeasuresTest, NothingToDivideByGivesZero) {
    shapeMonth(false);
    stat(1, 4, kTaken) = 3;
    attribute(kWednesday5, kSlotEligibleCounted, 1) = 1;
    EXPECT_EQ(GetTakenOverEligible(session, kWednesday5, kP, 1), 0.0);
    stat(1, 4, kEligible) = -1;
    EXPECT_EQ(GetTakenOverEligible(session, kWednesday5, kP, 1), 0.0);
}

TEST_F(MeasuresTest, RatiosDivideFromAnEligibleSumOf0Point0099) {
    struct Case {
        double eligible;
        double expected;
    };
    // The threshold is 0.0099. Eligible 0.0098 gives 0, while eligible 0.0099 divides taken by it,
    // 0.5 × 0.0099 / 0.0099 = 0.5.
    for (const Case& c : {Case{0.0098, 0.0}, Case{0.0099, 0.5}, Case{0.0, 0.0}}) {
        // Holidays, the call type and its kind read class 8; weekends class 7.
        for (int dayClass : {8, 7}) {
            shapeMonth(false);
            stat(1, dayClass, kTaken) = 0.5 * c.eligible;
            stat(1, dayClass, kEligible) = c.eligible;
            if (dayClass == 8) {
                EXPECT_EQ(StatsRatioHolidays(session, kP), c.expected) << c.eligible;
                EXPECT_EQ(StatsRatioForCallType(session, kP, 1), c.expected) << c.eligible;
                EXPECT_EQ(StatsRatioByDayNight(session, kP, 1), c.expected) << c.eligible;
            } else {
                EXPECT_EQ(StatsRatioWeekends(session, kP), c.expected) << c.eligible;
            }
        }
    }
    // Taken days alone never divide.
    shapeMonth(false);
    stat(1, 8, kTaken) = 2;
    EXPECT_EQ(StatsRatioHolidays(session, kP), 0.0);
}

TEST_F(MeasuresTest, RatiosPerCallTypeSumTheSlotsKindAndTheNightFlag) {
    shapeMonth(false);
    // Type 2 is flagged as a subset call type, so it drops out of the weekend and day sums.
    session.model.bSubsetCallType[2] = 1;
    // Sundays: type 1 taken 1 of 4, type 2 (subset) 1 of 2, type 3 (night) 3 of 4.
    stat(1, 1, kTaken) = 1;
    stat(1, 1, kEligible) = 4;
    stat(2, 1, kTaken) = 1;
    stat(2, 1, kEligible) = 2;
    stat(3, 1, kTaken) = 3;
    stat(3, 1, kEligible) = 4;
    EXPECT_EQ(StatsRatioWeekends(session, kP), 4.0 / 8.0);        // types 1 and 3
    EXPECT_EQ(StatsRatioByDayNight(session, kP, 1), 1.0 / 4.0);   // day types, not subset
    EXPECT_EQ(StatsRatioByDayNight(session, kP, 3), 3.0 / 4.0);   // night types
    EXPECT_EQ(StatsRatioForCallType(session, kP, 2), 1.0 / 2.0);  // the type alone
    // The test expects the weekend ratio to remain 0.5 once the cursor slot is marked as a subset
    // call.
    attribute(kWednesday5, kSlotSubsetStatus, 1) = 1;             // the cursor slot is a subset call
    EXPECT_EQ(StatsRatioWeekends(session, kP), 1.0 / 2.0);
}

TEST_F(MeasuresTest, RatiosByGroupsAddEachGroupsEligibleDaysOnce) {
    shapeMonth(true);
    // Saturdays: taken 1 of type 1, 2 of type 2, 1 of type 3; eligible 6 in group 1, 4 in group 2.
    stat(1, 7, kTaken) = 1;
    stat(2, 7, kTaken) = 2;
    stat(3, 7, kTaken) = 1;
    // By groups, eligible days come from each group's column, 6 + 4 = 10, while the weekend ratio
    // sums taken per call type, 1 + 2 + 1 = 4.
    stat(-1, 7, kEligible) = 6;
    stat(-2, 7, kEligible) = 4;
    // Group 1's own taken figure, 3, is what the day ratio and call type 2's ratio read, each over
    // group 1's 6.
    stat(-1, 7, kTaken) = 3;
    EXPECT_EQ(StatsRatioWeekends(session, kP), 4.0 / 10.0);
    EXPECT_EQ(StatsRatioByDayNight(session, kP, 1), 3.0 / 6.0);
    EXPECT_EQ(StatsRatioForCallType(session, kP, 2), 3.0 / 6.0);  // the group's own column
}

}  // namespace
}  // namespace veltrano
