/*
 * Prints a small September 2009 month through QtPrinter into PDF files in a temporary directory,
 * then reads them back with pdfinfo and pdftotext and matches page count, page size, file name and
 * laid-out text against patterns. The fixture members rely on declaration order: the printer
 * writes into the directory and reads the month's clock, the print context wraps printer,
 * questions and settings, and the report context is made from the month and that print context.
 * SetUp fills the month before each test adds its own entries and prints one item.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/QtPrinter.h"
#include "reports/calendars/CalendarEntries.h"
#include "reports/calendars/CalendarFixture.h"
#include "reports/calendars/MonthlyCalendars.h"
#include "reports/printer/PrintRequest.h"
#include "support/PdfTools.h"
#include "support/ScriptedQuestions.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

// A keyed database file printed through the program's own printer into PDF files.
class CalendarPdfTest : public ::testing::Test {
protected:
    test::CalendarMonth month{"Secret-1"};
    test::TempDir dir;
    test::ScriptedQuestions questions;
    MemorySettingsStore settings;
    QtPrinter printer{dir.path(), month.clock, &questions};
    PrintContext pc{printer, questions, settings, "Arial", false};
    ReportContext ctx = month.context(pc);

    void SetUp() override {
        month.standardGroup();
        for (int p = 1; p <= 4; ++p) month.monthStat(p);
        month.call(1, 1, 1);
        month.call(1, 1, 2);
        month.call(15, 1, 3);
        month.call(30, 3, 4);  // nothing on calendar 2: two printed calendars
        month.logRow(16, 1, "4           ");
        month.ds.generalSettings.sAppendText1 = "Questions about the schedule: call the office.";
        // Mode 1 puts the first appended text from the general settings on the calendar, which the
        // first test looks for in the output.
        ctx.nAppendedTextMode = 1;
    }

    // Runs a one-item print request; a failed or aborted print still returns the file the printer
    // wrote last, with the printer's error text in the failure message.
    fs::path print(const PrintItem& item) {
        const PrintItem items[] = {item};
        EXPECT_TRUE(RunPrintRequest(pc, items, true));
        EXPECT_FALSE(pc.bPrintAborted) << printer.error().text;
        return printer.lastFile();
    }
};

TEST_F(CalendarPdfTest, MonthlyCalendarsReadBackInBothOrientations) {
    for (PageOrientation orientation : {PageOrientation::Portrait, PageOrientation::Landscape}) {
        SCOPED_TRACE(static_cast<int>(orientation));
        ASSERT_TRUE(printer.setOrientation(orientation));
        const fs::path file = print([this] { return PrintCalendars(ctx); });
        ASSERT_TRUE(fs::exists(file));
        // The second printing of the month takes the next free name.
        EXPECT_EQ(file.filename().string(), orientation == PageOrientation::Portrait
                                                ? "Calendar September 2009.pdf"
                                                : "Calendar September 2009 (2).pdf");

        const std::string info = test::PdfTool("pdfinfo", file);
        EXPECT_TRUE(test::Matches(info, "Pages:\\s+2\\n")) << info;
        // US Letter is 612 by 792 points; landscape swaps the two.
        EXPECT_TRUE(test::Matches(info, orientation == PageOrientation::Portrait ? "612 x 792 pts" : "792 x 612 pts"))
            << info;

        // The layout reading closes up runs of blanks between words.
        const std::string text = test::PdfTool("pdftotext", file, {"-layout"});
        // The last pattern needs a form feed, which pdftotext writes between pages, before
        // calendar 3's footer, so that calendar must be on the second page.
        for (const char* pattern :
             {"GROUP NAME VELTRANO", "SEPTEMBER 2009", "SUNDAY +MONDAY +TUESDAY +WEDNESDAY +THURSDAY +FRIDAY +SATURDAY",
              "Night Adams", "Night baker", "Night Clark", "Vacation Adams", "Clinic Davis", "LABOR DAY",
              "Questions about the schedule: call the office.",
              "Calendar 1 +September 2009 Printed 9/14/2009 +Created 9/1/2009 10:00:00 AM",
              "\\f[\\s\\S]*Calendar 3 +September 2009 Printed 9/14/2009"})
            EXPECT_TRUE(test::Matches(text, pattern)) << pattern << "\n" << text;
    }
}

TEST_F(CalendarPdfTest, PreScheduleCalendarHasItsOwnHeading) {
    // In pre-schedule mode the entries come from LoadMonthCalendarEntries with 0 and the print
    // passes true, giving one page headed Pre-schedule and a file name that starts the same way.
    ctx.nPreScheduleMode = 1;
    month.logRow(20, 2, "    1002    ");  // a fixed assignment shows in the pre-schedule
    const fs::path file = print([this]() -> Status {
        VELTRANO_TRY(LoadMonthCalendarEntries(ctx, 0));
        return PrintCalendar(ctx, true);
    });
    EXPECT_TRUE(test::Matches(test::PdfTool("pdfinfo", file), "Pages:\\s+1\\n"));
    const std::string text = test::PdfTool("pdftotext", file, {"-layout"});
    EXPECT_TRUE(test::Matches(text, "SEPTEMBER 2009 +Pre-schedule")) << text;
    EXPECT_TRUE(test::Matches(text, "Backup baker")) << text;
    EXPECT_TRUE(test::Matches(text, "Vacation Adams")) << text;
    EXPECT_FALSE(test::Matches(text, "Night Adams")) << text;  // stored assignments are not part of it
    EXPECT_EQ(file.filename().string(), "Pre-schedule September 2009.pdf");
}

// A busy day spreads the calendar over two pages; under a group name of 60 characters the title
// gives way so that "PAGE 1 OF 2" stands clear of it, whole, at the end of the title's line.
TEST_F(CalendarPdfTest, ThePageLabelStandsClearOfALongGroupName) {
    month.ds.generalSettings.sGroupName = "Northern Regional Anesthesia and Critical Care Partners Grou";
    // Thirty more people on calendar 1 on the 8th overfill that day, which the ASSERT_GE below
    // needs to spread the calendar over at least two pages.
    for (int i = 0; i < 30; ++i) {
        month.person(20 + i, "Person " + std::to_string(20 + i));
        month.call(8, 1, 20 + i);
    }
    const fs::path file = print([this]() -> Status {
        VELTRANO_TRY(LoadCalendarEntries(ctx, 1));
        return PrintCalendar(ctx, false);
    });
    ASSERT_GE(ctx.nCalendarPageCount, 2);
    const std::string text = test::PdfTool("pdftotext", file, {"-layout"});
    // Each page's heading must end with its own PAGE n OF total after VELTRANO and the start of
    // the group name, such as PAGE 2 OF 2 on the second page.
    for (int page = 1; page <= ctx.nCalendarPageCount; ++page) {
        const std::string line = "Northern Regional Anesthesia[^\\n]* VELTRANO +PAGE +" + std::to_string(page) +
                                 " OF +" + std::to_string(ctx.nCalendarPageCount) + "\\n";
        EXPECT_TRUE(test::Matches(text, line.c_str())) << line << "\n" << text;
    }
}

}  // namespace
}  // namespace veltrano
