// The ladder of difficulty levels, driven by passes that keep failing at one slot, and the state
// each level applies before its pass.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assign/PlacementRig.h"
#include "engine/generate/Escalation.h"

namespace veltrano::test {
namespace {

class EscalationTest : public PlacementRig, public ::testing::Test {
protected:
    void SetUp() override { shapeRun(3, 2, 0b01); }

    // The levels chosen after each failed pass at (5, 1), from the start of the repair loop at
    // level 2 until the ladder ends; the ending is written as 0.
    std::vector<int> climb() {
        session.run.nDifficulty = 2;
        session.run.bTightMaxDays = false;
        session.run.bWorstCase = false;
        session.generate.bForceOrder = store.options.bForceOrder;
        EscalationLadder ladder;
        StartLadder(ladder, session);
        std::vector<int> levels;
        for (int pass = 0; pass < 40; ++pass) {
            setCursor(5, 0, 1);
            const EscalationStep step = Escalate(session, ladder);
            if (!step.goOn) {
                levels.push_back(0);
                break;
            }
            levels.push_back(session.run.nDifficulty);
            ApplyEscalationState(session, ladder);
        }
        return levels;
    }
};

TEST_F(EscalationTest, LevelSequencesByDaysOffForcedOrderAndDayAndNight) {
    struct Case {
        int daysOff;
        bool force;
        bool dayAndNight;
        std::vector<int> levels;
    };
    const std::vector<Case> cases{
        {0, true, false, {3, 4, 8, 9, 11, 11, 11, 12, 0}},
        {1, true, false, {3, 4, 7, 8, 9, 11, 11, 11, 12, 0}},
        {2, true, false, {3, 4, 6, 7, 8, 9, 11, 11, 11, 12, 0}},
        {3, true, false, {3, 4, 5, 6, 7, 8, 9, 11, 11, 11, 12, 0}},
        {4, true, false, {3, 4, 5, 6, 7, 8, 9, 11, 11, 11, 12, 0}},
        {0, false, false, {3, 8, 9, 11, 11, 11, 12, 0}},
        {2, false, false, {3, 6, 7, 8, 9, 11, 11, 11, 12, 0}},
        {4, false, false, {3, 5, 6, 7, 8, 9, 11, 11, 11, 12, 0}},
        {0, true, true, {3, 4, 8, 9, 10, 11, 11, 11, 12, 0}},
        {1, false, true, {3, 7, 8, 9, 10, 11, 11, 11, 12, 0}},
        {3, true, true, {3, 4, 5, 6, 7, 8, 9, 10, 11, 11, 11, 12, 0}},
        {4, false, true, {3, 5, 6, 7, 8, 9, 10, 11, 11, 11, 12, 0}},
    };
    for (const auto& c : cases) {
        shapeRun(3, 2, 0b01);
        store.generalSettings.nDaysOffNightCall = c.daysOff;
        store.generalSettings.nDayAndNight = c.dayAndNight ? 1 : 0;
        store.options.bForceOrder = c.force;
        EXPECT_EQ(climb(), c.levels) << "days off " << c.daysOff << " force " << c.force << " d&n " << c.dayAndNight;
        // The user's option is never touched; the runs of the month use the restored order.
        EXPECT_EQ(store.options.bForceOrder, c.force);
        EXPECT_EQ(session.generate.bForceOrder, c.force);
        EXPECT_TRUE(session.run.bWorstCase);
    }
}

TEST_F(EscalationTest, EachLevelWritesItsRuleViolationsOnce) {
    store.generalSettings.nDaysOffNightCall = 0;
    store.generalSettings.nDayAndNight = 1;
    session.run.nDifficulty = 2;
    session.generate.bForceOrder = true;
    EscalationLadder ladder;
    StartLadder(ladder, session);
    setCursor(5, 0, 1);

    std::vector<std::string> lines;
    auto pass = [&] {
        session.run.sViolations.clear();  // each cycle restores the level-two list
        progress.clear();
        setCursor(5, 0, 1);
        ASSERT_TRUE(Escalate(session, ladder).goOn);
        ApplyEscalationState(session, ladder);
    };
    pass();  // level 3: nothing to apply
    EXPECT_TRUE(violations().empty());
    pass();  // level 4
    EXPECT_EQ(violations(), std::vector<std::string>{"Rule Violation - Scheduling order not forced."});
    EXPECT_EQ(progress,
              std::vector<std::string>{"Rule Violation - Scheduling order not forced.  Scheduling difficulty =  4"});
    EXPECT_FALSE(session.generate.bForceOrder);
    EXPECT_TRUE(store.options.bForceOrder);
    pass();  // level 8
    EXPECT_EQ(session.run.nDifficulty, 8);
    pass();  // level 9: one sequential pass
    EXPECT_EQ(violations(),
              (std::vector<std::string>{"Rule Violation - Scheduling order not forced.",
                                        "Rule Violation - Sequential scheduling forced.  Scheduling difficulty =  9"}));
    EXPECT_TRUE(session.run.bSequentialOrder);
    pass();  // level 10: days first, sequential order off again
    EXPECT_FALSE(session.run.bSequentialOrder);
    EXPECT_TRUE(session.run.bDaysFirst);
    EXPECT_EQ(violations().back(), "Rule Violation - Scheduling days first forced");
    pass();  // level 11: order and days restored, the failed slot's day opened
    EXPECT_EQ(session.run.nDifficulty, 11);
    EXPECT_TRUE(violations().empty());
    EXPECT_TRUE(session.generate.bForceOrder);
    EXPECT_FALSE(session.run.bDaysFirst);
    EXPECT_TRUE(session.run.bSlotOpen(5, 2));
    EXPECT_FALSE(session.run.bSlotOpen(6, 1));
    EXPECT_EQ(std::string(LevelMessage(11)), "Scheduling, failed day routines on, scheduling options restored.");
    EXPECT_EQ(std::string(LevelMessage(6)), "Scheduling, tetris fix #2 0n.");
}

TEST_F(EscalationTest, WorstCaseStartsWithItsLineAndLinksOfAMarkedDayAreReleased) {
    store.generalSettings.nDaysOffNightCall = 0;
    store.options.bForceOrder = false;
    link(4, 2, 2);  // type 2 links day 4 to day 5
    link(5, 2, 2);
    session.lasting.dtRunStart = clock.now();
    const auto levels = climb();
    ASSERT_EQ(levels.back(), 0);
    EXPECT_NE(std::find(progress.begin(), progress.end(), "Start worst case algorithims   Elapsed Time =   0 seconds"),
              progress.end());

    // A ladder whose marks were reset, with (5, 1) marked again: type 2 shares people with it
    // (both day work here) and loses its links on day 5.
    shapeRun(3, 2, 0);
    link(4, 2, 2);
    link(5, 2, 2);
    EscalationLadder ladder;
    ladder.bFailedDayRoutines = true;
    ladder.bFailedMarksReset = true;
    ladder.bFailedDayMarks.insert({5, 1});
    ReleaseLinksOnFailedDays(session, ladder);
    EXPECT_EQ(attribute(5, kSlotLinkBack, 2), 0);
    EXPECT_EQ(attribute(4, kSlotLinkForward, 2), 0);
    EXPECT_EQ(attribute(5, kSlotLinkForward, 2), 0);
    EXPECT_EQ(attribute(6, kSlotLinkBack, 2), 0);
    EXPECT_EQ(attribute(4, kSlotLinkBack, 2), 0);
    EXPECT_EQ(violations(), std::vector<std::string>{"Rule violation - Links off   Day  5    Calltype 'Type 2'"});
}

}  // namespace
}  // namespace veltrano::test
