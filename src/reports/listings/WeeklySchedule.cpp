/*
 * Builds and prints the weekly schedule for one week. The builders fill a three-index grid of
 * texts (field, day 0..7, row), with grid(0, 0, 0) holding the row count as text and day 0 holding
 * a row's name or id. PrintWeeklySchedule picks a layout and its page metrics, prints a head
 * through PrintHead, then hands each row to BlockPrinter. It starts a new page and head whenever
 * the next block would pass the printable height. WeeksOfMonth gives the week starts a caller can
 * pass in for each week of a month.
 */
#include "reports/listings/WeeklySchedule.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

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

// Fields of the grid.
constexpr int kName = 1;
constexpr int kRequest = 2;  // by call type: the person
constexpr int kNight = 3;
constexpr int kDay = 4;
constexpr int kPersonId = 5;

constexpr std::array<const char*, 7> kShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

Ymd AddDays(const Ymd& date, int days) {
    return FromSerial(ToSerial(date) + days);
}

// Day 1 to 7 of the week from `start`.
int WeekDay(const Ymd& start, const Ymd& date) {
    // Dates before `start` or more than six days after it would fall outside 1..7; both builders
    // load only start..start+6.
    return static_cast<int>(ToSerial(date) - ToSerial(start)) + 1;
}

Status BuildByPerson(ReportContext& ctx, Array3<std::string>& grid, const Ymd& start) {
    DataStore& store = ctx.store;
    const Ymd last = AddDays(start, 6);
    // Sized with no rows first, so when no one has statistics the grid keeps its fields and days
    // but no person rows.
    grid.redim({Bounds{0, 5}, Bounds{0, 7}, Bounds{0, 0}});
    auto people = PeopleWithMonthStatistics(store, start.year, start.month, last);
    if (!people) return people.error();
    const int n = static_cast<int>(people->size());
    std::map<int, int> rowOf;  // PersonID -> row
    if (n > 0) {
        grid.redim({Bounds{0, 5}, Bounds{0, 7}, Bounds{0, n}});
        grid(0, 0, 0) = PlainNum(std::int64_t{n});
        for (int r = 1; r <= n; ++r) {
            const NamedPerson& person = (*people)[static_cast<std::size_t>(r - 1)];
            grid(kName, 0, r) = person.name;
            grid(kPersonId, 0, r) = PlainNum(std::int64_t{person.id});
            rowOf[person.id] = r;
        }
    }

    // By PersonID, so that two people of one name each keep their own assignments.
    auto assignments = LoadAssignments(store, start, last, AssignmentOrder::ByDatePersonSubset);
    if (!assignments) return assignments.error();
    for (const Assignment& a : *assignments) {
        const auto row = rowOf.find(a.personId);
        // Assignments of people without statistics in the week's months have no row and are
        // dropped.
        if (row == rowOf.end()) continue;
        // Night and day work go to separate fields; several assignments of one person on one day
        // and half are passed to JoinName on the same cell.
        JoinName(grid(a.night ? kNight : kDay, WeekDay(start, a.date), row->second), a.ctName);
    }

    auto requests = LoadRequestsInForce(store, start, last);
    if (!requests) return requests.error();
    for (const RequestInForce& r : *requests) {
        const auto row = rowOf.find(r.personId);
        if (row == rowOf.end()) continue;
        // One request cell per day: a later entry in force on the same day replaces an earlier
        // one.
        grid(kRequest, WeekDay(start, r.date), row->second) =
            RequestKindName(store.sRequestKindShortNames, store.nRequestKindCount, r.code);
    }
    return Ok();
}

