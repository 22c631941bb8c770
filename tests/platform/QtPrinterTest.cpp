#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/QtPrinter.h"
#include "reports/printer/PrintRoutines.h"
#include "support/PdfTools.h"
#include "support/ScriptedQuestions.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

// The top-left corner of the first word `word` in a `pdftotext -bbox` page, in points from the
// top-left corner of the sheet.
std::pair<double, double> WordAt(const std::string& bbox, const std::string& word) {
    const QRegularExpression re(QString::fromStdString("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>" + word + "<"));
    const auto m = re.match(QString::fromStdString(bbox));
    if (!m.hasMatch()) return {-1, -1};
    return {m.captured(1).toDouble(), m.captured(2).toDouble()};
}

struct QtPrinterFixture : ::testing::Test {
    test::TempDir dir;
    FixedClock clock{DateTime{{2026, 3, 1}, 14, 5, 9}};
    test::ScriptedQuestions questions;
    QtPrinter printer{dir.path(), clock, &questions};
};

TEST_F(QtPrinterFixture, TwoDocumentsBecomeTwoPdfFilesReadBackInPlace) {
    const double margin = 18;

    printer.setDocumentName("Schedule report");
    ASSERT_TRUE(printer.setFontName("Arial"));
    printer.setFontSize(12);
    ASSERT_TRUE(printer.print("Title"));
    printer.setFontSize(10);
    const double rowY = printer.y();
    printer.print("Left", PrintEnd::StayOnLine);
    printer.setX(300);
    printer.print("Right");
    printer.print("Zone1", PrintEnd::NextZone);
    const double zoneX = printer.x();
    printer.print("Zone2");
    const double lineY = printer.y();
    printer.line(0, lineY, 576, lineY);
    // Text is printed transparently: the line stays visible through the box of a word laid over it.
    printer.setX(400);
    printer.setY(lineY - 1);
    printer.print("aaaa", PrintEnd::StayOnLine);
    const double overX = 400 + printer.textWidth("aaaa") / 2;
    printer.newPage();
    printer.print("Second");
    EXPECT_EQ(printer.pageNumber(), 2);
    ASSERT_TRUE(printer.endDocument()) << printer.error().text;
    const fs::path first = printer.lastFile();

    ASSERT_TRUE(printer.setOrientation(PageOrientation::Landscape));
    printer.setDocumentName("Statistics");
    EXPECT_EQ(*printer.printableWidth(), 756);
    printer.setX(600);  // past the width of a portrait page
    printer.print("Wide");
    ASSERT_TRUE(printer.endDocument()) << printer.error().text;
    const fs::path second = printer.lastFile();

    EXPECT_EQ(first, dir.path() / "Reports" / "Schedule report.pdf");
    EXPECT_EQ(second, dir.path() / "Reports" / "Statistics.pdf");
    ASSERT_EQ(questions.shown().size(), 2u);
    EXPECT_NE(questions.shown()[0].text.find(first.string()), std::string::npos);

    const std::string info1 = test::PdfTool("pdfinfo", first);
    EXPECT_NE(info1.find("Pages:           2"), std::string::npos) << info1;
    EXPECT_NE(info1.find("Page size:       612 x 792 pts"), std::string::npos) << info1;
    const std::string info2 = test::PdfTool("pdfinfo", second);
    EXPECT_NE(info2.find("Pages:           1"), std::string::npos) << info2;
    EXPECT_NE(info2.find("Page size:       792 x 612 pts"), std::string::npos) << info2;

    const std::string text = test::PdfTool("pdftotext", first, {"-layout"});
    EXPECT_TRUE(test::Matches(text, "Title\\s*\\n\\s*Left {10,}Right\\s*\\n\\s*Zone1 +Zone2")) << text;
    EXPECT_TRUE(test::Matches(text, "\\f\\s*Second")) << text;

    // Text stands by its top edge at the position asked, inside the 0.25 in margins.
    const std::string bbox = test::PdfTool("pdftotext", first, {"-bbox"});
    const auto right = WordAt(bbox, "Right");
    EXPECT_NEAR(right.first, margin + 300, 0.5) << bbox;
    EXPECT_NEAR(right.second, margin + rowY, 1.0) << bbox;
    EXPECT_NEAR(WordAt(bbox, "Zone2").first, margin + zoneX, 0.5) << bbox;
    EXPECT_NEAR(WordAt(test::PdfTool("pdftotext", second, {"-bbox"}), "Wide").first, margin + 600, 0.5);

    // The line is drawn straight and black across the page, at the height asked.
    test::RequirePdfReading("pdftoppm");
    QProcess render;
    render.start("pdftoppm", {"-f", "1", "-l", "1", "-r", "144", "-gray", QString::fromStdString(first.string())});
    ASSERT_TRUE(render.waitForFinished(30000));
    const QImage page = QImage::fromData(render.readAllStandardOutput());
    ASSERT_FALSE(page.isNull());
    auto darkest = [&page](double xPt, double yPt) {  // over a few pixels about one point of the page
        int dark = 255;
        for (int dy = -2; dy <= 2; ++dy)
            dark = std::min(dark, qGray(page.pixel(int(xPt * 2), int(yPt * 2) + dy)));
        return dark;
    };
    for (double x : {margin + 5, margin + 288, margin + 570}) {
        EXPECT_LT(darkest(x, margin + lineY), 64) << x;
        EXPECT_GT(darkest(x, margin + lineY + 6), 240) << x;
    }
    EXPECT_LT(darkest(margin + overX, margin + lineY), 64);

    // Arial's own widths: R 722, i 222, g 556, h 556, t 278 thousandths of the size.
    printer.setFontSize(10);
    EXPECT_NEAR(printer.textWidth("Right"), 23.34, 0.01);
    // Arial's average character width is 0.441 of the size, so print zones fall every 61.8 pt.
    EXPECT_NEAR(printer.averageCharWidth(), 4.41, 0.02);
    const std::string fonts = test::PdfTool("pdffonts", first);
    EXPECT_TRUE(test::Matches(fonts, "LiberationSans\\S*\\s.*yes")) << fonts;
}

