#pragma once
// The about window: title, version, description and legal notice, and the system-information button.

#include <QDialog>
#include <array>
#include <string>
#include <string_view>

class QFrame;
class QLabel;
class QPushButton;

namespace veltrano {

class Questions;
class Registry;

class frmVT01_About final : public QDialog {
    Q_OBJECT
public:
    frmVT01_About(Questions& questions, const Registry& registry, QWidget* parent = nullptr);

    // Starts the platform's system-information tool or says that it cannot. This platform never
    // starts a program named in a stored value, so it always says so.
    void StartSysInfo();
    // Reads a registry value through the stand-in; false (value "") when there is none.
    bool GetKeyValue(long keyRoot, std::string_view keyName, std::string_view valueName, std::string& value) const;

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    std::array<QFrame*, 2> Line1;
    QLabel* lblDisclaimer;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;

protected:
    // Escape is OK.
    void reject() override;

private:
    Questions& m_q;
    const Registry& m_registry;
};

}  // namespace veltrano
