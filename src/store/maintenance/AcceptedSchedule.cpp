/*
 * Stores an accepted month through StoreSteps inside one transaction. Before that, it copies the
 * in-memory lists, the all-people statistics arrays and the active-flag tables, and puts them back
 * if any step fails. RemoveMonthStatistics loads the cumulative and month figures, subtracts the
 * month from the cumulative, and saves the result under its own Transaction object.
 * RestoreActiveFlagsAfterAccept undoes only the mode-1 flag switch made for an edit with the
 * creation set.
 */
#include "store/maintenance/AcceptedSchedule.h"

#include <utility>

#include "store/db/SqlDates.h"
#include "store/requests/RequestGrid.h"
#include "store/schedule/MonthActiveFlags.h"
#include "store/setup/Calendar.h"
#include "store/setup/ListsSnapshot.h"
#include "store/statistics/StatisticsLoad.h"
#include "store/statistics/StatisticsSql.h"
#include "store/statistics/StatisticsWrite.h"

namespace veltrano {
namespace {

// What the steps of an accept change in memory besides the file: the lists the statistics
// loaders and the active-flag switch reload, the all-people arrays and the flag record.
struct MemoryBeforeAccept {
    // The copies are taken when the object is built, before any step changes ds.
    explicit MemoryBeforeAccept(const DataStore& ds)
        : lists(ds), dCumStatsAll(ds.dCumStatsAll), dMonthStatsAll(ds.dMonthStatsAll),
          monthActiveFlags(ds.monthActiveFlags) {}

    // The members are moved out, so the snapshot holds nothing useful afterwards; it is put back
    // at most once.
    void putBack(DataStore& ds) {
        lists.putBack(ds);
        ds.dCumStatsAll = std::move(dCumStatsAll);
        ds.dMonthStatsAll = std::move(dMonthStatsAll);
        ds.monthActiveFlags = std::move(monthActiveFlags);
    }

    PeopleAndCallTypeLists lists;
    StatisticsArray dCumStatsAll;
    StatisticsArray dMonthStatsAll;
    MonthActiveFlagTables monthActiveFlags;
};

Status StoreSteps(DataStore& ds, const NewAssignmentList& list, const AcceptedMonth& m, const Clock& clock,
                  bool& oldEra) {
    ds.nWorkYear = m.year;
    ds.nWorkMonth = m.month;
    MakeMonthCalendar(ds);
    auto excluded = MonthHasExcludedSchedule(ds.dbMain, m.year, m.month);
    if (!excluded) return excluded.error();
    // Old Era is decided by whether the month already has rows with DataValid 2. Such a month's
    // cumulative figures are neither lowered nor saved, and its rows are stored with bOldEra 1.
    oldEra = *excluded;
    const int bOldEra = oldEra ? 1 : 0;
    if (m.editedWithCreationSet()) VELTRANO_TRY(SetMonthActiveFlags(ds, 1, m.year, m.month));
    // A reschedule takes the month's figures out. So does an edit with the current set. An edit
    // with the creation set leaves them in.
    if (!oldEra && (m.rescheduled() || (m.edited() && !m.bUseActiveAtCreation)))
        VELTRANO_TRY(RemoveMonthStatistics(ds));
    VELTRANO_TRY(SaveMonthSchedule(ds, list, bOldEra, clock));
    if (!oldEra) VELTRANO_TRY(SaveActiveCumulativeStats(ds));
    VELTRANO_TRY(SaveActiveMonthStats(ds, bOldEra, clock));
    if (m.edited() || m.rescheduled())
        VELTRANO_TRY(SaveRequestGrid(ds, clock, ScheduleScreenState{m.nMonthScheduleState, m.nEditMode}));
    return Ok();
}

}  // namespace

Status RemoveMonthStatistics(DataStore& ds) {
    Transaction tx(ds.dbMain);
    VELTRANO_TRY(tx.begun());
    VELTRANO_TRY(LoadAllCumulativeStats(ds));
    VELTRANO_TRY(LoadAllMonthStats(ds, 0));
    const GroupSettings groups = statsql::GroupsOf(ds);
    // With three groups the columns run from -3 to nCallTypeCount; without groups they start at 1.
    const int firstColumn = groups.nEqualizeByGroups != 0 ? -groups.nGroupCount : 1;
    StatisticsArray& cum = ds.dCumStatsAll;
    const StatisticsArray& month = ds.dMonthStatsAll;
    for (int p = 1; p <= ds.nPeopleCount; ++p)
        for (int c = firstColumn; c <= ds.nCallTypeCount; ++c)
            for (int d = 1; d <= kHolidayClass; ++d)
                for (int k = kEligible; k <= kTaken; ++k)
                    if (cum.inBounds(p, c, d, k) && month.inBounds(p, c, d, k)) cum(p, c, d, k) -= month(p, c, d, k);
    VELTRANO_TRY(SaveAllCumulativeStats(ds));
    return tx.commit();
}

Status StoreAcceptedSchedule(DataStore& ds, const NewAssignmentList& list, const AcceptedMonth& m, const Clock& clock,
                             bool* oldEra) {
    MemoryBeforeAccept before(ds);
    bool wasOldEra = false;
    // The Transaction lives only inside the lambda, so it has ended before memory is put back.
    Status stored = [&]() -> Status {
        Transaction tx(ds.dbMain);
        VELTRANO_TRY(tx.begun());
        VELTRANO_TRY(StoreSteps(ds, list, m, clock, wasOldEra));
        return tx.commit();
    }();
    if (!stored) before.putBack(ds);
    // This is reported even on failure. It stays false when the failure came before the Old Era
    // check.
    if (oldEra) *oldEra = wasOldEra;
    return stored;
}

Status RestoreActiveFlagsAfterAccept(DataStore& ds, const AcceptedMonth& m) {
    if (!m.editedWithCreationSet()) return Ok();
    return SetMonthActiveFlags(ds, 0, 0, 0);
}

}  // namespace veltrano
