#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "reports/listings/DailySchedule.h"
#include "reports/listings/IndividualSchedule.h"
#include "reports/listings/ListingFixture.h"
#include "reports/listings/ListingRequests.h"
#include "reports/listings/WeeklySchedule.h"
#include "store/setup/Settings.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedQuestions.h"

namespace veltrano {
namespace {

constexpr Ymd kMonday{2009, 9, 14};

std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

class ListingPrintTest : public ::testing::Test {
protected:
    test::ListingGroup g;
    test::RecordingPrinter printer;
    test::ScriptedQuestions questions;
    MemorySettingsStore settings;
    PrintContext pc{printer, questions, settings, "Arial", false};
    ReportContext ctx = g.month.context(pc);
    ListingGrids& grids = g.grids;

    void SetUp() override { g.group(); }

    void dayAndNight(int value) { g.month.reload(value); }

    // The printed texts page by page, "y x text", without the leaders' dots and the empty lines.
    std::string texts() const {
        std::string out;
        int document = 0;
        int page = 0;
        for (const auto& e : printer.trace()) {
            if (e.op != PrinterOp::Print || e.failed || e.text.empty() || e.text == ".") continue;
            if (e.document != document || e.page != page) {
                document = e.document;
                page = e.page;
                out += "== document " + std::to_string(document) + " page " + std::to_string(page) + "\n";
            }
            out += Num(e.y) + " " + Num(e.x) + " " + e.text + "\n";
        }
        return out;
    }
    // The dots printed on the line at `y` of a page: their count, the first and the last x, their size.
    struct Dots {
        int count = 0;
        double first = 0;
        double last = 0;
        double size = 0;
    };
    Dots dots(int document, int page, double y) const {
        Dots d;
        for (const auto& e : printer.trace()) {
            if (e.op != PrinterOp::Print || e.text != "." || e.document != document || e.page != page || e.y != y)
                continue;
            if (d.count++ == 0) d.first = e.x;
            d.last = e.x;
            d.size = e.size;
        }
        return d;
    }
    // The first print of `text`, in document `document` when it is not 0.
    const test::RecordingPrinter::Entry* find(const std::string& text, int document = 0) const {
        for (const auto& e : printer.trace())
            if (e.op == PrinterOp::Print && e.text == text && (document == 0 || e.document == document)) return &e;
        return nullptr;
    }
    std::vector<std::string> printedStarting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : printer.trace())
            if (e.op == PrinterOp::Print && !e.failed && e.text.rfind(prefix, 0) == 0) out.push_back(e.text);
        return out;
    }

    void daily(int kind, const Ymd& date = kMonday) {
        ASSERT_TRUE(BuildDailyScheduleGrid(ctx, grids, date, kind));
        PrintDailySchedule(ctx, grids, date, kind);
        EXPECT_FALSE(pc.bPrintAborted);
    }
    void weekly(const Ymd& start, int kind, int startWeekday) {
        ASSERT_TRUE(BuildWeeklyScheduleGrid(ctx, grids, start, kind));
        PrintWeeklySchedule(ctx, grids, start, kind, startWeekday);
        EXPECT_FALSE(pc.bPrintAborted);
    }
    void individual(int year, int month, int personId) {
        ASSERT_TRUE(BuildPersonMonthCalendar(ctx, grids, year, month, personId));
        PrintIndividualSchedule(ctx, grids, year, month);
        EXPECT_FALSE(pc.bPrintAborted);
    }
    // A small day: Adams on the night call with a vacation, baker at the clinic, Clark free.
    void smallDay() {
        for (int id : {1, 2, 3}) g.stat(id, 2009, 9);
        g.call(kMonday, 1, 1);
        g.call(kMonday, 3, 2);
        g.log(kMonday, 1, "4           ");
    }
};

