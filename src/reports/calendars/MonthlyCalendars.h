#pragma once
// The printed monthly calendars of the working month: one calendar number, or the pre-schedule
// calendar, from the current entry list; and every printed calendar number, each from its own
// list. They follow the print protocol: each clears ctx.print.bPrintAborted at its start, leaves
// the job open, and after a printer failure (shown once) leaves the flag set.

#include <optional>

#include "common/Result.h"

namespace veltrano {

struct ReportContext;

// Prints ctx.nCalendarEntries as a month grid, on as many pages as the busiest day needs; a
// schedule calendar with no entries prints nothing, a pre-schedule calendar prints its empty grid.
// nCalendarNumber, given when the month has several calendars, shows in the footer. Sets
// ctx.page, nMaxDayEntries, nCalendarCellLines and nCalendarPageCount. Returns a database error
// from reloading the people and call-type lists; printer failures leave bPrintAborted set.
Status PrintCalendar(ReportContext& ctx, bool bPreSchedule, std::optional<int> nCalendarNumber = std::nullopt);

// Prints every printed calendar number of the working month that has entries, each on a new page,
// stopping after a printer failure. ctx.nCalendarEntries then holds the last number's list.
Status PrintCalendars(ReportContext& ctx);

}  // namespace veltrano
