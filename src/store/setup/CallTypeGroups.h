#pragma once
// Two arrangements of the call types: the statistics groups (call types with the same group
// number are balanced together) and the calendar formats (which printed calendar and line shows
// each call type). Calendar order: CalendarNumber, LineNumber, CTID, rowid.

#include <string>

#include "common/BoundedArray.h"
#include "common/Result.h"

namespace veltrano {

struct DataStore;

// Rebuilds nCallTypeGroups (-1..n, 0..G) from the stored call types in CTID order: (0, 0) = G;
// column g holds the group number in (0, g), its member count k in (-1, g) and its members (the
// call types' positions in CTID order) in (1..k, g); columns in order of first occurrence. With
// no call type the table is emptied to (-1..0, 0..0). Sets nCallTypeCount; brings nGroupCount to
// the highest group number (never below 0) and stores it when it changed, in one transaction.
Status BuildCallTypeGroups(DataStore& ds);

// Reloads the call-type list and adds the default format row (Print "Y", calendar 1, line = the
// identifier) of every call type that has none. One transaction.
Status EnsureCalendarFormats(DataStore& ds);
// After EnsureCalendarFormats, puts the active call types in calendar order into order(1), (2) ...;
// positions beyond them, or beyond the array, are not touched.
Status LoadCalendarOrder(DataStore& ds, Array1<int>& order);
// After EnsureCalendarFormats, fills nCalendarOrderIDs / sCalendarOrderNames (0..m) and
// nCalendarOrderCount with every call type, active or not, in calendar order.
Status LoadCalendarCallTypes(DataStore& ds);
// Writes the format row of call type ctid, adding it when there is none. One transaction.
Status SaveCalendarFormat(DataStore& ds, int ctid, const std::string& print, int calendarNumber, int lineNumber);

}  // namespace veltrano
