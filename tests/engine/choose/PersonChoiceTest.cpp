/*
 * Exercises the choice of one person for the cursor slot on a small rigged session. Each test
 * shapes people and call types through ChoiceRig, writes cells, availability, links and marks into
 * the cube, runs ChoosePersonForSlot through choose, and reads back the holder, the remaining
 * need, the pass failure flag, the decision counters, the rotation pointer and the violation and
 * progress texts. shapeChoice resets the choice state, rotation pointers and equal codes, so a
 * loop can call it again to start each case afresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChoiceRig.h"
#include "engine/assign/Spacing.h"
#include "engine/choose/PersonChoice.h"

namespace veltrano {
namespace {

constexpr int kDay = 5;  // Wednesday 5 March 2025

class PersonChoiceTest : public test::ChoiceRig, public ::testing::Test {
protected:
    // A person's score on Wednesdays for type 1: taken over (eligible + the day's share).
    void figures(int p, double taken, double eligible) {
        store.dCumStatsActive(p, 1, 4, kTaken) = taken;
        store.dCumStatsActive(p, 1, 4, kEligible) = eligible;
    }
    // Moves the cursor to the given day and type before choosing, so a test can aim the choice at
    // any day of the window, including days outside the month.
    void choose(int day = kDay, int type = 1) {
        setCursor(day, 0, type);
        ChoosePersonForSlot(session);
    }
    // Returns the lowest-numbered person whose cell holds the assigned code for the type, or 0
    // when nobody does, so asserting 0 shows the slot stayed empty.
    int holder(int day, int type = 1) const {
        for (int p = 1; p <= session.model.NP; ++p)
            if (cube(day, p, type) == assigned(type)) return p;
        return 0;
    }
};

// Person 1 carries a spacing cell and person 2 a score of 0.5, so person 3, at level 0 with no
// figures, alone has the lowest level and score; the counters are compared with a
// default-constructed reading, so each listed name rose during this one choice.
TEST_F(PersonChoiceTest, TheLowestLevelAndScoreTakesTheSlot) {
    shapeChoice(3, 1);
    cube(kDay, 1, 1) = 8;  // spaced
    figures(2, 1, 1);      // score 1 / (1 + 1)
    choose();
    EXPECT_EQ(holder(kDay), 3);
    EXPECT_EQ(cube(kDay, kSlotNeeded, 1), 0);
    EXPECT_EQ(session.run.nPassFailed, 0);
    EXPECT_EQ(test::RaisedCounters(test::CounterValues({}), counters()),
              "nAssignNotPredetermined nDecisionsBetweenPeople+2 nStatisticsDecisions+2");
    EXPECT_EQ(session.lasting.nRotationPointer[1], 1);  // no full tie: the rotation stays
}

// With three equal night candidates the rotation pointer picks the holder and then moves past it:
// pointer 3 wraps to 1, and pointer 0 behaves as 1, giving person 1 and leaving the pointer at 2.
TEST_F(PersonChoiceTest, AFullTieGoesToTheFirstInRotationAndMovesIt) {
    struct Case {
        int pointer;
        int chosen;
        int nextPointer;
    };
    for (const Case& c : {Case{1, 1, 2}, Case{2, 2, 3}, Case{3, 3, 1}, Case{0, 1, 2}}) {
        shapeChoice(3, 1, 0b1);
        session.lasting.nRotationPointer[1] = c.pointer;
        choose();
        EXPECT_EQ(holder(kDay), c.chosen) << c.pointer;
        EXPECT_EQ(session.lasting.nRotationPointer[1], c.nextPointer) << c.pointer;
        const auto& k = session.choice.counters;
        EXPECT_EQ(k.nFinalTies, 1);
        EXPECT_EQ(k.nFinalNightTies, 1);
        EXPECT_EQ(k.nTiesPostTieBreakers, 2);
        EXPECT_EQ(k.nNightAssignNotPredetermined, 1);
        EXPECT_EQ(k.nNightDecisionsBetweenPeople, 2);
    }
}

// Person 1 sits at 910, available but not eligible, and person 2 is unavailable, so no candidate
// is below 900. Inside the month a need of 2 stays at 2 and fails the pass; a day outside the
// month, purely optional demand, the worst case and a subset call drop the need to 0 without
// failing.
TEST_F(PersonChoiceTest, NobodyBelow900) {
    struct Case {
        std::string name;
        int day;
        int needed;
        int optional;
        bool worstCase;
        int status;
        int neededAfter;
        int passFailed;
        std::string message;
    };
    const std::vector<Case> cases{
        {"a minimum in the month fails the pass", kDay, 2, 0, false, 0, 2, 1, ""},
        {"a day before the month is given up", -2, 1, 0, false, 0, 0, 0, ""},
        {"a day after the month is given up", 33, 1, 0, false, 0, 0, 0, ""},
        {"only optional demand is given up", kDay, 1, 1, false, 0, 0, 0, ""},
        {"the worst case reports and gives up", kDay, 2, 0, true, 0, 0, 0,
         "Rule violation - Unable to schedule  2 people on  5 for 'Type 1'"},
        {"the worst case, one person", kDay, 1, 0, true, 0, 0, 0,
         "Rule violation - Unable to schedule  1 person on  5 for 'Type 1'"},
        {"a subset call is given up", kDay, 1, 0, false, 1, 0, 0, ""},
    };
    for (const auto& c : cases) {
        shapeChoice(2, 1);
        cube(c.day, kSlotNeeded, 1) = c.needed;
        attribute(c.day, kSlotOptionalDemand, 1) = c.optional;
        attribute(c.day, kSlotSubsetStatus, 1) = c.status;
        session.run.bWorstCase = c.worstCase;
        cube(c.day, 1, 1) = 910;       // available, but not eligible
        setAvail(c.day, 2, 1, false);  // not available
        choose(c.day);
        EXPECT_EQ(cube(c.day, kSlotNeeded, 1), c.neededAfter) << c.name;
        EXPECT_EQ(session.run.nPassFailed, c.passFailed) << c.name;
        EXPECT_EQ(holder(c.day), 0) << c.name;
        // Only the worst case writes a text, the same one going to the violations and the progress
        // lines; its wording changes from person to people for a need of 2.
        const std::vector<std::string> expected =
            c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message};
        EXPECT_EQ(violations(), expected) << c.name;
        EXPECT_EQ(progress, expected) << c.name;
    }
}

TEST_F(PersonChoiceTest, AChainDayThePersonCannotTakeRaisesTheLevelTo930) {
    shapeChoice(2, 1);
    // Days 5 and 6 are linked and person 1 is unavailable on day 6, so the chain goes to person 2,
    // who takes both days.
    link(kDay, 1, 1);  // days 5 and 6 together
    setAvail(kDay + 1, 1, 1, false);
    choose();
    EXPECT_EQ(holder(kDay), 2);
    EXPECT_EQ(holder(kDay + 1), 2);

    // Nobody else: the slot cannot be filled now.
    shapeChoice(2, 1);
    link(kDay, 1, 1);
    setAvail(kDay + 1, 1, 1, false);
    // With person 2 also unavailable on day 5, no candidate is left: the pass is marked failed and
    // the slot stays empty.
    setAvail(kDay, 2, 1, false);
    choose();
    EXPECT_EQ(session.run.nPassFailed, 1);
    EXPECT_EQ(holder(kDay), 0);
}

TEST_F(PersonChoiceTest, AChainOf84DaysIsFilledWhole) {
    shapeChoice(1, 1);
    // With one person, linking each day to the next from the first model day to the last window
    // day makes one chain across the whole window, which a single choice from the first day must
    // fill.
    for (int d = kFirstModelDay; d < kND + kDaysAfterMonth; ++d) link(d, 1, 1);
    choose(kFirstModelDay);
    for (int d = kFirstModelDay; d <= kND + kDaysAfterMonth; ++d) EXPECT_EQ(holder(d), 1) << d;
    // Choosing again from the last day finds the chain already filled and leaves the pass
    // unfailed.
    choose(kND + kDaysAfterMonth);  // from the far end nothing is left to fill
    EXPECT_EQ(session.run.nPassFailed, 0);
}

TEST_F(PersonChoiceTest, TheChosenPersonsBrokenRulesAreReported) {
    struct Case {
        std::string name;
        int finishDay;
        std::vector<std::string> listed;
    };
    const std::string request = "Rule violation - Request no call                 Day =  5    Person 1    Type 1";
    const std::string pair = "Rule violation - Not Same Night                  Day =  5    Person 1    Type 1";
    // Person 1 has the cell 450 and both the request and the not-same-night marks; the progress
    // lines carry both texts in each case, but the violation list gets them only with a finish day
    // of 62, not with a finish day of 4, which lies before day 5.
    for (const Case& c : {Case{"inside the range", 62, {request, pair}}, Case{"after the range", 4, {}}}) {
        shapeChoice(1, 1, 0b1);
        store.options.nFinishDay = c.finishDay;
        cube(kDay, 1, 1) = 450;
        session.run.bRequestMark(kDay, 1, 1) = 1;
        session.run.bNotSameNightMark(kDay, 1, 1) = 1;
        choose();
        EXPECT_EQ(holder(kDay), 1) << c.name;
        EXPECT_EQ(progress, (std::vector<std::string>{request, pair})) << c.name;
        EXPECT_EQ(violations(), c.listed) << c.name;
    }
}

TEST_F(PersonChoiceTest, TheSlotsOwnDayIsReportedAlsoBeyondItsMinimum) {
    // A Saturday night linked to a Sunday night. Saturday's minimum is met and its last place is
    // optional; Sunday's minimum is still open. The chosen person is kept apart from someone on
    // both nights: the choice places the person on both, so both are named.
    shapeChoice(1, 2, 0b11);
    constexpr int kSaturday = 8, kSunday = 9;
    link(kSaturday, 1, 2);
    attribute(kSaturday, kSlotOptionalDemand, 1) = 1;
    session.run.bSlotToCheck(kSaturday, 1) = 1;
    // Both nights get the cell 450 and the not-same-night mark for person 1, so each day of the
    // chain yields its own text.
    for (const auto& [day, type] : {std::pair{kSaturday, 1}, std::pair{kSunday, 2}}) {
        cube(day, 1, type) = 450;
        session.run.bNotSameNightMark(day, 1, type) = 1;
    }
    choose(kSaturday, 1);
    EXPECT_EQ(holder(kSaturday, 1), 1);
    EXPECT_EQ(holder(kSunday, 2), 1);
    const std::vector<std::string> named{
        "Rule violation - Not Same Night                  Day =  8    Person 1    Type 1",
        "Rule violation - Not Same Night                  Day =  9    Person 1    Type 2"};
    EXPECT_EQ(violations(), named);
}

TEST_F(PersonChoiceTest, SpacingBrokenOnTheChainIsReportedFromTheLog) {
    struct Case {
        std::string name;
        int cell;
        int logged;
        unsigned nights;
        bool subset;
        bool holdsNight;  // on a subset slot: the person already holds a night call that day
        bool reported;
    };
    // The text is built from the logged value, not the cell: 450 added on top of 203 still reports
    // 203, while a value of 78, an empty log, day work and a subset night beside a night already
    // held report nothing.
    const std::vector<Case> cases{
        {"a night at the threshold", 203, 203, 0b01, false, false, true},
        {"a request on top of the spacing", 450 + 203, 203, 0b01, false, false, true},
        {"below the threshold", 78, 78, 0b01, false, false, false},
        {"nothing logged this month", 203, 0, 0b01, false, false, false},
        {"day work is not spaced", 203, 203, 0b00, false, false, false},
        {"a subset night beside a night held", 203, 203, 0b11, true, true, false},
        {"a subset night alone", 203, 203, 0b11, true, false, true},
    };
    for (const auto& c : cases) {
        shapeChoice(1, 2, c.nights);
        cube(kDay, 1, 1) = c.cell;
        session.model.nSpacingLog(kDay, 1, 1) = c.logged;
        if (c.subset) attribute(kDay, kSlotSubsetStatus, 1) = 1;
        // Giving the person type 2 on the same day means a night is already held there, which
        // keeps the subset night's spacing out of the report.
        if (c.holdsNight) cube(kDay, 1, 2) = assigned(2);
        choose();
        ASSERT_EQ(holder(kDay), 1) << c.name;
        const std::vector<std::string> expected =
            c.reported ? std::vector<std::string>{SpacingViolationText(session, c.logged, kDay, 1)}
                       : std::vector<std::string>{};
        EXPECT_EQ(violations(), expected) << c.name;
    }
}

TEST_F(PersonChoiceTest, AChainWhollyBeforeTheMonthLeavesTheSpacingLogAlone) {
    struct Case {
        int day;
        int logged;  // the spacing of the next day as the month's log holds it
    };
    // Day 0 lies before the month and day 1 inside it; either way the choice writes 203 into the
    // next day's cell, but the month's spacing log takes it only for day 1, and the suppression
    // flag ends cleared.
    for (const Case& c : {Case{0, 0}, Case{1, 203}}) {
        shapeChoice(1, 1, 0b1);
        session.bInteractiveRun = -1;
        choose(c.day);
        ASSERT_EQ(holder(c.day), 1);
        EXPECT_EQ(cube(c.day + 1, 1, 1), 203) << c.day;
        EXPECT_EQ(session.model.nSpacingLog(c.day + 1, 1, 1), c.logged) << c.day;
        EXPECT_FALSE(session.model.bSuppressSpacingLog);
    }
}

TEST_F(PersonChoiceTest, ANightChoiceAboveTheLowestScoreIsCounted) {
    // Person 1 is at level 0 with score 0.5 and person 2 at level 8 with score 0; the level
    // decides, so person 1 wins despite the higher score, and only for a night type is that
    // counted as a wrong-statistics decision.
    for (unsigned night : {0b1u, 0b0u}) {
        shapeChoice(2, 1, night);
        figures(1, 1, 1);      // level 0, score 0.5
        cube(kDay, 2, 1) = 8;  // level 8, score 0
        choose();
        EXPECT_EQ(holder(kDay), 1);
        EXPECT_EQ(session.choice.counters.nWrongStatisticsNightDecisions, night == 0b1u ? 1 : 0);
    }
}

TEST_F(PersonChoiceTest, DayAndNightMarksEveryCandidateWhoseDayWorkDoesNotFit) {
    // Type 1 a night call; person 1 holds day work 2, which does not go with it; day work 3 goes
    // with it and is short of its minimum.
    auto arrange = [this] {
        // Person 1 holds day work 2, which is not compatible with night 1, and cannot take day
        // work 3; person 2 is free for both. The choice marks person 1, writing 450 into that
        // night cell, and gives person 2 the night together with day work 3, short of its minimum.
        shapeChoice(2, 3, 0b1);
        store.generalSettings.nDayAndNight = 1;
        store.bCompatible(2, 1) = 0;
        store.bCompatible(3, 1) = 1;
        cube(kDay, 1, 2) = assigned(2);
        cube(kDay, kSlotNeeded, 2) = 0;
        setAvail(kDay, 1, 3, false);
    };
    arrange();
    choose();
    EXPECT_EQ(holder(kDay), 2);
    EXPECT_EQ(holder(kDay, 3), 2);  // the day work goes with the night
    EXPECT_EQ(cube(kDay, 1, 1), 450);
    EXPECT_EQ(session.run.bDayNightMark(kDay, 1, 1), 1);
    EXPECT_EQ(session.run.bDayNightMark(kDay, 2, 1), 0);

    // While days go first the test is not made and no day work is added.
    arrange();
    session.run.bDaysFirst = true;
    choose();
    EXPECT_EQ(holder(kDay), 1);
    EXPECT_EQ(holder(kDay, 3), 0);
    EXPECT_EQ(session.run.bDayNightMark(kDay, 1, 1), 0);
}

TEST_F(PersonChoiceTest, DayAndNightGivesUpOptionalDayWorkBesideAMarkedNight) {
    shapeChoice(1, 2, 0b1);
    store.generalSettings.nDayAndNight = 1;
    // Day work 2 was built as optional and person 1 is marked for it beside a night, so the choice
    // drops its need to 0 and places nobody.
    attribute(kDay, kSlotOptionalAsBuilt, 2) = 1;
    session.run.bDayNightMark(kDay, 1, 2) = 1;
    choose(kDay, 2);
    EXPECT_EQ(cube(kDay, kSlotNeeded, 2), 0);
    EXPECT_EQ(holder(kDay, 2), 0);
}

TEST_F(PersonChoiceTest, DayAndNightCommitsTheCompatibleDayWorkWithTheNight) {
    // Type 1 a night call; type 2 day work compatible with it and short of its minimum.
    shapeChoice(2, 2, 0b1);
    store.generalSettings.nDayAndNight = 1;
    store.bCompatible(2, 1) = 1;
    // Person 2 cannot take the night, so person 1 does, and the compatible day work 2, short of
    // its minimum, is committed to the same person within the one choice; the cursor ends back on
    // the night slot.
    setAvail(kDay, 2, 1, false);
    choose();
    EXPECT_EQ(holder(kDay, 1), 1);
    EXPECT_EQ(holder(kDay, 2), 1);
    EXPECT_EQ(session.run.nCurDay, kDay);
    EXPECT_EQ(session.run.nCurCallType, 1);
}

}  // namespace
}  // namespace veltrano
