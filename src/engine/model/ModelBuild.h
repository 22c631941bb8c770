#pragma once
// Building the schedule model of the working month from the loaded set-up tables: which days each
// active call type works, its per-day attributes, who may take what on which day, the maximum-day
// counters and shares, and (last) the call-type links.

#include "common/Result.h"
#include "engine/MonthSession.h"

namespace veltrano {

// Re-creates session.model from nothing for the working month (store.nWorkYear/nWorkMonth) and
// the loaded active people, call types, month calendar and request grid. mode 0 reads sEntryGrid,
// 1 sCheckEntryGrid (only to spare fixed assignments from inactive days). Messages, the increase
// of maximum days and the cut of today's back links depend on session.bInteractiveRun alone.
// Reads the database through the store's loaders (links, compatibility, subsets, date ranges,
// the call-type list) and writes nothing to it; it clears in the in-memory active call-type grid
// the links that involve subset call types. Fails only when a loader fails.
Status BuildEngineArrays(MonthSession& session, int mode);

// Re-dimensions store.nEqualCodes to 0..NCT and puts the EqualCode of active call type c at c.
void SetActiveEqualCodes(MonthSession& session);

// The remaining maximum days of a person for a call type in a month of nDaysInMonth days:
// 100 (unlimited) when maxDaysPct >= nDaysInMonth; otherwise maxDaysPct, raised in interactive
// runs by nIncreaseMaxDays (to 100 when that reaches the month's length) unless it is 0.
// `increased` tells whether an increase was noted (interactive, maximum not 0, increase above 0).
struct MaximumDays {
    int days = 0;
    bool increased = false;
};
MaximumDays ApplyMaximumDaysRule(int maxDaysPct, int nDaysInMonth, bool interactive, int nIncreaseMaxDays);

}  // namespace veltrano
