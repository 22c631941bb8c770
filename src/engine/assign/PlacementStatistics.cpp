#include "engine/assign/PlacementStatistics.h"

#include "common/AssignedCode.h"
#include "engine/assign/DayRanges.h"
#include "engine/RatioCache.h"
#include "store/statistics/StatisticsArray.h"

namespace veltrano {

void AddPlacementStatistics(MonthSession& s, bool overMaximum) {
    const int d = s.run.nCurDay;
    if (!InSchedulingRange(s, d)) return;

    auto& m = s.model;
    const int p = s.run.nCurPerson;
    const int c = s.run.nCurCallType;
    const auto& t = s.tables;
    const bool accumulateOnVacation = s.store.generalSettings.nAccumulateOnVacation == 1;
    const bool byGroups = s.store.generalSettings.nEqualizeByGroups == 1;
    const bool editing = s.nEditMode == 1;
    auto& cumulative = s.store.dCumStatsActive;
    auto& month = s.store.dMonthStatsActive;
    // What the person choice keeps of the cumulative figures drops every cell written here.
    RatioCache& kept = s.choice.ratioCache;

    auto cube = [&](int day, int slot, int k) { return m.nScheduleCube(day, slot, k); };
    // An assignment, the placement itself included, counts like a free cell.
    auto cell = [&](int j, int k) {
        const int v = cube(d, j, k);
        return IsAssignedCode(v) ? 0 : v;
    };
    auto share = [&](int j, int k) { return cube(kHeaderShareDay, j, k) / 100.0; };
    auto status = [&](int k) { return cube(d, m.slot(kSlotSubsetStatus), k); };
    auto group = [&](int k) { return cube(d, m.slot(kSlotGroup), k); };
    // Whether person j's cell `v` of type k makes j eligible; a subset slot counts only people
    // with days left for the type being placed (c), or the person placed.
    auto eligible = [&](int j, int k, int v) {
        if (v < t.nMarkNotAvailable) return status(k) == 0 || j == p || cube(kHeaderMaxDaysDay, j, c) > 0;
        if (v == t.nMarkVacation) return accumulateOnVacation;
        if (v == t.nMarkInactive) return editing && overMaximum && k == c;
        return false;
    };

    const int dayClass = cube(d, m.slot(kSlotHoliday), c) == 1 ? kHolidayClass : cube(d, m.slot(kSlotWeekday), c);
    auto addEligible = [&](int j, int column, double value) {
        cumulative(j, column, dayClass, kEligible) += value;
        month(j, column, dayClass, kEligible) += value;
    };

    const int counted = cube(d, m.slot(kSlotEligibleCounted), c);

    if (counted == 0 || counted == 10) {
        for (int j = 1; j <= m.NP; ++j)
            if (eligible(j, c, cell(j, c))) addEligible(j, c, share(j, c));
        kept.writtenForAll(c, dayClass, kEligible);
        m.nScheduleCube(d, m.slot(kSlotEligibleCounted), c) += 1;
    }

    if (byGroups && counted < 10) {
        const int g = group(c);
        for (int j = 1; j <= m.NP; ++j) {
            // A person eligible for several types of the group counts once, with the largest share.
            double best = 0.0;
            for (int k = 1; k <= m.NCT; ++k) {
                if (group(k) != g) continue;
                if (eligible(j, k, cell(j, k)) && share(j, k) > best) best = share(j, k);
            }
            addEligible(j, -g, best);
        }
        kept.writtenForAll(-g, dayClass, kEligible);
        for (int k = 1; k <= m.NCT; ++k)
            if (group(k) == g) m.nScheduleCube(d, m.slot(kSlotEligibleCounted), k) += 10;
    }

    cumulative(p, c, dayClass, kTaken) += 1;
    kept.written(p, c, dayClass, kTaken);
    month(p, c, dayClass, kTaken) += 1;
    if (byGroups) {
        cumulative(p, -group(c), dayClass, kTaken) += 1;
        kept.written(p, -group(c), dayClass, kTaken);
        month(p, -group(c), dayClass, kTaken) += 1;
    }
}

}  // namespace veltrano
