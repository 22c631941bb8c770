#pragma once
// The daily demand check: whether, day by day, the people still available can staff the minimum
// still needed of every combination of call types taken together. Call types free for exactly
// the same people are pooled into one group; every non-empty combination of a day's groups is
// judged, and a short one that is connected (its groups share people) and holds only essential
// groups (leaving out any one would lower the shortfall) is handed to the action of
// run.nCheckMode (engine/checks/ShortfallModes.h).

#include <cstddef>
#include <vector>

#include "engine/MonthSession.h"

namespace veltrano {

// Over days -26..ND+27: first makes every person whose cell is at nMarkNoAssignment or above
// unavailable there (for good), then judges each day's combinations of the call types whose
// minimum is still open (slot 0 less slot NP+9 above 0); with separate day and night assignments
// only the night calls (filter 1) or the day work (filter 0). Two people kept apart the whole day
// count as one by the lower index. Runs the mode action for every short combination that
// qualifies, outside the month too. Returns true when some day 1..ND had a short combination.
// Leaves run.nCurDay at ND + 28.
bool CheckDailyDemand(MonthSession& s, int filter);

// The same judging every combination in full: the check skips the combinations that cannot be
// short, and this form is its reference.
bool CheckDailyDemandExhaustive(MonthSession& s, int filter);

// Visits every non-empty subset of groups 1..n once, smallest first, and subsets of one size in
// lexicographic order of their ascending members (n = 3: {1} {2} {3} {1,2} {1,3} {2,3} {1,2,3}).
// visit(members) gets the members in ascending order.
template <typename Visit>
void WalkCombinationsBySize(int n, Visit&& visit) {
    std::vector<int> members;
    for (int k = 1; k <= n; ++k) {
        members.resize(static_cast<std::size_t>(k));
        for (int i = 0; i < k; ++i) members[static_cast<std::size_t>(i)] = i + 1;
        while (true) {
            visit(static_cast<const std::vector<int>&>(members));
            int i = k - 1;
            while (i >= 0 && members[static_cast<std::size_t>(i)] == n - k + i + 1) --i;
            if (i < 0) break;
            ++members[static_cast<std::size_t>(i)];
            for (int j = i + 1; j < k; ++j)
                members[static_cast<std::size_t>(j)] = members[static_cast<std::size_t>(j - 1)] + 1;
        }
    }
}

}  // namespace veltrano
