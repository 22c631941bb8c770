/*
 * Edits the calendar output format in one window: a scrolling list with two mark rows (vacation
 * and "Request no call") followed by one row per call type, plus the print and screen font sizes
 * and the call-type-name switch. Form_Load reads the call type list and the stored format rows
 * into the three row vectors, with bFilling holding off recomputation until every box is filled.
 * computeMarkLines then derives the mark rows' line numbers from the call type rows, and it runs
 * again on each typed number. Resizes of the window, the frame or the heading panel place the
 * columns by width shares and refit the captions. store() sends everything to
 * SaveCalendarFormatChoices at once and puts the in-memory settings back if the store refuses.
 */
#include "screens/setup/frmFormat.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "common/NumberText.h"
#include "common/Questions.h"
#include "screens/setup/CalendarFormatNumbers.h"
#include "screens/widgets/DialogKeys.h"
#include "screens/widgets/ScrollingRows.h"
#include "screens/widgets/StoreFailure.h"
#include "shell/Controls.h"
#include "shell/ResizeControls.h"
#include "shell/ShellContext.h"
#include "store/DataStore.h"
#include "store/setup/CalendarFormatRows.h"
#include "store/setup/CallTypeGroups.h"
#include "store/setup/CallTypes.h"
#include "store/setup/Settings.h"
#include "store/setup/SetupActions.h"

