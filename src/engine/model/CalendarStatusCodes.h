#pragma once
// Carrying the day entries of the request window (requests, vacations, non-availability) into the
// schedule model as cell codes, availability and request marks.

#include "engine/MonthSession.h"

namespace veltrano {

// For every window day and active person, raises the person's cells to the code of the day's
// entry (450 "Request no call" on night types, and on weekend day work with bSpaceWEDay; 900
// "No assignment"; 910 "Not available", "Not available night", "Not available day"; 920
// "Vacation"), sets the availability false where a block of 900 or more was raised, and sets
// run.bRequestMark on every "Request no call" slot. A cell is only ever raised, so assignments
// and stronger blocks stay. While editing, an entry replaces a 950 as its kind says. mode 0
// reads sEntryGrid, 1 sCheckEntryGrid; any other mode marks nothing. The model must be built;
// the request marks are dimensioned to the model when they are not yet.
void ApplyCalendarStatusCodes(MonthSession& session, int mode);

}  // namespace veltrano
