#pragma once
// The decisions of the create-schedule window that do not need a window: what kind of month was
// chosen, when an out-of-sequence month is questioned, the weekend spacing list that follows the
// days off, and how a stored option outside its list is brought back into it.

#include <span>
#include <string>
#include <vector>

#include "common/NameTables.h"

namespace veltrano {

// nMonthScheduleState as SCHEDULE sets it.
inline constexpr int kMonthPast = 2;         // before the current month
inline constexpr int kMonthReschedule = -1;  // has a current schedule: rescheduling
inline constexpr int kMonthOldEra = 3;       // has only Old Era rows
inline constexpr int kMonthOffered = 0;      // the month Initialize offered
inline constexpr int kMonthOther = 1;        // any other month

// A month as year * 12 + month - 1, so months compare in calendar order.
constexpr int MonthKey(int year, int month) {
    return year * 12 + month - 1;
}

struct ChosenMonth {
    int year = 0;
    int month = 0;
    int todayYear = 0;  // the current month as the month lookup last read it
    int todayMonth = 0;
    bool hasSchedule = false;          // current rows counted in the statistics
    bool hasExcludedSchedule = false;  // current Old Era rows
    int offeredYear = 0;
    int offeredMonth = 0;
};

// Whether the chosen month lies before the current month (checked before any lookup).
bool IsPastMonth(const ChosenMonth& m);

// The first rule that holds, in this order: past 2, a current schedule -1, Old Era 3, the offered
// month 0, otherwise 1.
int ClassifyMonth(const ChosenMonth& m);

// Whether SCHEDULE asks "SCHEDULE NOT IN SEQUENCE" before a run: only for another month (state 1)
// lying after the offered one while stored schedules lie ahead.
bool AsksNotInSequence(int state, bool schedulesAhead, const ChosenMonth& m);

// The question's text: four blanks, the offered month in capitals, ", ", the year and
// " IS UNSCHEDULED" ("    MAY, 2010 IS UNSCHEDULED").
std::string NotInSequenceText(const NameTables& tables, int offeredYear, int offeredMonth);

// The weekend spacing list for a days-off value: its last item (items 0 .. this), whether the
// weekend controls are shown, and the weekend value lowered to the days off when larger.
int WeekendListLast(int daysOff);
bool WeekendControlsShown(int daysOff);
int LoweredSpaceWeekends(int spaceWeekends, int daysOff);

// The position of the item nearest to `value` in `items` (the first of two equally near);
// 0 for an empty list. A stored option outside its list selects this item and takes its value.
int NearestItem(int value, std::span<const int> items);

// The items of the increase list: 0 to 4 and 31.
std::span<const int> IncreaseMaxDaysItems();

// The years of the year list: fifteen from today's year on, reaching `offeredYear` when that
// lies further ahead.
std::vector<int> YearListYears(int todayYear, int offeredYear);

}  // namespace veltrano
