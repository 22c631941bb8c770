#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "reports/calendars/CalendarEntries.h"
#include "reports/calendars/CalendarFixture.h"
#include "reports/calendars/MonthlyCalendars.h"
#include "reports/printer/PrintRequest.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedQuestions.h"

namespace veltrano {
namespace {

// September 2009 has five week rows. On a page 400 points high with one line of appended text a
// row is (400 - 132 - 11) / 5 = 51.4 points, which holds Int((51.4 - 7 - 8) / 9) = 4 entry lines
// at the default font size 8.
constexpr double kShortPage = 400;

class CalendarPrintTest : public ::testing::Test {
protected:
    test::CalendarMonth month;
    test::RecordingPrinter printer;
    test::ScriptedQuestions questions;
    MemorySettingsStore settings;
    PrintContext pc{printer, questions, settings, "Arial", false};
    ReportContext ctx = month.context(pc);

    void SetUp() override { month.standardGroup(); }

    // `count` people (ids 11..) on the Night call of one day.
    void crowdedDay(int day, int count) {
        for (int i = 0; i < count; ++i) {
            month.person(11 + i, "P" + std::to_string(i + 1));
            month.call(day, 1, 11 + i);
        }
    }

    // One request that prints the given calendars as the screens do, in one document.
    void request(const std::vector<PrintItem>& items) { ASSERT_TRUE(RunPrintRequest(pc, items, true)); }
    PrintItem calendarOf(int number, std::optional<int> footerNumber = std::nullopt) {
        return [this, number, footerNumber]() -> Status {
            VELTRANO_TRY(LoadCalendarEntries(ctx, number));
            return PrintCalendar(ctx, false, footerNumber);
        };
    }

