#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QString>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/QtPrinter.h"
#include "reports/listings/IndividualSchedule.h"
#include "reports/listings/ListingFixture.h"
#include "reports/listings/ListingRequests.h"
#include "support/PdfTools.h"
#include "support/ScriptedQuestions.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

// The lines of the text that are a dotted leader alone: the reading puts a row's texts and the
// dots they were printed over on lines of their own.
int LeaderLines(const std::string& text) {
    int n = 0;
    auto it = QRegularExpression("^ *\\.{40,} *$", QRegularExpression::MultilineOption)
                  .globalMatch(QString::fromStdString(text));
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

// A group's September printed through the program's own printer into PDF files.
class ListingPdfTest : public ::testing::Test {
protected:
    // The Qt printer measures and draws with Qt's fonts, which need the application object; this
    // suite otherwise runs without one.
    static void SetUpTestSuite() {
        if (QCoreApplication::instance()) return;
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        static int argc = 1;
        static char name[] = "test_reports";
        static char* argv[] = {name, nullptr};
        static QApplication app(argc, argv);
    }

    test::ListingGroup g;
    test::TempDir dir;
    test::ScriptedQuestions questions;
    MemorySettingsStore settings;
    QtPrinter printer{dir.path(), g.month.clock, &questions};
    PrintContext pc{printer, questions, settings, "Arial", false};
    ReportContext ctx = g.month.context(pc);
    ListingGrids& grids = g.grids;

    void SetUp() override {
        g.group();
        for (int id : {1, 2, 3}) g.stat(id, 2009, 9);
        for (int day : {14, 15, 16}) g.call(Ymd{2009, 9, day}, 1, 1);
        g.call(Ymd{2009, 9, 5}, 1, 2);
        g.call(Ymd{2009, 9, 14}, 3, 2);
        g.log(Ymd{2009, 9, 14}, 1, "4           ");
    }

    int pdfFiles() const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir.path() / "Reports")) n += e.path().extension() == ".pdf";
        return n;
    }
};

TEST_F(ListingPdfTest, DailySchedulesAsOneDocumentOrOneJobEach) {
    ASSERT_TRUE(PrintDailySchedules(ctx, grids, 14, 16, true, false, true));
    EXPECT_FALSE(pc.bPrintAborted) << printer.error().text;
    const fs::path file = printer.lastFile();
    EXPECT_EQ(file.filename().string().rfind("Daily Schedule 2009-09-14 ", 0), 0u) << file;
    EXPECT_EQ(pdfFiles(), 1);
    const std::string info = test::PdfTool("pdfinfo", file);
    EXPECT_TRUE(test::Matches(info, "Pages:\\s+3\\n")) << info;
    const std::string text = test::PdfTool("pdftotext", file, {"-layout"});
    for (const char* pattern :
         {"Daily Schedule +Monday, September 14, 2009 +GROUP NAME", "As of +9/14/2009 +14:05:09",
          "Person +Assignment +Availability", "Adams +Night +Vacation", "baker[\\s.]+Clinic",
          "\\f[\\s\\S]*Tuesday, September 15, 2009", "\\f[\\s\\S]*Wednesday, September 16, 2009"})
        EXPECT_TRUE(test::Matches(text, pattern)) << pattern << "\n" << text;
    EXPECT_EQ(LeaderLines(text), 3 * 3) << text;

    ASSERT_TRUE(PrintDailySchedules(ctx, grids, 14, 16, true, false, false));
    EXPECT_EQ(pdfFiles(), 1 + 3);
    EXPECT_TRUE(test::Matches(test::PdfTool("pdfinfo", printer.lastFile()), "Pages:\\s+1\\n"));
    EXPECT_EQ(printer.lastFile().filename().string().rfind("Daily Schedule 2009-09-16 ", 0), 0u);
}

TEST_F(ListingPdfTest, LandscapeWeeklyScheduleAndTwoIndividualSchedulesReadBack) {
    ASSERT_TRUE(printer.setOrientation(PageOrientation::Landscape));
    ASSERT_TRUE(PrintWeeklySchedules(ctx, grids, 2, 2, 2, true, true, true));
    const fs::path weekly = printer.lastFile();
    const std::string info = test::PdfTool("pdfinfo", weekly);
    EXPECT_TRUE(test::Matches(info, "792 x 612 pts")) << info;
    EXPECT_TRUE(test::Matches(info, "Pages:\\s+2\\n")) << info;
    const std::string text = test::PdfTool("pdftotext", weekly, {"-layout"});
    for (const char* pattern :
         {"Weekly Schedule From 9/14/2009 To 9/20/2009 +GROUP NAME", "As of +9/14/2009 +14:05",
          "Monday +Tuesday +Wednesday +Thursday +Friday +Saturday +Sunday", "9/14 +9/15 +9/16 +9/17",
          "Person +Assignment/Availability", "Adams +Night +Night +Night", "Vacation",
          "\\f[\\s\\S]*Assignment +Person[\\s\\S]*Night[\\s.]+Adams +Adams +Adams"})
        EXPECT_TRUE(test::Matches(text, pattern)) << pattern << "\n" << text;

    ASSERT_TRUE(printer.setOrientation(PageOrientation::Portrait));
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

}  // namespace
}  // namespace veltrano
