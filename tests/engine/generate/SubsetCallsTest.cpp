// Subset calls: the set-up of a slot, the "Subset error" question and its answers, and the
// reading of an answer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assign/PlacementRig.h"
#include "engine/generate/SubsetCalls.h"
#include "support/ScriptedQuestions.h"

namespace veltrano::test {
namespace {

// Type 1 is the parent, type 2 its subset call (Option 1, or 11 for an office call), over four
// people; person 1 holds type 1 on day 5, the subset slot of day 5 may be given (status 2).
class SubsetCallsTest : public PlacementRig, public ::testing::Test {
protected:
    // Each test starts from the plain option 1; the office test and every case of the answers test
    // call shapeSubset again with their own option.
    void SetUp() override { shapeSubset(1); }

    // Subset 1's table spans rows -3 to 2: row -3 holds the option, rows -2 and -1 name type 2,
    // and rows 0 and 1 name type 1. bInitialAvail is taken from bAvailCube before the per-day
    // changes below.
    void shapeSubset(int option) {
        shapeRun(4, 2);
        store.nSubsetCount = 1;
        store.nSubsetTable.redim({Bounds{-3, 2}, Bounds{0, 1}}, 0);
        store.nSubsetTable(-3, 1) = option;
        store.nSubsetTable(-2, 1) = 2;
        store.nSubsetTable(-1, 1) = 2;
        store.nSubsetTable(0, 1) = 1;
        store.nSubsetTable(1, 1) = 1;
        session.model.bSubsetsInUse = true;
        session.lasting.bInitialAvail = session.model.bAvailCube;
        // Across the window type 2 starts with no need and status 1. Day 5 alone then gets status
        // 2, and person 1 fills its type 1 slot, so type 1 needs nobody more there.
        for (int d = kFirstModelDay; d <= kND + kDaysAfterMonth; ++d) {
            cube(d, kSlotNeeded, 2) = 0;
            attribute(d, kSlotSubsetStatus, 2) = 1;
        }
        cube(5, 1, 1) = assigned(1);
        cube(5, kSlotNeeded, 1) = 0;
        attribute(5, kSlotSubsetStatus, 2) = 2;
        session.lasting.dtRunStart = clock.now();
    }

    // Writes the code and clears that person's availability for the type on that day in one step.
    void block(int day, int p, int c, int code) {
        cube(day, p, c) = code;
        setAvail(day, p, c, false);
    }
    bool call(int day, int mode) { return ScheduleSubsetCall(session, questions, day, 2, mode); }

