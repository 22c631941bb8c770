/*
 * Keeps a growable list of new assignments, writes it as one month of table Call, and answers
 * which months and dates hold schedules. SaveMonthSchedule retires the month's current Call rows
 * by setting DataValid to 0 and inserts the list, all in one transaction. The lookup functions
 * share FirstCallDate and the two filter helpers, and read today from the Clock, falling back to
 * today when no row matches. FindNextScheduleMonth and SetMonthToLastSchedule store their answer
 * in nWorkYear and nWorkMonth.
 */
#include "store/schedule/ScheduleRows.h"

#include <algorithm>
#include <string>

#include "store/DataStore.h"
#include "store/db/SqlDates.h"

namespace veltrano {

void NewAssignmentList::clear() {
    // Bounds 0..-1 leave the second dimension empty, so the first add grows it.
    nNewAssignments.redim({Bounds{0, 3}, Bounds{0, -1}});
    nNewAssignmentCount = 0;
}

void NewAssignmentList::add(int day, int ctid, int personId, int holiday) {
    if (nNewAssignmentCount > nNewAssignments.hi(1)) {
        // Capacity doubles with a floor of 16: the first add gives columns 0..15 and the
        // seventeenth gives 0..31, and redimPreserve keeps the earlier columns.
        long capacity = std::max<long>(16, 2 * (nNewAssignments.hi(1) + 1));
        nNewAssignments.redimPreserve({Bounds{0, 3}, Bounds{0, capacity - 1}});
    }
    const long k = nNewAssignmentCount++;
    // Rows hold: 0 the day of the month, 1 the CTID, 2 the PersonID, 3 the holiday value.
    nNewAssignments(0, k) = day;
    nNewAssignments(1, k) = ctid;
    nNewAssignments(2, k) = personId;
    nNewAssignments(3, k) = holiday;
}

namespace {

// The filters as SQL conditions; chosen from constants, never built from the value.
const char* ValidFilter(int filter) {
    // Any filter other than kAllCurrentRows counts only rows with DataValid 1.
    return filter == kAllCurrentRows ? " WHERE DataValid >= 1" : " WHERE DataValid = 1";
}

const char* BoundFilter(int filter) {
    if (filter == kCountedRows) return " WHERE DataValid = 1";
    if (filter == kAllCurrentRows) return " WHERE DataValid >= 1";
    // An unknown filter adds no condition, so retired rows with DataValid 0 also count.
    return "";
}

Result<std::optional<Ymd>> FirstCallDate(Db& db, int filter, bool last) {
    auto st = db.prepare(std::string("SELECT CallDate FROM Call") + BoundFilter(filter) + " ORDER BY CallDate" +
                         (last ? " DESC" : "") + ", rowid LIMIT 1");
    auto r = st.step();
    if (!r) return r.error();
    if (*r == Step::Done) return std::optional<Ymd>{};
    return ParseSqlDate(st.text(0));
}

SerialDay FirstOfMonth(int year, int month) {
    return ToSerial(year, month, 1);
}

}  // namespace

Status SaveMonthSchedule(Db& db, int year, int month, const NewAssignmentList& list, int bOldEra, const Clock& clock) {
    const int days = DaysInMonth(year, month);
    Transaction tx(db);
    VELTRANO_TRY(tx.begun());
    // DataValid >= 1 retires both current and Old Era rows of the month before the new rows go in.
    VELTRANO_TRY(db.prepare("UPDATE Call SET DataValid = 0 WHERE DataValid >= 1 AND CallDate BETWEEN ?1 AND ?2")
                     .bind(1, FormatSqlDate(Ymd{year, month, 1}))
                     .bind(2, FormatSqlDate(Ymd{year, month, days}))
                     .run());
    auto insert = db.prepare(
        "INSERT INTO Call (CallDate, CTID, PersonID, Holiday, DataValid, EntryDate) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    // Old Era schedules are written with DataValid 2, which the counted filter (DataValid = 1)
    // skips.
    const int valid = bOldEra != 0 ? 2 : 1;
    for (long k = 0; k < list.nNewAssignmentCount; ++k) {
        const int day = list.nNewAssignments(0, k);
        // A day outside the month would land in a neighbour that this save must not touch.
        if (day < 1 || day > days)
            return Error{0, "Assignment day " + std::to_string(day) + " lies outside the month being saved."};
        insert.reset();
        // Each row takes clock.now() when it is bound, so the stamps within one save can differ.
        insert.bind(1, FormatSqlDate(Ymd{year, month, day}))
            .bind(2, list.nNewAssignments(1, k))
            .bind(3, list.nNewAssignments(2, k))
            .bind(4, list.nNewAssignments(3, k))
            .bind(5, valid)
            .bind(6, FormatSqlDateTime(clock.now()));
        VELTRANO_TRY(insert.run());
    }
    return tx.commit();
}

Status SaveMonthSchedule(DataStore& ds, const NewAssignmentList& list, int bOldEra, const Clock& clock) {
    return SaveMonthSchedule(ds.dbMain, ds.nWorkYear, ds.nWorkMonth, list, bOldEra, clock);
}

Result<bool> FindNextScheduleMonth(DataStore& ds, const Clock& clock) {
    const Ymd today = clock.today();
    ds.nTodayYear = today.year;
    ds.nTodayMonth = today.month;
    int year = today.year, month = today.month;
    // On the first of a month, that month itself is the candidate; on any other day, the next
    // month is.
    if (today.day != 1) AddMonths(year, month, 1);

    bool result = false;
    auto first = FirstCallDate(ds.dbMain, kAllCurrentRows, false);
    if (!first) return first.error();
    const Ymd firstMonth = first->value_or(today);
    // If the earliest current Call date lies in a later month, the search jumps to the month after
    // it and the result becomes true.
    if (FirstOfMonth(firstMonth.year, firstMonth.month) > FirstOfMonth(year, month)) {
        result = true;
        year = firstMonth.year;
        month = firstMonth.month;
        AddMonths(year, month, 1);
    }

    auto st = ds.dbMain.prepare("SELECT CallDate FROM Call WHERE DataValid >= 1 AND CallDate >= ?1 ORDER BY CallDate");
    st.bind(1, FormatSqlDate(Ymd{year, month, 1}));
    bool anyRow = false;
    VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) {
        anyRow = true;
        auto d = ParseSqlDate(row.text(0));
        if (!d) return;
        const SerialDay date = ToSerial(*d);
        int nextYear = year, nextMonth = month;
        AddMonths(nextYear, nextMonth, 1);
        // Rows arrive in date order, so each date inside the candidate month advances it by one
        // month. Example: a candidate of March with rows in March and April ends at May, while
        // rows in March and June end at April.
        if (date >= FirstOfMonth(year, month) && date < FirstOfMonth(nextYear, nextMonth)) {
            year = nextYear;
            month = nextMonth;
        }
    }));
    ds.nWorkYear = year;
    ds.nWorkMonth = month;
    // The result is also true when any current row lies on or after the starting month, even if
    // the month did not move.
    return result || anyRow;
}

