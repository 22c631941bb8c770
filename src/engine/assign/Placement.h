#pragma once
// Placing a person into a slot of the month's model, and committing an assignment along the
// slot's whole link chain.

#include "engine/MonthSession.h"

namespace veltrano {

// CommitAssignment modes.
inline constexpr int kCommitPlacement = -1;  // chosen by the generator: filled while people are needed
inline constexpr int kCommitForced = 0;      // imposed: rules, request links, link follow-ups, subset calls
inline constexpr int kCommitRecorded = 1;    // imposed and on record: a fixed entry or added call of the calendar

// Writes the assignment of the cursor person (run.nCurPerson) to the cursor slot (run.nCurDay,
// run.nCurCallType) into the cube and does its bookkeeping, in this order: the night-call count
// against nMaxNCMonth, the people still needed (no floor), the count of new assignments, the
// spacing (interactive runs), the person's maximum days (used up: the other days of the month
// that the pass does not keep open become 950 and unavailable), the statistics, the partners
// kept apart by day or night, the person's other call types of the day (or the subset rules),
// the look-ahead list (emptied when it names this slot) and the subset slot status (filled).
// Checks nothing and refuses nothing: a night-call maximum or maximum days broken is reported
// ("Rule violation - ...") and the assignment stands. Leaves the cursors unchanged.
void AssignPersonToSlot(MonthSession& s);

// Commits the cursor person to the cursor slot and the other days of its link chain, day by day:
//  - kCommitPlacement: a day is filled while people are needed there; a linked day with demand
//    beyond its minimum whose minimum is met is reserved for the person instead (cell -450, the
//    person's other types of that day +450 and marked); nothing is reported;
//  - kCommitForced: a day from today on is filled, reserved or refused with "Rule Violation -
//    ... not scheduled" (shown for days of the month, recorded once per text for days of the
//    scheduling range), and some refusals end the walk;
//  - kCommitRecorded: as kCommitForced, except for the cursor slot itself: on a day before today
//    it is filled without availability checks (it is recorded as it happened); from today on it
//    is filled whenever it has room, also beyond the minimum, and when it is not placed it is
//    named: on a day its type does not work "Rule Violation - Unnecessary assignment,  not
//    scheduled", in a full slot "Rule Violation - Call already assigned ,  not scheduled".
// A day before today keeps what it holds: apart from a recorded cursor slot, no commit fills or
// reserves it (a past day of a link chain is passed over and the walk goes on to the later days),
// except while an accepted month is edited.
// A day the person already holds is left untouched. While a month with an accepted schedule is
// rescheduled, a forced day also reports the request, pair, day-and-night and spacing rules it
// breaks. Leaves the cursors as it found them.
void CommitAssignment(MonthSession& s, int mode);

}  // namespace veltrano
