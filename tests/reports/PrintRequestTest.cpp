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
    PrintContext pc{printer, questions, settings, "Arial", false};

    PrintItem item(const std::string& name, bool fails = false) {
        return [this, name, fails]() -> Status {
            pc.bPrintAborted = false;
            printer.print(name);
            if (fails) ShowPrinterError(pc);
            return Ok();
        };
    }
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
    EXPECT_EQ(PlanPrintRequest(3, true),
              (std::vector<S>{{S::Item, 0}, {S::NewPage, 0}, {S::Item, 1}, {S::NewPage, 0}, {S::Item, 2}, {S::EndJob, 0}}));
    EXPECT_EQ(PlanPrintRequest(2, false), (std::vector<S>{{S::Item, 0}, {S::EndJob, 0}, {S::Item, 1}, {S::EndJob, 0}}));
    EXPECT_EQ(PlanPrintRequest(0, true), (std::vector<S>{{S::EndJob, 0}}));
}

TEST_F(PrintPlanTest, SingleDocumentIsOneJobWithANewPageBeforeEachItemAfterTheFirst) {
    ASSERT_TRUE(RunPrintItems(pc, days(), true));
    EXPECT_EQ(trace(), "P3 NP C3 NP P4 NP C4 END");
    EXPECT_EQ(printer.documentsEnded(), 1);
}

TEST_F(PrintPlanTest, WithoutSingleDocumentEveryItemIsItsOwnJob) {
    ASSERT_TRUE(RunPrintItems(pc, days(), false));
    EXPECT_EQ(trace(), "P3 END C3 END P4 END C4 END");
    EXPECT_EQ(printer.documentsEnded(), 4);
}

TEST_F(PrintPlanTest, AnAbortSkipsTheRestButTheJobStillEnds) {
    ASSERT_TRUE(RunPrintItems(pc, {item("P3"), item("C3", true), item("P4"), item("C4")}, true));
    EXPECT_EQ(trace(), "P3 NP C3 END");
    EXPECT_TRUE(pc.bPrintAborted);
    EXPECT_EQ(questions.shown().size(), 1u);
}

TEST_F(PrintPlanTest, TheItemAfterAFailedNewPageStillPrints) {
    printer.failOn(PrinterOp::NewPage, {Printer::kPrinterError, "paper jam"}, 1);
    ASSERT_TRUE(RunPrintItems(pc, days(), true));
    EXPECT_EQ(trace(), "P3 NP! C3 NP P4 NP C4 END");
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_NE(questions.shown()[0].text.find("paper jam"), std::string::npos);
}

TEST_F(PrintPlanTest, ADatabaseErrorStopsTheRequestAndComesBack) {
    const std::vector<PrintItem> items{item("P3"), [] { return Status(Error{1, "no table"}); }, item("P4")};
    const Status s = RunPrintItems(pc, items, true);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().text, "no table");
    EXPECT_EQ(trace(), "P3 NP END");
}

}  // namespace
}  // namespace veltrano
