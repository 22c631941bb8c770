/*
 * Checks the exported files of the September 2009 test group byte for byte against stored golden
 * files, across both kinds, both outputs and both axes. Each test has the fixture write one month
 * through fx.write with a kind, an output and an axis letter, then reads the written file back by
 * its name. expectCreated checks that the outcome reports no failure and that its status text is
 * the shown file name plus a suffix. The range tests call write once per month, each time with the
 * range's first month, first year and month count. The earlier months return an empty status, and
 * the last month reports the gathered file as created.
 */
#include <gtest/gtest.h>

#include "reports/export/ExportFixture.h"

namespace veltrano {
namespace {

class ExportGolden : public ::testing::Test {
protected:
    // Each test gets a fresh fixture, and SetUp loads the September group before the body runs, so
    // tests that change the month or the database start from that group.
    test::ExportMonthFixture fx;
    void SetUp() override { fx.septemberGroup(); }

    // The default suffix, with one leading blank, is the one the spreadsheet outcomes carry, while
    // the HTML tests pass a suffix with two leading blanks. The comparison is exact, so the
    // trailing blanks count too.
    void expectCreated(const ExportOutcome& outcome, const std::string& name, const char* created = " created.     ") {
        EXPECT_FALSE(outcome.bExportFailed);
        EXPECT_EQ(outcome.sStatusText, fx.shown(name) + created);
    }
};

TEST_F(ExportGolden, CsvPeopleXAxis) {
    expectCreated(fx.write(ExportKind::People, ExportOutput::Spreadsheet, "x"), "2009_9_People.csv");
    EXPECT_TRUE(test::MatchesGolden(fx.file("2009_9_People.csv"), "People_X.csv"));
}

TEST_F(ExportGolden, CsvPeopleYAxis) {
    expectCreated(fx.write(ExportKind::People, ExportOutput::Spreadsheet, "y"), "2009_9_People.csv");
    EXPECT_TRUE(test::MatchesGolden(fx.file("2009_9_People.csv"), "People_Y.csv"));
}

TEST_F(ExportGolden, CsvPeopleDayAndNightBothAxes) {
    // The day-and-night setting holds for both writes that follow. Both writes use the same file
    // name, so each golden comparison has to run before the next write replaces the file; the
    // outcomes themselves are not checked.
    fx.month.reload(/*dayAndNight=*/1);
    fx.write(ExportKind::People, ExportOutput::Spreadsheet, "x");
    EXPECT_TRUE(test::MatchesGolden(fx.file("2009_9_People.csv"), "People_DayNight_X.csv"));
    fx.write(ExportKind::People, ExportOutput::Spreadsheet, "y");
    EXPECT_TRUE(test::MatchesGolden(fx.file("2009_9_People.csv"), "People_DayNight_Y.csv"));
}

TEST_F(ExportGolden, CsvCallTypesXAxis) {
    expectCreated(fx.write(ExportKind::CallTypes, ExportOutput::Spreadsheet, "x"), "2009_9_CallTypes.csv");
    EXPECT_TRUE(test::MatchesGolden(fx.file("2009_9_CallTypes.csv"), "CallTypes_X.csv"));
}

TEST_F(ExportGolden, CsvPeopleEmptyMonthHasFiveLinesOf31Cells) {
    // A second fixture on which septemberGroup is never called, set to November 2009 (30 days),
    // gives a month with no people and no entries.
    test::ExportMonthFixture empty;
    empty.setMonth(2009, 11);
    empty.write(ExportKind::People, ExportOutput::Spreadsheet, "x");
    const std::string bytes = empty.file("2009_11_People.csv");
    EXPECT_TRUE(test::MatchesGolden(bytes, "People_Empty_X.csv"));
    std::size_t lines = 0;
    // Counts CRLF pairs and steps past each pair it finds, so no pair is counted twice. Five lines
    // means only the header rows were written; 30 days plus the label column give 31 cells, so
    // each line has 30 commas and the file 5 × 30 = 150.
    for (std::size_t at = 0; (at = bytes.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    EXPECT_EQ(lines, 5u);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), ','), 5 * 30);
}

TEST_F(ExportGolden, HtmlCallTypesSingleMonth) {
    expectCreated(fx.write(ExportKind::CallTypes, ExportOutput::HTML, "y"), "2009_9_CallTypes.html", "  created.     ");
    EXPECT_TRUE(test::MatchesGolden(fx.file("2009_9_CallTypes.html"), "CallTypes_Y.html"));
}

TEST_F(ExportGolden, HtmlPeoplePreScheduleMonth) {
    // October has no stored assignment: the active people and the log's marks and fixed calls.
    fx.setMonth(2009, 10);
    // Both requests fall on 5 October. ASSERT stops the test if an insert fails, since the golden
    // page depends on both rows.
    ASSERT_TRUE(test::InsertRequest(fx.db, {.date = {2009, 10, 5}, .personId = 2, .text = "4   1001    "}));
    ASSERT_TRUE(test::InsertRequest(fx.db, {.date = {2009, 10, 5}, .personId = 1, .text = "    1003    "}));
    expectCreated(fx.write(ExportKind::People, ExportOutput::HTML, "x"), "2009_10_People.html", "  created.     ");
    const std::string page = fx.file("2009_10_People.html");
    EXPECT_TRUE(test::MatchesGolden(page, "People_PreSchedule_X.html"));
    EXPECT_NE(page.find("<TITLE>Test Group October 2009 pre-schedule</TITLE>"), std::string::npos);
}

TEST_F(ExportGolden, HtmlRangeOfThreeMonthsFromNovember2009) {
    // The arguments after the axis are the range's first month, first year and month count, and
    // they stay the same for every month of the range; only the current month changes.
    const auto run = [&](int year, int month) {
        fx.setMonth(year, month);
        return fx.write(ExportKind::People, ExportOutput::HTML, "x", 11, 2009, 3);
    };
    // A range file is named after the group and "Schedules", not after a year and month.
    const std::string name = "Test Group_Schedules_People.html";
    // The months before the last report nothing and are only gathered.
    EXPECT_EQ(run(2009, 11).sStatusText, "");
    EXPECT_EQ(run(2009, 12).sStatusText, "");
    const ExportOutcome last = run(2010, 1);
    expectCreated(last, name, "  created.     ");
    const std::string page = fx.file(name);
    EXPECT_TRUE(test::MatchesGolden(page, "Range_People_X.html"));
    const auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = 0; (at = page.find(what, at)) != std::string::npos; at += what.size()) ++n;
        return n;
    };
    // One head from the first month and one body per month: November, December and January.
    EXPECT_EQ(count("<HEAD>"), 1u);
    EXPECT_EQ(count("<BODY>"), 3u);
    EXPECT_NE(page.find("<TITLE>Test Group Schedules starting November 2009</TITLE>"), std::string::npos);

    // The months before the last are gathered, not written; asking again recreates the file from
    // its first month.
    run(2009, 11);
    run(2009, 12);
    // After the first two months are asked for again, the file still holds the whole earlier page,
    // so those runs neither truncate it nor rewrite it.
    EXPECT_EQ(test::FileBytes(fx.folder() / name), page);
    run(2010, 1);
    EXPECT_EQ(test::FileBytes(fx.folder() / name), page);
}

