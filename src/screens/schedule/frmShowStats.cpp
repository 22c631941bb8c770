/*
 * Shows per-person call statistics in a table of read-only line edits, with sort buttons as its
 * column heads and a scroll bar of its own. Every choice, on the left or in the period controls on
 * the right, leads through ClearStatRows to FillStatTable. FillStatTable copies the controls into
 * `choices`, asks `table.Fill` for the row texts and writes them into the row boxes; bRelayout
 * makes it re-plan the row height and the scroll bar through LayoutStatRows, and VScroll1_Change
 * then shows the rows in view. The row boxes are made once in Form_Load, one row per person, and
 * indexed from 1. While a review window is loaded, dual mode adds a button that switches between
 * stored statistics and those of the schedule in memory; frame resizes re-place the columns, and
 * window resizes rescale the row gaps.
 */
#include "screens/schedule/frmShowStats.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/BasicMath.h"
#include "common/Clock.h"
#include "common/DateTexts.h"
#include "common/NumberText.h"
#include "common/Questions.h"
#include "reports/ReportContext.h"
#include "reports/printer/PrintRoutines.h"
#include "reports/statistics/StatisticsScreenPrint.h"
#include "screens/schedule/ScheduleContext.h"
#include "screens/widgets/RowLayout.h"
#include "screens/widgets/StoreFailure.h"
#include "screens/widgets/TextFit.h"
#include "screens/widgets/WaitPointer.h"
#include "shell/AppState.h"
#include "shell/Controls.h"
#include "shell/QtFormHost.h"
#include "shell/ResizeControls.h"
#include "store/DataStore.h"
#include "store/schedule/ScheduleRows.h"

