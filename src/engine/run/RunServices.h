#pragma once
// Small services every scheduling run uses: the random starting person and the per-call-type
// rotation pointers derived from it, the prefix of the run's progress lines, and the emptying of
// the month statistics each pass starts from.

#include <string>

#include "engine/MonthSession.h"

namespace veltrano {

// Draws the run's starting person lasting.nStartPerson = Int(NP × r + 1) from one value r in
// [0, 1) of the session's random source, held to 1..NP; with no active people it is 0 and nothing
// is drawn. Then derives the rotation pointers (InitRotationPointers).
void PickRandomStartPerson(MonthSession& s);

// Re-creates lasting.nRotationPointer as 0..NCT: call type c starts at person
// c + nStartPerson − 1, less NP once when that exceeds NP (it can still exceed NP when there are
// more call types than people; the person choice reads such a pointer as person 1).
void InitRotationPointers(MonthSession& s);

// The progress line of a run: "Solution n.  Difficulty scheduling = d.  Elapsed time t seconds.  "
// followed by `text` (the difficulty with its sign position, " second.    " for exactly one).
std::string RunProgressLine(const MonthSession& s, const std::string& text);

// Sends RunProgressLine to the progress log.
void ShowRunProgress(MonthSession& s, const std::string& text);

// Re-creates store.dMonthStatsActive for the active people and call types (with the group
// section −nGroupCount..0 when statistics are balanced by groups), every count 0 and the
// identifier cells written.
void ClearMonthStatistics(MonthSession& s);

// Zeroes the DecisionCounters and run.nNewAssignmentCount, re-creates the four rule marks
// (false), run.nNightCallCount (0) and empties run.nLookAheadSlots and run.nSubsetMaxDaysUsed.
void ResetRunCounters(MonthSession& s);

}  // namespace veltrano
