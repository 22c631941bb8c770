/*
 * Builds and runs a dialog that tabulates, for each person, request, vacation and non-availability
 * counts over a chosen year or month, with geometry given in twips (15 per pixel) through m_place.
 * The constructor loads the people lists and creates nine parallel label arrays indexed from 1,
 * one row per person. It then fills the year and month lists and connects the controls, and
 * bLoading keeps them from refreshing while it sets the starting choices. Each later change of
 * choice runs ShowVacationTable, which counts, fills the labels and, when bRelayout is set, calls
 * LayoutVacationRows; that sizes the scroll bar, and VScroll1_Change places the rows in view.
 * resizeEvent reapplies placement, heading fonts and row spacing, and cmdPrint_Click prints the
 * label texts that content() gathers.
 */
#include "screens/views/frmShowVacationEtc.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

#include "common/BasicMath.h"
#include "common/Clock.h"
#include "common/NumberText.h"
#include "common/Questions.h"
#include "reports/ReportContext.h"
#include "reports/dates/VacationSummary.h"
#include "reports/listings/RequestDays.h"
#include "screens/views/ViewTexts.h"
#include "screens/widgets/RowLayout.h"
#include "screens/widgets/StoreFailure.h"
#include "screens/widgets/TextFit.h"
#include "shell/Controls.h"
#include "shell/FormOpener.h"
#include "shell/ResizeControls.h"
#include "shell/ShellContext.h"
#include "store/DataStore.h"
#include "store/schedule/ScheduleRows.h"
#include "store/setup/People.h"

