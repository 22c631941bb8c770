// The review window offscreen over schedules the real generator made: what it shows, its font,
// page and violation controls, rejecting and coming back, the next solution, and accepting.

#include <QComboBox>

#include "screens/schedule/ReviewFixture.h"
#include "support/BoxColumns.h"
#include "support/LetteredName.h"

namespace veltrano::test {
namespace {

using frmAcceptScheduleTest = ReviewTest;

// The lines of a day box.
QStringList Lines(frmAcceptSchedule* r, int box) {
    return r->Text1[static_cast<std::size_t>(box)]->toPlainText().split('\n', Qt::SkipEmptyParts);
}

TEST_F(frmAcceptScheduleTest, ARunOpensTheMonthAndRejectStoresNothing) {
    group(3);
    frmAcceptSchedule* r = runMonth(2010, 3);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->windowTitle().toStdString(), "VIEW SCHEDULE    new schedule March 2010");
    EXPECT_EQ(text(r, "Label2"), "MARCH   2010");
    EXPECT_EQ(text(r, "Label4(0)"), "SUNDAY");
    EXPECT_EQ(r->nfrmAcceptFMonth(), 3);
    EXPECT_EQ(r->nfrmAcceptFYear(), 2010);
    EXPECT_EQ(LoadedReview(host), static_cast<ScheduleUnderReview*>(r));
    // March 2010 begins on a Monday: box 0 stays empty, the 31st is in box 31. Today is the
    // 15th: the days before it have no rows.
    EXPECT_TRUE(Lines(r, 0).isEmpty());
    EXPECT_EQ(Lines(r, 1), QStringList{"  1"});
    const QStringList today = Lines(r, 15);
    ASSERT_EQ(today.size(), 2);
    EXPECT_EQ(today[0], "  15");
    EXPECT_TRUE(today[1].startsWith("NIGHT  P")) << today[1].toStdString();
    EXPECT_EQ(Lines(r, 31).value(0), "  31");
    EXPECT_TRUE(Lines(r, 32).isEmpty());
    EXPECT_EQ(text(r, "lblNextSolution"), "Solution " + std::to_string(sc.session.lasting.nStartPerson) + " of 3");
    EXPECT_EQ(text(r, "lblRuleViolations"), "0 Violations");
    EXPECT_EQ(text(r, "lblPage"), "Page 1 of 1");
    EXPECT_EQ(text(r, "txtViolations"), "NO RULE VIOLATIONS");
    EXPECT_TRUE(in(r, "txtViolations")->isHidden());
    EXPECT_TRUE(win->isHidden());

