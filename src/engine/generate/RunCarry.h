#pragma once
// What one later run of a month hands to the next. A later run (GenerateSchedule with restore)
// starts from the level-one state the first run saved and resets its own counters, marks and
// lists, so almost everything it leaves is overwritten before the next run reads it. These fields
// are not: a run may change them and the next run reads them as it left them. Two sessions with
// the same first run and the same carry make the same next run; the search for the fewest
// violations rests on that (it starts its workers' runs from the first run's state with a carry
// put in, and makes a run again when the carry it started from has changed).
//
// A field that a later run may change and the next run reads before it writes it belongs here.
// The state a later run never writes (the model's dimensions and attributes, the initial and
// level-one snapshots, the loaded tables) is the same in every session of the month and stays out,
// and so does what a run changes but clears before it reads it: the answer "Leave all unassigned"
// (generate.nSubsetErrorChoice), which the subset passes of every successful run clear first.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/BoundedArray.h"
#include "engine/MonthSession.h"

namespace veltrano {

// A bounded array compared whole: the same bounds and the same elements.
template <typename T, std::size_t N>
struct CarriedArray {
    BoundedArray<T, N> value;
    bool operator==(const CarriedArray& other) const {
        for (std::size_t axis = 0; axis < N; ++axis)
            if (value.lo(axis) != other.value.lo(axis) || value.hi(axis) != other.value.hi(axis)) return false;
        return value.raw() == other.value.raw();
    }
};

struct RunCarry {
    // The escalation turns the forced order off (levels 4 to 10) and on again (level 11); a run
    // that ends in between leaves it off for the next.
    bool bForceOrder = true;
    int nSetupViolationCount = 0;
    // The first run to reach the repair loop runs the full set-up check and saves the corrected
    // model as level two; every later run restores it instead. The seconds that took count in the
    // estimate of a later search.
    bool bLevelTwoSaved = false;
    CarriedArray<int, 3> level2ScheduleCube;
    CarriedArray<Flag, 3> level2AvailCube;
    std::int32_t level2NewAssignmentCount = 0;
    std::vector<std::string> level2Violations;
    CarriedArray<Flag, 2> level2SlotToCheck;
    CarriedArray<Flag, 2> level2SlotOpen;
    std::int64_t nSetupSeconds = 0;
    std::int64_t nRestoreSeconds = 0;
    // What the full set-up check and the suspension of links and maximum days leave beside level
    // two, read by the repair loops of the runs after it.
    CarriedArray<int, 2> nMinTarget;
    CarriedArray<int, 2> nLinkSuspended;
    CarriedArray<int, 2> nUnfilled;
    CarriedArray<Flag, 2> bLinkOff;
    int nCheckMode = 0;
    // Somebody's maximum days fell short when level two was saved: the tight-maximum-days step of
    // every later repair loop suspends links and maximum days again.
    bool bMaxDaysShort = false;
    // The subset slots the look-ahead named and the slots withdrawn from the minimum schedules.
    CarriedArray<int, 2> nLookAheadSubsets;
    CarriedArray<int, 2> nWithdrawnSlots;
    // The set-up messages every run's ViolationList starts from.
    std::vector<std::string> sSetupMessages;
    std::vector<std::string> sLinkSetupMessages;
    std::vector<std::string> sLinkCompatMessages;

    bool operator==(const RunCarry&) const = default;

    // The carry `s` holds.
    static RunCarry Of(const MonthSessionState& s);
    // Puts the carry into `s`, leaving the rest of it as it is.
    void into(MonthSessionState& s) const;
};

}  // namespace veltrano
