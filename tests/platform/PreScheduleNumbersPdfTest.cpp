/*
 * Prints one month of pre-schedule numbers through the real PDF printer, then reads the text back
 * with pdftotext. The fixed clock gives the printer a set time. The month setup and per-day lines
 * feed PrintPreScheduleNumbers, and the file is taken from lastFile only after EndPrintJob closes
 * the job.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/NameTables.h"
#include "platform/QtPrinter.h"
#include "reports/calendars/PreScheduleNumbers.h"
#include "support/PdfTools.h"
#include "support/ScriptedQuestions.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

TEST(PreScheduleNumbersPdfTest, FailedMonthReadsBackWithItsStatusAndDetails) {
    test::TempDir dir;
    test::ScriptedQuestions questions;
    MemorySettingsStore settings;
    FixedClock clock{DateTime{{2009, 9, 14}, 14, 5, 9}};
    QtPrinter printer{dir.path(), clock, &questions};
    PrintContext pc{printer, questions, settings, "Arial", false};
    NameTables names;
    InitTables(names);

    PreScheduleNumbers numbers;
    numbers.sGroupName = "NORTH CLINIC";
    numbers.nWorkMonth = 9;
    numbers.nWorkYear = 2009;
    numbers.month.nFirstWeekday = 3;
    numbers.month.nDaysInMonth = 30;
    // 31 lines are given so that every day index up to 30 has one, and all of them read as passed.
    numbers.dayLines.assign(31, {"1 Excess people ", "0 Request no call ", "Passed setup test."});
    // Day 12 alone fails. That must turn the status to Failed and send the user to the details on
    // the next page.
    numbers.dayLines[12] = {"-1 Excess people ", "0 Request no call ", "Failed setup test.", "   see details"};
    numbers.txtDetails = "Details:\r\n\r\nFAILED - Day =  12.  One person short for the following call types.";

    PrintPreScheduleNumbers(pc, names, clock, numbers);
    EXPECT_FALSE(pc.bPrintAborted) << printer.error().text;
    EndPrintJob(pc);
    const fs::path file = printer.lastFile();
    ASSERT_TRUE(fs::exists(file)) << file;
    // The file name starts with the report name, followed by the month and year spelled out.
    EXPECT_TRUE(file.filename().string().starts_with("Pre-schedule numbers September 2009")) << file;

    const std::string text = test::PdfTool("pdftotext", file, {"-layout"});
    EXPECT_NE(text.find("Pre-schedule - Numbers"), std::string::npos) << text;
    EXPECT_NE(text.find("Status: Failed - see details on the next page."), std::string::npos) << text;
    EXPECT_NE(text.find("Failed setup test"), std::string::npos) << text;
    EXPECT_NE(text.find("NORTH CLINIC Pre-schedule numbers/details"), std::string::npos) << text;
    EXPECT_NE(text.find("FAILED - Day = 12."), std::string::npos) << text;
}

}  // namespace
}  // namespace veltrano
