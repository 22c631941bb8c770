/*
 * Shows the working month's pre-schedule in a 6 by 7 grid of day boxes, filling them on each
 * activation in the view that the request calendar's callback names. View 1 lists each day's
 * stored entries with person names, paged and refitted to the box font; view 2 shows the analysed
 * numbers per day in coloured boxes, with a details pane. The constructor builds and places every
 * control once in design twips through DesignPlacement; Form_Activate then fills the boxes, and
 * the page, font, resize and print handlers rework them. Box sizes are measured in pixels and
 * multiplied by 15 to give the twips the fitting helpers take. m_filledView records which view was
 * filled, so later handlers refit only what is there.
 */
#include "screens/schedule/frmDisplayPreSchedule.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>

#include "common/BasicMath.h"
#include "common/Clock.h"
#include "common/Questions.h"
#include "engine/analysis/PreSchedule.h"
#include "reports/ReportContext.h"
#include "reports/calendars/CalendarEntries.h"
#include "reports/calendars/MonthlyCalendars.h"
#include "reports/calendars/PreScheduleNumbers.h"
#include "screens/schedule/ScheduleContext.h"
#include "screens/views/DesignPlacement.h"
#include "screens/widgets/DayBoxes.h"
#include "screens/widgets/StoreFailure.h"
#include "screens/widgets/WaitPointer.h"
#include "shell/ActivationEvents.h"
#include "shell/AppState.h"
#include "shell/Controls.h"
#include "shell/QtFormHost.h"
#include "shell/ResizeControls.h"
#include "store/DataStore.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/Calendar.h"
#include "store/setup/CallTypes.h"
#include "store/setup/People.h"

