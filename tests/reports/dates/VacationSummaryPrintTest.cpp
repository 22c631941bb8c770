/*
 * Tests the vacation summary printout by running PrintVacationSummary and reading back the
 * recording printer's trace of operations, with their texts, positions, sizes and pages. The row
 * and content helpers build the input, and each test then checks the title block, the column heads
 * and cells, name cutting, page breaks, an empty report or a printer failure. Tests that loop over
 * cases build a fresh RecordingPrinter, PrintContext and ReportContext for each case, so that each
 * trace holds only that case's output. The other tests print through the fixture's own printer and
 * ctx.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/dates/DatesFixture.h"
#include "reports/dates/VacationSummary.h"

namespace veltrano {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The footer text before the print time; when the report runs to several pages, " Page n" is
// appended to it.
constexpr char kLegendFooter[] = "Vacation, No Assignment, Not Available, Request no call ";

class VacationSummaryPrintTest : public test::DatesPrintTest {
protected:
    // Every cell starts as `fill`, and only the name and ID cells are then overwritten, so all the
    // counts read "0" by default.
    static VacationSummaryRow row(const std::string& name, int id, const std::string& fill = "0") {
        VacationSummaryRow r;
        r.cells.fill(fill);
        r.cells[kSummaryName] = name;
        r.cells[kSummaryId] = std::to_string(id);
        return r;
    }
    // Rows are "Person 1" to "Person rows" with IDs 1 to rows; rows = 0 gives an empty list.
    VacationSummaryContent content(int rows = 2) {
        VacationSummaryContent c;
        c.yearText = " 2009";
        c.monthText = "SEPTEMBER";
        for (int i = 1; i <= rows; ++i) c.rows.push_back(row("Person " + std::to_string(i), i));
        return c;
    }
    // The printed texts between the title block and the rows.
    std::vector<std::string> scopeLines() {
        // Skips the group name and the legend line; page 1 must hold at least seven printed texts,
        // or the end iterator passes the end.
        auto page = pageTexts(1);
        return std::vector<std::string>(page.begin() + 2, page.begin() + 7);
    }
};

TEST_F(VacationSummaryPrintTest, TitleBlockNamesPeriodPeopleMonthsAndTime) {
    struct Case {
        bool monthMode;
        bool allPeople;
        int scope;
        std::vector<std::string> lines;
    };
    // Scope 3 prints both kinds of months, 1 only scheduled and 2 only unscheduled; month mode
    // puts the month name into the data line, and the active-people line keeps its trailing space.
    const Case cases[] = {
        {false,
         false,
         3,
         {"Data for the year  2009", "Active People ", "Scheduled and unscheduled months",
          "No months have been scheduled", std::string("Printed ") + test::kPrintedAt}},
        {true,
         true,
         1,
         {"Data for SEPTEMBER,  2009", "All People", "Scheduled months only", "No months have been scheduled",
          std::string("Printed ") + test::kPrintedAt}},
        {false,
         true,
         2,
         {"Data for the year  2009", "All People", "Unscheduled months only", "No months have been scheduled",
          std::string("Printed ") + test::kPrintedAt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines[0] + " " + c.lines[2]);
        test::RecordingPrinter fresh;
        PrintContext freshPc{fresh, questions, settings, "Arial", false};
        ReportContext freshCtx = month.context(freshPc);
        VacationSummaryContent input = content();
        input.monthMode = c.monthMode;
        input.allPeople = c.allPeople;
        input.scope = c.scope;
        ASSERT_TRUE(PrintVacationSummary(freshCtx, input));
        std::vector<std::string> printed;
        // Empty lines are also recorded as Print operations, so empty texts are dropped before the
        // texts are counted by position.
        for (const auto& e : fresh.trace())
            if (e.op == PrinterOp::Print && !e.text.empty()) printed.push_back(e.text);
        ASSERT_GE(printed.size(), 7u);
        EXPECT_EQ(printed[0], "GROUP NAME");
        EXPECT_EQ(printed[1], " Vacation, No Assignment, Not Available, Request no call");
        EXPECT_THAT(std::vector<std::string>(printed.begin() + 2, printed.begin() + 7), ElementsAreArray(c.lines));
    }
}

TEST_F(VacationSummaryPrintTest, LastMonthLineNamesTheLatestCurrentScheduleEvenInThePast) {
    // Only past schedules: March (current) and June (Old Era) of 2009, today 14 September 2009.
    ASSERT_TRUE(test::InsertCall(month.db, {.date = Ymd{2009, 3, 10}, .ctid = 1, .personId = 1, .dataValid = 1}));
    ASSERT_TRUE(test::InsertCall(month.db, {.date = Ymd{2009, 6, 10}, .ctid = 1, .personId = 1, .dataValid = 2}));
    // The working month is set away from both schedules, so the checks after printing show that
    // the report leaves it untouched.
    month.ds.nWorkYear = 2008;
    month.ds.nWorkMonth = 2;
    ASSERT_TRUE(PrintVacationSummary(ctx, content()));
    EXPECT_EQ(scopeLines()[3], "Last month scheduled is MARCH, 2009");
    // The working month stays where it was.
    EXPECT_EQ(month.ds.nWorkYear, 2008);
    EXPECT_EQ(month.ds.nWorkMonth, 2);
}

TEST_F(VacationSummaryPrintTest, HeadsAtHalfUnitsWithTheDayColumnOnlyWhenDayAndNight) {
    // 576 points wide: U = 58 (57.6 rounded); the heads at 0.5 .. 8.5 U in 8 point.
    for (int dayAndNight : {0, 1}) {
        SCOPED_TRACE(dayAndNight);
        test::RecordingPrinter fresh;
        PrintContext freshPc{fresh, questions, settings, "Arial", false};
        ReportContext freshCtx = month.context(freshPc);
        // Reloads the month with the day-and-night setting; only with it set do a ninth head and a
        // ninth cell appear at 8.5 U.
        month.reload(dayAndNight);
        VacationSummaryContent input = content(1);
        input.rows[0].cells = {"Adams", "1", "N.A.", "1", "2", "3", "4", "5", "6"};
        ASSERT_TRUE(PrintVacationSummary(freshCtx, input));
        std::vector<std::pair<double, std::string>> heads;
        std::vector<std::pair<double, std::string>> cells;
        for (const auto& e : fresh.trace()) {
            if (e.op != PrinterOp::Print || e.text.empty()) continue;
            if (e.size == 8) heads.emplace_back(e.x, e.text);
            // Cells are picked out as the 10-point, non-bold texts on the first row's line, y =
            // 132, which leaves out the bold heads and the title.
            if (e.size == 10 && !e.bold && e.y == 132) cells.emplace_back(e.x, e.text);
        }
        // Worked: 0.5 × 58 = 29 and 2.5 × 58 = 145; "ID #" alone stands on a whole unit, 2 × 58 =
        // 116.
        std::vector<std::pair<double, std::string>> expectedHeads = {
            {29, "Person"}, {116, "ID #"},     {145, "Months"},        {203, "Request"},
            {261, "No"},    {319, "Vacation"}, {377, "Not available"}, {435, "Not available"}};
        if (dayAndNight) expectedHeads.emplace_back(493, "Not avilable");
        expectedHeads.insert(expectedHeads.end(),
                             {{145, "active"}, {203, "no call"}, {261, "assignment"}, {435, "night"}});
        if (dayAndNight) expectedHeads.emplace_back(493, "day");
        EXPECT_THAT(heads, ElementsAreArray(expectedHeads));
        // The row: the vacation count (kind 4) before the not-available count (kind 3); "N.A." as it stands.
        std::vector<std::pair<double, std::string>> expectedCells = {
            {29, "Adams"}, {116, "1"}, {145, "N.A."}, {203, "1"}, {261, "2"}, {319, "4"}, {377, "3"}, {435, "5"}};
        if (dayAndNight) expectedCells.emplace_back(493, "6");
        EXPECT_THAT(cells, ElementsAreArray(expectedCells));
    }
}

TEST_F(VacationSummaryPrintTest, NamesAreCutToOnePointFourUnits) {
    // 1.4 U = 81.2 points; a 10-point character is 5 points wide: sixteen characters fit.
    VacationSummaryContent input = content(0);
    input.rows = {row("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 1), row("ABCDEFGHIJKLMNOP", 2), row("", 3)};
    ASSERT_TRUE(PrintVacationSummary(ctx, input));
    EXPECT_EQ(find("ABCDEFGHIJKLMNOP").page, 1);
    // The 17-character prefix is never printed, so find gives no page for it.
    EXPECT_EQ(find("ABCDEFGHIJKLMNOPQ").page, 0);
    int cut = 0;
    // Both the 26-letter name, after cutting, and the exact 16-letter name print as the same text;
    // the empty name of row 3 adds nothing.
    for (const auto& t : texts()) cut += t.text == "ABCDEFGHIJKLMNOP" ? 1 : 0;
    EXPECT_EQ(cut, 2);
}

TEST_F(VacationSummaryPrintTest, BreaksOnlyWhileThreeRowsFollow) {
    // A page 300 high: rows from y = 132, 10 apart; after the twelfth row y + 5 L = 302 > 300.
    struct Case {
        int rows;
        int pages;
    };
    // A break is taken only if three rows still follow. With 14 rows only two follow the twelfth,
    // so one page is printed. With 15 rows three follow, so rows 13 to 15 move to page 2.
    for (const Case c : {Case{14, 1}, Case{15, 2}}) {
        SCOPED_TRACE(c.rows);
        test::RecordingPrinter fresh;
        fresh.setPageSize(576, 300);
        PrintContext freshPc{fresh, questions, settings, "Arial", false};
        ReportContext freshCtx = month.context(freshPc);
        ASSERT_TRUE(PrintVacationSummary(freshCtx, content(c.rows)));
        int pagesPrinted = 0;
        std::vector<std::string> footers;
        std::vector<std::string> page2;
        for (const auto& e : fresh.trace()) {
            if (e.op != PrinterOp::Print || e.text.empty()) continue;
            pagesPrinted = std::max(pagesPrinted, e.page);
            // The footer's top sits at H - L - 1 = 300 - 10 - 1 = 289.
            if (e.y == 289) footers.push_back(e.text);
            if (e.page == 2) page2.push_back(e.text);
        }
        EXPECT_EQ(pagesPrinted, c.pages);
        if (c.pages == 1) {
            EXPECT_THAT(footers, ElementsAre(kLegendFooter + std::string(test::kPrintedAt)));
        } else {
            // The last page's footer ends with a trailing space after its number, as the expected
            // text shows.
            EXPECT_THAT(footers, ElementsAre(kLegendFooter + std::string(test::kPrintedAt) + " Page 1",
                                             kLegendFooter + std::string(test::kPrintedAt) + " Page 2 "));
            // The continuation page: two empty lines, the heads, then the last three rows.
            ASSERT_GE(page2.size(), 13u);
            EXPECT_EQ(page2[0], "Person");
            // Page 2 holds twelve heads (eight on the first line, four on the second) before the
            // first row, so index 12 is "Person 13".
            EXPECT_EQ(page2[12], "Person 13");
            bool headsAt20 = false;
            for (const auto& e : fresh.trace())
                if (e.page == 2 && e.text == "Person") headsAt20 = e.y == 20;
            EXPECT_TRUE(headsAt20);
        }
    }
}

TEST_F(VacationSummaryPrintTest, NoRowsStillPrintsTheTitleHeadsAndFooter) {
    // With content(0) the report still prints the title, the heads and the footer on page 1.
    ASSERT_TRUE(PrintVacationSummary(ctx, content(0)));
    EXPECT_EQ(pages(), 1);
    EXPECT_EQ(footers(), std::vector<std::string>{kLegendFooter + std::string(test::kPrintedAt)});
    EXPECT_EQ(find("Person").page, 1);
}

TEST_F(VacationSummaryPrintTest, FailureOnTheFirstEmptyLineShowsOneMessageAndPrintsNothingMore) {
    printer.failOn(PrinterOp::Print, Error{482, "Out of paper"}, 1);
    // The report still returns true after the failure; the abort shows only in pc.bPrintAborted
    // and the single message. Because the one failed Print was the opening empty line, no text was
    // ever recorded.
    ASSERT_TRUE(PrintVacationSummary(ctx, content()));
    EXPECT_TRUE(pc.bPrintAborted);
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(printer.count(PrinterOp::Print), 1);
}

}  // namespace
}  // namespace veltrano