namespace veltrano {
namespace {

// Title of the printer error message.
constexpr char kTitle[] = "Veltrano";
constexpr int kDesignHeight = 10830;
constexpr int kDesignWidth = 13500;
constexpr char kPink[] = "#ffc0ff";  // &HFFC0FF

// The table frame as designed, and its rows and scroll bar inside it (left, width; twips).
constexpr int kFrameWidth = 9015;
// Left edge and width of one column, in twips of the design frame; placeFrames scales both by the
// frame's actual width.
struct ColumnPlace {
    int left;
    int width;
};
// Row boxes for name, ID, taken, eligible and T/E, in that order.
constexpr ColumnPlace kRowColumns[5] = {{240, 2175}, {2520, 615}, {3360, 1215}, {4920, 855}, {6120, 1335}};
// The heads start at the frame's left edge, unlike the row boxes, and the T/E head ends at 6120 +
// 1815 = 7935 twips.
constexpr ColumnPlace kHeadColumns[5] = {{0, 2415}, {2400, 855}, {3240, 1455}, {4680, 1455}, {6120, 1815}};
// The scroll bar starts at 8280 twips; placeFrames gives the room between it and the last head to
// the names.
constexpr ColumnPlace kScrollBar = {8280, 375};
constexpr int kLineEditMargin = 2;  // pixels a line edit keeps on either side of its text

// A store failure on the window's status line: what failed, then the store's text, on one line.
QString FailureLine(std::string_view what, const Error& error) {
    // Store failure texts can come as two paragraphs; joining them keeps the message on
    // lblGroupCallTypes to a single line.
    return QString::fromStdString(StoreFailureText(what, error)).replace("\n\n", " ");
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Rounded to the nearest pixel with halves away from zero, so edges scaled the same way meet
// exactly.
int Px(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

}  // namespace

frmShowStats::frmShowStats(ScheduleContext& sc, QWidget* parent) : QWidget(parent, Qt::Window), m_sc(sc) {
    setObjectName("frmShowStats");
    setWindowTitle("Show Statistics");
    SetDesignTag(this, kDesignHeight, kDesignWidth);
    SetDesignPosition(this, 630, 900);
    SetDesignFont(this, "MS Sans Serif", 8.25);
    // The controls exist before Form_Load fills them and creates the row boxes.
    buildControls();
    Form_Load();
    // The first size is given in twips and converted to pixels.
    resize(13380 / kTwipsPerPixel, 10425 / kTwipsPerPixel);
}

frmShowStats::~frmShowStats() = default;

void frmShowStats::buildControls() {
    auto button = [](QWidget* parent, const char* name, const char* caption) {
        auto* b = named<QPushButton>(parent, name, caption);
        // Auto-default off keeps Return from clicking a head, Print or Close.
        b->setAutoDefault(false);
        return b;
    };

    Frame4 = named<QGroupBox>(this, "Frame4");
    optGroups = named<QRadioButton>(Frame4, "optGroups", "Groups");
    optCallTypes = named<QRadioButton>(Frame4, "optCallTypes", "Call Types");
    {
        auto* h = new QHBoxLayout(Frame4);
        h->addWidget(optGroups);
        h->addWidget(optCallTypes);
    }
    cboCallType = named<QComboBox>(this, "cboCallType");
    cboCallType->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboCallType->setMinimumContentsLength(16);

    Frame1 = named<QGroupBox>(this, "Frame1");
    optCumulative = named<QRadioButton>(Frame1, "optCumulative", "Cumulative");
    optMonth = named<QRadioButton>(Frame1, "optMonth", "Month");
    {
        auto* v = new QVBoxLayout(Frame1);
        v->addWidget(optCumulative);
        v->addWidget(optMonth);
    }
    lblMonth = named<QLabel>(this, "lblMonth", "Month");
    cboMonth = named<QComboBox>(this, "cboMonth");
    lblYear = named<QLabel>(this, "lblYear", "Year");
    cboYear = named<QComboBox>(this, "cboYear");
    for (QLabel* l : {lblMonth, lblYear}) l->setAlignment(Qt::AlignCenter);
    // The month and year controls keep their room while hidden in cumulative view, so the old-era
    // caption below them stays in place.
    for (QWidget* w : {static_cast<QWidget*>(lblMonth), static_cast<QWidget*>(cboMonth), static_cast<QWidget*>(lblYear),
                       static_cast<QWidget*>(cboYear)}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
    }
    lblOldEra = named<QLabel>(this, "lblOldEra", "Old era, not in cumulative statistics");
    lblOldEra->setAlignment(Qt::AlignCenter);
    lblOldEra->setWordWrap(true);
    lblOldEra->setAutoFillBackground(true);
    // At least 615 design twips high, converted by Px.
    lblOldEra->setMinimumHeight(Px(615));
    SetDesignFont(lblOldEra, "MS Sans Serif", 9.75);

    Frame5 = named<QGroupBox>(this, "Frame5", "People, Call Type");
    optAll = named<QRadioButton>(Frame5, "optAll", "All");
    optActive = named<QRadioButton>(Frame5, "optActive", "Active");
    {
        auto* v = new QVBoxLayout(Frame5);
        v->addWidget(optAll);
        v->addWidget(optActive);
    }
    Frame2 = named<QGroupBox>(this, "Frame2");
    {
        auto* v = new QVBoxLayout(Frame2);
        // Only the first day box exists at this point; Form_Load renames it Holidays and adds
        // seven more after it, so chkDay[i] is box "chkDay(i)".
        chkDay.push_back(named<QCheckBox>(Frame2, "chkDay(0)", "Day of Week"));
        v->addWidget(chkDay[0], 1);
    }

    fraHeads = new QWidget(this);
    fraHeads->setObjectName("fraHeads");
    cmdName = button(fraHeads, "cmdName", "Name");
    cmdID = button(fraHeads, "cmdID", "ID #");
    cmdTaken = button(fraHeads, "cmdTaken", "Taken");
    cmdEligible = button(fraHeads, "cmdEligible", "Eligible");
    cmdTOverE = button(fraHeads, "cmdTOverE", "T/E");
    fraHeads->setMinimumHeight(Px(400));
    // Both frames are filtered so that their resizes re-place the heads and row boxes in
    // eventFilter.
    fraHeads->installEventFilter(this);

    fraStat = named<QFrame>(this, "fraStat");
    fraStat->setFrameShape(QFrame::StyledPanel);
    fraStat->installEventFilter(this);
    VScroll1 = named<QScrollBar>(fraStat, "VScroll1");
    VScroll1->setOrientation(Qt::Vertical);
    // Rows are counted from 1, so the bar's range and value start at 1; the bar stays hidden until
    // LayoutStatRows plans one.
    VScroll1->setRange(1, 1);
    VScroll1->setValue(1);
    VScroll1->setPageStep(1);
    VScroll1->hide();

    lblGroupCallTypes = named<QLabel>(this, "lblGroupCallTypes");
    lblGroupCallTypes->setWordWrap(true);
    lblGroupCallTypes->setMinimumHeight(Px(615));
    lblGroupCallTypes->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdPrint = button(this, "cmdPrint", "Print");
    cmdClose = button(this, "cmdClose", "Close");
    for (QPushButton* b : {cmdPrint, cmdClose}) HeightFollowsFont(b, 2.2);
    cmdToggleNew = button(this, "cmdToggleNew", "Show statistics with schedule in memory");
    cmdToggleNew->setStyleSheet(QString("background-color: %1;").arg(kPink));
    HeightFollowsFont(cmdToggleNew, 3.2);
    {
        // Its room is kept while it is hidden, so Print and Close stand in the same place with or
        // without a schedule in memory.
        QSizePolicy p = cmdToggleNew->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        cmdToggleNew->setSizePolicy(p);
    }
    cmdToggleNew->hide();

    // Left column: the choices and the buttons; right: the period, the captions and the table.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(16);
    {
        auto* left = new QVBoxLayout;
        left->addWidget(Frame4);
        left->addWidget(cboCallType);
        left->addWidget(Frame5);
        left->addWidget(Frame2, 1);
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(cmdPrint);
        buttons->addWidget(cmdClose);
        left->addLayout(buttons);
        left->addWidget(cmdToggleNew);
        // The left column spans all three rows of the right side.
        grid->addLayout(left, 0, 0, 3, 1);
    }
    {
        auto* top = new QHBoxLayout;
        top->addWidget(Frame1, 3);
        auto* months = new QGridLayout;
        months->addWidget(lblMonth, 0, 0);
        months->addWidget(cboMonth, 1, 0);
        months->addWidget(lblYear, 0, 1);
        months->addWidget(cboYear, 1, 1);
        months->addWidget(lblOldEra, 2, 0, 1, 2);
        months->setColumnStretch(0, 3);
        months->setColumnStretch(1, 2);
        top->addLayout(months, 6);
        grid->addLayout(top, 0, 1);
    }
    {
        auto* table = new QVBoxLayout;
        table->setSpacing(0);
        table->addWidget(fraHeads);
        table->addWidget(fraStat, 1);
        grid->addLayout(table, 1, 1);
        grid->addWidget(lblGroupCallTypes, 2, 1);
        grid->setRowStretch(1, 1);
        // The two columns share spare width in the ratio 4 to 9.
        grid->setColumnStretch(0, 4);
        grid->setColumnStretch(1, 9);
    }

    // Events of the choices; the lists, option buttons and check boxes ignore what code sets.
    connect(cboCallType, &QComboBox::currentIndexChanged, this, [this] {
        // Each choice ignores changes made while bIgnoreEvents is set, as when code refills a
        // list.
        if (bIgnoreEvents) return;
        // A different call type can change the rows, so the next fill re-plans the layout.
        bRelayout = true;
        ClearStatRows();
    });
    for (QComboBox* c : {cboMonth, cboYear})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (bIgnoreEvents) return;
            // Marks the month as changed for table.Fill; the rows are refilled at once.
            table.bMonthChanged = true;
            ClearStatRows();
        });
    // Only the button being checked acts; the one being unchecked reports false and is ignored, so
    // one click refills the table once.
    auto option = [this](QRadioButton* o, auto onSelect) {
        connect(o, &QRadioButton::toggled, this, [this, onSelect](bool checked) {
            if (bIgnoreEvents || !checked) return;
            onSelect();
            ClearStatRows();
        });
    };
    option(optActive, [this] {
        choices.allPeople = false;
        bRelayout = true;
    });
    option(optAll, [this] {
        choices.allPeople = true;
        bRelayout = true;
    });
    option(optCumulative, [this] {
        showMonthControls(false);
        choices.sStatPeriod = 'C';
        bRelayout = true;
    });
    option(optMonth, [this] {
        // In the in-memory view the month controls stay hidden, though the period still becomes
        // month.
        if (!bShowInMemory) showMonthControls(true);
        choices.sStatPeriod = 'M';
        bRelayout = true;
        table.bMonthChanged = true;
    });
    option(optCallTypes, [this] {
        choices.sCallTypeMode = 'I';
        // fillCallTypeList refills the list with bIgnoreEvents set, so the list's own change does
        // not fill the table before ClearStatRows does.
        fillCallTypeList('I');
        bRelayout = true;
    });
    option(optGroups, [this] {
        choices.sCallTypeMode = 'G';
        fillCallTypeList('G');
        bRelayout = true;
    });
    // Sort keys: N name, I ID, T taken, E eligible, R the T/E column.
    connect(cmdName, &QPushButton::clicked, this, [this] { sortClick('N'); });
    connect(cmdID, &QPushButton::clicked, this, [this] { sortClick('I'); });
    connect(cmdTaken, &QPushButton::clicked, this, [this] { sortClick('T'); });
    connect(cmdEligible, &QPushButton::clicked, this, [this] { sortClick('E'); });
    connect(cmdTOverE, &QPushButton::clicked, this, [this] { sortClick('R'); });
    connect(cmdToggleNew, &QPushButton::clicked, this, &frmShowStats::cmdToggleNew_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmShowStats::cmdPrint_Click);
    // Close only closes the window; nothing is saved.
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    // The bar's value is the first row in view.
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmShowStats::VScroll1_Change);
}

