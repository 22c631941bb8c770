/*
 * Shows one month as a calendar of kCalendarBoxes buttons beside a column of option buttons, one
 * per active call type, and writes the month's report under them. Form_Load picks the month and
 * fills the two lists. Form_Activate, run once from the constructor, builds the calendar through
 * cboMonthYear_Click and rebuilds the options. A click on a day clears the old marks, lets m_demo
 * tick the chain's boxes in m_boxes, and showBoxes paints them. The click handlers do nothing
 * while bDemoBusy is non-zero, and the window's own steps hold a BusyFlag on it.
 */
#include "screens/setup/frmLinkDemo.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/Clock.h"
#include "common/Questions.h"
#include "screens/setup/LinkDemoDays.h"
#include "screens/setup/SetupWindowHelpers.h"
#include "screens/setup/frmEnterCallTypes.h"
#include "screens/widgets/ScrollingRows.h"
#include "shell/ActivationEvents.h"
#include "shell/AppState.h"
#include "shell/Controls.h"
#include "shell/QtFormHost.h"
#include "shell/ResizeControls.h"
#include "shell/ShellContext.h"
#include "store/DataStore.h"
#include "store/schedule/ScheduleRows.h"
#include "store/setup/Calendar.h"
#include "store/setup/CallTypes.h"

