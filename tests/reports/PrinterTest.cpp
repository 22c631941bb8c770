/*
 * Tests the printer model as the recording printer keeps it: how each kind of print ending moves
 * the position, where print zones fall, how a line that does not fit moves to a new page, when
 * colour mode and orientation may change, how one failure blocks every later operation until
 * cleared, and how text is measured. Each dump line reads "y x text" under a "== document N page
 * M" heading, e.g. "40 30 abcd" is "abcd" printed at x 30, y 40. Character width is half the font
 * size, so 5 at size 10 and 6 at size 12.
 */
#include <gtest/gtest.h>

#include "reports/printer/Printer.h"
#include "support/RecordingPrinter.h"

namespace veltrano {
namespace {

// Recording metrics at 10 points: characters 5 wide, lines 10 high, print zones every 70.

TEST(Printer, ThreeEndingsMoveThePrintPosition) {
    test::RecordingPrinter p;
    p.setX(30);
    p.setY(40);
    // Four characters of 5 each move x from 30 to 50 while y stays; a new line then sets x to 0
    // and adds one line height, 40 + 10 = 50.
    EXPECT_TRUE(p.print("abcd", PrintEnd::StayOnLine));
    EXPECT_EQ(p.x(), 50);
    EXPECT_EQ(p.y(), 40);
    EXPECT_TRUE(p.print("ef", PrintEnd::NewLine));
    EXPECT_EQ(p.x(), 0);
    EXPECT_EQ(p.y(), 50);
    EXPECT_TRUE(p.print(""));  // a blank line is a line too
    EXPECT_EQ(p.y(), 60);
    EXPECT_EQ(p.dump(), "== document 1 page 1\n40 30 abcd\n40 50 ef\n50 0 \n");
}

TEST(Printer, NextZoneGoesToTheFirstBoundaryAfterTheText) {
    struct Case {
        double startX;
        const char* text;
        double size;
        double expectedX;
    };
    // A zone is 14 character widths (70 at size 10, 56 at size 8), and the next zone is the first
    // boundary strictly past the text's end: 100 + 10 × 5 = 150 goes to 210, and a text ending
    // exactly on 70 goes on to 140.
    const Case cases[] = {
        {0, "", 10, 70},         // an empty text at the left edge: the second zone
        {0, "GROUP 1", 10, 70},  // 35 wide
        {60, "ab", 10, 140},     // ends at 70, exactly on a boundary: the next one
        {0, "x", 8, 56},         // zones follow the font: 14 x 4
        {100, "abcdefghij", 10, 210},
    };
    for (const Case& c : cases) {
        test::RecordingPrinter p;
        p.setFontSize(c.size);
        p.setX(c.startX);
        p.print(c.text, PrintEnd::NextZone);
        EXPECT_EQ(p.x(), c.expectedX) << c.text << " from " << c.startX;
        EXPECT_EQ(p.y(), 0);
    }
}

TEST(Printer, LineThatDoesNotFitContinuesOnANewPageAndPagesCountThroughTheDocument) {
    test::RecordingPrinter p;
    // The page is 30 high with 10-high lines, so the third line at y 20 ends exactly at 30 and
    // still fits.
    p.setPageSize(200, 30);
    p.print("one");
    p.print("two");
    p.print("three");  // 20 + 10 fits exactly
    EXPECT_EQ(p.pageNumber(), 1);
    p.setX(15);
    // At y 30 the line would end at 40, past 30, so it goes to the top of page 2 and keeps x 15;
    // "-cont" then follows at x 15 + 20 = 35.
    p.print("four", PrintEnd::StayOnLine);  // 30 + 10 does not: top of page 2, x kept
    p.print("-cont");
    EXPECT_EQ(p.pageNumber(), 2);
    p.newPage();
    p.print("five");
    EXPECT_EQ(p.pageNumber(), 3);
    // Ending the document starts document 2 with page numbers counting from 1 again.
    p.endDocument();
    EXPECT_EQ(p.pageNumber(), 1);
    p.print("six");

    EXPECT_EQ(p.dump(),
              "== document 1 page 1\n0 0 one\n10 0 two\n20 0 three\n"
              "== document 1 page 2\n0 15 four\n0 35 -cont\n"
              "== document 1 page 3\n0 0 five\n"
              "== document 2 page 1\n0 0 six\n");
    // Only the overflow counts here; the explicit new page before "five" is not one.
    EXPECT_EQ(p.count(PrinterOp::OverflowPage), 1);
}

TEST(Printer, ColourModeIsRefusedOnlyOnAPageWithOutput) {
    test::RecordingPrinter p;
    EXPECT_TRUE(p.setColorMode(ColorMode::Monochrome));
    p.print("text");
    // Once the page has output the mode is refused with the page-begun error, and that error must
    // be cleared before any later operation, the new page included, can succeed.
    EXPECT_FALSE(p.setColorMode(ColorMode::Monochrome));
    EXPECT_EQ(p.error().number, Printer::kPageBegunError);
    p.clearError();
    p.newPage();
    EXPECT_TRUE(p.setColorMode(ColorMode::Monochrome));
    EXPECT_EQ(p.colorMode(), ColorMode::Monochrome);
}

TEST(Printer, OrientationChangesOnlyBetweenDocuments) {
    test::RecordingPrinter p;
    EXPECT_TRUE(p.setOrientation(PageOrientation::Landscape));
    // The landscape page is 792 × 612 points; less 18 on each side this leaves 756 × 576
    // printable.
    EXPECT_EQ(*p.printableWidth(), 756);
    EXPECT_EQ(*p.printableHeight(), 576);
    p.print("x");
    // After output the orientation is refused until the document ends, and the error must be
    // cleared first.
    EXPECT_FALSE(p.setOrientation(PageOrientation::Portrait));
    p.clearError();
    p.endDocument();
    EXPECT_TRUE(p.setOrientation(PageOrientation::Portrait));
    EXPECT_EQ(*p.printableWidth(), 576);
}

TEST(Printer, FailureIsRememberedAndStopsEverythingUntilCleared) {
    test::RecordingPrinter p;
    // The third operation is the second print, since setFontSize also counts as one.
    p.failAt(3, {Printer::kPrinterError, "Paper jam"});
    EXPECT_TRUE(p.print("a"));
    EXPECT_TRUE(p.setFontSize(12));
    EXPECT_FALSE(p.print("b"));  // the third operation
    EXPECT_FALSE(p.setX(100));
    // While failed, a measure reads 0 and an optional result comes back empty instead of a number.
    EXPECT_EQ(p.textWidth("abc"), 0);
    EXPECT_FALSE(p.printableWidth());
    EXPECT_EQ(p.error().text, "Paper jam");
    // x stays 0: "a" ended with a new line, and both the refused print and the refused setX moved
    // nothing.
    EXPECT_EQ(p.x(), 0);
    p.clearError();
    EXPECT_TRUE(p.print("c"));
    // "c" lands at y 10 because the refused "b" never advanced the line.
    EXPECT_EQ(p.dump(), "== document 1 page 1\n0 0 a\n10 0 c\n");
}

TEST(Printer, MeasuresInTheCurrentFont) {
    test::RecordingPrinter p;
    p.setFontName("Courier New");
    p.setFontSize(12);
    p.setFontBold(true);
    // At size 12 each character is 6 wide, so 4 characters measure 24 whatever font name or
    // boldness is set.
    EXPECT_EQ(p.textWidth("abcd"), 24);
    EXPECT_EQ(p.textHeight(), 12);
    EXPECT_EQ(p.averageCharWidth(), 6);
    EXPECT_EQ(*p.fontName(), "Courier New");
    p.print("z");
    // Each recorded print keeps the font it was drawn in.
    EXPECT_EQ(p.trace().back().font, "Courier New");
    EXPECT_EQ(p.trace().back().size, 12);
    EXPECT_TRUE(p.trace().back().bold);
}

// The marks that isolate a right-to-left name draw nothing on paper, so the recording printer gives
// them no width: a text measures and advances the print position as it does without them.
TEST(Printer, DirectionMarksTakeNoWidth) {
    test::RecordingPrinter p;
    p.setFontSize(10);
    const struct {
        const char* marked;
        const char* plain;
    } cases[] = {
        {"\u2068שרה\u2069", "שרה"},
        {"\u2068כונן\u2069 \u2068שרה\u2069", "כונן שרה"},
        {"\u200EAdams\u200F\u202A\u202B\u202C\u202D\u202E\u2066\u2067", "Adams"},
    };
    // The first two cases wrap names in isolating marks; the third adds every other direction mark
    // around a Latin name.
    for (const auto& c : cases) {
        EXPECT_EQ(p.textWidth(c.marked), p.textWidth(c.plain)) << c.plain;
        ASSERT_TRUE(p.setX(0));
        p.print(c.marked, PrintEnd::StayOnLine);
        // The print position advances by the plain text's width, so the marks never move the next
        // print.
        EXPECT_EQ(p.x(), p.textWidth(c.plain)) << c.plain;
    }
}

}  // namespace
}  // namespace veltrano
