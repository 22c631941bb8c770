/*
 * The reports window: a column of report buttons, a selection panel shown in their place, and a
 * printer panel. Each report button checks the working month, fills and shows the selection panel
 * and records the chosen report in nReportType (1 daily, 2 weekly, 3 month schedule, 4
 * spreadsheet, 5 HTML). OK hides the panel and dispatches on that number to the print or export
 * requests. While the code sets lists itself, bSuppressEvents keeps the change handlers out. When
 * no printer is selected and working, bPrinterError and sPrinterErrorText stop printing. Each
 * activation rebuilds the year list and the working month from the store.
 */
#include "screens/output/frmPrintSchedule.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "common/BasicMath.h"
#include "common/Clock.h"
#include "common/Questions.h"
#include "common/SettingsStore.h"
#include "reports/ReportContext.h"
#include "reports/listings/IndividualSchedule.h"
#include "reports/listings/ListingRequests.h"
#include "reports/statistics/CallStatistics.h"
#include "screens/output/ReportRequests.h"
#include "screens/widgets/StoreFailure.h"
#include "screens/widgets/WaitPointer.h"
#include "shell/ActivationEvents.h"
#include "shell/Controls.h"
#include "shell/QtFormHost.h"
#include "shell/ResizeControls.h"
#include "shell/ShellContext.h"
#include "store/DataStore.h"
#include "store/schedule/ScheduleRows.h"
#include "store/setup/Calendar.h"
#include "store/setup/Settings.h"

