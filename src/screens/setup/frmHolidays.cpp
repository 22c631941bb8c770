/*
 * Edits the holiday rules held in the data store. Rules whose year is 0 are recurring and appear
 * as a scrolling column of check box and edit button rows; dated rules fill a list with one active
 * check box. The index vectors map each displayed entry back to its row in the store's parallel
 * arrays. The six definition lists are driven by an m_lists state that SelectHolidayList updates
 * and showLists displays. Active flags are written straight into the store's rules, and SAVE
 * stores those flags with the definition and the weekend options. Closing puts back the snapshot
 * taken at load or at the last successful save, so anything unsaved is dropped.
 */
#include "screens/setup/frmHolidays.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Clock.h"
#include "common/NumberText.h"
#include "common/Questions.h"
#include "screens/widgets/DialogKeys.h"
#include "screens/widgets/StoreFailure.h"
#include "shell/Controls.h"
#include "shell/ResizeControls.h"
#include "shell/ShellContext.h"
#include "store/DataStore.h"
#include "store/setup/Settings.h"
#include "store/setup/SetupActions.h"

namespace veltrano {
namespace {

// Caption of the store-failure messages shown by SAVE.
constexpr char kTitle[] = "Veltrano";
// Month list entries; position 0 is January, with no NOT APPLICABLE entry, so the list always
// holds 12 entries.
constexpr const char* kMonthNames[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                       "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// Follow a leading NOT APPLICABLE entry in the day-of-week list, so Sunday sits at position 1 and
// the list holds 8 entries.
constexpr const char* kDayNames[] = {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};
// Nine entries: the counts from the end of the month come first, NOT APPLICABLE sits at position
// 4, and the counts from the start follow it.
constexpr const char* kOccurrences[] = {"FOURTH TO LAST", "THIRD TO LAST", "SECOND TO LAST", "LAST",  "NOT APPLICABLE",
                                        "FIRST",          "SECOND",        "THIRD",          "FOURTH"};
// Seven offsets with no offset in the middle, at position 3.
constexpr const char* kOffsets[] = {"-3 DAYS", "-2 DAYS", "-1 DAY", "0 DAYS", "+1 DAYS", "+2 DAYS", "+3 DAYS"};
// Heads the year, day-of-month and day-of-week lists at position 0, so in the day list position d
// is day d.
constexpr char kNotApplicable[] = "NOT APPLICABLE";

// List entries and the extra-year comparison in showLists both use this formatting, so their texts
// match.
QString Plain(int n) {
    return QString::fromStdString(PlainNum(n));
}

// Sets the flag to 1 for its own lifetime and then puts back the value it found. A nested Busy,
// such as ListHolidays inside Form_Load, therefore leaves the flag at 1 until the outer one ends.
// The handlers return early while the flag is 1, so a check box or list set from code writes
// nothing into the rules.
class Busy {
public:
    explicit Busy(int& flag) : m_flag(flag), m_before(flag) { m_flag = 1; }
    ~Busy() { m_flag = m_before; }
    // Copying is deleted so each guard restores the flag exactly once.
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    int& m_flag;
    int m_before;
};

}  // namespace

// The controls must exist before Form_Load fills the lists and shows the rules.
frmHolidays::frmHolidays(ShellContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx), m_ds(ctx.store) {
    setObjectName("frmHolidays");
    setWindowTitle("HOLIDAYS");
    SetDesignTag(this, 11520, 15360);
    SetDesignFont(this, "Arial", 9.75);
    buildControls();
    Form_Load();
}

// ---- building ----------------------------------------------------------------------------------

void frmHolidays::buildControls() {
    // Frames and labels use the bold design font; buttons and lists use the plain one.
    auto frame = [](QWidget* parent, const QString& name, const QString& caption) {
        auto* f = named<QGroupBox>(parent, name, caption);
        SetDesignFont(f, "Arial", 9.75, true);
        return f;
    };
    auto button = [](QWidget* parent, const QString& name, const QString& caption) {
        auto* b = named<QPushButton>(parent, name, caption);
        SetDesignFont(b, "Arial", 9.75);
        b->setAutoDefault(false);
        return b;
    };
    auto label = [](QWidget* parent, const QString& name, const QString& caption) {
        auto* l = named<QLabel>(parent, name, caption);
        SetDesignFont(l, "Arial", 9.75, true);
        return l;
    };
    auto list = [](QWidget* parent, const QString& name) {
        auto* c = named<QComboBox>(parent, name);
        SetDesignFont(c, "Arial", 9.75);
        // The day list has up to 32 entries, so it scrolls after 16.
        c->setMaxVisibleItems(16);
        return c;
    };

    Label1 = label(this, "Label1", "CHECKED BOX INDICATES ACTIVE HOLIDAY");
    SetDesignFont(Label1, "Arial", 12, true);
    Label1->setAlignment(Qt::AlignCenter);

    // The recurring holidays: a column that scrolls once it is longer than the frame.
    fraRecurring = frame(this, "fraRecurring", "RECURRING HOLIDAYS");
    cmdEnterRecurring = button(fraRecurring, "cmdEnterRecurring", "Add holiday");
    scrRecurring = named<QScrollArea>(fraRecurring, "scrRecurring");
    // A resizable widget keeps the row panel as wide as the viewport, and with the horizontal bar
    // off the column only scrolls vertically.
    scrRecurring->setWidgetResizable(true);
    scrRecurring->setFrameShape(QFrame::NoFrame);
    scrRecurring->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pnlRecurring = named<QWidget>(scrRecurring, "pnlRecurring");
    // Column 0, the holiday check box, takes the spare width, and the edit buttons keep their own
    // width; rebuildRecurringRows fills the rows.
    auto* rows = new QGridLayout(pnlRecurring);
    rows->setContentsMargins(4, 4, 4, 4);
    rows->setVerticalSpacing(6);
    rows->setColumnStretch(0, 1);
    scrRecurring->setWidget(pnlRecurring);
    // The column reads as part of its frame.
    scrRecurring->viewport()->setAutoFillBackground(false);
    pnlRecurring->setAutoFillBackground(false);
    {
        auto* v = new QVBoxLayout(fraRecurring);
        v->addWidget(cmdEnterRecurring, 0, Qt::AlignLeft);
        v->addWidget(scrRecurring, 1);
    }

    fraNonRecurring = frame(this, "fraNonRecurring", "NON-RECURRING HOLIDAYS");
    cmdEnterNonRecurring = button(fraNonRecurring, "cmdEnterNonRecurring", "Add holiday");
    cboNonRecurring = list(fraNonRecurring, "cboNonRecurring");
    // The list is sized for at least 24 characters instead of its longest holiday name.
    cboNonRecurring->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboNonRecurring->setMinimumContentsLength(24);
    // Has no caption; it shows and sets the active flag of the entry selected in the list beside
    // it.
    chkNRHolActive = named<QCheckBox>(fraNonRecurring, "chkNRHolActive");
    cmdEditNRDefinition = button(fraNonRecurring, "cmdEditNRDefinition", "Edit definition");
    {
        auto* h = new QHBoxLayout(fraNonRecurring);
        h->addWidget(cmdEnterNonRecurring);
        h->addSpacing(12);
        h->addWidget(chkNRHolActive);
        h->addWidget(cboNonRecurring, 1);
        h->addWidget(cmdEditNRDefinition);
    }

    fraDefinition = frame(this, "fraDefinition", "EDIT HOLIDAY DEFINITION");
    lblHolidayName = label(fraDefinition, "lblHolidayName", "NAME OF HOLIDAY");
    txtHolidayName = named<QLineEdit>(fraDefinition, "txtHolidayName");
    LimitToColumn(txtHolidayName, "Holidays", "HolidayName");
    SetDesignFont(txtHolidayName, "Arial", 9.75);
    lblYear = label(fraDefinition, "lblYear", "YEAR");
    cboYear = list(fraDefinition, "cboYear");
    lblMonth = label(fraDefinition, "lblMonth", "MONTH");
    cboMonth = list(fraDefinition, "cboMonth");
    lblDayOfMonth = label(fraDefinition, "lblDayOfMonth", "DAY OF MONTH");
    cboDayOfMonth = list(fraDefinition, "cboDayOfMonth");
    lblDayOfWeek = label(fraDefinition, "lblDayOfWeek", "DAY OF WEEK");
    cboDayOfWeek = list(fraDefinition, "cboDayOfWeek");
    lblOccurence = label(fraDefinition, "lblOccurence", "WHICH OCCURRENCE OF DAY");
    cboOccurence = list(fraDefinition, "cboOccurence");
    lblOffset = label(fraDefinition, "lblOffset", "OFFSET");
    cboOffset = list(fraDefinition, "cboOffset");
    {
        // One row per field, the label before its list, the rows shared evenly over the frame's
        // height; the fields are as tall as the buttons, so the frame reads as a form.
        auto* g = new QGridLayout(fraDefinition);
        g->setHorizontalSpacing(16);
        // Seven label and field pairs, matching the loop bound below.
        const std::pair<QLabel*, QWidget*> rows[] = {{lblHolidayName, txtHolidayName}, {lblYear, cboYear},
                                                     {lblMonth, cboMonth},             {lblDayOfMonth, cboDayOfMonth},
                                                     {lblDayOfWeek, cboDayOfWeek},     {lblOccurence, cboOccurence},
                                                     {lblOffset, cboOffset}};
        for (int i = 0; i < 7; ++i) {
            const auto& [caption, field] = rows[i];
            HeightFollowsFont(field, 2.2);
            g->addWidget(caption, i, 0);
            g->addWidget(field, i, 1);
            g->setRowStretch(i, 1);
        }
        g->setColumnStretch(1, 1);
    }

    fraWeekends = frame(this, "fraWeekends", "HOLIDAYS OCCURRING ON WEEKENDS");
    chkSatHol = named<QCheckBox>(fraWeekends, "chkSatHol", "Celebrate Saturday holidays on Friday");
    chkSunHol = named<QCheckBox>(fraWeekends, "chkSunHol", "Celebrate Sunday holidays on Monday");
    {
        auto* v = new QVBoxLayout(fraWeekends);
        for (QCheckBox* b : {chkSatHol, chkSunHol}) {
            SetDesignFont(b, "Arial", 9.75);
            v->addWidget(b);
        }
    }

    cmdCancel = button(this, "cmdCancel", "CANCEL EDIT");
    cmdEnter = button(this, "cmdEnter", "SAVE");
    cmdEnterAndExit = button(this, "cmdEnterAndExit", "OK");
    // OK is the one default button; the other buttons have auto-default turned off.
    cmdEnterAndExit->setDefault(true);
    cmdExit = button(this, "cmdExit", "CANCEL");
    for (QPushButton* b : {cmdCancel, cmdEnter, cmdEnterAndExit, cmdExit}) {
        SetDesignFont(b, "Arial", 9.75, true);
        b->setMinimumWidth(110);
        HeightFollowsFont(b, 2.2);
    }

    auto* right = new QVBoxLayout;
    right->setSpacing(14);
    right->addWidget(fraNonRecurring);
    // Only the definition frame grows with the window; the other frames keep their natural height.
    right->addWidget(fraDefinition, 1);
    right->addWidget(fraWeekends);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    buttons->addWidget(cmdEnter);
    buttons->addWidget(cmdEnterAndExit);
    buttons->addWidget(cmdExit);
    right->addLayout(buttons);

    auto* columns = new QHBoxLayout;
    columns->setSpacing(16);
    // The recurring column takes two parts of the width and the right side three.
    columns->addWidget(fraRecurring, 2);
    columns->addLayout(right, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(10);
    layout->addWidget(Label1);
    layout->addLayout(columns, 1);

    // ---- events --------------------------------------------------------------------------------
    const std::pair<QComboBox*, HolidayList> lists[] = {{cboYear, HolidayList::Year},
                                                        {cboMonth, HolidayList::Month},
                                                        {cboDayOfMonth, HolidayList::Day},
                                                        {cboDayOfWeek, HolidayList::Weekday},
                                                        {cboOccurence, HolidayList::Occurrence},
                                                        {cboOffset, HolidayList::Offset}};
    for (const auto& [combo, which] : lists)
        connect(combo, &QComboBox::activated, this, [this, which = which](int index) { chooseList(which, index); });
    connect(cmdEnterRecurring, &QPushButton::clicked, this, &frmHolidays::cmdEnterRecurring_Click);
    connect(cmdEnterNonRecurring, &QPushButton::clicked, this, &frmHolidays::cmdEnterNonRecurring_Click);
    connect(cmdEditNRDefinition, &QPushButton::clicked, this, &frmHolidays::cmdEditNRDefinition_Click);
    // Also fires when the index is set from code, as ListHolidays does, so the active check box
    // always follows the selected entry.
    connect(cboNonRecurring, &QComboBox::currentIndexChanged, this, &frmHolidays::cboNonRecurring_Click);
    // toggled also fires on setChecked; the handler's bBusy check keeps those calls from writing
    // the flag.
    connect(chkNRHolActive, &QCheckBox::toggled, this, &frmHolidays::chkNRHolActive_Click);
    // The success result is dropped here; only OK uses it to decide whether to close.
    connect(cmdEnter, &QPushButton::clicked, this, [this] { cmdEnter_Click(); });
    connect(cmdEnterAndExit, &QPushButton::clicked, this, &frmHolidays::cmdEnterAndExit_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmHolidays::cmdCancel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmHolidays::cmdExit_Click);
}

// Grows or shrinks the check box and button pairs to count, reusing the existing widgets. Rows are
// only removed from the back, so each surviving row keeps the index its lambdas captured. Deleting
// a widget also takes it out of the grid. For example, going from 5 rows to 3 deletes rows 4 and 3
// and leaves rows 0 to 2 untouched.
void frmHolidays::rebuildRecurringRows(int count) {
    auto* grid = static_cast<QGridLayout*>(pnlRecurring->layout());
    while (static_cast<int>(chkHoliday.size()) > count) {
        delete chkHoliday.back();
        delete cmdEditDefinition.back();
        chkHoliday.pop_back();
        cmdEditDefinition.pop_back();
    }
    // New rows start at the current size, so both vectors stay the same length and index i is grid
    // row i.
    for (int i = static_cast<int>(chkHoliday.size()); i < count; ++i) {
        auto* box = named<QCheckBox>(pnlRecurring, QString("chkHoliday(%1)").arg(i));
        SetDesignFont(box, "Arial", 9.75);
        auto* edit = named<QPushButton>(pnlRecurring, QString("cmdEditDefinition(%1)").arg(i), "Edit definition");
        SetDesignFont(edit, "Arial", 9.75);
        edit->setAutoDefault(false);
        grid->addWidget(box, i, 0);
        grid->addWidget(edit, i, 1);
        grid->setRowStretch(i, 0);
        connect(box, &QCheckBox::toggled, this, [this, i] { chkHoliday_Click(i); });
        connect(edit, &QPushButton::clicked, this, [this, i] { cmdEditDefinition_Click(i); });
        // A row added while the window is open takes the fonts of its last re-layout.
        FollowRelayout(box);
        FollowRelayout(edit);
        chkHoliday.push_back(box);
        cmdEditDefinition.push_back(edit);
    }
    // The rows stand from the top; the space below them stays below them.
    grid->setRowStretch(count, 1);
    for (int r = count + 1; r < grid->rowCount(); ++r) grid->setRowStretch(r, 0);
}

// ---- load and listing ------------------------------------------------------------------------

void frmHolidays::Form_Load() {
    // The wait cursor lasts for the whole load, and the Busy guard keeps every handler quiet
    // meanwhile.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Busy busy(bBusy);
    const Ymd today = m_ctx.clock.now().date;
    m_ds.nTodayYear = today.year;
    m_ds.nTodayMonth = today.month;
    // Starts the list state afresh; todayYear is the anchor that gives every year its list
    // position.
    m_lists = HolidayLists{};
    m_lists.todayYear = today.year;

    {
        // The lists are filled with signals blocked. With today's year Y, the year list holds NOT
        // APPLICABLE, then Y-1 to Y+9 at positions 1 to 11, which is 12 entries in all. The 13th
        // entry is left for the extra year.
        const QSignalBlocker b1(cboYear), b2(cboMonth), b3(cboDayOfMonth), b4(cboDayOfWeek), b5(cboOccurence),
            b6(cboOffset);
        cboYear->addItem(kNotApplicable);
        for (int y = today.year - 1; y <= today.year + 9; ++y) cboYear->addItem(Plain(y));
        for (const char* name : kMonthNames) cboMonth->addItem(name);
        cboDayOfMonth->addItem(kNotApplicable);
        // Starts at 31 days; showLists rebuilds the list whenever the month calls for a different
        // count.
        for (int d = 1; d <= 31; ++d) cboDayOfMonth->addItem(Plain(d));
        cboDayOfWeek->addItem(kNotApplicable);
        for (const char* name : kDayNames) cboDayOfWeek->addItem(name);
        for (const char* text : kOccurrences) cboOccurence->addItem(text);
        for (const char* text : kOffsets) cboOffset->addItem(text);
        // Nothing is selected until a holiday is edited.
        for (QComboBox* c : {cboYear, cboMonth, cboDayOfMonth, cboDayOfWeek, cboOccurence, cboOffset})
            c->setCurrentIndex(-1);
    }
    // Snapshots of what is stored; closeEvent puts them back, and a successful SAVE renews them.
    m_storedRules = m_ds.holidayRules;
    m_storedSatOnFriday = m_ds.generalSettings.nSatHolidayOnFriday;
    m_storedSunOnMonday = m_ds.generalSettings.nSunHolidayOnMonday;
    ListHolidays();
    QApplication::restoreOverrideCursor();
}

// Rebuilds every browse control from the rules in memory, unsaved active flags included.
// nHolidaySelID 0 means no definition is being edited. Rules are split by year: with years {0, Y,
// 0}, the recurring rows are [0, 2] and the non-recurring rows are [1].
void frmHolidays::ListHolidays() {
    Busy busy(bBusy);
    nHolidaySelID = 0;
    const HolidayRules& r = m_ds.holidayRules;
    nRecurringRows.clear();
    nNonRecurringRows.clear();
    {
        const QSignalBlocker blocker(cboNonRecurring);
        cboNonRecurring->clear();
        for (int i = 0; i < r.nHolidayRuleCount; ++i) {
            if (r.nHolidayRuleYears[i] != 0) {
                nNonRecurringRows.push_back(i);
                cboNonRecurring->addItem(QString::fromStdString(r.sHolidayRuleNames[i]));
            } else {
                nRecurringRows.push_back(i);
            }
        }
        cboNonRecurring->setCurrentIndex(-1);
    }
    nRecurringCount = static_cast<int>(nRecurringRows.size());
    nNonRecurringCount = static_cast<int>(nNonRecurringRows.size());
    rebuildRecurringRows(nRecurringCount);
    for (int i = 0; i < nRecurringCount; ++i) {
        const int row = nRecurringRows[std::size_t(i)];
        chkHoliday[std::size_t(i)]->setText(PlainCaption(QString::fromStdString(r.sHolidayRuleNames[row])));
        // Only the value 1 counts as active; any other value shows unchecked.
        chkHoliday[std::size_t(i)]->setChecked(r.nHolidayRuleActive[row] == 1);
    }
    // Cleared first, so the box shows unchecked when there are no dated rules and the list stays
    // empty.
    chkNRHolActive->setChecked(false);
    if (nNonRecurringCount > 0) cboNonRecurring->setCurrentIndex(0);  // shows its active flag
    chkSatHol->setChecked(m_ds.generalSettings.nSatHolidayOnFriday == 1);
    chkSunHol->setChecked(m_ds.generalSettings.nSunHolidayOnMonday == 1);
    // The definition fields are disabled but keep their last values; m_lists and the name are not
    // cleared.
    EndDefinitionEdit();
}

// ---- browsing and editing --------------------------------------------------------------------

void frmHolidays::EndDefinitionEdit() {
    txtHolidayName->setEnabled(false);
    for (QComboBox* c : {cboYear, cboMonth, cboDayOfMonth, cboDayOfWeek, cboOccurence, cboOffset}) c->setEnabled(false);
    for (QPushButton* b : cmdEditDefinition) b->setEnabled(true);
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdEditNRDefinition, cmdEnterRecurring, cmdEnterNonRecurring, cboNonRecurring})
        w->setEnabled(true);
}

// Browse controls are disabled while a definition is open, so nHolidaySelID cannot change
// mid-edit. showLists treats an enabled name box as the sign that editing is under way.
void frmHolidays::BeginDefinitionEdit() {
    txtHolidayName->setEnabled(true);
    for (QComboBox* c : {cboYear, cboMonth, cboDayOfMonth, cboDayOfWeek, cboOccurence, cboOffset}) c->setEnabled(true);
    for (QPushButton* b : cmdEditDefinition) b->setEnabled(false);
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdEditNRDefinition, cmdEnterRecurring, cmdEnterNonRecurring, cboNonRecurring})
        w->setEnabled(false);
}

