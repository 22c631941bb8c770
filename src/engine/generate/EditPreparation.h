#pragma once
// Turning a hand-edited accepted month into a solution for the review window, without choosing
// anybody: the model is built quietly, the never rules and the edited calendar's assignments
// applied as fixed ones, and the result lists built.

#include "common/Result.h"
#include "engine/MonthSession.h"

namespace veltrano {

// Subtracts store.dMonthStatsActive from store.dCumStatsActive (eligible and taken) for people
// 1..NP, columns firstColumn..NCT and day classes 1..8, over the columns both arrays hold.
void SubtractMonthFromCumulative(MonthSession& s, int firstColumn);

// For the working month and the calendar prepared by the edit window (sEntryGrid, nEditMode 1):
// difficulty 0 and quiet (bInteractiveRun 0); reloads the month calendar, the active people and
// call types, the cumulative and the month's stored statistics, and takes the month's stored
// figures out of the cumulative ones when the month has a current schedule; empties the month
// statistics; builds the model (initial snapshot saved); blocks (950) the people without days
// left for a type; applies the never rules and the calendar's requests and assignments (editing
// commit); builds the result lists; and leaves the ViolationList empty. The caller then opens
// the review window. Reads the database only; fails when a loader fails.
Status PrepareEditedSchedule(MonthSession& s);

}  // namespace veltrano
