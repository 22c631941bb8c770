/*
 * Tests AddPlacementStatistics by shaping a four-person, three-type month, writing one assignment
 * cell and the cursor into the session, calling the counting step, and then reading the active
 * eligible and taken figures by person, column and day class. Columns 1 to 3 are call types, and
 * columns -1 and -2 are the group figures that exist only when shape asks for groups. Each case
 * reshapes the fixture first, so statistics start at zero and one placement must move the
 * cumulative and month arrays equally. The per-day kSlotEligibleCounted mark shows which types
 * already had eligibility counted that day.
 */
#include "engine/assign/PlacementStatistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SessionFixture.h"

namespace veltrano {
namespace {

constexpr int kND = 31;
constexpr int kDay = 10;      // a Tuesday: day class 3
constexpr int kTuesday = 3;
constexpr int kPlaced = 1;    // the person placed
constexpr int kOther = 2;     // the person whose eligibility a case is about

// Four people, types 1 and 2 in group 1 and type 3 in group 2, the month's 1st a Sunday.
class PlacementStatisticsTest : public ::testing::Test {
protected:
    // Writes the group attribute on every model day, including those before and after the month,
    // so a placement on any day sees the same grouping; shapeStatistics(2) sizes the two group
    // columns only in group mode.
    void shape(bool byGroups) {
        f.shape(4, 3, kND, 1);
        f.store.generalSettings.nEqualizeByGroups = byGroups ? 1 : 0;
        for (int d = kFirstModelDay; d <= kND + kDaysAfterMonth; ++d) {
            f.attribute(d, kSlotGroup, 1) = 1;
            f.attribute(d, kSlotGroup, 2) = 1;
            f.attribute(d, kSlotGroup, 3) = 2;
        }
        f.shapeStatistics(byGroups ? 2 : 0);
    }

    // Writes the placement as the assignment step would, then counts it.
    void place(int day, int person, int type, bool overMaximum = false) {
        // The cell is written before the call because AddPlacementStatistics finds the placement
        // through the cursor, not through arguments.
        f.cube(day, person, type) = 1000 + type;
        f.setCursor(day, person, type);
        AddPlacementStatistics(f.session, overMaximum);
    }

    // Asserts that the cumulative and month figures agree; since both start at zero, any mismatch
    // means only one of the two was updated.
    double eligible(int person, int column, int dayClass = kTuesday) const {
        const double cumulative = f.store.dCumStatsActive(person, column, dayClass, kEligible);
        EXPECT_EQ(cumulative, f.store.dMonthStatsActive(person, column, dayClass, kEligible));
        return cumulative;
    }
    double taken(int person, int column, int dayClass = kTuesday) const {
        const double cumulative = f.store.dCumStatsActive(person, column, dayClass, kTaken);
        EXPECT_EQ(cumulative, f.store.dMonthStatsActive(person, column, dayClass, kTaken));
        return cumulative;
    }
    // Reads the mark for kDay only, so cases placed on other days must read the mark for their own
    // day.
    int counted(int type) { return f.attribute(kDay, kSlotEligibleCounted, type); }

