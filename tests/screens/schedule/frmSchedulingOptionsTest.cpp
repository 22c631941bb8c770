// The create-schedule window, offscreen on fixture databases with "today" fixed: the month it
// offers, what SCHEDULE does with each kind of month, the set-up check, the options and their
// storage, the progress list and a run with its guards.

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "engine/ProgressLog.h"
#include "screens/schedule/ScheduleWindowFixture.h"
#include "store/setup/SchedulingOptions.h"

namespace veltrano::test {
namespace {

using frmSchedulingOptionsTest = ScheduleWindowTest;

// The year list has 15 entries starting at " 2010". The increase list ends in "31" after 0 to 4,
// and the disabled buttons show that the option windows are not reachable.
TEST_F(frmSchedulingOptionsTest, TheMenuOpensTheWindowWithItsLoadedLists) {
    ASSERT_TRUE(openWindow());
    EXPECT_EQ(win->windowTitle(), "CREATE SCHEDULE");
    EXPECT_EQ(progress(), std::vector<std::string>{"SCHEDULING PROGRESS"});
    EXPECT_EQ(items("cboMaxNCMonth").front(), " 1");
    EXPECT_EQ(items("cboMaxNCMonth").back(), " 31");
    EXPECT_EQ(items("cboIncreaseMaxDays"), (std::vector<std::string>{" 0", " 1", " 2", " 3", " 4", "31"}));
    EXPECT_EQ(items("cboDaysOffNC"), (std::vector<std::string>{" 0", " 1", " 2", " 3", " 4"}));
    EXPECT_EQ(items("cboMonth").front(), "JANUARY");
    EXPECT_EQ(items("cboYear").size(), 15u);
    EXPECT_EQ(items("cboYear").front(), " 2010");
    // The defaults, shown: best solution off, forced order on, minimum auto spacing.
    EXPECT_FALSE(control<QCheckBox>("chkBestSolution")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("chkForceOrder")->isChecked());
    EXPECT_TRUE(control<QAbstractButton>("optAutoSpaceMin")->isChecked());
    EXPECT_EQ(control<QComboBox>("cboMaxNCMonth")->currentText(), " 31");
    // The option windows are not part of the program yet.
    EXPECT_FALSE(control<QPushButton>("cmdAdvanced")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("cmdBestValues")->isEnabled());
}

// Worked cases: on 1 March the offer is March, and on 15 March it is April. With April to June
// stored it is July, with April and June stored it is May, and with only September stored it is
// October. On 20 December 2010 the offer is January 2011. bSchedulesAhead is true exactly when
// some later month is stored.
TEST_F(frmSchedulingOptionsTest, TheOfferedMonth) {
    struct Case {
        const char* name;
        Ymd today;
        std::vector<std::pair<int, int>> storedMonths;
        int year, month;
        bool ahead;
    } cases[] = {
        {"empty store on the 1st", {2010, 3, 1}, {}, 2010, 3, false},
        {"empty store on the 15th", {2010, 3, 15}, {}, 2010, 4, false},
        {"next three months stored", {2010, 3, 15}, {{2010, 4}, {2010, 5}, {2010, 6}}, 2010, 7, true},
        {"next and third stored", {2010, 3, 15}, {{2010, 4}, {2010, 6}}, 2010, 5, true},
        {"earliest stored later than the start", {2010, 3, 15}, {{2010, 9}}, 2010, 10, true},
        {"December offers January", {2010, 12, 20}, {}, 2011, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case empties Call and fixes the clock at 9:00 on its own day before the window
        // opens.
        ASSERT_TRUE(ExecSql(db(), "DELETE FROM Call"));
        for (auto [y, m] : c.storedMonths) stored(y, m);
        clock.set(DateTime{c.today, 9, 0, 0});
        ASSERT_TRUE(openWindow());
        EXPECT_EQ(control<QComboBox>("cboMonth")->currentIndex() + 1, c.month);
        EXPECT_EQ(control<QComboBox>("cboYear")->currentText().toStdString(), " " + std::to_string(c.year));
        EXPECT_EQ(win->nOfferedMonth, c.month);
        EXPECT_EQ(win->nOfferedYear, c.year);
        EXPECT_EQ(win->bSchedulesAhead, c.ahead);
        EXPECT_EQ(store.nWorkMonth, c.month);
        // Every opening sets the start and finish limits to -30 and 62.
        EXPECT_EQ(store.options.nStartDay, -30);
        EXPECT_EQ(store.options.nFinishDay, 62);
        // The window is closed and events are settled, so the next case opens a fresh window.
        win->close();
        settle();
    }
}

// February 2010 lies before March and is refused as past. May is stored with a third argument of
// 2, which the window refuses as an old-era month. Neither press runs anything, although the
// second one still sets nWorkMonth and the old-era state.
TEST_F(frmSchedulingOptionsTest, PastAndOldEraMonthsAreRefused) {
    stored(2010, 2);
    stored(2010, 5, 2);
    scriptedRun(true);
    ASSERT_TRUE(openWindow());
    selectMonth(2010, 2);
    click("cmdEnter");
    selectMonth(2010, 5);
    click("cmdEnter");
    ASSERT_EQ(questions.shown().size(), 2u);
    EXPECT_EQ(questions.shown()[0].text, "YOU MUST EDIT NOT RESCHEDULE A MONTH IN THE PAST");
    EXPECT_EQ(questions.shown()[0].title, "SCHEDULE PAST MONTH");
    EXPECT_EQ(questions.shown()[1].text, "YOU MUST EDIT NOT RESCHEDULE A OLD ERA MONTH");
    EXPECT_EQ(questions.shown()[1].title, "SCHEDULE OLD ERA MONTH");
    EXPECT_EQ(sc.session.nMonthScheduleState, kMonthOldEra);
    EXPECT_EQ(store.nWorkMonth, 5);
    EXPECT_EQ(runs, 0);
}

// A stored current month goes to the rescheduling window without a run or a question. nEditMode is
// cleared from 1 to 0, and the options window stays loaded.
TEST_F(frmSchedulingOptionsTest, TheCurrentMonthWithAScheduleGoesToRescheduling) {
    stored(2010, 3);
    scriptedRun(true);
    sc.session.nEditMode = 1;
    ASSERT_TRUE(openWindow());
    selectMonth(2010, 3);
    click("cmdEnter");
    EXPECT_EQ(sc.session.nMonthScheduleState, kMonthReschedule);
    EXPECT_EQ(sc.session.nEditMode, 0);
    EXPECT_TRUE(loaded("frmReschedule"));
    EXPECT_TRUE(loaded("frmSchedulingOptions"));
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(questions.shown().empty());
}

// With April and June stored, July skips May. The question names May, the unscheduled month before
// the chosen one, and offers OK or Cancel. Cancel runs nothing.
TEST_F(frmSchedulingOptionsTest, AMonthAfterAGapAsksForTheOfferedMonthAndCancelRunsNothing) {
    stored(2010, 4);
    stored(2010, 6);
    scriptedRun(true);
    ASSERT_TRUE(openWindow());
    selectMonth(2010, 7);
    questions.setNextAnswer(Questions::Cancel);
    click("cmdEnter");
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].text, "    MAY, 2010 IS UNSCHEDULED");
    EXPECT_EQ(questions.shown()[0].title, "SCHEDULE NOT IN SEQUENCE");
    EXPECT_EQ(questions.shown()[0].buttons, Questions::OkCancel);
    EXPECT_EQ(sc.session.nMonthScheduleState, kMonthOther);
    EXPECT_EQ(runs, 0);
    // OK schedules the chosen month.
    click("cmdEnter");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(store.nWorkMonth, 7);
}

// On 15 March the empty store offers April. Choosing March, which comes before the offer and has
// no schedule, runs at once without a question.
TEST_F(frmSchedulingOptionsTest, TheCurrentMonthBeforeTheOfferIsScheduledAtOnce) {
    scriptedRun(false);
    ASSERT_TRUE(openWindow());
    ASSERT_EQ(win->nOfferedMonth, 4);
    selectMonth(2010, 3);
    click("cmdEnter");
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(questions.shown().empty());
    EXPECT_EQ(sc.session.nMonthScheduleState, kMonthOther);
}

// With no active people or call types, the check only adds these two lines and does not load the
// database.
TEST_F(frmSchedulingOptionsTest, CheckSetupWithoutActivePeopleOrCallTypesOnlySaysSo) {
    ASSERT_TRUE(openWindow());
    click("cmdCheckSetup");
    EXPECT_EQ(progress(), (std::vector<std::string>{"SCHEDULING PROGRESS", "THERE ARE NO ACTIVE PEOPLE",
                                                    "THERE ARE NO ACTIVE CALL/WORK TYPES"}));
}

// nWorkMonth is set to 11 both before and after June is chosen, so the final 6 shows that the
// check takes its month from the window's lists rather than from the store.
TEST_F(frmSchedulingOptionsTest, CheckSetupChecksTheMonthOnView) {
    group(3);
    ASSERT_TRUE(openWindow());
    store.nWorkMonth = 11;  // as another window would leave it
    selectMonth(2010, 6);
    store.nWorkMonth = 11;
    click("cmdCheckSetup");
    const auto lines = progress();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[1], "Loading Database");
    EXPECT_EQ(lines[2], "Initializing Arrays");
    EXPECT_EQ(lines[3], "BEGIN SET UP CHECK");
    EXPECT_EQ(lines.back(), "END SET UP CHECK - PASSED");
    EXPECT_EQ(store.nWorkMonth, 6);
    EXPECT_EQ(sc.session.model.ND, 30);
    EXPECT_TRUE(messages().empty());
}

