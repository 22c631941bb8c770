/*
 * Keeps the holiday window's six list positions in one HolidayLists value. Choosing a position
 * stores it and runs that list's rule, and the rule may set other lists, each running its own rule
 * in turn. The cascade ends because Set does nothing when a position is unchanged. The file also
 * converts between year positions and years and gives the lengths of the day list.
 */
#include "screens/setup/HolidayRules.h"

#include "common/SerialDate.h"

namespace veltrano {
namespace {

// Offset, and any value outside the listed enumerators, falls through to the offset position.
int& PositionOf(HolidayLists& s, HolidayList list) {
    switch (list) {
        case HolidayList::Year:
            return s.year;
        case HolidayList::Month:
            return s.month;
        case HolidayList::Day:
            return s.day;
        case HolidayList::Weekday:
            return s.weekday;
        case HolidayList::Occurrence:
            return s.occurrence;
        case HolidayList::Offset:
            break;
    }
    return s.offset;
}

// Declared ahead because Set and RunRule call each other.
void Set(HolidayLists& s, HolidayList list, int position);

// The day list counted afresh for the chosen month and year.
void FillDayOfMonthList(HolidayLists& s) {
    // Year 0, meaning no year, counts February as 28 days.
    s.dayCount = DayListLength(MonthOfPosition(s.month), YearOfPosition(s.year, s.todayYear, s.extraYear));
    if (s.day > s.dayCount) {
        s.day = -1;  // the day is gone: "NOT APPLICABLE" is a change, and its rule runs
        Set(s, HolidayList::Day, kDayNotApplicable);
    }
}

void RunRule(HolidayLists& s, HolidayList list) {
    switch (list) {
        case HolidayList::Year:
            // A year change refreshes the day list only while a month is chosen.
            if (s.month >= 0) FillDayOfMonthList(s);
            break;
        case HolidayList::Month:
            FillDayOfMonthList(s);
            break;
        case HolidayList::Day:
            // With no fixed day, the holiday is a weekday rule, defaulting to Monday, first
            // occurrence and no offset. With a fixed day, the rule lists are set not applicable
            // and disabled.
            if (s.day == kDayNotApplicable) {
                Set(s, HolidayList::Weekday, kWeekdayMonday);
                Set(s, HolidayList::Occurrence, kOccurrenceFirst);
                Set(s, HolidayList::Offset, kOffsetNone);
                s.ruleListsEnabled = true;
            } else {
                Set(s, HolidayList::Weekday, kWeekdayNotApplicable);
                Set(s, HolidayList::Occurrence, kOccurrenceNotApplicable);
                Set(s, HolidayList::Offset, kOffsetNone);
                s.ruleListsEnabled = false;
            }
            break;
        case HolidayList::Weekday:
            if (s.weekday == kWeekdayNotApplicable) {
                Set(s, HolidayList::Occurrence, kOccurrenceNotApplicable);
                Set(s, HolidayList::Offset, kOffsetNone);
                // Clearing the weekday while no day is chosen falls back to day 1, so the holiday
                // keeps a date.
                if (s.day == kDayNotApplicable) Set(s, HolidayList::Day, 1);
            } else {
                Set(s, HolidayList::Day, kDayNotApplicable);
            }
            break;
        case HolidayList::Occurrence:
            if (s.occurrence == kOccurrenceNotApplicable) {
                Set(s, HolidayList::Weekday, kWeekdayNotApplicable);
                Set(s, HolidayList::Offset, kOffsetNone);
                if (s.day == kDayNotApplicable) Set(s, HolidayList::Day, 1);
            } else {
                Set(s, HolidayList::Day, kDayNotApplicable);
            }
            break;
        case HolidayList::Offset:
            break;
    }
}

void Set(HolidayLists& s, HolidayList list, int position) {
    int& current = PositionOf(s, list);
    if (current == position) return;
    current = position;
    RunRule(s, list);
}

}  // namespace

HolidayLists SelectHolidayList(HolidayLists lists, HolidayList list, int position) {
    // For example, choosing another occurrence while a day is set: the Day rule run here resets
    // the occurrence to kOccurrenceFirst. The second Set restores the choice, and its rule then
    // finds the day already not applicable.
    Set(lists, list, position);
    // The rules may have moved the chosen list itself: the choice is applied once more.
    Set(lists, list, position);
    return lists;
}

int DayListLength(int month, int year) {
    // Any year other than 0 counts its own February: 2024 gives 29.
    if (month == 2 && year == 0) return 28;
    // Every year other than a leap year gives the same lengths; 2001 stands for them.
    return DaysInMonth(year == 0 ? 2001 : year, month);
}

int YearOfPosition(int position, int todayYear, int extraYear) {
    if (position == kYearExtraPosition) return extraYear;
    if (position <= kYearNotApplicable) return 0;
    // Today's year sits at position 2: with today 2024, position 1 is 2023 and position 11 is
    // 2033.
    return todayYear - 2 + position;
}

int PositionOfYear(int year, int todayYear) {
    if (year == 0) return kYearNotApplicable;
    // Only todayYear - 1 .. todayYear + 9 have list positions (1..11). Other years go to the extra
    // position, and YearOfPosition reads them back from extraYear.
    if (year >= todayYear - 1 && year <= todayYear + 9) return year - todayYear + 2;
    return kYearExtraPosition;
}

std::string StoredHolidayName(const std::string& typed, bool isNew) {
    // Only a new holiday with an empty name is stored as "HOLIDAY"; an existing one keeps its
    // empty name.
    return isNew && typed.empty() ? std::string("HOLIDAY") : typed;
}

}  // namespace veltrano