    // The printed texts, one page after another, without the weekday heads and the heads that show
    // a day number alone (the frame's and the day heads' own tests cover those).
    std::string pages() const {
        std::istringstream in(printer.dump());
        std::string out;
        for (std::string line; std::getline(in, line);) {
            const std::size_t second = line.find(' ', line.find(' ') + 1);
            const std::string text = second == std::string::npos ? std::string() : line.substr(second + 1);
            const bool dayNumberAlone = text.size() > 1 && text[0] == ' ' &&
                                        text.find_first_not_of("0123456789", 1) == std::string::npos;
            const bool weekdayHead = line.rfind("82 ", 0) == 0 && text.size() > 3 && text.ends_with("DAY");
            if (line.rfind("==", 0) == 0 || (!dayNumberAlone && !weekdayHead)) out += line + "\n";
        }
        return out;
    }
    // The lines of the dump whose text begins with `prefix`.
    std::vector<std::string> printed(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : printer.trace())
            if (e.op == PrinterOp::Print && !e.failed && e.text.rfind(prefix, 0) == 0) out.push_back(e.text);
        return out;
    }
    const test::RecordingPrinter::Entry* findPrint(const std::string& text) const {
        for (const auto& e : printer.trace())
            if (e.op == PrinterOp::Print && e.text == text) return &e;
        return nullptr;
    }
};

TEST_F(CalendarPrintTest, ABusyDaySpreadsOverPagesThatRepeatTheFrame) {
    printer.setPageSize(576, kShortPage);
    crowdedDay(15, 9);
    month.call(16, 1, 1);
    ctx.nAppendedTextMode = 1;
    month.ds.generalSettings.sAppendText1 = "Call 555-0100";

    request({calendarOf(1)});

    EXPECT_EQ(ctx.nCalendarCellLines, 4);
    EXPECT_EQ(ctx.nCalendarPageCount, 3);
    // Day 15 is the third column of the third week; the Monday holiday comes with the new file.
    EXPECT_EQ(pages(),
              "== document 1 page 1\n"
              "0 231 GROUP NAME VELTRANO\n"
              "32 197 SEPTEMBER 2009 \n"
              "0 474 PAGE  1 OF  3\n"
              "148.4 102.429  7  LABOR DAY\n"
              "212 177 Night P1\n"
              "212 253 Night Adams\n"
              "221 177 Night P2\n"
              "230 177 Night P3\n"
              "239 177 Night P4\n"
              "363 24 Call 555-0100\n"
              "386 128 September 2009  Printed 9/14/2009  Created 9/1/2009 10:00:00 AM\n"
              "== document 1 page 2\n"
              "0 231 GROUP NAME VELTRANO\n"
              "32 197 SEPTEMBER 2009 \n"
              "0 474 PAGE  2 OF  3\n"
              "148.4 102.429  7  LABOR DAY\n"
              "212 177 Night P5\n"
              "221 177 Night P6\n"
              "230 177 Night P7\n"
              "239 177 Night P8\n"
              "363 24 Call 555-0100\n"
              "386 128 September 2009  Printed 9/14/2009  Created 9/1/2009 10:00:00 AM\n"
              "== document 1 page 3\n"
              "0 231 GROUP NAME VELTRANO\n"
              "32 197 SEPTEMBER 2009 \n"
              "0 474 PAGE  3 OF  3\n"
              "148.4 102.429  7  LABOR DAY\n"
              "212 177 Night P9\n"
              "363 24 Call 555-0100\n"
              "386 128 September 2009  Printed 9/14/2009  Created 9/1/2009 10:00:00 AM\n");
    EXPECT_EQ(printer.count(PrinterOp::NewPage), 2);
    EXPECT_EQ(printer.count(PrinterOp::Line), 3 * (12 + 5 + 16));
    EXPECT_EQ(printer.documentsEnded(), 1);
    EXPECT_EQ(printer.documentName(), "Calendar September 2009");
}

// Under a group name of 60 characters the centred title is cut so that it ends two blanks before
// the page label, which stays whole on the page; without a label the title keeps to the page.
TEST_F(CalendarPrintTest, ThePageLabelStaysClearOfALongTitle) {
    const std::string group = "Northern Regional Anesthesia and Critical Care Partners Groupe";
    month.ds.generalSettings.sGroupName = group.substr(0, 60);
    printer.setPageSize(576, kShortPage);
    crowdedDay(15, 9);
    request({calendarOf(1)});
    ASSERT_EQ(ctx.nCalendarPageCount, 3);
    int pages = 0;
    for (const auto& e : printer.trace()) {
        if (e.op != PrinterOp::Print || !e.text.ends_with(" VELTRANO")) continue;
        ++pages;
        const test::RecordingPrinter::Entry* label = nullptr;
        for (const auto& l : printer.trace())
            if (l.op == PrinterOp::Print && l.page == e.page && l.text.rfind("PAGE ", 0) == 0) label = &l;
        ASSERT_TRUE(label) << e.page;
        EXPECT_EQ(label->text, "PAGE  " + std::to_string(e.page) + " OF  3");
        EXPECT_EQ(label->y, e.y);
        printer.setFontSize(label->size);
        EXPECT_LE(label->x + printer.textWidth(label->text), 576);
        printer.setFontSize(e.size);
        EXPECT_LE(e.x + printer.textWidth(e.text + "  "), label->x) << e.text;
        EXPECT_GE(e.x, 0);
        EXPECT_EQ(e.text.rfind(group.substr(0, 12), 0), 0u) << e.text;
    }
    EXPECT_EQ(pages, 3);

    // One page, and a name as long as the group name box takes: the title stays on the page.
    month.ds.generalSettings.sGroupName = std::string(255, 'G');
    printer.setPageSize(576, 756);
    request({calendarOf(1)});
    EXPECT_FALSE(findPrint(std::string(255, 'G') + " VELTRANO"));
    int titles = 0;
    for (const auto& e : printer.trace()) {
        if (e.op != PrinterOp::Print || e.document != 2 || !e.text.ends_with(" VELTRANO")) continue;
        ++titles;
        printer.setFontSize(e.size);
        EXPECT_GE(e.x, 0);
        EXPECT_LE(e.x + printer.textWidth(e.text), 576) << e.text;
    }
    EXPECT_EQ(titles, 1);
}

TEST_F(CalendarPrintTest, ADayThatFillsItsCellExactlyTakesOnePageWithoutLabel) {
    printer.setPageSize(576, kShortPage);
    crowdedDay(15, 4);
    ctx.nAppendedTextMode = 1;
    month.ds.generalSettings.sAppendText1 = "Call 555-0100";

    request({calendarOf(1)});

    EXPECT_EQ(ctx.nCalendarPageCount, 1);
    EXPECT_EQ(printer.count(PrinterOp::NewPage), 0);
    EXPECT_TRUE(printed("PAGE").empty());
    EXPECT_EQ(printed("Night P").size(), 4u);
}

TEST_F(CalendarPrintTest, AppendedTextReservesItsLinesAndCutsByCharacters) {
    // The line is 576 - 48 = 528 points, 132 characters at 4 points. Texts 1.2 lines wide in all
    // reserve two lines: the grid loses 10 points for the block and 11 for each line.
    crowdedDay(15, 1);
    const double plainGrid = [&] {
        request({calendarOf(1)});
        return ctx.page.dCellHeight * ctx.page.nCalendarWeekRows;
    }();
    GeneralSettings& g = month.ds.generalSettings;
    g.sAppendText1 = std::string(100, 'a');
    g.sAppendText3 = std::string(58, 'b');  // 158 characters: 632 points
    ctx.nAppendedTextMode = 1;
    request({calendarOf(1)});
    EXPECT_DOUBLE_EQ(plainGrid - ctx.page.dCellHeight * ctx.page.nCalendarWeekRows, 32);
    const auto* first = findPrint(std::string(100, 'a') + std::string(32, 'b'));
    const auto* second = findPrint(std::string(26, 'b'));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->y, 756 - 26 - 22);
    EXPECT_EQ(second->y, 756 - 26 - 11);
    EXPECT_EQ(first->x, 24);

