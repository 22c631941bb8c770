#pragma once
// The link check: a call-type link binds whoever takes a slot to the linked slots of the
// neighbouring days, and works only when enough people can take both slots of each pair.

#include "engine/MonthSession.h"

namespace veltrano {

// What the link check does with what it finds.
inline constexpr int kLinksApply = 1;   // people who cannot take both slots of a pair lose both
inline constexpr int kLinksTest = 2;    // short links and links between slots of different sizes are switched off
inline constexpr int kLinksReport = 3;  // as kLinksTest, each switched-off link also reported

// Walks the chain of every slot of the window whose minimum is still open and compares it pair
// by pair (start slot, linked slot): a pair is short when fewer people can take both than the
// smallest of the two open minimums and the two numbers of people available. Then compares the
// needed counts along every chain from a working slot with demand. Returns false when some pair
// is short, or some chain starting on a day of the month joins slots of different needed counts.
// Mode kLinksReport reports to the progress log (interactive runs) and to the ViolationList (for
// links touching the month). Moves the cursors nCurDay and nCurCallType.
bool CheckLinks(MonthSession& s, int mode);

}  // namespace veltrano
