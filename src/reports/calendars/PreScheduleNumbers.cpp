#include "reports/calendars/PreScheduleNumbers.h"

#include <cstdint>
#include <memory>

#include "common/BasicMath.h"
#include "common/DateTexts.h"
#include "common/NumberText.h"
#include "reports/ReportContext.h"
#include "reports/calendars/CalendarFrame.h"
#include "reports/calendars/CalendarPrinting.h"
#include "store/DataStore.h"

namespace veltrano {

namespace {

using namespace calendar_printing;

constexpr double kDetailsLeft = 36;
constexpr double kDetailsTop = 36;

// The entry size of this printout: the stored print size kept within 8..10.
int EntrySize(int nPrintFontSize) {
    if (nPrintFontSize >= 10) return 10;
    if (nPrintFontSize <= 8) return 8;
    return 9;
}

// Cuts `text` from its end until its rounded width in the report font at `size` is at most `limit`.
std::string FitToCell(ReportContext& ctx, double size, std::string text, double limit) {
    while (!text.empty() && RoundHalfEven(Measure(ctx, size, text)) > limit) DropLastCharacter(text);
    return text;
}

// The lines of a text split at its line feeds, each without the carriage return before it.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t lf = text.find('\n', from);
        std::string line = text.substr(from, lf == std::string::npos ? std::string::npos : lf - from);
        if (lf != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        if (lf == std::string::npos) return lines;
        from = lf + 1;
    }
}

const std::string* FirstHoliday(const MonthGeometry& month, int day) {
    for (int i = 1; i <= month.nHolidayCount && month.nHolidayDays.inBounds(i); ++i)
        if (month.nHolidayDays[i] == day) return &month.sHolidayNames[i];
    return nullptr;
}

// The grid page: frame, day lines, figure lines and footer. False when the printout stops.
bool PrintGridPage(ReportContext& ctx, const PreScheduleNumbers& numbers, int s, const std::string& printed) {
    PrintCalendarFrame(ctx, true);
    if (ctx.print.bPrintAborted) return false;

    const double limit = BasicInt(ctx.page.dCellWidth - 4);
    for (int d = 1; d <= numbers.month.nDaysInMonth; ++d) {
        std::string head = NumText(std::int64_t{d});
        if (const std::string* holiday = FirstHoliday(numbers.month, d)) head += "  " + *holiday;
        head = FitToCell(ctx, s, head, limit);
        if (!PlaceText(ctx, CalendarCellX(ctx, d), CalendarCellY(ctx, d, 0, s) - 4, s, head)) return false;
    }

    for (int d = 1; d <= numbers.month.nDaysInMonth; ++d) {
        if (static_cast<std::size_t>(d) >= numbers.dayLines.size()) break;
        const std::vector<std::string>& lines = numbers.dayLines[static_cast<std::size_t>(d)];
        // A day box holds six lines, the day line among them.
        for (std::size_t k = 1; k <= lines.size() && k <= 5; ++k) {
            const std::string line = FitToCell(ctx, s, lines[k - 1], limit);
            const int lineNo = static_cast<int>(k);
            if (!PlaceText(ctx, BasicInt(CalendarCellX(ctx, d)), BasicInt(CalendarCellY(ctx, d, lineNo, s)), s, line))
                return false;
        }
    }

    Printer& p = ctx.print.printer;
    const std::string footer = "PRINTED " + printed;
    SetFont(ctx, 10);
    const double y = BasicInt(ctx.page.dPageHeight) - (BasicInt(p.textHeight(footer)) + 1);
    const double x = BasicInt((ctx.page.dPageWidth - BasicInt(p.textWidth(footer) + 1)) / 2);
    return PlaceText(ctx, x, y, 10, footer);
}

// The details pages: title, "As of", an empty line and the details, a new page whenever the next
// line would pass the bottom margin.
void PrintDetailsPages(ReportContext& ctx, const PreScheduleNumbers& numbers, int s, const std::string& printed) {
    PrintContext& pc = ctx.print;
    Printer& p = pc.printer;
    PrinterNewPage(pc);
    if (pc.bPrintAborted) return;
    SetFont(ctx, 12);
    const std::string title =
        FitTitle(p, "", numbers.sGroupName, " Pre-schedule numbers/details", ctx.page.dPageWidth - kDetailsLeft);
    if (!PlaceText(ctx, kDetailsLeft, kDetailsTop, 12, title)) return;
    if (!PlaceText(ctx, kDetailsLeft, p.y(), 10, "As of " + printed)) return;
    if (!PlaceText(ctx, kDetailsLeft, p.y(), 10, "")) return;

    const double bottom = ctx.page.dPageHeight - kDetailsTop;
    double y = p.y();
    for (const std::string& line : SplitLines(numbers.txtDetails)) {
        SetFont(ctx, s);
        if (y + p.textHeight(line) > bottom) {
            PrinterNewPage(pc);
            if (pc.bPrintAborted) return;
            y = kDetailsTop;
        }
        if (!PlaceText(ctx, kDetailsLeft, y, s, line)) return;
        y = p.y();
    }
}

}  // namespace

CalendarPageValues PrintPreScheduleNumbers(PrintContext& pc, const NameTables& names, const Clock& clock,
                                           const PreScheduleNumbers& numbers) {
    pc.bPrintAborted = false;
    SetPrinterMonochrome(pc);
    if (pc.bPrintAborted) return {};

    const int s = EntrySize(numbers.nPrintFontSize);
    const std::string printed = GeneralDateText(clock.now());

    // The calendar frame reads the month, the group name and the print size from a store: this
    // one holds only what the numbers carry.
    auto store = std::make_unique<DataStore>();
    store->nWorkMonth = numbers.nWorkMonth;
    store->nWorkYear = numbers.nWorkYear;
    store->monthGeometry = numbers.month;
    store->generalSettings.sGroupName = numbers.sGroupName;
    store->generalSettings.nPrintFontSize = numbers.nPrintFontSize;
    ReportContext ctx{pc, *store, names, clock};
    ctx.nPreScheduleMode = 2;
    ctx.bPreSchedulePassed = numbers.bPreSchedulePassed;

    CalendarPageValues& g = ctx.page;
    g.nCalendarWeekRows = CalendarWeekRows(numbers.month.nFirstWeekday, numbers.month.nDaysInMonth);
    Printer& p = pc.printer;
    if (!p.documentOpen())
        p.setDocumentName("Pre-schedule numbers " +
                          names.sMonthNames.at(static_cast<std::size_t>(numbers.nWorkMonth - 1)) + " " +
                          std::to_string(numbers.nWorkYear));
    p.setScaleToPoints();
    if (PrinterStepFailed(pc)) return {};
    const auto height = p.printableHeight();
    if (PrinterStepFailed(pc) || !height) return {};
    const auto width = p.printableWidth();
    if (PrinterStepFailed(pc) || !width) return {};
    g.dPageHeight = *height;
    g.dPageWidth = *width;
    g.nGridLeft = 24;
    g.nGridTop = 2 * (s + 2) + 96;
    g.dCellWidth = (g.dPageWidth - 48) / 7;
    g.dCellHeight = (g.dPageHeight - 132 - 2 * (s + 2)) / g.nCalendarWeekRows;

    if (PrintGridPage(ctx, numbers, s, printed) && !numbers.bPreSchedulePassed)
        PrintDetailsPages(ctx, numbers, s, printed);
    return g;
}

}  // namespace veltrano
