// The solution number, the internal statistics of the run and the hints, as text.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "reports/schedule/ScheduleFixture.h"

namespace veltrano {
namespace {

using Lines = std::vector<std::string>;

// The hint lines that may follow the percentage line. Tests compare whole hint lists against
// these, so each must match the printed text exactly.
constexpr const char* kReduceDays = "Reducing nominal days between night call may give better statistics";
constexpr const char* kReduceAuto = "Reducing autospacing may give better statistics";
constexpr const char* kLimitRequests = "Limiting the number of requests may give better statistics";
constexpr const char* kUnscheduled = "Statistics are better with the preceding month unscheduled.";
constexpr const char* kIncreaseDays = "Increasing nominal days between night call may give a better schedule";
constexpr const char* kIncreaseAuto = "Increasing autospacing may give a better schedule";
constexpr const char* kEnableAuto = "Enabling autospacing may give a better schedule";

class RunStatisticsTextTest : public test::ScheduleReportFixture {
protected:
    // A reference into the run's counters, so setting c sets what RunStatisticsLines reads.
    MonthSession::DecisionCounters& c = run.counters;
    bool previousScheduled = true;
    // Each schedule question the report asks is recorded here, and it is answered with
    // previousScheduled as it stands at that moment.
    std::vector<std::pair<int, int>> asked;  // (year, month) of every schedule question

