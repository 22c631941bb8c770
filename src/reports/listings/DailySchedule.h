#pragma once
// The daily schedule: one day of a stored schedule, by people (everyone of the month's statistics
// with that day's night calls, day work and request in force) or by call/work type (every
// assignment of the day in the order of the printed calendars).

#include "common/Result.h"
#include "common/SerialDate.h"

namespace veltrano {

struct ListingGrids;
struct ReportContext;

// Fills grids.sDailyScheduleGrid for `dtScheduleDate`: kind 1 by people, kind 2 by call/work type
// (giving every call type its calendar format first). Any other kind leaves the grid as it was.
// A database error comes back, leaving the grid part-built.
Status BuildDailyScheduleGrid(ReportContext& ctx, ListingGrids& grids, const Ymd& dtScheduleDate, int nListKind);

// Prints grids.sDailyScheduleGrid as the pages of that date and kind from the printer's current
// position, a head on every page and the page number from page 2 on; never ends the job. Clears
// ctx.print.bPrintAborted at its start and leaves it set after a printer failure (shown once).
// Every text of a row is cut from the right to end two blanks before the next column (the last
// column before the page's edge). Any kind other than 1 or 2 prints nothing.
void PrintDailySchedule(ReportContext& ctx, const ListingGrids& grids, const Ymd& dtScheduleDate, int nListKind);

}  // namespace veltrano
