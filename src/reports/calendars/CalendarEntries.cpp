/*
 * Builds the calendar entry lists of the working month from the database. Stored assignments come
 * from Call, ordered through CalendarFormat and PeopleData. Marks and pre-schedule assignments
 * come from the request log. A day-ordered merge of the two becomes ctx.nCalendarEntries. Both
 * loaders clear the list first and store it only once every query has succeeded, so an error
 * leaves it empty. Marks are filtered by WantedMarks and, outside the pre-schedule, by the people
 * with monthly statistics. The first and last printed calendar numbers come from CalendarFormat,
 * widened by the print settings.
 */
#include "reports/calendars/CalendarEntries.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/AssignedCode.h"
#include "reports/ReportContext.h"
#include "store/DataStore.h"
#include "store/db/Db.h"
#include "store/db/SqlDates.h"
#include "store/requests/RequestGrid.h"
#include "store/requests/RequestLog.h"
#include "store/setup/Calendar.h"
#include "store/setup/CallTypeGroups.h"

namespace veltrano {

namespace {

// The printed-format flag value that puts a call type on its calendar.
constexpr std::string_view kPrinted = "Y";

struct MonthRange {
    std::string first;
    std::string last;
};

// Day 1 to the last day of the working month, for instance day 29 in a leap-year February; the
// queries use it with BETWEEN, which includes both ends.
MonthRange WorkMonthRange(const DataStore& store) {
    return {FormatSqlDate(Ymd{store.nWorkYear, store.nWorkMonth, 1}),
            FormatSqlDate(Ymd{store.nWorkYear, store.nWorkMonth, store.monthGeometry.nDaysInMonth})};
}

struct WantedMarks {
    bool vacation = false;
    bool requests = false;
    bool any() const { return vacation || requests; }
};

// Appends one entry per row of `st` (CallDate, CTID, PersonID, Holiday) in query order.
Status ReadAssignments(Statement& st, std::vector<CalendarEntry>& out) {
    return ForEachRow(st, [&](const Statement& row) {
        const auto date = ParseSqlDate(row.text(0));
        if (!date) return;  // the range filter keeps only dates; anything else is not a day of the month
        // Field order is day, CTID as the entry type, PersonID, then the stored Holiday value.
        out.push_back({date->day, row.int32(1), row.int32(2), row.int32(3)});
    });
}

// The people whose marks count in a schedule calendar: those with monthly statistics in the month.
Result<std::set<int>> PeopleWithMonthStatistics(DataStore& store) {
    // Only rows with DataValid >= 1 count; the set keeps each person once.
    auto st = store.dbMain.prepare(
        "SELECT DISTINCT PersonID FROM MonthStat WHERE DataValid >= 1 AND Month = ?1 AND Year = ?2");
    st.bind(1, store.nWorkMonth).bind(2, store.nWorkYear);
    std::set<int> people;
    VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) { people.insert(row.int32(0)); }));
    return people;
}

// The code is the request kind of a log cell; 0 and negative codes never show. With 5 kinds, both
// wanted show codes 1 to 4, requests alone code 1, and vacation alone codes 2 to 4.
bool MarkWanted(const WantedMarks& wanted, int code, int nRequestKindCount) {
    // The last kind, "Assign specific call", never shows as a mark.
    if (wanted.vacation && wanted.requests) return code > 0 && code < nRequestKindCount;
    if (wanted.requests) return code == 1;
    return code > 1 && code < nRequestKindCount;
}

// Reads the log entries in force of the month, in day, person-name, PersonID order, into marks,
// and in the pre-schedule (`preScheduleAssignments` given) their fixed assignments too.
// `counted` null means every person counts.
Status ReadRequestLog(DataStore& store, const WantedMarks& wanted, const std::set<int>* counted,
                      std::vector<CalendarEntry>& marks, std::vector<CalendarEntry>* preScheduleAssignments) {
    const MonthRange range = WorkMonthRange(store);
    // A left join, so that the rows of people no longer stored still come (with an empty name).
    auto st = store.dbMain.prepare(
        "SELECT r.DateRA, r.PersonID, r.ReqAssn FROM ReqAssnTbl r LEFT JOIN PeopleData p ON p.PersonID = r.PersonID "
        "WHERE r.DateRA BETWEEN ?1 AND ?2 AND " +
        std::string(kRequestEntryInForce) + " ORDER BY r.DateRA, p.Person COLLATE NOCASE, r.PersonID, r.rowid");
    st.bind(1, range.first).bind(2, range.last);
    const int kinds = store.nRequestKindCount;
    // The day part of a cell is read only when the settings hold day and night as 1.
    const bool dayAndNight = store.generalSettings.nDayAndNight == 1;
    return ForEachRow(st, [&](const Statement& row) {
        const auto date = ParseSqlDate(row.text(0));
        if (!date) return;
        const int personId = row.int32(1);
        // Outside the pre-schedule, people without monthly statistics in the month leave no mark.
        if (counted && counted->count(personId) == 0) return;
        const std::string cell = row.text(2);
        const int code = RequestCell::Code(cell);
        // A mark stores minus its code, so a code of 2 becomes entry type -2, always with holiday
        // 0.
        if (wanted.any() && MarkWanted(wanted, code, kinds)) marks.push_back({date->day, -code, personId, 0});
        // Assignments are read from the log only in the pre-schedule.
        if (!preScheduleAssignments) return;
        // Blank parts read 0 and so give a negative value: no assignment.
        if (const int night = CtidOfAssigned(RequestCell::NightAssign(cell)); night > 0)
            preScheduleAssignments->push_back({date->day, night, personId, 0});
        if (dayAndNight) {
            if (const int day = CtidOfAssigned(RequestCell::DayAssign(cell)); day > 0)
                preScheduleAssignments->push_back({date->day, day, personId, 0});
        }
    });
}

