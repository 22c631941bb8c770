#pragma once
// The main menu: a board of buttons, each opening one screen by name through the form opener,
// and the ways out of the program. A button whose window is not available is disabled.

#include <QMainWindow>
#include <string_view>
#include <vector>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace veltrano {

struct ShellContext;

class frmVT00_Menu final : public QMainWindow {
    Q_OBJECT
public:
    explicit frmVT00_Menu(ShellContext& ctx, QWidget* parent = nullptr);

    QLabel* imgLogo;
    QFrame* fraMain;
    QGroupBox* fraSchedule;
    QGroupBox* fraSchedulesStatistics;
    QGroupBox* fraSetupSystem;
    QPushButton* cmdSetupSched;
    QPushButton* cmdCreateSched;
    QPushButton* cmdPriorEdit;
    QPushButton* cmdPriorView;
    QPushButton* cmdReports;
    QPushButton* cmdGeneralOpt;
    QPushButton* cmdHoliday;
    QPushButton* cmdSetupCall;
    QPushButton* cmdPeople;
    QPushButton* cmdAlwaysNeverAssign;
    QPushButton* cmdSpLinks;
    QPushButton* cmdFormat;
    QPushButton* cmdTools;
    QPushButton* cmdBackUpandRestore;
    QPushButton* cmdExit;
    QMenu* mnuFile;
    QAction* mnuF_Exit;
    QMenu* mnuHelp;
    QAction* mnuH_Help;
    QAction* mnuH_About;

    // Enables the buttons whose windows are registered with the window host.
    void refreshButtons();

protected:
    void showEvent(QShowEvent* event) override;
    // Closing the menu window is the Exit button.
    void closeEvent(QCloseEvent* event) override;

private:
    struct Opener {
        QPushButton* button;
        std::string_view form;
        int mode;
    };
    QPushButton* button(QWidget* parent, const char* name, const char* caption, const char* tip);
    void open(std::string_view form, int mode);
    void cmdExit_Click();

    ShellContext& m_ctx;
    std::vector<Opener> m_openers;
    bool m_ending = false;
};

}  // namespace veltrano