void frmShowStats::Form_Load() {
    WaitPointer wait;
    DataStore& ds = m_sc.ctx.store;
    const NameTables& names = m_sc.ctx.app.tables;
    // A load failure is kept and reported only after the first fill, which would otherwise
    // overwrite the message on lblGroupCallTypes.
    Status loaded = table.Load(ds);
    const StatLists& lists = table.lists;

    // Opens sorted by name ascending, cumulative, with active people only.
    choices.sSortKey = 'N';
    choices.sSortOrder = 'A';
    choices.sStatPeriod = 'C';
    choices.allPeople = false;

    // The code changes below must not fill the table, because the row boxes FillStatTable writes
    // to are made only further down.
    bIgnoreEvents = 1;
    // With no call types both mode buttons are disabled and the mode is 0.
    if (lists.nCallTypeCount < 1) {
        optCallTypes->setEnabled(false);
        optGroups->setEnabled(false);
        choices.sCallTypeMode = 0;
    } else if (lists.groups.groupsInUse()) {
        choices.sCallTypeMode = 'G';
        optGroups->setChecked(true);
        fillCallTypeList('G');
    } else {
        choices.sCallTypeMode = 'I';
        optCallTypes->setChecked(true);
        optCallTypes->setEnabled(false);
        optGroups->setEnabled(false);
        optCallTypes->setFocusPolicy(Qt::NoFocus);
        optGroups->setFocusPolicy(Qt::NoFocus);
        fillCallTypeList('I');
    }
    optCumulative->setChecked(true);
    optActive->setChecked(true);
    showMonthControls(false);
    // Month items carry no data: index 0 is January, and readChoices passes the index on.
    for (const std::string& m : names.sMonthNamesUpper) cboMonth->addItem(Q(m));

    const Clock& clock = m_sc.ctx.clock;
    // The first and last dates of all current schedule rows set the years offered; a failed read
    // falls back to today's date.
    auto first = GetScheduleDateBound(ds.dbMain, "F", kAllCurrentRows, clock);
    auto last = GetScheduleDateBound(ds.dbMain, "L", kAllCurrentRows, clock);
    const Ymd today = clock.now().date;
    const Ymd firstDate = first ? *first : today;
    const Ymd lastDate = last ? *last : today;
    // Years run newest first, so index 0 is the last year with a schedule, and the month selected
    // is that last date's month.
    for (int y = lastDate.year; y >= firstDate.year; --y) cboYear->addItem(Q(PlainNum(std::int64_t{y})));
    cboYear->setCurrentIndex(0);
    cboMonth->setCurrentIndex(lastDate.month - 1);

    sStatsDateRange.clear();
    // The date-range text is set only when a counted schedule is saved and both of its bounds were
    // read; otherwise it stays empty.
    if (auto saved = HasSavedSchedule(ds.dbMain, kCountedRows); saved && *saved) {
        auto f = GetScheduleDateBound(ds.dbMain, "F", kCountedRows, clock);
        auto l = GetScheduleDateBound(ds.dbMain, "L", kCountedRows, clock);
        if (f && l) sStatsDateRange = StatsDateRangeText(*f, *l);
    }

    chkDay[0]->setText("Holidays");
    auto* days = static_cast<QVBoxLayout*>(Frame2->layout());
    for (int i = 1; i <= 7; ++i) {
        // Boxes 1 to 7 take the day names with an s added, in the order of the day-name table.
        auto* box = named<QCheckBox>(Frame2, QString("chkDay(%1)").arg(i),
                                     Q(names.sDayNames.at(static_cast<std::size_t>(i - 1)) + "s"));
        days->addWidget(box, 1);  // the eight boxes share the frame's height
        chkDay.push_back(box);
    }
    // Every box starts checked and refills the table when the user toggles it.
    for (QCheckBox* box : chkDay) {
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, [this] {
            if (!bIgnoreEvents) ClearStatRows();
        });
    }
    bIgnoreEvents = 0;

    // One row of boxes per person, so the table can hold everybody.
    const int rows = std::max(1, lists.nPeopleCount);
    const char* designTexts[5] = {"Name", "ID#", "Taken", "Eligible", "T/E"};
    // The five columns are built alike, through pointers to their vectors.
    std::vector<QLineEdit*>* arrays[5] = {&txtName, &txtID, &txtTaken, &txtEligible, &txtTOverE};
    const char* arrayNames[5] = {"txtName", "txtID", "txtTaken", "txtEligible", "txtTOverE"};
    for (int c = 0; c < 5; ++c) {
        // Slot 0 stays null, so row i of every column is at index i.
        arrays[c]->assign(1, nullptr);
        for (int i = 1; i <= rows; ++i) {
            auto* box = named<QLineEdit>(fraStat, QString("%1(%2)").arg(arrayNames[c]).arg(i));
            box->setReadOnly(true);
            box->setFrame(false);
            box->setFocusPolicy(Qt::NoFocus);
            // Absolute: a right-to-left name would otherwise start at the box's right, by the IDs.
            box->setAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignAbsolute : Qt::AlignCenter);
            box->setStyleSheet("QLineEdit { background: palette(button); }");
            // The first row's box shows the column's design caption until a fill replaces it.
            if (i == 1) box->setText(designTexts[c]);
            // Boxes stay hidden until VScroll1_Change shows those in view.
            box->hide();
            arrays[c]->push_back(box);
        }
    }

    bRelayout = true;
    bShowInMemory = false;
    bDualMode = false;
    setOldEraColour(false);
    // When opened while a review window is loaded, the window starts in dual mode.
    if (m_sc.ctx.host.widget(kReviewWindow)) SetupDualMode();
    // Gaps stay at design scale until the first Form_Resize works them out.
    dRowGapScale = 1;
    FillStatTable();
    if (!loaded)
        lblGroupCallTypes->setText(FailureLine("The statistics could not be read from the database.", loaded.error()));
}

