#include "shell/frmLogin.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "shell/Controls.h"
#include "shell/PasswordStore.h"
#include "shell/ResizeControls.h"

namespace veltrano {
namespace {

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
    SetDesignFont(this, "Arial", 9.75);

    fraEnterPwd = named<QGroupBox>(this, "fraEnterPwd", "Enter Password");
    fraChangePwd = named<QGroupBox>(this, "fraChangePwd", "Change Password");
    const char* captions[] = {"Password:", "New Password:", "Verify New Password:"};
    for (int i = 0; i < 3; ++i) {
        QWidget* frame = i == 0 ? fraEnterPwd : fraChangePwd;
        lblLabels[i] = named<QLabel>(frame, QString("lblLabels(%1)").arg(i), captions[i]);
        txtPassword[i] = named<QLineEdit>(frame, QString("txtPassword(%1)").arg(i));
        txtPassword[i]->setEchoMode(QLineEdit::Password);
        txtPassword[i]->setStyleSheet("lineedit-password-character: 42");  // "*" for every character
        lblLabels[i]->setBuddy(txtPassword[i]);
    }
    auto* enter = new QGridLayout(fraEnterPwd);
    enter->addWidget(lblLabels[0], 0, 0);
    enter->addWidget(txtPassword[0], 0, 1);
    auto* change = new QGridLayout(fraChangePwd);
    for (int i = 1; i < 3; ++i) {
        change->addWidget(lblLabels[i], i - 1, 0);
        change->addWidget(txtPassword[i], i - 1, 1);
    }
    fraChangePwd->hide();

    cmdOK = named<QPushButton>(this, "cmdOK", "OK");
    cmdCancel = named<QPushButton>(this, "cmdCancel", "Cancel");
    cmdNewPwd = named<QPushButton>(this, "cmdNewPwd", "New Password");
    cmdOK->setDefault(true);
    lblStatus = named<QLabel>(this, "lblStatus");
    lblStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdNewPwd);
    // The password frames stand in the middle of the free space above the buttons.
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(fraEnterPwd);
    layout->addWidget(fraChangePwd);
    layout->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(lblStatus);

    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdNewPwd, &QPushButton::clicked, this, &frmLogin::cmdNewPwd_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    for (QLineEdit* box : txtPassword) connect(box, &QLineEdit::textChanged, this, &frmLogin::txtPassword_Change);

    LoadPassword();
    txtPassword[0]->setCursorPosition(0);
}

void frmLogin::LoadPassword() {
    m_verifier = ReadPasswordVerifier(m_settings);
}

bool frmLogin::SavePassword() {
    Status saved = StorePasswordVerifier(m_settings, m_store.sLogonPassword);
    if (!saved)
        m_q.message(saved.error().text, "Veltrano", Questions::OkOnly);
    else
        m_verifier = ReadPasswordVerifier(m_settings);
    return saved.ok();
}

bool frmLogin::currentPasswordMatches() {
    const std::string typed = txtPassword[0]->text().toStdString();
    if (m_matched && *m_matched == typed) return true;
    if (!PasswordMatches(m_verifier, typed)) return false;
    // The database is opened with the password it carries now, which is the one just typed.
    m_matched = typed;
    m_store.sLogonPassword = typed;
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
    m_ok = true;
    if (!fraEnterPwd->isHidden()) {
        hide();
        return;
    }
    if (txtPassword[1]->text() == txtPassword[2]->text()) {
        const std::string previous = m_store.sLogonPassword;
        m_store.sLogonPassword = TrimBlanks(txtPassword[1]->text().toStdString());
        if (!SavePassword()) {
            m_store.sLogonPassword = previous;
            return;
        }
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
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !fraEnterPwd->isHidden())
        txtPassword[0]->setFocus();
    QDialog::changeEvent(event);
}

void frmLogin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!fraEnterPwd->isHidden()) txtPassword[0]->setFocus();
}

void frmLogin::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}

void frmLogin::reject() {
    cmdCancel_Click();
}

}  // namespace veltrano
