/*
 * Shows one month of stored schedule rows as a calendar of day boxes, paged when a day holds more
 * rows than a box fits. Viewing a month also makes it the store's working month, and after the
 * first activation each later activation or resize writes the viewed month back and rebuilds the
 * month calendar. LoadMonthDisplay reads the names and rows of the viewed month;
 * ComputeHistoryPageLayout turns box height and font into lines per box and a page count;
 * WriteScheduleLines fills every box for the current page. The month, year, page and font buttons
 * rerun just the steps they affect.
 */
#include "screens/views/frmDisplaySchedule.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <cmath>

#include "common/BasicMath.h"
#include "common/Clock.h"
#include "common/Questions.h"
#include "common/SettingsStore.h"
#include "common/TextColumns.h"
#include "reports/ReportContext.h"
#include "reports/calendars/CalendarEntries.h"
#include "reports/calendars/MonthlyCalendars.h"
#include "screens/views/HistoryView.h"
#include "screens/widgets/DayBoxes.h"
#include "screens/widgets/StoreFailure.h"
#include "screens/widgets/WaitPointer.h"
#include "shell/ActivationEvents.h"
#include "shell/AppState.h"
#include "shell/Controls.h"
#include "shell/QtFormHost.h"
#include "shell/ResizeControls.h"
#include "shell/ShellContext.h"
#include "store/DataStore.h"
#include "store/db/SqlDates.h"
#include "store/setup/CallTypes.h"
#include "store/setup/People.h"

