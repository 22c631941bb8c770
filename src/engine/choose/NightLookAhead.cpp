/*
 * Works out which people the person choice should prefer for the cursor night slot, by testing
 * level by level whether the nearby night slots with open minimum can still be covered without
 * them. Each level widens the window around the cursor's link chain by a days-off distance. A
 * person counts for a nearby slot only when available there with a cell below that distance's
 * spacing weight, and the slot, day and window counts are each checked against demand. People
 * exactly needed are held back; a level that cannot cover clears every mark and the next, shorter
 * distance is tried.
 */
#include "engine/choose/NightLookAhead.h"

#include <algorithm>
#include <vector>

#include "engine/assign/DayDemand.h"
#include "engine/assign/LinkChain.h"

namespace veltrano {
namespace {

// The days-off distances tried run from 4 down to 1; level l stands for distance kLevels - l.
constexpr int kLevels = 4;
// No window reaches more than this many days to either side of the cursor, however long the chain.
constexpr int kLargestWindow = 5;

// The same-day demand pruning of (day, type) once per slot being filled.
void PruneOnce(MonthSession& s, int day, int type, PairMatricesRead& pairs) {
    auto& done = s.lookAhead.bLookAheadDone;
    // A slot outside the grid's bounds has no mark, so it is pruned again at every call.
    if (done.inBounds(day, type) && done(day, type) != 0) return;
    // The pruning reads the cursor, so the slot is put into it and the caller's cursor is restored
    // afterwards.
    const int keptDay = s.run.nCurDay;
    const int keptType = s.run.nCurCallType;
    s.run.nCurDay = day;
    s.run.nCurCallType = type;
    PruneCandidatesForDayDemand(s, pairs);
    s.run.nCurDay = keptDay;
    s.run.nCurCallType = keptType;
    if (done.inBounds(day, type)) done(day, type) = 1;
}

// Every person of `set` loses the preference.
void HoldBack(Array1<Flag>& marks, const std::vector<Flag>& set) {
    // Index 0 is not a person and is skipped, as in Members.
    for (std::size_t p = 1; p < set.size(); ++p)
        if (set[p] != 0) marks[static_cast<long>(p)] = 0;
}

int Members(const std::vector<Flag>& set) {
    return static_cast<int>(std::count(set.begin() + 1, set.end(), Flag{1}));
}

}  // namespace

void ComputeNightSpacingLookAhead(MonthSession& s) {
    auto& m = s.model;
    auto& r = s.run;
    auto& marks = s.choice.bNightLookAhead;
    const auto& t = s.tables;
    const int np = m.NP;
    const int D = r.nCurDay;
    const int C = r.nCurCallType;
    auto cube = [&](int day, int slot, int type) { return m.nScheduleCube(day, slot, type); };
    auto mustFill = [&](int day, int type) {
        return cube(day, kSlotNeeded, type) - cube(day, m.slot(kSlotOptionalDemand), type);
    };
    auto inCube = [&](int day) { return day >= kFirstModelDay && day <= m.lastWindowDay(); };

    // The array is resized only when it does not already reach NP; an existing one keeps its
    // values until the loop overwrites persons 1..NP.
    if (!marks.inBounds(np)) marks.redim({Bounds{0, np}}, 0);

    // 1. The slot's own chain, kept: the pruning below walks others.
    WalkLinkChain(s);
    const int back = m.nChainBack;
    const int forward = m.nChainForward;
    std::vector<int> chain;
    for (int j = -back; j <= forward; ++j) chain.push_back(m.nLinkChain[j]);
    // Keeps the cursor's own linked slots out of the counts below.
    auto onChain = [&](int day, int type) {
        const int j = day - D;
        return j >= -back && j <= forward && chain[static_cast<std::size_t>(j + back)] == type;
    };

    // 2. The slot itself. Nothing below changes the store: the pair matrices are read once.
    PairMatricesRead pairs;
    PruneOnce(s, D, C, pairs);

    const int daysOff = s.store.generalSettings.nDaysOffNightCall;
    // Example: nDaysOffNightCall 2 gives level 2, so the first pass uses distance 2 and a failure
    // retries at distance 1. A value of 0 gives level 4, and the loop never runs. A value outside
    // 0..4 starts at distance 4.
    int level = daysOff >= 0 && daysOff <= kLevels ? kLevels - daysOff : 0;
    bool success = false;
    std::vector<Flag> slotSet(static_cast<std::size_t>(np) + 1);
    std::vector<Flag> daySet(static_cast<std::size_t>(np) + 1);
    std::vector<Flag> levelSet(static_cast<std::size_t>(np) + 1);

    while (!success && level < kLevels) {
        // Each level starts again from everyone available for the cursor slot; the hold-backs
        // below only clear flags.
        for (int p = 1; p <= np; ++p) marks[p] = m.bAvailCube(D, p, C);
        success = true;
        const int distance = kLevels - level;
        const int threshold = t.nSpacingWeights[distance];
        // Example: chain back 1 and distance 3 give 4 days before; chain forward 3 and distance 3
        // would give 6 and are capped at 5.
        const int before = std::min(back + distance, kLargestWindow);
        const int after = std::min(forward + distance, kLargestWindow);
        ++level;

        std::fill(levelSet.begin(), levelSet.end(), Flag{0});
        int levelDemand = 0;
        const int E = D + after;
        for (int n = D - before; n <= E; ++n) {
            // The cursor day itself and days outside the model's cube are never examined.
            if (n == D || !inCube(n)) continue;
            std::fill(daySet.begin(), daySet.end(), Flag{0});
            int dayDemand = 0;
            for (int k = 1; k <= m.NCT; ++k) {
                // Only non-subset night slots off the cursor's chain count.
                if (onChain(n, k) || cube(n, m.slot(kSlotNight), k) != 1 || cube(n, m.slot(kSlotSubsetStatus), k) != 0)
                    continue;
                // This is demand beyond the optional part; a slot at or below it asks for no one.
                const int need = mustFill(n, k);
                if (need <= 0) continue;
                std::fill(slotSet.begin(), slotSet.end(), Flag{0});
                dayDemand += need;

                // A slot whose forward links reach another night slot with demand before the
                // window ends is covered there; its demand stays out of the level's total.
                bool linkedClear = true;
                if (n < E) {
                    for (int l = n, type = k; l <= E - 1;) {
                        type = cube(l, m.slot(kSlotLinkForward), type);
                        if (type == 0) break;
                        ++l;
                        if (!inCube(l)) break;
                        // A link that reaches the cursor day does not count as cover, since that
                        // day is never examined as a slot of its own.
                        if (mustFill(l, type) > 0 && cube(l, m.slot(kSlotNight), type) == 1 && l != D) {
                            linkedClear = false;
                            break;
                        }
                    }
                }
                if (linkedClear) levelDemand += need;

                PruneOnce(s, n, k, pairs);

                int qualified = 0;
                for (int p = 1; p <= np; ++p) {
                    // A person counts only when available there with a cell below the distance's
                    // threshold; the cell is read after the pruning just above.
                    if (m.bAvailCube(n, p, k) == 0 || cube(n, p, k) >= threshold) continue;
                    ++qualified;
                    slotSet[static_cast<std::size_t>(p)] = 1;
                    daySet[static_cast<std::size_t>(p)] = 1;
                    levelSet[static_cast<std::size_t>(p)] = 1;
                }
                if (qualified < need) success = false;
                // When there are exactly as many qualified people as needed, each of them is
                // required there, so none is preferred for the cursor.
                if (qualified == need) HoldBack(marks, slotSet);
            }
            const int onDay = Members(daySet);
            if (onDay < dayDemand) success = false;
            // The same test is made over the union of the day's slots: fewer distinct people than
            // the day's total demand fails the level.
            if (onDay == dayDemand) HoldBack(marks, daySet);
        }
        r.nCurDay = D;
        const int onLevel = Members(levelSet);
        if (onLevel < levelDemand) success = false;
        // This is the window-wide test; levelDemand leaves out the slots covered through forward
        // links.
        if (onLevel == levelDemand) HoldBack(marks, levelSet);
        // A failed level clears every flag, person 0 included; after the last level they stay
        // cleared.
        if (!success)
            for (int p = 0; p <= np; ++p) marks[p] = 0;
    }
    r.nCurDay = D;
    r.nCurCallType = C;
}

}  // namespace veltrano
