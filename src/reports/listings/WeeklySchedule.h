#pragma once
// The weekly schedule: the seven days from a first day, by person (everyone of the statistics of
// the months the week touches, with each day's night calls, day work and request in force) or by
// call type (every call or work type assigned in the week, with one person a day on each row).

#include <vector>

#include "common/Result.h"
#include "common/SerialDate.h"

namespace veltrano {

struct ListingGrids;
struct ReportContext;

// Fills grids.sWeeklyScheduleGrid for the week from `dtWeekStart`: kind 1 by person, kind 2 by
// call type (giving every call type its calendar format first). Any other kind leaves the grid as
// it was. A database error comes back, leaving the grid part-built.
Status BuildWeeklyScheduleGrid(ReportContext& ctx, ListingGrids& grids, const Ymd& dtWeekStart, int nListKind);

// Prints grids.sWeeklyScheduleGrid for the same week and kind: a head on every page with the
// weekdays from `nStartWeekday` (1 = Sunday) and the dates, one block of lines per row, the page
// number from page 2 on; never ends the job. Clears ctx.print.bPrintAborted at its start and leaves
// it set after a printer failure (shown once). Any kind other than 1 or 2 prints nothing.
void PrintWeeklySchedule(ReportContext& ctx, const ListingGrids& grids, const Ymd& dtWeekStart, int nListKind,
                         int nStartWeekday);

// The first days of the weeks that cover a month: the first is the `nStartWeekday` on or before the
// 1st, each next one 7 days later, up to the week that holds the month's last day (4 to 6 weeks).
std::vector<Ymd> WeeksOfMonth(int year, int month, int nStartWeekday);

}  // namespace veltrano
