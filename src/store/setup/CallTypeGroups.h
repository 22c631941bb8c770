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
// no call type the table is emptied to (-1..0, 0..0). A call type whose group lies outside
// 0..kMaxGroupNumber belongs to no group. Sets nCallTypeCount; brings nGroupCount to the highest
// group number (never below 0) and stores it when the stored value differs, in one transaction.
// Memory before commit: nCallTypeGroups and nCallTypeCount are replaced before the store; on a
// failed store nGroupCount is put back. When a caller's transaction around it rolls back,
// nGroupCount keeps the computed value, which is what the stored call types say anyway; a caller
// that wants the settings row's value back reloads it with LoadGeneralSettings.
Status BuildCallTypeGroups(DataStore& ds);
// The same table, count and nGroupCount, computed for the generator and the reports: nGroupCount
// is set in memory only and nothing is written to the database.
Status BuildCallTypeGroupsReadOnly(DataStore& ds);

// Reloads the call-type list and adds the default format row (Print "Y", calendar 1, line = the
// identifier) of every call type that has none. One transaction.
Status EnsureCalendarFormats(DataStore& ds);
// After EnsureCalendarFormats, puts the active call types in calendar order into order(1), (2) ...;
// positions beyond them, or beyond the array, are not touched.
Status LoadCalendarOrder(DataStore& ds, Array1<int>& order);
// The same order for the generator, without writing: a call type that has no format row takes
// the place its default row would have (calendar 1, line = its identifier), computed in memory.
Status LoadCalendarOrderReadOnly(DataStore& ds, Array1<int>& order);
// After EnsureCalendarFormats, fills nCalendarOrderIDs / sCalendarOrderNames (0..m) and
// nCalendarOrderCount with every call type, active or not, in calendar order.
Status LoadCalendarCallTypes(DataStore& ds);
// Writes the format row of call type ctid, adding it when there is none. One transaction.
Status SaveCalendarFormat(DataStore& ds, int ctid, const std::string& print, int calendarNumber, int lineNumber);

}  // namespace veltrano