namespace veltrano {
namespace {

// Caption of every message box this window raises: the error boxes and the printer message.
constexpr char kTitle[] = "Veltrano";
// Design size in twips; the constructor divides by 15 for the first window size, 1015 x 704
// pixels.
constexpr int kDesignHeight = 10560;
constexpr int kDesignWidth = 15225;
// The data frame's rectangle; row labels are its children, so their Left is a heading's Left less
// kFrameLeft.
constexpr int kFrameLeft = 105;
constexpr int kFrameTop = 3000;
constexpr int kFrameWidth = 15015;
constexpr int kFrameHeight = 6015;
// Row label height, also the top every row label gets before VScroll1_Change moves it.
constexpr int kLabelHeight = 300;
// Twips left free at the right of each name by FitPersonNames.
constexpr int kNameMargin = 120;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A heading: caption, Left with and without separate day and night, and its row label's width.
struct Heading {
    const char* name;
    const char* caption;
    int leftDayAndNight;
    int left;
    int rowWidth;
};
// The nine columns in screen order; the index here matches kRowNames and rowArrays.
constexpr Heading kHeadings[9] = {
    {"lblHPerson", "Person", 240, 240, 1935},
    {"lblHID", "ID #", 2280, 2480, 735},
    {"lblHMoAc", "Months Active", 3120, 3520, 1335},
    {"lblHReq", "Request no call", 4800, 5400, 1575},
    {"lblHNoAss", "No assignment", 6720, 7520, 1695},
    {"lblHVac", "Vacation", 8520, 9520, 1095},
    {"lblHNotAv", "Not available", 9840, 11040, 1335},
    {"lblHNotAvNight", "Not available night", 11400, 12800, 1455},
    {"lblHNotAvDay", "Not available day", 13080, 13080, 1335},
};
// Each row label is named "prefix(i)", for example "lblVac(3)" for row 3's vacation cell.
constexpr const char* kRowNames[9] = {"lblP",   "lblID",   "lblMonthsActive", "lblReq",  "lblNoAss",
                                      "lblVac", "lblNotA", "lblNoNight",      "lblNoDay"};
// The cell of each row array: name, ID, months active, then kinds 1, 2, 4, 3, 5, 6 (the screen's order).
constexpr int kKindOfColumn[9] = {0, 0, 0, 1, 2, 4, 3, 5, 6};

}  // namespace

// Signals are connected only after the options are checked and the lists filled, so none of that
// setup triggers a table refresh.
frmShowVacationEtc::frmShowVacationEtc(ShellContext& ctx, ReportContext& reports, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_reports(reports), m_place(this, kDesignWidth, kDesignHeight) {
    setObjectName("frmShowVacationEtc");
    setWindowTitle("Vacation, Requests, Non-Availability Tabulation");
    // resizeEvent reads the design height back from this tag through kTagProperty to derive the
    // row spacing.
    SetDesignTag(this, kDesignHeight, kDesignWidth);
    SetDesignFont(this, "MS Sans Serif", 8.25);
    DataStore& ds = m_ctx.store;

    lblTitle = named<QLabel>(this, "lblTitle", "Data for YEAR");
    lblTitle->setAlignment(Qt::AlignCenter);
    SetDesignFont(lblTitle, "MS Sans Serif", 9.75, true);
    m_place.add(lblTitle, 1065, 120, 13095, 375);

    Frame3 = named<QGroupBox>(this, "Frame3");
    optActive = named<QRadioButton>(Frame3, "optActive", "Active People");
    optAllPeople = named<QRadioButton>(Frame3, "optAllPeople", "All People");
    optActive->setChecked(true);
    m_place.add(Frame3, 240, 600, 3255, 1455);
    // Positions inside a group box are relative to it: optActive sits 240 twips in from Frame3's
    // left.
    m_place.add(optActive, 240, 420, 2775, 375);
    m_place.add(optAllPeople, 240, 900, 2775, 375);

    Frame2 = named<QGroupBox>(this, "Frame2");
    optYear = named<QRadioButton>(Frame2, "optYear", "Year");
    optMonth = named<QRadioButton>(Frame2, "optMonth", "Month");
    optYear->setChecked(true);
    m_place.add(Frame2, 3720, 600, 2055, 1455);
    m_place.add(optYear, 240, 420, 1575, 375);
    m_place.add(optMonth, 240, 900, 1575, 375);

    Label7 = named<QLabel>(this, "Label7", "Year");
    cboYear = named<QComboBox>(this, "cboYear");
    lblMonth = named<QLabel>(this, "lblMonth", "Month");
    cboMonth = named<QComboBox>(this, "cboMonth");
    for (QLabel* l : {Label7, lblMonth}) l->setAlignment(Qt::AlignCenter);
    for (QComboBox* c : {cboYear, cboMonth}) SetDesignFont(c, "MS Sans Serif", 9.75);
    m_place.add(Label7, 6000, 720, 1815, 255);
    m_place.add(cboYear, 6000, 1080, 1815, 360);
    m_place.add(lblMonth, 8040, 720, 2295, 255);
    m_place.add(cboMonth, 8040, 1080, 2295, 360);

    Frame1 = named<QGroupBox>(this, "Frame1");
    optScheduled = named<QRadioButton>(Frame1, "optScheduled", "Already scheduled");
    optPreScheduled = named<QRadioButton>(Frame1, "optPreScheduled", "Not yet scheduled");
    optAllDays = named<QRadioButton>(Frame1, "optAllDays", "All");
    optAllDays->setChecked(true);
    m_place.add(Frame1, 10560, 600, 4425, 1455);
    m_place.add(optScheduled, 240, 300, 3975, 345);
    m_place.add(optPreScheduled, 240, 660, 3975, 345);
    m_place.add(optAllDays, 240, 1020, 3975, 345);

    // Load step 2: the headings at their Lefts for the day and night option.
    const bool dayAndNight = ds.generalSettings.nDayAndNight == 1;
    std::array<QLabel*, 9> headings{};
    for (std::size_t c = 0; c < 9; ++c) {
        const Heading& h = kHeadings[c];
        headings[c] = named<QLabel>(this, h.name, h.caption);
        headings[c]->setWordWrap(true);
        headings[c]->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        // Bottom-aligned at the design's foot (2520 + 495), with room above for a caption that wraps
        // in a narrow window.
        m_place.add(headings[c], dayAndNight ? h.leftDayAndNight : h.left, 2160, h.rowWidth, 855);
    }
    lblHPerson = headings[0];
    lblHID = headings[1];
    lblHMoAc = headings[2];
    lblHReq = headings[3];
    lblHNoAss = headings[4];
    lblHVac = headings[5];
    lblHNotAv = headings[6];
    lblHNotAvNight = headings[7];
    lblHNotAvDay = headings[8];
    // The day column's row labels are likewise kept hidden by VScroll1_Change.
    if (!dayAndNight) lblHNotAvDay->hide();

    fraData = named<QGroupBox>(this, "fraData");
    m_place.add(fraData, kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
    VScroll1 = named<QScrollBar>(fraData, "VScroll1");
    VScroll1->setOrientation(Qt::Vertical);
    // The value is the first row in view, counted from 1; LayoutVacationRows widens the range when
    // rows overflow.
    VScroll1->setRange(1, 1);
    VScroll1->setValue(1);
    VScroll1->setPageStep(1);
    m_place.add(VScroll1, 14520, 300, 375, 5010);

    cmdShowDates = named<QPushButton>(this, "cmdShowDates", "Show Dates");
    cmdPrint = named<QPushButton>(this, "cmdPrint", "Print");
    cmdClose = named<QPushButton>(this, "cmdClose", "Close");
    for (QPushButton* b : {cmdPrint, cmdClose}) SetDesignFont(b, "MS Sans Serif", 9.75);
    // Close is the default button, so Enter closes; the others lose auto-default so taking focus
    // does not make them the default.
    for (QPushButton* b : {cmdShowDates, cmdPrint}) b->setAutoDefault(false);
    cmdClose->setDefault(true);
    m_place.add(cmdShowDates, 1920, 9360, 2535, 600);
    m_place.add(cmdPrint, 6360, 9360, 2535, 600);
    m_place.add(cmdClose, 10800, 9360, 2535, 600);

    // Load step 1: both lists of people, kept while the window stays open.
    Status loaded = LoadAllPeople(ds);
    // The active list is read only when the full list loaded; the first failure stays in loaded
    // for the message after the first table.
    if (loaded) loaded = LoadActivePeopleList(ds);
    // Steps 3 and 4: element 1 of each array at its heading's Left, and one element per person.
    const int labels = std::max(1, loaded ? ds.nPeopleCount : 0);
    auto arrays = rowArrays();
    for (std::size_t c = 0; c < 9; ++c) {
        std::vector<QLabel*>& array = *arrays[c];
        // Element 0 is a placeholder so that row i is element i.
        array.assign(1, nullptr);
        // With day and night, the vacation column gets 8520 - 105 = 8415 twips inside the frame.
        const int left = (dayAndNight ? kHeadings[c].leftDayAndNight : kHeadings[c].left) - kFrameLeft;
        for (int i = 1; i <= labels; ++i) {
            auto* l = named<QLabel>(fraData, QString("%1(%2)").arg(kRowNames[c]).arg(i));
            // Absolute: a right-to-left name would otherwise start at the row's right, by the IDs.
            l->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
            l->hide();
            m_place.add(l, left, kLabelHeight, kHeadings[c].rowWidth, kLabelHeight);
            array.push_back(l);
        }
    }

    // Step 5: the first year and the working month.
    auto first = GetFirstScheduleYear(ds.dbMain, -1, m_ctx.clock);
    // The month is looked for only when the first year was found; otherwise its status carries
    // that same error.
    Status month = first ? SetMonthToLastSchedule(ds, -1, m_ctx.clock) : Status(first.error());
    m_firstYear = first ? *first : ds.nWorkYear;
    nShowYear = ds.nWorkYear;
    nShowMonth = ds.nWorkMonth;
    // Step 6.
    for (int year = m_firstYear; year <= ds.nWorkYear + 5; ++year) cboYear->addItem(Q(YearItemText(year)));
    // Month names in order, so item index is the month less one.
    for (const std::string& name : m_reports.names.sMonthNamesUpper) cboMonth->addItem(Q(name));
    // The month controls show only in month mode, which starts off.
    cboMonth->hide();
    lblMonth->hide();

    // toggled fires for the button turning off as well as the one turning on; the handlers act
    // only on checked, so one refresh per change.
    auto onClick = [this](QRadioButton* option) {
        connect(option, &QRadioButton::toggled, this, &frmShowVacationEtc::optionClick);
    };
    for (QRadioButton* o : {optScheduled, optPreScheduled, optAllDays}) onClick(o);
    // The two people lists can differ in length, so peopleClick also asks for the rows to be laid
    // out again.
    for (QRadioButton* o : {optActive, optAllPeople})
        connect(o, &QRadioButton::toggled, this, &frmShowVacationEtc::peopleClick);
    connect(optMonth, &QRadioButton::toggled, this, [this](bool checked) {
        if (!checked || bLoading) return;
        cboMonth->show();
        lblMonth->show();
        ShowVacationTable();
    });
    connect(optYear, &QRadioButton::toggled, this, [this](bool checked) {
        if (!checked || bLoading) return;
        cboMonth->hide();
        lblMonth->hide();
        ShowVacationTable();
    });
    for (QComboBox* c : {cboYear, cboMonth})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!bLoading) ShowVacationTable();
        });
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmShowVacationEtc::VScroll1_Change);
    connect(cmdShowDates, &QPushButton::clicked, this, [this] {
        // The dates window is opened through the shell; a failure is reported here and this window
        // stays open.
        if (Status s = m_ctx.forms.ShowForm("frmShowDates", 0); !s)
            showError(StoreFailureText("The window could not be opened.", s.error()));
    });
    connect(cmdPrint, &QPushButton::clicked, this, &frmShowVacationEtc::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    // Step 7: the starting year and month, their Clicks silenced.
    resize(kDesignWidth / 15, kDesignHeight / 15);
    m_place.apply();
    dRowSpacing = 1.0;
    // Setting the indices emits currentIndexChanged; bLoading makes those handlers skip, so the
    // only refresh is the one below.
    bLoading = 1;
    cboYear->setCurrentIndex(nShowYear - m_firstYear);
    cboMonth->setCurrentIndex(nShowMonth - 1);
    bLoading = 0;
    // Step 8.
    bRelayout = true;
    ShowVacationTable();
    FitPersonNames();
    // Errors are shown after the first table, the load and month failures each in its own box.
    if (!loaded)
        showError(StoreFailureText("The people and call types could not be read from the database.", loaded.error()));
    if (!month) showError(StoreFailureText("The month of the last schedule could not be found.", month.error()));
}

