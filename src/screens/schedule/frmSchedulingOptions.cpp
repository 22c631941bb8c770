/*
 * Builds and drives the create-schedule window. buildControls lays the controls out on a grid and
 * connects each option control, so that a change is written straight into the DataStore's options,
 * general settings or work month. The progress list is written through a ProgressListSink, which
 * is made right after the list exists. On load the number lists are filled and the options read;
 * on each activation the options are shown and, while bDoNotInitialize is false, Initialize offers
 * a month. SCHEDULE classifies the chosen month and then refuses it, hands it to the rescheduling
 * window, or runs scheduleMonth, which shows the review window and hides this one; m_running keeps
 * clicks and activation out while a check or run works.
 */
#include "screens/schedule/frmSchedulingOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "common/Clock.h"
#include "common/NumberText.h"
#include "common/Questions.h"
#include "engine/ProgressLog.h"
#include "engine/checks/SetupCheck.h"
#include "screens/schedule/CreateScheduleRules.h"
#include "screens/schedule/RunGuards.h"
#include "screens/schedule/ScheduleContext.h"
#include "screens/widgets/StoreFailure.h"
#include "shell/ActivationEvents.h"
#include "shell/AppState.h"
#include "shell/Controls.h"
#include "shell/FormOpener.h"
#include "shell/QtFormHost.h"
#include "shell/ResizeControls.h"
#include "store/DataStore.h"
#include "store/db/SqlDates.h"
#include "store/schedule/ScheduleRows.h"
#include "store/setup/CallTypes.h"
#include "store/setup/Eligibility.h"
#include "store/setup/People.h"
#include "store/setup/SchedulingOptions.h"

