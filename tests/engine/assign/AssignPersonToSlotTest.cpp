/*
 * Checks what AssignPersonToSlot does to a PlacementRig session when one person is placed on one
 * day and call type. It covers the placed cell, the person's remaining maximum days, the night
 * call count, the month statistics, the withdrawal or marking of the person's other types and of
 * partners kept apart, and the look-ahead list. Each test points the cursor at the slot through
 * place, then reads back cells, availability flags, marks, the violation list and the progress
 * lines. Tests that loop over cases call SetUp again before each case to shape the run anew.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlacementRig.h"
#include "engine/assign/Placement.h"

namespace veltrano {
namespace {

// Bit c-1 of the mask given to shapeRun is set for each night type, so 0b110 makes types 2 and 3
// nights.
constexpr int kDayWork = 1;
constexpr int kNight = 2;
constexpr int kNight2 = 3;

class AssignPersonToSlotTest : public ::testing::Test {
protected:
    // Type 1 day work, types 2 and 3 night calls; four people.
    void SetUp() override { f.shapeRun(4, 3, 0b110); }

    // AssignPersonToSlot takes only the session, so the rig's cursor is how it learns which day,
    // person and type to place.
    void place(int day, int person, int type) {
        f.setCursor(day, person, type);
        AssignPersonToSlot(f.session);
    }

    test::PlacementRig f;
};

TEST_F(AssignPersonToSlotTest, UsedUpMaximumDaysBlockTheRestOfTheMonthExceptOpenSlotsAndAssignments) {
    // With bInteractiveRun at -1 each violation also reaches progress; the night-call test leaves
    // it unset, and its progress stays empty.
    f.session.bInteractiveRun = -1;
    // Two days are left of the maximum. The first placement leaves 1, the second leaves 0, and the
    // third, on day 14, drives the count to -1 and is reported.
    f.cube(kHeaderMaxDaysDay, 1, kDayWork) = 2;
    f.session.run.bSlotOpen(12, kDayWork) = 1;  // the pass keeps this slot open
    f.cube(20, 1, kDayWork) = f.assigned(kDayWork);
    // Day 7 keeps 203 while a day remains, but is blocked with 950 like every ordinary day once
    // the count reaches zero.
    f.cube(7, 1, kDayWork) = 203;

    place(5, 1, kDayWork);
    EXPECT_EQ(f.cube(kHeaderMaxDaysDay, 1, kDayWork), 1);
    EXPECT_EQ(f.cube(7, 1, kDayWork), 203);
    EXPECT_TRUE(f.avail(7, 1, kDayWork));

    place(9, 1, kDayWork);
    EXPECT_EQ(f.cube(kHeaderMaxDaysDay, 1, kDayWork), 0);
    // Once no day is left, every other day of the month is blocked with 950 and made unavailable.
    // Only the placed days 5, 9 and 20 and the open slot 12 escape.
    for (int d = 1; d <= 31; ++d) {
        SCOPED_TRACE(d);
        if (d == 5 || d == 9 || d == 20) {
            EXPECT_EQ(f.cube(d, 1, kDayWork), f.assigned(kDayWork));
        } else if (d == 12) {
            EXPECT_EQ(f.cube(d, 1, kDayWork), 0);
            EXPECT_TRUE(f.avail(d, 1, kDayWork));
        } else {
            EXPECT_EQ(f.cube(d, 1, kDayWork), 950);
            EXPECT_FALSE(f.avail(d, 1, kDayWork));
        }
    }
    // The neighbouring months and the person's other call types keep their cells.
    EXPECT_EQ(f.cube(0, 1, kDayWork), 0);
    EXPECT_EQ(f.cube(32, 1, kDayWork), 0);
    EXPECT_EQ(f.cube(15, 1, kNight), 0);
    EXPECT_TRUE(f.violations().empty());

    place(14, 1, kDayWork);  // a fixed entry beyond the maximum
    EXPECT_EQ(f.cube(kHeaderMaxDaysDay, 1, kDayWork), -1);
    const std::string text = "Rule violation - Maximum days exceeded   Person Person 1   Day  14    Calltype Type 1";
    EXPECT_EQ(f.violations(), std::vector<std::string>{text});
    EXPECT_EQ(f.progress, std::vector<std::string>{text});

    // Inside the month but outside the run's days: shown, not recorded.
    f.store.options.nFinishDay = 20;
    place(25, 1, kDayWork);
    EXPECT_EQ(f.progress.size(), 2u);
    EXPECT_EQ(f.violations().size(), 1u);
}

TEST_F(AssignPersonToSlotTest, NightCallsBeyondTheMonthlyMaximumAreReportedEachTime) {
    // With a monthly maximum of 3, the fourth and fifth nights, days 14 and 18, each add one
    // violation, so the counts read 0, 0, 0, 1, 2 while the night count still reaches 5.
    f.store.options.nMaxNCMonth = 3;
    const std::vector<int> nights{2, 6, 10, 14, 18};
    std::vector<std::size_t> reported;
    for (int d : nights) {
        place(d, 1, kNight);
        reported.push_back(f.violations().size());
    }
    EXPECT_EQ(reported, (std::vector<std::size_t>{0, 0, 0, 1, 2}));
    EXPECT_EQ(f.violations()[0],
              "Rule violation - Total night calls exceed maximum. Person Person 1   Day  14    Calltype Type 2");
    EXPECT_EQ(f.violations()[1],
              "Rule violation - Total night calls exceed maximum. Person Person 1   Day  18    Calltype Type 2");
    EXPECT_TRUE(f.progress.empty());  // a quiet run shows nothing
    EXPECT_EQ(f.session.run.nNightCallCount[1], 5);

    // Neither a subset call slot nor a day of the next month counts as a night call.
    f.attribute(22, kSlotSubsetStatus, kNight2) = 1;
    place(22, 1, kNight2);
    place(33, 1, kNight);
    EXPECT_EQ(f.session.run.nNightCallCount[1], 5);
    EXPECT_EQ(f.attribute(22, kSlotSubsetStatus, kNight2), 3);  // the subset slot is filled
}

TEST_F(AssignPersonToSlotTest, WhatAPlacementCountsDependsOnTheDay) {
    struct Case {
        std::string name;
        int day;
        int newAssignments;
        int nightCalls;
        int maxDaysLeft;
        double taken;
    };
    // Traced with a maximum of 5 and the run ending on day 20. Day 15 counts one new assignment
    // and one night, leaves 4 days and adds 1.0 taken. Day 25 still spends a maximum day but
    // counts nothing else. Days 0 and 33 spend nothing.
    const std::vector<Case> cases{
        {"inside the run", 15, 1, 1, 4, 1.0},
        {"inside the month, after the run's last day", 25, 0, 0, 4, 0.0},
        {"the previous month", 0, 0, 0, 5, 0.0},
        {"the next month", 33, 0, 0, 5, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        f.store.options.nFinishDay = 20;
        f.cube(kHeaderMaxDaysDay, 1, kNight) = 5;
        f.cube(c.day, kSlotNeeded, kNight) = 1;
        place(c.day, 1, kNight);
        EXPECT_EQ(f.cube(c.day, 1, kNight), f.assigned(kNight));
        EXPECT_EQ(f.cube(c.day, kSlotNeeded, kNight), 0);
        EXPECT_EQ(f.session.run.nNewAssignmentCount, c.newAssignments);
        EXPECT_EQ(f.session.run.nNightCallCount[1], c.nightCalls);
        EXPECT_EQ(f.cube(kHeaderMaxDaysDay, 1, kNight), c.maxDaysLeft);
        // The taken statistic is kept per day class, which is read from the weekday row of the
        // cube for that day and type.
        const int dayClass = f.cube(c.day, f.session.model.slot(kSlotWeekday), kNight);
        EXPECT_EQ(f.store.dMonthStatsActive(1, kNight, dayClass, kTaken), c.taken);
        // The person's other night call of that day is gone in every case.
        EXPECT_FALSE(f.avail(c.day, 1, kNight2));
    }
}

TEST_F(AssignPersonToSlotTest, PartnersKeptApartAtNightLoseTheNightOnlyAtTheLowestDifficulties) {
    struct Case {
        int difficulty;
        bool partnerKeepsNight;
    };
    // At difficulties 0 and 1 the partner loses both night types outright, and the cells and marks
    // stay as they were. From 2 up the partner stays available, the 28 cell gains 450 to read 478,
    // the 500 cell stays, and both night types are marked.
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{5, true}}) {
        SCOPED_TRACE(c.difficulty);
        SetUp();
        f.session.run.nDifficulty = c.difficulty;
        f.pairNotSameNight(1, 2);
        f.cube(10, 2, kNight2) = 500;  // already asked off: keeps its cell, gains the mark
        f.cube(10, 2, kNight) = 28;
        place(10, 1, kNight);

        auto& marks = f.session.run.bNotSameNightMark;
        for (int night : {kNight, kNight2}) EXPECT_EQ(f.avail(10, 2, night), c.partnerKeepsNight);
        if (c.partnerKeepsNight) {
            EXPECT_EQ(f.cube(10, 2, kNight), 478);
            EXPECT_EQ(f.cube(10, 2, kNight2), 500);
            EXPECT_TRUE(marks(10, 2, kNight) && marks(10, 2, kNight2));
        } else {
            EXPECT_EQ(f.cube(10, 2, kNight), 28);
            EXPECT_EQ(f.cube(10, 2, kNight2), 500);
            EXPECT_FALSE(marks(10, 2, kNight) || marks(10, 2, kNight2));
        }
        // Day work is not a night: untouched. Person 3 is no partner.
        EXPECT_TRUE(f.avail(10, 2, kDayWork));
        EXPECT_EQ(f.cube(10, 2, kDayWork), 0);
        EXPECT_TRUE(f.avail(10, 3, kNight));
        EXPECT_EQ(f.cube(10, 3, kNight), 0);
    }
}

TEST_F(AssignPersonToSlotTest, WeekendDayWorkSpacedLikeNightsWorsensEveryTypeOfAPartner) {
    f.store.options.bSpaceWEDay = true;
    f.pairNotSameNight(1, 2);
    f.pairNotSameDayOrNight(1, 3);
    // With bSpaceWEDay on, weekend day work acts on partners like a night. Partner 2 keeps every
    // type of day 15, but each of its cells becomes 450 and is marked. Partner 3 loses every type
    // of day 15 and keeps day 16.
    place(15, 1, kDayWork);  // a Saturday
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(f.avail(15, 2, k));  // no outright loss without a night call
        EXPECT_EQ(f.cube(15, 2, k), 450);
        EXPECT_TRUE(f.session.run.bNotSameNightMark(15, 2, k));
        EXPECT_FALSE(f.avail(15, 3, k));  // kept apart by day and night: every type of the day
        EXPECT_TRUE(f.avail(16, 3, k));
    }
}

TEST_F(AssignPersonToSlotTest, DayAndNightModeWithdrawsOnlyTheTypesOfTheSameKind) {
    for (int dayAndNight : {0, 1}) {
        SCOPED_TRACE(dayAndNight);
        SetUp();
        // With nDayAndNight 0, a night placement also withdraws that day's day work; with 1, only
        // the night types go.
        f.store.generalSettings.nDayAndNight = dayAndNight;
        place(10, 1, kNight);
        EXPECT_FALSE(f.avail(10, 1, kNight));
        EXPECT_FALSE(f.avail(10, 1, kNight2));
        EXPECT_EQ(f.avail(10, 1, kDayWork), dayAndNight == 1);
    }
}

TEST_F(AssignPersonToSlotTest, TheLookAheadListIsEmptiedOnlyWhenItNamesTheSlot) {
    f.session.model.bSubsetsInUse = true;
    auto& slots = f.session.run.nLookAheadSlots;
    // Entries are day and type pairs. Placing day 10 type 2 matches neither entry, so both stay.
    // Placing day 11 type 2 matches the second entry and empties the whole list, not just that
    // entry.
    AppendEntry(slots, 0, {10, kNight2});
    AppendEntry(slots, 0, {11, kNight});
    place(10, 1, kNight);
    EXPECT_EQ(ListCount(slots), 2);
    place(11, 2, kNight);
    EXPECT_EQ(ListCount(slots), 0);
}

}  // namespace
}  // namespace veltrano