namespace veltrano {
namespace {

constexpr char kTitle[] = "Veltrano";
// The settings section and key that hold the single-document choice, written as "True" or "False".
constexpr char kPrinterOutputSection[] = "Printer output";
constexpr char kSingleDocumentKey[] = "Print as single document";
constexpr char kSingleDocumentWarning[] =
    "If you are printing to a older PDF creator or other image processing on Windows 98 using this option may make "
    "Veltrano appear to hang up as the image processing software works.  When the image processing is complete "
    "Veltrano will again become active.  Any clicks that occurred during the inactive period will be implemented.  "
    "Also, some image processing programs may become overloaded and fail if many pages are printed as a single "
    "document.  The setting makes no difference when printing to paper.";

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A stored setting read as a Boolean: "True" (any case) or a number other than 0; anything else,
// a missing value included, is false.
bool SettingIsTrue(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true") return true;
    if (text.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // The whole text must parse as a number: "1.5" is true, "0" is false, and "12abc" is false
    // because parsing stops before the end.
    return end != text.c_str() && *end == '\0' && v != 0;
}

// Whole numbers as the lists show them: with a leading blank.
QString Numbered(int n) {
    return QString(" %1").arg(n);
}

}  // namespace

frmPrintSchedule::frmPrintSchedule(ShellContext& ctx, ReportContext& reports, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx), m_reports(reports) {
    setObjectName("frmPrintSchedule");
    setWindowTitle("REPORTS");
    SetDesignTag(this, 8910, 11880);
    SetDesignFont(this, "MS Sans Serif", 8.25);
    buildControls();

    // Load.
    WaitPointer wait;
    // Handlers stay silent while the printer list and the week-day list are filled. PrinterSetup
    // clears this flag again near its end.
    bSuppressEvents = 1;
    bPrinterError = false;
    lblYear->setText("YEAR");
    lblMonth->setText("MONTH");
    PrinterSetup();
    {
        // With signals blocked, filling the list and leaving it without a selection trigger no
        // handler.
        const QSignalBlocker blocker(cboStartWeeklyDay);
        for (const std::string& day : m_reports.names.sDayNames) cboStartWeeklyDay->addItem(Q(day));
        cboStartWeeklyDay->setCurrentIndex(-1);
    }
    // Going from -1 to 0 outside the blocker fires currentIndexChanged. PrinterSetup has already
    // cleared bSuppressEvents, so FillWeekRange runs once here.
    cboStartWeeklyDay->setCurrentIndex(0);  // its Click fills the week range
    // Form_Activate runs each time the window is activated, so the year list and the working month
    // are reloaded from the store each time.
    WatchActivation(m_ctx.host, this, [this] { Form_Activate(); });
    // The design size divided by 15 gives 792 by 594 pixels.
    resize(11880 / 15, 8910 / 15);
}

void frmPrintSchedule::buildControls() {
    auto* outer = new QVBoxLayout(this);

    // Month and year.
    auto* top = new QGridLayout;
    lblMonth = named<QLabel>(this, "lblMonth");
    lblYear = named<QLabel>(this, "lblYear");
    cboMonth = named<QComboBox>(this, "cboMonth");
    cboYear = named<QComboBox>(this, "cboYear");
    for (QLabel* l : {lblMonth, lblYear}) {
        SetDesignFont(l, "Arial", 13.5);
        l->setAlignment(Qt::AlignCenter);
    }
    for (QComboBox* c : {cboMonth, cboYear}) SetDesignFont(c, "Arial", 14.25);
    for (const std::string& m : m_reports.names.sMonthNamesUpper) cboMonth->addItem(Q(m));
    // No month is selected until Form_Activate sets the working month.
    cboMonth->setCurrentIndex(-1);
    top->addWidget(lblMonth, 0, 0);
    top->addWidget(lblYear, 0, 1);
    top->addWidget(cboMonth, 1, 0);
    top->addWidget(cboYear, 1, 1);
    outer->addLayout(top);

    lblNonExistant = named<QLabel>(this, "lblNonExistant");
    SetDesignFont(lblNonExistant, "Arial", 9.75);
    lblNonExistant->setAlignment(Qt::AlignCenter);
    lblNonExistant->setWordWrap(true);
    lblNonExistant->setMinimumHeight(40);
    outer->addWidget(lblNonExistant);

    auto* middle = new QHBoxLayout;
    outer->addLayout(middle, 1);

    // The column of report buttons and the selection panel laid over it.
    auto* left = new QGridLayout;
    // The button column and the printer panel share the width 3 to 2.
    middle->addLayout(left, 3);
    fraButtons = named<QWidget>(this, "fraButtons");
    auto* buttons = new QVBoxLayout(fraButtons);
    // Each report button gets the same bold font, a height tied to that font and no auto-default,
    // so Enter does not press it.
    auto button = [this, buttons](const char* name, const char* caption) {
        auto* b = named<QPushButton>(fraButtons, name, caption);
        SetDesignFont(b, "MS Sans Serif", 9.75, true);
        b->setAutoDefault(false);
        HeightFollowsFont(b, 2.0);
        buttons->addWidget(b);
        return b;
    };
    cmdPrintCumStats = button("cmdPrintCumStats", "PRINT CUMULATIVE STATS");
    cmdPrintMonthStats = button("cmdPrintMonthStats", "PRINT MONTH'S STATS");
    cmdPrint = button("cmdPrint", "PRINT MONTH'S SCHEDULE");
    cmdWeeklySchedule = button("cmdWeeklySchedule", "PRINT WEEKLY SCHEDULES");
    cmdPrintDailySchedule = button("cmdPrintDailySchedule", "PRINT DAILY SCHEDULES");
    cmdSpreadsheet = button("cmdSpreadsheet", "CREATE SPREADSHEET FILE");
    cmdCreateHTML = button("cmdCreateHTML", "CREATE HTML FILE");
    left->addWidget(fraButtons, 0, 0);

    fraSelect = named<QFrame>(this, "fraSelect");
    fraSelect->setFrameStyle(QFrame::Box | QFrame::Plain);
    SetDesignFont(fraSelect, "MS Sans Serif", 9.75);
    auto* panel = new QGridLayout(fraSelect);
    chkPeople = named<QCheckBox>(fraSelect, "chkPeople", "List by people");
    chkCallTypes = named<QCheckBox>(fraSelect, "chkCallTypes", "List by call/work types");
    Label2 = named<QLabel>(fraSelect, "Label2", "Day");
    Label3 = named<QLabel>(fraSelect, "Label3", "To Day");
    cboDayWeekFrom = named<QComboBox>(fraSelect, "cboDayWeekFrom");
    cboDayWeekTo = named<QComboBox>(fraSelect, "cboDayWeekTo");
    lblSWeek = named<QLabel>(fraSelect, "lblSWeek", "Weeks start on");
    cboStartWeeklyDay = named<QComboBox>(fraSelect, "cboStartWeeklyDay");
    optY = named<QRadioButton>(fraSelect, "optY", "Days on Y axis");
    optX = named<QRadioButton>(fraSelect, "optX", "Days on X axis");
    chkSingleDocument = named<QCheckBox>(fraSelect, "chkSingleDocument", "Print as single document");
    cmdOK = named<QPushButton>(fraSelect, "cmdOK", "OK");
    cmdCancel = named<QPushButton>(fraSelect, "cmdCancel", "CANCEL");
    for (QPushButton* b : {cmdOK, cmdCancel}) {
        b->setAutoDefault(false);
        HeightFollowsFont(b, 2.0);
    }
    panel->addWidget(chkPeople, 0, 0, 1, 2);
    panel->addWidget(chkCallTypes, 1, 0, 1, 2);
    panel->addWidget(Label2, 2, 0);
    panel->addWidget(Label3, 2, 1);
    panel->addWidget(cboDayWeekFrom, 3, 0);
    panel->addWidget(cboDayWeekTo, 3, 1);
    panel->addWidget(lblSWeek, 4, 0);
    panel->addWidget(cboStartWeeklyDay, 4, 1);
    panel->addWidget(optY, 5, 0);
    panel->addWidget(optX, 5, 1);
    panel->addWidget(chkSingleDocument, 6, 0, 1, 2);
    panel->addWidget(cmdOK, 7, 0);
    panel->addWidget(cmdCancel, 7, 1);
    panel->setRowStretch(8, 1);
    // fraSelect sits in the same grid cell as fraButtons, and showPanel shows one or the other.
    left->addWidget(fraSelect, 0, 0, Qt::AlignTop);
    fraSelect->hide();
    // The week-start and axis controls stay hidden until the weekly or export buttons show them.
    for (QWidget* w : std::initializer_list<QWidget*>{lblSWeek, cboStartWeeklyDay, optY, optX}) w->hide();
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape acts only while the selection panel is up, and then works like CANCEL.
    connect(esc, &QShortcut::activated, this, [this] {
        if (fraSelect->isVisible()) cmdCancel_Click();
    });

    // The printer panel.
    auto* right = new QVBoxLayout;
    middle->addLayout(right, 2);
    Label4 = named<QLabel>(this, "Label4", "PRINTER");
    cboPrinter = named<QComboBox>(this, "cboPrinter");
    Frame1 = named<QGroupBox>(this, "Frame1", "Printer Orientation");
    auto* orientation = new QVBoxLayout(Frame1);
    optPortrait = named<QRadioButton>(Frame1, "optPortrait", "Portrait");
    optLandscape = named<QRadioButton>(Frame1, "optLandscape", "Landscape");
    orientation->addWidget(optPortrait);
    orientation->addWidget(optLandscape);
    Label1 = named<QLabel>(this, "Label1", "PRINTER FONT");
    cboFont = named<QComboBox>(this, "cboFont");
    for (QLabel* l : {Label4, Label1}) SetDesignFont(l, "MS Sans Serif", 9.75, true);
    right->addWidget(Label4);
    right->addWidget(cboPrinter);
    right->addSpacing(12);
    right->addWidget(Frame1);
    right->addSpacing(12);
    right->addWidget(Label1);
    right->addWidget(cboFont);
    right->addStretch(1);
    cmdExit = named<QPushButton>(this, "cmdExit", "CLOSE");
    SetDesignFont(cmdExit, "MS Sans Serif", 9.75, true);
    cmdExit->setAutoDefault(false);
    HeightFollowsFont(cmdExit, 2.0);
    right->addWidget(cmdExit);

    // Both lists feed monthOrYearClick, which ignores changes made while bSuppressEvents is set.
    connect(cboMonth, &QComboBox::currentIndexChanged, this, [this] { monthOrYearClick(true); });
    connect(cboYear, &QComboBox::currentIndexChanged, this, [this] { monthOrYearClick(false); });
    connect(cboStartWeeklyDay, &QComboBox::currentIndexChanged, this, [this] {
        if (!bSuppressEvents) FillWeekRange();
    });
    // The two list options can never both be clear: unticking one ticks the other. In the month
    // schedule panel this is how clearing "Print individual schedules" ticks "Print calendar".
    connect(chkPeople, &QCheckBox::toggled, this, [this](bool ticked) {
        if (!ticked) chkCallTypes->setChecked(true);
    });
    connect(chkCallTypes, &QCheckBox::toggled, this, [this](bool ticked) {
        if (!ticked) chkPeople->setChecked(true);
    });
    // Keeps the range ordered: choosing From past To moves To up to match.
    connect(cboDayWeekFrom, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i > cboDayWeekTo->currentIndex()) cboDayWeekTo->setCurrentIndex(i);
    });
    connect(cboDayWeekTo, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The i >= 0 guard stops a cleared To list (-1) from dragging From to -1.
        if (i >= 0 && i < cboDayWeekFrom->currentIndex()) cboDayWeekFrom->setCurrentIndex(i);
    });
    connect(cmdPrintDailySchedule, &QPushButton::clicked, this, &frmPrintSchedule::cmdPrintDailySchedule_Click);
    connect(cmdWeeklySchedule, &QPushButton::clicked, this, &frmPrintSchedule::cmdWeeklySchedule_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPrintSchedule::cmdPrint_Click);
    connect(cmdSpreadsheet, &QPushButton::clicked, this, &frmPrintSchedule::cmdSpreadsheet_Click);
    connect(cmdCreateHTML, &QPushButton::clicked, this, &frmPrintSchedule::cmdCreateHTML_Click);
    connect(cmdPrintCumStats, &QPushButton::clicked, this, &frmPrintSchedule::cmdPrintCumStats_Click);
    connect(cmdPrintMonthStats, &QPushButton::clicked, this, &frmPrintSchedule::cmdPrintMonthStats_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmPrintSchedule::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPrintSchedule::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
    connect(cboPrinter, &QComboBox::currentIndexChanged, this, &frmPrintSchedule::cboPrinter_Click);
    connect(cboFont, &QComboBox::currentIndexChanged, this, &frmPrintSchedule::cboFont_Click);
    // toggled fires for the button that turns off as well. orientationClick ignores that one
    // through its isChecked test.
    connect(optPortrait, &QRadioButton::toggled, this, [this] { orientationClick(optPortrait, 1); });
    connect(optLandscape, &QRadioButton::toggled, this, [this] { orientationClick(optLandscape, 2); });
    connect(chkSingleDocument, &QCheckBox::toggled, this, &frmPrintSchedule::chkSingleDocument_Click);
}