    // Another mode keeps the room but prints nothing.
    ctx.nAppendedTextMode = 2;
    const std::size_t before = printed("a").size();
    request({calendarOf(1)});
    EXPECT_DOUBLE_EQ(plainGrid - ctx.page.dCellHeight * ctx.page.nCalendarWeekRows, 32);
    EXPECT_EQ(printed("a").size(), before);

    // On a page 2 points wider each line leaves 2 points unused, so that 265 characters (1060
    // points, two lines by width) need a third line when cut: it stands 26 points above the bottom.
    printer.setPageSize(578, 756);
    g.sAppendText1 = std::string(255, 'c');
    g.sAppendText2 = std::string(10, 'c');
    g.sAppendText3.clear();
    ctx.nAppendedTextMode = 1;
    request({calendarOf(1)});
    std::vector<double> ys;
    for (const auto& e : printer.trace())
        if (e.op == PrinterOp::Print && e.document == printer.documentsEnded() && e.text.rfind("c", 0) == 0)
            ys.push_back(e.y);
    EXPECT_EQ(ys, (std::vector<double>{756 - 26 - 22, 756 - 26 - 11, 756 - 26}));
}

TEST_F(CalendarPrintTest, DayHeadsShowHolidaysByTheDaysFirstEntry) {
    // The new file's Labor Day falls on Monday the 7th; add one more holiday on the 21st.
    month.holiday(99, "Founders Day", 21);
    month.reload();
    for (int p = 1; p <= 4; ++p) month.monthStat(p);
    month.logRow(7, 1, "4           ");  // the 7th opens with a mark: no holiday name
    month.call(12, 1, 2, 1);             // flagged a holiday but no longer one: "  HOLIDAY"
    month.call(14, 1, 3, 0);             // an ordinary day
    month.call(14, 1, 4, 1);             // only the first entry decides

    request({calendarOf(1)});
    EXPECT_EQ(printed(" 7"), std::vector<std::string>{" 7"});
    EXPECT_EQ(printed(" 12"), std::vector<std::string>{" 12  HOLIDAY"});
    EXPECT_EQ(printed(" 14"), std::vector<std::string>{" 14"});
    EXPECT_EQ(printed(" 21"), std::vector<std::string>{" 21  Founders Day"});

    // The pre-schedule shows every holiday of the month whatever its entries are.
    ASSERT_TRUE(LoadMonthCalendarEntries(ctx, 0));
    request({[this] { return PrintCalendar(ctx, true); }});
    const int doc = printer.documentsEnded();
    std::vector<std::string> preHeads;
    for (const auto& e : printer.trace())
        if (e.op == PrinterOp::Print && e.document == doc &&
            (e.text.rfind(" 7", 0) == 0 || e.text.rfind(" 12", 0) == 0))
            preHeads.push_back(e.text);
    EXPECT_EQ(preHeads, (std::vector<std::string>{" 7  LABOR DAY", " 12"}));
}

