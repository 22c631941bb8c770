#pragma once
// Automatic spacing: for every day and call type, a value in share-days that keeps each person's
// assignments of the type apart in proportion to how many people could take it. Divided by a
// person's share of the type (in percent) it gives the distance in days his assignments should
// keep; the spacing after an assignment reads it (engine/assign/Spacing.h).

#include "engine/MonthSession.h"

namespace veltrano {

// The largest automatic spacing value stored.
inline constexpr int kMaxAutoSpacing = 32000;

// Writes slot NP+10 of every call type on days -5..ND+6. By call type: Int(sum / need − largest)
// over the shares of the people free for the slot (cell below the request mark, available,
// maximum days left), need being 1 on an unsettled subset slot; 1 on a slot nobody is needed for.
// Pooled by group (nEqualizeByGroups not 0): one value per group and day over each person's
// largest share among the group's types in demand (cell below the no-assignment mark), written
// into the group's types in demand, 1 into its other types; groups without demand get 0. Values
// above kMaxAutoSpacing are stored as kMaxAutoSpacing; there is no lower bound.
void ComputeAutoSpacing(MonthSession& s);

}  // namespace veltrano
