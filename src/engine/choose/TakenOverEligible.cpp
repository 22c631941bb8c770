#include "engine/choose/TakenOverEligible.h"

#include <bit>
#include <vector>

#include "store/statistics/StatisticsArray.h"

namespace veltrano {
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
double SumClassesOfArray(const StatisticsArray& a, int person, int column, std::uint32_t classes, int kind) {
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
    if (classes != 0 && (classes & (classes - 1)) == 0) {
        // One class: what the loop below adds to 0.
        const int k = std::countr_zero(classes);
        if (k < 1 || k > kHolidayClass) return sum;
        return sum + (classBounds.contains(k) ? first[static_cast<std::size_t>(k - classBounds.lo) * stride] : 0.0);
    }
    for (int k = 1; k <= kHolidayClass; ++k) {
        if ((classes & (1u << k)) == 0) continue;
        sum += classBounds.contains(k) ? first[static_cast<std::size_t>(k - classBounds.lo) * stride] : 0.0;
    }
    return sum;
}

// SumClassesOfArray of store.dCumStatsActive, `set` the slot of `classes` among the sets the
// session's RatioCache keeps (-1 for none): while the cache is in use, a kept set's sum is read
// from it or worked out once.
double SumOfSet(const MonthSession& s, int person, int column, int set, std::uint32_t classes, int kind) {
    const auto& a = s.store.dCumStatsActive;
    if (set >= 0) {
        if (RatioCache::ColumnSums* sums = s.choice.ratioCache.columnSums(a, person, column, kind)) {
            const auto bit = static_cast<std::uint8_t>(1u << set);
            double& sum = sums->sum[static_cast<std::size_t>(set)];
            if ((sums->known & bit) == 0) {
                sum = SumClassesOfArray(a, person, column, classes, kind);
                sums->known = static_cast<std::uint8_t>(sums->known | bit);
            }
            return sum;
        }
    }
    return SumClassesOfArray(a, person, column, classes, kind);
}

double SumClasses(const MonthSession& s, int person, int column, std::uint32_t classes, int kind) {
    return SumOfSet(s, person, column, RatioCache::ClassSetSlot(classes), classes, kind);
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

// Lists the columns of the ratio family over the call types `admits` admits, in the order they
// are added. Per call type, the types whose subset flag matches the cursor slot's kind; by groups
// (any setting but 0), taken days of every admitted type and eligible days of each admitted
// type's group once.
template <typename Admits>
void ListFamilyColumns(const MonthSession& s, Admits&& admits, std::vector<int>& taken, std::vector<int>& eligible) {
    const int nct = s.model.NCT;
    taken.clear();
    eligible.clear();
    if (s.store.generalSettings.nEqualizeByGroups == 0) {
        const bool subsetKind = CursorIsSubsetCall(s);
        for (int c = 1; c <= nct; ++c) {
            if (!admits(c) || IsSubsetType(s, c) != subsetKind) continue;
            taken.push_back(c);
            eligible.push_back(c);
        }
    } else {
        std::vector<bool> groupCounted(static_cast<std::size_t>(s.store.generalSettings.nGroupCount) + 1, false);
        for (int c = 1; c <= nct; ++c) {
            if (!admits(c)) continue;
            taken.push_back(c);
            const int g = Attribute(s, 0, kSlotGroup, c);
            if (g < 0) continue;
            if (static_cast<std::size_t>(g) >= groupCounted.size())
                groupCounted.resize(static_cast<std::size_t>(g) + 1, false);
            if (groupCounted[static_cast<std::size_t>(g)]) continue;
            eligible.push_back(-g);
            groupCounted[static_cast<std::size_t>(g)] = true;
        }
    }
}

// Brings the running sums of `person` in `sum` up to its last column: each one the one before
// plus the next column's figure, from 0 on, as a plain sum in column order adds them.
double RunningTotal(const MonthSession& s, RatioCache& cache, RatioCache::RunningSum& sum, int person, int set,
                    std::uint32_t classes, int kind) {
    RatioCache::RunningSum::Reached& reached = cache.reached(sum, person);
    const int n = static_cast<int>(sum.columns.size());
    if (reached.valid == n) return reached.total;
    double* running = cache.running(sum, person);
    for (int i = reached.valid; i < n; ++i)
        running[i + 1] = running[i] + SumOfSet(s, person, sum.columns[static_cast<std::size_t>(i)], set, classes, kind);
    reached.valid = n;
    reached.total = running[n];
    return reached.total;
}

// The ratio family over `classes` and the call types `admits` admits: its taken days over its
// eligible days. While the session's RatioCache is in use, the columns of each family entry (per
// family, kind of the cursor slot and equalization; `family` kFamilies is never kept) are listed
// once and the running sums of each person are kept up to the first column written since.
template <typename Admits>
double FamilyRatio(const MonthSession& s, int person, RatioCache::Family family, std::uint32_t classes,
                   Admits&& admits) {
    RatioCache& cache = s.choice.ratioCache;
    const int set = RatioCache::ClassSetSlot(classes);
    const bool byGroups = s.store.generalSettings.nEqualizeByGroups != 0;
    const bool subsetKind = !byGroups && CursorIsSubsetCall(s);
    RatioCache::FamilyColumns* kept =
        family == RatioCache::kFamilies
            ? nullptr
            : cache.family(s.store.dCumStatsActive, person, RatioCache::FamilySlot(family, subsetKind, byGroups));
    if (kept == nullptr) {
        std::vector<int> takenColumns;
        std::vector<int> eligibleColumns;
        ListFamilyColumns(s, admits, takenColumns, eligibleColumns);
        double taken = 0.0;
        for (int c : takenColumns) taken += SumOfSet(s, person, c, set, classes, kTaken);
        double eligible = 0.0;
        for (int c : eligibleColumns) eligible += SumOfSet(s, person, c, set, classes, kEligible);
        return Ratio(taken, eligible);
    }
    if (!kept->known) {
        ListFamilyColumns(s, admits, kept->taken.columns, kept->eligible.columns);
        cache.listed(*kept);
    }
    const double taken = RunningTotal(s, cache, kept->taken, person, set, classes, kTaken);
    const double eligible = RunningTotal(s, cache, kept->eligible, person, set, classes, kEligible);
    return Ratio(taken, eligible);
}

}  // namespace

std::uint32_t PooledDayClasses(int equalCode, int weekday) {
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

double GetTakenOverEligible(const MonthSession& s, int day, int person, int callType) {
    const auto& cube = s.model.nScheduleCube;
    // The slot's attributes from the weekday to the eligible-counted mark lie one stride apart.
    const int first = s.model.slot(kSlotWeekday);
    const int last = s.model.slot(kSlotEligibleCounted);
    const int* attributes = nullptr;
    std::size_t stride = 0;
    if (cube.inBounds(day, first, callType) && cube.inBounds(day, last, callType)) {
        attributes = &cube(day, first, callType);
        stride = static_cast<std::size_t>(cube.bounds(2).size());
    }
    auto attribute = [&](int a) {
        return attributes != nullptr ? attributes[static_cast<std::size_t>(a - kSlotWeekday) * stride]
                                     : Attribute(s, day, a, callType);
    };
    const int weekday = attribute(kSlotWeekday);
    const bool holiday = attribute(kSlotHoliday) == 1;
    const int group = attribute(kSlotGroup);
    const int percent = cube(kHeaderShareDay, person, callType);
    double share = percent / 100.0;
    if (share == 0.0) return s.tables.nMarkOutsideDates;

    // A mark at or above the threshold: the day's eligibility already stands in the figures.
    const int mark = attribute(kSlotEligibleCounted);
    const int byGroups = s.store.generalSettings.nEqualizeByGroups;
    if (byGroups == 1 && mark >= 10) share = 0.0;
    if (byGroups == 0 && mark >= 1) share = 0.0;

    const int column = byGroups == 1 ? -group : callType;
    const auto& codes = s.store.nEqualCodes;
    const int equalCode = codes.inBounds(callType) ? codes[callType] : 0;
    const std::uint32_t classes = holiday ? kHolidayClasses : PooledDayClasses(equalCode, weekday);
    const double taken = SumClasses(s, person, column, classes, kTaken);
    const double eligible = share + SumClasses(s, person, column, classes, kEligible);
    // Nothing to divide by (the share dropped and no eligible days pooled): no calls in proportion.
    if (!(eligible > 0.0)) return 0.0;
    return taken / eligible;
}

double StatsRatioHolidays(const MonthSession& s, int person) {
    return FamilyRatio(s, person, RatioCache::kHolidayFamily, kHolidayClasses, [](int) { return true; });
}

double StatsRatioWeekends(const MonthSession& s, int person) {
    return FamilyRatio(s, person, RatioCache::kWeekendFamily, kWeekendClasses, [](int) { return true; });
}

double StatsRatioByDayNight(const MonthSession& s, int person, int callType) {
    const int night = Attribute(s, 0, kSlotNight, callType);
    auto admits = [&](int c) { return Attribute(s, 0, kSlotNight, c) == night; };
    // A night flag other than 0 and 1 has no family entry of its own.
    const RatioCache::Family family = night == 1   ? RatioCache::kNightFamily
                                      : night == 0 ? RatioCache::kDayWorkFamily
                                                   : RatioCache::kFamilies;
    return FamilyRatio(s, person, family, kAllClasses, admits);
}

double StatsRatioForCallType(const MonthSession& s, int person, int callType) {
    int column = callType;
    if (s.store.generalSettings.nEqualizeByGroups == 1) column = -Attribute(s, 0, kSlotGroup, callType);
    return Ratio(SumClasses(s, person, column, kAllClasses, kTaken),
                 SumClasses(s, person, column, kAllClasses, kEligible));
}

}  // namespace veltrano
