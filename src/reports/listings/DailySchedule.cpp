/*
 * Builds and prints one day's schedule. BuildDailyScheduleGrid fills sDailyScheduleGrid, keeping
 * the row count in cell (0, 0). Kind 1 has one row per person with month statistics (date, name,
 * request, night, day, PersonID). Kind 2 has one row per assignment (date, call type, person).
 * PrintDailySchedule reads the grid back, chooses a DailyLayout from the kind and the day/night
 * setting, and prints a head and then the rows. Before each row it starts a new page when the line
 * height measured by PrintHead would pass the printable height.
 */
#include "reports/listings/DailySchedule.h"

#include <cstdint>
#include <map>
#include <string>

#include "common/BasicMath.h"
#include "common/DateTexts.h"
#include "common/NumberText.h"
#include "reports/ReportContext.h"
#include "reports/listings/ListingGrids.h"
#include "reports/listings/ListingPrinting.h"
#include "reports/listings/ListingQueries.h"
#include "store/DataStore.h"
#include "store/db/SqlDates.h"

namespace veltrano {

namespace {

using namespace listing_printing;
using namespace listing_queries;

// Columns of the grid.
constexpr int kDate = 0;
constexpr int kName = 1;
constexpr int kRequest = 2;
constexpr int kNight = 3;
constexpr int kDay = 4;
// Holds the PersonID as text; the printing here never reads it.
constexpr int kPersonId = 5;

Status BuildByPeople(ReportContext& ctx, Array2<std::string>& grid, const Ymd& date) {
    DataStore& store = ctx.store;
    // Sizes the grid to its count row first, so a day with no listed people still leaves a one-row
    // grid.
    grid.redim({Bounds{0, 0}, Bounds{0, 5}});
    auto people = PeopleWithMonthStatistics(store, date.year, date.month);
    if (!people) return people.error();
    const int n = static_cast<int>(people->size());
    // When a PersonID occurs twice in the list, its later row wins.
    std::map<int, int> rowOf;  // PersonID -> row
    if (n > 0) {
        grid.redim({Bounds{0, n}, Bounds{0, 5}});
        grid(0, 0) = NumText(std::int64_t{n});
        const std::string dateText = ShortDateText(date);
        for (int r = 1; r <= n; ++r) {
            const NamedPerson& person = (*people)[static_cast<std::size_t>(r - 1)];
            grid(r, kDate) = dateText;
            grid(r, kName) = person.name;
            grid(r, kPersonId) = PlainNum(std::int64_t{person.id});
            rowOf[person.id] = r;
        }
    }

    // Assignments go to their person's own row by PersonID, so that two people of one name each
    // keep theirs.
    auto assignments = LoadAssignments(store, date, date, AssignmentOrder::ByDatePersonSubset);
    if (!assignments) return assignments.error();
    for (const Assignment& a : *assignments) {
        const auto row = rowOf.find(a.personId);
        if (row == rowOf.end()) continue;  // no monthly statistics: not listed by people
        // JoinName gathers several assignments of one person and half into one cell.
        JoinName(grid(row->second, a.night ? kNight : kDay), a.ctName);
    }

    auto requests = LoadRequestsInForce(store, date, date);
    if (!requests) return requests.error();
    for (const RequestInForce& r : *requests) {
        const auto row = rowOf.find(r.personId);
        if (row == rowOf.end()) continue;
        // When one person has several requests in force that day, the last one read stands.
        grid(row->second, kRequest) = RequestKindName(store.sRequestKindNames, store.nRequestKindCount, r.code);
    }
    return Ok();
}

Status BuildByType(ReportContext& ctx, Array2<std::string>& grid, const Ymd& date) {
    // With no assignments it returns Ok and leaves the one-row grid.
    grid.redim({Bounds{0, 0}, Bounds{0, 2}});
    auto assignments = LoadAssignments(ctx.store, date, date, AssignmentOrder::ByCalendar);
    if (!assignments) return assignments.error();
    const int n = static_cast<int>(assignments->size());
    if (n == 0) return Ok();
    grid.redim({Bounds{0, n}, Bounds{0, 2}});
    grid(0, 0) = NumText(std::int64_t{n});
    for (int r = 1; r <= n; ++r) {
        const Assignment& a = (*assignments)[static_cast<std::size_t>(r - 1)];
        grid(r, 0) = ShortDateText(a.date);
        grid(r, 1) = a.ctName;
        grid(r, 2) = a.person;
    }
    return Ok();
}

// The positions of one layout, in points from the page's left edge.
struct DailyLayout {
    double x0 = 0;  // the indent of the head's texts
    struct Head {
        const char* text;
        double x;
    };
    Head heads[4] = {};
    int headCount = 0;
    // The title is fitted to width - x0.
    double width = 0;  // the printable width, where the title must end
};

DailyLayout LayoutFor(int kind, bool dayAndNight, double u, double width) {
    DailyLayout l;
    l.width = width;
    if (kind == 1 && dayAndNight) {
        // d moves kind 1's day-and-night heads half a unit left. With u = 60, d = -30, so the
        // heads fall at 30, 132, 234 and 336: PrintRow's columns at u/2, 2.2u, 3.9u and 5.6u. With
        // u = 61, RoundHalfEven(-30.5) gives -30.
        const double d = RoundHalfEven(-u / 2);
        l.x0 = u + d;
        l.heads[0] = {"Person", u + d};
        l.heads[1] = {"Night Assignment", 2.7 * u + d};
        l.heads[2] = {"Day Assignment", 4.4 * u + d};
        l.heads[3] = {"Availability", 6.1 * u + d};
        l.headCount = 4;
    } else if (kind == 1) {
        l.x0 = u;
        l.heads[0] = {"Person", u};
        l.heads[1] = {"Assignment", 3 * u};
        l.heads[2] = {"Availability", 5 * u};
        l.headCount = 3;
    } else {
        l.x0 = u;
        l.heads[0] = {"Assignment", u};
        l.heads[1] = {"Person", 3.5 * u};
        l.headCount = 2;
    }
    return l;
}

// Prints the head of page `page`; sets `lineHeight` from the first line, the page's probe. False
// when the printout is to stop (the failure is then shown).
bool PrintHead(ReportContext& ctx, const DailyLayout& layout, const Ymd& date, int page, double& lineHeight) {
    Printer& p = ctx.print.printer;
    SetFont(ctx, 10);
    // The first blank line is the page's probe. Its height, rounded, becomes lineHeight, which the
    // page-break test in PrintDailySchedule uses for every row of the page.
    const double top = p.y();
    p.print("");
    if (PrinterStepFailed(ctx.print)) return false;
    lineHeight = RoundHalfEven(p.y() - top);
    p.print("");

    SetFont(ctx, 12);
    // The group name gives way to the page number, which always shows whole on the page.
    const std::string title = FitTitle(p, "Daily Schedule   " + LongDateText(date) + "   ",
                                       ctx.store.generalSettings.sGroupName, PageMark(page), layout.width - layout.x0);
    PrintAt(p, layout.x0, title, PrintEnd::NewLine);
    p.print("");

    SetFont(ctx, 10);
    const DateTime now = ctx.clock.now();
    PrintAt(p, layout.x0, "As of  " + ShortDateText(now.date) + "  " + HhMmSsText(now), PrintEnd::NewLine);
    SetFont(ctx, 12);
    p.print("");

    SetFont(ctx, 10);
    for (int i = 0; i < layout.headCount; ++i)
        PrintAt(p, layout.heads[i].x, layout.heads[i].text,
                i + 1 == layout.headCount ? PrintEnd::NewLine : PrintEnd::StayOnLine);
    p.print("");
    return !PrinterStepFailed(ctx.print);
}

// Column 2 prints only when it names a request kind.
bool IsRequestName(const DataStore& store, const std::string& text) {
    // True only for a nonempty text equal to one of request kinds 1 to count - 1; any other text
    // in column 2 prints as blank.
    for (int k = 1; k <= store.nRequestKindCount - 1; ++k)
        if (store.sRequestKindNames.inBounds(k) && store.sRequestKindNames[k] == text) return !text.empty();
    return false;
}

void PrintRow(ReportContext& ctx, const Array2<std::string>& grid, int r, int kind, bool dayAndNight, double u,
              double width) {
    Printer& p = ctx.print.printer;
    SetFont(ctx, 10);
    if (kind == 2) {
        // Kind 2 prints its leader from u to 3.5u, then the call type and the person in the two
        // columns.
        Leader(p, u, 3.5 * u);
        PrintInColumn(p, u, 3.5 * u, grid(r, 1));
        PrintInColumn(p, 3.5 * u, width, grid(r, 2), PrintEnd::NewLine);
        return;
    }
    // The width of "Vacatio" carries the leader a little past the start of the availability
    // column.
    const double w = p.textWidth("Vacatio");
    const std::string request = IsRequestName(ctx.store, grid(r, kRequest)) ? grid(r, kRequest) : std::string();
    if (dayAndNight) {
        Leader(p, u / 2, 6.2 * u + w);
        PrintInColumn(p, u / 2, 2.2 * u, grid(r, kName));
        PrintInColumn(p, 2.2 * u, 3.9 * u, grid(r, kNight));
        PrintInColumn(p, 3.9 * u, 5.6 * u, grid(r, kDay));
        PrintInColumn(p, 5.6 * u, width, request, PrintEnd::NewLine);
    } else {
        Leader(p, u, 5 * u + w);
        PrintInColumn(p, u, 3 * u, grid(r, kName));
        // With one assignment column, a night assignment is shown in place of the day one.
        PrintInColumn(p, 3 * u, 5 * u, grid(r, kNight).empty() ? grid(r, kDay) : grid(r, kNight));
        PrintInColumn(p, 5 * u, width, request, PrintEnd::NewLine);
    }
}

}  // namespace

Status BuildDailyScheduleGrid(ReportContext& ctx, ListingGrids& grids, const Ymd& dtScheduleDate, int nListKind) {
    // Kinds other than 1 and 2 leave the grid untouched.
    if (nListKind == 1) return BuildByPeople(ctx, grids.sDailyScheduleGrid, dtScheduleDate);
    if (nListKind == 2) return BuildByType(ctx, grids.sDailyScheduleGrid, dtScheduleDate);
    return Ok();
}

void PrintDailySchedule(ReportContext& ctx, const ListingGrids& grids, const Ymd& dtScheduleDate, int nListKind) {
    PrintContext& pc = ctx.print;
    Printer& p = pc.printer;
    pc.bPrintAborted = false;
    SetPrinterMonochrome(pc);
    if (pc.bPrintAborted) return;

    int page = 1;
    // H is the rounded printable height against which every row is tested.
    const double H = RoundHalfEven(PrintableHeight(p));
    const double width = PrintableWidth(p);
    const double u = ColumnUnit(width, 8);
    p.setFontBold(false);
    // Any other kind returns before a document name is set or anything is printed.
    if (nListKind != 1 && nListKind != 2) return;

    if (!p.documentOpen()) p.setDocumentName("Daily schedule " + FormatSqlDate(dtScheduleDate) + ListName(nListKind));
    // Only kind 1 uses the day-and-night layout, and only when the setting is exactly 1.
    const bool dayAndNight = nListKind == 1 && ctx.store.generalSettings.nDayAndNight == 1;
    const DailyLayout layout = LayoutFor(nListKind, dayAndNight, u, width);
    double L = 0;
    if (!PrintHead(ctx, layout, dtScheduleDate, page, L)) return;

    const Array2<std::string>& grid = grids.sDailyScheduleGrid;
    // An empty grid counts as zero rows, so only the head is printed.
    const int n = grid.empty() ? 0 : GridCount(grid(0, 0));
    const int columns = nListKind == 1 ? 5 : 2;
    // Kind 1 needs columns up to 5 and kind 2 up to 2. A count beyond the grid's rows also stops
    // here, after the head.
    if (n > grid.hi(0) || grid.hi(1) < columns) return;  // not a grid of this kind
    for (int r = 1; r <= n; ++r) {
        // The break comes before a row: with H = 700, L = 14 and y = 690, the sum 704 starts page
        // 2 and prints the head again.
        if (p.y() + L > H) {
            ++page;
            PrinterNewPage(pc);
            if (pc.bPrintAborted) return;
            if (!PrintHead(ctx, layout, dtScheduleDate, page, L)) return;
        }
        PrintRow(ctx, grid, r, nListKind, dayAndNight, u, width);
        if (PrinterStepFailed(pc)) return;
    }
}

}  // namespace veltrano
