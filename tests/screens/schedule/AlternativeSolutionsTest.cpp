// Next solution and the search for the fewest violations over a generator scripted per start
// person: the messages and questions, the order of the reruns, which solution stays in memory.

#include <gtest/gtest.h>

#include <map>

#include "screens/schedule/AlternativeSolutions.h"
#include "support/ScriptedQuestions.h"

namespace veltrano::test {
namespace {

using Assignments = std::vector<std::array<int, 3>>;

// What a run from one start person gives.
struct Outcome {
    int violations = 0;
    Assignments assignments;
    bool failed = false;
};

// SolutionRuns is implemented from plain public fields that each case sets. rerun records the
// start person it used and copies that person's scripted outcome; a start person with no outcome
// gives 0 violations and no assignments.
class FakeRuns final : public SolutionRuns {
public:
    int nStartPerson() const override { return start; }
    void setStartPerson(int person) override { start = person; }
    int nActivePeopleCount() const override { return people; }
    Status rerun() override {
        reruns.push_back(start);
        const Outcome o = outcomes.count(start) ? outcomes.at(start) : Outcome{};
        // A failed outcome sets only the flag. The earlier violations and assignments stay, which
        // is what the failed-run tests rely on.
        failed = o.failed;
        // A failed run leaves the lists and the count of the run before it.
        if (!failed) {
            violations = o.violations;
            assignments = o.assignments;
        }
        // rerun always reports Ok; these tests model failure only through passFailed.
        return Ok();
    }
    bool passFailed() const override { return failed; }
    int nViolationCount() const override { return violations; }
    int nSetupViolationCount() const override { return setupViolations; }
    int nFinalTies() const override { return ties; }
    int nFinalNightTies() const override { return nightTies; }
    std::int64_t elapsedSeconds() const override { return elapsed; }
    std::int64_t nSetupSeconds() const override { return setup; }
    std::int64_t nRestoreSeconds() const override { return restore; }
    Assignments newAssignments() const override { return assignments; }

    // Starts as the first run from `person` left it.
    void firstRun(int person) {
        start = person;
        (void)rerun();
        reruns.clear();
    }

    int start = 1;
    int people = 3;
    int violations = 0;
    int setupViolations = 0;
    // Both tie counts default to 5, so both searches go ahead unless a case sets them to 0.
    int ties = 5;
    int nightTies = 5;
    std::int64_t elapsed = 10, setup = 0, restore = 0;
    bool failed = false;
    Assignments assignments;
    std::map<int, Outcome> outcomes;
    std::vector<int> reruns;
};

// Both assignments depend on the person only. Solution(1, 1) therefore equals Solution(1), which
// is what the repeat test needs.
Assignments Solution(int personOnDay1, int holiday = 0) {
    (void)holiday;  // the holiday flag is no part of the comparison
    return {{1, 7, personOnDay1}, {2, 7, 10 + personOnDay1}};
}

class AlternativeSolutionsTest : public ::testing::Test {
protected:
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& s : q.shown()) out.push_back(s.text);
        return out;
    }
    FakeRuns runs;
    ScriptedQuestions q;
    // Members are built in declaration order, so runs and q exist before alt binds to them.
    AlternativeSolutions alt{runs, q};
};

TEST_F(AlternativeSolutionsTest, WithoutTiesNeitherWayReruns) {
    runs.ties = 0;
    ASSERT_TRUE(alt.NextSolution());
    ASSERT_TRUE(alt.FindLeastViolationSolution());
    ASSERT_EQ(q.shown().size(), 2u);
    EXPECT_EQ(q.shown()[0].text, "There are no ties, only one solution is possible");
    EXPECT_EQ(q.shown()[0].title, "Find the next solution");
    EXPECT_EQ(q.shown()[1].text, "There are no ties, only one solution can be computed.");
    EXPECT_EQ(q.shown()[1].title, "Find the solution with the least violations");
    EXPECT_TRUE(runs.reruns.empty());
    EXPECT_EQ(alt.nSeenCount(), 0);
}

