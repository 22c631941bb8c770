#pragma once
// The order in which the placement pass fills the open slots of a scan: the heaviest spacing
// penalty that still counts against a person at each difficulty, and the comparison of a later
// open slot with the best one found so far in the scan.

#include "common/NameTables.h"

namespace veltrano {

// The weight limit of a pass at difficulty `difficulty`: a night (or weekend-like) chain day whose
// cell is at or above it makes the person not free when the slack is counted. 8 up to difficulty
// 4 and from 9 on, 78 at 5, 203 at 6, 450 at 7, 900 at 8.
int PlacementWeightLimit(const NameTables& tables, int difficulty);

// What the comparison reads of one open slot.
struct OpenSlot {
    int day = 0;
    int need = 0;             // slot 0
    int allowance = 0;        // slot NP+9
    int optionalAsBuilt = 0;  // slot NP+14
    int priority = 0;         // slot NP+13, lower first
    int weekday = 1;          // 1 Sunday .. 7 Saturday
    bool night = false;
    bool holiday = false;
    int slack = 0;  // people free for it beyond its need (may be negative)
};

// The switches of the pass that change the order.
struct SlotOrderSwitches {
    bool dayAndNight = false;  // nDayAndNight = 1
    bool minFirst = true;      // bMinFirst
    bool sequentialOrder = false;
    bool daysFirst = false;
    bool forceOrder = true;
};

// The pieces of the comparison below (defined in the header: the pass compares every open slot at
// every scan).
namespace slot_order {

constexpr int kSunday = 1;
constexpr int kThursday = 5;
constexpr int kFriday = 6;
constexpr int kSaturday = 7;

inline bool Weekend(const OpenSlot& x) {
    return x.weekday == kSunday || x.weekday == kSaturday;
}
inline int MustFill(const OpenSlot& x) {
    return x.need - x.allowance;
}

inline bool SlackThenPriority(const OpenSlot& b, const OpenSlot& c) {
    return c.slack < b.slack || (c.slack == b.slack && c.priority < b.priority);
}

// The rows of a day kind (holiday, weekend, Friday) that the forced order puts ahead.
inline bool ForcedKind(bool forceOrder, bool bestOfKind, const OpenSlot& b, const OpenSlot& c) {
    if (bestOfKind) return forceOrder ? false : c.slack < b.slack;
    return forceOrder ? true : c.slack <= b.slack;
}

}  // namespace slot_order

// Whether open slot `candidate`, met later in the scan, replaces the best slot `best`: minimum
// demand first, then (sequential order) earlier days, days or nights first in day-and-night mode,
// nights first, holidays, weekends, Fridays and Thursdays, each by slack and priority as the pass's
// rules say. A full tie keeps `best`.
inline bool CandidateSlotWins(const SlotOrderSwitches& sw, const OpenSlot& b, const OpenSlot& c) {
    using namespace slot_order;
    const bool kindsDiffer = b.night != c.night;

    // 1, 2. Minimum first (skipped between a day and a night slot in day-and-night mode).
    if (!(sw.dayAndNight && kindsDiffer)) {
        const bool mB = sw.minFirst ? b.need - b.optionalAsBuilt > 0 : MustFill(b) > 0;
        const bool mC = sw.minFirst ? c.need - c.optionalAsBuilt > 0 : MustFill(c) > 0;
        const bool rB = sw.minFirst && MustFill(b) > 0;
        const bool rC = sw.minFirst && MustFill(c) > 0;
        if (mB != mC) return mC;
        if (!mB) {
            if (rB != rC) return rC;
            if (!rB) return c.priority < b.priority;
        }
    }

    // 3. Sequential order keeps the earlier day.
    if (sw.sequentialOrder && c.day > b.day) return false;

    // 4. Days or nights first in day-and-night mode: a slot without slack first.
    if (sw.dayAndNight && kindsDiffer) {
        const bool zeroB = b.slack == 0;
        const bool zeroC = c.slack == 0;
        if (zeroB != zeroC) return zeroC;
        const bool preferNight = !sw.daysFirst;
        return c.night == preferNight;
    }

    // 5. Nights first.
    if (kindsDiffer) return c.night;

    // 6. Holidays.
    if (b.holiday || c.holiday) {
        if (b.holiday && c.holiday) return b.day == c.day && SlackThenPriority(b, c);
        return ForcedKind(sw.forceOrder, b.holiday, b, c);
    }

    // 7. Weekends, Fridays and Thursdays.
    const bool weB = Weekend(b);
    const bool weC = Weekend(c);
    if (weB && weC) return SlackThenPriority(b, c);
    if (weB || weC) return ForcedKind(sw.forceOrder, weB, b, c);
    const bool friB = b.weekday == kFriday;
    const bool friC = c.weekday == kFriday;
    if (friB && friC) return c.priority < b.priority;
    if (friB || friC) return ForcedKind(sw.forceOrder, friB, b, c);
    const bool thuB = b.weekday == kThursday;
    const bool thuC = c.weekday == kThursday;
    if (thuB && thuC) return c.priority < b.priority;
    if (thuB) return c.slack < b.slack;
    if (thuC) return c.slack <= b.slack;
    return SlackThenPriority(b, c);
}

}  // namespace veltrano
