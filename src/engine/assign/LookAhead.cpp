/*
 * Runs the look-ahead for one cursor slot through a short-lived LookAheadRun. The constructor
 * copies the subset table into records. run() walks the slot's link chain and copies it, then
 * raises the penalty threshold level by level. At each level, passA limits the forced people and
 * candidates using the subset calls the chain days parent. passB then collects the people to keep
 * back for other call types' subset calls. The first level that still leaves a candidate outside
 * that keep-away set ends the loop, and spacingStage then looks at night subset calls around the
 * chain. The passes move the shared cursors in s.run to each day they examine, so cursorsToSlot()
 * puts them back after every pass. pruneOnce uses the bLookAheadDone marks, so each (day, call
 * type) is pruned at most once however often the passes reach it.
 */
#include "engine/assign/LookAhead.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/assign/DayDemand.h"
#include "engine/assign/LinkChain.h"

namespace veltrano {
namespace {

// Weekday codes as the model's weekday attribute stores them.
constexpr int kSunday = 1;
constexpr int kSaturday = 7;
// Levels run from 1 up to 5; level 5 uses the request-no-call mark as its threshold instead of a
// spacing weight.
constexpr int kLastLevel = 5;
constexpr int kOfficeCall = 10;  // added to a subset option for an office call

using People = std::vector<Flag>;  // 0..NP

// One column k of the subset table. Row -3 holds the option, row -1 the subset call type, row 0
// the parent count, and rows 1..count the parent call types.
struct SubsetRecord {
    int option = 0;
    int type = 0;  // the subset call type's index, 0 when it is not active
    std::vector<int> parents;
};

class LookAheadRun {
public:
    explicit LookAheadRun(MonthSession& s)
        : s(s), m(s.model), la(s.lookAhead), np(s.model.NP), d0(s.run.nCurDay), c0(s.run.nCurCallType) {
        const auto& table = s.store.nSubsetTable;
        for (int k = 1; k <= s.store.nSubsetCount; ++k) {
            // A column whose count row is out of bounds ends the reading, so no later column
            // becomes a record either.
            if (!table.inBounds(0, k)) break;
            SubsetRecord r;
            r.option = table(-3, k);
            r.type = table(-1, k);
            // Parents stop at the stored count or at the table's last row, whichever comes first.
            for (int i = 1; i <= table(0, k) && table.inBounds(i, k); ++i) r.parents.push_back(table(i, k));
            records.push_back(std::move(r));
        }
    }

    void run();

private:
    // ---- model cells ----
    int cube(int day, int slot, int c) const { return m.nScheduleCube(day, slot, c); }
    // Reads a per-slot attribute, whose row m.slot maps from the attribute number.
    int attr(int day, int attribute, int c) const { return cube(day, m.slot(attribute), c); }
    bool avail(int day, int p, int c) const { return m.bAvailCube(day, p, c) != 0; }
    // People still missing from the slot's minimum, for example 3 still needed with 1 optional
    // gives 2. A value of 0 or less means the minimum is met.
    int openMinimum(int day, int c) const { return cube(day, kSlotNeeded, c) - attr(day, kSlotOptionalDemand, c); }
    bool isNight(int day, int c) const { return attr(day, kSlotNight, c) == 1; }
    // The call type's identifier, which sits in the kSlotNeeded row of the header day.
    int ctid(int c) const { return cube(kHeaderIdDay, kSlotNeeded, c); }
    // Shifts the chain offset to a vector index. With back = 2, chain(-2) reads [0] and chain(0)
    // reads [2].
    int chain(int j) const { return chainTypes[static_cast<std::size_t>(j + back)]; }
    bool inChain(int day) const { return day >= d0 - back && day <= d0 + forward; }

