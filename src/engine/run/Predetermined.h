#pragma once
// Putting into the schedule model everything decided before the generator chooses anyone: the
// day entries of the request window, its fixed assignments (characters 5-8, and 9-12 with
// separate day and night assignments, each 1000 + CTID), the slots linked to a fixed assignment
// on the day after or before it, the subset-call assignments of the window, and the request
// links those assignments trigger.

#include "common/Result.h"
#include "engine/MonthSession.h"

namespace veltrano {

// mode 0 reads sEntryGrid, 1 sCheckEntryGrid. In order: the day entries (requests, vacations,
// non-availability); every fixed assignment alone (its links cut for the commit, so that its
// chain is not walked, and a person without days left for the type placed all the same); unless
// editing, the slots linked after a fixed assignment (from the last day back) and before it
// (from the first day on), each committed with its chain cut towards the fixed day; in mode 0
// the window's subset calls on days -5..ND+6 with their chains; last the request links recorded
// on the way. Commits are forced (CommitAssignment mode 0, each followed by RecordSpecialLink),
// or the editing commit (mode -1, nothing recorded) while nEditMode is 1; a rescheduled month's
// night call that continues the person's linked night call of the day before logs no spacing
// violation. Entries of call types not active are skipped without a message. Refusals are
// reported by the commit. Fails only when the call-type list cannot be read.
Status ApplyPredeterminedAssignments(MonthSession& s, int mode = 0);

}  // namespace veltrano