// ---- printer panel -------------------------------------------------------------------------------

void frmPrintSchedule::PrinterSetup() {
    Printer& p = m_reports.print.printer;
    int n = 0;
    // A failed device count records the error text and leaves n at 0, so the printer lists stay
    // empty.
    if (auto count = p.deviceCount()) {
        n = std::max(0, *count);
    } else {
        bPrinterError = true;
        sPrinterErrorText = count.error().text;
        p.clearError();
    }
    // The arrays are filled from index 0 with only the printers that were added, so index k
    // matches combo row k.
    sPrinterNames.assign(static_cast<std::size_t>(n) + 1, {});
    nPrinterOrientations.assign(static_cast<std::size_t>(n) + 1, 1);
    sPrinterFonts.assign(static_cast<std::size_t>(n) + 1, {});
    std::string current;
    if (!bPrinterError) {
        if (n == 0) {
            bPrinterError = true;
            sPrinterErrorText = "No printers found";
        } else {
            current = p.currentDeviceName();
        }
    }
    if (!bPrinterError) {
        std::size_t k = 0;
        int found = -1;
        for (int i = 0; i < n; ++i) {
            auto name = p.deviceName(i);
            if (!name) p.clearError();
            auto orientation = p.deviceOrientation(i);
            if (!orientation) p.clearError();
            auto font = p.deviceFontName(i);
            if (!font) p.clearError();
            // A printer is skipped when its name, orientation or font cannot be read, so the combo
            // row numbers differ from device indices.
            if (!name || !orientation || !font) continue;
            cboPrinter->addItem(Q(*name));
            sPrinterNames[k] = *name;
            nPrinterOrientations[k] = static_cast<int>(*orientation);
            sPrinterFonts[k] = *font;
            // Only the first printer whose name matches the current device is chosen.
            if (*name == current && found < 0) found = static_cast<int>(k);
            ++k;
        }
        // The first addItem makes row 0 current (suppressed, so cboPrinter_Click stays out), and
        // this call replaces it with the match, or -1 when none matched.
        cboPrinter->setCurrentIndex(found);
        const int selected = cboPrinter->currentIndex();
        if (selected >= 0) {
            // Orientation code 2 checks Landscape; any other code checks Portrait, the same
            // mapping that setOrientation uses below.
            if (nPrinterOrientations[static_cast<std::size_t>(selected)] == 2)
                optLandscape->setChecked(true);
            else
                optPortrait->setChecked(true);
        }
    }
    if (bPrinterError) {
        for (QWidget* w : std::initializer_list<QWidget*>{cboFont, cboPrinter, optLandscape, optPortrait})
            w->setEnabled(false);
    }
    // A missing setting reads as "" and so as false. The checkbox is set while bSuppressEvents is
    // still 1, so no warning appears.
    bSingleDocument = SettingIsTrue(m_ctx.settings.get(kPrinterOutputSection, kSingleDocumentKey, ""));
    chkSingleDocument->setChecked(bSingleDocument);
    bSuppressEvents = 0;
    // When no printer row is selected, printing is blocked with "Printer not set", unless an
    // earlier error text is already there.
    if (cboPrinter->currentIndex() < 0) {
        bPrinterError = true;
        if (sPrinterErrorText.empty()) sPrinterErrorText = "Printer not set";
        for (QWidget* w : std::initializer_list<QWidget*>{cboFont, optLandscape, optPortrait}) w->setEnabled(false);
    } else {
        FillPrinterFonts();
    }
}

