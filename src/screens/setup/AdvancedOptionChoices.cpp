/*
 * Converts between list positions and stored option values, and edits the table of subset pairs
 * not allowed together, with its count kept in cell (0, 0) and pairs in columns 1..n. The pair
 * functions share FindPair, which checks both orders. RestoreAdvancedDefaults copies fields from a
 * default-built SchedulingOptions.
 */
#include "screens/setup/AdvancedOptionChoices.h"

#include "store/DataStore.h"

namespace veltrano {

namespace {
// Both lie outside 1..31, so the Position functions map them back to 0, "Default".
constexpr int kNoStartDay = -30;
constexpr int kNoFinishDay = 62;
}  // namespace

int StartDayAtPosition(int position) {
    return position <= 0 ? kNoStartDay : position;
}

int FinishDayAtPosition(int position) {
    return position <= 0 ? kNoFinishDay : position;
}

int StartDayPosition(int nStartDay) {
    return nStartDay < 1 || nStartDay > 31 ? 0 : nStartDay;
}

int FinishDayPosition(int nFinishDay) {
    return nFinishDay < 1 || nFinishDay > 31 ? 0 : nFinishDay;
}

int WESpacingOffsetAtPosition(int position) {
    // Position 0 gives -4 and position 8 gives 4.
    return position - 4;
}

int WESpacingOffsetPosition(int nWESpacingOffset) {
    return nWESpacingOffset + 4;
}

int PairCount(const SchedulingOptions& o) {
    // An undimensioned table counts as no pairs.
    return o.nDoNotAllowTogether.inBounds(0, 0) ? o.nDoNotAllowTogether(0, 0) : 0;
}

int FindPair(const SchedulingOptions& o, int a, int b) {
    const auto& p = o.nDoNotAllowTogether;
    const int n = PairCount(o);
    // The exact order is searched first, so (a, b) wins over a stored (b, a).
    for (int i = 1; i <= n && p.inBounds(1, i); ++i)
        if (p(0, i) == a && p(1, i) == b) return i;
    for (int i = 1; i <= n && p.inBounds(1, i); ++i)
        if (p(0, i) == b && p(1, i) == a) return i;
    return 0;
}

bool IsPairNotAllowedTogether(const SchedulingOptions& o, int a, int b) {
    return FindPair(o, a, b) != 0;
}

void SetPairNotAllowedTogether(SchedulingOptions& o, int a, int b, bool together) {
    auto& p = o.nDoNotAllowTogether;
    const int n = PairCount(o);
    const int k = FindPair(o, a, b);
    if (together && k == 0) {
        // Columns run 0..n+1, with row 0 holding a and row 1 holding b.
        p.redimPreserve({Bounds{0, 1}, Bounds{0, n + 1}});
        p(0, n + 1) = a;
        p(1, n + 1) = b;
        p(0, 0) = n + 1;
    } else if (!together && k != 0) {
        // Later pairs move down one. For n = 3 and k = 2, pair 3 becomes pair 2, then column 3 is
        // dropped.
        for (int i = k; i < n; ++i) {
            p(0, i) = p(0, i + 1);
            p(1, i) = p(1, i + 1);
        }
        p.redimPreserve({Bounds{0, 1}, Bounds{0, n - 1}});
        p(0, 0) = n - 1;
    }
    o.bDoNotAllowTogether = PairCount(o) > 0;
}

void RestoreAdvancedDefaults(DataStore& store) {
    const SchedulingOptions d;
    SchedulingOptions& o = store.options;
    o.bMinFirst = d.bMinFirst;
    o.bMaxOverMinSchedule = d.bMaxOverMinSchedule;
    o.bSpaceWEDay = d.bSpaceWEDay;
    o.nWESpacingOffset = d.nWESpacingOffset;
    o.nBiasAgainstMultipleSubsets = d.nBiasAgainstMultipleSubsets;
    o.nDoNotAllowTogether = d.nDoNotAllowTogether;
    o.bDoNotAllowTogether = false;
    o.bScheduleDays = d.bScheduleDays;
    o.nStartDay = d.nStartDay;
    o.nFinishDay = d.nFinishDay;
    // This subset option lives in the general settings, not in the scheduling options.
    store.generalSettings.nOnlyOneSubsetPerDay = GeneralSettings{}.nOnlyOneSubsetPerDay;
}

}  // namespace veltrano
