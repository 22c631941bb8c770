/*
 * Lets the user pick a month and year for the historical schedule viewer, and opens the statistics
 * and request-dates windows. Each activation reads the first stored schedule year and moves the
 * working month to the last stored schedule. It then rebuilds both lists around that month. Show
 * Schedule writes the chosen pair back as the working month, unloads any open viewer and opens a
 * new one. A store failure ends the activation with a critical message and leaves the lists as
 * they were, which is empty before the first successful activation.
 */
#include "screens/views/frmExsched.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include "common/Clock.h"
#include "common/Questions.h"
#include "screens/views/ViewTexts.h"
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
#include "store/schedule/ScheduleRows.h"

namespace veltrano {
namespace {

constexpr char kTitle[] = "Veltrano";
// Design size in the same units as the placements below; the constructor divides both by 15 for
// the starting pixel size, 12045 / 15 = 803 wide by 6510 / 15 = 434 high.
constexpr int kDesignHeight = 6510;
constexpr int kDesignWidth = 12045;
// Current and Old Era rows both count.
constexpr int kCurrentAndOldEra = -1;

}  // namespace

frmExsched::frmExsched(ShellContext& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_place(this, kDesignWidth, kDesignHeight) {
    setObjectName("frmExsched");
    setWindowTitle("VIEW STATISTICS OR PRIOR SCHEDULES");
    SetDesignTag(this, kDesignHeight, kDesignWidth);
    SetDesignFont(this, "MS Sans Serif", 9.75);

    Frame1 = named<QGroupBox>(this, "Frame1", "Schedules");
    Label1 = named<QLabel>(Frame1, "Label1", "MONTH");
    cboMonth = named<QComboBox>(Frame1, "cboMonth");
    Label2 = named<QLabel>(Frame1, "Label2", "YEAR");
    cboYear = named<QComboBox>(Frame1, "cboYear");
    cmdShowSchedule = named<QPushButton>(Frame1, "cmdShowSchedule", "Show Schedule");
    for (QLabel* l : {Label1, Label2}) l->setAlignment(Qt::AlignCenter);
    m_place.add(Frame1, 360, 360, 5520, 4320);
    m_place.add(Label1, 360, 600, 2280, 300);
    m_place.add(cboMonth, 360, 960, 2280, 375);
    m_place.add(Label2, 2880, 600, 2280, 300);
    m_place.add(cboYear, 2880, 960, 2280, 375);
    m_place.add(cmdShowSchedule, 840, 2640, 3840, 855);

    Frame2 = named<QGroupBox>(this, "Frame2", "Statistics");
    cmdViewStats = named<QPushButton>(Frame2, "cmdViewStats", "Show Call Types Statistics");
    cmdShowVacationEtc = named<QPushButton>(Frame2, "cmdShowVacationEtc", "Show Vacation, Requests, Non-availability");
    m_place.add(Frame2, 6165, 360, 5520, 4320);
    m_place.add(cmdViewStats, 360, 960, 4800, 855);
    m_place.add(cmdShowVacationEtc, 360, 2640, 4800, 855);

    cmdExit = named<QPushButton>(this, "cmdExit", "Close");
    m_place.add(cmdExit, 4320, 5040, 3405, 735);

    for (QPushButton* b : {cmdViewStats, cmdShowVacationEtc, cmdExit}) b->setAutoDefault(false);
    // Enter in either list triggers Show Schedule, since the other buttons are kept from becoming
    // the default.
    cmdShowSchedule->setDefault(true);
    // The statistics window comes with a later version: until it can be opened its button is off.
    cmdViewStats->setEnabled(m_ctx.host.isRegistered("frmShowStats"));

    connect(cmdShowSchedule, &QPushButton::clicked, this, &frmExsched::cmdShowSchedule_Click);
    connect(cmdViewStats, &QPushButton::clicked, this, [this] { open("frmShowStats", 0); });
    connect(cmdShowVacationEtc, &QPushButton::clicked, this, [this] { open("frmShowVacationEtc", 0); });
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    // Runs on every activation the host reports, not only the first, so the lists are rebuilt from
    // the store each time the window comes forward.
    WatchActivation(m_ctx.host, this, [this] { Form_Activate(); });
    resize(kDesignWidth / 15, kDesignHeight / 15);
    // Places the controls for the starting size; later sizes are handled in resizeEvent.
    m_place.apply();
}

void frmExsched::Form_Activate() {
    WaitPointer wait;
    DataStore& ds = m_ctx.store;
    // The first year bounds the year list, and cmdShowSchedule_Click turns list indexes back into
    // years with it.
    auto first = GetFirstScheduleYear(ds.dbMain, kCurrentAndOldEra, m_ctx.clock);
    if (!first) return showError(StoreFailureText("The schedules could not be read from the database.", first.error()));
    nFirstYear = *first;
    if (Status s = SetMonthToLastSchedule(ds, kCurrentAndOldEra, m_ctx.clock); !s)
        return showError(StoreFailureText("The month of the last schedule could not be found.", s.error()));
    // Checked again here, so the button comes on once frmShowStats has been registered with the
    // host.
    cmdViewStats->setEnabled(m_ctx.host.isRegistered("frmShowStats"));

    cboYear->clear();
    // With a first year of 2015 and a work year of 2020, the list holds 2015 to 2025 (11 items)
    // and index 2020 - 2015 = 5 is selected.
    const int lastYear = ds.nWorkYear + 5;
    for (int year = nFirstYear; year <= lastYear; ++year) cboYear->addItem(QString::fromStdString(YearItemText(year)));
    // A work year earlier than the first schedule year has no item, so nothing is selected and
    // Show Schedule does nothing until a year is picked.
    if (ds.nWorkYear - nFirstYear >= 0) cboYear->setCurrentIndex(ds.nWorkYear - nFirstYear);
    else cboYear->setCurrentIndex(-1);

    cboMonth->clear();
    for (const std::string& name : m_ctx.app.tables.sMonthNamesUpper) cboMonth->addItem(QString::fromStdString(name));
    // The months are listed in order, so month 1 is index 0.
    cboMonth->setCurrentIndex(ds.nWorkMonth - 1);
}

void frmExsched::cmdShowSchedule_Click() {
    // Before the first activation the lists are empty: there is no month to show yet.
    if (cboYear->currentIndex() < 0 || cboMonth->currentIndex() < 0) return;
    {
        // The wait pointer lasts only for this inner block, so the normal pointer is back before
        // the viewer is opened.
        WaitPointer wait;
        DataStore& ds = m_ctx.store;
        // Reverses the list built in Form_Activate: with a first year of 2015, index 5 gives 2020.
        ds.nWorkYear = nFirstYear + cboYear->currentIndex();
        ds.nWorkMonth = cboMonth->currentIndex() + 1;
        // A fresh viewer takes the new working month as its first month.
        m_ctx.host.unloadForm("frmDisplaySchedule");
    }
    open("frmDisplaySchedule", 2);
}

void frmExsched::open(const char* name, int mode) {
    // A failure is reported in a message box and goes no further; the caller carries on as if the
    // window had opened.
    Status shown = m_ctx.forms.ShowForm(name, mode);
    if (!shown)
        m_ctx.questions.message(StoreFailureText("The window could not be opened.", shown.error()), kTitle,
                                Questions::OkOnly);
}

void frmExsched::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Placements are reapplied only while the window is not minimized, so the controls keep the
    // layout of the last normal size.
    if (!isMinimized()) m_place.apply();
}

void frmExsched::showError(const std::string& text) {
    m_ctx.questions.message(text, kTitle, Questions::OkOnly, Questions::Critical);
}

}  // namespace veltrano
