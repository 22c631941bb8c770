// The rescheduling calendar end to end: entries on the calendar as the scheduler clicks them, the
// week vacation across today, and the generator's run or the edit preparation through the review
// window to the stored month.

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>

#include "common/Questions.h"
#include "screens/schedule/frmCallType.h"

#include "screens/schedule/RescheduleFixture.h"
#include "shell/AppState.h"
#include "shell/QtFormHost.h"
#include "store/DataStore.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/Settings.h"

namespace veltrano::test {
namespace {

using RescheduleRunTest = RescheduleTest;

TEST_F(RescheduleRunTest, AWeekVacationReachingBeforeTodayLeavesThoseDaysAlone) {
    people();
    acceptedMarch();
    // Vacations go by the week with weekend days included, so one click covers Sunday to Saturday.
    store.generalSettings.nVacationByWeeks = 1;
    store.generalSettings.nWeekendVacation = 1;
    ASSERT_TRUE(openReschedule());
    entryType(3);  // "Vacation"
    // The entries of the 13th and 14th are kept to show that the click leaves them unchanged.
    const std::string before13 = cell(13).sCellEntries, before14 = cell(14).sCellEntries;
    clickCell(17);  // Wednesday: the week runs from Sunday the 14th to Saturday the 20th
    // The 15th to the 20th, from today on, take the vacation code 4 and are checked.
    for (int d = 15; d <= 20; ++d) {
        EXPECT_TRUE(cell(d).checked) << d;
        EXPECT_EQ(RequestCell::Code(cell(d).sCellEntries), 4) << d;
    }
    // The 14th, in the week but before today, is neither changed nor checked; the 13th lies
    // outside the week.
    EXPECT_EQ(cell(14).sCellEntries, before14);
    EXPECT_EQ(cell(13).sCellEntries, before13);
    EXPECT_FALSE(cell(14).checked);
}

TEST_F(RescheduleRunTest, AnAssignmentPickedForADayIsMarkedAsTheSchedulers) {
    people();
    acceptedMarch();
    ASSERT_TRUE(openReschedule());
    // The picker answers NIGHT (1) for any day it is asked about.
    picks(1);
    clickCell(18);
    EXPECT_TRUE(cell(18).checked);
    EXPECT_TRUE(captionHas(18, "NIGHT"));
    // windowDay turns the calendar cell into the day index the store's grids use; the pick sets
    // the scheduler's own assignment flag there.
    const int day = rs->calendar().windowDay(cellOf(18));
    EXPECT_EQ(store.bUserNightAssign(day, 1), 1);
    // The leave step takes it into the grid.
    rs->cmdForwardPerson->click();
    // After the leave step the entry grid holds the NIGHT assignment as 1001.
    EXPECT_EQ(RequestCell::NightAssign(store.sEntryGrid(day, 1)), 1001);
    // A pick that is cancelled leaves the day as it was.
    picks(0);
    clickCell(19);
    EXPECT_FALSE(cell(19).checked);
    EXPECT_FALSE(captionHas(19, "NIGHT"));
}

TEST_F(RescheduleRunTest, TheCallTypePickerAddsASubsetCallBesideTheNightCall) {
    people(true);
    acceptedMarch();
    // Today's active set; BACKUP being a subset type puts "Add subset call" last in the entry
    // list.
    ASSERT_TRUE(openEdit(false));
    const auto types = entryTypes();
    ASSERT_EQ(types.back(), "Add subset call");
    entryType(static_cast<int>(types.size()) - 1);
    int offered = 0;
    // The click on the cell opens the picker and waits in it, so a zero-delay timer answers it
    // from inside that wait: it records the options offered, picks the first and confirms.
    QTimer::singleShot(0, [this, &offered] {
        auto* picker = host.loaded<frmCallType>("frmCallType");
        ASSERT_TRUE(picker);
        offered = picker->nOptionCount;
        picker->optCallType[0]->click();
        picker->cmdOK->click();
    });
    clickCell(16);  // P1's accepted NIGHT
    // One option was offered, and the picker closed after OK.
    EXPECT_EQ(offered, 1);
    EXPECT_FALSE(loaded("frmCallType"));
    // The subset call joins the night call in the caption without checking the cell.
    EXPECT_TRUE(captionHas(16, "NIGHT / BACKUP"));
    EXPECT_FALSE(cell(16).checked);
    EXPECT_TRUE(loaded("frmReschedule"));
}

TEST_F(RescheduleRunTest, RescheduleReviewAndAcceptOnAKeyedDatabase) {
    // The database file is keyed, not a plain SQLite file, and the windows use it from here on.
    ASSERT_TRUE(keyedDatabase());
    people();
    acceptedMarch();
    realReview();
    ASSERT_TRUE(openReschedule());
    // P1 asks for no call on the 20th; the accepted days before today stay as they are.
    entryType(0);
    clickCell(20);
    // Reschedule opens the real review, keeps the rescheduling window loaded and hides the
    // create-schedule window.
    QTest::mouseClick(rs->cmdReschedule, Qt::LeftButton);
    auto* review = host.loaded<frmAcceptSchedule>("frmAcceptSchedule");
    ASSERT_TRUE(review);
    EXPECT_TRUE(loaded("frmReschedule"));
    EXPECT_FALSE(win->isVisible());
    activate(review);
    QTest::mouseClick(review->cmdAcceptOnly, Qt::LeftButton);
    EXPECT_FALSE(loaded("frmAcceptSchedule"));
    EXPECT_FALSE(loaded("frmReschedule"));
    const std::string march = "CallDate BETWEEN '2010-03-01' AND '2010-03-31'";
    // The accepted month remains as 31 rows marked DataValid 0 beside the 31 new valid rows.
    EXPECT_EQ(Count(db(), "SELECT count(*) FROM Call WHERE DataValid = 0 AND " + march), 31);
    EXPECT_EQ(Count(db(), "SELECT count(*) FROM Call WHERE DataValid = 1 AND " + march), 31);
    // The days before today are kept, and P1 is free on the 20th.
    EXPECT_EQ(Count(db(), "SELECT count(*) FROM Call WHERE DataValid = 1 AND CallDate < '2010-03-15' AND PersonID = "
                          "((CAST(substr(CallDate, 9, 2) AS INTEGER) - 1) % 3) + 1"),
              14);
    EXPECT_EQ(Count(db(), "SELECT count(*) FROM Call WHERE DataValid = 1 AND CallDate = '2010-03-20' AND PersonID = 1"),
              0);
    // Only what the scheduler set became a request: the request, no accepted assignment.
    EXPECT_EQ(Count(db(), "SELECT count(*) FROM ReqAssnTbl WHERE DateRA = '2010-03-20' AND PersonID = 1 AND "
                          "CAST(trim(substr(ReqAssn, 1, 4)) AS INTEGER) = 1"),
              1);
    // No row holds anything in the assignment part, characters 5 to 12, so the accepted days did
    // not become stored assignments.
    EXPECT_EQ(Count(db(), "SELECT count(*) FROM ReqAssnTbl WHERE trim(substr(ReqAssn, 5, 8)) <> ''"), 0);
    // The session's schedule state is back to 0 after accepting.
    EXPECT_EQ(sc.session.nMonthScheduleState, 0);
}

TEST_F(RescheduleRunTest, AnEditIsReviewedWithoutViolationsAndAccepted) {
    people();
    acceptedMarch();
    realReview();
    ASSERT_TRUE(openEdit(false));
    // Rescheduling an unchanged edit goes straight to the review.
    QTest::mouseClick(rs->cmdReschedule, Qt::LeftButton);
    auto* review = host.loaded<frmAcceptSchedule>("frmAcceptSchedule");
    ASSERT_TRUE(review);
    // The unchanged rotation gives no violations.
    EXPECT_EQ(sc.session.run.nViolationCount(), 0);
    activate(review);
    QTest::mouseClick(review->cmdAcceptOnly, Qt::LeftButton);
    EXPECT_FALSE(loaded("frmReschedule"));
    const std::string march = "CallDate BETWEEN '2010-03-01' AND '2010-03-31'";
    // All 31 valid rows still follow the rotation, and the edit mode is cleared.
    EXPECT_EQ(Count(db(), "SELECT count(*) FROM Call WHERE DataValid = 1 AND " + march), 31);
    EXPECT_EQ(Count(db(), "SELECT count(*) FROM Call WHERE DataValid = 1 AND " + march +
                              " AND PersonID = ((CAST(substr(CallDate, 9, 2) AS INTEGER) - 1) % 3) + 1"),
              31);
    EXPECT_EQ(sc.session.nEditMode, 0);
}

TEST_F(RescheduleRunTest, AnEditWithTheSetAtCreationIsAcceptedAndTheFlagsComeBack) {
    people();
    acceptedMarch();
    // P3 has left since March; P1 and P2 took part in it.
    ASSERT_TRUE(ExecSql(db(), "UPDATE PeopleData SET PActive = 0 WHERE PersonID = 3"));
    for (int p = 1; p <= 2; ++p)
        ASSERT_TRUE(InsertStatRow(db(), {.table = "MonthStat", .key = 1, .personId = p, .year = 2010, .month = 3}));
    // Snapshot of the active people, the active call types and the GeneralData rows at LocationIDs
    // 5 and 6; the edit with the creation set must leave all three as they were.
    auto flags = [this] {
        return std::to_string(Count(db(), "SELECT sum(PActive) FROM PeopleData")) + "/" +
               std::to_string(Count(db(), "SELECT sum(CWActive) FROM CallTypeData")) + "/" +
               std::to_string(Count(db(), "SELECT count(*) FROM GeneralData WHERE LocationID IN (5, 6)"));
    };
    const std::string before = flags();
    realReview();
    ASSERT_TRUE(openEdit(true));
    // The person list holds two people; P3 is not among them.
    EXPECT_EQ(rs->cboEdata1->count(), 2);
    // P1 gives up the 16th.
    entryType(1);  // "No assignment"
    clickCell(16);
    QTest::mouseClick(rs->cmdReschedule, Qt::LeftButton);
    auto* review = host.loaded<frmAcceptSchedule>("frmAcceptSchedule");
    ASSERT_TRUE(review);
    activate(review);
    QTest::mouseClick(review->cmdAcceptOnly, Qt::LeftButton);
    EXPECT_FALSE(loaded("frmAcceptSchedule"));
    EXPECT_FALSE(loaded("frmReschedule"));
    EXPECT_EQ(flags(), before);
    // The creation-set switch is cleared after the accept.
    EXPECT_EQ(app.bUseCreationActiveSet, 0);
    EXPECT_EQ(Count(db(), "SELECT count(*) FROM Call WHERE DataValid = 1 AND CallDate = '2010-03-16' AND PersonID = 1"),
              0);
    // P1's accepted 16th is gone, and a code 2 request (No assignment) stands in its place.
    EXPECT_EQ(Count(db(), "SELECT count(*) FROM ReqAssnTbl WHERE DateRA = '2010-03-16' AND PersonID = 1 AND "
                          "CAST(trim(substr(ReqAssn, 1, 4)) AS INTEGER) = 2"),
              1);
}

TEST_F(RescheduleRunTest, RejectingTheReviewReturnsToTheCalendarWithItsEdits) {
    people();
    acceptedMarch();
    realReview();
    ASSERT_TRUE(openEdit(false));
    entryType(0);
    clickCell(20);
    QTest::mouseClick(rs->cmdReschedule, Qt::LeftButton);
    auto* review = host.loaded<frmAcceptSchedule>("frmAcceptSchedule");
    ASSERT_TRUE(review);
    activate(review);
    // Cleared so that any message raised by the reject would show up in messages().
    questions.clear();
    QTest::mouseClick(review->cmdReject, Qt::LeftButton);
    EXPECT_FALSE(loaded("frmAcceptSchedule"));
    ASSERT_TRUE(loaded("frmReschedule"));
    activate(rs);
    EXPECT_TRUE(loaded("frmReschedule"));
    EXPECT_TRUE(messages().empty());
    // The calendar keeps the edit on the 20th, and the session is still in edit mode 1.
    EXPECT_TRUE(cell(20).checked);
    EXPECT_EQ(sc.session.nEditMode, 1);
}

TEST_F(RescheduleRunTest, TheReviewShowsTheGroupAndPeopleWithMarkupAsTheyStand) {
    people();
    acceptedMarch();
    // The names and the group name hold markup and a quote; every label of the review must show
    // them as plain text.
    ASSERT_TRUE(ExecSql(db(), "UPDATE PeopleData SET Person = '<b>Bold</b> Bob' WHERE PersonID = 1"));
    ASSERT_TRUE(ExecSql(db(), "UPDATE PeopleData SET Person = 'O''Brien <script>alert(1)</script>' WHERE PersonID = 2"));
    store.generalSettings.sGroupName = "St. Mary's & <i>Partners</i> Clinic";
    realReview();
    ASSERT_TRUE(openEdit(false));
    QTest::mouseClick(rs->cmdReschedule, Qt::LeftButton);
    auto* review = host.loaded<frmAcceptSchedule>("frmAcceptSchedule");
    ASSERT_TRUE(review);
    activate(review);
    auto* title = review->findChild<QLabel*>("Label1");
    ASSERT_TRUE(title);
    // The title shows the group name literally, followed by two blanks and VELTRANO.
    EXPECT_EQ(title->text(), "St. Mary's & <i>Partners</i> Clinic  VELTRANO");
    // Collects the text of every label, text box, list, combo box and button in the review to
    // search it for the names.
    QString shown;
    for (QLabel* l : review->findChildren<QLabel*>()) {
        EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->objectName().toStdString();
        shown += l->text() + "\n";
    }
    for (QPlainTextEdit* e : review->findChildren<QPlainTextEdit*>()) shown += e->toPlainText() + "\n";
    for (QListWidget* l : review->findChildren<QListWidget*>())
        for (int i = 0; i < l->count(); ++i) shown += l->item(i)->text() + "\n";
    for (QComboBox* c : review->findChildren<QComboBox*>())
        for (int i = 0; i < c->count(); ++i) shown += c->itemText(i) + "\n";
    for (QAbstractButton* b : review->findChildren<QAbstractButton*>()) shown += b->text() + "\n";
    EXPECT_TRUE(shown.contains("<b>Bold</b> Bob")) << shown.toStdString();
    // The calendar cells shorten names to their width; what they show is shown literally.
    EXPECT_TRUE(shown.contains("O'Brien <script>alert")) << shown.toStdString();
}

}  // namespace
}  // namespace veltrano::test