// Same column order as kHeadings and kRowNames, so index c addresses one column in all three.
std::array<std::vector<QLabel*>*, 9> frmShowVacationEtc::rowArrays() {
    return {&lblP, &lblID, &lblMonthsActive, &lblReq, &lblNoAss, &lblVac, &lblNotA, &lblNoNight, &lblNoDay};
}

// The radio button being unchecked also calls here with checked false and is ignored.
void frmShowVacationEtc::optionClick(bool checked) {
    if (checked && !bLoading) ShowVacationTable();
}

// bRelayout is set even while loading, so the next table lays out whenever it runs.
void frmShowVacationEtc::peopleClick(bool checked) {
    if (!checked) return;
    bRelayout = true;
    if (!bLoading) ShowVacationTable();
}

// The choices are read from the controls each time, so the handlers need pass nothing.
void frmShowVacationEtc::ShowVacationTable() {
    DataStore& ds = m_ctx.store;
    nShowMonth = cboMonth->currentIndex() + 1;
    nShowYear = YearOfItem(cboYear->currentText().toStdString());
    const bool allPeople = optAllPeople->isChecked();
    const bool monthMode = optMonth->isChecked();
    // With All checked, scope is kScopeBoth.
    const int scope = optScheduled->isChecked()      ? kScopeCreated
                      : optPreScheduled->isChecked() ? kScopeNotCreated
                                                     : kScopeBoth;
    lblTitle->setText(Q(VacationTitle(allPeople, monthMode, cboMonth->currentText().toStdString(), nShowYear, scope)));

    Array2<int> tally;
    // On failure the rows are still filled; any cell the tally lacks reads 0, and the error is
    // shown at the end.
    Status counted = CountRequestDays(ds, monthMode, allPeople, scope, nShowYear, nShowMonth, tally);
    // The labels were made for the people of the load; a list grown since shows as many rows as there are labels.
    const int labels = static_cast<int>(lblP.size()) - 1;
    // For example, 40 labels and 42 active people give 40 rows.
    nPeopleRows = std::min(labels, allPeople ? ds.nPeopleCount : ds.nActivePeopleCount);
    const Array1<std::string>& names = allPeople ? ds.sPersonNames : ds.sActivePersonNames;
    const Array1<int>& ids = allPeople ? ds.nPersonIDs : ds.nActivePersonIDs;
    // One extra element so rows index from 1; max guards a negative row count.
    std::vector<std::array<int, 8>> counts(static_cast<std::size_t>(std::max(0, nPeopleRows)) + 1);
    bool allCreated = false;
    for (int i = 1; i <= nPeopleRows; ++i) {
        for (int c = 0; c <= 7; ++c)
            counts[static_cast<std::size_t>(i)][static_cast<std::size_t>(c)] = tally.inBounds(i, c) ? tally(i, c) : 0;
        // Once any row's column 7 makes the period all created, every row is switched to
        // AllCreatedCells in the not-yet-scheduled scope.
        if (PeriodAllCreated(monthMode, counts[static_cast<std::size_t>(i)][7])) allCreated = true;
    }
    for (int i = 1; i <= nPeopleRows; ++i) {
        const auto& row = counts[static_cast<std::size_t>(i)];
        // A row with no name or ID shows an empty name and ID 0.
        std::string name = names.inBounds(i) ? names[i] : std::string();
        // All people: the first 30 letters only, each whole.
        if (allPeople) name = FirstLetters(Q(name), 30).toStdString();
        lblP[i]->setText(Q(name));
        lblID[i]->setText(Q(PlainNum(std::int64_t{ids.inBounds(i) ? ids[i] : 0})));
        // cells holds kinds 1 to 6 in kind order, so kind 3 goes to lblNotA and kind 4 to lblVac,
        // although Vacation is shown first.
        VacationCells cells = VacationRowCells(scope, row);
        if (scope == kScopeNotCreated && allCreated) cells = AllCreatedCells(cells, row[7]);
        lblMonthsActive[i]->setText(Q(cells[0]));
        lblReq[i]->setText(Q(cells[1]));
        lblNoAss[i]->setText(Q(cells[2]));
        lblNotA[i]->setText(Q(cells[3]));
        lblVac[i]->setText(Q(cells[4]));
        lblNoNight[i]->setText(Q(cells[5]));
        lblNoDay[i]->setText(Q(cells[6]));
    }
    // Without the flag, rows keep their places and visibility; a change of year, month or scope
    // leaves the people list as it was.
    if (bRelayout) LayoutVacationRows();
    bRelayout = false;
    // Label widths follow the new captions, so they are refitted after every fill.
    fitNameLabels();
    if (!counted)
        showError(StoreFailureText("The requests of the month could not be read from the database.", counted.error()));
}