void frmShowStats::fillCallTypeList(char mode) {
    const StatLists& lists = table.lists;
    // The previous value is put back, so a call from Form_Load keeps events off and a call from an
    // option handler turns them on again.
    const int previous = bIgnoreEvents;
    bIgnoreEvents = 1;
    cboCallType->clear();
    // In group mode there is one entry per group column, counted from 1.
    if (mode == 'G') {
        for (int col = 1; col <= lists.groupColumns(); ++col) cboCallType->addItem(Q(GroupEntryText(lists, col)));
    } else {
        // Call-type mode puts "All Night Call" first, so entry t is call type t.
        cboCallType->addItem("All Night Call");
        for (int t = 1; t <= lists.nCallTypeCount; ++t) cboCallType->addItem(Q(lists.callTypeName(t)));
    }
    // The first entry is chosen whenever there is one; an empty list has no selection.
    cboCallType->setCurrentIndex(cboCallType->count() > 0 ? 0 : -1);
    bIgnoreEvents = previous;
}

void frmShowStats::showMonthControls(bool show) {
    for (QWidget* w : {static_cast<QWidget*>(lblMonth), static_cast<QWidget*>(cboMonth), static_cast<QWidget*>(lblYear),
                       static_cast<QWidget*>(cboYear)})
        w->setVisible(show);
}

