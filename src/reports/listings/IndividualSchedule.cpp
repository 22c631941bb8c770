/*
 * Loads and prints one person's month. LoadPeopleScheduledInMonth fills sStatPeople with the
 * month's people, which the exports read: the count is in (0, 0), and each row holds a name and a
 * PersonID as text. BuildPersonMonthCalendar fills sPersonMonthGrid with one row per day, holding
 * the request, night and day columns; row 0 holds the day count and the person's name.
 * PrintIndividualSchedule reads that grid back. It prints the heading, one line per day with a
 * leader, and a closing time stamp, with no page-break test.
 */
#include "reports/listings/IndividualSchedule.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "common/BasicMath.h"
#include "common/DateTexts.h"
#include "common/NumberText.h"
#include "reports/ReportContext.h"
#include "reports/listings/ListingGrids.h"
#include "reports/listings/ListingPrinting.h"
#include "reports/listings/ListingQueries.h"
#include "store/DataStore.h"
#include "store/db/Db.h"

namespace veltrano {

namespace {

using namespace listing_printing;
using namespace listing_queries;

// Fields of a day.
constexpr int kRequest = 1;
constexpr int kNight = 2;
constexpr int kDay = 3;

// Indexed by Weekday - 1, so weekday 1 takes the first "S". The leading blanks are part of each
// letter's text.
constexpr std::array<const char*, 7> kWeekdayLetters = {"    S", "    M", "    T", "    W",
                                                        "    T", "    F", "    S"};

Result<std::string> PersonName(DataStore& store, int personId) {
    // Takes the person's first row by rowid; no row gives an empty name rather than an error.
    auto st = store.dbMain.prepare("SELECT Person FROM PeopleData WHERE PersonID = ?1 ORDER BY rowid LIMIT 1");
    st.bind(1, personId);
    auto step = st.step();
    if (!step) return step.error();
    return *step == Step::Row ? st.text(0) : std::string();
}

}  // namespace

Status LoadPeopleScheduledInMonth(DataStore& store, ListingGrids& grids, int year, int month) {
    Array2<std::string>& people = grids.sStatPeople;
    auto rows = PeopleWithMonthStatistics(store, year, month);
    // The count "0" is set before the error test, so a failed query or a month with no people
    // leaves a 1x1 grid reading "0".
    people.redim({Bounds{0, 0}, Bounds{0, 0}}, "0");
    if (!rows) return rows.error();
    const int n = static_cast<int>(rows->size());
    if (n == 0) return Ok();
    people.redim({Bounds{0, n}, Bounds{0, 1}});
    people(0, 0) = PlainNum(std::int64_t{n});
    for (int i = 1; i <= n; ++i) {
        const NamedPerson& person = (*rows)[static_cast<std::size_t>(i - 1)];
        people(i, 0) = person.name;
        people(i, 1) = PlainNum(std::int64_t{person.id});
    }
    return Ok();
}

Status BuildPersonMonthCalendar(ReportContext& ctx, ListingGrids& grids, int year, int month, int PersonID) {
    DataStore& store = ctx.store;
    Array2<std::string>& grid = grids.sPersonMonthGrid;
    // Each day of the month has its own row: day d is row d, and row 0 holds the day count D.
    const int D = DaysInMonth(year, month);
    grid.redim({Bounds{0, D}, Bounds{0, 3}});
    grid(0, 0) = PlainNum(std::int64_t{D});
    // The name comes from the person's own row, so that a month without assignments still names it.
    auto name = PersonName(store, PersonID);
    if (!name) return name.error();
    grid(0, 1) = *name;

    const Ymd first{year, month, 1};
    const Ymd last{year, month, D};
    auto assignments = LoadAssignments(store, first, last, AssignmentOrder::ByDatePersonSubset, PersonID);
    if (!assignments) return assignments.error();
    // Only the month's assignments are loaded, so a.date.day always names a row from 1 to D.
    for (const Assignment& a : *assignments) JoinName(grid(a.date.day, a.night ? kNight : kDay), a.ctName);

    auto requests = LoadRequestsInForce(store, first, last, PersonID);
    if (!requests) return requests.error();
    for (const RequestInForce& r : *requests)
        grid(r.date.day, kRequest) = RequestKindName(store.sRequestKindNames, store.nRequestKindCount, r.code);
    return Ok();
}

void PrintIndividualSchedule(ReportContext& ctx, const ListingGrids& grids, int year, int month) {
    PrintContext& pc = ctx.print;
    Printer& p = pc.printer;
    pc.bPrintAborted = false;
    SetPrinterMonochrome(pc);
    if (pc.bPrintAborted) return;

    const Array2<std::string>& grid = grids.sPersonMonthGrid;
    const double width = PrintableWidth(p);
    const double u = ColumnUnit(width, 10);
    // The name is empty when the grid has no row 0 cell for it.
    const std::string name = grid.inBounds(0, 1) ? grid(0, 1) : std::string();
    const bool monthKnown = month >= 1 && month <= 12;
    // A month outside 1..12 prints an empty month name and never indexes the name arrays with it.
    const auto m = static_cast<std::size_t>(monthKnown ? month - 1 : 0);
    const std::string monthName = monthKnown ? ctx.names.sMonthNamesUpper.at(m) : "";
    if (!p.documentOpen()) {
        p.setDocumentName("Individual schedule " + (monthKnown ? ctx.names.sMonthNames.at(m) : "") + " " +
                          PlainNum(std::int64_t{year}) + " " + name);
    }
    SetFont(ctx, 12);
    p.print("");
    if (PrinterStepFailed(pc)) return;
    for (int i = 0; i < 3; ++i) p.print("");

    // The person's and the group's names end at the printable area's edge, however long.
    PrintAt(p, u, FitToWidth(p, name, width - u), PrintEnd::NewLine);
    p.print("");
    PrintAt(p, u, monthName + " " + PlainNum(std::int64_t{year}), PrintEnd::NewLine);
    PrintAt(p, u, FitTitle(p, "", ctx.store.generalSettings.sGroupName, " Schedule  ", width - u), PrintEnd::NewLine);
    for (int i = 0; i < 3; ++i) p.print("");

    const bool dayAndNight = ctx.store.generalSettings.nDayAndNight != 0;
    SetFont(ctx, 10);
    PrintAt(p, u, "Day");
    if (dayAndNight) {
        PrintAt(p, 2 * u, "Night/Call Assignment");
        PrintAt(p, 4.5 * u, "Day Assignment");
        PrintAt(p, 7 * u, "Availability", PrintEnd::NewLine);
    } else {
        PrintAt(p, 2 * u, "Assignment");
        PrintAt(p, 4.5 * u, "Availability", PrintEnd::NewLine);
    }
    p.print("");
    if (PrinterStepFailed(pc)) return;

    // Each cell is cut to end two blanks before the next column (the last one before the page's
    // edge), then printed with its two blanks: a long assignment never runs over the availability.
    const auto cell = [&](double x, double next, const std::string& text, PrintEnd end = PrintEnd::StayOnLine) {
        PrintAt(p, x, FitColumn(p, x, next, text) + "  ", end);
    };
    // The smaller of the stored count and the grid's last row, so a count larger than the grid
    // never reads past it.
    const int days = grid.empty() ? 0 : std::min<int>(GridCount(grid(0, 0)), static_cast<int>(grid.hi(0)));
    const double availability = dayAndNight ? 7 * u : 4.5 * u;
    // The loop also needs the grid to reach the day column, kDay.
    for (int d = 1; d <= days && grid.hi(1) >= kDay; ++d) {
        SetFont(ctx, 10);
        p.setX(u);
        const double w = p.textWidth("Availability");
        Leader(p, u, availability + w);
        SetFont(ctx, 10);
        const int weekday = Weekday(year, month, d);
        // Single-digit days get one more blank so digits line up: 5 gives "  5", 15 gives " 15".
        // Without day and night, four more blanks follow before the letter.
        const std::string label = std::string(d < 10 ? " " : "") + " " + PlainNum(std::int64_t{d}) +
                                  (dayAndNight ? " " : "    ") + kWeekdayLetters.at(static_cast<std::size_t>(weekday - 1));
        PrintAt(p, u, label + "  ");
        if (dayAndNight) {
            cell(2 * u, 4.5 * u, grid(d, kNight));
            cell(4.5 * u, 7 * u, grid(d, kDay));
            cell(7 * u, width, grid(d, kRequest), PrintEnd::NewLine);
        } else {
            // With one assignment column, a night assignment is shown in place of the day one.
            const std::string& assignment = !grid(d, kNight).empty() ? grid(d, kNight) : grid(d, kDay);
            cell(2 * u, 4.5 * u, assignment);
            cell(4.5 * u, width, grid(d, kRequest), PrintEnd::NewLine);
        }
        if (PrinterStepFailed(pc)) return;
    }

    p.print("");
    p.print("");
    const DateTime now = ctx.clock.now();
    PrintAt(p, u, ShortDateText(now.date) + " " + HhMmText(now), PrintEnd::NewLine);
    // The last check of the run; nothing prints after it, so its result goes unused.
    PrinterStepFailed(pc);
}

}  // namespace veltrano
