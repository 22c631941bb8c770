#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/analysis/AnalysisModel.h"
#include "engine/analysis/AnalysisRig.h"
#include "engine/analysis/SuggestedValues.h"

namespace veltrano::test {
namespace {

using Rows = std::array<std::string, 5>;
const Rows kNeutral{"1", "31", "minimum", "0", "False"};

// A 30-day month with night demand D = 30, nothing linked, the capacity giving N night calls per
// person, and no weekend figures (so no weekend estimate).
SuggestionQuantities NightsOnly(double n) {
    SuggestionQuantities q;
    q.ND = 30;
    q.NP = 6;
    q.D = 30;
    q.meanFte = 100;
    q.C = q.D * q.D * q.meanFte / n;
    return q;
}

// The same with one night type that is the whole demand, and enough people for the spacing rows.
SuggestionQuantities OneType(double n) {
    SuggestionQuantities q = NightsOnly(n);
    q.Atot = 100;
    q.types.push_back(NightTypeQuantities{"NIGHT", q.D, 0, q.C, q.meanFte, false, 0});
    return q;
}

// A month whose weekends the estimate reaches: the first four weekends hold R night calls.
SuggestionQuantities WithWeekends(double r, double rfri, double rsat, double rlf, double ru) {
    SuggestionQuantities q = OneType(5);
    q.W = 9;
    q.Dfri = 4;
    q.Dwe = 9;
    q.Cwe = 5400;
    q.Cfri = 2400;
    q.R = r;
    q.Rfri = rfri;
    q.Rsat = rsat;
    q.Rlf = rlf;
    q.Ru = ru;
    return q;
}

// A month whose night calls per person (nGlobal) exceed those of its one night type (nType), so
// that the days off follow the month and the automatic spacing the type.
SuggestionQuantities TwoEstimates(double nGlobal, double nType, int np = 6, bool allEqual = true) {
    SuggestionQuantities q = NightsOnly(nGlobal);
    q.NP = np;
    q.allEqual = allEqual;
    q.Atot = 100;
    const double capacity = q.D * q.D * q.meanFte / nType;
    q.types.push_back(NightTypeQuantities{"NIGHT", q.D, 0, capacity, q.meanFte, false, 0});
    return q;
}

TEST(SuggestFromQuantities, RowsFollowTheThresholds) {
    struct Case {
        const char* name;
        SuggestionQuantities q;
        Rows rows;
    };
    SuggestionQuantities tight = OneType(5);
    tight.Atot = 30;  // not more available days than demand: no spacing
    // G = 30 / nGlobal and S0 from G - 1; the level from 30 / nType - 1.
    const Case cases[] = {
        {"31.2 night calls in a 30-day month", NightsOnly(31.2), {"0", "30", "off", "0", "False"}},
        {"exactly 5 night calls", NightsOnly(5), {"0", "6", "off", "0", "False"}},
        {"no more available days than demand", tight, {"0", "6", "off", "0", "False"}},
        {"level 3 reached by S0", OneType(5), {"3", "6", "off", "0", "False"}},
        {"level 2 above S0 1, 6 people", TwoEstimates(10, 6), {"1", "11", "minimum", "0", "False"}},
        {"level 2 above S0 1, 4 people of equal share", TwoEstimates(10, 6, 4), {"1", "11", "maximum", "0", "False"}},
        {"level 2 above S0 1, 5 people of unequal shares",
         TwoEstimates(10, 6, 5, false),
         {"1", "11", "medium", "0", "False"}},
        {"level 2 above S0 1, 3 people", TwoEstimates(10, 6, 3), {"1", "11", "off", "0", "False"}},
        {"level 4 with S0 = 2", TwoEstimates(6, 4), {"2", "7", "minimum", "0", "False"}},
        {"level 4 with S0 = 3", TwoEstimates(5, 4), {"3", "6", "medium", "0", "False"}},
        {"level 4 with S0 = 4", OneType(4), {"4", "5", "off", "0", "False"}},
        {"level 5 with S0 = 3", TwoEstimates(5, 3), {"3", "6", "medium", "0", "False"}},
        {"level 5 with S0 = 4", OneType(3), {"4", "4", "maximum", "0", "False"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SuggestFromQuantities(c.q).lblSuggestedValue, c.rows);
    }
}

TEST(SuggestFromQuantities, WithoutANightEstimateTheRowsAreNeutral) {
    struct Case {
        const char* name;
        SuggestionQuantities q;
        const char* line;
    };
    SuggestionQuantities nobody = NightsOnly(5);
    nobody.NP = 0;
    nobody.D = 0;
    nobody.C = 0;
    SuggestionQuantities noNights = NightsOnly(5);
    noNights.D = 0;
    SuggestionQuantities noCapacity = NightsOnly(5);
    noCapacity.C = 0;
    SuggestionQuantities linked = NightsOnly(5);
    linked.Dl = linked.D;
    // No type without subset calls yields a per-type estimate: the automatic spacing has nothing
    // to divide by.
    SuggestionQuantities noTypeEstimate = NightsOnly(5);
    noTypeEstimate.Atot = 100;
    SuggestionQuantities typeWithoutPeople = noTypeEstimate;
    typeWithoutPeople.types.push_back(NightTypeQuantities{"NIGHT", 30, 0, 0, 100, false, 0});
    const Case cases[] = {
        {"no active people", nobody, "There are no active people."},
        {"no night calls", noNights, "There are no night calls."},
        {"no capacity", noCapacity, "No people are available for night call."},
        {"every night call linked", linked, "Night calls are linked."},
        {"no night type estimate", noTypeEstimate, "Night calls are linked."},
        {"the only night type without people", typeWithoutPeople, "No people are available for night call."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SuggestedValues v = SuggestFromQuantities(c.q);
        EXPECT_EQ(v.lblSuggestedValue, kNeutral);
        EXPECT_EQ(v.commentLines, std::vector<std::string>{c.line});
        EXPECT_EQ(v.txtComments(), std::string("Comments:\r\n") + c.line);
    }
}

TEST(SuggestFromQuantities, WeekendRows) {
    struct Case {
        const char* name;
        SuggestionQuantities q;
        std::string row3, row4;
        std::vector<std::string> lines;
    };
    const std::string linkedLine =
        "All recurring weekend night calls are linked. Additional weekend spacing is redundant.";
    // The month of the fixture below: 12 weekend nights, none linked.
    SuggestionQuantities plain = WithWeekends(12, 4, 8, 0, 12);
    // Every Friday linked on, but nothing left unlinked: Ru is 0 and the estimate has no divisor.
    SuggestionQuantities noUnlinked = WithWeekends(8, 0, 0, 0, 0);
    // Saturdays and Sundays linked in pairs and all to Fridays: R - Rlf is 0.
    SuggestionQuantities allToFridays = WithWeekends(8, 4, 2, 8, 4);
    // All capacity on weekend days: C - Cfri - Cwe is 0.
    SuggestionQuantities weekendCapacity = plain;
    weekendCapacity.C = weekendCapacity.Cwe + weekendCapacity.Cfri;
    weekendCapacity.types[0].capacity = weekendCapacity.C;
    const Case cases[] = {
        {"first K 0, second K 1", plain, "1", "False", {}},
        {"Ru 0", noUnlinked, "0", "False", {linkedLine}},
        {"R - Rlf 0", allToFridays, "0", "False", {linkedLine}},
        {"C - Cfri - Cwe 0", weekendCapacity, "2", "False", {}},
        {"no weekend nights",
         WithWeekends(0, 0, 0, 0, 0),
         "0",
         "False",
         {"There recurring are no weekend night calls."}},
        {"recurring weekends linked", WithWeekends(12, 4, 4, 0, 4), "0", "False", {linkedLine}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SuggestedValues v = SuggestFromQuantities(c.q);
        EXPECT_EQ(v.lblSuggestedValue[3], c.row3);
        EXPECT_EQ(v.lblSuggestedValue[4], c.row4);
        EXPECT_EQ(v.commentLines, c.lines);
    }
}

TEST(SuggestFromQuantities, LimitingTypesAndMaximumDaysAreExplained) {
    SuggestionQuantities q = NightsOnly(4);
    q.types.push_back(NightTypeQuantities{"EARLY", 10, 0, 10 * 10 * 100 / 5.0, 100, false, 0});  // n 5
    // n 6, but half linked: 30 / 6 / √0.5 days apart, more than EARLY's 6.
    q.types.push_back(NightTypeQuantities{"LATE", 10, 5, 10 * 10 * 100 / 6.0, 100, false, 0});
    q.types.push_back(NightTypeQuantities{"SUB", 10, 0, 10 * 10 * 100 / 8.0, 100, true, 1});  // n 8
    q.X = 2;                                                                                  // below D / 10
    q.allEqual = false;
    const SuggestedValues v = SuggestFromQuantities(q);
    EXPECT_EQ(v.lblSuggestedValue[1], "7");
    EXPECT_EQ(v.commentLines, (std::vector<std::string>{
                                  "Call type EARLY is the limiting factor for night calls per month.",
                                  "Call type EARLY is the limiting factor for days off between night calls.",
                                  "Call type LATE is the limiting factor for night calls per month.",
                                  "People who take  subset call type SUB will get more call than others.",
                                  "Spacing violations may occur for people who take subset call type SUB.",
                                  "There are no weekend night calls.",
                                  "Effects due to limitations on maximum days assigned a call type were found.",
                                  "Try setting 'Increase in non-zero maximum days' higher if spacing violations occur.",
                                  "Greater restrictions are imposed when %FTE varies. Check statistics",
                                  "Better statistics are obtained when %FTE varies if days of the week are combined "
                                  "statistically.",
                              }));
}

TEST(SuggestFromQuantities, MaximumDayEffectsBySize) {
    struct Case {
        double x;
        bool allLimited;
        std::vector<std::string> lines;
    };
    const std::string advice = "Try setting 'Increase in non-zero maximum days' higher if spacing violations occur.";
    const std::string limited = "Maximum days are limited for all people for at least one call type.";
    const Case cases[] = {
        {0, false, {}},
        {0, true, {limited, "No effects due to maximum day limitations were found."}},
        {2.9, true, {limited, advice}},
        {3, false, {"Significant effects due to limitations on maximum days assigned a call type were found.", advice}},
        {6, false, {"Severe effects due to limitations on maximum days assigned a call type were found.", advice}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        SuggestionQuantities q = NightsOnly(5);
        q.D = 30;
        q.Dl = 30;  // no night estimate: one line before the maximum days
        q.X = c.x;
        q.someAllLimited = c.allLimited;
        auto lines = SuggestFromQuantities(q).commentLines;
        ASSERT_FALSE(lines.empty());
        lines.erase(lines.begin());
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(ComputeSuggestedValues, FromTheModelOfAMonth) {
    // September 2024: one night call every night, six people at the same share, no limits.
    // N = 30² × 100 / 18000 = 5; G = 6: S0 3; 30 / 5 - 1 = 5: level 3, reached by S0. The first
    // weekend estimate gives K 0, the second 1.
    AnalysisRig r;
    r.g.callType(NightCallType(1, "NIGHT")).callType(DayWorkType(2, "CLINIC"));
    r.people(6);
    r.load();
    auto v = SuggestValuesForWorkingMonth(r.month());
    ASSERT_TRUE(v) << v.error().text;
    EXPECT_EQ(v->lblSuggestedValue, (Rows{"3", "6", "off", "1", "False"}));
    EXPECT_FALSE(v->commentsVisible());
    EXPECT_EQ(v->txtComments(), "Comments:");
}

TEST(ComputeSuggestedValues, AssignmentsAreReleasedBeforeCounting) {
    AnalysisRig r;
    r.g.callType(NightCallType(1, "NIGHT"));
    r.people(6);
    r.g.request(1, Date(2024, 9, 9), "    1001    ");
    r.g.request(2, Date(2024, 9, 10), "    1001    ");
    r.load();
    auto v = SuggestValuesForWorkingMonth(r.month());
    ASSERT_TRUE(v) << v.error().text;
    EXPECT_EQ(v->lblSuggestedValue, (Rows{"3", "6", "off", "1", "False"}));
}

TEST(ComputeSuggestedValues, MaximumDaysLimitingEveryoneAreReported) {
    // Four people, each at most 5 of the 30 nights: each would need 30² × 100 / 12000 = 7.5,
    // 2.5 above the limit, so the excess is 10 against 30 nights: severe.
    AnalysisRig r;
    r.g.callType(NightCallType(1, "NIGHT"));
    for (int id = 1; id <= 4; ++id) {
        GroupPerson p;
        p.id = id;
        p.name = std::string(1, static_cast<char>('A' + id - 1));
        p.settings[1] = PersonCallTypeSetting{1, 1, 5, 100};
        r.g.person(p);
    }
    r.load();
    auto v = SuggestValuesForWorkingMonth(r.month());
    ASSERT_TRUE(v) << v.error().text;
    const auto& lines = v->commentLines;
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{
                  "Maximum days are limited for all people for at least one call type.",
                  "Severe effects due to limitations on maximum days assigned a call type were found.",
                  "Try setting 'Increase in non-zero maximum days' higher if spacing violations occur.",
              }));
}

TEST(ComputeSuggestedValues, MonthsWithoutNightCallsOrPeople) {
    struct Case {
        const char* name;
        bool nightType;
        int people;
        const char* line;
    };
    const Case cases[] = {
        {"only day work", false, 3, "There are no night calls."},
        {"nobody active", true, 0, "There are no active people."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysisRig r;
        r.g.callType(c.nightType ? NightCallType(1, "NIGHT") : DayWorkType(1, "CLINIC"));
        r.people(c.people);
        r.load();
        auto v = SuggestValuesForWorkingMonth(r.month());
        ASSERT_TRUE(v) << v.error().text;
        EXPECT_EQ(v->lblSuggestedValue, kNeutral);
        EXPECT_EQ(v->commentLines, std::vector<std::string>{c.line});
        EXPECT_TRUE(v->commentsVisible());
    }
}

TEST(ComputeSuggestedValues, WeekendDaysCountAsNightsWithTheWeekendOption) {
    // Only day work, but spaced as night calls on weekends: Saturdays and Sundays become night
    // demand, weekdays lose theirs.
    AnalysisRig r;
    r.g.callType(DayWorkType(1, "CLINIC"));
    r.people(4);
    r.load();
    r.store().options.bSpaceWEDay = true;
    AnalysisScope scope(r.month());
    MonthSession& s = scope.session();
    ASSERT_TRUE(PrepareAnalysisArrays(s, -1));
    auto q = GatherSuggestionQuantities(s);
    ASSERT_TRUE(q) << q.error().text;
    EXPECT_EQ(q->D, 9);
    EXPECT_EQ(q->Dwe, 9);
    EXPECT_EQ(q->Dfri, 0);
    EXPECT_EQ(q->W, 9);
    EXPECT_EQ(s.model.nScheduleCube(2, kSlotNeeded, 1), 0);  // a Monday
}

}  // namespace
}  // namespace veltrano::test