// The cases run in order on one window, and each depends on the weekend value left by the one
// before. Zero days off hides the weekend controls. The weekend list offers 0 up to the smaller of
// the days off and 2. Going from 2 down to 1 day off lowers the weekend value to 1, and going back
// up to 3 does not raise it again.
TEST_F(frmSchedulingOptionsTest, DaysOffDriveTheWeekendControls) {
    ASSERT_TRUE(openWindow());
    struct Case {
        int daysOff;
        bool shown;
        std::vector<std::string> weekends;
        int spaceWeekends;  // after choosing, from 2
    } cases[] = {
        {4, true, {" 0", " 1", " 2"}, 2},
        {0, false, {" 0", " 1", " 2"}, 2},  // hidden; the weekend value does not change
        {2, true, {" 0", " 1", " 2"}, 2},
        {1, true, {" 0", " 1"}, 1},  // lowered to the days off
        {3, true, {" 0", " 1", " 2"}, 1},
    };
    // The weekend value starts at 2 before the first case.
    store.options.nSpaceWeekends = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.daysOff);
        select("cboDaysOffNC", c.daysOff);
        EXPECT_EQ(store.generalSettings.nDaysOffNightCall, c.daysOff);
        EXPECT_EQ(shown("chkIncludeFridays"), c.shown);
        EXPECT_EQ(shown("cboSpaceWeekends"), c.shown);
        EXPECT_EQ(shown("lblSpaceWeekends"), c.shown);
        EXPECT_EQ(items("cboSpaceWeekends"), c.weekends);
        EXPECT_EQ(store.options.nSpaceWeekends, c.spaceWeekends);
    }
}

