#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/QtPrinter.h"
#include "reports/calendars/CalendarFixture.h"
#include "reports/printer/PrintRequest.h"
#include "reports/statistics/CallStatistics.h"
#include "reports/statistics/StatisticsFixture.h"
#include "support/PdfTools.h"
#include "support/ScriptedQuestions.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

// The month's and the cumulative statistics of everyone, loaded from a keyed file by the reports
// window's items and printed as one landscape document through the program's own printer.
TEST(StatisticsPdfTest, MonthAndCumulativeStatisticsOfEveryoneReadBack) {
    test::CalendarMonth month{"Secret-1"};
    test::StoreStatisticsGroup(month);
    test::TempDir dir;
    test::ScriptedQuestions questions;
    MemorySettingsStore settings;
    QtPrinter printer{dir.path(), month.clock, &questions};
    PrintContext pc{printer, questions, settings, "Arial", false};
    ReportContext ctx = month.context(pc);
    ASSERT_TRUE(printer.setOrientation(PageOrientation::Landscape));

    const PrintItem items[] = {AllMonthStatisticsItem(ctx), AllCumulativeStatisticsItem(ctx)};
    ASSERT_TRUE(RunPrintRequest(pc, items, true));
    ASSERT_FALSE(pc.bPrintAborted) << printer.error().text;
    const fs::path file = printer.lastFile();
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(file.filename().string().rfind("Statistics September 2009", 0), 0u) << file;

    const std::string info = test::PdfTool("pdfinfo", file);
    EXPECT_TRUE(test::Matches(info, "Pages:\\s+2\\n")) << info;
    EXPECT_TRUE(test::Matches(info, "792 x 612 pts")) << info;

    // The layout reading closes up runs of blanks between words.
    const std::string text = test::PdfTool("pdftotext", file, {"-layout"});
    for (const char* pattern :
         {"GROUP NAME", "SEPTEMBER, 2009 VELTRANO STATISTICS", "T/E = NUMBER OF CALLS TAKEN / NUMBER OF TIMES ELIGIBLE",
          "ACTIVE AND INACTIVE CALL TYPES, ACTIVE AND INACTIVE PEOPLE", "GROUP 1 +Night +Weekend", "GROUP 2 +Clinic",
          "HOL T/E +SUN T/E +MON T/E +TUE T/E +WED T/E +THU T/E +FRI T/E +SAT T/E", "Adams", "Night +3/5 = .6000",
          "Weekend +1/2 = .5000", "Mon-Fri T/E +3/5 = .6000", "Clinic +1/4 = .2500",
          "MVTS September 2009 +Printed 9/14/2009 PAGE +1\\s*\\f",
          "\\f[\\s\\S]*CUMULATIVE VELTRANO STATISTICS +THROUGH SCHEDULE OF SEPTEMBER 2009",
          "\\f[\\s\\S]*Night +6/10 = .6000", "\\f[\\s\\S]*CVTS 9/14/2009 PAGE +2"})
        EXPECT_TRUE(test::Matches(text, pattern)) << pattern << "\n" << text;
    EXPECT_TRUE(questions.shown().size() <= 1u);  // at most the note of the file written
}

}  // namespace
}  // namespace veltrano
