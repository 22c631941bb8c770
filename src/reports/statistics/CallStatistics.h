#pragma once
// The printed taken-over-eligible statistics report, and the print requests of the screens that
// print it.

#include <vector>

#include "common/Result.h"
#include "reports/printer/PrintRequest.h"

namespace veltrano {

struct ReportContext;

// Which people, call types and statistics the report covers.
enum StatisticsScope : int {
    kScopeActive = 0,  // active people and call types: dMonthStatsActive / dCumStatsActive
    kScopeAll = 1,     // all people and call types: dMonthStatsAll / dCumStatsAll
};
// Over which time.
enum StatisticsPeriod : int {
    kPeriodMonth = 0,       // the working month
    kPeriodCumulative = 1,  // every counted month, through the last schedule
};

// Prints, on the page in force, the statistics report of `scope` and `period` from the lists and
// statistics the caller loaded (the scope's people and call types, its statistics array, the group
// table and nEqualCodes at the scope's call-type indexes): title block, then a block per person
// with eligible days. Follows the print protocol: clears ctx.print.bPrintAborted at its start,
// leaves the job open, and after a printer failure (shown once) leaves the flag set. Sets
// ctx.page.dPageWidth/dPageHeight. The cumulative report first moves the working month to that of
// the last schedule (on or after today) and leaves it there. Returns a database error from that
// look-up.
Status PrintCallStatistics(ReportContext& ctx, int scope, int period);

// The reports window's two reports of everyone as items of a print request: each loads all
// people, all call types, their equalization codes (by position in that list), the statistics of
// its period (the month's with old-era rows) and the group table, then prints the report.
PrintItem AllCumulativeStatisticsItem(ReportContext& ctx);
PrintItem AllMonthStatisticsItem(ReportContext& ctx);

// The reports window's "PRINT CUMULATIVE STATS": loads all people, all call types, their
// equalization codes, the cumulative statistics of all people and the group table, prints the
// report of everyone cumulatively and ends the print job. Returns a database error (the job is
// still ended).
Status PrintAllCumulativeStatistics(ReportContext& ctx);

// The reports window's "PRINT MONTH'S STATS": when the working month has a stored schedule
// (counted or old-era), loads as above with the month's statistics, prints the month's report of
// everyone and ends the print job; false, with nothing printed, when there is no schedule.
Result<bool> PrintAllMonthStatistics(ReportContext& ctx);

// The two reports the review window prints after an accepted schedule's calendars, as items of its
// print request (one document): the month's statistics of the active people and call types (the
// call-type list and the group table reloaded first), then the cumulative ones. The request puts a
// new page before each and skips them once bPrintAborted is set.
std::vector<PrintItem> AcceptedScheduleStatisticsItems(ReportContext& ctx);

}  // namespace veltrano
