/*
 * Prints the taken-over-eligible statistics report: a centred title block, a legend of call-type
 * groups when equalizing by groups, then for each person with eligible days a block of a name,
 * eight day-column heads, and the rows and combined lines from statistics_report.
 * PrintCallStatistics first copies the chosen scope's arrays into the Report. It then measures the
 * page and fixes the margins, the footer position and the bottom limit. Next it walks the people,
 * breaking pages through Report's pageBreak and rowCheck, which put the footer on each finished
 * page. Each printer step is followed by a failure check that ends the report with Ok; only a
 * database error is returned.
 */
#include "reports/statistics/CallStatistics.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/BasicMath.h"
#include "common/DateTexts.h"
#include "common/NumberText.h"
#include "common/Utf8Text.h"
#include "reports/ReportContext.h"
#include "reports/printer/TextFit.h"
#include "reports/statistics/StatisticsReport.h"
#include "store/DataStore.h"
#include "store/db/SqlDates.h"
#include "store/schedule/ScheduleRows.h"
#include "store/setup/CallTypeGroups.h"
#include "store/setup/CallTypes.h"
#include "store/setup/People.h"
#include "store/statistics/StatisticsLoad.h"

namespace veltrano {

namespace statistics_report {

// Each font change sets the name from sPrinterFontName as well as the size, so every size switch
// stays in the printer font the caller chose.
void Report::setFont(double size) {
    Printer& printer = ctx.print.printer;
    printer.setFontName(ctx.print.sPrinterFontName);
    printer.setFontSize(size);
}

void Report::print(std::string_view text, PrintEnd end) {
    ctx.print.printer.print(text, end);
}

void Report::endLine() {
    ctx.print.printer.print("", PrintEnd::NewLine);
}

// Cuts a name to the whole-number part of one column's width, the ninth of the space between the
// margins set in PrintCallStatistics.
std::string Report::fitName(std::string name) {
    return FitToColumn(ctx.print.printer, std::move(name), BasicInt(columnWidth));
}

// Prints at the fixed footerX/footerY, which were centred once with the first page's number, so a
// page number with more digits is not re-centred.
void Report::printFooter() {
    Printer& printer = ctx.print.printer;
    setFont(8);
    printer.setX(footerX);
    printer.setY(footerY);
    printer.print(footerText + NumText(std::int64_t{printer.pageNumber()}), PrintEnd::NewLine);
}

bool Report::printerFailed() {
    return PrinterStepFailed(ctx.print);
}

// Closes the page with its footer and starts the next one with its first line at the whole number
// of H/30; false after a printer failure or an aborted new page, which callers take as the end of
// the report.
bool Report::pageBreak() {
    printFooter();
    if (printerFailed()) return false;
    PrinterNewPage(ctx.print);
    if (ctx.print.bPrintAborted) return false;
    setFont(8);
    ctx.print.printer.setY(BasicInt(H / 30));
    return true;
}

// Before a row: false on a printer failure; once y has reached bottomLimit, it breaks the page and
// answers as pageBreak does.
bool Report::rowCheck() {
    if (printerFailed()) return false;
    if (ctx.print.printer.y() >= bottomLimit) return pageBreak();
    return true;
}

}  // namespace statistics_report

namespace {

using statistics_report::Report;

// Heads for day indexes 1 to 8 of the statistics; index 0 is unused, as is day 0 of dReportStats.
constexpr const char* kHeads[9] = {"",           "  HOL T/E ", "  SUN T/E ", "  MON T/E ", "  TUE T/E ",
                                   "  WED T/E ", "  THU T/E ", "  FRI T/E ", "  SAT T/E "};

// An index out of range gives a value-initialised T (0 or an empty string), so a list shorter than
// P or N prints blanks instead of failing.
template <typename T>
T At(const Array1<T>& a, long i) {
    return a.inBounds(i) ? a[i] : T{};
}

// Step 2: the copies of the scope's statistics and lists.
void CopyScope(Report& r, int scope, int period) {
    const DataStore& ds = r.ctx.store;
    const bool active = scope == kScopeActive;
    const StatisticsArray& stats = active ? (period == kPeriodMonth ? ds.dMonthStatsActive : ds.dCumStatsActive)
                                          : (period == kPeriodMonth ? ds.dMonthStatsAll : ds.dCumStatsAll);
    const Array1<std::string>& personNames = active ? ds.sActivePersonNames : ds.sPersonNames;
    const Array1<int>& callTypeIds = active ? ds.nActiveCallTypeIDs : ds.nCallTypeIDs;
    const Array1<std::string>& callTypeNames = active ? ds.sActiveCallTypeNames : ds.sCallTypeNames;
    // Negative counts become 0, so the redims below get non-negative upper bounds and the loops do
    // not run.
    r.P = std::max(0, active ? ds.nActivePeopleCount : ds.nPeopleCount);
    r.N = std::max(0, active ? ds.nActiveCallTypeCount : ds.nCallTypeCount);
    r.nEqualizeByGroups = ds.generalSettings.nEqualizeByGroups;
    r.byGroups = r.nEqualizeByGroups == 1;
    const int groupCount = r.byGroups ? std::max(0, ds.generalSettings.nGroupCount) : 0;

    // Call-type indexes start at -groupCount: the negative indexes are kept for the groups, call
    // types sit at 1..N, and 0 is never filled. For example, 3 groups and 5 call types give -3..5.
    // Everything starts at 0.0, so an entry missing from the source reads as zero.
    r.dReportStats.redim({Bounds{0, r.P}, Bounds{-groupCount, r.N}, Bounds{0, 8}, Bounds{0, 1}}, 0.0);
    r.sReportPersonNames.redim({Bounds{0, r.P}});
    for (int p = 1; p <= r.P; ++p) {
        r.sReportPersonNames[p] = At(personNames, p);
        for (int c = -groupCount; c <= r.N; ++c) {
            if (c == 0) continue;
            for (int d = 1; d <= 8; ++d)
                for (int k = 0; k <= 1; ++k)
                    if (stats.inBounds(p, c, d, k)) r.dReportStats(p, c, d, k) = stats(p, c, d, k);
        }
    }
    // Ids, names and equalization codes are copied per index, so nEqualCodes is read at the
    // scope's own call-type positions.
    r.nReportCallTypeIDs.redim({Bounds{0, r.N}});
    r.sReportCallTypeNames.redim({Bounds{0, r.N}});
    r.nReportEqualCodes.redim({Bounds{0, r.N}});
    for (int c = 1; c <= r.N; ++c) {
        r.nReportCallTypeIDs[c] = At(callTypeIds, c);
        r.sReportCallTypeNames[c] = At(callTypeNames, c);
        r.nReportEqualCodes[c] = At(ds.nEqualCodes, c);
    }
}

// Prints `text` centred at y in the report font at `size` and ends the line; its height.
double PrintCentred(Report& r, double size, double y, const std::string& whole) {
    Printer& printer = r.ctx.print.printer;
    r.setFont(size);
    // A line wider than the page (a long group name) is cut at its end, so that it neither starts
    // left of the margin nor ends past the edge.
    const std::string text = FitToWidth(printer, whole, r.W);
    const double width = printer.textWidth(text);
    const double height = printer.textHeight(text);
    // Centres on the whole-number leftover: with W 612 and a 200-point line, int(412)/2 puts x at
    // 206.
    printer.setX(BasicInt(r.W - width) / 2);
    printer.setY(y);
    printer.print(text, PrintEnd::NewLine);
    return height;
}

// Step 12: every group with its members' names, wrapping at the right edge to the second zone.
void PrintGroupsLegend(Report& r, double scopeLineHeight) {
    const DataStore& ds = r.ctx.store;
    Printer& printer = r.ctx.print.printer;
    const Array2<int>& groups = ds.nCallTypeGroups;
    // The group table keeps the group count at (0,0), each group's number at (0,g), its member
    // count at (-1,g) and member call-type indexes at (m,g). Each loop stops at the first cell out
    // of bounds.
    const int count = groups.inBounds(0, 0) ? groups(0, 0) : 0;
    r.setFont(8);
    for (int g = 1; g <= count && groups.inBounds(0, g); ++g) {
        printer.setX(r.leftMargin);
        printer.print("GROUP" + NumText(std::int64_t{groups(0, g)}), PrintEnd::NextZone);
        const int members = groups.inBounds(-1, g) ? groups(-1, g) : 0;
        for (int m = 1; m <= members && groups.inBounds(m, g); ++m) {
            const std::string name = At(ds.sCallTypeNames, groups(m, g));
            // A name that would pass the page width starts a new line and skips the first zone, so
            // wrapped names line up under the members and not under the GROUP label.
            if (printer.x() + printer.textWidth(name) > r.W) {
                printer.print("", PrintEnd::NewLine);
                printer.print("", PrintEnd::NextZone);
            }
            printer.print(name, PrintEnd::NextZone);
        }
        printer.print("", PrintEnd::NewLine);
    }
    // y is rounded (halves to even), and two scope-line heights are left before the first person
    // block.
    printer.setY(RoundHalfEven(printer.y()) + 2 * scopeLineHeight);
}

// Whether a later person than `p` gets a block.
bool LaterPersonPrinted(const Report& r, int p) {
    // Used after a block to tell whether it was the last one printed, so the last page gets its
    // footer and no page break.
    for (int q = p + 1; q <= r.P; ++q)
        for (int c = 1; c <= r.N; ++c)
            if (HasEligibleDays(r, q, c)) return true;
    return false;
}

bool PersonPrinted(const Report& r, int p) {
    for (int c = 1; c <= r.N; ++c)
        if (HasEligibleDays(r, p, c)) return true;
    return false;
}

std::string DocumentName(const ReportContext& ctx, int period) {
    const DataStore& ds = ctx.store;
    if (period == kPeriodCumulative) return "Cumulative Statistics";
    return "Statistics " + ctx.names.sMonthNames.at(static_cast<std::size_t>(ds.nWorkMonth - 1)) + " " +
           PlainNum(std::int64_t{ds.nWorkYear});
}

}  // namespace

Status PrintCallStatistics(ReportContext& ctx, int scope, int period) {
    PrintContext& pc = ctx.print;
    Printer& printer = pc.printer;
    DataStore& ds = ctx.store;

    pc.bPrintAborted = false;
    SetPrinterMonochrome(pc);
    // A failed monochrome switch has already set the abort flag; the report prints nothing and
    // returns Ok.
    if (pc.bPrintAborted) return Ok();

    Report r(ctx);
    CopyScope(r, scope, period);

    // Inside an open document, such as the accepted schedule's job, the document keeps its name;
    // only a report started alone names it.
    if (!printer.documentOpen()) printer.setDocumentName(DocumentName(ctx, period));
    printer.setScaleToPoints();
    if (PrinterStepFailed(pc)) return Ok();
    auto height = printer.printableHeight();
    // A missing printable height or width also ends the report, since every position below is
    // derived from them.
    if (PrinterStepFailed(pc) || !height) return Ok();
    auto width = printer.printableWidth();
    if (PrinterStepFailed(pc) || !width) return Ok();
    r.H = ctx.page.dPageHeight = *height;
    r.W = ctx.page.dPageWidth = *width;

    // Margins are a thirtieth of the width, the left rounded and the right cut; with W 612 both
    // are 20. firstLine is int(H/50), 15 for H 792. columnWidth splits the rest into nine columns,
    // about 63.6 here.
    r.leftMargin = static_cast<int>(RoundHalfEven(BasicInt(r.W) / 30));
    r.rightMargin = static_cast<int>(BasicInt(r.W / 30));
    r.firstLine = static_cast<int>(BasicInt(r.H / 50));
    r.columnWidth = (r.W - r.leftMargin - r.rightMargin) / 9;

    const std::string today = ShortDateText(ctx.clock.today());
    if (period == kPeriodMonth) {
        r.footerText = "MVTS " + ctx.names.sMonthNames.at(static_cast<std::size_t>(ds.nWorkMonth - 1)) + " " +
                       PlainNum(std::int64_t{ds.nWorkYear}) + "  Printed " + today + " PAGE ";
    } else {
        r.footerText = "CVTS " + today + " PAGE ";
    }

    r.setFont(8);
    // The footer is measured once with the first page's number. With H 792 and a footer height of
    // 10, footerY is 781 and rows stop at bottomLimit 762.
    const std::string firstFooter = r.footerText + NumText(std::int64_t{printer.pageNumber()});
    const double footerWidth = printer.textWidth(firstFooter);
    const double footerHeight = printer.textHeight(firstFooter);
    r.footerX = static_cast<int>(BasicInt((r.W - footerWidth) / 2));
    r.footerY = static_cast<int>(BasicInt(r.H - footerHeight - 1));
    r.bottomLimit = static_cast<int>(BasicInt(r.H - 3 * footerHeight));

    // The group name, guarded like the set-up steps.
    const std::string& groupName = ds.generalSettings.sGroupName;
    const double groupNameHeight = PrintCentred(r, 14, r.firstLine, groupName);
    if (PrinterStepFailed(pc)) return Ok();
    // Each title line moves y down by a whole number of points: 1.25 times the group name's
    // height, then 1.2 times the title's and the legend line's.
    double line = r.firstLine + BasicInt(1.25 * groupNameHeight);

    std::string title;
    if (period == kPeriodCumulative) {
        // Done before the title is built, since the title names the month SetMonthToLastSchedule
        // leaves in nWorkMonth; its database error ends the report.
        VELTRANO_TRY(SetMonthToLastSchedule(ds, 0, ctx.clock));
        title = "CUMULATIVE VELTRANO STATISTICS  THROUGH SCHEDULE OF " +
                ctx.names.sMonthNamesUpper.at(static_cast<std::size_t>(ds.nWorkMonth - 1)) +
                NumText(std::int64_t{ds.nWorkYear}) + "  ";
    } else {
        title = ctx.names.sMonthNamesUpper.at(static_cast<std::size_t>(ds.nWorkMonth - 1)) + "," +
                NumText(std::int64_t{ds.nWorkYear}) + " VELTRANO STATISTICS  ";
    }
    line += BasicInt(1.2 * PrintCentred(r, 12, line, title));
    line += BasicInt(1.2 * PrintCentred(r, 8, line, "T/E = NUMBER OF CALLS TAKEN / NUMBER OF TIMES ELIGIBLE FOR CALL"));
    const double scopeLineHeight =
        PrintCentred(r, 8, line,
                     scope == kScopeActive ? "ACTIVE CALL TYPES AND ACTIVE PEOPLE"
                                           : "ACTIVE AND INACTIVE CALL TYPES, ACTIVE AND INACTIVE PEOPLE");
    line += BasicInt(2 * scopeLineHeight);
    printer.setY(line);
    if (r.byGroups) PrintGroupsLegend(r, scopeLineHeight);

    for (int p = 1; p <= r.P; ++p) {
        // A person with no eligible days in any call type gets no block.
        if (!PersonPrinted(r, p)) continue;
        const double blockTop = printer.y();
        r.setFont(10);
        printer.setX(r.leftMargin);
        // The name is cut to the width right of the left margin at size 10; the heads follow at
        // size 8.
        printer.print(FitToWidth(printer, "  " + r.sReportPersonNames[p], r.W - r.leftMargin), PrintEnd::NewLine);
        r.setFont(8);
        for (int n = 1; n <= 8; ++n) {
            printer.setX(r.columnX(n));
            printer.print(kHeads[n], PrintEnd::StayOnLine);
        }
        r.endLine();
        const double headsBottom = printer.y();

        // A false from either row printer ends the report with Ok.
        if (!statistics_report::PrintPersonRows(r, p)) return Ok();
        if (!statistics_report::PrintCombinedLines(r, p)) return Ok();

        r.endLine();
        r.endLine();
        if (r.printerFailed()) return Ok();
        // After the last printed block, the footer closes the page and no new page is started, so
        // whatever the caller prints next decides what follows.
        if (!LaterPersonPrinted(r, p)) {
            r.printFooter();
            r.printerFailed();
            return Ok();
        }
        // A new page starts when the room left above bottomLimit is under twice the height of the
        // name and heads just printed: with a 25-point heading, less than 50 points left breaks
        // the page.
        if (r.bottomLimit - printer.y() < 2 * (headsBottom - blockTop) && !r.pageBreak()) return Ok();
    }
    // A failure after the last row check (or with no block at all) is shown here, once.
    r.printerFailed();
    return Ok();
}

namespace {

// Loads everyone's lists and codes, `load` for the statistics, and the group table.
Status LoadAllScope(DataStore& ds, Status (*load)(DataStore&)) {
    // The call-type list is loaded before the equalization codes and the statistics, and the group
    // table is built last from what was loaded.
    VELTRANO_TRY(LoadAllPeople(ds));
    VELTRANO_TRY(LoadCallTypeList(ds));
    VELTRANO_TRY(LoadEqualCodes(ds));
    VELTRANO_TRY(load(ds));
    return BuildCallTypeGroups(ds);
}

}  // namespace

PrintItem AllCumulativeStatisticsItem(ReportContext& ctx) {
    // The item keeps a reference to ctx, which must outlive the print request that runs it.
    return [&ctx]() -> Status {
        VELTRANO_TRY(LoadAllScope(ctx.store, [](DataStore& ds) { return LoadAllCumulativeStats(ds); }));
        return PrintCallStatistics(ctx, kScopeAll, kPeriodCumulative);
    };
}

PrintItem AllMonthStatisticsItem(ReportContext& ctx) {
    return [&ctx]() -> Status {
        VELTRANO_TRY(LoadAllScope(ctx.store, [](DataStore& ds) { return LoadAllMonthStats(ds, 1); }));
        return PrintCallStatistics(ctx, kScopeAll, kPeriodMonth);
    };
}

Status PrintAllCumulativeStatistics(ReportContext& ctx) {
    const PrintItem items[] = {AllCumulativeStatisticsItem(ctx)};
    return RunPrintRequest(ctx.print, items, true);
}

Result<bool> PrintAllMonthStatistics(ReportContext& ctx) {
    DataStore& ds = ctx.store;
    // A counted schedule suffices; otherwise an excluded one is looked for, and with neither the
    // answer is false and nothing is printed. A database error from either look-up is returned.
    auto counted = MonthHasSchedule(ds.dbMain, ds.nWorkYear, ds.nWorkMonth);
    if (!counted) return counted.error();
    if (!*counted) {
        auto excluded = MonthHasExcludedSchedule(ds.dbMain, ds.nWorkYear, ds.nWorkMonth);
        if (!excluded) return excluded.error();
        if (!*excluded) return false;
    }
    const PrintItem items[] = {AllMonthStatisticsItem(ctx)};
    VELTRANO_TRY(RunPrintRequest(ctx.print, items, true));
    return true;
}

std::vector<PrintItem> AcceptedScheduleStatisticsItems(ReportContext& ctx) {
    // The month item comes first because the cumulative report moves nWorkMonth to the last
    // schedule, and the month report's title and footer read nWorkMonth. Only the first item
    // reloads the call-type list and group table; the second uses what it left.
    return {[&ctx]() -> Status {
                VELTRANO_TRY(LoadCallTypeList(ctx.store));
                VELTRANO_TRY(BuildCallTypeGroups(ctx.store));
                return PrintCallStatistics(ctx, kScopeActive, kPeriodMonth);
            },
            [&ctx]() -> Status { return PrintCallStatistics(ctx, kScopeActive, kPeriodCumulative); }};
}

}  // namespace veltrano