// With 3 people, starting from 2, each press moves the start person forward by one and wraps after
// the last: 3, then 1, then back to 2.
TEST_F(AlternativeSolutionsTest, NextSolutionStepsRoundThePeopleAndKnowsWhatItSaw) {
    for (int p = 1; p <= 3; ++p) runs.outcomes[p] = {0, Solution(p)};
    runs.firstRun(2);
    ASSERT_TRUE(alt.NextSolution());
    EXPECT_EQ(runs.start, 3);
    ASSERT_TRUE(alt.NextSolution());
    EXPECT_EQ(runs.start, 1);
    ASSERT_TRUE(alt.NextSolution());
    EXPECT_EQ(runs.start, 2);
    EXPECT_EQ(runs.reruns, (std::vector<int>{3, 1, 2}));
    // Solution 2 was seen first: nothing is said.
    EXPECT_TRUE(q.shown().empty());
    EXPECT_EQ(alt.nSeenCount(), 3);
}

TEST_F(AlternativeSolutionsTest, ARepeatNamesTheFirstMatchingSolution) {
    runs.people = 4;
    runs.outcomes[1] = {0, Solution(1)};
    runs.outcomes[2] = {0, Solution(2)};
    // Press one runs start 2 and press two runs start 3. That third solution matches solution 1,
    // so the message names 3 and 1.
    runs.outcomes[3] = {0, Solution(1, 1)};  // as solution 1, another holiday flag
    runs.firstRun(1);
    ASSERT_TRUE(alt.NextSolution());
    ASSERT_TRUE(alt.NextSolution());
    ASSERT_EQ(texts(), std::vector<std::string>{"SOLUTION 3  IS THE SAME AS SOLUTION 1"});
    EXPECT_EQ(q.shown()[0].title, "Veltrano");
    // The repeat stays on show and joins the list with the next press.
    EXPECT_EQ(runs.start, 3);
    ASSERT_TRUE(alt.NextSolution());
    EXPECT_EQ(alt.seenSolutions().back().nSolution, 3);
}

TEST_F(AlternativeSolutionsTest, AFailedNextRunShowsTheLastCompleteSolutionAgain) {
    runs.outcomes[1] = {2, Solution(1)};
    runs.outcomes[2] = {0, {}, true};
    runs.firstRun(1);
    ASSERT_TRUE(alt.NextSolution());
    // The failed start-2 run is followed by a rerun from start 1, which restores its 2 violations.
    EXPECT_EQ(runs.reruns, (std::vector<int>{2, 1}));
    EXPECT_EQ(runs.start, 1);
    EXPECT_EQ(runs.violations, 2);
    EXPECT_EQ(texts(),
              std::vector<std::string>{"No complete schedule was found for solution 2; solution 1 is shown again."});
}

