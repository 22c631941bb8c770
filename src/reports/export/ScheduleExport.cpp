/*
 * Loads the working month into an ExportMonth, turns it into an export grid and writes that grid
 * as a spreadsheet file or an HTML page in the data folder. WriteScheduleExport drives the path:
 * it picks the file name from the output and the month's place in the HTML range, loads through
 * LoadExportMonth, builds the grid with BuildExportGrid, and encodes it with CsvBytes or
 * HtmlBytes. For a range, the caller calls once per month, from the first month on, with the same
 * outcome. outcome.rangePages carries the gathered pages from call to call until the Last month
 * writes them. Every failure goes through one handler that marks the outcome and drops what the
 * range gathered.
 */
#include "reports/export/ScheduleExport.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "common/BasicMath.h"
#include "common/DateTexts.h"
#include "common/NumberText.h"
#include "reports/ReportContext.h"
#include "reports/calendars/CalendarEntries.h"
#include "reports/export/ExportFile.h"
#include "reports/export/ExportText.h"
#include "reports/listings/IndividualSchedule.h"
#include "reports/listings/ListingGrids.h"
#include "store/DataStore.h"
#include "store/db/Db.h"
#include "store/db/SqlDates.h"
#include "store/setup/Calendar.h"
#include "store/setup/CallTypeGroups.h"
#include "store/setup/CallTypes.h"
#include "store/setup/People.h"