Result<bool> HasSavedSchedule(Db& db, int filter) {
    auto st = db.prepare(std::string("SELECT 1 FROM Call") + ValidFilter(filter) + " LIMIT 1");
    auto r = st.step();
    if (!r) return r.error();
    return *r == Step::Row;
}

Status SetMonthToLastSchedule(DataStore& ds, int filter, const Clock& clock) {
    const Ymd today = clock.today();
    auto st = ds.dbMain.prepare(std::string("SELECT CallDate FROM Call") + ValidFilter(filter) +
                                " AND CallDate >= ?1 ORDER BY CallDate DESC LIMIT 1");
    // The latest matching date on or after today is used; without one, the working month is
    // today's month.
    st.bind(1, FormatSqlDate(today));
    auto r = st.step();
    if (!r) return r.error();
    Ymd date = today;
    if (*r == Step::Row) date = ParseSqlDate(st.text(0)).value_or(today);
    ds.nWorkYear = date.year;
    ds.nWorkMonth = date.month;
    return Ok();
}

Result<int> GetFirstScheduleYear(Db& db, int filter, const Clock& clock) {
    auto d = FirstCallDate(db, filter, false);
    if (!d) return d.error();
    return d->value_or(clock.today()).year;
}

Result<int> GetFirstScheduleMonth(Db& db, int filter, const Clock& clock) {
    auto d = FirstCallDate(db, filter, false);
    if (!d) return d.error();
    return d->value_or(clock.today()).month;
}

Result<Ymd> GetScheduleDateBound(Db& db, std::string_view which, int filter, const Clock& clock) {
    // Anything other than "F" or "L" returns today without a query.
    if (which != "F" && which != "L") return clock.today();
    auto d = FirstCallDate(db, filter, which == "L");
    if (!d) return d.error();
    return d->value_or(clock.today());
}

}  // namespace veltrano