TEST_F(ListingPrintTest, DailyScheduleLayouts) {
    smallDay();
    g.call(kMonday, 3, 1);  // night call and day work: the plain layout shows only the night call
    daily(1);
    EXPECT_EQ(texts(),
              "== document 1 page 1\n"
              "20 72 Daily Schedule   Monday, September 14, 2009   GROUP NAME\n"
              "44 72 As of  9/14/2009  14:05:09\n"
              "66 72 Person\n"
              "66 216 Assignment\n"
              "66 360 Availability\n"
              "86 72 Adams\n"
              "86 216 Night\n"
              "86 360 Vacation\n"
              "96 72 baker\n"
              "96 216 Clinic\n"
              "106 72 Clark\n");
    // The leader runs from u while it is left of 5u + the width of "Vacatio" (35 points).
    const Dots plain = dots(1, 1, 86);
    EXPECT_EQ(plain.count, 65);
    EXPECT_EQ(plain.first, 72);
    EXPECT_EQ(plain.last, 392);
    EXPECT_EQ(plain.size, 10);
    for (const auto& e : printer.trace()) EXPECT_FALSE(e.bold);

    dayAndNight(1);
    printer.endDocument();
    daily(1);
    const std::string second = texts().substr(texts().find("== document 2"));
    EXPECT_EQ(second,
              "== document 2 page 1\n"
              "20 36 Daily Schedule   Monday, September 14, 2009   GROUP NAME\n"
              "44 36 As of  9/14/2009  14:05:09\n"
              "66 36 Person\n"
              "66 158.4 Night Assignment\n"
              "66 280.8 Day Assignment\n"
              "66 403.2 Availability\n"
              "86 36 Adams\n"
              "86 158.4 Night\n"
              "86 280.8 Clinic\n"
              "86 403.2 Vacation\n"
              "96 36 baker\n"
              "96 280.8 Clinic\n"
              "106 36 Clark\n");
    EXPECT_EQ(dots(2, 1, 96).first, 36);

    printer.endDocument();
    daily(2);
    const std::string third = texts().substr(texts().find("== document 3"));
    EXPECT_EQ(third,
              "== document 3 page 1\n"
              "20 72 Daily Schedule   Monday, September 14, 2009   GROUP NAME\n"
              "44 72 As of  9/14/2009  14:05:09\n"
              "66 72 Assignment\n"
              "66 252 Person\n"
              "86 72 Night\n"
              "86 252 Adams\n"
              "96 72 Clinic\n"
              "96 252 Adams\n"
              "106 72 Clinic\n"
              "106 252 baker\n");
}

TEST_F(ListingPrintTest, DailyScheduleBreaksPagesWhenARowWouldPassTheBottom) {
    for (int id : {1, 2, 3, 4}) g.stat(id, 2009, 9);
    // The rows begin at 86 and are 10 high: the third ends exactly at the bottom and stays.
    printer.setPageSize(576, 116);
    daily(1);
    EXPECT_EQ(texts(),
              "== document 1 page 1\n"
              "20 72 Daily Schedule   Monday, September 14, 2009   GROUP NAME\n"
              "44 72 As of  9/14/2009  14:05:09\n"
              "66 72 Person\n"
              "66 216 Assignment\n"
              "66 360 Availability\n"
              "86 72 Adams\n"
              "96 72 baker\n"
              "106 72 Clark\n"
              "== document 1 page 2\n"
              "20 72 Daily Schedule   Monday, September 14, 2009   GROUP NAME Page 2\n"
              "44 72 As of  9/14/2009  14:05:09\n"
              "66 72 Person\n"
              "66 216 Assignment\n"
              "66 360 Availability\n"
              "86 72 Davis\n");
    EXPECT_EQ(printer.count(PrinterOp::OverflowPage), 0);

    // The next call counts its pages from 1 again.
    printer.endDocument();
    daily(1);
    EXPECT_EQ(printedStarting("Daily Schedule").back(), "Daily Schedule   Monday, September 14, 2009   GROUP NAME Page 2");
    EXPECT_EQ(printedStarting("Daily Schedule").size(), 4u);
}