    test::SessionFixture f;
};

TEST_F(PlacementStatisticsTest, WhoCountsAsEligibleForTheCallType) {
    struct Case {
        std::string name;
        int cell;
        int share = 100;
        int accumulateOnVacation = 0;
        int editMode = 0;
        bool overMaximum = false;
        int subsetStatus = 0;
        int daysLeft = kUnlimitedDays;
        double expected = 1.0;
    };
    // Going by the expected values, cells 0, 449, 653, 900 and 1001 leave the other person
    // eligible, while 910 and 930 never count even with every override set. Cell 920 counts only
    // when accumulating on vacation, and 950 counts only in an edit over the maximum.
    const std::vector<Case> cases{
        {.name = "free", .cell = 0},
        {.name = "free at half share", .cell = 0, .share = 50, .expected = 0.5},
        {.name = "zero share", .cell = 0, .share = 0, .expected = 0.0},
        {.name = "spacing penalty", .cell = 449},
        {.name = "request no call", .cell = 653},
        {.name = "no assignment", .cell = 900},
        {.name = "already assigned", .cell = 1001},
        {.name = "not available", .cell = 910, .accumulateOnVacation = 1, .editMode = 1, .overMaximum = true,
         .expected = 0.0},
        {.name = "outside the dates", .cell = 930, .accumulateOnVacation = 1, .editMode = 1, .overMaximum = true,
         .expected = 0.0},
        {.name = "vacation", .cell = 920, .expected = 0.0},
        {.name = "vacation, accumulating", .cell = 920, .accumulateOnVacation = 1},
        {.name = "no days left", .cell = 950, .editMode = 1, .expected = 0.0},
        {.name = "no days left, not an edit", .cell = 950, .overMaximum = true, .expected = 0.0},
        {.name = "no days left, an edit over the maximum", .cell = 950, .editMode = 1, .overMaximum = true},
        {.name = "subset slot, days left", .cell = 0, .subsetStatus = 1, .daysLeft = 1},
        {.name = "subset slot, no days left", .cell = 0, .subsetStatus = 1, .daysLeft = 0, .expected = 0.0},
        {.name = "ordinary slot, no days left", .cell = 0, .daysLeft = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shape(false);
        f.store.generalSettings.nAccumulateOnVacation = c.accumulateOnVacation;
        f.session.nEditMode = c.editMode;
        // With the subset status set, a days-left of 0 drops the other person; on an ordinary slot
        // days-left is ignored, as the last case shows.
        f.attribute(kDay, kSlotSubsetStatus, 1) = c.subsetStatus;
        f.cube(kDay, kOther, 1) = c.cell;
        f.cube(kHeaderShareDay, kOther, 1) = c.share;
        f.cube(kHeaderMaxDaysDay, kOther, 1) = c.daysLeft;
        f.cube(kHeaderMaxDaysDay, kPlaced, 1) = 0;  // the person placed counts on a subset slot anyway

        // A share of 50 adds 0.5, so eligibility is weighted by the share header, not counted as a
        // plain 1.
        place(kDay, kPlaced, 1, c.overMaximum);

        EXPECT_EQ(eligible(kOther, 1), c.expected);
        EXPECT_EQ(eligible(kPlaced, 1), 1.0);
        EXPECT_EQ(taken(kPlaced, 1), 1.0);
        EXPECT_EQ(taken(kOther, 1), 0.0);
        EXPECT_EQ(counted(1), 1);
    }
}

// In a group each person adds their largest share among the group's types they are eligible for.
// For example, 910 on type 1 with share 50 on type 2 gives 0.5.
TEST_F(PlacementStatisticsTest, AGroupCountsEachPersonOnceWithTheLargestShare) {
    struct Case {
        std::string name;
        int cell1, share1, cell2, share2;
        double expected;
    };
    const std::vector<Case> cases{
        {"shares 50 and 100", 0, 50, 0, 100, 1.0},
        {"shares 100 and 50", 0, 100, 0, 50, 1.0},
        {"eligible for one type only", 910, 100, 0, 50, 0.5},
        {"vacation does not count", 920, 100, 0, 30, 0.3},
        {"eligible for none still adds 0", 910, 100, 930, 100, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shape(true);
        f.cube(kDay, kOther, 1) = c.cell1;
        f.cube(kHeaderShareDay, kOther, 1) = c.share1;
        f.cube(kDay, kOther, 2) = c.cell2;
        f.cube(kHeaderShareDay, kOther, 2) = c.share2;
        f.cube(kDay, kOther, 3) = 0;  // another group: never in group 1's figure

        place(kDay, kPlaced, 1);

        // Group 2 stays at 0 because only a type 1 placement was counted, and type 3 is the only
        // member of group 2.
        EXPECT_DOUBLE_EQ(eligible(kOther, -1), c.expected);
        EXPECT_EQ(eligible(kOther, -2), 0.0);
        EXPECT_EQ(taken(kPlaced, -1), 1.0);
        EXPECT_EQ(taken(kPlaced, -2), 0.0);
        // In group mode the marks read 11 for the placed type, 10 for the other type of its group,
        // and 0 for the type of another group.
        EXPECT_EQ(counted(1), 11);
        EXPECT_EQ(counted(2), 10);
        EXPECT_EQ(counted(3), 0);
    }
}

// Three placements on one day leave each person's eligibility at 1, because the day's marks stop a
// recount, while taken rises once per placement.
TEST_F(PlacementStatisticsTest, EligibilityIsCountedOncePerDayTakenCallsEachTime) {
    shape(true);
    place(kDay, 1, 1);  // the type needs two people
    place(kDay, 2, 1);
    place(kDay, 3, 2);  // another type of the same group that day
    for (int person = 1; person <= 4; ++person) {
        SCOPED_TRACE(person);
        EXPECT_EQ(eligible(person, 1), 1.0);
        EXPECT_EQ(eligible(person, 2), 1.0);
        EXPECT_EQ(eligible(person, -1), 1.0);
    }
    EXPECT_EQ(taken(1, 1), 1.0);
    EXPECT_EQ(taken(2, 1), 1.0);
    EXPECT_EQ(taken(3, 2), 1.0);
    EXPECT_EQ(taken(3, -1), 1.0);
    EXPECT_EQ(counted(1), 11);
    EXPECT_EQ(counted(2), 11);
}

// A holiday moves every figure into kHolidayClass, so the Tuesday class stays untouched.
TEST_F(PlacementStatisticsTest, AHolidayIsItsOwnDayClass) {
    shape(false);
    f.attribute(kDay, kSlotHoliday, 1) = 1;
    f.cube(kHeaderShareDay, kPlaced, 1) = 0;
    place(kDay, kPlaced, 1);
    EXPECT_EQ(eligible(kOther, 1, kHolidayClass), 1.0);
    EXPECT_EQ(eligible(kPlaced, 1, kHolidayClass), 0.0);  // share 0
    EXPECT_EQ(taken(kPlaced, 1, kHolidayClass), 1.0);     // taken whatever the share
    EXPECT_EQ(taken(kPlaced, 1), 0.0);
}

TEST_F(PlacementStatisticsTest, APlacementOutsideTheSchedulingRangeCountsNothing) {
    struct Case {
        int day;
        int startDay;
        int finishDay;
    };
    // Days 0 and 32 lie outside the month. Day 10 with a start of 11 or a finish of 9 lies outside
    // the options range, and -30 and 62 leave the range open in the other cases.
    for (const Case c : {Case{0, -30, 62}, Case{kND + 1, -30, 62}, Case{kDay, kDay + 1, 62}, Case{kDay, -30, kDay - 1}}) {
        SCOPED_TRACE(c.day);
        shape(true);
        f.store.options.nStartDay = c.startDay;
        f.store.options.nFinishDay = c.finishDay;
        // Whole-array snapshots catch a write to any cell, not just the placed person's.
        const auto cumulativeBefore = f.store.dCumStatsActive.raw();
        const auto monthBefore = f.store.dMonthStatsActive.raw();
        place(c.day, kPlaced, 1);
        EXPECT_EQ(f.attribute(c.day, kSlotEligibleCounted, 1), 0);
        EXPECT_EQ(f.store.dCumStatsActive.raw(), cumulativeBefore);
        EXPECT_EQ(f.store.dMonthStatsActive.raw(), monthBefore);
    }
}

}  // namespace
}  // namespace veltrano
