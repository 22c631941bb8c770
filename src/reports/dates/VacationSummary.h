#pragma once
// The printed request tabulation: a title block naming the group, the period, the people and the
// months counted, the last scheduled month and the time of printing, then one row per person with
// the figures exactly as the tabulation window shows them.

#include <array>
#include <string>
#include <vector>

#include "common/Result.h"

namespace veltrano {

struct ReportContext;

// One person's row as the window shows it: name, PersonID, months active, then the day counts of
// request kinds 1 to 6 in code order ("Request no call", "No assignment", "Not available",
// "Vacation", "Not available night", "Not available day"); "N.A." stays "N.A.".
struct VacationSummaryRow {
    std::array<std::string, 9> cells;
};
inline constexpr int kSummaryName = 0;
inline constexpr int kSummaryId = 1;
inline constexpr int kSummaryMonths = 2;
// The cell of request kind k (1..6).
inline constexpr int SummaryKindCell(int kind) {
    return 2 + kind;
}

// The window's choices and rows when its Print button is pressed.
struct VacationSummaryContent {
    bool monthMode = false;  // one month of the year, else the whole year
    std::string yearText;    // the year list's text (" 2009")
    std::string monthText;   // the month list's text ("SEPTEMBER")
    bool allPeople = false;  // all people, else the active people
    int scope = 3;           // 1 scheduled months only, 2 unscheduled months only, 3 both
    std::vector<VacationSummaryRow> rows;
};

// The first scope line: "Data for the year " and the year text, or "Data for ", the month text,
// ", " and the year text.
std::string SummaryPeriodLine(const VacationSummaryContent& content);

// Prints the tabulation from the printer's current position and leaves the job open: the caller
// ends it with EndPrintJob. Clears ctx.print.bPrintAborted at its start; a printer failure shows
// the printer error once, sets the flag and ends the printout. The last-month line names the
// latest month with a current schedule at any date; the working month is left as it was. A
// database error while finding that month comes back, with nothing printed past the title block.
Status PrintVacationSummary(ReportContext& ctx, const VacationSummaryContent& content);

}  // namespace veltrano