Status BuildByType(ReportContext& ctx, Array3<std::string>& grid, const Ymd& start) {
    grid.redim({Bounds{0, 2}, Bounds{0, 7}, Bounds{0, 0}});
    auto assignments = LoadAssignments(ctx.store, start, AddDays(start, 6), AssignmentOrder::ByCalendar);
    if (!assignments) return assignments.error();

    // Rows are told apart by CTID, so that two call types of one name keep rows of their own.
    struct Row {
        int ctid = 0;
        std::string name;
        std::array<std::string, 8> people;  // by day 1..7
    };
    std::vector<Row> rows;
    // Each assignment takes the first row of its CTID whose cell for that day is still free, else
    // opens a new row; rows keep the order in which they were opened. Example: two CTID 4
    // assignments on Monday and one on Tuesday give two CTID 4 rows, with Tuesday on the first.
    for (const Assignment& a : *assignments) {
        const auto d = static_cast<std::size_t>(WeekDay(start, a.date));
        Row* free = nullptr;
        for (Row& row : rows) {
            if (row.ctid == a.ctid && row.people[d].empty()) {
                free = &row;
                break;
            }
        }
        if (!free) {
            rows.push_back({a.ctid, a.ctName, {}});
            free = &rows.back();
        }
        free->people[d] = a.person;
    }

    const int n = static_cast<int>(rows.size());
    grid.redim({Bounds{0, 2}, Bounds{0, 7}, Bounds{0, n}});
    grid(0, 0, 0) = PlainNum(std::int64_t{n});
    for (int r = 1; r <= n; ++r) {
        const Row& row = rows[static_cast<std::size_t>(r - 1)];
        grid(kName, 0, r) = row.name;
        for (int d = 1; d <= 7; ++d) grid(2, d, r) = row.people[static_cast<std::size_t>(d)];
    }
    return Ok();
}

enum class Layout { DayAndNight, ByPerson, ByType };

// Page metrics of one layout, built by PageFor and read by both PrintHead and BlockPrinter.
struct WeeklyPage {
    Layout layout = Layout::ByType;
    double U = 0;
    int O = 0;           // the head's offset in column units
    int blockLines = 1;  // the lines the page test keeps room for
    const char* pad = "     ";
    double leaderUnits = 15;
    double width = 0;  // the printable width, where the title must end
};

// DayAndNight's block has three lines (day, night, requests) and its day columns sit one unit
// further right, hence O = 1 and 19 columns; ByPerson has two lines (days, requests) and ByType
// one.
WeeklyPage PageFor(Layout layout, double width) {
    switch (layout) {
        case Layout::DayAndNight:
            return {layout, ColumnUnit(width, 19), 1, 3, "   ", 16, width};
        case Layout::ByPerson:
            return {layout, ColumnUnit(width, 18), 0, 2, "    ", 15, width};
        case Layout::ByType:
            break;
    }
    return {layout, ColumnUnit(width, 18), 0, 1, "     ", 15, width};
}

// Prints the head of page `page`; sets `lineHeight` from the first line, the page's probe. False
// when the printout is to stop (the failure is then shown).
bool PrintHead(ReportContext& ctx, const WeeklyPage& g, const Ymd& start, int nStartWeekday, int page,
               double& lineHeight) {
    Printer& p = ctx.print.printer;
    const double U = g.U;
    SetFont(ctx, 8);
    // The first empty print is the probe: the distance it advances y at 8 points becomes the line
    // height for every page-fit test in PrintWeeklySchedule.
    const double top = RoundHalfEven(p.y());
    p.print("");
    if (PrinterStepFailed(ctx.print)) return false;
    lineHeight = RoundHalfEven(p.y() - top);
    p.print("");

    SetFont(ctx, 12);
    // The group name gives way to the page number, which always shows whole on the page.
    const std::string title =
        FitTitle(p, "Weekly Schedule From " + ShortDateText(start) + " To " + ShortDateText(AddDays(start, 6)) + "  ",
                 ctx.store.generalSettings.sGroupName, PageMark(page), g.width - U);
    PrintAt(p, U, title, PrintEnd::NewLine);

    SetFont(ctx, 10);
    const DateTime now = ctx.clock.now();
    PrintAt(p, U, "As of  " + ShortDateText(now.date) + "  " + HhMmText(now), PrintEnd::NewLine);
    SetFont(ctx, 12);
    p.print("");
    p.print("");

    SetFont(ctx, 8);
    // Full day names are used only when "Wednesday" fits in two units less a blank; otherwise the
    // three-letter names.
    const bool longNames = p.textWidth("Wednesday") < 2 * U - p.textWidth(" ");
    // Normalises any start day to 1..7 and then steps round the week. For example, nStartWeekday 2
    // prints Mon through Sun, and 0 becomes 7, so the head starts on Sat.
    int w = static_cast<int>(FloorMod(nStartWeekday - 1, 7)) + 1;
    for (int i = 0; i < 7; ++i) {
        const auto index = static_cast<std::size_t>(w - 1);
        // The heads sit at (O + 3 + 2i) units: 4, 6 .. 16 for DayAndNight (O = 1) and 3 .. 15
        // otherwise, the same x positions as BlockPrinter's day cells.
        PrintAt(p, (g.O + 3 + 2 * i) * U, longNames ? ctx.names.sDayNames.at(index) : kShortDayNames.at(index),
                i == 6 ? PrintEnd::NewLine : PrintEnd::StayOnLine);
        w = w % 7 + 1;
    }
    SetFont(ctx, 8);
    for (int i = 0; i < 7; ++i) {
        const Ymd day = AddDays(start, i);
        PrintAt(p, (g.O + 3 + 2 * i) * U, std::to_string(day.month) + "/" + std::to_string(day.day),
                i == 6 ? PrintEnd::NewLine : PrintEnd::StayOnLine);
    }
    p.print("");

    SetFont(ctx, 10);
    if (g.layout == Layout::ByType) {
        PrintAt(p, U, "Assignment");
        PrintAt(p, 8 * U, "Person", PrintEnd::NewLine);
    } else {
        PrintAt(p, U, "Person");
        PrintAt(p, (g.O + 8) * U, "Assignment/Availability", PrintEnd::NewLine);
    }
    p.print("");
    return !PrinterStepFailed(ctx.print);
}