    press(in<QPushButton>(r, "cmdReject"));
    EXPECT_FALSE(loaded("frmAcceptSchedule"));
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(rows("Call"), 0);
    EXPECT_EQ(rows("MonthStat"), 0);
    EXPECT_EQ(rows("CallStat"), 0);
}

// The violation list lines up the day, the person and the call type in columns: named right to
// left, the person still comes before the call type.
TEST_F(frmAcceptScheduleTest, RightToLeftNamesKeepTheirColumnsInTheViolationList) {
    group(1);
    EXPECT_TRUE(ExecSql(db(), "UPDATE PeopleData SET Person = 'שרה לוי'"));
    EXPECT_TRUE(ExecSql(db(), "UPDATE CallTypeData SET CTName = 'כונן'"));
    EXPECT_TRUE(InsertRequest(db(), {.date = Ymd{2010, 3, 20}, .personId = 1, .text = "1           "}));
    frmAcceptSchedule* r = runMonth(2010, 3);
    ASSERT_TRUE(r);
    ASSERT_NE(text(r, "txtViolations").find("כונן"), std::string::npos) << text(r, "txtViolations");
    press(in<QPushButton>(r, "cmdToggleViolations"));
    ASSERT_TRUE(r->txtViolations->isVisible());
    EXPECT_TRUE(FieldsLeftToRight(r->txtViolations, {"Day", "20", "שרה לוי", "כונן"})) << text(r, "txtViolations");
}

// A day box lists the call type, then the person, from its left edge, also when both are written
// right to left (the line then holds no left-to-right letter at all).
TEST_F(frmAcceptScheduleTest, RightToLeftCallTypeAndPersonKeepTheirPlacesInTheDayBoxes) {
    group(2);
    EXPECT_TRUE(ExecSql(db(), "UPDATE PeopleData SET Person = 'שרה לוי' WHERE PersonID = 1"));
    EXPECT_TRUE(ExecSql(db(), "UPDATE PeopleData SET Person = 'שרה כהן' WHERE PersonID = 2"));
    EXPECT_TRUE(ExecSql(db(), "UPDATE CallTypeData SET CTName = 'כונן'"));
    frmAcceptSchedule* r = runMonth(2010, 3);
    ASSERT_TRUE(r);
    for (int box : {15, 20, 31}) {
        SCOPED_TRACE(box);
        EXPECT_TRUE(FieldsLeftToRight(r->Text1[static_cast<std::size_t>(box)], {"כונן", "שרה"}));
    }
}

// A long name of CJK letters and joined emoji is cut in the boxes between whole letters at every
// font size: never after a joiner, so no other emoji shows.
TEST_F(frmAcceptScheduleTest, ALongNameIsCutBetweenWholeLettersInTheDayBoxes) {
    group(1);
    const LetteredName name = CjkAndEmojiName();
    EXPECT_TRUE(ExecSql(db(), "UPDATE PeopleData SET Person = '" + name.text.toStdString() + "'"));
    frmAcceptSchedule* r = runMonth(2010, 3);
    ASSERT_TRUE(r);
    for (int i = 0; i < 5; ++i) press(in<QPushButton>(r, "cmdDownFont"));
    for (int size = 2; size <= 12; ++size) {
        ASSERT_EQ(r->Text1[15]->font().pointSize(), size);
        const QStringList lines = Lines(r, 15);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(CutBetweenLetters(lines[1], name)) << size << " points";
        press(in<QPushButton>(r, "cmdUpFont"));
    }
}

TEST_F(frmAcceptScheduleTest, ARejectedRescheduleGoesBackToTheReschedulingWindow) {
    group(3);
    // The month as the rescheduling window hands it over, the window staying loaded behind.
    ASSERT_TRUE(host.loadForm("frmReschedule"));
    frmAcceptSchedule* r = generate(2010, 3, 0, -1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->windowTitle().toStdString(), "VIEW SCHEDULE    rescheduled March 2010");
    EXPECT_EQ(r->nAcceptMode, -1);

    // Coming back from another window puts the review's month and modes back.
    QWidget* other = host.widget("frmReschedule");
    activate(other);
    sc.session.nMonthScheduleState = 0;
    sc.session.nEditMode = 1;
    store.nWorkMonth = 7;
    store.monthGeometry.nDaysInMonth = 0;
    activate(r);
    EXPECT_EQ(sc.session.nMonthScheduleState, -1);
    EXPECT_EQ(sc.session.nEditMode, 0);
    EXPECT_EQ(store.nWorkMonth, 3);
    EXPECT_EQ(store.nWorkYear, 2010);
    EXPECT_EQ(store.monthGeometry.nDaysInMonth, 31);

    ASSERT_TRUE(forms.ShowForm("frmShowStats", 0));
    activate(r);
    press(in<QPushButton>(r, "cmdReject"));
    EXPECT_FALSE(loaded("frmAcceptSchedule"));
    EXPECT_TRUE(host.widget("frmReschedule")->isVisible());
    EXPECT_FALSE(loaded("frmSchedulingOptions"));
    EXPECT_EQ(dualCloses, 1);
    EXPECT_TRUE(loaded("frmShowStats"));
    EXPECT_EQ(rows("Call"), 0);
}

TEST_F(frmAcceptScheduleTest, AnEditedMonthHidesTheSolutionAndViolationControls) {
    group(3);
    frmAcceptSchedule* r = generate(2010, 3, 1, 0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->windowTitle().toStdString(), "VIEW SCHEDULE    edited March 2010");
    for (const char* name : {"cmdNextSolution", "cmdToggleViolations", "lblNextSolution", "lblRuleViolations"})
        EXPECT_TRUE(in(r, name)->isHidden()) << name;
    EXPECT_FALSE(in(r, "cmdNextSolution")->isEnabled());
    EXPECT_FALSE(in(r, "cmdToggleViolations")->isEnabled());
}

TEST_F(frmAcceptScheduleTest, FontPageAndViolationControls) {
    // Four call types a day, so that a large font pages the rows.
    group(6);
    for (int c = 2; c <= 4; ++c) {
        ASSERT_TRUE(InsertCallType(db(), {.ctid = c, .name = "DAY" + std::to_string(c), .night = 0}));
        for (int p = 1; p <= 6; ++p) ASSERT_TRUE(InsertPersonCallType(db(), {.ctid = c, .personId = p}));
    }
    frmAcceptSchedule* r = runMonth(2010, 3);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->nLongestDay, 4);
    auto* down = in<QPushButton>(r, "cmdDownFont");
    auto* up = in<QPushButton>(r, "cmdUpFont");
    // The boxes start at the screen font size (7, "Small Fonts").
    EXPECT_EQ(r->Text1[0]->font().pointSize(), 7);
    EXPECT_EQ(r->Text1[0]->font().family().toStdString(), "Small Fonts");
    press(up);
    EXPECT_EQ(r->Text1[5]->font().pointSize(), 8);
    EXPECT_EQ(r->Text1[5]->font().family().toStdString(), "Arial");
    EXPECT_EQ(text(r, "lblPage"), "PAGE 1 OF " + std::to_string(r->nPageCount));
    press(down);
    EXPECT_EQ(r->Text1[5]->font().family().toStdString(), "Small Fonts");
    EXPECT_EQ(text(r, "lblPage"), "Page 1 OF " + std::to_string(r->nPageCount));
    for (int i = 0; i < 12; ++i) press(up);
    EXPECT_EQ(r->Text1[0]->font().pointSize(), 12);