// Without a maximum-days limit, the increase list is hidden and a stored 3 is forced to 0. Once
// person 2 has a limit and a value of 31 is stored, the list shows and selects "31".
TEST_F(frmSchedulingOptionsTest, TheIncreaseListOnlyWithAMaximumDaysLimit) {
    group(2);
    store.options.nIncreaseMaxDays = 3;
    ASSERT_TRUE(openWindow());
    EXPECT_FALSE(shown("cboIncreaseMaxDays"));
    EXPECT_FALSE(shown("lblIncreseMaxDays"));
    EXPECT_EQ(store.options.nIncreaseMaxDays, 0);
    // The window is closed and settled, so the second opening reads the changed tables again.
    win->close();
    settle();
    ASSERT_TRUE(ExecSql(db(), "UPDATE CallType_People SET MaxDaysPCT = 10 WHERE PersonID = 2"));
    ASSERT_TRUE(ExecSql(db(), "INSERT INTO GeneralData (LocationID, ItemID, NumericData) VALUES (9, 6, 31)"));
    ASSERT_TRUE(openWindow());
    EXPECT_TRUE(shown("cboIncreaseMaxDays"));
    EXPECT_EQ(control<QComboBox>("cboIncreaseMaxDays")->currentText(), "31");
    select("cboIncreaseMaxDays", 2);
    EXPECT_EQ(store.options.nIncreaseMaxDays, 2);
}