// Prints one grid row as a block of lines in its page's layout. It holds references, so the
// metrics and the grid must outlive it.
class BlockPrinter {
public:
    BlockPrinter(ReportContext& ctx, const WeeklyPage& g, const Array3<std::string>& grid)
        : m_ctx(ctx), m_p(ctx.print.printer), m_g(g), m_grid(grid) {}

    void print(int r) {
        switch (m_g.layout) {
            case Layout::DayAndNight:
                return dayAndNight(r);
            case Layout::ByPerson:
                return byPerson(r);
            case Layout::ByType:
                return byType(r);
        }
    }

private:
    double U() const { return m_g.U; }
    // The texts of a column are cut while they are not narrower than two units less the pad.
    std::string fit(const std::string& text) { return Fit(m_p, text, 2 * U() - m_p.textWidth(m_g.pad)); }
    // The leader from `from` in the font in force.
    void leader(double from) { Leader(m_p, from, m_p.textWidth("        ") + m_g.leaderUnits * U()); }
    // The texts of days 1..7 at column `first` + 2d units, each followed by two blanks; the last ends the line.
    void days(const std::array<std::string, 8>& texts, int first) {
        for (int d = 1; d <= 7; ++d)
            PrintAt(m_p, (2 * d + first) * U(), fit(texts[static_cast<std::size_t>(d)]) + "  ",
                    d == 7 ? PrintEnd::NewLine : PrintEnd::StayOnLine);
    }
    std::array<std::string, 8> field(int f, int r) const {
        std::array<std::string, 8> out;
        for (int d = 1; d <= 7; ++d) out[static_cast<std::size_t>(d)] = m_grid(f, d, r);
        return out;
    }
    // The line of requests, only when the row has one in the week.
    void requests(int r, int first) {
        // lastDay finds the last non-empty request so that exactly that one ends the line. A row
        // with no request prints no line, which the blockLines reserve allows for.
        int lastDay = 0;
        for (int d = 1; d <= 7; ++d)
            if (!m_grid(kRequest, d, r).empty()) lastDay = d;
        for (int d = 1; d <= lastDay; ++d) {
            if (m_grid(kRequest, d, r).empty()) continue;
            PrintAt(m_p, (2 * d + first) * U(), fit(m_grid(kRequest, d, r)) + "  ",
                    d == lastDay ? PrintEnd::NewLine : PrintEnd::StayOnLine);
        }
    }

    void dayAndNight(int r) {
        SetFont(m_ctx, 8);
        leader(2 * U());
        PrintAt(m_p, U(), fit(m_grid(kName, 0, r)));
        PrintAt(m_p, 3 * U(), "Day");
        days(field(kDay, r), 2);
        leader(4 * U());
        PrintAt(m_p, 3 * U(), "Night");
        days(field(kNight, r), 2);
        requests(r, 2);
    }

    void byPerson(int r) {
        leader(U());  // in the font in force: the page head leaves 10 points
        SetFont(m_ctx, 8);
        PrintAt(m_p, U(), fit(m_grid(kName, 0, r)) + "  ");
        std::array<std::string, 8> cells;
        for (int d = 1; d <= 7; ++d) {
            const std::string& night = m_grid(kNight, d, r);
            const std::string& day = m_grid(kDay, d, r);
            // Both kinds on one day show as "night/day"; either alone shows as it is.
            cells[static_cast<std::size_t>(d)] = day.empty() ? night : night.empty() ? day : night + "/" + day;
        }
        days(cells, 1);
        requests(r, 1);
    }