namespace veltrano {

namespace {

// Widens to int64 for PlainNum; gives the year and month parts of the file name.
std::string Plain(int n) {
    return PlainNum(std::int64_t{n});
}

// The night-call and subset flags of every call type by its own CTID (the shared flag arrays are
// sized by the count and would miss identifiers beyond it).
Status LoadCallTypeFlags(DataStore& store, std::map<int, ExportCallType>& types) {
    // Rows come in CTID then rowid order, so when one CTID has several rows the flags of its last
    // row win. A flag is true only when its stored value is exactly 1.
    auto st = store.dbMain.prepare("SELECT CTID, CWCall, Subset FROM CallTypeData ORDER BY CTID, rowid");
    return ForEachRow(st, [&](const Statement& row) {
        const auto type = types.find(row.int32(0));
        // A CTID that is not among the loaded call types is skipped, so no entry is made for it.
        if (type == types.end()) return;
        type->second.night = row.int32(1) == 1;
        type->second.subset = row.int32(2) == 1;
    });
}

// The clamp keeps the index inside the twelve names: month 9 reads index 8, while 0 reads January
// and 13 reads December.
std::string MonthName(const ReportContext& ctx, int month) {
    return ctx.names.sMonthNames[static_cast<std::size_t>(std::clamp(month, 1, 12) - 1)];
}

}  // namespace

Result<ExportMonth> LoadExportMonth(ReportContext& ctx, ExportKind kind) {
    DataStore& store = ctx.store;
    // These reloads fill the store's shared arrays (people, call types, month geometry, flags),
    // which the copies below read, so they must run first.
    VELTRANO_TRY(LoadAllPeopleById(store));
    VELTRANO_TRY(LoadCallTypeList(store));
    MakeMonthCalendar(store);
    VELTRANO_TRY(LoadCallTypeSubsetFlags(store));

    ExportMonth m;
    m.nYear = store.nWorkYear;
    m.nMonth = store.nWorkMonth;
    // A month counts as scheduled when it has a schedule or, failing that, an excluded one; the
    // second query runs only when the first finds none.
    auto current = MonthHasSchedule(store.dbMain, m.nYear, m.nMonth);
    if (!current) return current.error();
    m.bMonthScheduled = *current;
    if (!m.bMonthScheduled) {
        auto oldEra = MonthHasExcludedSchedule(store.dbMain, m.nYear, m.nMonth);
        if (!oldEra) return oldEra.error();
        m.bMonthScheduled = *oldEra;
    }
    // The scheduled flag selects which calendar entries are loaded (1 or 0), and below it selects
    // where the listed people come from.
    VELTRANO_TRY(LoadMonthCalendarEntries(ctx, m.bMonthScheduled ? 1 : 0));
    m.entries = ctx.nCalendarEntries;
    m.nFirstWeekday = store.monthGeometry.nFirstWeekday;
    m.nDaysInMonth = store.monthGeometry.nDaysInMonth;
    m.nDayAndNight = store.generalSettings.nDayAndNight;
    // Copies request kind names 1 to count - 1, stopping early at the array's end; with a count of
    // 5 it copies kinds 1 through 4.
    for (int k = 1; k <= store.nRequestKindCount - 1 && store.sRequestKindNames.inBounds(k); ++k)
        m.requestKinds.push_back(store.sRequestKindNames[k]);

    // emplace keeps the first name when a PersonID repeats.
    for (int i = 1; i <= store.nPeopleCount; ++i) m.personNames.emplace(store.nPersonIDs[i], store.sPersonNames[i]);
    // Only names are set here; the night and subset flags are set at the end by LoadCallTypeFlags.
    for (int i = 1; i <= store.nCallTypeCount && store.nCallTypeIDs.inBounds(i); ++i)
        m.callTypes.emplace(store.nCallTypeIDs[i], ExportCallType{store.sCallTypeNames[i]});

    if (kind == ExportKind::People) {
        if (m.bMonthScheduled) {
            ListingGrids grids;
            VELTRANO_TRY(LoadPeopleScheduledInMonth(store, grids, m.nYear, m.nMonth));
            const Array2<std::string>& people = grids.sStatPeople;
            // Cell (0, 0) holds the row count, and rows 1..n hold a name and its PersonID as text.
            // The bounds test stops at the grid's last row even when the count says more.
            const int n = GridCount(people(0, 0));
            for (int r = 1; r <= n && people.inBounds(r, 1); ++r)
                m.listedPeople.push_back({people(r, 0), ValInt(people(r, 1))});
        } else {
            // An unscheduled month lists the active people instead.
            VELTRANO_TRY(LoadActivePeopleList(store));
            for (int i = 1; i <= store.nActivePeopleCount; ++i)
                m.listedPeople.push_back({store.sActivePersonNames[i], store.nActivePersonIDs[i]});
        }
        // The People grid needs the call flags; every other kind needs the calendar call types and
        // their print order.
        VELTRANO_TRY(LoadCallTypeCallFlags(store));
    } else {
        VELTRANO_TRY(LoadCalendarCallTypes(store));
        for (int i = 1; i <= store.nCalendarOrderCount; ++i) m.calendarOrder.push_back(store.nCalendarOrderIDs[i]);
    }
    // Runs last, so the flags it reads from the database by CTID are the ones the grid sees.
    VELTRANO_TRY(LoadCallTypeFlags(store, m.callTypes));
    return m;
}

void WriteScheduleExport(ReportContext& ctx, ExportKind kind, ExportOutput output, const ExportRequest& request,
                         ExportOutcome& outcome) {
    DataStore& store = ctx.store;
    // Cleared on each call, while sStatusText keeps growing across calls.
    outcome.bExportFailed = false;
    const int year = store.nWorkYear;
    const int month = store.nWorkMonth;
    const std::string monthFile = Plain(year) + "_" + Plain(month) + "_" + ExportKindText(kind);

    const HtmlRole role = HtmlRoleOf(month, year, request.nFirstMonth, request.nFirstYear, request.nMonthCount);
    // The role is worked out for every output, but only an HTML page of more than one month counts
    // as a range; a spreadsheet is always one month's file.
    const bool range = output == ExportOutput::HTML && role != HtmlRole::Single;
    std::string name;
    if (output == ExportOutput::Spreadsheet)
        name = monthFile + ".csv";
    else if (!range)
        name = monthFile + ".html";
    else
        name = GroupFilePart(store.generalSettings.sGroupName) + "_Schedules_" + ExportKindText(kind) + ".html";
    const std::string shown = ShownPath(store.folder, name);
    // Appends the error text, sets the failure reason, and drops any page gathered under this
    // name, so the next range starts from nothing.
    const auto fail = [&](const Error& why) {
        outcome.bExportFailed = true;
        outcome.sStatusText += "Error creating " + shown + "     ";
        outcome.sFailureReason = why.text;
        outcome.rangePages.erase(name);
    };

    auto loaded = LoadExportMonth(ctx, kind);
    // A failed load returns before any bytes are made, which also drops a range's gathered months.
    if (!loaded) return fail(loaded.error());
    const ExportMonth& m = *loaded;
    const ExportGrid grid = BuildExportGrid(kind, m);
    const ExportAxis axis = ExportAxisOf(request.axis);

    std::string bytes;
    if (output == ExportOutput::Spreadsheet) {
        bytes = CsvBytes(grid, axis);
    } else {
        HtmlSection section;
        section.axis = axis;
        section.role = role;
        section.groupName = store.generalSettings.sGroupName;
        section.monthName = MonthName(ctx, month);
        section.year = year;
        section.firstMonthName = MonthName(ctx, request.nFirstMonth);
        section.firstYear = request.nFirstYear;
        section.bMonthScheduled = m.bMonthScheduled;
        section.footerDate = ShortDateText(ctx.clock.today());
        bytes = HtmlBytes(grid, section);
    }

    // The path is resolved before gathering, so a name outside the folder fails even in a range's
    // first or middle month.
    auto path = PathInFolder(store.folder, name);
    if (!path) return fail(path.error());
    if (range) {
        // The first month starts the file anew; the months after it follow what was gathered.
        std::string& gathered = outcome.rangePages[name];
        if (role == HtmlRole::First) gathered.clear();
        gathered += bytes;
        // First and Middle months return here, writing nothing and appending no status.
        if (role != HtmlRole::Last) return;
        bytes = std::move(gathered);
        // The entry is removed before the write, so a failed write leaves nothing gathered either
        // way.
        outcome.rangePages.erase(name);
    }
    if (Status written = WriteExportFile(*path, bytes); !written) return fail(written.error());

    // The HTML message has two blanks before "created", the spreadsheet message one.
    if (output == ExportOutput::Spreadsheet)
        outcome.sStatusText += shown + " created.     ";
    else if (role == HtmlRole::Single || role == HtmlRole::Last)
        outcome.sStatusText += shown + "  created.     ";
}

}  // namespace veltrano
