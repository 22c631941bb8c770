#pragma once
// One display row of a month calendar, as the printed calendars, the viewers and the exports read
// it, and the page values of a printed month grid.

namespace veltrano {

struct CalendarEntry {
    int day = 0;        // day of the working month, 1..nDaysInMonth
    int entryType = 0;  // the CTID of an assignment (> 0), or minus the request kind of a mark
    int PersonID = 0;
    int holiday = 0;  // the assignment's stored Holiday value; 0 for marks and pre-schedule assignments
    friend bool operator==(const CalendarEntry&, const CalendarEntry&) = default;
};

// The geometry of a printed month grid in points, from the top-left corner of the printable area.
// The printed calendar fills it before it draws a page; the pre-schedule numbers printout fills
// it with its own values.
struct CalendarPageValues {
    int nCalendarWeekRows = 0;  // 4, 5 or 6
    double dPageWidth = 0;      // the printable width
    double dPageHeight = 0;     // the printable height
    int nGridLeft = 24;         // x of the grid's left edge
    int nGridTop = 96;          // y of the grid's top edge
    double dCellWidth = 0;      // width of a day column
    double dCellHeight = 0;     // height of a week row
};

}  // namespace veltrano