// Puts a list state into the six lists, with signals blocked and under Busy. If the extra year
// entry shows X and the new extraYear is Y≠X, X is removed and Y added. With extraYear 0, the
// entry is only removed.
void frmHolidays::showLists(const HolidayLists& lists) {
    Busy busy(bBusy);
    const QSignalBlocker b1(cboYear), b2(cboMonth), b3(cboDayOfMonth), b4(cboDayOfWeek), b5(cboOccurence),
        b6(cboOffset);
    // The year list's 13th entry stands for a stored year outside the listed ones.
    const bool extra = lists.extraYear != 0;
    if (cboYear->count() > kYearExtraPosition &&
        (!extra || cboYear->itemText(kYearExtraPosition) != Plain(lists.extraYear)))
        cboYear->removeItem(kYearExtraPosition);
    if (extra && cboYear->count() == kYearExtraPosition) cboYear->addItem(Plain(lists.extraYear));
    // The day list holds NOT APPLICABLE plus dayCount days. It is rebuilt only when its size
    // differs: a 32-entry list is rebuilt for a 30-day month, which needs 31 entries.
    if (cboDayOfMonth->count() != lists.dayCount + 1) {
        cboDayOfMonth->clear();
        cboDayOfMonth->addItem(kNotApplicable);
        for (int d = 1; d <= lists.dayCount; ++d) cboDayOfMonth->addItem(Plain(d));
    }
    cboYear->setCurrentIndex(lists.year);
    cboMonth->setCurrentIndex(lists.month);
    cboDayOfMonth->setCurrentIndex(lists.day);
    cboDayOfWeek->setCurrentIndex(lists.weekday);
    cboOccurence->setCurrentIndex(lists.occurrence);
    cboOffset->setCurrentIndex(lists.offset);
    // While browsing, the three weekday-rule lists stay disabled whatever the state says.
    if (txtHolidayName->isEnabled())
        for (QComboBox* c : {cboDayOfWeek, cboOccurence, cboOffset}) c->setEnabled(lists.ruleListsEnabled);
}

