#pragma once
// The same-day demand pruning as first written, straightforward and slow, kept as the reference
// that the engine's own pruning must match exactly.

#include "engine/MonthSession.h"
#include "engine/assign/DayDemand.h"

namespace veltrano::test {

void ReferencePruneCandidatesForDayDemand(MonthSession& s);
void ReferenceEnumerateCandidateSubsets(MonthSession& s, CandidateCombos& combos, int person, int groupCount);
bool ReferenceTestSubsetCoverage(MonthSession& s, CandidateCombos& combos, int person, int group, int personId);
void ReferenceClearSubsetCoverage(CandidateCombos& combos);

}  // namespace veltrano::test