namespace veltrano {
namespace {

constexpr char kTitle[] = "Veltrano";
constexpr char kCaption[] = "PRE-SCHEDULING DATA";
constexpr char kNumbersCaption[] = "PRE-SCHEDULING DATA - NUMBERS";
constexpr char kShowDetails[] = "Show details";
constexpr char kHideDetails[] = "Hide details";
// The window's design size in twips; at 15 twips per pixel the constructor opens it at 1024 by 768
// pixels.
constexpr int kDesignHeight = 11520;
constexpr int kDesignWidth = 15360;
// The layout's figures were drawn on a 12288 x 9216 twip form and stretched to this window.
constexpr double kScaleX = 15240.0 / 12288.0;
// kScaleY is about 1.206 and kScaleX about 1.240, so a design height of 1100 twips becomes 1327
// and a design width of 1650 becomes 2046.
constexpr double kScaleY = 11115.0 / 9216.0;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 495;
constexpr double kMarginExtra = 30;     // twips added to the width of "!" for the fitting margin
constexpr double kNumbersMargin = 120;  // twips a numbers line keeps free of the box width
// Twips kept free at the top of a box when fitNumbersFont picks the numbers font size.
constexpr double kNumbersTopMargin = 60;

// Turns a scaled design figure into whole twips through RoundHalfEven; every derived position and
// every font-metric height goes through it.
int Twips(double value) {
    return static_cast<int>(RoundHalfEven(value));
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The box texts keep CR LF between lines; the text boxes show plain line breaks.
QString Shown(const std::string& text) {
    return Q(text).replace("\r\n", "\n");
}

// The name first, then the size again, as the boxes' fonts are always set.
void SetBoxFont(QWidget* box, const QString& family, int size) {
    // Starting from the box's current font keeps its other attributes; only the family and the
    // point size change.
    QFont f = box->font();
    f.setPointSize(size);
    f.setFamily(family);
    f.setPointSize(size);
    box->setFont(f);
}

int FontSizeOf(const QWidget* box) {
    // Point sizes can be fractional; the rounded whole size is what StepBoxFontSize and
    // FitNumbersFontSize step from.
    return static_cast<int>(RoundHalfEven(box->font().pointSizeF()));
}

}  // namespace

frmDisplayPreSchedule::frmDisplayPreSchedule(ScheduleContext& sc, std::function<int()> nRequestPreSchedule,
                                             QWidget* parent)
    : QDialog(parent),
      m_sc(sc),
      m_requestedView(std::move(nRequestPreSchedule)),
      m_place(std::make_unique<DesignPlacement>(this, kDesignWidth, kDesignHeight)) {
    setObjectName("frmDisplayPreSchedule");
    setWindowTitle(kCaption);
    SetDesignTag(this, kDesignHeight, kDesignWidth);
    SetDesignFont(this, "MS Sans Serif", 8.25);
    const DataStore& ds = m_sc.ctx.store;
    const NameTables& names = m_sc.ctx.app.tables;

    // The wait pointer covers the whole build and is released when the constructor returns.
    WaitPointer wait;
    // With the scales above: left 360 becomes 446, top 1400 becomes 1688, height 1100 becomes 1327
    // and width 1650 becomes 2046 twips, so seven boxes span 14322 twips starting at 446.
    nBoxLeft = Twips(360 * kScaleX);
    nBoxTop = Twips(1400 * kScaleY);
    nBoxHeight = Twips(1100 * kScaleY);
    nBoxWidth = Twips(1650 * kScaleX);
    const int W = nBoxWidth;
    const int L = nBoxLeft;

    const int fontSize = ds.generalSettings.nScreenFontSize;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < 7; ++c) {
            // Box k sits in row k / 7 and column k % 7, so Text1 runs left to right and then top
            // to bottom; DayBoxOf maps each day onto these indexes.
            const int k = 7 * r + c;
            auto* box = MakeDayBox(this, k);
            box->setFocusPolicy(Qt::NoFocus);
            // Point sizes of 7 or less use Small Fonts and larger ones use Arial.
            SetBoxFont(box, fontSize <= 7 ? "Small Fonts" : "Arial", fontSize);
            m_place->add(box, c * W + L, r * nBoxHeight + nBoxTop, W, nBoxHeight);
            Text1[static_cast<std::size_t>(k)] = box;
        }
    }
    for (int c = 0; c < 7; ++c) {
        auto* head =
            named<QLabel>(this, QString("Label4(%1)").arg(c), Q(names.sDayNamesUpper[static_cast<std::size_t>(c)]));
        head->setAlignment(Qt::AlignCenter);
        // Each weekday heading sits 260 scaled twips above the first row of boxes and is one box
        // wide.
        m_place->add(head, c * W + L, Twips(nBoxTop - 260 * kScaleY), W, Twips(250 * kScaleY));
        Label4[static_cast<std::size_t>(c)] = head;
    }

    Label1 = named<QLabel>(this, "Label1");
    SetDesignFont(Label1, "Arial", 9.75);
    Label2 = named<QLabel>(this, "Label2");
    SetDesignFont(Label2, "Arial", 12);
    for (QLabel* l : {Label1, Label2}) l->setAlignment(Qt::AlignCenter);
    lblPage = named<QLabel>(this, "lblPage", "PAGE NUMBER");
    lblPage->setAlignment(Qt::AlignCenter);
    cmdDownFont = named<QPushButton>(this, "cmdDownFont", "< Font");
    cmdUpFont = named<QPushButton>(this, "cmdUpFont", "Size >");
    cmdPriorPage = named<QPushButton>(this, "cmdPriorPage", "<  Page");
    cmdNextPage = named<QPushButton>(this, "cmdNextPage", "Page >");
    cmdPrint = named<QPushButton>(this, "cmdPrint", "Print");
    cmdExit = named<QPushButton>(this, "cmdExit", "Close");
    txtDetails = named<QPlainTextEdit>(this, "txtDetails");
    txtDetails->setReadOnly(true);
    txtDetails->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDetails->setPlainText("Details:\n");
    txtDetails->hide();

