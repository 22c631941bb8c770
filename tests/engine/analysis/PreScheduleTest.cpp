/*
 * Tests the pre-schedule analysis of September 2024. For each day it counts people free beyond the
 * demand and requests for no call, flags days that cannot be staffed, and writes failure details.
 * Months are built through AnalysisRig with one night call type, varying the number of people,
 * weekends off, pairs kept apart, requests, day-and-night mode and subset calls. Other tests check
 * that the analysis leaves the built model and the store as they were, and how
 * PrepareAnalysisArrays treats fixed assignments.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/analysis/AnalysisModel.h"
#include "engine/analysis/AnalysisRig.h"
#include "engine/analysis/PreSchedule.h"

namespace veltrano::test {
namespace {

std::set<int> FailedDays(const PreScheduleAnalysis& a) {
    std::set<int> days;
    // Day 0 is skipped; only days 1 to the array's upper bound with a nonzero flag count as
    // failed.
    for (long d = 1; d <= a.bPreScheduleFailedDay.hi(); ++d)
        if (a.bPreScheduleFailedDay[d] != 0) days.insert(static_cast<int>(d));
    return days;
}

// September 2024 starts on a Sunday, so its Saturdays and Sundays are these nine days.
const std::set<int> kWeekendDays{1, 7, 8, 14, 15, 21, 22, 28, 29};  // September 2024

struct MonthCase {
    const char* name;
    int people;
    int keptApart;  // people 1..keptApart kept apart pairwise
    bool weekendsOff;
    int needed;
    int weekdayExcess;  // on Monday the 2nd
    int weekendExcess;  // on Saturday the 7th
    std::set<int> failed;
    const char* details;  // the details box's text ends with this
};

TEST(AnalysePreSchedule, CountsAndFlagsEveryDayOfFixtureMonths) {
    std::set<int> everyDay;
    for (int d = 1; d <= 30; ++d) everyDay.insert(d);
    // Excess is free people minus those needed. With two people and weekends off, Monday gives 2 -
    // 1 = 1 and Saturday 0 - 1 = -1, failing every weekend day, and the details end with the last
    // failed day, 29. Three people with only 1 and 2 kept apart count as 2, giving 1. Needing 2
    // when pairwise apart people count as 1 gives -1 and fails all 30 days.
    const MonthCase cases[] = {
        {"feasible", 3, 0, false, 1, 2, 2, {}, "Details:\r\n"},
        {"short on weekends", 2, 0, true, 1, 1, -1, kWeekendDays,
         "\r\nFAILED - Day =  29.  One person short for the following call types.\r\n   NIGHT"},
        // Kept apart pairwise, three people count as one and four as one, not 0 and -2.
        {"three kept apart", 3, 3, false, 1, 0, 0, {}, "Details:\r\n"},
        {"four kept apart", 4, 4, false, 1, 0, 0, {}, "Details:\r\n"},
        {"a pair kept apart among three", 3, 2, false, 1, 1, 1, {}, "Details:\r\n"},
        {"kept apart and short", 3, 3, false, 2, -1, -1, everyDay,
         "\r\nFAILED - Day =  30.  One person short for the following call types.\r\n   NIGHT"},
    };
    for (const MonthCase& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysisRig r;
        r.g.callType(Needing(NightCallType(1, "NIGHT"), c.needed));
        r.people(c.people, c.weekendsOff).allKeptApart(c.keptApart);
        r.load();

        auto a = AnalysePreSchedule(r.month());
        ASSERT_TRUE(a) << a.error().text;
        EXPECT_EQ(a->nPreScheduleExcess[2], c.weekdayExcess);
        EXPECT_EQ(a->nPreScheduleExcess[7], c.weekendExcess);
        // At the default setting, each day's text starts with a line break.
        EXPECT_EQ(a->dayText[2], "\r\n" + std::to_string(c.weekdayExcess) + " Excess people \r\n0 Request no call ");
        ASSERT_TRUE(a->failedDaysKnown);
        EXPECT_EQ(FailedDays(*a), c.failed);
        EXPECT_TRUE(a->txtDetails.starts_with("Details:\r\n"));
        EXPECT_TRUE(a->txtDetails.ends_with(c.details)) << a->txtDetails;
    }
}

TEST(AnalysePreSchedule, RequestNoCallIsCountedWhetherOrNotThePersonIsAvailable) {
    AnalysisRig r;
    r.g.callType(NightCallType(1, "NIGHT"));
    r.people(3);
    // Persons 1 and 3 ask for no call but stay available; person 2's vacation removes them.
    r.g.request(1, Date(2024, 9, 5), "1           ");  // Request no call: still available
    r.g.request(2, Date(2024, 9, 5), "4           ");  // Vacation
    r.g.request(3, Date(2024, 9, 5), "1           ");
    r.load();

    // On the 5th, 3 people minus 1 on vacation is 2 free; with 1 needed the excess is 1, and both
    // no-call requests still count.
    auto a = AnalysePreSchedule(r.month(), 0.9);
    ASSERT_TRUE(a) << a.error().text;
    // Two people free (the vacation takes one off), one needed; no leading line break at 0.9.
    EXPECT_EQ(a->dayText[5], "1 Excess people \r\n2 Request no call ");
    EXPECT_EQ(a->dayText[6], "2 Excess people \r\n0 Request no call ");
    // Since 1 September is in box 0, day 5 is in box 4.
    EXPECT_EQ(PreScheduleDayBox(r.store().monthGeometry.nFirstWeekday, 5), 4);
}

TEST(AnalysePreSchedule, DayAndNightModeKeepsTheSmallerExcess) {
    AnalysisRig r;
    r.g.dayAndNight();
    r.g.callType(NightCallType(1, "NIGHT")).callType(Needing(DayWorkType(2, "CLINIC"), 5));
    r.people(4);
    r.load();

    auto a = AnalysePreSchedule(r.month());
    ASSERT_TRUE(a) << a.error().text;
    // With 4 people, night needs 1 (excess 3) and CLINIC needs 5 (excess -1); the smaller one is
    // kept, so every day fails.
    EXPECT_EQ(a->dayText[3], "3 Excess night people\r\n0 Requests\r\n-1 Excess day people");
    EXPECT_EQ(a->nPreScheduleExcess[3], -1);
    EXPECT_EQ(FailedDays(*a).size(), 30u);
    EXPECT_NE(a->txtDetails.find("\r\nFAILED - Day =  3.  One person short for the following call types.\r\n   CLINIC"),
              std::string::npos);
}

TEST(AnalysePreSchedule, SubsetCallNobodyTakesFailsItsDays) {
    AnalysisRig r;
    auto sub = NightCallType(2, "SUB");
    sub.Subset = 1;
    // SUB is registered as a subset call, and every person lists only NIGHT, so nobody can take
    // SUB on any day.
    r.g.callType(NightCallType(1, "NIGHT")).callType(sub).subset(2, 1, 1);
    for (int id = 1; id <= 3; ++id) {
        GroupPerson p;
        p.id = id;
        p.name = std::string(1, static_cast<char>('A' + id - 1));
        p.settings[1] = PersonCallTypeSetting{1, 1, 31, 100};
        p.onlyListed = true;
        r.g.person(p);
    }
    r.load();

    auto a = AnalysePreSchedule(r.month());
    ASSERT_TRUE(a) << a.error().text;
    EXPECT_EQ(FailedDays(*a).size(), 30u);
    EXPECT_NE(a->txtDetails.find("\r\nFAILED - Day =  4.  No one available for subset call SUB."), std::string::npos)
        << a->txtDetails;
}

TEST(AnalysePreSchedule, WithoutCallTypesOnlyTheCountsAreMade) {
    AnalysisRig r;
    r.people(2);
    r.load();

    auto a = AnalysePreSchedule(r.month());
    ASSERT_TRUE(a) << a.error().text;
    // Without call types no day can be judged, so the failed-day array stays empty and only the
    // header of the details is written.
    EXPECT_FALSE(a->failedDaysKnown);
    EXPECT_TRUE(a->bPreScheduleFailedDay.empty());
    EXPECT_EQ(a->nPreScheduleExcess[10], 0);
    EXPECT_EQ(a->txtDetails, "Details:\r\n");
}

TEST(AnalysePreSchedule, LeavesTheRunInProgressAndTheStoreAsTheyWere) {
    AnalysisRig r;
    r.g.callType(NightCallType(1, "NIGHT")).callType(DayWorkType(2, "CLINIC"));
    r.people(3).keptApart(1, 2);
    r.g.request(1, Date(2024, 9, 9), "    1001    ");  // a fixed night call
    r.load();
    // The model is built and dumped before the analysis so the dump can show it comes back
    // unchanged.
    r.rig->build();
    const std::string model = DumpModel(r.month().model);
    DataStore& store = r.store();
    // These sentinel values in the store reveal whether the analysis overwrote or resized these
    // arrays.
    store.dCumStatsActive.redim({Bounds{0, 1}, Bounds{0, 1}, Bounds{0, 1}, Bounds{0, 1}}, 7.5);
    store.bNotSameDayOrNight.redim({Bounds{0, 0}, Bounds{0, 0}}, 0);
    const auto grid = store.sCheckEntryGrid;

    auto a = AnalysePreSchedule(r.month());
    ASSERT_TRUE(a) << a.error().text;
    EXPECT_EQ(DumpModel(r.month().model), model);
    EXPECT_EQ(store.dCumStatsActive(1, 1, 1, 1), 7.5);
    EXPECT_EQ(store.bNotSameDayOrNight.hi(0), 0);
    // Grid rows begin with the previous month's days, so day 9 of September is that row count plus
    // 9.
    EXPECT_EQ(store.sCheckEntryGrid(store.monthGeometry.nDaysInPrevMonth + 9, 1),
              grid(store.monthGeometry.nDaysInPrevMonth + 9, 1));
    EXPECT_EQ(store.nWorkMonth, 9);
}

TEST(PrepareAnalysisArrays, WithoutAssignmentsLeavesEverySlotClosedAndNoFixedAssignment) {
    AnalysisRig r;
    r.g.callType(NightCallType(1, "NIGHT"));
    r.people(2);
    r.g.request(1, Date(2024, 9, 9), "    1001    ");
    r.load();
    // 0 leaves assignments out and -1 applies them. Only -1 applies the fixed request 1001 on day
    // 9: the slot opens, the cube holds 1001, and the count still needed drops from 1 to 0. Both
    // settings clear the interactive-run flag.
    for (int withAssignments : {0, -1}) {
        SCOPED_TRACE(withAssignments);
        AnalysisScope scope(r.month());
        MonthSession& s = scope.session();
        ASSERT_TRUE(PrepareAnalysisArrays(s, withAssignments));
        EXPECT_EQ(s.bInteractiveRun, 0);
        const bool applied = withAssignments == -1;
        EXPECT_EQ(s.run.bSlotOpen(9, 1) != 0, applied);
        EXPECT_EQ(s.model.nScheduleCube(9, 1, 1) == 1001, applied);
        EXPECT_EQ(s.model.nScheduleCube(9, kSlotNeeded, 1), applied ? 0 : 1);
    }
}

}  // namespace
}  // namespace veltrano::test