void frmPrintSchedule::FillPrinterFonts() {
    Printer& p = m_reports.print.printer;
    PrintContext& pc = m_reports.print;
    {
        // Clearing under a blocker keeps cboFont_Click from applying an empty choice.
        const QSignalBlocker blocker(cboFont);
        cboFont->clear();
    }
    auto count = p.fontCount();
    // When the printer cannot count its fonts, only its current font is offered. The move from -1
    // to 0 happens outside the blocker, so cboFont_Click can apply it unless events are
    // suppressed.
    if (!count) {
        p.clearError();
        auto own = p.fontName();
        if (own) {
            {
                const QSignalBlocker blocker(cboFont);
                cboFont->addItem(Q(*own));
                cboFont->setCurrentIndex(-1);
            }
            cboFont->setCurrentIndex(0);
        }
        p.clearError();
        return;
    }
    const int selected = cboPrinter->currentIndex();
    const std::string own =
        selected >= 0 && selected < static_cast<int>(sPrinterFonts.size()) ? sPrinterFonts[static_cast<std::size_t>(selected)]
                                                                            : std::string();
    // The saved font defaults to the selected printer's own font when no font has been saved.
    const std::string saved = m_ctx.settings.get(kFontsSection, kSchedulePrinterFontKey, own);
    {
        const QSignalBlocker blocker(cboFont);
        for (int i = 0; i < *count; ++i) {
            auto name = p.fontNameAt(i);
            if (!name) {
                p.clearError();
                break;
            }
            cboFont->addItem(Q(*name));
        }
        // No font appears chosen until one of the names below is found in the list.
        cboFont->setCurrentIndex(-1);
    }
    // The saved font is tried first, then the printer's own font. The first exact, case-sensitive
    // match is selected and recorded; when neither is found the list stays at -1 and
    // sPrinterFontName keeps its old value.
    for (const std::string& wanted : {saved, own}) {
        const int at = cboFont->findText(Q(wanted), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (at >= 0) {
            cboFont->setCurrentIndex(at);
            pc.sPrinterFontName = wanted;
            return;
        }
    }
}

void frmPrintSchedule::cboPrinter_Click() {
    if (bSuppressEvents) return;
    const int selected = cboPrinter->currentIndex();
    // The combo row indexes sPrinterNames, which was filled in the same order by PrinterSetup.
    if (selected < 0 || selected >= static_cast<int>(sPrinterNames.size())) return;
    Printer& p = m_reports.print.printer;
    const std::string& wanted = sPrinterNames[static_cast<std::size_t>(selected)];
    auto count = p.deviceCount();
    if (!count) p.clearError();
    // The devices are scanned again to find the one with the chosen name, and the scan stops at
    // the first match. If no name matches, bPrinterError keeps its earlier value.
    for (int i = 0; count && i < *count; ++i) {
        auto name = p.deviceName(i);
        if (!name) {
            // An unreadable name marks an error but the scan continues, and a later match that
            // selects cleanly clears the error again.
            bPrinterError = true;
            sPrinterErrorText = name.error().text;
            p.clearError();
            continue;
        }
        if (*name != wanted) continue;
        if (p.selectDevice(wanted)) {
            bPrinterError = false;
            sPrinterErrorText.clear();
        } else {
            bPrinterError = true;
            sPrinterErrorText = p.error().text;
            p.clearError();
        }
        break;
    }
    if (bPrinterError) return;
    for (QWidget* w : std::initializer_list<QWidget*>{cboFont, optLandscape, optPortrait}) w->setEnabled(true);
    sPrinterErrorText.clear();
    // Suppressed so that refilling the fonts and checking the orientation button below do not run
    // their own handlers.
    bSuppressEvents = 1;
    FillPrinterFonts();
    // Applies the orientation recorded for this printer row by PrinterSetup, and shows it on the
    // radio buttons.
    const int orientation = nPrinterOrientations[static_cast<std::size_t>(selected)];
    if (!p.setOrientation(orientation == 2 ? PageOrientation::Landscape : PageOrientation::Portrait)) {
        const std::string description = p.error().text;
        p.clearError();
        m_ctx.questions.message("Printer error - " + description, kTitle);
    }
    (orientation == 2 ? optLandscape : optPortrait)->setChecked(true);
    bSuppressEvents = 0;
}

void frmPrintSchedule::cboFont_Click() {
    const int selected = cboFont->currentIndex();
    // Skips an empty choice, changes made by the code itself, and any change while no printer
    // works.
    if (selected < 0 || bSuppressEvents || bPrinterError) return;
    Printer& p = m_reports.print.printer;
    const std::string font = cboFont->currentText().toStdString();
    // The print context takes the name before the printer is asked to use it. The setting is saved
    // only when setFontName succeeds.
    m_reports.print.sPrinterFontName = font;
    if (!p.setFontName(font)) {
        const std::string description = p.error().text;
        p.clearError();
        m_ctx.questions.message("Printer error - " + description, kTitle);
        return;
    }
    (void)m_ctx.settings.set(kFontsSection, kSchedulePrinterFontKey, font);
}

void frmPrintSchedule::orientationClick(QRadioButton* option, int orientation) {
    // Only the button that became checked acts, and nothing is done while events are suppressed or
    // no printer works.
    if (bSuppressEvents || bPrinterError || !option->isChecked()) return;
    Printer& p = m_reports.print.printer;
    if (!p.setOrientation(orientation == 2 ? PageOrientation::Landscape : PageOrientation::Portrait)) {
        const std::string description = p.error().text;
        p.clearError();
        m_ctx.questions.message("Printer error - " + description, kTitle);
    }
    // The font list is refilled after the orientation change, with handlers suppressed.
    bSuppressEvents = 1;
    FillPrinterFonts();
    bSuppressEvents = 0;
}

void frmPrintSchedule::chkSingleDocument_Click(bool ticked) {
    if (bSuppressEvents) return;
    // The warning appears only when the option is ticked, not when it is cleared.
    if (ticked) m_ctx.questions.message(kSingleDocumentWarning, "Veltrano Warning!");
    bSingleDocument = ticked;
    (void)m_ctx.settings.set(kPrinterOutputSection, kSingleDocumentKey, ticked ? "True" : "False");
}

// ---- activation and the month ------------------------------------------------------------------

void frmPrintSchedule::Form_Activate() {
    // The wait pointer covers the whole activation, including the returns on database errors.
    WaitPointer wait;
    DataStore& ds = m_ctx.store;
    showStatus("");
    // The first year with a schedule is the start of the year list.
    auto first = GetFirstScheduleYear(ds.dbMain, -1, m_ctx.clock);
    if (!first)
        return databaseError(StoreFailureText("The schedules could not be read from the database.", first.error()));
    // This moves the store's working year and month to those of the last schedule.
    if (Status s = SetMonthToLastSchedule(ds, -1, m_ctx.clock); !s)
        return databaseError(StoreFailureText("The month of the last schedule could not be found.", s.error()));
    bSuppressEvents = 1;
    // Years run from the first schedule year to five after the working year. For example, first
    // 2005 and working 2010 list 2005..2015, with 2010 at index 5.
    const int last = ds.nWorkYear + 5;
    cboYear->clear();
    for (int year = *first; year <= last; ++year) cboYear->addItem(Numbered(year));
    // When the working year is before the first listed year, no year is selected.
    cboYear->setCurrentIndex(ds.nWorkYear >= *first ? ds.nWorkYear - *first : -1);
    cboMonth->setCurrentIndex(ds.nWorkMonth - 1);
    bSuppressEvents = 0;
    // The calendar is built for the working month that SetMonthToLastSchedule chose.
    MakeMonthCalendar(ds);
    chkCallTypes->setChecked(true);
    chkPeople->setChecked(true);
    auto axis = GetSpreadsheetOrientation(ds);
    if (!axis)
        return databaseError(
            StoreFailureText("The spreadsheet layout could not be read from the database.", axis.error()));
    sSpreadsheetAxis = *axis;
    // The axis is lower-cased, so "Y" checks optY; any text other than "y" checks optX.
    std::transform(sSpreadsheetAxis.begin(), sSpreadsheetAxis.end(), sSpreadsheetAxis.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    (sSpreadsheetAxis == "y" ? optY : optX)->setChecked(true);
    auto start = GetWeekStartDay(ds);
    if (!start)
        return databaseError(
            StoreFailureText("The first day of the week could not be read from the database.", start.error()));
    // A stored start day outside 1..7 becomes 1. This value is what the weekly panel selects
    // first.
    nWeekStartDay = NormalWeekStartDay(*start);
}

void frmPrintSchedule::monthOrYearClick(bool month) {
    DataStore& ds = m_ctx.store;
    if (!bSuppressEvents) {
        if (month) {
            // Combo index 0 is month 1; a cleared list (-1) leaves the month unchanged.
            if (cboMonth->currentIndex() >= 0) ds.nWorkMonth = cboMonth->currentIndex() + 1;
        } else if (cboYear->currentIndex() >= 0) {
            ds.nWorkYear = selectedYear();
        }
        MakeMonthCalendar(ds);
        // In the HTML panel the "Starting" caption follows the newly chosen month.
        if (nReportType == 5)
            Label3->setText(Q("Starting " + m_reports.names.sMonthNames.at(static_cast<std::size_t>(ds.nWorkMonth - 1)) +
                              " " + std::to_string(ds.nWorkYear)));
    }
    // The status line is cleared even for changes made while events are suppressed.
    showStatus("");
}

int frmPrintSchedule::selectedYear() const {
    // The year is read from the item text, since the list starts at the first schedule year rather
    // than at a fixed year.
    return ValInt(cboYear->currentText().toStdString());
}

void frmPrintSchedule::FillWeekRange() {
    DataStore& ds = m_ctx.store;
    MakeMonthCalendar(ds);
    // Combo index 0..6 becomes weekday 1..7, and no selection (-1) counts as 1.
    const int s = std::max(cboStartWeeklyDay->currentIndex(), 0) + 1;
    const WeekRange range = ComputeWeekRange(ds.monthGeometry.nFirstWeekday, ds.monthGeometry.nDaysInMonth, s);
    // The date week 1 starts: the serial date of the 1st plus the offset, which is 0 or less.
    dtFirstWeekStart = FromSerial(ToSerial(ds.nWorkYear, ds.nWorkMonth, 1) + range.offset);
    // One entry per week, with the last week selected as the end of the range.
    fillRangeNumbers(range.weeks, true);
}

void frmPrintSchedule::fillRangeNumbers(int count, bool selectLast) {
    {
        const QSignalBlocker from(cboDayWeekFrom);
        const QSignalBlocker to(cboDayWeekTo);
        cboDayWeekFrom->clear();
        cboDayWeekTo->clear();
        for (int i = 1; i <= count; ++i) {
            cboDayWeekFrom->addItem(Numbered(i));
            cboDayWeekTo->addItem(Numbered(i));
        }
        // With a count of 0 both lists are left with no selection.
        cboDayWeekFrom->setCurrentIndex(count > 0 ? 0 : -1);
        // With selectLast false the To list keeps no selection; the HTML panel uses only From.
        cboDayWeekTo->setCurrentIndex(selectLast ? count - 1 : -1);
    }
}

std::string frmPrintSchedule::monthYearUpper() const {
    const DataStore& ds = m_ctx.store;
    // at() throws when nWorkMonth is outside 1..12.
    return m_reports.names.sMonthNamesUpper.at(static_cast<std::size_t>(ds.nWorkMonth - 1)) + ", " +
           std::to_string(ds.nWorkYear);
}

void frmPrintSchedule::showStatus(const std::string& text, const std::string& why) {
    lblNonExistant->setText(Q(text));
    // The status line keeps its short message; why a file failed (a full disk) is one hover away.
    SetToolTipText(lblNonExistant, Q(why));
}

void frmPrintSchedule::noScheduleNotice() {
    showStatus("NO SCHEDULE EXISTS FOR " + monthYearUpper());
}

void frmPrintSchedule::preScheduleNotice() {
    showStatus("ONLY PRE-SCHEDULE EXISTS FOR  " + monthYearUpper());
}

bool frmPrintSchedule::monthHasSchedule(bool& hasSchedule) {
    // Reports false only on a read error, after showing the error box. hasSchedule is written only
    // on success.
    auto has = WorkingMonthHasSchedule(m_reports);
    if (!has) {
        databaseError(StoreFailureText("The schedules could not be read from the database.", has.error()));
        return false;
    }
    hasSchedule = *has;
    return true;
}

void frmPrintSchedule::printerErrorBox() {
    m_ctx.questions.message("Printer Error '" + sPrinterErrorText + "'", kTitle);
}

void frmPrintSchedule::databaseError(const std::string& text) {
    m_ctx.questions.message(text, kTitle, Questions::OkOnly, Questions::Critical);
}

void frmPrintSchedule::showPanel(bool shown) {
    // The buttons and the selection panel share one place, so exactly one of them is visible.
    fraButtons->setVisible(!shown);
    fraSelect->setVisible(shown);
}

void frmPrintSchedule::setMonthListsEnabled(bool enabled) {
    cboMonth->setEnabled(enabled);
    cboYear->setEnabled(enabled);
}

// ---- the report buttons ------------------------------------------------------------------------

void frmPrintSchedule::cmdPrintDailySchedule_Click() {
    showStatus("");
    bool has = false;
    if (!monthHasSchedule(has)) return;
    if (!has) return noScheduleNotice();
    showPanel(true);
    // The calendar is rebuilt so nDaysInMonth below is that of the working month.
    MakeMonthCalendar(m_ctx.store);
    Label2->setText("Day");
    Label3->setText("To day");
    chkPeople->setText("List by people");
    chkCallTypes->setEnabled(true);
    chkCallTypes->setText("List by call/work types");
    chkCallTypes->setChecked(true);
    // One entry per day, for example 1..30 for a 30-day month, with the whole month selected.
    fillRangeNumbers(m_ctx.store.monthGeometry.nDaysInMonth, true);
    // The month lists are locked while the panel is up, so the month cannot change under the
    // chosen range. OK and CANCEL unlock them.
    setMonthListsEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{cboDayWeekFrom, cboDayWeekTo, Label2, Label3}) {
        w->show();
        w->setEnabled(true);
    }
    nReportType = 1;
}

void frmPrintSchedule::cmdWeeklySchedule_Click() {
    showStatus("");
    bool has = false;
    if (!monthHasSchedule(has)) return;
    if (!has) return noScheduleNotice();
    showPanel(true);
    Label2->setText("Week");
    Label3->setText("To week");
    chkPeople->setText("List by people");
    chkCallTypes->setEnabled(true);
    chkCallTypes->setText("List by call/work types");
    chkCallTypes->setChecked(true);
    setMonthListsEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{cboDayWeekFrom, cboDayWeekTo, cboStartWeeklyDay}) {
        w->show();
        w->setEnabled(true);
    }
    // Suppressed so that setting the start day does not fill the range; FillWeekRange then runs
    // once below.
    bSuppressEvents = 1;
    // The stored start day (1..7) becomes its combo index (0..6).
    cboStartWeeklyDay->setCurrentIndex(NormalWeekStartDay(nWeekStartDay) - 1);
    bSuppressEvents = 0;
    FillWeekRange();
    lblSWeek->show();
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, Label3}) {
        w->show();
        w->setEnabled(true);
    }
    nReportType = 2;
}

