/*
 * Shows the working month's schedule in memory as six weeks of day boxes, paged when a day holds
 * more rows than a box fits, with its violation list and buttons to step solutions, change font
 * size, accept or reject. The constructor records the reviewed month and mode, may first search
 * for the solution with the fewest violations, builds and places the controls, then computes the
 * paging layout and fills the grid. Font, page, resize and next-solution actions all redo
 * ComputeAcceptPageLayout, clamp nCurrentPage and then call ShowScheduleGrid in that order.
 * Accepting stores the schedule, may print it and closes; closeEvent then unloads or shows other
 * windows depending on bAccepted and the session's modes. m_busy is set around each solution
 * search so that reject, accept, next solution and close do not act meanwhile.
 */
#include "screens/schedule/frmAcceptSchedule.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <cmath>

#include "common/BasicMath.h"
#include "common/Clock.h"
#include "common/Questions.h"
#include "common/TextColumns.h"
#include "platform/EventPump.h"
#include "reports/ReportContext.h"
#include "reports/printer/PrintRoutines.h"
#include "reports/schedule/ScheduleReport.h"
#include "screens/schedule/AlternativeSolutions.h"
#include "screens/schedule/NewAssignments.h"
#include "screens/schedule/RunGuards.h"
#include "screens/schedule/ScheduleContext.h"
#include "screens/schedule/frmSchedulingOptions.h"
#include "screens/widgets/DayBoxes.h"
#include "screens/widgets/StoreFailure.h"
#include "shell/ActivationEvents.h"
#include "shell/AppState.h"
#include "shell/Controls.h"
#include "shell/FormOpener.h"
#include "shell/QtFormHost.h"
#include "shell/Relayout.h"
#include "shell/ResizeControls.h"
#include "store/DataStore.h"
#include "store/maintenance/AcceptedSchedule.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/Calendar.h"

