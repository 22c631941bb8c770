/*
 * Tests the suggested-values window, which lists five scheduling parameters with their current and
 * suggested values and writes the suggestions into the store only on Accept. The fixture loads the
 * scheduling options and fixes the working month to July 2024 before any window opens.
 * optionValues takes a snapshot of every stored value the window may change, so each test can
 * compare before and after.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <functional>
#include <tuple>

#include "screens/setup/SetupWindowFixture.h"
#include "screens/setup/frmSuggestedValues.h"
#include "store/setup/SchedulingOptions.h"

namespace veltrano::test {
namespace {

class frmSuggestedValues : public SetupWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadSchedulingOptions(store));
        store.nWorkYear = 2024;
        store.nWorkMonth = 7;
    }
    veltrano::frmSuggestedValues* openSuggestions() {
        auto* w = open<veltrano::frmSuggestedValues>("frmSuggestedValues");
        EXPECT_TRUE(w);
        return w;
    }
    // The window names its rows by index, from "lblParameter(0)" to "lblParameter(4)", so five
    // reads cover one column from top to bottom.
    std::vector<std::string> column(const char* name) {
        std::vector<std::string> out;
        for (int i = 0; i < 5; ++i) out.push_back(textOf(QString("%1(%2)").arg(name).arg(i)).toStdString());
        return out;
    }
    // Two people who take one night call every day.
    void addGroup() {
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "Night"}));
        for (int p = 1; p <= 3; ++p) {
            ASSERT_TRUE(InsertPerson(db(), {.id = p, .name = "P" + std::to_string(p)}));
            ASSERT_TRUE(InsertPersonCallType(db(), {.ctid = 1, .personId = p}));
        }
    }
    // The option values the window may change.
    std::tuple<int, int, bool, int, int, bool> optionValues() {
        const SchedulingOptions& o = store.options;
        return {store.generalSettings.nDaysOffNightCall,
                o.nMaxNCMonth,
                o.bAutoSpace,
                o.nAutoSpaceLevel,
                o.nSpaceWeekends,
                o.bIncludeFridays};
    }
};

TEST_F(frmSuggestedValues, WithNoActivePeopleTheNeutralValuesAndTheirComment) {
    store.generalSettings.nDaysOffNightCall = 2;
    store.options.bAutoSpace = false;
    store.options.nMaxNCMonth = 9;
    store.options.bIncludeFridays = true;
    auto* w = openSuggestions();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Suggested scheduling parameters");
    EXPECT_EQ(
        column("lblParameter"),
        (std::vector<std::string>{"Nominal days off between night calls", "Nominal maximum night calls per month",
                                  "Automatic spacing of each call type", "Nominal weekends between any weekend call",
                                  "Include Fridays in weekend spacing"}));
    EXPECT_EQ(column("lblCurrentValue"), (std::vector<std::string>{"2", "9", "off", "0", "True"}));
    EXPECT_EQ(column("lblSuggestedValue"), (std::vector<std::string>{"1", "31", "minimum", "0", "False"}));
    EXPECT_TRUE(shown("txtComments"));
    EXPECT_EQ(control<QPlainTextEdit>("txtComments")->toPlainText(), "Comments:\nThere are no active people.");
    EXPECT_TRUE(questions.shown().empty());

    // Accept takes them: "minimum" turns spacing on at level 2.
    click("cmdAccept");
    EXPECT_FALSE(loaded("frmSuggestedValues"));
    EXPECT_EQ(optionValues(), std::make_tuple(1, 31, true, 2, 0, false));
}

// Opening twice for one month must give identical figures and comments. The window must also leave
// nWorkYear and nWorkMonth as they were, which is checked after the second close.
TEST_F(frmSuggestedValues, TheSameMonthTwiceGivesTheSameSuggestionsAndKeepsTheWorkingMonth) {
    addGroup();
    ASSERT_TRUE(openSuggestions());
    const auto first = column("lblSuggestedValue");
    const auto comments = control<QPlainTextEdit>("txtComments")->toPlainText();
    EXPECT_NE(first[0], "");
    click("cmdReject");
    ASSERT_FALSE(loaded("frmSuggestedValues"));
    ASSERT_TRUE(openSuggestions());
    EXPECT_EQ(column("lblSuggestedValue"), first);
    EXPECT_EQ(control<QPlainTextEdit>("txtComments")->toPlainText(), comments);
    EXPECT_EQ(store.nWorkYear, 2024);
    EXPECT_EQ(store.nWorkMonth, 7);
}

TEST_F(frmSuggestedValues, RetainEnterEscAndTheCloseBoxChangeNoOption) {
    addGroup();
    store.options.bAutoSpace = false;
    store.options.nMaxNCMonth = 4;
    const auto before = optionValues();
    // Each way out is tried on a freshly opened window: the reject button clicked, Enter on it,
    // Escape, and the close box. None of them may change the options.
    const std::function<void()> ways[] = {
        [this] { click("cmdReject"); },
        [this] { pressEnter("cmdReject"); },
        [this] { QTest::keyClick(win, Qt::Key_Escape); },
        [this] { win->close(); },
    };
    for (const auto& leave : ways) {
        ASSERT_TRUE(openSuggestions());
        leave();
        EXPECT_FALSE(loaded("frmSuggestedValues"));
        EXPECT_EQ(optionValues(), before);
    }
}

TEST_F(frmSuggestedValues, AnotherWindowTakingOverClosesItAndChangesNoOption) {
    ASSERT_TRUE(forms.ShowForm("frmVT00_Menu", 0));
    QWidget* menu = host.widget("frmVT00_Menu");
    store.options.nMaxNCMonth = 4;
    const auto before = optionValues();
    ASSERT_TRUE(openSuggestions());
    // The suggestions window is made active first, so that activating the menu afterwards is a
    // real change of active window. qWaitFor keeps processing events until the window has gone.
    WindowDriver::activate(win);
    menu->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !loaded("frmSuggestedValues"); }));
    EXPECT_EQ(optionValues(), before);
}

}  // namespace
}  // namespace veltrano::test