void frmShowStats::setOldEraColour(bool inMemory) {
    QPalette p = lblOldEra->palette();
    // Pink marks in-memory statistics; otherwise the caption takes the application's button
    // colour. The label fills its own background, so the Window role is what shows.
    p.setColor(QPalette::Window, inMemory ? QColor(kPink) : QApplication::palette().color(QPalette::Button));
    lblOldEra->setPalette(p);
}

void frmShowStats::readChoices() {
    choices.callTypeIndex = cboCallType->currentIndex();
    choices.callTypeText = cboCallType->currentText().toStdString();
    // At most eight day flags are copied, holidays first.
    for (std::size_t i = 0; i < 8 && i < chkDay.size(); ++i) choices.chkDay[i] = chkDay[i]->isChecked();
    choices.monthIndex = cboMonth->currentIndex();
    choices.yearText = cboYear->currentText().toStdString();
}

// i must lie between 1 and the number of rows made in Form_Load.
std::vector<QLineEdit*> frmShowStats::rowBoxes(int i) const {
    const auto k = static_cast<std::size_t>(i);
    return {txtName[k], txtID[k], txtTaken[k], txtEligible[k], txtTOverE[k]};
}

void frmShowStats::ClearStatRows() {
    // Only the rows that were last filled are cleared; the others are already hidden.
    for (int i = 1; i <= nStatRowCount; ++i)
        for (QLineEdit* box : rowBoxes(i)) {
            box->clear();
            box->hide();
        }
    FillStatTable();
}

