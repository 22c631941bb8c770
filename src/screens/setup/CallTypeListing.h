#pragma once
// The call type listing of the call type editor: every stored attribute of the call types side by
// side, one column of 30 characters per type after a label column of 35, as fixed-width text (a wide
// character counting two, a name written right to left isolated).

#include <QString>

#include "common/BoundedArray.h"
#include "store/setup/CallTypes.h"

namespace veltrano {

// The listing of columns first..last of `grid` (column = identifier): 36 lines, the first followed
// by an empty line, each ended by CR LF. With last < first it holds the labels only. A link to a
// column outside the grid's 1..count lists no name; an equalization code outside 0..7 lists its number.
// nEqualizeByGroups 0 lists every group as "N.A.".
QString BuildCallTypeListing(const Array1<CallTypeRow>& grid, int count, int nEqualizeByGroups, int first, int last);

}  // namespace veltrano
