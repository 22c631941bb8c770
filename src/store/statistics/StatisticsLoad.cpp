/*
 * Fills the four statistics arrays from the stored rows. Each loader re-creates its array with
 * CreateStatisticsArray, then reads call-type rows through ReadRows and, only with groups in use,
 * group rows through ReadGroupRows. Both map a stored PersonID and key to array indexes and skip
 * rows that map to no place. The active loaders map CTIDs through the active list, while the
 * all-people loaders use the CTID itself as the index. The DataStore overloads gather the lists,
 * the group settings and the working month and pass them on.
 */
#include "store/statistics/StatisticsLoad.h"

#include <algorithm>
#include <string>

#include "store/setup/CallTypes.h"
#include "store/DataStore.h"
#include "store/setup/People.h"
#include "store/statistics/StatisticsSql.h"

namespace veltrano {
namespace {

using statsql::IdLookup;

// How a stored key becomes a call-type index: by the active list, or the CTID itself.
struct TypeIndex {
    // With a lookup, a CTID maps to its position in the active list.
    const IdLookup* lookup = nullptr;  // null: the CTID is the index
    long count = 0;
    long operator()(long ctid) const {
        if (lookup) return (*lookup)(ctid);
        // CTIDs outside 1..count give 0, which ReadRows skips: with count 5, CTID 6 is dropped.
        return ctid >= 1 && ctid <= count ? ctid : 0;
    }
};

// Reads rows of (PersonID, key, sixteen values) into the array. Newest rows come first in every
// query, so the oldest row of a cell is the one assigned last.
Status ReadRows(Statement& st, StatisticsArray& a, const IdLookup& people, const TypeIndex& types) {
    return ForEachRow(st, [&](const Statement& row) {
        long p = people(row.int64(0));
        long c = types(row.int64(1));
        // Only positive person and call-type indexes are written; any other result drops the row.
        if (p > 0 && c > 0) statsql::ReadInto(row, 2, a, p, c);
    });
}

Status ReadGroupRows(Statement& st, StatisticsArray& a, const IdLookup& people, const GroupSettings& groups) {
    return ForEachRow(st, [&](const Statement& row) {
        long p = people(row.int64(0));
        long g = row.int64(1);
        // Group g goes to index -g without any list lookup, inside the section that
        // CreateStatisticsArray made for groups in use.
        if (p > 0 && g >= 0 && g <= groups.nGroupCount) statsql::ReadInto(row, 2, a, p, -g);
    });
}

}  // namespace

Status LoadActiveCumulativeStats(Db& db, StatisticsArray& dCumStatsActive, const IdList& nActivePersonIDs,
                                 const IdList& nActiveCallTypeIDs, const GroupSettings& groups) {
    CreateStatisticsArray(dCumStatsActive, nActivePersonIDs, nActiveCallTypeIDs, groups);
    IdLookup people(nActivePersonIDs), types(nActiveCallTypeIDs);
    // The joins keep only rows of people with PActive 1 and call types with CWActive 1, and the
    // lookups then drop any id that is not in the passed lists.
    auto st = db.prepare("SELECT CS.PersonID, CS.CTID, " + statsql::ColumnList("CS.") +
                         " FROM (CallStat AS CS INNER JOIN PeopleData AS PD ON CS.PersonID = PD.PersonID)"
                         " INNER JOIN CallTypeData AS CD ON CS.CTID = CD.CTID"
                         " WHERE CS.DataValid = 1 AND PD.PActive = 1 AND CD.CWActive = 1 ORDER BY CS.rowid DESC");
    VELTRANO_TRY(ReadRows(st, dCumStatsActive, people, TypeIndex{&types, 0}));
    // A non-zero setting other than 1 still creates the group section, and this return leaves it
    // zero.
    if (!groups.groupsInUse()) return Ok();
    // Group rows are filtered by active people only; every group number up to nGroupCount is read.
    auto gst = db.prepare("SELECT GCS.PersonID, GCS.GroupID, " + statsql::ColumnList("GCS.") +
                          " FROM GroupCallStat AS GCS INNER JOIN PeopleData AS PD ON GCS.PersonID = PD.PersonID"
                          " WHERE PD.PActive = 1 AND GCS.DataValid = 1 ORDER BY GCS.rowid DESC");
    return ReadGroupRows(gst, dCumStatsActive, people, groups);
}

Status LoadAllCumulativeStats(Db& db, StatisticsArray& dCumStatsAll, const IdList& nPersonIDs, int nCallTypeCount,
                              const GroupSettings& groups) {
    // IdentityList makes key cell (0,c) hold c, matching the CTID-as-index mapping below.
    CreateStatisticsArray(dCumStatsAll, nPersonIDs, IdentityList(nCallTypeCount), groups);
    IdLookup people(nPersonIDs);
    auto st = db.prepare("SELECT PersonID, CTID, " + statsql::ColumnList() +
                         " FROM CallStat WHERE DataValid = 1 ORDER BY rowid DESC");
    VELTRANO_TRY(ReadRows(st, dCumStatsAll, people, TypeIndex{nullptr, nCallTypeCount}));
    if (!groups.groupsInUse()) return Ok();
    auto gst = db.prepare("SELECT PersonID, GroupID, " + statsql::ColumnList() +
                          " FROM GroupCallStat WHERE DataValid = 1 ORDER BY rowid DESC");
    return ReadGroupRows(gst, dCumStatsAll, people, groups);
}

Status LoadActiveMonthStats(Db& db, StatisticsArray& dMonthStatsActive, const IdList& nActivePersonIDs,
                            const IdList& nActiveCallTypeIDs, const GroupSettings& groups, int year, int month) {
    CreateStatisticsArray(dMonthStatsActive, nActivePersonIDs, nActiveCallTypeIDs, groups);
    IdLookup people(nActivePersonIDs), types(nActiveCallTypeIDs);
    auto st =
        db.prepare("SELECT MS.PersonID, MS.CTID, " + statsql::ColumnList("MS.") +
                   " FROM (MonthStat AS MS INNER JOIN PeopleData AS PD ON MS.PersonID = PD.PersonID)"
                   " INNER JOIN CallTypeData AS CD ON MS.CTID = CD.CTID"
                   " WHERE MS.Year = ?1 AND MS.Month = ?2 AND MS.DataValid = 1 AND PD.PActive = 1 AND CD.CWActive = 1"
                   " ORDER BY MS.rowid DESC");
    // The parameters are the month and year to load, taken from the caller.
    st.bind(1, year).bind(2, month);
    VELTRANO_TRY(ReadRows(st, dMonthStatsActive, people, TypeIndex{&types, 0}));
    if (!groups.groupsInUse()) return Ok();
    auto gst = db.prepare("SELECT GMS.PersonID, GMS.GroupID, " + statsql::ColumnList("GMS.") +
                          " FROM GroupMonthStat AS GMS INNER JOIN PeopleData AS PD ON GMS.PersonID = PD.PersonID"
                          " WHERE GMS.Year = ?1 AND GMS.Month = ?2 AND GMS.DataValid = 1 AND PD.PActive = 1"
                          " ORDER BY GMS.rowid DESC");
    gst.bind(1, year).bind(2, month);
    return ReadGroupRows(gst, dMonthStatsActive, people, groups);
}

Status LoadAllMonthStats(Db& db, StatisticsArray& dMonthStatsAll, const IdList& nPersonIDs, int nCallTypeCount,
                         const GroupSettings& groups, int year, int month, int flag) {
    CreateStatisticsArray(dMonthStatsAll, nPersonIDs, IdentityList(nCallTypeCount), groups);
    IdLookup people(nPersonIDs);
    // Any non-zero flag widens the filter to DataValid 1 or above, so the rebuild's -1 counts as
    // non-zero; 0 keeps exactly 1.
    const std::string valid = flag != 0 ? " AND DataValid >= 1" : " AND DataValid = 1";
    auto st = db.prepare("SELECT PersonID, CTID, " + statsql::ColumnList() +
                         " FROM MonthStat WHERE Year = ?1 AND Month = ?2" + valid + " ORDER BY rowid DESC");
    st.bind(1, year).bind(2, month);
    VELTRANO_TRY(ReadRows(st, dMonthStatsAll, people, TypeIndex{nullptr, nCallTypeCount}));
    if (!groups.groupsInUse()) return Ok();
    auto gst = db.prepare("SELECT PersonID, GroupID, " + statsql::ColumnList() +
                          " FROM GroupMonthStat WHERE Year = ?1 AND Month = ?2" + valid + " ORDER BY rowid DESC");
    gst.bind(1, year).bind(2, month);
    return ReadGroupRows(gst, dMonthStatsAll, people, groups);
}

Status LoadActiveCumulativeStats(DataStore& ds) {
    // The active lists in ds are used as they are, so they must already be current.
    return LoadActiveCumulativeStats(
        ds.dbMain, ds.dCumStatsActive, statsql::ToIdList(ds.nActivePersonIDs, ds.nActivePeopleCount),
        statsql::ToIdList(ds.nActiveCallTypeIDs, ds.nActiveCallTypeCount), statsql::GroupsOf(ds));
}

Status LoadAllCumulativeStats(DataStore& ds) {
    // If reloading the lists fails, the function returns before the array is touched.
    auto lists = statsql::ReloadAllLists(ds);
    if (!lists) return lists.error();
    return LoadAllCumulativeStats(ds.dbMain, ds.dCumStatsAll, lists->nPersonIDs, lists->nCallTypeCount, lists->groups);
}

Status LoadActiveMonthStats(DataStore& ds) {
    // Reloading the active lists first keeps the array indexes matching the lists in ds.
    VELTRANO_TRY(LoadActivePeopleList(ds));
    VELTRANO_TRY(LoadActiveCallTypeList(ds));
    return LoadActiveMonthStats(ds.dbMain, ds.dMonthStatsActive,
                                statsql::ToIdList(ds.nActivePersonIDs, ds.nActivePeopleCount),
                                statsql::ToIdList(ds.nActiveCallTypeIDs, ds.nActiveCallTypeCount),
                                statsql::GroupsOf(ds), ds.nWorkYear, ds.nWorkMonth);
}

Status LoadAllMonthStats(DataStore& ds, int flag) {
    auto lists = statsql::ReloadAllLists(ds);
    if (!lists) return lists.error();
    // The same working month, with flag passed straight through.
    return LoadAllMonthStats(ds.dbMain, ds.dMonthStatsAll, lists->nPersonIDs, lists->nCallTypeCount, lists->groups,
                             ds.nWorkYear, ds.nWorkMonth, flag);
}

}  // namespace veltrano
