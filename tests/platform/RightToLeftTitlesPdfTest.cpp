#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/SheetPdf.h"
#include "support/PdfTools.h"

// The titles and footers of every report that names the group (or, in the request dates, the
// person) with names written right to left, read back from the PDF files of the program's own
// printer: each name keeps its place among the title's words, as a Latin name does.

namespace veltrano {
namespace {

struct TitleCase {
    test::SheetReport report;
    std::vector<std::string> before;  // words of a title that stand left of the name
    std::vector<std::string> after;   // words of a title that stand right of it
};

void PrintTo(const TitleCase& c, std::ostream* os) {
    *os << test::SheetReportName(c.report);
}

using RightToLeftTitlesPdfTest = test::SheetPdfPrint<::testing::TestWithParam<TitleCase>>;

bool Listed(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

TEST_P(RightToLeftTitlesPdfTest, NamesKeepTheirPlaceInTitlesAndFooters) {
    // The two names share no letter, so a word of either is told apart by its letters.
    const std::u32string group = U"מחלקה פנימית";
    const std::u32string person = U"דור שגב";
    rig.groupName = QString::fromStdU32String(group).toStdString();
    rig.personName = QString::fromStdU32String(person).toStdString();
    test::Require(test::MissingGlyphs(rig.groupName + rig.personName, "Arial", test::kLiberationPackage));
    rig.print(GetParam().report);
    if (HasFatalFailure()) return;
    ASSERT_FALSE(pc.bPrintAborted) << printer.error().text;

    const std::u32string name = GetParam().report == test::SheetReport::RequestDates ? person : group;
    const std::vector<test::PlacedWord> words = test::PlacedWords(printer.lastFile());
    int checked = 0;
    for (const test::PlacedWord& a : words) {
        if (!test::WordOfLetters(a.text, name)) continue;
        double left = 1e9;
        double right = -1;
        for (const test::PlacedWord& w : words)
            if (std::abs(w.yMin - a.yMin) <= 2 && test::WordOfLetters(w.text, name)) {
                left = std::min(left, w.xMin);
                right = std::max(right, w.xMax);
            }
        for (const test::PlacedWord& w : words) {
            if (std::abs(w.yMin - a.yMin) > 2) continue;
            if (Listed(GetParam().after, w.text)) {
                ++checked;
                EXPECT_GE(w.xMin, right - 0.5) << "\"" << w.text << "\" stands left of the name at y " << a.yMin;
            }
            if (Listed(GetParam().before, w.text)) {
                ++checked;
                EXPECT_LE(w.xMax, left + 0.5) << "\"" << w.text << "\" stands right of the name at y " << a.yMin;
            }
        }
    }
    EXPECT_GT(checked, 0) << "no title holds the name and a word of its own";
}

INSTANTIATE_TEST_SUITE_P(EveryTitle, RightToLeftTitlesPdfTest,
                         ::testing::Values(TitleCase{test::SheetReport::RunReport, {}, {"VELTRANO"}},
                                           TitleCase{test::SheetReport::Calendar, {}, {"VELTRANO"}},
                                           TitleCase{
                                               test::SheetReport::PreScheduleNumbers, {}, {"VELTRANO", "Pre-schedule"}},
                                           TitleCase{test::SheetReport::StatisticsWindow, {}, {"Call/Work"}},
                                           TitleCase{test::SheetReport::Individual, {}, {"Schedule"}},
                                           TitleCase{test::SheetReport::Daily, {"Daily", "Schedule"}, {"Page"}},
                                           TitleCase{test::SheetReport::Weekly, {"Weekly", "Schedule"}, {"Page"}},
                                           TitleCase{test::SheetReport::RequestDates, {}, {"ID#", "Vacation"}}),
                         [](const auto& info) { return std::string(test::SheetReportName(info.param.report)); });

}  // namespace
}  // namespace veltrano
