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

// Whether open slot `candidate`, met later in the scan, replaces the best slot `best`: minimum
// demand first, then (sequential order) earlier days, days or nights first in day-and-night mode,
// nights first, holidays, weekends, Fridays and Thursdays, each by slack and priority as the pass's
// rules say. A full tie keeps `best`.
bool CandidateSlotWins(const SlotOrderSwitches& sw, const OpenSlot& best, const OpenSlot& candidate);

}  // namespace veltrano
