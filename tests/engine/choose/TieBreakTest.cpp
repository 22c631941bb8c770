/*
 * Checks ComparePeople, the comparison between the best person found so far and one candidate,
 * along with ResetRunCounters. Each case reshapes the ChoiceRig, applies its setup, starts a
 * choice and overwrites the best and the candidate with given levels and scores. It then asserts
 * the numbered rule that decided, the winner as both session.run.nCurPerson and st.best, the
 * counters the comparison raised and the full-tie mark. A seeded random test checks the
 * maximum-days rule against a model written in the test, and further tests cover the subset
 * options, the two group rules that must restore what they change, and the reset of the run
 * counters and marks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ChoiceRig.h"
#include "engine/choose/PersonChoice.h"
#include "engine/run/RunServices.h"

namespace veltrano {
namespace {

constexpr int kDay = 5;  // Wednesday 5 March 2025
constexpr int kB = 1;    // the best person so far
constexpr int kC = 2;    // the candidate

class TieBreakTest : public test::ChoiceRig, public ::testing::Test {};

// Each case: what the rig is given, the two sides' level and score, the rule that decides, the
// winner and the counters the comparison raises.
TEST_F(TieBreakTest, CandidatePairs) {
    // Cases fill the first seven fields positionally. The setup lambda, the night call type mask
    // for shapeChoice and the candidate's holiday flag default to no change, no night types and
    // false.
    struct Case {
        std::string name;
        int levelB;
        double scoreB;
        int levelC;
        double scoreC;
        int rule;
        int winner;
        std::string raised;
        std::function<void(test::ChoiceRig&)> given = [](test::ChoiceRig&) {};
        unsigned nightTypes = 0;
        bool candidateMetHoliday = false;
    };
    // The later lambdas capture this by reference through [&], so it must stay alive while the
    // cases run, which it does inside the test.
    auto subsets = [](test::ChoiceRig& r) { r.session.model.bSubsetsInUse = true; };
    // The expected counters form a space-separated string of names in the order RaisedCounters
    // gives, and an empty string means nothing was raised. Two sums that differ by 1e-11 still
    // count as a full tie and end at rule 17. The same heavier candidate raises the day or the
    // night spacing counter depending only on the night type mask.
    const std::vector<Case> cases{
        {"levels 8 and 0 with scores 0.5 and 9.0: the higher level wins", 0, 9.0, 8, 0.5, 8, kC,
         "nStatisticsDecisions"},
        {"the same pair the other way round", 8, 0.5, 0, 9.0, 8, kB, ""},
        {"a smaller sum loses nothing to a tolerance", 0, 0.3, 0, 0.3 + 1e-11, 17, kB,
         "nStatisticsDecisions nTiesPostTieBreakers nTiesPreTieBreakers"},
        {"a heavier candidate by 1..7 on a day slot", 0, 0.5, 3, 0.0, 8, kB, "nDayAutoSpacingDecisions",
         [](test::ChoiceRig&) {}},
        {"a heavier candidate by 1..7 on a night slot", 0, 0.5, 3, 0.0, 8, kB, "nNightAutoSpacingDecisions",
         [](test::ChoiceRig&) {}, 0b1},
        {"a heavier candidate by spacing", 0, 0.0, 78, 0.0, 8, kB, "nSpacingDecisions"},
        {"a candidate at a request", 0, 0.0, 450, 0.0, 8, kB, "nRequestDecisions",
         [](test::ChoiceRig& r) { r.session.run.bRequestMark(kDay, kC, 1) = 1; }},
        {"a candidate at 450 with two marks", 0, 0.0, 450, 0.0, 8, kB, "nNotSameNightDecisions nOtherRuleDecisions",
         [](test::ChoiceRig& r) {
             r.session.run.bNotSameNightMark(kDay, kC, 1) = 1;
             r.session.run.bOtherRuleMark(kDay, kC, 1) = 1;
         }},
        {"a candidate at 450 without marks", 0, 0.0, 450, 0.0, 8, kB, "nOtherDecisions"},
        {"a candidate at level 900 with 10000", 0, 0.2, 930, 10000.0, 8, kB, "nOtherDecisions"},
        {"share of full time", 0, 0.5, 0, 0.5, 15, kC, "nStatisticsDecisions nTiesPreTieBreakers",
         [](test::ChoiceRig& r) { r.cube(kHeaderShareDay, kB, 1) = 50; }},
        {"fewer night calls on a night chain", 0, 0.5, 0, 0.5, 16, kC,
         "nNightStatisticsDecisions nStatisticsDecisions nTiesPreTieBreakers",
         [](test::ChoiceRig& r) { r.session.run.nNightCallCount[kB] = 1; }, 0b1},
        {"the call type's ratio", 0, 0.5, 0, 0.5, 11, kC, "nStatisticsDecisions nTiesPreTieBreakers",
         [](test::ChoiceRig& r) {
             r.store.dCumStatsActive(kB, 1, 2, kTaken) = 1;
             r.store.dCumStatsActive(kB, 1, 2, kEligible) = 2;
         }},
        {"the holiday ratio, read only when the candidate met a holiday", 0, 0.5, 0, 0.5, 9, kB,
         "nStatisticsDecisions nTiesPreTieBreakers",
         [](test::ChoiceRig& r) {
             r.store.dCumStatsActive(kC, 1, 8, kTaken) = 1;
             r.store.dCumStatsActive(kC, 1, 8, kEligible) = 2;
         },
         0, true},
        {"maximum days: only the best is short", 0, 0.0, 400, 0.0, 4, kC, "nMaxDaysDecisions",
         [](test::ChoiceRig& r) { r.cube(kHeaderMaxDaysDay, kB, 1) = 0; }},
        {"maximum days: both short", 0, 0.0, 0, 0.5, 8, kB, "nStatisticsDecisions",
         [](test::ChoiceRig& r) {
             r.cube(kHeaderMaxDaysDay, kB, 1) = 0;
             r.cube(kHeaderMaxDaysDay, kC, 1) = 0;
         }},
        {"night calls over the maximum: the best is over", 0, 0.0, 100, 0.0, 7, kC, "nMaxNightCallDecisions",
         [](test::ChoiceRig& r) {
             r.store.options.nMaxNCMonth = 2;
             r.session.run.nNightCallCount[kB] = 2;
         },
         0b1},
        {"night calls over the maximum: the candidate's level too high", 0, 0.0, 203, 0.0, 8, kB, "nSpacingDecisions",
         [](test::ChoiceRig& r) {
             r.store.options.nMaxNCMonth = 2;
             r.session.run.nNightCallCount[kB] = 2;
         },
         0b1},
        {"night look-ahead keeps the marked best", 10, 0.0, 0, 0.0, 6, kB, "nLookAheadDecisions",
         [](test::ChoiceRig& r) { r.session.choice.bNightLookAhead[kB] = 1; }, 0b1},
        {"night look-ahead on a day slot is not asked", 10, 0.0, 0, 0.0, 8, kC, "nStatisticsDecisions",
         [](test::ChoiceRig& r) { r.session.choice.bNightLookAhead[kB] = 1; }},
        {"a person forced by the subset look-ahead", 0, 0.0, 300, 0.0, 1, kC, "nForcedSubsetDecisions",
         [&](test::ChoiceRig& r) {
             subsets(r);
             r.session.lookAhead.bLookAheadForced = true;
             r.session.lookAhead.bLookAheadForcedPeople[kC] = 1;
         }},
        {"a person kept for another parent slot", 0, 0.0, 300, 0.0, 2, kC, "nForcedSubsetDecisions",
         [&](test::ChoiceRig& r) {
             subsets(r);
             r.session.lookAhead.bLookAheadFound = true;
             r.session.lookAhead.bLookAheadKeepPeople[kB] = 1;
         }},
        {"a look-ahead candidate below the threshold", 0, 0.0, 100, 0.0, 3, kC, "nSubsetSpacingRequestDecisions",
         [&](test::ChoiceRig& r) {
             subsets(r);
             r.session.lookAhead.bLookAheadCandidates[kC] = 1;
         }},
        {"a look-ahead candidate at the threshold", 0, 0.0, 203, 0.0, 8, kB, "nSpacingDecisions",
         [&](test::ChoiceRig& r) {
             subsets(r);
             r.session.lookAhead.bLookAheadCandidates[kC] = 1;
         }},
        {"look-ahead rules without subset call types", 0, 0.0, 100, 0.0, 8, kB, "nSpacingDecisions",
         [](test::ChoiceRig& r) {
             r.session.lookAhead.bLookAheadForced = true;
             r.session.lookAhead.bLookAheadForcedPeople[kC] = 1;
         }},
    };

    for (const auto& c : cases) {
        // The rig is reshaped before the case's setup runs, so the setup writes into arrays of the
        // right shape and no case sees another's marks.
        shapeChoice(2, 2, c.nightTypes);
        c.given(*this);
        // The cursor is set after the setup and before StartChoice, so the choice starts from the
        // case's state.
        setCursor(kDay, kB, 1);
        ChoiceState st = StartChoice(session);
        st.best.person = kB;
        st.best.level = c.levelB;
        st.best.score = c.scoreB;
        ChoiceCandidate cand;
        cand.person = kC;
        cand.level = c.levelC;
        cand.score = c.scoreC;
        cand.holidayMet = c.candidateMetHoliday;
        cand.holidayDay = kDay;
        // A snapshot taken before the comparison lets RaisedCounters report only what this
        // comparison raised.
        const auto before = counters();
        const ComparisonOutcome outcome = ComparePeople(session, st, cand);
        EXPECT_EQ(outcome.rule, c.rule) << c.name;
        EXPECT_EQ(session.run.nCurPerson, c.winner) << c.name;
        EXPECT_EQ(st.best.person, c.winner) << c.name;
        EXPECT_EQ(outcome.candidateWon, c.winner == kC) << c.name;
        EXPECT_EQ(test::RaisedCounters(before, counters()), c.raised) << c.name;
        // The last full-tie person is expected to be the best only when rule 17 decided, and 0
        // otherwise.
        EXPECT_EQ(st.lastFullTiePerson, c.rule == 17 ? kB : 0) << c.name;
    }
}

// Maximum days over random chain censuses and maximum days, several candidates met in one
// choice: the comparison decides by them exactly when one side falls short of some call type's
// open days and the other does not, the candidate judged outside the month by the maximum the
// month started with.
TEST_F(TieBreakTest, MaximumDaysDecideAsEachSideFallsShort) {
    // A fixed seed makes the 400 rounds repeatable, so a failing round number points to the same
    // data each run.
    std::mt19937 rng(20261212);
    // The uniform_int_distribution bounds are inclusive, so pick(0, 3) gives 0 to 3.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int decided = 0;
    for (int round = 0; round < 400; ++round) {
        const int np = pick(2, 9);
        const int nct = pick(1, 6);
        shapeChoice(np, nct);
        for (int p = 1; p <= np; ++p)
            for (int c = 1; c <= nct; ++c) {
                cube(kHeaderMaxDaysDay, p, c) = pick(0, 3);
                session.lasting.nInitialCube(kHeaderMaxDaysDay, p, c) = pick(0, 3);
            }
        setCursor(kDay, 1, 1);
        ChoiceState st = StartChoice(session);
        for (int c = 1; c <= nct; ++c) {
            // Each call type has open days in the month, or outside it, with chance 1 in 4, and
            // then 1 to 3 of them.
            st.inMonthDays[static_cast<std::size_t>(c)] = pick(0, 3) == 0 ? pick(1, 3) : 0;
            st.outsideDays[static_cast<std::size_t>(c)] = pick(0, 3) == 0 ? pick(1, 3) : 0;
        }
        // The test's model: a side is short when some call type's open days exceed what it has
        // left. The best is measured against the current maximum both in and outside the month,
        // and the candidate outside the month against the initial maximum.
        auto shortOf = [&](int x, bool candidate) {
            for (int c = 1; c <= nct; ++c) {
                const int inside = st.inMonthDays[static_cast<std::size_t>(c)];
                const int outside = st.outsideDays[static_cast<std::size_t>(c)];
                const int left = cube(kHeaderMaxDaysDay, x, c);
                const int outsideLeft = candidate ? session.lasting.nInitialCube(kHeaderMaxDaysDay, x, c) : left;
                if ((inside > 0 && left < inside) || (outside > 0 && outsideLeft < outside)) return true;
            }
            return false;
        };
        st.best.person = 1;
        st.best.level = 0;
        st.best.score = 0.5;
        session.run.nCurPerson = 1;
        // Candidates equal to the current best are skipped. The best can change as candidates win,
        // so later comparisons are made against the newest best, and its shortness is recomputed
        // each time.
        for (int k = 0; k < 2 * np; ++k) {
            ChoiceCandidate cand;
            cand.person = pick(1, np);
            if (cand.person == st.best.person) continue;
            cand.level = 0;
            cand.score = 0.5;
            const int best = st.best.person;
            const bool bestShort = shortOf(best, false);
            const bool candidateShort = shortOf(cand.person, true);
            const ComparisonOutcome outcome = ComparePeople(session, st, cand);
            // Rule 4 must decide exactly when one side is short and the other is not, and the
            // candidate wins exactly when the best is the short one.
            if (bestShort != candidateShort) {
                ++decided;
                ASSERT_EQ(outcome.rule, 4) << "round " << round;
                ASSERT_EQ(outcome.candidateWon, bestShort) << "round " << round;
            } else {
                ASSERT_NE(outcome.rule, 4) << "round " << round;
            }
            ASSERT_EQ(st.best.person, outcome.candidateWon ? cand.person : best) << "round " << round;
        }
    }
    // Requiring more than 300 decided comparisons makes sure the random data really reaches the
    // rule-4 branch.
    EXPECT_GT(decided, 300);
}

// Subset calls: the parent holders' priorities decide by the record's option.
TEST_F(TieBreakTest, SubsetOptionsPickAmongParentHolders) {
    struct Case {
        int option;
        int priorityB;  // of the parent type the best holds (0: holds none)
        int priorityC;
        int winner;
        std::string raised;
    };
    // Traced rows: option 1 with the best on priority 2 and the candidate on 1 picks the
    // candidate, and reversed it keeps the best. Option 2 with 1 against 2 picks the candidate.
    // Option 3 with both on priority 1 falls through to the tie counters, and so does option 4
    // with the best holding no parent.
    const std::vector<Case> cases{
        {1, 2, 1, kC, "nOtherDecisions"},
        {1, 1, 2, kB, ""},
        {11, 0, 2, kC, "nOtherDecisions"},
        {2, 1, 2, kC, "nOtherDecisions"},
        {12, 2, 1, kB, ""},
        {3, 0, 1, kC, "nOtherDecisions"},
        {3, 1, 1, kB, "nStatisticsDecisions nTiesPostTieBreakers nTiesPreTieBreakers"},
        {4, 0, 1, kB, "nStatisticsDecisions nTiesPostTieBreakers nTiesPreTieBreakers"},
    };
    for (const auto& c : cases) {
        // Type 3 is a subset call of parents 1 and 2.
        shapeChoice(2, 3);
        session.model.bSubsetsInUse = true;
        attribute(kDay, kSlotSubsetStatus, 3) = 1;
        store.nSubsetCount = 1;
        // The table spans rows -3 to 3 for one subset in column 1. Row -3 carries the case's
        // option, and rows 1 and 2 hold parent types 1 and 2.
        store.nSubsetTable.redim({Bounds{-3, 3}, Bounds{0, 1}}, 0);
        store.nSubsetTable(-3, 1) = c.option;
        store.nSubsetTable(-2, 1) = 3;
        store.nSubsetTable(-1, 1) = 3;
        store.nSubsetTable(0, 1) = 2;
        store.nSubsetTable(1, 1) = 1;
        store.nSubsetTable(2, 1) = 2;
        // Parent type 1 gets priority 1 and type 2 priority 2, so a case's priority picks which
        // parent type that person holds on the day.
        attribute(kDay, kSlotPriority, 1) = 1;
        attribute(kDay, kSlotPriority, 2) = 2;
        // A priority of 0 leaves the person holding no parent type.
        if (c.priorityB != 0) cube(kDay, kB, c.priorityB) = assigned(c.priorityB);
        if (c.priorityC != 0) cube(kDay, kC, c.priorityC) = assigned(c.priorityC);
        setCursor(kDay, kB, 3);
        ChoiceState st = StartChoice(session);
        st.best.person = kB;
        st.best.level = 0;
        ChoiceCandidate cand;
        cand.person = kC;
        cand.level = 0;
        const auto before = counters();
        ComparePeople(session, st, cand);
        EXPECT_EQ(session.run.nCurPerson, c.winner) << "option " << c.option;
        EXPECT_EQ(test::RaisedCounters(before, counters()), c.raised) << "option " << c.option;
    }
}

// By groups, rules 13 and 14 read the call type's own figures for a moment and put the setting
// and the eligible-counted mark back.
TEST_F(TieBreakTest, GroupRulesReadTheCallTypeAloneAndRestore) {
    shapeChoice(2, 2);
    store.generalSettings.nEqualizeByGroups = 1;
    store.generalSettings.nGroupCount = 1;
    for (int d = kHeaderIdDay; d <= kHeaderSubsetDaysDay; ++d) {
        attribute(d, kSlotGroup, 1) = 1;
        attribute(d, kSlotGroup, 2) = 1;
    }
    shapeStatistics(1);
    // Mark 10 makes the group's figures count as already counted for this day.
    attribute(kDay, kSlotEligibleCounted, 1) = 10;
    // The group's figures are equal; on Wednesdays the call type alone: B took 1 of 2.
    store.dCumStatsActive(kB, 1, 4, kTaken) = 1;
    store.dCumStatsActive(kB, 1, 4, kEligible) = 2;
    store.dCumStatsActive(kC, 1, 4, kEligible) = 2;
    setCursor(kDay, kB, 1);
    ChoiceState st = StartChoice(session);
    st.best.person = kB;
    st.best.level = 0;
    ChoiceCandidate cand;
    cand.person = kC;
    cand.level = 0;
    EXPECT_EQ(ComparePeople(session, st, cand).rule, 13);
    EXPECT_EQ(session.run.nCurPerson, kC);
    // The by-groups setting must read 1 again after the comparison, since rule 13 switches it only
    // while it reads.
    EXPECT_EQ(store.generalSettings.nEqualizeByGroups, 1);

    // Equal all-day figures (1 of 4 each): rule 14 reads Wednesdays with the day's share, the mark back at 10.
    store.dCumStatsActive(kB, 1, 5, kEligible) = 2;
    store.dCumStatsActive(kC, 1, 5, kTaken) = 1;
    store.dCumStatsActive(kC, 1, 5, kEligible) = 2;
    ChoiceState again = StartChoice(session);
    // The roles swap: C is now the best and B the candidate, and nCurPerson is set to C to match
    // the new best.
    again.best = cand;
    ChoiceCandidate other;
    other.person = kB;
    other.level = 0;
    session.run.nCurPerson = kC;
    // B (now the candidate) took 1 of 2+1 on Wednesdays, C none of 2+1: C stays.
    EXPECT_EQ(ComparePeople(session, again, other).rule, 14);
    EXPECT_EQ(session.run.nCurPerson, kC);
    EXPECT_EQ(store.generalSettings.nEqualizeByGroups, 1);
    // The eligible-counted mark must be back at 10 after rule 14 changes it while reading.
    EXPECT_EQ(attribute(kDay, kSlotEligibleCounted, 1), 10);

    // A different number of the group's types left skips both rules.
    cube(kHeaderMaxDaysDay, kB, 2) = 0;
    ChoiceState skipped = StartChoice(session);
    skipped.best = cand;
    EXPECT_EQ(ComparePeople(session, skipped, other).rule, 17);
}

TEST_F(TieBreakTest, ResetRunCountersZeroesTheCountersAndMarks) {
    shapeChoice(2, 2);
    session.choice.counters.nFinalTies = 4;
    session.choice.counters.nTiesPostTieBreakers = 2;
    session.run.nNewAssignmentCount = 7;
    session.run.bRequestMark(kDay, 1, 1) = 1;
    session.run.nNightCallCount[2] = 3;
    // One look-ahead slot and one subset maximum-days entry are appended so that the reset can be
    // seen emptying both lists.
    AppendEntry(session.run.nLookAheadSlots, 0, {kDay, 1});
    AppendEntry(session.run.nSubsetMaxDaysUsed, 0, {kDay, 1, 2});
    ResetRunCounters(session);
    // Every counter the rig reports, not only the two set above, must read 0 after the reset.
    for (const auto& [name, value] : counters()) EXPECT_EQ(value, 0) << name;
    EXPECT_EQ(session.run.nNewAssignmentCount, 0);
    EXPECT_EQ(session.run.bRequestMark(kDay, 1, 1), 0);
    // After the reset the rule marks must still fit the model's shape.
    EXPECT_TRUE(session.ruleMarksFitModel());
    EXPECT_EQ(session.run.nNightCallCount[2], 0);
    EXPECT_EQ(ListCount(session.run.nLookAheadSlots), 0);
    EXPECT_EQ(ListCount(session.run.nSubsetMaxDaysUsed), 0);
}

}  // namespace
}  // namespace veltrano
