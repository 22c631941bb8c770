#pragma once
// The requests of the reports window as plain functions, so that they run and are tested without
// the window: the week range of a month, the statistics request and the exports. The listings and
// the month's schedule print through their requests in reports/listings/ListingRequests.h.

#include <string>
#include <vector>

#include "common/Result.h"

namespace veltrano {

struct ReportContext;

// ---- weeks ---------------------------------------------------------------------------------------

// The weeks printed for a month: week 1 starts `offset` days (-6..0) from the 1st, on the latest
// `startWeekday` on or before it, and `weeks` (4..6) weeks reach the month's last day.
struct WeekRange {
    int offset = 0;
    int weeks = 0;
};
// `firstWeekday` is the weekday of the 1st and `startWeekday` the first weekday of each week
// (both 1 = Sunday .. 7 = Saturday).
WeekRange ComputeWeekRange(int firstWeekday, int daysInMonth, int startWeekday);

// A stored first weekday of weekly schedules outside 1..7 reads as 1 (Sunday).
int NormalWeekStartDay(int stored);

// ---- statistics ----------------------------------------------------------------------------------

// The cumulative statistics of everyone, printed and the job ended; the working month is put back
// to what it was before the report (the report itself moves it to the last schedule's month).
Status PrintCumulativeStatisticsKeepingMonth(ReportContext& ctx);

// ---- exports -------------------------------------------------------------------------------------

// One export request as the window hands it over.
struct ExportPlan {
    bool html = false;        // HTML pages; false: the spreadsheet file
    bool byCallTypes = true;  // the call/work type file, written first
    bool byPeople = true;     // the people file
    bool daysOnY = true;      // the axis chosen
    int listYear = 2000;      // the month and year the lists show: the first month
    int listMonth = 1;
    int monthCount = 1;       // HTML: 1..24 months
};

// What an export request did: the files in the order they were written ("2009 11 CallTypes
// HTML"), the status line, whether a file failed and why the last failed file failed.
struct ExportResult {
    std::vector<std::string> written;
    std::string sStatusText;
    bool failed = false;
    std::string sFailureReason;
    bool axisStored = false;
};

// Runs an export request. The axis is stored only when it differs from `storedAxis` ("y" or "x";
// any other text stores nothing), which then follows it. Each month writes the call-type file
// before the people file; in an HTML range a failed file stops the rest of the range. Afterwards
// the working month is the month of the lists again.
Result<ExportResult> RunExportRequest(ReportContext& ctx, const ExportPlan& plan, std::string& storedAxis);

// The month `count` months after (year, month).
void AdvanceMonth(int& year, int& month, int count = 1);

}  // namespace veltrano
