#pragma once
// The look-ahead for people needed elsewhere. Subset call types are filled from the people who
// hold one of their parent call types on the same day, so before an ordinary slot is filled the
// generator looks at the subset calls of the days the slot's person would cover (and, for night
// calls, of the days around them) and decides which of the free people must take the slot, which
// should be held back for other parent slots, and which are preferred for it.

#include "engine/MonthSession.h"

namespace veltrano {

// For the cursor slot (run.nCurDay, run.nCurCallType), with at least two people free for it:
// fills lookAhead.bLookAheadForced with bLookAheadForcedPeople (the people who may take the slot
// when its person must also take a subset call of a chain day), bLookAheadFound with
// bLookAheadKeepPeople (people to hold back for other call types' parent slots, whose days and
// call types it appends to run.nLookAheadSlots, each pair once), bLookAheadCandidates (the people
// preferred for the slot), and re-creates model.nLookAheadSubsets with the subset call types that
// only the slot's call type can parent on a chain day. People are judged against a penalty
// threshold relaxed from 8 (or where nDaysOffNightCall puts the first level) up to 450. Prunes
// the same-day demand of every (day, call type) it examines whose bLookAheadDone mark is false,
// and sets the mark. With fewer than two people free it writes nothing. The caller prepares the
// results first (MonthSession::PrepareLookAhead). Restores both cursors; the chain buffer may
// hold another slot's chain afterwards.
void FlagPeopleNeededElsewhere(MonthSession& s);

}  // namespace veltrano
