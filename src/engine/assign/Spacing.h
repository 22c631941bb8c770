#pragma once
// Spacing penalties: the weight a person's cell carries for lying close to the person's other
// calls, so that the person choice (lower first) spreads each person's calls over the month; and
// the wording of a spacing violation. Every operation works on the cells of the cursor person
// run.nCurPerson.
//
// A cell's band: 0..449 free with penalties, 450..899 "Request no call" with penalties, 900 and
// above unavailable. Adding a penalty never moves a cell out of its band and never touches a
// cell at or above 900.

#include "engine/MonthSession.h"

namespace veltrano {

// Adds the weight of spacing level `level` (1..4: 203, 78, 28, 8) to the cursor person's cell of
// call type `c` on `day`, only on days nSpacingFirstDay..ND + nSpacingDaysAfter. The sum is cut
// below the first heavier level weight it would reach (so several far penalties never outweigh
// one nearer call) and kept inside the band. Unless model.bSuppressSpacingLog is set, a day of
// the month also records the cell's spacing part (the value, less 450 in band 1) in
// model.nSpacingLog.
void AddSpacingPenalty(MonthSession& s, int day, int level, int c);

// Adds the automatic-spacing `amount` (1..3) to the cursor person's cell of `c` on `day` when
// the slot still needs people (or is an open or claimed subset slot) and `distance` lies below
// the person's spacing interval for `c` less nAutoSpaceLevel. The interval is the slot's
// automatic spacing value (for the placed type scaled by `groupCount`: 1, 1.5 or 2 times) over
// the person's percentage; 0 % gives none. Never lifts a cell across the next level weight
// above it; nothing is logged.
void AddSpacingAroundDay(MonthSession& s, int day, int amount, int c, int distance, int groupCount);

// The spacing that the placement at the cursors (run.nCurDay, run.nCurPerson,
// run.nCurCallType) brings: the nominal spacing of night calls (and of weekend day work when
// it is spaced like them) on the days around and the weekends before and after, the automatic
// spacing of the placed type (or its group), and in day-and-night mode the marks against the
// incompatible day work or night calls of the same day (setting run.bDayNightMark). Sets
// options.nSpaceWeekends to 0 when nDaysOffNightCall is 0.
void ApplySpacingAfterNightCall(MonthSession& s);

// The text of a spacing violation of the cursor person on `day` for call type `c`, for the
// spacing penalty `penalty` that the caller found (no description below the lightest weight).
std::string SpacingViolationText(const MonthSession& s, int penalty, int day, int c);

// Reports SpacingViolationText to the progress log in interactive runs and appends it to the
// ViolationList; a day outside the month produces nothing.
void LogSpacingViolation(MonthSession& s, int penalty, int day, int c);

}  // namespace veltrano
