#include <gtest/gtest.h>

#include <string>

#include "reports/SheetReports.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedQuestions.h"

// Every report printed with group names as long as the name box takes, in both orientations: no
// text may leave the printable area, and no cut may leave half a letter behind.

namespace veltrano {
namespace {

class TitlesOnSheetTest : public ::testing::TestWithParam<test::SheetCase> {
protected:
    test::RecordingPrinter printer;
    test::ScriptedQuestions questions;
    MemorySettingsStore settings;
    PrintContext pc{printer, questions, settings, "Arial", false};
    test::SheetReportRig rig{pc};

    double pageWidth() const { return GetParam().orientation == PageOrientation::Landscape ? 756 : 576; }
    double pageHeight() const { return GetParam().orientation == PageOrientation::Landscape ? 576 : 756; }
};

TEST_P(TitlesOnSheetTest, NothingLeavesTheSheetAndNoLetterIsCut) {
    rig.printCase(GetParam());
    if (HasFatalFailure()) return;
    const std::string& groupName = rig.groupName;
    EXPECT_TRUE(questions.shown().empty());
    EXPECT_FALSE(pc.bPrintAborted);

    // The recording printer's metrics: a byte is half the font size wide, a line the size high.
    const std::string groupStart = groupName.substr(0, 12);
    bool groupShown = false;
    int texts = 0;
    for (const auto& e : printer.trace()) {
        if (e.failed) continue;
        if (e.op == PrinterOp::Print && !e.text.empty()) {
            ++texts;
            const double right = e.x + static_cast<double>(e.text.size()) * e.size / 2;
            EXPECT_GE(e.x, 0) << "page " << e.page << " starts left of the margin: " << e.text;
            EXPECT_LE(right, pageWidth() + 1e-9) << "page " << e.page << " runs past the right edge: " << e.text;
            EXPECT_LE(e.y + e.size, pageHeight() + 1e-9) << "page " << e.page << " runs past the bottom: " << e.text;
            EXPECT_TRUE(test::SheetWellFormed(e.text)) << "a letter is cut: " << e.text;
            if (e.text.find(groupStart) != std::string::npos) groupShown = true;
        }
    }
    EXPECT_GT(texts, 3);
    EXPECT_TRUE(groupShown) << "the group name is not printed";
}

INSTANTIATE_TEST_SUITE_P(EveryReport, TitlesOnSheetTest, ::testing::ValuesIn(test::SheetCases()), test::SheetCaseName);

}  // namespace
}  // namespace veltrano