    // ---- subset records ----
    bool counts(const SubsetRecord& r, int day) const {
        // A record counts on a day only when its subset type is active, works, and has subset
        // status 1 there, and its option is not an office call.
        return r.type != 0 && attr(day, kSlotWorks, r.type) == 1 && attr(day, kSlotSubsetStatus, r.type) == 1 &&
               r.option < kOfficeCall;
    }
    bool isParent(const SubsetRecord& r, int c) const {
        return std::find(r.parents.begin(), r.parents.end(), c) != r.parents.end();
    }
    bool eligible(int day, int p, const SubsetRecord& r, int parent) const {
        // The person must be free for both the parent and the subset type and still have subset
        // days left in the header.
        return avail(day, p, parent) && avail(day, p, r.type) && cube(kHeaderSubsetDaysDay, p, r.type) > 0;
    }
    bool low(int day, int p, int parent, const SubsetRecord& r, int threshold) const {
        // Both the parent cell and the subset cell must lie below the level's threshold.
        return cube(day, p, parent) < threshold && cube(day, p, r.type) < threshold;
    }
    // In day-and-night mode: whether a call type of the other kind, still short of its minimum
    // and compatible with c, parents the record (its subset call then goes with c's person).
    bool compatibleParentOfOtherKind(int day, int c, const SubsetRecord& r) const {
        if (s.store.generalSettings.nDayAndNight != 1) return false;
        for (int e = 1; e <= m.NCT; ++e) {
            if (isNight(day, e) == isNight(day, c) || openMinimum(day, e) <= 0 || !isParent(r, e)) continue;
            const int dayWork = isNight(day, c) ? e : c;
            const int night = isNight(day, c) ? c : e;
            const auto& compatible = s.store.bCompatible;
            if (compatible.inBounds(ctid(dayWork), ctid(night)) && compatible(ctid(dayWork), ctid(night)) != 0)
                return true;
        }
        return false;
    }

    // ---- people sets ----
    People none() const { return People(static_cast<std::size_t>(np) + 1, 0); }
    // Index 0 is not a person, so counting starts at 1.
    static int count(const People& set) { return static_cast<int>(std::count(set.begin() + 1, set.end(), Flag{1})); }
    static int count(const Array1<Flag>& set) {
        int n = 0;
        for (long p = 1; p <= set.hi(); ++p) n += set[p] != 0 ? 1 : 0;
        return n;
    }
    // The size less one for every pair in it kept apart on the same day or night.
    int pairReducedSize(const People& set) const {
        // Identifiers are read from c0's column. For {1,2,3} with 1 apart from both 2 and 3, the
        // size is 3 - 2 = 1.
        int size = count(set);
        const auto& apart = s.store.bNotSameDayOrNight;
        for (int i = 1; i <= np; ++i) {
            if (set[static_cast<std::size_t>(i)] == 0) continue;
            const int idI = cube(kHeaderIdDay, i, c0);
            for (int j = i + 1; j <= np; ++j) {
                if (set[static_cast<std::size_t>(j)] == 0) continue;
                const int idJ = cube(kHeaderIdDay, j, c0);
                if (apart.inBounds(idI, idJ) && apart(idI, idJ) != 0) --size;
            }
        }
        return size;
    }