// Both lists are in day order; a day's assignments come before its marks.
std::vector<CalendarEntry> Merge(const std::vector<CalendarEntry>& assignments,
                                 const std::vector<CalendarEntry>& marks) {
    // A stable merge by day. The `<=` puts a day's assignments before its marks, and each list
    // keeps its own order within a day. With assignments on days 1 and 3 and marks on days 1 and
    // 2, the result is A1, M1, M2, A3.
    std::vector<CalendarEntry> out;
    out.reserve(assignments.size() + marks.size());
    std::size_t a = 0;
    std::size_t m = 0;
    while (a < assignments.size() && m < marks.size()) {
        if (assignments[a].day <= marks[m].day)
            out.push_back(assignments[a++]);
        else
            out.push_back(marks[m++]);
    }
    out.insert(out.end(), assignments.begin() + static_cast<std::ptrdiff_t>(a), assignments.end());
    out.insert(out.end(), marks.begin() + static_cast<std::ptrdiff_t>(m), marks.end());
    return out;
}

// Adds the marks (and pre-schedule assignments) to `assignments` and stores the merged list.
Status BuildList(ReportContext& ctx, std::vector<CalendarEntry> assignments, const WantedMarks& wanted,
                 bool preSchedule) {
    // Without marks or a pre-schedule the log is not read at all, and the assignments are stored
    // as read.
    if (!wanted.any() && !preSchedule) {
        ctx.nCalendarEntries = std::move(assignments);
        return Ok();
    }
    std::optional<std::set<int>> counted;
    // The pre-schedule counts every person, so `counted` stays empty and a null pointer is passed.
    if (!preSchedule) {
        auto people = PeopleWithMonthStatistics(ctx.store);
        if (!people) return people.error();
        counted = std::move(*people);
    }
    std::vector<CalendarEntry> marks;
    VELTRANO_TRY(
        ReadRequestLog(ctx.store, wanted, counted ? &*counted : nullptr, marks, preSchedule ? &assignments : nullptr));
    // Assigned only after the log was read without error, so a failure leaves the list the caller
    // cleared.
    ctx.nCalendarEntries = Merge(assignments, marks);
    return Ok();
}

Result<std::vector<int>> PrintedCalendarNumbers(DataStore& store) {
    auto st =
        store.dbMain.prepare("SELECT CalendarNumber FROM CalendarFormat WHERE \"Print\" = ?1 ORDER BY CalendarNumber");
    st.bind(1, kPrinted);
    std::vector<int> numbers;
    VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) { numbers.push_back(row.int32(0)); }));
    return numbers;
}

}  // namespace

