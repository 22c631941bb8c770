#pragma once
// Storing an accepted month: the schedule rows, the month's statistics and the cumulative ones,
// and after a reschedule or an edit the changed requests, all in one transaction. A failure rolls
// the file back and puts back what the steps changed in memory, so the review can try again.

#include "common/Clock.h"
#include "common/Result.h"
#include "store/DataStore.h"
#include "store/schedule/ScheduleRows.h"

namespace veltrano {

// What kind of month is accepted and how.
struct AcceptedMonth {
    int year = 0;
    int month = 0;
    int nEditMode = 0;                  // 1 an accepted month was edited
    int nMonthScheduleState = 0;        // -1 a month with a current schedule was rescheduled
    bool bUseActiveAtCreation = false;  // an edit with the people and call types of the month's creation

    bool rescheduled() const { return nMonthScheduleState == -1; }
    bool edited() const { return nEditMode == 1; }
    bool editedWithCreationSet() const { return edited() && bUseActiveAtCreation; }
};

// Takes the working month's counted statistics (all people) out of the stored cumulative ones:
// loads both, lowers every cumulative figure of people 1..nPeopleCount, the groups (when groups
// take part) and call types 1..nCallTypeCount, day classes 1..8, by the month's, and writes the
// cumulative figures back. One transaction; dCumStatsAll and dMonthStatsAll are reloaded.
Status RemoveMonthStatistics(DataStore& ds);

// Stores the month in one transaction, in this order: the working month becomes `m` (its month
// calendar made); an edit with the creation set switches the active flags to the month's
// participants (SetMonthActiveFlags mode 1); unless the month is Old Era, a reschedule or an edit
// with the current set takes the month's statistics out (RemoveMonthStatistics); the schedule rows
// (SaveMonthSchedule, DataValid 2 for an Old Era month); unless Old Era the cumulative statistics
// (SaveActiveCumulativeStats); the month's statistics (SaveActiveMonthStats); after a reschedule or
// an edit the request grid (SaveRequestGrid). On a failure the file is rolled back and the active
// lists, the all-people statistics arrays and monthActiveFlags are put back as they were.
// `oldEra` (when given) receives whether the month was Old Era.
Status StoreAcceptedSchedule(DataStore& ds, const NewAssignmentList& list, const AcceptedMonth& m, const Clock& clock,
                             bool* oldEra = nullptr);

// After an edit with the creation set, puts the stored active flags back (SetMonthActiveFlags
// mode 0); any other accept changes nothing. Runs after the accept whether it was stored,
// printed or failed.
Status RestoreActiveFlagsAfterAccept(DataStore& ds, const AcceptedMonth& m);

}  // namespace veltrano
