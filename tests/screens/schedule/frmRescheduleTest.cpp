// The rescheduling and editing calendar, offscreen on fixture databases with "today" fixed on
// 15 March 2010: what it shows at load, its buttons, its activation and stamp test, the run it
// starts and how it goes.

#include <stdexcept>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "screens/schedule/RescheduleFixture.h"
#include "store/requests/RequestGrid.h"

namespace veltrano::test {
namespace {

using frmRescheduleTest = RescheduleTest;

TEST_F(frmRescheduleTest, ReschedulingTheCurrentMonthKeepsTheDaysBeforeToday) {
    people();
    acceptedMarch();
    ASSERT_TRUE(openReschedule());
    EXPECT_EQ(rs->windowTitle(), "RESCHEDULE");
    EXPECT_EQ(rs->lblMoYe->text(), "MARCH   2010");
    EXPECT_EQ(rs->cboEdata1->currentText(), "P1");
    EXPECT_EQ(rs->cboEdata2->currentText().toStdString(), store.sRequestKindNames(store.nRequestKindCount));
    EXPECT_FALSE(win->isVisible());  // the create-schedule window hides at the first activation
    for (int d = 1; d <= 31; ++d) {
        SCOPED_TRACE(d);
        const bool before = d < 15;
        EXPECT_EQ(button(d)->isEnabled(), !before);
        // P1's accepted nights show on the days before today only.
        EXPECT_EQ(captionHas(d, "NIGHT"), before && (d - 1) % 3 == 0);
        EXPECT_EQ(cell(d).checked, before && (d - 1) % 3 == 0);
        if (before && (d - 1) % 3 != 0) {
            EXPECT_EQ(cell(d).backColor, kCellOlive);
        }
    }
    EXPECT_FALSE(rs->cmdAddPriorSchedule->isHidden());
    EXPECT_EQ(rs->cmdReschedule->text(), "RESCHEDULE");
    EXPECT_EQ(rs->cmdCancelReschedule->toolTip(), "Exit wihout entering");
}

TEST_F(frmRescheduleTest, AddPriorScheduleAndClearToUneditedSchedule) {
    people(true);
    acceptedMarch();
    store.generalSettings.nDayAndNight = 1;
    InitRequestKinds(store);
    ASSERT_TRUE(openReschedule());
    const int a = store.nRequestKindCount;
    EXPECT_EQ(entryTypes().size(), static_cast<std::size_t>(a + 1));
    // A change that ADD PRIOR SCHEDULE discards.
    rs->cboEdata2->setCurrentIndex(0);
    clickCell(20);
    EXPECT_TRUE(cell(20).checked);
    for (int press = 0; press < 2; ++press) QTest::mouseClick(rs->cmdAddPriorSchedule, Qt::LeftButton);
    std::vector<std::string> types = entryTypes();
    EXPECT_EQ(std::count(types.begin(), types.end(), "Add subset call"), 1);
    EXPECT_EQ(rs->cboEdata2->currentIndex(), 0);
    EXPECT_FALSE(cell(20).checked);
    rs->cboEdata2->setCurrentIndex(a - 1);
    // The whole accepted month now shows, today and later included.
    for (int d : {1, 16, 31}) EXPECT_TRUE(captionHas(d, "NIGHT")) << d;
    QTest::mouseClick(rs->cmdClearToLastSchedule, Qt::LeftButton);
    types = entryTypes();
    EXPECT_EQ(types.size(), static_cast<std::size_t>(a + 1));
    EXPECT_EQ(types[static_cast<std::size_t>(a - 1)], "ASSIGN NIGHT CALL");
    EXPECT_EQ(types[static_cast<std::size_t>(a)], "ASSIGN DAY WORK");
    EXPECT_EQ(rs->cboEdata2->currentIndex(), a - 1);
    EXPECT_TRUE(captionHas(1, "NIGHT"));
    EXPECT_FALSE(captionHas(16, "NIGHT"));
}

TEST_F(frmRescheduleTest, ReturningFromTheReviewAsksAndAForeignReloadClosesTheWindow) {
    people();
    acceptedMarch();
    ASSERT_TRUE(openReschedule());
    scriptedRun(true);
    QTest::mouseClick(rs->cmdReschedule, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    ASSERT_TRUE(loaded("frmAcceptSchedule"));
    EXPECT_FALSE(win->isVisible());
    // Cancel brings the review back.
    questions.setNextAnswer(Questions::Cancel);
    activate(rs);
    EXPECT_EQ(messages(), std::vector<std::string>{"Activating \"Reschedule\" will delete the schedule created."});
    EXPECT_TRUE(loaded("frmAcceptSchedule"));
    EXPECT_TRUE(loaded("frmReschedule"));
    // OK drops the result and keeps the calendar.
    questions.setNextAnswer(Questions::Ok);
    activate(rs);
    EXPECT_FALSE(loaded("frmAcceptSchedule"));
    EXPECT_TRUE(loaded("frmReschedule"));
    EXPECT_EQ(sc.session.nMonthScheduleState, -1);
    // Someone else reloads the grid: the next activation closes the window without a word.
    questions.clear();
    activate(win);
    ASSERT_TRUE(LoadRequestGrid(store, kEntryGrid, kNotReschedulingOrEditing));
    activate(rs);
    EXPECT_FALSE(loaded("frmReschedule"));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(sc.session.nMonthScheduleState, 0);
}

TEST_F(frmRescheduleTest, AFailedRunClosesTheWindowAndLeavesTheRunsLines) {
    people();
    acceptedMarch();
    ASSERT_TRUE(openReschedule());
    scriptedRun(false, {"Start elapsed Time", "NO SOLUTION"});
    QTest::mouseClick(rs->cmdReschedule, Qt::LeftButton);
    EXPECT_FALSE(loaded("frmReschedule"));
    EXPECT_FALSE(loaded("frmAcceptSchedule"));
    EXPECT_TRUE(win->isVisible());
    const auto lines = progress();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "NO SOLUTION"), lines.end());
    EXPECT_EQ(sc.session.nMonthScheduleState, 0);
}

// A rescheduling run that stops on a fault of the program is reported and the program goes on.
TEST_F(frmRescheduleTest, ARunThatThrowsIsReportedAndTheProgramGoesOn) {
    people();
    acceptedMarch();
    ASSERT_TRUE(openReschedule());
    sc.startScheduling = [](MonthSession&, Questions&) -> Result<bool> { throw std::out_of_range("spacing"); };
    QTest::mouseClick(rs->cmdReschedule, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !questions.shown().empty(); }));
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_NE(questions.shown()[0].text.find("The schedule generator stopped on an internal error ("), std::string::npos)
        << questions.shown()[0].text;
    EXPECT_FALSE(loaded("frmAcceptSchedule"));
    EXPECT_EQ(sc.session.run.nNewAssignmentCount, 0);
}