// Each of these stored values lies outside the list of the control it loads into. The expectations
// show them taken to a list item, for example days off ending at 4, the top of its 0 to 4 list,
// and the maximum ending at 31.
TEST_F(frmSchedulingOptionsTest, StoredOptionsOutsideTheirListsTakeTheNearestItem) {
    for (auto [item, value] : {std::pair{7, 60}, std::pair{6, 12}, std::pair{4, 9}})
        ASSERT_TRUE(ExecSql(db(), "INSERT INTO GeneralData (LocationID, ItemID, NumericData) VALUES (9, " +
                                      std::to_string(item) + ", " + std::to_string(value) + ")"));
    ASSERT_TRUE(ExecSql(db(), "DELETE FROM GeneralData WHERE LocationID = 1 AND ItemID = 2"));
    ASSERT_TRUE(ExecSql(db(), "INSERT INTO GeneralData (LocationID, ItemID, NumericData) VALUES (1, 2, 9)"));
    ASSERT_TRUE(openWindow());
    EXPECT_EQ(store.options.nMaxNCMonth, 31);
    EXPECT_EQ(store.options.nAutoSpaceLevel, 2);
    EXPECT_EQ(store.generalSettings.nDaysOffNightCall, 4);
    EXPECT_EQ(control<QComboBox>("cboDaysOffNC")->currentText(), " 4");
    EXPECT_EQ(store.options.nIncreaseMaxDays, 0);  // hidden without a limit
}

// The close box keeps the changed option in memory but writes no row, so reopening reads the
// unchecked value from the table. Exit stores the options. Index 9 of a list that starts at " 1"
// is the value 10.
TEST_F(frmSchedulingOptionsTest, CloseStoresTheOptionsAndTheCloseBoxDropsThem) {
    const std::string best = "SELECT NumericData FROM GeneralData WHERE LocationID = 9 AND ItemID = 1";
    const std::int64_t rowsBefore = Count(db(), "SELECT COUNT(*) FROM GeneralData WHERE LocationID = 9");
    ASSERT_TRUE(openWindow());
    click("chkBestSolution");
    EXPECT_TRUE(store.options.bBestSolution);  // used at once by the next check or run
    win->close();
    settle();
    EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM GeneralData WHERE LocationID = 9"), rowsBefore);

    ASSERT_TRUE(openWindow());
    EXPECT_FALSE(control<QCheckBox>("chkBestSolution")->isChecked());  // read again from the table
    click("chkBestSolution");
    select("cboMaxNCMonth", 9);
    sc.session.nMonthScheduleState = 1;
    click("cmdExit");
    EXPECT_FALSE(loaded("frmSchedulingOptions"));
    EXPECT_EQ(sc.session.nMonthScheduleState, 0);
    // The options are reset to their defaults and loaded again, so the checks below read what Exit
    // wrote to the table.
    store.options = SchedulingOptions{};
    ASSERT_TRUE(LoadSchedulingOptions(store));
    EXPECT_TRUE(store.options.bBestSolution);
    EXPECT_EQ(store.options.nMaxNCMonth, 10);
    EXPECT_NE(Count(db(), best), 0);
}

