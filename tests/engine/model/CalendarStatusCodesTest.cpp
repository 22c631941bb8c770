/*
 * Checks how ApplyCalendarStatusCodes turns one request-grid entry for person 1 on one model day
 * into cell codes, availability and request marks on the night and day-work types. Each case
 * builds the model through the rig, clears the grid, writes the entry, applies the codes and reads
 * cell, availability and mark back. The fixture's setters first switch day-and-night, rebuilding
 * the request kinds, and weekend spacing. Cases cover each entry kind, cells that already hold a
 * code, edit mode, the grid chosen by the mode, and requests loaded from storage.
 */
#include <gtest/gtest.h>

#include "engine/ModelTestSupport.h"
#include "engine/model/CalendarStatusCodes.h"
#include "store/requests/RequestGrid.h"

namespace veltrano::test {
namespace {

// September 2024 (the 1st a Sunday): one night type (1), one day-work type (2), one person.
class CalendarStatusCodes : public ::testing::Test {
protected:
    // Only Ann, person 1, is added; this load fills the store that the rig was handed at
    // construction.
    void SetUp() override {
        GroupPerson ann;
        ann.id = 1;
        ann.name = "ANN";
        g.callType(NightCallType(1, "NIGHT")).callType(DayWorkType(2, "DAY")).person(ann).load();
    }

    // The request kinds are rebuilt after the setting changes: the cases below show seven kinds
    // with day-and-night on and six without it.
    void setDayAndNight(bool on) {
        g.store().generalSettings.nDayAndNight = on ? 1 : 0;
        InitRequestKinds(g.store());
    }

    // Rebuilds the model with one entry in force for the person on model day `day`.
    void buildWithEntry(int day, const std::string& cell, int grid = 0) {
        // The model is built and its rule marks reset before the grid is written. Then the chosen
        // grid is cleared and one entry placed, with the model day shifted by nDaysInPrevMonth to
        // give the grid row, so negative window days still land on a row.
        rig.build();
        rig.session.ResetRuleMarks();
        auto& window = grid == 0 ? g.store().sEntryGrid : g.store().sCheckEntryGrid;
        window.fill(RequestCell::Unset());
        window(day + g.store().monthGeometry.nDaysInPrevMonth, 1) = cell;
    }

    bool mark(int day, int c) const { return rig.session.run.bRequestMark(day, 1, c) != 0; }

