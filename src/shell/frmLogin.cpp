/*
 * Checks a typed password against the stored verifier and, when asked, takes a new one, writing
 * only into the DataStore's two password strings. The enter frame (box 0) and the change frame
 * (boxes 1 and 2) share one place, and New Password switches to the change frame once box 0
 * matches. OK and New Password both go through currentPasswordMatches, which remembers the last
 * matching text. Every way out only hides the window; start-up then reads OK() and the two
 * strings.
 */
#include "shell/frmLogin.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Questions.h"
#include "common/SettingsStore.h"
#include "store/DataStore.h"

#include "shell/Controls.h"
#include "shell/PasswordStore.h"
#include "shell/ResizeControls.h"

namespace veltrano {
namespace {

// Trims only spaces, not tabs or other blanks, from both ends; empty or all-space input gives an
// empty string, e.g. "  ab c " becomes "ab c".
std::string TrimBlanks(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

frmLogin::frmLogin(DataStore& store, SettingsStore& settings, Questions& questions, QWidget* parent)
    : QDialog(parent), m_store(store), m_settings(settings), m_q(questions) {
    setObjectName("frmLogin");
    setWindowTitle("LOGIN  -   the Tarrowind's Veltrano");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    SetDesignTag(this, 6225, 8775);
    // Centred on the design screen.
    SetDesignPosition(this, (kDesignScreenHeight - 6225) / 2, (kDesignScreenWidth - 8775) / 2);
    SetDesignFont(this, "Arial", 12);

    // The enter frame holds box 0 and the change frame boxes 1 and 2; whether the enter frame is
    // hidden is the mode cmdOK_Click tests.
    fraEnterPwd = named<QGroupBox>(this, "fraEnterPwd", "Enter Password");
    fraChangePwd = named<QGroupBox>(this, "fraChangePwd", "Change Password");
    const char* captions[] = {"Password:", "New Password:", "Verify New Password:"};
    for (int i = 0; i < 3; ++i) {
        QWidget* frame = i == 0 ? fraEnterPwd : fraChangePwd;
        lblLabels[i] = named<QLabel>(frame, QString("lblLabels(%1)").arg(i), captions[i]);
        txtPassword[i] = named<QLineEdit>(frame, QString("txtPassword(%1)").arg(i));
        txtPassword[i]->setEchoMode(QLineEdit::Password);
        txtPassword[i]->setStyleSheet("lineedit-password-character: 42");  // "*" for every character
        HeightFollowsFont(txtPassword[i], 1.8);
        lblLabels[i]->setBuddy(txtPassword[i]);
    }
    // Each frame spreads its rows over its height; both frames take the same place, the one shown
    // at a time filling it.
    auto rows = [this](QGroupBox* frame, int first, int last) {
        auto* grid = new QGridLayout(frame);
        grid->setContentsMargins(24, 12, 24, 12);
        grid->setHorizontalSpacing(16);
        grid->setColumnStretch(1, 1);
        int row = 0;
        // A stretch row opens the grid and follows each box row, so the change frame's grid is
        // stretch, row 1, stretch, row 2, stretch, and the rows stay spread at any height.
        grid->setRowStretch(row++, 1);
        for (int i = first; i <= last; ++i) {
            grid->addWidget(lblLabels[i], row, 0);
            grid->addWidget(txtPassword[i], row++, 1);
            grid->setRowStretch(row++, 1);
        }
    };
    rows(fraEnterPwd, 0, 0);
    rows(fraChangePwd, 1, 2);
    // Hidden at start, so the window opens in enter mode.
    fraChangePwd->hide();

    cmdOK = named<QPushButton>(this, "cmdOK", "OK");
    cmdCancel = named<QPushButton>(this, "cmdCancel", "Cancel");
    cmdNewPwd = named<QPushButton>(this, "cmdNewPwd", "New Password");
    cmdOK->setDefault(true);
    for (QPushButton* b : {cmdOK, cmdCancel, cmdNewPwd}) HeightFollowsFont(b, 2.4);
    lblStatus = named<QLabel>(this, "lblStatus");
    lblStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblStatus->setIndent(8);
    HeightFollowsFont(lblStatus, 1.8);

    auto* frames = new QGridLayout;
    frames->addWidget(fraEnterPwd, 0, 0);
    // Both frames share cell (0, 0); every branch that shows one hides the other.
    frames->addWidget(fraChangePwd, 0, 0);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(24);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdNewPwd);
    // The frame takes most of the height; what is left is shared out between the rows, so that
    // no band stays empty at any size of the window.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 20);
    layout->setSpacing(0);
    layout->addLayout(frames, 6);
    layout->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);
    layout->addWidget(lblStatus);

    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdNewPwd, &QPushButton::clicked, this, &frmLogin::cmdNewPwd_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    for (QLineEdit* box : txtPassword) connect(box, &QLineEdit::textChanged, this, &frmLogin::txtPassword_Change);

