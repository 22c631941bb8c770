#pragma once
// Stored assignments brought into a month's RequestWindow before it is generated, checked,
// rescheduled or edited: an assignment becomes the fixed-assignment code (the last four
// characters of 1000 + CTID) in its person's RequestCell of that day, or an entry of the
// added-call list. Run right after the request grid has been refilled from the request log.
// (The cell's text layout is RequestCell's.)
//
// RequestWindow: cells (window day 0..92, active person 0..NP) of 12-character RequestCells;
// cell (0,p) holds the PersonID of person p as number text; window day d lies d - 1 days after
// the 1st of the month before the working month. The code of a call type goes into characters
// 5-8, or, when separate day and night assignments are allowed, 9-12 for a day-work type.
// Added-call list nSubsetCallList (0..4, 0..m): (0,0) = m; entry k: (0,k) 1 in use, (1,k) the
// active-person index, (2,k) the window day, (3,k) the CTID, (4,k) the type's CWCall.
// Assignments of people without a column, of call types without a CallTypeData row, or outside
// the window are skipped.

#include <string>

#include "common/BoundedArray.h"
#include "common/Clock.h"
#include "common/Result.h"
#include "store/db/Db.h"

namespace veltrano {

struct DataStore;

// The month and options the loads work on.
struct WindowMonth {
    int nWorkYear = 0;
    int nWorkMonth = 0;
    int nDayAndNight = 0;  // 1: separate day and night assignments allowed
};

// The current assignments of the month before, the working month and the month after, written
// over their slots. Mode 0 (sEntryGrid) appends subset-type assignments to nSubsetCallList;
// mode 1 (sCheckEntryGrid) drops them and leaves the list alone.
Status LoadAdjacentAssignments(Db& db, int mode, const WindowMonth& m, Array2<std::string>& grid,
                               Array2<int>& nSubsetCallList);

// Mode 0 (reschedule) or 2 (edit): the neighbouring months as LoadAdjacentAssignments mode 0
// does, then the working month's assignments of call types active now, for a reschedule up to
// the day before today (all of it once the month is over, none from its 1st on), for an edit the
// whole month; ordinary types first, then subset types. In the working month a slot already
// holding another code keeps it and the assignment becomes an added call. A reschedule first
// takes out of the days before today every fixed entry that the stored schedule lacks, so that
// those days come back exactly as accepted (the DataStore form also clears their manual marks).
Status LoadRescheduleAssignments(Db& db, int mode, const WindowMonth& m, Array2<std::string>& grid,
                                 Array2<int>& nSubsetCallList, const Clock& clock);

// The same on the data store's windows and lists for its working month: mode 0 fills sEntryGrid
// and nSubsetCallList, mode 1 sCheckEntryGrid. The night-call and
// subset flags by CTID (and, for a reschedule, the call-type list) are reloaded first.
Status LoadAdjacentAssignments(DataStore& ds, int mode = 0);
Status LoadRescheduleAssignments(DataStore& ds, int mode, const Clock& clock);

// The added-call list holds its count in element (0,0) and nowhere else, so a window that appends
// by (0,0) and the loads above always agree. The count of entries: (0,0), kept within the list's
// bounds (0 for a list that has none).
int SubsetCallCount(const Array2<int>& list);
// Appends entry (1, person, day, ctid, cwCall) after the last counted one, growing the list.
void AppendSubsetCall(Array2<int>& list, int person, int day, int ctid, int cwCall);

}  // namespace veltrano