    // The view is read once here to pick the button layout. In view 2 the Next button becomes the
    // details toggle, one box wide and right of the Prior button, and Print and Close move left.
    const bool numbers = m_requestedView() == 2;
    const int buttonTop = Twips(8300 * kScaleY);
    m_place->add(Label1, L, Twips(220 * kScaleY), 7 * W, 372);
    m_place->add(Label2, L, Twips(610 * kScaleY), 7 * W, 495);
    const int priorLeft = 2 * L;
    const int nextLeft = numbers ? W + L : priorLeft + kButtonWidth;
    // Example: priorLeft is 892, so the font buttons start at 892 + 2430 + 148.67, which rounds to
    // 3471 twips.
    const int downLeft = Twips(priorLeft + 2 * kButtonWidth + L / 3.0);
    m_place->add(cmdPriorPage, priorLeft, buttonTop, kButtonWidth, kButtonHeight);
    m_place->add(cmdNextPage, nextLeft, buttonTop, numbers ? W : kButtonWidth, kButtonHeight);
    m_place->add(cmdDownFont, downLeft, buttonTop, kButtonWidth, kButtonHeight);
    m_place->add(cmdUpFont, downLeft + kButtonWidth, buttonTop, kButtonWidth, kButtonHeight);
    m_place->add(lblPage, 3 * W + L, Twips(8360 * kScaleY), W, kButtonHeight);
    m_place->add(cmdPrint, numbers ? 3 * W + L : Twips(4.5 * W + L), buttonTop, W, kButtonHeight);
    m_place->add(cmdExit, numbers ? 5 * W + L : 6 * W, buttonTop, W, kButtonHeight);
    // The details pane covers columns 2 to 6 of rows 2 to 5 of the boxes, which is why
    // toggleDetails raises it above them.
    m_place->add(txtDetails, L + W, nBoxTop + nBoxHeight, 5 * W, 4 * nBoxHeight);

    // Only Next is the default button, so Enter pages forward in view 1 and toggles the details in
    // view 2; the other buttons are kept from taking the default when they get focus.
    for (QPushButton* b : {cmdDownFont, cmdUpFont, cmdPriorPage, cmdPrint, cmdExit}) b->setAutoDefault(false);
    cmdNextPage->setDefault(true);

