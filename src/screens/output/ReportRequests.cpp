/*
 * Plain functions behind the reports window: the week grid of a month, the cumulative statistics
 * print and the schedule exports. The statistics print and the export both move the store's
 * working year and month (nWorkYear, nWorkMonth) while they run. Afterwards they set those back
 * and rebuild the month calendar with MakeMonthCalendar, so the month the window shows stays the
 * month in force.
 */
#include "screens/output/ReportRequests.h"

#include <algorithm>

#include "common/SerialDate.h"
#include "reports/ReportContext.h"
#include "reports/export/ScheduleExport.h"
#include "reports/statistics/CallStatistics.h"
#include "store/DataStore.h"
#include "store/setup/Calendar.h"
#include "store/setup/Settings.h"

namespace veltrano {

WeekRange ComputeWeekRange(int firstWeekday, int daysInMonth, int startWeekday) {
    WeekRange r;
    // Week 1 starts on the latest startWeekday on or before the 1st. For example, with the 1st a
    // Wednesday (4) and Sunday weeks (1), 1 <= 4 gives offset -3. With the 1st a Monday (2) and
    // Tuesday weeks (3), 3 - 2 - 7 gives -6.
    r.offset = startWeekday <= firstWeekday ? startWeekday - firstWeekday : startWeekday - firstWeekday - 7;
    // Counts the days from the start of week 1 to the month's last day. For a 31-day month with
    // offset -3 that is 34 days, which gives 5 weeks.
    const int days = daysInMonth - r.offset;
    r.weeks = days <= 28 ? 4 : days > 35 ? 6 : 5;
    return r;
}

int NormalWeekStartDay(int stored) {
    return stored >= 1 && stored <= 7 ? stored : 1;
}

Status PrintCumulativeStatisticsKeepingMonth(ReportContext& ctx) {
    DataStore& ds = ctx.store;
    const int year = ds.nWorkYear;
    const int month = ds.nWorkMonth;
    // The report moves the working month itself, so the month is saved above and restored below
    // whatever the print returns.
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
    // Stores the axis only when the known stored value differs from the chosen one. Unknown stored
    // text is left as it is and nothing is saved.
    if ((storedAxis == "x" || storedAxis == "y") && storedAxis != chosen) {
        VELTRANO_TRY(SaveSpreadsheetAxis(ds, chosen));
        storedAxis = chosen;
        result.axisStored = true;
    }

    ExportRequest request;
    request.axis = chosen;
    request.nFirstYear = plan.listYear;
    request.nFirstMonth = plan.listMonth;
    // A spreadsheet export is always one month. HTML counts are clamped to 1..24, so 30 becomes 24
    // and 0 becomes 1.
    request.nMonthCount = plan.html ? std::clamp(plan.monthCount, 1, 24) : 1;
    const ExportOutput output = plan.html ? ExportOutput::HTML : ExportOutput::Spreadsheet;

    ExportOutcome outcome;
    auto write = [&](ExportKind kind) {
        WriteScheduleExport(ctx, kind, output, request, outcome);
        // The label takes the working month at the time of writing, which the loop below advances
        // month by month.
        result.written.push_back(std::to_string(ds.nWorkYear) + " " + std::to_string(ds.nWorkMonth) + " " +
                                 ExportKindText(kind) + (plan.html ? " HTML" : " Spreadsheet"));
        if (outcome.bExportFailed) result.failed = true;
    };

    ds.nWorkYear = plan.listYear;
    ds.nWorkMonth = plan.listMonth;
    // Failure is checked only between months. When the call-type file fails, the people file of
    // the same month is still attempted.
    for (int m = 0; m < request.nMonthCount && !result.failed; ++m) {
        if (plan.byCallTypes) write(ExportKind::CallTypes);
        if (plan.byPeople) write(ExportKind::People);
        AdvanceMonth(ds.nWorkYear, ds.nWorkMonth);
    }
    // Puts the working month back to the first listed month, since the loop leaves it past the
    // range.
    ds.nWorkYear = plan.listYear;
    ds.nWorkMonth = plan.listMonth;
    MakeMonthCalendar(ds);
    result.sStatusText = outcome.sStatusText;
    result.sFailureReason = outcome.sFailureReason;
    return result;
}

}  // namespace veltrano
