/*
 * Lets the scheduler change a month that already has a stored schedule. The constructor builds the
 * controls, hooks activation and runs Form_Load, which reads the people, call types, entry grid
 * and assignments and shows the first person's calendar. Every change of person or entry type
 * first writes the calendar back into the shared entry grid (leaveStep) and then rebuilds it from
 * the grid for the new selection (showCalendar); day clicks go to the cell updates, the week
 * vacation or the call type picker. The main button prepares the edit or runs the generator and
 * opens the review; Form_Activate, on the return from the review, asks whether to drop that
 * result.
 */
#include "screens/schedule/frmReschedule.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "common/Clock.h"
#include "common/NumberText.h"
#include "common/Questions.h"
#include "engine/generate/EditPreparation.h"
#include "platform/EventPump.h"
#include "screens/schedule/CalendarCells.h"
#include "screens/schedule/CalendarEntry.h"
#include "screens/schedule/OwnerStamp.h"
#include "screens/schedule/RunGuards.h"
#include "screens/schedule/ScheduleContext.h"
#include "screens/schedule/VacationPlanner.h"
#include "screens/widgets/StoreFailure.h"
#include "shell/ActivationEvents.h"
#include "shell/AppState.h"
#include "shell/Controls.h"
#include "shell/FormOpener.h"
#include "shell/QtFormHost.h"
#include "shell/ResizeControls.h"
#include "store/DataStore.h"
#include "store/requests/EditAssignments.h"
#include "store/requests/RequestGrid.h"
#include "store/schedule/MonthActiveFlags.h"
#include "store/setup/Calendar.h"
#include "store/setup/CallTypes.h"
#include "store/setup/People.h"

