#pragma once
// The 56 day cells of a month calendar as button-like check boxes (chkCalendar(0)..(55)) under
// the weekday heads (lblDayofWeek(0)..(6)). Rows 1..6 (cells 7..48) are shown as a grid; the other
// cells exist, hidden, so that every index of the model has its control. The widget draws its
// MonthCalendar and reports the user's clicks; the model decides what a click does.

#include <QWidget>
#include <array>
#include <string>

#include "screens/schedule/MonthCalendar.h"

class QLabel;
class QPushButton;

namespace veltrano {

class CalendarCells final : public QWidget {
    Q_OBJECT
public:
    // `model` must outlive the widget. `dayNames` are the seven weekday heads, Sunday first.
    CalendarCells(MonthCalendar& model, const std::array<std::string, 7>& dayNames, QWidget* parent = nullptr);

    std::array<QPushButton*, MonthCalendar::kCellCount> chkCalendar{};
    std::array<QLabel*, 7> lblDayofWeek{};

    // Shows the model's cells: check state, enabled state, colour and caption. Raises no clicks.
    void refresh();
    // The same for one cell.
    void refreshCell(int cell);
    // The measure of a text in the cells' font (twips) and the room of a caption line (the width
    // of cell 7 less 120 twips), handed to the model as its fitting measure.
    void applyMeasure();
    // Gives every cell `tip` as its tooltip.
    void setCellToolTip(const QString& tip);
    // Shrinks the cell font one point at a time (from its size now) until three lines fit a cell,
    // never below 2 points, switching to "Small Fonts" below 7 points; then refits every caption.
    void fitCellFont(int lines = 3);

signals:
    // The user changed cell `cell`; the model's check state already follows the click.
    void cellClicked(int cell);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void onClicked(int cell, bool checked);

    MonthCalendar& m_model;
};

}  // namespace veltrano