// kLastMessage is added to the list like any other line and sets bfrmSOLastMesRec. Once the list
// holds kProgressListBound lines, the next line clears it and leaves only kListClearedLine,
// selected at index 0.
TEST_F(frmSchedulingOptionsTest, TheProgressListCarriesOutTheLogsRules) {
    ASSERT_TRUE(openWindow());
    auto* list = control<QComboBox>("cboProgress");
    win->ShowProgress("Loading Database");
    EXPECT_EQ(list->currentText(), "Loading Database");
    win->ShowProgress(std::string(kLastMessage));
    EXPECT_TRUE(win->bfrmSOLastMesRec);
    EXPECT_EQ(list->count(), 2);
    QStringList filler;
    // Fills the list with numbered lines up to the bound.
    for (int i = list->count(); i < kProgressListBound; ++i) filler << QString::number(i);
    list->addItems(filler);
    ASSERT_EQ(list->count(), kProgressListBound);
    win->ShowProgress("one line too many");
    EXPECT_EQ(progress(), std::vector<std::string>{std::string(kListClearedLine)});
    EXPECT_EQ(list->currentIndex(), 0);
}

// From the 15 March fixture the run takes the offered April. It opens the review, hides this
// window and leaves the window loaded.
TEST_F(frmSchedulingOptionsTest, ARunOpensTheReviewAndHidesTheWindow) {
    scriptedRun(true, {"Start elapsed Time", "schedule created"});
    ASSERT_TRUE(openWindow());
    click("cmdEnter");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(store.nWorkMonth, 4);
    EXPECT_EQ(sc.session.nMonthScheduleState, kMonthOffered);
    EXPECT_TRUE(win->bfrmSOLastMesRec);
    EXPECT_EQ(progress().back(), "schedule created");
    ASSERT_TRUE(loaded("frmAcceptSchedule"));
    EXPECT_TRUE(host.widget("frmAcceptSchedule")->isVisible());
    EXPECT_TRUE(loaded("frmSchedulingOptions"));
    EXPECT_TRUE(win->isHidden());

    // Coming back while the review holds the schedule: Cancel shows the review again.
    questions.setNextAnswer(Questions::Cancel);
    // Activating this window while the review holds a schedule raises the question. With Cancel,
    // the review stays loaded.
    activate(win);
    ASSERT_EQ(messages(), std::vector<std::string>{"Activating \"Create Schedule\" will delete the schedule created."});
    EXPECT_EQ(questions.shown()[0].title, "Veltrano");
    EXPECT_TRUE(loaded("frmAcceptSchedule"));
    // OK drops it.
    questions.clear();
    // The review is activated first and then this window again. With no answer scripted, the
    // question appears once more and the review is dropped.
    activate(host.widget("frmAcceptSchedule"));
    activate(win);
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_FALSE(loaded("frmAcceptSchedule"));
}

// This test uses the real generator rather than a scripted run. With the group(3) setup it
// schedules the offered April for review without raising any question.
TEST_F(frmSchedulingOptionsTest, TheGeneratorSchedulesTheOfferedMonthForReview) {
    group(3);
    ASSERT_TRUE(openWindow());
    click("cmdEnter");
    EXPECT_TRUE(messages().empty());
    ASSERT_TRUE(loaded("frmAcceptSchedule"));
    EXPECT_TRUE(win->isHidden());
    EXPECT_TRUE(win->bfrmSOLastMesRec);
    const auto lines = progress();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Start elapsed Time"), lines.end());
    // rfind with position 0 only matches at the start, so this checks that the last line begins
    // with the text.
    EXPECT_EQ(lines.back().rfind("4/2010 schedule created successfully.", 0), 0u) << lines.back();
    // One night call on each of April's 30 days, in the one month session the windows share.
    EXPECT_EQ(sc.session.run.nNewAssignmentCount, 30);
}

