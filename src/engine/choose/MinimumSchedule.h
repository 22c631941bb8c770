#pragma once
// How much of each slot's optional demand (people needed beyond the minimum) a run may leave
// unfilled, and the relaxation of the model when the people's maximum days make the demand
// impossible. The operations prepare the slot masks of the run (run.nMinTarget, bSlotToCheck,
// nLinkSuspended, bSlotOpen) and the withdrawn assignments; the driver restores its snapshots
// around them. The rules they apply read the request grid quietly (no messages).

#include "common/Result.h"
#include "engine/MonthSession.h"

namespace veltrano {

// On the freshly built model: run.nMinTarget gets each slot's allowance of optional people that
// may stay unfilled, marked in bSlotToCheck. With "Maximize schedule beyond minimum" off every
// optional part is allowed whole; on, the fixed assignments and always rules are applied, the full
// demand is tested day by day (check mode 3), and only the optional people the short days cannot
// find are allowed. Leaves the model changed (the driver restores it). Fails only when the fixed
// assignments or rules cannot be read.
Status SetMinimumScheduleTargets(MonthSession& s);

// Up to NCT + 1 iterations, each from the initial snapshot less run.nUnfilled, with the fixed
// assignments, always rules and links tested: recomputes the allowances against that demand
// (reporting "Checking for unnecessary linked calls"), then takes the availability of every call
// type from the people whose remaining maximum days cannot cover it (all of them while
// bTightMaxDays is on) except on the slots the demand check opens (check mode 4) for them. Sets
// run.bMaxDaysShort (bTightMaxDays off) when somebody's maximum days are fewer than a type's days
// with demand. Leaves the model as the last iteration made it. Fails only when the fixed
// assignments or rules cannot be read.
Status SuspendLinksAndMaximumDays(MonthSession& s);

// From the level-two snapshot: applies the allowances, blocks (950) the people without days left
// on every slot not opened for them, applies the fixed assignments and always rules, removes every
// link, and releases each assignment made beyond a slot's minimum as built that the day's demand
// needs elsewhere; those releases are listed in model.nWithdrawnSlots, which the commit refuses
// ever after. Fails only when the fixed assignments or rules cannot be read.
Status TightMaximumDays(MonthSession& s);

}  // namespace veltrano