namespace veltrano {
namespace {

// Caption of the message boxes this window raises.
constexpr char kTitle[] = "Veltrano";
// Object names of the other windows that this one hides, shows again or unloads through the form
// host.
constexpr char kOptionsWindow[] = "frmSchedulingOptions";
constexpr char kRescheduleWindow[] = "frmReschedule";
constexpr char kEdataWindow[] = "frmEdata";
constexpr char kTabulationWindow[] = "frmShowVacationEtc";
// The window's client area as designed, in twips; the layout below was drawn on a 12288 x 9216
// twip form and stretched to it.
constexpr int kClientWidth = 15240;
constexpr int kClientHeight = 11115;
// Stretch factors from the design layout to the client area: about 1.2402 across and 1.2061 down,
// so a design x of 360 lands at about 446 twips.
constexpr double kLayoutScaleX = 15240.0 / 12288.0;
constexpr double kLayoutScaleY = 11115.0 / 9216.0;
// The height and width recorded in the window's design tag; they differ from the client size
// above.
constexpr int kDesignHeight = 11520;
constexpr int kDesignWidth = 15360;
constexpr double kMarginExtra = 30;  // twips added to the width of "!" for the fitting margin

// Every scaled layout coordinate goes through here, so all of them are rounded the same way before
// becoming int.
int Twips(double value) {
    return static_cast<int>(RoundHalfEven(value));
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The box texts end their lines with CR LF; the text boxes take plain line ends.
QString BoxText(const std::string& s) {
    QString text = Q(s);
    text.replace("\r\n", "\n");
    return text;
}

// The day-box font of `size` points, "Small Fonts" below 8, keeping the box's weight; its tag
// follows, so that the re-layout keeps the size the user chose.
void SetBoxFont(QWidget* box, int size) {
    QFont f = box->font();
    f.setPointSize(size);
    f.setFamily(DayBoxFontFamily(size));
    f.setPointSize(size);
    box->setFont(f);
    box->setProperty(kTagProperty, Q(FormatControlTag({DayBoxFontFamily(size), double(size), f.bold()})));
}

// Shows a loaded window again; false when it is not loaded.
bool ShowLoaded(QtFormHost& host, const char* name) {
    // Only a window the host already holds counts; nothing is created here.
    QWidget* w = host.widget(name);
    if (!w) return false;
    w->show();
    w->raise();
    w->activateWindow();
    return true;
}

}  // namespace

frmAcceptSchedule::frmAcceptSchedule(ScheduleContext& sc, QWidget* parent)
    : QWidget(parent, Qt::Window), m_sc(sc), m_place(this, kClientWidth, kClientHeight) {
    setObjectName("frmAcceptSchedule");
    SetDesignTag(this, kDesignHeight, kDesignWidth);
    SetDesignFont(this, "MS Sans Serif", 8.25);
    // The hourglass stays up for the whole construction, including the optional solution search.
    Hourglass hourglass;
    DataStore& ds = m_sc.ctx.store;
    AppState& app = m_sc.ctx.app;
    // m_runs is created first because m_alternatives is built from it.
    m_runs = std::make_unique<SessionSolutionRuns>(m_sc.session, m_sc.ctx.questions);
    m_alternatives = std::make_unique<AlternativeSolutions>(*m_runs, m_sc.ctx.questions);

    // The reviewed month is fixed here from the working month; putBackWorkingMonth later restores
    // the store to it when other windows have moved it.
    nAcceptMonth = ds.nWorkMonth;
    nAcceptYear = ds.nWorkYear;
    nAcceptMode = 0;
    // Mode 0 is a new schedule, 1 an edited one and -1 a rescheduled one; the later test wins, so
    // edit mode 1 together with month state -1 gives -1.
    if (m_sc.session.nEditMode == 1) nAcceptMode = 1;
    if (m_sc.session.nMonthScheduleState == -1) nAcceptMode = -1;
    setWindowTitle(
        Q(AcceptCaption(nAcceptMode, app.tables.sMonthNames.at(std::size_t(nAcceptMonth - 1)), nAcceptYear)));
    // Kept apart from nAcceptMonth and nAcceptYear and reported through nfrmAcceptFMonth and
    // nfrmAcceptFYear.
    m_nfrmAcceptFMonth = ds.nWorkMonth;
    m_nfrmAcceptFYear = ds.nWorkYear;

    // The search runs only for a schedule that is not being edited, only when the best-solution
    // option is on and only when the current run has violations.
    if (m_sc.session.nEditMode != 1 && ds.options.bBestSolution && m_sc.session.run.nViolationCount() != 0) {
        RunInputFilter filter;
        m_busy = true;
        // A failed search is only reported; the window still opens on whatever solution the
        // session holds.
        Status searched =
            KeepMonthOnFault<Status>(m_sc.session, [&] { return m_alternatives->FindLeastViolationSolution(); });
        m_busy = false;
        if (!searched)
            reportError(
                StoreFailureText("The solution with the fewest violations could not be found.", searched.error()));
    }

    // The controls must exist before anything below writes to them; the resize sets the pixel size
    // from the twip client size, and apply places the controls for it.
    buildControls();
    resize(kClientWidth / kTwipsPerPixel, kClientHeight / kTwipsPerPixel);
    m_place.apply();
    ShowViolations();
    Label1->setText(Q(IsolatedNameUtf8(ds.generalSettings.sGroupName) + "  VELTRANO"));
    Label2->setText(Q(AcceptMonthLine(app.tables.sMonthNamesUpper.at(std::size_t(nAcceptMonth - 1)), nAcceptYear)));
    // From here on resizeEvent re-lays the window out; resizes before this point are ignored.
    m_loaded = true;
    // The layout comes after apply because it reads the boxes' real height.
    ComputeAcceptPageLayout();
    nCurrentPage = 1;
    ShowScheduleGrid();
    writePageIndicator();
    // An edited schedule has no alternative solutions and no violation count to show, so those
    // controls are hidden and disabled.
    if (m_sc.session.nEditMode == 1) {
        for (QPushButton* b : {cmdToggleViolations, cmdNextSolution}) {
            b->hide();
            b->setEnabled(false);
        }
        lblRuleViolations->hide();
        lblNextSolution->hide();
    }
    if (StatisticsDualMode* stats = LoadedStatistics(m_sc.ctx.host)) stats->SetupDualMode();
    // bActivated false makes the first activation drain queued input; later activations restore
    // the session state.
    WatchActivation(m_sc.ctx.host, this, [this] { Form_Activate(); });
    bActivated = false;
}

frmAcceptSchedule::~frmAcceptSchedule() = default;

int frmAcceptSchedule::nSeenCount() const {
    return m_alternatives->nSeenCount();
}

void frmAcceptSchedule::buildControls() {
    const NameTables& names = m_sc.ctx.app.tables;
    // Grid origin and cell size after scaling: L 446, top 1303, H 1327 and W 2046 twips.
    const int L = Twips(360 * kLayoutScaleX);
    const int top = Twips(1080 * kLayoutScaleY);
    const int H = Twips(1100 * kLayoutScaleY);
    const int W = Twips(1650 * kLayoutScaleX);
    const double Y = kLayoutScaleY;

    const int fontSize = m_sc.ctx.store.generalSettings.nScreenFontSize;
    // Boxes fill row by row with k = j + 7 * i, so the box in week row 2, column 3 is index 17.
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 7; ++j) {
            const int k = j + 7 * i;
            auto* box = MakeDayBox(this, k);
            // The day boxes never take keyboard focus.
            box->setFocusPolicy(Qt::NoFocus);
            SetBoxFont(box, fontSize);
            m_place.add(box, j * W + L, i * H + top, W, H);
            Text1[static_cast<std::size_t>(k)] = box;
        }
    for (int j = 0; j < 7; ++j) {
        auto* head = named<QLabel>(this, QString("Label4(%1)").arg(j), Q(names.sDayNamesUpper.at(std::size_t(j))));
        head->setAlignment(Qt::AlignCenter);
        SetDesignFont(head, "Arial", 7.5);
        // Each heading spans its column and ends 10 scaled twips above the first week row.
        m_place.add(head, j * W + L, Twips(top - 260 * Y), W, Twips(250 * Y));
        Label4[static_cast<std::size_t>(j)] = head;
    }

