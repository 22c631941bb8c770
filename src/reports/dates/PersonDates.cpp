/*
 * Prints one person's request dates for one kind and one year from rows the window already built.
 * PersonDatesTitle joins the isolated name to the ID, the kind and the year. PrintPersonDates lays
 * out the group name, that title, three column heads and twelve month rows. A failure check
 * follows each printer step and returns at once, with the flag in ctx.print left for the caller. A
 * page breaks between months and ends in a footer carrying the title and the start time.
 */
#include "reports/dates/PersonDates.h"

#include <cstdint>

#include "common/BasicMath.h"
#include "common/DateTexts.h"
#include "common/NumberText.h"
#include "common/TextColumns.h"
#include "reports/ReportContext.h"
#include "reports/dates/DatesPrinting.h"
#include "store/DataStore.h"

namespace veltrano {

using namespace dates_printing;

namespace {

// The person's name on the title line, empty when there is none.
std::string TitleName(const PersonDatesContent& content) {
    return content.hasPerson ? content.personName : std::string();
}

// What follows the person's name on the title line.
std::string TitleAfterName(const PersonDatesContent& content) {
    std::string after;
    // The year text keeps its own leading blank, so kind "Vacation" and year " 2010" end the line
    // in "Vacation    2010", with four blanks between them.
    if (content.hasPerson) after = " ID# " + PlainNum(std::int64_t{content.personId}) + "  ";
    return after + content.kindName + "   " + content.yearText;
}

}  // namespace

std::string PersonDatesTitle(const PersonDatesContent& content) {
    return IsolatedNameUtf8(TitleName(content)) + TitleAfterName(content);
}

void PrintPersonDates(ReportContext& ctx, const PersonDatesContent& content) {
    PrintContext& pc = ctx.print;
    Printer& p = pc.printer;
    pc.bPrintAborted = false;
    SetPrinterMonochrome(pc);
    if (pc.bPrintAborted) return;
    const std::string dateText = GeneralDateText(ctx.clock.now());
    GetPrinterFont(pc);
    if (pc.bPrintAborted) return;

    int page = 1;
    const double H = RoundHalfEven(PrintableHeight(p));
    const double W = RoundHalfEven(PrintableWidth(p));
    // The column unit is an eighth of the width, rounded half to even, so W 7500 gives U 938. The
    // three columns start at 0.5, 1.5 and 2.7 units.
    const double U = RoundHalfEven(W / 8);
    // The name is set only while no document is open, so a printout added to an open job keeps
    // that job's name.
    if (!p.documentOpen()) p.setDocumentName("Request dates " + TitleName(content) + TitleAfterName(content));

    SetFont(ctx, 12, true);
    p.print("");
    if (PrinterStepFailed(pc)) return;
    PrintCentred(p, W, ctx.store.generalSettings.sGroupName);
    p.print("");
    const std::string title = PersonDatesTitle(content);
    PrintCentred(p, W, title);
    for (int i = 0; i < 3; ++i) p.print("");
    if (PrinterStepFailed(pc)) return;

    SetFont(ctx, 10, true);
    PrintAt(p, 0.5 * U, "Month");
    PrintAt(p, 1.5 * U, "Status");
    PrintAt(p, 2.7 * U, content.kindName + " dates", PrintEnd::NewLine);
    p.print("");
    p.print("");
    SetFont(ctx, 10, false);
    // The line height of the 10-point regular body font, measured after that font is set; both the
    // page-break test and the footer's top at H - L - 1 use it.
    const double L = RoundHalfEven(p.textHeight("W"));
    if (PrinterStepFailed(pc)) return;

    for (int m = 1; m <= 12; ++m) {
        const PersonDatesRow& row = content.rows[static_cast<std::size_t>(m - 1)];
        SetFont(ctx, 10, false);
        PrintAt(p, 0.5 * U, row.month);
        PrintAt(p, 1.5 * U, row.status);
        // A month of many single days wraps under its first line rather than run off the sheet.
        PrintWrapped(p, 2.7 * U, row.days, W - 2.7 * U);
        p.print("");
        if (PrinterStepFailed(pc)) return;
        // Breaks when five more lines would pass the bottom, which leaves room for a row and the
        // footer. December never breaks, so every new page gets at least one month, and every
        // footer written here carries " Page n".
        if (m < 12 && p.y() + 5 * L > H) {
            PrintFooter(
                p, W, H, L,
                FitTitle(p, "", TitleName(content),
                         TitleAfterName(content) + "   " + dateText + " Page " + PlainNum(std::int64_t{page}), W));
            if (PrinterStepFailed(pc)) return;
            ++page;
            PrinterNewPage(pc);
            if (pc.bPrintAborted) return;
        }
    }
    SetFont(ctx, 10, false);
    // A long name gives way to the date and the page number, which always show whole.
    PrintFooter(p, W, H, L,
                FitTitle(p, "", TitleName(content),
                         TitleAfterName(content) + "   " + dateText +
                             (page > 1 ? " Page " + PlainNum(std::int64_t{page}) : std::string()),
                         W));
    // The last step, so only the flag it may set matters to the caller.
    PrinterStepFailed(pc);
}

}  // namespace veltrano
