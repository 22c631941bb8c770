#include "reports/calendars/MonthlyCalendars.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/BasicMath.h"
#include "common/DateTexts.h"
#include "common/NumberText.h"
#include "common/Utf8Text.h"
#include "reports/ReportContext.h"
#include "reports/calendars/CalendarEntries.h"
#include "reports/calendars/CalendarFrame.h"
#include "reports/calendars/CalendarPrinting.h"
#include "store/DataStore.h"
#include "store/setup/CallTypeGroups.h"
#include "store/setup/CallTypes.h"
#include "store/setup/People.h"

namespace veltrano {

namespace {

using namespace calendar_printing;

constexpr double kAppendedTextSize = 8;
constexpr double kAppendedLineHeight = 11;

// The name of the month's first holiday on `day`, or nothing.
const std::string* MonthHoliday(const MonthGeometry& month, int day) {
    for (int i = 1; i <= month.nHolidayCount && month.nHolidayDays.inBounds(i); ++i)
        if (month.nHolidayDays[i] == day) return &month.sHolidayNames[i];
    return nullptr;
}

// The most entries that one day holds: the longest run of one day in the list.
int MaxDayEntries(const std::vector<CalendarEntry>& entries) {
    int best = 0;
    int run = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        run = i > 0 && entries[i].day == entries[i - 1].day ? run + 1 : 1;
        best = std::max(best, run);
    }
    return best;
}

// How many lines the appended text takes: its printed width over the line's width, rounded up.
// Every line holds at least one character, so the count never exceeds the characters.
int AppendedLineCount(ReportContext& ctx, const std::string (&texts)[4]) {
    double width = 0;
    std::size_t characters = 0;
    for (const std::string& t : texts) {
        if (t.empty()) continue;
        width += BasicInt(Measure(ctx, kAppendedTextSize, t));
        characters += CharacterCount(t);
    }
    if (width <= 0) return 0;
    const double room = ctx.page.dPageWidth - 48;
    const double lines = room > 0 ? std::ceil(width / room) : static_cast<double>(characters);
    return static_cast<int>(std::min(lines, static_cast<double>(characters)));
}

// The day head: the number, and the holiday's name where the day shows one.
std::string DayHead(const ReportContext& ctx, bool bPreSchedule, int day, const CalendarEntry* firstEntry) {
    const MonthGeometry& month = ctx.store.monthGeometry;
    std::string head = NumText(std::int64_t{day});
    const std::string* holiday = MonthHoliday(month, day);
    if (bPreSchedule || !firstEntry) {
        if (holiday) head += "  " + *holiday;
    } else if (firstEntry->holiday == 1) {
        // The assignments carry the holiday even when the month's list no longer has it.
        head += "  " + (holiday ? *holiday : std::string("HOLIDAY"));
    }
    return head;
}

// Prints the appended text under the grid, cut into lines that fit between the margins; the first
// line stands 26 + 11 x a points above the bottom.
bool PrintAppendedText(ReportContext& ctx, const std::string& text, int a) {
    const CalendarPageValues& g = ctx.page;
    const double room = g.dPageWidth - 2 * g.nGridLeft;
    std::string_view rest = text;
    int n = a;
    SetFont(ctx, kAppendedTextSize);
    while (!rest.empty()) {
        std::size_t len = rest.size();
        const std::size_t first = CharacterLength(rest, 0);
        // The longest beginning that fits, found by dropping one character at a time from its end
        // (the cut may fall inside a word); at least one character, so that the text always ends.
        while (len > first && BasicInt(ctx.print.printer.textWidth(rest.substr(0, len))) > room)
            len = std::max(first, PreviousCharacterStart(rest, len));
        if (!PlaceText(ctx, g.nGridLeft, BasicInt(g.dPageHeight - 26 - kAppendedLineHeight * n), kAppendedTextSize,
                       rest.substr(0, len)))
            return false;
        rest.remove_prefix(len);
        --n;
    }
    return true;
}

std::string DocumentName(const ReportContext& ctx, bool bPreSchedule) {
    const DataStore& store = ctx.store;
    return std::string(bPreSchedule ? "Pre-schedule " : "Calendar ") +
           ctx.names.sMonthNames.at(static_cast<std::size_t>(store.nWorkMonth - 1)) + " " +
           std::to_string(store.nWorkYear);
}

}  // namespace