    Label1 = named<QLabel>(this, "Label1");
    Label2 = named<QLabel>(this, "Label2");
    for (QLabel* l : {Label1, Label2}) {
        l->setAlignment(Qt::AlignCenter);
        SetDesignFont(l, "Arial", 12);
    }
    // The title lines span all seven columns, at a fixed 375-twip height that is not scaled.
    m_place.add(Label1, L, Twips(140 * Y), 7 * W, 375);
    m_place.add(Label2, L, Twips(480 * Y), 7 * W, 375);

    txtViolations = named<QPlainTextEdit>(this, "txtViolations");
    txtViolations->setReadOnly(true);
    txtViolations->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtViolations->hide();
    // The violation list covers the middle five columns from the second week row, four rows tall,
    // and stays hidden until it is toggled.
    m_place.add(txtViolations, L + W, top + H, 5 * W, 4 * H);

    auto button = [this](const char* name, const char* caption) {
        auto* b = named<QPushButton>(this, name, caption);
        b->setAutoDefault(false);
        return b;
    };
    auto label = [this](const char* name) { return named<QLabel>(this, name); };
    cmdDownFont = button("cmdDownFont", "< Font");
    cmdUpFont = button("cmdUpFont", "Size >");
    cmdPriorPage = button("cmdPriorPage", "< Page");
    cmdNextPage = button("cmdNextPage", "Page >");
    lblPage = label("lblPage");
    lblPage->setAlignment(Qt::AlignCenter);
    cmdNextSolution = button("cmdNextSolution", "Next solution");
    lblNextSolution = label("lblNextSolution");
    cmdShowStatistics = button("cmdShowStatistics", "Show statistics");
    cmdToggleViolations = button("cmdToggleViolations", "Show violations");
    lblRuleViolations = label("lblRuleViolations");
    cmdReject = button("cmdReject", "Reject schedule");
    cmdAcceptOnly = button("cmdAcceptOnly", "Accept schedule");
    cmdAccept = button("cmdAccept", "Accept and print schedule");
    for (QLabel* l : {lblNextSolution, lblRuleViolations}) l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The font and page buttons form a two-by-two block under the grid; the extra 255 twips make
    // room for the page label, which ends 30 twips above the block.
    const int fontTop = Twips(7860 * Y) + 255;
    const int fontWidth = Twips(0.7 * W);
    m_place.add(cmdDownFont, L, fontTop, fontWidth, 435);
    m_place.add(cmdUpFont, L + fontWidth, fontTop, fontWidth, 435);
    m_place.add(cmdPriorPage, L, fontTop + 435, fontWidth, 435);
    m_place.add(cmdNextPage, L + fontWidth, fontTop + 435, fontWidth, 435);
    m_place.add(lblPage, L, fontTop - 255 - 30, 2 * fontWidth, 255);
    // The other controls are placed in units of W from the grid's left edge, so they follow the
    // column widths.
    m_place.add(cmdNextSolution, Twips(L + 1.6 * W), Twips(7865 * Y), Twips(1.05 * W), 460);
    m_place.add(lblNextSolution, Twips(L + 2.7 * W), Twips(7945 * Y), Twips(1.1 * W), 375);
    m_place.add(cmdShowStatistics, Twips(L + 3.8 * W), Twips(7865 * Y), Twips(1.1 * W), 460);
    m_place.add(cmdToggleViolations, Twips(L + 5 * W), Twips(7865 * Y), Twips(1.1 * W), 460);
    m_place.add(lblRuleViolations, Twips(L + 6.15 * W), Twips(7945 * Y), Twips(1.05 * W), 375);
    m_place.add(cmdReject, Twips(L + 1.6 * W), Twips(8300 * Y), Twips(1.2 * W), 600);
    m_place.add(cmdAcceptOnly, Twips(L + 3.5 * W), Twips(8300 * Y), Twips(1.4 * W), 600);
    m_place.add(cmdAccept, Twips(L + 5.1 * W), Twips(8300 * Y), Twips(1.9 * W), 600);

