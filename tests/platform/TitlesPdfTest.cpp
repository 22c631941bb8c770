#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <filesystem>
#include <string>

#include "platform/SheetPdf.h"
#include "support/PdfTools.h"

// The reports whose titles carry the group's name, written by the program's own printer into PDF
// files with real fonts (a CJK name in the fallback font), read back word by word: every word
// lies inside the printable area of the sheet, and the group name is there.

namespace veltrano {
namespace {

namespace fs = std::filesystem;

constexpr double kPdfMargin = 18;      // 0.25 in
constexpr double kPdfTolerance = 1.5;  // a glyph's box may overhang its advance a little

using TitlesPdfTest = test::SheetPdfPrint<::testing::TestWithParam<test::SheetCase>>;

double PdfNumber(const QRegularExpressionMatch& m, const char* name) {
    return m.captured(name).toDouble();
}

TEST_P(TitlesPdfTest, EveryWordLiesInsideThePrintableArea) {
    rig.printCase(GetParam());
    if (HasFatalFailure()) return;
    const std::string& groupName = rig.groupName;
    // A CJK name is drawn from a fallback font; without one it would be empty boxes, no text.
    test::Require(
        test::MissingGlyphs(groupName, "Arial", GetParam().cjk ? test::kCjkFontPackage : test::kLiberationPackage));
    ASSERT_FALSE(pc.bPrintAborted) << printer.error().text;
    const fs::path file = printer.lastFile();
    ASSERT_TRUE(fs::exists(file)) << file;

    const QString boxes = QString::fromStdString(test::PdfTool("pdftotext", file, {"-bbox"}));
    ASSERT_FALSE(boxes.startsWith("!failed")) << boxes.toStdString();
    const QRegularExpression pageTag(R"re(<page width="(?<w>[\d.]+)" height="(?<h>[\d.]+)">)re");
    const QRegularExpression wordTag(
        R"re(<word xMin="(?<x0>[-\d.]+)" yMin="(?<y0>[-\d.]+)" xMax="(?<x1>[-\d.]+)" yMax="(?<y1>[-\d.]+)">(?<t>[^<]*)</word>)re");
    const QRegularExpressionMatch page = pageTag.match(boxes);
    ASSERT_TRUE(page.hasMatch()) << boxes.toStdString();
    const double width = PdfNumber(page, "w");
    const double height = PdfNumber(page, "h");

    int words = 0;
    QString all;
    for (auto it = wordTag.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch w = it.next();
        ++words;
        all += w.captured("t");
        const std::string text = w.captured("t").toStdString();
        EXPECT_GE(PdfNumber(w, "x0"), kPdfMargin - kPdfTolerance) << "starts left of the margin: " << text;
        EXPECT_LE(PdfNumber(w, "x1"), width - kPdfMargin + kPdfTolerance) << "runs past the right margin: " << text;
        EXPECT_LE(PdfNumber(w, "y1"), height) << "runs past the bottom: " << text;
    }
    EXPECT_GT(words, 3);
    // The name's first word, as pdftotext splits words at blanks ("&" escaped in its output).
    const QString first = QString::fromStdString(groupName).section(' ', 0, 0).left(4);
    EXPECT_TRUE(all.contains(first)) << "the group name is not printed: " << first.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryReport, TitlesPdfTest, ::testing::ValuesIn(test::SheetCases()), test::SheetCaseName);

}  // namespace
}  // namespace veltrano
