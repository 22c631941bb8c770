#pragma once
// The numbers of the calendar output format window: what a calendar or line number box stores,
// the line that the vacation and request marks take on their calendar, and the positions of the
// two font size lists. Pure functions.

#include <QString>
#include <span>

namespace veltrano {

// The bounds of a stored calendar or line number (a 16-bit whole number).
inline constexpr int kSmallestFormatNumber = -32768;
inline constexpr int kLargestFormatNumber = 32767;

// A box's text as a stored number: the number it begins with (0 when none), halves to even,
// brought to the nearest bound of a 16-bit whole number.
int FormatBoxNumber(const QString& text);

// The calendar and line number of one call type's row.
struct FormatLine {
    int calendar = 0;
    int line = 0;
};

// The line of a mark printed on `calendar`: one past the highest line above 0 of the call types
// on that calendar, 1 when there is none; never past kLargestFormatNumber (a type on the last line
// leaves the marks on that line number, and the printed calendars still print them below it).
int MarkLineNumber(int calendar, std::span<const FormatLine> rows);

// The print font sizes run 3..14 and the screen sizes 2..12; a stored size outside its list takes
// the position of the nearest size in it.
inline constexpr int kPrintFontSizeFirst = 3;
inline constexpr int kPrintFontSizeLast = 14;
inline constexpr int kScreenFontSizeFirst = 2;
inline constexpr int kScreenFontSizeLast = 12;
int FontSizePosition(int size, int first, int last);

}  // namespace veltrano
