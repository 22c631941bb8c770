/*
 * Prints the request tabulation. The group name and a fixed title come first, then five scope
 * lines, including the last scheduled month read from the database, and two lines of column heads.
 * One row follows per person, with the name shortened to fit its column. Each printer step is
 * checked, and a failure ends the printout through the flag in ctx.print. Pages break between
 * rows, each ending in a legend footer with the start time, and each new page repeats the column
 * heads.
 */
#include "reports/dates/VacationSummary.h"

#include <cstdint>

#include "common/BasicMath.h"
#include "common/DateTexts.h"
#include "common/NumberText.h"
#include "common/Utf8Text.h"
#include "reports/ReportContext.h"
#include "reports/dates/DatesPrinting.h"
#include "store/DataStore.h"
#include "store/db/SqlDates.h"
#include "store/schedule/ScheduleRows.h"

namespace veltrano {

using namespace dates_printing;

namespace {

// The footer text, followed directly by the start date and time and, on a printout of several
// pages, " Page n".
constexpr char kLegend[] = "Vacation, No Assignment, Not Available, Request no call ";

// A printed column: its two head lines, its left edge in half column units and the row cell.
struct Column {
    const char* head1;
    const char* head2;
    // The left edge is halfUnits × U / 2, so with U 750 "ID #" (4) starts at 1500.
    int halfUnits;
    int cell;
};
// The vacation column stands before the not-available one; the day column is the last.
constexpr Column kColumns[] = {
    {"Person", "", 1, kSummaryName},
    {"ID #", "", 4, kSummaryId},
    {"Months", "active", 5, kSummaryMonths},
    {"Request", "no call", 7, SummaryKindCell(1)},
    {"No", "assignment", 9, SummaryKindCell(2)},
    {"Vacation", "", 11, SummaryKindCell(4)},
    {"Not available", "", 13, SummaryKindCell(3)},
    {"Not available", "night", 15, SummaryKindCell(5)},
    {"Not avilable", "day", 17, SummaryKindCell(6)},
};
// The first eight columns; the ninth, the day column, prints only when nDayAndNight is 1.
constexpr int kColumnsWithoutDay = 8;

int ColumnCount(const ReportContext& ctx) {
    return ctx.store.generalSettings.nDayAndNight == 1 ? 9 : kColumnsWithoutDay;
}

// Leaves the 8-point font set, so callers set the 10-point body font again after it.
void PrintHeads(ReportContext& ctx, double U) {
    Printer& p = ctx.print.printer;
    SetFont(ctx, 8, false);
    const int n = ColumnCount(ctx);
    for (int c = 0; c < n; ++c) PrintAt(p, kColumns[c].halfUnits * U / 2, kColumns[c].head1);
    p.print("");
    for (int c = 0; c < n; ++c)
        if (*kColumns[c].head2) PrintAt(p, kColumns[c].halfUnits * U / 2, kColumns[c].head2);
    p.print("");
    p.print("");
}

// The latest month with a current schedule, at any date, or the text that there is none.
Result<std::string> LastMonthLine(ReportContext& ctx) {
    auto last = GetScheduleDateBound(ctx.store.dbMain, "L", 0, ctx.clock);
    if (!last) return last.error();
    // The bound's month is checked for a schedule, so when that month has none the line reads that
    // no months are scheduled.
    auto scheduled = MonthHasSchedule(ctx.store.dbMain, last->year, last->month);
    if (!scheduled) return scheduled.error();
    if (!*scheduled) return std::string("No months have been scheduled");
    return "Last month scheduled is " + ctx.names.sMonthNamesUpper.at(static_cast<std::size_t>(last->month - 1)) +
           ", " + PlainNum(std::int64_t{last->year});
}

}  // namespace

std::string SummaryPeriodLine(const VacationSummaryContent& content) {
    // The year text keeps its leading blank: "SEPTEMBER" and " 2009" give "Data for SEPTEMBER,
    // 2009".
    if (content.monthMode) return "Data for " + content.monthText + ", " + content.yearText;
    return "Data for the year " + content.yearText;
}

Status PrintVacationSummary(ReportContext& ctx, const VacationSummaryContent& content) {
    PrintContext& pc = ctx.print;
    Printer& p = pc.printer;
    pc.bPrintAborted = false;
    SetPrinterMonochrome(pc);
    // A printer failure still returns Ok, because it is reported through bPrintAborted; the Status
    // carries only a database error.
    if (pc.bPrintAborted) return Ok();
    const std::string D = GeneralDateText(ctx.clock.now());
    GetPrinterFont(pc);
    if (pc.bPrintAborted) return Ok();

    int P = 1;
    const double H = RoundHalfEven(PrintableHeight(p));
    const double W = RoundHalfEven(PrintableWidth(p));
    // The unit is a tenth of the width, so W 7500 gives U 750.
    const double U = RoundHalfEven(W / 10);
    if (!p.documentOpen()) p.setDocumentName("Request tabulation " + SummaryPeriodLine(content));

    SetFont(ctx, 12, true);
    p.print("");
    if (PrinterStepFailed(pc)) return Ok();
    PrintCentred(p, W, ctx.store.generalSettings.sGroupName);
    PrintCentred(p, W, " Vacation, No Assignment, Not Available, Request no call");
    p.print("");
    if (PrinterStepFailed(pc)) return Ok();

    auto lastMonth = LastMonthLine(ctx);
    // Queried only after the title block is printed, so a database error leaves that block in the
    // job.
    if (!lastMonth) return lastMonth.error();
    SetFont(ctx, 10, false);
    const double left = 0.5 * U;
    PrintAt(p, left, SummaryPeriodLine(content), PrintEnd::NewLine);
    PrintAt(p, left, content.allPeople ? "All People" : "Active People ", PrintEnd::NewLine);
    PrintAt(p, left,
            content.scope == 1   ? "Scheduled months only"
            : content.scope == 2 ? "Unscheduled months only"
                                 : "Scheduled and unscheduled months",
            PrintEnd::NewLine);
    PrintAt(p, left, *lastMonth, PrintEnd::NewLine);
    PrintAt(p, left, "Printed " + D, PrintEnd::NewLine);
    p.print("");
    // The body line height, measured at 10 points regular. The page-break test and the footer
    // position use it even though the heads print at 8 points.
    const double L = RoundHalfEven(p.textHeight("W"));
    PrintHeads(ctx, U);
    if (PrinterStepFailed(pc)) return Ok();

    SetFont(ctx, 10, false);
    const int columns = ColumnCount(ctx);
    const auto rowCount = content.rows.size();
    for (std::size_t r = 0; r < rowCount; ++r) {
        const VacationSummaryRow& row = content.rows[r];
        std::string name = row.cells[kSummaryName];
        while (!name.empty() && RoundHalfEven(p.textWidth(name)) > 1.4 * U) DropLastCharacter(name);
        for (int c = 0; c < columns; ++c) {
            const Column& column = kColumns[c];
            PrintAt(p, column.halfUnits * U / 2, column.cell == kSummaryName ? name : row.cells[column.cell]);
        }
        p.print("");
        if (PrinterStepFailed(pc)) return Ok();
        // Breaks only when at least three rows follow this one and five more lines would pass the
        // bottom. Of 10 rows, a break can come after the 7th but not after the 8th, so a new page
        // never starts with fewer than three rows. With fewer than four rows there is never a
        // break.
        if (rowCount - r - 1 >= 3 && p.y() + 5 * L > H) {
            PrintFooter(p, W, H, L, kLegend + D + " Page " + PlainNum(std::int64_t{P}));
            if (PrinterStepFailed(pc)) return Ok();
            ++P;
            PrinterNewPage(pc);
            if (pc.bPrintAborted) return Ok();
            // Each new page opens with two blank lines and the heads again. The body font is set
            // back afterwards because PrintHeads leaves 8 points.
            p.print("");
            p.print("");
            PrintHeads(ctx, U);
            SetFont(ctx, 10, false);
            if (PrinterStepFailed(pc)) return Ok();
        }
    }
    SetFont(ctx, 10, false);
    // The final footer ends in " Page n " only when the printout has several pages.
    PrintFooter(p, W, H, L, kLegend + D + (P > 1 ? " Page " + PlainNum(std::int64_t{P}) + " " : std::string()));
    PrinterStepFailed(pc);
    return Ok();
}

}  // namespace veltrano