namespace veltrano {
namespace {

// Caption of every failure message this window shows.
constexpr char kTitle[] = "Veltrano";
constexpr int kDesignHeight = 8550;
constexpr int kDesignWidth = 13920;

// This one text form is used for every number the window puts on screen: box texts, font-size
// items and computed line numbers.
QString Plain(int n) {
    return QString::fromStdString(PlainNum(n));
}

// The columns of a row as shares of the frame's width: the check box with its caption, then the
// calendar number and the line number boxes; the scroll bar keeps the right edge.
struct Column {
    double left;
    double width;
};
// The columns leave a gap of 0.02 between the caption's end (0.58) and the calendar column (0.60),
// and 0.03 between the calendar column's end (0.75) and the line column (0.78); the line column
// ends at 0.93.
constexpr Column kCheckColumn{0.02, 0.56};
// With 484 pixels usable, the calendar column starts at 0.60*484 = 290 and is 72 wide (0.15*484 =
// 72.6, truncated).
constexpr Column kCalendarColumn{0.60, 0.15};
constexpr Column kLineColumn{0.78, 0.15};

}  // namespace

// buildControls must run before Form_Load, which fills the controls it creates and adds the rows
// to the frame.
frmFormat::frmFormat(ShellContext& ctx, QWidget* parent) : QWidget(parent, Qt::Window), m_ctx(ctx), m_ds(ctx.store) {
    setObjectName("frmFormat");
    setWindowTitle("Format Calendar Output");
    SetDesignTag(this, kDesignHeight, kDesignWidth);
    SetDesignFont(this, "Arial", 9.75);
    buildControls();
    Form_Load();
}

// ---- building ----------------------------------------------------------------------------------

void frmFormat::buildControls() {
    auto label = [](QWidget* parent, const QString& name, const QString& caption) {
        auto* l = named<QLabel>(parent, name, caption);
        SetDesignFont(l, "Arial", 9.75, true);
        return l;
    };
    pnlHeadings = named<QWidget>(this, "pnlHeadings");
    lblCallWorkType = label(pnlHeadings, "lblCallWorkType", "CALL/WORK TYPE");
    lblPrinted = label(pnlHeadings, "lblPrinted", "PRINTED");
    lblCalendarNumber = label(pnlHeadings, "lblCalendarNumber", "CALENDAR\nNUMBER");
    lblLineNumber = label(pnlHeadings, "lblLineNumber", "LINE\nNUMBER");
    for (QLabel* l : {lblCalendarNumber, lblLineNumber}) l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    for (QLabel* l : {lblPrinted, lblCallWorkType}) l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    HeightFollowsFont(pnlHeadings, 2.4);
    // The headings inside this panel have no layout and are placed by hand in placeColumns, so the
    // panel's resizes must reach eventFilter like the frame's.
    pnlHeadings->installEventFilter(this);

    fraCallType = named<QGroupBox>(this, "fraCallType");
    VScroll1 = named<QScrollBar>(fraCallType, "VScroll1");
    ScrollingRowsOptions options;
    options.gap = 0.4;
    options.offset = RowOffset::ThreeQuarters;
    options.barShort = 0.5;
    options.visibility = RowVisibility::Whole;
    options.centreOn = 1;
    // Only the frame, its scroll bar and the spacing options are given here; the rows are handed
    // over later in Form_Load through setRows.
    m_rows = new ScrollingRows(fraCallType, VScroll1, options);
    fraCallType->installEventFilter(this);

    lblPrintFontSize = named<QLabel>(this, "lblPrintFontSize", "Calendar font size  - print");
    cboCDFontSize = named<QComboBox>(this, "cboCDFontSize");
    lblScreenFontSize = named<QLabel>(this, "lblScreenFontSize", "screen -");
    cboSSFontSize = named<QComboBox>(this, "cboSSFontSize");
    chkPrintCTName = named<QCheckBox>(this, "chkPrintCTName", "Print call type names on calendar schedules");
    for (QWidget* w : std::initializer_list<QWidget*>{lblPrintFontSize, cboCDFontSize, lblScreenFontSize, cboSSFontSize,
                                                      chkPrintCTName})
        SetDesignFont(w, "Arial", 9.75);
    cmdOK = named<QPushButton>(this, "cmdOK", "OK");
    cmdCancel = named<QPushButton>(this, "cmdCancel", "CANCEL");
    for (QPushButton* b : {cmdOK, cmdCancel}) {
        SetDesignFont(b, "Arial", 9.75, true);
        // autoDefault is off so that focusing CANCEL does not make it the default button; only OK
        // is the default.
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
        HeightFollowsFont(b, 2.2);
    }
    cmdOK->setDefault(true);

    auto* rowsColumn = new QVBoxLayout;
    rowsColumn->setSpacing(2);
    rowsColumn->addWidget(pnlHeadings);
    rowsColumn->addWidget(fraCallType, 1);

    auto* fonts = new QGridLayout;
    fonts->addWidget(lblPrintFontSize, 0, 0);
    fonts->addWidget(cboCDFontSize, 0, 1);
    fonts->addWidget(lblScreenFontSize, 1, 0, Qt::AlignRight);
    fonts->addWidget(cboSSFontSize, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* side = new QVBoxLayout;
    side->setSpacing(14);
    side->addSpacing(40);
    side->addLayout(fonts);
    side->addWidget(chkPrintCTName);
    side->addStretch();
    side->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(20);
    // The rows column gets three parts of the spare width to the side column's two.
    layout->addLayout(rowsColumn, 3);
    layout->addLayout(side, 2);

    connect(cmdOK, &QPushButton::clicked, this, &frmFormat::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFormat::cmdCancel_Click);
}

// Rows must be added in index order: the index only names the controls, while the position in the
// three vectors is what the rest of the code indexes by.
void frmFormat::addRow(int i) {
    auto* box = named<QCheckBox>(fraCallType, QString("chkCallType(%1)").arg(i));
    auto* calendar = named<QLineEdit>(fraCallType, QString("txtCalNumber(%1)").arg(i));
    auto* line = named<QLineEdit>(fraCallType, QString("txtLineNumber(%1)").arg(i));
    SetDesignFont(box, "Arial", 9.75);
    for (QLineEdit* t : {calendar, line}) {
        SetDesignFont(t, "Arial", 9.75);
        t->setAlignment(Qt::AlignRight);
        // Every typed calendar or line number recomputes the mark rows' line numbers, except while
        // bFilling is set during loading.
        connect(t, &QLineEdit::textChanged, this, [this] {
            if (bFilling == 0) computeMarkLines();
        });
    }
    chkCallType.push_back(box);
    txtCalNumber.push_back(calendar);
    txtLineNumber.push_back(line);
}

// ---- load ------------------------------------------------------------------------------------

void frmFormat::Form_Load() {
    // bFilling stays 1 until every box holds its loaded text, so the textChanged handlers do not
    // recompute mark lines from half-filled rows.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bFilling = 1;
    Status listed = LoadCallTypeList(m_ds);
    // If the call type list cannot be read, n is 0 and only the two mark rows are built; with 5
    // call types the rows are 0..6, seven in all.
    const int n = listed ? m_ds.nCallTypeCount : 0;
    for (int i = 0; i <= n + 1; ++i) addRow(i);
    // Each id starts as 0, which the two mark rows keep; FillCalendarFormatForm writes the call
    // type ids into row 2 and later rows.
    m_rowCTIDs.assign(std::size_t(n + 2), 0);
    if (listed) FillCalendarFormatForm();

    const GeneralSettings& g = m_ds.generalSettings;
    // A size's combo position is its offset from the first size; store() adds the first size back
    // to get the size.
    for (int size = kPrintFontSizeFirst; size <= kPrintFontSizeLast; ++size) cboCDFontSize->addItem(Plain(size));
    cboCDFontSize->setCurrentIndex(FontSizePosition(g.nPrintFontSize, kPrintFontSizeFirst, kPrintFontSizeLast));
    for (int size = kScreenFontSizeFirst; size <= kScreenFontSizeLast; ++size) cboSSFontSize->addItem(Plain(size));
    cboSSFontSize->setCurrentIndex(FontSizePosition(g.nScreenFontSize, kScreenFontSizeFirst, kScreenFontSizeLast));
    chkPrintCTName->setChecked(g.nPrintCallTypeNames == 1);

    chkCallType[0]->setText("Vacation, no assignment, not available");
    chkCallType[0]->setChecked(g.sPrintVacation == "Y");
    txtCalNumber[0]->setText(Plain(g.nVacationCalendar));
    chkCallType[1]->setText("Request no call");
    chkCallType[1]->setChecked(g.sPrintRequests == "Y");
    txtCalNumber[1]->setText(Plain(g.nRequestCalendar));
    bFilling = 0;
    // One computation after filling gives the mark rows line numbers that match the loaded values.
    computeMarkLines();

    std::vector<ScrollingRow> rows;
    for (std::size_t i = 0; i < chkCallType.size(); ++i)
        rows.push_back({chkCallType[i], txtCalNumber[i], txtLineNumber[i]});
    // The rows go to ScrollingRows in vector order, only after all of them exist.
    m_rows->setRows(std::move(rows));
    m_rows->setLayoutFactor(1);
    // The cursor is restored before the failure report. That report comes after the window is
    // built, so a failed read still leaves the two mark rows usable.
    QApplication::restoreOverrideCursor();
    ReportStoreFailure(m_ctx.questions, "The call types could not be read from the database.", listed, kTitle);
}

void frmFormat::FillCalendarFormatForm() {
    auto formats = LoadCalendarFormatRows(m_ds);
    if (!formats) {
        ReportStoreFailure(m_ctx.questions, "The calendar format could not be read from the database.", formats,
                           kTitle);
        return;
    }
    // Call type k, counted from 1 in the store's arrays, fills row k + 1, after the two mark rows.
    for (int k = 1; k <= m_ds.nCallTypeCount; ++k) {
        const int ctid = m_ds.nCallTypeIDs[k];
        const std::size_t row = std::size_t(k + 1);
        m_rowCTIDs[row] = ctid;
        chkCallType[row]->setText(PlainCaption(QString::fromStdString(m_ds.sCallTypeNames[k])));
        // Rows are matched by call type id; if two stored rows share an id, the first one wins.
        const auto stored = std::find_if(formats->begin(), formats->end(),
                                         [ctid](const CalendarFormatRow& f) { return f.CTID == ctid; });
        // A stored row with no Print value takes the same defaults: call type k = 3 with id 12
        // gives row 4, checked, calendar "1" and line "12".
        if (stored == formats->end() || !stored->Print) {
            // No format row yet: printed on calendar 1, on the line of its identifier.
            chkCallType[row]->setChecked(true);
            txtCalNumber[row]->setText("1");
            txtLineNumber[row]->setText(Plain(ctid));
        } else {
            chkCallType[row]->setChecked(*stored->Print == "Y");
            txtCalNumber[row]->setText(Plain(stored->CalendarNumber));
            txtLineNumber[row]->setText(Plain(stored->LineNumber));
        }
    }
}

// Every call type row counts as a (calendar, line) pair, checked or not; each mark row's line
// number comes from MarkLineNumber on its own calendar number and those pairs.
void frmFormat::computeMarkLines() {
    std::vector<FormatLine> lines;
    for (std::size_t row = 2; row < txtCalNumber.size(); ++row)
        lines.push_back({FormatBoxNumber(txtCalNumber[row]->text()), FormatBoxNumber(txtLineNumber[row]->text())});
    for (std::size_t mark : {std::size_t(0), std::size_t(1)}) {
        // The blocker keeps this setText from firing the textChanged handler that addRow
        // connected, which would call computeMarkLines again from inside itself.
        const QSignalBlocker blocker(txtLineNumber[mark]);
        txtLineNumber[mark]->setText(Plain(MarkLineNumber(FormatBoxNumber(txtCalNumber[mark]->text()), lines)));
        txtLineNumber[mark]->setEnabled(false);
    }
}

// ---- rows ------------------------------------------------------------------------------------

void frmFormat::placeColumns() {
    // Usable width is the frame less the scroll bar and 4 pixels: 504 - 16 - 4 = 484.
    const int width = fraCallType->width() - VScroll1->sizeHint().width() - 4;
    auto place = [width](QWidget* w, Column c, int height) {
        // Only x, width and height change; y stays where ScrollingRows put it, and no column gets
        // narrower than 10 pixels.
        w->setGeometry(int(c.left * width), w->y(), std::max(10, int(c.width * width)), height);
    };
    // Every text box takes the height of the first row's boxes.
    const int textHeight = std::max(txtCalNumber[0]->sizeHint().height(), txtLineNumber[0]->sizeHint().height());
    for (std::size_t i = 0; i < chkCallType.size(); ++i) {
        place(chkCallType[i], kCheckColumn, chkCallType[i]->sizeHint().height());
        place(txtCalNumber[i], kCalendarColumn, textHeight);
        place(txtLineNumber[i], kLineColumn, textHeight);
    }
    // The headings stand over their columns (the heading panel is as wide as the frame).
    const int h = pnlHeadings->height();
    // lblCallWorkType starts past the check indicator plus 8, or past the PRINTED heading if that
    // is wider, so the two headings do not overlap.
    const int indicator = chkCallType[0]->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 8;
    lblPrinted->setGeometry(int(kCheckColumn.left * width) - 4, 0, lblPrinted->sizeHint().width(), h);
    lblCallWorkType->setGeometry(int(kCheckColumn.left * width) + std::max(indicator, lblPrinted->sizeHint().width()),
                                 0, lblCallWorkType->sizeHint().width(), h);
    // A number heading is centred over its column and never narrower than its text.
    auto centre = [width, h](QLabel* heading, Column c) {
        const int w = std::max(int(c.width * width), heading->sizeHint().width());
        // With 484 pixels usable, the calendar column's centre is 0.675*484 = 326, so a heading 80
        // wide spans 286..366.
        heading->setGeometry(int((c.left + c.width / 2) * width) - w / 2, 0, w, h);
    };
    centre(lblCalendarNumber, kCalendarColumn);
    centre(lblLineNumber, kLineColumn);
}

void frmFormat::LayoutFormatCallTypeRows() {
    placeColumns();
    m_rows->layout();
    // The mark rows' line numbers are computed, never typed.
    txtLineNumber[0]->setEnabled(false);
    txtLineNumber[1]->setEnabled(false);
}

void frmFormat::FitFormatCallTypeCaptions() {
    m_rows->fitCaptions();
}

void frmFormat::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Nothing is placed while the window is minimized.
    if (isMinimized()) return;
    // The layout factor is taken from the new window size before the rows are placed and the
    // captions fitted.
    m_rows->setLayoutFactorFor(this);
    LayoutFormatCallTypeRows();
    FitFormatCallTypeCaptions();
}

bool frmFormat::eventFilter(QObject* watched, QEvent* event) {
    // The layouts size the frame and the heading panel, and those sizes can change apart from this
    // window's resizeEvent, so either resize triggers the same placement.
    if ((watched == fraCallType || watched == pnlHeadings) && event->type() == QEvent::Resize && !isMinimized()) {
        LayoutFormatCallTypeRows();
        FitFormatCallTypeCaptions();
    }
    return QWidget::eventFilter(watched, event);
}

// ---- buttons ---------------------------------------------------------------------------------

bool frmFormat::store() {
    GeneralSettings& g = m_ds.generalSettings;
    // SaveCalendarFormatChoices is given m_ds, so the in-memory settings can change with it; this
    // copy puts them back if the store refuses, so memory keeps no unsaved values.
    const GeneralSettings before = g;
    auto printed = [](const QCheckBox* box) { return std::string(box->isChecked() ? "Y" : "N"); };

    // The format rows and the settings are stored together or not at all.
    CalendarFormatChoices choices;
    // Only the call type rows go here, with ids from m_rowCTIDs; the mark rows go into the
    // settings fields below.
    for (std::size_t row = 2; row < chkCallType.size(); ++row)
        choices.rows.push_back({m_rowCTIDs[row], printed(chkCallType[row]), FormatBoxNumber(txtCalNumber[row]->text()),
                                FormatBoxNumber(txtLineNumber[row]->text())});
    // The combo position becomes a size again: with a first size of 8, position 2 stores 10.
    choices.nPrintFontSize = cboCDFontSize->currentIndex() + kPrintFontSizeFirst;
    choices.nScreenFontSize = cboSSFontSize->currentIndex() + kScreenFontSizeFirst;
    choices.sPrintVacation = printed(chkCallType[0]);
    choices.nVacationCalendar = FormatBoxNumber(txtCalNumber[0]->text());
    choices.sPrintRequests = printed(chkCallType[1]);
    choices.nRequestCalendar = FormatBoxNumber(txtCalNumber[1]->text());
    choices.nPrintCallTypeNames = chkPrintCTName->isChecked() ? 1 : 0;
    const Status stored = SaveCalendarFormatChoices(m_ds, choices);
    if (stored) return true;
    g = before;
    ReportStoreFailure(m_ctx.questions, "The calendar format could not be saved.", stored, kTitle);
    return false;
}

void frmFormat::cmdOK_Click() {
    // If the store fails, the window stays open with its entries, so the user can try again or
    // cancel.
    if (store()) close();
}

void frmFormat::cmdCancel_Click() {
    // Closing drops everything on screen, since nothing is written to m_ds before OK.
    close();
}

void frmFormat::keyPressEvent(QKeyEvent* event) {
    // Keys the helper does not take get the normal handling.
    if (!ClickForDialogKey(this, event, cmdOK, cmdCancel)) QWidget::keyPressEvent(event);
}

}  // namespace veltrano
