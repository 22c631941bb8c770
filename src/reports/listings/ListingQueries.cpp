/*
 * Runs the listings' shared database reads against store.dbMain and turns each result row into a
 * plain struct. Each query string is assembled from fixed pieces, with its dates bound as SQL date
 * text. Rows are collected through ForEachRow, and a failed read returns at once through
 * VELTRANO_TRY, so no partial list comes back. Beside the reads sit the row-count reading of a
 * grid cell, the lookup of a request kind's name and the joining of names into a slash-separated
 * cell.
 */
#include "reports/listings/ListingQueries.h"

#include <string_view>

#include "common/BasicMath.h"
#include "common/TextColumns.h"
#include "reports/listings/ListingGrids.h"
#include "store/DataStore.h"
#include "store/db/Db.h"
#include "store/db/SqlDates.h"
#include "store/requests/RequestGrid.h"
#include "store/requests/RequestLog.h"
#include "store/setup/CallTypeGroups.h"

namespace veltrano {

// An empty cell counts as 0 rows and anything else goes through ValInt, so a grid that was never
// filled reads as having no rows.
int GridCount(const std::string& cell) {
    return cell.empty() ? 0 : ValInt(cell);
}

namespace listing_queries {

Result<std::vector<NamedPerson>> PeopleWithMonthStatistics(DataStore& store, int year, int month,
                                                           std::optional<Ymd> alsoMonth) {
    // Without a second month, both pairs of placeholders get the same month, so the OR repeats one
    // test and the query reads a single month.
    const int otherYear = alsoMonth ? alsoMonth->year : year;
    const int otherMonth = alsoMonth ? alsoMonth->month : month;
    // DISTINCT keeps one row per person even when they have statistics in both months; NOCASE
    // sorts names regardless of case, and PersonID breaks ties between equal names.
    auto st = store.dbMain.prepare(
        "SELECT DISTINCT p.Person, p.PersonID FROM PeopleData p JOIN MonthStat m ON m.PersonID = p.PersonID "
        "WHERE m.DataValid >= 1 AND ((m.Month = ?1 AND m.Year = ?2) OR (m.Month = ?3 AND m.Year = ?4)) "
        "ORDER BY p.Person COLLATE NOCASE, p.PersonID");
    st.bind(1, month).bind(2, year).bind(3, otherMonth).bind(4, otherYear);
    std::vector<NamedPerson> people;
    VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) { people.push_back({row.text(0), row.int32(1)}); }));
    return people;
}

Result<std::vector<Assignment>> LoadAssignments(DataStore& store, const Ymd& first, const Ymd& last,
                                                AssignmentOrder order, std::optional<int> personId) {
    std::string sql =
        "SELECT c.CallDate, c.CTID, t.CTName, t.CWCall, c.PersonID, p.Person FROM Call c "
        "JOIN CallTypeData t ON t.CTID = c.CTID JOIN PeopleData p ON p.PersonID = c.PersonID ";
    // Only the calendar order joins CalendarFormat, and it first has EnsureCalendarFormats fill
    // that table, because the inner join would drop any call type that had no row there.
    if (order == AssignmentOrder::ByCalendar) {
        VELTRANO_TRY(EnsureCalendarFormats(store));
        sql += "JOIN CalendarFormat f ON f.CTID = c.CTID ";
    }
    sql += "WHERE c.CallDate BETWEEN ?1 AND ?2 AND c.DataValid >= 1 ";
    // The ?3 clause and its bind below both depend on personId, so the placeholder is added
    // exactly when it will be bound.
    if (personId) sql += "AND c.PersonID = ?3 ";
    // Both orders end with c.rowid, so rows that tie on every other key come out in stored order
    // and repeated listings print the same way.
    sql += order == AssignmentOrder::ByCalendar
               ? "ORDER BY f.CalendarNumber, f.LineNumber, c.CallDate, p.Person COLLATE NOCASE, p.PersonID, c.rowid"
               : "ORDER BY c.CallDate, p.Person COLLATE NOCASE, p.PersonID, t.Subset, c.rowid";
    auto st = store.dbMain.prepare(sql);
    st.bind(1, FormatSqlDate(first)).bind(2, FormatSqlDate(last));
    if (personId) st.bind(3, *personId);
    std::vector<Assignment> out;
    VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) {
        const auto date = ParseSqlDate(row.text(0));
        if (!date) return;  // the range keeps only dates
        // CWCall 1 marks a night call; any other value counts as day work.
        out.push_back({*date, row.int32(1), row.text(2), row.int32(3) == 1, row.int32(4), row.text(5)});
    }));
    return out;
}

Result<std::vector<RequestInForce>> LoadRequestsInForce(DataStore& store, const Ymd& first, const Ymd& last,
                                                        std::optional<int> personId, bool activeOnly) {
    std::string sql = "SELECT r.DateRA, r.PersonID, r.ReqAssn FROM ReqAssnTbl r ";
    if (activeOnly) sql += "JOIN PeopleData p ON p.PersonID = r.PersonID AND p.PActive = 1 ";
    // kRequestEntryInForce is a fixed SQL condition appended as text; only the dates and the
    // PersonID are bound.
    sql += "WHERE r.DateRA BETWEEN ?1 AND ?2 AND " + std::string(kRequestEntryInForce);
    if (personId) sql += " AND r.PersonID = ?3";
    sql += " ORDER BY r.DateRA, r.PersonID";
    auto st = store.dbMain.prepare(sql);
    st.bind(1, FormatSqlDate(first)).bind(2, FormatSqlDate(last));
    if (personId) st.bind(3, *personId);
    std::vector<RequestInForce> out;
    VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) {
        const auto date = ParseSqlDate(row.text(0));
        if (!date) return;
        out.push_back({*date, row.int32(1), RequestCell::Code(row.text(2))});
    }));
    return out;
}

std::string RequestKindName(const Array1<std::string>& names, int count, int code) {
    // Codes 1 to count - 1 are requests. With count 5, codes 1 to 4 return a name, while 0, 5 and
    // any code past the table's bounds return empty.
    if (code < 1 || code > count - 1 || !names.inBounds(code)) return {};
    return names[code];
}

void JoinName(std::string& cell, const std::string& name) {
    // Each name isolated, so that two right-to-left names keep their order around the slash.
    if (cell.empty())
        cell = IsolatedNameUtf8(name);
    else
        cell += "/" + IsolatedNameUtf8(name);
}

}  // namespace listing_queries
}  // namespace veltrano
