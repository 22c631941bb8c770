#pragma once
// The texts and the arithmetic of the historical schedule viewer: month and page lines, the day
// boxes' grid, the pages of a month's rows, the month, year, page and font steps and the row
// labels. Pure functions. The lines of a day box are fitted as the review window's are
// (screens/widgets/DayBoxes.h).

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/BoundedArray.h"
#include "common/SerialDate.h"
#include "reports/calendars/CalendarEntry.h"

namespace veltrano {

// What a month holds: a current schedule, only Old Era rows, or nothing stored (its pre-schedule).
enum class HistoryMonthKind { Accepted, OldEra, PreSchedule };

// "SEPTEMBER   2009", "OLD ERA - not in cumulative statistics.   SEPTEMBER   2009" or
// "NO SCHEDULE EXISTS FOR SEPTEMBER, 2009   Pre-schedule displayed".
std::string HistoryMonthLine(HistoryMonthKind kind, const std::string& monthUpper, int year);
// "PAGE 1 OF 2".
std::string HistoryPageLine(int page, int pageCount);
// The heading of day d's box: two blanks before the day ("  1", "  30").
std::string DayHeading(int day);
// The box (0..41, seven to a row from Sunday) of day d of a month whose 1st falls on weekday
// `firstWeekday` (1 = Sunday).
int DayBoxIndex(int day, int firstWeekday);

// The rows that fit below a box's heading line: (box height - margin) / line height, truncated,
// less the heading. A line height of 0 or less gives 0.
int LinesPerBox(double boxHeight, double margin, int lineHeight);
// The length of the longest run of consecutive rows of one day; 0 without rows.
int LongestDay(const std::vector<CalendarEntry>& rows);
// Pages needed for the longest day: ceiling(longestDay / linesPerBox), at least 1, and 1 whenever
// linesPerBox <= 0.
int HistoryPageCount(int longestDay, int linesPerBox);
// Whether the n-th row of a day (n from 1) shows on `page`: (page - 1) x lines < n <= page x lines.
bool RowOnPage(int rowOfDay, int page, int linesPerBox);

struct MonthOfYear {
    int month = 1;
    int year = 2000;
    friend bool operator==(const MonthOfYear&, const MonthOfYear&) = default;
};
// One month forward (+1) or back (-1) across year ends; any year, no bounds.
MonthOfYear StepMonth(MonthOfYear shown, int delta);
// The next (+1) or previous (-1) page, wrapping around; with fewer than two pages it stays.
int StepPage(int page, int pageCount, int delta);
// The box font one point smaller (-1) or larger (+1) than `size`; nullopt when that would leave
// 2 to 12.
std::optional<int> StepFontSize(int size, int delta);
// "Arial" from 8 points on, "Small Fonts" below.
const char* BoxFontFamily(int size);

// Names by identifier, the first entry of each identifier winning, from lists indexed 1..count.
std::map<int, std::string> NamesById(const Array1<int>& ids, const Array1<std::string>& names, int count);
// The name of `id`, or empty text when the map has none.
std::string NameOf(const std::map<int, std::string>& names, int id);
// A row's label: the call type's name for a positive entry type; for minus a request kind k in
// 1..kindCount-1 the long kind name; otherwise empty text.
std::string RowLabel(int entryType, const std::map<int, std::string>& callTypes, const Array1<std::string>& kindNames,
                     int kindCount);

// The appended-text mode of printed schedule calendars: 1 when either text is set and the month
// lies after today's month, else 0.
int AppendedTextModeFor(const std::string& text1, const std::string& text2, MonthOfYear shown, const Ymd& today);

}  // namespace veltrano
