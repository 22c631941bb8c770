#pragma once
// The generation run: the entry the scheduling screens call for the working month, and the driver
// that builds and prepares the model, runs the placement passes, corrects the model from a full
// set-up check and climbs the difficulty levels until a pass fills every slot, then ends with the
// subset calls, the run report and the result lists. Every step goes to the progress log; the
// only questions go through `Questions`. Nothing is written to the database.

#include "common/Questions.h"
#include "common/Result.h"
#include "engine/MonthSession.h"

namespace veltrano {

// One run of the driver. A first run (restore false) loads the statistics, builds and prepares the
// model and takes the forced order from the user's option; a later run of the month (restore true:
// "Next solution", the search for the fewest violations) starts from the saved level-one model and
// keeps the order as the earlier runs left it. Only a first run asks "ACCEPT PARTIAL SCHEDULE?"
// when the full set-up check fails (a later run goes on). The outcome: run.nPassFailed 0 (a
// schedule, complete or partial, with its report, ViolationList and result lists) or 1 (failed:
// no report, no lists). Fails only when the database cannot be read.
Status GenerateSchedule(MonthSession& s, Questions& questions, bool firstRun, bool restore);

// Loads the working month (month calendar; unless rescheduling, the request grid with the
// neighbouring months' accepted assignments; the active people and call types, the pairs kept
// apart and the equalization codes), draws the starting person and runs a first generation.
Status LoadAndSchedule(MonthSession& s, Questions& questions);

// The entry of the "SCHEDULE" and "RESCHEDULE" buttons, after they set the working month and
// nMonthScheduleState: a user run (bInteractiveRun -1) that starts without an earlier level-two
// model, stamped now, announced by "Start elapsed Time". True when it produced a schedule
// (complete, or partial and accepted); false when it failed or the partial schedule was refused.
Result<bool> StartScheduling(MonthSession& s, Questions& questions);

}  // namespace veltrano