TEST_F(CalendarPrintTest, AHeadTooWideForItsCellIsCut) {
    month.holiday(99, "Anniversary of the Founding of the Group", 21);
    month.reload();
    request({[this]() -> Status {
        VELTRANO_TRY(LoadMonthCalendarEntries(ctx, 0));
        return PrintCalendar(ctx, true);
    }});
    // A cell of 528 / 7 points holds Int(75.43 - 4) = 71 points: 17 characters at 8 points.
    EXPECT_EQ(printed(" 21"), std::vector<std::string>{" 21  Anniversary "});
}

TEST_F(CalendarPrintTest, AnEmptyPreScheduleStillPrintsOnePage) {
    ctx.nPreScheduleMode = 1;
    ASSERT_TRUE(LoadMonthCalendarEntries(ctx, 0));
    ASSERT_EQ(ctx.nCalendarEntryCount(), 0);
    request({[this] { return PrintCalendar(ctx, true); }});

    EXPECT_EQ(ctx.nCalendarPageCount, 1);
    EXPECT_EQ(printer.count(PrinterOp::NewPage), 0);
    EXPECT_EQ(printed(" ").size(), 30u);  // every day's number
    EXPECT_EQ(printed("SEPTEMBER").front(), "SEPTEMBER 2009  Pre-schedule");
    EXPECT_EQ(printer.documentName(), "Pre-schedule September 2009");
}

TEST_F(CalendarPrintTest, EmptyScheduleCalendarsGetNoPage) {
    month.call(3, 1, 1);
    month.call(4, 3, 2);  // nothing on calendar 2
    request({[this] { return PrintCalendars(ctx); }});

    EXPECT_EQ(printer.count(PrinterOp::NewPage), 1);
    EXPECT_EQ(printed("Calendar "),
              (std::vector<std::string>{"Calendar 1  September 2009 Printed 9/14/2009  Created 9/1/2009 10:00:00 AM",
                                        "Calendar 3  September 2009 Printed 9/14/2009  Created 9/1/2009 10:00:00 AM"}));
    EXPECT_EQ(printer.documentsEnded(), 1);

    // An empty schedule calendar alone prints nothing at all.
    ASSERT_TRUE(LoadCalendarEntries(ctx, 2));
    const std::size_t before = printer.trace().size();
    ASSERT_TRUE(PrintCalendar(ctx, false, 2));
    for (std::size_t i = before; i < printer.trace().size(); ++i) EXPECT_NE(printer.trace()[i].op, PrinterOp::Print);
}