Status PrintCalendar(ReportContext& ctx, bool bPreSchedule, std::optional<int> nCalendarNumber) {
    PrintContext& pc = ctx.print;
    Printer& printer = pc.printer;
    DataStore& store = ctx.store;
    const GeneralSettings& settings = store.generalSettings;
    const MonthGeometry& month = store.monthGeometry;
    CalendarPageValues& g = ctx.page;

    pc.bPrintAborted = false;
    SetPrinterMonochrome(pc);
    if (pc.bPrintAborted) return Ok();
    const int s = settings.nPrintFontSize;
    VELTRANO_TRY(LoadAllPeople(store));
    VELTRANO_TRY(LoadCallTypeList(store));
    g.nCalendarWeekRows = CalendarWeekRows(month.nFirstWeekday, month.nDaysInMonth);

    if (!printer.documentOpen()) printer.setDocumentName(DocumentName(ctx, bPreSchedule));
    printer.setScaleToPoints();
    if (PrinterStepFailed(pc)) return Ok();
    auto height = printer.printableHeight();
    if (PrinterStepFailed(pc) || !height) return Ok();
    g.dPageHeight = *height;
    auto width = printer.printableWidth();
    if (PrinterStepFailed(pc) || !width) return Ok();
    g.dPageWidth = *width;

    const std::string texts[4] = {settings.sAppendText1, settings.sAppendText2, settings.sAppendText3,
                                  settings.sAppendText4};
    int a = 0;
    if (ctx.nAppendedTextMode != 0) {
        a = AppendedLineCount(ctx, texts);
        if (PrinterStepFailed(pc)) return Ok();
    }

    const int rows = g.nCalendarWeekRows;
    g.nGridLeft = 24;
    g.nGridTop = 96;
    g.dCellWidth = (g.dPageWidth - 48) / 7;
    g.dCellHeight = a != 0 ? (g.dPageHeight - 132 - 11.0 * a) / rows : (g.dPageHeight - 122) / rows;

    const std::vector<CalendarEntry>& entries = ctx.nCalendarEntries;
    ctx.nMaxDayEntries = MaxDayEntries(entries);
    // A cell too small for one entry line still prints one line per page, so that the page count
    // can be formed and every entry is printed.
    ctx.nCalendarCellLines = std::max(1, static_cast<int>(BasicInt((g.dCellHeight - 7 - s) / (s + 1))));
    ctx.nCalendarPageCount = std::max(1, (ctx.nMaxDayEntries + ctx.nCalendarCellLines - 1) / ctx.nCalendarCellLines);
    const int lines = ctx.nCalendarCellLines;
    const int pages = ctx.nCalendarPageCount;

    if (!bPreSchedule && entries.empty()) return Ok();

    // Each entry's position within its day (1 for the day's first), and each day's first entry.
    std::vector<int> position(entries.size());
    std::vector<const CalendarEntry*> firstOfDay(static_cast<std::size_t>(std::max(month.nDaysInMonth, 0)) + 1,
                                                 nullptr);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        position[i] = i > 0 && entries[i].day == entries[i - 1].day ? position[i - 1] + 1 : 1;
        const int day = entries[i].day;
        if (day >= 1 && day <= month.nDaysInMonth && !firstOfDay[static_cast<std::size_t>(day)])
            firstOfDay[static_cast<std::size_t>(day)] = &entries[i];
    }

    std::string appended;
    for (const std::string& t : texts) appended += t;
    const std::string monthName = ctx.names.sMonthNames.at(static_cast<std::size_t>(store.nWorkMonth - 1));
    const std::string year = std::to_string(store.nWorkYear);
    const std::string today = ShortDateText(ctx.clock.today());
    const std::string footer = (nCalendarNumber ? "Calendar " + PlainNum(std::int64_t{*nCalendarNumber}) + "  " +
                                                      monthName + " " + year + " Printed "
                                                : monthName + " " + year + "  Printed ") +
                               today + "  Created " + GeneralDateText(ctx.dtCalendarStamp);
    const double cellRoom = BasicInt(g.dCellWidth - 4);

    for (int p = 1; p <= pages; ++p) {
        // The page label stands at the top right; the title keeps two blanks clear of it.
        std::string label;
        double labelX = 0;
        std::optional<double> titleEnd;
        if (pages > 1) {
            label = "PAGE " + NumText(std::int64_t{p}) + " OF " + NumText(std::int64_t{pages});
            labelX = g.dPageWidth - Measure(ctx, 12, label) - 24;
            titleEnd = labelX - Measure(ctx, 12, "  ");
        }
        PrintCalendarFrame(ctx, bPreSchedule, titleEnd);
        if (pc.bPrintAborted) return Ok();

        if (!label.empty() && !PlaceText(ctx, labelX, 0, 12, label)) return Ok();

        for (int day = 1; day <= month.nDaysInMonth; ++day) {
            std::string head = DayHead(ctx, bPreSchedule, day, firstOfDay[static_cast<std::size_t>(day)]);
            SetFont(ctx, s);
            while (!head.empty() && RoundHalfEven(printer.textWidth(head)) > cellRoom) DropLastCharacter(head);
            if (!PlaceText(ctx, CalendarCellX(ctx, day), CalendarCellY(ctx, day, 0, s) - 4, s, head)) return Ok();
        }

        for (int line = 1; line <= lines; ++line) {
            const int wanted = (p - 1) * lines + line;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                if (position[i] != wanted) continue;
                const CalendarEntry& e = entries[i];
                const std::string text = FitCalendarCellText(ctx, e.entryType, e.PersonID, s);
                if (!PlaceText(ctx, BasicInt(CalendarCellX(ctx, e.day)), BasicInt(CalendarCellY(ctx, e.day, line, s)),
                               s, text))
                    return Ok();
            }
        }

        if (ctx.nAppendedTextMode == 1 && !PrintAppendedText(ctx, appended, a)) return Ok();

        SetFont(ctx, 10);
        const double h = printer.textHeight("PRINTED " + today);
        const double w = printer.textWidth(footer);
        if (PrinterStepFailed(pc)) return Ok();
        const double y = BasicInt(g.dPageHeight) - (BasicInt(h) + 4);
        if (!PlaceText(ctx, BasicInt((g.dPageWidth - BasicInt(w + 4)) / 2), y, 10, footer)) return Ok();

        if (p < pages) {
            PrinterNewPage(pc);
            if (pc.bPrintAborted) return Ok();
        }
    }
    return Ok();
}

Status PrintCalendars(ReportContext& ctx) {
    PrintContext& pc = ctx.print;
    pc.bPrintAborted = false;
    VELTRANO_TRY(EnsureCalendarFormats(ctx.store));
    auto first = GetFirstPrintedCalendar(ctx.store);
    if (!first) return first.error();
    auto last = GetLastPrintedCalendar(ctx.store);
    if (!last) return last.error();

    bool printed = false;
    for (int n = *first; n <= *last && !pc.bPrintAborted; ++n) {
        VELTRANO_TRY(LoadCalendarEntries(ctx, n));
        if (ctx.nCalendarEntries.empty()) continue;  // an empty calendar gets no page
        if (printed) {
            PrinterNewPage(pc);
            if (pc.bPrintAborted) break;
        }
        VELTRANO_TRY(PrintCalendar(ctx, false, *last > *first ? std::optional<int>(n) : std::nullopt));
        printed = true;
    }
    return Ok();
}

}  // namespace veltrano
