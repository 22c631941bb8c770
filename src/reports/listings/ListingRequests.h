#pragma once
// The print requests of the listings as the reports window makes them, for the working month
// (store.nWorkMonth / nWorkYear): every chosen day, week or person is one item, printed after the
// one before on a new page (one document) or as a job of its own, under the print protocol.

#include <string>
#include <vector>

#include "common/Result.h"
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
// printed; "Weekly schedule(s)" likewise with the first days of the weeks; "Calendars",
// "Individual schedules" or both, the month's name and the year, for the month's schedule.
std::string DailySchedulesName(const ReportContext& ctx, int firstDay, int lastDay, bool byPeople, bool byType);
std::string WeeklySchedulesName(const ReportContext& ctx, int nStartWeekday, int firstWeek, int lastWeek, bool byPeople,
                                bool byType);
std::string MonthScheduleName(const ReportContext& ctx, bool withCalendars, bool withIndividual);

// Runs the daily schedules as one request.
Status PrintDailySchedules(ReportContext& ctx, ListingGrids& grids, int firstDay, int lastDay, bool byPeople,
                           bool byType, bool singleDocument);

// Runs the weekly schedules as one request, then stores `nStartWeekday` as the weekday weekly
// schedules start on when it differs from the stored one.
Status PrintWeeklySchedules(ReportContext& ctx, ListingGrids& grids, int nStartWeekday, int firstWeek, int lastWeek,
                            bool byPeople, bool byType, bool singleDocument);

// The month's schedule: the printed calendars when `withCalendars`, then the individual schedules
// of rows firstPerson..lastPerson of grids.sStatPeople when `withIndividual`, as one request.
Status PrintMonthSchedule(ReportContext& ctx, ListingGrids& grids, bool withCalendars, bool withIndividual,
                          int firstPerson, int lastPerson, bool singleDocument);

}  // namespace veltrano