    // Prunes (day, c) once while the slot is filled, leaving the cursor day on `day`.
    void pruneOnce(int day, int c) {
        // Already pruned by an earlier pass or level, so it is not pruned again.
        if (la.bLookAheadDone(day, c) != 0) return;
        const int cursorType = s.run.nCurCallType;
        // PruneCandidatesForDayDemand works on the cursors, so they are pointed at (day, c). Only
        // the type is put back afterwards.
        s.run.nCurDay = day;
        s.run.nCurCallType = c;
        PruneCandidatesForDayDemand(s);
        s.run.nCurCallType = cursorType;
        la.bLookAheadDone(day, c) = 1;
    }
    void cursorsToSlot() {
        s.run.nCurDay = d0;
        s.run.nCurCallType = c0;
    }
    // The list keeps its count in (0,0) and each entry in a column k, with the day in row 0 and
    // the call type in row 1.
    void addLookAheadSlot(int day, int c) {
        auto& slots = s.run.nLookAheadSlots;
        const int n = slots(0, 0);
        for (int k = 1; k <= n; ++k)
            if (slots(0, k) == day && slots(1, k) == c) return;
        // Grows by one column and keeps what is stored, so earlier entries survive.
        slots.redimPreserve({Bounds{0, 1}, Bounds{0, n + 1}}, 0);
        slots(0, 0) = n + 1;
        slots(0, n + 1) = day;
        slots(1, n + 1) = c;
    }
    // Unlike addLookAheadSlot, this appends the pair without looking for it in the list first.
    void addLookAheadSubset(int day, int type) {
        auto& subsets = m.nLookAheadSubsets;
        const int n = subsets(0, 0);
        subsets.redimPreserve({Bounds{0, 1}, Bounds{0, n + 1}}, 0);
        subsets(0, 0) = n + 1;
        subsets(0, n + 1) = day;
        subsets(1, n + 1) = type;
    }
    // Takes the people of `away` out of the candidates, unless that would leave none.
    void keepAwayFromCandidates(const People& away) {
        // If every remaining candidate is also in `away`, the candidates are left unchanged rather
        // than emptied.
        bool anyLeft = false;
        for (int p = 1; p <= np; ++p)
            if (la.bLookAheadCandidates[p] != 0 && away[static_cast<std::size_t>(p)] == 0) anyLeft = true;
        if (!anyLeft) return;
        for (int p = 1; p <= np; ++p)
            if (away[static_cast<std::size_t>(p)] != 0) la.bLookAheadCandidates[p] = 0;
    }

    static int threshold(const NameTables& t, int level) {
        // Levels below 5 index the spacing weights backwards. Level 3 reads nSpacingWeights[2],
        // and level 5 reads the request-no-call mark.
        return level < kLastLevel ? t.nSpacingWeights[kLastLevel - level] : t.nMarkRequestNoCall;
    }
    // For example, nDaysOffNightCall = 2 starts at level 3. A value of 0 gives level 5 only, and
    // anything of 4 or more starts at level 1.
    int firstLevel() const { return std::clamp(kLastLevel - s.store.generalSettings.nDaysOffNightCall, 1, kLastLevel); }

    void passA(int threshold);
    void passB(int threshold, People& keepAway);
    void spacingStage();

