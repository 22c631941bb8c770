#pragma once
// The day boxes of the month grids that show a schedule or pre-schedule by day ("Text1(k)", k =
// 7 x week row + weekday column), and the fitting of their lines: the review window and the
// historical viewer cut a day line and a row to the box the same way.

#include <functional>
#include <string>

class QPlainTextEdit;
class QWidget;

namespace veltrano {

// A day box: read-only text, no wrapping, no scroll bars, a thin box frame, a one-pixel margin.
QPlainTextEdit* MakeDayBox(QWidget* parent, int k);

// The width of a text in the day boxes' font, in the caller's unit.
using DayBoxTextWidth = std::function<double(const std::string&)>;

// A day line with one more holiday: line, four blanks and the name; one blank when that does not
// fit below `limit`; then cut from its end, a whole character at a time, until it fits (or is
// empty). The name as cut is isolated when written right to left (IsolatedNameUtf8); the marks are
// not measured.
std::string FitDayBoxHoliday(const std::string& line, const std::string& name, double limit,
                             const DayBoxTextWidth& width);

// A row: "entry  person". While it does not fit below `limit`, the longer name (the person's on a
// tie) loses its last character and the names are joined by one blank; it stops once both are
// empty. Each name, as cut, is isolated when written right to left; the marks are not measured.
std::string FitDayBoxRow(std::string entry, std::string person, double limit, const DayBoxTextWidth& width);

}  // namespace veltrano