namespace veltrano {
namespace {

constexpr char kTitle[] = "Veltrano";
constexpr int kDesignHeight = 11520;
constexpr int kDesignWidth = 15360;
// The layout's figures were drawn on a 12228 x 9216 twip form and stretched to this window.
constexpr double kScaleX = 15240.0 / 12228.0;
constexpr double kScaleY = 11115.0 / 9216.0;
constexpr int kButtonWidth = 1215;
constexpr int kButtonHeight = 495;
constexpr int kPageLabelWidth = 2955;
constexpr int kPageLabelHeight = 615;

// Rounds to the nearest whole twip, halves to even.
int Twips(double value) {
    return static_cast<int>(RoundHalfEven(value));
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The family follows the size through BoxFontFamily, so a box changes family when its size crosses
// 8.
void SetBoxFont(QWidget* box, int size) {
    QFont f = box->font();
    f.setPointSize(size);
    f.setFamily(BoxFontFamily(size));
    f.setPointSize(size);
    box->setFont(f);
}

}  // namespace

frmDisplaySchedule::frmDisplaySchedule(ShellContext& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_place(this, kDesignWidth, kDesignHeight) {
    setObjectName("frmDisplaySchedule");
    setWindowTitle("HISTORICAL SCHEDULE");
    SetDesignTag(this, kDesignHeight, kDesignWidth);
    SetDesignFont(this, "MS Sans Serif", 8.25);
    DataStore& ds = m_ctx.store;
    const NameTables& names = m_ctx.app.tables;

    WaitPointer wait;
    // The window opens on the store's working month.
    nViewMonth = ds.nWorkMonth;
    nViewYear = ds.nWorkYear;
    // The design figures are scaled by kScaleX and kScaleY and rounded: the left margin of 360
    // becomes about 449 twips and a box 1650 wide about 2056.
    nBoxLeft = Twips(360 * kScaleX);
    nBoxTop = Twips(1170 * kScaleY);
    nBoxHeight = Twips(1100 * kScaleY);
    nBoxWidth = Twips(1650 * kScaleX);

    Label1 = named<QLabel>(this, "Label1");
    SetDesignFont(Label1, "Arial", 9.75);
    Label2 = named<QLabel>(this, "Label2");
    SetDesignFont(Label2, "Arial", 12);
    for (QLabel* l : {Label1, Label2}) l->setAlignment(Qt::AlignCenter);
    // Both title lines span the seven day columns.
    m_place.add(Label1, nBoxLeft, Twips(120 * kScaleY), 7 * nBoxWidth, 360);
    m_place.add(Label2, nBoxLeft, Twips(460 * kScaleY), 7 * nBoxWidth, 420);

    const int fontSize = ds.generalSettings.nScreenFontSize;
    for (int r = 0; r < 6; ++r) {
        for (int c = 0; c < kDayCount; ++c) {
            const int k = 7 * r + c;
            // Box k = 7 x row + column, the same index DayBoxIndex gives for a day.
            auto* box = MakeDayBox(this, k);
            SetBoxFont(box, fontSize);
            m_place.add(box, c * nBoxWidth + nBoxLeft, r * nBoxHeight + nBoxTop, nBoxWidth, nBoxHeight);
            Text1[static_cast<std::size_t>(k)] = box;
        }
    }
    for (int c = 0; c < kDayCount; ++c) {
        auto* head = named<QLabel>(this, QString("Label4(%1)").arg(c), Q(names.sDayNamesUpper[static_cast<std::size_t>(c)]));
        head->setAlignment(Qt::AlignCenter);
        // The day name headings sit 260 scaled twips above the first row of boxes.
        m_place.add(head, c * nBoxWidth + nBoxLeft, Twips(nBoxTop - 260 * kScaleY), nBoxWidth, Twips(250 * kScaleY));
        Label4[static_cast<std::size_t>(c)] = head;
    }

    cmdPriorMonth = named<QPushButton>(this, "cmdPriorMonth", "< Month");
    cmdNextMonth = named<QPushButton>(this, "cmdNextMonth", "Month >");
    cmdDownFont = named<QPushButton>(this, "cmdDownFont", "<  Font");
    cmdUpFont = named<QPushButton>(this, "cmdUpFont", "Size  >");
    cmdPriorYear = named<QPushButton>(this, "cmdPriorYear", "< Year");
    cmdNextYear = named<QPushButton>(this, "cmdNextYear", "Year >");
    cmdPriorPage = named<QPushButton>(this, "cmdPriorPage", " < Page");
    cmdNextPage = named<QPushButton>(this, "cmdNextPage", "Page >");
    lblPage = named<QLabel>(this, "lblPage");
    lblPage->setAlignment(Qt::AlignCenter);
    SetDesignFont(lblPage, "MS Sans Serif", 9.75);
    cmdPrint = named<QPushButton>(this, "cmdPrint", "Print");
    cmdExit = named<QPushButton>(this, "cmdExit", "Close");

    // Two rows of buttons: the month and font steps above, the year and page steps below, with the
    // font pair after a gap of half a box margin.
    const int firstRow = Twips(7970 * kScaleY);
    const int secondRow = firstRow + kButtonHeight;
    const int priorLeft = Twips(1.75 * nBoxLeft);
    const int fontLeft = Twips(2 * kButtonWidth + 2.25 * nBoxLeft);
    const int lefts[4] = {priorLeft, priorLeft + kButtonWidth, fontLeft, fontLeft + kButtonWidth};
    const std::array<QPushButton*, 4> upper = {cmdPriorMonth, cmdNextMonth, cmdDownFont, cmdUpFont};
    const std::array<QPushButton*, 4> lower = {cmdPriorYear, cmdNextYear, cmdPriorPage, cmdNextPage};
    for (std::size_t i = 0; i < 4; ++i) {
        m_place.add(upper[i], lefts[i], firstRow, kButtonWidth, kButtonHeight);
        m_place.add(lower[i], lefts[i], secondRow, kButtonWidth, kButtonHeight);
    }
    // The page label, Print and Close follow from left to right, each half a box margin after the
    // control before it.
    const int pageLeft = Twips(lefts[3] + kButtonWidth + nBoxLeft / 2.0);
    m_place.add(lblPage, pageLeft, Twips(8270 * kScaleY), kPageLabelWidth, kPageLabelHeight);
    const int printLeft = Twips(pageLeft + kPageLabelWidth + nBoxLeft / 2.0);
    m_place.add(cmdPrint, printLeft, Twips(8220 * kScaleY), nBoxWidth, kButtonHeight);
    m_place.add(cmdExit, Twips(printLeft + nBoxWidth + nBoxLeft / 2.0), Twips(8220 * kScaleY), nBoxWidth,
                kButtonHeight);

    // No button becomes default by taking focus; cmdNextPage alone is the default, so Enter turns
    // the page.
    for (QPushButton* b : {cmdPriorMonth, cmdNextMonth, cmdDownFont, cmdUpFont, cmdPriorYear, cmdNextYear,
                           cmdPriorPage, cmdPrint, cmdExit})
        b->setAutoDefault(false);
    cmdNextPage->setDefault(true);

    connect(cmdPriorMonth, &QPushButton::clicked, this, [this] { stepMonth(-1); });
    connect(cmdNextMonth, &QPushButton::clicked, this, [this] { stepMonth(1); });
    connect(cmdPriorYear, &QPushButton::clicked, this, [this] { stepYear(-1); });
    connect(cmdNextYear, &QPushButton::clicked, this, [this] { stepYear(1); });
    connect(cmdPriorPage, &QPushButton::clicked, this, [this] { stepPage(-1); });
    connect(cmdNextPage, &QPushButton::clicked, this, [this] { stepPage(1); });
    connect(cmdDownFont, &QPushButton::clicked, this, [this] { stepFont(-1); });
    connect(cmdUpFont, &QPushButton::clicked, this, [this] { stepFont(1); });
    connect(cmdPrint, &QPushButton::clicked, this, &frmDisplaySchedule::cmdPrint_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    // Only activation is watched; Form_Activate skips the first activation, because bActivated
    // stays false until the end of the constructor.
    WatchActivation(m_ctx.host, this, [this] { Form_Activate(); });

    // At the design size of 1024 x 768 pixels both placement scales are 1, so the first apply puts
    // each control at its design rectangle.
    resize(kDesignWidth / 15, kDesignHeight / 15);
    m_place.apply();
    Label1->setText(Q(IsolatedNameUtf8(ds.generalSettings.sGroupName) + "  VELTRANO"));
    // Set just before the first load: until then resizeEvent returns early, so the resize above
    // neither lays out nor writes boxes that have no rows yet.
    m_loaded = true;
    LoadMonthDisplay();
    // Cleared after loading, so the first activation does not rebuild the month just loaded.
    bActivated = false;
}

void frmDisplaySchedule::LoadMonthDisplay() {
    WaitPointer wait;
    DataStore& ds = m_ctx.store;
    // If people fail to load, call types are not read and both name maps are empty, so the rows
    // show without names.
    Status loaded = LoadAllPeople(ds);
    if (loaded) loaded = LoadCallTypeList(ds);
    m_personNames = loaded ? NamesById(ds.nPersonIDs, ds.sPersonNames, ds.nPeopleCount) : std::map<int, std::string>{};
    m_callTypeNames =
        loaded ? NamesById(ds.nCallTypeIDs, ds.sCallTypeNames, ds.nCallTypeCount) : std::map<int, std::string>{};
    for (QPlainTextEdit* box : Text1) box->clear();

    const std::string& month = m_ctx.app.tables.sMonthNamesUpper[static_cast<std::size_t>(nViewMonth - 1)];
    Result<bool> current = MonthHasSchedule(ds.dbMain, nViewYear, nViewMonth);
    // The Old Era check runs only when the current-schedule query succeeded and found nothing; a
    // failed query leaves the month shown as a pre-schedule.
    Result<bool> oldEra = current && !*current ? MonthHasExcludedSchedule(ds.dbMain, nViewYear, nViewMonth)
                                               : Result<bool>(false);
    HistoryMonthKind kind = HistoryMonthKind::PreSchedule;
    if (current && *current) kind = HistoryMonthKind::Accepted;
    else if (oldEra && *oldEra) kind = HistoryMonthKind::OldEra;
    Label2->setText(Q(HistoryMonthLine(kind, month, nViewYear)));
    // From here on the viewed month is the store's working month.
    ds.nWorkYear = nViewYear;
    ds.nWorkMonth = nViewMonth;
    bPreSchedule = kind == HistoryMonthKind::PreSchedule;

    ReportContext& reports = m_ctx.reports;
    // Mode 0 loads the pre-schedule rows and mode 1 the accepted ones; the rows are copied out
    // because the report context's row list is shared.
    Status rows = LoadMonthCalendarEntries(reports, bPreSchedule ? 0 : 1);
    nMonthRows = reports.nCalendarEntries;
    nRowCount = static_cast<int>(nMonthRows.size());

    ComputeHistoryPageLayout();
    // Each month load starts on page 1.
    nPage = 1;
    WriteScheduleLines();
    writePageLine();

    // Errors are reported only after the boxes and page line are written, and only the first
    // failure is shown.
    for (const Status* s : {&loaded, &rows})
        if (!*s)
            return showError(
                StoreFailureText("The schedule of the month could not be read from the database.", s->error()));
    if (!current)
        return showError(StoreFailureText("The schedules could not be read from the database.", current.error()));
    if (!oldEra)
        return showError(StoreFailureText("The schedules could not be read from the database.", oldEra.error()));
}

double frmDisplaySchedule::measure(const std::string& text) const {
    // Width in twips (pixels x 15) in the font of box 0, which all boxes share.
    return QFontMetricsF(Text1[0]->font()).horizontalAdvance(Q(text)) * 15.0;
}

double frmDisplaySchedule::MeasureHistoryBoxMargin() const {
    // The width of "!" plus 30 twips is kept free in every box.
    return measure("!") + 30;
}

void frmDisplaySchedule::ComputeHistoryPageLayout() {
    const QFontMetrics metrics(Text1[0]->font());
    // The line height is the single-line height of "M", converted to twips and rounded half to
    // even.
    const int lineHeight = Twips(metrics.size(Qt::TextSingleLine, "M").height() * 15.0);
    // The height of box 0 stands for all boxes, since the placement sizes them alike.
    nLinesPerBox = LinesPerBox(Text1[0]->height() * 15.0, MeasureHistoryBoxMargin(), lineHeight);
    nLongestDay = LongestDay(nMonthRows);
    nPageCount = HistoryPageCount(nLongestDay, nLinesPerBox);
}

void frmDisplaySchedule::WriteScheduleLines() {
    const DataStore& ds = m_ctx.store;
    const MonthGeometry& g = ds.monthGeometry;
    // Texts are built here and written to all boxes at the end; a box no day uses gets empty text.
    std::array<std::string, kBoxCount> text{};
    auto boxOf = [&](int day) -> std::string* {
        const int k = DayBoxIndex(day, g.nFirstWeekday);
        // A day whose box would fall outside 0..kBoxCount-1 is dropped.
        return k >= 0 && k < kBoxCount ? &text[static_cast<std::size_t>(k)] : nullptr;
    };
    auto usable = [&](int day, double margin) {
        const int k = DayBoxIndex(day, g.nFirstWeekday);
        // Called only for days that boxOf accepted, so k names an existing box.
        return Text1[static_cast<std::size_t>(k)]->width() * 15.0 - margin;
    };
    const DayBoxTextWidth measureText = [this](const std::string& t) { return measure(t); };

    // Order matters: the heading, then the holiday name fitted onto the heading line, then the
    // newline that ends it, and only then the rows.
    for (int d = 1; d <= g.nDaysInMonth; ++d)
        if (std::string* box = boxOf(d)) *box = DayHeading(d);
    const double margin = RoundHalfEven(MeasureHistoryBoxMargin());
    for (int k = 1; k <= g.nHolidayCount; ++k) {
        if (!g.nHolidayDays.inBounds(k) || !g.sHolidayNames.inBounds(k)) continue;
        const int day = g.nHolidayDays[k];
        if (std::string* box = boxOf(day))
            *box = FitDayBoxHoliday(*box, g.sHolidayNames[k], usable(day, margin), measureText);
    }
    for (int d = 1; d <= g.nDaysInMonth; ++d)
        if (std::string* box = boxOf(d)) *box += "\n";

    int rowOfDay = 0;
    for (std::size_t i = 0; i < nMonthRows.size(); ++i) {
        const CalendarEntry& row = nMonthRows[i];
        // Counted over every row, shown or not, so the n-th row of a day matches LongestDay's runs
        // and RowOnPage picks the same rows on each page.
        rowOfDay = i > 0 && row.day == nMonthRows[i - 1].day ? rowOfDay + 1 : 1;
        if (!RowOnPage(rowOfDay, nPage, nLinesPerBox)) continue;
        // Rows dated outside the month are skipped, but only after they have been counted.
        std::string* box = row.day >= 1 && row.day <= g.nDaysInMonth ? boxOf(row.day) : nullptr;
        if (!box) continue;
        const std::string label = RowLabel(row.entryType, m_callTypeNames, ds.sRequestKindNames, ds.nRequestKindCount);
        *box += FitDayBoxRow(label, NameOf(m_personNames, row.PersonID), usable(row.day, margin), measureText) + "\n";
    }
    for (std::size_t k = 0; k < text.size(); ++k) Text1[k]->setPlainText(Q(text[k]));
}

void frmDisplaySchedule::writePageLine() {
    lblPage->setText(Q(HistoryPageLine(nPage, nPageCount)));
}

void frmDisplaySchedule::stepMonth(int delta) {
    const MonthOfYear next = StepMonth({nViewMonth, nViewYear}, delta);
    nViewMonth = next.month;
    nViewYear = next.year;
    LoadMonthDisplay();
}

void frmDisplaySchedule::stepYear(int delta) {
    // Years step without bounds, and the month stays the same.
    nViewYear += delta;
    LoadMonthDisplay();
}

void frmDisplaySchedule::stepPage(int delta) {
    // With a single page the page buttons do nothing.
    if (nPageCount < 2) return;
    nPage = StepPage(nPage, nPageCount, delta);
    writePageLine();
    WriteScheduleLines();
}

void frmDisplaySchedule::stepFont(int delta) {
    // The current size is read back from box 0 and rounded, so a fractional size steps from the
    // nearest whole point.
    const int size = static_cast<int>(RoundHalfEven(Text1[0]->font().pointSizeF()));
    const std::optional<int> next = StepFontSize(size, delta);
    if (!next) return;
    for (QPlainTextEdit* box : Text1) SetBoxFont(box, *next);
    ComputeHistoryPageLayout();
    // A larger font can lower the page count, so the page is clamped to the new last page.
    if (nPageCount < nPage) nPage = nPageCount;
    WriteScheduleLines();
    writePageLine();
}

void frmDisplaySchedule::restoreWorkingMonth() {
    DataStore& ds = m_ctx.store;
    ds.nWorkYear = nViewYear;
    ds.nWorkMonth = nViewMonth;
    // Rebuilds the store's month calendar for the viewed month.
    MakeMonthCalendar(ds);
}

void frmDisplaySchedule::Form_Activate() {
    // Each activation after the first puts the viewed month back as the working month.
    if (bActivated) restoreWorkingMonth();
    bActivated = true;
}

void frmDisplaySchedule::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A minimized window and resizes during construction are skipped.
    if (isMinimized() || !m_loaded) return;
    m_place.apply();
    // Skipped before the first activation, since the working month is then still the one
    // LoadMonthDisplay set.
    if (bActivated) restoreWorkingMonth();
    // A new box height changes the lines per box and so the page count.
    ComputeHistoryPageLayout();
    if (nPageCount < nPage) nPage = nPageCount;
    WriteScheduleLines();
    writePageLine();
}

void frmDisplaySchedule::cmdPrint_Click() {
    PrintContext& pc = m_ctx.reports.print;
    auto font = pc.printer.fontName();
    // If the printer cannot name its font, its error text is shown and cleared, and nothing
    // prints.
    if (!font) {
        const std::string description = pc.printer.error().text;
        pc.printer.clearError();
        m_ctx.questions.message("Printer Error '" + description + "'", kTitle, Questions::OkOnly, Questions::NoIcon);
        return;
    }
    // The saved schedule font setting wins; the printer's own font is only the default.
    pc.sPrinterFontName = m_ctx.settings.get(kFontsSection, kSchedulePrinterFontKey, *font);
    // Makes the viewed month the working month before either print path runs.
    restoreWorkingMonth();
    ReportContext& reports = m_ctx.reports;
    Status printed = Ok();
    {
        WaitPointer wait;
        if (bPreSchedule) {
            reports.nPreScheduleMode = 1;
            // The month shown, whatever another window has loaded into the shared rows since.
            reports.nCalendarEntries = nMonthRows;
            printed = PrintCalendar(reports, true);
        } else {
            const GeneralSettings& g = m_ctx.store.generalSettings;
            // Appended texts print only for a month later than today's month.
            reports.nAppendedTextMode =
                AppendedTextModeFor(g.sAppendText1, g.sAppendText2, {nViewMonth, nViewYear}, m_ctx.clock.today());
            printed = PrintCalendars(reports);
        }
    }
    // The print job is ended whether printing succeeded or not, before any error is shown.
    EndPrintJob(pc);
    if (!printed) showError(StoreFailureText("The calendar could not be printed.", printed.error()));
}

void frmDisplaySchedule::showError(const std::string& text) {
    m_ctx.questions.message(text, kTitle, Questions::OkOnly, Questions::Critical);
}

}  // namespace veltrano
