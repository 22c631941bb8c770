/*
 * Applies the subset-call consequences of a placement at the cursors. SubsetRules captures the
 * cursor day, person and type once, then run() visits every call type of that day. When the placed
 * type is a subset call, other subset calls of the day are either biased against or made
 * unavailable. When it is an ordinary call, other calls lose availability unless day-and-night
 * rules let them stand. Subset calls whose record lists the placed type as a parent may then be
 * claimed (status 2), spending the person's subset days.
 */
#include "engine/assign/SubsetPlacement.h"

#include <vector>

#include "engine/assign/CountedLists.h"
#include "engine/assign/DayRanges.h"

namespace veltrano {
namespace {

class SubsetRules {
public:
    explicit SubsetRules(MonthSession& s)
        : s(s), m(s.model), store(s.store), d(s.run.nCurDay), p(s.run.nCurPerson), c(s.run.nCurCallType) {}

    void run() {
        const bool onSubset = status(c) >= 1;
        for (int j = 1; j <= m.NCT; ++j) {
            if (onSubset)
                onSubsetCall(j);
            else
                onOrdinaryCall(j);
        }
    }

private:
    int cube(int day, int slot, int k) const { return m.nScheduleCube(day, slot, k); }
    int status(int k) const { return cube(d, m.slot(kSlotSubsetStatus), k); }
    int night(int k) const { return cube(d, m.slot(kSlotNight), k); }
    int ctid(int k) const { return cube(kHeaderIdDay, kSlotNeeded, k); }
    Flag& avail(int k) { return m.bAvailCube(d, p, k); }
    int subsetDaysLeft(int k) const { return cube(kHeaderSubsetDaysDay, p, k); }

    // Each subset record is a column of nSubsetTable: row -1 holds its subset call type, row 0 its
    // parent count, and rows 1 onward its parents.
    int subsetType(int record) const { return store.nSubsetTable(-1, record); }
    int parentCount(int record) const { return store.nSubsetTable(0, record); }
    int parent(int record, int n) const { return store.nSubsetTable(n, record); }
    bool hasParent(int record, int k) const {
        for (int n = 1; n <= parentCount(record); ++n)
            if (parent(record, n) == k) return true;
        return false;
    }

    bool doNotAllowTogether(int a, int b) const {
        if (!store.options.bDoNotAllowTogether) return false;
        const auto& pairs = store.options.nDoNotAllowTogether;
        const int idA = ctid(a);
        const int idB = ctid(b);
        for (int k = 1; k <= ListCount(pairs); ++k) {
            const int x = pairs(0, k);
            const int y = pairs(1, k);
            if ((x == idA && y == idB) || (x == idB && y == idA)) return true;
        }
        return false;
    }

    bool openToPerson(int x) { return status(x) == 1 && avail(x) != 0 && subsetDaysLeft(x) > 0; }

    void onSubsetCall(int j) {
        if (j == c || status(j) == 0) return;
        // Another subset call stays open only when several subsets per day are allowed and the
        // pair is not forbidden; with the bias option its cell is lifted to the request-no-call
        // mark, never lowered.
        const bool allowed = store.generalSettings.nOnlyOneSubsetPerDay != 1 && !doNotAllowTogether(c, j);
        if (allowed) {
            int& cell = m.nScheduleCube(d, p, j);
            if (store.options.nBiasAgainstMultipleSubsets == 1 && cell < s.tables.nMarkRequestNoCall)
                cell = s.tables.nMarkRequestNoCall;
        } else {
            avail(j) = 0;
        }
    }

    void onOrdinaryCall(int j) {
        const bool dayAndNight = store.generalSettings.nDayAndNight == 1;
        if (status(j) == 0) {
            // Ordinary calls, the placed type included, become unavailable unless day-and-night
            // mode lets a call with the other night flag stand.
            if (!dayAndNight || night(c) == night(j)) avail(j) = 0;
            return;
        }
        int record = 0;
        // Only the first record whose subset type is j is used for the parent test.
        for (int i = 1; i <= store.nSubsetCount && record == 0; ++i)
            if (subsetType(i) == j) record = i;
        if (record == 0 || !hasParent(record, c)) {
            if (!dayAndNight || sameNightAsEveryParent(j)) avail(j) = 0;
            return;
        }
        // A subset call with the placed type as parent is claimed only while open (status 1),
        // available to the person and with subset days left.
        if (avail(j) != 0 && subsetDaysLeft(j) > 0 && status(j) == 1) claim(j);
    }

