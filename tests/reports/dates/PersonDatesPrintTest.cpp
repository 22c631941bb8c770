#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/NameTables.h"
#include "reports/dates/DatesFixture.h"
#include "reports/dates/PersonDates.h"

namespace veltrano {
namespace {

using ::testing::ElementsAre;

class PersonDatesPrintTest : public test::DatesPrintTest {
protected:
    PersonDatesContent content() {
        PersonDatesContent c;
        c.hasPerson = true;
        c.personName = "Jane Doe";
        c.personId = 7;
        c.kindName = "Vacation";
        c.yearText = " 2010";
        for (int m = 0; m < 12; ++m) {
            auto& row = c.rows[static_cast<std::size_t>(m)];
            row.month = month.names.sMonthNames[static_cast<std::size_t>(m)];
            row.status = m < 3 ? " Scheduled" : " Not scheduled";
            row.days = m == 1 ? " 1-3, 5, 7-8" : " ";
        }
        return c;
    }
};

constexpr char kTitle[] = "Jane Doe ID# 7  Vacation    2010";

TEST_F(PersonDatesPrintTest, OnePageHoldsTheTitleHeadsMonthsAndAFooterWithoutPageNumber) {
    PrintPersonDates(ctx, content());
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(printer.documentsEnded(), 0);  // the caller ends the job
    ASSERT_EQ(pages(), 1);
    const auto printed = pageTexts(1);
    ASSERT_GE(printed.size(), 6u);
    EXPECT_THAT(std::vector<std::string>(printed.begin(), printed.begin() + 9),
                ElementsAre("GROUP NAME", kTitle, "Month", "Status", "Vacation dates", "January", " Scheduled", " ",
                            "February"));
    EXPECT_EQ(printed.back(), std::string(kTitle) + "   " + test::kPrintedAt);

    // 576 points wide: U = 72; the heads and rows at 0.5, 1.5 and 2.7 U; the title centred in
    // 12 point bold; the footer's top at H - L - 1 (756 - 10 - 1) in 10 point.
    const auto title = find(kTitle);
    EXPECT_EQ(title.size, 12);
    EXPECT_TRUE(title.bold);
    EXPECT_DOUBLE_EQ(title.x, (576 - 6.0 * 32) / 2);
    const auto head = find("Vacation dates");
    EXPECT_DOUBLE_EQ(head.x, 2.7 * 72);
    EXPECT_TRUE(head.bold);
    EXPECT_DOUBLE_EQ(find("Status").x, 108);
    const auto days = find(" 1-3, 5, 7-8");
    EXPECT_DOUBLE_EQ(days.x, 194.4);
    EXPECT_FALSE(days.bold);
    EXPECT_DOUBLE_EQ(days.y, find("February").y);
    const auto footer = texts().back();
    EXPECT_DOUBLE_EQ(footer.y, 745);
    EXPECT_EQ(footer.size, 10);
    // Each month row is followed by an empty line: January and February are two lines apart.
    EXPECT_DOUBLE_EQ(find("February").y - find("January").y, 20);
}

TEST_F(PersonDatesPrintTest, LongYearBreaksPagesWithNumberedFootersAndNeverAfterDecember) {
    // 10-point rows two lines apart from y = 114: on a page 200 high February reaches the reserve
    // of five lines, then every eighth month.
    printer.setPageSize(576, 200);
    PrintPersonDates(ctx, content());
    ASSERT_EQ(pages(), 3);
    const auto f = footers();
    for (std::size_t i = 0; i < f.size(); ++i)
        EXPECT_EQ(f[i], std::string(kTitle) + "   " + test::kPrintedAt + " Page " + std::to_string(i + 1));
    // Titles and heads are not repeated; December is the last month printed and its page is the last.
    EXPECT_EQ(pageTexts(2).front(), "March");
    EXPECT_EQ(pageTexts(3).front(), "November");
    EXPECT_EQ(find("December").page, pages());
    EXPECT_EQ(printer.count(PrinterOp::NewPage), pages() - 1);

    // A page that ends exactly with December opens no further page.
    test::RecordingPrinter tall;
    PrintContext tallPc{tall, questions, settings, "Arial", false};
    ReportContext tallCtx = month.context(tallPc);
    // Twelve months end at y = 114 + 240 = 354: with a height of 400 only December reaches the reserve.
    tall.setPageSize(576, 400);
    PrintPersonDates(tallCtx, content());
    EXPECT_EQ(tall.count(PrinterOp::NewPage), 0);
}

TEST_F(PersonDatesPrintTest, WithoutPeopleTheTitleBeginsWithTheKind) {
    PersonDatesContent c = content();
    c.hasPerson = false;
    EXPECT_EQ(PersonDatesTitle(c), "Vacation    2010");
    PrintPersonDates(ctx, c);
    EXPECT_EQ(find("Vacation    2010").page, 1);
}

TEST_F(PersonDatesPrintTest, FailureOnTheFirstEmptyLineShowsOneMessageAndPrintsNothingMore) {
    printer.failOn(PrinterOp::Print, Error{482, "Out of paper"}, 1);
    PrintPersonDates(ctx, content());
    EXPECT_TRUE(pc.bPrintAborted);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("Out of paper"), std::string::npos);
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(printer.count(PrinterOp::Print), 1);
}

TEST_F(PersonDatesPrintTest, FailureOnALaterLineOrANewPageStopsWithOneMessage) {
    for (PrinterOp op : {PrinterOp::SetX, PrinterOp::NewPage}) {
        SCOPED_TRACE(static_cast<int>(op));
        questions.clear();
        printer.clearError();
        printer.clearFailures();
        printer.setPageSize(576, 200);
        printer.failOn(op, Error{482, "Jammed"}, op == PrinterOp::SetX ? 5 : 1);
        PrintPersonDates(ctx, content());
        EXPECT_TRUE(pc.bPrintAborted);
        EXPECT_EQ(messages().size(), 1u);
        printer.clearError();
        printer.endDocument();
    }
}

}  // namespace
}  // namespace veltrano
