/*
 * Shows one person's requests for one month as a six-week grid of day cells, and lets the user
 * change them one entry type at a time. The constructor builds the controls and fills the lists.
 * The first activation builds the cells and reads the request grid. Every change of person, entry
 * type, year or month first goes through leave(), which writes the cells back into the grid and
 * saves that person's requests; if the save fails, the list is put back. m_cal->bIgnoreEvents
 * stops the list handlers from running while the code sets list indexes itself.
 */
#include "screens/schedule/frmEdata.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "common/Clock.h"
#include "common/NumberText.h"
#include "common/Questions.h"
#include "screens/schedule/CalendarCells.h"
#include "screens/schedule/CalendarEntry.h"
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
#include "store/db/SqlDates.h"
#include "store/requests/RequestGrid.h"
#include "store/schedule/ScheduleRows.h"
#include "store/setup/CallTypes.h"
#include "store/setup/People.h"

namespace veltrano {
namespace {

constexpr char kTitle[] = "Veltrano";
constexpr int kDesignHeight = 11520;
constexpr int kDesignWidth = 15360;
constexpr char kReview[] = "frmAcceptSchedule";
constexpr char kPreSchedule[] = "frmDisplayPreSchedule";
constexpr char kPicker[] = "frmCallType";
// The design top of the picker: level with the first row of day cells.
constexpr int kPickerTop = 2111;
// The window hides its month heading at this height (twips) and below.
constexpr int kHeadingHeight = 9099;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Whether a month has current or Old Era schedule rows; a store error reads as none.
bool Scheduled(Db& db, int year, int month) {
    auto current = MonthHasSchedule(db, year, month);
    if (current && *current) return true;
    // Old Era rows are checked only when the current rows are absent or could not be read.
    auto oldEra = MonthHasExcludedSchedule(db, year, month);
    return oldEra && *oldEra;
}

}  // namespace

frmEdata::frmEdata(ScheduleContext& sc, QWidget* parent)
    : QWidget(parent, Qt::Window), m_sc(sc), m_cal(std::make_unique<MonthCalendar>(sc.ctx.store, 3)) {
    setObjectName("frmEdata");
    setWindowTitle("SETUP SCHEDULE");
    SetDesignTag(this, kDesignHeight, kDesignWidth);
    SetDesignFont(this, "MS Sans Serif", 8.25);
    buildControls();
    // Form_Activate runs on each activation of this window. It is the step that builds the cells,
    // because Form_Load leaves bFirstActivation at -1.
    WatchActivation(m_sc.ctx.host, this, [this] { Form_Activate(); });
    // Form_Load fills the lists that buildControls has just created, so it must come after it.
    Form_Load();
    // The design size is in twips; dividing by kTwipsPerPixel gives the starting size in pixels.
    resize(kDesignWidth / kTwipsPerPixel, kDesignHeight / kTwipsPerPixel);
}

frmEdata::~frmEdata() = default;

const Array2<std::string>& frmEdata::pickGrid() const {
    return m_sc.ctx.store.sRequestGrid;
}

void frmEdata::buildControls() {
    auto caption = [this](const char* name, const char* text) {
        auto* l = named<QLabel>(this, name, text);
        SetDesignFont(l, "Arial", 7.5, true);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        return l;
    };
    auto list = [this](const char* name, const char* tip) {
        auto* c = named<QComboBox>(this, name);
        SetDesignFont(c, "Arial", 9.75, true);
        SetToolTipText(c, tip);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(4);
        return c;
    };
    auto button = [this](const char* name, const char* text, const char* tip = nullptr) {
        auto* b = named<QPushButton>(this, name, text);
        // No button becomes the default when it has focus. Return reaches OK through
        // keyPressEvent.
        b->setAutoDefault(false);
        if (tip) SetToolTipText(b, tip);
        HeightFollowsFont(b, 1.6);
        return b;
    };
    lblEdata1 = caption("lblEdata1", "WHICH PERSON");
    cboEdata1 = list("cboEdata1", "Change person and enter changes old person");
    cmdBackPerson = button("cmdBackPerson", "<");
    cmdForwardPerson = button("cmdForwardPerson", ">");
    lblEdata2 = caption("lblEdata2", "TYPE OF ENTRY");
    cboEdata2 = list("cboEdata2", "Change entry type and enter changes old type");
    cmdBackRequestType = button("cmdBackRequestType", "<");
    cmdForwardRequestType = button("cmdForwardRequestType", ">");
    lblYear = caption("lblYear", "YEAR");
    cboYear = list("cboYear", "Change year and enter changes");
    cmdBackYear = button("cmdBackYear", "<");
    cmdForwardYear = button("cmdForwardYear", ">");
    lblMonth = caption("lblMonth", "MONTH");
    cboMonth = list("cboMonth", "Change month and enter changes");
    cmdBackMonth = button("cmdBackMonth", "<");
    cmdForwardMonth = button("cmdForwardMonth", ">");
    lblMoYe = named<QLabel>(this, "lblMoYe");
    SetDesignFont(lblMoYe, "Arial", 12);
    lblMoYe->setAlignment(Qt::AlignCenter);
    std::array<std::string, 7> days;
    // The seven upper-case day names become the column headings of the cells.
    for (std::size_t d = 0; d < 7; ++d) days[d] = m_sc.ctx.app.tables.sDayNamesUpper[d];
    cells = new CalendarCells(*m_cal, days, this);
    cmdEnter = button("cmdEnter", "Save", "Enter changes");
    cmdClear = button("cmdClear", "Clear",
                      "Clear changes since last enter or change of person, entry type, year or month");
    cmdShowNumbers = button("cmdShowNumbers", "Show Numbers");
    cmdShowPreSchedule = button("cmdShowPreSchedule", "Save and show pre-schedule");
    cmdExit = button("cmdExit", "Cancel", "Exit wihout entering");
    cmdEnterAndExit = button("cmdEnterAndExit", "OK", "Enter changes and exit to main screen");
    cmdEnterAndExit->setDefault(true);

    // The design: four lists over the calendar with their arrows below, the heading, the six
    // weeks, then the buttons; columns in cell widths (the person list two, the entry types 1.9,
    // the year 0.8, the month 1.3).
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 8, 16, 8);
    v->setSpacing(4);
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(12);
    top->setVerticalSpacing(2);
    struct Column {
        QLabel* label;
        QComboBox* list;
        QPushButton* back;
        QPushButton* forward;
        int stretch;
    };
    const Column columns[] = {{lblEdata1, cboEdata1, cmdBackPerson, cmdForwardPerson, 20},
                              {lblEdata2, cboEdata2, cmdBackRequestType, cmdForwardRequestType, 19},
                              {lblYear, cboYear, cmdBackYear, cmdForwardYear, 8},
                              {lblMonth, cboMonth, cmdBackMonth, cmdForwardMonth, 13}};
    // Columns alternate between gaps and lists. Gap columns 0, 2, 4, 6 and 8 each stretch by 2,
    // and the lists sit in columns 1, 3, 5 and 7 with stretches 20, 19, 8 and 13. With a cell
    // width counted as 10, the person list gets two cell widths.
    top->setColumnStretch(0, 2);
    int col = 1;
    for (const Column& c : columns) {
        top->addWidget(c.label, 0, col);
        top->addWidget(c.list, 1, col);
        auto* arrows = new QHBoxLayout;
        arrows->setSpacing(0);
        arrows->addStretch(1);
        arrows->addWidget(c.back, 1);
        arrows->addWidget(c.forward, 1);
        arrows->addStretch(1);
        top->addLayout(arrows, 2, col);
        top->setColumnStretch(col, c.stretch);
        ++col;
        top->setColumnStretch(col++, 2);
    }
    v->addLayout(top, 0);
    v->addWidget(lblMoYe, 0);
    // Only the cells stretch vertically, so they take all the free height.
    v->addWidget(cells, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(12);
    bottom->addWidget(cmdEnter, 8);
    bottom->addWidget(cmdClear, 8);
    bottom->addWidget(cmdShowNumbers, 15);
    bottom->addWidget(cmdShowPreSchedule, 16);
    bottom->addWidget(cmdExit, 9);
    bottom->addWidget(cmdEnterAndExit, 9);
    v->addLayout(bottom, 0);

    connect(cells, &CalendarCells::cellClicked, this, &frmEdata::chkCalendar_Click);
    // currentIndexChanged also fires when the code sets an index; setIndex stops the handler from
    // running in that case.
    connect(cboEdata1, &QComboBox::currentIndexChanged, this, &frmEdata::cboEdata1_Click);
    connect(cboEdata2, &QComboBox::currentIndexChanged, this, &frmEdata::cboEdata2_Click);
    connect(cboMonth, &QComboBox::currentIndexChanged, this, &frmEdata::cboMonth_Click);
    connect(cboYear, &QComboBox::currentIndexChanged, this, &frmEdata::cboYear_Click);
    connect(cmdBackPerson, &QPushButton::clicked, this, [this] { stepPerson(-1); });
    connect(cmdForwardPerson, &QPushButton::clicked, this, [this] { stepPerson(1); });
    connect(cmdBackRequestType, &QPushButton::clicked, this, [this] { stepEntryType(-1); });
    connect(cmdForwardRequestType, &QPushButton::clicked, this, [this] { stepEntryType(1); });
    connect(cmdBackYear, &QPushButton::clicked, this, [this] { stepYear(-1); });
    connect(cmdForwardYear, &QPushButton::clicked, this, [this] { stepYear(1); });
    connect(cmdBackMonth, &QPushButton::clicked, this, [this] { stepMonth(-1); });
    connect(cmdForwardMonth, &QPushButton::clicked, this, [this] { stepMonth(1); });
    // Save stays on the same view, so the result of leave() is not used here.
    connect(cmdEnter, &QPushButton::clicked, this, [this] { leave(); });
    connect(cmdEnterAndExit, &QPushButton::clicked, this, [this] {
        // OK closes the window only when the save succeeded; after a failure the window stays
        // open.
        if (leave()) close();
    });
    // Cancel closes without calling leave(), so cell changes not yet written back to the grid are
    // not saved.
    connect(cmdExit, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdClear, &QPushButton::clicked, this, &frmEdata::cmdClear_Click);
    connect(cmdShowPreSchedule, &QPushButton::clicked, this, &frmEdata::cmdShowPreSchedule_Click);
    connect(cmdShowNumbers, &QPushButton::clicked, this, &frmEdata::cmdShowNumbers_Click);
}

void frmEdata::report(const std::string& text) {
    m_sc.ctx.questions.message(text, kTitle);
}

void frmEdata::setIndex(QComboBox* list, int index) {
    // The flag is set back to 0, not to its earlier value, so this must not run while the code is
    // filling lists under the same flag.
    m_cal->bIgnoreEvents = 1;
    list->setCurrentIndex(index);
    m_cal->bIgnoreEvents = 0;
}

int frmEdata::listedYear() const {
    // Each year item stores its year as item data. When nothing is selected, the work year is
    // used.
    return cboYear->currentIndex() < 0 ? m_sc.ctx.store.nWorkYear : cboYear->currentData().toInt();
}

void frmEdata::Form_Load() {
    Hourglass hourglass;
    DataStore& ds = m_sc.ctx.store;
    const NameTables& names = m_sc.ctx.app.tables;
    // Each of the two loads is reported on its own, and loading goes on after a failure.
    for (Status s : {LoadActiveCallTypeList(ds), LoadActivePeopleList(ds)})
        if (!s)
            report(
                StoreFailureText("The active people and call types could not be read from the database.", s.error()));
    // Silences the list handlers while the lists are filled and selected.
    m_cal->bIgnoreEvents = 1;
    // Person names are 1-based, so list index i is person i+1, which is the meaning of nPersonsel.
    for (int p = 1; p <= ds.nActivePeopleCount; ++p) cboEdata1->addItem(Q(ds.sActivePersonNames[p]));
    // nPersonsel is 0 when there are no active people; the handlers and leave() allow for that.
    nPersonsel = ds.nActivePeopleCount >= 1 ? 1 : 0;
    if (nPersonsel == 1) cboEdata1->setCurrentIndex(0);
    const int K = ds.nRequestKindCount;
    // When this setting is 1, kind K is not listed. Its place is taken by two entries at positions
    // K and K+1. With K=8, kinds 1 to 7 are listed, then night call at 8 and day work at 9, and
    // chkCalendar_Click sends both to the call type picker.
    if (ds.generalSettings.nDayAndNight == 1) {
        for (int r = 1; r <= K - 1; ++r) cboEdata2->addItem(Q(ds.sRequestKindNames[r]));
        cboEdata2->addItem("Assign night call");
        cboEdata2->addItem("Assign day work");
    } else {
        for (int r = 1; r <= K; ++r) cboEdata2->addItem(Q(ds.sRequestKindNames[r]));
    }
    cboEdata2->setCurrentIndex(0);
    nReqOptionSel = 1;

    // Only a failure is checked here; the lines below read the month from nWorkYear and
    // nWorkMonth.
    if (auto offered = FindNextScheduleMonth(ds, m_sc.ctx.clock); !offered)
        report(StoreFailureText("The month next offered for scheduling could not be found.", offered.error()));
    const int thisYear = m_sc.ctx.clock.now().date.year;
    int first = thisYear;
    // The first year is capped at the clock's year. If it cannot be read, it stays at the clock's
    // year.
    if (auto f = GetFirstScheduleYear(ds.dbMain, -1, m_sc.ctx.clock)) first = std::min(*f, thisYear);
    // The list runs from the smaller of the first year and the work year to five years past the
    // larger. With the work year W three years after the first year F, it runs from F to F+8.
    for (int y = std::min(first, ds.nWorkYear); y <= std::max(first, ds.nWorkYear) + 5; ++y)
        cboYear->addItem(Q(NumText(std::int64_t{y})), y);
    for (const std::string& m : names.sMonthNamesUpper) cboMonth->addItem(Q(m));
    // If the work year comes before the first year, the list starts at the work year, so index 0
    // is right. Otherwise the list starts at the first year.
    cboYear->setCurrentIndex(std::max(ds.nWorkYear - first, 0));
    cboMonth->setCurrentIndex(ds.nWorkMonth - 1);
    m_cal->bIgnoreEvents = 0;
    lblMoYe->setText(Q(names.sMonthNamesUpper[static_cast<std::size_t>(ds.nWorkMonth - 1)] + " " +
                       NumText(std::int64_t{ds.nWorkYear})));

    m_cal->ResetCells();
    cells->refresh();
    cells->setCellToolTip("Click to change value of \"" + cboEdata2->currentText() + "\"");
    // -1 means the cells have not been built yet. Until then, leave() saves nothing.
    bFirstActivation = -1;
    bSkipNextActivate = 0;
    nCallTypeAssigned = 0;
    refreshButtons();
}

void frmEdata::refreshButtons() {
    // The pre-schedule window's two views open only once it is part of the program.
    const bool preSchedule = m_sc.ctx.host.isRegistered(kPreSchedule);
    cmdShowNumbers->setEnabled(preSchedule);
    cmdShowPreSchedule->setEnabled(preSchedule);
}

void frmEdata::Form_Activate() {
    // Set while the call type picker is open. The activation that follows the picker skips the
    // reload below once.
    if (bSkipNextActivate) {
        bSkipNextActivate = 0;
        return;
    }
    QtFormHost& host = m_sc.ctx.host;
    // An open review window means a created schedule exists. Cancel brings that window back; OK
    // unloads it.
    if (QWidget* review = host.widget(kReview)) {
        if (m_sc.ctx.questions.message("Activating \"Setup Schedule\" will delete the schedule created.", kTitle,
                                       Questions::OkCancel) != Questions::Ok) {
            review->show();
            review->raise();
            review->activateWindow();
            return;
        }
        host.unloadForm(kReview);
    }
    DataStore& ds = m_sc.ctx.store;
    // The work month and year are reset from the lists on each activation, replacing any value set
    // elsewhere.
    ds.nWorkMonth = cboMonth->currentIndex() + 1;
    ds.nWorkYear = listedYear();
    for (Status s : {LoadCallTypeList(ds), LoadCallTypeCallFlags(ds)})
        if (!s) report(StoreFailureText("The call types could not be read from the database.", s.error()));
    m_sc.session.nEditMode = 0;
    m_sc.session.nMonthScheduleState = 0;
    MakeMonthCalendar(ds);
    // The request grid is read again at every activation that is not skipped. The cells are loaded
    // from it only at the first one.
    if (Status s = LoadRequestGrid(ds, kRequestGrid, kNotReschedulingOrEditing); !s)
        report(StoreFailureText("The requests of the month could not be read from the database.", s.error()));
    refreshButtons();
    if (bFirstActivation == -1) {
        createcalendar();
        LoadPersonCalendar();
        bFirstActivation = 0;
    }
}

void frmEdata::createcalendar() {
    DataStore& ds = m_sc.ctx.store;
    CalendarMonth m;
    m.year = ds.nWorkYear;
    m.month = ds.nWorkMonth;
    m.geometry = ds.monthGeometry;
    m.scheduled = Scheduled(ds.dbMain, m.year, m.month);
    int y = m.year, mo = m.month;
    // y and mo are reset from m before the forward step, so both neighbours are one month away
    // from the working month.
    AddMonths(y, mo, -1);
    m.prevScheduled = Scheduled(ds.dbMain, y, mo);
    y = m.year;
    mo = m.month;
    AddMonths(y, mo, 1);
    m.nextScheduled = Scheduled(ds.dbMain, y, mo);
    // The calendar decides whether the "already scheduled" message is due; the window only shows
    // it.
    const bool tell = m_cal->createcalendar(m);
    // leave() reads m_monthScheduled and saves nothing in a scheduled month. For that reason, Save
    // is disabled and the pre-schedule button drops its "Save and".
    m_monthScheduled = m.scheduled;
    cmdEnter->setEnabled(!m.scheduled);
    cmdShowPreSchedule->setText(m.scheduled ? "Show pre-schedule" : "Save and show pre-schedule");
    cells->refresh();
    if (tell)
        m_sc.ctx.questions.message(
            "This month is already scheduled, you can only change these values by editing or rescheduling",
            "Month already scheduled");
}

void frmEdata::initarray() {
    m_cal->ResetCells();
    createcalendar();
}

void frmEdata::EmptyCalendar() {
    m_cal->EmptyCalendar(m_sc.ctx.store.sRequestGrid, nPersonsel);
}

void frmEdata::LoadPersonCalendar() {
    DataStore& ds = m_sc.ctx.store;
    // A person outside the grid's columns loads nothing. Person 0 (no active people) passes
    // through.
    if (nPersonsel > 0 && !ds.sRequestGrid.inBounds(0, nPersonsel)) return;
    cells->applyMeasure();
    m_cal->LoadPersonCalendar(ds.sRequestGrid, nPersonsel, nReqOptionSel);
    cells->refresh();
}

bool frmEdata::leave() {
    // Every cell of a scheduled month is disabled: nothing can have changed, and the store would
    // log a blank row for each day never stored before merely because it was viewed.
    if (m_monthScheduled || bFirstActivation == -1) return true;
    DataStore& ds = m_sc.ctx.store;
    if (nPersonsel > 0 && !ds.sRequestGrid.inBounds(0, nPersonsel)) return true;
    // The cells are written into the grid first, so the save sees the entries shown on screen.
    EmptyCalendar();
    // The cells hold the days of the month they were built for.
    ds.nWorkMonth = m_cal->month();
    ds.nWorkYear = m_cal->year();
    // A failure returns false. The callers then keep or restore the current list selection instead
    // of moving on.
    if (Status s = SavePersonRequests(ds, nPersonsel, m_sc.ctx.clock, kNotReschedulingOrEditing); !s) {
        report(StoreFailureText("The requests could not be saved.", s.error()));
        return false;
    }
    return true;
}

void frmEdata::showPerson() {
    initarray();
    LoadPersonCalendar();
}

void frmEdata::monthRebuild() {
    DataStore& ds = m_sc.ctx.store;
    const NameTables& names = m_sc.ctx.app.tables;
    lblMoYe->setText(Q(names.sMonthNamesUpper[static_cast<std::size_t>(ds.nWorkMonth - 1)] + ", " +
                       NumText(std::int64_t{ds.nWorkYear})));
    // Order matters: the month is set up for the new work month, the cells are rebuilt, the grid
    // is read again, and only then is the person's column loaded into the cells.
    MakeMonthCalendar(ds);
    initarray();
    if (Status s = LoadRequestGrid(ds, kRequestGrid, kNotReschedulingOrEditing); !s)
        report(StoreFailureText("The requests of the month could not be read from the database.", s.error()));
    LoadPersonCalendar();
}

// ---- navigation ---------------------------------------------------------------------------------

void frmEdata::cboEdata1_Click(int index) {
    if (m_cal->bIgnoreEvents == 1) return;
    // If the save fails, the list goes back to the person still shown. nPersonsel is left
    // unchanged.
    if (!leave()) return setIndex(cboEdata1, nPersonsel - 1);
    nPersonsel = index + 1;
    showPerson();
}

void frmEdata::cboEdata2_Click(int index) {
    cells->setCellToolTip("Click to change value of \"" + cboEdata2->currentText() + "\"");
    // The tooltip follows the list even when events are ignored. With no person there is nothing
    // to save or show.
    if (m_cal->bIgnoreEvents == 1 || nPersonsel <= 0) return;
    if (!leave()) return setIndex(cboEdata2, nReqOptionSel - 1);
    nReqOptionSel = index + 1;
    showPerson();
}

void frmEdata::cboMonth_Click(int index) {
    if (m_cal->bIgnoreEvents == 1) return;
    // If the save fails, the list is put back to the month the cells were built for.
    if (!leave()) return setIndex(cboMonth, m_cal->month() - 1);
    m_sc.ctx.store.nWorkMonth = index + 1;
    monthRebuild();
}

void frmEdata::cboYear_Click(int) {
    if (m_cal->bIgnoreEvents == 1) return;
    // The year list is searched by item data, because index and year differ by the list's first
    // year.
    if (!leave()) return setIndex(cboYear, cboYear->findData(m_cal->year()));
    m_sc.ctx.store.nWorkYear = listedYear();
    monthRebuild();
}

void frmEdata::stepPerson(int step) {
    const int n = cboEdata1->count();
    // leave() runs before the index changes; setIndex then suppresses the handler, so the save is
    // not repeated.
    if (n == 0 || !leave()) return;
    // The person list wraps around, and adding n keeps the value non-negative. With five people,
    // index 4 plus 1 gives 0, and index 0 minus 1 gives 4.
    setIndex(cboEdata1, (cboEdata1->currentIndex() + step + n) % n);
    nPersonsel = cboEdata1->currentIndex() + 1;
    showPerson();
}

void frmEdata::stepEntryType(int step) {
    const int n = cboEdata2->count();
    if (n == 0 || !leave()) return;
    setIndex(cboEdata2, (cboEdata2->currentIndex() + step + n) % n);
    cells->setCellToolTip("Click to change value of \"" + cboEdata2->currentText() + "\"");
    nReqOptionSel = cboEdata2->currentIndex() + 1;
    showPerson();
}

void frmEdata::stepYear(int step) {
    const int to = cboYear->currentIndex() + step;
    // Years do not wrap: a step past either end of the list does nothing.
    if (to < 0 || to >= cboYear->count() || !leave()) return;
    setIndex(cboYear, to);
    m_sc.ctx.store.nWorkYear = listedYear();
    monthRebuild();
}

void frmEdata::stepMonth(int step) {
    int month = cboMonth->currentIndex();
    int year = cboYear->currentIndex();
    month += step;
    // Steps across a year boundary. January minus one becomes December of the previous list year.
    // If that year is not in the list, nothing changes and nothing is saved.
    if (month < 0) {
        month = 11;
        --year;
    } else if (month > 11) {
        month = 0;
        ++year;
    }
    if (year < 0 || year >= cboYear->count() || !leave()) return;
    // The year is set before the month so that listedYear() below reads the new year.
    setIndex(cboYear, year);
    setIndex(cboMonth, month);
    DataStore& ds = m_sc.ctx.store;
    ds.nWorkYear = listedYear();
    ds.nWorkMonth = month + 1;
    monthRebuild();
}

// ---- the day cells --------------------------------------------------------------------------

void frmEdata::chkCalendar_Click(int cell) {
    if (m_cal->bIgnoreEvents == 1) return;
    const int K = m_sc.ctx.store.nRequestKindCount;
    // Dispatch by entry type. Types 1 to 3 and 5 to K-1 toggle the cell, type 4 enters a week of
    // vacation, and types K and K+1 open the call type picker. Any other value only refreshes the
    // cells.
    if ((nReqOptionSel >= 1 && nReqOptionSel <= 3) || (nReqOptionSel >= 5 && nReqOptionSel <= K - 1))
        ToggleCalendarEntry(cell);
    else if (nReqOptionSel == 4)
        EnterWeekVacation(cell);
    else if (nReqOptionSel == K || nReqOptionSel == K + 1)
        PickAssignedCallType(cell);
    cells->refresh();
}

void frmEdata::ToggleCalendarEntry(int cell) {
    veltrano::ToggleCalendarEntry(*m_cal, m_sc.ctx.store.sRequestGrid, nPersonsel, cell, nReqOptionSel);
}

void frmEdata::EnterWeekVacation(int cell) {
    const DataStore& ds = m_sc.ctx.store;
    const VacationResult r = ApplyWeekVacation(
        *m_cal, cell, VacationOptions::From(ds.generalSettings), CalendarKind::Request,
        [this](int day, int option) {
            // The vacation logic chooses the days and options; each is toggled in the current
            // person's column.
            veltrano::ToggleCalendarEntry(*m_cal, m_sc.ctx.store.sRequestGrid, nPersonsel, day, option);
        },
        m_sc.ctx.app.tables);
    cells->refresh();
    // Refusals are shown after the cells are redrawn, one message each.
    for (const std::string& refusal : r.refusals) m_sc.ctx.questions.message(refusal, "Schedule Exists");
}

void frmEdata::PickAssignedCallType(int cell) {
    // Stored so that the picker can read the cell through pickCell().
    nCCIndex = cell;
    const int K = m_sc.ctx.store.nRequestKindCount;
    PickSteps steps;
    steps.toggle = [this](int c) { ToggleCalendarEntry(c); };
    steps.pick = [this](int c) {
        PickAnswer answer;
        m_sc.ctx.app.nCallTypePickCaller = 1;
        QtFormHost& host = m_sc.ctx.host;
        if (auto loaded = host.loadForm(kPicker); !loaded) {
            report(StoreFailureText("The window could not be opened.", loaded.error()));
            return answer;
        }
        auto* picker = host.loaded<frmCallType>(kPicker);
        // If the picker is not found after loading, the pick returns the default answer.
        if (!picker) return answer;
        SetDesignPosition(picker, kPickerTop, PickerLeft(c));
        // Set before the modal show as well: the activation that follows the picker must find it
        // whichever order the window system delivers the two in.
        bSkipNextActivate = -1;
        if (Status s = m_sc.ctx.forms.ShowForm(kPicker, 1); !s)
            report(StoreFailureText("The window could not be opened.", s.error()));
        // The picker may already be unloaded. In that case bCancel keeps its default.
        if (auto* still = host.loaded<frmCallType>(kPicker)) answer.bCancel = still->bCancel;
        // Holds whatever setCallTypeAssigned last stored, which is also the next preselection.
        answer.nCallTypeAssigned = nCallTypeAssigned;
        return answer;
    };
    // The skip flag is set for every outcome except Removed.
    if (PickCallType(*m_cal, cell, nReqOptionSel, K, steps) != PickOutcome::Removed) bSkipNextActivate = -1;
    // Unloaded in every case, even when it never loaded.
    m_sc.ctx.host.unloadForm(kPicker);
}

// ---- buttons --------------------------------------------------------------------------------

void frmEdata::cmdClear_Click() {
    // Clear does not call leave(). The cells are rebuilt and the grid is read again, dropping
    // every change since the last save.
    initarray();
    if (Status s = LoadRequestGrid(m_sc.ctx.store, kRequestGrid, kNotReschedulingOrEditing); !s)
        report(StoreFailureText("The requests of the month could not be read from the database.", s.error()));
    LoadPersonCalendar();
}

void frmEdata::cmdShowPreSchedule_Click() {
    if (!leave()) return;
    // The pre-schedule window is unloaded first so it opens again with view 1.
    m_sc.ctx.host.unloadForm(kPreSchedule);
    nRequestPreSchedule = 1;
    if (Status s = m_sc.ctx.forms.ShowForm(kPreSchedule, 2); !s)
        report(StoreFailureText("The window could not be opened.", s.error()));
}

void frmEdata::CopyUnsavedEntriesToCheckGrid() {
    DataStore& ds = m_sc.ctx.store;
    // The grid is copied before EmptyCalendar writes the cells into it and restored afterwards.
    // The numbers view gets the unsaved entries without them reaching sRequestGrid or the store.
    const Array2<std::string> saved = ds.sRequestGrid;
    EmptyCalendar();
    ds.sCheckEntryGrid = ds.sRequestGrid;
    ds.sRequestGrid = saved;
}

void frmEdata::cmdShowNumbers_Click() {
    CopyUnsavedEntriesToCheckGrid();
    nRequestPreSchedule = 2;
    if (Status s = m_sc.ctx.forms.ShowForm(kPreSchedule, 2); !s)
        report(StoreFailureText("The window could not be opened.", s.error()));
}

// ---- re-layout ------------------------------------------------------------------------------

void frmEdata::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isMinimized()) return;
    // The heading is hidden once the height in twips falls to kHeadingHeight or below.
    lblMoYe->setVisible(height() * kTwipsPerPixel > kHeadingHeight);
    // After the re-layout has set the design fonts and the layout has sized the cells.
    QTimer::singleShot(0, this, [this] { cells->fitCellFont(3); });
}

void frmEdata::keyPressEvent(QKeyEvent* event) {
    // OK is the default button and Cancel the cancel button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmdEnterAndExit->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        cmdExit->click();
        return;
    }
    // All other keys go to the base class.
    QWidget::keyPressEvent(event);
}

}  // namespace veltrano
