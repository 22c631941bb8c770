/*
 * Prepares a hand-edited month for review without any pass that chooses people.
 * PrepareEditedSchedule reloads the calendar, the active people and call types, and both sets of
 * statistics. When the month already has a stored schedule, it takes that month's figures out of
 * the cumulative ones so they are not counted twice. It then builds the model, blocks people with
 * no days left, and applies the never rules and the predetermined assignments before building the
 * new-assignment list. StartRunState must follow BuildEngineArrays, because it sizes the slot
 * masks to the model just built.
 */
#include "engine/generate/EditPreparation.h"

#include <algorithm>

#include "engine/assign/CountedLists.h"
#include "engine/choose/PersonChoice.h"
#include "engine/generate/ResultLists.h"
#include "engine/model/ModelBuild.h"
#include "engine/model/Snapshots.h"
#include "engine/run/AssignRules.h"
#include "engine/run/Predetermined.h"
#include "engine/run/RunServices.h"
#include "store/db/SqlDates.h"
#include "store/setup/Calendar.h"
#include "store/setup/CallTypes.h"
#include "store/setup/PairRules.h"
#include "store/setup/People.h"
#include "store/statistics/StatisticsLoad.h"

namespace veltrano {

namespace {

// The run's slot masks, marks and lists as a run starts them, sized to the model just built.
void StartRunState(MonthSession& s) {
    // The masks span every model day up to the last window day, and call type indexes 0..NCT.
    const Bounds days{kFirstModelDay, s.model.lastWindowDay()};
    const Bounds types{0, s.model.NCT};
    auto& r = s.run;
    r.bSlotToCheck.redim({days, types}, 0);
    r.bSlotOpen.redim({days, types}, 0);
    ResetRunCounters(s);
    EmptyList(r.nSpecialLinkHits, Bounds{0, 3});
    EmptyList(s.model.nLookAheadSubsets, Bounds{0, 1});
    EmptyList(s.model.nWithdrawnSlots, Bounds{0, 2});
    s.PrepareLookAhead();
}

}  // namespace

void SubtractMonthFromCumulative(MonthSession& s, int firstColumn) {
    auto& cum = s.store.dCumStatsActive;
    const auto& month = s.store.dMonthStatsActive;
    if (cum.empty() || month.empty()) return;
    // Each bound is clipped to both arrays as well as to the active counts. For example, with 12
    // active people and cum.hi(0) of 10, only people 1..10 are touched.
    const long lastPerson = std::min({static_cast<long>(s.store.nActivePeopleCount), cum.hi(0), month.hi(0)});
    // A negative firstColumn reaches into the group columns, but never below either array's lower
    // bound.
    const long first = std::max({static_cast<long>(firstColumn), cum.lo(1), month.lo(1)});
    const long last = std::min({static_cast<long>(s.store.nActiveCallTypeCount), cum.hi(1), month.hi(1)});
    for (long p = 1; p <= lastPerson; ++p)
        for (long c = first; c <= last; ++c)
            for (int k = 1; k <= 8; ++k)
                for (int kind = 0; kind <= 1; ++kind) cum(p, c, k, kind) -= month(p, c, k, kind);
}

Status PrepareEditedSchedule(MonthSession& s) {
    s.run.nDifficulty = 0;
    s.bInteractiveRun = 0;
    DataStore& store = s.store;
    MakeMonthCalendar(store);
    VELTRANO_TRY(LoadActivePeople(store));
    VELTRANO_TRY(LoadActiveCallTypes(store));
    VELTRANO_TRY(LoadActiveCumulativeStats(store));
    VELTRANO_TRY(LoadActiveMonthStats(store));
    SetActiveEqualCodes(s);
    // The group columns are those the statistics were loaded with (the group count as the call
    // type editor keeps it), so the subtraction covers exactly the loaded columns.
    const int firstColumn = store.generalSettings.nEqualizeByGroups == 1 ? -store.generalSettings.nGroupCount : 0;
    // A lookup error ends the preparation. The subtraction has to come before
    // ClearMonthStatistics, which empties the month figures it reads.
    auto scheduled = MonthHasSchedule(store.dbMain, store.nWorkYear, store.nWorkMonth);
    if (!scheduled) return scheduled.error();
    if (*scheduled) SubtractMonthFromCumulative(s, firstColumn);
    ClearMonthStatistics(s);

    VELTRANO_TRY(BuildEngineArrays(s, 0));
    SaveInitialState(s);
    VELTRANO_TRY(LoadAllPeople(store));
    VELTRANO_TRY(LoadNotTogetherMatrices(store));
    StartRunState(s);

    auto& m = s.model;
    for (int c = 1; c <= m.NCT; ++c)
        for (int p = 1; p <= m.NP; ++p) {
            // A person keeps their marks for a type only when that type's header max-days entry is
            // above zero. Otherwise, every day whose mark is below the not-available mark becomes
            // inactive and unavailable.
            if (m.nScheduleCube(kHeaderMaxDaysDay, p, c) > 0) continue;
            for (int d = kFirstModelDay; d <= m.lastWindowDay(); ++d) {
                if (m.nScheduleCube(d, p, c) >= s.tables.nMarkNotAvailable) continue;
                m.nScheduleCube(d, p, c) = s.tables.nMarkInactive;
                m.bAvailCube(d, p, c) = 0;
            }
        }

    // The counter is zeroed here so that it counts only what the never rules and predetermined
    // assignments add before the list is built.
    s.run.nNewAssignmentCount = 0;
    VELTRANO_TRY(ApplyNeverAssignRules(s));
    VELTRANO_TRY(ApplyPredeterminedAssignments(s, 0));
    VELTRANO_TRY(BuildNewAssignmentList(s));
    // Any violations that the rule application recorded are dropped, so the review starts with an
    // empty ViolationList.
    s.run.sViolations.clear();
    return Ok();
}

}  // namespace veltrano
