#pragma once
// The calendar entry lists of the working month (store.nWorkMonth / nWorkYear): who is assigned to
// which call or work type on each day, and the request and vacation marks of the request log, in
// the order the month calendars show them; and the range of calendar numbers that is printed.

#include "common/Result.h"

namespace veltrano {

struct DataStore;
struct ReportContext;

// Builds ctx.nCalendarEntries for the whole month over every calendar number: mode 1 the stored
// assignments (DataValid >= 1) with the marks the print options ask for, of the people with
// monthly statistics in the month; mode 0 the pre-schedule: every mark of the log and its fixed
// assignments. Runs MakeMonthCalendar and EnsureCalendarFormats first and stamps the list with
// the clock's present moment. On a database error the list is left empty.
Status LoadMonthCalendarEntries(ReportContext& ctx, int nEntryMode);

// Builds ctx.nCalendarEntries for one calendar number: the assignments of the call types printed
// on it, and the marks when it is the vacation or request calendar of the print options. Runs
// MakeMonthCalendar; the stamp is the entry moment of the month's first stored assignment, or the
// present moment when there is none. On a database error the list is left empty.
Status LoadCalendarEntries(ReportContext& ctx, int nCalendarNumber);

// The first and the last calendar number printed: the numbers of the printed calendar formats
// (0 when none is printed), widened to the vacation and request calendars when their marks print.
Result<int> GetFirstPrintedCalendar(DataStore& store);
Result<int> GetLastPrintedCalendar(DataStore& store);

}  // namespace veltrano