TEST_F(ListingPrintTest, WeeklyScheduleHeads) {
    const Ymd start{2009, 9, 30};  // a Wednesday
    weekly(start, 2, 4);
    EXPECT_EQ(texts(),
              "== document 1 page 1\n"
              "16 32 Weekly Schedule From 9/30/2009 To 10/6/2009  GROUP NAME\n"
              "28 32 As of  9/14/2009  14:05\n"
              "62 96 Wednesday\n"
              "62 160 Thursday\n"
              "62 224 Friday\n"
              "62 288 Saturday\n"
              "62 352 Sunday\n"
              "62 416 Monday\n"
              "62 480 Tuesday\n"
              "70 96 9/30\n"
              "70 160 10/1\n"
              "70 224 10/2\n"
              "70 288 10/3\n"
              "70 352 10/4\n"
              "70 416 10/5\n"
              "70 480 10/6\n"
              "86 32 Assignment\n"
              "86 256 Person\n");

    // Saturday first for 7; on a page too narrow for "Wednesday" every head is three letters.
    printer.endDocument();
    printer.setPageSize(360, 756);
    weekly(Ymd{2010, 2, 27}, 1, 7);
    EXPECT_EQ(printedStarting("Weekly").back(), "Weekly Schedule From 2/27/2010 To 3/5/2010  GROUP NAME");
    std::vector<std::string> heads;
    for (const auto& e : printer.trace())
        if (e.document == 2 && e.op == PrinterOp::Print && e.y == 62) heads.push_back(e.text);
    EXPECT_EQ(heads, (std::vector<std::string>{"Sat", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri"}));
    EXPECT_TRUE(find("3/1"));
    EXPECT_TRUE(find("Assignment/Availability"));
}

TEST_F(ListingPrintTest, WeeklyScheduleBlocks) {
    for (int id : {1, 2, 3}) g.stat(id, 2009, 9);
    g.month.person(5, "Abcdefghijk");  // 44 points at 8 points: exactly the limit of the by-type column
    g.stat(5, 2009, 9);
    g.call(kMonday, 1, 1);
    g.call(kMonday, 4, 1);
    g.call(kMonday, 3, 1);
    g.call(Ymd{2009, 9, 15}, 3, 2);
    g.call(Ymd{2009, 9, 16}, 1, 5);
    g.log(Ymd{2009, 9, 17}, 1, "4           ");

    weekly(kMonday, 1, 2);
    // U = 32 and the pad four blanks: "Night/SubN/Clinic" is cut while it is 48 points or wider; the day texts stand at
    // (2d + 1)U and carry two blanks; requests get a line of their own.
    EXPECT_EQ(texts().substr(texts().find("86 32 Person")),
              "86 32 Person\n"
              "86 256 Assignment/Availability\n"
              "106 32 Abcdefghijk  \n"
              "106 96   \n"
              "106 160   \n"
              "106 224 Night  \n"
              "106 288   \n"
              "106 352   \n"
              "106 416   \n"
              "106 480   \n"
              "122 32 Adams  \n"
              "122 96 Night/SubN/  \n"
              "122 160   \n"
              "122 224   \n"
              "122 288   \n"
              "122 352   \n"
              "122 416   \n"
              "122 480   \n"
              "130 288 Vacation  \n"
              "146 32 baker  \n"
              "146 96   \n"
              "146 160 Clinic  \n"
              "146 224   \n"
              "146 288   \n"
              "146 352   \n"
              "146 416   \n"
              "146 480   \n"
              "162 32 Clark  \n"
              "162 96   \n"
              "162 160   \n"
              "162 224   \n"
              "162 288   \n"
              "162 352   \n"
              "162 416   \n"
              "162 480   \n");
    // The first leader after the head is drawn at 10 points, the others at 8; both end past 15U + 8 blanks.
    EXPECT_EQ(dots(1, 1, 106).size, 10);
    EXPECT_EQ(dots(1, 1, 122).size, 8);
    EXPECT_EQ(dots(1, 1, 122).first, 32);
    EXPECT_EQ(dots(1, 1, 122).last, 508);

    // By call type the 11-letter name is exactly at the limit and is cut.
    printer.endDocument();
    weekly(kMonday, 2, 2);
    EXPECT_TRUE(find("Abcdefghij  ", 2));
    EXPECT_FALSE(find("Abcdefghijk  ", 2));

    // Day and night lines: U = 30, the day columns at (2d + 2)U; Adams's block begins at 130 under
    // the two lines and the blank line of the block before.
    dayAndNight(1);
    printer.endDocument();
    weekly(kMonday, 1, 2);
    std::vector<std::string> adams;
    for (const auto& e : printer.trace())
        if (e.document == 3 && e.op == PrinterOp::Print && e.y >= 130 && e.y < 154 && e.text != "." &&
            e.text.find_first_not_of(' ') != std::string::npos)
            adams.push_back(Num(e.y) + " " + Num(e.x) + " " + e.text);
    EXPECT_EQ(adams, (std::vector<std::string>{"130 30 Adams", "130 90 Day", "130 120 Clinic  ", "138 90 Night",
                                               "138 120 Night/SubN  ", "146 300 Vacation  "}));
    EXPECT_EQ(dots(3, 1, 130).first, 60);
    EXPECT_EQ(dots(3, 1, 138).first, 120);
}

TEST_F(ListingPrintTest, TheThirtyFirstWeeklyBlockBeginsPageTwoInEveryLayout) {
    for (int i = 1; i <= 31; ++i) {
        g.month.person(100 + i, "P" + std::to_string(100 + i));
        g.stat(100 + i, 2009, 9);
        g.type(100 + i, "T" + std::to_string(100 + i), true, 5, i);
        g.call(kMonday, 100 + i, 100 + i);
    }
    struct Layout {
        int kind;
        int dayAndNight;
        double blockHeight;  // lines of the block and the blank line after it
        const char* lastName;
    };
    int document = 0;
    for (const Layout& l : {Layout{2, 0, 16, "T131  "}, Layout{1, 0, 16, "P131  "}, Layout{1, 1, 24, "P131"}}) {
        SCOPED_TRACE(l.kind * 10 + l.dayAndNight);
        dayAndNight(l.dayAndNight);
        // The blocks begin at 106: the page holds thirty of them, each with its blank line, and a little more.
        printer.setPageSize(576, 106 + 30 * l.blockHeight + 4);
        printer.endDocument();
        weekly(kMonday, l.kind, 2);
        ++document;
        const auto* last = find(l.lastName, document);
        ASSERT_TRUE(last);
        EXPECT_EQ(last->document, document);
        EXPECT_EQ(last->page, 2);
        EXPECT_EQ(last->y, 106);
        std::string thirtieth = l.lastName;
        thirtieth.replace(3, 1, "0");
        const auto* before = find(thirtieth, document);
        ASSERT_TRUE(before);
        EXPECT_EQ(before->page, 1);
        EXPECT_EQ(printedStarting("Weekly").back(),
                  "Weekly Schedule From 9/14/2009 To 9/20/2009  GROUP NAME Page 2");
        EXPECT_EQ(printer.count(PrinterOp::OverflowPage), 0);
    }
}

// A group name of 60 characters on pages of both widths: the title is cut so that it ends within
// the printable width on every page, and from page 2 on it still ends with the whole page number.
TEST_F(ListingPrintTest, ThePageNumberStaysOnThePageUnderALongGroupName) {
    const std::string group = "Northern Regional Anesthesia and Critical Care Partners Group";
    ASSERT_EQ(group.size(), 61u);
    for (int id : {1, 2, 3, 4}) g.stat(id, 2009, 9);
    g.call(kMonday, 1, 1);
    g.call(kMonday, 2, 2);
    g.call(kMonday, 3, 3);
    g.call(kMonday, 5, 4);
    struct Case {
        const char* what;
        bool weekly;
        int kind;
        int dayAndNight;
        double height;  // short enough for two pages or more
    };
    const Case cases[] = {
        {"daily by people", false, 1, 0, 116},     {"daily by people, day and night", false, 1, 1, 116},
        {"daily by call type", false, 2, 0, 116},  {"weekly by person", true, 1, 0, 140},
        {"weekly, day and night", true, 1, 1, 140}, {"weekly by call type", true, 2, 0, 140},
    };
    for (double width : {576.0, 756.0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " on a page " + Num(width) + " wide");
            dayAndNight(c.dayAndNight);  // reloads the general settings
            g.ds.generalSettings.sGroupName = group.substr(0, 60);
            printer.setPageSize(width, c.height);
            printer.endDocument();
            if (c.weekly)
                weekly(kMonday, c.kind, 2);
            else
                daily(c.kind);
            const int document = printer.documentNumber();
            int pages = 0;
            for (const auto& e : printer.trace()) {
                const bool title = e.text.rfind("Daily Schedule", 0) == 0 || e.text.rfind("Weekly Schedule", 0) == 0;
                if (e.document != document || e.op != PrinterOp::Print || !title) continue;
                ++pages;
                printer.setFontSize(e.size);
                EXPECT_LE(e.x + printer.textWidth(e.text), width) << e.text;
                EXPECT_NE(e.text.find(group.substr(0, 12)), std::string::npos) << e.text;
                if (e.page > 1) {
                    EXPECT_TRUE(e.text.ends_with(" Page " + std::to_string(e.page))) << e.text;
                } else {
                    EXPECT_EQ(e.text.find(" Page "), std::string::npos) << e.text;
                }
            }
            EXPECT_GE(pages, 2);
        }
    }
}

// Assignments longer than their column are cut two blanks before the next column begins, in
// both layouts, instead of running over the Availability column.
TEST_F(ListingPrintTest, IndividualScheduleCutsLongAssignmentsBeforeTheNextColumn) {
    g.type(6, "South Rounding/Code Team Lead", true, 1, 2);
    g.type(7, "Outpatient Pre-Operative Assessment Clinic", false, 3, 2);
    g.call(Ymd{2009, 9, 5}, 1, 1);
    g.call(Ymd{2009, 9, 5}, 6, 1);
    g.call(Ymd{2009, 9, 5}, 7, 1);
    g.log(Ymd{2009, 9, 5}, 1, "1           ");
    // u = 58: the plain layout's columns begin at 2u and 4.5u, the day-and-night layout's at 2u,
    // 4.5u and 7u.
    struct Column {
        double x;
        double next;
        std::string whole;
    };
    struct Case {
        int dayAndNight;
        std::vector<Column> columns;
    };
    const Case cases[] = {
        {0, {{116, 261, "Night/South Rounding/Code Team Lead"}}},
        {1, {{116, 261, "Night/South Rounding/Code Team Lead"}, {261, 406, "Outpatient Pre-Operative Assessment Clinic"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dayAndNight);
        dayAndNight(c.dayAndNight);
        printer.endDocument();
        individual(2009, 9, 1);
        const int document = printer.documentNumber();
        double row = -1;
        for (const auto& e : printer.trace())
            if (e.document == document && e.op == PrinterOp::Print && e.text.rfind("  5 ", 0) == 0) row = e.y;
        ASSERT_GE(row, 0);
        for (const Column& col : c.columns) {
            const test::RecordingPrinter::Entry* cell = nullptr;
            for (const auto& e : printer.trace())
                if (e.document == document && e.op == PrinterOp::Print && e.y == row && e.x == col.x) cell = &e;
            ASSERT_TRUE(cell) << col.x;
            std::string shown = cell->text;
            while (!shown.empty() && shown.back() == ' ') shown.pop_back();
            EXPECT_FALSE(shown.empty());
            EXPECT_EQ(col.whole.rfind(shown, 0), 0u) << shown;
            printer.setFontSize(cell->size);
            EXPECT_LE(col.x + printer.textWidth(shown + "  "), col.next) << shown;
        }
        EXPECT_TRUE(find("Request no call  ", document));
    }
}

TEST_F(ListingPrintTest, IndividualSchedule) {
    g.call(Ymd{2009, 9, 5}, 1, 1);
    g.call(Ymd{2009, 9, 5}, 3, 1);
    g.log(Ymd{2009, 9, 12}, 1, "4           ");
    individual(2009, 9, 1);
    const std::string all = texts();
    // u = 58; the day lines begin at 152, one every 10 points.
    EXPECT_EQ(all.substr(0, all.find("172 58")),
              "== document 1 page 1\n"
              "48 58 Adams\n"
              "72 58 SEPTEMBER 2009\n"
              "84 58 GROUP NAME Schedule  \n"
              "132 58 Day\n"
              "132 116 Assignment\n"
              "132 261 Availability\n"
              "152 58   1        T  \n"
              "152 116   \n"
              "152 261   \n"
              "162 58   2        W  \n"
              "162 116   \n"
              "162 261   \n");
    EXPECT_TRUE(all.find("192 58   5        S  \n192 116 Night  \n") != std::string::npos) << all;
    EXPECT_TRUE(all.find("262 58  12        S  \n262 116   \n262 261 Vacation  \n") != std::string::npos) << all;
    EXPECT_TRUE(all.ends_with("472 58 9/14/2009 14:05\n")) << all;
    EXPECT_EQ(dots(1, 1, 152).first, 58);
    EXPECT_EQ(dots(1, 1, 152).last, 318);  // while left of 4.5u + the width of "Availability"

    // With day and night assignments: one blank before the weekday, four columns; February has 28 days.
    dayAndNight(1);
    printer.endDocument();
    individual(2009, 9, 1);
    EXPECT_TRUE(find("  5     S  "));
    EXPECT_TRUE(find("Night/Call Assignment"));
    EXPECT_TRUE(find("Clinic  "));
    printer.endDocument();
    individual(2010, 2, 4);
    int dayLines = 0;
    for (const auto& e : printer.trace())
        if (e.document == 3 && e.op == PrinterOp::Print && e.x == 58 && e.y >= 152 && e.text.size() == 11) ++dayLines;
    EXPECT_EQ(dayLines, 28);
    EXPECT_TRUE(find("Davis"));
    EXPECT_TRUE(find("FEBRUARY 2010"));
}

// The probe (the first print) and a print inside the first row's leader, which no step guards:
// either way one message, the flag set, and not one print more.
TEST_F(ListingPrintTest, APrinterFailureShowsOneMessageAndPrintsNothingMore) {
    smallDay();
    const Error broken{Printer::kPrinterError, "Out of paper"};
    ASSERT_TRUE(BuildDailyScheduleGrid(ctx, grids, kMonday, 1));
    ASSERT_TRUE(BuildWeeklyScheduleGrid(ctx, grids, kMonday, 1));
    ASSERT_TRUE(BuildPersonMonthCalendar(ctx, grids, 2009, 9, 1));
    const std::pair<const char*, std::function<void()>> printouts[] = {
        {"daily", [&] { PrintDailySchedule(ctx, grids, kMonday, 1); }},
        {"weekly", [&] { PrintWeeklySchedule(ctx, grids, kMonday, 1, 2); }},
        {"individual", [&] { PrintIndividualSchedule(ctx, grids, 2009, 9); }},
    };
    for (const auto& [what, print] : printouts) {
        for (int failing : {1, 40}) {
            SCOPED_TRACE(std::string(what) + " " + std::to_string(failing));
            const std::size_t shownBefore = questions.shown().size();
            const int printsBefore = printer.count(PrinterOp::Print);
            printer.failOn(PrinterOp::Print, broken, failing);
            print();
            EXPECT_TRUE(pc.bPrintAborted);
            EXPECT_EQ(questions.shown().size(), shownBefore + 1);
            EXPECT_EQ(printer.count(PrinterOp::Print), printsBefore + failing);
            EXPECT_FALSE(printer.failed());
            printer.clearFailures();
            printer.endDocument();
        }
    }
}

TEST_F(ListingPrintTest, PrintRequestsJoinOrSeparateTheItems) {
    smallDay();
    // Two days both ways in one document: four items, a new page between each two.
    ASSERT_TRUE(PrintDailySchedules(ctx, grids, 14, 15, true, true, true));
    EXPECT_EQ(printer.documentsEnded(), 1);
    EXPECT_EQ(printer.count(PrinterOp::NewPage), 3);
    EXPECT_EQ(printedStarting("Daily Schedule").size(), 4u);
    // One document of several items is named as a whole; one job each is named by its item.
    EXPECT_EQ(printer.documentNames(), (std::vector<std::string>{"Daily schedules 2009-09-14 to 2009-09-15"}));

    // The month's weeks from Monday, by type only, one job each; the start weekday is stored.
    int storedStart = 1;
    ASSERT_TRUE(PrintWeeklySchedules(ctx, grids, 2, 0, 9, false, true, false, storedStart));
    EXPECT_EQ(printedStarting("Weekly").front(), "Weekly Schedule From 8/31/2009 To 9/6/2009  GROUP NAME");
    EXPECT_EQ(printedStarting("Weekly").back(), "Weekly Schedule From 9/28/2009 To 10/4/2009  GROUP NAME");
    EXPECT_EQ(printer.documentsEnded(), 1 + 5);
    EXPECT_EQ(printer.documentNames()[1], "Weekly schedule 2009-08-31 by call types");
    EXPECT_EQ(printer.documentNames().back(), "Weekly schedule 2009-09-28 by call types");
    EXPECT_EQ(GetWeekStartDay(g.ds).value(), 2);
    EXPECT_EQ(storedStart, 2);
    EXPECT_EQ(WeeksOfMonth(2009, 2, 1).size(), 4u);  // February 2009 begins on a Sunday

    // The calendars, then the people of rows 2 and 3 of the month's list (Adams, baker, Clark).
    ASSERT_TRUE(LoadPeopleScheduledInMonth(g.ds, grids, 2009, 9));
    ASSERT_TRUE(PrintMonthSchedule(ctx, grids, true, true, 2, 3, false));
    EXPECT_EQ(printer.documentsEnded(), 6 + 3);
    // The calendars are one document of their own (two pages), then one job a person.
    EXPECT_EQ(find("GROUP NAME VELTRANO")->document, 7);
    EXPECT_TRUE(find("baker", 8));
    EXPECT_TRUE(find("Clark", 9));
    EXPECT_FALSE(find("Adams", 8) || find("Adams", 9));
    EXPECT_EQ(std::vector<std::string>(printer.documentNames().begin() + 6, printer.documentNames().end()),
              (std::vector<std::string>{"Calendar September 2009", "Individual schedule September 2009 baker",
                                        "Individual schedule September 2009 Clark"}));

    // One day, one list, in one document: the item's own name.
    ASSERT_TRUE(PrintDailySchedules(ctx, grids, 15, 15, false, true, true));
    EXPECT_EQ(printer.documentNames().back(), "Daily schedule 2009-09-15 by call types");
    ASSERT_TRUE(PrintMonthSchedule(ctx, grids, true, true, 1, 3, true));
    EXPECT_EQ(printer.documentNames().back(), "Calendars and individual schedules September 2009");

    // Weeks as one document are named by their first and their last day printed.
    ASSERT_TRUE(PrintWeeklySchedules(ctx, grids, 2, 0, 4, true, false, true, storedStart));
    EXPECT_EQ(printer.documentNames().back(), "Weekly schedules 2009-08-31 to 2009-10-04 by people");
}

TEST(AppendedText, OnlyUnderMonthsAfterTodaysAndOnlyWithText) {
    const Ymd today{2009, 9, 14};
    EXPECT_EQ(AppendedTextModeFor("x", "", 2009, 10, today), 1);
    EXPECT_EQ(AppendedTextModeFor("", "y", 2010, 1, today), 1);
    EXPECT_EQ(AppendedTextModeFor("x", "y", 2009, 9, today), 0);
    EXPECT_EQ(AppendedTextModeFor("x", "y", 2008, 12, today), 0);
    EXPECT_EQ(AppendedTextModeFor("", "", 2010, 1, today), 0);
}

}  // namespace
}  // namespace veltrano