void frmPrintSchedule::cmdPrint_Click() {
    DataStore& ds = m_ctx.store;
    showStatus("");
    bool has = false;
    // Only a database error stops this button. Without a schedule the panel still opens, for the
    // calendar only.
    if (!monthHasSchedule(has)) return;
    showPanel(true);
    MakeMonthCalendar(ds);
    Label2->setText("Person");
    Label3->setText("To person");
    chkPeople->setText("Print calendar");
    chkCallTypes->setText("Print individual schedules");
    if (!has) {
        chkCallTypes->setChecked(false);  // ticks chkPeople
        // Individual schedules cannot be chosen when only a pre-schedule exists.
        chkCallTypes->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{cboDayWeekFrom, cboDayWeekTo, Label2, Label3}) {
            w->show();
            w->setEnabled(false);
        }
        setMonthListsEnabled(false);
        chkSingleDocument->hide();
        nReportType = 3;
        preScheduleNotice();
        return;
    }
    chkCallTypes->setEnabled(true);
    chkCallTypes->setChecked(false);  // ticks chkPeople
    {
        const QSignalBlocker from(cboDayWeekFrom);
        const QSignalBlocker to(cboDayWeekTo);
        cboDayWeekFrom->clear();
        cboDayWeekTo->clear();
    }
    // A failed read is reported, but the panel is still filled from whatever the grid holds.
    if (Status s = LoadPeopleScheduledInMonth(ds, m_grids, ds.nWorkYear, ds.nWorkMonth); !s)
        databaseError(
            StoreFailureText("The people scheduled in the month could not be read from the database.", s.error()));
    // Row 0, column 0 of sStatPeople holds the count, and rows 1..n hold the names listed below.
    const int n = m_grids.sStatPeople.inBounds(0, 0) ? GridCount(m_grids.sStatPeople(0, 0)) : 0;
    {
        const QSignalBlocker from(cboDayWeekFrom);
        const QSignalBlocker to(cboDayWeekTo);
        for (int r = 1; r <= n; ++r) {
            const QString name = m_grids.sStatPeople.inBounds(r, 0) ? Q(m_grids.sStatPeople(r, 0)) : QString();
            cboDayWeekFrom->addItem(name);
            cboDayWeekTo->addItem(name);
        }
        cboDayWeekFrom->setCurrentIndex(n > 0 ? 0 : -1);
        // The whole list of people is selected; with nobody the index is -1.
        cboDayWeekTo->setCurrentIndex(n - 1);
    }
    setMonthListsEnabled(false);
    const bool anyone = n > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{cboDayWeekFrom, cboDayWeekTo, Label2, Label3}) {
        w->show();
        w->setEnabled(anyone);
    }
    // Nobody took part in the month: only the calendar can be printed.
    if (!anyone) chkCallTypes->setEnabled(false);
    // The single-document option applies only to printing, so it is shown here and hidden by the
    // export buttons.
    chkSingleDocument->show();
    nReportType = 3;
}

