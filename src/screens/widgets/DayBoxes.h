#pragma once
// The day boxes of the month grids that show a schedule or pre-schedule by day ("Text1(k)", k =
// 7 x week row + weekday column).

class QPlainTextEdit;
class QWidget;

namespace veltrano {

// A day box: read-only text, no wrapping, no scroll bars, a thin box frame, a one-pixel margin.
QPlainTextEdit* MakeDayBox(QWidget* parent, int k);

}  // namespace veltrano