void frmShowStats::FillStatTable() {
    WaitPointer wait;
    DataStore& ds = m_sc.ctx.store;
    const AppState& app = m_sc.ctx.app;
    // The choices are read from the controls first, so every fill uses what is on screen.
    readChoices();
    StatView view;
    view.bShowInMemory = bShowInMemory;
    view.bDualMode = bDualMode;
    view.nEditMode = m_sc.session.nEditMode;
    view.nMonthScheduleState = m_sc.session.nMonthScheduleState;
    view.bUseActiveAtCreation = app.bUseCreationActiveSet != 0;
    // The month under review comes from a loaded review window, otherwise from the work month in
    // the store.
    if (ScheduleUnderReview* review = LoadedReview(m_sc.ctx.host)) {
        view.reviewMonth = review->nfrmAcceptFMonth();
        view.reviewYear = review->nfrmAcceptFYear();
    } else {
        view.reviewMonth = ds.nWorkMonth;
        view.reviewYear = ds.nWorkYear;
    }
    view.sStatsDateRange = sStatsDateRange;
    view.lblOldEra = lblOldEra->text().toStdString();

    const StatFill fill = table.Fill(ds, app.tables, choices, view);
    lblGroupCallTypes->setText(Q(fill.lblGroupCallTypes));
    lblOldEra->setText(Q(fill.lblOldEra));
    // When the chosen month is missing no rows show; bRelayout is left set, so the next fill still
    // re-plans.
    if (fill.monthMissing) {
        nStatRowCount = 0;
        return;
    }
    // Rows beyond the boxes made at load (people added since) are left out until the next opening.
    nStatRowCount = std::min(static_cast<int>(fill.rows.size()), static_cast<int>(txtName.size()) - 1);
    for (int i = 1; i <= nStatRowCount; ++i) {
        const StatRowTexts& r = fill.rows[static_cast<std::size_t>(i - 1)];
        txtName[static_cast<std::size_t>(i)]->setText(Q(r.name));
        txtID[static_cast<std::size_t>(i)]->setText(Q(r.id));
        txtTaken[static_cast<std::size_t>(i)]->setText(Q(r.taken));
        txtEligible[static_cast<std::size_t>(i)]->setText(Q(r.eligible));
        txtTOverE[static_cast<std::size_t>(i)]->setText(Q(r.tOverE));
        // Each box scrolls to its start, so a long text shows its beginning.
        for (QLineEdit* box : rowBoxes(i)) box->setCursorPosition(0);
    }
    fitNameBoxes();
    // LayoutStatRows places the rows itself; the call that follows places them again, and is what
    // places them when no re-plan is needed.
    if (bRelayout) LayoutStatRows();
    VScroll1_Change();
    bRelayout = false;
}

void frmShowStats::LayoutStatRows() {
    // The box height and the frame height go in as twips; the box height is rounded by
    // RoundHalfEven.
    const RowPlan plan = PlanStatRows(static_cast<int>(RoundHalfEven(txtName[1]->height() * double(kTwipsPerPixel))),
                                      fraStat->height() * kTwipsPerPixel, dRowGapScale, nStatRowCount);
    nRowHeight = plan.nRowHeight;
    nRowsVisible = plan.nRowsVisible;
    if (plan.barShown) {
        // The plan gives the bar's top and height in twips; the height is kept to at least one
        // pixel.
        VScroll1->setGeometry(VScroll1->x(), Px(plan.barTop), VScroll1->width(), std::max(1, Px(plan.barHeight)));
        // barMax is the highest first row the bar can reach.
        VScroll1->setRange(1, plan.barMax);
        VScroll1->show();
        VScroll1->setEnabled(true);
        VScroll1_Change();
        return;
    }
    VScroll1->hide();
    VScroll1->setEnabled(false);
    // The bar goes back to row 1; setValue then emits valueChanged, which runs VScroll1_Change, so
    // placing the rows here as well would do it twice.
    if (VScroll1->value() != 1) {
        VScroll1->setValue(1);  // its Change places the rows
        return;
    }
    // When the value is already 1, setValue would emit nothing, so the rows are placed directly.
    VScroll1_Change();
}

void frmShowStats::VScroll1_Change() {
    // A hidden bar means the table starts at row 1.
    const int v = VScroll1->isHidden() ? 1 : VScroll1->value();
    const int rows = static_cast<int>(txtName.size()) - 1;
    for (int i = 1; i <= rows; ++i) {
        // A row shows when it was filled and lies among the nRowsVisible rows from v: with v = 3
        // and ten rows visible, rows 3 to 12 show.
        const bool inView = i <= nStatRowCount && v <= i && i <= v + nRowsVisible - 1;
        for (QLineEdit* box : rowBoxes(i)) {
            // Only the vertical place changes; x stays where placeFrames set it.
            if (inView) box->move(box->x(), Px(StatRowTop(nRowHeight, dRowGapScale, i, v)));
            box->setVisible(inView);
        }
    }
}

