/*
 * Lets the user choose a month and year of an existing schedule, and whether the edit uses the
 * active set from when the schedule was created or the current one. Form_Load fills the year list
 * from the first schedule year up to the month of the last schedule. When the store fails, it
 * falls back to the clock's year and month. Edit unloads the review and reschedule windows, can
 * restore the default start and finish days, sets the work month and edit mode, opens
 * frmReschedule and closes.
 */
#include "screens/schedule/frmEditSchedule.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Clock.h"
#include "common/NumberText.h"
#include "common/Questions.h"
#include "screens/schedule/RunGuards.h"
#include "screens/schedule/ScheduleContext.h"
#include "screens/widgets/StoreFailure.h"
#include "shell/AppState.h"
#include "shell/Controls.h"
#include "shell/FormOpener.h"
#include "shell/QtFormHost.h"
#include "shell/ResizeControls.h"
#include "store/DataStore.h"
#include "store/schedule/ScheduleRows.h"

namespace veltrano {
namespace {

constexpr char kTitle[] = "Veltrano";
constexpr int kDesignHeight = 6675;
constexpr int kDesignWidth = 11940;
// The start and finish offsets that Edit offers to restore when the options differ from them.
constexpr int kDefaultStartDay = -30;
constexpr int kDefaultFinishDay = 62;

}  // namespace

frmEditSchedule::frmEditSchedule(ScheduleContext& sc, QWidget* parent) : QWidget(parent, Qt::Window), m_sc(sc) {
    setObjectName("frmEditSchedule");
    setWindowTitle("EDIT SELECT");
    SetDesignTag(this, kDesignHeight, kDesignWidth);
    SetDesignFont(this, "MS Sans Serif", 9.75);
    buildControls();
    // Form_Load fills the lists created by buildControls, so it must come after it.
    Form_Load();
    resize(kDesignWidth / kTwipsPerPixel, kDesignHeight / kTwipsPerPixel);
}

void frmEditSchedule::buildControls() {
    Label1 = named<QLabel>(this, "Label1", "MONTH");
    Label2 = named<QLabel>(this, "Label2", "YEAR");
    for (QLabel* l : {Label1, Label2}) l->setAlignment(Qt::AlignCenter);
    cboMonth = named<QComboBox>(this, "cboMonth");
    cboYear = named<QComboBox>(this, "cboYear");
    for (QComboBox* c : {cboMonth, cboYear}) {
        SetDesignFont(c, "Arial", 13.5);
        // Each list is sized to its longest entry.
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    Frame1 = named<QGroupBox>(this, "Frame1");
    optOld = named<QRadioButton>(Frame1, "optOld", "Use active call/work types and people when schedule was created");
    optNew = named<QRadioButton>(Frame1, "optNew", "Use current active call/work types and people");
    cmdEditSchedule = named<QPushButton>(this, "cmdEditSchedule", "Edit");
    cmdExit = named<QPushButton>(this, "cmdExit", "Close");
    for (QPushButton* b : {cmdEditSchedule, cmdExit}) HeightFollowsFont(b, 1.8);
    cmdEditSchedule->setDefault(true);
    cmdExit->setAutoDefault(false);

    {
        auto* v = new QVBoxLayout(Frame1);
        v->setContentsMargins(16, 12, 16, 12);
        v->setSpacing(16);
        v->addWidget(optOld);
        v->addWidget(optNew);
        Frame1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    }
    // Two columns as designed: the month on the left, the year on the right; the free height goes
    // between the rows.
    auto* lists = new QGridLayout;
    lists->setHorizontalSpacing(48);
    lists->setVerticalSpacing(8);
    lists->addWidget(Label1, 0, 0);
    lists->addWidget(Label2, 0, 1);
    lists->addWidget(cboMonth, 1, 0, Qt::AlignHCenter);
    lists->addWidget(cboYear, 1, 1, Qt::AlignHCenter);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdEditSchedule, 2);
    buttons->addStretch(2);
    buttons->addWidget(cmdExit, 2);
    buttons->addStretch(1);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(32, 12, 32, 20);
    v->addStretch(1);
    v->addLayout(lists);
    v->addStretch(1);
    v->addWidget(Frame1);
    v->addStretch(1);
    v->addLayout(buttons);

    // The lists' own clicks do nothing: the choice is read when Edit is pressed.
    connect(cmdEditSchedule, &QPushButton::clicked, this, &frmEditSchedule::cmdEditSchedule_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
}

void frmEditSchedule::Form_Load() {
    Hourglass hourglass;
    DataStore& ds = m_sc.ctx.store;
    const Clock& clock = m_sc.ctx.clock;
    auto first = GetFirstScheduleYear(ds.dbMain, -1, clock);
    if (!first) {
        reportError(StoreFailureText("The schedules could not be read from the database.", first.error()));
        // If the first year cannot be read, the list starts at the clock's year.
        nFirstYear = clock.now().date.year;
    } else {
        nFirstYear = *first;
    }
    // If the month of the last schedule cannot be found, the work month falls back to the clock's
    // year and month.
    if (Status s = SetMonthToLastSchedule(ds, -1, clock); !s) {
        reportError(StoreFailureText("The month of the last schedule could not be found.", s.error()));
        ds.nWorkYear = clock.now().date.year;
        ds.nWorkMonth = clock.now().date.month;
    }
    // Item i is year nFirstYear+i, which is how the Edit click turns the index back into a year.
    for (int y = nFirstYear; y <= ds.nWorkYear; ++y) cboYear->addItem(QString::fromStdString(NumText(std::int64_t{y})));
    // If the work year comes before the first year, the list is empty and no year is selected.
    if (ds.nWorkYear >= nFirstYear) cboYear->setCurrentIndex(ds.nWorkYear - nFirstYear);
    for (const std::string& name : m_sc.ctx.app.tables.sMonthNamesUpper) cboMonth->addItem(QString::fromStdString(name));
    cboMonth->setCurrentIndex(ds.nWorkMonth - 1);
    // By default the edit uses the active set from when the schedule was created.
    optOld->setChecked(true);
}

void frmEditSchedule::cmdEditSchedule_Click() {
    ShellContext& ctx = m_sc.ctx;
    DataStore& ds = ctx.store;
    AppState& app = ctx.app;
    // Both windows are unloaded so that frmReschedule opens again for the chosen month.
    ctx.host.unloadForm("frmAcceptSchedule");
    ctx.host.unloadForm("frmReschedule");
    // The question is asked only when either offset differs from its default. Answering No keeps
    // both offsets.
    if (ds.options.nStartDay != kDefaultStartDay || ds.options.nFinishDay != kDefaultFinishDay) {
        if (ctx.questions.message("Start and stop dates are not at the defaults.  Restore defaults?", kTitle,
                                  Questions::YesNo) == Questions::Yes) {
            ds.options.nStartDay = kDefaultStartDay;
            ds.options.nFinishDay = kDefaultFinishDay;
        }
    }
    // A list with no selection leaves the work year or month as it is.
    if (cboYear->currentIndex() >= 0) ds.nWorkYear = nFirstYear + cboYear->currentIndex();
    if (cboMonth->currentIndex() >= 0) ds.nWorkMonth = cboMonth->currentIndex() + 1;
    // optOld gives -1 and optNew gives 0.
    app.bUseCreationActiveSet = optNew->isChecked() ? 0 : -1;
    m_sc.session.nEditMode = 1;
    m_sc.session.nMonthScheduleState = 0;
    if (Status s = ctx.forms.ShowForm("frmReschedule", 2); !s)
        reportError(StoreFailureText("The window could not be opened.", s.error()));
    // The window closes whether or not frmReschedule could be opened.
    close();
}

void frmEditSchedule::keyPressEvent(QKeyEvent* event) {
    // Edit is the default button and Close the cancel button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmdEditSchedule->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        cmdExit->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmEditSchedule::reportError(const std::string& text) {
    // Errors are shown with only an OK button and the critical icon.
    m_sc.ctx.questions.message(text, kTitle, Questions::OkOnly, Questions::Critical);
}

}  // namespace veltrano
