/*
 * Keeps an analysis away from the rest of the program and builds the model it works on.
 * KeptStoreTables copies the store's tables into a SavedTables when it is constructed. Its
 * destructor moves those copies back, so anything loaded or committed in between is thrown away
 * when the owner goes out of scope. PrepareAnalysisArrays then runs the loaders and the model
 * build in a fixed order: lists, statistics, model, counters, snapshot, pair matrices and slot
 * marks, with optional assignments last.
 */
#include "engine/analysis/AnalysisModel.h"

#include "engine/assign/CountedLists.h"
#include "engine/choose/PersonChoice.h"
#include "engine/model/ModelBuild.h"
#include "engine/model/Snapshots.h"
#include "engine/run/AssignRules.h"
#include "engine/run/Predetermined.h"
#include "engine/run/RunServices.h"
#include "store/setup/CallTypes.h"
#include "store/setup/ListsSnapshot.h"
#include "store/setup/PairRules.h"
#include "store/setup/People.h"

namespace veltrano {

// Every table of the store that the analyses or the loaders they call may rewrite. The set-up
// tables are reloaded from the same database, so putting them back changes nothing the screens
// see; the statistics, the compatibility matrix and the working month are what a run in progress
// and the screens around it must find untouched.
struct KeptStoreTables::SavedTables {
    // Copies every table by value before anything rewrites it. The active lists are taken through
    // the PeopleAndCallTypeLists constructor, which is given the whole store.
    explicit SavedTables(const DataStore& d)
        : nWorkMonth(d.nWorkMonth),
          nWorkYear(d.nWorkYear),
          monthGeometry(d.monthGeometry),
          lists(d),
          sCheckEntryGrid(d.sCheckEntryGrid),
          nSubsetCallList(d.nSubsetCallList),
          sSubsetCallTypes(d.sSubsetCallTypes),
          nSubsetCount(d.nSubsetCount),
          nSubsetTable(d.nSubsetTable),
          nSetSubsets(d.nSetSubsets),
          nSpecialLinks(d.nSpecialLinks),
          nSpecialLinksBoth(d.nSpecialLinksBoth),
          nSpecialLinkPeople(d.nSpecialLinkPeople),
          bNotSameNight(d.bNotSameNight),
          bNotSameDayOrNight(d.bNotSameDayOrNight),
          bCompatible(d.bCompatible),
          sTemporaryPeople(d.sTemporaryPeople),
          sTimeLimitedCallTypes(d.sTimeLimitedCallTypes),
          dtPersonDates(d.dtPersonDates),
          dtCallTypeDates(d.dtCallTypeDates),
          dCumStatsActive(d.dCumStatsActive),
          dMonthStatsActive(d.dMonthStatsActive) {}

    // Moves each saved table back, which empties this SavedTables. It is meant to run once, from
    // the KeptStoreTables destructor.
    void restore(DataStore& d) {
        d.nWorkMonth = nWorkMonth;
        d.nWorkYear = nWorkYear;
        d.monthGeometry = std::move(monthGeometry);
        lists.putBack(d);
        d.sCheckEntryGrid = std::move(sCheckEntryGrid);
        d.nSubsetCallList = std::move(nSubsetCallList);
        d.sSubsetCallTypes = std::move(sSubsetCallTypes);
        d.nSubsetCount = nSubsetCount;
        d.nSubsetTable = std::move(nSubsetTable);
        d.nSetSubsets = std::move(nSetSubsets);
        d.nSpecialLinks = std::move(nSpecialLinks);
        d.nSpecialLinksBoth = std::move(nSpecialLinksBoth);
        d.nSpecialLinkPeople = std::move(nSpecialLinkPeople);
        d.bNotSameNight = std::move(bNotSameNight);
        d.bNotSameDayOrNight = std::move(bNotSameDayOrNight);
        d.bCompatible = std::move(bCompatible);
        d.sTemporaryPeople = std::move(sTemporaryPeople);
        d.sTimeLimitedCallTypes = std::move(sTimeLimitedCallTypes);
        d.dtPersonDates = std::move(dtPersonDates);
        d.dtCallTypeDates = std::move(dtCallTypeDates);
        d.dCumStatsActive = std::move(dCumStatsActive);
        d.dMonthStatsActive = std::move(dMonthStatsActive);
    }

