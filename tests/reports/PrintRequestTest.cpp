/*
 * Checks how a print request turns a list of items into steps and then runs them. PlanPrintRequest
 * is compared as a plain list of steps, while RunPrintRequest runs over a recording printer whose
 * printed words, new pages and ended documents are read back as one short trace string. Each item
 * stands for a report: it clears the shared abort flag, prints its name and may raise the printer
 * error box. The cases cover items joined into one document or split into separate jobs, an abort
 * inside an item, a failed separator and an error returned by an item.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/printer/PrintRequest.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedQuestions.h"

namespace veltrano {
namespace {

// The plans and their abort rules, run over a recording printer with items that print their
// names the way every report starts: the abort flag cleared first.
class PrintPlanTest : public ::testing::Test {
protected:
    test::RecordingPrinter printer;
    test::ScriptedQuestions questions;
    MemorySettingsStore settings;
    // The items capture `this`, so they all act on this one context, and its abort flag is what
    // RunPrintRequest sees after each item.
    PrintContext pc{printer, questions, settings, "Arial", false};

    // With `fails`, the item shows the printer error box after printing, which sets the abort
    // flag; it still returns Ok, so the request learns of the abort only through the flag.
    PrintItem item(const std::string& name, bool fails = false) {
        return [this, name, fails]() -> Status {
            pc.bPrintAborted = false;
            printer.print(name);
            if (fails) ShowPrinterError(pc);
            return Ok();
        };
    }
    // Keeps only prints, new pages and document ends, so other printer operations and empty prints
    // leave no mark; a failed new page reads "NP!", e.g. "P3 NP! END".
    std::string trace() const {
        std::string out;
        for (const auto& e : printer.trace()) {
            std::string t;
            if (e.op == PrinterOp::Print) t = e.text;
            if (e.op == PrinterOp::NewPage) t = e.failed ? "NP!" : "NP";
            if (e.op == PrinterOp::EndDocument) t = "END";
            if (t.empty()) continue;
            out += (out.empty() ? "" : " ") + t;
        }
        return out;
    }
    std::vector<PrintItem> days() { return {item("P3"), item("C3"), item("P4"), item("C4")}; }
};

TEST_F(PrintPlanTest, StepsSeparateTheItemsByNewPagesOrJobs) {
    using S = PrintStep;
    // One document puts a new page between items and ends one job (3 items give 6 steps); separate
    // jobs end after every item; even zero items still plan one EndJob.
    EXPECT_EQ(PlanPrintRequest(3, true),
              (std::vector<S>{{S::Item, 0}, {S::NewPage, 0}, {S::Item, 1}, {S::NewPage, 0}, {S::Item, 2}, {S::EndJob, 0}}));
    EXPECT_EQ(PlanPrintRequest(2, false), (std::vector<S>{{S::Item, 0}, {S::EndJob, 0}, {S::Item, 1}, {S::EndJob, 0}}));
    EXPECT_EQ(PlanPrintRequest(0, true), (std::vector<S>{{S::EndJob, 0}}));
}

TEST_F(PrintPlanTest, SingleDocumentIsOneJobWithANewPageBeforeEachItemAfterTheFirst) {
    ASSERT_TRUE(RunPrintRequest(pc, days(), true));
    EXPECT_EQ(trace(), "P3 NP C3 NP P4 NP C4 END");
    EXPECT_EQ(printer.documentsEnded(), 1);
}

TEST_F(PrintPlanTest, WithoutSingleDocumentEveryItemIsItsOwnJob) {
    ASSERT_TRUE(RunPrintRequest(pc, days(), false));
    EXPECT_EQ(trace(), "P3 END C3 END P4 END C4 END");
    EXPECT_EQ(printer.documentsEnded(), 4);
}

// The second item aborts, so the third and fourth never run, yet END is still written; the request
// returns true because an abort is not an error it passes back, and only the item's one box is
// shown.
TEST_F(PrintPlanTest, AnAbortSkipsTheRestButTheJobStillEnds) {
    ASSERT_TRUE(
        RunPrintRequest(pc, std::vector<PrintItem>{item("P3"), item("C3", true), item("P4"), item("C4")}, true));
    EXPECT_EQ(trace(), "P3 NP C3 END");
    EXPECT_TRUE(pc.bPrintAborted);
    EXPECT_EQ(questions.shown().size(), 1u);
}

// One rule after a failed separator, whichever way the items are joined: the request stops there,
// the job is still ended, and the user hears of the failure once.
TEST_F(PrintPlanTest, AFailedSeparatorStopsTheRequestWithOneMessage) {
    struct Case {
        bool singleDocument;
        PrinterOp failing;
        const char* trace;
    };
    // In the separate-jobs case the failed ending is left out of the trace, so its single END is a
    // later, successful ending of the job.
    const Case cases[] = {
        {true, PrinterOp::NewPage, "P3 NP! END"},
        {false, PrinterOp::EndDocument, "P3 END"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        // Each case gets a fresh printer and fresh questions, so failures and boxes from one case
        // do not carry into the next.
        test::RecordingPrinter fresh;
        test::ScriptedQuestions told;
        PrintContext ctx{fresh, told, settings, "Arial", false};
        // These items never show an error themselves, so the one message can come only from the
        // failing separator.
        const auto named = [&](const std::string& name) -> PrintItem {
            return [&ctx, &fresh, name]() -> Status {
                ctx.bPrintAborted = false;
                fresh.print(name);
                return Ok();
            };
        };
        fresh.failOn(c.failing, {Printer::kPrinterError, "paper jam"}, 1);
        const std::vector<PrintItem> items{named("P3"), named("C3"), named("P4")};
        ASSERT_TRUE(RunPrintRequest(ctx, items, c.singleDocument));
        std::string printed;
        for (const auto& e : fresh.trace()) {
            if (e.op == PrinterOp::Print && !e.text.empty()) printed += (printed.empty() ? "" : " ") + e.text;
            if (e.op == PrinterOp::NewPage) printed += e.failed ? " NP!" : " NP";
            if (e.op == PrinterOp::EndDocument && !e.failed) printed += " END";
        }
        EXPECT_EQ(printed, c.trace);
        EXPECT_TRUE(ctx.bPrintAborted);
        ASSERT_EQ(told.shown().size(), 1u);
        EXPECT_NE(told.shown()[0].text.find("paper jam"), std::string::npos);
    }
}

// An item's own error status stops the request before P4 but after the new page, ends the job, and
// comes back unchanged as the request's result.
TEST_F(PrintPlanTest, ADatabaseErrorStopsTheRequestAndComesBack) {
    const std::vector<PrintItem> items{item("P3"), [] { return Status(Error{1, "no table"}); }, item("P4")};
    const Status s = RunPrintRequest(pc, items, true);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().text, "no table");
    EXPECT_EQ(trace(), "P3 NP END");
}

}  // namespace
}  // namespace veltrano