// A user's pick goes through SelectHolidayList, which may change other fields, and then the whole
// state is shown again.
void frmHolidays::chooseList(HolidayList list, int position) {
    if (bBusy == 1) return;
    m_lists = SelectHolidayList(m_lists, list, position);
    showLists(m_lists);
}

// Finds the rule whose ID is nHolidaySelID by a linear search and shows it. With no match, for
// example ID 0, nothing changes.
void frmHolidays::ShowHolidayDefinition() {
    const HolidayRules& r = m_ds.holidayRules;
    int row = -1;
    for (int i = 0; i < r.nHolidayRuleCount && row < 0; ++i)
        if (r.nHolidayRuleIDs[i] == nHolidaySelID) row = i;
    if (row < 0) return;
    txtHolidayName->setText(QString::fromStdString(r.sHolidayRuleNames[row]));

    HolidayLists s = m_lists;
    // Any old extra year is cleared, and a selection on that slot is dropped, so the state never
    // points at an entry showLists is about to remove.
    s.extraYear = 0;
    if (s.year == kYearExtraPosition) s.year = -1;
    const int year = r.nHolidayRuleYears[row];
    const int yearPosition = PositionOfYear(year, s.todayYear);
    // A year outside Y-1 to Y+9 takes the 13th slot and carries its value.
    if (yearPosition == kYearExtraPosition) s.extraYear = year;
    // Stored values beyond a list's entries select nothing, and SAVE then keeps them.
    auto within = [](int position, int count) { return position >= 0 && position < count ? position : -1; };
    // The order matters: the day position is checked against s.dayCount as it stands after the
    // year and month are chosen. Out-of-range positions become -1, such as weekday position 9
    // against the 8 entries.
    s = SelectHolidayList(s, HolidayList::Year, yearPosition);
    s = SelectHolidayList(s, HolidayList::Month, within(PositionOfMonth(r.nHolidayRuleMonths[row]), 12));
    s = SelectHolidayList(s, HolidayList::Day, within(PositionOfDay(r.nHolidayRuleDays[row]), s.dayCount + 1));
    s = SelectHolidayList(s, HolidayList::Weekday, within(PositionOfWeekday(r.nHolidayRuleWeekdays[row]), 8));
    s = SelectHolidayList(s, HolidayList::Occurrence, within(PositionOfOccurrence(r.nHolidayRuleWeekNumbers[row]), 9));
    s = SelectHolidayList(s, HolidayList::Offset, within(PositionOfOffset(r.nHolidayRuleOffsets[row]), 7));
    // A weekday rule is edited with its three lists open, a fixed date with them closed.
    s.ruleListsEnabled = s.day == kDayNotApplicable;
    m_lists = s;
    showLists(m_lists);
}

