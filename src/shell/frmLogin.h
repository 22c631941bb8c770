#pragma once
// The logon window: checks the typed password against the verifier in the settings store and
// takes a new password, which start-up gives to the database and then stores.

#include <QDialog>
#include <array>
#include <optional>
#include <string>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace veltrano {

struct DataStore;
class Questions;
class SettingsStore;

class frmLogin final : public QDialog {
    Q_OBJECT
public:
    // Loads the stored verifier. Once the typed password has matched, the window writes it to
    // store.sPriorPassword (the password the file carries) and store.sLogonPassword; a new
    // password replaces only store.sLogonPassword. Nothing is written to the settings store here.
    frmLogin(DataStore& store, SettingsStore& settings, Questions& questions, QWidget* parent = nullptr);

    // True once the typed password has matched.
    bool OK() const { return m_ok; }

    // Reads the stored verifier; a missing value means no password.
    void LoadPassword();

    QGroupBox* fraEnterPwd;
    QGroupBox* fraChangePwd;
    std::array<QLabel*, 3> lblLabels;
    std::array<QLineEdit*, 3> txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdNewPwd;
    QLabel* lblStatus;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The close box hides the window and leaves OK as it was.
    void closeEvent(QCloseEvent* event) override;
    // Escape is Cancel.
    void reject() override;

private:
    void cmdOK_Click();
    void cmdNewPwd_Click();
    void cmdCancel_Click();
    void txtPassword_Change();
    bool currentPasswordMatches();
    void refuse(int box, const char* status);
    void focusAtStart(int box);

    DataStore& m_store;
    SettingsStore& m_settings;
    Questions& m_q;
    std::string m_verifier;
    std::optional<std::string> m_matched;  // the typed text that last matched, spares a second hash
    bool m_ok = false;
};

}  // namespace veltrano
