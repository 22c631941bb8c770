// The statistics window's printout on the recording printer (letter paper, 10-point lines 10
// points high) and once through the program's own printer into a PDF file.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "platform/QtPrinter.h"
#include "reports/printer/PrintRoutines.h"
#include "reports/statistics/StatisticsScreenPrint.h"
#include "support/PdfTools.h"
#include "support/QtTestApplication.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedQuestions.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {

class StatisticsScreenPrintTest : public ::testing::Test {
protected:
    // Row i is "Person i" with ID i, 3 taken, 10 eligible and T/E 0.30000, so the rows are easy to
    // find by name and order in the trace.
    static StatisticsScreenContent content(int rows) {
        StatisticsScreenContent c;
        c.sGroupName = "GROUP NAME";
        c.dateText = "3/15/2010";
        c.oldEraCaption = "Cumulative statistics 1/1/2008 - 11/30/2009";
        c.callTypeIndex = 0;
        c.callTypeText = "All Night Call";
        c.checkedDays = {"Holidays", "Sundays"};
        for (int i = 1; i <= rows; ++i)
            c.rows.push_back({"Person " + std::to_string(i), std::to_string(i), "3", "10", "0.30000"});
        return c;
    }
    // Every Print that reached the printer, empty lines included.
    std::vector<test::RecordingPrinter::Entry> prints() const {
        std::vector<test::RecordingPrinter::Entry> out;
        for (const auto& e : printer.trace())
            if (e.op == PrinterOp::Print && !e.failed) out.push_back(e);
        return out;
    }
    // Empty lines are dropped here, so the expected lists below name only visible text.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& e : prints())
            if (!e.text.empty()) out.push_back(e.text);
        return out;
    }
    std::vector<std::string> footers() const {
        std::vector<std::string> out;
        for (const auto& t : texts())
            if (t.rfind("Statistics 3/15/2010", 0) == 0) out.push_back(t);
        return out;
    }

    test::RecordingPrinter printer;
    test::ScriptedQuestions questions;
    MemorySettingsStore settings;
    // pc prints to the fixture's printer, so prints() sees what PrintStatisticsScreen printed.
    PrintContext pc{printer, questions, settings, "Arial", false};
};

TEST_F(StatisticsScreenPrintTest, OnePageHoldsTheTitleTheChoicesTheRowsAndTheDatedFooter) {
    // Two rows fit on one page, so the footer carries no page number.
    PrintStatisticsScreen(pc, content(2));
    EXPECT_FALSE(pc.bPrintAborted);
    const std::vector<std::string> expected = {
        "GROUP NAME Call/Work Type Statistics",
        "Cumulative statistics 1/1/2008 - 11/30/2009",
        "All night call (excluding subset call types)",
        "Active People ",
        "Days included in statistics:  ",
        "Holidays, Sundays",
        "Person",
        "ID #",
        "Taken",
        "Eligible",
        "T/E",
        "Person 1",
        "1",
        "3",
        "10",
        "0.30000",
        "Person 2",
        "2",
        "3",
        "10",
        "0.30000",
        "Statistics 3/15/2010",
    };
    EXPECT_EQ(texts(), expected);
    const auto all = prints();
    EXPECT_TRUE(all[0].bold);
    EXPECT_EQ(all[0].size, 12);
    EXPECT_DOUBLE_EQ(all[0].x, (576 - 6 * 36) / 2.0);  // centred: 36 characters 6 points wide
    // The footer's top stands one line and a point above the page's foot; the columns at their units.
    const auto& footer = all.back();
    // 756 - 10 - 1 = 745: one 10-point line plus one point above 756.
    EXPECT_DOUBLE_EQ(footer.y, 756 - 10 - 1);
    std::vector<double> columns;
    for (const auto& e : all)
        if (e.text == "Person" || e.text == "ID #" || e.text == "Taken" || e.text == "Eligible" || e.text == "T/E")
            columns.push_back(e.x);
    // A sixth of 576 is 96 points, so the heads stand at 48, 192, 240, 307.2 and 374.4.
    const std::vector<double> units = {0.5, 2, 2.5, 3.2, 3.9};  // of a sixth of 576 points
    ASSERT_EQ(columns.size(), units.size());
    for (std::size_t i = 0; i < units.size(); ++i) EXPECT_NEAR(columns[i], units[i] * 96, 1e-9);
    // Because the job is still open here, the PDF test below must call EndPrintJob itself.
    EXPECT_EQ(printer.documentsEnded(), 0);  // the window ends the job
}

