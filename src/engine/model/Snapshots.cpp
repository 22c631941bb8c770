/*
 * Keeps copies of the schedule model in session.lasting and copies them back: the initial cube
 * with its availability, the active cumulative statistics, and a level-1 and a level-2 state of
 * model and run. Each save overwrites the earlier copy of its kind. The availability cube goes
 * through CopyAvailability, which re-dimensions the copy on save and writes into the model's
 * existing cube on restore, so a restore needs the model to keep the bounds it had when saved.
 */
#include "engine/model/Snapshots.h"

namespace veltrano {

namespace {

// Copies the people 1..NP and call types 1..NCT of an availability cube into `to`, which is first
// re-dimensioned to the bounds of `from` when `redim` is set.
void CopyAvailability(const Array3<Flag>& from, Array3<Flag>& to, const MonthSession::Model& m, bool redim) {
    // Re-dimensioning fills with 0, so person 0 and call type 0 of the copy stay 0 rather than
    // being copied.
    if (redim) to.redim({from.bounds(0), from.bounds(1), from.bounds(2)}, 0);
    // When either side has no cells nothing is copied, and `to` keeps whatever it held.
    if (from.empty() || to.empty()) return;
    // Days run over the bounds of `from`, so when `redim` is off, `to` must already cover those
    // days.
    for (long d = from.lo(0); d <= from.hi(0); ++d)
        for (int p = 1; p <= m.NP; ++p)
            for (int c = 1; c <= m.NCT; ++c) to(d, p, c) = from(d, p, c);
}

}  // namespace

void SaveInitialState(MonthSession& session) {
    auto& l = session.lasting;
    l.nInitialCube = session.model.nScheduleCube;
    CopyAvailability(session.model.bAvailCube, l.bInitialAvail, session.model, true);
}

void RestoreInitialState(MonthSession& session) {
    auto& l = session.lasting;
    session.model.nScheduleCube = l.nInitialCube;
    // No re-dimensioning here: the saved cells are written into the model's cube as it is
    // dimensioned now.
    CopyAvailability(l.bInitialAvail, session.model.bAvailCube, session.model, false);
}

void SaveCumulativeStatistics(MonthSession& session) {
    session.lasting.dCumStatsSaved = session.store.dCumStatsActive;
}

void RestoreCumulativeStatistics(MonthSession& session) {
    session.store.dCumStatsActive = session.lasting.dCumStatsSaved;
}

// Level 1 holds the full prepared state; level 2 holds only the cube, availability, counters,
// violations and slot flags.
void SaveState(MonthSession& session, int level) {
    auto& m = session.model;
    auto& r = session.run;
    auto& l = session.lasting;
    if (level == 1) {
        auto& s = l.level1;
        s.nNewAssignmentCount = r.nNewAssignmentCount;
        s.sViolations = r.sViolations;
        s.dCumStats = session.store.dCumStatsActive;
        s.dMonthStats = session.store.dMonthStatsActive;
        s.nSpacingLog = m.nSpacingLog;
        s.nScheduleCube = m.nScheduleCube;
        CopyAvailability(m.bAvailCube, s.bAvailCube, m, true);
        s.bSlotToCheck = r.bSlotToCheck;
        s.bRequestMark = r.bRequestMark;
        s.bNotSameNightMark = r.bNotSameNightMark;
        s.bDayNightMark = r.bDayNightMark;
        s.bOtherRuleMark = r.bOtherRuleMark;
        // Counts are reset to 0 for 0..NP and copied only for people inside the run's array; with
        // an array of 0..3 and NP 5, people 4 and 5 are saved as 0.
        s.nNightCallCount.redim({Bounds{0, m.NP}}, 0);
        for (int p = 1; p <= m.NP; ++p)
            if (r.nNightCallCount.inBounds(p)) s.nNightCallCount(p) = r.nNightCallCount(p);
    } else if (level == 2) {
        auto& s = l.level2;
        s.nNewAssignmentCount = r.nNewAssignmentCount;
        s.sViolations = r.sViolations;
        s.nScheduleCube = m.nScheduleCube;
        CopyAvailability(m.bAvailCube, s.bAvailCube, m, true);
        // Level 2 also keeps bSlotOpen, which level 1 neither saves nor restores.
        s.bSlotToCheckSaved = r.bSlotToCheck;
        s.bSlotOpenSaved = r.bSlotOpen;
        l.bLevelTwoSaved = true;
    }
}

void RestoreState(MonthSession& session, int level) {
    auto& m = session.model;
    auto& r = session.run;
    auto& l = session.lasting;
    if (level == 1) {
        const auto& s = l.level1;
        session.store.dCumStatsActive = s.dCumStats;
        session.store.dMonthStatsActive = s.dMonthStats;
        m.nSpacingLog = s.nSpacingLog;
        m.nScheduleCube = s.nScheduleCube;
        CopyAvailability(s.bAvailCube, m.bAvailCube, m, false);
        r.nNewAssignmentCount = s.nNewAssignmentCount;
        r.sViolations = s.sViolations;
        r.bSlotToCheck = s.bSlotToCheck;
        r.bRequestMark = s.bRequestMark;
        r.bNotSameNightMark = s.bNotSameNightMark;
        r.bDayNightMark = s.bDayNightMark;
        r.bOtherRuleMark = s.bOtherRuleMark;
        // Only people inside both arrays are written; any other person keeps the night count the
        // run holds now.
        for (int p = 1; p <= m.NP; ++p)
            if (r.nNightCallCount.inBounds(p) && s.nNightCallCount.inBounds(p))
                r.nNightCallCount(p) = s.nNightCallCount(p);
    } else if (level == 2) {
        const auto& s = l.level2;
        m.nScheduleCube = s.nScheduleCube;
        CopyAvailability(s.bAvailCube, m.bAvailCube, m, false);
        r.nNewAssignmentCount = s.nNewAssignmentCount;
        r.sViolations = s.sViolations;
        r.bSlotToCheck = s.bSlotToCheckSaved;
        r.bSlotOpen = s.bSlotOpenSaved;
    }
}

}  // namespace veltrano