void frmShowStats::placeFrames() {
    // The heads and the row boxes keep their design places across the frame's width, except that
    // the room between the last head and the scroll bar goes to the name column: the figures
    // move right by it and the names get it.
    const double sx = fraStat->width() * double(kTwipsPerPixel) / kFrameWidth;
    const int bx = Px(kScrollBar.left * sx);
    const int lastHeadRight = Px((kHeadColumns[4].left + kHeadColumns[4].width) * sx);
    // At sx = 1 this is the pixels from 7935 to 8280 twips, less the column gap; it is never
    // negative.
    const int extra = std::max(0, bx - lastHeadRight - Px(kListColumnGap * sx));
    QPushButton* heads[5] = {cmdName, cmdID, cmdTaken, cmdEligible, cmdTOverE};
    for (int c = 0; c < 5; ++c) {
        const int x = Px(kHeadColumns[c].left * sx) + (c > 0 ? extra : 0);
        // Widths are differences of rounded edges, so neighbouring columns neither overlap nor
        // leave a pixel gap from rounding.
        const int w = Px((kHeadColumns[c].left + kHeadColumns[c].width) * sx) - Px(kHeadColumns[c].left * sx);
        // The name head grows by extra, and every other head moves right by it.
        heads[c]->setGeometry(x, 0, w + (c == 0 ? extra : 0), fraHeads->height());
    }
    // Row boxes are one font line plus 6 pixels high; each keeps its y, which VScroll1_Change
    // sets.
    const int rowHeight = QFontMetrics(txtName[1]->font()).height() + 6;
    std::vector<QLineEdit*>* arrays[5] = {&txtName, &txtID, &txtTaken, &txtEligible, &txtTOverE};
    for (int c = 0; c < 5; ++c) {
        const int x = Px(kRowColumns[c].left * sx) + (c > 0 ? extra : 0);
        const int w = Px((kRowColumns[c].left + kRowColumns[c].width) * sx) - Px(kRowColumns[c].left * sx);
        for (std::size_t i = 1; i < arrays[c]->size(); ++i)
            (*arrays[c])[i]->setGeometry(x, (*arrays[c])[i]->y(), w, rowHeight);
    }
    // A name may run up to the ID column's box.
    m_nameRoom = Px(kRowColumns[1].left * sx) + extra - Px(kRowColumns[0].left * sx) - Px(kListColumnGap * sx);
    fitNameBoxes();
    // The bar keeps the y and height set by LayoutStatRows; only its x and width follow the scale.
    VScroll1->setGeometry(bx, VScroll1->y(), Px((kScrollBar.left + kScrollBar.width) * sx) - bx, VScroll1->height());
}

void frmShowStats::fitNameBoxes() {
    // Until placeFrames has run there is no room to fit names to.
    if (m_nameRoom <= 0) return;
    for (std::size_t i = 1; i < txtName.size(); ++i) {
        QLineEdit* box = txtName[i];
        const QFontMetrics metrics(box->font());
        // The line edit's own margins around its text, and its cursor.
        const int margins = 2 * kLineEditMargin + 1;
        const QString name = box->text();
        // The count of leading characters, used with name.left(fits) below, for which the text
        // plus the margins stays within m_nameRoom.
        const qsizetype fits =
            FittingTextLength(name, [&](const QString& s) { return metrics.horizontalAdvance(s) + margins <= m_nameRoom; });
        // A cut name's box ends where its last whole character ends: the next one is not drawn at all.
        const int width =
            fits == name.size() ? m_nameRoom : kLineEditMargin + metrics.horizontalAdvance(name.left(fits));
        // Kept at least one pixel wide.
        box->resize(std::max(1, width), box->height());
    }
}