    connect(cmdPriorPage, &QPushButton::clicked, this, [this] { stepPage(-1); });
    connect(cmdNextPage, &QPushButton::clicked, this, [this] {
        // The view is asked again on each click instead of being taken from the layout chosen at
        // construction.
        if (m_requestedView() == 2)
            toggleDetails();
        else
            stepPage(1);
    });
    connect(cmdDownFont, &QPushButton::clicked, this, [this] { stepFont(-1); });
    connect(cmdUpFont, &QPushButton::clicked, this, [this] { stepFont(1); });
    connect(cmdPrint, &QPushButton::clicked, this, &frmDisplayPreSchedule::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    // Form_Activate runs on every activation, so the boxes are refilled each time the window comes
    // up; the second callback closes the window.
    WatchActivation(
        m_sc.ctx.host, this, [this] { Form_Activate(); }, [this] { close(); });

    // 15360 / 15 by 11520 / 15 gives 1024 by 768 pixels, and the placement is applied to that
    // size. m_loaded is set last so that resizeEvent ignores the resizes made while building.
    resize(kDesignWidth / 15, kDesignHeight / 15);
    m_place->apply();
    m_loaded = true;
}

frmDisplayPreSchedule::~frmDisplayPreSchedule() = default;

// ---- measuring in the box font -------------------------------------------------------------------

BoxTextMeasurer frmDisplayPreSchedule::measurer() const {
    const QFont font = Text1[0]->font();
    BoxTextMeasurer m;
    // Pixel widths in the box font are multiplied by 15 to give twips, the unit of all fitting
    // helpers. The font is captured by value, so after a font step a new measurer is needed.
    m.width = [font](const std::string& text) { return QFontMetricsF(font).horizontalAdvance(Q(text)) * 15.0; };
    // One line's height is the height of "M" in the box font, in twips, rounded.
    m.lineHeight = Twips(QFontMetrics(font).size(Qt::TextSingleLine, "M").height() * 15.0);
    return m;
}

double frmDisplayPreSchedule::MeasurePreScheduleBoxMargin() const {
    return MeasureAcceptBoxMargin(measurer(), kMarginExtra);
}

DayBoxMonth frmDisplayPreSchedule::month() const {
    const MonthGeometry& g = m_sc.ctx.store.monthGeometry;
    DayBoxMonth m;
    m.firstWeekday = g.nFirstWeekday;
    m.daysInMonth = g.nDaysInMonth;
    // Holidays are counted from 1; an index outside either array is skipped rather than read.
    for (int k = 1; k <= g.nHolidayCount; ++k)
        if (g.nHolidayDays.inBounds(k) && g.sHolidayNames.inBounds(k))
            m.holidays.emplace_back(g.nHolidayDays[k], g.sHolidayNames[k]);
    return m;
}

void frmDisplayPreSchedule::setBoxText(int box, const std::string& text) {
    Text1[static_cast<std::size_t>(box)]->setPlainText(Shown(text));
}

// ---- activation ------------------------------------------------------------------------------------

void frmDisplayPreSchedule::Form_Activate() {
    const int view = m_requestedView();
    // Any other answer from the request calendar leaves the boxes as they are.
    if (view != 1 && view != 2) return;
    WaitPointer wait;
    // The month calendar is made before either view reads the store's month geometry through
    // month().
    MakeMonthCalendar(m_sc.ctx.store);
    if (view == 1)
        showCalendarView();
    else
        showNumbersView();
}

void frmDisplayPreSchedule::showCalendarView() {
    DataStore& ds = m_sc.ctx.store;
    const NameTables& names = m_sc.ctx.app.tables;
    Label1->setText(Q(PreScheduleTitle(ds.generalSettings.sGroupName, false)));
    Label2->setText(
        Q(PreScheduleMonthLine(names.sMonthNamesUpper[static_cast<std::size_t>(ds.nWorkMonth - 1)], ds.nWorkYear)));
    // The titles are painted now, before the slower loading below.
    repaint();

    ReportContext& reports = m_sc.ctx.reports;
    // The loaded entries land in the shared report list; they are copied here so that paging and
    // printing keep the rows of this showing.
    Status loaded = LoadMonthCalendarEntries(reports, 0);
    nEntryRows = reports.nCalendarEntries;
    nEntryRowCount = static_cast<int>(nEntryRows.size());

    Status lists = LoadAllPeople(ds);
    // Call types are loaded only when the people loaded.
    if (lists) lists = LoadCallTypeList(ds);
    DayBoxNames boxNames;
    boxNames.callTypes = NamesOfIds(ds.nCallTypeIDs, ds.sCallTypeNames, ds.nCallTypeCount);
    boxNames.people = NamesOfIds(ds.nPersonIDs, ds.sPersonNames, ds.nPeopleCount);
    boxNames.requestKindCount = ds.nRequestKindCount;
    // Request kind names are taken for indexes 0 through nRequestKindCount inclusive; a missing
    // name becomes an empty string, so the vector stays indexable by kind.
    for (int k = 0; k <= ds.nRequestKindCount; ++k)
        boxNames.requestKinds.push_back(ds.sRequestKindNames.inBounds(k) ? ds.sRequestKindNames[k] : std::string());
    m_rows.clear();
    for (const CalendarEntry& e : nEntryRows) {
        DayBoxRow row{e.day, DayBoxEntryName(e.entryType, boxNames), {}};
        // A person ID without a name leaves the row's person empty.
        if (auto it = boxNames.people.find(e.PersonID); it != boxNames.people.end()) row.person = it->second;
        m_rows.push_back(std::move(row));
    }

    m_filledView = 1;
    ComputePreSchedulePageLayout();
    // Each activation starts at page 1.
    nCurrentPage = 1;
    WriteDayNumbers();
    WritePreScheduleLines();
    writePageIndicator();
    // Failures are reported only after the boxes are filled, so whatever did load stays shown;
    // only the first failing load is named.
    for (const Status* s : {&loaded, &lists})
        if (!*s)
            return showError(
                StoreFailureText("The pre-schedule of the month could not be read from the database.", s->error()));
}

void frmDisplayPreSchedule::showNumbersView() {
    DataStore& ds = m_sc.ctx.store;
    const NameTables& names = m_sc.ctx.app.tables;
    setWindowTitle(kNumbersCaption);
    cmdNextPage->setText(kShowDetails);
    // View 2 has no pages or font steps, so their controls are hidden, and Next becomes the
    // details toggle.
    for (QWidget* w : std::initializer_list<QWidget*>{lblPage, cmdUpFont, cmdDownFont, cmdPriorPage}) w->hide();
    Label1->setText(Q(PreScheduleTitle(ds.generalSettings.sGroupName, true)));
    Label2->setText(
        Q(PreScheduleMonthLine(names.sMonthNamesUpper[static_cast<std::size_t>(ds.nWorkMonth - 1)], ds.nWorkYear)));
    repaint();
    // The day lines must be written first: each day's numbers text below starts from its box's
    // entry in m_dayLines.
    WriteDayNumbers();

    // Opened on its own, the display analyses the stored requests.
    Status grid = Ok();
    // An empty check grid means nothing has loaded it yet, so the stored requests are read; a grid
    // that is already filled is analysed as it stands.
    if (ds.sCheckEntryGrid.empty()) grid = LoadRequestGrid(ds, kCheckEntryGrid, kNotReschedulingOrEditing);
    auto analysis =
        grid ? AnalysePreSchedule(m_sc.session, m_sc.ctx.app.dScaleY) : Result<PreScheduleAnalysis>(grid.error());
    if (!analysis) return showError(StoreFailureText("The pre-schedule analysis could not be made.", analysis.error()));
    // The verdicts follow the active call types as they stand now.
    if (Status active = LoadActiveCallTypeList(ds); !active)
        return showError(
            StoreFailureText("The active call types could not be read from the database.", active.error()));

    const DayBoxMonth m = month();
    // Indexed by day from 1 to daysInMonth, with index 0 left empty; with 31 days the vector has
    // 32 entries.
    std::vector<std::string> dayLines(static_cast<std::size_t>(m.daysInMonth) + 1);
    for (int d = 1; d <= m.daysInMonth; ++d)
        dayLines[static_cast<std::size_t>(d)] = m_dayLines[static_cast<std::size_t>(DayBoxOf(d, m.firstWeekday))];
    m_numbers = ComposePreScheduleNumbers(dayLines, *analysis, ds.nActiveCallTypeCount);
    // Kept for printing, which reports the set-up verdict.
    bSetupTestPassed = m_numbers.bSetupTestPassed;
    for (int d = 1; d <= m.daysInMonth; ++d) {
        const Rgb rgb = RgbOf(m_numbers.boxColour[static_cast<std::size_t>(d)]);
        QPlainTextEdit* box = Text1[static_cast<std::size_t>(DayBoxOf(d, m.firstWeekday))];
        QPalette p = box->palette();
        // Only the boxes of the month's days are coloured; the other boxes keep their palette.
        p.setColor(QPalette::Base, QColor(rgb.red, rgb.green, rgb.blue));
        box->setPalette(p);
    }
    txtDetails->setPlainText(Shown(m_numbers.txtDetails));
    m_filledView = 2;
    // The texts are fitted last, once m_filledView records that view 2 holds them.
    FitNumbersText();
}

// ---- view 1 ------------------------------------------------------------------------------------------

void frmDisplayPreSchedule::ComputePreSchedulePageLayout() {
    const AcceptPageLayout layout =
        ComputeAcceptPageLayout(m_rows, Text1[0]->height() * 15.0, MeasurePreScheduleBoxMargin(), measurer());
    nLinesPerBox = layout.nLinesPerBox;
    nLongestDay = layout.nLongestDay;
    nPageCount = layout.nPageCount;
}

void frmDisplayPreSchedule::WriteDayNumbers() {
    // With no rows, page 1 and 0 lines per box, only the day lines come back; they are kept in
    // m_dayLines for view 2.
    m_dayLines = DayBoxTexts(month(), {}, 1, 0, Text1[0]->width() * 15.0, MeasurePreScheduleBoxMargin(), measurer());
    for (int k = 0; k < kBoxCount; ++k) setBoxText(k, m_dayLines[static_cast<std::size_t>(k)]);
}

void frmDisplayPreSchedule::WritePreScheduleLines() {
    // The day lines are written again with the rows: one pass over the same fitting.
    const std::vector<std::string> texts =
        DayBoxTexts(month(), m_rows, nCurrentPage, nLinesPerBox, Text1[0]->width() * 15.0,
                    MeasurePreScheduleBoxMargin(), measurer());
    for (int k = 0; k < kBoxCount; ++k) setBoxText(k, texts[static_cast<std::size_t>(k)]);
}

void frmDisplayPreSchedule::writePageIndicator() {
    lblPage->setText(Q(PageIndicatorText(nCurrentPage, nPageCount, PageWording::Upper)));
}

void frmDisplayPreSchedule::stepPage(int delta) {
    // Paging acts only in a filled view 1 with at least two pages.
    if (m_filledView != 1 || nPageCount < 2) return;
    nCurrentPage = StepAcceptPage(nCurrentPage, nPageCount, delta);
    writePageIndicator();
    WriteDayNumbers();
    WritePreScheduleLines();
}

void frmDisplayPreSchedule::stepFont(int delta) {
    const std::optional<int> next = StepBoxFontSize(FontSizeOf(Text1[0]), delta);
    // When no size comes back for the step, nothing changes.
    if (!next) return;
    for (QPlainTextEdit* box : Text1) SetBoxFont(box, DayBoxFontFamily(*next), *next);
    // In view 2 only the font changes here; the texts are not refitted.
    if (m_filledView != 1) return;
    ComputePreSchedulePageLayout();
    // A larger font can leave fewer pages, so the current page is pulled back to the last one.
    if (nCurrentPage > nPageCount) nCurrentPage = nPageCount;
    WriteDayNumbers();
    WritePreScheduleLines();
    writePageIndicator();
}

// ---- view 2 ------------------------------------------------------------------------------------------

void frmDisplayPreSchedule::FitNumbersText() {
    const DayBoxMonth m = month();
    const QFont font = Text1[0]->font();
    const BoxTextMeasurer measure = measurer();
    for (int d = 1; d <= m.daysInMonth; ++d) {
        const int k = DayBoxOf(d, m.firstWeekday);
        QPlainTextEdit* box = Text1[static_cast<std::size_t>(k)];
        // fitNumbersFont sets only the first box's font; this copies it to every day box of the
        // month.
        box->setFont(font);
        const std::string& text = static_cast<std::size_t>(d) < m_numbers.boxText.size()
                                      ? m_numbers.boxText[static_cast<std::size_t>(d)]
                                      : "";
        // The width left for text is the box width in twips less kNumbersMargin; a box 136 pixels
        // wide gives 2040 − 120 = 1920 twips.
        setBoxText(k, veltrano::FitNumbersText(text, box->width() * 15.0 - kNumbersMargin, measure.width));
    }
}

void frmDisplayPreSchedule::fitNumbersFont() {
    const QString family = "Small Fonts";
    QPlainTextEdit* first = Text1[0];
    SetBoxFont(first, family, FontSizeOf(first));
    // The size is chosen from the box height in twips, the 60-twip top margin and the current
    // size, by measuring a line's height in Small Fonts at each candidate size.
    const int size = FitNumbersFontSize(first->height() * 15.0, kNumbersTopMargin, FontSizeOf(first), [first](int s) {
        QFont f = first->font();
        f.setPointSize(s);
        return Twips(QFontMetrics(f).size(Qt::TextSingleLine, "M").height() * 15.0);
    });
    SetBoxFont(first, family, size);
}

void frmDisplayPreSchedule::toggleDetails() {
    // Whether the pane is shown is read from the button's caption, so the caption and the pane's
    // visibility stay in step.
    if (cmdNextPage->text() == kShowDetails) {
        txtDetails->show();
        txtDetails->raise();
        cmdNextPage->setText(kHideDetails);
    } else {
        txtDetails->hide();
        cmdNextPage->setText(kShowDetails);
    }
}

// ---- resize and print --------------------------------------------------------------------------------

void frmDisplayPreSchedule::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A minimized window and resizes during construction are skipped, so fitting never runs on
    // collapsed or unplaced boxes.
    if (isMinimized() || !m_loaded) return;
    m_place->apply();
    const int view = m_requestedView();
    // View 1 is refitted only if the last activation filled it; the page is clamped as in
    // stepFont.
    if (view == 1 && m_filledView == 1) {
        ComputePreSchedulePageLayout();
        if (nCurrentPage > nPageCount) nCurrentPage = nPageCount;
        WriteDayNumbers();
        WritePreScheduleLines();
        writePageIndicator();
    } else if (view == 2) {
        // The numbers font is fitted even before view 2 is filled; the texts are fitted only once
        // they exist.
        fitNumbersFont();
        if (m_filledView == 2) FitNumbersText();
    }
}