namespace veltrano {
namespace {

constexpr char kTitle[] = "Veltrano";
constexpr char kReview[] = "frmAcceptSchedule";
constexpr char kCreate[] = "frmSchedulingOptions";
constexpr char kPicker[] = "frmCallType";
// Top of the call type picker in design units, passed to SetDesignPosition; its left edge comes
// from the clicked cell.
constexpr int kPickerTop = 2111;
// Design size of the window; the constructor divides both by kTwipsPerPixel to get its starting
// size in pixels.
constexpr int kDesignHeight = 11520;
constexpr int kDesignWidth = 15360;
// Caption lines per day cell, shared by the calendar model and the font fitting so both count the
// same lines.
constexpr int kCaptionLines = 4;
constexpr int kEditHelpTopic = 1010;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

// m_cal must exist before buildControls, because CalendarCells is built over *m_cal.
frmReschedule::frmReschedule(ScheduleContext& sc, QWidget* parent) : QWidget(parent, Qt::Window), m_sc(sc) {
    setObjectName("frmReschedule");
    SetDesignTag(this, kDesignHeight, kDesignWidth);
    SetDesignFont(this, "MS Sans Serif", 8.25);
    m_cal = std::make_unique<MonthCalendar>(m_sc.ctx.store, kCaptionLines);
    // The default picker is the picker window; a test can replace pickCallType after construction.
    pickCallType = [this](int cell) { return showPicker(cell); };
    buildControls();
    WatchActivation(
        m_sc.ctx.host, this, [this] { Form_Activate(); }, [this] { Form_Deactivate(); });
    resize(kDesignWidth / kTwipsPerPixel, kDesignHeight / kTwipsPerPixel);
    if (!Form_Load()) {
        // The message has been shown; the window goes again once the opener is done with it.
        m_loadFailed = true;
        // Queued so the close runs after the constructor returns; m_loadFailed keeps Form_Activate
        // from acting on the half-loaded window in between.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

frmReschedule::~frmReschedule() {
    // Destroyed without its close (the program ends): the stored flags still go back.
    restoreActiveFlags();
}

void frmReschedule::buildControls() {
    auto caption = [this](const char* name, const char* text) {
        auto* l = named<QLabel>(this, name, text);
        SetDesignFont(l, "Arial", 7.5, true);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    auto arrow = [this](const char* name, const char* text) {
        auto* b = named<QPushButton>(this, name, text);
        b->setAutoDefault(false);
        return b;
    };
    auto button = [this](const char* name, const char* text) {
        auto* b = named<QPushButton>(this, name, text);
        b->setAutoDefault(false);
        HeightFollowsFont(b, 1.8);
        return b;
    };
    lblReschedule = named<QLabel>(this, "lblReschedule", "RESCHEDULE");
    SetDesignFont(lblReschedule, "Arial", 13.5);
    lblReschedule->setAlignment(Qt::AlignCenter);
    lblMoYe = named<QLabel>(this, "lblMoYe");
    SetDesignFont(lblMoYe, "Arial", 14.25, true);
    lblMoYe->setAlignment(Qt::AlignCenter);
    lblEdata1 = caption("lblEdata1", "");
    lblEdata2 = caption("lblEdata2", "");
    cboEdata1 = named<QComboBox>(this, "cboEdata1");
    SetToolTipText(cboEdata1, "Change person and enter changes old person");
    cboEdata2 = named<QComboBox>(this, "cboEdata2");
    SetToolTipText(cboEdata2, "Change entry type and enter changes old type");
    // Both lists keep room for at least 12 characters, so a short list does not shrink its column.
    for (QComboBox* c : {cboEdata1, cboEdata2}) {
        SetDesignFont(c, "Arial", 9.75);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(12);
    }
    cmdBackPerson = arrow("cmdBackPerson", "<");
    cmdForwardPerson = arrow("cmdForwardPerson", ">");
    cmdBackRequestType = arrow("cmdBackRequestType", "<");
    cmdForwardRequestType = arrow("cmdForwardRequestType", ">");
    cells = new CalendarCells(*m_cal, m_sc.ctx.app.tables.sDayNamesUpper, this);
    cells->setCellToolTip("Click to change value");
    cmdAddPriorSchedule = button("cmdAddPriorSchedule", "ADD PRIOR SCHEDULE");
    cmdClearToLastSchedule = button("cmdClearToLastSchedule", "CLEAR TO UNEDITED SCHEDULE");
    cmdCancelReschedule = button("cmdCancelReschedule", "CANCEL RESCHEDULE");
    SetToolTipText(cmdCancelReschedule, "Exit wihout entering");
    cmdReschedule = button("cmdReschedule", "RESCHEDULE");
    SetToolTipText(cmdReschedule, "Enter changes");
    for (QPushButton* b : {cmdCancelReschedule, cmdReschedule}) HeightFollowsFont(b, 3);

    // Seven columns as the day cells have: the two lists over the first four, the headings over
    // the last three.
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(12);
    for (int c = 0; c < 7; ++c) top->setColumnStretch(c, 1);
    auto arrows = [](QPushButton* back, QPushButton* forward) {
        auto* h = new QHBoxLayout;
        h->setSpacing(0);
        h->addStretch(3);
        h->addWidget(back, 2);
        h->addWidget(forward, 2);
        h->addStretch(3);
        return h;
    };
    top->addWidget(lblEdata1, 0, 0, 1, 2);
    top->addWidget(cboEdata1, 1, 0, 1, 2);
    top->addLayout(arrows(cmdBackPerson, cmdForwardPerson), 2, 0, 1, 2);
    top->addWidget(lblEdata2, 0, 2, 1, 2);
    top->addWidget(cboEdata2, 1, 2, 1, 2);
    top->addLayout(arrows(cmdBackRequestType, cmdForwardRequestType), 2, 2, 1, 2);
    top->addWidget(lblReschedule, 0, 4, 1, 3);
    top->addWidget(lblMoYe, 1, 4, 2, 3);

    auto* bottom = new QGridLayout;
    bottom->setHorizontalSpacing(12);
    // Fourteen equal columns: the two reload buttons span columns 0 to 5, CANCEL 7 to 9 and the
    // main button 11 to 13, leaving columns 6 and 10 as gaps.
    for (int c = 0; c < 14; ++c) bottom->setColumnStretch(c, 1);
    bottom->addWidget(cmdAddPriorSchedule, 0, 0, 1, 6);
    bottom->addWidget(cmdClearToLastSchedule, 1, 0, 1, 6);
    bottom->addWidget(cmdCancelReschedule, 0, 7, 2, 3);
    bottom->addWidget(cmdReschedule, 0, 11, 2, 3);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 10, 16, 10);
    v->addLayout(top);
    v->addWidget(cells, 1);
    v->addLayout(bottom);

    connect(cboEdata1, &QComboBox::currentIndexChanged, this, [this](int i) {
        // bIgnoreEvents is set while the code itself sets the index, so selectPerson does not run
        // a second time and store the calendar twice.
        if (bIgnoreEvents || i < 0) return;
        selectPerson(i);
    });
    connect(cboEdata2, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Entry types mean nothing without a person: with no active people the change is ignored.
        if (bIgnoreEvents || i < 0 || sel.nPersonsel <= 0) return;
        selectEntryType(i);
    });
    auto step = [](QComboBox* list, int by) {
        const int n = list->count();
        // Wraps around both ends. With 5 items and the first selected, back gives ((0 - 1) % 5 +
        // 5) % 5 = 4, the last item; forward from index 4 gives 0.
        return n == 0 ? -1 : ((list->currentIndex() + by) % n + n) % n;
    };
    connect(cmdBackPerson, &QPushButton::clicked, this, [this, step] {
        if (cboEdata1->count() > 0) selectPerson(step(cboEdata1, -1));
    });
    connect(cmdForwardPerson, &QPushButton::clicked, this, [this, step] {
        if (cboEdata1->count() > 0) selectPerson(step(cboEdata1, 1));
    });
    connect(cmdBackRequestType, &QPushButton::clicked, this, [this, step] {
        if (sel.nPersonsel > 0 && cboEdata2->count() > 0) selectEntryType(step(cboEdata2, -1));
    });
    connect(cmdForwardRequestType, &QPushButton::clicked, this, [this, step] {
        if (sel.nPersonsel > 0 && cboEdata2->count() > 0) selectEntryType(step(cboEdata2, 1));
    });
    connect(cells, &CalendarCells::cellClicked, this, &frmReschedule::dayClick);
    // The filter lets the cells' own resize refit the font; see eventFilter.
    cells->installEventFilter(this);
    connect(cmdAddPriorSchedule, &QPushButton::clicked, this, &frmReschedule::cmdAddPriorSchedule_Click);
    connect(cmdClearToLastSchedule, &QPushButton::clicked, this, &frmReschedule::cmdClearToLastSchedule_Click);
    connect(cmdCancelReschedule, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdReschedule, &QPushButton::clicked, this, &frmReschedule::cmdReschedule_Click);
}

int frmReschedule::entryTypeCount() const {
    const DataStore& ds = m_sc.ctx.store;
    // With day and night (nDayAndNight 1) the last request kind is replaced by two assign entries,
    // so the count is one more: a = 6 gives 7.
    return ds.nRequestKindCount + (ds.generalSettings.nDayAndNight == 1 ? 1 : 0);
}

CalendarMonth frmReschedule::month() const {
    const DataStore& ds = m_sc.ctx.store;
    CalendarMonth m;
    m.year = nRescheduleYear;
    m.month = nRescheduleMonth;
    m.geometry = ds.monthGeometry;
    return m;
}

CellUpdateContext frmReschedule::context() {
    return CellUpdateContext{m_sc.ctx.store, *m_cal, m_added, sel};
}

bool frmReschedule::Form_Load() {
    Hourglass hourglass;
    ShellContext& ctx = m_sc.ctx;
    DataStore& ds = ctx.store;
    AppState& app = ctx.app;
    nRescheduleMonth = ds.nWorkMonth;
    nRescheduleYear = ds.nWorkYear;
    // Any nEditMode other than 1 is taken as rescheduling.
    nWindowMode = m_sc.session.nEditMode == 1 ? 1 : -1;
    if (nWindowMode == 1) {
        setProperty("helpTopic", kEditHelpTopic);
        setWindowTitle("EDIT SCHEDULE");
        lblReschedule->setText("EDIT SCHEDULE");
        cmdCancelReschedule->setText("CANCEL EDIT");
        cmdReschedule->setText("ENTER CHANGES");
        // Editing starts from the prior schedule and has no unedited state to return to, so both
        // reload buttons are hidden.
        for (QPushButton* b : {cmdAddPriorSchedule, cmdClearToLastSchedule}) {
            b->setEnabled(false);
            b->hide();
        }
        // The creation set is switched in before the lists below are read, so the lists show the
        // people and call types of the month's creation. A failure ends the load.
        if (app.bUseCreationActiveSet == -1 && !applyCreationSet()) return false;
    } else {
        setWindowTitle("RESCHEDULE");
    }

    // Every load in the list runs before any status is checked; the first failing one, in list
    // order, is the one reported.
    for (Status s : {LoadActiveCallTypeList(ds), LoadCallTypeList(ds), LoadCallTypeCallFlags(ds),
                     LoadCallTypeSubsetFlags(ds), LoadActivePeopleList(ds)})
        if (!s)
            return reportError(
                StoreFailureText("The people and call types could not be read from the database.", s.error()));
    m_added.bHasSubsetTypes = 0;
    // Active call types are 1-based. An ID outside bSubsetFlags counts as not a subset type.
    for (long c = 1; c <= ds.nActiveCallTypeCount; ++c) {
        const int id = ds.nActiveCallTypeIDs(c);
        if (ds.bSubsetFlags.inBounds(id) && ds.bSubsetFlags(id)) m_added.bHasSubsetTypes = -1;
    }

    // Adding the first item to an empty combo box makes it current and emits currentIndexChanged;
    // the flag keeps that from reaching selectPerson.
    bIgnoreEvents = 1;
    lblEdata1->setText("WHICH PERSON");
    cboEdata1->clear();
    for (long p = 1; p <= ds.nActivePeopleCount; ++p) cboEdata1->addItem(Q(ds.sActivePersonNames(p)));
    if (ds.nActivePeopleCount > 0) {
        cboEdata1->setCurrentIndex(0);
        // sel.nPersonsel is 1-based, matching the list index plus one; 0 means no person, and
        // dayClick then ignores clicks.
        sel.nPersonsel = 1;
    } else {
        sel.nPersonsel = 0;
    }
    lblEdata2->setText("TYPE OF ENTRY");
    // "Add subset call" starts in the list only when editing; when rescheduling, ADD PRIOR
    // SCHEDULE adds it.
    fillEntryTypes(false, nWindowMode == 1 && m_added.bHasSubsetTypes == -1);
    bIgnoreEvents = 0;

    const auto& months = app.tables.sMonthNamesUpper;
    lblMoYe->setText(Q(months.at(static_cast<std::size_t>(nRescheduleMonth - 1)) + "  " +
                       NumText(std::int64_t{nRescheduleYear})));

    MakeMonthCalendar(ds);
    m_cal->ResetCells();
    m_cal->createRescheduleCalendar(month(), ctx.clock.now().date, m_sc.session.nEditMode);
    // Editing loads assignments in mode 2, the same as ADD PRIOR SCHEDULE; rescheduling loads mode
    // 0, the same as CLEAR TO UNEDITED SCHEDULE.
    if (!reloadGrid(nWindowMode == 1 ? 2 : 0)) return false;
    showCalendar();
    // bActivatedOnce stays 0 until the first activation, which only marks it; see Form_Activate.
    nCallTypeAssigned = 0;
    bActivatedOnce = 0;
    return true;
}

void frmReschedule::fillEntryTypes(bool upperAssign, bool withSubset) {
    const DataStore& ds = m_sc.ctx.store;
    const int a = ds.nRequestKindCount;
    // The blocker keeps the refill from reaching selectEntryType, which would store the calendar
    // and change sel in between.
    const QSignalBlocker blocker(cboEdata2);
    cboEdata2->clear();
    if (ds.generalSettings.nDayAndNight == 1) {
        for (int k = 1; k <= a - 1; ++k) cboEdata2->addItem(Q(ds.sRequestKindNames(k)));
        cboEdata2->addItem(upperAssign ? "ASSIGN NIGHT CALL" : "Assign night call");
        cboEdata2->addItem(upperAssign ? "ASSIGN DAY WORK" : "Assign day work");
    } else {
        for (int k = 1; k <= a; ++k) cboEdata2->addItem(Q(ds.sRequestKindNames(k)));
    }
    if (withSubset) cboEdata2->addItem("Add subset call");
    // Entry a is selected: the last request kind, or "Assign night call" with day and night.
    // Example: a = 6 with day and night gives kinds 1 to 5, night call at index 5 (selected), day
    // work at 6 and the subset entry, if any, at 7.
    cboEdata2->setCurrentIndex(a - 1);
    sel.nReqOptionSel = a;
}

bool frmReschedule::reloadGrid(int assignmentsMode) {
    ShellContext& ctx = m_sc.ctx;
    DataStore& ds = ctx.store;
    const ScheduleScreenState state{m_sc.session.nMonthScheduleState, m_sc.session.nEditMode};
    if (Status s = LoadRequestGrid(ds, kEntryGrid, state); !s)
        return reportError(
            StoreFailureText("The requests of the month could not be read from the database.", s.error()));
    // The stamp is made only on the first load and kept for later reloads, so the grid keeps one
    // owner for the whole life of the window.
    if (sOwnerStamp.empty())
        sOwnerStamp = MakeOwnerStamp(OwnerTag(state.nMonthScheduleState, state.nEditMode), ctx.clock.now());
    // Cell (0, 0) of the shared grid carries this window's stamp; Form_Activate checks it there.
    if (ds.sEntryGrid.inBounds(0, 0)) ds.sEntryGrid(0, 0) = sOwnerStamp;
    if (Status s = LoadRescheduleAssignments(ds, assignmentsMode, ctx.clock); !s)
        return reportError(
            StoreFailureText("The assignments of the month could not be read from the database.", s.error()));
    return true;
}

void frmReschedule::showCalendar() {
    DataStore& ds = m_sc.ctx.store;
    m_cal->ResetCells();
    // The calendar is rebuilt from scratch for the current person and entry type; any cell state
    // not yet stored through leaveStep is lost.
    m_cal->createRescheduleCalendar(month(), m_sc.ctx.clock.now().date, nWindowMode == 1 ? 1 : 0);
    LoadRescheduleCalendar(*m_cal, ds.sEntryGrid, m_added, ds.nSubsetCallList, sel.nPersonsel, sel.nReqOptionSel);
    ClearSetAsideLog(sel);
    cells->applyMeasure();
    cells->refresh();
}

void frmReschedule::leaveStep() {
    DataStore& ds = m_sc.ctx.store;
    // Stored under sel.nPersonsel, so it must run before the selection changes; after the change
    // it would write this calendar over the next person.
    StoreCalendarToSchedule(*m_cal, ds.sEntryGrid, m_added, ds.nSubsetCallList, ds.bUserNightAssign,
                            ds.bUserDayAssign, sel.nPersonsel);
}

void frmReschedule::selectPerson(int index) {
    leaveStep();
    bIgnoreEvents = 1;
    cboEdata1->setCurrentIndex(index);
    bIgnoreEvents = 0;
    // The 0-based list index becomes the 1-based selection.
    sel.nPersonsel = index + 1;
    showCalendar();
}

void frmReschedule::selectEntryType(int index) {
    leaveStep();
    bIgnoreEvents = 1;
    cboEdata2->setCurrentIndex(index);
    bIgnoreEvents = 0;
    sel.nReqOptionSel = index + 1;
    showCalendar();
}

// The calendar's own bIgnoreEvents is set to 1 while clicks should not count.
void frmReschedule::dayClick(int cell) {
    if (m_cal->bIgnoreEvents == 1 || sel.nPersonsel <= 0) return;
    const DataStore& ds = m_sc.ctx.store;
    const int a = ds.nRequestKindCount;
    const int s = sel.nReqOptionSel;
    const bool dayAndNight = ds.generalSettings.nDayAndNight == 1;
    // Cleared on every click so an earlier subset click does not carry over into another entry
    // type.
    bAddSubset = false;
    CellUpdateContext c = context();
    // Direct toggles: kinds 1 to 3 and 5 to a - 1. Example: a = 6 without day and night, option 6
    // picks a call type and option 7 adds a subset call; with day and night, 6 and 7 both pick
    // (night call, day work) and 8 adds a subset call.
    if ((s >= 1 && s <= 3) || (s >= 5 && s <= a - 1)) {
        UpdateDayCell(c, cell);
    } else if (s == kVacationCode) {
        // The days a week vacation changes, each as a click in its own entry type.
        auto toggle = [this](int day, int option) {
            // UpdateDayCell works in sel.nReqOptionSel, so the option is switched for the one day
            // and then put back to the vacation entry.
            const int kept = sel.nReqOptionSel;
            sel.nReqOptionSel = option;
            CellUpdateContext dc = context();
            UpdateDayCell(dc, day);
            sel.nReqOptionSel = kept;
        };
        const VacationResult result =
            ApplyWeekVacation(*m_cal, cell, VacationOptions::From(ds.generalSettings), CalendarKind::Rescheduling,
                              toggle, m_sc.ctx.app.tables);
        // Each refusal from the week vacation is shown as its own message.
        for (const std::string& refusal : result.refusals) m_sc.ctx.questions.message(refusal, "Schedule Exists");
    } else if (s == a || (s == a + 1 && dayAndNight)) {
        pickCallTypeForDay(cell);
    } else if ((s == a + 1 && !dayAndNight) || (s == a + 2 && dayAndNight)) {
        bAddSubset = true;
        pickCallTypeForDay(cell);
    }
    cells->refresh();
}

void frmReschedule::pickCallTypeForDay(int cell) {
    const DataStore& ds = m_sc.ctx.store;
    // The picker reads the cell back through pickCell().
    sel.nCCIndex = cell;
    PickSteps steps;
    steps.toggle = [this](int day) {
        CellUpdateContext c = context();
        UpdateDayCell(c, day);
    };
    steps.pick = [this](int day) {
        m_sc.ctx.app.nCallTypePickCaller = 2;
        PickAnswer answer;
        nCallTypeAssigned = pickCallType ? pickCallType(day) : 0;
        answer.nCallTypeAssigned = nCallTypeAssigned;
        // A zero or negative CTID is taken as a cancelled pick.
        answer.bCancel = nCallTypeAssigned <= 0;
        return answer;
    };
    // The add-subset step is set only for the subset entry, so PickCallType cannot add a subset
    // call from the other entry types.
    if (bAddSubset)
        steps.addSubset = [this](int ctid, int day) {
            sel.nSubsetCTID = ctid;
            CellUpdateContext c = context();
            AddCallToDay(c, day);
        };
    // An "Add subset call" click never removes anything: the cells of that entry type are never
    // checked, so every click asks for a type.
    if (bAddSubset) m_cal->cells[static_cast<std::size_t>(cell)].checked = true;
    const int dayAndNight = ds.generalSettings.nDayAndNight;
    // The picker gets a + 1 only for the night call entry with day and night; the day work and
    // subset entries pass a. Example: a = 6 with day and night, option 7 passes 7, option 8 passes
    // 6.
    const int option = dayAndNight == 1 && sel.nReqOptionSel == ds.nRequestKindCount + 1 ? ds.nRequestKindCount + 1
                                                                                          : ds.nRequestKindCount;
    PickCallType(*m_cal, cell, option, ds.nRequestKindCount, steps);
}

void frmReschedule::cmdAddPriorSchedule_Click() {
    // The grid is reloaded whole, so the calendar is rebuilt from it and not stored first.
    if (!reloadGrid(2)) return;
    // The subset entry is added once; a second click finds it and leaves the list as it is.
    if (m_added.bHasSubsetTypes == -1 && cboEdata2->findText("Add subset call") < 0) {
        bIgnoreEvents = 1;
        cboEdata2->addItem("Add subset call");
        bIgnoreEvents = 0;
    }
    showCalendar();
}

void frmReschedule::cmdClearToLastSchedule_Click() {
    if (!reloadGrid(0)) return;
    bIgnoreEvents = 1;
    // The refill drops "Add subset call" and selects entry a again.
    fillEntryTypes(true, false);
    bIgnoreEvents = 0;
    showCalendar();
}

void frmReschedule::cmdReschedule_Click() {
    // Guards against a second run while the generator runs and input is still handled.
    if (m_running) return;
    ShellContext& ctx = m_sc.ctx;
    ctx.host.unloadForm(kReview);
    // The current person's calendar must be in the grid before the prepare step or the generator
    // reads it.
    leaveStep();
    MonthSession& session = m_sc.session;
    if (nWindowMode == 1) {
        Status prepared = [&] {
            Hourglass hourglass;
            // The session is set to this window's mode before the prepare step. On failure the
            // message is shown and the window stays open.
            session.nEditMode = 1;
            session.nMonthScheduleState = 0;
            return KeepMonthOnFault<Status>(session, [&] { return PrepareEditedSchedule(session); });
        }();
        if (!prepared)
            return (void)reportError(StoreFailureText("The schedule could not be prepared.", prepared.error()));
        showReview();
        return;
    }
    Result<bool> made = false;
    {
        Hourglass hourglass;
        if (QWidget* create = ctx.host.widget(kCreate)) {
            create->show();
            // The creation window is shown and queued events are run so it is up before the long
            // run starts.
            RunQueuedEvents(QueuedInput::Wait);
        }
        session.nEditMode = 0;
        session.nMonthScheduleState = -1;
        RunInputFilter filter;
        // While m_running is true, close, Escape and activation do nothing.
        m_running = true;
        made = m_sc.startScheduling
                   ? KeepMonthOnFault<Result<bool>>(session,
                                                    [&] { return m_sc.startScheduling(session, ctx.questions); })
                   : Result<bool>(Error{0, "The schedule generator is not available in this version."});
        m_running = false;
    }
    if (!made) reportError(StoreFailureText("The schedule could not be made.", made.error()));
    // Both an error and a false result close the window; only true leads to the review.
    if (!made || !*made) {
        close();
        return;
    }
    showReview();
    if (QWidget* create = ctx.host.widget(kCreate)) create->hide();
}

void frmReschedule::showReview() {
    ShellContext& ctx = m_sc.ctx;
    // Cleared before the review opens; the watch below sets it once the review has been the active
    // window.
    m_reviewSeen = false;
    if (Status s = ctx.forms.ShowForm(kReview, 2); !s)
        return (void)reportError(StoreFailureText("The window could not be opened.", s.error()));
    // The click that opened the review may still activate this window after the review is up
    // (the window system answers the press on an inactive window late, as after the call type
    // picker): that is no return from the review.
    if (QWidget* review = ctx.host.widget(kReview)) {
        // The review can outlive this window, so the watch holds a guarded pointer and does
        // nothing once this window is gone.
        QPointer<frmReschedule> self(this);
        WatchActivation(ctx.host, review, [self] {
            if (self) self->m_reviewSeen = true;
        });
    }
}

void frmReschedule::Form_Activate() {
    if (m_running || m_unloading || m_loadFailed) return;
    ShellContext& ctx = m_sc.ctx;
    AppState& app = ctx.app;
    DataStore& ds = ctx.store;
    // The first activation after the load is no return from the review: it hides the creation
    // window when rescheduling, marks the window and stops.
    if (bActivatedOnce != -1) {
        if (m_sc.session.nMonthScheduleState == -1)
            if (QWidget* create = ctx.host.widget(kCreate)) create->hide();
        bActivatedOnce = -1;
        return;
    }
    if (QWidget* review = ctx.host.widget(kReview); review && m_reviewSeen) {
        const std::string text = nWindowMode == 1 ? "Activating \"Edit Schedule\" will delete the schedule created."
                                                  : "Activating \"Reschedule\" will delete the schedule created.";
        // Cancel keeps the review's result and brings the review back in front; OK unloads it, and
        // this window goes on.
        if (ctx.questions.message(text, kTitle, Questions::OkCancel) != Questions::Ok) {
            review->show();
            review->raise();
            review->activateWindow();
            return;
        }
        ctx.host.unloadForm(kReview);
    }
    const std::string stamp = ds.sEntryGrid.inBounds(0, 0) ? ds.sEntryGrid(0, 0) : std::string{};
    // When the grid's stamp no longer passes the check against this window's stamp, the window
    // closes rather than work on that grid.
    if (!OwnerStampValid(stamp, sOwnerStamp, nWindowMode)) {
        close();
        return;
    }
    // The session, work month and calendar geometry are set back to this window's month, which
    // other windows may have changed meanwhile.
    m_sc.session.nEditMode = nWindowMode == 1 ? 1 : 0;
    m_sc.session.nMonthScheduleState = nWindowMode == 1 ? 0 : -1;
    ds.nWorkMonth = nRescheduleMonth;
    ds.nWorkYear = nRescheduleYear;
    MakeMonthCalendar(ds);
    // Form_Deactivate put the flags back, so an edit with the creation set switches them in again;
    // a failure is reported by applyCreationSet.
    if (m_sc.session.nEditMode == 1 && app.bUseCreationActiveSet == -1) applyCreationSet();
}

void frmReschedule::Form_Deactivate() {
    if (m_unloading || m_running) return;
    // Skipped during a run and while unloading; Form_Unload puts the flags back itself.
    if (nWindowMode == 1 && m_sc.ctx.app.bUseCreationActiveSet == -1) restoreActiveFlags();
}

bool frmReschedule::applyCreationSet() {
    DataStore& ds = m_sc.ctx.store;
    if (Status s = SetMonthActiveFlags(ds, 1, nRescheduleYear, nRescheduleMonth); !s)
        return reportError(
            StoreFailureText("The active people and call types of the month could not be set.", s.error()));
    // Set only on success, so restoreActiveFlags runs only after a switch that happened.
    m_flagsSwitched = true;
    return true;
}

void frmReschedule::restoreActiveFlags() {
    if (!m_flagsSwitched) return;
    // Cleared before the call, so a failed put-back is not tried again by a later call.
    m_flagsSwitched = false;
    DataStore& ds = m_sc.ctx.store;
    // A failure leaves the recovery rows, which the next open of the database puts back.
    (void)SetMonthActiveFlags(ds, 0, 0, 0);
}

void frmReschedule::closeEvent(QCloseEvent* event) {
    // A close during a run is refused; the window stays open until the run ends.
    if (m_running) {
        event->ignore();
        return;
    }
    Form_Unload();
    QWidget::closeEvent(event);
}

void frmReschedule::Form_Unload() {
    // Runs once even when the close is asked again.
    if (m_unloading) return;
    m_unloading = true;
    ShellContext& ctx = m_sc.ctx;
    ctx.host.unloadForm(kReview);
    if (nWindowMode == 1) {
        restoreActiveFlags();
        m_sc.session.nEditMode = 0;
    } else if (QWidget* create = ctx.host.widget(kCreate)) {
        create->show();
    }
    restoreActiveFlags();
    // Whatever the mode, the month's schedule state is reset to 0 on the way out.
    m_sc.session.nMonthScheduleState = 0;
}

void frmReschedule::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitCellFont();
}

bool frmReschedule::eventFilter(QObject* watched, QEvent* event) {
    // The cells take their new size from the layout after the window's own resize.
    if (watched == cells && event->type() == QEvent::Resize) fitCellFont();
    return QWidget::eventFilter(watched, event);
}

void frmReschedule::fitCellFont() {
    // A window not yet shown has no laid-out cells to measure.
    if (isMinimized() || !cells->isVisible()) return;
    cells->fitCellFont(kCaptionLines);
}

void frmReschedule::keyPressEvent(QKeyEvent* event) {
    // CANCEL is the window's cancel button.
    if (event->key() == Qt::Key_Escape) {
        // Escape is ignored during a run, as the close itself would be refused.
        if (!m_running) close();
        return;
    }
    QWidget::keyPressEvent(event);
}

const Array2<std::string>& frmReschedule::pickGrid() const {
    // The picker reads the same shared grid that the cell updates change.
    return m_sc.ctx.store.sEntryGrid;
}

int frmReschedule::showPicker(int cell) {
    QtFormHost& host = m_sc.ctx.host;
    // Reset first; a picker that closes without setting a type leaves 0.
    nCallTypeAssigned = 0;
    if (auto loaded = host.loadForm(kPicker); !loaded) {
        reportError(StoreFailureText("The window could not be opened.", loaded.error()));
        return 0;
    }
    auto* picker = host.loaded<frmCallType>(kPicker);
    if (!picker) return 0;
    // Placed beside the clicked cell, at the fixed top.
    SetDesignPosition(picker, kPickerTop, PickerLeft(cell));
    if (Status s = m_sc.ctx.forms.ShowForm(kPicker, 1); !s)
        reportError(StoreFailureText("The window could not be opened.", s.error()));
    bool cancelled = true;
    // A picker that is no longer loaded counts as cancelled; otherwise its own bCancel decides. A
    // failed show is reported and then read the same way.
    if (auto* still = host.loaded<frmCallType>(kPicker)) cancelled = still->bCancel;
    host.unloadForm(kPicker);
    // The CTID comes from the picker through setCallTypeAssigned.
    return cancelled ? 0 : nCallTypeAssigned;
}

// Always returns false, so a bool method can report and fail in one return statement.
bool frmReschedule::reportError(const std::string& text) {
    m_sc.ctx.questions.message(text, kTitle, Questions::OkOnly, Questions::Critical);
    return false;
}

}  // namespace veltrano
