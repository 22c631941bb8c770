/*
 * Tests the printer routines that report code calls around its output: choosing the printer font
 * from the settings, the error box, colour mode, new pages and ending the job. PrintFixture pairs
 * a recording printer and scripted questions with a PrintContext whose abort flag and error box
 * the routines use to stop a report. runReport follows the order every report keeps: clear the
 * flag, set monochrome, print, then check the step. Failures are injected on one printer
 * operation, and each test checks the flag, how many boxes were shown, whether the printer's error
 * is left set, and the recorded pages.
 */
#include <gtest/gtest.h>

#include "reports/printer/PrintRoutines.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedQuestions.h"

namespace veltrano {
namespace {

// Its text is the description the error box is expected to quote.
const Error kOffline{Printer::kPrinterError, "Printer offline"};

struct PrintFixture : ::testing::Test {
    test::RecordingPrinter printer;
    test::ScriptedQuestions questions;
    MemorySettingsStore settings;
    // The font name starts empty, so any name found after GetPrinterFont came from the printer or
    // the settings.
    PrintContext pc{printer, questions, settings, {}, false};

    // A report as every printout begins and guards its first line.
    void runReport(std::string_view text) {
        // Clearing first is what lets a report run again after an earlier one aborted.
        pc.bPrintAborted = false;
        // On a page that already has output the printer refuses the colour mode, and this passes
        // over that refusal without a box or an abort.
        SetPrinterMonochrome(pc);
        if (pc.bPrintAborted) return;
        printer.print(text);
        // A failed print here aborts with one box; later steps of the report would be skipped.
        if (PrinterStepFailed(pc)) return;
    }
};

// ---- GetPrinterFont ----

struct FontCase {
    const char* name;
    const char* stored;  // nullptr: no stored font
    const char* expected;
    // Whether the printer's font list is counted and read at all.
    bool readsList;
};

class GetPrinterFontTest : public PrintFixture, public ::testing::WithParamInterface<FontCase> {};

// The stored name wins only when the printer offers exactly that name, letter case included; equal
// to the current font or nothing stored means the list is never read, and every other case falls
// back to the printer's current font, Arial.
TEST_P(GetPrinterFontTest, ChoosesTheStoredFontOnlyWhenOfferedExactly) {
    const FontCase& c = GetParam();
    printer.setFonts({"Arial", "Courier New", "Times New Roman"});
    if (c.stored) {
        ASSERT_TRUE(settings.set("Fonts", "SchedulePrinterFont", c.stored));
    }

    GetPrinterFont(pc);

    EXPECT_EQ(pc.sPrinterFontName, c.expected);
    EXPECT_EQ(printer.count(PrinterOp::FontCount) > 0, c.readsList);
    EXPECT_FALSE(pc.bPrintAborted);
    EXPECT_TRUE(questions.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, GetPrinterFontTest,
                         ::testing::Values(FontCase{"StoredEqualsCurrent", "Arial", "Arial", false},
                                           FontCase{"NothingStored", nullptr, "Arial", false},
                                           FontCase{"StoredAndOffered", "Times New Roman", "Times New Roman", true},
                                           FontCase{"OtherLetterCaseIsNoMatch", "courier new", "Arial", true},
                                           FontCase{"StoredButNotOffered", "Garamond", "Arial", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Failing to read the current font name keeps the context's old name, aborts with one box, reads
// no list and leaves the printer's error cleared.
TEST_F(PrintFixture, FailureReadingTheCurrentFontKeepsTheOldNameAndAborts) {
    pc.sPrinterFontName = "Old Font";
    ASSERT_TRUE(settings.set("Fonts", "SchedulePrinterFont", "Courier New"));
    printer.failOn(PrinterOp::FontName, kOffline);

    GetPrinterFont(pc);

    EXPECT_EQ(pc.sPrinterFontName, "Old Font");
    EXPECT_TRUE(pc.bPrintAborted);
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(printer.count(PrinterOp::FontCount), 0);
    EXPECT_FALSE(printer.failed());
}

// The failed read is not treated as a match for Courier New; the current font is kept and no
// further names are read.
TEST_F(PrintFixture, UnreadableFontNameIsNotTakenForTheStoredFont) {
    ASSERT_TRUE(settings.set("Fonts", "SchedulePrinterFont", "Courier New"));
    printer.failOn(PrinterOp::FontNameAt, kOffline, 1);

    GetPrinterFont(pc);

    EXPECT_EQ(pc.sPrinterFontName, "Arial");
    EXPECT_TRUE(pc.bPrintAborted);
    EXPECT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(printer.count(PrinterOp::FontNameAt), 1);  // the rest is skipped once aborted
}

// Without a count, no name is read and the current font is kept.
TEST_F(PrintFixture, UncountableFontListFallsBackToTheCurrentFont) {
    ASSERT_TRUE(settings.set("Fonts", "SchedulePrinterFont", "Courier New"));
    printer.failOn(PrinterOp::FontCount, kOffline);

    GetPrinterFont(pc);

    EXPECT_EQ(pc.sPrinterFontName, "Arial");
    EXPECT_TRUE(pc.bPrintAborted);
    EXPECT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(printer.count(PrinterOp::FontNameAt), 0);
}

TEST_F(PrintFixture, GetPrinterFontDoesNothingMoreOnceAborted) {
    pc.bPrintAborted = true;
    pc.sPrinterFontName = "Old Font";
    GetPrinterFont(pc);
    EXPECT_EQ(pc.sPrinterFontName, "Old Font");
}

// ---- ShowPrinterError ----

TEST_F(PrintFixture, PrinterErrorBoxCarriesTheDescription) {
    // Puts the printer into a failed state, so the box has a description to quote.
    printer.failOn(PrinterOp::Print, kOffline);
    printer.print("x");

    ShowPrinterError(pc);

    ASSERT_EQ(questions.shown().size(), 1u);
    const auto& box = questions.shown()[0];
    // The line break is written as "\n\r", in that order, and the description follows after "= ".
    EXPECT_EQ(box.text, "Veltrano has received an error from the printer.\n\rError description = Printer offline");
    EXPECT_EQ(box.title, "Veltrano - Printer Error");
    EXPECT_EQ(box.buttons, Questions::OkOnly);
    EXPECT_TRUE(pc.bPrintAborted);
    EXPECT_TRUE(printer.failed());  // clearing is the caller's business
}

// ---- SetPrinterMonochrome and the protocol ----

TEST_F(PrintFixture, SecondReportOfOneDocumentGoesOnSilently) {
    // The second report starts on a page that already has output, so its colour mode is refused,
    // yet it prints 10 below the first with no box; the third report, after the new page, starts
    // at the top of page 2.
    runReport("first");
    runReport("second on the same page");  // the printer refuses the colour mode here
    PrinterNewPage(pc);
    runReport("third on a new page");
    EndPrintJob(pc);

    EXPECT_TRUE(questions.shown().empty());
    EXPECT_FALSE(pc.bPrintAborted);
    EXPECT_EQ(printer.dump(),
              "== document 1 page 1\n0 0 first\n10 0 second on the same page\n"
              "== document 1 page 2\n0 0 third on a new page\n");
    EXPECT_EQ(printer.documentsEnded(), 1);
}

// Any failure of the colour mode other than the page-begun refusal aborts before anything is
// printed, shows one box and clears the printer's error.
TEST_F(PrintFixture, MonochromeFailureOtherThanTheRefusalAborts) {
    printer.failOn(PrinterOp::SetColorMode, kOffline);
    runReport("never");
    EXPECT_TRUE(pc.bPrintAborted);
    EXPECT_EQ(questions.shown().size(), 1u);
    EXPECT_FALSE(printer.failed());
    EXPECT_EQ(printer.dump(), "");
}

// The failed print after the new page aborts with one box; ending the job afterwards shows no
// second box, and the document is still ended, so page one is kept.
TEST_F(PrintFixture, FailedProbeAbortsAndTheJobStillEndsWithoutAnotherMessage) {
    runReport("page one");
    PrinterNewPage(pc);
    printer.failOn(PrinterOp::Print, kOffline, 1);
    runReport("probe");
    ASSERT_TRUE(pc.bPrintAborted);
    ASSERT_EQ(questions.shown().size(), 1u);

    EndPrintJob(pc);

    EXPECT_TRUE(pc.bPrintAborted);
    EXPECT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(printer.documentsEnded(), 1);  // what was printed stays in the job
}

TEST_F(PrintFixture, ReportAfterAnAbortedOneTriesAgain) {
    printer.failOn(PrinterOp::Print, kOffline, 1);
    runReport("fails");
    ASSERT_TRUE(pc.bPrintAborted);
    runReport("prints");
    EXPECT_FALSE(pc.bPrintAborted);
    EXPECT_EQ(printer.dump(), "== document 1 page 1\n0 0 prints\n");
}

TEST_F(PrintFixture, FailedNewPageAborts) {
    printer.print("x");
    printer.failOn(PrinterOp::NewPage, kOffline);
    PrinterNewPage(pc);
    EXPECT_TRUE(pc.bPrintAborted);
    EXPECT_EQ(questions.shown().size(), 1u);
    EXPECT_FALSE(printer.failed());
}

// A failed ending still aborts and quotes the printer's own description.
TEST_F(PrintFixture, FailureWhileEndingTheJobIsReported) {
    printer.print("x");
    printer.failOn(PrinterOp::EndDocument, {Printer::kPrinterError, "Disk full"});

    EndPrintJob(pc);

    EXPECT_TRUE(pc.bPrintAborted);
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_NE(questions.shown()[0].text.find("Error description = Disk full"), std::string::npos);
    EXPECT_FALSE(printer.failed());
}

// The unguarded line leaves the printer failed, so "dropped" is refused as well; EndPrintJob finds
// that error, shows it once, aborts and still ends the document with only "kept" on it.
TEST_F(PrintFixture, UnreportedFailureIsShownWhenTheJobEndsAndThePagesStillGoOut) {
    printer.print("kept");
    printer.failOn(PrinterOp::Line, kOffline, 1);
    printer.line(0, 0, 10, 0);  // an unguarded step: nobody looks at it
    printer.print("dropped");

    EndPrintJob(pc);

    EXPECT_EQ(questions.shown().size(), 1u);
    EXPECT_TRUE(pc.bPrintAborted);
    EXPECT_EQ(printer.documentsEnded(), 1);
    EXPECT_EQ(printer.dump(), "== document 1 page 1\n0 0 kept\n");
}

// With nothing printed no document is ended, so no empty job goes out.
TEST_F(PrintFixture, EndPrintJobWithNothingPrintedIsSilent) {
    EndPrintJob(pc);
    EXPECT_TRUE(questions.shown().empty());
    EXPECT_FALSE(pc.bPrintAborted);
    EXPECT_EQ(printer.documentsEnded(), 0);
}

}  // namespace
}  // namespace veltrano