Status LoadMonthCalendarEntries(ReportContext& ctx, int nEntryMode) {
    DataStore& store = ctx.store;
    ctx.nCalendarEntries.clear();
    MakeMonthCalendar(store);
    VELTRANO_TRY(EnsureCalendarFormats(store));

    std::vector<CalendarEntry> assignments;
    // Only a positive mode reads stored assignments. Mode 0 reads the log alone, and a negative
    // mode reads no assignments but is not treated as the pre-schedule either.
    if (nEntryMode > 0) {
        const MonthRange range = WorkMonthRange(store);
        // The inner joins drop assignments whose call type has no format row or whose person is no
        // longer stored. The trailing keys, down to rowid, give rows that tie a fixed order.
        auto st = store.dbMain.prepare(
            "SELECT c.CallDate, c.CTID, c.PersonID, c.Holiday FROM Call c "
            "JOIN CalendarFormat f ON f.CTID = c.CTID JOIN PeopleData p ON p.PersonID = c.PersonID "
            "WHERE c.DataValid >= 1 AND c.CallDate BETWEEN ?1 AND ?2 "
            "ORDER BY c.CallDate, f.CalendarNumber, f.LineNumber, c.CTID, p.Person COLLATE NOCASE, p.PersonID, "
            "c.rowid");
        st.bind(1, range.first).bind(2, range.last);
        VELTRANO_TRY(ReadAssignments(st, assignments));
    }
    const bool preSchedule = nEntryMode == 0;
    WantedMarks wanted{store.generalSettings.sPrintVacation == "Y", store.generalSettings.sPrintRequests == "Y"};
    // The pre-schedule shows every kind of mark, whatever the print options say.
    if (preSchedule) wanted = {true, true};
    VELTRANO_TRY(BuildList(ctx, std::move(assignments), wanted, preSchedule));
    ctx.dtCalendarStamp = ctx.clock.now();
    return Ok();
}

Status LoadCalendarEntries(ReportContext& ctx, int nCalendarNumber) {
    DataStore& store = ctx.store;
    ctx.nCalendarEntries.clear();
    MakeMonthCalendar(store);
    const MonthRange range = WorkMonthRange(store);

    // The moment comes from the month's first assignment by date, CTID and rowid over every call
    // type, not only this calendar's, so it is not always the latest entry.
    auto stamp = store.dbMain.prepare(
        "SELECT EntryDate FROM Call WHERE DataValid >= 1 AND CallDate BETWEEN ?1 AND ?2 ORDER BY CallDate, CTID, rowid "
        "LIMIT 1");
    stamp.bind(1, range.first).bind(2, range.last);
    auto first = stamp.step();
    if (!first) return first.error();
    std::optional<DateTime> entered;
    // When the query finds no row, `entered` stays empty.
    if (*first == Step::Row) entered = ParseSqlDateTime(stamp.text(0));
    // A month without stored assignments, or an entry moment that cannot be read, is stamped now.
    ctx.dtCalendarStamp = entered ? *entered : ctx.clock.now();

    auto st = store.dbMain.prepare(
        "SELECT c.CallDate, c.CTID, c.PersonID, c.Holiday FROM Call c "
        "JOIN CalendarFormat f ON f.CTID = c.CTID JOIN PeopleData p ON p.PersonID = c.PersonID "
        "WHERE c.DataValid >= 1 AND c.CallDate BETWEEN ?1 AND ?2 AND f.\"Print\" = ?3 AND f.CalendarNumber = ?4 "
        "ORDER BY c.CallDate, f.LineNumber, c.CTID, p.Person COLLATE NOCASE, p.PersonID, c.rowid");
    // Only call types printed ("Y") on this calendar number are read.
    st.bind(1, range.first).bind(2, range.last).bind(3, kPrinted).bind(4, nCalendarNumber);
    std::vector<CalendarEntry> assignments;
    VELTRANO_TRY(ReadAssignments(st, assignments));

    const GeneralSettings& g = store.generalSettings;
    // Marks go only onto the calendar the settings name. With nVacationCalendar 3, vacation marks
    // appear when calendar 3 is loaded and on no other.
    const WantedMarks wanted{g.sPrintVacation == "Y" && g.nVacationCalendar == nCalendarNumber,
                             g.sPrintRequests == "Y" && g.nRequestCalendar == nCalendarNumber};
    return BuildList(ctx, std::move(assignments), wanted, false);
}

Result<int> GetFirstPrintedCalendar(DataStore& store) {
    auto numbers = PrintedCalendarNumbers(store);
    if (!numbers) return numbers.error();
    // With printed numbers {2, 5}, vacation marks on calendar 1 and request marks on 7, first is 1
    // and last is 7. With none printed, both start at 0 before the widening.
    int first = numbers->empty() ? 0 : numbers->front();
    const GeneralSettings& g = store.generalSettings;
    if (g.sPrintVacation == "Y" && g.nVacationCalendar < first) first = g.nVacationCalendar;
    if (g.sPrintRequests == "Y" && g.nRequestCalendar < first) first = g.nRequestCalendar;
    return first;
}

Result<int> GetLastPrintedCalendar(DataStore& store) {
    auto numbers = PrintedCalendarNumbers(store);
    if (!numbers) return numbers.error();
    int last = numbers->empty() ? 0 : numbers->back();
    const GeneralSettings& g = store.generalSettings;
    if (g.sPrintVacation == "Y" && g.nVacationCalendar > last) last = g.nVacationCalendar;
    if (g.sPrintRequests == "Y" && g.nRequestCalendar > last) last = g.nRequestCalendar;
    return last;
}

}  // namespace veltrano