void frmShowVacationEtc::LayoutVacationRows() {
    // Row height in twips from the label's pixel height, rounded half to even.
    nRowHeight = static_cast<int>(RoundHalfEven(lblP[1]->height() * 15.0));
    const VacationRowsLayout l = LayoutRows(fraData->height() * 15, nRowHeight, dRowSpacing, nPeopleRows);
    nRowsShown = l.rowsShown;
    if (l.barShown) {
        VScroll1->setGeometry(VScroll1->x(), DesignPlacement::Px(l.barTop), VScroll1->width(),
                              DesignPlacement::Px(l.barHeight));
        VScroll1->setRange(1, l.barMax);
        VScroll1->show();
        VScroll1->setEnabled(true);
        // Called directly because setRange may leave the value unchanged and then valueChanged
        // would not place the rows.
        VScroll1_Change();
        return;
    }
    VScroll1->hide();
    VScroll1->setEnabled(false);
    if (VScroll1->value() != 1) {
        VScroll1->setValue(1);  // places the rows through its Change
        // The return keeps the rows from being placed a second time.
        return;
    }
    VScroll1_Change();
}

void frmShowVacationEtc::VScroll1_Change() {
    // Row i is in view from v to v + nRowsShown - 1: with v = 3 and 10 rows shown, rows 3 to 12;
    // labels past nPeopleRows are always hidden.
    const int v = VScroll1->value();
    const bool dayAndNight = m_ctx.store.generalSettings.nDayAndNight == 1;
    const int labels = static_cast<int>(lblP.size()) - 1;
    auto arrays = rowArrays();
    for (int i = 1; i <= labels; ++i) {
        const bool inView = i <= nPeopleRows && v <= i && i <= v + nRowsShown - 1;
        const int top = DesignPlacement::Px(VacationRowTop(nRowHeight, dRowSpacing, i, v));
        for (std::size_t c = 0; c < 9; ++c) {
            QLabel* l = (*arrays[c])[static_cast<std::size_t>(i)];
            const bool show = inView && (c != 8 || dayAndNight);
            // Only labels in view are moved; the others keep their old tops while hidden.
            if (show) l->move(l->x(), top);
            l->setVisible(show);
        }
    }
}

