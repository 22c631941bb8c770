/*
 * Tests CheckDailyDemand, which compares the minimum number of people needed by combinations of
 * call types with the distinct people free for them, day by day over the model window. In the mode
 * set in nCheckMode it then reports the shortfall to the rig's progress lines, cuts demand, raises
 * minimum targets, opens slots, records a pre-schedule failure or switches off links. It returns
 * false when every shortfall lies outside the month. A random test runs the same months through
 * CheckDailyDemandExhaustive, which judges every combination, and requires identical results.
 * WalkCombinationsBySize and AppendPreScheduleDetails are tested on their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/ModelTestSupport.h"
#include "engine/checks/CheckRig.h"
#include "engine/checks/DemandCheck.h"
#include "engine/checks/ShortfallModes.h"

namespace veltrano {
namespace {

using test::CheckRig;
using Lines = std::vector<std::string>;

// Equal only when both arrays have the same bounds in both dimensions and every element matches.
bool SameElements(const Array2<int>& a, const Array2<int>& b) {
    if (a.lo(0) != b.lo(0) || a.hi(0) != b.hi(0) || a.lo(1) != b.lo(1) || a.hi(1) != b.hi(1)) return false;
    for (long i = a.lo(0); i <= a.hi(0); ++i)
        for (long j = a.lo(1); j <= a.hi(1); ++j)
            if (a(i, j) != b(i, j)) return false;
    return true;
}

constexpr int kDay = 5;

// For n types the walk visits all 2^n - 1 non-empty subsets, 15 for n = 4. They come by growing
// size and, within one size, in lexicographic order.
TEST(WalkCombinationsBySizeTest, SmallestCombinationsFirstThenLexicographic) {
    const std::vector<std::pair<int, std::vector<std::vector<int>>>> cases{
        {1, {{1}}},
        {2, {{1}, {2}, {1, 2}}},
        {3, {{1}, {2}, {3}, {1, 2}, {1, 3}, {2, 3}, {1, 2, 3}}},
        {4,
         {{1},
          {2},
          {3},
          {4},
          {1, 2},
          {1, 3},
          {1, 4},
          {2, 3},
          {2, 4},
          {3, 4},
          {1, 2, 3},
          {1, 2, 4},
          {1, 3, 4},
          {2, 3, 4},
          {1, 2, 3, 4}}},
    };
    for (const auto& [n, order] : cases) {
        std::vector<std::vector<int>> seen;
        WalkCombinationsBySize(n, [&](const std::vector<int>& members) { seen.push_back(members); });
        EXPECT_EQ(seen, order) << "n = " << n;
    }
}

class DemandCheckTest : public CheckRig, public ::testing::Test {};

// The combinations acted on, in order, as the report of mode 1 writes them.
TEST_F(DemandCheckTest, TheCombinationsActedOnAndTheirShortfalls) {
    struct Case {
        const char* what;
        std::function<void(CheckRig&)> set;
        // The value CheckDailyDemand must return.
        bool shortInMonth;
        Lines report;
    };
    // A shortfall of one is worded this way; larger ones read "N people short".
    const std::string one = ".  One person short for the following call types.";
    const std::vector<Case> cases{
        {"no call type needs anyone", [](CheckRig&) {}, false, {}},
        {"two types free for the same three people, a minimum of two each, form one group short by one",
         [](CheckRig& r) {
             // 4 needed against 3 distinct people is short by 1, and the report lists both types
             // under one line.
             r.need(kDay, 1, 2);
             r.need(kDay, 2, 2);
             r.only(kDay, 1, {1, 2, 3});
             r.only(kDay, 2, {1, 2, 3});
         },
         true,
         {"FAILED - Day =  5" + one, "   Type 1", "   Type 2"}},
        {"two of three people each, one in common: 4 against 5 distinct people",
         [](CheckRig& r) {
             r.need(kDay, 1, 2);
             r.need(kDay, 2, 2);
             r.only(kDay, 1, {1, 2, 3});
             r.only(kDay, 2, {3, 4, 5});
         },
         false,
         {}},
        {"only the minimum counts: optional people above it are never short",
         [](CheckRig& r) {
             // A need of 4 with 3 optional leaves a minimum of 1, which person 1 covers.
             r.need(kDay, 1, 4, 3);
             r.only(kDay, 1, {1});
         },
         false,
         {}},
        {"group 1 short alone, group 2 essential: the pair is acted on with shortfall 2",
         [](CheckRig& r) {
             // Type 1 alone is short by 1: 3 needed against 2 people. Type 2 adds one needed but
             // no new person, so together they need 4 against 2 and are short by 2. That is more
             // than Type 1 alone, so the pair is reported as well.
             r.need(kDay, 1, 3);
             r.need(kDay, 2, 1);
             r.only(kDay, 1, {1, 2});
             r.only(kDay, 2, {1});
         },
         true,
         {"FAILED - Day =  5" + one, "   Type 1", "FAILED - Day =  5.  2 people short for the following call types.",
          "   Type 1", "   Type 2"}},
        {"group 2 brings as many people as it needs: the pair is not acted on",
         [](CheckRig& r) {
             // Type 2 adds one needed and also person 3: 4 against 3 is short only 1, as Type 1
             // alone, so the pair adds nothing to report.
             r.need(kDay, 1, 3);
             r.need(kDay, 2, 1);
             r.only(kDay, 1, {1, 2});
             r.only(kDay, 2, {2, 3});
         },
         true,
         {"FAILED - Day =  5" + one, "   Type 1"}},
        {"groups sharing nobody: each is acted on, the pair (short by 2) is not",
         [](CheckRig& r) {
             // Each type is short by 1. Together, 4 against 2 is short by 2, only the sum of the
             // two, and the pair is not reported.
             r.need(kDay, 1, 2);
             r.need(kDay, 2, 2);
             r.only(kDay, 1, {1});
             r.only(kDay, 2, {2});
         },
         true,
         {"FAILED - Day =  5" + one, "   Type 1", "FAILED - Day =  5" + one, "   Type 2"}},
        {"three people pairwise kept apart count as one",
         [](CheckRig& r) {
             // People kept apart by pairNotSameDayOrNight count once: with all three apart, one
             // person is left for the two needed.
             r.need(kDay, 1, 2);
             r.only(kDay, 1, {1, 2, 3});
             r.pairNotSameDayOrNight(1, 2);
             r.pairNotSameDayOrNight(1, 3);
             r.pairNotSameDayOrNight(2, 3);
         },
         true,
         {"FAILED - Day =  5" + one, "   Type 1"}},
        {"the lowest of three kept apart from the other two: two counted, enough for two",
         [](CheckRig& r) {
             // Person 1 kept apart from 2 and 3 still leaves two people counted, which meets the
             // need of 2.
             r.need(kDay, 1, 2);
             r.only(kDay, 1, {1, 2, 3});
             r.pairNotSameDayOrNight(1, 2);
             r.pairNotSameDayOrNight(1, 3);
         },
         false,
         {}},
        {"the highest of three kept apart from the other two: one counted",
         [](CheckRig& r) {
             // The pairs mirror the previous case, yet here only one person is counted, so the day
             // is short by 1.
             r.need(kDay, 1, 2);
             r.only(kDay, 1, {1, 2, 3});
             r.pairNotSameDayOrNight(1, 3);
             r.pairNotSameDayOrNight(2, 3);
         },
         true,
         {"FAILED - Day =  5" + one, "   Type 1"}},
        {"a blocked cell withdraws the person",
         [](CheckRig& r) {
             r.need(kDay, 1, 2);
             r.only(kDay, 1, {1, 2});
             // The value 910 in person 2's cell takes him out of the count, leaving one person for
             // two needed.
             r.cube(kDay, 2, 1) = 910;
         },
         true,
         {"FAILED - Day =  5" + one, "   Type 1"}},
        {"days outside the month are reported but leave the result false",
         [](CheckRig& r) {
             // Day -3 (short by 2) and day kND + 1 (short by 1, printed as 32) are both reported,
             // yet the result stays false.
             r.need(-3, 1, 4);
             r.only(-3, 1, {1, 2});
             r.need(kND + 1, 2, 2);
             r.only(kND + 1, 2, {3});
         },
         false,
         {"FAILED - Day = -3.  2 people short for the following call types.", "   Type 1", "FAILED - Day =  32" + one,
          "   Type 2"}},
    };
    // Each case reshapes a fresh month of 5 people and 3 types and uses the report-only mode, so
    // progress holds exactly the combinations acted on.
    for (const auto& c : cases) {
        shapeChecks(5, 3);
        c.set(*this);
        mode(kReportShortfall);
        EXPECT_EQ(CheckDailyDemand(session, 1), c.shortInMonth) << c.what;
        EXPECT_EQ(progress, c.report) << c.what;
        EXPECT_EQ(session.run.nCurDay, kND + 28);
    }
}

// After the check, the cells holding 900 and 1001 are still unavailable, while an untouched cell
// on the same day stays available.
TEST_F(DemandCheckTest, BlockedCellsStayUnavailableAfterTheCheck) {
    shapeChecks(3, 1);
    cube(40, 2, 1) = 900;
    cube(kDay, 3, 1) = 1001;
    CheckDailyDemand(session, 1);
    EXPECT_FALSE(avail(40, 2, 1));
    EXPECT_FALSE(avail(kDay, 3, 1));
    EXPECT_TRUE(avail(kDay, 2, 1));
}

// With no call types nothing can be short, for either filter in either function. The walk still
// ends with nCurDay at kND + kDaysAfterMonth + 1.
TEST_F(DemandCheckTest, PeopleWithoutAnyActiveCallTypeAreNoShortfall) {
    shapeChecks(3, 0);
    for (int filter : {0, 1}) {
        EXPECT_FALSE(CheckDailyDemand(session, filter)) << "filter " << filter;
        EXPECT_FALSE(CheckDailyDemandExhaustive(session, filter)) << "filter " << filter;
        EXPECT_EQ(session.run.nCurDay, kND + kDaysAfterMonth + 1);
    }
}

// Type 1 is day work and short by 1. Filter 0 finds it in both settings; filter 1 finds it only
// when nDayAndNight is 0.
TEST_F(DemandCheckTest, TheFilterSplitsNightsFromDaysOnlyWithSeparateDayAndNight) {
    for (int dayAndNight : {0, 1}) {
        shapeChecks(3, 2, 0b10);  // Type 2 is a night call
        store.generalSettings.nDayAndNight = dayAndNight;
        need(kDay, 1, 2);  // day work, two needed from one person
        only(kDay, 1, {1});
        mode(kReportShortfall);
        EXPECT_EQ(CheckDailyDemand(session, 1), dayAndNight == 0) << dayAndNight;
        EXPECT_TRUE(CheckDailyDemand(session, 0)) << dayAndNight;
    }
}

// Mode 2: shortfall 3 over a call type needing 2 (priority value 5) and one needing 4 (value 2).
TEST_F(DemandCheckTest, DemandCorrectionCutsTheHighestPriorityValueFirst) {
    // 2 + 4 = 6 needed against 3 people is short by 3. Type 1 has the higher value, 5, and is cut
    // first, from 2 to 0 with 2 unfilled. The remaining 1 comes from Type 2, cut from 4 to 3.
    shapeChecks(3, 2);
    need(kDay, 1, 2);
    need(kDay, 2, 4);
    priority(1, 5);
    priority(2, 2);
    mode(kCorrectDemand);
    EXPECT_TRUE(CheckDailyDemand(session, 1));
    EXPECT_EQ(cube(kDay, kSlotNeeded, 1), 0);
    EXPECT_EQ(session.run.nUnfilled(kDay, 1), 2);
    EXPECT_EQ(cube(kDay, kSlotNeeded, 2), 3);
    EXPECT_EQ(session.run.nUnfilled(kDay, 2), 1);
    // Once cut the day is not short again.
    EXPECT_FALSE(CheckDailyDemand(session, 1));
}

TEST_F(DemandCheckTest, EqualPriorityValuesCutTheHigherIndexFirst) {
    // Both types keep the same priority value. 4 needed against 2 people is short by 2, taken
    // wholly from Type 2, the higher index.
    shapeChecks(2, 2);
    need(kDay, 1, 2);
    need(kDay, 2, 2);
    mode(kCorrectDemand);
    CheckDailyDemand(session, 1);
    EXPECT_EQ(cube(kDay, kSlotNeeded, 1), 2);
    EXPECT_EQ(cube(kDay, kSlotNeeded, 2), 0);
    EXPECT_EQ(session.run.nUnfilled(kDay, 2), 2);
}

// Each mode on the same day: Type 1 (priority value 5, needs 2) and Type 2 (value 2, needs 4),
// free for the same three people: short by 3. Type 2 alone is linked to the next day.
TEST_F(DemandCheckTest, EachModeOnOneShortCombination) {
    struct Case {
        int mode;
        Lines lines;
        std::function<void(DemandCheckTest&)> expect;
    };
    // One case per mode: report only, cut demand, raise minimum targets, open the short types'
    // slots, record a pre-schedule failure with its text, and switch off Type 2's link with or
    // without a report line. Mode 0 changes nothing.
    const std::vector<Case> cases{
        {kReportShortfall,
         {"FAILED - Day =  5.  3 people short for the following call types.", "   Type 1", "   Type 2"},
         [](DemandCheckTest& t) { EXPECT_EQ(t.cube(kDay, kSlotNeeded, 2), 4); }},
        {kCorrectDemand, {}, [](DemandCheckTest& t) { EXPECT_EQ(t.session.run.nUnfilled(kDay, 2), 1); }},
        {kRaiseMinimumTarget,
         {},
         [](DemandCheckTest& t) {
             auto& r = t.session.run;
             // Type 1 may move 1, Type 2 may move 5: Type 1 (value 5) gives its 1, Type 2 the other 2.
             EXPECT_EQ(r.nMinTarget(kDay, 1), 1);
             // What a type gives moves from nLinkSuspended to nMinTarget: Type 1 goes from 1 to 0,
             // Type 2 from 5 to 3.
             EXPECT_EQ(r.nLinkSuspended(kDay, 1), 0);
             EXPECT_EQ(r.nMinTarget(kDay, 2), 2);
             EXPECT_EQ(r.nLinkSuspended(kDay, 2), 3);
             EXPECT_TRUE(r.bSlotToCheck(kDay, 1) && r.bSlotToCheck(kDay, 2));
             EXPECT_EQ(t.cube(kDay, kSlotNeeded, 2), 4);
         }},
        {kOpenSlots,
         {},
         [](DemandCheckTest& t) {
             EXPECT_TRUE(t.session.run.bSlotOpen(kDay, 1) && t.session.run.bSlotOpen(kDay, 2));
             // Type 3 needs nobody and is not in the short combination, so its slot stays closed.
             EXPECT_FALSE(t.session.run.bSlotOpen(kDay, 3));
         }},
        {kPreScheduleDay,
         {},
         [](DemandCheckTest& t) {
             EXPECT_TRUE(t.session.checks.bPreScheduleFailedDay[kDay]);
             // Each report line enters the text with a leading CR LF.
             EXPECT_EQ(
                 t.session.checks.sPreScheduleDetails,
                 "\r\nFAILED - Day =  5.  3 people short for the following call types.\r\n   Type 1\r\n   Type 2");
         }},
        {kLinkOffReported,
         {"Link causes failure.  Day 5 Call type 'Type 2'"},
         [](DemandCheckTest& t) {
             // The switch-off clears Type 2's forward link on day 5 and sets bLinkOff for that
             // type alone; the demand itself is not cut.
             EXPECT_EQ(t.attribute(kDay, kSlotLinkForward, 2), 0);
             EXPECT_EQ(t.attribute(kDay + 1, kSlotLinkBack, 3), 2);  // the far end is kept
             EXPECT_TRUE(t.session.run.bLinkOff(kDay, 2));
             EXPECT_FALSE(t.session.run.bLinkOff(kDay, 1));
             EXPECT_EQ(t.cube(kDay, kSlotNeeded, 2), 4);
         }},
        {kLinkOffQuiet, {}, [](DemandCheckTest& t) { EXPECT_TRUE(t.session.run.bLinkOff(kDay, 2)); }},
        {0, {}, [](DemandCheckTest& t) { EXPECT_EQ(t.cube(kDay, kSlotNeeded, 1), 2); }},
    };
    for (const auto& c : cases) {
        shapeChecks(3, 3);
        need(kDay, 1, 2);
        need(kDay, 2, 4);
        // Type 3 has nobody free and needs nobody; it serves only as the far end of Type 2's link.
        only(kDay, 3, {});
        priority(1, 5);
        priority(2, 2);
        link(kDay, 2, 3);
        // The amounts each type may move when minimum targets are raised.
        session.run.nLinkSuspended(kDay, 1) = 1;
        session.run.nLinkSuspended(kDay, 2) = 5;
        mode(c.mode);
        // Every mode sees the same shortfall of 3 inside the month, so the check returns true
        // whatever action follows.
        EXPECT_TRUE(CheckDailyDemand(session, 1)) << c.mode;
        EXPECT_EQ(progress, c.lines) << c.mode;
        c.expect(*this);
    }
}

// One person and three types each needing one on day -2 make a shortfall of 2. Type 1 has a link
// from day -2 and Type 3 one arriving from day -3. Both are switched off to cover the 2, yet only
// one line, for Type 1, is written, with the day number unpadded.
TEST_F(DemandCheckTest, LinkSwitchOffReportsOnlyThePickThatCoversTheShortfallWithTheDayPlain) {
    shapeChecks(1, 3);
    for (int c = 1; c <= 3; ++c) need(-2, c, 1);  // 3 needed, 1 person: short by 2
    link(-2, 1, 1);
    link(-3, 3, 3);
    mode(kLinkOffReported);
    CheckDailyDemand(session, 1);
    EXPECT_EQ(progress, (Lines{"Link causes failure.  Day -2 Call type 'Type 1'"}));
    EXPECT_TRUE(session.run.bLinkOff(-2, 3));
    EXPECT_TRUE(session.run.bLinkOff(-2, 1));
    EXPECT_FALSE(session.run.bLinkOff(-2, 2));  // never picks a type without a link
}

// In pre-schedule mode, shortfalls on day 0 and day kND + 1 neither return true nor add any text.
TEST_F(DemandCheckTest, PreScheduleModeIgnoresDaysOutsideTheMonth) {
    shapeChecks(1, 1);
    need(0, 1, 2);
    need(kND + 1, 1, 2);
    mode(kPreScheduleDay);
    EXPECT_FALSE(CheckDailyDemand(session, 1));
    EXPECT_EQ(session.checks.sPreScheduleDetails, "");
}

// The limit is twice one report, so the first append fills it exactly. The second would pass it,
// so the text is cut back; the last line is too short to cut at, so the cut falls before the
// second report and the truncation notice is added. A third append leaves the text unchanged.
TEST(PreScheduleDetailsTest, ARefusedReportCutsTheTextBackOnceAndThenLeavesIt) {
    const std::string start = "\r\nFAILED - Day =  1.  One person short for the following call types.\r\n   Type 1";
    std::string details = start;
    AppendPreScheduleDetails(details, start, 2 * start.size());
    EXPECT_EQ(details, start + start);
    AppendPreScheduleDetails(details, start, 2 * start.size());
    // The last line ("   Type 1") is too short to cut at: the cut falls before the second report.
    const std::string cut = start + "\r\nList truncated to prevent overflow";
    EXPECT_EQ(details, cut);
    AppendPreScheduleDetails(details, start, 2 * start.size());
    EXPECT_EQ(details, cut);
}

// The check skips combinations that cannot be short; judged in full the results are the same.
TEST_F(DemandCheckTest, SkippingCombinationsChangesNothing) {
    // A fixed seed makes the 40 rounds the same from run to run: 3 to 10 people, 2 to 10 types and
    // a check mode from 1 to 7.
    std::mt19937 random(7);
    int shortRounds = 0;
    for (int round = 0; round < 40; ++round) {
        const int np = 3 + static_cast<int>(random() % 8);
        const int nct = 2 + static_cast<int>(random() % 9);
        const int checkMode = 1 + static_cast<int>(random() % 7);
        // Builds a random month from a seed. On days 1 to 3 each type needs 0 to 2 and has a
        // priority value of 0 to 3. Each person is free with chance 2/3, each type is linked to
        // itself the next day with chance 1/3, and nLinkSuspended is 0 to 2. Persons 1 and 2, and
        // 2 and 3, are each kept apart with chance 1/2.
        auto shapeRandom = [&](unsigned seed) {
            std::mt19937 r(seed);
            shapeChecks(np, nct);
            for (int d = 1; d <= 3; ++d)
                for (int c = 1; c <= nct; ++c) {
                    need(d, c, static_cast<int>(r() % 3));
                    attribute(d, kSlotPriority, c) = static_cast<int>(r() % 4);
                    for (int p = 1; p <= np; ++p) setAvail(d, p, c, r() % 3 != 0);
                    if (r() % 3 == 0) link(d, c, c);
                    session.run.nLinkSuspended(d, c) = static_cast<int>(r() % 3);
                }
            if (r() % 2 == 0) pairNotSameDayOrNight(1, 2);
            if (r() % 2 == 0) pairNotSameDayOrNight(2, 3);
            mode(checkMode);
        };
        // One seed from the outer generator shapes the month twice, so both functions start from
        // the same state.
        const unsigned seed = random();
        shapeRandom(seed);
        const bool quick = CheckDailyDemand(session, 1);
        if (quick) ++shortRounds;
        const Lines quickLines = progress;
        // The whole model is compared as a dump because the modes change needs, links and cells.
        const std::string quickModel = test::DumpModel(session.model);
        const Array2<int> quickUnfilled = session.run.nUnfilled;
        const Array2<int> quickTargets = session.run.nMinTarget;

        shapeRandom(seed);
        EXPECT_EQ(CheckDailyDemandExhaustive(session, 1), quick) << round;
        EXPECT_EQ(progress, quickLines) << round;
        EXPECT_EQ(test::DumpModel(session.model), quickModel) << round;
        EXPECT_TRUE(SameElements(session.run.nUnfilled, quickUnfilled)) << round;
        EXPECT_TRUE(SameElements(session.run.nMinTarget, quickTargets)) << round;
    }
    // More than 10 short rounds out of 40 ensure the comparison exercises the modes' actions, not
    // only days without a shortfall.
    EXPECT_GT(shortRounds, 10);
}

}  // namespace
}  // namespace veltrano
