#pragma once
// The set-up check: before any schedule is made, whether the working month in its current set-up
// can be staffed: enough distinct people on every day for every combination of call types still
// in demand, before and after the call-type links are applied, and links that can be staffed over
// their whole chains. Every step is written to the progress log (session.showProgress, attached
// to the create-schedule window's list through ProgressTo).

#include "common/Result.h"
#include "engine/MonthSession.h"

namespace veltrano {

// Builds the model of the working month for the check, from the check's own request window
// (sCheckEntryGrid, with the three months' stored assignments written in as fixed ones):
// reloads the month calendar, the active people and call types, empties the active statistics,
// builds the model in analysis mode and saves it as the initial snapshot, then marks every slot
// open and the slots with optional demand to check, and applies the fixed assignments and the
// always rules. Leaves bInteractiveRun -1, nCheckMode 1 (report) and nDifficulty 1. Writes
// "Loading Database" and "Initializing Arrays". Fails when a loader fails.
Status PrepareCheckSetup(MonthSession& s);

// Runs the tests on the model in memory: the enough-people test (nights, then days, with separate
// day and night assignments), the links test, the links applied, and the enough-people test
// again, each with its begin and result lines between "BEGIN SET UP CHECK" and the closing
// "END SET UP CHECK - PASSED" or "- FAILED". Changes nCheckMode 1 to 6 and 2 to 7 once the links
// are applied, and leaves the model as the checks changed it. Returns true when every
// enough-people test before the links test passed: the links test and what follows it only
// decide the closing line.
bool RunCheckSetup(MonthSession& s);

}  // namespace veltrano
