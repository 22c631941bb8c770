#pragma once
// The printout of the statistics window: a title with the group's name, the lines that say what
// the table holds (period, call type or group, people, day classes), every row of the table in its
// order under the column heads, and a footer with the date and, on longer printouts, the page.
// It prints the texts exactly as the window shows them and computes nothing.

#include <array>
#include <string>
#include <vector>

namespace veltrano {

struct PrintContext;

// What the window shows when its Print button is pressed.
struct StatisticsScreenContent {
    std::string sGroupName;                        // the group's name (general settings)
    std::string dateText;                          // today's date as the footer writes it
    std::string oldEraCaption;                     // lblOldEra's caption
    bool cumulative = true;                        // optCumulative selected, else optMonth
    bool monthVisible = false;                     // cboMonth shown (a month of the stored statistics)
    std::string monthText;                         // cboMonth's text ("MARCH")
    std::string yearText;                          // cboYear's text ("2009")
    bool groups = false;                           // optGroups selected
    std::string callTypeText;                      // cboCallType's text
    int callTypeIndex = -1;                        // cboCallType's selected index
    std::vector<std::string> groupMemberNames;     // the chosen group's call types, in the table's order
    bool allPeople = false;                        // optAll selected
    std::vector<std::string> checkedDays;          // captions of the checked day boxes in index order
    std::vector<std::array<std::string, 5>> rows;  // name, ID #, taken, eligible, T/E per row
};

// The basis line: the group with its call types in quotes, "All night call (excluding subset call
// types)" or "Call type '...' ".
std::string StatisticsBasisLine(const StatisticsScreenContent& content);

// Prints the window onto the current print job and leaves the job open (the caller ends it with
// EndPrintJob). Clears pc.bPrintAborted at its start; a printer failure is shown once, sets the
// flag and ends the printout. A page breaks before its footer would be reached: no row is printed
// on or below the footer line.
void PrintStatisticsScreen(PrintContext& pc, const StatisticsScreenContent& content);

}  // namespace veltrano