    // The statistics window opens only once it is part of the program.
    cmdShowStatistics->setEnabled(m_sc.ctx.host.isRegistered(kStatisticsWindow));

    connect(cmdDownFont, &QPushButton::clicked, this, [this] { stepFont(-1); });
    connect(cmdUpFont, &QPushButton::clicked, this, [this] { stepFont(1); });
    connect(cmdPriorPage, &QPushButton::clicked, this, [this] { stepPage(-1); });
    connect(cmdNextPage, &QPushButton::clicked, this, [this] { stepPage(1); });
    connect(cmdNextSolution, &QPushButton::clicked, this, &frmAcceptSchedule::cmdNextSolution_Click);
    connect(cmdShowStatistics, &QPushButton::clicked, this, &frmAcceptSchedule::cmdShowStatistics_Click);
    connect(cmdToggleViolations, &QPushButton::clicked, this, &frmAcceptSchedule::cmdToggleViolations_Click);
    // Reject only closes; closeEvent returns to the window the schedule came from because
    // bAccepted is still false.
    connect(cmdReject, &QPushButton::clicked, this, [this] {
        if (!m_busy) close();
    });
    // Print mode -1 stores without printing; mode 0 stores and then prints.
    connect(cmdAcceptOnly, &QPushButton::clicked, this, [this] { AcceptSchedule(-1); });
    connect(cmdAccept, &QPushButton::clicked, this, [this] { AcceptSchedule(0); });
}

BoxTextMeasurer frmAcceptSchedule::measurer() const {
    // Every box gets the same font through SetBoxFont, so the first box stands for all of them.
    const QFont font = Text1[0]->font();
    BoxTextMeasurer m;
    m.width = [font](const std::string& text) { return QFontMetricsF(font).horizontalAdvance(Q(text)) * 15.0; };
    // The line height is the height of a single line of "M" in that font.
    m.lineHeight = Twips(QFontMetrics(font).size(Qt::TextSingleLine, "M").height() * 15.0);
    return m;
}

double frmAcceptSchedule::MeasureAcceptBoxMargin() const {
    return veltrano::MeasureAcceptBoxMargin(measurer(), kMarginExtra);
}

void frmAcceptSchedule::ComputeAcceptPageLayout() {
    const MonthSession& s = m_sc.session;
    const DataStore& ds = m_sc.ctx.store;
    DayBoxNames names;
    names.callTypes = NamesOfIds(ds.nActiveCallTypeIDs, ds.sActiveCallTypeNames, ds.nActiveCallTypeCount);
    names.people = NamesOfIds(ds.nActivePersonIDs, ds.sActivePersonNames, ds.nActivePeopleCount);
    // Uses the same call-type and person names as ShowScheduleGrid, without the request kinds, and
    // measures the rows against the first box's height.
    const auto rows = DayBoxRowsOf(s.generate.nSolutionList, s.generate.nSolutionListCount, names);
    const AcceptPageLayout layout =
        veltrano::ComputeAcceptPageLayout(rows, Text1[0]->height() * 15.0, MeasureAcceptBoxMargin(), measurer());
    nLinesPerBox = layout.nLinesPerBox;
    nLongestDay = layout.nLongestDay;
    nPageCount = layout.nPageCount;
}

void frmAcceptSchedule::ShowScheduleGrid() {
    const MonthSession& s = m_sc.session;
    const DataStore& ds = m_sc.ctx.store;
    const MonthGeometry& g = ds.monthGeometry;
    // The month shape for the boxes: the first weekday, the number of days and the holidays.
    DayBoxMonth month{g.nFirstWeekday, g.nDaysInMonth, {}};
    // Holidays count from 1; an index past either holiday array is skipped rather than read.
    for (int k = 1; k <= g.nHolidayCount; ++k)
        if (g.nHolidayDays.inBounds(k) && g.sHolidayNames.inBounds(k))
            month.holidays.emplace_back(g.nHolidayDays(k), g.sHolidayNames(k));
    DayBoxNames names;
    names.callTypes = NamesOfIds(ds.nActiveCallTypeIDs, ds.sActiveCallTypeNames, ds.nActiveCallTypeCount);
    names.people = NamesOfIds(ds.nActivePersonIDs, ds.sActivePersonNames, ds.nActivePeopleCount);
    // Request-kind names are copied from index 0 to the array's upper bound, with empty text for
    // an index out of range, so each name keeps its position.
    for (int k = 0; k <= ds.sRequestKindNames.hi(); ++k)
        names.requestKinds.push_back(ds.sRequestKindNames.inBounds(k) ? ds.sRequestKindNames(k) : std::string());
    names.requestKindCount = ds.nRequestKindCount;
    const auto rows = DayBoxRowsOf(s.generate.nSolutionList, s.generate.nSolutionListCount, names);
    // One text comes back per box, so every box is rewritten, including boxes outside the month.
    const auto texts = DayBoxTexts(month, rows, nCurrentPage, nLinesPerBox, Text1[0]->width() * 15.0,
                                   MeasureAcceptBoxMargin(), measurer());
    for (std::size_t k = 0; k < Text1.size(); ++k) Text1[k]->setPlainText(BoxText(texts[k]));
    lblNextSolution->setText(Q(SolutionIndicatorText(s.lasting.nStartPerson, ds.nActivePeopleCount)));
    lblRuleViolations->setText(Q(ViolationCountText(s.run.nViolationCount())));
}

void frmAcceptSchedule::ShowViolations() {
    txtViolations->setPlainText(BoxText(AcceptViolationText(m_sc.session.run.sViolations)));
}

void frmAcceptSchedule::writePageIndicator(PageWording wording) {
    lblPage->setText(Q(PageIndicatorText(nCurrentPage, nPageCount, wording)));
}

void frmAcceptSchedule::stepFont(int delta) {
    // The size is read back from the first box and rounded, because pointSizeF may hold a
    // fraction.
    const int size = static_cast<int>(RoundHalfEven(Text1[0]->font().pointSizeF()));
    const std::optional<int> next = StepBoxFontSize(size, delta);
    // At the end of the allowed range there is no next size, and nothing changes.
    if (!next) return;
    for (QPlainTextEdit* box : Text1) SetBoxFont(box, *next);
    ComputeAcceptPageLayout();
    // The page count can drop with a smaller font, so the page is clamped: page 3 of 3 becomes
    // page 2 when the count falls to 2.
    if (nPageCount < nCurrentPage) nCurrentPage = nPageCount;
    ShowScheduleGrid();
    writePageIndicator(delta < 0 ? PageWording::UpperOf : PageWording::Upper);
}

void frmAcceptSchedule::stepPage(int delta) {
    // With a single page there is nothing to step to.
    if (nPageCount < 2) return;
    nCurrentPage = StepAcceptPage(nCurrentPage, nPageCount, delta);
    writePageIndicator();
    ShowScheduleGrid();
}

void frmAcceptSchedule::cmdToggleViolations_Click() {
    if (txtViolations->isVisible()) {
        txtViolations->hide();
        cmdToggleViolations->setText("Show violations");
    } else {
        txtViolations->show();
        // raise keeps the list above the day boxes it covers.
        txtViolations->raise();
        cmdToggleViolations->setText("Hide violations");
    }
}

void frmAcceptSchedule::cmdShowStatistics_Click() {
    // A failure to open is reported, and this window stays as it is.
    if (Status s = m_sc.ctx.forms.ShowForm(std::string(kStatisticsWindow), 0); !s)
        reportError(StoreFailureText("The window could not be opened.", s.error()));
}

void frmAcceptSchedule::relayoutAfterRun() {
    // Another solution may need more or fewer pages; the page on show stays within them.
    ComputeAcceptPageLayout();
    if (nPageCount < nCurrentPage) nCurrentPage = nPageCount;
    ShowScheduleGrid();
    writePageIndicator();
    ShowViolations();
    // An open statistics window shows the figures of the solution now on show.
    if (StatisticsDualMode* stats = LoadedStatistics(m_sc.ctx.host)) stats->SetupDualMode();
}

void frmAcceptSchedule::cmdNextSolution_Click() {
    // A search already in progress makes the click do nothing.
    if (m_busy) return;
    Status stepped = Ok();
    {
        Hourglass hourglass;
        RunInputFilter filter;
        m_busy = true;
        stepped = KeepMonthOnFault<Status>(m_sc.session, [&] { return m_alternatives->NextSolution(); });
        m_busy = false;
    }
    // The grid is redone even when the step fails, so the window shows whatever solution the
    // session now holds.
    relayoutAfterRun();
    if (!stepped) reportError(StoreFailureText("The next solution could not be made.", stepped.error()));
}

void frmAcceptSchedule::putBackWorkingMonth() {
    DataStore& ds = m_sc.ctx.store;
    // Other windows can move the working month while this one is open; the reviewed month and its
    // calendar are put back here.
    ds.nWorkMonth = nAcceptMonth;
    ds.nWorkYear = nAcceptYear;
    MakeMonthCalendar(ds);
}

void frmAcceptSchedule::Form_Activate() {
    if (!bActivated) {
        // Clicks and keys that queued up while the window loaded must not act on it.
        // Those events may close the window (another window discarding the schedule).
        QPointer<frmAcceptSchedule> self(this);
        // The window is disabled while the queued events run, so none of them reaches its buttons.
        setEnabled(false);
        RunQueuedEvents();
        // self becomes null once the window is gone, and then nothing more may touch it.
        if (!self) return;
        setEnabled(true);
        bActivated = true;
        bAccepted = false;
    } else {
        // Later activations put the session modes back to those the window opened with: mode -1
        // gives edit mode 0 and month state -1.
        m_sc.session.nEditMode = nAcceptMode == 1 ? 1 : 0;
        m_sc.session.nMonthScheduleState = nAcceptMode == -1 ? -1 : 0;
        putBackWorkingMonth();
    }
    // For a schedule that is not being edited, the options window is hidden on every activation.
    if (m_sc.session.nEditMode != 1)
        if (QWidget* options = m_sc.ctx.host.widget(kOptionsWindow)) options->hide();
}

void frmAcceptSchedule::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Ignored before construction finishes and while the window is minimized.
    if (!m_loaded || isMinimized()) return;
    m_place.apply();
    // After the first activation the working month is restored first, because the grid reads the
    // store's month geometry.
    if (bActivated) putBackWorkingMonth();
    ComputeAcceptPageLayout();
    if (nPageCount < nCurrentPage) nCurrentPage = nPageCount;
    ShowScheduleGrid();
    writePageIndicator();
}

