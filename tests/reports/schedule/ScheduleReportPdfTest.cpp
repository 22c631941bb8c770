// The review window's "Accept and print schedule" on a month the engine generated and the store
// saved: the schedule report and the calendars in one document, read back from the PDF file the
// program's Qt printer writes; and on the recording printer, what a failing printer leaves out.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/choose/PersonChoice.h"
#include "engine/model/Snapshots.h"
#include "engine/run/RunRig.h"
#include "engine/run/RunServices.h"
#include "platform/QtPrinter.h"
#include "reports/PdfPrinting.h"
#include "reports/ReportContext.h"
#include "reports/schedule/ScheduleReport.h"
#include "store/requests/RequestGrid.h"
#include "store/schedule/ScheduleRows.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedQuestions.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

// September 2024 of three people and one night call, P2 asking for no call on the 5th: every
// night given by the engine's person choice, the month saved as accepted.
class ScheduleReportPdfTest : public ::testing::Test {
protected:
    // The Qt application is started once for the suite, before any test builds a QtPrinter.
    static void SetUpTestSuite() { test::StartQtApplication(); }

    // Builds one night call type, people P1 to P3 and P2's request for the 5th, then fills every
    // night through the engine's choice and saves the month as accepted.
    void SetUp() override {
        rig.g.callType(test::NightCallType(1, "NIGHT"));
        for (int p = 1; p <= 3; ++p) rig.g.person(test::NamedPerson(p, "P" + std::to_string(p)));
        rig.g.request(2, Ymd{2024, 9, 5}, "1           ");
        rig.build();
        MonthSession& s = rig.session();
        s.bInteractiveRun = -1;
        // The counters are reset, the start person is set, and the rotation pointers and initial
        // state are prepared before the first day is chosen.
        ResetRunCounters(s);
        s.lasting.nStartPerson = 2;
        InitRotationPointers(s);
        SaveInitialState(s);
        NewAssignmentList list;
        // For each day: set the current day and call type 1, prepare the look-ahead, clear
        // bNightLookAhead over people 0..NP and let ChoosePersonForSlot assign. A cell of 1000 or
        // more is taken as that person's night.
        for (int d = 1; d <= s.model.ND; ++d) {
            s.run.nCurDay = d;
            s.run.nCurCallType = 1;
            s.PrepareLookAhead();
            s.choice.bNightLookAhead.redim({Bounds{0, s.model.NP}}, 0);
            ChoosePersonForSlot(s);
            ASSERT_EQ(s.run.nPassFailed, 0) << d;
            // The list stores the active person ID at index p, not the index itself.
            for (int p = 1; p <= s.model.NP; ++p)
                if (rig.cell(d, p, 1) >= 1000) list.add(d, 1, s.store.nActivePersonIDs[p], 0);
        }
        // Thirty days with one night each give exactly 30 assignments.
        ASSERT_EQ(list.nNewAssignmentCount, 30);
        ASSERT_TRUE(SaveMonthSchedule(s.store, list, 0, clock));
        results = RunResultsOf(s, true);
    }

    test::RunRig rig;
    // The fixed clock is what the report's date and time line shows, so that line can be matched
    // exactly.
    FixedClock clock{DateTime{{2024, 8, 20}, 9, 30, 0}};
    test::TempDir dir;
    test::ScriptedQuestions questions;
    MemorySettingsStore settings;
    ScheduleRunResults results;
};

