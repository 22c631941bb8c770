/*
 * Checks the general options window and the appended-text helpers. Those helpers store the
 * multi-line box as four pieces of at most 255 characters each, counting a line break as CR LF,
 * and join the pieces back into one text. The window cases type into named controls and press OK,
 * then read GeneralData location 1 and the in-memory settings. They also cover the request-kind
 * count, the rebuild of group statistics, the keys that press OK and closing the window by
 * activating another one.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>

#include "screens/setup/AppendedText.h"
#include "screens/setup/SetupWindowFixture.h"
#include "screens/setup/frmGroupData.h"

namespace veltrano::test {
namespace {

// Suite named after the window.
class frmGroupData : public SetupWindowTest {
protected:
    QWidget* openOptions() { return open("frmGroupData"); }
    // Returns the first GeneralData row for location 1 and the given item. Text is taken when
    // present, otherwise the number, which comes back as a real such as "1.0".
    std::string stored(int item) {
        return text("SELECT COALESCE(StringData, NumericData) FROM GeneralData WHERE LocationID = 1 AND ItemID = " +
                    std::to_string(item) + " ORDER BY rowid LIMIT 1");
    }
    void pressOk() { click("cmdExit"); }
    // One call type in group 1, one stored assignment in March 2024: a rebuild of the group
    // statistics supersedes the month's stored group row.
    void seedSchedule() {
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "Night", .group = 1}));
        ASSERT_TRUE(InsertPerson(db(), {.id = 1, .name = "Adams"}));
        ASSERT_TRUE(InsertPersonCallType(db(), {.ctid = 1, .personId = 1}));
        ASSERT_TRUE(InsertCall(db(), {.date = Ymd{2024, 3, 5}, .ctid = 1, .personId = 1}));
    }
    // Counts as rebuilt when no GroupMonthStat row is left marked valid.
    bool rebuilt() { return count("SELECT COUNT(*) FROM GroupMonthStat WHERE DataValid = 1") == 0; }
};

TEST_F(frmGroupData, TheAppendedTextSplitsIntoFourPiecesAndJoinsBack) {
    auto split = [](const QString& text) { return SplitAppendedText(text); };
    const QString x255(255, 'x');
    struct Case {
        const char* what;
        QString box;
        std::array<std::size_t, 4> lengths;
    };
    // 255 characters fill exactly one piece, and a 256th spills into piece 2. Four full pieces
    // hold 1020 characters, so anything longer is cut, and trailing blanks are dropped before the
    // split.
    const Case cases[] = {
        {"255 fills piece 1", x255, {255, 0, 0, 0}},
        {"256 spills one", x255 + "y", {255, 1, 0, 0}},
        {"1020 fills all four", QString(1020, 'z'), {255, 255, 255, 255}},
        {"longer is cut to 1020", QString(1100, 'z'), {255, 255, 255, 255}},
        {"trailing blanks dropped", x255 + "   ", {255, 0, 0, 0}},
        {"empty", QString(), {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto pieces = split(c.box);
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_EQ(QString::fromStdString(pieces[k]).size(), qsizetype(c.lengths[k]));
    }
    // Leading blanks and trailing line breaks stay; a line break is stored as CR LF and counts two.
    EXPECT_EQ(split("  a\nb \n  ")[0], "  a\r\nb \r\n");
    // The 254 x characters plus the line break's CR make 255, so the CR ends piece 1 and the LF
    // starts piece 2. Joining the pieces rejoins the pair into a single "\n".
    const auto broken = split(QString(254, 'x') + "\nend");
    EXPECT_EQ(broken[0], std::string(254, 'x') + "\r");
    EXPECT_EQ(broken[1], "\nend");
    EXPECT_EQ(JoinAppendedText(broken), QString(254, 'x') + "\nend");
    // A character beyond 16 bits is one character, never cut in two.
    const QString wide = QString(254, 'x') + QString::fromUcs4(U"\U0001F600") + "y";
    const auto pieces = split(wide);
    // Counted in code points, 254 x characters plus the emoji make 255, so the "y" begins piece 2.
    EXPECT_EQ(QString::fromStdString(pieces[0]).toStdU32String().size(), 255u);
    EXPECT_EQ(pieces[1], "y");
    EXPECT_EQ(JoinAppendedText(pieces), wide);
    // The whole text ends between whole letters within its 1020 characters: an emoji, a letter with
    // its mark or a line break across the limit goes whole.
    const QString nurse = QString::fromUtf8("👩🏽‍⚕️");  // five characters
    // 1018 x characters plus the five-character emoji make 1023, so the emoji is dropped whole.
    // "x" plus "e" with its mark reaches 1021, so the x is kept and the e goes with its mark. "x"
    // plus a two-character break reaches 1021, so the x is kept and the break and y are dropped.
    for (const QString& tail : {nurse, QString::fromUtf8("xe\u0301"), QString("x\ny")}) {
        SCOPED_TRACE(tail.toStdString());
        const auto cut = split(QString(1018, 'x') + tail);
        EXPECT_EQ(JoinAppendedText(cut), QString(1018, 'x') + (tail == nurse ? "" : "x"));
    }
    // 1015 characters plus the five-character emoji make exactly 1020, so the emoji fits and only
    // the y is cut.
    EXPECT_EQ(JoinAppendedText(split(QString(1015, 'x') + nurse + "y")), QString(1015, 'x') + nurse);
}

// An untouched store opens with the defaults shown. Because vacation is counted in days, the
// preceding-Friday box is disabled.
TEST_F(frmGroupData, MenuButtonOpensTheOptionsAsStored) {
    win = openFromMenu("cmdGeneralOpt", "frmGroupData");
    ASSERT_TRUE(win);
    EXPECT_EQ(win->windowTitle(), "GENERAL OPTIONS");
    EXPECT_EQ(control<QLineEdit>("txtGroupName")->text(), "GROUP NAME");
    EXPECT_TRUE(control<QRadioButton>("optVacationDays")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("chkPrecedingFriday")->isEnabled());
    EXPECT_TRUE(control<QRadioButton>("optEqualCallSep")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("optNotWeekendVacation")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("optAccumCallOnVacationNo")->isChecked());
    EXPECT_EQ(control<QPlainTextEdit>("txtAppend1")->toPlainText(), "");
}

// The group name is stored exactly as typed, semicolon included. The request-kind count stays at 6
// while chkASDAN is toggled and becomes 7 only once OK is pressed.
TEST_F(frmGroupData, OkStoresEveryOptionAndRebuildsTheRequestKinds) {
    store.generalSettings.nVacationByWeeks = 1;
    store.generalSettings.nNoCallFridayBefore = 1;
    openOptions();
    type("txtGroupName", "Cardiology; DROP TABLE x");
    auto* append = control<QPlainTextEdit>("txtAppend1");
    append->setPlainText(QString(300, 'a') + "\nSigned   ");
    control<QCheckBox>("chkASDAN")->click();
    control<QRadioButton>("optVacationDays")->click();  // the boxes close, their values are stored as they stand
    EXPECT_FALSE(control<QCheckBox>("chkPrecedingFriday")->isEnabled());
    control<QRadioButton>("optWeekendVacation")->click();
    control<QRadioButton>("optAccumCallOnVacationYes")->click();
    EXPECT_EQ(store.nRequestKindCount, 6);
    pressOk();
    EXPECT_FALSE(loaded("frmGroupData"));
    EXPECT_EQ(store.nRequestKindCount, 7);
    EXPECT_EQ(stored(1), "Cardiology; DROP TABLE x");
    // 300 a characters split into 255 in item 7 and 45 in item 8. The break that follows is stored
    // as CR LF, and the trailing blanks after "Signed" are dropped.
    EXPECT_EQ(stored(7), std::string(255, 'a'));
    EXPECT_EQ(stored(8), std::string(45, 'a') + "\r\nSigned");
    EXPECT_EQ(stored(3), "0.0");
    EXPECT_EQ(stored(4), "1.0");
    EXPECT_EQ(stored(5), "1.0");
    EXPECT_EQ(stored(10), "1.0");
    EXPECT_EQ(stored(14), "1.0");
    EXPECT_EQ(store.generalSettings.nNoCallFridayBefore, 1);

    // Reopened, the text comes back joined; switching day and night off gives six kinds again.
    openOptions();
    EXPECT_EQ(control<QPlainTextEdit>("txtAppend1")->toPlainText(), QString(300, 'a') + "\nSigned");
    control<QCheckBox>("chkASDAN")->click();
    pressOk();
    EXPECT_EQ(store.nRequestKindCount, 6);
}

// "ab\ncd" is 6 long because the break counts two.
TEST_F(frmGroupData, TheNameAndTheAppendedTextAreBoundedByTheirBoxes) {
    EXPECT_EQ(AppendedTextLength("ab\ncd"), 6);
    openOptions();
    type("txtGroupName", QString(300, 'g'));
    // A paste into the middle of the text loses what lies beyond 1020 stored characters.
    auto* append = control<QPlainTextEdit>("txtAppend1");
    // "start", a break, 1000 a characters, a break and "end" come to 5+2+1000+2+3 = 1012. A paste
    // of 50 p characters therefore keeps only 8 of them, reaching 1020, and the text after the
    // insertion point survives.
    append->setPlainText("start\n" + QString(1000, 'a') + "\nend");
    EXPECT_EQ(AppendedTextLength(append->toPlainText()), 1012);
    QTextCursor cursor = append->textCursor();
    cursor.setPosition(6);
    append->setTextCursor(cursor);
    append->insertPlainText(QString(50, 'p'));
    EXPECT_EQ(AppendedTextLength(append->toPlainText()), 1020);
    EXPECT_TRUE(append->toPlainText().startsWith("start\n" + QString(8, 'p') + "a"));
    EXPECT_TRUE(append->toPlainText().endsWith("a\nend"));
    pressOk();
    // Both the name and the first appended piece are cut to the 255-character limit of their
    // boxes.
    EXPECT_EQ(stored(1), std::string(255, 'g'));
    EXPECT_EQ(stored(17).size(), 255u);
}

// Only a change from separate to grouped equalizing, as it stands at OK, rebuilds the statistics.
// Switching back before OK, or a setting that was already grouped, leaves the month's row valid.
TEST_F(frmGroupData, GroupStatisticsAreRebuiltOnlyAfterASwitchToGroups) {
    seedSchedule();
    store.nWorkMonth = 9;
    store.nWorkYear = 2031;
    struct Case {
        const char* what;
        int storedGroups;
        std::vector<const char*> clicks;
        bool rebuilt;
    };
    const Case cases[] = {
        {"switch to groups", 0, {"optEqualCallGroup"}, true},
        {"to groups and back", 0, {"optEqualCallGroup", "optEqualCallSep"}, false},
        {"groups stored, untouched", 1, {}, false},
        {"groups stored, clicked again", 1, {"optEqualCallGroup"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(ExecSql(db(), "DELETE FROM GroupMonthStat"));
        ASSERT_TRUE(
            InsertStatRow(db(), {.table = "GroupMonthStat", .key = 1, .personId = 1, .year = 2024, .month = 3}));
        store.generalSettings.nEqualizeByGroups = c.storedGroups;
        // Opening the window clears the flag, and OK leaves it cleared. The working month and year
        // are never changed by the rebuild.
        store.bGroupsChanged = 1;  // left by another window: the options window starts without it
        openOptions();
        EXPECT_EQ(store.bGroupsChanged, 0);
        for (const char* name : c.clicks) control<QRadioButton>(name)->click();
        pressOk();
        EXPECT_EQ(rebuilt(), c.rebuilt);
        EXPECT_EQ(store.bGroupsChanged, 0);
        EXPECT_EQ(store.nWorkMonth, 9);
        EXPECT_EQ(store.nWorkYear, 2031);
    }
    EXPECT_EQ(stored(6), "1.0");
}

TEST_F(frmGroupData, EnterAndEscPressOkAndCtrlEnterTypesANewLine) {
    // In this window Escape also presses OK, so both keys store the typed name.
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        SCOPED_TRACE(key);
        openOptions();
        type("txtGroupName", key == Qt::Key_Return ? "By Enter" : "By Esc");
        QTest::keyClick(control<QLineEdit>("txtGroupName"), Qt::Key(key));
        EXPECT_FALSE(loaded("frmGroupData"));
        EXPECT_EQ(stored(1), key == Qt::Key_Return ? "By Enter" : "By Esc");
    }
    openOptions();
    auto* append = control<QPlainTextEdit>("txtAppend1");
    append->setFocus();
    QTest::keyClicks(append, "one");
    // Ctrl+Enter inserts a break in the appended text and keeps the window open. A plain Return
    // then presses OK and stores the break as CR LF.
    QTest::keyClick(append, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(append, "two");
    EXPECT_TRUE(loaded("frmGroupData"));
    EXPECT_EQ(append->toPlainText(), "one\ntwo");
    QTest::keyClick(append, Qt::Key_Return);
    EXPECT_FALSE(loaded("frmGroupData"));
    EXPECT_EQ(stored(7), "one\r\ntwo");
}

// When the menu window becomes active the options window closes without storing anything, so both
// the name and the day-and-night setting keep their stored values.
TEST_F(frmGroupData, AnotherWindowTakingOverClosesItWithoutStoring) {
    ASSERT_TRUE(forms.ShowForm("frmVT00_Menu", 0));
    QWidget* menu = host.widget("frmVT00_Menu");
    openOptions();
    WindowDriver::activate(win);
    type("txtGroupName", "Not kept");
    control<QCheckBox>("chkASDAN")->click();
    menu->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !loaded("frmGroupData"); }));
    EXPECT_EQ(store.generalSettings.sGroupName, "GROUP NAME");
    EXPECT_EQ(store.generalSettings.nDayAndNight, 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralData WHERE LocationID = 1 AND StringData = 'Not kept'"), 0);
}

// With GeneralData dropped, the store fails: a single message is shown, the typed name stays on
// screen and memory keeps the old name.
TEST_F(frmGroupData, AStoreErrorIsShownAndTheScreenAndMemoryAreKept) {
    openOptions();
    type("txtGroupName", "Kept on screen");
    ASSERT_TRUE(ExecSql(db(), "DROP TABLE GeneralData"));
    pressOk();
    EXPECT_EQ(questions.shown().size(), 1u);
    EXPECT_TRUE(loaded("frmGroupData"));
    EXPECT_EQ(control<QLineEdit>("txtGroupName")->text(), "Kept on screen");
    EXPECT_EQ(store.generalSettings.sGroupName, "GROUP NAME");
}

}  // namespace
}  // namespace veltrano::test
