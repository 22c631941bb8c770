// The request calendar, offscreen on a fixture database with "today" fixed: its lists and their
// arrows, what reaches the request log and when, the read-only state of a scheduled month, Clear,
// and the question about a schedule under review.

#include "EdataFixture.h"

#include "common/Clock.h"
#include "common/Questions.h"
#include "shell/AppState.h"
#include "shell/FormOpener.h"
#include "shell/QtFormHost.h"
#include "store/DataStore.h"
#include "store/requests/RequestGrid.h"

namespace veltrano::test {
namespace {

using frmEdataTest = EdataTest;

TEST_F(frmEdataTest, TheMenuOpensItOnTheOfferedMonth) {
    clock.set(DateTime{Ymd{2010, 3, 1}, 9, 0, 0});  // the 1st: this month is offered
    ASSERT_TRUE(openEdata());
    EXPECT_EQ(edata->windowTitle(), "SETUP SCHEDULE");
    EXPECT_EQ(heading(), "MARCH  2010");
    EXPECT_EQ(at<QComboBox>("cboEdata1")->count(), 3);
    EXPECT_EQ(at<QComboBox>("cboEdata2")->itemText(5).toStdString(), "Assign specific call");
    EXPECT_EQ(at<QComboBox>("cboYear")->itemText(0).toStdString(), " 2010");
    EXPECT_EQ(at<QComboBox>("cboYear")->count(), 6);
    EXPECT_EQ(index("cboMonth"), 2);
    EXPECT_EQ(edata->nPersonsel, 1);
    EXPECT_EQ(edata->nReqOptionSel, 1);
    // March 2010 begins on a Monday; February's last day and April's first ten days are olive.
    EXPECT_EQ(cellOf(1), 8);
    EXPECT_EQ(cell(7).backColor, kCellOlive);
    EXPECT_TRUE(cell(8).enabled);
    press("cmdForwardMonth");
    EXPECT_EQ(heading(), "APRIL,  2010");
    EXPECT_EQ(store.nWorkMonth, 4);
    EXPECT_EQ(cellOf(1), 11);
    EXPECT_EQ(sc.session.nMonthScheduleState, 0);
    EXPECT_EQ(sc.session.nEditMode, 0);
}

TEST_F(frmEdataTest, PeopleAndEntryTypesWrapYearsAndMonthsStop) {
    ASSERT_TRUE(openEdata());  // April 2010: the years run 2010..2015
    press("cmdBackPerson");
    EXPECT_EQ(index("cboEdata1"), 2);
    EXPECT_EQ(edata->nPersonsel, 3);
    press("cmdForwardPerson");
    EXPECT_EQ(edata->nPersonsel, 1);
    press("cmdBackRequestType");
    EXPECT_EQ(edata->nReqOptionSel, 6);
    press("cmdForwardRequestType");
    EXPECT_EQ(edata->nReqOptionSel, 1);

    press("cmdBackYear");
    EXPECT_EQ(index("cboYear"), 0);  // the first year: nothing
    for (int i = 0; i < 3; ++i) press("cmdBackMonth");
    EXPECT_EQ(index("cboMonth"), 0);
    press("cmdBackMonth");  // January of the first year: nothing
    EXPECT_EQ(index("cboMonth"), 0);
    EXPECT_EQ(store.nWorkYear, 2010);
    for (int i = 0; i < 5; ++i) press("cmdForwardYear");
    EXPECT_EQ(index("cboYear"), 5);
    press("cmdForwardYear");
    EXPECT_EQ(index("cboYear"), 5);
    select("cboMonth", 11);
    press("cmdForwardMonth");  // December of the last year: nothing
    EXPECT_EQ(index("cboMonth"), 11);
    EXPECT_EQ(store.nWorkYear, 2015);
    press("cmdBackYear");
    press("cmdForwardMonth");  // December 2014 -> January 2015
    EXPECT_EQ(index("cboMonth"), 0);
    EXPECT_EQ(store.nWorkYear, 2015);
    EXPECT_EQ(heading(), "JANUARY,  2015");
}

TEST_F(frmEdataTest, OnlyChangedDaysReachTheLog) {
    ASSERT_TRUE(openEdata());
    press("cmdEnter");
    EXPECT_EQ(logRows(), 48);  // every day shown is stored once, blank or not
    select("cboEdata2", 2);    // "Not available"
    EXPECT_EQ(logRows(), 48);
    clickDay(7);
    clickDay(8);
    clickDay(8);  // set and cleared again: unchanged
    EXPECT_EQ(cell(cellOf(7)).caption, " 7\rNot available\r");
    press("cmdEnter");
    EXPECT_EQ(logRows(), 49);
    EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM ReqAssnTbl WHERE DateRA = '2010-04-07' AND ReqAssn = '3           '"), 1);
    press("cmdForwardPerson");  // ANN has nothing more to save
    EXPECT_EQ(logRows(), 49);
    clickDay(9);
    select("cboEdata1", 0);  // BOB's first leave stores his 48 days
    EXPECT_EQ(logRows(), 97);
    EXPECT_TRUE(cell(cellOf(7)).checked);  // ANN's day again
    EXPECT_FALSE(cell(cellOf(9)).checked);
    press("cmdEnterAndExit");
    EXPECT_EQ(logRows(), 97);
    EXPECT_FALSE(loaded("frmEdata"));
}

TEST_F(frmEdataTest, CancelAndShowNumbersWriteNothing) {
    ASSERT_TRUE(openEdata());
    select("cboEdata2", 1);  // "No assignment": leaving the first entry type stores the 48 days once
    const std::int64_t rows = logRows();
    clickDay(12);
    ASSERT_TRUE(at<QPushButton>("cmdShowNumbers")->isEnabled());
    press("cmdShowNumbers");
    EXPECT_EQ(preScheduleOpenings, 1);
    EXPECT_EQ(edata->nRequestPreSchedule, 2);
    const int k = edata->calendar().windowDay(cellOf(12));
    EXPECT_EQ(store.sCheckEntryGrid(k, 1), "2           ");
    EXPECT_EQ(store.sRequestGrid(k, 1), RequestCell::Blank());
    EXPECT_TRUE(cell(cellOf(12)).checked);
    EXPECT_EQ(logRows(), rows);
    press("cmdExit");
    EXPECT_EQ(logRows(), rows);
    EXPECT_FALSE(loaded("frmEdata"));
}

TEST_F(frmEdataTest, AScheduledMonthIsReadOnlyAndSaysSoOncePerArrival) {
    stored(2010, 5);  // May has a schedule: June is offered
    ASSERT_TRUE(openEdata());
    press("cmdEnter");
    const std::int64_t rows = logRows();
    press("cmdBackMonth");
    EXPECT_EQ(heading(), "MAY,  2010");
    const std::string text =
        "This month is already scheduled, you can only change these values by editing or rescheduling";
    ASSERT_EQ(messages(), std::vector<std::string>{text});
    EXPECT_EQ(questions.shown()[0].title, "Month already scheduled");
    // May 2010 begins on a Saturday: its 30th and 31st lie in row 6, and stay locked too.
    EXPECT_EQ(cellOf(31), 43);
    for (const CalendarCell& c : edata->calendar().cells) EXPECT_FALSE(c.enabled);
    EXPECT_FALSE(at<QPushButton>("cmdEnter")->isEnabled());
    EXPECT_EQ(at<QPushButton>("cmdShowPreSchedule")->text(), "Show pre-schedule");
    press("cmdForwardPerson");
    select("cboEdata2", 3);
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(logRows(), rows);  // leaving a scheduled month logs nothing
    press("cmdForwardMonth");
    EXPECT_TRUE(at<QPushButton>("cmdEnter")->isEnabled());
    EXPECT_EQ(at<QPushButton>("cmdShowPreSchedule")->text(), "Save and show pre-schedule");
    press("cmdBackMonth");
    EXPECT_EQ(messages().size(), 2u);
}

TEST_F(frmEdataTest, ClearShowsTheEntriesAsLastSaved) {
    ASSERT_TRUE(openEdata());
    select("cboEdata2", 0);  // "Request no call"
    clickDay(5);
    press("cmdEnter");
    clickDay(6);
    ASSERT_TRUE(cell(cellOf(6)).checked);
    press("cmdClear");
    EXPECT_TRUE(cell(cellOf(5)).checked);
    EXPECT_FALSE(cell(cellOf(6)).checked);
    EXPECT_EQ(cell(cellOf(6)).caption, " 6\r");
}

TEST_F(frmEdataTest, AFailedSaveKeepsThePersonAndTheEntries) {
    ASSERT_TRUE(openEdata());
    select("cboEdata2", 3);  // "Vacation", taken by days
    clickDay(14);
    ASSERT_TRUE(ExecSql(db(), "DROP TABLE ReqAssnTbl"));
    press("cmdForwardPerson");
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].title, "Veltrano");
    EXPECT_EQ(edata->nPersonsel, 1);
    EXPECT_EQ(index("cboEdata1"), 0);
    select("cboEdata2", 0);
    EXPECT_EQ(edata->nReqOptionSel, 4);
    EXPECT_EQ(index("cboEdata2"), 3);
    EXPECT_TRUE(cell(cellOf(14)).checked);
    press("cmdEnterAndExit");
    EXPECT_TRUE(loaded("frmEdata"));
}

TEST_F(frmEdataTest, ReturningWhileAScheduleIsOnReviewAsksFirst) {
    ASSERT_TRUE(openEdata());
    ASSERT_TRUE(forms.ShowForm("frmAcceptSchedule", 0));
    activate(host.widget("frmAcceptSchedule"));
    questions.setNextAnswer(Questions::Cancel);
    activate(edata);
    ASSERT_EQ(messages(), std::vector<std::string>{"Activating \"Setup Schedule\" will delete the schedule created."});
    EXPECT_EQ(questions.shown()[0].buttons, Questions::OkCancel);
    EXPECT_TRUE(loaded("frmAcceptSchedule"));
    questions.setNextAnswer(Questions::Ok);
    activate(edata);
    EXPECT_EQ(messages().size(), 2u);
    EXPECT_FALSE(loaded("frmAcceptSchedule"));
}

}  // namespace
}  // namespace veltrano::test
