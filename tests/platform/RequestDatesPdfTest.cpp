/*
 * Prints the person-dates and vacation-summary reports into PDF files through QtPrinter, then
 * checks the layout with regular expressions over pdftotext output. The fixture wires the clock
 * and names of CalendarMonth into the printer and the report context. Members are built in
 * declaration order, so month, dir, questions and settings must stay above the printer and
 * contexts built from them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/QtPrinter.h"
#include "reports/calendars/CalendarFixture.h"
#include "reports/dates/PersonDates.h"
#include "reports/dates/VacationSummary.h"
#include "support/PdfTools.h"
#include "support/ScriptedQuestions.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

// The two request printouts through the program's own printer into PDF files.
class RequestDatesPdfTest : public ::testing::Test {
protected:
    test::CalendarMonth month;
    test::TempDir dir;
    test::ScriptedQuestions questions;
    MemorySettingsStore settings;
    QtPrinter printer{dir.path(), month.clock, &questions};
    PrintContext pc{printer, questions, settings, "Arial", false};
    ReportContext ctx = month.context(pc);

    // Abortion is checked before the job is closed, because EndPrintJob itself can set
    // bPrintAborted. The function then returns the file the job wrote.
    fs::path end() {
        EXPECT_FALSE(pc.bPrintAborted) << printer.error().text;
        EndPrintJob(pc);
        return printer.lastFile();
    }
};

TEST_F(RequestDatesPdfTest, PersonDatesReadBack) {
    PersonDatesContent c;
    c.hasPerson = true;
    c.personName = "Jane Doe";
    c.personId = 7;
    c.kindName = "Vacation";
    c.yearText = " 2010";
    // Every month starts as not scheduled with blank dates, and only April (index 3) gets days.
    for (std::size_t m = 0; m < 12; ++m) c.rows[m] = {month.names.sMonthNames[m], " Not scheduled", " "};
    c.rows[3].days = " 1-3, 5, 7-8";
    PrintPersonDates(ctx, c);
    const fs::path file = end();
    ASSERT_TRUE(fs::exists(file)) << file;
    EXPECT_TRUE(test::Matches(test::PdfTool("pdfinfo", file), "Pages:\\s+1\\n"));
    const std::string text = test::PdfTool("pdftotext", file, {"-layout"});
    // The last pattern is the footer: the person line followed by the fixed clock's time.
    for (const char* pattern :
         {"GROUP NAME", "Jane Doe ID# 7 +Vacation +2010", "Month +Status +Vacation dates",
          "April +Not scheduled +1-3, 5, 7-8", "Jane Doe ID# 7 +Vacation +2010 +9/14/2009 2:05:09 PM"})
        EXPECT_TRUE(test::Matches(text, pattern)) << pattern << "\n" << text;
}

TEST_F(RequestDatesPdfTest, VacationSummaryReadBack) {
    VacationSummaryContent c;
    c.yearText = " 2009";
    c.monthText = "SEPTEMBER";
    VacationSummaryRow row;
    row.cells = {"Adams", "1", "N.A.", "1", "2", "3", "4", "5", "6"};
    c.rows.push_back(row);
    ASSERT_TRUE(PrintVacationSummary(ctx, c));
    const fs::path file = end();
    ASSERT_TRUE(fs::exists(file)) << file;
    const std::string text = test::PdfTool("pdftotext", file, {"-layout"});
    // The summary row prints 4 before 3, so the pattern pins the report's own column order rather
    // than the order of the cells.
    for (const char* pattern : {"GROUP NAME", "Vacation, No Assignment, Not Available, Request no call",
                                "Data for the year +2009", "Active People", "No months have been scheduled",
                                "Person +ID # +Months +Request +No +Vacation", "Adams +1 +N\\.A\\. +1 +2 +4 +3 +5",
                                "Vacation, No Assignment, Not Available, Request no call 9/14/2009 2:05:09 PM"})
        EXPECT_TRUE(test::Matches(text, pattern)) << pattern << "\n" << text;
}

}  // namespace
}  // namespace veltrano