TEST_F(frmRescheduleTest, CancelShowsTheCreateWindowAgainAndStoresNothing) {
    people();
    acceptedMarch();
    const auto requests = Count(db(), "SELECT count(*) FROM ReqAssnTbl");
    ASSERT_TRUE(openReschedule());
    rs->cboEdata2->setCurrentIndex(0);
    clickCell(20);
    QTest::mouseClick(rs->cmdCancelReschedule, Qt::LeftButton);
    EXPECT_FALSE(loaded("frmReschedule"));
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(Count(db(), "SELECT count(*) FROM ReqAssnTbl"), requests);
    EXPECT_EQ(sc.session.nMonthScheduleState, 0);
}

TEST_F(frmRescheduleTest, TheCellFontKeepsFourLinesInACell) {
    people();
    acceptedMarch();
    ASSERT_TRUE(openReschedule());
    QPushButton* pattern = rs->cells->chkCalendar[7];
    // Lines of the cell's font that fit the cell, as the fitting counts them.
    auto lines = [pattern](const QFont& f) {
        return (pattern->height() * kTwipsPerPixel - 60) / (QFontMetrics(f).height() * kTwipsPerPixel);
    };
    for (int height : {900, 600, 300}) {
        SCOPED_TRACE(height);
        rs->resize(rs->width(), height);
        QApplication::processEvents();
        const QFont f = pattern->font();
        EXPECT_GE(f.pointSizeF(), 2);
        if (f.pointSizeF() > 2) {
            EXPECT_GE(lines(f), 4);
        }
        // The font is not made smaller than the cell needs: one point more would not fit four
        // lines, or it is the size the window's re-layout chose.
        QFont bigger = f;
        bigger.setPointSizeF(f.pointSizeF() + 1);
        EXPECT_TRUE(lines(bigger) < 4 || f.pointSizeF() >= 7) << f.pointSizeF();
        // Every cell shares the fitted font.
        EXPECT_EQ(rs->cells->chkCalendar[48]->font(), f);
    }
}

