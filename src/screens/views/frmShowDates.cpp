/*
 * Shows one person's dates for one request kind across the twelve months of a year, together with
 * each month's schedule status. The constructor builds three choice lists with prior and next
 * arrows, twelve month rows, and the kind list. Each activation rebuilds the year and person lists
 * with their signals blocked. It then restores the positions from the last visit, or chooses
 * defaults on the first, while bFillingLists stops each change from redrawing. A single
 * ShowPersonDates call then fills the rows. After that, any list change redraws and records its
 * position. Printing takes the displayed texts through content().
 */
#include "screens/views/frmShowDates.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>

#include "common/Clock.h"
#include "common/Questions.h"
#include "reports/ReportContext.h"
#include "reports/dates/PersonDates.h"
#include "reports/listings/RequestDays.h"
#include "screens/views/ViewTexts.h"
#include "screens/widgets/StoreFailure.h"
#include "shell/ActivationEvents.h"
#include "shell/Controls.h"
#include "shell/QtFormHost.h"
#include "shell/ResizeControls.h"
#include "shell/ShellContext.h"
#include "store/DataStore.h"
#include "store/db/SqlDates.h"
#include "store/schedule/ScheduleRows.h"
#include "store/setup/People.h"

namespace veltrano {
namespace {

constexpr char kTitle[] = "Veltrano";
// The outer design size sets only the starting pixel size (13320 / 15 by 10035 / 15); controls are
// scaled against the client area below.
constexpr int kDesignHeight = 10035;
constexpr int kDesignWidth = 13320;
// The client area the controls were placed in.
constexpr int kClientWidth = 13200;
constexpr int kClientHeight = 9630;
constexpr int kRowTop = 1920;
// Month row i starts at 1920 + (i - 1) × 1.1 × 495, truncated: row 2 at 2464, row 12 at 1920 +
// 5989 = 7909, ending at 8404, above the buttons at 8640.
constexpr int kRowHeight = 495;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

void Bordered(QLabel* label) {
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
}

}  // namespace

frmShowDates::frmShowDates(ShellContext& ctx, ReportContext& reports, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx), m_reports(reports), m_place(this, kClientWidth, kClientHeight) {
    setObjectName("frmShowDates");
    setWindowTitle("Vacation, Requests, Non-availability Dates");
    SetDesignTag(this, kDesignHeight, kDesignWidth);
    SetDesignFont(this, "MS Sans Serif", 8.25);

    // Column heading at a given design rectangle; only the top three headings are centred.
    auto head = [this](const char* name, const char* caption, int left, int top, int width, int height, bool centred) {
        auto* l = named<QLabel>(this, name, caption);
        if (centred) l->setAlignment(Qt::AlignCenter);
        m_place.add(l, left, top, width, height);
        return l;
    };
    auto list = [this](const char* name, int left, int width) {
        auto* c = named<QComboBox>(this, name);
        SetDesignFont(c, "MS Sans Serif", 9.75);
        // Every list sits at design top 480 with height 360, so its design bottom is 840, the top
        // given to the arrow buttons.
        m_place.add(c, left, 480, width, 360);
        return c;
    };
    auto arrow = [this](const char* name, const char* caption, int left) {
        auto* b = named<QPushButton>(this, name, caption);
        SetDesignFont(b, "MS Sans Serif", 9.75);
        b->setAutoDefault(false);
        // The 840 top applies at design size only; after each resize placeArrows moves the pair to
        // the list's real bottom edge.
        m_place.add(b, left, 840, 735, 294);
        return b;
    };
    Label1 = head("Label1", "Person", 480, 120, 3495, 255, true);
    cboPerson = list("cboPerson", 480, 3495);
    cmdPriorPerson = arrow("cmdPriorPerson", "<", 1440);
    cmdNextPerson = arrow("cmdNextPerson", ">", 2160);
    Label2 = head("Label2", "Show", 4680, 120, 3615, 255, true);
    cboShow = list("cboShow", 4680, 3735);
    cmdPriorRequestOption = arrow("cmdPriorRequestOption", "<", 5880);
    cmdNextRequestOption = arrow("cmdNextRequestOption", ">", 6600);
    Label3 = head("Label3", "Year", 9120, 120, 2415, 255, true);
    cboYear = list("cboYear", 9000, 2655);
    cmdPriorYear = arrow("cmdPriorYear", "<", 9600);
    cmdNextYear = arrow("cmdNextYear", ">", 10320);
    Label4 = head("Label4", "Month", 480, 1440, 1575, 375, false);
    Label5 = head("Label5", "Status", 2280, 1440, 1695, 375, false);
    Label6 = head("Label6", "Dates", 4080, 1440, 8655, 375, false);
    for (QLabel* l : {Label4, Label5, Label6}) SetDesignFont(l, "MS Sans Serif", 9.75);

    // Load: rows 2 to 12 copy row 1, 1.1 row heights apart.
    for (int i = 1; i <= 12; ++i) {
        const int top = kRowTop + static_cast<int>((i - 1) * 1.1 * kRowHeight);
        // Each row's month label comes from the report names, so the rows are in calendar order
        // from January.
        lblMonth[i] = named<QLabel>(this, QString("lblMonth(%1)").arg(i), Q(m_reports.names.sMonthNames.at(i - 1)));
        lblStatus[i] = named<QLabel>(this, QString("lblStatus(%1)").arg(i));
        lblDates[i] = named<QLabel>(this, QString("lblDates(%1)").arg(i));
        for (QLabel* l : {lblMonth[i], lblStatus[i], lblDates[i]}) {
            Bordered(l);
            l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        m_place.add(lblMonth[i], 360, top, 1695, kRowHeight);
        m_place.add(lblStatus[i], 2040, top, 2055, kRowHeight);
        m_place.add(lblDates[i], 4080, top, 8775, kRowHeight);
    }
    cmdPrint = named<QPushButton>(this, "cmdPrint", "Print");
    cmdClose = named<QPushButton>(this, "cmdClose", "Close");
    for (QPushButton* b : {cmdPrint, cmdClose}) b->setAutoDefault(false);
    m_place.add(cmdPrint, 2040, 8640, 2895, 495);
    m_place.add(cmdClose, 7440, 8640, 3255, 495);

    const DataStore& ds = m_ctx.store;
    // Lists kinds 1 to nRequestKindCount - 1 in order, so list position i stands for kind i + 1 in
    // ShowPersonDates; the list is built once and is not refreshed on activation.
    for (int k = 1; k <= ds.nRequestKindCount - 1; ++k)
        if (ds.sRequestKindNames.inBounds(k)) cboShow->addItem(Q(ds.sRequestKindNames[k]));
    // Makes the first activation take the default positions instead of restoring the zeros above.
    bPositionsKept = false;

    // Arrow steps change the index, which fires these handlers too, so arrows and direct picks
    // redraw and record the same way.
    connect(cboPerson, &QComboBox::currentIndexChanged, this,
            [this](int i) { listClick(cboPerson, nPersonListIndex, i); });
    connect(cboShow, &QComboBox::currentIndexChanged, this, [this](int i) { listClick(cboShow, nKindListIndex, i); });
    connect(cboYear, &QComboBox::currentIndexChanged, this, [this](int i) { listClick(cboYear, nYearListIndex, i); });
    connect(cmdPriorPerson, &QPushButton::clicked, this, [this] { step(cboPerson, -1); });
    connect(cmdNextPerson, &QPushButton::clicked, this, [this] { step(cboPerson, 1); });
    connect(cmdPriorRequestOption, &QPushButton::clicked, this, [this] { step(cboShow, -1); });
    connect(cmdNextRequestOption, &QPushButton::clicked, this, [this] { step(cboShow, 1); });
    connect(cmdPriorYear, &QPushButton::clicked, this, [this] { step(cboYear, -1); });
    connect(cmdNextYear, &QPushButton::clicked, this, [this] { step(cboYear, 1); });
    connect(cmdPrint, &QPushButton::clicked, this, &frmShowDates::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    WatchActivation(m_ctx.host, this, [this] { Form_Activate(); });
    resize(kDesignWidth / 15, kDesignHeight / 15);
}

void frmShowDates::Form_Activate() {
    DataStore& ds = m_ctx.store;
    // The -1 is the value frmExsched names as counting current and Old Era rows; the lookup also
    // moves the working month to the last stored schedule, whose year bounds the list.
    auto first = GetFirstScheduleYear(ds.dbMain, -1, m_ctx.clock);
    if (!first) return showError(StoreFailureText("The schedules could not be read from the database.", first.error()));
    if (Status s = SetMonthToLastSchedule(ds, -1, m_ctx.clock); !s)
        return showError(StoreFailureText("The month of the last schedule could not be found.", s.error()));
    const int lastYear = ds.nWorkYear + 5;
    {
        // The blocker keeps clearing and refilling from reaching listClick, which would otherwise
        // redraw from half-built lists and overwrite the kept year position.
        const QSignalBlocker blocker(cboYear);
        cboYear->clear();
        for (int year = *first; year <= lastYear; ++year) cboYear->addItem(Q(YearItemText(year)));
    }
    // A failed people load leaves the person list empty; the error is shown only after the rows
    // are drawn with no person chosen.
    Status people = LoadAllPeople(ds);
    {
        const QSignalBlocker blocker(cboPerson);
        cboPerson->clear();
        for (int p = 1; people && p <= ds.nPeopleCount; ++p) cboPerson->addItem(Q(ds.sPersonNames[p]));
        // Leaving the person list at -1 makes the later selection a real change that emits, so
        // listClick records it.
        cboPerson->setCurrentIndex(-1);
    }
    // While set, each setCurrentIndex below only records its position, and the rows are drawn once
    // afterwards.
    bFillingLists = true;
    if (bPositionsKept) {
        cboYear->setCurrentIndex(nYearListIndex);
        cboShow->setCurrentIndex(nKindListIndex);
        // Guarded because an empty person list has no index to restore; a kept index past the end
        // of a shorter list is left to QComboBox.
        if (cboPerson->count() > 0) cboPerson->setCurrentIndex(nPersonListIndex);
    } else {
        cboShow->setCurrentIndex(0);
        if (cboPerson->count() > 0) cboPerson->setCurrentIndex(0);
        cboYear->setCurrentIndex(DefaultYearPosition(cboYear->count()));
        bPositionsKept = true;
    }
    bFillingLists = false;
    ShowPersonDates();
    if (!people) showError(StoreFailureText("The people could not be read from the database.", people.error()));
}

void frmShowDates::ShowPersonDates() {
    DataStore& ds = m_ctx.store;
    const int year = YearOfItem(cboYear->currentText().toStdString());
    const int position = cboPerson->currentIndex() + 1;
    // Positions are 1-based into the store's person arrays; a position past nPeopleCount or
    // outside nPersonIDs gives person 0.
    const int person = ds.nPersonIDs.inBounds(position) && position <= ds.nPeopleCount ? ds.nPersonIDs[position] : 0;
    const int kind = cboShow->currentIndex() + 1;
    for (int m = 1; m <= 12; ++m) {
        auto scheduled = MonthHasSchedule(ds.dbMain, year, m);
        // The first failing month stops the refresh: earlier months show new statuses, later ones
        // keep their old text and no dates are rewritten.
        if (!scheduled)
            return showError(StoreFailureText("The schedules could not be read from the database.", scheduled.error()));
        lblStatus[m]->setText(Q(MonthStatusText(*scheduled)));
    }
    std::array<std::string, 12> days;
    if (Status s = BuildYearRequestDays(ds, days, year, person, kind); !s)
        return showError(StoreFailureText("The request dates could not be read from the database.", s.error()));
    // Month m's text is days[m - 1]: January is element 0.
    for (int m = 1; m <= 12; ++m) lblDates[m]->setText(Q(DayListText(days[static_cast<std::size_t>(m - 1)])));
}

void frmShowDates::listClick(QComboBox* list, int& kept, int position) {
    (void)list;
    // The rows are redrawn from the lists' current choices before the position is recorded; the
    // recorded value is used only to restore the list on the next activation.
    if (!bFillingLists) ShowPersonDates();
    kept = position;
}

void frmShowDates::step(QComboBox* list, int by) {
    const int position = list->currentIndex();
    // Steps stop at either end without wrapping: on a 5-item list, next at position 4 and prior at
    // 0 do nothing, and an empty list (index -1) never moves.
    if (by < 0 && position > 0) list->setCurrentIndex(position - 1);
    if (by > 0 && position < list->count() - 1) list->setCurrentIndex(position + 1);
}

PersonDatesContent frmShowDates::content() const {
    const DataStore& ds = m_ctx.store;
    PersonDatesContent c;
    const int position = cboPerson->currentIndex() + 1;
    // Matches ShowPersonDates' range check on the 1-based position, but against nPeopleCount only;
    // with no person the printout carries no name or id.
    c.hasPerson = ds.nPeopleCount > 0 && position >= 1 && position <= ds.nPeopleCount;
    if (c.hasPerson) {
        c.personName = ds.sPersonNames[position];
        c.personId = ds.nPersonIDs[position];
    }
    c.kindName = cboShow->currentText().toStdString();
    c.yearText = cboYear->currentText().toStdString();
    for (int m = 1; m <= 12; ++m) {
        PersonDatesRow& row = c.rows[static_cast<std::size_t>(m - 1)];
        // Texts are taken as displayed, so the printout matches the screen rather than a fresh
        // read of the store.
        row.month = lblMonth[m]->text().toStdString();
        row.status = lblStatus[m]->text().toStdString();
        row.days = lblDates[m]->text().toStdString();
    }
    return c;
}

void frmShowDates::cmdPrint_Click() {
    PrintContext& pc = m_reports.print;
    // A printer that cannot report its font name stops printing; its error text is shown, then
    // cleared.
    if (auto font = pc.printer.fontName(); !font) {
        const std::string description = pc.printer.error().text;
        pc.printer.clearError();
        m_ctx.questions.message("Printer Error '" + description + "'", kTitle, Questions::OkOnly, Questions::NoIcon);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PrintPersonDates(m_reports, content());
    QApplication::restoreOverrideCursor();
    // The job is ended after the pointer is restored.
    EndPrintJob(pc);
}

void frmShowDates::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (isMinimized()) return;
    m_place.apply();
    // Order matters: placeArrows reads list geometry that apply has just set.
    placeArrows();
}

void frmShowDates::placeArrows() {
    const std::pair<QComboBox*, std::array<QPushButton*, 2>> groups[] = {
        {cboPerson, {cmdPriorPerson, cmdNextPerson}},
        {cboShow, {cmdPriorRequestOption, cmdNextRequestOption}},
        {cboYear, {cmdPriorYear, cmdNextYear}}};
    for (const auto& [list, arrows] : groups)
        for (QPushButton* b : arrows) b->move(b->x(), list->y() + list->height());
}

void frmShowDates::showError(const std::string& text) {
    m_ctx.questions.message(text, kTitle, Questions::OkOnly, Questions::Critical);
}

}  // namespace veltrano