TEST_F(QtPrinterFixture, FontListOffersArialAndTheInstalledFonts) {
    // Arial is offered where Liberation Sans stands in for it.
    test::Require(test::MissingFontFamily("Liberation Sans", test::kLiberationPackage));
    test::Require(test::MissingFontFamily("DejaVu Sans", test::kDejaVuPackage));
    auto n = printer.fontCount();
    ASSERT_TRUE(n);
    std::vector<std::string> names;
    for (int i = 0; i < *n; ++i) names.push_back(*printer.fontNameAt(i));
    EXPECT_NE(std::find(names.begin(), names.end(), "Arial"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "DejaVu Sans"), names.end());
    EXPECT_EQ(*printer.fontName(), "Arial");
    EXPECT_EQ(printer.currentDeviceName(), QtPrinter::kPdfDevice);
    EXPECT_FALSE(printer.fontNameAt(*n));
}

TEST_F(QtPrinterFixture, FileThatCannotBeWrittenIsReportedWhenTheJobEnds) {
    MemorySettingsStore settings;
    PrintContext pc{printer, questions, settings, "Arial", false};
    printer.print("Lost");
    fs::remove_all(dir.path() / "Reports");  // the folder goes away under the open document

    EndPrintJob(pc);

    EXPECT_TRUE(pc.bPrintAborted);
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].title, "Veltrano - Printer Error");
    EXPECT_NE(questions.shown()[0].text.find("could not be written"), std::string::npos);
    EXPECT_TRUE(printer.lastFile().empty());
    EXPECT_FALSE(printer.documentOpen());
}

TEST_F(QtPrinterFixture, ReportsFolderThatCannotBeMadeFailsTheFirstOutput) {
    std::ofstream(dir.path() / "Reports") << "a file in the way";
    EXPECT_FALSE(printer.print("x"));
    EXPECT_EQ(printer.error().number, Printer::kPrinterError);
    EXPECT_NE(printer.error().text.find("Reports"), std::string::npos);
}