    // The verifier must be loaded before any click, since currentPasswordMatches checks against
    // m_verifier.
    LoadPassword();
    txtPassword[0]->setCursorPosition(0);
}

void frmLogin::LoadPassword() {
    m_verifier = ReadPasswordVerifier(m_settings);
}

bool frmLogin::currentPasswordMatches() {
    const std::string typed = txtPassword[0]->text().toStdString();
    // The cache lets OK after New Password pass without hashing again; a box 0 whose text has
    // changed misses it and is hashed anew.
    if (m_matched && *m_matched == typed) return true;
    if (!PasswordMatches(m_verifier, typed)) return false;
    // The database is opened with the password it carries now, which is the one just typed.
    m_matched = typed;
    m_store.sLogonPassword = typed;
    // Both strings get the typed password: with no new one, start-up finds them equal and changes
    // nothing.
    m_store.sPriorPassword = typed;
    return true;
}

void frmLogin::focusAtStart(int box) {
    txtPassword[box]->setFocus();
    txtPassword[box]->setCursorPosition(0);
}

void frmLogin::refuse(int box, const char* status) {
    lblStatus->setText(status);
    focusAtStart(box);
    m_q.beep();
}

void frmLogin::cmdOK_Click() {
    if (!currentPasswordMatches()) {
        txtPassword[0]->clear();
        refuse(0, "Password invalid, re-enter");
        return;
    }
    // Set before the mode test: in enter mode the logon is done, and in change mode it stays true
    // even when the new boxes differ, as the current password has already matched.
    m_ok = true;
    if (!fraEnterPwd->isHidden()) {
        hide();
        return;
    }
    // The two boxes are compared as typed and only the stored new password is trimmed of spaces,
    // e.g. " pw " in both boxes gives "pw".
    if (txtPassword[1]->text() == txtPassword[2]->text()) {
        // The verifier is not stored here: start-up stores it once a complete copy of the database
        // carries the new password, so that a failure on the way leaves the old password working.
        m_store.sLogonPassword = TrimBlanks(txtPassword[1]->text().toStdString());
        hide();
        return;
    }
    txtPassword[1]->clear();
    txtPassword[2]->clear();
    refuse(1, "New Passwords different, re-enter");
}

void frmLogin::cmdNewPwd_Click() {
    if (!currentPasswordMatches()) {
        fraEnterPwd->show();
        fraChangePwd->hide();
        txtPassword[0]->clear();
        refuse(0, "Password invalid, re-enter");
        return;
    }
    // OK is true from here, so leaving by the close box in change mode counts as a confirmed logon
    // with no new password, since sLogonPassword still equals sPriorPassword.
    m_ok = true;
    fraEnterPwd->hide();
    fraChangePwd->show();
    txtPassword[1]->clear();
    txtPassword[2]->clear();
    focusAtStart(1);
}

void frmLogin::cmdCancel_Click() {
    m_ok = false;
    hide();
}

void frmLogin::txtPassword_Change() {
    lblStatus->clear();
    lblStatus->repaint();
}

void frmLogin::changeEvent(QEvent* event) {
    // Only in enter mode, so activating the window never pulls focus away from the new-password
    // boxes.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !fraEnterPwd->isHidden())
        txtPassword[0]->setFocus();
    QDialog::changeEvent(event);
}

void frmLogin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!fraEnterPwd->isHidden()) txtPassword[0]->setFocus();
}

void frmLogin::closeEvent(QCloseEvent* event) {
    // Ignored and hidden instead, so the window object stays for start-up to read OK() and unload
    // it.
    event->ignore();
    hide();
}

void frmLogin::reject() {
    // Routes Escape through Cancel, so OK() turns false, in place of QDialog's default rejection.
    cmdCancel_Click();
}

}  // namespace veltrano
