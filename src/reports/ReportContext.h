#pragma once
// The state the printed reports share for one run of the program (and afresh in each test): the
// print protocol's state, the data store and name tables they read, the injected clock, and what
// one report leaves for the next (the calendar entry list, its stamp, the page values and the
// calendar print modes).

#include <vector>

#include "common/Clock.h"
#include "common/NameTables.h"
#include "common/SerialDate.h"
#include "reports/calendars/CalendarEntry.h"
#include "reports/printer/PrintRoutines.h"

namespace veltrano {

struct DataStore;

struct ReportContext {
    ReportContext(PrintContext& printContext, DataStore& dataStore, const NameTables& nameTables, const Clock& clk)
        : print(printContext), store(dataStore), names(nameTables), clock(clk) {}

    PrintContext& print;
    DataStore& store;
    const NameTables& names;
    const Clock& clock;

    // ---- calendar entry lists ----------------------------------------------------------------
    // The last list built, in day order with each day's assignments before its marks; every build
    // replaces it whole.
    std::vector<CalendarEntry> nCalendarEntries;
    int nCalendarEntryCount() const { return static_cast<int>(nCalendarEntries.size()); }
    // Printed after "Created" in the calendar footers.
    DateTime dtCalendarStamp;

    // ---- printed calendars -------------------------------------------------------------------
    CalendarPageValues page;
    int nMaxDayEntries = 0;      // the most entries one day holds
    int nCalendarCellLines = 0;  // entry lines per cell
    int nCalendarPageCount = 0;  // pages of the calendar printed last
    // 0 no appended text; 1 printed under the calendar; any other value keeps its room empty.
    // Set by the screens before schedule calendars; pre-schedule prints keep the last value.
    int nAppendedTextMode = 0;
    // Which pre-schedule heading the frame prints: 1 the calendar, 2 the numbers printout.
    int nPreScheduleMode = 0;
    // Whether the pre-schedule check passed (the numbers printout's status line).
    bool bPreSchedulePassed = false;
};

}  // namespace veltrano
