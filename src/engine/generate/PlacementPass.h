#pragma once
// The placement pass: fills the month window slot by slot. Each scan finds the open slots (still
// needing people on a scheduled kind of day), rates each by its slack (people free for it along
// its link chain, less its must-fill demand), picks the one to fill first by the pass's order
// rules, and hands it to the person choice. The pass ends when no slot is open (success) or the
// person choice finds nobody (run.nPassFailed = 1, the cursor on that slot).

#include "engine/MonthSession.h"

namespace veltrano {

// The first and last model day a pass places: from today (never before day -5, nor before
// nStartDay) to ND + 6 (to nFinishDay when that lies inside the month). Empty when first > last.
struct PassWindow {
    int first = 0;
    int last = 0;
};
PassWindow PlacementWindow(const MonthSession& s);

// The slack of open slot (day, c) at the pass's weight limit: the people free for it on every
// counted day of its link chain, less its need, plus its allowance (may be negative). Walks the
// slot's link chain (cursor moved to the slot) and takes availability away from people who are
// blocked on a counted chain day, as the scan does.
int SlotSlack(MonthSession& s, int day, int c, int weightLimit);

// Runs one pass over the window. Before the call the model is prepared and run.nPassFailed is 0.
// While the subset look-ahead names slots with must-fill demand only those are open; when none of
// them can be opened the look-ahead is dropped and the scan repeated, so that a pass never ends
// as a success while an open slot still needs people. A failure writes "FAILED AT -    Day = ..."
// to the progress log.
void RunPlacementPass(MonthSession& s);

// How a pass comes by the slack of each open slot at each scan: kept from an earlier scan while
// nothing the count reads has changed (the pass's own way), or counted anew every time (the
// plain way, kept to check the other against). Both give the same pass.
enum class SlackCounting { kRemembered, kEveryScan };
void RunPlacementPass(MonthSession& s, SlackCounting counting);

}  // namespace veltrano
