#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/BasicMath.h"
#include "reports/statistics/StatisticsFixture.h"
#include "store/setup/CallTypeGroups.h"

namespace veltrano {
namespace {

class StatisticsPrintTest : public test::StatisticsReportTest {
protected:
    // The printed texts of the last document that begin with `prefix`, in print order.
    std::vector<std::string> printed(const std::string& prefix) const {
        std::vector<std::string> out;
        const int doc = printer.documentsEnded();
        for (const auto& e : printer.trace())
            if (e.op == PrinterOp::Print && !e.failed && e.document == doc && e.text.rfind(prefix, 0) == 0)
                out.push_back(e.text);
        return out;
    }
    // The last print of `text`.
    const test::RecordingPrinter::Entry* findPrint(const std::string& text) const {
        for (auto it = printer.trace().rbegin(); it != printer.trace().rend(); ++it)
            if (it->op == PrinterOp::Print && !it->failed && it->text == text) return &*it;
        return nullptr;
    }
    // The last text printed.
    std::string lastPrinted() const {
        for (auto it = printer.trace().rbegin(); it != printer.trace().rend(); ++it)
            if (it->op == PrinterOp::Print && !it->failed && !it->text.empty()) return it->text;
        return {};
    }

    // One person ("Adams") eligible one day in each of `types` call types, then, when `second`,
    // "baker" in the first type.
    void oneRowPerType(int types, bool second = false) {
        std::vector<test::StatsType> list;
        for (int c = 1; c <= types; ++c) list.push_back({"T" + std::to_string(c), 0});
        lists({"Adams", "baker"}, list);
        for (int c = 1; c <= types; ++c) days(1, c, 2, 1, 1);
        if (second) days(2, 1, 2, 1, 0);
    }
};

TEST_F(StatisticsPrintTest, MonthReportOfAllPeople) {
    lists({"Adams", "baker", "Clark"}, {{"Night", 0}, {"A very long call type name", 1}});
    days(1, 1, 8, 1, 1);
    days(1, 1, 2, 5, 3);
    days(1, 1, 3, 0, 2);  // taken without eligible days: blank
    days(1, 2, 3, 4.5, 2);
    days(2, 1, 2, 0.004, 3);  // below one hundredth in every type: no block, taken days or not
    days(3, 2, 7, 2, 1);
    report(kScopeAll, kPeriodMonth);

    // Margins 27, columns 84 wide from 111; names cut to 19 characters (+ 2 blanks = 84 points).
    EXPECT_EQ(dump(),
              "== document 1 page 1\n"
              "12 370 GROUP NAME\n"
              "29 294 SEPTEMBER, 2009 VELTRANO STATISTICS  \n"
              "43 279 T/E = NUMBER OF CALLS TAKEN / NUMBER OF TIMES ELIGIBLE FOR CALL\n"
              "52 289 ACTIVE AND INACTIVE CALL TYPES, ACTIVE AND INACTIVE PEOPLE\n"
              "68 27   Adams\n"
              "78 111   HOL T/E \n"
              "78 195   SUN T/E \n"
              "78 279   MON T/E \n"
              "78 363   TUE T/E \n"
              "78 447   WED T/E \n"
              "78 531   THU T/E \n"
              "78 615   FRI T/E \n"
              "78 699   SAT T/E \n"
              "86 27 Night\n"
              "86 111 1/1 = 1.0000\n"
              "86 279 3/5 = .6000\n"
              "94 27 A very long call ty\n"
              "94 363 2/4.5 = .4444\n"
              "102 27 A very long call ty\n"
              "102 111 Mon-Fri T/E   \n"
              "102 167 2/4.5 = .4444\n"
              "126 27   Clark\n"
              "136 111   HOL T/E \n"
              "136 195   SUN T/E \n"
              "136 279   MON T/E \n"
              "136 363   TUE T/E \n"
              "136 447   WED T/E \n"
              "136 531   THU T/E \n"
              "136 615   FRI T/E \n"
              "136 699   SAT T/E \n"
              "144 27 A very long call ty\n"
              "144 699 1/2 = .5000\n"
              "591 313 MVTS September 2009  Printed 9/14/2009 PAGE  1\n");
    EXPECT_EQ(printer.count(PrinterOp::NewPage), 0);
    EXPECT_EQ(printer.documentsEnded(), 1);
    EXPECT_EQ(printer.documentName(), "Statistics September 2009");
    EXPECT_EQ(ctx.page.dPageWidth, 810);
    EXPECT_EQ(ctx.page.dPageHeight, 600);
    for (const auto& e : printer.trace()) {
        if (e.op == PrinterOp::Print) {
            EXPECT_EQ(e.font, "Arial");
        }
    }
    EXPECT_EQ(ds.nWorkMonth, 9);
}

TEST_F(StatisticsPrintTest, CumulativeReportMovesTheWorkingMonthToTheLastSchedule) {
    lists({"Adams"}, {{"Night", 0}});
    days(1, 1, 1, 2, 1);
    month.call(20, 1, 1);        // the last current schedule day on or after today
    month.call(21, 1, 1, 0, 0);  // superseded: not counted
    ds.nWorkMonth = 3;
    report(kScopeActive, kPeriodCumulative);

    EXPECT_EQ(printed("CUMULATIVE"),
              std::vector<std::string>{"CUMULATIVE VELTRANO STATISTICS  THROUGH SCHEDULE OF SEPTEMBER 2009  "});
    EXPECT_EQ(printed("ACTIVE"), std::vector<std::string>{"ACTIVE CALL TYPES AND ACTIVE PEOPLE"});
    EXPECT_EQ(lastPrinted(), "CVTS 9/14/2009 PAGE  1");
    EXPECT_EQ(findPrint("CVTS 9/14/2009 PAGE  1")->x, BasicInt((810 - 22 * 4) / 2.0));
    EXPECT_EQ(ds.nWorkYear, 2009);
    EXPECT_EQ(ds.nWorkMonth, 9);  // left moved
    EXPECT_EQ(printer.documentName(), "Cumulative Statistics");
}

TEST_F(StatisticsPrintTest, GroupsLegendWrapsToTheSecondZoneAndGroupRowsFollowTheTypes) {
    // Zones are 14 x 4 = 56 points at 8 points. "GROUP 1" ends in zone 1, each 20-character name
    // (80 points) takes two zones: names at 56, 168 .. 728; the eighth would pass 810 and wraps.
    std::vector<test::StatsType> types;
    std::vector<int> members;
    for (int c = 1; c <= 9; ++c) {
        types.push_back({"Call type number " + std::to_string(100 + c), 0});
        members.push_back(c);
    }
    lists({"Adams"}, types, {{1, members}, {12, {1}}});
    days(1, 1, 2, 3, 1);
    days(1, -12, 2, 3, 1);
    report();

    const std::string text = lines();
    EXPECT_NE(text.find("68: GROUP 1 | Call type number 101 | Call type number 102 | Call type number 103 | "
                        "Call type number 104 | Call type number 105 | Call type number 106 | Call type number 107\n"
                        "76: Call type number 108 | Call type number 109\n84: GROUP 12 | Call type number 101\n"
                        "108:   Adams\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(findPrint("Call type number 107")->x, 728);
    EXPECT_EQ(findPrint("Call type number 108")->x, 56);
    // One row per group in table order, after the call types, also when all its cells are blank.
    EXPECT_EQ(rowLines(),
              (std::vector<std::string>{"Call type number 10 | 1/3 = .3333", "Group  1", "Group  12 | 1/3 = .3333"}))
        << text;

    // Without groups: no legend and no group rows.
    ds.generalSettings.nEqualizeByGroups = 0;
    report();
    EXPECT_EQ(lines().find("GROUP 1"), std::string::npos);
    EXPECT_EQ(lines().find("Group"), std::string::npos);
}

TEST_F(StatisticsPrintTest, AColumnNarrowerThanTwoBlanksCutsTheNameToNothing) {
    // 60 points wide: columns of 56 / 9 = 6.2 points, less than two blanks (8 points).
    printer.setPageSize(60, 600);
    lists({"Adams"}, {{"Night", 1}});
    days(1, 1, 2, 2, 1);
    report();
    EXPECT_EQ(rowLines(), (std::vector<std::string>{"1/2 = .5000", "Mon-Fri T/E    | 1/2 = .5000"}));
    EXPECT_FALSE(findPrint("N"));
}

TEST_F(StatisticsPrintTest, ARowAtTheBottomLimitEndsThePage) {
    // 304 points high: rows from y 80, the bottom limit 280 reached after the 25th row.
    printer.setPageSize(810, 304);
    oneRowPerType(27);
    report();

    EXPECT_EQ(findPrint("T25")->y, 272);
    EXPECT_EQ(findPrint("T25")->page, 1);
    const auto* footer = findPrint("MVTS September 2009  Printed 9/14/2009 PAGE  1");
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->y, 295);
    EXPECT_EQ(footer->page, 1);
    // The next row at one thirtieth of the page height, without heads.
    EXPECT_EQ(findPrint("T26")->page, 2);
    EXPECT_EQ(findPrint("T26")->y, 10);
    EXPECT_EQ(printed("  HOL T/E ").size(), 1u);
    // The last footer, and no page after it.
    EXPECT_EQ(lastPrinted(), "MVTS September 2009  Printed 9/14/2009 PAGE  2");
    EXPECT_EQ(printer.count(PrinterOp::NewPage), 1);
    EXPECT_EQ(printer.count(PrinterOp::OverflowPage), 0);
}

TEST_F(StatisticsPrintTest, ABlockMovesToANewPageWhenLessThanTwiceItsHeadRemains) {
    // A block of k rows ends at y 96 + 8k; the next needs 2 x (10 + 8) = 36 points above 280.
    printer.setPageSize(810, 304);
    for (const auto& [rows, newPage] : {std::pair{18, false}, std::pair{19, true}}) {
        SCOPED_TRACE(rows);
        oneRowPerType(rows, true);
        report();
        const auto* next = findPrint("  baker");
        ASSERT_TRUE(next);
        EXPECT_EQ(next->page, newPage ? 2 : 1);
        EXPECT_EQ(next->y, newPage ? 10 : 96 + 8 * rows);
        EXPECT_EQ(printed("MVTS").size(), newPage ? 2u : 1u);
    }
}

TEST_F(StatisticsPrintTest, FootersCountThePagesOfTheWholeDocument) {
    oneRowPerType(1);
    const PrintItem items[] = {[this]() -> Status {
                                   pc.bPrintAborted = false;
                                   printer.print("earlier report");
                                   PrinterNewPage(pc);
                                   printer.print("its second page");
                                   return Ok();
                               },
                               [this] { return PrintCallStatistics(ctx, kScopeAll, kPeriodMonth); }};
    ASSERT_TRUE(RunPrintRequest(pc, items, true));
    EXPECT_EQ(lastPrinted(), "MVTS September 2009  Printed 9/14/2009 PAGE  3");
    EXPECT_EQ(findPrint("GROUP NAME")->page, 3);
}

TEST_F(StatisticsPrintTest, AFailedNewPageEndsTheReport) {
    printer.setPageSize(810, 304);
    oneRowPerType(27);
    printer.failOn(PrinterOp::NewPage, {Printer::kPrinterError, "Out of paper"});
    report();

    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_TRUE(pc.bPrintAborted);
    EXPECT_EQ(lastPrinted(), "MVTS September 2009  Printed 9/14/2009 PAGE  1");
    EXPECT_FALSE(findPrint("T26"));
    EXPECT_EQ(printer.documentsEnded(), 1);
}

TEST_F(StatisticsPrintTest, APrinterFailureInARowIsShownOnceAndEndsTheReport) {
    oneRowPerType(3, true);
    printer.failOn(PrinterOp::Print, {Printer::kPrinterError, "Paper jam"}, 17);  // the end of T1's row
    report();

    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].title, "Veltrano - Printer Error");
    EXPECT_TRUE(pc.bPrintAborted);
    EXPECT_TRUE(findPrint("T1"));
    EXPECT_FALSE(findPrint("T2"));
    EXPECT_FALSE(findPrint("  baker"));
    EXPECT_TRUE(printed("MVTS").empty());
    EXPECT_EQ(printer.documentsEnded(), 1);
}

TEST_F(StatisticsPrintTest, GuardedStepsEndTheReportBeforeAnythingFollows) {
    oneRowPerType(1);
    ds.nWorkMonth = 3;
    month.call(20, 1, 1);

    // Monochrome refused on a page already begun: let pass.
    printer.failOn(PrinterOp::SetColorMode, {Printer::kPageBegunError, "Page begun"}, 1);
    report();
    EXPECT_TRUE(questions.shown().empty());
    EXPECT_FALSE(printed("MVTS").empty());

    // Any other monochrome failure: nothing printed.
    printer.failOn(PrinterOp::SetColorMode, {Printer::kPrinterError, "Offline"}, 1);
    const int printsBefore = printer.count(PrinterOp::Print);
    report();
    EXPECT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(printer.count(PrinterOp::Print), printsBefore);

    // The group name fails: shown once, and the cumulative title's month look-up never runs.
    printer.failOn(PrinterOp::Print, {Printer::kPrinterError, "Paper jam"}, 1);
    report(kScopeAll, kPeriodCumulative);
    EXPECT_EQ(questions.shown().size(), 2u);
    EXPECT_EQ(printer.count(PrinterOp::Print), printsBefore + 1);
    EXPECT_EQ(ds.nWorkMonth, 3);

    // The page size cannot be read.
    printer.failOn(PrinterOp::PageWidth, {Printer::kPrinterError, "No page"}, 1);
    report();
    EXPECT_EQ(questions.shown().size(), 3u);
    EXPECT_EQ(printer.count(PrinterOp::Print), printsBefore + 1);
}

TEST_F(StatisticsPrintTest, EqualCodesAreReadAtTheScopesOwnIndexes) {
    // All call types: 1 Night (code 0), 2 Weekend (code 4); only Weekend is active.
    lists({"Adams"}, {{"Night", 0}, {"Weekend", 4}});
    days(1, 2, 1, 2, 1);
    ds.nEqualCodes[1] = 0;
    ds.nEqualCodes[2] = 4;  // by CTID, as LoadEqualCodes leaves it
    report(kScopeAll, kPeriodMonth);
    EXPECT_EQ(rowLines(),
              (std::vector<std::string>{"Weekend | 1/2 = .5000", "Weekend | Sat-Sun T/E    | 1/2 = .5000"}));

    // After a run: the active scope's one call type, its code at active index 1.
    ds.nActiveCallTypeCount = 1;
    ds.nActiveCallTypeIDs[1] = 2;
    ds.sActiveCallTypeNames[1] = "Weekend";
    ds.nEqualCodes.redim({Bounds{0, 1}});
    ds.nEqualCodes[1] = 4;
    ds.dMonthStatsActive.fill(0);
    ds.dMonthStatsActive(1, 1, 1, kEligible) = 2;
    ds.dMonthStatsActive(1, 1, 1, kTaken) = 1;
    report(kScopeActive, kPeriodMonth);
    EXPECT_EQ(rowLines(),
              (std::vector<std::string>{"Weekend | 1/2 = .5000", "Weekend | Sat-Sun T/E    | 1/2 = .5000"}));
}

TEST_F(StatisticsPrintTest, ReportsWindowRequestsLoadEveryoneAndEndTheJob) {
    test::StoreStatisticsGroup(month);
    ds.nEqualCodes.redim({Bounds{0, 0}});

    ASSERT_TRUE(PrintAllCumulativeStatistics(ctx));
    EXPECT_EQ(printer.documentsEnded(), 1);
    EXPECT_EQ(printed("ACTIVE AND INACTIVE").size(), 1u);
    EXPECT_EQ(printed("CUMULATIVE").front(), "CUMULATIVE VELTRANO STATISTICS  THROUGH SCHEDULE OF SEPTEMBER 2009  ");
    EXPECT_EQ(rowLines(), (std::vector<std::string>{"Night | 6/10 = .6000", "Group  1 | 6/10 = .6000", "Group  2",
                                                    "Group  1 | Mon-Fri T/E    | 6/10 = .6000", "Clinic | 2/3 = .6667",
                                                    "Group  1", "Group  2"}))
        << lines();

    // The month's report: the inactive Clark too, with his inactive call type.
    ds.nWorkMonth = 9;
    auto printedMonth = PrintAllMonthStatistics(ctx);
    ASSERT_TRUE(printedMonth);
    EXPECT_TRUE(*printedMonth);
    EXPECT_EQ(printer.documentsEnded(), 2);
    EXPECT_EQ(printed("SEPTEMBER, 2009").size(), 1u);
    EXPECT_EQ(rowLines(),
              (std::vector<std::string>{
                  "Night | 3/5 = .6000", "Weekend | 1/2 = .5000", "Group  1 | 3/5 = .6000 | 1/2 = .5000", "Group  2",
                  "Group  1 | Mon-Fri T/E    | 3/5 = .6000", "Group  1 | Sat-Sun T/E    | 1/2 = .5000",
                  "Clinic | 1/4 = .2500", "Group  1", "Group  2"}))
        << lines();
    EXPECT_TRUE(questions.shown().empty());

    // A month without a stored schedule prints nothing and opens no job.
    ds.nWorkMonth = 10;
    printedMonth = PrintAllMonthStatistics(ctx);
    ASSERT_TRUE(printedMonth);
    EXPECT_FALSE(*printedMonth);
    EXPECT_EQ(printer.documentsEnded(), 2);
    EXPECT_EQ(printer.count(PrinterOp::EndDocument), 2);
}

TEST_F(StatisticsPrintTest, ReviewWindowPrintsTheMonthThenTheCumulativeReportOnNewPages) {
    test::StoreStatisticsGroup(month);
    lists({"Adams"}, {{"Night", 1}, {"Weekend", 4}});  // the active lists a run leaves
    ds.generalSettings.nEqualizeByGroups = 0;
    days(1, 1, 2, 5, 3);
    std::vector<PrintItem> items = {[this] {
        printer.print("SCHEDULE REPORT");
        return Ok();
    }};
    for (PrintItem& item : AcceptedScheduleStatisticsItems(ctx)) items.push_back(std::move(item));
    ASSERT_TRUE(RunPrintRequest(pc, items, true));

    EXPECT_EQ(printer.documentsEnded(), 1);
    EXPECT_EQ(printer.count(PrinterOp::NewPage), 2);
    EXPECT_EQ(findPrint("SEPTEMBER, 2009 VELTRANO STATISTICS  ")->page, 2);
    EXPECT_EQ(findPrint("CUMULATIVE VELTRANO STATISTICS  THROUGH SCHEDULE OF SEPTEMBER 2009  ")->page, 3);
    EXPECT_EQ(printed("ACTIVE CALL TYPES AND ACTIVE PEOPLE").size(), 2u);
    EXPECT_EQ(printed("MVTS"), std::vector<std::string>{"MVTS September 2009  Printed 9/14/2009 PAGE  2"});
    EXPECT_EQ(printed("CVTS"), std::vector<std::string>{"CVTS 9/14/2009 PAGE  3"});
    EXPECT_EQ(printed("Mon-Fri T/E   ").size(), 2u);
    // The call-type list of all call types and the group table were reloaded from the file.
    EXPECT_EQ(ds.nCallTypeCount, 3);
    EXPECT_EQ(ds.nCallTypeGroups(0, 0), 2);

    // Once a report is aborted the rest of the request is skipped.
    printer.failOn(PrinterOp::NewPage, {Printer::kPrinterError, "Out of paper"}, 1);
    ASSERT_TRUE(RunPrintRequest(pc, items, true));
    EXPECT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(printed("SEPTEMBER").size(), 0u);
    EXPECT_EQ(printed("CUMULATIVE").size(), 0u);
}

}  // namespace
}  // namespace veltrano
