/*
 * Builds the identifier lists and the common layout of the statistics arrays used by the loaders,
 * checks and rebuilds. IdList keeps its identifiers at positions 1..count, and position 0 is
 * unused. CreateStatisticsArray sizes a four-dimensional array from a person list, a call-type
 * list and the group settings, then writes identifiers into the key cells.
 */
#include "store/statistics/StatisticsArray.h"

#include <algorithm>

#include "common/BasicMath.h"
#include "store/setup/CallTypes.h"

namespace veltrano {

IdList IdList::of(std::initializer_list<int> values) {
    IdList l;
    // The upper bound is the number of values, which count() reads back: of({4, 7}) gives ids(1) =
    // 4 and ids(2) = 7.
    l.ids.redim({Bounds{0, static_cast<long>(values.size())}});
    long k = 1;
    for (int v : values) l.ids(k++) = v;
    return l;
}

IdList IdentityList(int count) {
    IdList l;
    l.ids.redim({Bounds{0, count}});
    for (long c = 1; c <= count; ++c) l.ids(c) = static_cast<int>(c);
    return l;
}

void CreateStatisticsArray(StatisticsArray& a, const IdList& personIds, const IdList& callTypeIds,
                           const GroupSettings& groups) {
    // The group section never reaches past the valid group numbers, whatever the settings say.
    const int highest = std::clamp(groups.nGroupCount, 0, kMaxGroupNumber);
    // Groups sit at negative call-type indexes: with 3 groups, indexes -3..0 hold groups 3..0.
    const long lo = groups.hasGroupSection() ? -highest : 0;
    a.redim({Bounds{0, personIds.count()}, Bounds{lo, callTypeIds.count()}, Bounds{0, 8}, Bounds{0, 1}}, 0.0);
    for (long p = 1; p <= personIds.count(); ++p) a(p, 0, 0, 0) = personIds[p];
    for (long c = 1; c <= callTypeIds.count(); ++c) a(0, c, 0, 0) = callTypeIds[c];
    // Any non-zero setting other than 1 creates the group section but leaves its key cells 0.
    if (groups.groupsInUse())
        for (long g = 0; g <= highest; ++g) a(0, -g, 0, 0) = static_cast<double>(g);
}

int KeyCell(double value) {
    // Rounding before the cast means a stored 6.9999999 reads as 7, not 6.
    return static_cast<int>(RoundHalfEven(value));
}

}  // namespace veltrano
