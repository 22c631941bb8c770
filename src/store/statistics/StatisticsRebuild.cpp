/*
 * Recomputes stored statistics from the monthly rows, each rebuild inside one transaction.
 * RebuildCumulativeStats sums the monthly rows of one DataValid into dCumStatsAll and saves it
 * whole. RebuildGroupStatistics loads the cumulative array, clears its group cells and walks every
 * month from the first to the last stored schedule. For each month it loads the month's rows,
 * derives each group's cells from its member call types, saves that month's group rows and adds
 * counted months into the cumulative array. The cumulative array is saved once the walk is done.
 */
#include "store/statistics/StatisticsRebuild.h"

#include "store/setup/CallTypeGroups.h"
#include "store/DataStore.h"
#include "store/schedule/ScheduleRows.h"
#include "store/db/SqlDates.h"
#include "store/statistics/StatisticsLoad.h"
#include "store/statistics/StatisticsSql.h"
#include "store/statistics/StatisticsWrite.h"

namespace veltrano {
namespace {

// Zeroes day classes 1..8 of groups 0..nGroupCount for every person and keeps the key cells of day
// class 0.
void ZeroGroupCells(StatisticsArray& a, const GroupSettings& groups) {
    for (long p = 1; p <= a.hi(0); ++p)
        for (long g = 0; g <= groups.nGroupCount; ++g)
            for (int d = 1; d <= 8; ++d) a(p, -g, d, kEligible) = a(p, -g, d, kTaken) = 0;
}

}  // namespace

Status RebuildCumulativeStats(DataStore& ds, const AllStatsLists& lists, int dataValid) {
    Db& db = ds.dbMain;
    Transaction tx(db);
    VELTRANO_TRY(tx.begun());
    StatisticsArray& cum = ds.dCumStatsAll;
    // Starting from zeros means the sums cover only the rows selected below.
    CreateStatisticsArray(cum, lists.nPersonIDs, IdentityList(lists.nCallTypeCount), lists.groups);
    const statsql::IdLookup byId(lists.nPersonIDs);

    auto st = db.prepare("SELECT PersonID, CTID, " + statsql::ColumnList() +
                         " FROM MonthStat WHERE DataValid = ?1 ORDER BY PersonID, CTID, Year, Month");
    st.bind(1, dataValid);
    VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) {
        long p = byId(row.int64(0));
        long c = row.int64(1);
        // Rows add up across months: two months with 3 and 2 Sunday days taken give 5.
        if (p > 0 && c >= 1 && c <= lists.nCallTypeCount) statsql::AddInto(row, 2, cum, p, c, 1.0);
    }));
    if (lists.groups.groupsInUse()) {
        auto gst = db.prepare("SELECT PersonID, GroupID, " + statsql::ColumnList() +
                              " FROM GroupMonthStat WHERE DataValid = ?1");
        gst.bind(1, dataValid);
        VELTRANO_TRY(ForEachRow(gst, [&](const Statement& row) {
            long p = byId(row.int64(0));
            long g = row.int64(1);
            // These rows are not ordered, which does not matter for a sum.
            if (p > 0 && g >= 0 && g <= lists.groups.nGroupCount) statsql::AddInto(row, 2, cum, p, -g, 1.0);
        }));
    }
    VELTRANO_TRY(SaveAllCumulativeStats(db, cum, lists.groups));
    return tx.commit();
}

