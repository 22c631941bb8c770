#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "screens/setup/RuleWindowFixture.h"
#include "screens/setup/frmSubsets.h"

namespace veltrano::test {
namespace {

class frmSubsets : public RuleWindowTest {
protected:
    // Day work 1 and 5 (a subset), night calls 2, 3, 4 (the subset edited here) and 6 (inactive).
    void SetUp() override {
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "Day", .night = 0}));
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 2, .name = "Night"}));
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 3, .name = "Late"}));
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 4, .name = "Sub", .subset = 1}));
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 5, .name = "Office", .night = 0, .subset = 1}));
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 6, .name = "Retired", .active = 0}));
    }
    // The editor on "Sub", its night box as `night` (unsaved), then its "Show Subset" button.
    veltrano::frmSubsets* openSubsets(bool night = true) {
        open();
        choose("cboCWType", 4);
        if (box("chkNightCall")->isChecked() != night) box("chkNightCall")->click();
        click("cmdSubset");
        sub = host.loaded<veltrano::frmSubsets>("frmSubsets");
        EXPECT_TRUE(sub);
        return sub;
    }
    QCheckBox* row(int i) { return in<QCheckBox>(sub, QString("chkCallSet(%1)").arg(i)); }
    std::vector<std::string> rowTexts() {
        std::vector<std::string> out;
        for (QCheckBox* b : sub->chkCallSet) out.push_back(b->text().toStdString() + (b->isChecked() ? "+" : "-"));
        return out;
    }
    void clickOK() { QTest::mouseClick(sub->cmdOK, Qt::LeftButton); }
    std::string subsets() { return rows("SELECT SubsetCallID, SetCallID, \"Option\" FROM Subsets ORDER BY 1, 2"); }

    veltrano::frmSubsets* sub = nullptr;
};

TEST_F(frmSubsets, WithoutStoredRowsTheLowestPriorityAndTheTypesOfTheSameKindAreTicked) {
    ASSERT_TRUE(openSubsets());
    EXPECT_EQ(sub->windowTitle(), "Subsets");
    EXPECT_TRUE(sub->isVisible());
    EXPECT_TRUE(sub->optAssLow->isChecked());
    EXPECT_FALSE(sub->chkOffice->isChecked());
    EXPECT_EQ(sub->Label1->text(), "Assign 'Sub'  to a person assigned one of the checked call types");
    EXPECT_EQ(sub->lblOffice->text(),
              "Not Office (not checked) - Schedules created are forced to associate 'Sub' with another call type.  "
              "'Sub' is omitted if unable to make association.");
    // The subset itself, the other subset type and the inactive type are not listed.
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"Day-", "Night+", "Late+"}));
    EXPECT_FALSE(row(0)->isHidden());

    sub->chkOffice->click();
    EXPECT_EQ(sub->lblOffice->text(),
              "Office (checked) - Schedules created are not forced to associate 'Sub' with another call type.  "
              "'Sub' is always scheduled.");
    sub->chkOffice->click();
    clickOK();
    settle();
    EXPECT_FALSE(host.widget("frmSubsets"));
    EXPECT_EQ(subsets(), "4|0|2\n4|2|2\n4|3|2\n");
}

TEST_F(frmSubsets, TheKindIsTheEditorsNightBoxAsItStands) {
    ASSERT_TRUE(openSubsets(false));
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"Day+", "Night-", "Late-"}));
}

// Each stored option as the window shows it; OK without changes gives every row of the subset
// that option again, the row of a set type that is no longer listed included.
TEST_F(frmSubsets, StoredOptionsShowAndComeBackInEveryRow) {
    struct Case {
        int option;
        const char* button;
        bool office;
    };
    const Case cases[] = {{1, "optAssHigh", false}, {2, "optAssLow", false}, {3, "optAssStat", false},
                          {11, "optAssHigh", true}, {12, "optAssLow", true}, {13, "optAssStat", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        ASSERT_TRUE(ExecSql(db(), "DELETE FROM Subsets"));
        const std::string o = std::to_string(c.option);
        // Its own row holds 1: the stored option of the pairs is rewritten by the own row's.
        ASSERT_TRUE(ExecSql(db(), "INSERT INTO Subsets (SubsetCallID, SetCallID, \"Option\") VALUES (4, 0, " + o +
                                      "), (4, 2, 1), (4, 6, " + o + ")"));
        ASSERT_TRUE(openSubsets());
        EXPECT_TRUE(in<QRadioButton>(sub, c.button)->isChecked());
        EXPECT_EQ(sub->chkOffice->isChecked(), c.office);
        EXPECT_EQ(rowTexts(), (std::vector<std::string>{"Day-", "Night+", "Late-"}));
        clickOK();
        settle();
        EXPECT_EQ(subsets(), "4|0|" + o + "\n4|2|" + o + "\n4|6|" + o + "\n");
    }
}

TEST_F(frmSubsets, OKStoresTheChosenOptionAndOnlyTheCheckedTypes) {
    ASSERT_TRUE(ExecSql(db(), "INSERT INTO Subsets (SubsetCallID, SetCallID, \"Option\") VALUES (4, 0, 2), (4, 2, 2)"));
    ASSERT_TRUE(openSubsets());
    sub->optAssStat->click();
    sub->chkOffice->click();
    row(0)->click();
    clickOK();
    settle();
    EXPECT_EQ(subsets(), "4|0|13\n4|1|13\n4|2|13\n");

    // No row checked: only the subset's own row stays.
    ASSERT_TRUE(openSubsets());
    row(0)->click();
    row(1)->click();
    clickOK();
    settle();
    EXPECT_EQ(subsets(), "4|0|13\n");
}

TEST_F(frmSubsets, AnotherWindowBecomingActiveClosesItWithoutStoring) {
    ASSERT_TRUE(openSubsets());
    activate(sub);
    sub->optAssHigh->click();
    row(0)->click();
    activate(win);
    settle();
    EXPECT_FALSE(host.widget("frmSubsets"));
    EXPECT_EQ(subsets(), "");

    // Cancel drops the edits as well.
    ASSERT_TRUE(openSubsets());
    sub->optAssStat->click();
    QTest::mouseClick(sub->cmdCancel, Qt::LeftButton);
    settle();
    EXPECT_FALSE(host.widget("frmSubsets"));
    EXPECT_EQ(subsets(), "");
}

TEST_F(frmSubsets, ARefusedSaveStoresNothingAndKeepsTheWindow) {
    ASSERT_TRUE(ExecSql(db(),
                        "CREATE TRIGGER refuse BEFORE INSERT ON Subsets WHEN NEW.SetCallID = 0 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ASSERT_TRUE(openSubsets());
    clickOK();
    settle();
    // The set rows written before the refusal went back with it.
    EXPECT_EQ(subsets(), "");
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_NE(questions.shown()[0].text.find("refused"), std::string::npos);
    ASSERT_TRUE(host.widget("frmSubsets"));
    EXPECT_TRUE(sub->optAssLow->isChecked());
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"Day-", "Night+", "Late+"}));
}

}  // namespace
}  // namespace veltrano::test