void frmDisplayPreSchedule::cmdPrint_Click() {
    ShellContext& ctx = m_sc.ctx;
    PrintContext& pc = ctx.reports.print;
    const auto font = pc.printer.fontName();
    // A printer that cannot report its font ends the print with a message; its error is cleared
    // before the message is shown.
    if (!font) {
        const std::string description = pc.printer.error().text;
        pc.printer.clearError();
        ctx.questions.message("Printer Error '" + description + "'", kTitle, Questions::OkOnly, Questions::NoIcon);
        return;
    }
    // Only a stored font that the printer offers is used.
    pc.bPrintAborted = false;
    GetPrinterFont(pc);

    ReportContext& reports = ctx.reports;
    Status printed = Ok();
    {
        WaitPointer wait;
        if (m_requestedView() == 2) {
            // The set-up verdict from the last filling of view 2 goes both to the report context
            // and into the printed numbers.
            reports.bPreSchedulePassed = bSetupTestPassed;
            reports.nPreScheduleMode = 2;
            const DataStore& ds = ctx.store;
            PreScheduleNumbers numbers;
            numbers.sGroupName = ds.generalSettings.sGroupName;
            numbers.nPrintFontSize = ds.generalSettings.nPrintFontSize;
            numbers.nWorkMonth = ds.nWorkMonth;
            numbers.nWorkYear = ds.nWorkYear;
            numbers.month = ds.monthGeometry;
            numbers.bPreSchedulePassed = bSetupTestPassed;
            numbers.txtDetails = m_numbers.txtDetails;
            numbers.dayLines.resize(m_numbers.boxText.size());
            // Day 0 is skipped and left empty in dayLines, matching the day indexes that start at
            // 1.
            for (std::size_t d = 1; d < m_numbers.boxText.size(); ++d) {
                std::vector<std::string> lines = BoxLines(m_numbers.boxText[d]);
                lines.erase(lines.begin());  // the day line, printed from the month itself
                numbers.dayLines[d] = std::move(lines);
            }
            // No status is taken from this call, so printed stays Ok in view 2.
            PrintPreScheduleNumbers(pc, ctx.app.tables, ctx.clock, numbers);
        } else {
            reports.nPreScheduleMode = 1;
            // The rows of this showing, whatever another window has loaded into the shared list since.
            reports.nCalendarEntries = nEntryRows;
            printed = PrintCalendar(reports, true);
        }
    }
    // The job is ended after the wait pointer is released and before any error is shown, whether
    // or not printing succeeded.
    EndPrintJob(pc);
    if (!printed) showError(StoreFailureText("The pre-schedule could not be printed.", printed.error()));
}

void frmDisplayPreSchedule::showError(const std::string& text) {
    // All load, analysis and print failures come through this one message with a critical icon and
    // an OK button only.
    m_sc.ctx.questions.message(text, kTitle, Questions::OkOnly, Questions::Critical);
}

}  // namespace veltrano
