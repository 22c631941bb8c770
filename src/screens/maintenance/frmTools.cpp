/*
 * Offers maintenance of the stored schedules and database: deleting one month, restarting
 * scheduling or statistics before a chosen month, checking statistics, cleaning out superseded
 * data and starting a new database. Each activation refills the month and year lists from the
 * store and preselects a default month. Every tool except Check Statistics first asks for Ok, then
 * shows the wait pointer, empties the progress list, records the automatic backup path and hands a
 * ToolServices bundle to the store-level operation. Operations report through writeLine into
 * numbered progress lines, and finish takes their result.
 */
#include "screens/maintenance/frmTools.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/Clock.h"
#include "common/NumberText.h"
#include "common/Questions.h"
#include "platform/EventPump.h"
#include "screens/widgets/StoreFailure.h"
#include "screens/widgets/WaitPointer.h"
#include "shell/ActivationEvents.h"
#include "shell/AppState.h"
#include "shell/Controls.h"
#include "shell/FormOpener.h"
#include "shell/QtFormHost.h"
#include "shell/ResizeControls.h"
#include "shell/ShellContext.h"
#include "store/DataStore.h"
#include "store/OpenDataStore.h"
#include "store/maintenance/DatabaseTools.h"

namespace veltrano {

namespace {

// The window's design size in twips; the end of the constructor divides both by kTwipsPerPixel to
// give the first window size.
constexpr int kDesignHeight = 10800;
constexpr int kDesignWidth = 15210;
constexpr char kTitle[] = "Veltrano";
// closeOtherWindows keeps the menu and this window open and unloads the reschedule window before
// all others.
constexpr std::string_view kMenuName = "frmVT00_Menu";
constexpr std::string_view kThisName = "frmTools";
constexpr std::string_view kRescheduleName = "frmReschedule";
// confirm puts this line above the question of every tool that works on the chosen month.
constexpr char kCheckMonth[] = "Warning! Be sure the right month and year are selected.";
// Title of the Delete Month and Restart Scheduling questions.
constexpr char kShedulesDeleted[] = "Warning! Shedules and statistics will be deleted.";

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A word-wrapped label aligned to the top left, so the long explanations break inside their frames
// instead of widening them.
QLabel* Explanation(QWidget* parent, const char* name, const char* text) {
    auto* l = named<QLabel>(parent, name, text);
    SetDesignFont(l, "MS Sans Serif", 9.75);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// Not auto-default, so a tool button does not become the default button when it takes focus.
QPushButton* ToolButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = named<QPushButton>(parent, name, caption);
    SetDesignFont(b, "Arial", 12);
    b->setAutoDefault(false);
    HeightFollowsFont(b, 1.9);
    return b;
}

// A frame without caption.
QGroupBox* Frame(QWidget* parent, const char* name) {
    return named<QGroupBox>(parent, name);
}

}  // namespace

// Built once on first call; UnloadWorkForms unloads each of these by name through the window host.
const std::vector<std::string>& frmTools::WorkForms() {
    static const std::vector<std::string> forms = {
        "frmGroupData",          "frmPeople",         "frmReschedule",
        "frmEdata",              "frmEnterCallTypes", "frmAlwaysNeverAssign",
        "frmEnterTemporaryPeopleDates", "frmShowStats", "frmShowVacationEtc",
        "frmShowDates",          "frmCompatibleCallTypes", "frmSubsets",
        "frmDisplayPreSchedule", "frmFormat",         "frmExsched",
        "frmDisplaySchedule",    "frmSchedulingOptions", "frmPrintSchedule",
        "frmVT04_Backup_Restore", "frmHolidays",      "frmEditSchedule"};
    return forms;
}

// Builds the controls with their design names, lays them out, connects the buttons, and hooks
// Form_Activate to every activation so the lists are refilled after a tool has changed the
// database.
frmTools::frmTools(ShellContext& ctx, FileOps* ops, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx), m_ops(ops) {
    setObjectName(Q(std::string(kThisName)));
    setWindowTitle("Tools");
    SetDesignTag(this, kDesignHeight, kDesignWidth);
    SetDesignPosition(this, 780, 120);
    SetDesignFont(this, "MS Sans Serif", 8.25);

    Label8 = Explanation(this, "Label8",
                         "All the buttons on this page except 'Check Statistics' cause a backup of the database before "
                         "being implemented.  Select the date for the action for the buttons enclosed by frames.  The "
                         "default is the month after the last month scheduled.");
    SetDesignFont(Label8, "MS Sans Serif", 9.75);

    Frame2 = Frame(this, "Frame2");
    // The lists take no typing: a month and a year can only be chosen.
    cboMonth = named<QComboBox>(Frame2, "cboMonth");
    // The placeholder shows while nothing is chosen; chosenMonth then returns false and the month
    // tools do nothing.
    cboMonth->setPlaceholderText("Month");
    cboYear = named<QComboBox>(Frame2, "cboYear");
    cboYear->setPlaceholderText("Year");
    Label4 = Explanation(Frame2, "Label4",
                         "Month and year for \"Restart Statistics\", \"Restart Scheduling\", or \"Delete month's "
                         "schedules and statistics\".");
    SetDesignFont(Label4, "MS Sans Serif", 9.75);

    Frame5 = Frame(Frame2, "Frame5");
    cmdDeleteMonth = ToolButton(Frame5, "cmdDeleteMonth", "&Delete Month");
    Label3 = Explanation(Frame5, "Label3",
                         "The schedules and statistics for the selected month are deleted.  Cumulative statistics are "
                         "adjusted appropriately");

    Frame3 = Frame(Frame2, "Frame3");
    cmdRestart = ToolButton(Frame3, "cmdRestart", " &Restart Scheduling");
    chkRequestsEtc =
        named<QCheckBox>(Frame3, "chkRequestsEtc", "Delete requests, vacation, non-availability and manual assignments");
    lblRestart = Explanation(Frame3, "lblRestart",
                             "When the \"Restart Sheduling\" button is clicked all schedules and statistics before the "
                             "selected year and month are deleted.  If the box above is checked, all requests, "
                             "vacation, non-availablity and manual assignments associated with those schedules are "
                             "deleted.  ");

    Frame4 = Frame(Frame2, "Frame4");
    cmdRestartStatistics = ToolButton(Frame4, "cmdRestartStatistics", "Restart &Statistics");
    Label2 = Explanation(Frame4, "Label2",
                         "When the \"Restart Statistics\" button is clicked all schedules and statistics before the "
                         "selected year and month are marked as \"Old Era\" and are not counted in the cumulative "
                         "statistics and are not used to determine assignments.");

    cmdCheckStat = ToolButton(this, "cmdCheckStat", "C&heck Statistics");
    Label5 = Explanation(this, "Label5",
                         "Checks cumulative statistics versus current valid months' statistics. Checks assignments "
                         "versus statistics.");
    cmdClean = ToolButton(this, "cmdClean", "C&lean Database");
    Label6 = Explanation(this, "Label6",
                         "Deletes data invalidated by virtue of  having been changed.  Backup databases are smaller.  "
                         "Setup schedule runs faster.");
    cmdNew = ToolButton(this, "cmdNew", "&New Database");
    Label7 = Explanation(this, "Label7", "Creates an entirely blank database.");

    Label1 = named<QLabel>(this, "Label1", "Progress");
    Label1->setAlignment(Qt::AlignCenter);
    SetDesignFont(Label1, "MS Sans Serif", 9.75);
    cboProgress = named<QComboBox>(this, "cboProgress");
    SetDesignFont(cboProgress, "Arial", 9.75);
    cboProgress->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboProgress->setMinimumContentsLength(40);
    cmdClose = ToolButton(this, "cmdClose", "&Close");

    // The design: the month tools' frame at the left with the lists and Delete Month above the two
    // restarts; the three database buttons down the right; the progress list along the bottom.
    auto* lists = new QHBoxLayout;
    // Stretch factors in the design's proportions, so the two lists keep their relative widths as
    // the window resizes.
    lists->addWidget(cboMonth, 2592);
    lists->addSpacing(12);
    lists->addWidget(cboYear, 2472);
    auto* choice = new QVBoxLayout;
    choice->addLayout(lists);
    choice->addStretch(1);
    choice->addWidget(Label4);
    choice->addStretch(2);

    // In each frame the button stands at the top and its explanation in the middle of the rest.
    auto stack = [](QGroupBox* frame, QPushButton* button, std::initializer_list<QWidget*> controls) {
        auto* box = new QVBoxLayout(frame);
        box->setSpacing(14);
        box->setContentsMargins(14, 14, 14, 14);
        box->addWidget(button);
        box->addStretch(1);
        for (QWidget* c : controls) box->addWidget(c);
        box->addStretch(2);
    };
    stack(Frame5, cmdDeleteMonth, {Label3});
    stack(Frame3, cmdRestart, {chkRequestsEtc, lblRestart});
    stack(Frame4, cmdRestartStatistics, {Label2});

    // Two by two grid inside Frame2: the lists and Delete Month on top, the two restart frames
    // below, with column and row stretches in the design's proportions.
    auto* frame2 = new QGridLayout(Frame2);
    frame2->addLayout(choice, 0, 0);
    frame2->addWidget(Frame5, 0, 1);
    frame2->addWidget(Frame3, 1, 0);
    frame2->addWidget(Frame4, 1, 1);
    frame2->setColumnStretch(0, 5652);
    frame2->setColumnStretch(1, 5055);
    frame2->setRowStretch(0, 2715);
    frame2->setRowStretch(1, 4092);

    // The three buttons spread down the column as designed, each over its explanation.
    auto* right = new QVBoxLayout;
    right->setSpacing(10);
    right->addSpacing(8);
    // Each pair is a button and its explanation, followed by a stretch that spreads the three
    // pairs evenly down the column.
    for (auto [button, label] : {std::pair{cmdCheckStat, Label5}, {cmdClean, Label6}, {cmdNew, Label7}}) {
        right->addWidget(button);
        right->addWidget(label);
        right->addStretch(1);
    }

    auto* middle = new QHBoxLayout;
    middle->addWidget(Frame2, 11055);
    middle->addSpacing(16);
    middle->addLayout(right, 3495);

    auto* progress = new QVBoxLayout;
    progress->setSpacing(2);
    progress->addWidget(Label1);
    progress->addWidget(cboProgress);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(progress, 10872);
    bottom->addSpacing(16);
    bottom->addWidget(cmdClose, 3015, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label8);
    // Only the middle part has a stretch factor, so extra height goes to the frames, not to the
    // top label or the progress row.
    layout->addLayout(middle, 1);
    layout->addSpacing(8);
    layout->addLayout(bottom);

    connect(cmdCheckStat, &QPushButton::clicked, this, &frmTools::cmdCheckStat_Click);
    connect(cmdClean, &QPushButton::clicked, this, &frmTools::cmdClean_Click);
    connect(cmdDeleteMonth, &QPushButton::clicked, this, &frmTools::cmdDeleteMonth_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmTools::cmdNew_Click);
    connect(cmdRestart, &QPushButton::clicked, this, &frmTools::cmdRestart_Click);
    connect(cmdRestartStatistics, &QPushButton::clicked, this, &frmTools::cmdRestartStatistics_Click);
    // Close only closes this window; no tool or state is touched.
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    WatchActivation(m_ctx.host, this, [this] { Form_Activate(); });
    resize(kDesignWidth / kTwipsPerPixel, kDesignHeight / kTwipsPerPixel);
}

// The automatic backup path is worked out from the store and the clock before each tool runs;
// finish replaces it with the file the tool reports.
void frmTools::SetBackupFileName() {
    sBackupFileName = AutomaticBackupPath(m_ctx.store, m_ctx.clock).string();
}

void frmTools::UnloadWorkForms() {
    for (const std::string& name : WorkForms()) m_ctx.host.unloadForm(name);
}

// Unloads the reschedule window first, then lets the events queued by that unload run before every
// other listed window except the menu and this one is unloaded.
void frmTools::closeOtherWindows() {
    m_ctx.host.unloadForm(kRescheduleName);
    RunQueuedEvents();
    for (const WindowRow& row : WindowTable()) {
        if (row.name != kMenuName && row.name != kThisName) m_ctx.host.unloadForm(row.name);
    }
}

void frmTools::Form_Activate() {
    // The requests box is cleared on each activation, so deleting requests must be chosen again
    // every time.
    chkRequestsEtc->setChecked(false);
    // The blockers keep clear and addItem from sending change signals while the lists are
    // refilled.
    const QSignalBlocker monthBlocker(cboMonth);
    const QSignalBlocker yearBlocker(cboYear);
    cboMonth->clear();
    cboYear->clear();
    for (const std::string& name : m_ctx.app.tables.sMonthNames) cboMonth->addItem(Q(name));
    auto choice = PrepareToolMonths(m_ctx.store, m_ctx.clock);
    // On a read failure the year list stays empty, so no year can be chosen and the month tools
    // return at once.
    if (!choice) {
        m_ctx.questions.message(
            StoreFailureText("The months of the stored schedules could not be read from the database.", choice.error()),
            kTitle, Questions::OkOnly, Questions::Exclamation);
        return;
    }
    for (int year : choice->years()) cboYear->addItem(Q(PlainNum(year)));
    // defaultMonth counts from 1 and list indexes from 0: a defaultMonth of 3 selects index 2, the
    // third month name.
    cboMonth->setCurrentIndex(choice->defaultMonth - 1);
    // findText gives -1 when the default year is not in the list, which leaves no year selected.
    cboYear->setCurrentIndex(cboYear->findText(Q(PlainNum(choice->defaultYear))));
}

// True only when the Ok/Cancel question comes back Ok; month tools get the month warning on a line
// of its own above the question.
bool frmTools::confirm(const std::string& title, const std::string& question, bool monthTool) {
    const std::string text = monthTool ? std::string(kCheckMonth) + "\r\n" + question : question;
    return m_ctx.questions.message(text, title, Questions::OkCancel, Questions::Critical, 2) == Questions::Ok;
}

// False while either list has no selection; otherwise the month comes from the list position
// (index 0 gives 1) and the year from the list's trimmed text.
bool frmTools::chosenMonth(int& year, int& month) const {
    if (cboMonth->currentIndex() < 0 || cboYear->currentIndex() < 0) return false;
    month = cboMonth->currentIndex() + 1;
    year = cboYear->currentText().trimmed().toInt();
    return true;
}

std::string frmTools::monthText() const {
    return cboMonth->currentText().trimmed().toStdString();
}

std::string frmTools::yearText() const {
    return cboYear->currentText().trimmed().toStdString();
}

// The reopen callback reopens the store through OpenDataStore with this window's questions and the
// screen width; the progress callback is writeLine.
ToolServices frmTools::services() {
    return {m_ctx.store,
            m_ctx.clock,
            m_ctx.app.tables,
            [this] { UnloadWorkForms(); },
            [this] { return OpenDataStore(m_ctx.store, &m_ctx.questions, m_ctx.app.nScreenWidth); },
            [this](int position, const std::string& line) { writeLine(position, line); },
            m_ops};
}

// Each tool starts from an empty progress list, painted at once.
void frmTools::clearProgress() {
    cboProgress->clear();
    cboProgress->repaint();
}

void frmTools::writeLine(int position, const std::string& line) {
    while (cboProgress->count() <= position) cboProgress->addItem(QString());
    cboProgress->setItemText(position, Q(line));
    // Selecting the line makes the closed list show the latest line.
    cboProgress->setCurrentIndex(position);
    // The operation does not yield: the line is painted now.
    cboProgress->repaint();
}

// Keeps the tool's backup file name when it reports one, then checks whether the main database is
// open after the tool.
void frmTools::finish(const ToolResult& result) {
    if (!result.backupFile.empty()) sBackupFileName = result.backupFile.string();
    if (!m_ctx.store.dbMain.isOpen()) {
        // Neither database could be opened again: the program cannot go on without one.
        const std::string why = result.lines.empty() ? std::string() : result.lines.back();
        m_ctx.questions.message(why, kTitle, Questions::OkOnly, Questions::Critical);
        m_ctx.endProgram();
    }
}

// Reads only: no question, no backup path and no services; the statistics check writes its own
// progress lines.
void frmTools::cmdCheckStat_Click() {
    WaitPointer wait;
    clearProgress();
    auto lines = CheckStatistics(m_ctx.store, [this](int position, const std::string& line) {
        writeLine(position, line);
    });
    // A failure is added after the last line written so far, at position count.
    if (!lines) writeLine(cboProgress->count(), "Error - " + lines.error().text);
}

// Confirmed without the month warning, since it does not use the chosen month.
void frmTools::cmdClean_Click() {
    if (!confirm("Warning! The invalid data will be deleted!  Sequence of changes will be lost.",
                 "Warning! The call database will be backed up and then all superceeded data will be deleted.  The "
                 "schedules and statistics will not be affected.  Your database currently contains a record of all "
                 "changes.  The record of changes will be deleted and only current data will remain.  ",
                 false))
        return;
    WaitPointer wait;
    clearProgress();
    SetBackupFileName();
    ToolServices s = services();
    finish(CleanDatabase(s));
}

void frmTools::cmdDeleteMonth_Click() {
    int year = 0, month = 0;
    // Nothing is asked or done until both a month and a year are chosen.
    if (!chosenMonth(year, month)) return;
    if (!confirm(kShedulesDeleted,
                 "Warning! The call database will be backed up and then the schedules and statistics for the "
                 "selected month will be deleted.  Cumulative statistics will be adjusted appropriately.",
                 true))
        return;
    WaitPointer wait;
    clearProgress();
    SetBackupFileName();
    ToolServices s = services();
    finish(DeleteMonth(s, year, month));
}

void frmTools::cmdNew_Click() {
    if (!confirm("Warning! The entire database will be deleted!",
                 "Warning! The call database will be backed up and then all data in the database will be deleted.  "
                 "You will start over.  Your password will remain the same. ",
                 false))
        return;
    WaitPointer wait;
    clearProgress();
    SetBackupFileName();
    // services() would only unload WorkForms; this tool swaps in closeOtherWindows before the
    // call.
    ToolServices s = services();
    // Every window but the menu and this one shows data of the old file.
    s.closeWorkWindows = [this] { closeOtherWindows(); };
    finish(NewDatabase(s));
}

void frmTools::cmdRestart_Click() {
    int year = 0, month = 0;
    // Nothing is asked or done until both a month and a year are chosen.
    if (!chosenMonth(year, month)) return;
    if (!confirm(kShedulesDeleted,
                 "Warning! The call database will be backed up and then all statistics and schedules prior to " +
                     monthText() + ", " + yearText() +
                     " will be deleted from the call database.  If 'Delete Requests ...' is checked all associated "
                     "requests, vacation, non-availability and manual assignments will also be deleted.  General "
                     "options, holidays, call types, people, always/never are unaffected.",
                 true))
        return;
    // The box is read only after Ok, so it can still be changed while the question is shown.
    const bool requests = chkRequestsEtc->isChecked();
    WaitPointer wait;
    clearProgress();
    SetBackupFileName();
    ToolServices s = services();
    finish(RestartScheduling(s, requests, year, month));
}

void frmTools::cmdRestartStatistics_Click() {
    int year = 0, month = 0;
    // Nothing is asked or done until both a month and a year are chosen.
    if (!chosenMonth(year, month)) return;
    if (!confirm("Warning! Months included in the cumulative statistics will change.",
                 "Warning! The call database will be backed up and then all statistics and schedules prior to " +
                     monthText() + ", " + yearText() +
                     " will be marked as 'Old Era' and not counted in the cumulative statistics and not used in "
                     "determining assignments.  The schedules and statistics will still be accessable and continuity "
                     "will be retained. Schedules and statistics for the selected month or later will be included in "
                     "the cumulative statistcs.",
                 true))
        return;
    WaitPointer wait;
    clearProgress();
    SetBackupFileName();
    ToolServices s = services();
    // Marks the months before the chosen one rather than deleting them, as the question says.
    finish(RestartStatistics(s, year, month));
}

}  // namespace veltrano
