#pragma once
// Full in-memory copies of the schedule model, so that a run prepares the model once and starts
// every pass, level and alternative solution from a saved state instead of rebuilding it:
//   initial  - the cube and availability as the build left them;
//   cumulative copy - dCumStatsActive at the same moment;
//   level 1  - the prepared state before the first placement pass (with statistics, spacing log,
//              marks, counts and violations);
//   level 2  - the corrected model of the repair passes (no statistics, log, marks or night counts).
// Every save replaces the earlier snapshot of its kind; a restore is valid while the model keeps
// the dimensions it had when the snapshot was taken. Person 0 and call type 0 of the
// availability cube are neither saved nor restored.

#include "engine/MonthSession.h"

namespace veltrano {

void SaveInitialState(MonthSession& session);
void RestoreInitialState(MonthSession& session);
void SaveCumulativeStatistics(MonthSession& session);
void RestoreCumulativeStatistics(MonthSession& session);

// level 1 or 2; any other level does nothing. Saving level 2 sets lasting.bLevelTwoSaved.
void SaveState(MonthSession& session, int level);
void RestoreState(MonthSession& session, int level);

}  // namespace veltrano
