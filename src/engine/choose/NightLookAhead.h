#pragma once
// The night-spacing look-ahead: before a weekday night slot is filled in the forced order, the
// people who alone can still take a nearby night slot at the spacing being tried are held back
// from it, so that the person choice prefers the others.

#include "engine/MonthSession.h"

namespace veltrano {

// For the cursor slot (run.nCurDay, run.nCurCallType): sets choice.bNightLookAhead(p) true for
// each person free for the slot who is not needed for a night slot with open minimum within the
// window of the first level that can cover every such slot, its days and the whole window. The
// levels go from the nominal days off between night calls (window chain + 4 days, threshold 8)
// down to one day (chain + 1, threshold 203), windows at most 5 days each side; with
// nDaysOffNightCall 0, or when no level covers, every flag stays false. Prunes the same-day demand
// of the cursor slot and of each nearby slot counted whose bLookAheadDone mark is false, and sets
// the mark. The caller re-creates choice.bNightLookAhead (persons 0..NP) first. Leaves the cursors
// as it found them.
void ComputeNightSpacingLookAhead(MonthSession& s);

}  // namespace veltrano
