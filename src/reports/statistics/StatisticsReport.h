#pragma once
// What one printing of the statistics report works on: its copies of the statistics and lists of
// its scope, the page values, the footer, and the page break and row check that every row and
// line of a person's block ends with. Shared by the report's frame and its rows; not for callers.

#include <string>
#include <string_view>

#include "common/BoundedArray.h"
#include "reports/ReportContext.h"

namespace veltrano::statistics_report {

struct Report {
    explicit Report(ReportContext& ctx) : ctx(ctx) {}

    ReportContext& ctx;
    int nEqualizeByGroups = 0;  // 0 lines per call type; 1 group rows and lines per group
    bool byGroups = false;      // nEqualizeByGroups is 1
    int P = 0;                  // people of the scope
    int N = 0;                  // call types of the scope

    // (p 0..P, c -nGroupCount or 0 .. N, day class 0..8, kind 0 eligible / 1 taken); index 0 of
    // every dimension stays 0, a negative c is minus a group number.
    Array4<double> dReportStats;
    Array1<std::string> sReportPersonNames;    // 0..P
    Array1<int> nReportCallTypeIDs;            // 0..N
    Array1<std::string> sReportCallTypeNames;  // 0..N
    Array1<int> nReportEqualCodes;             // 0..N

    // Page values in points.
    double W = 0;  // printable width
    double H = 0;  // printable height
    int leftMargin = 0;
    int rightMargin = 0;
    int firstLine = 0;
    double columnWidth = 0;
    int footerX = 0;
    int footerY = 0;
    int bottomLimit = 0;
    std::string footerText;

    // Eligible and taken days of (p, c, d); 0 outside the copy.
    double eligible(int p, int c, int d) const { return cell(p, c, d, 0); }
    double taken(int p, int c, int d) const { return cell(p, c, d, 1); }

    // The report font at `size`.
    void setFont(double size);
    // Prints `text` at the print position in the font in force (8 points from the heads line on).
    void print(std::string_view text, PrintEnd end);
    // Ends the open line: the next text starts on the next line at the left edge.
    void endLine();
    // The column start of day-class column n (column 0 is the label column).
    double columnX(int n) const { return leftMargin + n * columnWidth; }
    // `name` shortened from the right until it and two blanks fit in the whole part of the column
    // width; stops at the empty name, so a column narrower than two blanks cannot loop forever.
    std::string fitName(std::string name);

    // The footer with the current page number at the foot of the page.
    void printFooter();
    // Footer, new page, and y at one thirtieth of the page height. False when the report ends: the
    // new page failed (bPrintAborted set), or a printer failure left unreported before it.
    bool pageBreak();
    // After every row or line: a page break when y has reached the bottom limit. False when the
    // report ends; a printer failure since the last check is shown once here and ends it too.
    bool rowCheck();
    // A printer failure since the last check is shown once (bPrintAborted set): true then.
    bool printerFailed();

    double cell(int p, int c, int d, int k) const {
        return dReportStats.inBounds(p, c, d, k) ? dReportStats(p, c, d, k) : 0.0;
    }
};

// Whether row (p, c) holds eligible days: the whole hundredths of its day classes 1..8 do not add
// up to 0 (values below one hundredth of a day count as none).
bool HasEligibleDays(const Report& r, int p, int c);

// The person's rows: one per call type with eligible days, then one per group when by groups.
// False when the report ends.
bool PrintPersonRows(Report& r, int p);

// The combined weekday lines of the person's call types (per type, or per group when by groups).
// False when the report ends.
bool PrintCombinedLines(Report& r, int p);

// The day class of each day-class column 1..8, as the heads line names them (HOL, SUN .. SAT).
inline constexpr int kColumnDayClass[9] = {0, 8, 1, 2, 3, 4, 5, 6, 7};

}  // namespace veltrano::statistics_report
