#pragma once
// The export grid of one month: the schedule (or pre-schedule) as text cells by column and row,
// built from rows already loaded, so that it depends on nothing else. Column 1 holds the row
// labels, rows 1 to 5 (6 in the People layout with day and night columns) the header rows.

#include <map>
#include <string>
#include <vector>

#include "common/BoundedArray.h"
#include "reports/calendars/CalendarEntry.h"

namespace veltrano {

enum class ExportKind { People, CallTypes };

// "People" or "CallTypes", the kind's text in file names.
const char* ExportKindText(ExportKind kind);

struct ExportCallType {
    std::string name;
    bool night = false;   // CWCall 1
    bool subset = false;  // Subset 1
};

struct ExportPerson {
    std::string name;
    int PersonID = 0;
};

// Everything the grid is built from.
struct ExportMonth {
    int nYear = 0;
    int nMonth = 0;         // 1..12
    int nFirstWeekday = 1;  // weekday of the 1st, 1 = Sunday
    int nDaysInMonth = 0;
    int nDayAndNight = 0;  // 1: the People layout has a day-work and a night-call column a day
    bool bMonthScheduled = false;
    // The long names of the request kinds that are exported: element k - 1 names kind k.
    std::vector<std::string> requestKinds;
    // The month's entries in the order the calendar entry list gives them.
    std::vector<CalendarEntry> entries;
    std::map<int, std::string> personNames;   // every stored person by PersonID
    std::map<int, ExportCallType> callTypes;  // every stored call type by CTID
    std::vector<int> calendarOrder;           // CTIDs in calendar order (CallTypes layout)
    std::vector<ExportPerson> listedPeople;   // the People layout's rows, in order
};

struct ExportGrid {
    // Cells by (column, row), both from 0; column 0 and row 0 are never written out.
    Array2<std::string> sExportGrid;
    // The first row of the body: the rows above it hold only what the program writes (the header
    // rows and their labels); the body's cells and labels hold the user's names.
    int nFirstBodyRow = 1;
    int lastColumn() const { return static_cast<int>(sExportGrid.hi(0)); }
    int lastRow() const { return static_cast<int>(sExportGrid.hi(1)); }
    const std::string& cell(int column, int row) const { return sExportGrid.at(column, row); }
};

// People layout: one row per listed person, a cell per day (or per day and hours) naming the
// call types and request kinds the person has. Entries of people who are not listed, of unknown
// call types and of kinds that are not exported are left out; only call type entries mark
// holidays. A call type and a subset type on one cell read "type/subset" in either entry order.
ExportGrid BuildPeopleExportGrid(const ExportMonth& month);

// CallTypes layout: a block of rows per call type with entries (in calendar order), then per
// request kind with entries (highest kind first), each block as high as the most entries its
// code has on any one day; each day's cell names one person. Entries of unknown people or call
// types are left out; any entry with the holiday flag marks its day.
ExportGrid BuildCallTypesExportGrid(const ExportMonth& month);

ExportGrid BuildExportGrid(ExportKind kind, const ExportMonth& month);

}  // namespace veltrano