namespace veltrano {
namespace {

// Used both as the x of every option button and as a margin taken off their width in
// LayoutCallTypeList.
constexpr int kRowLeft = 10;  // pixels from the frame's left edge
// Item i of cboMonth is month i + 1, so the month is the index plus one (MARCH is index 2, month
// 3).
const char* const kMonthNames[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                   "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// Sunday first, in step with the calendar grid, where box i sits in column i % 7.
const char* const kWeekdayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// The working month, today's month and the month calendar as the other windows left them; they
// come back when this goes, whatever the window looked up meanwhile.
class KeptWorkingMonth {
public:
    // Copies the five values as construction finds them. The destructor writes them back, so
    // whatever a lookup inside the scope does to them is undone when the scope ends. It can't be
    // copied, so the values are written back only once.
    explicit KeptWorkingMonth(DataStore& ds)
        : m_ds(ds),
          m_workMonth(ds.nWorkMonth),
          m_workYear(ds.nWorkYear),
          m_todayMonth(ds.nTodayMonth),
          m_todayYear(ds.nTodayYear),
          m_geometry(ds.monthGeometry) {}
    ~KeptWorkingMonth() {
        m_ds.nWorkMonth = m_workMonth;
        m_ds.nWorkYear = m_workYear;
        m_ds.nTodayMonth = m_todayMonth;
        m_ds.nTodayYear = m_todayYear;
        m_ds.monthGeometry = m_geometry;
    }
    KeptWorkingMonth(const KeptWorkingMonth&) = delete;
    KeptWorkingMonth& operator=(const KeptWorkingMonth&) = delete;

private:
    DataStore& m_ds;
    int m_workMonth, m_workYear, m_todayMonth, m_todayYear;
    MonthGeometry m_geometry;
};

}  // namespace

frmLinkDemo::frmLinkDemo(ShellContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx), m_ds(ctx.store) {
    setObjectName("frmLinkDemo");
    setWindowTitle("Link Demonstration");
    SetDesignTag(this, 10725, 14805);
    SetDesignFont(this, "Arial", 9.75);
    buildControls();
    // Form_Load sets the lists while bDemoBusy is held, so cboMonthYear_Click returns early there;
    // the calendar is first built by Form_Activate below.
    Form_Load();
    // The window closes whenever another window of the program becomes active, so its Activate
    // runs once per opening: it runs as the window loads.
    WatchActivation(ctx.host, this, {}, [this] { Form_Deactivate(); });
    Form_Activate();
}

frmLinkDemo::~frmLinkDemo() = default;

void frmLinkDemo::buildControls() {
    Label1 = named<QLabel>(this, "Label1", "Click on a call type and day to show active status and links");
    SetDesignFont(Label1, "Arial", 12, true);
    Label2 = named<QLabel>(this, "Label2",
                           "Call types in the link chain will have their names added to the calendar box.  The box "
                           "will be red if the call type has people to schedule on that day.");
    Label2->setWordWrap(true);

    fraCallType = named<QGroupBox>(this, "fraCallType", "Active call types");
    fraCallType->setMinimumWidth(190);
    // Resizes of the frame reach eventFilter, which lays the option rows out again.
    fraCallType->installEventFilter(this);
    VScroll1 = named<QScrollBar>(fraCallType, "VScroll1");
    m_rows = new ScrollingRows(fraCallType, VScroll1, {.gap = 0.5, .offset = RowOffset::Height});
    m_options = new QButtonGroup(this);
    // Exclusive: checking one option unchecks the one checked before.
    m_options->setExclusive(true);

    frmCalendar = named<QGroupBox>(this, "frmCalendar(0)", "Calendar");
    Label3 = named<QLabel>(frmCalendar, "Label3", "select month and year");
    cboMonth = named<QComboBox>(frmCalendar, "cboMonth");
    cboYear = named<QComboBox>(frmCalendar, "cboYear");
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    for (int c = 0; c < 7; ++c) {
        auto* l = named<QLabel>(frmCalendar, QString("lblDayofWeek(%1)").arg(c), kWeekdayNames[c]);
        l->setAlignment(Qt::AlignCenter);
        lblDayofWeek[static_cast<std::size_t>(c)] = l;
        grid->addWidget(l, 0, c);
    }
    // Row 0 of the grid holds the weekday headings, so box i goes to row 1 + i / 7, column i % 7;
    // box 9 lands in row 2, column 2 (Tuesday).
    for (int i = 0; i < kCalendarBoxes; ++i) {
        auto* b = named<QPushButton>(frmCalendar, QString("chkCalendar(%1)").arg(i));
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        b->setMinimumSize(104, 58);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        SetDesignFont(b, "Arial", 8.25);
        chkCalendar[static_cast<std::size_t>(i)] = b;
        grid->addWidget(b, 1 + i / 7, i % 7);
        // Each lambda keeps its own i, so the handler knows which box was pressed.
        connect(b, &QPushButton::clicked, this, [this, i] { chkCalendar_Click(i); });
    }
    {
        auto* top = new QHBoxLayout;
        top->addWidget(Label3);
        top->addWidget(cboMonth);
        top->addWidget(cboYear);
        top->addStretch();
        auto* v = new QVBoxLayout(frmCalendar);
        v->addLayout(top);
        v->addLayout(grid, 1);
    }

    txtComment = named<QPlainTextEdit>(this, "txtComment");
    txtComment->setReadOnly(true);
    txtComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtComment->setMaximumHeight(120);

    cmdClose = named<QPushButton>(this, "cmdClose", "Close");
    cmdClose->setMinimumWidth(100);
    cmdClose->setAutoDefault(false);
    cmdClose->setDefault(true);
    HeightFollowsFont(cmdClose, 1.8);

    auto* middle = new QHBoxLayout;
    middle->addWidget(fraCallType);
    middle->addWidget(frmCalendar, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(txtComment, 1);
    bottom->addWidget(cmdClose, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    resize(1000, 720);

    // Both lists lead to the same handler, which reads month and year together.
    connect(cboMonth, &QComboBox::currentIndexChanged, this, &frmLinkDemo::cboMonthYear_Click);
    connect(cboYear, &QComboBox::currentIndexChanged, this, &frmLinkDemo::cboMonthYear_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmLinkDemo::cmdClose_Click);
}

// ---- opening -----------------------------------------------------------------------------------

void frmLinkDemo::Form_Load() {
    WaitPointer wait;
    BusyFlag busy(bDemoBusy);
    const int thisYear = m_ctx.clock.today().year;
    {
        // The month next offered for scheduling, looked up without moving the working month.
        KeptWorkingMonth kept(m_ds);
        // The next schedule month is read from m_ds.nWorkYear and m_ds.nWorkMonth while `kept` is
        // still alive; when it goes, the working and today months and the month calendar are put
        // back. If the lookup fails, the failure is reported and today's month is shown.
        if (auto found = FindNextScheduleMonth(m_ds, m_ctx.clock);
            ReportStoreFailure(m_ctx.questions, "The month to show could not be found.", found)) {
            m_year = m_ds.nWorkYear;
            m_month = m_ds.nWorkMonth;
        } else {
            m_year = thisYear;
            m_month = m_ctx.clock.today().month;
        }
    }
    // If the first schedule year can't be read, the list starts at this year.
    int first = thisYear;
    if (auto f = GetFirstScheduleYear(m_ds.dbMain, -1, m_ctx.clock);
        ReportStoreFailure(m_ctx.questions, "The schedules could not be read from the database.", f))
        first = *f;
    for (int y : DemoYears(first, thisYear, m_year)) cboYear->addItem(QString::number(y));
    for (const char* name : kMonthNames) cboMonth->addItem(name);
    cboYear->setCurrentIndex(cboYear->findText(QString::number(m_year)));
    // For example, m_month 3 selects index 2, MARCH.
    cboMonth->setCurrentIndex(m_month - 1);
}

void frmLinkDemo::Form_Activate() {
    WaitPointer wait;
    // bDemoBusy is clear again here, so this builds the calendar for the month the lists show.
    cboMonthYear_Click();

    // The old options are deleted and the lists emptied so that each run starts from nothing.
    // While nDemoCallTypeID is 0, calendar clicks are ignored.
    for (QPushButton* b : optCallType) delete b;
    optCallType.clear();
    nDemoCallTypeIDs.clear();
    nDemoCallTypeID = 0;
    std::vector<ScrollingRow> rows;
    if (ReportStoreFailure(m_ctx.questions, "The active call types could not be read from the database.",
                           LoadActiveCallTypeList(m_ds))) {
        // The store's lists count from 1 and the options from 0: call type c = 3 becomes
        // optCallType(2) and nDemoCallTypeIDs[2].
        for (int c = 1; c <= m_ds.nActiveCallTypeCount; ++c) {
            const int i = c - 1;
            auto* b = named<QPushButton>(fraCallType, QString("optCallType(%1)").arg(i),
                                         PlainCaption(QString::fromStdString(m_ds.sActiveCallTypeNames[c])));
            b->setCheckable(true);
            b->setAutoDefault(false);
            b->hide();
            m_options->addButton(b, i);
            connect(b, &QPushButton::clicked, this, [this, i] { optCallType_Click(i); });
            optCallType.push_back(b);
            nDemoCallTypeIDs.push_back(m_ds.nActiveCallTypeIDs[c]);
            rows.push_back({b});
        }
    }
    m_rows->setRows(std::move(rows));
    VScroll1->setEnabled(!optCallType.empty());
    // The option whose CTID matches the call type editor's selection is chosen, if that editor is
    // loaded; otherwise the first. setChecked emits no clicked, so optCallType_Click does not run
    // and the CTID is set here directly.
    if (!optCallType.empty()) {
        BusyFlag busy(bDemoBusy);
        int chosen = 0;
        if (auto* editor = m_ctx.host.loaded<frmEnterCallTypes>("frmEnterCallTypes"))
            for (std::size_t i = 0; i < nDemoCallTypeIDs.size(); ++i)
                if (nDemoCallTypeIDs[i] == editor->nCallTypeSelID) chosen = static_cast<int>(i);
        optCallType[static_cast<std::size_t>(chosen)]->setChecked(true);
        nDemoCallTypeID = nDemoCallTypeIDs[static_cast<std::size_t>(chosen)];
    }
    // Both steps return early while the window is not yet visible; showEvent runs them again once
    // it is.
    LayoutCallTypeList();
    FitCallTypeCaptions();
}

void frmLinkDemo::Form_Deactivate() {
    // A queued close runs after the activation event in progress has been handled.
    if (!isVisible()) return;  // already closing
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// ---- the calendar ------------------------------------------------------------------------------

void frmLinkDemo::BuildDemoCalendar() {
    BusyFlag busy(bDemoBusy);
    const GeneralSettings& gs = m_ds.generalSettings;
    // The month's layout follows from the holiday rules and the two weekend observance options;
    // every box is then reset to its caption, unticked.
    const MonthGeometry g =
        MakeMonthCalendar(m_year, m_month, m_ds.holidayRules, gs.nSatHolidayOnFriday, gs.nSunHolidayOnMonday);
    const auto captions = DemoCalendarCaptions(g, m_ctx.app.dScaleX);
    for (std::size_t i = 0; i < m_boxes.size(); ++i) m_boxes[i] = {captions[i], false};
    showBoxes();

    // The model is built for this month alone, in a session of its own.
    m_demo.reset();
    const MonthSession month(m_ds, m_ctx.app.tables, m_ctx.clock, m_random);
    auto demo = LinkDemonstration::Build(month, m_year, m_month);
    if (!ReportStoreFailure(m_ctx.questions, "The links of the month could not be worked out.", demo)) {
        txtComment->clear();
        return;
    }
    m_demo = std::move(*demo);
    // The report's CRLF line ends become single newlines for the text box.
    txtComment->setPlainText(QString::fromStdString(m_demo->txtComment()).replace("\r\n", "\n"));
}

void frmLinkDemo::ClearLinkMarks() {
    BusyFlag busy(bDemoBusy);
    ClearLinkChainMarks(m_boxes);
    showBoxes();
}

// Ticked boxes, the chain's days, are painted pink with an inset border; the rest are yellow.
void frmLinkDemo::showBoxes() {
    BusyFlag busy(bDemoBusy);
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        QPushButton* b = chkCalendar[i];
        // Holiday and call type names are users' texts: an '&' in them is shown as it stands.
        b->setText(PlainCaption(QString::fromStdString(DisplayedBoxCaption(m_boxes[i].caption))));
        b->setChecked(m_boxes[i].ticked);
        b->setEnabled(true);
        b->setStyleSheet(m_boxes[i].ticked ? "QPushButton { background-color: rgb(255, 192, 255); "
                                             "border: 2px inset rgb(160, 120, 160); }"
                                           : "QPushButton { background-color: rgb(255, 255, 192); "
                                             "border: 1px solid rgb(170, 170, 130); }");
    }
}

void frmLinkDemo::cboMonthYear_Click() {
    if (bDemoBusy) return;
    m_year = cboYear->currentText().toInt();
    // Index plus one, as in kMonthNames.
    m_month = cboMonth->currentIndex() + 1;
    BuildDemoCalendar();
}

void frmLinkDemo::optCallType_Click(int index) {
    if (bDemoBusy) return;
    // The chain shown for the previous call type is cleared before the choice changes.
    ClearLinkMarks();
    nDemoCallTypeID = nDemoCallTypeIDs[static_cast<std::size_t>(index)];
}

void frmLinkDemo::chkCalendar_Click(int box) {
    // Nothing is shown without a chosen call type or a built model.
    if (bDemoBusy || nDemoCallTypeID == 0 || !m_demo) return;
    ClearLinkMarks();
    BusyFlag busy(bDemoBusy);
    // The model ticks the chain's boxes in m_boxes; showBoxes then paints them.
    m_demo->ShowLinkChainOnCalendar(nDemoCallTypeID, box, m_boxes);
    showBoxes();
}

void frmLinkDemo::cmdClose_Click() {
    close();
    // After closing, the call type editor is repainted if it is loaded.
    if (auto* editor = m_ctx.host.loaded<frmEnterCallTypes>("frmEnterCallTypes")) editor->update();
}

// ---- option rows -------------------------------------------------------------------------------

void frmLinkDemo::LayoutCallTypeList() {
    if (!isVisible()) return;  // the frame has its size once the window is laid out on screen
    // For example, a frame 190 wide with a 16-pixel bar gives 190 - 10 - 16 - 8 = 156. std::max
    // keeps the width at least 1 in a very narrow frame.
    const int width = fraCallType->width() - kRowLeft - VScroll1->sizeHint().width() - 8;
    for (QPushButton* b : optCallType) b->setGeometry(kRowLeft, b->y(), std::max(1, width), b->sizeHint().height());
    if (!m_rows->setLayoutFactorFor(this)) return;
    m_rows->layout();
}

void frmLinkDemo::FitCallTypeCaptions() {
    if (!isVisible()) return;
    m_rows->fitCaptions(120);
}

// ---- window events -----------------------------------------------------------------------------

void frmLinkDemo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    LayoutCallTypeList();
    FitCallTypeCaptions();
}

bool frmLinkDemo::eventFilter(QObject* watched, QEvent* event) {
    // Resizes while minimized are skipped. The base result is returned, so the event still reaches
    // the frame.
    if (watched == fraCallType && event->type() == QEvent::Resize && !isMinimized()) {
        LayoutCallTypeList();
        FitCallTypeCaptions();
    }
    return QWidget::eventFilter(watched, event);
}

void frmLinkDemo::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            // click() emits clicked, so cmdClose_Click runs just as it would for a mouse press.
            cmdClose->click();
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

}  // namespace veltrano
