// The same-day demand pruning as first written, kept unchanged as the reference the engine's
// faster pruning is checked against.
#include "ReferencePruning.h"

#include <algorithm>

#include "engine/assign/LinkChain.h"

namespace veltrano::test {
namespace {

constexpr int kSunday = 1;
constexpr int kSaturday = 7;

int Cube(const MonthSession& s, int day, int slot, int c) { return s.model.nScheduleCube(day, slot, c); }

// People still needed before the call type's minimum is met.
int OpenMinimum(const MonthSession& s, int day, int c) {
    return Cube(s, day, kSlotNeeded, c) - Cube(s, day, s.model.slot(kSlotOptionalDemand), c);
}

bool IsNight(const MonthSession& s, int day, int c) { return Cube(s, day, s.model.slot(kSlotNight), c) == 1; }

bool IsSubsetSlot(const MonthSession& s, int day, int c) { return Cube(s, day, s.model.slot(kSlotSubsetStatus), c) > 0; }

// Whether every person is equally free for call types a and b on the day.
bool SameAvailability(const MonthSession& s, int day, int a, int b) {
    for (int j = 1; j <= s.model.NP; ++j)
        if (s.model.bAvailCube(day, j, a) != s.model.bAvailCube(day, j, b)) return false;
    return true;
}

// Whether the two CTIDs form a pair of subset call types one person may not hold on one day.
bool NotAllowedTogether(const MonthSession& s, int ctidA, int ctidB) {
    const auto& pairs = s.store.options.nDoNotAllowTogether;
    if (!pairs.inBounds(0, 0)) return false;
    for (int k = 1; k <= pairs(0, 0) && pairs.inBounds(1, k); ++k) {
        if ((pairs(0, k) == ctidA && pairs(1, k) == ctidB) || (pairs(0, k) == ctidB && pairs(1, k) == ctidA))
            return true;
    }
    return false;
}

bool PairFlag(const Array2<std::uint8_t>& matrix, int idA, int idB) {
    return matrix.inBounds(idA, idB) && matrix(idA, idB) != 0;
}

// The link chain of the cursor slot as a walk left it, to be put back after other walks.
struct ChainCopy {
    std::vector<int> types;  // element j at [j + back]
    int back = 0;
    int forward = 0;