    // In day-and-night mode a subset call of other parents is lost only when it, every parent of
    // every record of it, and the placed type share one night flag.
    bool sameNightAsEveryParent(int j) const {
        if (night(c) != night(j)) return false;
        for (int i = 1; i <= store.nSubsetCount; ++i) {
            if (subsetType(i) != j) continue;
            for (int n = 1; n <= parentCount(i); ++n)
                if (night(parent(i, n)) != night(j)) return false;
        }
        return true;
    }

    void claim(int j) {
        const bool limited = store.generalSettings.nOnlyOneSubsetPerDay == 1 || store.options.bDoNotAllowTogether;
        std::vector<int> list;
        if (!limited) {
            list.push_back(j);
        } else if (!claimed) {
            // When the look-ahead named other subset calls for the day, j is not claimed and the
            // record-order fallback is skipped.
            if (!claimNamedByLookAhead(j, list)) claimFirstByPriority(j, list);
            // Further claims follow only a successful single claim and only when one subset per
            // day is not enforced, leaving forbidden pairs as the limit.
            if (store.generalSettings.nOnlyOneSubsetPerDay == 0 && list.size() == 1) claimFurther(list);
        }
        for (int x : list) {
            m.nScheduleCube(d, m.slot(kSlotSubsetStatus), x) = 2;
            // Subset days are spent only on days of the month and only while the remaining count
            // is below ND; each spend is logged as (day, person, type) in nSubsetMaxDaysUsed.
            if (InMonth(s, d) && subsetDaysLeft(x) < m.ND) {
                m.nScheduleCube(kHeaderSubsetDaysDay, p, x) -= 1;
                AppendEntry(s.run.nSubsetMaxDaysUsed, 0, {d, p, x});
            }
            // This is set only when something was claimed, so under the limiting options a later j
            // may still claim if earlier ones claimed nothing.
            claimed = true;
        }
    }

    // Whether the look-ahead named subset calls for the day; when it did, the list holds j if it
    // was one of them, and stays empty otherwise.
    bool claimNamedByLookAhead(int j, std::vector<int>& list) const {
        const auto& named = m.nLookAheadSubsets;
        bool anyForDay = false;
        for (int k = 1; k <= ListCount(named); ++k) {
            if (named(0, k) != d) continue;
            anyForDay = true;
            if (named(1, k) == j) {
                list.push_back(j);
                return true;
            }
        }
        return anyForDay;
    }

    void claimFirstByPriority(int j, std::vector<int>& list) {
        for (int i = 1; i <= store.nSubsetCount; ++i) {
            // Records are tried in table order: the earliest record with the placed type as parent
            // whose call is j, or open to the person, wins.
            for (int n = 1; n <= parentCount(i); ++n) {
                if (parent(i, n) != c) continue;
                const int x = subsetType(i);
                if (x == j || openToPerson(x)) {
                    list.push_back(x);
                    return;
                }
            }
        }
    }

    void claimFurther(std::vector<int>& list) {
        const int first = list.front();
        for (int k = 1; k <= store.nSubsetCount; ++k) {
            const int x = subsetType(k);
            if (x == first || !hasParent(k, c) || !openToPerson(x)) continue;
            bool clash = false;
            // A candidate is added only if it clashes with none already listed, the first claim
            // included.
            for (int y : list) clash = clash || doNotAllowTogether(x, y);
            if (!clash) list.push_back(x);
        }
    }

    MonthSession& s;
    MonthSession::Model& m;
    const DataStore& store;
    const int d;
    const int p;
    const int c;
    bool claimed = false;  // one claim per placement under the limiting options
};

}  // namespace

void ApplySubsetRulesOfPlacement(MonthSession& s) {
    SubsetRules(s).run();
}

}  // namespace veltrano
