/*
 * Plain functions behind the create-schedule window's month and list choices, with no shared
 * state. Every month comparison goes through MonthKey, so December of one year orders before
 * January of the next.
 */
#include "screens/schedule/CreateScheduleRules.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace veltrano {

bool IsPastMonth(const ChosenMonth& m) {
    return MonthKey(m.year, m.month) < MonthKey(m.todayYear, m.todayMonth);
}

int ClassifyMonth(const ChosenMonth& m) {
    if (IsPastMonth(m)) return kMonthPast;
    if (m.hasSchedule) return kMonthReschedule;
    if (m.hasExcludedSchedule) return kMonthOldEra;
    // Reached only when the earlier rules fail, so an offered month that already has a schedule
    // classifies as -1.
    if (m.year == m.offeredYear && m.month == m.offeredMonth) return kMonthOffered;
    return kMonthOther;
}

bool AsksNotInSequence(int state, bool schedulesAhead, const ChosenMonth& m) {
    return state == kMonthOther && schedulesAhead &&
           MonthKey(m.year, m.month) > MonthKey(m.offeredYear, m.offeredMonth);
}

std::string NotInSequenceText(const NameTables& tables, int offeredYear, int offeredMonth) {
    // The clamp keeps the index in 0..11, so a month outside 1..12 reads January's or December's
    // name.
    const std::string& name = tables.sMonthNamesUpper.at(static_cast<std::size_t>(std::clamp(offeredMonth, 1, 12) - 1));
    return "    " + name + ", " + std::to_string(offeredYear) + " IS UNSCHEDULED";
}

int WeekendListLast(int daysOff) {
    return std::clamp(daysOff, 0, 2);
}

bool WeekendControlsShown(int daysOff) {
    return daysOff > 0;
}

int LoweredSpaceWeekends(int spaceWeekends, int daysOff) {
    return spaceWeekends > daysOff ? daysOff : spaceWeekends;
}

int NearestItem(int value, std::span<const int> items) {
    int best = 0;
    // Strict < keeps the earlier of two equal distances, and long long distances cannot overflow
    // for extreme ints. Example: 10 in the increase list gives distances 10, 9, 8, 7, 6, 21, so
    // position 4.
    for (std::size_t i = 1; i < items.size(); ++i)
        if (std::llabs(static_cast<long long>(items[i]) - value) <
            std::llabs(static_cast<long long>(items[static_cast<std::size_t>(best)]) - value))
            best = static_cast<int>(i);
    return best;
}

std::span<const int> IncreaseMaxDaysItems() {
    static constexpr std::array<int, 6> kItems{0, 1, 2, 3, 4, 31};
    return kItems;
}

std::vector<int> YearListYears(int todayYear, int offeredYear) {
    std::vector<int> years;
    // Today's year Y gives Y..Y+14; an offered year of Y+20 stretches the list to Y+20.
    const int last = std::max(todayYear + 14, offeredYear);
    for (int y = todayYear; y <= last; ++y) years.push_back(y);
    return years;
}

}  // namespace veltrano
