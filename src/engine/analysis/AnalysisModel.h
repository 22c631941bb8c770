#pragma once
// The quiet build of a month's schedule model that the three review analyses start from (the
// pre-schedule numbers, the link demonstration and the suggested option values), and the scope
// that keeps an analysis off the state of the screens and of a run in progress: the analysis
// builds its model in a month session of its own, and the data store's in-memory tables that a
// model build, its loaders and its commits rewrite (active lists, pair and compatibility
// matrices, statistics, the working month and its calendar, the second request window ...) are
// put back as they were when the scope ends.

#include <memory>

#include "common/Result.h"
#include "engine/MonthSession.h"

namespace veltrano {

// Builds the analysis model of the working month in `s` (normally an AnalysisScope's session):
// reloads the active people and call types with their equalization codes, empties the active
// month and cumulative statistics, builds the model from sCheckEntryGrid (analysis mode, quiet:
// bInteractiveRun 0, nothing written to the progress log), saves it as the initial snapshot,
// reloads the pair matrices and re-dimensions bSlotToCheck and bSlotOpen (all false). With
// withAssignments -1 it also opens every slot, marks bSlotToCheck where the slot has optional
// demand and applies the fixed assignments of sCheckEntryGrid and the always-assign rules; any
// other value stops before. Expects the month calendar computed and sCheckEntryGrid loaded.
// Fails when a loader fails; nothing is written to the database.
Status PrepareAnalysisArrays(MonthSession& s, int withAssignments);

// Saves the data store's tables that an analysis rewrites and puts them back when it ends.
class KeptStoreTables {
public:
    explicit KeptStoreTables(DataStore& store);
    ~KeptStoreTables();
    KeptStoreTables(const KeptStoreTables&) = delete;
    KeptStoreTables& operator=(const KeptStoreTables&) = delete;

private:
    struct SavedTables;
    DataStore& m_store;
    std::unique_ptr<SavedTables> m_saved;
};

// A month session of the analysis's own over the same store, tables, clock and random source,
// with the store's tables that an analysis rewrites kept for the scope's life.
class AnalysisScope {
public:
    explicit AnalysisScope(const MonthSession& month)
        : m_kept(month.store), m_session(month.store, month.tables, month.clock, month.random) {}

    MonthSession& session() { return m_session; }

private:
    KeptStoreTables m_kept;
    MonthSession m_session;
};

}  // namespace veltrano
