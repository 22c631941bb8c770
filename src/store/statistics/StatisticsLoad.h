#pragma once
// The four loaders of the statistics arrays. Each re-creates its array whole (layout in
// StatisticsArray.h) and fills it from the stored rows: cumulative rows from CallStat and
// GroupCallStat, one month's rows from MonthStat and GroupMonthStat. Group rows are read only
// when groups are in use. A row whose person, call type or group has no place in the array is
// skipped. Of two rows for one cell the one stored first stands, as the writers keep that one.
// On a database error the array is left as far as it was filled.

#include "common/Result.h"
#include "store/db/Db.h"
#include "store/statistics/StatisticsArray.h"

namespace veltrano {

struct DataStore;

// dCumStatsActive: active people by active call types (indexes = positions in the active lists),
// counted cumulative rows of people and call types that are active in the database.
Status LoadActiveCumulativeStats(Db& db, StatisticsArray& dCumStatsActive, const IdList& nActivePersonIDs,
                                 const IdList& nActiveCallTypeIDs, const GroupSettings& groups);

// dCumStatsAll: every person (position in nPersonIDs) by every call type (index = CTID).
Status LoadAllCumulativeStats(Db& db, StatisticsArray& dCumStatsAll, const IdList& nPersonIDs, int nCallTypeCount,
                              const GroupSettings& groups);

// dMonthStatsActive: the counted rows (DataValid 1) of month/year, active people and call types.
Status LoadActiveMonthStats(Db& db, StatisticsArray& dMonthStatsActive, const IdList& nActivePersonIDs,
                            const IdList& nActiveCallTypeIDs, const GroupSettings& groups, int year, int month);

// dMonthStatsAll: every person by every call type for month/year; `flag` non-zero takes every
// current row (Old Era included), 0 only the counted rows.
Status LoadAllMonthStats(Db& db, StatisticsArray& dMonthStatsAll, const IdList& nPersonIDs, int nCallTypeCount,
                         const GroupSettings& groups, int year, int month, int flag);

// The same on the data store's arrays, lists and settings. The cumulative active load uses the
// active lists as they are in memory; the others reload their lists first (all people by name and
// all call types; or the active people and call types), and the month loads read the working month.
Status LoadActiveCumulativeStats(DataStore& ds);
Status LoadAllCumulativeStats(DataStore& ds);
Status LoadActiveMonthStats(DataStore& ds);
Status LoadAllMonthStats(DataStore& ds, int flag);

}  // namespace veltrano
