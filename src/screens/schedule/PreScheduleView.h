#pragma once
// The texts, colours and fitting of the pre-schedule display's numbers view and its headings:
// what each day box shows from the pre-schedule analysis, the box colours by the day's excess of
// people, the verdict of the set-up test and the details text. Pure functions; widths and line
// heights come from measurers the caller hands in (twips in the window, anything in the tests).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/analysis/PreSchedule.h"
#include "screens/schedule/MonthCalendar.h"  // Rgb, RgbOf

namespace veltrano {

// Box colours, written &HBBGGRR as the display stores them.
inline constexpr std::uint32_t kPreScheduleShort = 0xC0C0FF;  // light red: short of people or failed
inline constexpr std::uint32_t kPreScheduleEven = 0xC0FFFF;   // light yellow: no one to spare
inline constexpr std::uint32_t kPreScheduleSpare = 0xC0FFC0;  // light green: people to spare

// The colour of a day's box: by its excess (below 0 short, 0 even, above 0 spare), and short
// whatever the excess when the day failed the set-up test.
std::uint32_t PreScheduleDayColour(int excess, bool failed);

// "NORTH CLINIC  VELTRANO PRE-SCHEDULE", with " - NUMBERS" for the numbers view.
std::string PreScheduleTitle(const std::string& groupName, bool numbers);
// "SEPTEMBER   2009": the month, two blanks and the year written with its sign blank.
std::string PreScheduleMonthLine(const std::string& monthUpper, int year);

inline constexpr const char* kSetupPassed = "Passed setup test.";
inline constexpr const char* kSetupFailed = "Failed setup test.";
inline constexpr const char* kSeeDetails = "   see details";
inline constexpr const char* kAllDaysPassed = "Passed -minimum schedule can be created on all days of the month.";

// The numbers view of a month, before its texts are fitted to the boxes.
struct PreScheduleNumbersView {
    // [d], d = 1..nDaysInMonth ([0] empty): the whole text of day d's box, lines separated by CR LF:
    // its day line, the analysis figures and, with active call types, the verdict.
    std::vector<std::string> boxText;
    // [d]: the box colour, &HBBGGRR.
    std::vector<std::uint32_t> boxColour;
    // No day short of people and none failed the set-up test.
    bool bSetupTestPassed = true;
    // The details text: the analysis details, and the all-days line when the test passed.
    std::string txtDetails;
};

// Puts the analysis into the boxes in the order delivered: each box gets its day line (dayLines[d],
// ending in CR LF) and the day's figures; colours by excess; with active call types the verdict of
// every day ("Passed setup test.", or "Failed setup test." and "   see details" on a failed day,
// which turns short); the all-days line ends the details when every day passed.
PreScheduleNumbersView ComposePreScheduleNumbers(const std::vector<std::string>& dayLines,
                                                 const PreScheduleAnalysis& analysis, int nActiveCallTypeCount);

// The width of a text in the box's font.
using NumbersMeasure = std::function<double(const std::string&)>;

// The lines of a box text (split at CR LF, a lone CR or LF ending a line too).
std::vector<std::string> BoxLines(const std::string& text);

// A box text cut to its first six lines, each cut from its end while its rounded width is above
// `limit`; the lines are joined again by CR LF.
std::string FitNumbersText(const std::string& text, double limit, const NumbersMeasure& measure);

// The font size at which six lines fit a box of `boxHeight` after a margin of `margin`: from
// `size` down by one while fewer fit, stopping at 2. `lineHeight(size)` is the rounded height of a
// line at that size.
int FitNumbersFontSize(double boxHeight, double margin, int size, const std::function<int(int)>& lineHeight);

}  // namespace veltrano
