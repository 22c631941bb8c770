/*
 * Copies the generator's new-assignment results, one entry per column with its four fields in rows
 * 0 to 3, into the list the schedule writer takes.
 */
#include "screens/schedule/NewAssignments.h"

#include "engine/generate/ResultLists.h"

namespace veltrano {

NewAssignmentList NewAssignmentsOf(const MonthSession& s) {
    NewAssignmentList list;
    const Array2<int>& a = s.generate.nNewAssignments;
    const int n = ResultListEntries(a);
    for (int k = 0; k < n; ++k) list.add(a(0, k), a(1, k), a(2, k), a(3, k));
    return list;
}

}  // namespace veltrano
