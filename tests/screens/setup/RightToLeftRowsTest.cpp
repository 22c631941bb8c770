#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <functional>

#include "screens/setup/SetupWindowFixture.h"
#include "screens/setup/frmEnterCallTypes.h"
#include "screens/setup/frmPeople.h"
#include "support/BoxColumns.h"

namespace veltrano::test {
namespace {

// Names that turn a row right to left or pull the columns after them into their own run: Hebrew,
// Arabic, Hebrew longer than its column, a Latin title before Hebrew, Hebrew before a number, and an
// override mark that would reverse the rest of its line.
const QStringList kRightToLeftNames = {
    QString::fromUtf8("שרה לוי"),     QString::fromUtf8("محمد علي"), QString::fromUtf8("אברהם בן דוד הכהן"),
    QString::fromUtf8("Dr. שרה כהן"), QString::fromUtf8("לוי 2"),    QString::fromUtf8("\u202EAdams"),
};

struct ListingCase {
    const char* window;
    std::function<void(Db&)> seed;  // a Latin and a wide name around the right-to-left ones
};

void PrintTo(const ListingCase& c, std::ostream* os) {
    *os << c.window;
}

class RightToLeftRows : public SetupWindowTest, public ::testing::WithParamInterface<ListingCase> {};

// A listing shown in its window: the ID, flags and numbers after a right-to-left name start in the
// same column of the box as on the other lines, and the name stays in its own column.
TEST_P(RightToLeftRows, ColumnsAfterANameStartWhereTheyDoOnOtherLines) {
    GetParam().seed(db());
    open<QWidget>(GetParam().window);
    click("cmdShowAll");
    auto* box = control<QPlainTextEdit>("txtShowAll");
    ASSERT_TRUE(shown("txtShowAll"));
    for (const QString& name : kRightToLeftNames)
        EXPECT_TRUE(box->toPlainText().contains(name.left(5))) << name.toStdString();
    EXPECT_TRUE(ColumnsInPlace(box, kRightToLeftNames));
}

void SeedRtlPeople(Db& db) {
    EXPECT_TRUE(InsertCallType(db, {.ctid = 1, .name = "Night"}));
    std::vector<std::string> names = {"Adams", "李小龍"};
    for (const QString& name : kRightToLeftNames) names.push_back(name.toStdString());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_TRUE(InsertPerson(db, {.id = static_cast<int>(i) + 7, .name = names[i]}));
}

void SeedRtlCallTypes(Db& db) {
    std::vector<std::string> names = {"Night", "夜間当直"};
    for (const QString& name : kRightToLeftNames) names.push_back(name.toStdString());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_TRUE(InsertCallType(db, {.ctid = static_cast<int>(i) + 1, .name = names[i]}));
}

INSTANTIATE_TEST_SUITE_P(Listings, RightToLeftRows,
                         ::testing::Values(ListingCase{"frmPeople", SeedRtlPeople},
                                           ListingCase{"frmEnterCallTypes", SeedRtlCallTypes}),
                         [](const auto& info) { return std::string(info.param.window); });

}  // namespace
}  // namespace veltrano::test