void frmPrintSchedule::cmdSpreadsheet_Click() {
    showStatus("");
    chkSingleDocument->hide();
    showPanel(true);
    chkPeople->setText("List by people");
    chkCallTypes->setEnabled(true);
    chkCallTypes->setText("List by call/work types");
    chkCallTypes->setChecked(true);
    chkPeople->setChecked(true);
    // A spreadsheet holds one month, so no range is offered.
    for (QWidget* w : std::initializer_list<QWidget*>{cboDayWeekFrom, cboDayWeekTo, Label2, Label3}) w->hide();
    Label2->setText("Number of months to output");
    optX->show();
    optY->show();
    nReportType = 4;
    bool has = false;
    // The panel is already open; a month without a schedule only adds the notice and the export is
    // still allowed.
    if (!monthHasSchedule(has)) return;
    if (!has) preScheduleNotice();
}

void frmPrintSchedule::cmdCreateHTML_Click() {
    const DataStore& ds = m_ctx.store;
    showStatus("");
    chkSingleDocument->hide();
    showPanel(true);
    chkPeople->setText("List by people");
    chkCallTypes->setEnabled(true);
    chkCallTypes->setText("List by call/work types");
    chkCallTypes->setChecked(true);
    chkPeople->setChecked(true);
    cboDayWeekTo->hide();
    // From chooses the number of months, 1..24, and To is not used.
    fillRangeNumbers(24, false);
    cboDayWeekFrom->show();
    cboDayWeekFrom->setEnabled(true);
    Label2->setText("Number of months to output");
    // This caption names the first month of the range; monthOrYearClick updates it while
    // nReportType is 5.
    Label3->setText(Q("Starting " + m_reports.names.sMonthNames.at(static_cast<std::size_t>(ds.nWorkMonth - 1)) + " " +
                      std::to_string(ds.nWorkYear)));
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, Label3}) {
        w->show();
        w->setEnabled(true);
    }
    optX->show();
    optY->show();
    nReportType = 5;
    bool has = false;
    if (!monthHasSchedule(has)) return;
    if (!has) preScheduleNotice();
}

