// A scheduling run that stops on a fault of the program (here: an option set in memory beyond what
// any window or load allows, which makes the spacing step fail) is reported as an error, leaves
// the month as it was, and the program goes on: from the create-schedule window and from the
// review window's next solution.

#include <QPushButton>

#include "screens/schedule/ReviewFixture.h"

namespace veltrano::test {
namespace {

using RunFaultTest = ReviewTest;

constexpr char kFaultStart[] = "The schedule generator stopped on an internal error (";

// Weeks of weekend spacing beyond the four spacing levels there are.
constexpr int kFaultyWeekendSpacing = 5;

TEST_F(RunFaultTest, TheCreateWindowReportsAFaultyRunAndTheNextRunGoesOn) {
    group(3);
    ASSERT_TRUE(openWindow());
    selectMonth(2010, 3);
    const int startPersonBefore = sc.session.lasting.nStartPerson;
    store.options.nSpaceWeekends = kFaultyWeekendSpacing;
    click("cmdEnter");
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_NE(questions.shown()[0].text.find(kFaultStart), std::string::npos) << questions.shown()[0].text;
    EXPECT_EQ(questions.shown()[0].title, "Veltrano");
    EXPECT_EQ(questions.shown()[0].icon, Questions::Critical);
    EXPECT_FALSE(loaded("frmAcceptSchedule"));
    EXPECT_TRUE(win->isVisible());
    EXPECT_FALSE(win->running());
    // The month in memory is as it was: nothing placed, the options as the scheduler left them.
    EXPECT_EQ(sc.session.lasting.nStartPerson, startPersonBefore);
    EXPECT_EQ(sc.session.run.nNewAssignmentCount, 0);
    EXPECT_EQ(store.options.nSpaceWeekends, kFaultyWeekendSpacing);

    store.options.nSpaceWeekends = 0;
    click("cmdEnter");
    EXPECT_EQ(questions.shown().size(), 1u);
    ASSERT_TRUE(loaded("frmAcceptSchedule"));
    EXPECT_GT(sc.session.run.nNewAssignmentCount, 0);
}

TEST_F(RunFaultTest, NextSolutionReportsAFaultyRunAndKeepsTheSolutionOnShow) {
    group(3);
    frmAcceptSchedule* r = runMonth(2010, 3);
    ASSERT_TRUE(r);
    ASSERT_GT(sc.session.choice.counters.nFinalTies, 0);
    const int shownPerson = sc.session.lasting.nStartPerson;
    const std::string label = text(r, "lblNextSolution");
    const Array2<int> assignments = sc.session.generate.nNewAssignments;
    const std::vector<std::string> violations = sc.session.run.sViolations;
    questions.clear();

    store.options.nSpaceWeekends = kFaultyWeekendSpacing;
    press(in<QPushButton>(r, "cmdNextSolution"));
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_NE(questions.shown()[0].text.find(kFaultStart), std::string::npos) << questions.shown()[0].text;
    ASSERT_EQ(review(), r);
    EXPECT_EQ(sc.session.lasting.nStartPerson, shownPerson);
    EXPECT_EQ(text(r, "lblNextSolution"), label);
    EXPECT_EQ(sc.session.generate.nNewAssignments.raw(), assignments.raw());
    EXPECT_EQ(sc.session.run.sViolations, violations);

    // The window goes on: the next press makes the next solution.
    store.options.nSpaceWeekends = 0;
    press(in<QPushButton>(r, "cmdNextSolution"));
    EXPECT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(sc.session.lasting.nStartPerson, shownPerson % 3 + 1);
}

}  // namespace
}  // namespace veltrano::test
