#pragma once
// The ladder of difficulty levels a failing run climbs in its repair loop: after each failed pass
// the next level is chosen (3 tight maximum days; 4 order not forced; the tetris levels that let
// a person count as free under heavier spacing penalties; 9 one sequential pass; 10 days first;
// 11 the failed-day routines; 12 the worst case), and before each pass the state of the chosen
// level is applied to the model and the ViolationList.

#include <cstdint>
#include <set>
#include <utility>

#include "engine/MonthSession.h"

namespace veltrano {

// The run-local flags of the repair loop; started afresh by each level-two entry of a run.
struct EscalationLadder {
    bool bForceOrderOff = false;
    bool bTetrisStarted = false;
    bool bTetrisDone = false;
    bool bSequentialPending = false;
    bool bSequentialDone = false;
    bool bDaysFirstDone = false;
    bool bFailedDayRoutines = false;
    bool bFailedMarksReset = false;
    std::set<std::pair<int, int>> bFailedDayMarks;  // (day, call type) of slots a pass failed at

    bool failedDayMarked(int day, int callType) const { return bFailedDayMarks.count({day, callType}) != 0; }
};

// Every flag false and no mark; bDaysFirstDone true unless separate day and night assignments
// are allowed (days first exists only with them).
void StartLadder(EscalationLadder& ladder, const MonthSession& s);

// What one escalation decided.
struct EscalationStep {
    bool goOn = false;              // run another cycle (false: the ladder is exhausted)
    bool tightMaximumDays = false;  // level 3 was chosen: the caller runs the tight maximum days
};

// Chooses the next level after a pass failed at the cursor slot (run.nCurDay, run.nCurCallType):
// sets run.nDifficulty and the switches of that level (run.bTightMaxDays, run.bDaysFirst,
// run.bWorstCase, generate.bForceOrder when level 11 restores it). Writes "Start worst case
// algorithims ..." when level 12 starts.
EscalationStep Escalate(MonthSession& s, EscalationLadder& ladder);

// Applies the chosen level before a repair pass, after the level-two restore: opens every call
// type of the days of marked slots that still need people (run.bSlotOpen), switches the forced
// order off, runs one pass in sequential order, or puts days first, reporting each rule broken
// ("Rule Violation - ...") to the progress log and the ViolationList.
void ApplyEscalationState(MonthSession& s, EscalationLadder& ladder);

// Once the failed-day marks were reset: releases the links of the slots of a marked day that
// share a person with the marked slot ("Rule violation - Links off ...").
void ReleaseLinksOnFailedDays(MonthSession& s, const EscalationLadder& ladder);

// Clears the backward link of (day, c) with the forward link of the day before, and the forward
// link with the backward link of the day after; true when either existed.
bool ClearSlotLinks(MonthSession& s, int day, int c);

// The level message written before a repair pass at `difficulty` (2..12).
const char* LevelMessage(int difficulty);

// Whole seconds from lasting.dtRunStart to now.
std::int64_t ElapsedSeconds(const MonthSession& s);

}  // namespace veltrano
