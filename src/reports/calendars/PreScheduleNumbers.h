#pragma once
// The printed pre-schedule numbers of the working month: a month grid whose heading tells whether
// a minimum schedule can be made, every day's number, first holiday and figure lines, and, when
// the check failed, the analysis details on the pages that follow.

#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/NameTables.h"
#include "reports/calendars/CalendarEntry.h"
#include "reports/printer/PrintRoutines.h"
#include "store/setup/Calendar.h"

namespace veltrano {

// What the numbers printout shows, as the pre-schedule display holds it.
struct PreScheduleNumbers {
    std::string sGroupName = "GROUP NAME";
    int nPrintFontSize = 8;  // the printed entry size; kept within 8..10 here
    int nWorkMonth = 1;
    int nWorkYear = 2000;
    MonthGeometry month;  // first weekday, days and the observed holidays of the working month
    // [d], d = 1..nDaysInMonth ([0] unused): the lines of day d's box below its day line (figures
    // and verdict), unshortened. At most five are printed per day.
    std::vector<std::vector<std::string>> dayLines;
    // The details text, lines separated by CR LF; its first line is "Details:".
    std::string txtDetails;
    bool bPreSchedulePassed = false;  // the status line; a failed month also prints the details
};

// Prints the numbers onto the print job in progress without ending it: the grid page, then, when
// the check failed, the details from a new page on, continuing on as many pages as they need.
// Every line is cut from its end until it fits its cell. Clears pc.bPrintAborted at its start; a
// printer failure is shown once through ShowPrinterError, leaves the flag set and stops the
// printout. Returns the page values it laid the grid out with (zero when it stopped before).
CalendarPageValues PrintPreScheduleNumbers(PrintContext& pc, const NameTables& names, const Clock& clock,
                                           const PreScheduleNumbers& numbers);

}  // namespace veltrano
