/*
 * Turns each listings request of the reports window into a list of PrintItem closures and hands it
 * to RunPrintRequest along with a document name. Every item captures ctx and grids by reference
 * and rebuilds the shared grid just before printing it. The items must therefore run one at a time
 * in list order, and ctx and grids must outlive the request. The month schedule first asks the
 * database whether the working month has a stored schedule, and the answer decides both which
 * calendar is printed and whether individual schedules appear.
 */
#include "reports/listings/ListingRequests.h"

#include <algorithm>

#include "common/BasicMath.h"
#include "common/SerialDate.h"
#include "reports/ReportContext.h"
#include "reports/calendars/CalendarEntries.h"
#include "reports/calendars/MonthlyCalendars.h"
#include "reports/listings/DailySchedule.h"
#include "reports/listings/IndividualSchedule.h"
#include "reports/listings/ListingGrids.h"
#include "reports/listings/ListingPrinting.h"
#include "reports/listings/WeeklySchedule.h"
#include "store/DataStore.h"
#include "store/db/SqlDates.h"
#include "store/setup/Settings.h"

namespace veltrano {

std::vector<PrintItem> DailyScheduleItems(ReportContext& ctx, ListingGrids& grids, int firstDay, int lastDay,
                                          bool byPeople, bool byType) {
    const int year = ctx.store.nWorkYear;
    const int month = ctx.store.nWorkMonth;
    std::vector<PrintItem> items;
    // Days are clamped to 1 through the month's length: firstDay 0 and lastDay 31 in a 30-day
    // month run days 1 to 30, and a reversed range yields no items.
    for (int day = std::max(firstDay, 1); day <= std::min(lastDay, DaysInMonth(year, month)); ++day) {
        const Ymd date{year, month, day};
        // For each day the by-people item comes before the by-type item. Both write
        // sDailyScheduleGrid, which is why each item builds its grid right before printing it.
        for (int kind : {1, 2}) {
            if ((kind == 1 && !byPeople) || (kind == 2 && !byType)) continue;
            // The date and kind are copied into the closure, while ctx and grids are held by
            // reference and read only when the item runs.
            items.push_back([&ctx, &grids, date, kind]() -> Status {
                VELTRANO_TRY(BuildDailyScheduleGrid(ctx, grids, date, kind));
                PrintDailySchedule(ctx, grids, date, kind);
                return Ok();
            });
        }
    }
    return items;
}

std::vector<PrintItem> WeeklyScheduleItems(ReportContext& ctx, ListingGrids& grids, int nStartWeekday, int firstWeek,
                                           int lastWeek, bool byPeople, bool byType) {
    const std::vector<Ymd> weeks = WeeksOfMonth(ctx.store.nWorkYear, ctx.store.nWorkMonth, nStartWeekday);
    std::vector<PrintItem> items;
    // Week indexes are clamped to the weeks WeeksOfMonth returns: with five weeks, firstWeek -1
    // and lastWeek 9 give weeks 0 to 4.
    for (int w = std::max(firstWeek, 0); w <= std::min(lastWeek, static_cast<int>(weeks.size()) - 1); ++w) {
        const Ymd start = weeks[static_cast<std::size_t>(w)];
        for (int kind : {1, 2}) {
            if ((kind == 1 && !byPeople) || (kind == 2 && !byType)) continue;
            items.push_back([&ctx, &grids, start, kind, nStartWeekday]() -> Status {
                VELTRANO_TRY(BuildWeeklyScheduleGrid(ctx, grids, start, kind));
                PrintWeeklySchedule(ctx, grids, start, kind, nStartWeekday);
                return Ok();
            });
        }
    }
    return items;
}

std::vector<PrintItem> IndividualScheduleItems(ReportContext& ctx, ListingGrids& grids, int firstPerson,
                                               int lastPerson) {
    std::vector<PrintItem> items;
    // Row 0 of sStatPeople holds the count, so people start at row 1. The upper bound is not
    // clamped, so rows past the list become items that do nothing.
    for (int i = std::max(firstPerson, 1); i <= lastPerson; ++i) {
        items.push_back([&ctx, &grids, i]() -> Status {
            // The bound is checked when the item runs, against sStatPeople as it stands at that
            // moment.
            if (!grids.sStatPeople.inBounds(i, 1)) return Ok();
            const int year = ctx.store.nWorkYear;
            const int month = ctx.store.nWorkMonth;
            VELTRANO_TRY(BuildPersonMonthCalendar(ctx, grids, year, month, ValInt(grids.sStatPeople(i, 1))));
            PrintIndividualSchedule(ctx, grids, year, month);
            return Ok();
        });
    }
    return items;
}

namespace {

// " by people" or " by call types" when only one of the two lists is printed.
std::string OneListName(bool byPeople, bool byType) {
    // Choosing both lists or neither gives no suffix; choosing only byPeople gives " by people"
    // and only byType gives " by call types".
    return byPeople == byType ? std::string() : listing_printing::ListName(byPeople ? 1 : 2);
}

}  // namespace

std::string DailySchedulesName(const ReportContext& ctx, int firstDay, int lastDay, bool byPeople, bool byType) {
    const int year = ctx.store.nWorkYear;
    const int month = ctx.store.nWorkMonth;
    const int first = std::max(firstDay, 1);
    // last is clamped to the month and never falls below first, so a reversed range names a single
    // day: firstDay 10 and lastDay 3 give last 10 and "Daily schedule" with one date.
    const int last = std::max(std::min(lastDay, DaysInMonth(year, month)), first);
    const std::string from = FormatSqlDate(Ymd{year, month, first});
    const std::string lists = OneListName(byPeople, byType);
    if (first == last) return "Daily schedule " + from + lists;
    return "Daily schedules " + from + " to " + FormatSqlDate(Ymd{year, month, last}) + lists;
}

std::string WeeklySchedulesName(const ReportContext& ctx, int nStartWeekday, int firstWeek, int lastWeek, bool byPeople,
                                bool byType) {
    const std::vector<Ymd> weeks = WeeksOfMonth(ctx.store.nWorkYear, ctx.store.nWorkMonth, nStartWeekday);
    if (weeks.empty()) return "Weekly schedules";
    // Out-of-range week indexes are clamped to the first or last week, so the name always shows
    // dates of real weeks.
    const auto at = [&](int w) {
        return weeks[static_cast<std::size_t>(std::clamp(w, 0, static_cast<int>(weeks.size()) - 1))];
    };
    const Ymd first = at(firstWeek);
    const Ymd last = at(std::max(lastWeek, firstWeek));
    const std::string lists = OneListName(byPeople, byType);
    if (first == last) return "Weekly schedule " + FormatSqlDate(first) + lists;
    // The end date is the last week's seventh day, found through serial day numbers so that it can
    // cross into the next month: a week starting on the 29th of a 30-day month ends on the 5th.
    return "Weekly schedules " + FormatSqlDate(first) + " to " + FormatSqlDate(FromSerial(ToSerial(last) + 6)) + lists;
}

std::string MonthScheduleName(const ReportContext& ctx, bool withCalendars, bool withIndividual) {
    // The month is clamped to 1..12 before indexing sMonthNames, so month 0 reads the first name
    // rather than falling outside the table.
    const int month = std::clamp(ctx.store.nWorkMonth, 1, 12);
    const std::string when =
        ctx.names.sMonthNames.at(static_cast<std::size_t>(month - 1)) + " " + std::to_string(ctx.store.nWorkYear);
    if (withCalendars && withIndividual) return "Calendars and individual schedules " + when;
    return (withCalendars ? "Calendars " : "Individual schedules ") + when;
}

Status PrintDailySchedules(ReportContext& ctx, ListingGrids& grids, int firstDay, int lastDay, bool byPeople,
                           bool byType, bool singleDocument) {
    const auto items = DailyScheduleItems(ctx, grids, firstDay, lastDay, byPeople, byType);
    return RunPrintRequest(ctx.print, items, singleDocument,
                           DailySchedulesName(ctx, firstDay, lastDay, byPeople, byType));
}

Status PrintWeeklySchedules(ReportContext& ctx, ListingGrids& grids, int nStartWeekday, int firstWeek, int lastWeek,
                            bool byPeople, bool byType, bool singleDocument, int& nWeekStartDay) {
    const auto items = WeeklyScheduleItems(ctx, grids, nStartWeekday, firstWeek, lastWeek, byPeople, byType);
    VELTRANO_TRY(RunPrintRequest(ctx.print, items, singleDocument,
                                 WeeklySchedulesName(ctx, nStartWeekday, firstWeek, lastWeek, byPeople, byType)));
    // The start weekday is saved only after the request succeeded and only when it changed; a
    // failed request returns earlier and leaves both the stored value and the caller's value as
    // they were.
    if (nStartWeekday == nWeekStartDay) return Ok();
    nWeekStartDay = nStartWeekday;
    return SaveWeeklyStartDay(ctx.store, nStartWeekday);
}

Result<bool> WorkingMonthHasSchedule(ReportContext& ctx) {
    DataStore& ds = ctx.store;
    auto counted = MonthHasSchedule(ds.dbMain, ds.nWorkYear, ds.nWorkMonth);
    if (!counted) return counted.error();
    if (*counted) return true;
    // The excluded-schedule count is asked only when the counted one finds nothing, and a database
    // error from either is passed up.
    auto excluded = MonthHasExcludedSchedule(ds.dbMain, ds.nWorkYear, ds.nWorkMonth);
    if (!excluded) return excluded.error();
    return *excluded;
}

int AppendedTextModeFor(const std::string& text1, const std::string& text2, int year, int month, const Ymd& today) {
    if (text1.empty() && text2.empty()) return 0;
    // Only whole months are compared. With today in month 6 of a year, month 7 of that year or any
    // month of a later year gives 1, while month 6 itself gives 0.
    const bool after = year > today.year || (year == today.year && month > today.month);
    return after ? 1 : 0;
}

PrintItem MonthCalendarItem(ReportContext& ctx, bool hasSchedule) {
    return [&ctx, hasSchedule]() -> Status {
        DataStore& ds = ctx.store;
        if (hasSchedule) {
            // The mode is computed when the item runs, from today's date and the settings then in
            // force, just before PrintCalendars reads it.
            ctx.nAppendedTextMode = AppendedTextModeFor(ds.generalSettings.sAppendText1, ds.generalSettings.sAppendText2,
                                                        ds.nWorkYear, ds.nWorkMonth, ctx.clock.today());
            return PrintCalendars(ctx);
        }
        // Without a stored schedule, the month's calendar entries are loaded first and
        // nPreScheduleMode is set before the single calendar prints.
        VELTRANO_TRY(LoadMonthCalendarEntries(ctx, 0));
        ctx.nPreScheduleMode = 1;
        return PrintCalendar(ctx, true);
    };
}

Status PrintMonthSchedule(ReportContext& ctx, ListingGrids& grids, bool withCalendars, bool withIndividual,
                          int firstPerson, int lastPerson, bool singleDocument) {
    auto hasSchedule = WorkingMonthHasSchedule(ctx);
    if (!hasSchedule) return hasSchedule.error();
    // Individual schedules need a stored schedule, so a month without one drops them even when
    // they were asked for, and the document name follows what is actually printed.
    const bool individual = withIndividual && *hasSchedule;
    std::vector<PrintItem> items;
    // The calendar item comes first, followed by one item per person in row order.
    if (withCalendars) items.push_back(MonthCalendarItem(ctx, *hasSchedule));
    if (individual) {
        auto people = IndividualScheduleItems(ctx, grids, firstPerson, lastPerson);
        items.insert(items.end(), people.begin(), people.end());
    }
    return RunPrintRequest(ctx.print, items, singleDocument, MonthScheduleName(ctx, withCalendars, individual));
}

}  // namespace veltrano