namespace veltrano {
namespace {

// Title of every message box this window raises.
constexpr char kTitle[] = "Veltrano";
// Design size in twips: the constructor centres the window on the design screen with it and
// converts it with kTwipsPerPixel for the first resize.
constexpr int kDesignHeight = 10935;
constexpr int kDesignWidth = 14475;
// Names the host and the form opener know the review, rescheduling, advanced-options and
// suggested-values windows by.
constexpr char kReview[] = "frmAcceptSchedule";
constexpr char kReschedule[] = "frmReschedule";
constexpr char kAdvanced[] = "frmAdvancedSetup";
constexpr char kSuggested[] = "frmSuggestedValues";

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Fills `list` with `values`, each shown with its sign position and kept as the item's data.
void FillNumbers(QComboBox* list, const std::vector<int>& values) {
    // Clearing first lets the same list be refilled, as fillWeekendList does each time the
    // days-off value changes.
    list->clear();
    // The value is kept as item data, so ItemValue reads the number itself and not the row: in the
    // increase list, row 5 holds 31.
    for (int v : values) list->addItem(Q(NumText(std::int64_t{v})), v);
}

// Both ends are included, so Range(0, 4) gives 0, 1, 2, 3, 4; a first above last gives an empty
// list.
std::vector<int> Range(int first, int last) {
    std::vector<int> out;
    for (int v = first; v <= last; ++v) out.push_back(v);
    return out;
}

// The number an item keeps; -1 when nothing is selected.
int ItemValue(const QComboBox* list) {
    // The data is the int that FillNumbers or Initialize stored with the item.
    return list->currentIndex() < 0 ? -1 : list->currentData().toInt();
}

// The values of a list's items in order.
std::vector<int> ItemValues(const QComboBox* list) {
    std::vector<int> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(list->itemData(i).toInt());
    return out;
}

// Selects the item nearest to `value`.
void SelectNearest(QComboBox* list, int value) {
    const std::vector<int> values = ItemValues(list);
    // An empty list is left alone, since there is no index to pick.
    if (!values.empty()) list->setCurrentIndex(NearestItem(value, values));
}

// A hidden control keeps its place, so the rows below do not move.
void KeepPlaceWhenHidden(QWidget* w) {
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

}  // namespace

frmSchedulingOptions::frmSchedulingOptions(ScheduleContext& sc, QWidget* parent)
    : QWidget(parent, Qt::Window), m_sc(sc) {
    setObjectName("frmSchedulingOptions");
    setWindowTitle("CREATE SCHEDULE");
    SetDesignTag(this, kDesignHeight, kDesignWidth);
    // Centred on the design screen: each offset is half the room left over in that direction.
    SetDesignPosition(this, (kDesignScreenHeight - kDesignHeight) / 2, (kDesignScreenWidth - kDesignWidth) / 2);
    SetDesignFont(this, "MS Sans Serif", 9.75);
    buildControls();
    // The sink needs cboProgress, so it can be made only after buildControls has created the list.
    m_sink = std::make_unique<ProgressListSink>(cboProgress, bfrmSOLastMesRec);
    // Each activation of the window runs Form_Activate, which shows the options and, once per
    // load, offers a month.
    WatchActivation(m_sc.ctx.host, this, [this] { Form_Activate(); });
    Form_Load();
    // The design size is in twips; dividing by kTwipsPerPixel gives the first window size in
    // pixels.
    resize(kDesignWidth / kTwipsPerPixel, kDesignHeight / kTwipsPerPixel);
}

frmSchedulingOptions::~frmSchedulingOptions() = default;

void frmSchedulingOptions::buildControls() {
    auto label = [](QWidget* parent, const char* name, const char* caption) {
        auto* l = named<QLabel>(parent, name, caption);
        // Captions wrap, so long option texts fit beside their lists.
        l->setWordWrap(true);
        return l;
    };
    // The number lists share one width, so that their captions line up.
    auto list = [](QWidget* parent, const char* name) {
        auto* c = named<QComboBox>(parent, name);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // The width comes from four characters and not from the items, so refilling a list never
        // resizes it.
        c->setMinimumContentsLength(4);
        return c;
    };
    auto check = [](QWidget* parent, const char* name, const char* caption) {
        return named<QCheckBox>(parent, name, caption);
    };
    auto button = [this](const char* name, const char* caption) {
        auto* b = named<QPushButton>(this, name, caption);
        // Auto-default is off on every button, so Return is handled only by keyPressEvent, which
        // clicks SCHEDULE.
        b->setAutoDefault(false);
        HeightFollowsFont(b, 1.8);
        return b;
    };

    Label1 = label(this, "Label1", "SCHEDULING OPTIONS");
    SetDesignFont(Label1, "Arial", 12);
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = label(this, "Label2", "SELECT MONTH TO SCHEDULE");
    Label2->setAlignment(Qt::AlignCenter);
    cboMonth = list(this, "cboMonth");
    cboYear = list(this, "cboYear");
    for (QComboBox* c : {cboMonth, cboYear}) {
        SetDesignFont(c, "Arial", 12);
        // Month and year override the shared policy and size to their contents, so the longest
        // month name shows whole.
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    cboProgress = named<QComboBox>(this, "cboProgress");
    cboProgress->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The progress list is at least twenty characters wide, whatever its lines.
    cboProgress->setMinimumContentsLength(20);
    chkBestSolution = check(this, "chkBestSolution", "Find a solution with the fewest violations");
    chkForceOrder = check(this, "chkForceOrder", "Force scheduling order - nights, holidays, weekends, Fridays");
    chkIncludeFridays = check(this, "chkIncludeFridays", "Include Fridays in weekend spacing");
    cboSpaceWeekends = list(this, "cboSpaceWeekends");
    lblSpaceWeekends =
        label(this, "lblSpaceWeekends", "Nominal minimum weekends without call between any weekend night call");
    Frame1 = named<QGroupBox>(this, "Frame1");
    chkAutoSpace = check(Frame1, "chkAutoSpace", "Automatically space each call type");
    optAutoSpaceMax = named<QRadioButton>(Frame1, "optAutoSpaceMax", "Maximum auto spacing");
    optAutoSpaceMed = named<QRadioButton>(Frame1, "optAutoSpaceMed", "Medium auto spacing");
    optAutoSpaceMin = named<QRadioButton>(Frame1, "optAutoSpaceMin", "Minimum auto spacing");
    cboMaxNCMonth = list(this, "cboMaxNCMonth");
    Label3 = label(this, "Label3", "Nominal maximum night calls per month (all non-subset night calls)");
    cboDaysOffNC = list(this, "cboDaysOffNC");
    lblDaysOffNC = label(this, "lblDaysOffNC",
                         "Nominal days without call between night calls (weekends between the same weekend day)");
    cboIncreaseMaxDays = list(this, "cboIncreaseMaxDays");
    lblIncreseMaxDays = label(this, "lblIncreseMaxDays", "Days increase of non-zero maximum days (each call type)");
    cmdAdvanced = button("cmdAdvanced", "Advanced options");
    cmdCheckSetup = button("cmdCheckSetup", "Check setup");
    cmdBestValues = button("cmdBestValues", "Calculate suggested values");
    cmdEnter = button("cmdEnter", "SCHEDULE");
    cmdExit = button("cmdExit", "CLOSE");
    // These are the controls that cboDaysOffNC_Click, Initialize and the auto-space box hide and
    // show; keeping their room stops the grid rows from jumping.
    for (QWidget* w : {static_cast<QWidget*>(chkIncludeFridays), static_cast<QWidget*>(cboSpaceWeekends),
                       static_cast<QWidget*>(lblSpaceWeekends), static_cast<QWidget*>(cboIncreaseMaxDays),
                       static_cast<QWidget*>(lblIncreseMaxDays), static_cast<QWidget*>(optAutoSpaceMax),
                       static_cast<QWidget*>(optAutoSpaceMed), static_cast<QWidget*>(optAutoSpaceMin)})
        KeepPlaceWhenHidden(w);
    // The increase list stays hidden until Initialize shows it from HasMaxDaysLimit's answer.
    cboIncreaseMaxDays->hide();
    lblIncreseMaxDays->hide();

    {
        auto* v = new QVBoxLayout(Frame1);
        v->addWidget(chkAutoSpace);
        auto* h = new QHBoxLayout;
        for (QRadioButton* o : {optAutoSpaceMax, optAutoSpaceMed, optAutoSpaceMin}) h->addWidget(o, 1);
        v->addLayout(h);
    }

    // One row per design row; the rows share the height as the design spaces them.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 8, 16, 12);
    // Column 0 holds the number lists and is at least 60 pixels wide; column 1, which holds the
    // captions, takes all spare width.
    grid->setColumnMinimumWidth(0, 60);
    grid->setColumnStretch(1, 1);
    int row = 0;
    // wide puts a control across both columns on its own row and gives that row its stretch;
    // Frame1 gets 2, so the auto-space group gets twice a row's share of height.
    auto wide = [&](QWidget* w, int stretch = 1) {
        grid->addWidget(w, row, 0, 1, 2);
        grid->setRowStretch(row++, stretch);
    };
    // pair puts a number list, centred on its row, to the left of its caption.
    auto pair = [&](QComboBox* c, QLabel* l) {
        grid->addWidget(c, row, 0, Qt::AlignVCenter);
        grid->addWidget(l, row, 1);
        grid->setRowStretch(row++, 1);
    };
    wide(Label1);
    wide(Label2);
    {
        auto* months = new QWidget(this);
        auto* h = new QHBoxLayout(months);
        h->setContentsMargins(0, 0, 0, 0);
        // The stretches 3, 4, 2, 2, 3 centre the pair and make the month list twice as wide as the
        // year list.
        h->addStretch(3);
        h->addWidget(cboMonth, 4);
        h->addStretch(2);
        h->addWidget(cboYear, 2);
        h->addStretch(3);
        wide(months);
    }
    wide(cboProgress);
    wide(chkBestSolution);
    wide(chkForceOrder);
    wide(chkIncludeFridays);
    pair(cboSpaceWeekends, lblSpaceWeekends);
    wide(Frame1, 2);
    pair(cboMaxNCMonth, Label3);
    pair(cboDaysOffNC, lblDaysOffNC);
    pair(cboIncreaseMaxDays, lblIncreseMaxDays);
    {
        auto* h = new QHBoxLayout;
        h->addWidget(cmdAdvanced, 2);
        h->addWidget(cmdCheckSetup, 2);
        h->addWidget(cmdBestValues, 2);
        // The single stretch of 1 separates the three tool buttons from SCHEDULE and CLOSE.
        h->addStretch(1);
        h->addWidget(cmdEnter, 2);
        h->addWidget(cmdExit, 2);
        grid->addLayout(h, row, 0, 1, 2);
        grid->setRowStretch(row++, 1);
    }

    // The option controls write their options at once: the next check or run uses them.
    DataStore& ds = m_sc.ctx.store;
    // The option is captured by reference into ds.options; a handler writes nothing while
    // bIgnoreEvents is nonzero.
    auto boxWrites = [this](QCheckBox* box, bool& option) {
        connect(box, &QCheckBox::toggled, this, [this, &option](bool on) {
            if (!bIgnoreEvents) option = on;
        });
    };
    boxWrites(chkBestSolution, ds.options.bBestSolution);
    boxWrites(chkForceOrder, ds.options.bForceOrder);
    boxWrites(chkIncludeFridays, ds.options.bIncludeFridays);
    connect(chkAutoSpace, &QCheckBox::toggled, this, [this, &ds](bool on) {
        if (!bIgnoreEvents) ds.options.bAutoSpace = on;
        // The level buttons follow the box even when bIgnoreEvents stops the write, so their
        // visibility always matches the box.
        for (QRadioButton* o : {optAutoSpaceMax, optAutoSpaceMed, optAutoSpaceMin}) o->setVisible(on);
    });
    // Level 0 is maximum, 1 medium and 2 minimum, the same order ShowSchedulingOptions uses to
    // pick a button.
    const std::array<QRadioButton*, 3> levels{optAutoSpaceMax, optAutoSpaceMed, optAutoSpaceMin};
    for (int level = 0; level < 3; ++level)
        connect(levels[static_cast<std::size_t>(level)], &QRadioButton::toggled, this, [this, &ds, level](bool on) {
            // Checking one button unchecks another, which reports toggled(false); only the newly
            // checked button writes its level.
            if (on && !bIgnoreEvents) ds.options.nAutoSpaceLevel = level;
        });
    connect(cboSpaceWeekends, &QComboBox::currentIndexChanged, this, [this, &ds](int i) {
        // The weekend list always runs up from 0 (Range(0, last)), so the index is the value; the
        // -1 that a clear reports is ignored.
        if (!bIgnoreEvents && i >= 0) ds.options.nSpaceWeekends = i;
    });
    connect(cboMaxNCMonth, &QComboBox::currentIndexChanged, this, [this, &ds](int i) {
        // The list starts at 1, so index 0 means one night call a month.
        if (!bIgnoreEvents && i >= 0) ds.options.nMaxNCMonth = i + 1;
    });
    connect(cboDaysOffNC, &QComboBox::currentIndexChanged, this, [this](int) {
        // The days-off handler also shows or hides the weekend controls, so it goes through
        // cboDaysOffNC_Click rather than a plain write.
        if (!bIgnoreEvents) cboDaysOffNC_Click();
    });
    connect(cboIncreaseMaxDays, &QComboBox::currentIndexChanged, this, [this, &ds](int i) {
        // The item value is read, not the index: the list is 0 to 4 and then 31, so index 5 stores
        // 31.
        if (!bIgnoreEvents && i >= 0) ds.options.nIncreaseMaxDays = ItemValue(cboIncreaseMaxDays);
    });
    connect(cboMonth, &QComboBox::currentIndexChanged, this, [this, &ds](int i) {
        // Month items run from January, so index 0 stores month 1.
        if (!bIgnoreEvents && i >= 0) ds.nWorkMonth = i + 1;
    });
    connect(cboYear, &QComboBox::currentIndexChanged, this, [this, &ds](int i) {
        if (!bIgnoreEvents && i >= 0) ds.nWorkYear = ItemValue(cboYear);
    });
    // The progress list only shows: a line picked from it does not stay picked.
    connect(cboProgress, &QComboBox::activated, this,
            [this] { cboProgress->setCurrentIndex(cboProgress->count() - 1); });

    connect(cmdEnter, &QPushButton::clicked, this, &frmSchedulingOptions::cmdEnter_Click);
    connect(cmdCheckSetup, &QPushButton::clicked, this, &frmSchedulingOptions::cmdCheckSetup_Click);
    connect(cmdAdvanced, &QPushButton::clicked, this, &frmSchedulingOptions::cmdAdvanced_Click);
    connect(cmdBestValues, &QPushButton::clicked, this, &frmSchedulingOptions::cmdBestValues_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmSchedulingOptions::cmdExit_Click);
}

void frmSchedulingOptions::Form_Load() {
    Hourglass hourglass;
    DataStore& ds = m_sc.ctx.store;
    {
        const QSignalBlocker blocker(cboProgress);
        cboProgress->clear();
        // The list restarts with a single heading line each time the window loads.
        cboProgress->addItem("SCHEDULING PROGRESS");
        cboProgress->setCurrentIndex(0);
    }
    {
        // Filled with signals blocked: adding a first item makes it current, and the days-off
        // handler would otherwise set nDaysOffNightCall to that item's 0.
        const QSignalBlocker b1(cboMaxNCMonth), b2(cboIncreaseMaxDays), b3(cboDaysOffNC);
        FillNumbers(cboMaxNCMonth, Range(1, 31));
        FillNumbers(cboIncreaseMaxDays, Range(0, 4));
        // The increase list reads 0, 1, 2, 3, 4, 31; here the last item's value differs from its
        // row, which is why its handler reads the item data.
        cboIncreaseMaxDays->addItem("31", 31);
        // Days off run from 0 up to the application's number of spacing levels, both included.
        FillNumbers(cboDaysOffNC, Range(0, m_sc.ctx.app.tables.nSpacingLevels));
    }
    // A read failure is reported, and loading goes on with the options the store already held.
    if (Status s = LoadSchedulingOptions(ds); !s)
        reportError(StoreFailureText("The scheduling options could not be read from the database.", s.error()));
    // Lets the next activation call Initialize and offer a month.
    bDoNotInitialize = false;
    refreshWindowButtons();
}

void frmSchedulingOptions::Form_Activate() {
    // Activation during a check or run does nothing, which keeps Initialize and the review prompt
    // out of the running work.
    if (m_running) return;
    QtFormHost& host = m_sc.ctx.host;
    // A loaded review window holds a schedule that was just made; activating this window gives it
    // up, so the user confirms first.
    if (QWidget* review = host.widget(kReview)) {
        const auto answer = m_sc.ctx.questions.message(
            "Activating \"Create Schedule\" will delete the schedule created.", kTitle, Questions::OkCancel);
        // Cancel brings the review window back to the front and leaves this window's state
        // untouched.
        if (answer != Questions::Ok) {
            review->show();
            review->raise();
            review->activateWindow();
            return;
        }
        // OK unloads the review window before the options are shown again.
        host.unloadForm(kReview);
    }
    refreshWindowButtons();
    ShowSchedulingOptions();
    // The flag is set even when Initialize reports a store error, so a failing offer is not
    // repeated on every activation; Form_Load clears it again.
    if (!bDoNotInitialize) {
        Initialize();
        bDoNotInitialize = true;
    }
}

void frmSchedulingOptions::refreshWindowButtons() {
    // The option windows open only once they are part of the program.
    cmdAdvanced->setEnabled(m_sc.ctx.host.isRegistered(kAdvanced));
    cmdBestValues->setEnabled(m_sc.ctx.host.isRegistered(kSuggested));
}

void frmSchedulingOptions::ShowSchedulingOptions() {
    DataStore& ds = m_sc.ctx.store;
    SchedulingOptions& o = ds.options;
    // Each setChecked that changes a box fires its toggled handler, which writes the same value
    // back into the options.
    chkBestSolution->setChecked(o.bBestSolution);
    chkForceOrder->setChecked(o.bForceOrder);
    chkIncludeFridays->setChecked(o.bIncludeFridays);
    chkAutoSpace->setChecked(o.bAutoSpace);
    // Set directly as well: setChecked on a box that already matches emits no toggled, so the
    // chkAutoSpace handler would not run.
    for (QRadioButton* b : {optAutoSpaceMax, optAutoSpaceMed, optAutoSpaceMin}) b->setVisible(o.bAutoSpace);
    // A level outside 0..2 takes the nearest button.
    o.nAutoSpaceLevel = std::clamp(o.nAutoSpaceLevel, 0, 2);
    (o.nAutoSpaceLevel == 0   ? optAutoSpaceMax
     : o.nAutoSpaceLevel == 1 ? optAutoSpaceMed
                              : optAutoSpaceMin)
        ->setChecked(true);
    // Each list takes the nearest item when the option lies outside it, and its handler writes
    // the item's value back.
    SelectNearest(cboMaxNCMonth, o.nMaxNCMonth);
    // Writing the selected item's value back stores a corrected option even when the selection did
    // not move and no handler ran.
    o.nMaxNCMonth = ItemValue(cboMaxNCMonth);
    SelectNearest(cboIncreaseMaxDays, o.nIncreaseMaxDays);
    o.nIncreaseMaxDays = ItemValue(cboIncreaseMaxDays);
    {
        // Blocked so that cboDaysOffNC_Click runs exactly once below, whether or not the selection
        // moved.
        const QSignalBlocker blocker(cboDaysOffNC);
        SelectNearest(cboDaysOffNC, ds.generalSettings.nDaysOffNightCall);
    }
    cboDaysOffNC_Click();
    // Applied here as well, because cboDaysOffNC_Click leaves nSpaceWeekends alone while the
    // weekend controls are hidden.
    o.nSpaceWeekends = LoweredSpaceWeekends(o.nSpaceWeekends, ds.generalSettings.nDaysOffNightCall);
    // Refilled even when hidden, so the list matches the current days-off value when it is next
    // shown.
    fillWeekendList();
}

void frmSchedulingOptions::cboDaysOffNC_Click() {
    DataStore& ds = m_sc.ctx.store;
    // An empty list gives -1, which is stored as 0 days.
    const int daysOff = std::max(ItemValue(cboDaysOffNC), 0);
    ds.generalSettings.nDaysOffNightCall = daysOff;
    // WeekendControlsShown decides from the days-off value alone whether the weekend controls
    // apply.
    const bool shown = WeekendControlsShown(daysOff);
    for (QWidget* w : {static_cast<QWidget*>(chkIncludeFridays), static_cast<QWidget*>(cboSpaceWeekends),
                       static_cast<QWidget*>(lblSpaceWeekends)})
        w->setVisible(shown);
    // Hidden controls keep their last value; nSpaceWeekends is not touched.
    if (!shown) return;
    ds.options.nSpaceWeekends = LoweredSpaceWeekends(ds.options.nSpaceWeekends, daysOff);
    fillWeekendList();
}

void frmSchedulingOptions::fillWeekendList() {
    SchedulingOptions& o = m_sc.ctx.store.options;
    // The list's last value depends on the days-off value, so the list is rebuilt rather than
    // kept.
    const int last = WeekendListLast(m_sc.ctx.store.generalSettings.nDaysOffNightCall);
    {
        const QSignalBlocker blocker(cboSpaceWeekends);
        // Blocked so that refilling, which makes item 0 current, does not overwrite nSpaceWeekends
        // with 0 before SelectNearest reads it.
        FillNumbers(cboSpaceWeekends, Range(0, last));
    }
    // A value outside the list (a stored one below 0 or above 2) takes the nearest item.
    SelectNearest(cboSpaceWeekends, o.nSpaceWeekends);
    // Stored again because SelectNearest fires no handler when the index stays the same.
    o.nSpaceWeekends = ItemValue(cboSpaceWeekends);
}

void frmSchedulingOptions::Initialize() {
    DataStore& ds = m_sc.ctx.store;
    // FindNextScheduleMonth sets the work month in the store; on failure the previous month and
    // year are put back.
    const int keptMonth = ds.nWorkMonth;
    const int keptYear = ds.nWorkYear;
    auto ahead = FindNextScheduleMonth(ds, m_sc.ctx.clock);
    if (!ahead) {
        ds.nWorkMonth = keptMonth;
        ds.nWorkYear = keptYear;
        reportError(StoreFailureText("The month next offered for scheduling could not be found.", ahead.error()));
        return;
    }
    // On a failure here, the work month keeps the new offer but the lists and the offered month
    // stay unchanged.
    auto limit = HasMaxDaysLimit(ds);
    if (!limit) {
        reportError(StoreFailureText("The limits of the people could not be read from the database.", limit.error()));
        return;
    }
    // These are stored only once both reads have succeeded, so a failure leaves the previous offer
    // that cmdEnter_Click compares against.
    bSchedulesAhead = *ahead;
    nOfferedMonth = ds.nWorkMonth;
    nOfferedYear = ds.nWorkYear;
    {
        // Blocked, because filling the lists would otherwise write partial months and years into
        // the work month through their handlers.
        const QSignalBlocker b1(cboMonth), b2(cboYear);
        cboMonth->clear();
        for (int m = 1; m <= 12; ++m)
            cboMonth->addItem(Q(m_sc.ctx.app.tables.sMonthNamesUpper.at(static_cast<std::size_t>(m - 1))), m);
        FillNumbers(cboYear, YearListYears(ds.nTodayYear, ds.nWorkYear));
        // Relies on the year list starting at nTodayYear: a work year one after today's selects
        // index 1.
        cboYear->setCurrentIndex(ds.nWorkYear - ds.nTodayYear);
        cboMonth->setCurrentIndex(ds.nWorkMonth - 1);
    }
    cboIncreaseMaxDays->setVisible(*limit);
    lblIncreseMaxDays->setVisible(*limit);
    // Without a limit, the hidden list is set to its first item, 0, so no increase is applied.
    if (!*limit) cboIncreaseMaxDays->setCurrentIndex(0);
    // Written here as well, since no handler runs when the index was already 0.
    ds.options.nIncreaseMaxDays = ItemValue(cboIncreaseMaxDays);
    ds.options.nStartDay = -30;
    ds.options.nFinishDay = 62;
}

void frmSchedulingOptions::ShowProgress(const std::string& message) {
    // Forwards to the shared progress-log routine with this window's sink.
    veltrano::ShowProgress(*m_sink, message);
}

bool frmSchedulingOptions::RunCheckSetup() {
    // Forwards to the set-up check on the month session this window shares.
    return veltrano::RunCheckSetup(m_sc.session);
}

void frmSchedulingOptions::workMonthFromLists() {
    DataStore& ds = m_sc.ctx.store;
    // A list with no selection leaves the stored month or year as it is.
    if (cboMonth->currentIndex() >= 0) ds.nWorkMonth = cboMonth->currentIndex() + 1;
    if (cboYear->currentIndex() >= 0) ds.nWorkYear = ItemValue(cboYear);
}

void frmSchedulingOptions::cmdEnter_Click() {
    // Nothing happens while a check or run works, or while month or year has no selection.
    if (m_running || cboMonth->currentIndex() < 0 || cboYear->currentIndex() < 0) return;
    DataStore& ds = m_sc.ctx.store;
    AppState& app = m_sc.ctx.app;
    // The lists win over any work month that another window stored in the meantime.
    workMonthFromLists();
    // In order: the chosen year and month, today's year and month, two schedule flags that are
    // filled below, and the offered year and month.
    ChosenMonth m{ds.nWorkYear, ds.nWorkMonth, ds.nTodayYear, ds.nTodayMonth,
                  false,        false,         nOfferedYear,  nOfferedMonth};
    // For a past month both flags stay false and the database is not read.
    if (!IsPastMonth(m)) {
        auto scheduled = MonthHasSchedule(ds.dbMain, m.year, m.month);
        if (!scheduled)
            return (void)reportError(
                StoreFailureText("The schedules could not be read from the database.", scheduled.error()));
        m.hasSchedule = *scheduled;
        // Excluded schedules are looked up only when the month has no current schedule; otherwise
        // that flag stays false.
        if (!m.hasSchedule) {
            auto excluded = MonthHasExcludedSchedule(ds.dbMain, m.year, m.month);
            if (!excluded)
                return (void)reportError(
                    StoreFailureText("The schedules could not be read from the database.", excluded.error()));
            m.hasExcludedSchedule = *excluded;
        }
    }
    // Kept in the session, where frmShowStats also reads it for its statistics view.
    m_sc.session.nMonthScheduleState = ClassifyMonth(m);
    Questions& q = m_sc.ctx.questions;
    switch (m_sc.session.nMonthScheduleState) {
        // Past and old-era months are refused with a message, and the window stays as it is.
        case kMonthPast:
            q.message("YOU MUST EDIT NOT RESCHEDULE A MONTH IN THE PAST", "SCHEDULE PAST MONTH");
            return;
        case kMonthOldEra:
            q.message("YOU MUST EDIT NOT RESCHEDULE A OLD ERA MONTH", "SCHEDULE OLD ERA MONTH");
            return;
        case kMonthReschedule:
            // Any open rescheduling or review window is unloaded first, so the rescheduling window
            // opens afresh with edit mode 0.
            closeIfLoaded(kReschedule);
            closeIfLoaded(kReview);
            m_sc.session.nEditMode = 0;
            // This window stays loaded; the rescheduling window hides it.
            if (Status s = m_sc.ctx.forms.ShowForm(kReschedule, 2); !s)
                reportError(StoreFailureText("The window could not be opened.", s.error()));
            return;
        case kMonthOther:
            // Out-of-sequence months ask only when AsksNotInSequence says so; Cancel stops before
            // anything is scheduled.
            if (AsksNotInSequence(m_sc.session.nMonthScheduleState, bSchedulesAhead, m) &&
                q.message(NotInSequenceText(app.tables, nOfferedYear, nOfferedMonth), "SCHEDULE NOT IN SEQUENCE",
                          Questions::OkCancel) != Questions::Ok)
                return;
            break;
        // Every other state schedules without a question.
        default:
            break;
    }
    scheduleMonth();
}

void frmSchedulingOptions::scheduleMonth() {
    MonthSession& session = m_sc.session;
    // Starts as a successful false, the same result a refused run gives.
    Result<bool> made = false;
    {
        // The hourglass and the input filter live only in this block, so they end before any error
        // message or window change below.
        Hourglass hourglass;
        closeIfLoaded(kReschedule);
        closeIfLoaded(kReview);
        session.nEditMode = 0;
        RunInputFilter filter;
        // m_running blocks SCHEDULE, Check setup, CLOSE and the activation handling while the
        // generator runs.
        m_running = true;
        // With no generator set, the run fails with an Error rather than doing nothing.
        made = m_sc.startScheduling
                   ? KeepMonthOnFault<Result<bool>>(session,
                                                    [&] { return m_sc.startScheduling(session, m_sc.ctx.questions); })
                   : Result<bool>(Error{0, "The schedule generator is not available in this version."});
        // Cleared before any report, so a failed run leaves the window usable.
        m_running = false;
    }
    if (!made) return (void)reportError(StoreFailureText("The schedule could not be made.", made.error()));
    // A failed or refused run leaves the window as it is, its list telling what happened.
    if (!*made) return;
    // On success the review window takes over and this window hides; it stays loaded, so a later
    // activation prompts about the review.
    if (Status s = m_sc.ctx.forms.ShowForm(kReview, 2); !s)
        return (void)reportError(StoreFailureText("The window could not be opened.", s.error()));
    hide();
}

void frmSchedulingOptions::cmdCheckSetup_Click() {
    if (m_running) return;
    DataStore& ds = m_sc.ctx.store;
    Hourglass hourglass;
    // The check takes the month on view, not one another window may have set since.
    workMonthFromLists();
    // The active call types and people are reloaded from the database, so the counts below are
    // current.
    if (Status s = LoadActiveCallTypeList(ds); !s)
        return (void)reportError(
            StoreFailureText("The active call types could not be read from the database.", s.error()));
    if (Status s = LoadActivePeopleList(ds); !s)
        return (void)reportError(StoreFailureText("The active people could not be read from the database.", s.error()));
    // Each missing set goes to the progress list on its own line, and the check is skipped.
    if (ds.nActivePeopleCount < 1 || ds.nActiveCallTypeCount < 1) {
        if (ds.nActivePeopleCount < 1) ShowProgress("THERE ARE NO ACTIVE PEOPLE");
        if (ds.nActiveCallTypeCount < 1) ShowProgress("THERE ARE NO ACTIVE CALL/WORK TYPES");
        return;
    }
    MonthSession& session = m_sc.session;
    RunInputFilter filter;
    m_running = true;
    // RunCheckSetup reads the model that PrepareCheckSetup builds, so it runs only after a
    // successful preparation; its own result is not used here.
    Status prepared = PrepareCheckSetup(session);
    if (prepared) RunCheckSetup();
    m_running = false;
    // Reported after m_running is cleared.
    if (!prepared) reportError(StoreFailureText("The set-up could not be checked.", prepared.error()));
}

void frmSchedulingOptions::cmdAdvanced_Click() {
    // The opener takes mode 0 here, whereas the rescheduling and review windows are opened with 2.
    if (Status s = m_sc.ctx.forms.ShowForm(kAdvanced, 0); !s)
        reportError(StoreFailureText("The window could not be opened.", s.error()));
}

void frmSchedulingOptions::cmdBestValues_Click() {
    Hourglass hourglass;
    if (Status s = m_sc.ctx.forms.ShowForm(kSuggested, 0); !s)
        reportError(StoreFailureText("The window could not be opened.", s.error()));
}

void frmSchedulingOptions::cmdExit_Click() {
    // Closing is refused while a check or run works.
    if (m_running) return;
    // Kept: the options reach the settings table only here. The save is one transaction; when it
    // fails the window stays open with the options as they are.
    if (Status s = SaveSchedulingOptions(m_sc.ctx.store); !s)
        return (void)reportError(StoreFailureText("The scheduling options could not be saved.", s.error()));
    closeIfLoaded(kReschedule);
    m_sc.session.nMonthScheduleState = 0;
    close();
}

void frmSchedulingOptions::keyPressEvent(QKeyEvent* event) {
    // SCHEDULE is the default button and CLOSE the cancel button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A disabled button is not clicked, and the key is still consumed.
        if (cmdEnter->isEnabled()) cmdEnter->click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        if (cmdExit->isEnabled()) cmdExit->click();
        return;
    }
    // Other keys go on to the default handling.
    QWidget::keyPressEvent(event);
}

void frmSchedulingOptions::closeIfLoaded(const char* name) {
    m_sc.ctx.host.unloadForm(name);
}

bool frmSchedulingOptions::reportError(const std::string& text) {
    // Shows the text as a critical message with OK only, under the program title; the result is
    // always false.
    m_sc.ctx.questions.message(text, kTitle, Questions::OkOnly, Questions::Critical);
    return false;
}

}  // namespace veltrano
