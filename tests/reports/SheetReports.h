/*
 * Sets up a September 2009 month for each report and prints that report through the print context
 * the test supplies, so a test can read back what reached the sheet. SheetCases crosses every
 * report with both group names and both orientations, and SheetCaseName and PrintTo give each case
 * a readable name. A test builds SheetReportRig on its PrintContext and then calls printCase.
 * printCase chooses the group name and the sheet orientation before print stores that report's
 * data and sends the request. SheetWellFormed lets a test check that no cut in the printed text
 * leaves a broken UTF-8 sequence.
 */
#pragma once
// The reports whose titles carry the group's name, printed one request each with a group name as
// long as the name box takes, for the tests that read back what reached the sheet: the recording
// printer's trace and the PDF files of the program's own printer.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "reports/calendars/CalendarFixture.h"
#include "reports/calendars/MonthlyCalendars.h"
#include "reports/calendars/PreScheduleNumbers.h"
#include "reports/dates/PersonDates.h"
#include "reports/dates/VacationSummary.h"
#include "reports/listings/IndividualSchedule.h"
#include "reports/listings/ListingGrids.h"
#include "reports/listings/ListingRequests.h"
#include "reports/printer/PrintRequest.h"
#include "reports/schedule/ScheduleReport.h"
#include "reports/statistics/CallStatistics.h"
#include "reports/statistics/StatisticsFixture.h"
#include "reports/statistics/StatisticsScreenPrint.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/CallTypes.h"
#include "store/setup/People.h"