    void byType(int r) {
        SetFont(m_ctx, 8);
        leader(U());
        PrintAt(m_p, U(), fit(m_grid(kName, 0, r)) + "  ");
        days(field(2, r), 1);
    }

    ReportContext& m_ctx;
    Printer& m_p;
    const WeeklyPage& m_g;
    const Array3<std::string>& m_grid;
};

}  // namespace

Status BuildWeeklyScheduleGrid(ReportContext& ctx, ListingGrids& grids, const Ymd& dtWeekStart, int nListKind) {
    if (nListKind == 1) return BuildByPerson(ctx, grids.sWeeklyScheduleGrid, dtWeekStart);
    if (nListKind == 2) return BuildByType(ctx, grids.sWeeklyScheduleGrid, dtWeekStart);
    return Ok();
}

void PrintWeeklySchedule(ReportContext& ctx, const ListingGrids& grids, const Ymd& dtWeekStart, int nListKind,
                         int nStartWeekday) {
    PrintContext& pc = ctx.print;
    Printer& p = pc.printer;
    pc.bPrintAborted = false;
    SetPrinterMonochrome(pc);
    if (pc.bPrintAborted) return;

    int page = 1;
    const double H = RoundHalfEven(PrintableHeight(p));
    Layout layout;
    // Kind 1 prints as DayAndNight or ByPerson according to the general setting; both read the
    // same by-person grid.
    if (nListKind == 1)
        layout = ctx.store.generalSettings.nDayAndNight != 0 ? Layout::DayAndNight : Layout::ByPerson;
    else if (nListKind == 2)
        layout = Layout::ByType;
    else
        return;
    const WeeklyPage g = PageFor(layout, PrintableWidth(p));

    if (!p.documentOpen()) p.setDocumentName("Weekly schedule " + FormatSqlDate(dtWeekStart) + ListName(nListKind));
    double L = 0;
    if (!PrintHead(ctx, g, dtWeekStart, nStartWeekday, page, L)) return;

    const Array3<std::string>& grid = grids.sWeeklyScheduleGrid;
    const int n = grid.empty() ? 0 : GridCount(grid(0, 0, 0));
    const int fields = nListKind == 1 ? 5 : 2;
    // Refuses a grid whose count exceeds its rows or that lacks this kind's fields or seven days,
    // e.g. a by-type grid (fields up to 2) asked to print as kind 1.
    if (n > grid.hi(2) || grid.hi(0) < fields || grid.hi(1) < 7) return;  // not a grid of this kind
    BlockPrinter blocks(ctx, g, grid);
    for (int k = 1; k <= n; ++k) {
        // Keeps room for blockLines lines: with L = 10 and H = 700, a DayAndNight block at y = 675
        // moves to a new page, since 675 + 30 > 700.
        if (p.y() + g.blockLines * L > H) {
            ++page;
            PrinterNewPage(pc);
            if (pc.bPrintAborted) return;
            if (!PrintHead(ctx, g, dtWeekStart, nStartWeekday, page, L)) return;
        }
        blocks.print(k);
        if (PrinterStepFailed(pc)) return;
        // The blank line between blocks is skipped when it would not fit, so no empty line is
        // pushed to the top of a new page.
        if (p.y() + L < H) p.print("");
    }
}

std::vector<Ymd> WeeksOfMonth(int year, int month, int nStartWeekday) {
    const SerialDay first = ToSerial(year, month, 1);
    const SerialDay last = ToSerial(year, month, DaysInMonth(year, month));
    const int start = static_cast<int>(FloorMod(nStartWeekday - 1, 7)) + 1;
    std::vector<Ymd> weeks;
    // Begins on the chosen weekday on or before the 1st: with Weekday(first) = 4 and start = 1,
    // the first week begins 3 days before the 1st. Weeks follow every 7 days while their first day
    // is not past the month's last.
    for (SerialDay s = first - FloorMod(Weekday(first) - start, 7); s <= last; s += 7) weeks.push_back(FromSerial(s));
    return weeks;
}

}  // namespace veltrano
