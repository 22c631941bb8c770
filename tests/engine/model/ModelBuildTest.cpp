/*
 * Checks what building the model makes of a store assembled in code. Each test fills a
 * GroupBuilder with call types, people, holidays, ranges and requests, loads it, wraps the store
 * in a SessionRig and calls build. It then reads the result through cell, attr and avail by model
 * day, slot and call type: slots 1..NP are the people, later slots carry per-day attributes, and
 * header days hold per-person settings such as maximum days and share. ExpectBuildInvariants
 * checks rules that hold after any build, and two tests call ApplyMaximumDaysRule and
 * SetActiveEqualCodes directly, without a build.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/ModelTestSupport.h"
#include "store/requests/RequestGrid.h"
#include "support/TestRows.h"

namespace veltrano::test {
namespace {

// September 2024 starts on a Sunday and has 30 days; August has 31, so the window is -26..57
// (August 5 .. October 27).
constexpr int kYear = 2024;
constexpr int kMonth = 9;
// Model day d is the month's d-th day; day 0 is the previous month's last day and days past kND
// run into the next month, so the previous month's 5th is 5 - 31 = -26 and the next month's 27th
// is 30 + 27 = 57.
constexpr int kND = 30;

// Only id and name are set; every other field keeps its default, so callers add settings, active
// days and temporary ranges where a test needs them.
GroupPerson Person(int id, const std::string& name) {
    GroupPerson p;
    p.id = id;
    p.name = name;
    return p;
}

// Every person cell of the window is 930 exactly where its availability is false, and 0 elsewhere.
void ExpectBuildInvariants(const SessionRig& rig) {
    const auto& m = rig.session.model;
    for (int c = 1; c <= m.NCT; ++c) {
        for (int d = kFirstModelDay; d <= m.lastWindowDay(); ++d) {
            for (int p = 1; p <= m.NP; ++p) {
                const int cell = rig.cell(d, p, c);
                EXPECT_EQ(cell, rig.avail(d, p, c) ? 0 : 930) << "d" << d << " p" << p << " c" << c;
            }
            EXPECT_FALSE(rig.avail(d, 0, c));
            EXPECT_EQ(rig.attr(d, kSlotUnused, c), 0);
            // Need and optional demand are only pinned here on non-working days; their working-day
            // values depend on the call type and are checked in each test.
            if (rig.attr(d, kSlotWorks, c) != 1) {
                EXPECT_EQ(rig.cell(d, kSlotNeeded, c), 0) << "d" << d << " c" << c;
                EXPECT_EQ(rig.attr(d, kSlotOptionalDemand, c), 0);
                EXPECT_EQ(rig.attr(d, kSlotOptionalAsBuilt, c), 0);
            }
        }
        // These days lie outside this month's window but are still read, so they must be closed
        // for person 0 as well as for every person.
        for (int d = m.lastWindowDay() + 1; d <= kMaxLastModelDay; ++d)
            for (int p = 0; p <= m.NP; ++p) EXPECT_FALSE(rig.avail(d, p, c));
    }
}

TEST(ModelBuild, CallTypeAttributesFollowTheStoredTypeAndTheCalendar) {
    GroupBuilder g(kYear, kMonth);
    auto night = NightCallType(1, "NIGHT");
    night.CWNumP = 2;
    night.CWMinNumP = 1;
    night.Group = 3;
    night.Priority = 5;
    night.AcSat = 0;
    night.AcHol = 0;
    auto manual = DayWorkType(2, "MANUAL");
    manual.ByAssignmentOnly = 1;
    auto sub = DayWorkType(3, "SUB");
    sub.Subset = 1;
    g.callType(night).callType(manual).callType(sub);
    g.person(Person(11, "ANN")).person(Person(12, "BOB"));
    g.holiday(Date(2024, 9, 2));
    g.load();

    SessionRig rig(g.store());
    rig.build();
    const auto& m = rig.session.model;
    ASSERT_EQ(m.NP, 2);
    ASSERT_EQ(m.NCT, 3);
    ASSERT_EQ(m.ND, kND);
    // The slot dimension ends at NP plus 16 attribute slots: 2 + 16 = 18 here, and 0 + 16 = 16 in
    // the month without people.
    EXPECT_EQ(m.nScheduleCube.hi(1), 2 + 16);

    // Weekday attributes count Sunday as 1 and Monday as 2, and they hold for days of the previous
    // and next months as well as this one.
    EXPECT_EQ(rig.attr(-26, kSlotWeekday, 1), 2);  // a Monday
    EXPECT_EQ(rig.attr(1, kSlotWeekday, 1), 1);    // the 1st, a Sunday
    EXPECT_EQ(rig.attr(57, kSlotWeekday, 1), 1);   // October 27, a Sunday
    // Header day kHeaderIdDay holds the call type's id in slot 0 and each person's id in that
    // person's slot, so MANUAL gives 2 and ANN and BOB give 11 and 12.
    EXPECT_EQ(rig.cell(kHeaderIdDay, 0, 2), 2);
    EXPECT_EQ(rig.cell(kHeaderIdDay, 1, 3), 11);
    EXPECT_EQ(rig.cell(kHeaderIdDay, 2, 3), 12);

    struct Case {
        int day;
        int works, needed, optional, holiday;
    };
    // On an ordinary working day NIGHT, with CWNumP 2 and CWMinNumP 1, needs 2 and has optional
    // demand 1. A Saturday or holiday whose Ac flag is 0 is not worked, and only the holiday sets
    // kSlotHoliday.
    const Case nightCases[] = {
        {3, 1, 2, 1, 0},  // a Tuesday
        {7, 0, 0, 0, 0},  // a Saturday, AcSat 0
        {2, 0, 0, 0, 1},  // the holiday, AcHol 0
        {-26, 1, 2, 1, 0},
        {57, 1, 2, 1, 0},
    };
    for (const auto& c : nightCases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(rig.attr(c.day, kSlotWorks, 1), c.works);
        EXPECT_EQ(rig.cell(c.day, kSlotNeeded, 1), c.needed);
        EXPECT_EQ(rig.attr(c.day, kSlotOptionalDemand, 1), c.optional);
        // Right after a build the as-built optional count equals the optional demand.
        EXPECT_EQ(rig.attr(c.day, kSlotOptionalAsBuilt, 1), c.optional);
        EXPECT_EQ(rig.attr(c.day, kSlotHoliday, 1), c.holiday);
        // Night, group and priority are written on every case day, including the Saturday and the
        // holiday that NIGHT does not work.
        EXPECT_EQ(rig.attr(c.day, kSlotNight, 1), 1);
        EXPECT_EQ(rig.attr(c.day, kSlotGroup, 1), 3);
        EXPECT_EQ(rig.attr(c.day, kSlotPriority, 1), 5);
    }
    // By-assignment-only and subset types need nobody on their working days.
    EXPECT_EQ(rig.cell(3, kSlotNeeded, 2), 0);
    EXPECT_EQ(rig.attr(3, kSlotByAssignmentOnly, 2), 1);
    EXPECT_EQ(rig.attr(3, kSlotNight, 2), 0);
    EXPECT_EQ(rig.cell(3, kSlotNeeded, 3), 0);
    EXPECT_EQ(rig.attr(3, kSlotSubsetStatus, 3), 2);  // no subset record: may be given now
    // One active type with Subset set turns bSubsetsInUse on, and bSubsetCallType gives 1 only for
    // such types.
    EXPECT_TRUE(m.bSubsetsInUse);
    EXPECT_EQ(m.bSubsetCallType(3), 1);
    EXPECT_EQ(m.bSubsetCallType(1), 0);
    // Header days of the slot 0 and attribute slots stay 0.
    for (int s = 0; s <= 2 + 16; ++s) {
        // Slots 1 and 2 are ANN and BOB and hold their own maximum days, so only slot 0 and the
        // attribute slots 3..18 must stay 0.
        if (s == 0 || s > 2) {
            EXPECT_EQ(rig.cell(kHeaderMaxDaysDay, s, 1), 0);
        }
    }
    ExpectBuildInvariants(rig);
}

TEST(ModelBuild, HolidaysAreMarkedOnlyInsideTheWindow) {
    // kNone marks a holiday date outside the window, which must mark no day.
    constexpr int kNone = -99;
    struct Case {
        Ymd date;
        int modelDay;
    };
    // The cases sit on both sides of each window edge: the previous month's 4th would be day -27,
    // and the next month's 28th would be day 58.
    const Case cases[] = {
        {Date(2024, 8, 5), -26},  // the 5th of a 31-day previous month
        {Date(2024, 8, 4), kNone},
        {Date(2024, 8, 31), 0},
        {Date(2024, 9, 15), 15},
        {Date(2024, 10, 27), 57},  // the next month's 27th
        {Date(2024, 10, 28), kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.date.month) + "/" + std::to_string(c.date.day));
        // Each case builds its own store so it holds exactly one holiday, and the expected set is
        // either empty or that one day.
        GroupBuilder g(kYear, kMonth);
        g.callType(NightCallType(1, "NIGHT")).person(Person(1, "ANN")).holiday(c.date);
        g.load();
        SessionRig rig(g.store());
        rig.build();
        std::set<int> marked;
        for (int d = kFirstModelDay; d <= 57; ++d)
            if (rig.attr(d, kSlotHoliday, 1) == 1) marked.insert(d);
        EXPECT_EQ(marked, c.modelDay == kNone ? std::set<int>{} : std::set<int>{c.modelDay});
    }
}

TEST(ModelBuild, PeopleAreOpenOrBlockedByTheirSettings) {
    GroupBuilder g(kYear, kMonth);
    g.callType(NightCallType(1, "NIGHT")).callType(DayWorkType(2, "DAY"));
    GroupPerson ann = Person(1, "ANN");
    // ANN's NIGHT row carries maximum days 4 and share 80, which reappear in the header days; she
    // has no DAY row and gets the defaults 100, 100 and 100 there, with the whole window open.
    ann.settings[1] = {1, 1, 4, 80};
    GroupPerson bob = Person(2, "BOB");
    bob.settings[2] = {2, 0, 5, 40};  // does not take DAY
    GroupPerson cid = Person(3, "CID");
    cid.settings[1] = {1, 1, 31, 100};
    cid.onlyListed = true;  // no row at all for DAY
    GroupPerson dee = Person(4, "DEE");
    dee.temporary = "Y";
    GroupPerson eve = Person(5, "EVE");
    eve.temporary = "X";
    g.person(ann).person(bob).person(cid).person(dee).person(eve);
    // Both temporary people get the same range from the 10th to the 12th; only DEE, marked "Y", is
    // opened on those days, while EVE's "X" keeps every day closed.
    g.personRange(4, Date(2024, 9, 10), Date(2024, 9, 12));
    g.personRange(5, Date(2024, 9, 10), Date(2024, 9, 12));
    g.load();

    SessionRig rig(g.store());
    rig.build();
    ExpectBuildInvariants(rig);

    // Active people are ordered by name: ANN 1, BOB 2, CID 3, DEE 4, EVE 5.
    struct Case {
        int p, c;
        int openFrom, openTo;  // open window days (openFrom > openTo: never open)
        int maxDays, share, subsetDays;
    };
    const Case cases[] = {
        {1, 1, -26, 57, 4, 80, 4},
        {1, 2, -26, 57, 100, 100, 100},
        {2, 2, 1, 0, 100, 40, 0},   // not taking the type
        {3, 2, 1, 0, 100, 0, 0},    // no setting row
        {4, 1, 10, 12, 100, 100, 100},
        {5, 1, 1, 0, 100, 100, 100},  // neither N nor Y: never opened
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("p" + std::to_string(c.p) + " c" + std::to_string(c.c));
        for (int d = kFirstModelDay; d <= 57; ++d)
            EXPECT_EQ(rig.avail(d, c.p, c.c), d >= c.openFrom && d <= c.openTo) << "day " << d;
        // Header days kHeaderMaxDaysDay, kHeaderShareDay and kHeaderSubsetDaysDay hold one value
        // per person and call type. BOB's row that does not take DAY shows maximum days 100 with
        // its stored share 40, CID's missing row under onlyListed shows share 0, and both have
        // subset days 0.
        EXPECT_EQ(rig.cell(kHeaderMaxDaysDay, c.p, c.c), c.maxDays);
        EXPECT_EQ(rig.cell(kHeaderShareDay, c.p, c.c), c.share);
        EXPECT_EQ(rig.cell(kHeaderSubsetDaysDay, c.p, c.c), c.subsetDays);
    }
}

TEST(ModelBuild, MaximumDaysRuleTable) {
    struct Case {
        int m, nd;
        bool interactive;
        int increase;
        int days;
        bool noted;
    };
    // The cases pin the rule. A maximum of 0 stays 0, and m at or above nd gives 100 with no note.
    // A non-interactive run or an increase of 0 keeps m. Otherwise m + increase is used and noted,
    // and it becomes 100 once it reaches nd: 27 + 2 = 29 stays 29, while 28 + 2 = 30 and 3 + 31 =
    // 34 both give 100.
    const Case cases[] = {
        {3, 30, true, 2, 5, true},     {3, 30, true, 31, 100, true}, {3, 30, false, 2, 3, false},
        {30, 30, true, 2, 100, false}, {31, 30, true, 0, 100, false}, {0, 30, true, 2, 0, false},
        {27, 30, true, 2, 29, true},   {28, 30, true, 2, 100, true},  {3, 30, true, 0, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("m " + std::to_string(c.m) + " inc " + std::to_string(c.increase));
        const MaximumDays r = ApplyMaximumDaysRule(c.m, c.nd, c.interactive, c.increase);
        EXPECT_EQ(r.days, c.days);
        EXPECT_EQ(r.increased, c.noted);
    }
}

TEST(ModelBuild, IncreasedMaximumDaysAreReportedOncePerInteractiveBuild) {
    GroupBuilder g(kYear, kMonth);
    g.callType(NightCallType(1, "NIGHT")).callType(DayWorkType(2, "DAY"));
    GroupPerson ann = Person(1, "ANN");
    ann.settings[1] = {1, 1, 3, 100};
    ann.settings[2] = {2, 1, 0, 100};
    GroupPerson bob = Person(2, "BOB");
    bob.settings[1] = {1, 1, 4, 100};
    g.person(ann).person(bob);
    g.load();
    // The option is set on the already loaded store and is read by each build that follows,
    // including the quiet one.
    g.store().options.nIncreaseMaxDays = 2;

    SessionRig rig(g.store());
    // -1 makes this run interactive; the second rig keeps its default flag and gets no increase.
    rig.session.bInteractiveRun = -1;
    rig.build();
    // ANN's NIGHT maximum becomes 3 + 2 = 5 and her subset days follow, her DAY maximum of 0 stays
    // 0, and BOB's becomes 4 + 2 = 6.
    EXPECT_EQ(rig.cell(kHeaderMaxDaysDay, 1, 1), 5);
    EXPECT_EQ(rig.cell(kHeaderSubsetDaysDay, 1, 1), 5);
    EXPECT_EQ(rig.cell(kHeaderMaxDaysDay, 1, 2), 0);
    EXPECT_EQ(rig.cell(kHeaderMaxDaysDay, 2, 1), 6);
    // Two people are raised but the message appears once, both in the model's setup messages and
    // in the rig's progress output.
    const std::vector<std::string> expected{"Rule Violation - Non-zero maximum days increased by 2 days"};
    EXPECT_EQ(rig.session.model.sSetupMessages, expected);
    EXPECT_EQ(rig.progress, expected);

    SessionRig quiet(g.store());
    quiet.build();
    EXPECT_EQ(quiet.cell(kHeaderMaxDaysDay, 1, 1), 3);
    EXPECT_TRUE(quiet.session.model.sSetupMessages.empty());
    EXPECT_TRUE(quiet.progress.empty());
}

TEST(ModelBuild, TemporaryRangesOpenTheirDaysAndSetTheMaximumDaysEvenForOneDay) {
    GroupBuilder g(kYear, kMonth);
    g.callType(NightCallType(1, "NIGHT"));
    GroupPerson one = Person(1, "A ONE");
    one.temporary = "Y";
    one.settings[1] = {1, 1, 3, 100};
    GroupPerson two = Person(2, "B TWO");
    two.temporary = "Y";
    two.settings[1] = {1, 1, 3, 100};
    GroupPerson late = Person(3, "C LATE");
    late.temporary = "Y";
    late.settings[1] = {1, 1, 3, 100};
    g.person(one).person(two).person(late);
    g.personRange(1, Date(2024, 9, 20), Date(2024, 9, 20));
    g.personRange(2, Date(2024, 9, 18), Date(2024, 9, 22));
    g.personRange(2, Date(2024, 10, 20), Date(2024, 11, 20));  // runs past the window's end
    g.personRange(3, Date(2024, 7, 1), Date(2024, 8, 4));      // ends the day before the window
    g.load();
    // With an increase of 1, each temporary person's NIGHT maximum of 3 becomes 4 once part of its
    // range falls in the window.
    g.store().options.nIncreaseMaxDays = 1;

    SessionRig rig(g.store());
    rig.session.bInteractiveRun = -1;
    rig.build();
    // One day open, and the rule applies to it like to a longer range.
    for (int d = kFirstModelDay; d <= 57; ++d) EXPECT_EQ(rig.avail(d, 1, 1), d == 20) << d;
    EXPECT_EQ(rig.cell(kHeaderMaxDaysDay, 1, 1), 4);
    EXPECT_EQ(rig.cell(kHeaderSubsetDaysDay, 1, 1), 4);
    // TWO's second range starts on the next month's 20th, day 30 + 20 = 50, and is cut at the
    // window's last day, 57.
    for (int d = kFirstModelDay; d <= 57; ++d)
        EXPECT_EQ(rig.avail(d, 2, 1), (d >= 18 && d <= 22) || (d >= 50 && d <= 57)) << d;
    EXPECT_EQ(rig.cell(kHeaderMaxDaysDay, 2, 1), 4);
    // LATE's range ends on day -27, so no day opens and the header shows 100 rather than 3 + 1.
    for (int d = kFirstModelDay; d <= 57; ++d) EXPECT_FALSE(rig.avail(d, 3, 1)) << d;
    EXPECT_EQ(rig.cell(kHeaderMaxDaysDay, 3, 1), 100);
    ExpectBuildInvariants(rig);
}

TEST(ModelBuild, InactiveWeekdaysAndHolidaysAreBlockedUnlessAFixedAssignmentSparesThem) {
    // Active_Holiday_Inactive_Day decides whether a holiday that falls on an inactive weekday
    // opens: with "Y" ANN's holiday Monday, day 2, is open, and with "N" it stays closed.
    for (const std::string holidayInactiveDay : {"N", "Y"}) {
        SCOPED_TRACE("Active_Holiday_Inactive_Day " + holidayInactiveDay);
        GroupBuilder g(kYear, kMonth);
        g.callType(NightCallType(1, "NIGHT")).callType(DayWorkType(2, "DAY"));
        GroupPerson ann = Person(1, "ANN");
        ann.activeDays[1] = "N";  // Mondays
        ann.activeHolidayInactiveDay = holidayInactiveDay;
        GroupPerson bob = Person(2, "BOB");
        bob.activeHolidays = "N";
        g.person(ann).person(bob);
        g.holiday(Date(2024, 9, 2));   // a Monday
        g.holiday(Date(2024, 9, 18));  // a Wednesday
        g.request(1, Date(2024, 9, 9), "    1001    ");  // ANN fixed on NIGHT on a Monday
        g.load();

        SessionRig rig(g.store());
        rig.build();
        ExpectBuildInvariants(rig);
        const bool holidayMondayOpen = holidayInactiveDay != "N";
        struct Case {
            int day, p, c;
            bool open;
        };
        // Only the fixed request's own type and day are spared. ANN's other Mondays, her Mondays
        // in the previous month and her DAY slot on the 9th stay closed, and BOB's inactive
        // holidays close every type on days 2 and 18.
        const Case cases[] = {
            {9, 1, 1, true},    // spared by the fixed assignment
            {9, 1, 2, false},   // the other type is not spared
            {16, 1, 1, false},  // another Monday
            {-19, 1, 2, false}, // a Monday of August
            {2, 1, 1, holidayMondayOpen},
            {3, 1, 1, true},
            {18, 1, 1, true},
            {18, 2, 1, false},  // BOB is inactive on holidays
            {2, 2, 2, false},
            {9, 2, 1, true},
        };
        for (const auto& c : cases) EXPECT_EQ(rig.avail(c.day, c.p, c.c), c.open) << c.day << " " << c.p << " " << c.c;
    }
}

TEST(ModelBuild, TimeLimitedTypesWorkOnlyInsideTheirRanges) {
    GroupBuilder g(kYear, kMonth);
    auto early = NightCallType(1, "EARLY");
    early.TimeLimited = 1;
    auto week = DayWorkType(2, "WEEK");
    week.TimeLimited = 1;
    week.AcHol = 0;
    g.callType(early).callType(week).person(Person(1, "ANN"));
    g.callTypeRange(1, Date(2024, 8, 1), Date(2024, 8, 4));  // ends the day before the window
    g.callTypeRange(2, Date(2024, 9, 1), Date(2024, 9, 7));
    // The two WEEK ranges overlap on the 5th to the 7th and together cover days 1..9. Because
    // AcHol is 0, the holiday on day 2 is still not worked, and each worked day needs 1.
    g.callTypeRange(2, Date(2024, 9, 5), Date(2024, 9, 9));  // overlapping
    g.holiday(Date(2024, 9, 2));
    g.load();

    SessionRig rig(g.store());
    rig.build();
    for (int d = kFirstModelDay; d <= 57; ++d) {
        SCOPED_TRACE(d);
        // EARLY's only range ends on day -27, before the window, so it neither works nor needs
        // anyone on any window day.
        EXPECT_EQ(rig.attr(d, kSlotWorks, 1), 0);
        EXPECT_EQ(rig.cell(d, kSlotNeeded, 1), 0);
        const bool works = d >= 1 && d <= 9 && d != 2;
        EXPECT_EQ(rig.attr(d, kSlotWorks, 2), works ? 1 : 0);
        EXPECT_EQ(rig.cell(d, kSlotNeeded, 2), works ? 1 : 0);
    }
    ExpectBuildInvariants(rig);
}

TEST(ModelBuild, SubsetTypesLoseTheirLinksAndStoredSubsetRowsAreKept) {
    GroupBuilder g(kYear, kMonth);
    auto parent = NightCallType(1, "PARENT");
    parent.LMon = 3;  // links to the subset type are cleared
    parent.LTue = 1;
    auto office = DayWorkType(2, "OFFICE");
    office.Subset = 1;
    office.LWed = 2;  // an office call keeps its links to itself
    office.LThu = 1;
    auto sub = DayWorkType(3, "SUB");
    sub.Subset = 1;
    sub.LFri = 1;
    auto lone = DayWorkType(4, "LONE");
    lone.Subset = 1;
    g.callType(parent).callType(office).callType(sub).callType(lone).person(Person(1, "ANN"));
    g.subset(3, 0, 1).subset(3, 1, 1);  // a record and its parent
    g.subset(2, 0, 11).subset(2, 1, 11);
    g.subset(99, 1, 1);  // names no call type
    g.load();

    SessionRig rig(g.store());
    rig.build();
    // Build edits the store's active call type grid in place. In the checks, a link between two
    // different types, either of which is a subset type, is set to 0, while a type's links to
    // itself stay.
    const auto& grid = g.store().sActiveCallTypeGrid;
    EXPECT_EQ(grid(1).LMon, 0);
    EXPECT_EQ(grid(1).LTue, 1);
    EXPECT_EQ(grid(2).LWed, 2);
    EXPECT_EQ(grid(2).LThu, 0);
    EXPECT_EQ(grid(3).LFri, 0);
    // Status 1 with a parent, 2 without a record; the parent is marked on its working days.
    EXPECT_EQ(rig.attr(5, kSlotSubsetStatus, 3), 1);
    EXPECT_EQ(rig.attr(5, kSlotSubsetStatus, 2), 1);
    EXPECT_EQ(rig.attr(5, kSlotSubsetStatus, 4), 2);
    EXPECT_EQ(rig.attr(5, kSlotParentOfSubsets, 1), 1);
    EXPECT_EQ(rig.attr(5, kSlotParentOfSubsets, 3), 0);
    // The subset row naming a call type that does not exist stays in the Subsets table after the
    // build.
    EXPECT_EQ(Count(g.store().dbMain, "SELECT COUNT(*) FROM Subsets WHERE SubsetCallID = 99"), 1);
}

TEST(ModelBuild, TodaysBackLinksAreCutOnlyInInteractiveRuns) {
    GroupBuilder g(kYear, kMonth);
    auto chain = NightCallType(1, "CHAIN");
    // With fields 13 to 19 at 1, the checks find back and forward links set on every window day
    // except the cut one.
    for (int f = 13; f <= 19; ++f) chain.setField(f, 1);
    g.callType(chain).person(Person(1, "ANN"));
    g.load();

    constexpr int kNone = -99;
    struct Case {
        Ymd today;
        int interactive;
        int cutDay;
    };
    // Today is mapped to a model day, and its back link is cut only in an interactive run and only
    // for days -4..56. The previous month's 27th is 27 - 31 = -4 and is cut, while its 26th, -5,
    // is not; the next month's 26th, 30 + 26 = 56, is cut, while its 27th, 57, is not.
    const Case cases[] = {
        {Date(2024, 9, 10), -1, 10},
        {Date(2024, 9, 10), 0, kNone},
        {Date(2024, 8, 27), -1, -4},  // the first day later than six days before the month
        {Date(2024, 8, 26), -1, kNone},
        {Date(2024, 10, 26), -1, 56},
        {Date(2024, 10, 27), -1, kNone},
        {Date(2023, 1, 1), -1, kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.today.month) + "/" + std::to_string(c.today.day));
        // The rig takes the clock time as its second argument, here 9:00 on the case's date, so
        // each case sees a different today.
        SessionRig rig(g.store(), DateTime{c.today, 9, 0, 0});
        rig.session.bInteractiveRun = c.interactive;
        rig.build();
        // Starting at -25 lets the forward check begin at the window's first day, -26; forward
        // links stay set whatever today is.
        for (int d = -25; d <= 57; ++d) {
            EXPECT_EQ(rig.attr(d, kSlotLinkBack, 1), d == c.cutDay ? 0 : 1) << d;
            EXPECT_EQ(rig.attr(d - 1, kSlotLinkForward, 1), 1) << d;
        }
    }
}

TEST(ModelBuild, RebuildingGivesTheSameModelAndWritesNothing) {
    GroupBuilder g(kYear, kMonth);
    auto night = NightCallType(1, "NIGHT");
    night.LSat = 2;
    g.callType(night).callType(DayWorkType(2, "DAY"));
    GroupPerson ann = Person(1, "ANN");
    ann.activeDays[3] = "N";
    g.person(ann).person(Person(2, "BOB"));
    g.holiday(Date(2024, 9, 2));
    g.request(2, Date(2024, 9, 4), "3           ");
    g.load();

    Db& db = g.store().dbMain;
    // total_changes() counts the rows changed on the connection, so an unchanged count shows that
    // building wrote nothing to the main database.
    const auto changesBefore = Count(db, "SELECT total_changes()");
    SessionRig rig(g.store());
    rig.build();
    const std::string first = DumpModel(rig.session.model);
    // Poking a cell between the two builds shows that a build rewrites the whole cube rather than
    // keeping earlier contents.
    rig.session.model.nScheduleCube(5, 1, 1) = 77;
    rig.build();
    EXPECT_EQ(DumpModel(rig.session.model), first);
    EXPECT_EQ(Count(db, "SELECT total_changes()"), changesBefore);
}

TEST(ModelBuild, AMonthWithoutActivePeopleStillBuildsEveryAttribute) {
    GroupBuilder g(2025, 2);  // 28 days: the window is -26..55
    g.callType(NightCallType(1, "NIGHT"));
    g.load();
    SessionRig rig(g.store());
    rig.build();
    const auto& m = rig.session.model;
    EXPECT_EQ(m.NP, 0);
    EXPECT_EQ(m.nScheduleCube.hi(1), 16);
    // The window runs from the previous month's 5th, 5 - 31 = -26, to the next month's 27th, 28 +
    // 27 = 55; day 56 lies past it and needs nobody.
    EXPECT_EQ(rig.attr(55, kSlotWeekday, 1), 5);  // March 27, 2025, a Thursday
    EXPECT_EQ(rig.cell(55, kSlotNeeded, 1), 1);
    EXPECT_EQ(rig.cell(56, kSlotNeeded, 1), 0);
    // The window's last day carries no forward link even though the type works and needs 1 there.
    EXPECT_EQ(rig.attr(55, kSlotLinkForward, 1), 0);
}

TEST(ModelBuild, ActiveEqualCodesAreIndexedByActiveCallType) {
    GroupBuilder g(kYear, kMonth);
    auto a = NightCallType(4, "A");
    a.EqualCode = 6;
    auto inactive = NightCallType(5, "B");
    // With CWActive at 0, B is left out of the active set and gets no entry.
    inactive.CWActive = 0;
    auto c = DayWorkType(7, "C");
    c.EqualCode = 2;
    g.callType(a).callType(inactive).callType(c).load();
    SessionRig rig(g.store());
    SetActiveEqualCodes(rig.session);
    const auto& codes = g.store().nEqualCodes;
    // Codes are indexed 0..number of active types: index 0 stays 0, A (id 4) gives 6 and C (id 7)
    // gives 2, so the call type ids themselves are not the index.
    ASSERT_EQ(codes.hi(), 2);
    EXPECT_EQ(codes(0), 0);
    EXPECT_EQ(codes(1), 6);
    EXPECT_EQ(codes(2), 2);
}

}  // namespace
}  // namespace veltrano::test