namespace veltrano::test {

// 103 characters.
inline const std::string kSheetLongName =
    "Northern Lakes Regional Medical Center Department of Anesthesiology, Critical Care & Pain Medicine Group";

// 68 characters: CJK letters with '&' between them.
inline std::string SheetCjkName() {
    // The parts hold 28 characters in all, so the loop runs twice in full (56) and then stops 12
    // characters into the third pass: the first part, the '&', and 5 letters of the next part. The
    // result is 68 characters and 194 bytes.
    const char* parts[] = {"北京協和醫院", "&", "上海瑞金醫院麻醉科", "&", "東京大学医学部附属病院"};
    std::string name;
    int characters = 0;
    while (characters < 68) {
        for (const char* part : parts) {
            for (std::string_view rest = part; !rest.empty() && characters < 68;) {
                // Every non-ASCII letter in `parts` takes three bytes in UTF-8, so a lead byte of
                // 0x80 or more always starts a three-byte letter here.
                const std::size_t len = static_cast<unsigned char>(rest[0]) < 0x80 ? 1 : 3;
                name += rest.substr(0, len);
                rest.remove_prefix(len);
                ++characters;
            }
        }
    }
    return name;
}

// Whether `text` is well-formed UTF-8 (a cut inside a letter leaves a broken sequence).
inline bool SheetWellFormed(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length. A stray continuation byte (10xxxxxx) or any
        // byte from 0xF8 up maps to 0 and is rejected.
        const std::size_t len = b < 0x80             ? 1
                                : (b & 0xE0) == 0xC0 ? 2
                                : (b & 0xF0) == 0xE0 ? 3
                                : (b & 0xF8) == 0xF0 ? 4
                                                     : 0;
        // This also catches a letter cut at the end: a three-byte letter with only two bytes left
        // has i + 3 > size.
        if (len == 0 || i + len > text.size()) return false;
        // Each byte after the lead must be a continuation byte, so a cut followed by more text is
        // caught too.
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

// Each report the rig can print. A new value needs a name in SheetReportName, a branch in
// SheetReportRig::print and an entry in SheetCases, which lists them by hand.
enum class SheetReport {
    Individual,
    MonthStatistics,
    CumulativeStatistics,
    RequestDates,
    RequestTabulation,
    RunReport,
    StatisticsWindow,
    PreScheduleNumbers,
    Daily,
    Weekly,
    Calendar,
};

inline const char* SheetReportName(SheetReport r) {
    switch (r) {
        case SheetReport::Individual:
            return "Individual";
        case SheetReport::MonthStatistics:
            return "MonthStatistics";
        case SheetReport::CumulativeStatistics:
            return "CumulativeStatistics";
        case SheetReport::RequestDates:
            return "RequestDates";
        case SheetReport::RequestTabulation:
            return "RequestTabulation";
        case SheetReport::RunReport:
            return "RunReport";
        case SheetReport::StatisticsWindow:
            return "StatisticsWindow";
        case SheetReport::PreScheduleNumbers:
            return "PreScheduleNumbers";
        case SheetReport::Daily:
            return "Daily";
        case SheetReport::Weekly:
            return "Weekly";
        case SheetReport::Calendar:
            return "Calendar";
    }
    // Reached only for a value outside the enumerators.
    return "?";
}

// One test parameter. Google Test finds PrintTo through argument-dependent lookup when it shows a
// failing case.
struct SheetCase {
    SheetReport report;
    bool cjk;
    PageOrientation orientation;
    friend void PrintTo(const SheetCase& c, std::ostream* os) {
        *os << SheetReportName(c.report) << (c.cjk ? " CJK" : " long")
            << (c.orientation == PageOrientation::Landscape ? " landscape" : " portrait");
    }
};

// A month to print the reports of, through the print context the test gives.
class SheetReportRig {
public:
    explicit SheetReportRig(PrintContext& context) : pc(context) {}

    CalendarMonth month;
    // A reference into `month`, so it is valid only while this rig lives.
    DataStore& ds = month.ds;
    PrintContext& pc;
    // Members are initialised in declaration order, so `month` and `pc` must stay declared above
    // `ctx`. If `ctx` moved above `pc`, it would be built from an unbound reference.
    ReportContext ctx = month.context(pc);
    ListingGrids grids;
    std::string groupName;
    std::string personName = "Adams";  // the person of the request dates
    // Called once the month is set up, just before the report prints (a test may narrow what the
    // printer can write there, after the store has written all it needs).
    std::function<void()> beforePrint = [] {};

    // The calendar tests' group with a few assignments and statistics in September 2009.
    void standardMonth() {
        // Stores the Night assignments for Adams on days 1, 7 and 14, a Clinic assignment for
        // baker on day 2, and monthly statistics for all four people.
        month.standardGroup();
        for (int day : {1, 7, 14}) month.call(day, 1, 1);
        month.call(2, 3, 2);
        for (int p = 1; p <= 4; ++p) month.monthStat(p);
        // Takes `groupName` as it is now, so it must be set before this runs.
        ds.generalSettings.sGroupName = groupName;
    }

    // Prints the case's report under a group name of its kind on a sheet of its orientation.
    void printCase(const SheetCase& c) {
        // Must come before print, because every branch copies `groupName` into the settings or
        // into its own content.
        groupName = c.cjk ? SheetCjkName() : kSheetLongName;
        // The orientation is set before any data is stored or printed. If the printer refuses it,
        // the case stops.
        ASSERT_TRUE(pc.printer.setOrientation(c.orientation));
        print(c.report);
    }

    // Sends one item as a request of its own. A failed ASSERT here returns only from this helper,
    // so callers must check HasFatalFailure.
    void request(const PrintItem& item) {
        const PrintItem items[] = {item};
        // Runs after the report's data is in the store and just before printing, so any limit it
        // places on the printer cannot disturb the setup.
        beforePrint();
        const Status printed = RunPrintRequest(pc, items, true);
        ASSERT_TRUE(printed) << printed.error().text;
    }

    // Prints `report` with `groupName` as the group's name, as one request of its own (the daily and
    // weekly schedules through their request functions).
    void print(SheetReport report) {
        switch (report) {
            case SheetReport::Individual:
                standardMonth();
                // Fills `grids` with person 1's September calendar, which the print callback then
                // reads.
                ASSERT_TRUE(BuildPersonMonthCalendar(ctx, grids, 2009, 9, 1));
                request([&] {
                    PrintIndividualSchedule(ctx, grids, 2009, 9);
                    return Ok();
                });
                return;
            case SheetReport::MonthStatistics:
            case SheetReport::CumulativeStatistics:
                // The statistics group takes the place of standardMonth, so the group name is
                // stored again right after it.
                StoreStatisticsGroup(month);
                ds.generalSettings.sGroupName = groupName;
                request(report == SheetReport::MonthStatistics ? AllMonthStatisticsItem(ctx)
                                                               : AllCumulativeStatisticsItem(ctx));
                return;
            case SheetReport::RequestDates: {
                standardMonth();
                PersonDatesContent c;
                c.hasPerson = true;
                c.personName = personName;
                c.personId = 1;
                c.kindName = "Vacation";
                c.yearText = " 2009";
                // Every row gets the same month and dates, so each line of the listing carries the
                // same text.
                for (auto& row : c.rows) row = {"September", " Scheduled", "  1-3, 5"};
                request([&] {
                    PrintPersonDates(ctx, c);
                    return Ok();
                });
                return;
            }
            case SheetReport::RequestTabulation: {
                standardMonth();
                VacationSummaryContent c;
                c.yearText = " 2009";
                c.rows.push_back({{"Adams", "1", "9", "0", "0", "0", "4", "0", "0"}});
                request([&] { return PrintVacationSummary(ctx, c); });
                return;
            }
            case SheetReport::RunReport: {
                standardMonth();
                ASSERT_TRUE(LoadActiveCallTypeList(ds));
                ASSERT_TRUE(LoadActivePeopleList(ds));
                ASSERT_TRUE(LoadRequestGrid(ds, kEntryGrid, kNotReschedulingOrEditing));
                // A default-constructed run result; the report prints from the lists loaded just
                // above.
                const ScheduleRunResults run;
                request([&] { return PrintScheduleReport(ctx, run, ScheduleScreenState{}); });
                return;
            }
            case SheetReport::StatisticsWindow: {
                // No data is stored in the month for this branch: the screen content carries the
                // group name and rows itself.
                StatisticsScreenContent c;
                c.sGroupName = groupName;
                c.dateText = "9/14/2009";
                c.oldEraCaption = "Cumulative statistics";
                c.callTypeIndex = 0;
                c.checkedDays = {"Holidays", "Sundays"};
                c.rows.push_back({"Adams", "1", "3", "10", "0.30000"});
                request([&] {
                    PrintStatisticsScreen(pc, c);
                    return Ok();
                });
                return;
            }
            case SheetReport::PreScheduleNumbers: {
                // Like the statistics window, this takes the group name from its own content. Its
                // month layout is copied from the store.
                PreScheduleNumbers n;
                n.sGroupName = groupName;
                n.nWorkMonth = 9;
                n.nWorkYear = 2009;
                n.month = ds.monthGeometry;
                n.dayLines.assign(31, {"2 Excess night", "Passed setup"});
                n.txtDetails = "Details:\r\nDay 3 is short of one night call";
                request([&] {
                    PrintPreScheduleNumbers(pc, month.names, month.clock, n);
                    return Ok();
                });
                return;
            }
            case SheetReport::Daily:
                standardMonth();
                // Daily and weekly schedules print through their own request functions and bypass
                // request(), so the hook is called here directly.
                beforePrint();
                ASSERT_TRUE(PrintDailySchedules(ctx, grids, 1, 1, true, true, true));
                return;
            case SheetReport::Weekly: {
                standardMonth();
                int startDay = 2;
                beforePrint();
                ASSERT_TRUE(PrintWeeklySchedules(ctx, grids, 2, 0, 0, true, true, true, startDay));
                return;
            }
            case SheetReport::Calendar:
                standardMonth();
                request([&] { return PrintCalendars(ctx); });
                return;
        }
    }
};

// The test name of a case, as "Weekly_Cjk_Landscape".
inline std::string SheetCaseName(const ::testing::TestParamInfo<SheetCase>& info) {
    return std::string(SheetReportName(info.param.report)) + (info.param.cjk ? "_Cjk" : "_Long") +
           (info.param.orientation == PageOrientation::Landscape ? "_Landscape" : "_Portrait");
}

// Eleven reports, each with the long and CJK names in portrait and landscape: 44 cases, grouped by
// report.
inline std::vector<SheetCase> SheetCases() {
    std::vector<SheetCase> cases;
    for (SheetReport r : {SheetReport::Individual, SheetReport::MonthStatistics, SheetReport::CumulativeStatistics,
                          SheetReport::RequestDates, SheetReport::RequestTabulation, SheetReport::RunReport,
                          SheetReport::StatisticsWindow, SheetReport::PreScheduleNumbers, SheetReport::Daily,
                          SheetReport::Weekly, SheetReport::Calendar})
        for (bool cjk : {false, true})
            for (PageOrientation o : {PageOrientation::Portrait, PageOrientation::Landscape})
                cases.push_back({r, cjk, o});
    return cases;
}

}  // namespace veltrano::test
