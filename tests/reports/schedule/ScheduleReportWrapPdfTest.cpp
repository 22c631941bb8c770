// The schedule report's lists of days and assignments, however long, are on the sheet whole:
// printed through the program's Qt printer into a PDF file and read back word by word.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "reports/PdfPrinting.h"
#include "reports/printer/PrintRequest.h"
#include "reports/schedule/ScheduleFixture.h"
#include "support/PdfTools.h"

namespace veltrano {
namespace {

constexpr double kMargin = 18;        // 0.25 in
constexpr double kTolerance = 1.5;    // a glyph's box may overhang its advance a little
constexpr double kLetterWidth = 612;  // points
constexpr double kLetterHeight = 792;

class ScheduleReportWrapPdfTest : public test::CalendarMonthPdfPrint<::testing::TestWithParam<PageOrientation>> {
protected:
    DataStore& ds = month.ds;
};

// A long-named person with a fixed assignment of a long-named call type on each of days 1-14 and a
// vacation from the 11th to the 30th (20 days).
TEST_P(ScheduleReportWrapPdfTest, EveryDayAndAssignmentOfALongListIsOnTheSheet) {
    month.standardGroup();
    ASSERT_TRUE(LoadActiveCallTypeList(ds));
    ASSERT_TRUE(LoadActivePeopleList(ds));
    ASSERT_TRUE(LoadRequestGrid(ds, kEntryGrid, kNotReschedulingOrEditing));
    const std::string person = "Dr. Bartholomew Christopher Fotheringham-Smythe Jr.";
    const std::string callType = "Cardiac Anesthesia Operating Room Coverage";
    ds.sActivePersonNames[1] = person;
    ds.sActiveCallTypeNames[1] = callType;
    for (int m = 1; m <= 30; ++m) {
        const std::string code = m >= 11 ? "4   " : "    ";
        ds.sEntryGrid(ds.monthGeometry.nDaysInPrevMonth + m, 1) = code + (m <= 14 ? "1001" : "    ") + "    ";
    }
    ASSERT_TRUE(printer.setOrientation(GetParam()));
    const ScheduleRunResults run;
    const PrintItem items[] = {[&] { return PrintScheduleReport(ctx, run, ScheduleScreenState{}); }};
    ASSERT_TRUE(RunPrintRequest(pc, items, true));
    ASSERT_FALSE(pc.bPrintAborted) << printer.error().text;

    const double width = GetParam() == PageOrientation::Landscape ? kLetterHeight : kLetterWidth;
    std::string all;
    for (const test::PlacedWord& w : test::PlacedWords(printer.lastFile())) {
        EXPECT_LE(w.xMax, width - kMargin + kTolerance) << "runs past the right margin: " << w.text;
        all += w.text + " ";
    }
    // Both lists in full, in their order, across as many lines as they take.
    std::string vacation = "Fotheringham-Smythe Jr. 11";
    for (int m = 12; m <= 30; ++m) vacation += ", " + std::to_string(m);
    std::string manual = person;
    for (int m = 1; m <= 14; ++m) manual += (m == 1 ? " " : ", ") + std::to_string(m) + " - " + callType;
    EXPECT_NE(all.find(vacation), std::string::npos) << all;
    EXPECT_NE(all.find(manual), std::string::npos) << all;
}

INSTANTIATE_TEST_SUITE_P(BothOrientations, ScheduleReportWrapPdfTest,
                         ::testing::Values(PageOrientation::Portrait, PageOrientation::Landscape),
                         [](const auto& info) {
                             return std::string(info.param == PageOrientation::Landscape ? "Landscape" : "Portrait");
                         });

}  // namespace
}  // namespace veltrano
