#pragma once
// The texts and the row arithmetic of the request dates window and the request tabulation: pure
// functions, tested without the windows. Sizes are twips.

#include <array>
#include <string>

namespace veltrano {

// ---- request dates ------------------------------------------------------------------------------

// A month's status: " Scheduled" when it has a current schedule, else " Not scheduled".
std::string MonthStatusText(bool scheduled);
// A month's day list as the row shows it: a blank before the days ("1-3, 5" -> " 1-3, 5").
std::string DayListText(const std::string& days);
// A year list item: a blank and the four digits (" 2009").
std::string YearItemText(int year);
// The number in a year list item; 0 for an empty or unreadable text.
int YearOfItem(const std::string& item);
// The default year position: the list runs to five years past the working year, which is
// therefore at count - 6 (never below 0).
int DefaultYearPosition(int yearCount);

// ---- request tabulation -------------------------------------------------------------------------

// Scopes of the months counted.
inline constexpr int kScopeCreated = 1;
inline constexpr int kScopeNotCreated = 2;
inline constexpr int kScopeBoth = 3;

// The title: "Data for Active People    Year 2009   Created and not yet created schedules " or, in
// month mode, "Data for All People   Month SEPTEMBER  Year 2009   Created schedules ".
std::string VacationTitle(bool allPeople, bool monthMode, const std::string& monthUpper, int year, int scope);

// One person's texts: months active, then the day counts of request kinds 1 to 6 in code order.
using VacationCells = std::array<std::string, 7>;
// From a person's counts (0..6 by kind, 7 the created months taken part in): months active is
// "N.A." in scope 2; the six counts are "N.A." in scope 1 for a person who took part in no
// created month of the period.
VacationCells VacationRowCells(int scope, const std::array<int, 8>& counts);
// Whether the period holds no month that is not yet created, seen from one person's months taken
// part in: 1 in month mode, 12 in year mode.
bool PeriodAllCreated(bool monthMode, int monthsTakenPart);
// The scope-2 form of a row when the period holds no month not yet created: months active as a
// number and "N.A." for the first four kinds; the night and day counts keep their figures.
VacationCells AllCreatedCells(const VacationCells& cells, int monthsTakenPart);

// The rows of the tabulation frame for a frame `frameHeight` high, rows `rowHeight` high, the
// spacing factor and the number of rows.
struct VacationRowsLayout {
    double pitch = 0;       // (1 + 0.8 x spacing) x row height
    int rowsShown = 0;      // whole rows that fit below the first row's offset
    bool barShown = false;  // more rows than fit
    int barTop = 0;
    double barHeight = 0;
    int barMax = 0;  // the bar's Max; Min is 1
};
VacationRowsLayout LayoutRows(int frameHeight, int rowHeight, double spacing, int rows);
// The top of row i at scroll value v, rounded to the nearest twip (halves to even).
int VacationRowTop(int rowHeight, double spacing, int i, int v);
// The spacing factor: (design height / height) to the fourth power above the design height, else 1.
double RowSpacingFor(int designHeight, int height);

}  // namespace veltrano
