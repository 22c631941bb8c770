/*
 * Tests the logon window over an in-memory settings store and scripted questions. It covers the
 * named controls, logging on when no password is stored, refusing a wrong password in the status
 * line with a beep, taking a new password, and cancel and close. start() builds a fresh DataStore
 * and window each time but keeps the same settings, so a second start() in one test plays the next
 * start of the program and checks against any verifier stored in between. The window reports its
 * result through OK() and the DataStore's sLogonPassword and sPriorPassword. The tests store new
 * verifiers themselves with StorePasswordVerifier, as the window leaves the settings as they were.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "shell/PasswordStore.h"
#include "shell/WindowDriver.h"
#include "shell/frmLogin.h"
#include "store/DataStore.h"
#include "support/ScriptedQuestions.h"

namespace veltrano {
namespace {

class LoginTest : public ::testing::Test {
protected:
    // A fresh logon window over the same settings store, as at the next start of the program.
    frmLogin& start() {
        // A new DataStore as well, so the passwords read after this start come from this window
        // only.
        store = std::make_unique<DataStore>();
        win = std::make_unique<frmLogin>(*store, settings, questions);
        win->show();
        return *win;
    }
    // Box 0 takes the current password, boxes 1 and 2 the new one twice, as change() uses them.
    QLineEdit* box(int i) {
        return test::WindowDriver(win.get()).control<QLineEdit>(QString("txtPassword(%1)").arg(i));
    }
    QString status() { return test::WindowDriver(win.get()).textOf("lblStatus"); }
    // Clears without key events, then types real keystrokes, so the window sees the edit as a
    // user's (typing empties the status line). A missing box is already a failure raised by
    // control().
    void type(int i, const QString& text) {
        QLineEdit* edit = box(i);
        if (!edit) return;
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void click(const char* name) { test::WindowDriver(win.get()).click(name); }
    // Logs on with `current`, asks for a new password and types `first` and `second`.
    void change(const QString& current, const QString& first, const QString& second) {
        type(0, current);
        // cmdNewPwd checks the current password first and only then opens the change frame.
        click("cmdNewPwd");
        type(1, first);
        type(2, second);
        click("cmdOK");
    }

    // Kept across start() calls, so a verifier stored during a test is what the next window checks
    // against.
    MemorySettingsStore settings;
    test::ScriptedQuestions questions;
    std::unique_ptr<DataStore> store;
    std::unique_ptr<frmLogin> win;
};

TEST_F(LoginTest, WindowCarriesItsNamedControls) {
    start();
    EXPECT_EQ(win->windowTitle(), "LOGIN  -   the Tarrowind's Veltrano");
    for (const char* name :
         {"fraEnterPwd", "fraChangePwd", "lblLabels(0)", "lblLabels(1)", "lblLabels(2)", "txtPassword(0)",
          "txtPassword(1)", "txtPassword(2)", "cmdOK", "cmdCancel", "cmdNewPwd", "lblStatus"})
        EXPECT_TRUE(win->findChild<QWidget*>(name)) << name;
    EXPECT_EQ(box(0)->echoMode(), QLineEdit::Password);
    QTest::keyClicks(box(0), "abc");
    // The password box echoes one asterisk per typed character.
    EXPECT_EQ(box(0)->displayText(), "***");
    EXPECT_TRUE(win->findChild<QWidget*>("fraChangePwd")->isHidden());
    EXPECT_EQ(win->property("tag").toString(), "6225,8775");
}

TEST_F(LoginTest, EmptyPasswordLogsOnWhenNoneIsStored) {
    start();
    click("cmdOK");
    EXPECT_TRUE(win->OK());
    EXPECT_FALSE(win->isVisible());
    EXPECT_EQ(store->sLogonPassword, "");
    EXPECT_EQ(store->sPriorPassword, "");
}

TEST_F(LoginTest, WrongOrDifferentlyCasedPasswordIsRefusedAndStays) {
    ASSERT_TRUE(StorePasswordVerifier(settings, "Secret", kProgramVerifierCost));
    start();
    // Matching is exact: a change of case, a trailing blank and an empty entry are each refused,
    // the box is emptied and one beep sounds per try, three in all.
    for (const char* wrong : {"secret", "Secret ", ""}) {
        type(0, wrong);
        click("cmdOK");
        EXPECT_EQ(status(), "Password invalid, re-enter") << wrong;
        EXPECT_EQ(box(0)->text(), "");
        EXPECT_TRUE(win->isVisible());
        EXPECT_FALSE(win->OK());
    }
    EXPECT_EQ(questions.beeps(), 3);
    EXPECT_TRUE(questions.shown().empty());  // answered in the status line, never a message box

    type(0, "Secret");
    EXPECT_EQ(status(), "");  // typing empties the status line
    click("cmdOK");
    EXPECT_TRUE(win->OK());
    EXPECT_EQ(store->sLogonPassword, "Secret");
    EXPECT_EQ(store->sPriorPassword, "Secret");
}

TEST_F(LoginTest, NewPasswordIsTakenTrimmedButNotStoredByTheWindow) {
    ASSERT_TRUE(StorePasswordVerifier(settings, "old", kProgramVerifierCost));
    const std::string stored = settings.get("Passwords", "Logon Password");
    start();
    // Both new boxes carry the same leading and trailing blanks, so they match, and the window
    // takes the password trimmed, "tide pool".
    change("old", "  tide pool  ", "  tide pool  ");
    EXPECT_TRUE(win->OK());
    EXPECT_FALSE(win->isVisible());
    EXPECT_EQ(store->sLogonPassword, "tide pool");
    EXPECT_EQ(store->sPriorPassword, "old");  // the database still carries the old password
    // Start-up stores the new verifier once the database carries the new password.
    EXPECT_EQ(settings.get("Passwords", "Logon Password"), stored);

    // Stores the verifier as start-up would once the database carries the new password, then
    // checks its form.
    ASSERT_TRUE(StorePasswordVerifier(settings, store->sLogonPassword, kProgramVerifierCost));
    const std::string verifier = settings.get("Passwords", "Logon Password");
    EXPECT_EQ(verifier.find("tide"), std::string::npos);  // a verifier, never the password
    EXPECT_EQ(verifier.rfind("$argon2id$", 0), 0u);
    EXPECT_NE(verifier.find("$m=65536,t=2,"), std::string::npos);  // the program's cost, libsodium's interactive
    // The next start compares the typed text as it stands, so the untrimmed form is refused and
    // only the trimmed one logs on.
    start();
    type(0, "  tide pool  ");
    click("cmdOK");
    EXPECT_FALSE(win->OK());
    type(0, "tide pool");
    click("cmdOK");
    EXPECT_TRUE(win->OK());
    EXPECT_EQ(store->sPriorPassword, "tide pool");
}

TEST_F(LoginTest, MismatchedNewPasswordsAreRefused) {
    start();
    change("", "harbour", " harbour");  // a blank in one box only: they differ before trimming
    EXPECT_EQ(status(), "New Passwords different, re-enter");
    EXPECT_EQ(box(1)->text(), "");
    EXPECT_EQ(box(2)->text(), "");
    // After a mismatch both new boxes are emptied and focus returns to the first, ready to retype.
    EXPECT_EQ(win->focusWidget(), box(1));
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(questions.beeps(), 1);
    // Reading back the "unset" default shows no verifier was written at all.
    EXPECT_EQ(settings.get("Passwords", "Logon Password", "unset"), "unset");
}

TEST_F(LoginTest, EmptyNewPasswordIsTakenAsNoPassword) {
    ASSERT_TRUE(StorePasswordVerifier(settings, "old", kProgramVerifierCost));
    start();
    // An empty matching pair means no password: sLogonPassword becomes empty while the stored
    // verifier still matches "old".
    change("old", "", "");
    EXPECT_TRUE(win->OK());
    EXPECT_TRUE(PasswordMatches(settings.get("Passwords", "Logon Password"), "old"));  // until the file follows
    EXPECT_EQ(store->sLogonPassword, "");
    EXPECT_EQ(store->sPriorPassword, "old");
}

TEST_F(LoginTest, NewPasswordNeedsTheCurrentOne) {
    ASSERT_TRUE(StorePasswordVerifier(settings, "old", kProgramVerifierCost));
    start();
    // "OLD" differs from the stored password only in case, and is refused before the change frame
    // opens.
    type(0, "OLD");
    click("cmdNewPwd");
    EXPECT_EQ(status(), "Password invalid, re-enter");
    EXPECT_TRUE(win->findChild<QWidget*>("fraChangePwd")->isHidden());
    EXPECT_FALSE(win->OK());
}

TEST_F(LoginTest, CancelAndTheCloseBox) {
    start();
    // Cancel hides the window with OK() false.
    click("cmdCancel");
    EXPECT_FALSE(win->OK());
    EXPECT_FALSE(win->isVisible());

    // After "New Password" accepted the current password, closing the window goes on with it.
    start();
    // With no stored verifier the empty password passes cmdNewPwd. Closing the window afterwards
    // then counts as OK with that password, unlike Cancel.
    type(0, "");
    click("cmdNewPwd");
    win->close();
    EXPECT_FALSE(win->isVisible());
    EXPECT_TRUE(win->OK());
    EXPECT_EQ(store->sLogonPassword, "");
}

}  // namespace
}  // namespace veltrano
