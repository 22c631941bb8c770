// Names written right to left on paper: a printed text that holds two names (a call type and its
// person in a calendar cell, two call types joined in a listing's cell) draws them in the order
// they are composed in, read back from the PDF file the program's Qt printer writes.

#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "reports/PdfPrinting.h"
#include "reports/listings/IndividualSchedule.h"
#include "reports/listings/ListingRequests.h"
#include "support/PdfTools.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

class RightToLeftPdfTest;

struct RtlPrintCase {
    const char* report;
    std::function<Status(RightToLeftPdfTest&)> print;
    const char* first;  // the name composed first in the printed text
    const char* second;
};

void PrintTo(const RtlPrintCase& c, std::ostream* os) {
    *os << c.report;
}

// Two night call types and a person named in Hebrew (no letter shared), and a Latin person: on
// the 14th she takes both call types; he takes one on the 22nd, a week row lower.
class RightToLeftPdfTest : public test::ListingPdfPrint<::testing::TestWithParam<RtlPrintCase>> {
public:
    void SetUp() override {
        g.type(1, "כונן", true, 1, 1);
        g.type(2, "תמיד", true, 1, 2);
        g.month.person(1, "שרה");
        g.month.person(2, "Adams");
        for (int id : {1, 2}) g.stat(id, 2009, 9);
        g.call(Ymd{2009, 9, 14}, 1, 1);
        g.call(Ymd{2009, 9, 14}, 2, 1);
        g.call(Ymd{2009, 9, 22}, 1, 2);
    }
};

TEST_P(RightToLeftPdfTest, NamesOfOneTextAreDrawnInTheirOrder) {
    test::Require(
        test::MissingGlyphs(std::string(GetParam().first) + GetParam().second, "Arial", test::kLiberationPackage));
    ASSERT_TRUE(GetParam().print(*this));
    EXPECT_FALSE(pc.bPrintAborted) << printer.error().text;
    EXPECT_TRUE(test::NamesDrawnInOrder(printer.lastFile(), QString::fromUtf8(GetParam().first).toStdU32String(),
                                        QString::fromUtf8(GetParam().second).toStdU32String()));
}

INSTANTIATE_TEST_SUITE_P(
    Reports, RightToLeftPdfTest,
    ::testing::Values(RtlPrintCase{"Calendar",
                                   [](RightToLeftPdfTest& t) {
                                       return PrintMonthSchedule(t.ctx, t.g.grids, true, false, 1, 1, true);
                                   },
                                   "כונן", "שרה"},
                      RtlPrintCase{"Daily",
                                   [](RightToLeftPdfTest& t) {
                                       return PrintDailySchedules(t.ctx, t.g.grids, 14, 14, true, false, true);
                                   },
                                   "כונן", "תמיד"},
                      RtlPrintCase{"Weekly",
                                   [](RightToLeftPdfTest& t) {
                                       int start = 1;
                                       return PrintWeeklySchedules(t.ctx, t.g.grids, 2, 2, 2, true, false, true, start);
                                   },
                                   "כונן", "תמיד"},
                      RtlPrintCase{"Individual",
                                   [](RightToLeftPdfTest& t) -> Status {
                                       if (auto loaded = LoadPeopleScheduledInMonth(t.g.ds, t.g.grids, 2009, 9);
                                           !loaded)
                                           return loaded;
                                       return PrintMonthSchedule(t.ctx, t.g.grids, false, true, 1, 2, true);
                                   },
                                   "כונן", "תמיד"}),
    [](const auto& info) { return std::string(info.param.report); });

}  // namespace
}  // namespace veltrano
