/*
 * Texts and row arithmetic of the request dates window and the request tabulation, kept as pure
 * functions apart from the widgets.
 */
#include "screens/views/ViewTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/BasicMath.h"
#include "common/NumberText.h"
#include "screens/widgets/RowLayout.h"

namespace veltrano {

std::string MonthStatusText(bool scheduled) {
    return scheduled ? " Scheduled" : " Not scheduled";
}

std::string DayListText(const std::string& days) {
    return " " + days;
}

std::string YearItemText(int year) {
    return NumText(std::int64_t{year});
}

int YearOfItem(const std::string& item) {
    return static_cast<int>(Val(item));
}

int DefaultYearPosition(int yearCount) {
    // With ten years in the list the default position is 4; fewer than six years give 0.
    return std::max(0, yearCount - 6);
}

std::string VacationTitle(bool allPeople, bool monthMode, const std::string& monthUpper, int year, int scope) {
    std::string title = "Data for ";
    title += allPeople ? "All " : "Active ";
    title += "People   ";
    if (monthMode) title += "Month " + monthUpper + " ";
    title += " Year " + PlainNum(std::int64_t{year});
    if (scope == kScopeCreated) title += "   Created schedules ";
    if (scope == kScopeNotCreated) title += "   Not yet created schedules ";
    if (scope == kScopeBoth) title += "   Created and not yet created schedules ";
    return title;
}

VacationCells VacationRowCells(int scope, const std::array<int, 8>& counts) {
    VacationCells cells;
    // Example: in scope 1 a person with no created month shows months active "0" and "N.A." for
    // all six counts, while scope 3 shows the counts in any case.
    cells[0] = scope == kScopeNotCreated ? "N.A." : PlainNum(std::int64_t{counts[7]});
    const bool shown = counts[7] > 0 || scope == kScopeNotCreated || scope == kScopeBoth;
    for (std::size_t k = 1; k <= 6; ++k) cells[k] = shown ? PlainNum(std::int64_t{counts[k]}) : "N.A.";
    return cells;
}

bool PeriodAllCreated(bool monthMode, int monthsTakenPart) {
    return monthsTakenPart == (monthMode ? 1 : 12);
}

VacationCells AllCreatedCells(const VacationCells& cells, int monthsTakenPart) {
    VacationCells out = cells;
    out[0] = PlainNum(std::int64_t{monthsTakenPart});
    // Kinds 5 and 6 keep the texts they already had in cells.
    for (std::size_t k = 1; k <= 4; ++k) out[k] = "N.A.";
    return out;
}

VacationRowsLayout LayoutRows(int frameHeight, int rowHeight, double spacing, int rows) {
    VacationRowsLayout l;
    l.pitch = (1 + 0.8 * spacing) * rowHeight;
    // Example: a frame 3000 high, rows 300 and spacing 1 give a pitch of 540 and floor(2700 / 540)
    // = 5 rows; with 8 rows the bar is 540 x 4 + 150 = 2310 high and its Max is 8 - 5 + 2 = 5.
    l.rowsShown = l.pitch > 0 ? std::max(0, static_cast<int>(std::floor((frameHeight - rowHeight) / l.pitch))) : 0;
    l.barShown = rows > l.rowsShown;
    if (l.barShown) {
        l.barTop = rowHeight;
        l.barHeight = l.pitch * (l.rowsShown - 1) + rowHeight / 2.0;
        l.barMax = rows - l.rowsShown + 2;
    }
    return l;
}

int VacationRowTop(int rowHeight, double spacing, int i, int v) {
    // Uses the same pitch as LayoutRows: row 3 at scroll value 1, with rows 300 high and spacing
    // 1, gives 300 + 540 x 2 = 1380.
    return static_cast<int>(RoundHalfEven(rowHeight + rowHeight * (1 + 0.8 * spacing) * (i - v)));
}

double RowSpacingFor(int designHeight, int height) {
    return RowLayoutFactor(designHeight, height);
}

}  // namespace veltrano