TEST_F(StatisticsScreenPrintTest, LongTablesNumberTheirPagesAndNeverReachTheFooter) {
    // Seventy rows take three pages; the last footer is expected exactly as written, trailing
    // space included.
    PrintStatisticsScreen(pc, content(70));
    EXPECT_EQ(footers(), (std::vector<std::string>{"Statistics 3/15/2010 Page 1", "Statistics 3/15/2010 Page 2",
                                                   "Statistics 3/15/2010 Page 3 "}));
    // Every row, in order, each clear of its page's footer.
    int next = 1;
    for (const auto& e : prints()) {
        if (e.text != "Person " + std::to_string(next)) continue;
        // y + 10 is the bottom of a 10-point line, and it must stay above the footer's top at 745.
        EXPECT_LT(e.y + 10, 756 - 10 - 1) << e.text;
        ++next;
    }
    // next only advances on the next expected name, so 71 means all 70 rows came in order; a
    // missing or misplaced row stops the count short.
    EXPECT_EQ(next, 71);

    // Whatever the number of rows, no row is printed on or below the footer.
    for (int rows = 20; rows <= 80; ++rows) {
        // Each count gets a new printer so traces do not pile up; questions and settings are
        // shared because nothing here asks or stores anything.
        test::RecordingPrinter fresh;
        PrintContext freshPc{fresh, questions, settings, "Arial", false};
        PrintStatisticsScreen(freshPc, content(rows));
        int seen = 0;
        for (const auto& e : fresh.trace())
            if (e.op == PrinterOp::Print && e.text.rfind("Person ", 0) == 0) {
                ++seen;
                EXPECT_LT(e.y + 10, 756 - 10 - 1) << rows << " rows, " << e.text;
            }
        EXPECT_EQ(seen, rows);
        // With each row placed above the footer, the printer also records no OverflowPage.
        EXPECT_EQ(fresh.count(PrinterOp::OverflowPage), 0) << rows;
    }
}

TEST_F(StatisticsScreenPrintTest, NoRowsAndNoDayClassesStillPrintTheFrame) {
    StatisticsScreenContent c = content(0);
    c.checkedDays.clear();
    PrintStatisticsScreen(pc, c);
    const auto all = prints();
    std::size_t days = 0;
    while (days < all.size() && all[days].text != "Days included in statistics:  ") ++days;
    ASSERT_LT(days + 1, all.size());
    // With no day classes checked, an empty line is still printed under the caption, on a lower y.
    EXPECT_EQ(all[days + 1].text, "");
    EXPECT_GT(all[days + 1].y, all[days].y);
    const auto t = texts();
    // Five heads with no rows, plus the title, the four choice lines and the footer, make 11.
    EXPECT_EQ(t.size(), 11u);  // title, four lines, five heads, footer
    EXPECT_EQ(t.back(), "Statistics 3/15/2010");
}