void frmPrintSchedule::cmdPrintCumStats_Click() {
    // Cumulative statistics cover every schedule, so only the printer is checked, not the working
    // month.
    if (bPrinterError) return printerErrorBox();
    Status s;
    {
        WaitPointer wait;
        showStatus("");
        s = PrintCumulativeStatisticsKeepingMonth(m_reports);
    }
    if (!s) databaseError(StoreFailureText("The cumulative statistics could not be printed.", s.error()));
}

void frmPrintSchedule::cmdPrintMonthStats_Click() {
    if (bPrinterError) return printerErrorBox();
    showStatus("");
    bool has = false;
    if (!monthHasSchedule(has)) return;
    if (!has) return noScheduleNotice();
    // A Result<bool>, so a failed print is shown like a database error below.
    Result<bool> printed = false;
    {
        WaitPointer wait;
        printed = PrintAllMonthStatistics(m_reports);
    }
    if (!printed) databaseError(StoreFailureText("The monthly statistics could not be printed.", printed.error()));
}

void frmPrintSchedule::cmdCancel_Click() {
    // Hides the week-start and axis controls that only some panels showed, and restores the
    // single-document option for the next panel.
    for (QWidget* w : std::initializer_list<QWidget*>{lblSWeek, cboStartWeeklyDay, optX, optY}) w->hide();
    chkSingleDocument->show();
    showPanel(false);
    setMonthListsEnabled(true);
}

