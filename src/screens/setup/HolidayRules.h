#pragma once
// The six definition lists of the holiday editor as plain positions, and the rules that keep a
// definition either a fixed date (a day of the month, no weekday, no occurrence, no offset) or a
// weekday rule (no day; a weekday, an occurrence and any offset). Pure functions: the window
// shows what these return.

#include <string>

namespace veltrano {

// Positions of the lists (-1: nothing selected) and what the day list holds.
struct HolidayLists {
    int todayYear = 2000;          // position 1 of the year list is todayYear - 1
    int extraYear = 0;             // the year of the list's 13th entry (position 12); 0 when it has none
    int year = -1;                 // 0 "NOT APPLICABLE", 1..11 todayYear - 1 .. todayYear + 9, 12 extraYear
    int month = -1;                // 0..11 January..December
    int day = -1;                  // 0 "NOT APPLICABLE", 1..dayCount
    int weekday = -1;              // 0 "NOT APPLICABLE", 1..7 Sunday..Saturday
    int occurrence = -1;           // 0..3 fourth to last..last, 4 "NOT APPLICABLE", 5..8 first..fourth
    int offset = -1;               // 0..6 for -3..+3 days
    int dayCount = 31;             // the days listed after "NOT APPLICABLE"
    bool ruleListsEnabled = true;  // the weekday, occurrence and offset lists
};

enum class HolidayList { Year, Month, Day, Weekday, Occurrence, Offset };

inline constexpr int kYearNotApplicable = 0;
inline constexpr int kYearExtraPosition = 12;
inline constexpr int kDayNotApplicable = 0;
inline constexpr int kWeekdayNotApplicable = 0;
inline constexpr int kWeekdayMonday = 2;
inline constexpr int kOccurrenceNotApplicable = 4;
inline constexpr int kOccurrenceFirst = 5;
inline constexpr int kOffsetNone = 3;

// Selects `position` in `list` and runs the rules this sets off, list after list, each only when
// its list's position changes. The chosen position is kept in the end: a weekday or an occurrence
// chosen while a day is set first turns the definition into "FIRST" "MONDAY" and is then applied
// again. A changed month or year recounts the day list; a day that the new list lacks becomes
// "NOT APPLICABLE".
HolidayLists SelectHolidayList(HolidayLists lists, HolidayList list, int position);

// The days after "NOT APPLICABLE" in the day list of `month` (1..12) of `year`: 28 for February
// of every year (year 0), otherwise the month's length in that year.
int DayListLength(int month, int year);

// Position <-> stored value of each list.
int YearOfPosition(int position, int todayYear, int extraYear);  // 0 for "NOT APPLICABLE"
// The position of a stored year: 0 for 0, 1..11 within todayYear - 1 .. todayYear + 9, else 12.
int PositionOfYear(int year, int todayYear);
inline int MonthOfPosition(int position) {
    return position + 1;
}
inline int DayOfPosition(int position) {
    return position;
}
inline int WeekdayOfPosition(int position) {
    return position;
}
inline int OccurrenceOfPosition(int position) {
    return position - 4;
}
inline int OffsetOfPosition(int position) {
    return position - 3;
}
inline int PositionOfMonth(int month) {
    return month - 1;
}
inline int PositionOfDay(int day) {
    return day;
}
inline int PositionOfWeekday(int weekday) {
    return weekday;
}
inline int PositionOfOccurrence(int occurrence) {
    return occurrence + 4;
}
inline int PositionOfOffset(int offset) {
    return offset + 3;
}

// The name a holiday is stored with: a new holiday without a name is called "HOLIDAY"; an
// existing one keeps its name as typed, even empty.
std::string StoredHolidayName(const std::string& typed, bool isNew);

}  // namespace veltrano
