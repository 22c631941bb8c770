#pragma once
// The maintenance operations that change which stored months exist and which count in the
// cumulative statistics. Each is one transaction: on failure nothing changes.

#include "common/Result.h"
#include "store/statistics/StatisticsRebuild.h"

namespace veltrano {

struct DataStore;

// Deletes every Call, MonthStat and GroupMonthStat row of year/month, whatever its DataValid,
// after subtracting the counted (DataValid 1) monthly rows from the cumulative statistics, which
// it then stores whole (ds.dCumStatsAll holds them afterwards). True when MonthStat held a row of
// the month.
Result<bool> DeleteScheduleMonth(DataStore& ds, const AllStatsLists& lists, int year, int month);

inline constexpr int kRestartDelete = -1;  // "Restart Scheduling": delete everything before the month
inline constexpr int kRestartKeep = 0;     // "Restart Statistics": make it Old Era, count later months again

// Mode -1 deletes every schedule and monthly statistics row before year/month; mode 0 turns the
// counted ones into Old Era rows (DataValid 2) and the Old Era rows from the month on back into
// counted ones. purge -1 also deletes the request log before the month. Then rebuilds the
// cumulative statistics from the counted monthly rows.
Status RestartFromMonth(DataStore& ds, const AllStatsLists& lists, int mode, int purge, int year, int month);

// The same after reloading all people (by name) and all call types.
Result<bool> DeleteScheduleMonth(DataStore& ds, int year, int month);
Status RestartFromMonth(DataStore& ds, int mode, int purge, int year, int month);

}  // namespace veltrano
