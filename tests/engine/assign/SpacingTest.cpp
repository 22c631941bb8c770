/*
 * Tests the spacing steps on a fresh 31-day SessionFixture month per case. AddSpacingPenalty
 * raises one cube cell of the cursor person by a level and logs it. AddSpacingAroundDay adds
 * automatic spacing within a person's interval. ApplySpacingAfterNightCall spreads penalties over
 * nights, weekends and incompatible types of the same day after a placement. SpacingViolationText
 * and LogSpacingViolation word and route the violation message. Cells are read back from
 * nScheduleCube and nSpacingLog and compared with fixed expected values.
 */
#include "engine/assign/Spacing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "engine/ProgressLog.h"

namespace veltrano {
namespace {

// With 31 days, spacing may write days -5..37, six days either side of the month, as the boundary
// test shows.
constexpr int kND = 31;
constexpr int kPerson = 1;
constexpr unsigned kType1Night = 0b01;  // type 1 night call, type 2 day work

// ---- AddSpacingPenalty ------------------------------------------------------------------------

TEST(AddSpacingPenalty, KeepsTheCellInItsBandAndBelowTheNextHeavierLevel) {
    struct Case {
        int old;
        int level;
        int expected;
    };
    // Each row is old cell, level, expected cell. Level 2 adds 78 to a free cell and again to 78.
    // Level 1 takes 0 to 203, yet takes 180 only to 202 and 300 only to 449, so the result stays
    // inside the old cell's band. Cells of 900 and above come back unchanged.
    const std::vector<Case> cases{
        {0, 2, 78},      {78, 2, 156},   {56, 3, 77},     // 84 would outweigh a call two days away
        {25, 4, 27},     {300, 1, 449},  {0, 1, 203},     {180, 2, 202},
        {-450, 1, -247},                                  // a reserved day stays reserved
        {450, 2, 528},   {500, 1, 703},  {703, 1, 899},   // "Request no call" band, never 900
        {520, 3, 527},   {480, 3, 508},
        {900, 1, 900},   {930, 4, 930},  {1003, 1, 1003}, // unavailable and assigned cells
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.old) + " + level " + std::to_string(c.level));
        test::SessionFixture f;
        f.shape(1, 1, kND, 1);
        f.setCursor(10, kPerson, 1);
        f.cube(12, kPerson, 1) = c.old;
        AddSpacingPenalty(f.session, 12, c.level, 1);
        EXPECT_EQ(f.cube(12, kPerson, 1), c.expected);
        // The log holds the written cell below 450, only the part above 450 for the 450..899 band,
        // and nothing at 900 or above. For example, old 500 at level 1 gives 703 and logs 253.
        const int logged = c.old >= 900 ? 0 : c.old < 450 ? c.expected : c.expected - 450;
        EXPECT_EQ(f.session.model.nSpacingLog(12, kPerson, 1), logged);
    }
}