    // Lower boxes hold fewer rows: the month needs pages.
    r->resize(r->width(), r->height() / 2);
    ASSERT_GE(r->nLinesPerBox, 1);
    ASSERT_LT(r->nLinesPerBox, 4);
    EXPECT_EQ(r->nPageCount, (4 + r->nLinesPerBox - 1) / r->nLinesPerBox);
    EXPECT_EQ(Lines(r, 20).size(), r->nLinesPerBox + 1);
    auto* next = in<QPushButton>(r, "cmdNextPage");
    auto* prior = in<QPushButton>(r, "cmdPriorPage");
    press(next);
    EXPECT_EQ(r->nCurrentPage, 2);
    EXPECT_EQ(text(r, "lblPage"), "Page 2 of " + std::to_string(r->nPageCount));
    EXPECT_EQ(Lines(r, 20).size(), 1 + std::min(r->nLinesPerBox, 4 - r->nLinesPerBox));
    press(prior);
    press(prior);
    EXPECT_EQ(r->nCurrentPage, r->nPageCount);
    // Taller boxes again: the page on show falls back to the last there is.
    r->resize(r->width(), r->height() * 4);
    EXPECT_LE(r->nCurrentPage, r->nPageCount);

    auto* toggle = in<QPushButton>(r, "cmdToggleViolations");
    press(toggle);
    EXPECT_TRUE(r->txtViolations->isVisible());
    EXPECT_EQ(toggle->text(), "Hide violations");
    press(toggle);
    EXPECT_FALSE(r->txtViolations->isVisible());
    EXPECT_EQ(toggle->text(), "Show violations");
}

TEST_F(frmAcceptScheduleTest, NextSolutionShowsTheNextStartPersonAndRebuildsTheStatistics) {
    group(3);
    frmAcceptSchedule* r = runMonth(2010, 3);
    ASSERT_TRUE(r);
    ASSERT_GT(sc.session.choice.counters.nFinalTies, 0);
    ASSERT_TRUE(forms.ShowForm("frmShowStats", 0));
    activate(r);
    const int setups = dualSetups;
    const int before = sc.session.lasting.nStartPerson;
    press(in<QPushButton>(r, "cmdNextSolution"));
    const int after = before % 3 + 1;
    EXPECT_EQ(sc.session.lasting.nStartPerson, after);
    EXPECT_EQ(text(r, "lblNextSolution"), "Solution " + std::to_string(after) + " of 3");
    EXPECT_EQ(r->nSeenCount(), 1);
    EXPECT_EQ(dualSetups, setups + 1);
}

TEST_F(frmAcceptScheduleTest, AcceptingANewMonthStoresItAndTheCreateWindowOffersTheNext) {
    group(3);
    frmAcceptSchedule* r = runMonth(2010, 4);
    ASSERT_TRUE(r);
    ASSERT_TRUE(forms.ShowForm("frmShowStats", 0));
    activate(r);
    press(in<QPushButton>(r, "cmdAcceptOnly"));
    EXPECT_TRUE(messages().empty()) << messages().front();
    EXPECT_FALSE(loaded("frmAcceptSchedule"));
    EXPECT_FALSE(loaded("frmShowStats"));
    EXPECT_EQ(rows("Call", "DataValid = 1 AND CallDate LIKE '2010-04-%'"), 30);
    EXPECT_GT(rows("MonthStat", "DataValid = 1 AND Year = 2010 AND Month = 4"), 0);
    EXPECT_GT(rows("CallStat", "DataValid = 1"), 0);
    EXPECT_EQ(printer.operations(), 0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return win->isVisible() && win->bDoNotInitialize; }));
    EXPECT_EQ(control<QComboBox>("cboMonth")->currentIndex(), 4);  // May
}

}  // namespace
}  // namespace veltrano::test
