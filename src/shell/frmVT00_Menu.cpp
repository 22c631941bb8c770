/*
 * Builds the main menu window and routes each of its fourteen screen buttons through open(), which
 * asks the form opener to show a window by name and mode and tells any failure through Questions.
 * m_openers is the one table tying each button to its form name and mode: it drives both the click
 * connections and refreshButtons, which enables a button only when its form is registered with the
 * window host. Exit, File/Exit and closing the window all go through cmdExit_Click, which closes
 * the database and ends the program.
 */
#include "shell/frmVT00_Menu.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Questions.h"
#include "platform/HelpViewer.h"
#include "shell/AppState.h"
#include "shell/FormOpener.h"
#include "shell/QtFormHost.h"
#include "shell/ShellContext.h"

#include "shell/Controls.h"
#include "shell/ResizeControls.h"

namespace veltrano {

frmVT00_Menu::frmVT00_Menu(ShellContext& ctx, QWidget* parent) : QMainWindow(parent), m_ctx(ctx) {
    setObjectName("frmVT00_Menu");
    setWindowTitle("MAIN MENU");
    SetDesignTag(this, 11520, 15360);
    SetDesignFont(this, "Arial", 8.25, true);

    auto* central = named<QWidget>(this, "fraCentral");
    setCentralWidget(central);
    imgLogo = named<QLabel>(central, "imgLogo", "Veltrano");
    imgLogo->setAlignment(Qt::AlignCenter);
    imgLogo->setStyleSheet("background: #000080; color: white;");
    SetDesignFont(imgLogo, "Arial", 28.5, true);

    fraMain = named<QFrame>(central, "fraMain");
    fraSchedule = named<QGroupBox>(fraMain, "fraSchedule", "Schedule");
    fraSchedulesStatistics = named<QGroupBox>(fraMain, "fraSchedulesStatistics", "Schedules, Statistics  ");
    fraSetupSystem = named<QGroupBox>(fraMain, "fraSetupSystem", "Setup System");
    for (QGroupBox* frame : {fraSchedule, fraSchedulesStatistics, fraSetupSystem}) SetDesignFont(frame, "Arial", 11.25);

    cmdSetupSched = button(fraSchedule, "cmdSetupSched", "&Setup Schedule", "Enter vacation, assignments, etc.");
    cmdCreateSched = button(fraSchedule, "cmdCreateSched", "&Create Schedule", "Generate a new schedule, reschedule");
    cmdPriorEdit =
        button(fraSchedule, "cmdPriorEdit", "&Edit", "Edit an existing schedule or enter an historical schedule");
    cmdPriorView = button(fraSchedulesStatistics, "cmdPriorView", "&View", "Display schedules or statistics");
    cmdReports =
        button(fraSchedulesStatistics, "cmdReports", "&Reports", "Print schedules or statistics, export schedule");
    cmdGeneralOpt =
        button(fraSetupSystem, "cmdGeneralOpt", "&General Options", "Setup general conditions of scheduling");
    cmdHoliday = button(fraSetupSystem, "cmdHoliday", "&Holidays", "Add, remove or edit holidays");
    cmdSetupCall = button(fraSetupSystem, "cmdSetupCall", "Call/Work &Types", "Setup call/work types");
    cmdPeople = button(fraSetupSystem, "cmdPeople", "&People", "Enter the people to be scheduled");
    cmdAlwaysNeverAssign =
        button(fraSetupSystem, "cmdAlwaysNeverAssign", "&Always/Never Assign", "Set special conditions");
    cmdSpLinks = button(fraSetupSystem, "cmdSpLinks", "Req&uest Links", "Enter standing requests for linked calls ");
    cmdFormat = button(fraMain, "cmdFormat", "&Format Calendar", "Format the calendar output");
    cmdTools = button(fraMain, "cmdTools", "Too&ls", "Database tools");
    cmdBackUpandRestore =
        button(fraMain, "cmdBackUpandRestore", "&Backup and Restore", "Backup the database, restore a previous backup");
    cmdExit = button(fraMain, "cmdExit", "E&xit", "Exit Veltrano");

    // Each entry's mode goes unchanged to ShowForm: frmEdata is opened with 2 and every other form
    // with 0. The form names are string literals, so the views stay valid for the program's life.
    m_openers = {{cmdSetupSched, "frmEdata", 2},
                 {cmdCreateSched, "frmSchedulingOptions", 0},
                 {cmdPriorEdit, "frmEditSchedule", 0},
                 {cmdPriorView, "frmExsched", 0},
                 {cmdReports, "frmPrintSchedule", 0},
                 {cmdGeneralOpt, "frmGroupData", 0},
                 {cmdHoliday, "frmHolidays", 0},
                 {cmdSetupCall, "frmEnterCallTypes", 0},
                 {cmdPeople, "frmPeople", 0},
                 {cmdAlwaysNeverAssign, "frmAlwaysNeverAssign", 0},
                 {cmdSpLinks, "frmSpecialLinks", 0},
                 {cmdFormat, "frmFormat", 0},
                 {cmdTools, "frmTools", 0},
                 {cmdBackUpandRestore, "frmVT04_Backup_Restore", 0}};
    // The lambda copies the entry's form and mode, so each click opens its own entry's window.
    for (const Opener& o : m_openers)
        connect(o.button, &QPushButton::clicked, this, [this, form = o.form, mode = o.mode] { open(form, mode); });
    connect(cmdExit, &QPushButton::clicked, this, &frmVT00_Menu::cmdExit_Click);

    // The three frames stand side by side with the same top and bottom; their buttons stand one
    // below the other from the top, all of one height, so that rows line up across the frames.
    auto stack = [](QGroupBox* frame, std::initializer_list<QPushButton*> buttons) {
        auto* layout = new QVBoxLayout(frame);
        layout->setContentsMargins(12, 8, 12, 12);
        layout->setSpacing(8);
        for (QPushButton* b : buttons) layout->addWidget(b);
        layout->addStretch();
    };
    // Buttons are added top down with a trailing stretch, so a frame with fewer buttons leaves its
    // spare space at the bottom and the rows line up across frames.
    stack(fraSchedule, {cmdSetupSched, cmdCreateSched, cmdPriorEdit});
    stack(fraSchedulesStatistics, {cmdPriorView, cmdReports});
    stack(fraSetupSystem, {cmdGeneralOpt, cmdHoliday, cmdSetupCall, cmdPeople, cmdAlwaysNeverAssign, cmdSpLinks});
    // Below the frames: Format Calendar under Schedule, then Tools and Backup and Restore under
    // the middle frame, an empty row at least 8 pixels high, then Exit in the middle column.
    auto* board = new QGridLayout(fraMain);
    board->setContentsMargins(0, 0, 0, 0);
    board->setHorizontalSpacing(16);
    board->setVerticalSpacing(8);
    board->addWidget(fraSchedule, 0, 0);
    board->addWidget(fraSchedulesStatistics, 0, 1);
    board->addWidget(fraSetupSystem, 0, 2);
    board->addWidget(cmdFormat, 1, 0);
    board->addWidget(cmdTools, 1, 1);
    board->addWidget(cmdBackUpandRestore, 2, 1);
    board->setRowMinimumHeight(3, 8);
    board->addWidget(cmdExit, 4, 1);
    for (int column = 0; column < 3; ++column) board->setColumnStretch(column, 1);
    // The logo takes the height that the board does not need.
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(16, 12, 16, 16);
    layout->setSpacing(16);
    // Stretch 1 against 0 gives all the extra height to the logo, and the board keeps its natural
    // height.
    layout->addWidget(imgLogo, 1);
    layout->addWidget(fraMain, 0);

    // The menu bar reads like the buttons, and follows the window's font bands as they do.
    menuBar()->setObjectName("mnuBar");
    SetDesignFont(menuBar(), "Arial", 12);
    mnuFile = menuBar()->addMenu("&File");
    mnuFile->setObjectName("mnuFile");
    mnuF_Exit = mnuFile->addAction("E&xit");
    mnuF_Exit->setObjectName("mnuF_Exit");
    mnuHelp = menuBar()->addMenu("&Help");
    mnuHelp->setObjectName("mnuHelp");
    mnuH_Help = mnuHelp->addAction("&Veltrano help");
    mnuH_Help->setObjectName("mnuH_Help");
    // F1 anywhere in the program opens the help.
    mnuH_Help->setShortcut(QKeySequence::HelpContents);
    // ApplicationShortcut makes F1 reach this action from any window of the program, not only
    // while the menu has focus.
    mnuH_Help->setShortcutContext(Qt::ApplicationShortcut);
    mnuH_About = mnuHelp->addAction("&About Veltrano");
    mnuH_About->setObjectName("mnuH_About");
    for (QMenu* menu : {mnuFile, mnuHelp}) SetDesignFont(menu, "Arial", 12);
    // File/Exit also closes the database: leaving it to the end of the process could lose its last writes.
    connect(mnuF_Exit, &QAction::triggered, this, &frmVT00_Menu::cmdExit_Click);
    connect(mnuH_Help, &QAction::triggered, this, [this] { m_ctx.help.showHelp(); });
    // About goes through open(), so a failure to show it is told like any screen's; it is not in
    // m_openers, so refreshButtons never disables it.
    connect(mnuH_About, &QAction::triggered, this, [this] { open("frmVT01_About", 0); });

    // First pass at construction; showEvent repeats it so that forms registered later are taken
    // up.
    refreshButtons();
}

// Every board button gets the same font and a height tied to it, so that rows line up across the
// frames.
QPushButton* frmVT00_Menu::button(QWidget* parent, const char* name, const char* caption, const char* tip) {
    auto* b = named<QPushButton>(parent, name, caption);
    SetToolTipText(b, tip);
    SetDesignFont(b, "Arial", 12);
    HeightFollowsFont(b, 2.2);
    return b;
}

void frmVT00_Menu::refreshButtons() {
    // Exit is not in the table and stays enabled whatever is registered.
    for (const Opener& o : m_openers) o.button->setEnabled(m_ctx.host.isRegistered(o.form));
}

void frmVT00_Menu::open(std::string_view form, int mode) {
    Status shown = m_ctx.forms.ShowForm(form, mode);
    // A failed open is told with its error text in an OK-only box titled Veltrano.
    if (!shown) m_ctx.questions.message(shown.error().text, "Veltrano", Questions::OkOnly);
}

void frmVT00_Menu::cmdExit_Click() {
    // A second call, from the button, the menu or the close box, does nothing, so the database is
    // closed and endProgram called at most once.
    if (m_ending) return;
    m_ending = true;
    // The database is closed first, because endProgram ends the program at once and no window's
    // closing handler runs after it.
    m_ctx.closeDataStore();
    m_ctx.endProgram();
}

void frmVT00_Menu::showEvent(QShowEvent* event) {
    refreshButtons();
    QMainWindow::showEvent(event);
}

void frmVT00_Menu::closeEvent(QCloseEvent* event) {
    cmdExit_Click();
    // Accepted after cmdExit_Click has already closed the database and asked the program to end.
    event->accept();
}

}  // namespace veltrano
