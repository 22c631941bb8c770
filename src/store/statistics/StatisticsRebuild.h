#pragma once
// Rebuilds of stored statistics from the monthly rows: the cumulative statistics as the sum of
// the monthly rows of one DataValid, and every stored month's group statistics under the current
// grouping of the call types. Each runs as one transaction (a savepoint inside a caller's).

#include "common/BoundedArray.h"
#include "common/Clock.h"
#include "common/Result.h"
#include "store/statistics/StatisticsArray.h"

namespace veltrano {

struct DataStore;

// Re-creates ds.dCumStatsAll as the sum of the MonthStat (and, with groups in use, GroupMonthStat)
// rows whose DataValid is `dataValid`, and stores it as the cumulative rows of every person and
// call type (and group). Rows of unknown people, call types or groups are skipped.
// Memory before commit: dCumStatsAll is replaced before the rows are written and is not put back
// after a failure or a caller's rollback; the caller reloads it (LoadAllCumulativeStats).
Status RebuildCumulativeStats(DataStore& ds, const AllStatsLists& lists, int dataValid);

// Recomputes the GroupMonthStat rows of every month from the first to the last stored schedule
// under the grouping in nCallTypeGroups ((0,0) = G; column r: (0,r) group number, (-1,r) member
// count, (1..m,r) member CTIDs): a group's taken days are its members' sum, its eligible days
// their largest count. GroupCallStat becomes the sum of the counted months; CallStat keeps its
// values. Leaves ds.dCumStatsAll, ds.dMonthStatsAll and the working month at the last month.
// Clears bGroupsChanged once done; does nothing but that when groups are not in use.
// Memory before commit: the working month (nWorkYear, nWorkMonth, monthGeometry) moves month by
// month and the two statistics arrays are replaced while the rows are written, so after a failure
// or a rollback of a caller's transaction they hold whatever month the rebuild reached and
// bGroupsChanged keeps its value (the rebuild is asked for again). A caller that needs its own
// month back sets nWorkYear/nWorkMonth and runs MakeMonthCalendar, and reloads the statistics it
// shows; no accept calls a rebuild.
Status RebuildGroupStatistics(DataStore& ds, const AllStatsLists& lists, const Array2<int>& nCallTypeGroups,
                              int& bGroupsChanged, const Clock& clock);

// The same after reloading all people (by name) and all call types.
Status RebuildCumulativeStats(DataStore& ds, int dataValid);
// The same after rebuilding the group table from the stored call types and reloading the lists;
// the month calendar follows the working month.
Status RebuildGroupStatistics(DataStore& ds, int& bGroupsChanged, const Clock& clock);

}  // namespace veltrano