    MonthSession& s;
    MonthSession::Model& m;
    MonthSession::LookAhead& la;
    const int np;
    const int d0;
    const int c0;
    std::vector<SubsetRecord> records;
    std::vector<int> chainTypes;  // element j at [j + back]
    int back = 0;
    int forward = 0;
};

void LookAheadRun::run() {
    int free = 0;
    // Only people free for the slot itself count. With fewer than two there is nothing to choose,
    // so nothing is written.
    for (int p = 1; p <= np; ++p) free += avail(d0, p, c0) ? 1 : 0;
    if (free < 2) return;

    WalkLinkChain(s);
    back = m.nChainBack;
    forward = m.nChainForward;
    // A copy of the chain, so that the passes read this slot's chain even if the shared buffer is
    // rewritten later.
    for (int j = -back; j <= forward; ++j) chainTypes.push_back(m.nLinkChain[j]);
    // Starts the subset list empty, with a count of 0, for this slot.
    m.nLookAheadSubsets.redim({Bounds{0, 1}, Bounds{0, 0}}, 0);
    pruneOnce(d0, c0);
    // pruneOnce left the cursor day in place, so the cursors are reset before the levels start.
    cursorsToSlot();

    // Each level starts again from the people free for the slot, so a higher threshold can only
    // widen what passA keeps.
    for (int level = firstLevel(); level <= kLastLevel; ++level) {
        const int t = threshold(s.tables, level);
        la.bLookAheadForced = false;
        for (int p = 1; p <= np; ++p) {
            la.bLookAheadForcedPeople[p] = avail(d0, p, c0) ? 1 : 0;
            la.bLookAheadCandidates[p] = la.bLookAheadForcedPeople[p];
        }
        passA(t);
        cursorsToSlot();
        // Once a chain day's subset calls narrow the forced people below two, the choice is made
        // and the spacing stage is skipped.
        if (count(la.bLookAheadForcedPeople) < 2) return;

        People keepAway = none();
        for (int p = 0; p <= np; ++p) la.bLookAheadKeepPeople[p] = 0;
        la.bLookAheadFound = false;
        passB(t, keepAway);
        cursorsToSlot();

        // The threshold is relaxed only while every remaining candidate would have to be kept
        // away. If no level succeeds, keepAway is never applied.
        bool candidateLeft = false;
        for (int p = 1; p <= np; ++p)
            if (la.bLookAheadCandidates[p] != 0 && keepAway[static_cast<std::size_t>(p)] == 0) candidateLeft = true;
        if (candidateLeft) {
            keepAwayFromCandidates(keepAway);
            break;
        }
    }

    // Repeats the check because the loop may end without returning at the last level.
    if (count(la.bLookAheadForcedPeople) < 2) return;
    spacingStage();
    cursorsToSlot();
}

// The subset calls of the chain days themselves: who must take the slot, and who is not a
// candidate at this level's threshold.
void LookAheadRun::passA(int t) {
    const std::size_t nRecords = records.size();
    const int nct = m.NCT;
    for (int j = -back; j <= forward; ++j) {
        const int d = d0 + j;
        const int c = chain(j);
        s.run.nCurDay = d;
        s.run.nCurCallType = c;
        // Only chain days whose call type parents subsets and whose minimum is still open are
        // judged.
        if (attr(d, kSlotParentOfSubsets, c) != 1 || openMinimum(d, c) <= 0) continue;

        People ok = none();
        for (int p = 1; p <= np; ++p) ok[static_cast<std::size_t>(p)] = avail(d, p, c) ? 1 : 0;
        // used marks the records counted today. slotParent marks the records the chain day's own
        // type parents. serves[k][e] records whether anyone eligible can take record k through
        // parent e.
        std::vector<Flag> used(nRecords, 0), slotParent(nRecords, 0);
        std::vector<Flag> serves(nRecords * static_cast<std::size_t>(nct + 1), 0);
        auto parentServes = [&](std::size_t k, int e) -> Flag& { return serves[k * static_cast<std::size_t>(nct + 1) + static_cast<std::size_t>(e)]; };

        for (std::size_t k = 0; k < nRecords; ++k) {
            const SubsetRecord& r = records[k];
            if (!counts(r, d)) continue;
            used[k] = 1;
            for (int par : r.parents) {
                if (openMinimum(d, par) <= 0) continue;
                if (par == c) slotParent[k] = 1;
                pruneOnce(d, par);
                for (int p = 1; p <= np; ++p) {
                    if (!eligible(d, p, r, par)) continue;
                    parentServes(k, par) = 1;
                    // Anyone eligible who sits at or above the threshold in either cell stops
                    // being a candidate for the slot.
                    if (cube(d, p, par) >= t || cube(d, p, r.type) >= t) ok[static_cast<std::size_t>(p)] = 0;
                }
            }
        }

        // Records nobody can take are dropped; R records, served by P call types needing at most M.
        int recordsLeft = 0;
        std::vector<Flag> serving(static_cast<std::size_t>(nct) + 1, 0);
        for (std::size_t k = 0; k < nRecords; ++k) {
            if (used[k] == 0) continue;
            bool served = false;
            for (int e = 1; e <= nct; ++e) {
                if (parentServes(k, e) == 0) continue;
                served = true;
                serving[static_cast<std::size_t>(e)] = 1;
            }
            if (served) ++recordsLeft;
            else used[k] = 0;
        }
        int servingTypes = 0;
        int mostNeeded = 0;
        for (int e = 1; e <= nct; ++e) {
            if (serving[static_cast<std::size_t>(e)] == 0) continue;
            ++servingTypes;
            mostNeeded = std::max(mostNeeded, openMinimum(d, e));
        }

        // Whether the other call types' people can take every record between them, round by round.
        auto leavesOneUnallocated = [&] {
            std::vector<Flag> allocated(nRecords, 0);
            for (std::size_t k = 0; k < nRecords; ++k) allocated[k] = used[k] == 0 ? 1 : 0;
            for (int round = 0; round < mostNeeded; ++round) {
                for (int e = 1; e <= nct; ++e) {
                    if (e == c || openMinimum(d, e) <= round) continue;
                    std::size_t best = nRecords;
                    int bestServers = 0;
                    for (std::size_t k = 0; k < nRecords; ++k) {
                        if (allocated[k] != 0 || parentServes(k, e) == 0) continue;
                        int servers = 0;
                        for (int x = 1; x <= nct; ++x)
                            if (x != c && openMinimum(d, x) > round && parentServes(k, x) != 0) ++servers;
                        if (best == nRecords || servers < bestServers) {
                            best = k;
                            bestServers = servers;
                        }
                    }
                    if (best != nRecords) allocated[best] = 1;
                }
            }
            for (std::size_t k = 0; k < nRecords; ++k)
                if (used[k] != 0 && allocated[k] == 0) return true;
            return false;
        };
        // For example, with 2 records, serving types c and e, and 1 still needed for c, 2 >= 1 - 1
        // + 2 holds. Since mostNeeded is 1, the day is tight.
        const bool tight = recordsLeft >= openMinimum(d, c) - 1 + servingTypes && (mostNeeded <= 1 || leavesOneUnallocated());

        People forcedDay = none();
        bool forces = false;
        const bool anySlotParent = std::find(slotParent.begin(), slotParent.end(), Flag{1}) != slotParent.end();
        // A tight day with records the slot parents limits the forced people to those eligible for
        // those records through c. Otherwise everyone free for c stays forced.
        if (tight && anySlotParent) {
            for (std::size_t k = 0; k < nRecords; ++k) {
                if (slotParent[k] == 0) continue;
                for (int p = 1; p <= np; ++p)
                    if (eligible(d, p, records[k], c)) forcedDay[static_cast<std::size_t>(p)] = 1;
            }
            forces = true;
        } else {
            for (int p = 1; p <= np; ++p) forcedDay[static_cast<std::size_t>(p)] = avail(d, p, c) ? 1 : 0;
        }

        // Subset calls only the slot's call type parents, as many as the slot still needs.
        std::vector<std::size_t> exclusive;
        for (std::size_t k = 0; k < nRecords; ++k) {
            if (slotParent[k] == 0) continue;
            bool otherServes = false;
            for (int e = 1; e <= nct; ++e)
                if (e != c && parentServes(k, e) != 0) otherServes = true;
            if (!otherServes) exclusive.push_back(k);
        }
        // Exclusive records are added as look-ahead subsets only when there are at least as many
        // as the slot still needs. Each one that someone forced can take narrows forcedDay again,
        // so the result is the intersection over those records.
        if (static_cast<int>(exclusive.size()) >= openMinimum(d, c)) {
            for (std::size_t k : exclusive) {
                const int type = records[k].type;
                addLookAheadSubset(d, type);
                auto canTake = [&](int p) {
                    return forcedDay[static_cast<std::size_t>(p)] != 0 && avail(d, p, type) &&
                           cube(kHeaderSubsetDaysDay, p, type) > 0;
                };
                bool anyone = false;
                for (int p = 1; p <= np; ++p) anyone = anyone || canTake(p);
                if (!anyone) continue;
                for (int p = 1; p <= np; ++p) forcedDay[static_cast<std::size_t>(p)] = canTake(p) ? 1 : 0;
                forces = true;
            }
        }

        // Candidates are cut on every chain day, while forced people are only intersected on days
        // that force.
        for (int p = 1; p <= np; ++p)
            if (ok[static_cast<std::size_t>(p)] == 0) la.bLookAheadCandidates[p] = 0;
        if (forces) {
            la.bLookAheadForced = true;
            for (int p = 1; p <= np; ++p)
                if (forcedDay[static_cast<std::size_t>(p)] == 0) la.bLookAheadForcedPeople[p] = 0;
        }
    }
}

// The subset calls of other call types on the chain days: who must be held back for them.
void LookAheadRun::passB(int t, People& keepAway) {
    const std::size_t nRecords = records.size();
    for (int j = -back; j <= forward; ++j) {
        const int d = d0 + j;
        const int c = chain(j);
        s.run.nCurDay = d;
        s.run.nCurCallType = c;
        // Chain days whose minimum is already met are skipped.
        if (openMinimum(d, c) <= 0) continue;

        std::vector<Flag> other(nRecords, 0);
        People ableAny = none(), ableLow = none();
        int n = 0;
        for (std::size_t k = 0; k < nRecords; ++k) {
            const SubsetRecord& r = records[k];
            // Only subset calls that the slot's person cannot cover are kept: not parented by c
            // and, in day-and-night mode, not parented by a short, compatible type of the other
            // kind.
            if (!counts(r, d) || isParent(r, c) || compatibleParentOfOtherKind(d, c, r)) continue;
            other[k] = 1;
        }
        for (std::size_t k = 0; k < nRecords; ++k) {
            if (other[k] == 0) continue;
            const SubsetRecord& r = records[k];
            ++n;
            People able = none(), lowSet = none();
            for (int par : r.parents) {
                if (openMinimum(d, par) <= 0) continue;
                pruneOnce(d, par);
                for (int p = 1; p <= np; ++p) {
                    if (!eligible(d, p, r, par)) continue;
                    able[static_cast<std::size_t>(p)] = ableAny[static_cast<std::size_t>(p)] = 1;
                    if (low(d, p, par, r, t)) lowSet[static_cast<std::size_t>(p)] = ableLow[static_cast<std::size_t>(p)] = 1;
                }
            }
            // The pair-reduced size is checked so that people kept apart are not counted as
            // separate takers.
            const int ableSize = pairReducedSize(able);
            if (ableSize == 0) {
                --n;
                other[k] = 0;
            } else if (ableSize == 1) {
                la.bLookAheadFound = true;
                int highest = 0;
                for (int p = 1; p <= np; ++p) {
                    if (able[static_cast<std::size_t>(p)] == 0) continue;
                    la.bLookAheadKeepPeople[p] = 1;
                    highest = p;
                }
                for (int par : r.parents)
                    if (avail(d, highest, par)) addLookAheadSlot(d, par);
            }
            // When only one effective person is low enough, that person is kept away from the
            // slot.
            if (pairReducedSize(lowSet) == 1)
                for (int p = 1; p <= np; ++p)
                    if (lowSet[static_cast<std::size_t>(p)] != 0) keepAway[static_cast<std::size_t>(p)] = 1;
        }
        // When the combined pool is no larger than the number of records, for example 2 people for
        // 2 records, everyone in it is needed. Every parent of those records is then listed.
        if (n > 0 && pairReducedSize(ableAny) <= n) {
            la.bLookAheadFound = true;
            for (int p = 1; p <= np; ++p)
                if (ableAny[static_cast<std::size_t>(p)] != 0) la.bLookAheadKeepPeople[p] = 1;
            for (std::size_t k = 0; k < nRecords; ++k)
                if (other[k] != 0)
                    for (int par : records[k].parents) addLookAheadSlot(d, par);
        }
        if (n > 0 && pairReducedSize(ableLow) <= n)
            for (int p = 1; p <= np; ++p)
                if (ableLow[static_cast<std::size_t>(p)] != 0) keepAway[static_cast<std::size_t>(p)] = 1;
    }
}

// The night subset calls of the days around the slot's night span, where the spacing penalties
// the slot's person would receive matter: who must stay out of the candidates.
void LookAheadRun::spacingStage() {
    // A day counts as night-like when it is a night call, or when bSpaceWEDay is set and it falls
    // on a weekend day.
    auto nightLike = [&](int day, int c) {
        const int weekday = attr(day, kSlotWeekday, c);
        return isNight(day, c) || (s.store.options.bSpaceWEDay && (weekday == kSunday || weekday == kSaturday));
    };
    const int s0 = nightLike(d0, c0) ? 1 : 0;
    // b and f are the farthest chain offsets, back and forward, that are night-like, and -1 when
    // there is none.
    int b = -1;
    for (int j = back; j >= 0; --j) {
        if (nightLike(d0 - j, chain(-j))) {
            b = j;
            break;
        }
    }
    int f = -1;
    for (int j = forward; j >= 0; --j) {
        if (nightLike(d0 + j, chain(j))) {
            f = j;
            break;
        }
    }
    const int e = b + f + s0;
    const int first = e == 0 ? kLastLevel : firstLevel();
    const int lastDay = m.ND + 7;

    bool done = false;
    for (int level = first; level <= kLastLevel && !done; ++level) {
        done = true;
        cursorsToSlot();
        const int t = threshold(s.tables, level);
        // Below level 5 the window reaches 5 - level days past the outermost night-like chain day.
        // For example, level 3 with b = 0 starts 2 days before d0. At level 5 the window is just
        // the chain.
        const int before = level < kLastLevel ? b + kLastLevel - level : back;
        const int after = level < kLastLevel ? f + kLastLevel - level : forward;
        People keepAway = none();

        for (int d = d0 - before; d <= d0 + after; ++d) {
            s.run.nCurDay = d;
            // Chain days already settled by passA's forcing are skipped, as are days at ND + 7 or
            // later and days at -6 or earlier.
            if (inChain(d) && la.bLookAheadForced) continue;
            if (d >= lastDay || d <= -6) continue;

            People ableAny = none();
            int n = 0;
            for (const SubsetRecord& r : records) {
                if (r.type == 0 || attr(d, kSlotSubsetStatus, r.type) != 1) continue;
                if (inChain(d)) {
                    const int c = chain(d - d0);
                    // These are subset calls the slot's own person covers on that chain day.
                    if (openMinimum(d, c) > 0 && (isParent(r, c) || compatibleParentOfOtherKind(d, c, r))) continue;
                }
                bool parentShort = false;
                for (int par : r.parents) parentShort = parentShort || openMinimum(d, par) > 0;
                // A record qualifies when its subset call is a night, or when it falls on Sunday
                // and one of its parents is still short.
                const bool nightSubset = isNight(d, r.type) || (attr(d, kSlotWeekday, r.type) == kSunday && parentShort);
                if (!nightSubset) continue;

                ++n;
                People lowSet = none();
                bool any = false;
                for (int par : r.parents) {
                    if (openMinimum(d, par) <= 0) continue;
                    s.run.nCurCallType = par;
                    pruneOnce(d, par);
                    for (int p = 1; p <= np; ++p) {
                        if (!eligible(d, p, r, par)) continue;
                        any = true;
                        // ableAny only collects people below the threshold, so the pool compared
                        // with n is the low pool.
                        if (low(d, p, par, r, t)) lowSet[static_cast<std::size_t>(p)] = ableAny[static_cast<std::size_t>(p)] = 1;
                    }
                }
                if (!any) {
                    --n;
                    continue;
                }
                const int lowCount = count(lowSet);
                // No low taker for a night subset means the threshold is too strict, so the next
                // level is tried.
                if (lowCount == 0) done = false;
                if (lowCount == 1)
                    for (int p = 1; p <= np; ++p)
                        if (lowSet[static_cast<std::size_t>(p)] != 0) keepAway[static_cast<std::size_t>(p)] = 1;
            }
            const int ableSize = pairReducedSize(ableAny);
            // A pool smaller than the count of subset calls also asks for the next level. A pool
            // exactly equal to it is still kept away.
            if (ableSize < n) done = false;
            if (n > 0 && ableSize <= n)
                for (int p = 1; p <= np; ++p)
                    if (ableAny[static_cast<std::size_t>(p)] != 0) keepAway[static_cast<std::size_t>(p)] = 1;
        }

        cursorsToSlot();
        // Keep-away is applied at every level the loop reaches, not only at the last one.
        keepAwayFromCandidates(keepAway);
    }
}

}  // namespace

// A new run object is made per call, so its records and chain copy never carry over between slots.
void FlagPeopleNeededElsewhere(MonthSession& s) {
    LookAheadRun(s).run();
}

}  // namespace veltrano
