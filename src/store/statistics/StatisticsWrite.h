#pragma once
// The writers of the statistics arrays. Cumulative rows (CallStat, GroupCallStat) are edited in
// place or added, always current (DataValid 1), and each (PersonID, CTID) or (PersonID, GroupID)
// pair keeps one current row: a pair's other current rows are removed when it is written.
// A month's rows (MonthStat, GroupMonthStat) are versioned: a save retires every current row of
// the month to 0 and adds a complete new set (DataValid 2 when bOldEra is non-zero, else 1).
// The array's values replace what is stored. Person rows and call-type columns are those of the
// array; group columns -nGroupCount..0 are written only when groups are in use. Each writer is one
// transaction (a savepoint inside a caller's), so a failure leaves the stored rows as they were.

#include "common/Clock.h"
#include "common/Result.h"
#include "store/db/Db.h"
#include "store/statistics/StatisticsArray.h"

namespace veltrano {

struct DataStore;

// Merges dCumStatsActive into the cumulative rows; rows of people or call types outside the array
// keep their values.
Status SaveActiveCumulativeStats(Db& db, const StatisticsArray& dCumStatsActive, const GroupSettings& groups);

// Writes every pair of dCumStatsAll (all-zero pairs included) as the current cumulative row.
Status SaveAllCumulativeStats(Db& db, const StatisticsArray& dCumStatsAll, const GroupSettings& groups);

// MonthStat of year/month from dMonthStatsActive (one row per person and call type), then the
// group rows as SaveActiveGroupMonthStats does when groups are in use.
Status SaveActiveMonthStats(Db& db, const StatisticsArray& dMonthStatsActive, const GroupSettings& groups, int year,
                            int month, int bOldEra, const Clock& clock);

// GroupMonthStat of year/month from the group columns of the array; a person's group whose
// figures round to zero gets no row.
Status SaveActiveGroupMonthStats(Db& db, const StatisticsArray& dMonthStatsActive, const GroupSettings& groups,
                                 int year, int month, int bOldEra, const Clock& clock);
Status SaveAllGroupMonthStats(Db& db, const StatisticsArray& dMonthStatsAll, const GroupSettings& groups, int year,
                              int month, int bOldEra, const Clock& clock);

// The same on the data store's arrays and settings; the month writers write the working month.
Status SaveActiveCumulativeStats(DataStore& ds);
Status SaveAllCumulativeStats(DataStore& ds);
Status SaveActiveMonthStats(DataStore& ds, int bOldEra, const Clock& clock);
Status SaveActiveGroupMonthStats(DataStore& ds, int bOldEra, const Clock& clock);
Status SaveAllGroupMonthStats(DataStore& ds, int bOldEra, const Clock& clock);

}  // namespace veltrano
