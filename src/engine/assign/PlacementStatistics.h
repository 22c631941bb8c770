#pragma once
// The eligibility and taken figures that a placement adds to the statistics the person choice
// balances by (taken over eligible, weighted by each person's share).

#include "engine/MonthSession.h"

namespace veltrano {

// For the placement at the cursors (run.nCurDay, run.nCurPerson, run.nCurCallType), already
// written into the cube with the person's maximum days lowered: when the day lies inside the
// scheduling range, adds to both store.dCumStatsActive and store.dMonthStatsActive, in the day
// class of the placement (8 on a holiday, else the weekday):
//  - the first time the call type is placed that day, every eligible person's share (cube day 60
//    over 100) to the call type's eligible figure, and (statistics by groups) the first time its
//    group is placed that day, each person's largest share among the group's types to the group's;
//  - 1 to the taken figure of the person placed, for the call type and, by groups, its group.
// Eligible: a cell below 910 (an assignment counts as free; on a subset slot only for the person
// placed or one with days left), 920 while eligibility accumulates on vacation, 950 in an edit
// when `overMaximum` (the placement went beyond the person's maximum days). 910 and 930 never.
// Marks what it counted in cube slot NP+8 (+1 the call type, +10 every type of the group).
// Reports every cumulative cell it writes to choice.ratioCache (RatioCache::written, and
// writtenForAll for the eligible figures of a column), which relies on this being the only writer
// of store.dCumStatsActive inside a placement pass.
void AddPlacementStatistics(MonthSession& s, bool overMaximum);

}  // namespace veltrano
