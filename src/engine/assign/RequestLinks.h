#pragma once
// Request links: a person of a link who is assigned the reference call type on the reference
// weekday is also assigned the linked call type a fixed number of days before or after. The
// follow-up slots of an assignment are examined and queued, then committed as forced
// assignments; a follow-up that cannot be served is reported as a failed request link.

#include "engine/MonthSession.h"

namespace veltrano {

// Examines the cursor slot (run.nCurDay, run.nCurCallType) for the cursor person: every link of
// store.nSpecialLinksBoth of the person whose reference is the slot's call type and weekday, and
// in later passes the links of the follow-ups queued (see the .cpp for which). A follow-up the
// person can take is queued in commits.nRequestLinkQueue (emptied first); one that cannot is
// reported "Rule violation - Failed request link to  ..." with its reason (shown in interactive
// runs, recorded for days of the scheduling range). Subset call slots carry no links. The
// follow-up's demand is pruned first (above difficulty 0), and with subset call types in use the
// look-ahead judges the person there. Call types are looked up through model.nCallTypeIndexById,
// built once by the model build. Leaves the cursors as it found them (not the chain buffer).
void ApplyRequestLinks(MonthSession& s);

// Commits (kCommitForced, each with its own link chain) every slot the last ApplyRequestLinks
// queued, for the cursor person. Leaves the cursors and the queue as they were.
void ProcessLinkQueue(MonthSession& s);

// Commits the cursor person to the cursor slot with its link chain (CommitAssignment in `mode`),
// then applies the request links of every day of that chain, whether the person was placed,
// reserved or refused there, and commits what they queue. Clears model.bSuppressSpacingLog
// after the first commit. Leaves the cursors as it found them.
void AssignWithLinkChain(MonthSession& s, int mode);

// After a fixed assignment was committed at the cursors: when the person holds the slot (and the
// month is not being edited), records in run.nSpecialLinkHits every link of the person whose
// reference is the slot's call type and weekday, one entry per link.
void RecordSpecialLink(MonthSession& s);

// Applies the request links of every hit recorded by RecordSpecialLink whose person still holds
// its slot, and commits what they queue. Restores run.nCurDay and run.nCurCallType;
// run.nCurPerson keeps the person of the last hit.
void ApplyPendingRequestLinks(MonthSession& s);

}  // namespace veltrano