TEST_F(CalendarPrintTest, OneCalendarNumberHasTheMonthFirstInItsFooter) {
    EXPECT_TRUE(test::ExecSql(month.db, "UPDATE CalendarFormat SET CalendarNumber = 1"));
    month.call(3, 1, 1);
    month.call(3, 3, 2);
    request({[this] { return PrintCalendars(ctx); }});

    EXPECT_EQ(printed("September"),
              std::vector<std::string>{"September 2009  Printed 9/14/2009  Created 9/1/2009 10:00:00 AM"});
    EXPECT_TRUE(printed("Calendar").empty());
}

TEST_F(CalendarPrintTest, APrinterFailureIsShownOnceAndStopsTheRemainingCalendars) {
    month.call(3, 1, 1);
    month.call(4, 2, 2);
    month.call(5, 3, 3);
    printer.failOn(PrinterOp::Line, {Printer::kPrinterError, "Paper jam"}, 4);
    bool laterItemRan = false;
    request({[this] { return PrintCalendars(ctx); },
             [&] {
                 laterItemRan = true;
                 return Ok();
             }});

    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].title, "Veltrano - Printer Error");
    EXPECT_TRUE(pc.bPrintAborted);
    EXPECT_FALSE(laterItemRan);
    EXPECT_EQ(printer.count(PrinterOp::Line), 4);
    EXPECT_EQ(printer.count(PrinterOp::Print), 0);
    EXPECT_EQ(printer.count(PrinterOp::NewPage), 0);
    EXPECT_EQ(printer.documentsEnded(), 1);  // the request still ends the job
}

TEST_F(CalendarPrintTest, ACellTooSmallForOneLineStillPrintsEveryEntry) {
    // 250 points high: rows of (250 - 122) / 5 = 25.6 points, Int((25.6 - 7 - 12) / 13) = 0 lines
    // at 12 points.
    printer.setPageSize(576, 250);
    month.ds.generalSettings.nPrintFontSize = 12;
    crowdedDay(15, 3);
    request({calendarOf(1)});

    EXPECT_EQ(ctx.nCalendarCellLines, 1);
    EXPECT_EQ(ctx.nCalendarPageCount, 3);
    EXPECT_EQ(printed("Night P").size(), 3u);
}

TEST_F(CalendarPrintTest, PreScheduleKeepsTheAppendedTextModeTheLastPrintSet) {
    month.ds.generalSettings.sAppendText1 = "Call 555-0100";
    ctx.nAppendedTextMode = 1;
    ctx.nPreScheduleMode = 1;
    ASSERT_TRUE(LoadMonthCalendarEntries(ctx, 0));
    request({[this] { return PrintCalendar(ctx, true); }});
    EXPECT_EQ(ctx.nAppendedTextMode, 1);
    EXPECT_EQ(printed("Call 555").size(), 1u);
}

TEST_F(CalendarPrintTest, RequestJoinsItemsIntoOneDocumentOrOneJobEach) {
    month.call(3, 1, 1);
    month.call(5, 3, 3);
    const std::vector<PrintItem> items = {calendarOf(1, 1), calendarOf(3, 3)};

    ASSERT_TRUE(RunPrintRequest(pc, items, true));
    EXPECT_EQ(printer.documentsEnded(), 1);
    EXPECT_EQ(printer.count(PrinterOp::NewPage), 1);

    ASSERT_TRUE(RunPrintRequest(pc, items, false));
    EXPECT_EQ(printer.documentsEnded(), 3);
    EXPECT_EQ(printer.count(PrinterOp::NewPage), 1);

    // A database error stops the request, which still ends the job and returns the error.
    bool laterItemRan = false;
    const std::vector<PrintItem> failing = {[] {
                                                return Status(Error{1, "no such table"});
                                            },
                                            [&] {
                                                laterItemRan = true;
                                                return Ok();
                                            }};
    auto status = RunPrintRequest(pc, failing, true);
    EXPECT_FALSE(status);
    EXPECT_EQ(status.error().text, "no such table");
    EXPECT_FALSE(laterItemRan);
    EXPECT_EQ(printer.count(PrinterOp::EndDocument), 4);
}

}  // namespace
}  // namespace veltrano