    // g is declared before rig so the store exists when the rig takes it.
    GroupBuilder g{2024, 9};
    SessionRig rig{g.store()};
};

// In September 2024 day 4 is a Wednesday and days 7 and 8 a weekend. Kind 1 puts 450 and a mark on
// the night type, and on day work only on a weekend day with weekend spacing on. Kinds 2 to 4
// block both types with 900, 910 and 920 and no mark. Only the cell's leading number counts: a
// leading space is skipped and a trailing field ignored.
TEST_F(CalendarStatusCodes, EachCodeMarksNightAndDayWorkAsItsKindSays) {
    constexpr int kWednesday = 4, kSaturday = 7, kSunday = 8;
    struct Side {
        int cell;
        bool avail, mark;
    };
    struct Case {
        const char* cell;
        int day;
        bool spaceWeekendDays, dayAndNight;
        Side night, dayWork;
    };
    const Side free{0, true, false};
    const Side request{450, true, true};
    const Case cases[] = {
        {"1           ", kWednesday, false, false, request, free},
        {"1           ", kWednesday, true, false, request, free},
        {"1           ", kSaturday, false, false, request, free},
        {"1           ", kSaturday, true, false, request, request},
        {"1           ", kSunday, true, false, request, request},
        {"2           ", kWednesday, false, false, {900, false, false}, {900, false, false}},
        {"3           ", kSaturday, true, true, {910, false, false}, {910, false, false}},
        {"4           ", kWednesday, false, false, {920, false, false}, {920, false, false}},
        {"5           ", kWednesday, false, true, {910, false, false}, free},
        {"6           ", kWednesday, false, true, free, {910, false, false}},
        {"6           ", kWednesday, false, false, free, free},  // six kinds: "Assign specific call"
        {"7           ", kWednesday, false, true, free, free},   // seven kinds: the last marks nothing
        {"0           ", kWednesday, false, false, free, free},
        {"-1          ", kWednesday, false, false, free, free},
        {"            ", kWednesday, false, false, free, free},
        {" 3          ", kWednesday, false, false, {910, false, false}, {910, false, false}},
        {"2.5         ", kWednesday, false, false, {900, false, false}, {900, false, false}},  // halves to even
        {"3   1001    ", kWednesday, false, false, {910, false, false}, {910, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.cell + "' day " + std::to_string(c.day) + " WE " +
                     std::to_string(c.spaceWeekendDays) + " DN " + std::to_string(c.dayAndNight));
        setDayAndNight(c.dayAndNight);
        g.store().options.bSpaceWEDay = c.spaceWeekendDays;
        buildWithEntry(c.day, c.cell);
        ApplyCalendarStatusCodes(rig.session, 0);
        // Slot 0 is empty so the type number indexes its side directly.
        const Side* sides[] = {nullptr, &c.night, &c.dayWork};
        for (int type = 1; type <= 2; ++type) {
            SCOPED_TRACE(type == 1 ? "night" : "day work");
            EXPECT_EQ(rig.cell(c.day, 1, type), sides[type]->cell);
            EXPECT_EQ(rig.avail(c.day, 1, type), sides[type]->avail);
            EXPECT_EQ(mark(c.day, type), sides[type]->mark);
            // The neighbouring days are untouched.
            EXPECT_EQ(rig.cell(c.day - 1, 1, type), 0);
            EXPECT_EQ(rig.cell(c.day + 1, 1, type), 0);
        }
    }
}

// An entry's code is written only when it exceeds the cell: 100 becomes 450 and 600 becomes 900,
// but 1001, 920 and 930 stay. A block makes the person unavailable only when its code is written,
// while a kind 1 entry sets its mark even when its 450 is not.
TEST_F(CalendarStatusCodes, CellsAreOnlyRaised) {
    struct Case {
        const char* cell;
        int before;
        bool availBefore;
        int after;
        bool availAfter, mark;
    };
    const Case cases[] = {
        {"1           ", 1001, true, 1001, true, true},     // an assignment stays, and stays available
        {"3           ", 1001, true, 1001, true, false},
        {"1           ", 910, false, 910, false, true},     // a stronger block stays; the mark is set
        {"1           ", 920, false, 920, false, true},
        {"1           ", 100, true, 450, true, true},       // a spacing penalty is replaced, not added to
        {"2           ", 600, true, 900, false, false},
        {"3           ", 920, true, 920, true, false},      // not raised: availability unchanged
        {"4           ", 930, false, 930, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " on " + std::to_string(c.before));
        buildWithEntry(10, c.cell);
        rig.session.model.nScheduleCube(10, 1, 1) = c.before;
        rig.session.model.bAvailCube(10, 1, 1) = c.availBefore ? 1 : 0;
        ApplyCalendarStatusCodes(rig.session, 0);
        EXPECT_EQ(rig.cell(10, 1, 1), c.after);
        EXPECT_EQ(rig.avail(10, 1, 1), c.availAfter);
        EXPECT_EQ(mark(10, 1), c.mark);
    }
}

// In edit mode a 950 on both types gives way to kinds 3 and 4, and to 5 and 6 with day-and-night
// on. Kind 4 leaves the 950 when nAccumulateOnVacation is 1, as do kinds 1 and 2 and kind 6
// without day-and-night. Availability stays off in every case.
TEST_F(CalendarStatusCodes, WhileEditingAnEntryReplacesNoDaysLeft) {
    struct Case {
        const char* cell;
        bool dayAndNight;
        int accumulateOnVacation;
        int night, dayWork;
    };
    const Case cases[] = {
        {"4           ", false, 0, 920, 920},
        {"4           ", false, 1, 950, 950},
        {"3           ", false, 0, 910, 910},
        {"5           ", true, 0, 910, 910},  // every call type, night or day work
        {"6           ", true, 0, 910, 910},
        {"6           ", false, 0, 950, 950},
        {"2           ", false, 0, 950, 950},
        {"1           ", false, 0, 950, 950},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " accumulate " + std::to_string(c.accumulateOnVacation));
        setDayAndNight(c.dayAndNight);
        g.store().generalSettings.nAccumulateOnVacation = c.accumulateOnVacation;
        rig.session.nEditMode = 1;
        buildWithEntry(12, c.cell);
        for (int type = 1; type <= 2; ++type) {
            rig.session.model.nScheduleCube(12, 1, type) = 950;
            rig.session.model.bAvailCube(12, 1, type) = 0;
        }
        ApplyCalendarStatusCodes(rig.session, 0);
        EXPECT_EQ(rig.cell(12, 1, 1), c.night);
        EXPECT_EQ(rig.cell(12, 1, 2), c.dayWork);
        EXPECT_FALSE(rig.avail(12, 1, 1));
        EXPECT_FALSE(rig.avail(12, 1, 2));
    }
    // Outside editing a 950 stays whatever the entry.
    rig.session.nEditMode = 0;
    buildWithEntry(12, "4           ");
    rig.session.model.nScheduleCube(12, 1, 1) = 950;
    ApplyCalendarStatusCodes(rig.session, 0);
    EXPECT_EQ(rig.cell(12, 1, 1), 950);
}

// Mode 1 reads sCheckEntryGrid, where the entry is written, while mode 0 reads the empty
// sEntryGrid. Days -26 and 57 are the window's ends, and 0 and 31 the days just outside the month.
TEST_F(CalendarStatusCodes, TheModeChoosesTheGridAndTheWholeWindowIsMarked) {
    for (int day : {-26, 0, 31, 57}) {
        SCOPED_TRACE(day);
        buildWithEntry(day, "4           ", 1);
        ApplyCalendarStatusCodes(rig.session, 0);  // the entry grid holds nothing
        EXPECT_EQ(rig.cell(day, 1, 1), 0);
        ApplyCalendarStatusCodes(rig.session, 2);  // no such grid: nothing is marked
        EXPECT_EQ(rig.cell(day, 1, 1), 0);
        ApplyCalendarStatusCodes(rig.session, 1);
        EXPECT_EQ(rig.cell(day, 1, 1), 920);
        EXPECT_EQ(rig.cell(day, 1, 2), 920);
    }
}

// Two entries on September 3 leave the later kind 4, so 920 and no mark. August 5 lands on model
// day -26, since day 0 is August 31 and 31 - 5 = 26.
TEST_F(CalendarStatusCodes, StoredRequestsReachTheModel) {
    GroupBuilder stored(2024, 9);
    GroupPerson ann;
    ann.id = 1;
    ann.name = "ANN";
    stored.callType(NightCallType(1, "NIGHT")).person(ann);
    stored.request(1, Date(2024, 9, 3), "1           ");
    stored.request(1, Date(2024, 9, 3), "4           ");  // the later entry is in force
    stored.request(1, Date(2024, 8, 5), "3           ");
    stored.load();
    SessionRig r(stored.store());
    r.build();
    ApplyCalendarStatusCodes(r.session, 0);
    EXPECT_EQ(r.cell(3, 1, 1), 920);
    EXPECT_EQ(r.session.run.bRequestMark(3, 1, 1), 0);
    EXPECT_EQ(r.cell(-26, 1, 1), 910);
}

}  // namespace
}  // namespace veltrano::test
