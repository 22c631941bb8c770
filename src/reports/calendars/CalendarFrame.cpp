#include "reports/calendars/CalendarFrame.h"

#include <algorithm>
#include <cctype>

#include "common/BasicMath.h"
#include "common/TextColumns.h"
#include "common/Utf8Text.h"
#include "reports/ReportContext.h"
#include "reports/calendars/CalendarPrinting.h"
#include "store/DataStore.h"

namespace veltrano {

namespace {

using namespace calendar_printing;

// The entry font size of the frame: the numbers printout keeps it within 8 to 10.
int FrameFontSize(const ReportContext& ctx, bool bPreSchedule) {
    const int s = ctx.store.generalSettings.nPrintFontSize;
    if (bPreSchedule && ctx.nPreScheduleMode == 2) return s >= 10 ? 10 : (s <= 8 ? 8 : s);
    return s;
}

std::string PersonName(const DataStore& store, int personId) {
    for (int i = 1; i <= store.nPeopleCount && store.nPersonIDs.inBounds(i); ++i)
        if (store.nPersonIDs[i] == personId) return store.sPersonNames[i];
    return {};
}

std::string CallTypeName(const DataStore& store, int ctid) {
    for (int i = 1; i <= store.nCallTypeCount && store.nCallTypeIDs.inBounds(i); ++i)
        if (store.nCallTypeIDs[i] == ctid) return store.sCallTypeNames[i];
    return {};
}

std::string KindName(const Array1<std::string>& names, int code) {
    return names.inBounds(code) ? names[code] : std::string();
}

// Drops every blank and writes the character after each in upper case ("Req. no call" ->
// "Req.NoCall"); the first character stays as it is.
std::string Compact(const std::string& label) {
    std::string out;
    bool upper = false;
    for (char ch : label) {
        if (ch == ' ') {
            upper = true;
            continue;
        }
        out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
        upper = false;
    }
    return out;
}

}  // namespace

int CalendarWeekRows(int nFirstWeekday, int nDaysInMonth) {
    const int b = nFirstWeekday + nDaysInMonth - 1;
    if (b <= 28) return 4;
    if (b <= 35) return 5;
    return 6;
}

void PrintCalendarFrame(ReportContext& ctx, bool bPreSchedule, std::optional<double> titleEnd) {
    const CalendarPageValues& g = ctx.page;
    const DataStore& store = ctx.store;
    const int rows = g.nCalendarWeekRows;
    const double L = g.nGridLeft;
    const double T = g.nGridTop;
    const double W = g.dCellWidth;
    const double H = g.dCellHeight;
    const double R = L + 7 * W;
    const int s = FrameFontSize(ctx, bPreSchedule);

    // Grid lines are doubled (a second one a point further on) to print heavier.
    for (int i = 0; i <= rows; ++i) {
        if (!DrawLine(ctx, L, BasicInt(T + i * H), BasicInt(R), BasicInt(T + i * H))) return;
        if (!DrawLine(ctx, L, BasicInt(T + i * H + 1), R, BasicInt(T + i * H + 1))) return;
    }
    for (int i = 0; i < rows; ++i) {
        const double y = BasicInt(T + i * H + s + 4);
        if (!DrawLine(ctx, L, y, R, y)) return;
    }
    const double bottom = BasicInt(T + rows * H);
    for (int i = 0; i <= 7; ++i) {
        if (!DrawLine(ctx, BasicInt(L + i * W), T, BasicInt(L + i * W), bottom)) return;
        if (!DrawLine(ctx, BasicInt(L + i * W + 1), T, BasicInt(L + i * W + 1), bottom)) return;
    }

    // The title is centred, so it may be twice as wide as the room from the page's middle to
    // `titleEnd` (or to the page's edge); a point less keeps the centring's rounding inside.
    const double right = titleEnd ? std::min(*titleEnd, g.dPageWidth) : g.dPageWidth;
    SetFont(ctx, 12);
    const std::string title =
        FitTitle(ctx.print.printer, "", store.generalSettings.sGroupName, " VELTRANO", 2 * right - g.dPageWidth - 1);
    const double titleWidth = Measure(ctx, 12, title);
    if (!PlaceText(ctx, RoundHalfEven((g.dPageWidth - titleWidth) / 2), 0, 12, title)) return;

    for (int i = 0; i < 7; ++i) {
        const std::string& day = ctx.names.sDayNamesUpper[static_cast<std::size_t>(i)];
        const double x = RoundHalfEven(L + i * W + (W - Measure(ctx, 10, day)) / 2);
        if (!PlaceText(ctx, x, T - 14, 10, day, i < 6 ? PrintEnd::StayOnLine : PrintEnd::NewLine)) return;
    }

    const std::string month = ctx.names.sMonthNamesUpper.at(static_cast<std::size_t>(store.nWorkMonth - 1));
    const std::string year = std::to_string(store.nWorkYear);
    if (!bPreSchedule) {
        const double w = Measure(ctx, 28, month + year);
        PlaceText(ctx, RoundHalfEven((g.dPageWidth - w) / 2), 32, 28, month + " " + year + " ");
        return;
    }
    const double w = Measure(ctx, 18, month + year + "   Pre-Schedule");
    const double x = RoundHalfEven((g.dPageWidth - w) / 2);
    if (ctx.nPreScheduleMode == 1) {
        PlaceText(ctx, x, 32, 18, month + " " + year + "  Pre-schedule");
        return;
    }
    if (!PlaceText(ctx, x, 32, 18, month + " " + year + "  Pre-schedule - Numbers")) return;
    // One empty line, then the status line, below the heading.
    Printer& p = ctx.print.printer;
    p.setFontSize(s);
    p.setX(L);
    p.print("");
    p.setX(L);
    p.print(ctx.bPreSchedulePassed ? "Status: Passed - minimum schedule can be created on all days of the month"
                                   : "Status: Failed - see details on the next page.");
    PrinterStepFailed(ctx.print);
}

double CalendarCellX(const ReportContext& ctx, int nDay) {
    int n = nDay + ctx.store.monthGeometry.nFirstWeekday - 1;
    while (n > 7) n -= 7;
    return (n - 1) * ctx.page.dCellWidth + (ctx.page.nGridLeft + 3);
}

double CalendarCellY(const ReportContext& ctx, int nDay, int nLine, int nFontSize) {
    int n = nDay + ctx.store.monthGeometry.nFirstWeekday - 1;
    int week = 0;
    while (n > 7) {
        n -= 7;
        ++week;
    }
    return week * ctx.page.dCellHeight + ctx.page.nGridTop + 5 + (nFontSize + 1) * nLine;
}

std::string FitCalendarCellText(ReportContext& ctx, int nEntryType, int nPersonID, int nFontSize) {
    const DataStore& store = ctx.store;
    const double limit = BasicInt(ctx.page.dCellWidth - 4);
    std::string label;
    if (nEntryType < 1)
        label = KindName(store.sRequestKindNames, -nEntryType);
    else if (store.generalSettings.nPrintCallTypeNames == 1)
        label = CallTypeName(store, nEntryType);
    std::string name = PersonName(store, nPersonID);

    Printer& p = ctx.print.printer;
    SetFont(ctx, nFontSize);
    auto width = [&] { return p.textWidth(label + " " + name); };

    // Printed left to right, each name isolated so that a right-to-left call type and person keep
    // their order; the marks are added after the fit and draw nothing.
    auto cell = [&] { return IsolatedNameUtf8(label) + " " + IsolatedNameUtf8(name); };
    if (BasicInt(width()) <= limit) return cell();
    if (nEntryType < 0) label = KindName(store.sRequestKindShortNames, -nEntryType);
    if (BasicInt(width()) > limit) label = Compact(label);
    for (;;) {
        if (RoundHalfEven(width()) <= limit) break;
        // Cut from the longer of the two; on equal lengths the label loses.
        if (CharacterCount(label) < CharacterCount(name))
            DropLastCharacter(name);
        else if (!label.empty())
            DropLastCharacter(label);
        else
            break;  // nothing left to cut: the cell is narrower than one blank
    }
    return cell();
}

}  // namespace veltrano