TEST_F(frmRescheduleTest, EditingOpensEveryDayAndCancelPutsTheActiveFlagsBack) {
    people();
    acceptedMarch();
    // P3 took no part in March: the edit with the set at creation leaves P3 out.
    ASSERT_TRUE(InsertStatRow(db(), {.table = "MonthStat", .key = 1, .personId = 1, .year = 2010, .month = 3}));
    ASSERT_TRUE(InsertStatRow(db(), {.table = "MonthStat", .key = 1, .personId = 2, .year = 2010, .month = 3}));
    auto flags = [this] {
        return std::to_string(Count(db(), "SELECT sum(PActive) FROM PeopleData")) + "/" +
               std::to_string(Count(db(), "SELECT sum(CWActive) FROM CallTypeData")) + "/" +
               std::to_string(Count(db(), "SELECT count(*) FROM GeneralData WHERE LocationID IN (5, 6)"));
    };
    const std::string before = flags();
    ASSERT_TRUE(openEdit(true));
    EXPECT_EQ(rs->windowTitle(), "EDIT SCHEDULE");
    EXPECT_EQ(rs->cmdReschedule->text(), "ENTER CHANGES");
    EXPECT_EQ(rs->cmdCancelReschedule->text(), "CANCEL EDIT");
    EXPECT_TRUE(rs->cmdAddPriorSchedule->isHidden());
    EXPECT_EQ(rs->cboEdata1->count(), 2);
    EXPECT_NE(flags(), before);
    for (int d : {1, 14, 15, 31}) {
        EXPECT_TRUE(button(d)->isEnabled()) << d;
        EXPECT_EQ(captionHas(d, "NIGHT"), (d - 1) % 3 == 0) << d;
    }
    QTest::mouseClick(rs->cmdCancelReschedule, Qt::LeftButton);
    EXPECT_FALSE(loaded("frmReschedule"));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(flags(), before);
    EXPECT_EQ(sc.session.nEditMode, 0);
}

TEST_F(frmRescheduleTest, AFailedLoadIsShownAndPutsTheActiveFlagsBack) {
    people();
    acceptedMarch();
    ASSERT_TRUE(InsertStatRow(db(), {.table = "MonthStat", .key = 1, .personId = 1, .year = 2010, .month = 3}));
    const auto active = Count(db(), "SELECT sum(PActive) FROM PeopleData");
    ASSERT_TRUE(ExecSql(db(), "DROP TABLE ReqAssnTbl"));
    EXPECT_TRUE(forms.ShowForm("frmVT00_Menu", 0));
    EXPECT_TRUE(forms.ShowForm("frmEditSchedule", 0));
    auto* selector = host.loaded<frmEditSchedule>("frmEditSchedule");
    ASSERT_TRUE(selector);
    selector->cboYear->setCurrentIndex(selector->cboYear->findText(" 2010"));
    selector->cboMonth->setCurrentIndex(2);
    QTest::mouseClick(selector->cmdEditSchedule, Qt::LeftButton);
    // The failed load's message is the last thing the press does.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !questions.shown().empty(); }));
    EXPECT_FALSE(loaded("frmReschedule"));
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].title, "Veltrano");
    EXPECT_EQ(Count(db(), "SELECT sum(PActive) FROM PeopleData"), active);
    EXPECT_EQ(Count(db(), "SELECT count(*) FROM GeneralData WHERE LocationID IN (5, 6)"), 0);
    EXPECT_EQ(sc.session.nEditMode, 0);
}

TEST_F(frmRescheduleTest, EnterChangesAfterAPickOpensTheReviewWithoutAQuestion) {
    people();
    acceptedMarch();
    ASSERT_TRUE(openEdit(true));
    // P1's 2 March is free; the window opens on "Assign specific call". The real picker, answered
    // as the user answers it once it is up.
    ASSERT_FALSE(captionHas(2, "NIGHT"));
    QTimer::singleShot(0, [this] {
        auto* picker = host.loaded<frmCallType>("frmCallType");
        ASSERT_TRUE(picker);
        ASSERT_FALSE(picker->optCallType.empty());
        picker->optCallType[0]->click();
        picker->findChild<QPushButton*>("cmdOK")->click();
    });
    clickCell(2);
    EXPECT_TRUE(captionHas(2, "NIGHT"));
    // On the desktop the closed picker leaves the calendar inactive, and the press on ENTER
    // CHANGES asks the window system to activate it: an activation that arrives only after the
    // click has opened the review.
    rs->activateWindow();
    QTest::mouseClick(rs->cmdReschedule, Qt::LeftButton);
    ASSERT_TRUE(loaded("frmAcceptSchedule"));
    QWidget* review = host.widget("frmAcceptSchedule");
    // Every activation still owed by the window system arrives.
    EXPECT_TRUE(QTest::qWaitFor([review] { return review->isActiveWindow(); }));
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(loaded("frmAcceptSchedule"));

    // The scheduler comes back to the calendar: now the question is asked.
    questions.setNextAnswer(Questions::Cancel);
    activate(rs);
    EXPECT_EQ(messages(), std::vector<std::string>{"Activating \"Edit Schedule\" will delete the schedule created."});
    EXPECT_TRUE(loaded("frmAcceptSchedule"));
}

}  // namespace
}  // namespace veltrano::test
