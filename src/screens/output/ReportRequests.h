#pragma once
// The requests of the reports window as plain functions, so that they run and are tested without
// the window: the week range of a month, the order of a print request's items and separators and
// its abort rules, the month's-schedule and statistics requests, and the exports.

#include <string>
#include <string_view>
#include <vector>

#include "common/Result.h"
#include "common/SerialDate.h"
#include "reports/printer/PrintRequest.h"

namespace veltrano {

struct ListingGrids;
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

// ---- print plans ---------------------------------------------------------------------------------

// One step of a print request: an item (its index among the request's items), the separator
// between two items, or the one end of the job.
struct PrintStep {
    enum Kind { Item, NewPage, EndJob };
    Kind kind = Item;
    int item = 0;
    friend bool operator==(const PrintStep&, const PrintStep&) = default;
};

// The steps of a request of `itemCount` items: the items in order, a new page between two items
// when `singleDocument` and an end of job otherwise, and one end of job at the close.
std::vector<PrintStep> PlanPrintRequest(int itemCount, bool singleDocument);

// Runs the plan's steps through `pc` under the request's abort rules: bPrintAborted is cleared
// first; a separator is not reached once the flag is set (every step after it is skipped), but an
// item that follows a separator always runs, even when that separator failed (each report clears
// the flag when it starts); the closing end of job always runs. A database error from an item
// stops the request, still ending the job, and comes back.
Status RunPrintPlan(PrintContext& pc, const std::vector<PrintStep>& plan, const std::vector<PrintItem>& items);

// Items and plan together: PlanPrintRequest over the items, then RunPrintPlan, as one print request
// of the printer; one document of more than one item is named `wholeName` when that is given.
Status RunPrintItems(PrintContext& pc, const std::vector<PrintItem>& items, bool singleDocument,
                     std::string_view wholeName = {});

// ---- the month's schedule ------------------------------------------------------------------------

// The appended text is printed under the calendars only when one of its two pieces has text and
// the month (year, month) lies after the month of `today`.
int AppendedTextModeFor(const std::string& text1, const std::string& text2, int year, int month, const Ymd& today);

// The calendar item of the working month: with a stored schedule, every printed calendar (the
// appended text mode set as above); without one, the single pre-schedule calendar.
PrintItem MonthCalendarItem(ReportContext& ctx, bool hasSchedule);

// The month's schedule of the working month as one request: the calendar item when
// `withCalendar`, then the individual schedules of rows firstPerson..lastPerson of
// grids.sStatPeople when `withIndividual` and the month has a schedule. A month without a schedule
// never prints individual schedules.
Status PrintMonthScheduleRequest(ReportContext& ctx, ListingGrids& grids, bool hasSchedule, bool withCalendar,
                                 bool withIndividual, int firstPerson, int lastPerson, bool singleDocument);

// Whether the working month has a stored schedule, current or Old Era.
Result<bool> WorkingMonthHasSchedule(ReportContext& ctx);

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
// HTML"), the status line, and whether a file failed.
struct ExportResult {
    std::vector<std::string> written;
    std::string sStatusText;
    bool failed = false;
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