// ---- starting and choosing a holiday ---------------------------------------------------------

void frmHolidays::startNewHoliday(bool dated) {
    BeginDefinitionEdit();
    txtHolidayName->clear();
    const Ymd today = m_ctx.clock.now().date;
    HolidayLists s = m_lists;
    s = SelectHolidayList(s, HolidayList::Year, dated ? PositionOfYear(today.year, s.todayYear) : kYearNotApplicable);
    s = SelectHolidayList(s, HolidayList::Month, PositionOfMonth(today.month));
    // 29 February has no place in the list of a recurring February: the 28th stands for it.
    s = SelectHolidayList(s, HolidayList::Day, std::min(today.day, s.dayCount));
    s = SelectHolidayList(s, HolidayList::Weekday, kWeekdayNotApplicable);
    s = SelectHolidayList(s, HolidayList::Occurrence, kOccurrenceNotApplicable);
    s = SelectHolidayList(s, HolidayList::Offset, kOffsetNone);
    m_lists = s;
    showLists(m_lists);
    // The button's own settings come last.
    cboYear->setEnabled(dated);
    for (QComboBox* c : {cboDayOfWeek, cboOccurence, cboOffset}) c->setEnabled(!dated);
    // Kept in the state so that a later chooseList and showLists keeps these enabled settings.
    m_lists.ruleListsEnabled = !dated;
    // SAVE recognizes a new rule by this same equality with count + 1.
    nHolidaySelID = m_ds.holidayRules.nHolidayRuleCount + 1;
    txtHolidayName->setFocus();
}

