#pragma once
// The day-box calendar of a month as the schedule review window draws it (and the pre-schedule
// display with its own boxes): which box a day takes, how many rows a box holds, how many pages
// the longest day needs, and the text of every box for one page, with the day line, its holidays
// and the rows cut to the box. Pure functions; the window hands in its box geometry and a text
// measurer in its own unit (pixels of the box font on screen, a fixed advance in the tests).

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/BoundedArray.h"
#include "screens/widgets/DayBoxes.h"

namespace veltrano {

inline constexpr int kDayBoxCount = 42;  // six week rows of seven days, Sunday first

// One row shown in a day box: "entry  person".
struct DayBoxRow {
    int day = 0;
    std::string entry;
    std::string person;
    friend bool operator==(const DayBoxRow&, const DayBoxRow&) = default;
};

// Measures text in the day boxes' font.
struct BoxTextMeasurer {
    DayBoxTextWidth width;  // the width of a text
    int lineHeight = 0;     // the height of "M", rounded
};

// The month the boxes show: the weekday of its 1st (1 = Sunday), its length and its observed
// holidays (day, name) in list order.
struct DayBoxMonth {
    int firstWeekday = 1;
    int daysInMonth = 0;
    std::vector<std::pair<int, std::string>> holidays;
};

// How the rows fall on pages.
struct AcceptPageLayout {
    int nLinesPerBox = 0;  // rows below the day line; 0 or less when none fits
    int nLongestDay = 0;   // the longest run of consecutive rows of one day
    int nPageCount = 1;    // ceiling(nLongestDay / nLinesPerBox), at least 1
    friend bool operator==(const AcceptPageLayout&, const AcceptPageLayout&) = default;
};

// The box (0..41) of day `day` of a month whose 1st falls on `firstWeekday`.
int DayBoxOf(int day, int firstWeekday);

// The fitting margin of a box: the width of "!" plus `extra` (30 twips in the measurer's unit).
double MeasureAcceptBoxMargin(const BoxTextMeasurer& measurer, double extra);

// Rows per box, the longest day and the page count for boxes `boxHeight` high. The rows must be
// in day order, as the result lists are.
AcceptPageLayout ComputeAcceptPageLayout(const std::vector<DayBoxRow>& rows, double boxHeight, double margin,
                                         const BoxTextMeasurer& measurer);

// The day line of a box: a blank and the day with its sign place ("  7").
std::string DayBoxHeading(int day);

// The text of all 42 boxes for `page`: every day of the month its day line (with its holidays,
// cut to the box) and the day's rows of that page, each line ending in CR LF; boxes outside the
// month empty. A text fits when its width is below boxWidth - margin rounded (FitDayBoxHoliday,
// FitDayBoxRow).
std::vector<std::string> DayBoxTexts(const DayBoxMonth& month, const std::vector<DayBoxRow>& rows, int page,
                                     int linesPerBox, double boxWidth, double margin, const BoxTextMeasurer& measurer);

// The names a result list's rows are shown with: call types and people by identifier, the long
// request kind names by code (1..kindCount-1 are shown).
struct DayBoxNames {
    std::map<int, std::string> callTypes;
    std::map<int, std::string> people;
    std::vector<std::string> requestKinds;  // by code, element 0 unused
    int requestKindCount = 0;
};
// The names of ids 1..count of parallel lists; the first of a repeated id wins.
std::map<int, std::string> NamesOfIds(const Array1<int>& ids, const Array1<std::string>& names, int count);
// The entry name of a row: the call type's name for a value above 0, the request kind's long
// name for minus a code 1..kindCount-1, empty otherwise.
std::string DayBoxEntryName(int callType, const DayBoxNames& names);
// Rows 0..count-1 of a result list (fields day, call type or minus request kind, PersonID).
std::vector<DayBoxRow> DayBoxRowsOf(const Array2<int>& list, int count, const DayBoxNames& names);

// The page indicator: "Page 1 of 3"; after "< Font" "Page 1 OF 3", after "Size >" "PAGE 1 OF 3".
enum class PageWording { Plain, UpperOf, Upper };
std::string PageIndicatorText(int page, int pageCount, PageWording wording = PageWording::Plain);
// The next (+1) or previous (-1) page, wrapping; with fewer than two pages it stays.
int StepAcceptPage(int page, int pageCount, int delta);
// The box font one point smaller (-1) or larger (+1); nullopt when "< Font" is at 2 or "Size >"
// at 12 (sizes run 2..12).
std::optional<int> StepBoxFontSize(int size, int delta);
// "Small Fonts" below 8 points, "Arial" from 8 on.
const char* DayBoxFontFamily(int size);

// The review window's texts.
// "VIEW SCHEDULE    new schedule March 2010" (mode 0), "    rescheduled " (-1), "    edited " (1).
std::string AcceptCaption(int acceptMode, const std::string& monthName, int year);
// "MARCH   2010".
std::string AcceptMonthLine(const std::string& monthUpper, int year);
// "Solution 2 of 5".
std::string SolutionIndicatorText(int startPerson, int activePeople);
// "3 Violations".
std::string ViolationCountText(int violations);
// "BEGIN RULE VIOLATIONS", each violation without its 17-character prefix, "END RULE VIOLATIONS",
// lines joined by CR LF; "NO RULE VIOLATIONS" without violations.
std::string AcceptViolationText(const std::vector<std::string>& violations);

}  // namespace veltrano
