#pragma once
// The bytes of the two export files, built from a finished export grid: the spreadsheet file
// (every cell quoted, RFC 4180; Windows-1252, or UTF-8 when a name needs it) and the HTML page
// (Windows-1252), both with "\r\n" line ends.

#include <string>

#include "reports/export/ExportGrid.h"

namespace veltrano {

// The axis of the days: "Days on Y axis" writes one line (table row) per grid column, "Days on X
// axis" one per grid row.
enum class ExportAxis { Y, X };

// "y" is the Y axis; any other text the X axis (the reports window preselects "Days on X axis" for
// any stored axis but "y").
ExportAxis ExportAxisOf(const std::string& axis);

// The spreadsheet file: every cell in quotation marks with a quotation mark inside doubled, cells
// separated by commas, "\r\n" after every line; Windows-1252 when every character fits it (see
// FitsWindows1252), otherwise the whole file UTF-8 after a byte-order mark (CleanUtf8). A cell
// of the body (a user's name) that begins with "=", "+", "-", "@", a tab or a carriage return
// starts with "'", so that no spreadsheet runs it as a formula; the header rows stand as built.
std::string CsvBytes(const ExportGrid& grid, ExportAxis axis);

// Where one month stands in an HTML request.
enum class HtmlRole { Single, First, Middle, Last };

// The role of month `month` of `year` in a request of `count` months from `firstMonth` of
// `firstYear`: Single for one month, First for the range's first month, Last for its last, else
// Middle.
HtmlRole HtmlRoleOf(int month, int year, int firstMonth, int firstYear, int count);

struct HtmlSection {
    ExportAxis axis = ExportAxis::Y;
    HtmlRole role = HtmlRole::Single;
    std::string groupName;  // UTF-8, escaped here
    std::string monthName;  // "September"
    int year = 0;
    std::string firstMonthName;  // the range's first month and year, for the title of a range file
    int firstYear = 0;
    bool bMonthScheduled = false;
    std::string footerDate;  // the short date text of today
};

// One month's part of the page: the head (Single and First only), the section start, the table
// rows and the footer line. Inserted texts have "&", "<", ">" and '"' escaped and a character
// Windows-1252 lacks as a numeric character reference; each cell is padded with blanks to the
// next multiple of 14 bytes written.
std::string HtmlBytes(const ExportGrid& grid, const HtmlSection& section);

}  // namespace veltrano
