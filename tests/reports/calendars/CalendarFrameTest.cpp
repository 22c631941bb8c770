#include <gtest/gtest.h>

#include <string>

#include "reports/calendars/CalendarFixture.h"
#include "reports/calendars/CalendarFrame.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedQuestions.h"

namespace veltrano {
namespace {

// The recording printer's metrics: a character is half the font size wide.
class CalendarFrameTest : public ::testing::Test {
protected:
    test::CalendarMonth month;
    test::RecordingPrinter printer;
    test::ScriptedQuestions questions;
    MemorySettingsStore settings;
    PrintContext pc{printer, questions, settings, "Arial", false};
    ReportContext ctx = month.context(pc);

    void SetUp() override {
        month.standardGroup();
        month.person(5, "Annabel");
        month.person(6, "Bartholomew Smithers");
        month.callType(4, "Hospital Night Call", 1, 4);
        ASSERT_TRUE(LoadAllPeople(month.ds));
        ASSERT_TRUE(LoadCallTypeList(month.ds));
        ctx.page = {5, 576, 756, 24, 96, 72, 100};
    }

    const test::RecordingPrinter::Entry* lastPrint() const {
        for (auto it = printer.trace().rbegin(); it != printer.trace().rend(); ++it)
            if (it->op == PrinterOp::Print) return &*it;
        return nullptr;
    }
};

TEST(CalendarWeekRows, FromTheWeekdayOfTheFirstAndTheMonthsLength) {
    struct Case {
        int firstWeekday, days, rows;
    };
    const Case cases[] = {{1, 28, 4}, {7, 30, 6}, {6, 31, 6}, {5, 31, 5}, {2, 28, 5}};
    for (const Case& c : cases) EXPECT_EQ(CalendarWeekRows(c.firstWeekday, c.days), c.rows) << c.firstWeekday;
}

TEST_F(CalendarFrameTest, CellsOfAMonthBeginningOnSaturday) {
    month.ds.monthGeometry.nFirstWeekday = 7;
    struct Case {
        int day, line, size;
        double x, y;
    };
    const Case cases[] = {
        {1, 0, 8, 6 * 72 + 27, 101},         // column 7, week 0; 5 points below the row's top line
        {1, 1, 8, 6 * 72 + 27, 110},         // one line down: font size + 1
        {2, 0, 8, 27, 201},                  // column 1, week 1
        {30, 2, 10, 27, 96 + 500 + 5 + 22},  // column 1, week 5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_DOUBLE_EQ(CalendarCellX(ctx, c.day), c.x);
        EXPECT_DOUBLE_EQ(CalendarCellY(ctx, c.day, c.line, c.size), c.y);
    }
}

TEST_F(CalendarFrameTest, FittingShortensLabelThenNameUntilTheTextFits) {
    struct Case {
        double cellWidth;
        int entryType;
        int personId;
        int printCallTypeNames;
        const char* text;
    };
    // At 8 points a character is 4 points wide; a cell 80.5 wide holds Int(80.5 - 4) = 76: 19 characters.
    const Case cases[] = {
        {80.5, -1, 1, 1, "Req. no call Adams"},     // 21 characters with the long name: the short one
        {88.5, -1, 1, 1, "Request no call Adams"},  // a cell 21 characters wide keeps the long name
        {84.5, -1, 5, 1, "Req. no call Annabel"},   // the short name fits 20 characters
        {80.5, -1, 5, 1, "Req.NoCall Annabel"},     // the compacted short name
        {80.5, -1, 6, 1, "Req.NoCal Bartholom"},    // then the longer part loses, the label on a tie
        {80.5, 4, 1, 1, "HospitalNight Adams"},     // a call type's name is compacted and cut too
        {80.5, 1, 1, 1, "Night Adams"},
        {80.5, 1, 1, 0, " Adams"},   // no call-type names: a blank and the name
        {80.5, 1, 99, 1, "Night "},  // a person no longer stored: no name
        {3, -4, 6, 1, " "},          // narrower than a blank: stops when nothing is left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        month.ds.generalSettings.nPrintCallTypeNames = c.printCallTypeNames;
        ctx.page.dCellWidth = c.cellWidth;
        EXPECT_EQ(FitCalendarCellText(ctx, c.entryType, c.personId, 8), c.text);
    }
}

// The cell's cut takes whole letters only: a hand keeps its skin tone, a flag its two indicators.
TEST_F(CalendarFrameTest, FittingCutsBetweenWholeLetters) {
    month.person(7, "Ann\U0001F44B\U0001F3FD");
    month.person(8, "\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA");
    ASSERT_TRUE(LoadAllPeople(month.ds));
    month.ds.generalSettings.nPrintCallTypeNames = 0;
    struct Case {
        double cellWidth;  // the room is Int(width - 4); at 8 points a byte is 4 points wide
        int personId;
        std::string text;
    };
    const Case cases[] = {
        {52.5, 7, " Ann\U0001F44B\U0001F3FD"},
        {51.5, 7, " Ann"},                   // never the hand without its skin tone
        {59.5, 8, " \U0001F1EB\U0001F1F7"},  // never half a flag
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ctx.page.dCellWidth = c.cellWidth;
        EXPECT_EQ(FitCalendarCellText(ctx, 1, c.personId, 8), c.text);
    }
}

TEST_F(CalendarFrameTest, FrameDrawsDoubledGridTitleHeadsAndHeading) {
    month.ds.generalSettings.sGroupName = "NORTH";
    PrintCalendarFrame(ctx, false);
    ASSERT_FALSE(pc.bPrintAborted);
    // 6 doubled row lines, 5 day-number separators, 8 doubled column lines.
    EXPECT_EQ(printer.count(PrinterOp::Line), 12 + 5 + 16);
    EXPECT_EQ(printer.dump(),
              "== document 1 page 1\n"
              "0 246 NORTH VELTRANO\n"  // (576 - 14 x 6) / 2
              "82 45 SUNDAY\n"          // centred in its column: 24 + (72 - 30) / 2
              "82 117 MONDAY\n"
              "82 186 TUESDAY\n"  // 186.5: halves go to the even neighbour
              "82 254 WEDNESDAY\n"
              "82 328 THURSDAY\n"
              "82 405 FRIDAY\n"
              "82 472 SATURDAY\n"
              "32 197 SEPTEMBER 2009 \n");  // centred on "SEPTEMBER2009" at 28 points
}

TEST_F(CalendarFrameTest, NumbersHeadingKeepsTheStatusLineBetweenEightAndTen) {
    ctx.nPreScheduleMode = 2;
    struct Case {
        int fontSize;
        bool passed;
        double statusSize;
        const char* status;
    };
    const Case cases[] = {
        {12, true, 10, "Status: Passed - minimum schedule can be created on all days of the month"},
        {9, false, 9, "Status: Failed - see details on the next page."},
        {5, false, 8, "Status: Failed - see details on the next page."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fontSize);
        month.ds.generalSettings.nPrintFontSize = c.fontSize;
        ctx.bPreSchedulePassed = c.passed;
        PrintCalendarFrame(ctx, true);
        const auto* status = lastPrint();
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->text, c.status);
        EXPECT_EQ(status->size, c.statusSize);
        EXPECT_EQ(status->x, 24);
    }
}

TEST_F(CalendarFrameTest, AFailingLineIsShownOnceAndEndsTheFrame) {
    printer.failOn(PrinterOp::Line, {Printer::kPrinterError, "Out of paper"}, 3);
    PrintCalendarFrame(ctx, false);
    EXPECT_TRUE(pc.bPrintAborted);
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_NE(questions.shown()[0].text.find("Out of paper"), std::string::npos);
    EXPECT_EQ(printer.count(PrinterOp::Line), 3);
    EXPECT_EQ(printer.count(PrinterOp::Print), 0);
}

}  // namespace
}  // namespace veltrano