    Lines lines(bool maxDaysBelow31 = false) {
        auto r = RunStatisticsLines(ctx, run, maxDaysBelow31, [this](int year, int month) -> Result<bool> {
            asked.emplace_back(year, month);
            return previousScheduled;
        });
        // A failed result is reported here and yields no lines, so later comparisons fail instead
        // of dereferencing an error.
        EXPECT_TRUE(r);
        return r ? *r : Lines{};
    }
    // The lines after the percentage line: the hints.
    Lines hints() {
        const Lines all = lines();
        auto at = std::find_if(all.begin(), all.end(), [](const std::string& t) { return t.rfind("Percent", 0) == 0; });
        // When no percentage line is printed, a marker line comes back, so a test expecting no
        // hints fails visibly.
        return at == all.end() ? Lines{"(no percentage)"} : Lines(at + 1, all.end());
    }
    // `wrong` of `nights` night decisions with the wrong statistics.
    void wrong(int w, int nights) {
        c.nWrongStatisticsNightDecisions = w;
        c.nNightAssignNotPredetermined = nights;
    }
};

TEST_F(RunStatisticsTextTest, TheCountersOfARunWithEveryConditionOff) {
    run.nStartPerson = 5;
    run.bForceOrder = false;
    ds.options.bAutoSpace = false;
    c.nDecisionsBetweenPeople = 40;
    c.nStatisticsDecisions = 30;
    c.nNightDecisionsBetweenPeople = 20;
    c.nNightStatisticsDecisions = 15;
    c.nSpacingDecisions = 4;
    c.nRequestDecisions = 3;
    c.nAssignNotPredetermined = 60;
    // With no night assignments counted, no percentage line follows. With autospacing off, no
    // automatic spacing lines appear. The solution number is padded with two spaces.
    EXPECT_EQ(lines(), (Lines{"Solution  5", "", "Internal statistics:", "Total decisions between people = 40",
                              "Decisions based on statistics = 30", "Total night call decisions between people = 20",
                              "Night call decisions based on statistics = 15", "Decisions based on spacing = 4",
                              "Decisions based on requests = 3", "Assignments not predetermined = 60",
                              "Night assignments not predetermined = 0",
                              "Final night call decisions with the wrong statistics  = 0"}));
    // No percentage line means no question about the preceding month.
    EXPECT_TRUE(asked.empty());
}

TEST_F(RunStatisticsTextTest, TheCountersOfARunWithEveryConditionOn) {
    run.nStartPerson = 12;
    run.bForceOrder = true;
    run.bSubsetsInUse = true;
    ds.options.nMaxNCMonth = 8;
    ds.generalSettings.nDayAndNight = 1;
    c.nMaxNightCallDecisions = 1;
    c.nMaxDaysDecisions = 2;
    c.nDayNightCompatDecisions = 3;
    c.nForcedSubsetDecisions = 4;
    c.nSubsetSpacingRequestDecisions = 5;
    c.nLookAheadDecisions = 6;
    c.nNightAutoSpacingDecisions = 7;
    c.nDayAutoSpacingDecisions = 8;
    c.nSpacingDecisions = 9;
    c.nRequestDecisions = 10;
    c.nNotSameNightDecisions = 11;
    c.nOtherDecisions = 12;
    c.nOtherRuleDecisions = 1;
    const Lines l = lines(true);
    // The slice drops the first seven lines and the last three. The last line shown adds
    // nOtherDecisions 12 and nOtherRuleDecisions 1 into 13. Passing true adds the note after the
    // maximum days line.
    EXPECT_EQ(Lines(l.begin() + 7, l.end() - 3),
              (Lines{"Decisions based on maximum total night call per month = 1",
                     "Decisions based on not exceeding maximum days for each call type = 2",
                     "People who have equaled maximum days for a call type may not be considered or counted.",
                     "Decision based on day and night compatability 3", "Forced subset decisions = 4",
                     "Subset people spacing and request decisions = 5", "Look ahead spacing and request decisions = 6",
                     "Night call decisions based on automatic spacing = 7",
                     "Day assignment decisions based on automatic spacing = 8", "Other decisions based on spacing = 9",
                     "Other decisions based on requests = 10", "Other decisions based on not same night = 11",
                     "Other decisions not based on statistics = 13"}));
    EXPECT_EQ(l[0], "Solution  12");
}

TEST_F(RunStatisticsTextTest, SpacingAndRequestsAreOtherDecisionsWithForcedOrderOrSubsets) {
    struct Case {
        bool forced, subsets;
        const char* spacing;
    };
    // Forced order or subsets alone is enough for the Other wording. The run is reused across
    // cases, so each case sets both flags.
    for (const Case k : {Case{true, false, "Other decisions based on spacing = 2"},
                         Case{false, true, "Other decisions based on spacing = 2"},
                         Case{false, false, "Decisions based on spacing = 2"}}) {
        run.bForceOrder = k.forced;
        run.bSubsetsInUse = k.subsets;
        c.nSpacingDecisions = 2;
        const Lines l = lines();
        EXPECT_NE(std::find(l.begin(), l.end(), k.spacing), l.end()) << k.forced << k.subsets;
        // The count of 3 holds in every case: the spacing line checked above plus the two
        // automatic spacing lines.
        EXPECT_EQ(std::count_if(l.begin(), l.end(),
                                [](const std::string& t) { return t.find("spacing = ") != std::string::npos; }),
                  3);  // with the two automatic spacing lines
    }
}

TEST_F(RunStatisticsTextTest, ThePercentageRoundsHalvesToEvenAndChoosesTheHints) {
    ds.options.bAutoSpace = true;
    ds.options.nAutoSpaceLevel = 1;
    ds.generalSettings.nDaysOffNightCall = 2;
    // Against 12 night statistics decisions, spacing 13 exceeds 12 / 2 = 6, requests 3 exceed 12 /
    // 5 = 2.4, and automatic spacing 3 exceeds 12 / 6 = 2. So 3 of 8 gets all three reducing
    // hints.
    c.nNightStatisticsDecisions = 12;
    c.nSpacingDecisions = 13;
    c.nRequestDecisions = 3;
    c.nNightAutoSpacingDecisions = 3;
    struct Case {
        int w, n;
        const char* percent;
        Lines hints;
    };
    // The percentage is wrong night decisions over night assignments times 100, rounded half to
    // even: 1 of 8 is 12.5 and prints 12, 3 of 8 is 37.5 and prints 38. Exactly 25 and exactly 10
    // give no hint and ask nothing.
    const Case cases[] = {
        {1, 8, "12", {}},  // 12.5 -> 12: between 10 and 25, no hint
        {3, 8, "38", {kReduceDays, kReduceAuto, kLimitRequests}},
        {1, 4, "25", {}},
        {1, 10, "10", {}},
    };
    for (const Case& k : cases) {
        wrong(k.w, k.n);
        const Lines all = lines();
        // The percentage line comes just before the hints, so its index counts back from the end
        // by the number of hints.
        EXPECT_EQ(all[all.size() - 1 - k.hints.size()],
                  std::string("Percent final night call decisions with the wrong statistics  = ") + k.percent);
        EXPECT_EQ(hints(), k.hints) << k.w << " of " << k.n;
    }
    EXPECT_TRUE(asked.empty());
}

TEST_F(RunStatisticsTextTest, TheReducingHintsCompareStrictlyAsReals) {
    ds.options.bAutoSpace = true;
    ds.options.nAutoSpaceLevel = 0;
    ds.generalSettings.nDaysOffNightCall = 1;  // never the days hint at 1
    wrong(3, 8);
    c.nNightStatisticsDecisions = 12;
    c.nSpacingDecisions = 20;
    c.nRequestDecisions = 2;           // 12 / 5 = 2.4
    c.nNightAutoSpacingDecisions = 2;  // 12 / 6 = 2: not above
    EXPECT_EQ(hints(), Lines{});
    c.nNightAutoSpacingDecisions = 3;
    c.nRequestDecisions = 3;
    // Both counts now exceed their shares, 3 > 2 and 3 > 2.4.
    EXPECT_EQ(hints(), (Lines{kReduceAuto, kLimitRequests}));
    ds.options.nAutoSpaceLevel = 2;  // minimum spacing is not reduced further
    EXPECT_EQ(hints(), Lines{kLimitRequests});
}

TEST_F(RunStatisticsTextTest, AGoodPercentageAsksAboutThePrecedingMonth) {
    // 0 of 8 is 0 percent, which is low enough to ask about the month before the working month.
    // Here that is August 2009, since the working month is September.
    wrong(0, 8);
    c.nNightStatisticsDecisions = 20;
    c.nSpacingDecisions = 5;           // 20 / 2 > 5
    c.nNightAutoSpacingDecisions = 1;  // 20 / 10 > 1
    ds.generalSettings.nDaysOffNightCall = 2;
    ds.options.bAutoSpace = true;
    ds.options.nAutoSpaceLevel = 1;

    previousScheduled = false;
    // An unscheduled preceding month gives only its own line, and no increasing hints.
    EXPECT_EQ(hints(), Lines{kUnscheduled});
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2009, 8}}));

    previousScheduled = true;
    // When it is scheduled, spacing 5 below 20 / 2 gives the days hint. Automatic spacing 1 below
    // 20 / 10 at level 1 gives the autospacing hint.
    EXPECT_EQ(hints(), (Lines{kIncreaseDays, kIncreaseAuto}));
    ds.options.nAutoSpaceLevel = 0;  // maximum already
    EXPECT_EQ(hints(), Lines{kIncreaseDays});
    ds.options.bAutoSpace = false;
    // With autospacing off, the enabling hint takes the place of the increasing one.
    EXPECT_EQ(hints(), (Lines{kIncreaseDays, kEnableAuto}));
    ds.generalSettings.nDaysOffNightCall = 4;  // the spacing levels: never more
    EXPECT_EQ(hints(), Lines{kEnableAuto});
}

TEST_F(RunStatisticsTextTest, JanuaryAsksAboutDecemberOfTheYearBefore) {
    ds.nWorkMonth = 1;
    ds.nWorkYear = 2010;
    wrong(0, 5);
    previousScheduled = false;
    EXPECT_EQ(hints(), Lines{kUnscheduled});
    // The year steps back along with the month.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2009, 12}}));
}

TEST_F(RunStatisticsTextTest, AnErrorOfTheScheduleQuestionIsReturned) {
    wrong(0, 5);
    // The question's error comes back as the result, with its text unchanged.
    auto r = RunStatisticsLines(ctx, run, false, [](int, int) -> Result<bool> { return Error{7, "disk I/O error"}; });
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().text, "disk I/O error");
}

}  // namespace
}  // namespace veltrano
