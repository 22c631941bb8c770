#pragma once
// The schedule a run left in the month session, in the form the store's accept writes.

#include "engine/MonthSession.h"
#include "store/schedule/ScheduleRows.h"

namespace veltrano {

// The session's new assignments (day, CTID, PersonID, holiday flag) as the schedule writer takes them.
NewAssignmentList NewAssignmentsOf(const MonthSession& s);

}  // namespace veltrano
