/*
 * Removes a stored month, or restarts counting from a month, inside one transaction on ds.dbMain,
 * which rolls back on any failed step. DeleteScheduleMonth loads the cumulative statistics into
 * ds.dCumStatsAll. TakeOutMonth then subtracts the month's counted rows from them and deletes
 * those rows. The month's Call rows follow, and the adjusted totals are saved. RestartFromMonth
 * deletes earlier rows, or swaps DataValid 1 and 2 around the month. It then rebuilds the totals
 * from the counted rows. The overloads without lists reload them first.
 */
#include "store/maintenance/MonthRestart.h"

#include <string>

#include "store/DataStore.h"
#include "store/db/SqlDates.h"
#include "store/statistics/StatisticsLoad.h"
#include "store/statistics/StatisticsSql.h"
#include "store/statistics/StatisticsWrite.h"

namespace veltrano {
namespace {

// Takes the counted rows of one monthly table out of `cum` (column = key, or minus it for groups)
// and deletes every row of the month. Returns whether the month had a row.
Result<bool> TakeOutMonth(Db& db, const std::string& table, const std::string& key, bool subtract, long sign,
                          StatisticsArray& cum, const statsql::IdLookup& people, int year, int month) {
    bool found = false;
    auto st = db.prepare("SELECT PersonID, " + key + ", " + statsql::ColumnList() + ", DataValid FROM " + table +
                         " WHERE Year = ?1 AND Month = ?2");
    st.bind(1, year).bind(2, month);
    VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) {
        found = true;
        // Subtracts only when asked and only counted rows; Old Era and superseded rows are just
        // deleted. Column 18 is the one after the statistics, DataValid.
        if (!subtract || row.int64(18) != 1) return;
        const long p = people(row.int64(0));
        const long key = row.int64(1);
        // Groups sit at index minus their GroupID (GroupID 3 goes to -3), call types at their
        // CTID. Unknown people, ids out of range or cells outside the array are skipped. AddInto
        // with -1.0 subtracts the row.
        const bool known = sign > 0 ? key >= 1 : key >= 0;  // call types from 1, groups from 0
        if (p > 0 && known && cum.inBounds(p, sign * key, 0, 0)) statsql::AddInto(row, 2, cum, p, sign * key, -1.0);
    }));
    // Runs after the SELECT has finished and removes every row of the month, whatever its
    // DataValid.
    VELTRANO_TRY(
        db.prepare("DELETE FROM " + table + " WHERE Year = ?1 AND Month = ?2").bind(1, year).bind(2, month).run());
    return found;
}

}  // namespace

Result<bool> DeleteScheduleMonth(DataStore& ds, const AllStatsLists& lists, int year, int month) {
    Db& db = ds.dbMain;
    Transaction tx(db);
    VELTRANO_TRY(tx.begun());
    StatisticsArray& cum = ds.dCumStatsAll;
    // The totals are loaded within the transaction, so the subtraction starts from what is stored.
    VELTRANO_TRY(LoadAllCumulativeStats(db, cum, lists.nPersonIDs, lists.nCallTypeCount, lists.groups));
    const statsql::IdLookup people(lists.nPersonIDs);

    auto found = TakeOutMonth(db, "MonthStat", "CTID", true, 1, cum, people, year, month);
    if (!found) return found.error();
    // The group rows go with the month whether or not groups are in use now: left behind they
    // would come back into the count at the next rebuild.
    auto groupRows =
        TakeOutMonth(db, "GroupMonthStat", "GroupID", lists.groups.groupsInUse(), -1, cum, people, year, month);
    if (!groupRows) return groupRows.error();

    // The Call rows deleted run from the month's first day up to, not including, the next month's
    // first day.
    int nextYear = year, nextMonth = month;
    AddMonths(nextYear, nextMonth, 1);
    VELTRANO_TRY(db.prepare("DELETE FROM Call WHERE CallDate >= ?1 AND CallDate < ?2")
                     .bind(1, FormatSqlDate(Ymd{year, month, 1}))
                     .bind(2, FormatSqlDate(Ymd{nextYear, nextMonth, 1}))
                     .run());
    VELTRANO_TRY(SaveAllCumulativeStats(db, cum, lists.groups));
    VELTRANO_TRY(tx.commit());
    // Only MonthStat decides the result; group rows found are not reported.
    return *found;
}

Status RestartFromMonth(DataStore& ds, const AllStatsLists& lists, int mode, int purge, int year, int month) {
    Db& db = ds.dbMain;
    const bool keep = mode != kRestartDelete;
    Transaction tx(db);
    VELTRANO_TRY(tx.begun());
    for (const char* table : {"MonthStat", "GroupMonthStat"}) {
        // For year 2009 and month 9, this matches every month up to August 2009.
        const std::string earlier = " ((Year < ?1) OR (Year = ?1 AND Month < ?2))";
        const std::string sql =
            keep ? std::string("UPDATE ") + table + " SET DataValid = 2 WHERE DataValid = 1 AND" + earlier
                 : std::string("DELETE FROM ") + table + " WHERE" + earlier;
        VELTRANO_TRY(db.prepare(sql).bind(1, year).bind(2, month).run());
        // Takes earlier counted rows to 2 first, then later Old Era rows back to 1. The two ranges
        // do not overlap, so neither update undoes the other.
        if (keep)
            VELTRANO_TRY(
                db.prepare(std::string("UPDATE ") + table +
                           " SET DataValid = 1 WHERE DataValid = 2 AND ((Year > ?1) OR (Year = ?1 AND Month >= ?2))")
                    .bind(1, year)
                    .bind(2, month)
                    .run());
    }
    const std::string restartDay = FormatSqlDate(Ymd{year, month, 1});
    if (keep) {
        VELTRANO_TRY(db.prepare("UPDATE Call SET DataValid = 2 WHERE DataValid = 1 AND CallDate < ?1")
                         .bind(1, restartDay)
                         .run());
        VELTRANO_TRY(db.prepare("UPDATE Call SET DataValid = 1 WHERE DataValid = 2 AND CallDate >= ?1")
                         .bind(1, restartDay)
                         .run());
    } else {
        VELTRANO_TRY(db.prepare("DELETE FROM Call WHERE CallDate < ?1").bind(1, restartDay).run());
    }
    // Request entries are dated by DateRA and use the same first day as the Call rows.
    if (purge == -1) VELTRANO_TRY(db.prepare("DELETE FROM ReqAssnTbl WHERE DateRA < ?1").bind(1, restartDay).run());
    // Runs after every row change, so the totals come only from rows still counted.
    VELTRANO_TRY(RebuildCumulativeStats(ds, lists, 1));
    return tx.commit();
}

Result<bool> DeleteScheduleMonth(DataStore& ds, int year, int month) {
    auto lists = statsql::ReloadAllLists(ds);
    if (!lists) return lists.error();
    return DeleteScheduleMonth(ds, *lists, year, month);
}

Status RestartFromMonth(DataStore& ds, int mode, int purge, int year, int month) {
    auto lists = statsql::ReloadAllLists(ds);
    if (!lists) return lists.error();
    return RestartFromMonth(ds, *lists, mode, purge, year, month);
}

}  // namespace veltrano
