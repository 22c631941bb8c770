#pragma once
// The group window's Exit: the general options and, when the call types are equalized by groups
// after the groups changed, the group statistics, stored together in one transaction.

#include "common/Clock.h"
#include "common/Result.h"

namespace veltrano {

struct DataStore;

// How the group window leaves the equalizing: separately (0), by groups (1), or as it is (-1).
inline constexpr int kEqualizeKept = -1;

// Sets nEqualizeByGroups to `equalizeByGroups` (kEqualizeKept leaves it); when that is 1 and
// bGroupsChanged is 1, rebuilds the group statistics (RebuildGroupStatistics) with the working
// month (nWorkYear, nWorkMonth, monthGeometry) put back afterwards; then stores the general
// options (SaveGeneralOptions). One transaction. On failure the file is as it was, while
// generalSettings and bGroupsChanged keep what the steps changed: the caller puts them back.
Status SaveGroupOptions(DataStore& ds, int equalizeByGroups, const Clock& clock);

}  // namespace veltrano