void frmHolidays::cmdEnterRecurring_Click() {
    startNewHoliday(false);
}

void frmHolidays::cmdEnterNonRecurring_Click() {
    startNewHoliday(true);
}

void frmHolidays::cmdEditDefinition_Click(int i) {
    // Maps a display row to its rule's ID through nRecurringRows.
    if (i < 0 || i >= nRecurringCount) return;
    nHolidaySelID = m_ds.holidayRules.nHolidayRuleIDs[nRecurringRows[std::size_t(i)]];
    BeginDefinitionEdit();
    ShowHolidayDefinition();
}

void frmHolidays::cmdEditNRDefinition_Click() {
    const int entry = cboNonRecurring->currentIndex();
    if (nNonRecurringCount == 0 || entry < 0) return;
    const int row = nNonRecurringRows[std::size_t(entry)];
    nHolidaySelID = m_ds.holidayRules.nHolidayRuleIDs[row];
    const int year = m_ds.holidayRules.nHolidayRuleYears[row];
    // Only a rule whose year lies in the listed range Y-1 to Y+9 opens for editing; any other rule
    // is shown with its fields disabled.
    if (year >= m_lists.todayYear - 1 && year <= m_lists.todayYear + 9) BeginDefinitionEdit();
    ShowHolidayDefinition();
}