    static ChainCopy Take(const MonthSession::Model& m) {
        ChainCopy copy;
        copy.back = m.nChainBack;
        copy.forward = m.nChainForward;
        for (int j = -copy.back; j <= copy.forward; ++j) copy.types.push_back(m.nLinkChain[j]);
        return copy;
    }
    int at(int j) const { return types[static_cast<std::size_t>(j + back)]; }
    void restore(MonthSession::Model& m) const {
        for (int j = -back; j <= forward; ++j) m.nLinkChain[j] = at(j);
        m.nChainBack = back;
        m.nChainForward = forward;
    }
};

// Makes person p unavailable on every slot of the chain held in the model's chain buffer, which
// runs through `day`.
void WithdrawFromWalkedChain(MonthSession& s, int day, int p) {
    auto& m = s.model;
    for (int j = -m.nChainBack; j <= m.nChainForward; ++j) m.bAvailCube(day + j, p, m.nLinkChain[j]) = 0;
}

// The combination walk as it stood, kept here so that later changes to the engine's own cannot
// change the reference.
template <typename Add, typename Clear>
bool ReferenceWalkCandidateSubsets(int n, Add&& add, Clear&& clear) {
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

}  // namespace

void ReferenceClearSubsetCoverage(CandidateCombos& combos) {
    for (long j = 1; j <= combos.bComboPerson.hi(); ++j) combos.bComboPerson[j] = 0;
    combos.nComboPeople = 0;
    combos.nComboDemand = 0;
}

bool ReferenceTestSubsetCoverage(MonthSession& s, CandidateCombos& combos, int person, int group, int personId) {
    const auto& m = s.model;
    const int day = s.run.nCurDay;
    const int chainType = s.run.nCurCallType;
    const ComboGroup& g = combos.nComboGroups[static_cast<std::size_t>(group - 1)];

    combos.nComboDemand += g.demand;
    combos.nComboPeople = 0;

    // A not-same-night pair is kept apart only at the lowest difficulties, and only for two night
    // calls, or on a weekend day when weekend day work is spaced like night calls.
    const int weekday = Cube(s, day, m.slot(kSlotWeekday), chainType);
    const bool nightPairsApart =
        s.run.nDifficulty < 2 && ((IsNight(s, day, chainType) && IsNight(s, day, g.rep)) ||
                                  (s.store.options.bSpaceWEDay && (weekday == kSunday || weekday == kSaturday)));
    auto idOf = [&](int j) { return Cube(s, kHeaderIdDay, j, chainType); };
    auto keptApart = [&](int idA, int idB) {
        return PairFlag(s.store.bNotSameDayOrNight, idA, idB) ||
               (nightPairsApart && PairFlag(s.store.bNotSameNight, idA, idB));
    };

    for (int i = 1; i <= m.NP; ++i) {
        if (i == person) continue;
        if (m.bAvailCube(day, i, g.rep) != 0 && !keptApart(idOf(i), personId)) combos.bComboPerson[i] = 1;
    }
    for (int i = 1; i <= m.NP; ++i)
        if (i != person && combos.bComboPerson[i] != 0) ++combos.nComboPeople;

    // Two counted people who may not serve together count as one; each person costs at most one.
    for (int i = 1; i <= m.NP; ++i) {
        if (combos.bComboPerson[i] == 0) continue;
        for (int j = i + 1; j <= m.NP; ++j) {
            if (combos.bComboPerson[j] != 0 && keptApart(idOf(i), idOf(j))) {
                --combos.nComboPeople;
                break;
            }
        }
    }
    return combos.nComboPeople >= combos.nComboDemand;
}

void ReferenceEnumerateCandidateSubsets(MonthSession& s, CandidateCombos& combos, int person, int groupCount) {
    const int personId = Cube(s, kHeaderIdDay, person, s.run.nCurCallType);
    const bool covered = ReferenceWalkCandidateSubsets(
        groupCount, [&](int g) { return ReferenceTestSubsetCoverage(s, combos, person, g, personId); },
        [&] { ReferenceClearSubsetCoverage(combos); });
    if (!covered) combos.bComboCovered = false;
}

void ReferencePruneCandidatesForDayDemand(MonthSession& s) {
    auto& m = s.model;
    const auto& general = s.store.generalSettings;
    const auto& options = s.store.options;
    const int np = m.NP;

    CandidateCombos combos;
    combos.bComboPerson.redim({Bounds{0, np}}, 0);
    combos.nComboGroups.reserve(static_cast<std::size_t>(m.NCT));
    std::vector<int> samePool;

    WalkLinkChain(s);
    const int d0 = s.run.nCurDay;
    const int c0 = s.run.nCurCallType;
    const ChainCopy chain = ChainCopy::Take(m);

    for (int day = d0 - chain.back; day <= d0 + chain.forward; ++day) {
        const int t = chain.at(day - d0);
        s.run.nCurDay = day;
        s.run.nCurCallType = t;
        if (OpenMinimum(s, day, t) <= 0) continue;

        const bool subsetSlot = IsSubsetSlot(s, day, t);
        const bool pairsKeptApart = subsetSlot && general.nOnlyOneSubsetPerDay == 0 && options.bDoNotAllowTogether;
        const int tId = Cube(s, kHeaderIdDay, kSlotNeeded, t);

        combos.nComboGroups.clear();
        samePool.clear();
        for (int c = 1; c <= m.NCT; ++c) {
            if (c == t || OpenMinimum(s, day, c) <= 0) continue;
            const int demand = OpenMinimum(s, day, c);
            const bool admitted = subsetSlot ? (general.nOnlyOneSubsetPerDay == 1 || !options.bDoNotAllowTogether)
                                             : (IsNight(s, day, c) == IsNight(s, day, t) || general.nDayAndNight == 0);
            if (admitted) {
                if (SameAvailability(s, day, c, t)) {
                    samePool.push_back(c);
                    continue;
                }
                bool joined = false;
                for (ComboGroup& g : combos.nComboGroups) {
                    if (IsNight(s, day, g.rep) == IsNight(s, day, c) && SameAvailability(s, day, g.rep, c)) {
                        g.demand += demand;
                        joined = true;
                        break;
                    }
                }
                if (!joined) combos.nComboGroups.push_back({c, demand});
            }
            if (pairsKeptApart) {
                const int cId = Cube(s, kHeaderIdDay, kSlotNeeded, c);
                if (!NotAllowedTogether(s, tId, cId)) continue;
                // A group of its own, never merged: the person could hold only one of the two.
                if (combos.nComboGroups.empty() ||
                    NotAllowedTogether(s, cId, Cube(s, kHeaderIdDay, kSlotNeeded, combos.nComboGroups.back().rep)))
                    combos.nComboGroups.push_back({c, demand});
            }
        }

        const int groupCount = static_cast<int>(combos.nComboGroups.size());
        for (int p = 1; p <= np; ++p) {
            if (m.bAvailCube(day, p, t) == 0) continue;
            combos.bComboCovered = true;
            if (groupCount > 0) ReferenceEnumerateCandidateSubsets(s, combos, p, groupCount);
            if (combos.bComboCovered) continue;

            if (subsetSlot) {
                if (general.nOnlyOneSubsetPerDay != 0 || options.bDoNotAllowTogether) {
                    m.bAvailCube(day, p, t) = 0;
                } else if (options.nBiasAgainstMultipleSubsets == 1) {
                    int& cell = m.nScheduleCube(day, p, t);
                    if (cell < s.tables.nMarkRequestNoCall) cell += s.tables.nMarkRequestNoCall;
                }
                continue;
            }

            for (int j = -chain.back; j <= chain.forward; ++j) m.bAvailCube(d0 + j, p, chain.at(j)) = 0;
            for (int other : samePool) {
                s.run.nCurCallType = other;
                WalkLinkChain(s);
                WithdrawFromWalkedChain(s, day, p);
            }
            s.run.nCurCallType = t;
            chain.restore(m);
        }
    }

    s.run.nCurDay = d0;
    s.run.nCurCallType = c0;
}

}  // namespace veltrano::test
