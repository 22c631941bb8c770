/*
 * Tests the selector window for prior schedules, which fills a year list and a month list and
 * opens either the viewer or the request tabulation. The year list runs from the first stored
 * schedule year (Old Era included) to five years after the latest schedule on or after today, or
 * from this year to five years on when nothing is stored. The default selection is that latest
 * month, or today's month. Showing a schedule unloads any open viewer and loads a fresh one on the
 * chosen month; activating the selector again resets the lists and the working month.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPointer>
#include <QPushButton>

#include "screens/views/ViewsWindowFixture.h"
#include "screens/views/frmDisplaySchedule.h"
#include "screens/views/frmExsched.h"

namespace veltrano {
namespace {

using ::testing::ElementsAre;

constexpr char kSelector[] = "frmExsched";
constexpr char kViewer[] = "frmDisplaySchedule";

class SelectorWindow : public test::ViewsWindowTest {
protected:
    // The selector is activated after opening as a user switching to it would, which is when it
    // resets its lists and the working month.
    frmExsched* openSelector() {
        auto* w = open<frmExsched>(kSelector);
        if (w) activate(w);
        return w;
    }
    // Returns an empty list if the combo box is not found, so a missing list fails the comparison
    // instead of crashing.
    std::vector<std::string> items(const char* list) {
        std::vector<std::string> out;
        auto* c = control<QComboBox>(kSelector, list);
        for (int i = 0; c && i < c->count(); ++i) out.push_back(c->itemText(i).toStdString());
        return out;
    }
    std::string chosen(const char* list) { return driver(kSelector).textOf(list).toStdString(); }
    // Makes the entry reading `text` current, with no activation.
    void select(const char* list, const QString& text) { driver(kSelector).select(list, text); }
    frmDisplaySchedule* viewer() { return host.loaded<frmDisplaySchedule>(kViewer); }
};

TEST_F(SelectorWindow, TheMenusViewButtonOpensIt) {
    ASSERT_TRUE(forms.ShowForm("frmVT00_Menu", 0));
    auto* view = control<QPushButton>("frmVT00_Menu", "cmdPriorView");
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->isEnabled());
    click("frmVT00_Menu", "cmdPriorView");
    QWidget* w = host.widget(kSelector);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "VIEW STATISTICS OR PRIOR SCHEDULES");
    // The statistics window is not part of this version: its button stays off.
    EXPECT_FALSE(control<QPushButton>(kSelector, "cmdViewStats")->isEnabled());
    EXPECT_TRUE(messages().empty());
}

TEST_F(SelectorWindow, WithoutSchedulesThisYearAndTheFiveAfterItWithTodaysMonth) {
    auto* w = openSelector();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->nFirstYear, 2009);
    EXPECT_THAT(items("cboYear"), ElementsAre(" 2009", " 2010", " 2011", " 2012", " 2013", " 2014"));
    EXPECT_EQ(chosen("cboYear"), " 2009");
    const auto months = items("cboMonth");
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months.front(), "JANUARY");
    EXPECT_EQ(months.back(), "DECEMBER");
    EXPECT_EQ(chosen("cboMonth"), "SEPTEMBER");
    EXPECT_EQ(store.nWorkYear, 2009);
    EXPECT_EQ(store.nWorkMonth, 9);
}

// First year 2007 and latest year 2010 give the list 2007 to 2015, nine entries, with March 2010
// chosen.
TEST_F(SelectorWindow, OldEraMonthsCountForTheFirstYearAndTheLatestMonth) {
    person(1, "Adams");
    callType(1, "Night");
    assigned(Ymd{2007, 5, 4}, 1, 1, 2);   // Old Era: the first year
    assigned(Ymd{2009, 6, 1}, 1, 1);      // before today
    assigned(Ymd{2010, 3, 5}, 1, 1, 2);   // Old Era, the latest day on or after today
    auto* w = openSelector();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->nFirstYear, 2007);
    const auto years = items("cboYear");
    ASSERT_EQ(years.size(), 9u);  // 2007 to 2010 + 5
    EXPECT_EQ(years.front(), " 2007");
    EXPECT_EQ(years.back(), " 2015");
    EXPECT_EQ(chosen("cboYear"), " 2010");
    EXPECT_EQ(chosen("cboMonth"), "MARCH");
}

// June 2011 has nothing stored, so the viewer opens on its pre-schedule and the working year
// follows it.
TEST_F(SelectorWindow, ShowScheduleReplacesTheViewerAndReturningResetsTheLists) {
    person(1, "Adams");
    callType(1, "Night");
    assigned(Ymd{2009, 10, 2}, 1, 1);
    auto* w = openSelector();
    ASSERT_TRUE(w);
    EXPECT_EQ(chosen("cboMonth"), "OCTOBER");
    select("cboYear", " 2011");
    select("cboMonth", "JUNE");
    click(kSelector, "cmdShowSchedule");
    // A QPointer turns null when the viewer object is destroyed, so the later check can see that
    // the old viewer was unloaded.
    QPointer<frmDisplaySchedule> first = viewer();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->nViewYear, 2011);
    EXPECT_EQ(first->nViewMonth, 6);
    EXPECT_TRUE(first->bPreSchedule);  // a month with nothing stored shows its pre-schedule
    EXPECT_EQ(store.nWorkYear, 2011);

    activate(first);
    activate(w);  // back to the selector: the latest schedule month again
    EXPECT_EQ(chosen("cboYear"), " 2009");
    EXPECT_EQ(chosen("cboMonth"), "OCTOBER");
    EXPECT_EQ(store.nWorkMonth, 10);
    click(kSelector, "cmdShowSchedule");
    // Lets the unload of the old viewer complete before the pointer is checked.
    settle();
    EXPECT_FALSE(first);  // unloaded, and a fresh one opened
    ASSERT_TRUE(viewer());
    EXPECT_EQ(viewer()->nViewMonth, 10);
    EXPECT_FALSE(viewer()->bPreSchedule);
    EXPECT_TRUE(messages().empty());
}

// The tabulation opens without closing the selector; Exit closes the selector, and so does the
// Escape key.
TEST_F(SelectorWindow, TheRequestButtonOpensTheTabulation) {
    person(1, "Adams");
    ASSERT_TRUE(openSelector());
    click(kSelector, "cmdShowVacationEtc");
    EXPECT_TRUE(host.widget("frmShowVacationEtc"));
    EXPECT_TRUE(host.widget(kSelector));  // the selector stays open behind it
    click(kSelector, "cmdExit");
    settle();
    EXPECT_FALSE(host.widget(kSelector));
    // Esc closes it too.
    QWidget* again = openSelector();
    ASSERT_TRUE(again);
    QTest::keyClick(again, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(host.widget(kSelector));
}

}  // namespace
}  // namespace veltrano
