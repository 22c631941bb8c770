#pragma once
// The printed request dates of one person: for one request kind and one year, the group's name,
// a title line, column heads and one row per month with its schedule status and its day list, as
// the request dates window shows them.

#include <array>
#include <string>

namespace veltrano {

struct ReportContext;

// One month's row as the window shows it.
struct PersonDatesRow {
    std::string month;   // "January" .. "December"
    std::string status;  // " Scheduled" or " Not scheduled"
    std::string days;    // a blank and the day list ("  1-3, 5"), or the single blank
};

// What the window shows when its Print button is pressed.
struct PersonDatesContent {
    bool hasPerson = false;  // false when there are no people
    std::string personName;
    int personId = 0;
    std::string kindName;  // as the kind list shows it ("Vacation")
    std::string yearText;  // the year list's item unchanged (" 2010")
    std::array<PersonDatesRow, 12> rows;
};

// The title line: "Jane Doe ID# 7  Vacation    2010" (without a person it begins with the kind);
// a name written right to left is isolated (IsolatedNameUtf8), so it stays at the line's start.
std::string PersonDatesTitle(const PersonDatesContent& content);

// Prints the page set from the printer's current position and leaves the job open: the caller
// ends it with EndPrintJob. Clears ctx.print.bPrintAborted at its start; a printer failure shows
// the printer error once, sets the flag and ends the printout (the pages sent stay in the job).
// Every page but the last breaks after a month, never after December; the footers carry the
// title, the date and time of the start and, on a printout of several pages, " Page n".
void PrintPersonDates(ReportContext& ctx, const PersonDatesContent& content);

}  // namespace veltrano
