// The run report: options in force, non-default advanced options, decision statistics with
// their advice, the tie counts and the final line.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assign/PlacementRig.h"
#include "engine/generate/RunReport.h"

namespace veltrano::test {
namespace {

// Three people, two active call types, automatic spacing on at its default level, two nominal days
// off after night call, forced order and difficulty 1; start person 2 appears as "Solution 2"
// wherever the report names the solution.
class RunReportTest : public PlacementRig, public ::testing::Test {
protected:
    void SetUp() override {
        shapeRun(3, 2, 0b01);
        store.nActiveCallTypeCount = 2;
        store.nActiveCallTypeIDs.redim({Bounds{0, 2}});
        store.nActiveCallTypeIDs[1] = 1;
        store.nActiveCallTypeIDs[2] = 2;
        store.options.bAutoSpace = true;
        store.generalSettings.nDaysOffNightCall = 2;
        // Elapsed time in the report is measured from this start on the rig's clock, so it reads 0
        // seconds until a test moves the clock.
        session.lasting.dtRunStart = clock.now();
        session.lasting.nStartPerson = 2;
        session.run.nDifficulty = 1;
        session.generate.bForceOrder = true;
    }
    std::vector<std::string> lines(ReportFacts facts = {}) { return RunReportLines(session, facts); }
    bool has(const std::vector<std::string>& v, const std::string& line) {
        return std::find(v.begin(), v.end(), line) != v.end();
    }
    // The lines between the wrong-statistics line and the first tie line.
    std::vector<std::string> advice(ReportFacts facts = {}) {
        const auto v = lines(facts);
        // Both markers are matched as line prefixes through rfind at position 0; the range needs
        // both lines present, the statistics line before the tie line.
        auto from =
            std::find_if(v.begin(), v.end(), [](const std::string& l) { return l.rfind("Final night call", 0) == 0; });
        auto to =
            std::find_if(v.begin(), v.end(), [](const std::string& l) { return l.rfind("Number ties pre", 0) == 0; });
        return {from + 1, to};
    }
};

TEST_F(RunReportTest, ADefaultRunReadsInFull) {
    // The report's "Other decisions not based on statistics = 5" is the sum of nOtherDecisions 3
    // and nOtherRuleDecisions 2; counters left untouched print as 0.
    auto& k = session.choice.counters;
    k.nDecisionsBetweenPeople = 40;
    k.nOtherDecisions = 3;
    k.nOtherRuleDecisions = 2;
    k.nFinalNightTies = 7;
    // The same opening words start the outcome line and the heading lines of the options and
    // internal statistics sections.
    const std::string prefix = "Solution 2.  Difficulty scheduling =  1.  Elapsed time 0 seconds.  ";
    const std::vector<std::string> expected{
        prefix + "Schedule complete.",
        prefix + "Options:",
        "Nominal Days Off Between Night Calls =  2",
        "Nominal maximum night calls per month = 31",
        "Scheduling order forced - Night Call, Holidays, Weekends, Fridays",
        "Automatic spacing of each call type - On minimum",
        "Fridays included in weekend spacing  = False",
        "Minimum weekends between any weekend night call =  0",
        "Non-zero maximum days increased by 0 days",
        "All advanced options set to defaults",
        prefix + "Internal statistics:",
        "Total decisions between people = 40",
        "Decisions based on statistics = 0",
        "Total night call decisions between people = 0",
        "Night call decisions based on statistics = 0",
        "Decisions based on maximum total night call per month = 0",
        "Decisions based on not exceeding maximum days for each call type = 0",
        "People who have equaled maximum days for a call type may not be considered or counted.",
        "Decision based on day and night compatability 0",
        "Forced subset decisions = 0",
        "Subset people spacing and request decisions = 0",
        "Look ahead spacing and request decisions = 0",
        "Night call decisions based on automatic spacing = 0",
        "Day assignment decisions based on automatic spacing = 0",
        "Other decisions based on spacing = 0",
        "Other decisions based on requests = 0",
        "Other decisions based on not same night = 0",
        "Other decisions not based on statistics = 5",
        "Assignments not predetermined = 0",
        "Night assignments not predetermined = 0",
        "Final night call decisions with the wrong statistics  = 0",
        "Number ties pre tie breakers = 0",
        "Number ties post tie breakers = 0",
        "Number final decision ties = 0",
        "Number final decision ties for night calls = 7",
        "3/2025 schedule created successfully.  Solution  2.  Difficulty scheduling   1.  Elapsed Time  0 seconds.",
    };
    EXPECT_EQ(lines({true, false}), expected);
}

TEST_F(RunReportTest, OptionLinesFollowTheOptionsAndTheEffectiveOrder) {
    // With these settings the Friday and all-weekend-day spacing lines read N.A. and the line
    // about people who equaled maximum days is left out.
    store.generalSettings.nDaysOffNightCall = 0;
    store.options.bAutoSpace = true;
    // Level 1 prints as medium, where the fixture's default level printed as minimum.
    store.options.nAutoSpaceLevel = 1;
    session.generate.bForceOrder = false;  // switched off by the escalation; the user's option stays on
    auto v = lines();
    EXPECT_TRUE(has(v, "Scheduling order not forced"));
    EXPECT_TRUE(has(v, "Automatic spacing of each call type - On medium"));
    EXPECT_TRUE(has(v, "Fridays included in weekend spacing  = N.A."));
    EXPECT_TRUE(has(v, "All weekend days spaced one weekend for call on any weekend day = N.A."));
    EXPECT_FALSE(has(v, "People who have equaled maximum days for a call type may not be considered or counted."));

    // Index 0 of bScheduleDays shows up as holidays and index 2 as Mondays in the lines below.
    store.options.bScheduleDays[0] = false;
    store.options.bScheduleDays[2] = false;
    store.options.nStartDay = 3;
    store.options.nFinishDay = 31;
    store.options.bMinFirst = false;
    store.options.nWESpacingOffset = -2;
    store.options.nBiasAgainstMultipleSubsets = 0;
    store.options.bDoNotAllowTogether = true;
    // Row 0 of column 0 holds the pair count 2; each later column holds one pair, one type per
    // row, and the pair 1 and 9 names an inactive type and prints nothing.
    store.options.nDoNotAllowTogether.redim({Bounds{0, 1}, Bounds{0, 2}}, 0);
    store.options.nDoNotAllowTogether(0, 0) = 2;
    store.options.nDoNotAllowTogether(0, 1) = 1;
    store.options.nDoNotAllowTogether(1, 1) = 2;
    store.options.nDoNotAllowTogether(0, 2) = 1;
    store.options.nDoNotAllowTogether(1, 2) = 9;  // not active: no line
    v = lines();
    const std::vector<std::string> advanced{"Non-default advanced options -",
                                            "   Holidays not scheduled",
                                            "   Mondays not scheduled",
                                            "   Start scheduling on March 3",
                                            "   Stop scheduling on March 31",
                                            "   Minimum schedule not forced to be done first",
                                            "   Weekend spacing 2 less than consecutive day spacing",
                                            "   No bias against multiple subset assignments per person per day",
                                            "   Type 1 and Type 2 can not be assigned together"};
    // The advanced lines must follow their heading as one unbroken block in exactly this order.
    auto at = std::find(v.begin(), v.end(), advanced[0]);
    ASSERT_NE(at, v.end());
    EXPECT_EQ(std::vector<std::string>(at, at + static_cast<long>(advanced.size())), advanced);

    // Allowing one subset per day replaces the bias line with its own line and drops the together
    // line as well.
    store.generalSettings.nOnlyOneSubsetPerDay = 1;
    v = lines();
    EXPECT_TRUE(has(v, "   Only one subset call per person per day allowed"));
    EXPECT_FALSE(has(v, "   No bias against multiple subset assignments per person per day"));
    EXPECT_FALSE(has(v, "   Type 1 and Type 2 can not be assigned together"));
}

TEST_F(RunReportTest, AdviceFollowsTheWrongStatisticsShareStrictly) {
    auto& k = session.choice.counters;
    // With 100 night assignments not predetermined, the wrong count reads directly as the percent:
    // 25 wrong prints as 25.
    k.nNightAssignNotPredetermined = 100;
    k.nNightStatisticsDecisions = 60;
    struct Case {
        int wrong;
        int spacing;
        int autoSpacing;
        int requests;
        bool previous;
        std::vector<std::string> lines;
    };
    // Exactly 25 or 10 percent gives no advice; at 26, spacing 61 and requests 13 each add a line
    // where 60 and 12 add none; at 9, spacing 29 with autospacing 6 advises more days off, while
    // 30 and 5 with no previous month give the preceding-month line instead.
    const std::vector<Case> cases{
        {25, 99, 99, 99, true, {"Percent final night call decisions with the wrong statistics  = 25"}},
        {10, 0, 0, 0, true, {"Percent final night call decisions with the wrong statistics  = 10"}},
        {26,
         61,
         11,
         13,
         true,
         {"Percent final night call decisions with the wrong statistics  = 26",
          "Reducing nominal days between night call may give better statistics",
          "Limiting the number of requests may give better statistics"}},
        {26, 60, 11, 12, true, {"Percent final night call decisions with the wrong statistics  = 26"}},
        {9,
         29,
         6,
         0,
         true,
         {"Percent final night call decisions with the wrong statistics  = 9",
          "Increasing nominal days between night call may give a better schedule"}},
        {9,
         30,
         5,
         0,
         false,
         {"Percent final night call decisions with the wrong statistics  = 9",
          "Statistics are better with the preceding month unscheduled."}},
    };
    for (const auto& c : cases) {
        k.nWrongStatisticsNightDecisions = c.wrong;
        k.nSpacingDecisions = c.spacing;
        k.nNightAutoSpacingDecisions = c.autoSpacing;
        k.nRequestDecisions = c.requests;
        EXPECT_EQ(advice({false, c.previous}), c.lines) << c.wrong << " " << c.spacing;
    }
    // Automatic spacing medium, few spacing decisions: more spacing is advised; off: enabling it.
    store.options.nAutoSpaceLevel = 1;
    // At level 1 with no wrong statistics, 40 spacing and 5 autospacing decisions, the last advice
    // line suggests more autospacing; with automatic spacing off it suggests enabling it.
    k.nWrongStatisticsNightDecisions = 0;
    k.nSpacingDecisions = 40;
    k.nNightAutoSpacingDecisions = 5;
    EXPECT_EQ(advice({false, true}).back(), "Increasing autospacing may give a better schedule");
    store.options.bAutoSpace = false;
    EXPECT_EQ(advice({false, true}).back(), "Enabling autospacing may give a better schedule");
    // No night assignment of its own: no percent line and no advice.
    k.nNightAssignNotPredetermined = 0;
    EXPECT_TRUE(advice({false, true}).empty());
}

TEST_F(RunReportTest, APartialScheduleEndsWithItsOwnLine) {
    // A worst-case run ends with the partial line: month name in capitals, no difficulty, and the
    // singular "second" once the clock shows one second elapsed.
    session.run.bWorstCase = true;
    session.run.nDifficulty = 11;
    clock.set(DateTime{{2025, 1, 1}, 0, 0, 1});
    EXPECT_EQ(lines().back(),
              "Unable to compute MARCH/2025 schedule - Partial schedule as able.  Solution  2.  "
              "Elapsed Time =   1 second.");
    // Clearing only the worst-case flag brings back the success line, now carrying difficulty 11.
    session.run.bWorstCase = false;
    EXPECT_EQ(lines().back(),
              "3/2025 schedule created successfully.  Solution  2.  Difficulty scheduling   11.  "
              "Elapsed Time  1 second.");
}

}  // namespace
}  // namespace veltrano::test