void frmAcceptSchedule::AcceptSchedule(int printMode) {
    // Ignored during a search and after a successful accept, so the schedule is stored once.
    if (m_busy || bAccepted) return;
    DataStore& ds = m_sc.ctx.store;
    AppState& app = m_sc.ctx.app;
    // The record carries the reviewed month and the session modes, not the store's current working
    // month.
    AcceptedMonth month;
    month.year = nAcceptYear;
    month.month = nAcceptMonth;
    month.nEditMode = m_sc.session.nEditMode;
    month.nMonthScheduleState = m_sc.session.nMonthScheduleState;
    month.bUseActiveAtCreation = app.bUseCreationActiveSet != 0;
    Status stored = Ok();
    {
        Hourglass hourglass;
        stored = StoreAcceptedSchedule(ds, NewAssignmentsOf(m_sc.session), month, m_sc.ctx.clock);
    }
    if (!stored) {
        // Nothing was stored: the window stays with its schedule for another try.
        m_sc.ctx.questions.message("Schedule not stored: " + stored.error().text, kTitle, Questions::OkOnly,
                                   Questions::Critical);
        return;
    }
    // Printing happens only after a successful store; mode -1 skips it.
    if (printMode != -1) PrintAcceptedSchedule(printMode);
    // For an edited month the active flags are put back and the creation-active set is switched
    // off; a failure there is reported but does not undo the stored schedule.
    if (month.edited()) {
        if (Status restored = RestoreActiveFlagsAfterAccept(ds, month); !restored)
            reportError(StoreFailureText("The active people and call types could not be put back.", restored.error()));
        app.bUseCreationActiveSet = 0;
    }
    // bAccepted is set before close so that closeEvent takes the accepted branch.
    bAccepted = true;
    close();
}