// A document's name, made partly of user text, never steers where its file goes or hides what the
// name says; letters of every script stay.
TEST(PdfFileStem, KeepsNamesInTheReportsFolder) {
    const struct {
        std::string name;
        std::string stem;
    } cases[] = {
        {"Daily schedule 2027-01-05 by people", "Daily schedule 2027-01-05 by people"},
        {"Individual schedule May 2027 \xE6\x9D\x8E\xE5\xB0\x8F\xE9\xBE\x8D",
         "Individual schedule May 2027 \xE6\x9D\x8E\xE5\xB0\x8F\xE9\xBE\x8D"},
        {"Individual schedule May 2027 Jovanovi\xC4\x87", "Individual schedule May 2027 Jovanovi\xC4\x87"},
        {"Individual schedule ../../etc/passwd", "Individual schedule ._._etc_passwd"},
        {"../..", "Report"},
        {"..", "Report"},
        {" .hidden", "hidden"},
        {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {"tab\there\nnew\x7F"
         "del",
         "tab_here_new_del"},
        {"right\xE2\x80\xAE"
         "fdp.exe",
         "right_fdp.exe"},  // a right-to-left override
        {"broken \xC3 byte", "broken _ byte"},
        {"trailing dots...", "trailing dots"},
        {"", "Report"},
        {"///", "Report"},
    };
    for (const auto& c : cases) EXPECT_EQ(PdfFileStem(c.name), c.stem) << c.name;

    const std::string longName(300, 'x');
    EXPECT_EQ(PdfFileStem(longName).size(), 200u);
    std::string wide;
    for (int i = 0; i < 100; ++i) wide += "\xE6\x9D\x8E";  // three bytes each
    EXPECT_EQ(PdfFileStem(wide).size(), 198u);             // cut between letters, never inside one
}

// Documents of one request are told of once, at the request's end; a document outside any request
// is told of by itself; a name in use gets the next free number.
TEST_F(QtPrinterFixture, OneMessageAtTheEndOfARequestAndNoFileWrittenOver) {
    const fs::path reports = dir.path() / "Reports";
    fs::create_directories(reports);
    std::ofstream(reports / "Daily schedule 2027-01-05 by people.pdf") << "kept";
    fs::create_symlink(dir.path() / "nowhere", reports / "Daily schedule 2027-01-05 by people (2).pdf");
    {
        PrintRequestScope request(printer);
        for (int i = 0; i < 3; ++i) {
            printer.setDocumentName("Daily schedule 2027-01-05 by people");
            ASSERT_TRUE(printer.print("Page"));
            ASSERT_TRUE(printer.endDocument()) << printer.error().text;
        }
        EXPECT_TRUE(questions.shown().empty());
    }
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].text, "3 PDF files were saved in " + reports.string());
    EXPECT_EQ(questions.shown()[0].title, "Veltrano");
    std::ifstream kept(reports / "Daily schedule 2027-01-05 by people.pdf");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
    for (const char* n : {" (3)", " (4)", " (5)"})
        EXPECT_TRUE(fs::exists(reports / ("Daily schedule 2027-01-05 by people" + std::string(n) + ".pdf"))) << n;

    // A request of one file names it; an empty request says nothing; a lone document tells itself.
    {
        PrintRequestScope request(printer);
        printer.setDocumentName("Calendar May 2027");
        printer.print("Page");
        printer.endDocument();
    }
    { PrintRequestScope empty(printer); }
    printer.setDocumentName("Statistics May 2027");
    printer.print("Page");
    printer.endDocument();
    ASSERT_EQ(questions.shown().size(), 3u);
    EXPECT_EQ(questions.shown()[1].text, "The report was saved as " + (reports / "Calendar May 2027.pdf").string());
    EXPECT_EQ(questions.shown()[2].text, "The report was saved as " + (reports / "Statistics May 2027.pdf").string());
}

}  // namespace
}  // namespace veltrano
