// The taken-over-eligible measures of the person choice as plain sums over
// store.dCumStatsActive, read afresh on every call: what the kept sums of the engine's RatioCache
// must reproduce bit for bit.

#include "ReferenceRatios.h"

#include <vector>

#include "store/statistics/StatisticsArray.h"

namespace veltrano::reference {
namespace {

constexpr double kSmallestEligible = 0.0099;

constexpr std::uint32_t Classes(std::initializer_list<int> classes) {
    std::uint32_t mask = 0;
    for (int k : classes) mask |= 1u << k;
    return mask;
}

constexpr std::uint32_t kAllClasses = Classes({1, 2, 3, 4, 5, 6, 7, 8});
constexpr std::uint32_t kWeekendClasses = Classes({1, 7});
constexpr std::uint32_t kHolidayClasses = Classes({kHolidayClass});

// The figures of `classes` summed in class order; a cell outside the array (a group section
// never created) reads 0. The person's classes lie one stride apart, so the bounds of the person,
// column and kind are checked once.
double SumClasses(const MonthSession& s, int person, int column, std::uint32_t classes, int kind) {
    const auto& a = s.store.dCumStatsActive;
    const Bounds& classBounds = a.bounds(2);
    double sum = 0.0;
    if (!a.bounds(0).contains(person) || !a.bounds(1).contains(column) || !a.bounds(3).contains(kind) ||
        classBounds.size() == 0) {
        for (int k = 1; k <= kHolidayClass; ++k)
            if ((classes & (1u << k)) != 0) sum += 0.0;
        return sum;
    }
    const double* first = &a(person, column, classBounds.lo, kind);
    const std::size_t stride = static_cast<std::size_t>(a.bounds(3).size());
    for (int k = 1; k <= kHolidayClass; ++k) {
        if ((classes & (1u << k)) == 0) continue;
        sum += classBounds.contains(k) ? first[static_cast<std::size_t>(k - classBounds.lo) * stride] : 0.0;
    }
    return sum;
}

int Attribute(const MonthSession& s, int day, int attribute, int callType) {
    return s.model.nScheduleCube(day, s.model.slot(attribute), callType);
}

bool CursorIsSubsetCall(const MonthSession& s) {
    return Attribute(s, s.run.nCurDay, kSlotSubsetStatus, s.run.nCurCallType) > 0;
}

bool IsSubsetType(const MonthSession& s, int c) {
    const auto& flags = s.model.bSubsetCallType;
    return flags.inBounds(c) && flags[c] != 0;
}

double Ratio(double taken, double eligible) {
    return eligible >= kSmallestEligible ? taken / eligible : 0.0;
}

// The ratio family over `classes` and the call types `counts` admits. Per call type, the types
// whose subset flag matches the cursor slot's kind; by groups (any setting but 0), taken days of
// every admitted type and eligible days of each admitted type's group once.
template <typename Admits>
double FamilyRatio(const MonthSession& s, int person, std::uint32_t classes, Admits&& admits) {
    const int nct = s.model.NCT;
    double taken = 0.0;
    double eligible = 0.0;
    if (s.store.generalSettings.nEqualizeByGroups == 0) {
        const bool subsetKind = CursorIsSubsetCall(s);
        for (int c = 1; c <= nct; ++c) {
            if (!admits(c) || IsSubsetType(s, c) != subsetKind) continue;
            taken += SumClasses(s, person, c, classes, kTaken);
            eligible += SumClasses(s, person, c, classes, kEligible);
        }
    } else {
        std::vector<bool> groupCounted(static_cast<std::size_t>(s.store.generalSettings.nGroupCount) + 1, false);
        for (int c = 1; c <= nct; ++c) {
            if (!admits(c)) continue;
            taken += SumClasses(s, person, c, classes, kTaken);
            const int g = Attribute(s, 0, kSlotGroup, c);
            if (g < 0) continue;
            if (static_cast<std::size_t>(g) >= groupCounted.size())
                groupCounted.resize(static_cast<std::size_t>(g) + 1, false);
            if (groupCounted[static_cast<std::size_t>(g)]) continue;
            eligible += SumClasses(s, person, -g, classes, kEligible);
            groupCounted[static_cast<std::size_t>(g)] = true;
        }
    }
    return Ratio(taken, eligible);
}

}  // namespace

std::uint32_t PooledClasses(int equalCode, int weekday) {
    const bool weekend = weekday == 1 || weekday == 7;
    const auto alone = Classes({weekday});
    const auto monFri = Classes({2, 3, 4, 5, 6});
    const auto monThu = Classes({2, 3, 4, 5});
    const auto monWed = Classes({2, 3, 4});
    const bool inMonFri = weekday >= 2 && weekday <= 6;
    const bool inMonThu = weekday >= 2 && weekday <= 5;
    const bool inMonWed = weekday >= 2 && weekday <= 4;
    switch (equalCode) {
        case 0:
            return alone;
        case 1:
            return inMonFri ? monFri : alone;
        case 2:
            return inMonThu ? monThu : alone;
        case 3:
            return inMonWed ? monWed : alone;
        case 4:
            return weekend ? kWeekendClasses : alone;
        case 5:
            return weekend ? kWeekendClasses : inMonFri ? monFri : alone;
        case 6:
            return weekend ? kWeekendClasses : inMonThu ? monThu : alone;
        case 7:
            return weekend ? kWeekendClasses : inMonWed ? monWed : alone;
        default:
            return 0;
    }
}

double TakenOverEligible(const MonthSession& s, int day, int person, int callType) {
    const int weekday = Attribute(s, day, kSlotWeekday, callType);
    const bool holiday = Attribute(s, day, kSlotHoliday, callType) == 1;
    const int group = Attribute(s, day, kSlotGroup, callType);
    const int percent = s.model.nScheduleCube(kHeaderShareDay, person, callType);
    double share = percent / 100.0;
    if (share == 0.0) return s.tables.nMarkOutsideDates;

    // A mark at or above the threshold: the day's eligibility already stands in the figures.
    const int mark = Attribute(s, day, kSlotEligibleCounted, callType);
    const int byGroups = s.store.generalSettings.nEqualizeByGroups;
    if (byGroups == 1 && mark >= 10) share = 0.0;
    if (byGroups == 0 && mark >= 1) share = 0.0;

    const int column = byGroups == 1 ? -group : callType;
    const auto& codes = s.store.nEqualCodes;
    const int equalCode = codes.inBounds(callType) ? codes[callType] : 0;
    const std::uint32_t classes = holiday ? kHolidayClasses : PooledClasses(equalCode, weekday);
    const double taken = SumClasses(s, person, column, classes, kTaken);
    const double eligible = share + SumClasses(s, person, column, classes, kEligible);
    // Nothing to divide by (the share dropped and no eligible days pooled): no calls in proportion.
    if (!(eligible > 0.0)) return 0.0;
    return taken / eligible;
}

double RatioHolidays(const MonthSession& s, int person) {
    return FamilyRatio(s, person, kHolidayClasses, [](int) { return true; });
}

double RatioWeekends(const MonthSession& s, int person) {
    return FamilyRatio(s, person, kWeekendClasses, [](int) { return true; });
}

double RatioByDayNight(const MonthSession& s, int person, int callType) {
    const int night = Attribute(s, 0, kSlotNight, callType);
    return FamilyRatio(s, person, kAllClasses, [&](int c) { return Attribute(s, 0, kSlotNight, c) == night; });
}

double RatioForCallType(const MonthSession& s, int person, int callType) {
    int column = callType;
    if (s.store.generalSettings.nEqualizeByGroups == 1) column = -Attribute(s, 0, kSlotGroup, callType);
    return Ratio(SumClasses(s, person, column, kAllClasses, kTaken),
                 SumClasses(s, person, column, kAllClasses, kEligible));
}

}  // namespace veltrano::reference
