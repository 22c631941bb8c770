/*
 * Checks the slot-ordering rules that decide which open slot the engine fills next, and the weight
 * limit looked up per difficulty level. Small helpers build OpenSlot values, and each test walks a
 * table of cases through CandidateSlotWins with a best slot, a candidate slot and a set of
 * SlotOrderSwitches. The first table is run twice per case, once with forced order and once
 * without, so one row fixes both expected outcomes. The second table gives each case its own
 * switch set so that the minimum-first, sequential, night and day-and-night rules can be taken one
 * at a time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/choose/SlotOrder.h"

namespace veltrano {
namespace {

// The weekday numbers run from Sunday as 1 to Saturday as 7, and a slot's weekday field takes them
// as they stand.
constexpr int kSun = 1, kMon = 2, kWed = 4, kThu = 5, kFri = 6, kSat = 7;

// A day slot with its minimum open, priority 1, on `weekday` of `day`.
OpenSlot Slot(int day, int weekday, int slack, int priority = 1) {
    // Fields left unset here, such as holiday, night, optionalAsBuilt and allowance, keep
    // OpenSlot's defaults, so a plain Slot is an ordinary day slot with no optional part.
    OpenSlot s;
    s.day = day;
    s.need = 1;
    s.weekday = weekday;
    s.slack = slack;
    s.priority = priority;
    return s;
}
// Takes the slot by value and returns the changed copy, so the helper wraps a Slot call inline
// without touching any other case's slot.
OpenSlot Holiday(OpenSlot s) {
    s.holiday = true;
    return s;
}
OpenSlot Night(OpenSlot s) {
    s.night = true;
    return s;
}

// InitTables must fill the tables before the lookup. The vector holds one entry per level from 0
// to 12, and the test expects the limit to stay at 8 except at levels 5 to 8, where it climbs 78,
// 203, 450, 900.
TEST(SlotOrderTest, WeightLimitPerDifficulty) {
    NameTables t;
    InitTables(t);
    const std::vector<int> expected{8, 8, 8, 8, 8, 78, 203, 450, 900, 8, 8, 8, 8};
    for (int level = 0; level <= 12; ++level) EXPECT_EQ(PlacementWeightLimit(t, level), expected[level]) << level;
}

TEST(SlotOrderTest, DayKindsByForcedOrderAndSlack) {
    struct Case {
        std::string name;
        OpenSlot best;
        OpenSlot candidate;
        bool forced;  // the candidate's win with bForceOrder set
        bool free;    // and without it
    };
    // A worked row: "holiday, ordinary day with smaller slack" expects false with forced order, so
    // the holiday keeps its place, but true without it, where slack 4 beats 5. Between two
    // Fridays, slack 0 against 9 never wins, yet priority 1 against 2 does.
    const std::vector<Case> cases{
        {"holiday, holiday on another day", Holiday(Slot(3, kMon, 5)), Holiday(Slot(4, kWed, 0)), false, false},
        {"holiday, holiday same day, smaller slack", Holiday(Slot(3, kMon, 5)), Holiday(Slot(3, kMon, 4)), true, true},
        {"holiday, holiday same day, equal slack, lower priority", Holiday(Slot(3, kMon, 5, 2)),
         Holiday(Slot(3, kMon, 5, 1)), true, true},
        {"holiday, holiday same day, full tie", Holiday(Slot(3, kMon, 5)), Holiday(Slot(3, kMon, 5)), false, false},
        {"holiday, ordinary day with smaller slack", Holiday(Slot(3, kMon, 5)), Slot(4, kWed, 4), false, true},
        {"holiday, ordinary day with equal slack", Holiday(Slot(3, kMon, 5)), Slot(4, kWed, 5), false, false},
        {"ordinary day, holiday with equal slack", Slot(3, kMon, 5), Holiday(Slot(4, kWed, 5)), true, true},
        {"ordinary day, holiday with larger slack", Slot(3, kMon, 5), Holiday(Slot(4, kWed, 6)), true, false},
        {"weekend, weekend with smaller slack", Slot(1, kSat, 3), Slot(2, kSun, 2), true, true},
        {"weekend, weekday with smaller slack", Slot(1, kSat, 3), Slot(3, kMon, 2), false, true},
        {"weekday, weekend with equal slack", Slot(3, kMon, 3), Slot(8, kSat, 3), true, true},
        {"weekday, weekend with larger slack", Slot(3, kMon, 3), Slot(8, kSat, 4), true, false},
        {"Friday, Friday with much smaller slack", Slot(7, kFri, 9), Slot(14, kFri, 0), false, false},
        {"Friday, Friday with lower priority", Slot(7, kFri, 0, 2), Slot(14, kFri, 9, 1), true, true},
        {"Friday, weekday with smaller slack", Slot(7, kFri, 3), Slot(9, kMon, 2), false, true},
        {"weekday, Friday with equal slack", Slot(3, kMon, 3), Slot(7, kFri, 3), true, true},
        {"weekday, Friday with larger slack", Slot(3, kMon, 3), Slot(7, kFri, 4), true, false},
        {"Thursday, Thursday with lower priority", Slot(6, kThu, 0, 2), Slot(13, kThu, 9, 1), true, true},
        {"Thursday, Monday with equal slack", Slot(6, kThu, 3), Slot(10, kMon, 3), false, false},
        {"Thursday, Monday with smaller slack", Slot(6, kThu, 3), Slot(10, kMon, 2), true, true},
        {"Monday, Thursday with equal slack", Slot(3, kMon, 3), Slot(6, kThu, 3), true, true},
        {"Monday, Thursday with larger slack", Slot(3, kMon, 3), Slot(6, kThu, 4), false, false},
        {"Monday, Wednesday with smaller slack", Slot(3, kMon, 3), Slot(5, kWed, 2), true, true},
        {"Monday, Wednesday full tie", Slot(3, kMon, 3), Slot(5, kWed, 3), false, false},
    };
    for (const auto& c : cases) {
        // One switch object is reused and only forceOrder is flipped between the two calls, so
        // every other switch stays at its default for both checks.
        SlotOrderSwitches sw;
        sw.forceOrder = true;
        EXPECT_EQ(CandidateSlotWins(sw, c.best, c.candidate), c.forced) << c.name << " (forced)";
        sw.forceOrder = false;
        EXPECT_EQ(CandidateSlotWins(sw, c.best, c.candidate), c.free) << c.name;
    }
}

TEST(SlotOrderTest, MinimumFirstSequentialAndNightRules) {
    struct Case {
        std::string name;
        SlotOrderSwitches sw;
        OpenSlot best;
        OpenSlot candidate;
        bool wins;
    };
    // Each set differs from a default SlotOrderSwitches in the fields assigned below. dnDaysFirst
    // is copied from dn after dayAndNight is set, so it carries both switches.
    SlotOrderSwitches plain;
    SlotOrderSwitches dn;
    dn.dayAndNight = true;
    SlotOrderSwitches dnDaysFirst = dn;
    dnDaysFirst.daysFirst = true;
    SlotOrderSwitches sequential;
    sequential.sequentialOrder = true;
    SlotOrderSwitches noMinFirst;
    noMinFirst.minFirst = false;

    OpenSlot optionalOnly = Slot(3, kMon, 0, 1);  // need 1, all of it optional as built and allowed
    optionalOnly.optionalAsBuilt = 1;
    optionalOnly.allowance = 1;
    OpenSlot optionalMustFill = optionalOnly;  // optional as built, but none of it allowed now
    optionalMustFill.allowance = 0;
    // Priority 0 on a Saturday: the "both optional only" case expects it to beat optionalOnly on
    // priority alone, with both slacks at 0.
    OpenSlot optionalLowPriority = Slot(9, kSat, 0, 0);
    optionalLowPriority.optionalAsBuilt = 1;
    optionalLowPriority.allowance = 1;

    // A night copy of optionalOnly with slack 5. It is used where a day slot with its minimum open
    // is the best, to show that under day and night the minimum rule is not applied between a day
    // and a night.
    OpenSlot optionalNight = Night(optionalOnly);
    optionalNight.slack = 5;

    const std::vector<Case> cases{
        {"minimum open beats optional only", plain, optionalOnly, Slot(9, kMon, 9), true},
        {"optional only loses to the minimum", plain, Slot(3, kMon, 9), optionalOnly, false},
        {"must-fill optional beats allowed optional", plain, optionalOnly, optionalMustFill, true},
        {"both optional only: priority decides at once", plain, optionalOnly, optionalLowPriority, true},
        {"without minimum first: must-fill demand", noMinFirst, optionalOnly, Slot(9, kMon, 9), true},
        {"without minimum first, neither: lower priority", noMinFirst, optionalOnly, optionalLowPriority, true},
        {"sequential order keeps the earlier day", sequential, Slot(3, kMon, 5), Night(Slot(4, kWed, 0)), false},
        {"sequential order, same day: nights first", sequential, Slot(3, kMon, 5), Night(Slot(3, kMon, 5)), true},
        {"nights first", plain, Night(Slot(3, kMon, 9)), Holiday(Slot(4, kWed, 0)), false},
        {"day and night: slack 0 beats slack -1 of the preferred kind", dn, Night(Slot(3, kMon, -1)), Slot(4, kWed, 0),
         true},
        {"day and night: both not 0, nights preferred", dn, Slot(3, kMon, -1), Night(Slot(4, kWed, 5)), true},
        {"day and night: both 0, days first", dnDaysFirst, Night(Slot(3, kMon, 0)), Slot(4, kWed, 0), true},
        {"day and night: both not 0, days first keeps the day", dnDaysFirst, Slot(3, kMon, 3), Night(Slot(4, kWed, -2)),
         false},
        {"day and night: the minimum rule is skipped between kinds", dn, Slot(3, kMon, 3), optionalNight, true},
    };
    // Each case passes its own switch set, so no switch from one case carries into the next.
    for (const auto& c : cases) EXPECT_EQ(CandidateSlotWins(c.sw, c.best, c.candidate), c.wins) << c.name;
}

}  // namespace
}  // namespace veltrano
