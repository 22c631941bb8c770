#include "engine/choose/SlotOrder.h"

namespace veltrano {
namespace {

constexpr int kSunday = 1;
constexpr int kThursday = 5;
constexpr int kFriday = 6;
constexpr int kSaturday = 7;

bool Weekend(const OpenSlot& x) {
    return x.weekday == kSunday || x.weekday == kSaturday;
}
int MustFill(const OpenSlot& x) {
    return x.need - x.allowance;
}

bool SlackThenPriority(const OpenSlot& b, const OpenSlot& c) {
    return c.slack < b.slack || (c.slack == b.slack && c.priority < b.priority);
}

// The rows of a day kind (holiday, weekend, Friday) that the forced order puts ahead.
bool ForcedKind(bool forceOrder, bool bestOfKind, const OpenSlot& b, const OpenSlot& c) {
    if (bestOfKind) return forceOrder ? false : c.slack < b.slack;
    return forceOrder ? true : c.slack <= b.slack;
}

}  // namespace

int PlacementWeightLimit(const NameTables& t, int difficulty) {
    switch (difficulty) {
        case 5:
            return t.nSpacingWeights[2];
        case 6:
            return t.nSpacingWeights[1];
        case 7:
            return t.nMarkRequestNoCall;
        case 8:
            return t.nMarkNoAssignment;
        default:
            return t.nSpacingWeights[t.nSpacingLevels];
    }
}

bool CandidateSlotWins(const SlotOrderSwitches& sw, const OpenSlot& b, const OpenSlot& c) {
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