// Each call type now needs two people, which the one-person group(1) setup cannot fill, so the run
// offers a partial schedule. Answering No leaves no review and keeps the window shown with the
// run's lines.
TEST_F(frmSchedulingOptionsTest, ARefusedPartialScheduleLeavesTheWindowOpen) {
    group(1);
    ASSERT_TRUE(ExecSql(db(), "UPDATE CallTypeData SET CWNumP = 2, CWMinNumP = 2"));
    ASSERT_TRUE(openWindow());
    questions.setNextAnswer(Questions::No);
    click("cmdEnter");
    ASSERT_EQ(messages(), std::vector<std::string>{"ACCEPT PARTIAL SCHEDULE?"});
    EXPECT_FALSE(loaded("frmAcceptSchedule"));
    EXPECT_TRUE(win->isVisible());
    EXPECT_GT(progress().size(), 3u);
}

// Two refused runs on the same window. The list is not cleared between runs, and no message is
// shown.
TEST_F(frmSchedulingOptionsTest, ARefusedRunLeavesTheWindowWithTheRunsLines) {
    scriptedRun(false, {"Start elapsed Time", "COMPLETE SCHEDULE IMPOSSIBLE"});
    ASSERT_TRUE(openWindow());
    click("cmdEnter");
    click("cmdEnter");
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(loaded("frmAcceptSchedule"));
    EXPECT_TRUE(win->isVisible());
    // Both runs' lines stay in the list.
    EXPECT_EQ(progress(),
              (std::vector<std::string>{"SCHEDULING PROGRESS", "Start elapsed Time", "COMPLETE SCHEDULE IMPOSSIBLE",
                                        "Start elapsed Time", "COMPLETE SCHEDULE IMPOSSIBLE"}));
    EXPECT_TRUE(messages().empty());
}

// duringRun is called while the run is in progress. The click, arrow key and Escape made then are
// all discarded: there is still one run, the month is unchanged and the window stays loaded.
TEST_F(frmSchedulingOptionsTest, InputDuringARunIsThrownAway) {
    scriptedRun(false);
    ASSERT_TRUE(openWindow());
    auto* months = control<QComboBox>("cboMonth");
    const int month = months->currentIndex();
    duringRun = [this, months] {
        EXPECT_TRUE(win->running());
        QTest::mouseClick(control<QPushButton>("cmdEnter"), Qt::LeftButton);
        months->setFocus();
        QTest::keyClick(months, Qt::Key_Down);
        QTest::keyClick(win, Qt::Key_Escape);
    };
    click("cmdEnter");
    duringRun = nullptr;
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(months->currentIndex(), month);
    EXPECT_TRUE(loaded("frmSchedulingOptions"));
    // After the run the window takes input again.
    QTest::keyClick(months, Qt::Key_Down);
    EXPECT_EQ(months->currentIndex(), month + 1);
}

// With Call dropped, Enter reports the store error titled "Veltrano" and the window stays. With
// GeneralData dropped as well, Exit fails to store the options, shows a second message and does
// not close the window.
TEST_F(frmSchedulingOptionsTest, AStoreErrorIsReportedAndTheWindowStays) {
    ASSERT_TRUE(openWindow());
    ASSERT_TRUE(ExecSql(db(), "DROP TABLE Call"));
    selectMonth(2010, 6);
    click("cmdEnter");
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].title, "Veltrano");
    EXPECT_TRUE(loaded("frmSchedulingOptions"));
    ASSERT_TRUE(ExecSql(db(), "DROP TABLE GeneralData"));
    click("cmdExit");
    EXPECT_EQ(questions.shown().size(), 2u);
    EXPECT_TRUE(loaded("frmSchedulingOptions"));
}

}  // namespace
}  // namespace veltrano::test