bool frmShowStats::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && (watched == fraStat || watched == fraHeads)) {
        // Resizes that arrive before Form_Load has made the row boxes are ignored.
        if (txtName.size() > 1) {
            placeFrames();
            // Only a change to the table frame changes the row plan, so only that resize reruns
            // Form_Resize.
            if (watched == fraStat) Form_Resize();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmShowStats::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmShowStats::Form_Resize() {
    // A minimized window, or one without row boxes, is not laid out.
    if (isMinimized() || txtName.size() < 2) return;
    // The design height is read back from the tag that SetDesignTag stored; without it the gap
    // scale is left as it was.
    auto design = DesignHeightOfTag(property(kTagProperty).toString().toStdString());
    if (!design) return;
    // The row gaps scale with the window's height against its design height.
    dRowGapScale = RowLayoutFactor(*design, height() * kTwipsPerPixel);
    LayoutStatRows();
}

void frmShowStats::sortClick(char key) {
    // The same key again reverses the order; a new key keeps the current order.
    if (choices.sSortKey == key)
        choices.sSortOrder = choices.sSortOrder == 'D' ? 'A' : 'D';
    else
        choices.sSortKey = key;
    ClearStatRows();
}

void frmShowStats::cmdToggleNew_Click() {
    if (!bShowInMemory) {
        bShowInMemory = true;
        cmdToggleNew->setText("Show existing statistics");
        setOldEraColour(true);
        // In-memory statistics have no month choice, so the month controls are hidden.
        showMonthControls(false);
    } else {
        bShowInMemory = false;
        cmdToggleNew->setText("Show statistics with schedule in memory");
        setOldEraColour(false);
        // Back on stored statistics, the month controls return only in month view, and the month
        // counts as changed.
        if (choices.sStatPeriod == 'M') {
            showMonthControls(true);
            table.bMonthChanged = true;
        }
    }
    bRelayout = true;
    ClearStatRows();
}

void frmShowStats::SetupDualMode() {
    DataStore& ds = m_sc.ctx.store;
    int month = ds.nWorkMonth;
    int year = ds.nWorkYear;
    // A loaded review window's month wins over the work month.
    if (ScheduleUnderReview* review = LoadedReview(m_sc.ctx.host)) {
        month = review->nfrmAcceptFMonth();
        year = review->nfrmAcceptFYear();
    }
    Status built = table.SetupDualMode(ds, m_sc.session.nEditMode, m_sc.session.nMonthScheduleState, month, year);
    // Dual mode is on even when building failed; the failure shows on lblGroupCallTypes instead.
    bDualMode = true;
    cmdToggleNew->setVisible(true);
    if (!built)
        lblGroupCallTypes->setText(
            FailureLine("The statistics of the schedule could not be worked out.", built.error()));
    // Figures of a solution no longer in memory are not left on show.
    else if (bShowInMemory)
        ClearStatRows();
    update();
}

void frmShowStats::CloseDualMode() {
    // Leaving dual mode while in-memory figures are shown switches back to stored statistics and
    // refills the table.
    if (bShowInMemory) {
        cmdToggleNew->setText("Show statistics with schedule in memory");
        bShowInMemory = false;
        bRelayout = true;
        table.bMonthChanged = true;
        if (choices.sStatPeriod == 'M') showMonthControls(true);
        ClearStatRows();
    }
    bDualMode = false;
    cmdToggleNew->hide();
    setOldEraColour(false);
    update();
}

StatisticsScreenContent frmShowStats::content() const {
    // Collects what the screen shows, for printing, from the controls and the filled row boxes.
    StatisticsScreenContent c;
    const DataStore& ds = m_sc.ctx.store;
    c.sGroupName = ds.generalSettings.sGroupName;
    c.dateText = ShortDateText(m_sc.ctx.clock.now().date);
    c.oldEraCaption = lblOldEra->text().toStdString();
    c.cumulative = optCumulative->isChecked();
    c.monthVisible = !cboMonth->isHidden();
    c.monthText = cboMonth->currentText().toStdString();
    c.yearText = cboYear->currentText().toStdString();
    c.groups = optGroups->isChecked();
    c.callTypeText = cboCallType->currentText().toStdString();
    c.callTypeIndex = cboCallType->currentIndex();
    // Group entries are counted from 1, so the list index is raised by one to name the group's
    // members.
    if (c.groups)
        for (int ctid : table.lists.groupMembers(c.callTypeIndex + 1))
            c.groupMemberNames.push_back(table.lists.callTypeName(ctid));
    c.allPeople = optAll->isChecked();
    // Only checked day boxes are printed, by their captions.
    for (QCheckBox* box : chkDay)
        if (box->isChecked()) c.checkedDays.push_back(box->text().toStdString());
    for (int i = 1; i <= nStatRowCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        c.rows.push_back({txtName[k]->text().toStdString(), txtID[k]->text().toStdString(),
                          txtTaken[k]->text().toStdString(), txtEligible[k]->text().toStdString(),
                          txtTOverE[k]->text().toStdString()});
    }
    return c;
}

void frmShowStats::cmdPrint_Click() {
    PrintContext& pc = m_sc.ctx.reports.print;
    // Asking the printer for its font name checks the printer before anything is printed.
    if (auto font = pc.printer.fontName(); !font) {
        // The error text is copied before clearError resets it.
        const std::string description = pc.printer.error().text;
        pc.printer.clearError();
        m_sc.ctx.questions.message("Printer Error '" + description + "'", kTitle, Questions::OkOnly, Questions::NoIcon);
        return;
    }
    {
        // The wait pointer covers the printing only, not EndPrintJob.
        WaitPointer wait;
        PrintStatisticsScreen(pc, content());
    }
    EndPrintJob(pc);
}

}  // namespace veltrano
