#pragma once
// The link chain of the cursor slot: the run of (day, call type) slots that call-type links join
// to it, which one person fills together.

#include "engine/MonthSession.h"

namespace veltrano {

// Walks the links back (slot NP+6) and forward (slot NP+5) from the cursor slot (run.nCurDay,
// run.nCurCallType), following on each day the link of the type reached there, and never beyond
// the model window -26..ND+27. Writes model.nLinkChain (element j = the type on nCurDay + j,
// element 0 the cursor's type; elements beyond the chain keep what an earlier walk left),
// model.nChainBack and model.nChainForward. Leaves the cursors as they were.
void WalkLinkChain(MonthSession& s);

}  // namespace veltrano
