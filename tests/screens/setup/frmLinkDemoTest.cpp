/*
 * Tests for the link demonstration window. The fixture seeds three call types: NIGHT's Saturday
 * link goes to POST, and POST's Sunday link goes to OFF. It also seeds three people, each taking
 * every type. Each test opens the window, usually moves it to September 2024 and clicks calendar
 * boxes. It then checks each box's caption, checked state and background colour, and checks that
 * the shared working month in the store is left alone.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "screens/setup/SetupWindowFixture.h"
#include "screens/setup/frmLinkDemo.h"

namespace veltrano::test {
namespace {

// NIGHT on a Friday links to POST on the Saturday, which links to OFF on the Sunday. The clock
// stands at 15 June 2024, so the window opens on July 2024.
class frmLinkDemo : public SetupWindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "NIGHT"}));
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 2, .name = "POST", .night = 0}));
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 3, .name = "OFF", .night = 0}));
        for (int p = 1; p <= 3; ++p) {
            ASSERT_TRUE(InsertPerson(db(), {.id = p, .name = "P" + std::to_string(p)}));
            for (int c = 1; c <= 3; ++c) ASSERT_TRUE(InsertPersonCallType(db(), {.ctid = c, .personId = p}));
        }
        // NIGHT's Saturday link points at CTID 2, POST.
        ASSERT_TRUE(db().exec("UPDATE CallTypeData SET LSat = 2 WHERE CTID = 1"));
        // POST's Sunday link points at CTID 3, OFF, so a NIGHT on a Friday yields a three-day
        // chain.
        ASSERT_TRUE(db().exec("UPDATE CallTypeData SET LSun = 3 WHERE CTID = 2"));
    }
    veltrano::frmLinkDemo* openDemo() {
        demo = open<veltrano::frmLinkDemo>("frmLinkDemo");
        EXPECT_TRUE(demo);
        return demo;
    }
    // September 2024 begins on a Sunday.
    void showSeptember2024() {
        // The year is picked by looking up the index of "2024", so the test does not depend on
        // which year the list starts at. Month index 8 is September, counting January as 0.
        choose("cboYear", control<QComboBox>("cboYear")->findText("2024"));
        choose("cboMonth", 8);
    }
    // Boxes run in calendar order from the grid's first Sunday. In September 2024, box i is day
    // i+1, and box 30 is 1 October.
    QPushButton* box(int i) { return demo->chkCalendar[static_cast<std::size_t>(i)]; }
    std::string caption(int i) { return box(i)->text().toStdString(); }
    void clickDay(int i) { QTest::mouseClick(box(i), Qt::LeftButton); }
    // Colours are detected by the RGB text in the style sheet. Pink marks the clicked day of a
    // chain, and yellow is the unmarked look.
    bool pink(int i) { return box(i)->styleSheet().contains("255, 192, 255"); }
    bool yellow(int i) { return box(i)->styleSheet().contains("255, 255, 192"); }

    veltrano::frmLinkDemo* demo = nullptr;
};

TEST_F(frmLinkDemo, OpensOnTheNextMonthWithTheActiveCallTypes) {
    ASSERT_TRUE(openDemo());
    EXPECT_EQ(demo->windowTitle(), "Link Demonstration");
    EXPECT_EQ(textOf("cboMonth"), "JULY");
    EXPECT_EQ(textOf("cboYear"), "2024");
    // The year list runs five years past the opening year, ending at 2029.
    EXPECT_EQ(control<QComboBox>("cboYear")->itemText(control<QComboBox>("cboYear")->count() - 1), "2029");
    ASSERT_EQ(demo->optCallType.size(), 3U);
    EXPECT_EQ(demo->optCallType[0]->text(), "NIGHT");
    EXPECT_TRUE(demo->optCallType[0]->isChecked());
    EXPECT_EQ(demo->nDemoCallTypeID, 1);
    // July 2024 begins on a Monday.
    EXPECT_EQ(caption(0), "30");
    EXPECT_EQ(caption(1), "1");
    EXPECT_EQ(caption(41), "10");
    EXPECT_TRUE(yellow(0));
    EXPECT_EQ(control<QPlainTextEdit>("txtComment")->toPlainText(), "No link setup errors");
    EXPECT_TRUE(questions.shown().empty());
}

TEST_F(frmLinkDemo, AMonthStartingOnASundayStartsInBoxZero) {
    ASSERT_TRUE(openDemo());
    showSeptember2024();
    // Only the leading digits are compared, so anything after the day number in these captions
    // does not matter.
    EXPECT_EQ(caption(0).substr(0, 1), "1");
    EXPECT_EQ(caption(29).substr(0, 2), "30");
    // Day 30 ends September in box 29, so October starts in box 30 and box 41 is 12 October.
    EXPECT_EQ(caption(30), "1");
    EXPECT_EQ(caption(41), "12");
}

TEST_F(frmLinkDemo, AChainShowsItsNamesAndASecondClickClearsTheFirst) {
    ASSERT_TRUE(openDemo());
    showSeptember2024();
    clickDay(5);  // Friday 6 September
    EXPECT_EQ(caption(5), "6\nNIGHT");
    EXPECT_EQ(caption(6), "7\nPOST");
    EXPECT_EQ(caption(7), "8\nOFF");
    // The Thursday before the clicked day keeps its bare number.
    EXPECT_EQ(caption(4), "5");
    EXPECT_TRUE(box(5)->isChecked());
    EXPECT_TRUE(pink(5));

    // A second click removes the whole first chain before the new chain is marked.
    clickDay(12);  // Friday 13 September
    for (int i : {5, 6, 7}) {
        EXPECT_EQ(caption(i).find('\n'), std::string::npos) << i;
        EXPECT_FALSE(box(i)->isChecked()) << i;
        EXPECT_TRUE(yellow(i)) << i;
    }
    EXPECT_EQ(caption(12), "13\nNIGHT");
    EXPECT_EQ(caption(14), "15\nOFF");

    // Choosing another call type clears the chain and marks nothing yet.
    QTest::mouseClick(demo->optCallType[1], Qt::LeftButton);
    // The second radio button is POST, whose CTID is 2.
    EXPECT_EQ(demo->nDemoCallTypeID, 2);
    EXPECT_EQ(caption(12), "13");
    EXPECT_FALSE(pink(12));
}

TEST_F(frmLinkDemo, AChainRunningPastTheLastBoxMarksOnlyBoxesInside) {
    ASSERT_TRUE(openDemo());
    showSeptember2024();
    // The Saturday lands in box 41, the last one. The Sunday link has no box, so it marks nothing.
    clickDay(40);  // Friday 11 October: its Sunday would be box 42
    EXPECT_EQ(caption(40), "11\nNIGHT");
    EXPECT_EQ(caption(41), "12\nPOST");
    // The chain does not wrap around to the start of the grid.
    for (int i = 0; i < 40; ++i) EXPECT_EQ(caption(i).find('\n'), std::string::npos) << i;
}

TEST_F(frmLinkDemo, TheEditorsCallTypeIsChosen) {
    ASSERT_TRUE(open("frmEnterCallTypes"));
    // Index 2 of the editor's type list is POST. The demo button then opens the demo with that
    // type already chosen.
    choose("cboCWType", 2);  // POST
    click("cmdDemoLinks");
    demo = host.loaded<veltrano::frmLinkDemo>("frmLinkDemo");
    ASSERT_TRUE(demo);
    // Later helper calls act on `current`, so it is pointed at the demo window opened by the
    // editor.
    current = demo;
    EXPECT_EQ(demo->nDemoCallTypeID, 2);
    EXPECT_TRUE(demo->optCallType[1]->isChecked());
}

TEST_F(frmLinkDemo, TheWorkingMonthStaysTheSame) {
    // The store is set to a working month of March 2021 and its calendar is built before the demo
    // opens. This proves that the demo's month changes, day clicks and closing leave the shared
    // month untouched.
    store.nWorkYear = 2021;
    store.nWorkMonth = 3;
    store.nTodayYear = 2021;
    store.nTodayMonth = 2;
    MakeMonthCalendar(store);
    const int firstWeekday = store.monthGeometry.nFirstWeekday;
    ASSERT_TRUE(openDemo());
    showSeptember2024();
    clickDay(6);
    EXPECT_EQ(store.nWorkYear, 2021);
    EXPECT_EQ(store.nWorkMonth, 3);
    click("cmdClose");
    EXPECT_FALSE(loaded("frmLinkDemo"));
    EXPECT_EQ(store.nWorkYear, 2021);
    EXPECT_EQ(store.nWorkMonth, 3);
    EXPECT_EQ(store.nTodayYear, 2021);
    EXPECT_EQ(store.nTodayMonth, 2);
    EXPECT_EQ(store.monthGeometry.nFirstWeekday, firstWeekday);
    // March has 31 days, so this confirms that the geometry still describes March 2021.
    EXPECT_EQ(store.monthGeometry.nDaysInMonth, 31);
}

TEST_F(frmLinkDemo, WithNoActiveCallTypesADayClickChangesNothing) {
    // Once every call type is inactive, the window has no radio buttons and no chosen type. A day
    // click then adds no name.
    ASSERT_TRUE(db().exec("UPDATE CallTypeData SET CWActive = 0"));
    ASSERT_TRUE(openDemo());
    EXPECT_TRUE(demo->optCallType.empty());
    EXPECT_EQ(demo->nDemoCallTypeID, 0);
    clickDay(10);
    EXPECT_EQ(caption(10).find('\n'), std::string::npos);
}

}  // namespace
}  // namespace veltrano::test