Status RebuildGroupStatistics(DataStore& ds, const AllStatsLists& lists, const Array2<int>& nCallTypeGroups,
                              int& bGroupsChanged, const Clock& clock) {
    const GroupSettings& groups = lists.groups;
    Db& db = ds.dbMain;
    auto any = HasSavedSchedule(db, kAllCurrentRows);
    if (!any) return any.error();
    // With groups not in use or no saved schedule, only the flag is cleared and nothing is
    // written.
    if (!groups.groupsInUse() || !*any) {
        bGroupsChanged = 0;
        return Ok();
    }

    Transaction tx(db);
    VELTRANO_TRY(tx.begun());
    StatisticsArray& cum = ds.dCumStatsAll;
    StatisticsArray& month = ds.dMonthStatsAll;
    // Loading the stored cumulative rows keeps the call-type values as they are; only the group
    // cells are rebuilt from the months.
    VELTRANO_TRY(LoadAllCumulativeStats(db, cum, lists.nPersonIDs, lists.nCallTypeCount, groups));
    ZeroGroupCells(cum, groups);

    auto firstYear = GetFirstScheduleYear(db, kAllCurrentRows, clock);
    if (!firstYear) return firstYear.error();
    auto firstMonth = GetFirstScheduleMonth(db, kAllCurrentRows, clock);
    if (!firstMonth) return firstMonth.error();
    // Moves the working month to the last stored schedule to find where the loop ends; the loop
    // then overwrites it.
    VELTRANO_TRY(SetMonthToLastSchedule(ds, kAllCurrentRows, clock));
    const int lastYear = ds.nWorkYear, lastMonth = ds.nWorkMonth;

    const long groupColumns = nCallTypeGroups.inBounds(0, 0) ? nCallTypeGroups(0, 0) : 0;
    // Comparing y * 12 + m orders months across years: a first month 11 of year Y and a last month
    // 2 of year Y+1 give four passes.
    for (int y = *firstYear, m = *firstMonth; y * 12 + m <= lastYear * 12 + lastMonth; AddMonths(y, m, 1)) {
        ds.nWorkYear = y;
        ds.nWorkMonth = m;
        auto oldEra = MonthHasExcludedSchedule(db, y, m);
        if (!oldEra) return oldEra.error();
        // A flag of -1 reads every current row, so months with an excluded schedule still get
        // their group rows.
        VELTRANO_TRY(LoadAllMonthStats(db, month, lists.nPersonIDs, lists.nCallTypeCount, groups, y, m, -1));
        ZeroGroupCells(month, groups);
        for (long p = 1; p <= month.hi(0); ++p) {
            for (long r = 1; r <= groupColumns; ++r) {
                const long g = nCallTypeGroups(0, r);
                // Group numbers outside 0..nGroupCount have no cells and are skipped.
                if (g < 0 || g > groups.nGroupCount) continue;
                for (int d = 1; d <= 8; ++d) {
                    double taken = 0, eligible = 0;
                    // Row -1 holds the member count; a position outside the table or a CTID
                    // outside 1..nCallTypeCount adds nothing.
                    for (long k = 1; k <= nCallTypeGroups(-1, r); ++k) {
                        const long c = nCallTypeGroups.inBounds(k, r) ? nCallTypeGroups(k, r) : 0;
                        if (c < 1 || c > lists.nCallTypeCount) continue;
                        taken += month(p, c, d, kTaken);
                        // If members were eligible for 4 and 5 Mondays and took 1 and 2, the group
                        // gets eligible 5 and taken 3.
                        if (month(p, c, d, kEligible) > eligible) eligible = month(p, c, d, kEligible);
                    }
                    month(p, -g, d, kTaken) = taken;
                    month(p, -g, d, kEligible) = eligible;
                    // Months with an excluded schedule get their group rows but add nothing to the
                    // cumulative values.
                    if (!*oldEra) {
                        cum(p, -g, d, kTaken) += taken;
                        cum(p, -g, d, kEligible) += eligible;
                    }
                }
            }
        }
        VELTRANO_TRY(SaveAllGroupMonthStats(db, month, groups, y, m, *oldEra ? -1 : 0, clock));
    }
    VELTRANO_TRY(SaveAllCumulativeStats(db, cum, groups));
    VELTRANO_TRY(tx.commit());
    // The flag is cleared only after the commit, so a failure leaves the rebuild still asked for.
    bGroupsChanged = 0;
    return Ok();
}

Status RebuildCumulativeStats(DataStore& ds, int dataValid) {
    auto lists = statsql::ReloadAllLists(ds);
    if (!lists) return lists.error();
    return RebuildCumulativeStats(ds, *lists, dataValid);
}

Status RebuildGroupStatistics(DataStore& ds, int& bGroupsChanged, const Clock& clock) {
    // The group table is built from the stored call types first, so nCallTypeGroups matches the
    // database.
    VELTRANO_TRY(BuildCallTypeGroups(ds));
    auto lists = statsql::ReloadAllLists(ds);
    if (!lists) return lists.error();
    VELTRANO_TRY(RebuildGroupStatistics(ds, *lists, ds.nCallTypeGroups, bGroupsChanged, clock));
    // Reached only after success; the calendar follows the working month the rebuild left, the
    // last stored month.
    MakeMonthCalendar(ds);
    return Ok();
}

}  // namespace veltrano
