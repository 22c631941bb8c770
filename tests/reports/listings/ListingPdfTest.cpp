/*
 * Prints a group's September listings as PDF files through a fixture that supplies the group,
 * printer, questions and output directory, then reads the files back to check them. The checks use
 * pdfinfo for page count and size, pdftotext in layout mode for the printed texts, and placed
 * words with their boxes for positions. SetUp gives three people September statistics, night calls
 * on the 14th to 16th, a clinic day and a request, so every daily page and week row has something
 * to show.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "reports/PdfPrinting.h"
#include "reports/listings/IndividualSchedule.h"
#include "reports/listings/ListingRequests.h"
#include "support/PdfTools.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

// The lines of the text that are a dotted leader alone: the reading puts a row's texts and the
// dots they were printed over on lines of their own.
int LeaderLines(const std::string& text) {
    int n = 0;
    // A line counts only when it holds forty dots or more and nothing else but spaces; dots that
    // share a line with a text are not counted.
    auto it = QRegularExpression("^ *\\.{40,} *$", QRegularExpression::MultilineOption)
                  .globalMatch(QString::fromStdString(text));
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

// A group's September printed through the program's own printer into PDF files.
class ListingPdfTest : public test::ListingPdfPrint<::testing::Test> {
protected:
    // A reference into the fixture's group, so the print calls below fill and read the same grids.
    ListingGrids& grids = g.grids;

    void SetUp() override {
        g.group();
        // Only people with statistics in the month are listed, so these three are the rows of
        // every daily page.
        for (int id : {1, 2, 3}) g.stat(id, 2009, 9);
        for (int day : {14, 15, 16}) g.call(Ymd{2009, 9, day}, 1, 1);
        g.call(Ymd{2009, 9, 5}, 1, 2);
        g.call(Ymd{2009, 9, 14}, 3, 2);
        g.log(Ymd{2009, 9, 14}, 1, "4           ");
    }

    int pdfFiles() const {
        int n = 0;
        // The comparison adds 1 for each PDF file and 0 for anything else in the folder.
        for (const auto& e : fs::directory_iterator(dir.path() / "Reports")) n += e.path().extension() == ".pdf";
        return n;
    }
};

TEST_F(ListingPdfTest, DailySchedulesAsOneDocumentOrOneJobEach) {
    // Days 14 to 16 by people into one document: the file is named for the range and holds a page
    // per day.
    ASSERT_TRUE(PrintDailySchedules(ctx, grids, 14, 16, true, false, true));
    EXPECT_FALSE(pc.bPrintAborted) << printer.error().text;
    const fs::path file = printer.lastFile();
    EXPECT_EQ(file.filename().string(), "Daily schedules 2009-09-14 to 2009-09-16 by people.pdf");
    EXPECT_EQ(pdfFiles(), 1);
    const std::string info = test::PdfTool("pdfinfo", file);
    EXPECT_TRUE(test::Matches(info, "Pages:\\s+3\\n")) << info;
    const std::string text = test::PdfTool("pdftotext", file, {"-layout"});
    for (const char* pattern :
         {"Daily Schedule +Monday, September 14, 2009 +GROUP NAME", "As of +9/14/2009 +14:05:09",
          "Person +Assignment +Availability", "Adams +Night +Vacation", "baker[\\s.]+Clinic",
          "\\f[\\s\\S]*Tuesday, September 15, 2009", "\\f[\\s\\S]*Wednesday, September 16, 2009"})
        EXPECT_TRUE(test::Matches(text, pattern)) << pattern << "\n" << text;
    // Three days with three people each give nine rows, and each row carries its own leader line.
    EXPECT_EQ(LeaderLines(text), 3 * 3) << text;

    // A single document is announced by one message that names the file itself.
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].text, "The report was saved as " + file.string());

    // Three jobs of one request: one message at its end, saying how many files went where.
    ASSERT_TRUE(PrintDailySchedules(ctx, grids, 14, 16, true, false, false));
    // The earlier file plus one file for each of the three days.
    EXPECT_EQ(pdfFiles(), 1 + 3);
    ASSERT_EQ(questions.shown().size(), 2u);
    EXPECT_EQ(questions.shown()[1].text, "3 PDF files were saved in " + (dir.path() / "Reports").string());
    // The last job is the 16th alone, so its file has one page.
    EXPECT_TRUE(test::Matches(test::PdfTool("pdfinfo", printer.lastFile()), "Pages:\\s+1\\n"));
    EXPECT_EQ(printer.lastFile().filename().string(), "Daily schedule 2009-09-16 by people.pdf");
    // The same request again takes new names, never the files already written.
    ASSERT_TRUE(PrintDailySchedules(ctx, grids, 16, 16, true, true, true));
    ASSERT_TRUE(PrintDailySchedules(ctx, grids, 16, 16, true, false, false));
    EXPECT_EQ(printer.lastFile().filename().string(), "Daily schedule 2009-09-16 by people (2).pdf");
    EXPECT_EQ(pdfFiles(), 1 + 3 + 2);
    EXPECT_TRUE(fs::exists(dir.path() / "Reports" / "Daily schedule 2009-09-16.pdf"));
}

TEST_F(ListingPdfTest, LandscapeWeeklyScheduleAndTwoIndividualSchedulesReadBack) {
    ASSERT_TRUE(printer.setOrientation(PageOrientation::Landscape));
    int storedStart = 1;
    // storedStart is passed by reference, so it has to be a variable of the test.
    ASSERT_TRUE(PrintWeeklySchedules(ctx, grids, 2, 2, 2, true, true, true, storedStart));
    const fs::path weekly = printer.lastFile();
    const std::string info = test::PdfTool("pdfinfo", weekly);
    // In landscape the sheet is 792 points wide and 612 high.
    EXPECT_TRUE(test::Matches(info, "792 x 612 pts")) << info;
    // One page lists by people and the next by call type, as the form-feed pattern below requires.
    EXPECT_TRUE(test::Matches(info, "Pages:\\s+2\\n")) << info;
    const std::string text = test::PdfTool("pdftotext", weekly, {"-layout"});
    for (const char* pattern :
         {"Weekly Schedule From 9/14/2009 To 9/20/2009 +GROUP NAME", "As of +9/14/2009 +14:05",
          "Monday +Tuesday +Wednesday +Thursday +Friday +Saturday +Sunday", "9/14 +9/15 +9/16 +9/17",
          "Person +Assignment/Availability", "Adams +Night +Night +Night", "Vacation",
          "\\f[\\s\\S]*Assignment +Person[\\s\\S]*Night[\\s.]+Adams +Adams +Adams"})
        EXPECT_TRUE(test::Matches(text, pattern)) << pattern << "\n" << text;

    ASSERT_TRUE(printer.setOrientation(PageOrientation::Portrait));
    // The month's people list has to be loaded before the individual schedules, which pick their
    // people from it: rows 1 and 2 are Adams and baker, one page each.
    ASSERT_TRUE(LoadPeopleScheduledInMonth(g.ds, grids, 2009, 9));
    ASSERT_TRUE(PrintMonthSchedule(ctx, grids, false, true, 1, 2, true));
    const fs::path people = printer.lastFile();
    EXPECT_TRUE(test::Matches(test::PdfTool("pdfinfo", people), "Pages:\\s+2\\n"));
    const std::string schedules = test::PdfTool("pdftotext", people, {"-layout"});
    for (const char* pattern :
         {"Adams\\s+SEPTEMBER 2009\\s+GROUP NAME Schedule", "Day +Assignment +Availability",
          "14 +M[ .]+Night[ .]+Vacation", "30 +W", "9/14/2009 14:05",
          "\\f[\\s\\S]*baker[\\s\\S]*5 +S[ .]+Night[\\s\\S]*14 +M[ .]+Clinic"})
        EXPECT_TRUE(test::Matches(schedules, pattern)) << pattern << "\n" << schedules;
}

// A name far wider than its column is cut before the next column begins, in the plain and in the
// day-and-night layout, and the texts of the next columns stay whole and readable.
TEST_F(ListingPdfTest, ALongNameStopsBeforeTheNextColumn) {
    const std::string longName = "Maximiliana Konstantinopoulou-Wolfeschlegelsteinhausen";
    g.month.person(5, longName);
    g.stat(5, 2009, 9);
    g.call(Ymd{2009, 9, 21}, 1, 5);
    g.call(Ymd{2009, 9, 21}, 3, 5);

    // The margin is 18 points and u = 576 / 8 = 72: the plain layout's assignment column begins at
    // 3u, the day-and-night layout's night column at 2.2u and its day column at 3.9u.
    struct Case {
        int dayAndNight;
        std::vector<std::pair<std::string, double>> columns;  // a text of the row and where it begins
    };
    // With the margin of 18 and u = 72, the plain night column begins at 234, and the
    // day-and-night columns at 176.4 and 298.8.
    const Case cases[] = {
        {0, {{"Night", 18 + 3 * 72}}},
        {1, {{"Night", 18 + 2.2 * 72}, {"Clinic", 18 + 3.9 * 72}}},
    };
    for (const Case& c : cases) {
        g.month.reload(c.dayAndNight);
        ASSERT_TRUE(PrintDailySchedules(ctx, grids, 21, 21, true, false, true));
        const std::vector<test::PlacedWord> words = test::PlacedWords(printer.lastFile());
        const auto first =
            std::find_if(words.begin(), words.end(), [](const test::PlacedWord& w) { return w.text == "Maximiliana"; });
        ASSERT_NE(first, words.end()) << c.dayAndNight;
        const double row = first->yMin;
        std::string nameShown;
        for (const test::PlacedWord& w : words) {
            const bool dots = w.text.find_first_not_of('.') == std::string::npos;
            // Only non-dot words on the name's row, within one point, that begin left of the first
            // column count as pieces of the name.
            if (dots || std::abs(w.yMin - row) > 1 || w.xMin >= c.columns.front().second - 1) continue;
            EXPECT_LT(w.xMax, c.columns.front().second) << w.text << " runs into the next column";
            nameShown += w.text;
        }
        // pdftotext splits the name at its blanks, so the pieces are joined without them; the
        // result must still begin with the name and be more than one character short of the whole
        // name, which proves it was cut.
        EXPECT_EQ(nameShown.rfind("MaximilianaKonst", 0), 0u) << nameShown;
        EXPECT_LT(nameShown.size(), longName.size() - 1) << nameShown;
        for (const auto& [text, x] : c.columns) {
            const bool whole = std::any_of(words.begin(), words.end(), [&](const test::PlacedWord& w) {
                // A column's text is whole only when that exact word stands on the same row and
                // begins within one point of the column's start.
                return w.text == text && std::abs(w.yMin - row) <= 1 && std::abs(w.xMin - x) < 1;
            });
            EXPECT_TRUE(whole) << text << " at " << x << " in layout " << c.dayAndNight;
        }
    }
}

// Under a group name of 60 characters every page from the second on still shows its whole page
// number inside the sheet's margins, in the daily listing (portrait) and the weekly one (landscape).
TEST_F(ListingPdfTest, ALongGroupNameLeavesThePageNumberOnThePage) {
    const std::string group = "Northern Regional Anesthesia and Critical Care Partners Group";
    // 60 of the 61 characters, so the title is as long as a group name can be.
    g.ds.generalSettings.sGroupName = group.substr(0, 60);
    // 120 more people with statistics make both listings run over several pages.
    for (int id = 10; id < 130; ++id) {
        g.month.person(id, "Person " + std::to_string(id));
        g.stat(id, 2009, 9);
    }
    struct Case {
        const char* what;
        PageOrientation orientation;
        double sheetWidth;
    };
    for (const Case& c : {Case{"daily", PageOrientation::Portrait, 612}, Case{"weekly", PageOrientation::Landscape, 792}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(printer.setOrientation(c.orientation));
        int storedStart = 2;
        if (std::string(c.what) == "daily")
            ASSERT_TRUE(PrintDailySchedules(ctx, grids, 14, 14, true, false, true));
        else
            ASSERT_TRUE(PrintWeeklySchedules(ctx, grids, 2, 2, 2, true, false, true, storedStart));
        const std::vector<test::PlacedWord> words = test::PlacedWords(printer.lastFile());
        int pageNumbers = 0;
        // Page 1 carries no number, so the n-th "Page" found must be followed by n + 1.
        for (std::size_t i = 0; i + 1 < words.size(); ++i) {
            if (words[i].text != "Page") continue;
            ++pageNumbers;
            const test::PlacedWord& number = words[i + 1];
            EXPECT_EQ(number.text, std::to_string(pageNumbers + 1));
            // The right margin of 18 points puts the limit at 594 in portrait and at 774 in
            // landscape.
            EXPECT_LE(number.xMax, c.sheetWidth - 18) << number.text;
            // The number has to stand on the same line as its "Page" word, within one point.
            EXPECT_NEAR(number.yMin, words[i].yMin, 1);
        }
        EXPECT_GE(pageNumbers, 1);
        const bool named =
            std::any_of(words.begin(), words.end(), [](const test::PlacedWord& w) { return w.text == "Northern"; });
        EXPECT_TRUE(named);
        // Every word, not only the numbers, must end inside the margin, with half a point allowed
        // for rounding in the read-back boxes.
        for (const test::PlacedWord& w : words) EXPECT_LE(w.xMax, c.sheetWidth - 18 + 0.5) << w.text;
    }
}

}  // namespace
}  // namespace veltrano