    int nWorkMonth;
    int nWorkYear;
    MonthGeometry monthGeometry;
    PeopleAndCallTypeLists lists;
    Array2<std::string> sCheckEntryGrid;
    Array2<int> nSubsetCallList;
    Array2<std::string> sSubsetCallTypes;
    int nSubsetCount;
    Array2<int> nSubsetTable;
    Array2<int> nSetSubsets;
    Array2<int> nSpecialLinks;
    Array2<int> nSpecialLinksBoth;
    Array2<int> nSpecialLinkPeople;
    Array2<std::uint8_t> bNotSameNight;
    Array2<std::uint8_t> bNotSameDayOrNight;
    Array2<std::uint8_t> bCompatible;
    Array2<std::string> sTemporaryPeople;
    Array2<std::string> sTimeLimitedCallTypes;
    Array2<DateTime> dtPersonDates;
    Array2<DateTime> dtCallTypeDates;
    StatisticsArray dCumStatsActive;
    StatisticsArray dMonthStatsActive;
};

// The copy is taken here, so the tables must be kept before the first rewrite. In AnalysisScope,
// m_kept is declared before m_session, so it is built first and destroyed last.
KeptStoreTables::KeptStoreTables(DataStore& store) : m_store(store), m_saved(std::make_unique<SavedTables>(store)) {}

// Runs on every way out of the owning scope, including the early error returns of VELTRANO_TRY.
KeptStoreTables::~KeptStoreTables() {
    m_saved->restore(m_store);
}

Status PrepareAnalysisArrays(MonthSession& s, int withAssignments) {
    DataStore& store = s.store;
    // Cleared before any loader runs, so the reload and the build that follow stay quiet.
    s.bInteractiveRun = 0;
    VELTRANO_TRY(LoadActivePeople(store));
    VELTRANO_TRY(LoadActiveCallTypes(store));
    SetActiveEqualCodes(s);

    ClearMonthStatistics(s);
    // The month statistics were just cleared, so copying them here leaves the cumulative
    // statistics empty as well.
    store.dCumStatsActive = store.dMonthStatsActive;

    s.run.nDifficulty = 1;
    VELTRANO_TRY(BuildEngineArrays(s, 1));
    // The run's counters and marks are sized by the model, so they are reset once it is built.
    ResetRunCounters(s);
    s.run.sViolations.clear();
    EmptyList(s.run.nSpecialLinkHits, Bounds{0, 3});
    s.PrepareLookAhead();
    // The snapshot is taken before the pair matrices load and before any fixed assignment is
    // applied. It therefore holds the bare model.
    SaveInitialState(s);
    VELTRANO_TRY(LoadNotTogetherMatrices(store));

    const int last = s.model.lastWindowDay();
    const int nct = s.model.NCT;
    // Both grids span days kFirstModelDay..last and types 0..NCT, with every entry 0.
    s.run.bSlotToCheck.redim({Bounds{kFirstModelDay, last}, Bounds{0, nct}}, 0);
    s.run.bSlotOpen.redim({Bounds{kFirstModelDay, last}, Bounds{0, nct}}, 0);
    // Any value other than -1 returns here, leaving every slot closed and unchecked.
    // LinkDemonstration::Build passes 0.
    if (withAssignments != -1) return Ok();

    const int optional = s.model.slot(kSlotOptionalDemand);
    // Every slot is opened, but only those with optional demand are marked. For example, an
    // optional count of 2 gets marked and an optional count of 0 does not.
    for (int d = kFirstModelDay; d <= last; ++d) {
        for (int c = 1; c <= nct; ++c) {
            s.run.bSlotOpen(d, c) = 1;
            if (s.model.nScheduleCube(d, optional, c) > 0) s.run.bSlotToCheck(d, c) = 1;
        }
    }
    // Fixed assignments go in first, so the always-assign rules run on a model that already holds
    // them. A failure in the first step skips the second.
    VELTRANO_TRY(ApplyPredeterminedAssignments(s, 1));
    return ApplyAlwaysAssignRules(s);
}

}  // namespace veltrano
