#include "screens/output/ReportRequests.h"

#include <algorithm>

#include "reports/ReportContext.h"
#include "reports/calendars/CalendarEntries.h"
#include "reports/calendars/MonthlyCalendars.h"
#include "reports/export/ScheduleExport.h"
#include "reports/listings/ListingRequests.h"
#include "reports/statistics/CallStatistics.h"
#include "store/DataStore.h"
#include "store/db/SqlDates.h"
#include "store/setup/Calendar.h"
#include "store/setup/Settings.h"

namespace veltrano {

WeekRange ComputeWeekRange(int firstWeekday, int daysInMonth, int startWeekday) {
    WeekRange r;
    r.offset = startWeekday <= firstWeekday ? startWeekday - firstWeekday : startWeekday - firstWeekday - 7;
    const int days = daysInMonth - r.offset;
    r.weeks = days <= 28 ? 4 : days > 35 ? 6 : 5;
    return r;
}

int NormalWeekStartDay(int stored) {
    return stored >= 1 && stored <= 7 ? stored : 1;
}

std::vector<PrintStep> PlanPrintRequest(int itemCount, bool singleDocument) {
    std::vector<PrintStep> plan;
    for (int i = 0; i < itemCount; ++i) {
        if (i > 0) plan.push_back({singleDocument ? PrintStep::NewPage : PrintStep::EndJob, 0});
        plan.push_back({PrintStep::Item, i});
    }
    plan.push_back({PrintStep::EndJob, 0});
    return plan;
}

Status RunPrintPlan(PrintContext& pc, const std::vector<PrintStep>& plan, const std::vector<PrintItem>& items) {
    // The driver clears the flag and ends the job once at the close; the separators and the abort
    // rules between the items are run here, inside its single item.
    const std::size_t body = plan.empty() ? 0 : plan.size() - 1;  // the last step is the closing end of job
    const PrintItem whole = [&]() -> Status {
        for (std::size_t i = 0; i < body; ++i) {
            const PrintStep& step = plan[i];
            if (step.kind == PrintStep::Item) {
                if (step.item < 0 || step.item >= static_cast<int>(items.size())) continue;
                VELTRANO_TRY(items[static_cast<std::size_t>(step.item)]());
                continue;
            }
            if (pc.bPrintAborted) break;
            if (step.kind == PrintStep::NewPage)
                PrinterNewPage(pc);
            else
                EndPrintJob(pc);
        }
        return Ok();
    };
    const PrintItem request[] = {whole};
    return RunPrintRequest(pc, request, true);
}

Status RunPrintItems(PrintContext& pc, const std::vector<PrintItem>& items, bool singleDocument,
                     std::string_view wholeName) {
    PrintRequestScope request(pc.printer);
    if (singleDocument && items.size() > 1 && !wholeName.empty()) pc.printer.holdDocumentName(wholeName);
    return RunPrintPlan(pc, PlanPrintRequest(static_cast<int>(items.size()), singleDocument), items);
}

int AppendedTextModeFor(const std::string& text1, const std::string& text2, int year, int month, const Ymd& today) {
    if (text1.empty() && text2.empty()) return 0;
    const bool after = year > today.year || (year == today.year && month > today.month);
    return after ? 1 : 0;
}

PrintItem MonthCalendarItem(ReportContext& ctx, bool hasSchedule) {
    return [&ctx, hasSchedule]() -> Status {
        DataStore& ds = ctx.store;
        if (hasSchedule) {
            ctx.nAppendedTextMode = AppendedTextModeFor(ds.generalSettings.sAppendText1, ds.generalSettings.sAppendText2,
                                                        ds.nWorkYear, ds.nWorkMonth, ctx.clock.today());
            return PrintCalendars(ctx);
        }
        VELTRANO_TRY(LoadMonthCalendarEntries(ctx, 0));
        ctx.nPreScheduleMode = 1;
        return PrintCalendar(ctx, true);
    };
}

Status PrintMonthScheduleRequest(ReportContext& ctx, ListingGrids& grids, bool hasSchedule, bool withCalendar,
                                 bool withIndividual, int firstPerson, int lastPerson, bool singleDocument) {
    std::vector<PrintItem> items;
    if (withCalendar) items.push_back(MonthCalendarItem(ctx, hasSchedule));
    if (withIndividual && hasSchedule) {
        auto people = IndividualScheduleItems(ctx, grids, firstPerson, lastPerson);
        items.insert(items.end(), people.begin(), people.end());
    }
    return RunPrintItems(ctx.print, items, singleDocument,
                         MonthScheduleName(ctx, withCalendar, withIndividual && hasSchedule));
}

Result<bool> WorkingMonthHasSchedule(ReportContext& ctx) {
    DataStore& ds = ctx.store;
    auto counted = MonthHasSchedule(ds.dbMain, ds.nWorkYear, ds.nWorkMonth);
    if (!counted) return counted.error();
    if (*counted) return true;
    auto excluded = MonthHasExcludedSchedule(ds.dbMain, ds.nWorkYear, ds.nWorkMonth);
    if (!excluded) return excluded.error();
    return *excluded;
}

Status PrintCumulativeStatisticsKeepingMonth(ReportContext& ctx) {
    DataStore& ds = ctx.store;
    const int year = ds.nWorkYear;
    const int month = ds.nWorkMonth;
    Status printed = PrintAllCumulativeStatistics(ctx);
    ds.nWorkYear = year;
    ds.nWorkMonth = month;
    MakeMonthCalendar(ds);
    return printed;
}

void AdvanceMonth(int& year, int& month, int count) {
    AddMonths(year, month, count);
}

Result<ExportResult> RunExportRequest(ReportContext& ctx, const ExportPlan& plan, std::string& storedAxis) {
    DataStore& ds = ctx.store;
    ExportResult result;
    const std::string chosen = plan.daysOnY ? "y" : "x";
    if ((storedAxis == "x" || storedAxis == "y") && storedAxis != chosen) {
        VELTRANO_TRY(SaveSpreadsheetAxis(ds, chosen));
        storedAxis = chosen;
        result.axisStored = true;
    }

    ExportRequest request;
    request.axis = chosen;
    request.nFirstYear = plan.listYear;
    request.nFirstMonth = plan.listMonth;
    request.nMonthCount = plan.html ? std::clamp(plan.monthCount, 1, 24) : 1;
    const ExportOutput output = plan.html ? ExportOutput::HTML : ExportOutput::Spreadsheet;

    ExportOutcome outcome;
    auto write = [&](ExportKind kind) {
        WriteScheduleExport(ctx, kind, output, request, outcome);
        result.written.push_back(std::to_string(ds.nWorkYear) + " " + std::to_string(ds.nWorkMonth) + " " +
                                 ExportKindText(kind) + (plan.html ? " HTML" : " Spreadsheet"));
        if (outcome.bExportFailed) result.failed = true;
    };

    ds.nWorkYear = plan.listYear;
    ds.nWorkMonth = plan.listMonth;
    for (int m = 0; m < request.nMonthCount && !result.failed; ++m) {
        if (plan.byCallTypes) write(ExportKind::CallTypes);
        if (plan.byPeople) write(ExportKind::People);
        AdvanceMonth(ds.nWorkYear, ds.nWorkMonth);
    }
    ds.nWorkYear = plan.listYear;
    ds.nWorkMonth = plan.listMonth;
    MakeMonthCalendar(ds);
    result.sStatusText = outcome.sStatusText;
    return result;
}

}  // namespace veltrano