TEST_F(StatisticsScreenPrintTest, ScopeAndBasisLinesFollowTheChoices) {
    StatisticsScreenContent c = content(0);
    // Switching off cumulative and showing a month changes the second line to the month and year.
    c.cumulative = false;
    c.monthVisible = true;
    c.monthText = "MARCH";
    c.yearText = "2009";
    c.oldEraCaption = "Old era, not in cumulative statistics";
    c.allPeople = true;
    c.groups = true;
    c.callTypeText = "Group  2 - NIGHT, WEEKEND";
    c.groupMemberNames = {"NIGHT", "WEEKEND"};
    PrintStatisticsScreen(pc, c);
    const auto t = texts();
    ASSERT_GE(t.size(), 5u);
    EXPECT_EQ(t[1], "Statistics for MARCH, 2009");
    EXPECT_EQ(t[2], "Old era, not in cumulative statistics");
    // With groups on, the group's text is followed by its member call types, each in quotes.
    EXPECT_EQ(t[3], "Group  2 - NIGHT, WEEKEND   Call Types - 'NIGHT', 'WEEKEND'");
    EXPECT_EQ(t[4], "All People");

    struct Case {
        bool groups;
        int index;
        const char* text;
        const char* line;
    } cases[] = {
        {false, 0, "All Night Call", "All night call (excluding subset call types)"},
        {false, 2, "WEEKEND", "Call type 'WEEKEND' "},
        {false, -1, "", "Call type '' "},
    };
    for (const Case& k : cases) {
        c.groups = k.groups;
        c.callTypeIndex = k.index;
        c.callTypeText = k.text;
        // StatisticsBasisLine is checked directly: without groups, index 0 gives the all-night
        // wording, and any other index quotes the call-type text, even an empty one at index -1.
        EXPECT_EQ(StatisticsBasisLine(c), k.line);
    }
}

TEST_F(StatisticsScreenPrintTest, APrinterFailureStopsThePrintoutOnce) {
    // The printer is set to fail a Print with error 482 after printing starts, before any footer.
    printer.failOn(PrinterOp::Print, Error{482, "paper jam"}, 3);
    PrintStatisticsScreen(pc, content(5));
    EXPECT_TRUE(pc.bPrintAborted);
    // One question is shown: the failure is reported once, and the lines after it do not report it
    // again.
    EXPECT_EQ(questions.shown().size(), 1u);
    // No footer is printed, so the page is not finished after the abort.
    EXPECT_TRUE(footers().empty());
}

// Through the program's own printer: a PDF file whose text holds the title and the rows.
TEST(StatisticsScreenPdfTest, ThePdfShowsTheTitleAndTheRows) {
    test::StartQtApplication();
    test::TempDir dir;
    // The clock is fixed so the printer's output depends on nothing but the inputs.
    FixedClock clock{DateTime{{2010, 3, 15}, 9, 0, 0}};
    test::ScriptedQuestions questions;
    MemorySettingsStore settings;
    // The Qt printer writes its file into the temporary folder, and lastFile() names that file.
    QtPrinter printer{dir.path(), clock, &questions};
    PrintContext pc{printer, questions, settings, "Arial", false};
    StatisticsScreenContent c;
    c.sGroupName = "GROUP NAME";
    c.dateText = "3/15/2010";
    c.oldEraCaption = "Cumulative statistics";
    c.callTypeIndex = 0;
    c.rows = {{"Able", "1", "5", "10", "0.50000"}, {"Baker", "2", "7", "12.5", "0.56000"}};
    PrintStatisticsScreen(pc, c);
    // PrintStatisticsScreen leaves the job open (see the first test), so the PDF is only written
    // once the job is ended here.
    EndPrintJob(pc);
    ASSERT_FALSE(printer.lastFile().empty());
    // pdftotext with -layout keeps each printed line's words together, so the title can be found
    // as one string.
    const std::string text = test::PdfTool("pdftotext", printer.lastFile(), {"-layout"});
    EXPECT_NE(text.find("GROUP NAME Call/Work Type Statistics"), std::string::npos) << text;
    EXPECT_NE(text.find("Baker"), std::string::npos) << text;
    // "12.5" must appear as given, which shows the row strings are printed without being
    // reformatted.
    EXPECT_NE(text.find("12.5"), std::string::npos) << text;
    EXPECT_NE(text.find("0.56000"), std::string::npos) << text;
    EXPECT_NE(text.find("Statistics 3/15/2010"), std::string::npos) << text;
}

}  // namespace
}  // namespace veltrano