// Room in twips is width × 15 less 120: a 129-pixel label leaves 1815 twips, and FitText shortens
// any caption wider than that. Captions change, so content() prints the shortened names.
void frmShowVacationEtc::FitPersonNames() {
    const QFontMetrics metrics(lblP[1]->font());
    for (std::size_t i = 1; i < lblP.size(); ++i) {
        QLabel* l = lblP[i];
        const QString caption = l->text();
        const double room = l->width() * 15.0 - kNameMargin;
        l->setText(FitText(caption, [&](const QString& s) { return metrics.horizontalAdvance(s) * 15.0 <= room; }));
    }
}

int frmShowVacationEtc::nameRoom(std::size_t i) const {
    return lblID[i]->x() - lblP[i]->x() - DesignPlacement::Px(kListColumnGap);
}

// A caption that fits gets the whole room; otherwise the label ends at the pixel width of its
// longest fitting prefix, at least 1. With 120 pixels of room and a 140-pixel caption whose first
// 15 letters measure 116, the label becomes 116 pixels wide.
void frmShowVacationEtc::fitNameLabels() {
    for (std::size_t i = 1; i < lblP.size() && i < lblID.size(); ++i) {
        QLabel* l = lblP[i];
        const int room = nameRoom(i);
        // No room, as when the ID column starts left of the name, leaves the label as it is.
        if (room <= 0) continue;
        const QFontMetrics metrics(l->font());
        const QString caption = l->text();
        const qsizetype fits =
            FittingTextLength(caption, [&](const QString& s) { return metrics.horizontalAdvance(s) <= room; });
        l->resize(fits == caption.size() ? room : std::max(1, metrics.horizontalAdvance(caption.left(fits))),
                  l->height());
    }
}