void frmHolidays::cboNonRecurring_Click() {
    const int entry = cboNonRecurring->currentIndex();
    if (entry < 0 || entry >= nNonRecurringCount) return;
    // Busy keeps the check box's toggled handler from writing the flag back.
    Busy busy(bBusy);
    chkNRHolActive->setChecked(m_ds.holidayRules.nHolidayRuleActive[nNonRecurringRows[std::size_t(entry)]] == 1);
}

void frmHolidays::chkHoliday_Click(int i) {
    if (bBusy == 1 || i >= nRecurringCount) return;
    // Writes straight into the rules in memory; SAVE stores the change and closing without saving
    // discards it.
    m_ds.holidayRules.nHolidayRuleActive[nRecurringRows[std::size_t(i)]] =
        chkHoliday[std::size_t(i)]->isChecked() ? 1 : 0;
}

void frmHolidays::chkNRHolActive_Click() {
    const int entry = cboNonRecurring->currentIndex();
    if (bBusy == 1 || nNonRecurringCount == 0 || entry < 0) return;
    m_ds.holidayRules.nHolidayRuleActive[nNonRecurringRows[std::size_t(entry)]] = chkNRHolActive->isChecked() ? 1 : 0;
}

// ---- storing ---------------------------------------------------------------------------------

bool frmHolidays::cmdEnter_Click() {
    HolidayRules& r = m_ds.holidayRules;
    GeneralSettings& g = m_ds.generalSettings;
    const HolidayRules before = r;
    const int satBefore = g.nSatHolidayOnFriday;
    const int sunBefore = g.nSunHolidayOnMonday;

    if (nHolidaySelID != 0) {
        const bool isNew = nHolidaySelID == r.nHolidayRuleCount + 1;
        int row = -1;
        if (isNew) {
            row = r.nHolidayRuleCount;
            // Every parallel array is grown to the same bound, 0 to row, so the new row's index is
            // valid in all of them.
            if (!r.nHolidayRuleIDs.inBounds(row)) {
                // Only one spare row follows a load; a second new rule needs room of its own.
                const std::array<Bounds, 1> rows{Bounds{0, row}};
                r.nHolidayRuleIDs.redimPreserve(rows);
                r.sHolidayRuleNames.redimPreserve(rows);
                r.nHolidayRuleMonths.redimPreserve(rows);
                r.nHolidayRuleYears.redimPreserve(rows);
                r.nHolidayRuleDays.redimPreserve(rows);
                r.nHolidayRuleWeekdays.redimPreserve(rows);
                r.nHolidayRuleWeekNumbers.redimPreserve(rows);
                r.nHolidayRuleOffsets.redimPreserve(rows);
                r.nHolidayRuleActive.redimPreserve(rows);
            }
            // The defaults stand wherever a list has no selection; for example, with month -1 the
            // new rule keeps month 1.
            r.nHolidayRuleCount += 1;
            r.nHolidayRuleIDs[row] = nHolidaySelID;
            r.nHolidayRuleActive[row] = 1;
            r.nHolidayRuleYears[row] = 0;
            r.nHolidayRuleMonths[row] = 1;
            r.nHolidayRuleDays[row] = 0;
            r.nHolidayRuleWeekdays[row] = 0;
            r.nHolidayRuleWeekNumbers[row] = 0;
            r.nHolidayRuleOffsets[row] = 0;
        } else {
            for (int i = 0; i < r.nHolidayRuleCount && row < 0; ++i)
                if (r.nHolidayRuleIDs[i] == nHolidaySelID) row = i;
        }
        if (row >= 0) {
            const HolidayLists& s = m_lists;
            r.sHolidayRuleNames[row] = StoredHolidayName(txtHolidayName->text().toStdString(), isNew);
            // A list without a selection keeps the stored value.
            if (s.year >= 0) r.nHolidayRuleYears[row] = YearOfPosition(s.year, s.todayYear, s.extraYear);
            if (s.month >= 0) r.nHolidayRuleMonths[row] = MonthOfPosition(s.month);
            if (s.day >= 0) r.nHolidayRuleDays[row] = DayOfPosition(s.day);
            if (s.weekday >= 0) r.nHolidayRuleWeekdays[row] = WeekdayOfPosition(s.weekday);
            if (s.occurrence >= 0) r.nHolidayRuleWeekNumbers[row] = OccurrenceOfPosition(s.occurrence);
            if (s.offset >= 0) r.nHolidayRuleOffsets[row] = OffsetOfPosition(s.offset);
        }
    }
    g.nSatHolidayOnFriday = chkSatHol->isChecked() ? 1 : 0;
    g.nSunHolidayOnMonday = chkSunHol->isChecked() ? 1 : 0;

    // The rules and the observance options are stored together or not at all.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Status stored = SaveHolidaysWithObservance(m_ds);
    if (!stored) {
        QApplication::restoreOverrideCursor();
        // On failure, memory goes back to what it held before this call, and returning false keeps
        // OK from closing the window.
        r = before;
        g.nSatHolidayOnFriday = satBefore;
        g.nSunHolidayOnMonday = sunBefore;
        ReportStoreFailure(m_ctx.questions, "The holidays could not be saved.", stored, kTitle);
        return false;
    }
    // A failed load leaves the rules in memory as they were just stored.
    const Status loaded = LoadHolidays(m_ds);
    // New snapshots make closing keep what was just saved; ListHolidays then ends any open edit.
    m_storedRules = r;
    m_storedSatOnFriday = g.nSatHolidayOnFriday;
    m_storedSunOnMonday = g.nSunHolidayOnMonday;
    ListHolidays();
    QApplication::restoreOverrideCursor();
    ReportStoreFailure(m_ctx.questions, "The holidays were saved but could not be read back from the database.", loaded,
                       kTitle);
    // True even if the reload failed, since the store itself succeeded.
    return true;
}

void frmHolidays::cmdEnterAndExit_Click() {
    if (cmdEnter_Click()) close();
}

// Abandons an open definition edit only; active flags toggled since the last save stay in memory
// until the window closes.
void frmHolidays::cmdCancel_Click() {
    ListHolidays();
}

void frmHolidays::cmdExit_Click() {
    close();
}

// ---- window events ---------------------------------------------------------------------------

void frmHolidays::closeEvent(QCloseEvent* event) {
    // Every close, whether from OK, CANCEL or the window frame, puts back the snapshots. Changes
    // made since the last successful SAVE are dropped.
    m_ds.holidayRules = m_storedRules;
    m_ds.generalSettings.nSatHolidayOnFriday = m_storedSatOnFriday;
    m_ds.generalSettings.nSunHolidayOnMonday = m_storedSunOnMonday;
    event->accept();
}

void frmHolidays::keyPressEvent(QKeyEvent* event) {
    // Keys the helper does not handle go on to QWidget.
    if (!ClickForDialogKey(this, event, cmdEnterAndExit, cmdExit)) QWidget::keyPressEvent(event);
}

}  // namespace veltrano