TEST_F(ExportGolden, HtmlRangeThatStartsAfterItsFirstMonthHasNoHead) {
    const std::string name = "Test Group_Schedules_CallTypes.html";
    fx.setMonth(2009, 12);
    // December is the range's second month, so nothing is written yet.
    EXPECT_EQ(fx.write(ExportKind::CallTypes, ExportOutput::HTML, "y", 11, 2009, 3).sStatusText, "");
    EXPECT_FALSE(std::filesystem::exists(fx.folder() / name));
    fx.setMonth(2010, 1);
    EXPECT_EQ(fx.write(ExportKind::CallTypes, ExportOutput::HTML, "y", 11, 2009, 3).sStatusText,
              fx.shown(name) + "  created.     ");
    const std::string page = fx.file(name);
    // The page opens with December's body because November never ran, and it has no head because
    // only a range's first month supplies one.
    EXPECT_EQ(page.rfind("<BODY>\r\n<H1><CENTER><FONT SIZE=+1>Test Group&nbsp&nbsp&nbsp&nbspDecember", 0), 0u);
    EXPECT_EQ(page.find("<HEAD>"), std::string::npos);
    EXPECT_NE(page.find("January"), std::string::npos);
}

// The spreadsheet file in each of its encodings: names that all fit Windows-1252 (one of them
// starting like a formula) keep the single-byte file; one name in another script makes the whole
// file UTF-8 after a byte-order mark.
TEST_F(ExportGolden, CsvInEachEncoding) {
    // The update goes straight to PeopleData, so the next write reads the new name. ASSERT_TRUE
    // inside the lambda leaves only the lambda, not the test.
    const auto rename = [&](int id, const std::string& name) {
        ASSERT_TRUE(
            fx.db.prepare("UPDATE PeopleData SET Person = ?1 WHERE PersonID = ?2").bind(1, name).bind(2, id).run());
    };
    // Two renames that both still fit Windows-1252, one of them shaped like a formula, so the file
    // stays single-byte.
    rename(3, "=Clark+1");
    rename(5, "Zo\xC3\xAB");
    fx.write(ExportKind::People, ExportOutput::Spreadsheet, "x");
    EXPECT_TRUE(test::MatchesGolden(fx.file("2009_9_People.csv"), "People_Windows1252_X.csv"));

    // The renames accumulate, so both writes below see all four changed names.
    rename(2, "\xE6\x9D\x8E\xE5\xB0\x8F\xE9\xBE\x8D");
    rename(1, "Jovanovi\xC4\x87");
    fx.write(ExportKind::People, ExportOutput::Spreadsheet, "x");
    EXPECT_TRUE(test::MatchesGolden(fx.file("2009_9_People.csv"), "People_Utf8_X.csv"));
    fx.write(ExportKind::CallTypes, ExportOutput::Spreadsheet, "y");
    EXPECT_TRUE(test::MatchesGolden(fx.file("2009_9_CallTypes.csv"), "CallTypes_Utf8_Y.csv"));
}

}  // namespace
}  // namespace veltrano