    ScriptedQuestions questions;
};

// Only person 1, who holds type 1 on day 5, stays available for type 2 there, and the need becomes
// exactly one.
TEST_F(SubsetCallsTest, SetUpKeepsTheParentHoldersAndNeedsOne) {
    EXPECT_TRUE(call(5, kSubsetSetUp));
    EXPECT_EQ(cube(5, kSlotNeeded, 2), 1);
    EXPECT_TRUE(avail(5, 1, 2));
    for (int p = 2; p <= 4; ++p) EXPECT_FALSE(avail(5, p, 2)) << p;
    // Nobody holds the parent on day 6: no candidate, nothing needed.
    EXPECT_FALSE(call(6, kSubsetSetUp));
    EXPECT_EQ(cube(6, kSlotNeeded, 2), 0);
    // Editing prepares nothing.
    session.nEditMode = 1;
    cube(7, 2, 1) = assigned(1);
    EXPECT_FALSE(call(7, kSubsetSetUp));
    EXPECT_TRUE(avail(7, 3, 2));
}

// Option 11 narrows nobody out. Day 4's type 2 is blocked for all four people, so nobody can carry
// the self link from day 4 into day 5 and both its ends are cleared. On day 6, person 3's 100
// drops by 203 to -103.
TEST_F(SubsetCallsTest, AnOfficeCallGoesToAnyoneAndCutsASelfLinkNobodyCanContinue) {
    shapeSubset(11);
    link(4, 2, 2);
    for (int p = 1; p <= 4; ++p) block(4, p, 2, 910);
    cube(6, 3, 2) = 100;
    cube(6, 1, 2) = 450;  // "Request no call" keeps its value
    cube(6, 2, 2) = 600;
    link(5, 2, 2);
    attribute(5, kSlotSubsetStatus, 2) = 1;
    EXPECT_TRUE(call(5, kSubsetSetUp));
    EXPECT_EQ(attribute(5, kSlotLinkBack, 2), 0);
    EXPECT_EQ(attribute(4, kSlotLinkForward, 2), 0);
    EXPECT_EQ(attribute(5, kSlotLinkForward, 2), 2);  // the link forward stays
    EXPECT_EQ(cube(6, 3, 2), 100 - 203);              // the next office day is made cheaper
    EXPECT_EQ(cube(6, 1, 2), 450);
    EXPECT_EQ(cube(6, 2, 2), 600);
    for (int p = 1; p <= 4; ++p) EXPECT_TRUE(avail(5, p, 2)) << p;
}

// Person 1 holds night type 1 on day 5, so setting up day-work type 3 writes 450 into person 1's
// cell while person 2 keeps 0.
TEST_F(SubsetCallsTest, DayWorkNextToANightCallIsDiscouragedForTheNightHolders) {
    shapeRun(3, 3, 0b001);  // type 1 night call, types 2 and 3 day work; type 3 a subset of type 2
    store.generalSettings.nDayAndNight = 1;
    store.nSubsetCount = 1;
    store.nSubsetTable.redim({Bounds{-3, 1}, Bounds{0, 1}}, 0);
    store.nSubsetTable(-3, 1) = 11;
    store.nSubsetTable(-1, 1) = 3;
    cube(5, 1, 1) = assigned(1);
    attribute(5, kSlotSubsetStatus, 3) = 1;
    EXPECT_TRUE(ScheduleSubsetCall(session, questions, 5, 3, kSubsetSetUp));
    EXPECT_EQ(cube(5, 1, 3), 450);
    EXPECT_EQ(cube(5, 2, 3), 0);
}

// Person 4 is blocked and left out of the offer, so choices 3 to 5 map to persons 1 to 3 in order.
// The empty answer means choice 1: status 3, plus one violation line that also goes to progress.
TEST_F(SubsetCallsTest, TheQuestionOffersTheInitiallyAvailableWithWhatTheyHold) {
    block(5, 4, 2, 910);
    questions.setNextInput("");
    call(5, kSubsetQuestion);
    ASSERT_EQ(questions.prompts().size(), 1u);
    EXPECT_EQ(questions.prompts()[0],
              "No one is assigned subset call 'Type 2' on day 5\n\nChoose Option\n   1 = Leave unassigned\n"
              "   2 = Leave all unassigned\n   3 - Assign Person 1 who is  on 'Type 1' \n"
              "   4 - Assign Person 2 who is  unassigned \n   5 - Assign Person 3 who is  unassigned \n\n"
              "Enter choice then click 'OK'.\n'OK' without entry or 'Cancel' enters choice '1'.\n");
    EXPECT_EQ(attribute(5, kSlotSubsetStatus, 2), 3);
    const std::string unable = "Rule violation - Unable to schedule subset call      Day =  5    Type 2";
    EXPECT_EQ(violations(), std::vector<std::string>{unable});
    EXPECT_EQ(progress, std::vector<std::string>{unable});
}

// Answers 0, 99 and -4 fall outside 1 to 5 and act as choice 1 for one day only, so each day asks
// again. Answer 2 is asked once and also covers days 6 and 7. Every day ends with status 3, a
// violation and no cell at 1000 or above.
TEST_F(SubsetCallsTest, AnswersZeroTwoAndOutOfRangeLeaveSlotsUnassigned) {
    struct Case {
        std::string answer;
        int asked;  // questions asked over days 5, 6 and 7
    };
    for (const Case& c : std::vector<Case>{{"0", 3}, {"99", 3}, {"-4", 3}, {"2", 1}}) {
        shapeSubset(1);
        questions.clear();
        for (int i = 0; i < c.asked; ++i) questions.setNextInput(c.answer);
        session.generate.nSubsetErrorChoice = 0;
        for (int d = 5; d <= 7; ++d) call(d, kSubsetQuestion);
        EXPECT_EQ(static_cast<int>(questions.prompts().size()), c.asked) << c.answer;
        EXPECT_EQ(violations().size(), 3u) << c.answer;
        for (int d = 5; d <= 7; ++d) {
            EXPECT_EQ(attribute(d, kSlotSubsetStatus, 2), 3) << c.answer << " day " << d;
            for (int p = 1; p <= 4; ++p) EXPECT_LT(cube(d, p, 2), 1000);
        }
    }
}

// Choice 3 is person 1, who holds the parent, so no violation follows.
TEST_F(SubsetCallsTest, APickedPersonIsAssignedAndANonHolderIsReported) {
    questions.setNextInput("3");
    call(5, kSubsetQuestion);
    EXPECT_EQ(cube(5, 1, 2), assigned(2));
    EXPECT_TRUE(violations().empty());

    questions.setNextInput(" 4 ");
    call(9, kSubsetQuestion);  // choice 4 is person 2, who holds nothing on day 9
    EXPECT_EQ(cube(9, 2, 2), assigned(2));
    EXPECT_EQ(violations(), std::vector<std::string>{"Rule violation - Subset call violation      Day =  9    Type 2"});
}

// An empty offer shows no prompt, yet the slot still ends with status 3 and one violation.
TEST_F(SubsetCallsTest, WithNobodyToOfferNoQuestionIsAsked) {
    for (int p = 1; p <= 4; ++p) session.lasting.bInitialAvail(5, p, 2) = 0;
    call(5, kSubsetQuestion);
    EXPECT_TRUE(questions.prompts().empty());
    EXPECT_EQ(violations().size(), 1u);
    EXPECT_EQ(attribute(5, kSlotSubsetStatus, 2), 3);
}

// With five choices, a leading sign, spaces and zeros are accepted, and decimals round half to
// even (2.5 to 2, 3.5 to 4, 4.51 to 5). 5.5 rounds to 6, above the limit, and falls back to 1, as
// do zero, negatives, empty input, letters, trailing text, exponents, a lone dot and overflowing
// digits.
TEST(SubsetChoiceTest, AnswersAreReadStrictly) {
    struct Case {
        const char* answer;
        int choice;
    };
    const Case cases[] = {{"3", 3},
                          {" 4 ", 4},
                          {"+5", 5},
                          {"2", 2},
                          {"2.5", 2},
                          {"3.5", 4},
                          {"4.51", 5},
                          {"5.5", 1},
                          {"0", 1},
                          {"-3", 1},
                          {"", 1},
                          {"abc", 1},
                          {"3x", 1},
                          {"1e2", 1},
                          {".", 1},
                          {"0003", 3},
                          {"99999999999999999999999", 1}};
    for (const auto& c : cases) EXPECT_EQ(ParseSubsetChoice(c.answer, 5), c.choice) << '"' << c.answer << '"';
}

}  // namespace
}  // namespace veltrano::test
