/*
 * Stores an accepted month's schedule while keeping the cumulative statistics consistent with it.
 * StoreAcceptedSchedule copies the in-memory lists that the storing steps overwrite, then runs
 * StoreSteps inside one transaction. If any step fails, it puts the copy back, so memory matches
 * the file after the rollback. StoreSteps sets the work month, then, depending on the month's era
 * and how it was reached, switches the active flags, takes the month's old figures out of the
 * cumulative statistics, saves the schedule and its statistics, and saves the request grid. After
 * an edit that switched the flags, RestoreActiveFlagsAfterAccept switches them back.
 */
#include "screens/schedule/AcceptSchedule.h"

#include <utility>

#include "engine/generate/ResultLists.h"
#include "store/db/SqlDates.h"
#include "store/requests/RequestGrid.h"
#include "store/schedule/MonthActiveFlags.h"
#include "store/setup/Calendar.h"
#include "store/statistics/StatisticsLoad.h"
#include "store/statistics/StatisticsSql.h"
#include "store/statistics/StatisticsWrite.h"

namespace veltrano {
namespace {

// What the steps of an accept change in memory besides the file: the lists the statistics
// loaders and the active-flag switch reload, the all-people arrays and the flag record.
struct MemoryBeforeAccept {
    // Each field is copied at construction. putBack moves the fields out, so one snapshot can be
    // put back only once.
    explicit MemoryBeforeAccept(const DataStore& ds)
        : sCallTypeGrid(ds.sCallTypeGrid),
          nCallTypeCount(ds.nCallTypeCount),
          sActiveCallTypeGrid(ds.sActiveCallTypeGrid),
          nActiveCallTypeCount(ds.nActiveCallTypeCount),
          nCallTypeIDs(ds.nCallTypeIDs),
          sCallTypeNames(ds.sCallTypeNames),
          nActiveCallTypeIDs(ds.nActiveCallTypeIDs),
          sActiveCallTypeNames(ds.sActiveCallTypeNames),
          sLinkCallTypes(ds.sLinkCallTypes),
          nEqualCodes(ds.nEqualCodes),
          nNightFlags(ds.nNightFlags),
          bSubsetFlags(ds.bSubsetFlags),
          bActiveFlags(ds.bActiveFlags),
          sPeopleGrid(ds.sPeopleGrid),
          nPeopleCount(ds.nPeopleCount),
          sActivePeopleGrid(ds.sActivePeopleGrid),
          nActivePeopleCount(ds.nActivePeopleCount),
          nPersonIDs(ds.nPersonIDs),
          sPersonNames(ds.sPersonNames),
          nActivePersonIDs(ds.nActivePersonIDs),
          sActivePersonNames(ds.sActivePersonNames),
          dCumStatsAll(ds.dCumStatsAll),
          dMonthStatsAll(ds.dMonthStatsAll),
          monthActiveFlags(ds.monthActiveFlags) {}

    void putBack(DataStore& ds) {
        ds.sCallTypeGrid = std::move(sCallTypeGrid);
        ds.nCallTypeCount = nCallTypeCount;
        ds.sActiveCallTypeGrid = std::move(sActiveCallTypeGrid);
        ds.nActiveCallTypeCount = nActiveCallTypeCount;
        ds.nCallTypeIDs = std::move(nCallTypeIDs);
        ds.sCallTypeNames = std::move(sCallTypeNames);
        ds.nActiveCallTypeIDs = std::move(nActiveCallTypeIDs);
        ds.sActiveCallTypeNames = std::move(sActiveCallTypeNames);
        ds.sLinkCallTypes = std::move(sLinkCallTypes);
        ds.nEqualCodes = std::move(nEqualCodes);
        ds.nNightFlags = std::move(nNightFlags);
        ds.bSubsetFlags = std::move(bSubsetFlags);
        ds.bActiveFlags = std::move(bActiveFlags);
        ds.sPeopleGrid = std::move(sPeopleGrid);
        ds.nPeopleCount = nPeopleCount;
        ds.sActivePeopleGrid = std::move(sActivePeopleGrid);
        ds.nActivePeopleCount = nActivePeopleCount;
        ds.nPersonIDs = std::move(nPersonIDs);
        ds.sPersonNames = std::move(sPersonNames);
        ds.nActivePersonIDs = std::move(nActivePersonIDs);
        ds.sActivePersonNames = std::move(sActivePersonNames);
        ds.dCumStatsAll = std::move(dCumStatsAll);
        ds.dMonthStatsAll = std::move(dMonthStatsAll);
        ds.monthActiveFlags = std::move(monthActiveFlags);
    }

