/*
 * Checks how the pre-schedule numbers printout lays out a month described only by its geometry,
 * its day lines, its holidays and its details text. The fixture fills a PreScheduleNumbers record.
 * Each print() runs PrintPreScheduleNumbers on a new Printout and keeps the page values it
 * returns. The Printout helpers read back the Print entries of the recording printer's trace. The
 * tests cover entry size and grid placement, week rows, cutting of text to cells, the details
 * pages and stops on printer errors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/NameTables.h"
#include "reports/calendars/PreScheduleNumbers.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedQuestions.h"

namespace veltrano {
namespace {

using Entry = test::RecordingPrinter::Entry;

// One printout on a fresh recording printer (576 x 756 points), with what it printed.
struct Printout {
    test::RecordingPrinter printer;
    test::ScriptedQuestions questions;
    MemorySettingsStore settings;
    PrintContext pc{printer, questions, settings, "Courier New", false};
    // Page values returned by PrintPreScheduleNumbers, kept so tests can check the grid top, cell
    // height and row count.
    CalendarPageValues page;

    // onPage 0 takes every page; failed prints are skipped, so a text whose Print call failed
    // never counts as printed.
    std::vector<Entry> texts(int onPage = 0) const {
        std::vector<Entry> out;
        for (const Entry& e : printer.trace())
            if (e.op == PrinterOp::Print && !e.failed && (onPage == 0 || e.page == onPage)) out.push_back(e);
        return out;
    }
    const Entry* find(const std::string& text) const {
        for (const Entry& e : printer.trace())
            if (e.op == PrinterOp::Print && !e.failed && e.text == text) return &e;
        return nullptr;
    }
    std::vector<std::string> lines(int onPage) const {
        std::vector<std::string> out;
        for (const Entry& e : texts(onPage)) out.push_back(e.text);
        return out;
    }
    // The highest page number any trace entry carries, so a run stopped before its first page
    // gives 0, as the error cases expect.
    int pages() const {
        int n = 0;
        for (const Entry& e : printer.trace()) n = std::max(n, e.page);
        return n;
    }
};

// A month given by its geometry alone: September 2009 begins on a Tuesday and has 30 days. A cell
// of the recording printer's page is 528 / 7 points wide and its lines are cut to 71 points: 17
// characters at 8 points, 14 at 10 points.
class PreScheduleNumbersPrintTest : public ::testing::Test {
protected:
    PreScheduleNumbersPrintTest() {
        InitTables(names);
        numbers.sGroupName = "NORTH CLINIC";
        numbers.nWorkMonth = 9;
        numbers.nWorkYear = 2009;
        setMonth(3, 30);
    }

    // dayLines is indexed by day number: days + 1 entries leave index 0 unused, and every day
    // starts with the same three figure lines.
    void setMonth(int firstWeekday, int days) {
        numbers.month.nFirstWeekday = firstWeekday;
        numbers.month.nDaysInMonth = days;
        numbers.dayLines.assign(static_cast<std::size_t>(days) + 1, {"2 Excess night", "0 Requests", "Passed setup"});
    }
    void holidays(const std::vector<std::pair<int, std::string>>& list) {
        // Both arrays span 0..31 and are filled from index 1 with nHolidayCount set to the count,
        // so a day listed twice keeps both entries.
        numbers.month.nHolidayDays.redim({Bounds{0, 31}}, 0);
        numbers.month.sHolidayNames.redim({Bounds{0, 31}}, std::string{});
        int k = 0;
        for (const auto& [day, name] : list) {
            ++k;
            numbers.month.nHolidayDays[k] = day;
            numbers.month.sHolidayNames[k] = name;
        }
        numbers.month.nHolidayCount = k;
    }

    // A new Printout per call keeps each run's trace and shown messages apart from earlier runs.
    std::unique_ptr<Printout> print() {
        auto out = std::make_unique<Printout>();
        out->page = PrintPreScheduleNumbers(out->pc, names, clock, numbers);
        return out;
    }

    NameTables names;
    FixedClock clock{DateTime{{2009, 9, 14}, 14, 5, 9}};
    PreScheduleNumbers numbers;
};

TEST_F(PreScheduleNumbersPrintTest, EntrySizeAndGridTopFollowThePrintSize) {
    struct Case {
        int printSize, size, gridTop;
    };
    // The entry size is the print size held to 8..10, and the grid top is 100 + 2 * size: 3 gives
    // 8 and 116, 14 gives 10 and 120.
    const Case cases[] = {{3, 8, 116}, {9, 9, 118}, {14, 10, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printSize);
        numbers.nPrintFontSize = c.printSize;
        auto out = print();
        EXPECT_EQ(out->page.nGridTop, c.gridTop);
        // For size 8: (756 - 132 - 20) / 5 = 120.8 points per row.
        EXPECT_DOUBLE_EQ(out->page.dCellHeight, (756.0 - 132 - 2 * (c.size + 2)) / 5);
        // The 1st is a Tuesday: the third column of the first row; its figures begin one line down.
        const Entry* day = out->find(" 1");
        ASSERT_TRUE(day);
        EXPECT_EQ(day->size, c.size);
        EXPECT_EQ(day->font, "Courier New");
        // The day number's x keeps its fraction, while the figures below it use a whole x: Int(2 *
        // 75.43 + 27) = 177.
        EXPECT_DOUBLE_EQ(day->x, 2 * 528.0 / 7 + 27);
        EXPECT_DOUBLE_EQ(day->y, c.gridTop + 5 - 4);
        const Entry* figures = out->find("2 Excess night");
        ASSERT_TRUE(figures);
        EXPECT_EQ(figures->x, 177);
        EXPECT_EQ(figures->y, c.gridTop + 5 + c.size + 1);
        EXPECT_EQ(figures->size, c.size);
    }
}

TEST_F(PreScheduleNumbersPrintTest, WeekRowsAndTheLastDaysRow) {
    struct Case {
        int firstWeekday, days, rows;
    };
    // A February from Sunday; September 2009 from Tuesday; 31-day months from Saturday and Friday.
    const Case cases[] = {{1, 28, 4}, {3, 30, 5}, {7, 31, 6}, {6, 31, 6}};
    for (const Case& c : cases) {
        // One number tells the cases apart, e.g. 330 for a Tuesday start with 30 days.
        SCOPED_TRACE(c.firstWeekday * 100 + c.days);
        setMonth(c.firstWeekday, c.days);
        auto out = print();
        EXPECT_EQ(out->page.nCalendarWeekRows, c.rows);
        // The grid ends 36 points above the bottom of the page whatever the rows.
        EXPECT_DOUBLE_EQ(out->page.nGridTop + c.rows * out->page.dCellHeight, 756.0 - 36);
        const Entry* last = out->find(" " + std::to_string(c.days));
        ASSERT_TRUE(last);
        // With 8-point entries the grid top is 116, so each row is 604 / rows points high and the
        // last day's head sits 1 point below its row top.
        EXPECT_DOUBLE_EQ(last->y, (c.rows - 1) * out->page.dCellHeight + 116 + 1);
    }
}

TEST_F(PreScheduleNumbersPrintTest, DayLinesShowTheFirstHolidayAndEveryLineFitsItsCell) {
    holidays({{7, "LABOR DAY"}, {7, "SECOND"}, {20, "A VERY LONG HOLIDAY NAME"}});
    // The 9th is the Wednesday of the second row, with the empty first line of a large screen.
    numbers.dayLines[9] = {"",
                           "12345678901234567890 Excess people",
                           "0 Request no call ",
                           "Failed setup test.",
                           "   see details",
                           "a sixth line"};
    auto out = print();
    EXPECT_TRUE(out->find(" 7  LABOR DAY"));
    for (const Entry& e : out->texts()) EXPECT_EQ(e.text.find("SECOND"), std::string::npos) << e.text;
    // " 20  " and "A VERY LONG " make 17 characters, the most 71 points hold at 4 points each.
    EXPECT_TRUE(out->find(" 20  A VERY LONG "));  // 17 characters: 68 points of 71
    const double cellWidth = 528.0 / 7;
    // Row height 604 / 5 = 120.8, so the second row starts at 236.8.
    const double rowTop = 116 + 604.0 / 5;  // the second row
    struct Line {
        std::string text;
        int k;
    };
    // Lines longer than 17 characters are cut, which drops the 18th character of "0 Request no
    // call " and "Failed setup test."; the empty first line still takes slot 1.
    const Line expected[] = {
        {"", 1}, {"12345678901234567", 2}, {"0 Request no call", 3}, {"Failed setup test", 4}, {"   see details", 5}};
    for (const Line& l : expected) {
        SCOPED_TRACE(l.k);
        const auto texts = out->texts();
        const auto it = std::find_if(texts.begin(), texts.end(), [&](const Entry& e) {
            // The x check ties each text to the Wednesday column, so equal texts on other days
            // don't match.
            return e.text == l.text && e.x == static_cast<int>(3 * cellWidth + 27);
        });
        ASSERT_NE(it, texts.end());
        // Lines step by 9 points (size + 1) and are truncated: slot 1 is Int(236.8 + 5 + 9) = 250.
        EXPECT_EQ(it->y, static_cast<int>(rowTop + 5 + 9 * l.k));
    }
    EXPECT_FALSE(out->find("a sixth line"));  // a box holds five lines under its day line
}

TEST_F(PreScheduleNumbersPrintTest, PassedMonthPrintsOnePageAndFailedOneTheDetails) {
    numbers.bPreSchedulePassed = true;
    numbers.txtDetails = "Details:\r\nPassed -minimum schedule can be created on all days of the month.";
    auto passed = print();
    EXPECT_EQ(passed->pages(), 1);
    EXPECT_EQ(passed->printer.count(PrinterOp::NewPage), 0);
    EXPECT_TRUE(passed->find("SEPTEMBER 2009  Pre-schedule - Numbers"));
    EXPECT_TRUE(passed->find("Status: Passed - minimum schedule can be created on all days of the month"));
    const std::string stamp = "PRINTED 9/14/2009 2:05:09 PM";
    const Entry* footer = passed->find(stamp);
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->size, 10);
    EXPECT_EQ(footer->y, 756 - 11);
    // The stamp is centred with a width of 5 points per character plus 1: 28 characters give 141,
    // so x = (576 - 141) / 2 = 217 by integer division.
    EXPECT_EQ(footer->x, (576 - (static_cast<int>(stamp.size()) * 5 + 1)) / 2);
    for (const Entry& e : passed->texts()) EXPECT_NE(e.text.rfind("As of", 0), 0u) << e.text;

    numbers.bPreSchedulePassed = false;
    numbers.txtDetails =
        "Details:\r\n\r\nFAILED - Day =  5.  One person short for the following call types.\r\n   NIGHT";
    auto failed = print();
    EXPECT_TRUE(failed->find("Status: Failed - see details on the next page."));
    EXPECT_EQ(failed->pages(), 2);
    EXPECT_EQ(failed->lines(2),
              (std::vector<std::string>{
                  "NORTH CLINIC Pre-schedule numbers/details", "As of 9/14/2009 2:05:09 PM", "", "Details:", "",
                  "FAILED - Day =  5.  One person short for the following call types.", "   NIGHT"}));
    const std::vector<Entry> second = failed->texts(2);
    EXPECT_EQ(second[0].y, 36);
    EXPECT_EQ(second[0].size, 12);
    EXPECT_EQ(second[1].y, 48);
    // The title line is 12 points high; "As of" and the empty line take 10 each: 48 + 10 + 10 =
    // 68.
    EXPECT_EQ(second[3].y, 68);  // "As of" and the empty line are 10 points high
    EXPECT_EQ(second[3].size, 8);
    for (const Entry& e : second) EXPECT_EQ(e.x, 36);
}

TEST_F(PreScheduleNumbersPrintTest, DetailsLongerThanAPageGoOnToTheNextPages) {
    numbers.txtDetails = "Details:";
    for (int i = 1; i <= 120; ++i) numbers.txtDetails += "\r\nFAILED - Day = " + std::to_string(i);
    auto out = print();
    ASSERT_EQ(out->pages(), 3);
    // The three head lines print once, and the 121 detail lines ("Details:" plus 120 days) are
    // split over pages 2 and 3.
    EXPECT_EQ(out->lines(2).size() + out->lines(3).size(), 3u + 121u);
    for (const Entry& e : out->texts(2)) EXPECT_LE(e.y + e.size, 756 - 36);
    const std::vector<Entry> third = out->texts(3);
    EXPECT_EQ(third.front().y, 36);
    EXPECT_EQ(third.back().text, "FAILED - Day = 120");
    // The report breaks its pages itself, inside the 36-point bottom margin, and never lets the
    // printer overflow a page.
    EXPECT_EQ(out->printer.count(PrinterOp::OverflowPage), 0);
}

TEST_F(PreScheduleNumbersPrintTest, PrinterErrorsStopThePrintoutAndTheJobStillEnds) {
    struct Case {
        const char* name;
        PrinterOp op;
        int occurrence;
        bool anythingPrinted;
    };
    // Failing the page size queries stops the run before anything is drawn, while failing the 40th
    // Print leaves frame lines already drawn on page 1.
    const Case cases[] = {{"page height", PrinterOp::PageHeight, 0, false},
                          {"page width", PrinterOp::PageWidth, 0, false},
                          {"a day's figures", PrinterOp::Print, 40, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto out = std::make_unique<Printout>();
        out->printer.failOn(c.op, {482, "Out of paper"}, c.occurrence);
        PrintPreScheduleNumbers(out->pc, names, clock, numbers);
        EXPECT_TRUE(out->pc.bPrintAborted);
        EXPECT_EQ(out->printer.count(PrinterOp::Line) > 0, c.anythingPrinted);
        EXPECT_FALSE(out->find("PRINTED 9/14/2009 2:05:09 PM"));
        // Whatever failed, no footer stamp is printed and exactly one message carries the
        // printer's error text.
        EXPECT_EQ(out->pages(), c.anythingPrinted ? 1 : 0);
        ASSERT_EQ(out->questions.shown().size(), 1u);
        EXPECT_NE(out->questions.shown()[0].text.find("Out of paper"), std::string::npos);
        out->printer.clearFailures();
        // Ending the job after an aborted print shows no second message and leaves no document
        // open.
        EndPrintJob(out->pc);
        EXPECT_EQ(out->questions.shown().size(), 1u);
        EXPECT_FALSE(out->printer.documentOpen());
    }
}

}  // namespace
}  // namespace veltrano
