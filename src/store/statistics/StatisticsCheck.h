#pragma once
// Read-only checks of the cumulative statistics of one person and one call type or group against
// the counted monthly rows and the counted assignments (DataValid 1 everywhere).
// An identifier of 1 or more is a CTID; 0 or below is the group minus that value.

#include <string>
#include <vector>

#include "common/BoundedArray.h"
#include "common/Result.h"
#include "store/db/Db.h"
#include "store/statistics/StatisticsArray.h"

namespace veltrano {

struct DataStore;

// True when all sixteen cumulative values agree with the sums of the monthly rows within 1e-10.
Result<bool> CheckMonthStatSums(Db& db, int personId, int id);

// True when the cumulative taken days, rounded half-even, agree with the counted assignments:
// the total, the holidays and each of the seven weekdays of the non-holiday assignments.
Result<bool> CheckCallStatCounts(Db& db, int personId, int id);

// Runs both checks for every PersonID 1..nPeopleCount and every call type 1..nCallTypeCount,
// and, with groups in use, every group of nCallTypeGroups ((0,0) = G, (0,r) group number) from
// -nGroupCount on; returns the lines of the tools window's list ("Total vs Months stats: PersonID
// =  1 CTID =  2 Passed" ...) ending with "All people passed" or the failure line.
Result<std::vector<std::string>> CheckStatisticsLines(Db& db, int nPeopleCount, int nCallTypeCount,
                                                      const GroupSettings& groups, const Array2<int>& nCallTypeGroups);

// The same for the data store: loads all people by PersonID and all call types, and with groups
// in use rebuilds the group table first.
Result<std::vector<std::string>> CheckStatisticsLines(DataStore& ds);

}  // namespace veltrano