TEST_F(ScheduleReportPdfTest, TheReportAndThenTheCalendarInOneDocument) {
    QtPrinter printer{dir.path(), clock, &questions};
    PrintContext pc{printer, questions, settings, "Arial", false};
    ReportContext ctx{pc, rig.session().store, rig.session().tables, clock};
    // Passing false here gives the report and the calendar only; with true,
    // WithStatisticsTheMonthAndCumulativeReportsFollowOnNewPages sees more pages.
    ASSERT_TRUE(PrintAcceptedSchedule(ctx, results, kNotReschedulingOrEditing, false));
    EXPECT_FALSE(pc.bPrintAborted) << printer.error().text;
    // One message: where the file was written.
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].text.find("error"), std::string::npos) << questions.shown()[0].text;
    EXPECT_EQ(ctx.nAppendedTextMode, 1);

    const fs::path file = printer.lastFile();
    const std::string info = test::PdfTool("pdfinfo", file);
    // There are two pages: the report on the first and the calendar on the second.
    EXPECT_TRUE(test::Matches(info, "Pages:\\s+2\\n")) << info;
    const std::string text = test::PdfTool("pdftotext", file, {"-layout"});
    // pdftotext separates pages with a form feed, so the text before the first one is page 1.
    const std::string firstPage = text.substr(0, text.find('\f'));
    for (const char* pattern :
         {"GROUP NAME +VELTRANO +SEPTEMBER, +2024", "Date 8/20/2024 +Time 9:30:00 AM", "Original Schedule",
          "Scheduling options:", "Solution +2", "Internal statistics:", "Night assignments not predetermined = 30",
          "Request no call\\s+P2 +5", "Manual Assignments", "NO RULE VIOLATIONS"})
        EXPECT_TRUE(test::Matches(firstPage, pattern)) << pattern << "\n" << text;
    // Page 1 has no "NIGHT Pn" entry, because the assignments appear only on the calendar page.
    EXPECT_FALSE(test::Matches(firstPage, "NIGHT P\\d")) << text;
    const std::string calendar = text.substr(text.find('\f') + 1);
    EXPECT_TRUE(test::Matches(calendar, "SEPTEMBER 2024")) << text;
    EXPECT_TRUE(test::Matches(calendar, "NIGHT P\\d")) << text;
}

// A person named right to left keeps the days of her requests after her name on the sheet.
TEST_F(ScheduleReportPdfTest, ARightToLeftNameIsFollowedByItsDays) {
    rig.session().store.sActivePersonNames[2] = "שרה לוי";
    test::Require(test::MissingGlyphs("שרה לוי", "Arial", test::kLiberationPackage));
    QtPrinter printer{dir.path(), clock, &questions};
    PrintContext pc{printer, questions, settings, "Arial", false};
    ReportContext ctx{pc, rig.session().store, rig.session().tables, clock};
    ASSERT_TRUE(PrintAcceptedSchedule(ctx, results, kNotReschedulingOrEditing, false));
    EXPECT_FALSE(pc.bPrintAborted) << printer.error().text;
    EXPECT_TRUE(test::NamesDrawnInOrder(printer.lastFile(), U"שרה לוי", U"5"));
}

TEST_F(ScheduleReportPdfTest, AFailingProbeLeavesOutTheCalendarWithOneMessage) {
    test::RecordingPrinter printer;
    PrintContext pc{printer, questions, settings, "Arial", false};
    ReportContext ctx{pc, rig.session().store, rig.session().tables, clock};
    // The first Print fails, so the report's first line never reaches the page.
    printer.failOn(PrinterOp::Print, Error{482, "Printer offline"}, 1);
    // Printing still returns true; the failure shows only in bPrintAborted and in one message.
    ASSERT_TRUE(PrintAcceptedSchedule(ctx, results, kNotReschedulingOrEditing, true));
    EXPECT_TRUE(pc.bPrintAborted);
    EXPECT_EQ(questions.shown().size(), 1u);
    // No new page was begun, so the calendar that follows the report was never started.
    EXPECT_EQ(printer.count(PrinterOp::NewPage), 0);
    // Every Print in the trace is a failed one: nothing was printed after the failure.
    for (const auto& e : printer.trace()) EXPECT_TRUE(e.op != PrinterOp::Print || e.failed) << e.text;
}

TEST_F(ScheduleReportPdfTest, WithStatisticsTheMonthAndCumulativeReportsFollowOnNewPages) {
    test::RecordingPrinter printer;
    PrintContext pc{printer, questions, settings, "Arial", false};
    ReportContext ctx{pc, rig.session().store, rig.session().tables, clock};
    ASSERT_TRUE(PrintAcceptedSchedule(ctx, results, kNotReschedulingOrEditing, true));
    EXPECT_FALSE(pc.bPrintAborted) << printer.error().text;
    // Everything is held in one document.
    EXPECT_EQ(printer.documentsEnded(), 1);
    EXPECT_GE(printer.count(PrinterOp::NewPage), 3);
    const std::string dump = printer.dump();
    const auto report = dump.find("NO RULE VIOLATIONS");
    const auto calendar = dump.find("NIGHT P");
    ASSERT_NE(report, std::string::npos);
    ASSERT_NE(calendar, std::string::npos);
    // The report's last line comes before any calendar entry in the dump.
    EXPECT_LT(report, calendar);
    EXPECT_NE(dump.find("== document 1 page 4"), std::string::npos) << dump;
}

}  // namespace
}  // namespace veltrano