void frmPrintSchedule::cmdOK_Click() {
    WaitPointer wait;
    // The panel is closed and the month lists unlocked before the job runs.
    for (QWidget* w : std::initializer_list<QWidget*>{optX, optY, lblSWeek, cboStartWeeklyDay}) w->hide();
    cmdExit->setFocus();
    chkSingleDocument->show();
    showPanel(false);
    setMonthListsEnabled(true);
    // Repaints so that the closed panel is drawn before a long print or export.
    repaint();
    // Types 1..3 print and need a working printer; types 4 and 5 write files and do not. Any other
    // value does nothing.
    if (nReportType >= 1 && nReportType <= 3) {
        if (bPrinterError) return printerErrorBox();
        runPrintRequest();
    } else if (nReportType == 4 || nReportType == 5) {
        runExport();
    }
}

void frmPrintSchedule::runPrintRequest() {
    const bool byPeople = chkPeople->isChecked();
    const bool byType = chkCallTypes->isChecked();
    const int first = cboDayWeekFrom->currentIndex();
    const int last = cboDayWeekTo->currentIndex();
    Status s;
    if (nReportType == 1) {
        // List indices become day numbers 1-based, for example indices 0..29 become days 1..30.
        s = PrintDailySchedules(m_reports, m_grids, first + 1, last + 1, byPeople, byType, bSingleDocument);
    } else if (nReportType == 2) {
        const int start = std::max(cboStartWeeklyDay->currentIndex(), 0) + 1;
        // The weekly print takes the 0-based week indices with the start day chosen in the panel;
        // nWeekStartDay is passed alongside it.
        s = PrintWeeklySchedules(m_reports, m_grids, start, first, last, byPeople, byType, bSingleDocument,
                                 nWeekStartDay);
    } else {
        // Individual schedules print only while their option is enabled, so a ticked but disabled
        // box (nobody scheduled) counts as not ticked.
        s = PrintMonthSchedule(m_reports, m_grids, byPeople, byType && chkCallTypes->isEnabled(), first + 1, last + 1,
                               bSingleDocument);
    }
    if (!s) databaseError(StoreFailureText("The schedules could not be printed.", s.error()));
}

void frmPrintSchedule::runExport() {
    ExportPlan plan;
    plan.html = nReportType == 5;
    plan.byCallTypes = chkCallTypes->isChecked();
    plan.byPeople = chkPeople->isChecked();
    plan.daysOnY = optY->isChecked();
    // The year comes from the item text and the month from the combo index plus 1.
    plan.listYear = selectedYear();
    plan.listMonth = cboMonth->currentIndex() + 1;
    // For a spreadsheet this count is ignored, since RunExportRequest uses 1 month when html is
    // false.
    plan.monthCount = cboDayWeekFrom->currentIndex() + 1;
    showStatus("");
    // sSpreadsheetAxis is updated in place when a different axis is stored.
    auto result = RunExportRequest(m_reports, plan, sSpreadsheetAxis);
    if (!result) return databaseError(StoreFailureText("The schedules could not be exported.", result.error()));
    // The status line shows the short outcome, and the last failure reason is shown as its
    // tooltip.
    showStatus(result->sStatusText, result->sFailureReason);
}

}  // namespace veltrano