TEST(AddSpacingPenalty, WritesOnlyNearTheMonthAndLogsOnlyItsDays) {
    struct Case {
        int day;
        bool changed;
        bool logged;
    };
    // Days -5 through kND + 6 are written, while -6 and kND + 7 are not. Only days 1..kND reach
    // the log, so day 0 is changed but never logged.
    const std::vector<Case> cases{
        {-6, false, false}, {-5, true, false}, {-3, true, false}, {0, true, false},  {1, true, true},
        {kND, true, true},  {kND + 1, true, false}, {kND + 6, true, false}, {kND + 7, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        test::SessionFixture f;
        f.shape(1, 1, kND, 1);
        f.setCursor(10, kPerson, 1);
        AddSpacingPenalty(f.session, c.day, 1, 1);
        EXPECT_EQ(f.cube(c.day, kPerson, 1), c.changed ? 203 : 0);
        if (c.day >= 1 && c.day <= kND) {
            EXPECT_EQ(f.session.model.nSpacingLog(c.day, kPerson, 1), c.logged ? 203 : 0);
        }
    }

    test::SessionFixture f;
    f.shape(1, 1, kND, 1);
    f.setCursor(10, kPerson, 1);
    // bSuppressSpacingLog keeps the change to the cell but skips the log entry.
    f.session.model.bSuppressSpacingLog = true;
    AddSpacingPenalty(f.session, 12, 2, 1);
    EXPECT_EQ(f.cube(12, kPerson, 1), 78);
    EXPECT_EQ(f.session.model.nSpacingLog(12, kPerson, 1), 0);
}

// ---- AddSpacingAroundDay ----------------------------------------------------------------------

TEST(AddSpacingAroundDay, AddsWithinThePersonsIntervalAndNeverCrossesALevel) {
    // Defaults: a free cell and a spacing value of 500 at 100 % share, which gives interval 5.
    // Distance is 1, the group has one type, and the slot needs one person. Each row changes only
    // what it names.
    struct Case {
        std::string name;
        int old = 0;
        int amount = 3;
        int share = 100;
        int spacingValue = 500;  // interval 5 at 100 %
        int groupCount = 1;
        bool placedType = true;
        int distance = 1;
        int autoSpaceLevel = 0;
        int needed = 1;
        int status = 0;
        int expected = 3;
    };
    // Worked rows: a 50 % share turns value 500 into interval 10, so distance 9 is inside it.
    // Automatic level 2 leaves 5 - 2 = 3, so distance 3 is not inside. Three types of a group
    // double the value to interval 10, while two types scale it by 1.5.
    const std::vector<Case> cases{
        {.name = "free cell"},
        {.name = "a free cell reaches at most 7", .old = 6, .expected = 7},
        {.name = "a cell of 8..27 reaches at most 27", .old = 26, .expected = 27},
        {.name = "band 1 likewise", .old = 456, .expected = 457},
        {.name = "an unavailable cell stays", .old = 920, .expected = 920},
        {.name = "0 % gives no interval", .share = 0, .expected = 0},
        {.name = "distance must lie below the interval", .distance = 5, .expected = 0},
        {.name = "interval over a share of 50 %", .share = 50, .distance = 9, .expected = 3},
        {.name = "interval less the level", .distance = 3, .autoSpaceLevel = 2, .expected = 0},
        {.name = "two types of a group: 1.5 times", .groupCount = 2, .distance = 6, .expected = 3},
        {.name = "1.5 times rounds halves to even", .spacingValue = 500 + 1, .groupCount = 2, .distance = 7,
         .expected = 0},  // 751.5 -> 752 -> interval 7
        {.name = "three types: twice", .groupCount = 3, .distance = 9, .expected = 3},
        {.name = "another type is not scaled", .groupCount = 3, .placedType = false, .distance = 5, .expected = 0},
        {.name = "a slot that needs nobody", .needed = 0, .expected = 0},
        {.name = "an open subset slot", .needed = 0, .status = 1, .expected = 3},
        {.name = "a claimed subset slot", .needed = 0, .status = 2, .expected = 3},
        {.name = "a settled subset slot", .needed = 0, .status = 3, .expected = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::SessionFixture f;
        f.shape(1, 2, kND, 1);
        const int type = c.placedType ? 1 : 2;
        f.setCursor(10, kPerson, 1);
        f.session.store.options.nAutoSpaceLevel = c.autoSpaceLevel;
        f.cube(kHeaderShareDay, kPerson, type) = c.share;
        f.attribute(12, kSlotAutoSpacing, type) = c.spacingValue;
        f.cube(12, kSlotNeeded, type) = c.needed;
        f.attribute(12, kSlotSubsetStatus, type) = c.status;
        f.cube(12, kPerson, type) = c.old;
        AddSpacingAroundDay(f.session, 12, c.amount, type, c.distance, c.groupCount);
        // A row expecting 0 on a non-zero cell means the cell is left exactly as it was.
        EXPECT_EQ(f.cube(12, kPerson, type), c.expected == 0 && c.old != 0 ? c.old : c.expected);
        // In every row the around-day step leaves the spacing log at 0.
        EXPECT_EQ(f.session.model.nSpacingLog(12, kPerson, type), 0);
    }
}

// ---- ApplySpacingAfterNightCall -----------------------------------------------------------------

// The cursor person's non-zero cells of one type on the spacing days.
std::map<int, int> PenaltiesOf(const test::SessionFixture& f, int type) {
    // Scans days -5..kND + 6, the full span spacing can reach.
    std::map<int, int> cells;
    for (int d = -5; d <= kND + 6; ++d)
        if (f.cube(d, kPerson, type) != 0) cells[d] = f.cube(d, kPerson, type);
    return cells;
}

class ApplySpacingTest : public ::testing::Test {
protected:
    // Type 1 is a night call, type 2 day work; automatic spacing off unless a test turns it on.
    void shape(int firstWeekday) {
        // Two people and two types, with bit 0 marking type 1 as the night call. Every weekend and
        // automatic option starts off, and one day off follows a night call.
        f.shape(2, 2, kND, firstWeekday, kType1Night);
        auto& o = f.session.store.options;
        o.bAutoSpace = false;
        o.bSpaceWEDay = false;
        o.bIncludeFridays = false;
        o.nSpaceWeekends = 0;
        o.nWESpacingOffset = 0;
        f.session.store.generalSettings.nDaysOffNightCall = 1;
    }
    void place(int day, int type) {
        f.setCursor(day, kPerson, type);
        // The placed cell gets the assigned marker 1000 + type before the step runs, so the step
        // sees the cursor cell as held.
        f.cube(day, kPerson, type) = 1000 + type;
        ApplySpacingAfterNightCall(f.session);
        f.cube(day, kPerson, type) = 0;  // leaves only the penalties to compare
    }

    test::SessionFixture f;
};

TEST_F(ApplySpacingTest, ANightCallSpacesTheNightsAroundIt) {
    shape(1);  // day 10 is a Tuesday, day 8 a Sunday
    // Two days off put 203 on the adjacent nights and 78 two nights away, the level 1 and level 2
    // values AddSpacingPenalty gives a free cell.
    f.session.store.generalSettings.nDaysOffNightCall = 2;
    place(10, 1);
    EXPECT_EQ(PenaltiesOf(f, 1), (std::map<int, int>{{8, 78}, {9, 203}, {11, 203}, {12, 78}}));
    EXPECT_TRUE(PenaltiesOf(f, 2).empty());

    shape(1);
    f.session.store.generalSettings.nDaysOffNightCall = 2;
    // With bSpaceWEDay on, the Sunday two days before also spaces the day-work type, while weekday
    // day work stays untouched.
    f.session.store.options.bSpaceWEDay = true;
    place(10, 1);
    EXPECT_EQ(PenaltiesOf(f, 2), (std::map<int, int>{{8, 78}}));  // weekend day work only
}

TEST_F(ApplySpacingTest, ASaturdayNightSpacesTheWeekendsAroundIt) {
    shape(2);  // day 6 is a Saturday
    auto& o = f.session.store.options;
    o.nSpaceWeekends = 1;
    o.bIncludeFridays = true;
    // With nSpaceWeekends 1 and Fridays included, a Saturday night spaces Friday to Sunday of the
    // weekends a week either side (days -2..0 and 12..14), plus the adjacent days 5 and 7.
    place(6, 1);
    EXPECT_EQ(PenaltiesOf(f, 1), (std::map<int, int>{{-2, 203},
                                                     {-1, 203},
                                                     {0, 203},
                                                     {5, 203},
                                                     {7, 203},
                                                     {12, 203},
                                                     {13, 203},
                                                     {14, 203}}));
    EXPECT_TRUE(PenaltiesOf(f, 2).empty());
}

TEST_F(ApplySpacingTest, TheWeekendOffsetSpacesUpToFourWeeks) {
    shape(6);  // day 2 is a Saturday
    f.session.store.generalSettings.nDaysOffNightCall = 2;
    // Offset 3 adds falling levels on the following Saturdays: 203 one week on, then 78, 28 and 8
    // at two, three and four weeks.
    f.session.store.options.nWESpacingOffset = 3;
    place(2, 1);
    const auto cells = PenaltiesOf(f, 1);
    EXPECT_EQ(cells.at(9), 203);
    EXPECT_EQ(cells.at(16), 78);
    EXPECT_EQ(cells.at(23), 28);
    EXPECT_EQ(cells.at(30), 8);
    EXPECT_EQ(cells.at(-5), 203);
    EXPECT_EQ(cells.at(1), 203);
    EXPECT_EQ(cells.at(4), 78);
}

TEST_F(ApplySpacingTest, WeekendDayWorkSpacedLikeNightCalls) {
    shape(2);  // day 6 Saturday, day 5 Friday
    f.session.store.options.bSpaceWEDay = true;
    f.session.store.options.bIncludeFridays = true;
    place(6, 2);
    // The Sunday for every type, the Friday for the night type, and the Saturdays a week away.
    EXPECT_EQ(PenaltiesOf(f, 1), (std::map<int, int>{{-1, 203}, {5, 203}, {7, 203}, {13, 203}}));
    EXPECT_EQ(PenaltiesOf(f, 2), (std::map<int, int>{{-1, 203}, {7, 203}, {13, 203}}));
}

TEST_F(ApplySpacingTest, NoDaysOffTurnsTheWeekendSpacingOff) {
    shape(2);
    f.session.store.generalSettings.nDaysOffNightCall = 0;
    f.session.store.options.nSpaceWeekends = 2;
    place(6, 1);
    // With no days off, the step zeroes nSpaceWeekends in the options themselves, so any later
    // placement also sees weekend spacing off.
    EXPECT_EQ(f.session.store.options.nSpaceWeekends, 0);
    EXPECT_TRUE(PenaltiesOf(f, 1).empty());
}

TEST_F(ApplySpacingTest, AutomaticSpacingReachesAsFarAsItsLevel) {
    shape(1);  // day 10 Tuesday, day 15 Sunday
    auto& o = f.session.store.options;
    o.bAutoSpace = true;
    o.nAutoSpaceLevel = 2;
    for (int d = kFirstModelDay; d <= kND + kDaysAfterMonth; ++d) f.attribute(d, kSlotAutoSpacing, 2) = 1000;
    place(10, 2);
    // Penalties fall 3, 2, 1 over distances 1 to 3 either side of the placement, and reach no
    // further.
    EXPECT_EQ(PenaltiesOf(f, 2), (std::map<int, int>{{7, 1}, {8, 2}, {9, 3}, {11, 3}, {12, 2}, {13, 1}}));

    place(15, 2);  // a Sunday also spaces the Sundays a week away
    const auto cells = PenaltiesOf(f, 2);
    EXPECT_EQ(cells.at(8), 5);  // 2 from the Tuesday, 3 a week before the Sunday
    EXPECT_EQ(cells.at(22), 3);
    // Day 29 is two weeks after the Sunday and gets nothing, so the repeat on Sundays reaches one
    // week only.
    EXPECT_EQ(cells.count(29), 0u);

    shape(1);
    f.session.store.options.bAutoSpace = true;
    for (int d = kFirstModelDay; d <= kND + kDaysAfterMonth; ++d) f.attribute(d, kSlotAutoSpacing, 2) = 1000;
    // A 0 % share gives no interval, so nothing is written anywhere.
    f.cube(kHeaderShareDay, kPerson, 2) = 0;
    place(10, 2);
    EXPECT_TRUE(PenaltiesOf(f, 2).empty());
}

TEST_F(ApplySpacingTest, AutomaticSpacingByGroupsWidensWithTheTypesAPersonMayStillTake) {
    shape(1);
    auto& o = f.session.store.options;
    o.bAutoSpace = true;
    o.nAutoSpaceLevel = 0;
    f.session.store.generalSettings.nEqualizeByGroups = 1;
    for (int d = kFirstModelDay; d <= kND + kDaysAfterMonth; ++d) {
        f.attribute(d, kSlotAutoSpacing, 2) = 400;  // interval 4, or 6 with two types of the group
        f.attribute(d, kSlotAutoSpacing, 1) = 400;
    }
    place(10, 2);
    auto cells = PenaltiesOf(f, 2);
    EXPECT_EQ(cells.count(15), 1u);  // distance 5 < 6
    EXPECT_EQ(cells.count(16), 0u);
    // The other type of the group is spaced too, by its own interval.
    cells = PenaltiesOf(f, 1);
    // Type 1 keeps its own interval of 4: day 13, at distance 3, is spaced and day 14 is not.
    EXPECT_EQ(cells.count(13), 1u);
    EXPECT_EQ(cells.count(14), 0u);

    shape(1);
    f.session.store.options.bAutoSpace = true;
    f.session.store.options.nAutoSpaceLevel = 0;
    f.session.store.generalSettings.nEqualizeByGroups = 1;
    for (int d = kFirstModelDay; d <= kND + kDaysAfterMonth; ++d) f.attribute(d, kSlotAutoSpacing, 2) = 400;
    f.session.model.bAvailCube(10, kPerson, 1) = 0;  // no longer open to the person: one type only
    place(10, 2);
    cells = PenaltiesOf(f, 2);
    // With one type left, the interval stays 4, so distance 3 (day 13) is spaced and distance 4
    // (day 14) is not.
    EXPECT_EQ(cells.count(13), 1u);
    EXPECT_EQ(cells.count(14), 0u);
}

TEST_F(ApplySpacingTest, DayAndNightModeMarksTheIncompatibleTypesOfTheDay) {
    // Types 1 and 3 night calls, 2 and 4 day work; 1 and 2 may go together on one day.
    struct Case {
        std::string name;
        int placed;
        int editMode;
        std::map<int, int> before;    // type -> cell on the placement day
        std::map<int, int> after;
        std::vector<int> marked;
    };
    // Worked rows: night type 1 drops compatible day work type 2 from 0 to -450 and raises
    // incompatible type 4 from 0 to 450 with a mark. Cells at 900 or above are only marked, a cell
    // already at 600 is marked without being raised, and edit mode changes nothing.
    const std::vector<Case> cases{
        {"a night call lowers the compatible day work and marks the other", 1, 0,
         {{2, 0}, {4, 0}}, {{2, -450}, {4, 450}}, {4}},
        {"a night call leaves unavailable day work", 1, 0, {{2, 920}, {4, 910}}, {{2, 920}, {4, 910}}, {4}},
        {"day work marks the incompatible night", 2, 0, {{1, 0}, {3, 100}}, {{1, 0}, {3, 550}}, {3}},
        {"a cell already in band 1 is marked, not raised", 2, 0, {{3, 600}}, {{3, 600}}, {3}},
        {"nothing while a month is edited", 1, 1, {{2, 0}, {4, 0}}, {{2, 0}, {4, 0}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        f.shape(2, 4, kND, 1, 0b0101);
        // Every pair is made incompatible except (2, 1).
        f.store.bCompatible.fill(0);
        f.store.bCompatible(2, 1) = 1;
        f.session.store.options.bAutoSpace = false;
        // Days off and automatic spacing are off, so only the day-and-night step writes.
        f.session.store.generalSettings.nDaysOffNightCall = 0;
        f.session.store.generalSettings.nDayAndNight = 1;
        f.session.nEditMode = c.editMode;
        for (const auto& [type, v] : c.before) f.cube(10, kPerson, type) = v;
        f.setCursor(10, kPerson, c.placed);
        ApplySpacingAfterNightCall(f.session);
        for (const auto& [type, v] : c.after) EXPECT_EQ(f.cube(10, kPerson, type), v) << "type " << type;
        for (int type = 1; type <= 4; ++type) {
            const bool expected = std::find(c.marked.begin(), c.marked.end(), type) != c.marked.end();
            EXPECT_EQ(f.session.run.bDayNightMark(10, kPerson, type) != 0, expected) << "type " << type;
        }
    }
}

// ---- LogSpacingViolation ----------------------------------------------------------------------

class RecordingSink : public ProgressSink {
public:
    std::vector<std::string> lines;
    // Collects each shown line, so the test can tell whether the progress log was written.
    void appendAndShow(const std::string& line) override { lines.push_back(line); }
    void clear() override { lines.clear(); }
    void endOfRun() override {}
    int lineCount() const override { return static_cast<int>(lines.size()); }
};

TEST(LogSpacingViolation, WordsThePenaltyWithFixedWidthFillers) {
    struct Case {
        int penalty;
        int day;
        bool includeFridays;
        std::string expected;
    };
    // A month whose 1st is a Sunday: days 14 and -1 are Saturdays... day 14 is a Saturday, 15 a Sunday.
    const std::string tail = "    Person 1    Type 1";
    // Penalty 203 is worded as back-to-back, 78 as two days apart, 28 as three and 8 as four. With
    // Fridays included, 28 gains "or weekends", and a penalty of 7 names no rule.
    const std::vector<Case> cases{
        {120, 15, false, "Rule violation - Call two days or weekends apart           Day =  15" + tail},
        {203, 10, false, "Rule violation - Back to back call                      Day =  10" + tail},
        {450, 14, false, "Rule violation - Back to back (day or weekend) call     Day =  14" + tail},
        {78, 10, false, "Rule violation - Call two days apart                       Day =  10" + tail},
        {28, 13, false, "Rule violation - Call three days apart                     Day =  13" + tail},
        {28, 13, true, "Rule violation - Call three days or weekends apart         Day =  13" + tail},
        {8, 10, false, "Rule violation - Call four days apart                      Day =  10" + tail},
        {77, -2, false, "Rule violation - Call three days apart                     Day = -2" + tail},
        {7, 10, false, "Rule violation -     Day =  10" + tail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        test::SessionFixture f;
        f.shape(1, 1, kND, 1);
        f.session.store.options.bIncludeFridays = c.includeFridays;
        f.setCursor(c.day, kPerson, 1);
        EXPECT_EQ(SpacingViolationText(f.session, c.penalty, c.day, 1), c.expected);
    }
}

TEST(LogSpacingViolation, GoesToTheListAlwaysAndToTheProgressLogOnlyInInteractiveRuns) {
    // -1 sends the text to the sink and 0 does not. The violations list gets it either way,
    // appended after the entry already there.
    for (const int interactive : {-1, 0}) {
        SCOPED_TRACE(interactive);
        test::SessionFixture f;
        f.shape(1, 1, kND, 1);
        RecordingSink sink;
        f.session.showProgress = ProgressTo(sink);
        f.session.bInteractiveRun = interactive;
        f.session.run.sViolations = {"set-up message"};
        f.setCursor(10, kPerson, 1);
        LogSpacingViolation(f.session, 203, 10, 1);
        const std::string text = SpacingViolationText(f.session, 203, 10, 1);
        EXPECT_EQ(f.session.run.sViolations, (std::vector<std::string>{"set-up message", text}));
        EXPECT_EQ(sink.lines, interactive ? std::vector<std::string>{text} : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace veltrano