void frmAcceptSchedule::PrintAcceptedSchedule(int printMode) {
    // Only mode 0 prints; any other mode returns at once.
    if (printMode != 0) return;
    ReportContext& reports = m_sc.ctx.reports;
    PrintContext& pc = reports.print;
    Printer& printer = pc.printer;
    auto current = printer.fontName();
    // When the font query fails or the printer is in error, its message is shown and the error is
    // cleared first.
    if (!current || printer.failed()) {
        const std::string text = printer.failed() ? printer.error().text : current.error().text;
        printer.clearError();
        m_sc.ctx.questions.message("Printer error '" + text + "'", kTitle);
        return;
    }
    // bPrintAborted is reset here, and GetPrinterFont may set it to stop before anything prints.
    pc.bPrintAborted = false;
    GetPrinterFont(pc);
    if (pc.bPrintAborted) return;
    Hourglass hourglass;
    // The report is built from the session's current run with its forced-order setting; the
    // hourglass covers only this part.
    const ScheduleRunResults run = RunResultsOf(m_sc.session, m_sc.session.generate.bForceOrder);
    const Status printed = veltrano::PrintAcceptedSchedule(
        reports, run, ScheduleScreenState{m_sc.session.nMonthScheduleState, m_sc.session.nEditMode}, false);
    if (!printed) reportError(StoreFailureText("The schedule report could not be printed.", printed.error()));
}

