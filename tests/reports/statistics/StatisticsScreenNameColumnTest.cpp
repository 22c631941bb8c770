// The statistics window's printout keeps a long name inside its column, as the statistics reports do.

#include <gtest/gtest.h>

#include <string>

#include "reports/printer/PrintRoutines.h"
#include "reports/statistics/StatisticsScreenPrint.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedQuestions.h"

namespace veltrano {
namespace {

// The long name (ID 417) needs more room than its column gives; "Adams" shows that a name that
// fits is not shortened.
TEST(StatisticsScreenNameColumn, ALongNameEndsBeforeTheIdColumn) {
    test::RecordingPrinter printer;
    test::ScriptedQuestions questions;
    MemorySettingsStore settings;
    PrintContext pc{printer, questions, settings, "Arial", false};
    StatisticsScreenContent c;
    c.sGroupName = "GROUP NAME";
    c.dateText = "3/15/2010";
    const std::string longName = "Bartholomew Christopher Fotheringham-Smythe Junior";  // 50 characters
    ASSERT_EQ(longName.size(), 50u);
    c.rows.push_back({longName, "417", "3", "10", "0.30000"});
    c.rows.push_back({"Adams", "1", "3", "10", "0.30000"});
    PrintStatisticsScreen(pc, c);
    ASSERT_FALSE(pc.bPrintAborted);

    test::RecordingPrinter::Entry name;
    double idLeft = -1;
    bool shortWhole = false;
    for (const auto& e : printer.trace()) {
        if (e.op != PrinterOp::Print || e.failed) continue;
        // Any printed text of more than five characters that begins the long name counts as the
        // name, so a shortened printout still matches; if several match, the last one wins.
        if (e.text.size() > 5 && longName.starts_with(e.text)) name = e;
        if (e.text == "417") idLeft = e.x;
        shortWhole = shortWhole || e.text == "Adams";
    }
    const std::string printedName = name.text;
    // The width is measured in the font and size the name was printed in, so its end is in the
    // same points as the x of the ID column.
    printer.setFontName(name.font);
    printer.setFontSize(name.size);
    // An empty name gives -1, so the assertion below reports that the name was not printed at all.
    const double nameEnd = printedName.empty() ? -1 : name.x + printer.textWidth(printedName);
    ASSERT_GT(nameEnd, 0) << "the name is not printed";
    ASSERT_GT(idLeft, 0);
    EXPECT_LT(nameEnd, idLeft) << printedName;
    // The name must end before the ID column because it was cut short, not because it was squeezed
    // or moved.
    EXPECT_LT(printedName.size(), longName.size());
    EXPECT_TRUE(shortWhole) << "a short name is printed whole";
}

}  // namespace
}  // namespace veltrano