TEST_F(AlternativeSolutionsTest, TheNightTieQuestionAndTheLongEstimate) {
    struct Case {
        const char* what;
        int people, nightTies;
        std::int64_t elapsed, setup, restore;
        std::vector<Questions::Answer> answers;
        std::vector<std::string> titles;
        bool searched;
    };
    const std::vector<Case> cases{
        {"no night ties, No", 3, 0, 10, 0, 0, {Questions::No}, {"Find the solution with the least violations"}, false},
        {"no night ties, Yes", 3, 0, 10, 0, 0, {Questions::Yes}, {"Find the solution with the least violations"}, true},
        {"estimate 3 x (41 - 3 + 2) = 120 asks nothing", 3, 5, 41, 3, 2, {}, {}, true},
        {"estimate 11 x 11 = 121 asks", 11, 5, 11, 0, 0, {Questions::No}, {"Long Compute Time"}, false},
        {"estimate 121, Yes", 11, 5, 11, 0, 0, {Questions::Yes}, {"Long Compute Time"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeRuns r;
        ScriptedQuestions questions;
        r.people = c.people;
        r.outcomes[1] = {3, Solution(1)};
        r.firstRun(1);
        r.nightTies = c.nightTies;
        r.elapsed = c.elapsed;
        r.setup = c.setup;
        r.restore = c.restore;
        for (auto a : c.answers) questions.setNextAnswer(a);
        AlternativeSolutions a{r, questions};
        ASSERT_TRUE(a.FindLeastViolationSolution());
        std::vector<std::string> titles;
        for (const auto& s : questions.shown()) titles.push_back(s.title);
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(!r.reruns.empty(), c.searched);
    }
}

TEST_F(AlternativeSolutionsTest, TheLongEstimateQuestion) {
    // FormatTenths rounds to one decimal and drops a zero before or after the point: 2.25 gives
    // "2.3", and 121/60 = 2.017 gives "2.".
    EXPECT_EQ(FormatTenths(2), "2.");
    EXPECT_EQ(FormatTenths(2.25), "2.3");
    EXPECT_EQ(FormatTenths(0.5), ".5");
    EXPECT_EQ(FormatTenths(121.0 / 60), "2.");
    runs.outcomes[1] = {4, Solution(1)};
    runs.firstRun(1);
    // 144 / 60 = 2.4, the minutes in the question. The No answer leaves no rerun.
    runs.elapsed = 57;  // 3 people x (57 - 10 + 1) = 144 seconds
    runs.setup = 10;
    runs.restore = 1;
    q.setNextAnswer(Questions::No);
    ASSERT_TRUE(alt.FindLeastViolationSolution());
    ASSERT_EQ(q.shown().size(), 1u);
    EXPECT_EQ(q.shown()[0].buttons, Questions::YesNo);
    EXPECT_EQ(q.shown()[0].text,
              std::string(60, ' ') +
                  "\rThe first solution took 57 Seconds.\rThere were 4 violations.\r"
                  "This could take 2.4 more minutes.\rDo you still wish to find the best solution? ");
    EXPECT_TRUE(runs.reruns.empty());
}

TEST_F(AlternativeSolutionsTest, TheSearchKeepsTheFewestViolationsTheLaterRunWinningTies) {
    struct Case {
        const char* what;
        int people, first, setupViolations;
        std::map<int, int> violations;  // by start person
        std::vector<int> reruns;
        int kept;
    };
    // The search reruns every other start person in turn from the one after the first, wrapping
    // round. It then reruns the best start, unless the last run already was the best. The stop
    // test comes after each rerun, once the best so far is at the set-up count, so even a first
    // run already at that count gets one rerun. In the first case, starts 2, 3 and 4 give 3, 4 and
    // 6 violations, so start 2 runs again.
    const std::vector<Case> cases{
        {"best in the middle: one more run", 4, 1, 0, {{1, 5}, {2, 3}, {3, 4}, {4, 6}}, {2, 3, 4, 2}, 2},
        {"the later of two equal wins", 4, 1, 0, {{1, 5}, {2, 3}, {3, 3}, {4, 6}}, {2, 3, 4, 3}, 3},
        {"the last is best: no rerun", 3, 2, 0, {{2, 5}, {3, 4}, {1, 1}}, {3, 1}, 1},
        {"stops at the set-up violations", 4, 1, 2, {{1, 5}, {2, 2}, {3, 0}, {4, 0}}, {2}, 2},
        {"first already at the set-up count", 3, 1, 2, {{1, 2}, {2, 2}, {3, 1}}, {2}, 2},
        {"first already there, next worse", 3, 1, 2, {{1, 2}, {2, 3}, {3, 1}}, {2, 1}, 1},
        {"one person: nothing to rerun", 1, 1, 0, {{1, 5}}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeRuns r;
        ScriptedQuestions questions;
        r.people = c.people;
        r.setupViolations = c.setupViolations;
        for (auto [p, v] : c.violations) r.outcomes[p] = {v, Solution(p)};
        r.firstRun(c.first);
        AlternativeSolutions a{r, questions};
        ASSERT_TRUE(a.FindLeastViolationSolution());
        EXPECT_EQ(r.reruns, c.reruns);
        EXPECT_EQ(r.start, c.kept);
        EXPECT_EQ(r.violations, c.violations.at(c.kept));
        // These cases ask nothing: with ties present and at most 4 x 10 = 40 seconds estimated, no
        // question is raised.
        EXPECT_TRUE(questions.shown().empty());
    }
}

TEST_F(AlternativeSolutionsTest, AFailedRunIsNoCandidateOfTheSearch) {
    runs.outcomes[1] = {5, Solution(1)};
    runs.outcomes[2] = {3, Solution(2)};
    runs.outcomes[3] = {0, {}, true};
    runs.firstRun(1);
    ASSERT_TRUE(alt.FindLeastViolationSolution());
    // The failed start-3 run is skipped as a candidate, and start 2 with 3 violations is rerun.
    // That leaves its assignments and a cleared fail flag in place.
    EXPECT_EQ(runs.reruns, (std::vector<int>{2, 3, 2}));
    EXPECT_EQ(runs.start, 2);
    EXPECT_FALSE(runs.failed);
    EXPECT_EQ(runs.assignments, Solution(2));
}

}  // namespace
}  // namespace veltrano::test
