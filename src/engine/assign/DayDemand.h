#pragma once
// Same-day demand: before a slot is given to someone, a person who is free for it but without
// whom the day's other call types still short of their minimum could no longer be staffed by
// different people is withdrawn from the slot (and from the rest of its link chain).
//
// The test is a covering test: the other call types short of their minimum are pooled into groups
// of identical availability, and every non-empty combination of groups must still find at least
// as many distinct other people as it needs.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/MonthSession.h"

namespace veltrano {

// One group of call types with identical availability on the day under test.
struct ComboGroup {
    int rep = 0;     // the representative call type index
    int demand = 0;  // the summed open minimum of its call types
};

// The combination state of one pruning call.
struct CandidateCombos {
    std::vector<ComboGroup> nComboGroups;  // group g (from 1) at [g - 1]
    Array1<Flag> bComboPerson;             // 0..NP: the people counted for the combination under test
    int nComboPeople = 0;                  // distinct people counted, less the pair deductions
    int nComboDemand = 0;                  // summed demand of the combination under test
    bool bComboCovered = true;             // every combination tested for the person was covered
};

// For the cursor slot (run.nCurDay, run.nCurCallType), on every day of its link chain on which
// the chain's call type is still short of its minimum: withdraws each free person who is needed
// for the day's other call types short of their minimum. On an ordinary slot the person loses
// every slot of the cursor slot's chain and of the chains through that day of the call types
// interchangeable with it; on a subset slot the person loses that slot alone, or (several subset
// calls a day allowed, no pairs kept apart, bias on) gets 450 added to a cell below 450. Leaves
// the cursors, and the chain buffer with its counts, as those of the cursor slot. Writes no log.
void PruneCandidatesForDayDemand(MonthSession& s);

// What a run of prunings reads once of the store's two pair matrices (whether either keeps
// anybody apart, and what is built from them). A caller that prunes many slots while nothing
// changes the store (the prunings change only the model) passes the same one to each pruning;
// a new one reads the matrices again.
struct PairMatricesRead {
    bool read = false;
    bool any = false;
    unsigned version = 0;
};

// PruneCandidatesForDayDemand(s), reading the pair matrices only if `pairs` has not read them.
void PruneCandidatesForDayDemand(MonthSession& s, PairMatricesRead& pairs);

// Judges every combination of the groups 1..groupCount of `combos` for active person `person` on
// the cursor day, the chain's call type being run.nCurCallType; sets combos.bComboCovered false
// at the first combination that is not covered (the caller sets it true first).
void EnumerateCandidateSubsets(MonthSession& s, CandidateCombos& combos, int person, int groupCount);

// Adds `group` to the combination under test, counting the people other than `person` (whose
// PersonID is `personId`) who are free for the group's representative and may serve beside the
// person, less one for each counted person who may not serve beside a later counted one.
// Returns whether the people counted reach the combination's demand.
bool TestSubsetCoverage(MonthSession& s, CandidateCombos& combos, int person, int group, int personId);

// Empties the combination under test.
void ClearSubsetCoverage(CandidateCombos& combos);

// The walk of the combinations of groups 1..n: for k = 1..n/2 the subsets of k groups in
// lexicographic order, each followed by its complement (for even n, at k = n/2 only the subsets
// holding group 1), and last the whole set. Each combination starts with clear() and adds its
// groups in increasing order with add(g), which returns whether the combination is still covered;
// a combination stops at its first false. Stops at the first combination found not covered and
// returns false; otherwise returns the result of the whole set (added in full).
template <typename Add, typename Clear>
bool WalkCandidateSubsets(int n, Add&& add, Clear&& clear) {
    std::vector<int> members;
    std::vector<Flag> inSubset(static_cast<std::size_t>(n) + 1, 0);
    auto addAll = [&](bool wanted) {
        clear();
        for (int g = 1; g <= n; ++g)
            if ((inSubset[static_cast<std::size_t>(g)] != 0) == wanted && !add(g)) return false;
        return true;
    };
    const int half = n / 2;
    for (int k = 1; k <= half; ++k) {
        members.resize(static_cast<std::size_t>(k));
        for (int i = 0; i < k; ++i) members[static_cast<std::size_t>(i)] = i + 1;
        const bool onlyWithFirst = n % 2 == 0 && k == half;
        while (true) {
            if (onlyWithFirst && members[0] != 1) break;
            std::fill(inSubset.begin(), inSubset.end(), Flag{0});
            for (int g : members) inSubset[static_cast<std::size_t>(g)] = 1;
            if (!addAll(true) || !addAll(false)) return false;
            // The next subset of k groups in lexicographic order.
            int i = k - 1;
            while (i >= 0 && members[static_cast<std::size_t>(i)] == n - k + i + 1) --i;
            if (i < 0) break;
            ++members[static_cast<std::size_t>(i)];
            for (int j = i + 1; j < k; ++j)
                members[static_cast<std::size_t>(j)] = members[static_cast<std::size_t>(j - 1)] + 1;
        }
    }
    clear();
    bool covered = false;
    for (int g = 1; g <= n; ++g) covered = add(g);
    return covered;
}

}  // namespace veltrano
