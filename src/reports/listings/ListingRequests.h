#pragma once
// The print requests of the listings as the reports window makes them, for the working month
// (store.nWorkMonth / nWorkYear): every chosen day, week or person is one item, printed after the
// one before on a new page (one document) or as a job of its own, under the print protocol.

#include <string>
#include <vector>

#include "common/Result.h"
#include "common/SerialDate.h"
#include "reports/printer/PrintRequest.h"

namespace veltrano {

struct ListingGrids;
struct ReportContext;

// Days firstDay..lastDay of the working month: for each, the schedule by people and then by
// call/work type, as chosen. Each item builds its grid and prints it; a grid that failed to build
// is not printed and its error ends the request.
std::vector<PrintItem> DailyScheduleItems(ReportContext& ctx, ListingGrids& grids, int firstDay, int lastDay,
                                          bool byPeople, bool byType);

// Weeks firstWeek..lastWeek (from 0) of WeeksOfMonth for the working month and `nStartWeekday`:
// for each, the schedule by person and then by call type, as chosen.
std::vector<PrintItem> WeeklyScheduleItems(ReportContext& ctx, ListingGrids& grids, int nStartWeekday, int firstWeek,
                                           int lastWeek, bool byPeople, bool byType);

// Rows firstPerson..lastPerson of grids.sStatPeople (filled by LoadPeopleScheduledInMonth for the
// working month): each person's month built and printed. A row outside the list prints nothing.
std::vector<PrintItem> IndividualScheduleItems(ReportContext& ctx, ListingGrids& grids, int firstPerson,
                                               int lastPerson);

// The names of a request printed as one document of several items: "Daily schedule(s)", the first
// (and last) day as YYYY-MM-DD, and " by people" or " by call types" when only that list is
// printed; "Weekly schedule(s)" likewise with the first day printed (and the last, the seventh day
// of the last week); "Calendars", "Individual schedules" or both, the month's name and the year,
// for the month's schedule.
std::string DailySchedulesName(const ReportContext& ctx, int firstDay, int lastDay, bool byPeople, bool byType);
std::string WeeklySchedulesName(const ReportContext& ctx, int nStartWeekday, int firstWeek, int lastWeek, bool byPeople,
                                bool byType);
std::string MonthScheduleName(const ReportContext& ctx, bool withCalendars, bool withIndividual);

// ---- the requests of the reports window --------------------------------------------------------
// Each runs as one request (RunPrintRequest): the items in order, separated by a new page
// (`singleDocument`) or an end of job, the job ended at the close. A printer failure stops the
// request with one message; a database error stops it too and comes back.

// The daily schedules of days firstDay..lastDay of the working month.
Status PrintDailySchedules(ReportContext& ctx, ListingGrids& grids, int firstDay, int lastDay, bool byPeople,
                           bool byType, bool singleDocument);

// The weekly schedules of weeks firstWeek..lastWeek; then, when the request went through and
// `nStartWeekday` differs from `nWeekStartDay` (the weekday stored for weekly schedules), stores
// it as that weekday, and `nWeekStartDay` follows.
Status PrintWeeklySchedules(ReportContext& ctx, ListingGrids& grids, int nStartWeekday, int firstWeek, int lastWeek,
                            bool byPeople, bool byType, bool singleDocument, int& nWeekStartDay);

// Whether the working month has a stored schedule, current or Old Era.
Result<bool> WorkingMonthHasSchedule(ReportContext& ctx);

// The appended text is printed under the calendars only when one of its two pieces has text and
// the month (year, month) lies after the month of `today`.
int AppendedTextModeFor(const std::string& text1, const std::string& text2, int year, int month, const Ymd& today);

// The calendar item of the working month: with a stored schedule, every printed calendar (the
// appended text mode set as above); without one, the single pre-schedule calendar.
PrintItem MonthCalendarItem(ReportContext& ctx, bool hasSchedule);

// The month's schedule of the working month: the calendar item when `withCalendars`, then the
// individual schedules of rows firstPerson..lastPerson of grids.sStatPeople (filled by
// LoadPeopleScheduledInMonth) when `withIndividual`. A month without a stored schedule prints its
// pre-schedule calendar and never individual schedules.
Status PrintMonthSchedule(ReportContext& ctx, ListingGrids& grids, bool withCalendars, bool withIndividual,
                          int firstPerson, int lastPerson, bool singleDocument);

}  // namespace veltrano