    Array1<CallTypeRow> sCallTypeGrid;
    int nCallTypeCount;
    Array1<CallTypeRow> sActiveCallTypeGrid;
    int nActiveCallTypeCount;
    Array1<int> nCallTypeIDs;
    Array1<std::string> sCallTypeNames;
    Array1<int> nActiveCallTypeIDs;
    Array1<std::string> sActiveCallTypeNames;
    Array2<std::string> sLinkCallTypes;
    Array1<int> nEqualCodes;
    Array1<int> nNightFlags;
    Array1<std::uint8_t> bSubsetFlags;
    Array1<std::uint8_t> bActiveFlags;
    Array1<PersonRow> sPeopleGrid;
    int nPeopleCount;
    Array1<PersonRow> sActivePeopleGrid;
    int nActivePeopleCount;
    Array1<int> nPersonIDs;
    Array1<std::string> sPersonNames;
    Array1<int> nActivePersonIDs;
    Array1<std::string> sActivePersonNames;
    StatisticsArray dCumStatsAll;
    StatisticsArray dMonthStatsAll;
    MonthActiveFlagTables monthActiveFlags;
};

Status StoreSteps(DataStore& ds, const NewAssignmentList& list, const AcceptedMonth& m, const Clock& clock,
                  bool& oldEra) {
    // The work year and month are set before the calendar is made and before the later steps run,
    // since those steps take only the store.
    ds.nWorkYear = m.year;
    ds.nWorkMonth = m.month;
    MakeMonthCalendar(ds);
    auto excluded = MonthHasExcludedSchedule(ds.dbMain, m.year, m.month);
    if (!excluded) return excluded.error();
    // The era answer is passed back to the caller even when a later step fails.
    oldEra = *excluded;
    const int bOldEra = oldEra ? 1 : 0;
    // An edit that uses the active sets from the month's creation switches those flags in before
    // any statistics are removed or saved.
    if (m.editedWithCreationSet()) VELTRANO_TRY(SetMonthActiveFlags(ds, 1, m.year, m.month));
    // The stored month's figures must be subtracted before SaveMonthSchedule and
    // SaveActiveMonthStats replace them, because RemoveMonthStatistics reloads the month
    // statistics from the file. Old-era months skip both the removal and the cumulative save.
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

NewAssignmentList NewAssignmentsOf(const MonthSession& s) {
    NewAssignmentList list;
    const Array2<int>& a = s.generate.nNewAssignments;
    const int n = ResultListEntries(a);
    for (int k = 0; k < n; ++k) list.add(a(0, k), a(1, k), a(2, k), a(3, k));
    return list;
}

Status RemoveMonthStatistics(DataStore& ds) {
    Transaction tx(ds.dbMain);
    if (!tx.started()) return tx.startError();
    VELTRANO_TRY(LoadAllCumulativeStats(ds));
    VELTRANO_TRY(LoadAllMonthStats(ds, 0));
    const GroupSettings groups = statsql::GroupsOf(ds);
    // When equalizing by groups, the columns start at minus the group count (for example -3 with
    // three groups) and run up to the call types; otherwise they start at 1.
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
    Status stored = [&]() -> Status {
        Transaction tx(ds.dbMain);
        if (!tx.started()) return tx.startError();
        VELTRANO_TRY(StoreSteps(ds, list, m, clock, wasOldEra));
        return tx.commit();
    }();
    // Memory is restored only on failure; on success it keeps what the steps loaded and saved.
    if (!stored) before.putBack(ds);
    // The era flag is optional, and it is written whether or not the store succeeded.
    if (oldEra) *oldEra = wasOldEra;
    return stored;
}

Status RestoreActiveFlagsAfterAccept(DataStore& ds, const AcceptedMonth& m) {
    // Only an edit that switched to the creation-time flags has anything to restore; passing 0, 0,
    // 0 switches back.
    if (!m.editedWithCreationSet()) return Ok();
    return SetMonthActiveFlags(ds, 0, 0, 0);
}

}  // namespace veltrano