void frmAcceptSchedule::closeEvent(QCloseEvent* event) {
    // Closing the rescheduling window below may close this one again.
    if (m_closing || m_busy) {
        if (m_busy) event->ignore();
        return;
    }
    m_closing = true;
    QtFormHost& host = m_sc.ctx.host;
    FormOpener& forms = m_sc.ctx.forms;
    // From here on this window counts as unloaded, so that the windows opened or closed below
    // neither ask about the schedule in memory nor close it a second time.
    setAttribute(Qt::WA_DeleteOnClose, false);
    deleteLater();
    // A window that is not loaded any more is opened afresh.
    auto showAgain = [this, &host, &forms](const char* name) {
        if (ShowLoaded(host, name)) return;
        if (Status s = forms.ShowForm(name, 0); !s)
            reportError(StoreFailureText("The window could not be opened.", s.error()));
    };
    // After a reject, the statistics window leaves dual mode and the source window returns:
    // rescheduling for a rescheduled or edited month, otherwise the options window.
    if (!bAccepted) {
        if (StatisticsDualMode* stats = LoadedStatistics(host)) stats->CloseDualMode();
        const MonthSession& s = m_sc.session;
        showAgain(s.nMonthScheduleState == -1 || s.nEditMode == 1 ? kRescheduleWindow : kOptionsWindow);
    } else {
        // After an accept, the statistics, edit-data and tabulation windows are unloaded, and an
        // edited month also unloads the rescheduling window.
        host.unloadForm(kStatisticsWindow);
        host.unloadForm(kEdataWindow);
        host.unloadForm(kTabulationWindow);
        if (m_sc.session.nEditMode == 1) {
            host.unloadForm(kRescheduleWindow);
        } else {
            // The loaded options window gets bDoNotInitialize cleared, whether it is then shown
            // again or the rescheduling window is unloaded.
            if (auto* options = host.loaded<frmSchedulingOptions>(kOptionsWindow)) options->bDoNotInitialize = false;
            if (m_sc.session.nMonthScheduleState == -1)
                host.unloadForm(kRescheduleWindow);
            else
                showAgain(kOptionsWindow);
        }
    }
    event->accept();
}

void frmAcceptSchedule::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape counts as Reject only while Reject is enabled, and it goes no further either way.
        if (cmdReject->isEnabled()) cmdReject->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmAcceptSchedule::reportError(const std::string& text) {
    // Every error report uses the same title and a critical OK-only box.
    m_sc.ctx.questions.message(text, kTitle, Questions::OkOnly, Questions::Critical);
}

}  // namespace veltrano