// Reads the labels, not the counts, so the printout matches the screen, including rows scrolled
// out of view and shortened names.
VacationSummaryContent frmShowVacationEtc::content() const {
    VacationSummaryContent c;
    c.monthMode = !optYear->isChecked();
    c.yearText = cboYear->currentText().toStdString();
    c.monthText = cboMonth->currentText().toStdString();
    c.allPeople = optAllPeople->isChecked();
    c.scope = optScheduled->isChecked() ? kScopeCreated : optPreScheduled->isChecked() ? kScopeNotCreated : kScopeBoth;
    const std::array<const std::vector<QLabel*>*, 9> arrays = {&lblP,   &lblID,   &lblMonthsActive, &lblReq,  &lblNoAss,
                                                               &lblVac, &lblNotA, &lblNoNight,      &lblNoDay};
    for (int i = 1; i <= nPeopleRows; ++i) {
        VacationSummaryRow row;
        for (std::size_t a = 0; a < 9; ++a) {
            const std::string text = (*arrays[a])[static_cast<std::size_t>(i)]->text().toStdString();
            const int kind = kKindOfColumn[a];
            // Name, ID and months active keep cells 0 to 2; the kind columns go to
            // SummaryKindCell's cell for their kind.
            row.cells[static_cast<std::size_t>(kind == 0 ? static_cast<int>(a) : SummaryKindCell(kind))] = text;
        }
        c.rows.push_back(row);
    }
    return c;
}

