// The create-schedule window and the suggested values: accepted suggestions are in force at once
// and shown by the create-schedule window when the scheduler comes back to it.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "screens/roads/RoadsRig.h"

namespace veltrano::test {
namespace {

using SuggestedValuesRoad = RoadsTest;

TEST_F(SuggestedValuesRoad, AcceptedSuggestionsAreShownAtTheNextActivation) {
    for (int p = 1; p <= 3; ++p) EXPECT_TRUE(InsertPerson(db(), {.id = p, .name = "P" + std::to_string(p)}));
    EXPECT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "NIGHT"}));
    for (int p = 1; p <= 3; ++p) EXPECT_TRUE(InsertPersonCallType(db(), {.ctid = 1, .personId = p}));
    reload();
    QWidget* create = open("frmSchedulingOptions");
    ASSERT_TRUE(create);
    auto* maxNights = create->findChild<QComboBox*>("cboMaxNCMonth");
    ASSERT_TRUE(maxNights);
    EXPECT_EQ(maxNights->currentText(), " 31");

    QTest::mouseClick(create->findChild<QPushButton*>("cmdBestValues"), Qt::LeftButton);
    QWidget* suggested = host.widget("frmSuggestedValues");
    ASSERT_TRUE(suggested);
    // Whatever the month suggests, the scheduler accepts 11 nights at most.
    suggested->findChild<QLabel*>("lblSuggestedValue(1)")->setText("11");
    QTest::mouseClick(suggested->findChild<QPushButton*>("cmdAccept"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !host.widget("frmSuggestedValues"); }));
    EXPECT_EQ(store.options.nMaxNCMonth, 11);

    // The scheduler comes back to the create-schedule window.
    QWidget* menu = open("frmVT00_Menu");
    ASSERT_TRUE(menu);
    WindowDriver::activate(create);
    EXPECT_TRUE(QTest::qWaitFor([maxNights] { return maxNights->currentText() == " 11"; }))
        << maxNights->currentText().toStdString();
    EXPECT_EQ(store.options.nMaxNCMonth, 11);
    EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace veltrano::test
