#pragma once
// What a placement does to the subset calls of its day when subset call types are in use: the
// person placed loses, is discouraged from, or claims each call type of that day.

#include "engine/MonthSession.h"

namespace veltrano {

// For the placement at the cursors (run.nCurDay, run.nCurPerson, run.nCurCallType), already
// written into the cube, goes through every call type j = 1..NCT of the day in index order:
//  - on a subset call, the person keeps the day's ordinary calls; another subset call is made
//    unavailable ("Allow only one subset assignment per person per day", or a "Do not allow
//    together" pair), or with the bias against multiple subset assignments raised to 450;
//  - on an ordinary call, the person loses the day's ordinary calls (in day-and-night mode only
//    those of the same night flag) and the subset calls of other parents, and claims (status 2)
//    the open subset calls that belong to the placed type: all of them, or under the limiting
//    options one per placement, the one the look-ahead named for the day, else the first by
//    priority, with further compatible ones when several per day are allowed.
// A claim inside the month with a limited maximum lowers the person's subset-days counter (cube
// day 61) and is recorded in run.nSubsetMaxDaysUsed.
void ApplySubsetRulesOfPlacement(MonthSession& s);

}  // namespace veltrano
