#pragma once
// The frame of a printed month calendar (grid, title, weekday heads, heading) and the geometry of
// its day cells, read from ctx.page and the working month's calendar (store.monthGeometry). Every
// length is in points from the top-left corner of the printable area.

#include <optional>
#include <string>

namespace veltrano {

struct ReportContext;

// Week rows of a month grid: 4, 5 or 6 by how far the month reaches (weekday of the 1st, 1 = Sunday).
int CalendarWeekRows(int nFirstWeekday, int nDaysInMonth);

// Draws one page's grid, title, weekday heads and heading (the pre-schedule headings by
// ctx.nPreScheduleMode). The centred title's group name is cut where the whole title would not
// keep to the page or would reach past `titleEnd` (where a page label's room begins). A printer
// failure is shown once through ShowPrinterError, leaves ctx.print.bPrintAborted set and ends the
// frame.
void PrintCalendarFrame(ReportContext& ctx, bool bPreSchedule, std::optional<double> titleEnd = std::nullopt);

// Where the text lines of day nDay of the working month begin (x), and the y of line nLine of its
// cell (0 the day-number line, 1 and up the entries) for the font size.
double CalendarCellX(const ReportContext& ctx, int nDay);
double CalendarCellY(const ReportContext& ctx, int nDay, int nLine, int nFontSize);

// The text of one entry, its label (call type or request kind name), a blank and the person's
// name, shortened until it fits the cell: first the short request name, then that name compacted,
// then characters cut from the longer of label and name. Sets the printer's font name and size.
// A cell too narrow for even one blank gets what is left when nothing more can be cut. Label and
// name are each isolated when written right to left (IsolatedNameUtf8), after the fit.
std::string FitCalendarCellText(ReportContext& ctx, int nEntryType, int nPersonID, int nFontSize);

}  // namespace veltrano