void frmShowVacationEtc::cmdPrint_Click() {
    PrintContext& pc = m_reports.print;
    // Reading the font name tests the printer; on failure its error text is read, then cleared,
    // before the message.
    if (auto font = pc.printer.fontName(); !font) {
        const std::string description = pc.printer.error().text;
        pc.printer.clearError();
        m_ctx.questions.message("Printer Error '" + description + "'", kTitle, Questions::OkOnly, Questions::NoIcon);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Status printed = PrintVacationSummary(m_reports, content());
    QApplication::restoreOverrideCursor();
    // The print job is ended whether or not printing succeeded.
    EndPrintJob(pc);
    if (!printed) showError(StoreFailureText("The list could not be printed.", printed.error()));
}

void frmShowVacationEtc::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Fewer than two elements means no row labels exist, and the layout below reads lblP[1].
    if (isMinimized() || lblP.size() < 2) return;
    m_place.apply();
    auto tag = DesignHeightOfTag(property(kTagProperty).toString().toStdString());
    // Without a design height in the tag the placement from apply stands and nothing more is
    // adjusted.
    if (!tag) return;
    const int w = width() * 15;
    const int h = height() * 15;
    dRowSpacing = RowSpacingFor(*tag, h);
    // Below 7500 twips high (500 pixels) or 12000 wide (800 pixels), the headings switch to
    // 7-point Small Fonts.
    const bool small = h < 7500 || w < 12000;
    for (QLabel* heading :
         {lblHPerson, lblHID, lblHMoAc, lblHReq, lblHNoAss, lblHVac, lblHNotAv, lblHNotAvNight, lblHNotAvDay}) {
        QFont f = heading->font();
        if (small) {
            f.setFamily("Small Fonts");
            f.setPointSizeF(7);
        } else {
            f.setFamily("MS Sans Serif");
        }
        heading->setFont(f);
    }
    LayoutVacationRows();
    // The names are fitted to the room up to the ID column.
    for (std::size_t i = 1; i < lblP.size() && i < lblID.size(); ++i)
        lblP[i]->resize(std::max(lblP[i]->width(), nameRoom(i)), lblP[i]->height());
    // Captions are shortened to the widened labels first, then the label widths are trimmed to
    // them.
    FitPersonNames();
    fitNameLabels();
    update();
}

// Every failure is shown as a critical box with an OK button only.
void frmShowVacationEtc::showError(const std::string& text) {
    m_ctx.questions.message(text, kTitle, Questions::OkOnly, Questions::Critical);
}

}  // namespace veltrano
