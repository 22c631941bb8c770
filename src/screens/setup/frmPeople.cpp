/*
 * Edits the people held in m_ds.sPeopleGrid. Entry 0 of cboPeople is the new-person prompt, and
 * entries 1..n hold the names of grid columns 1..n. Any new choice of entry, and Save, OK, Enter
 * Dates, Show All and Enter New Person, first go through cboPeople_Click. It stores the person
 * being edited (nPersonsel): an existing person through SavePersonChanges, a typed new one through
 * AddPerson. It then shows the chosen person, found again by PersonID. Each active call type gets
 * one row of a check box and two number boxes, which show only while the box is checked.
 */
#include "screens/setup/frmPeople.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "common/BasicMath.h"
#include "common/NumberText.h"
#include "common/Questions.h"
#include "screens/setup/PeopleListing.h"
#include "screens/widgets/DialogKeys.h"
#include "screens/widgets/PromptSelection.h"
#include "screens/widgets/ScrollingRows.h"
#include "screens/widgets/StoreFailure.h"
#include "shell/ActivationEvents.h"
#include "shell/Controls.h"
#include "shell/FormOpener.h"
#include "shell/QtFormHost.h"
#include "shell/ResizeControls.h"
#include "shell/ShellContext.h"
#include "store/DataStore.h"
#include "store/setup/People.h"
#include "store/setup/SetupActions.h"

namespace veltrano {
namespace {

// Entry 0's text; AddPerson won't store it as a name.
constexpr char kNewPersonEntry[] = "ENTER NEW PERSON";
constexpr char kTitle[] = "Veltrano";
// Index 0 is Holidays, then Sunday to Saturday, in the same order as kDayFields.
constexpr std::array<const char*, 8> kDayCaptions = {"Holidays",  "Sunday", "Monday", "Tuesday",
                                     "Wednesday", "Thursday", "Friday", "Saturday"};

// The day flags of a person: box d of the days frame shows field d.
constexpr std::array<std::string PersonRow::*, 8> kDayFields = {
    &PersonRow::Active_Holidays,   &PersonRow::Active_Sundays,  &PersonRow::Active_Mondays,
    &PersonRow::Active_Tuesdays,   &PersonRow::Active_Wednesdays, &PersonRow::Active_Thursdays,
    &PersonRow::Active_Fridays,    &PersonRow::Active_Saturdays};

QString Plain(int n) {
    return QString::fromStdString(PlainNum(n));
}

// A box's text as its whole-number column stores it: BASIC Val, halves to even, in 16 bits.
int BoxNumber(const QLineEdit* box) {
    // For example, "40000" comes back as 32767.
    return std::clamp(ValInt(box->text().toStdString()), -32768, 32767);
}

// Unrounded and unclamped, so Clamp compares the value as typed.
double BoxValue(const QLineEdit* box) {
    return Val(box->text().toStdString());
}

// Brings the box's number into low..high; a text within the bounds is kept as typed.
void Clamp(QLineEdit* box, int low, int high) {
    if (BoxValue(box) < low) box->setText(Plain(low));
    if (BoxValue(box) > high) box->setText(Plain(high));
}

std::string Flag(const QAbstractButton* box) {
    return box->isChecked() ? "Y" : "N";
}

void SetTabStop(QWidget* w, bool on) {
    // NoFocus takes the box out of the tab order and out of click focus.
    w->setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
}

// Active flag, maximum days and percentage only; the call type's identifier is not compared.
bool SameSetting(const PersonCallTypeSetting& a, const PersonCallTypeSetting& b) {
    return a.ActivePCT == b.ActivePCT && a.MaxDaysPCT == b.MaxDaysPCT && a.PercentPCT == b.PercentPCT;
}

// Whether two rows store the same values; the identifiers of the call types do not count, as an
// empty block stores under the active call type of its place.
bool SameStored(const PersonRow& a, const PersonRow& b, int k) {
    if (a.PersonID != b.PersonID || a.Person != b.Person || a.PActive != b.PActive || a.FTE != b.FTE ||
        a.VacationMax != b.VacationMax || a.VacationMin != b.VacationMin || a.Temporary != b.Temporary ||
        a.Active_Holiday_Inactive_Day != b.Active_Holiday_Inactive_Day)
        return false;
    // The eight day flags are compared through the member pointers.
    for (auto field : kDayFields)
        if (a.*field != b.*field) return false;
    // A block that is out of one row's bounds compares as a default setting. So a row with fewer
    // blocks matches one whose extra blocks are all default.
    for (int j = 1; j <= k; ++j) {
        const PersonCallTypeSetting sa = a.blocks.inBounds(j) ? a.blocks[j] : PersonCallTypeSetting{};
        const PersonCallTypeSetting sb = b.blocks.inBounds(j) ? b.blocks[j] : PersonCallTypeSetting{};
        if (!SameSetting(sa, sb)) return false;
    }
    return true;
}

// The hourglass for as long as it lives.
class WaitPointer {
public:
    // Each WaitPointer pushes one override cursor and pops exactly one, so nested ones unwind in
    // order.
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

}  // namespace

frmPeople::frmPeople(ShellContext& ctx, QWidget* parent) : QWidget(parent, Qt::Window), m_ctx(ctx), m_ds(ctx.store) {
    setObjectName("frmPeople");
    setWindowTitle("PEOPLE");
    SetDesignTag(this, 11520, 15360);
    SetDesignFont(this, "Arial", 9.75);
    buildControls();
    // On each activation, the focus goes to the person box.
    WatchActivation(ctx.host, this, [this] { cboPeople->setFocus(); });
    Form_Load();
}

// ---- building ----------------------------------------------------------------------------------

void frmPeople::buildControls() {
    auto font = [](QWidget* w, bool bold = false) {
        SetDesignFont(w, "Arial", 9.75, bold);
        return w;
    };
    auto button = [&font](QWidget* parent, const QString& name, const QString& caption) {
        auto* b = named<QPushButton>(parent, name, caption);
        font(b);
        b->setAutoDefault(false);
        return b;
    };
    auto frame = [&font](QWidget* parent, const QString& name, const QString& caption) {
        auto* f = named<QGroupBox>(parent, name, caption);
        font(f, true);
        return f;
    };
    auto numberBox = [&font](QWidget* parent, const QString& name) {
        auto* box = named<QLineEdit>(parent, name);
        font(box);
        return box;
    };

    // The person box and its identifier.
    Frame5 = frame(this, "Frame5", "PERSON");
    cboPeople = named<QComboBox>(Frame5, "cboPeople");
    SetDesignFont(cboPeople, "Arial", 12, true);
    // NoInsert: a typed name adds no list entry; it is stored by the commit in cboPeople_Click.
    cboPeople->setEditable(true);
    cboPeople->setInsertPolicy(QComboBox::NoInsert);
    cboPeople->setCompleter(nullptr);  // the name typed is the name kept
    cboPeople->setMinimumWidth(320);
    // The filter turns Enter and Esc in the typed text into Save and Cancel.
    cboPeople->lineEdit()->installEventFilter(this);
    LimitToColumn(cboPeople->lineEdit(), "PeopleData", "Person");
    m_prompt = new PromptSelection(cboPeople, kNewPersonEntry);
    lblIDNumber = named<QLabel>(Frame5, "lblIDNumber", "I.D. NUMBER ");
    SetDesignFont(lblIDNumber, "Arial", 12, true);
    {
        auto* h = new QHBoxLayout(Frame5);
        h->addWidget(cboPeople, 3);
        h->addSpacing(24);
        h->addWidget(lblIDNumber, 1);
    }
    cmdNewPerson = button(this, "cmdNewPerson", "Enter New Person");

    // Status: active or not, temporary.
    fraStatus = frame(this, "fraStatus", "STATUS");
    optActive = named<QRadioButton>(fraStatus, "optActive", "Active");
    optInactive = named<QRadioButton>(fraStatus, "optInactive", "Inactive");
    fraTemporary = named<QGroupBox>(fraStatus, "fraTemporary", "");
    chkTemporary = named<QCheckBox>(fraTemporary, "chkTemporary", "Temporary Person");
    cmdEnterDates = button(fraTemporary, "cmdEnterDates", "Enter Dates");
    for (QWidget* w : {static_cast<QWidget*>(optActive), static_cast<QWidget*>(optInactive),
                       static_cast<QWidget*>(chkTemporary)})
        font(w);
    {
        auto* t = new QVBoxLayout(fraTemporary);
        t->addWidget(chkTemporary);
        t->addWidget(cmdEnterDates);
        auto* v = new QVBoxLayout(fraStatus);
        v->addWidget(optActive);
        v->addWidget(optInactive);
        v->addWidget(fraTemporary);
    }

    // Share of full time, and the vacation limits that are kept but never shown.
    fraFTE = frame(this, "fraFTE", "%  FTE on days active");
    txtPercentFTE = numberBox(fraFTE, "txtPercentFTE");
    // The filter notes the share on FocusIn and clamps it on FocusOut.
    txtPercentFTE->installEventFilter(this);
    (new QVBoxLayout(fraFTE))->addWidget(txtPercentFTE);
    fraVacation = frame(this, "fraVacation", "WEEKS VACATION");
    txtMinimum = numberBox(fraVacation, "txtMinimum");
    txtMaximum = numberBox(fraVacation, "txtMaximum");
    // Though hidden and disabled, these boxes are still read by rowFromControls into VacationMax
    // and VacationMin.
    txtMinimum->setText("0");
    txtMaximum->setText("52");
    txtMinimum->setEnabled(false);
    txtMaximum->setEnabled(false);
    fraVacation->hide();

    // The days the person is active.
    fraActiveDays = frame(this, "fraActiveDays", "Active days of the week");
    {
        auto* v = new QVBoxLayout(fraActiveDays);
        for (int d = 0; d < 8; ++d) {
            auto* box = named<QCheckBox>(fraActiveDays, QString("chkDaysActive(%1)").arg(d), kDayCaptions[std::size_t(d)]);
            font(box);
            chkDaysActive[std::size_t(d)] = box;
            // The boxes are spread over the frame's height.
            v->addWidget(box);
            // A stretch after each box shares the spare height out evenly.
            v->addStretch(1);
        }
        chkActHolInacDay = named<QCheckBox>(fraActiveDays, "chkActHolInacDay", "Active on inactive day holidays");
        font(chkActHolInacDay);
        v->addWidget(chkActHolInacDay);
    }

    // The call type area: headings over the frame of rows.
    lblTypesTaken = named<QLabel>(this, "lblTypesTaken", "Types of Call Taken");
    lblPercentThisCall = named<QLabel>(this, "lblPercentThisCall", "%FTE this call type on days active");
    lblMaxCallDays = named<QLabel>(this, "lblMaxCallDays", "Maximum Days Per Month");
    for (QLabel* l : {lblTypesTaken, lblPercentThisCall, lblMaxCallDays}) {
        font(l, true);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignBottom | Qt::AlignLeft);
    }
    fraCallType = frame(this, "fraCallType", "");
    fraCallType->installEventFilter(this);
    VScroll1 = named<QScrollBar>(fraCallType, "VScroll1");
    m_rows = new ScrollingRows(fraCallType, VScroll1,
                               ScrollingRowsOptions{.gap = 0.5,
                                                    .offset = RowOffset::Height,
                                                    .barShort = 0.5,
                                                    .visibility = RowVisibility::CheckedBoxes,
                                                    .centreOn = 1});

    // The listing lies over the editing area when shown.
    cmdShowAll = button(this, "cmdShowAll", "Show All");
    txtShowAll = named<QPlainTextEdit>(this, "txtShowAll");
    txtShowAll->setReadOnly(true);
    txtShowAll->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtShowAll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtShowAll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    {
        QFont mono("Courier New");
        mono.setStyleHint(QFont::TypeWriter);
        mono.setPointSizeF(9);
        txtShowAll->setFont(mono);
    }
    txtShowAll->hide();

    cmdEnter = button(this, "cmdEnter", "Save");
    // Save is the default button.
    cmdEnter->setDefault(true);
    cmdEnterAndExit = button(this, "cmdEnterAndExit", "OK");
    cmdExit = button(this, "cmdExit", "Cancel");
    for (QPushButton* b : {cmdEnter, cmdEnterAndExit, cmdExit}) b->setMinimumWidth(100);

    // Layout: the person on top; status, share and days on the left; the call types on the right;
    // the buttons along the bottom.
    auto* top = new QHBoxLayout;
    top->addWidget(Frame5, 1);
    top->addSpacing(20);
    top->addWidget(cmdNewPerson, 0, Qt::AlignBottom);

    auto* left = new QVBoxLayout;
    left->addWidget(fraStatus);
    left->addWidget(fraFTE);
    left->addWidget(fraActiveDays, 1);

    auto* headings = new QHBoxLayout;
    headings->addWidget(lblTypesTaken, 56);
    headings->addWidget(lblPercentThisCall, 22);
    headings->addWidget(lblMaxCallDays, 22);
    auto* right = new QVBoxLayout;
    right->addLayout(headings);
    right->addWidget(fraCallType, 1);

    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 3);
    middle->addSpacing(10);
    middle->addLayout(right, 7);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdShowAll);
    bottom->addStretch();
    bottom->addWidget(cmdEnter);
    bottom->addWidget(cmdEnterAndExit);
    bottom->addWidget(cmdExit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(10);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);

    // ---- events --------------------------------------------------------------------------------
    connect(cboPeople->lineEdit(), &QLineEdit::textEdited, this, &frmPeople::cboPeople_Change);
    // selectEntry blocks signals, so only a choice made by the user in the list gets here.
    connect(cboPeople, &QComboBox::currentIndexChanged, this, [this] { cboPeople_Click(true); });
    // Choosing the entry already current after typing changes no index: it is still a selection.
    connect(cboPeople, &QComboBox::activated, this, [this] {
        if (m_typed) cboPeople_Click(true);
    });
    connect(cmdEnter, &QPushButton::clicked, this, &frmPeople::cmdEnter_Click);
    connect(cmdEnterAndExit, &QPushButton::clicked, this, &frmPeople::cmdEnterAndExit_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmPeople::cmdExit_Click);
    connect(cmdNewPerson, &QPushButton::clicked, this, &frmPeople::cmdNewPerson_Click);
    connect(cmdEnterDates, &QPushButton::clicked, this, &frmPeople::cmdEnterDates_Click);
    connect(cmdShowAll, &QPushButton::clicked, this, &frmPeople::cmdShowAll_Click);
    // The two radio buttons share a parent and so exclude each other: choosing Inactive toggles
    // optActive too.
    connect(optActive, &QRadioButton::toggled, this, &frmPeople::optActive_Click);
    // The Holidays box decides whether chkActHolInacDay shows.
    connect(chkDaysActive[0], &QCheckBox::toggled, this, &frmPeople::chkDaysActive0_Click);
    // textChanged fires on setText too, so showing a person also copies the share into every
    // per-type percentage.
    connect(txtPercentFTE, &QLineEdit::textChanged, this, &frmPeople::txtPercentFTE_Change);
}

void frmPeople::createCallTypeRows() {
    // Row i belongs to active call type i + 1, whose name list counts from 1. This needs
    // LoadPeopleTable to have set nActiveCallTypeCount.
    const int k = m_ds.nActiveCallTypeCount;
    std::vector<ScrollingRow> rows;
    for (int i = 0; i < k; ++i) {
        auto* box = named<QCheckBox>(fraCallType, QString("chkCallType(%1)").arg(i),
                                     PlainCaption(QString::fromStdString(m_ds.sActiveCallTypeNames[i + 1])));
        SetDesignFont(box, "Arial", 9.75);
        auto* percent = named<QLineEdit>(fraCallType, QString("txtPercentThisCall(%1)").arg(i));
        auto* maxDays = named<QLineEdit>(fraCallType, QString("txtMaxCallDays(%1)").arg(i));
        for (QLineEdit* edit : {percent, maxDays}) {
            SetDesignFont(edit, "Arial", 9.75);
            // The filter clamps these boxes when they lose the focus.
            edit->installEventFilter(this);
        }
        // A row starts unchecked, so without its boxes.
        for (QLineEdit* edit : {percent, maxDays}) {
            edit->setVisible(false);
            edit->setEnabled(false);
            edit->setFocusPolicy(Qt::NoFocus);
        }
        // toggled fires on setChecked as well, so showing a person shows or hides the row's boxes.
        connect(box, &QCheckBox::toggled, this, [this, i] { chkCallType_Click(i); });
        chkCallType.push_back(box);
        txtPercentThisCall.push_back(percent);
        txtMaxCallDays.push_back(maxDays);
        rows.push_back({box, percent, maxDays});
    }
    m_rows->setRows(std::move(rows));
}

// ---- load ------------------------------------------------------------------------------------

void frmPeople::Form_Load() {
    WaitPointer wait;
    // While bInSelection is 1, cboPeople_Click returns at once, so nothing is stored while the
    // window fills.
    bInSelection = 1;
    if (!report("The people could not be read from the database.", LoadPeopleTable(m_ds))) {
        // Nothing could be read: the window stays empty, on the new-person entry.
        m_ds.nPeopleCount = 0;
        m_ds.nActiveCallTypeCount = 0;
        m_ds.sPeopleGrid.redim({Bounds{0, 2}}, PersonRow::withBlocks(0));
    }
    const int n = m_ds.nPeopleCount;
    nLastPersonID = 0;
    // The highest PersonID, not the last one: IDs 3, 7 and 5 give 7, so the next new person gets
    // 8.
    for (int p = 1; p <= n; ++p) nLastPersonID = std::max(nLastPersonID, m_ds.sPeopleGrid[p].PersonID);
    {
        const QSignalBlocker blocker(cboPeople);
        // Entry 0, the prompt, is added with signals blocked so that no selection runs.
        cboPeople->addItem(kNewPersonEntry);
    }
    fillPersonList();
    createCallTypeRows();

    sTypedName.clear();
    nPersonsel = n > 0 ? 1 : 0;
    selectEntry(nPersonsel);
    // The entry last handled; the list goes back to it when a commit fails.
    m_handledIndex = nPersonsel;
    if (nPersonsel != 0)
        ShowPerson();
    else
        ClearForNewPerson();
    m_rows->setLayoutFactor(1);
    bInSelection = 0;
}

void frmPeople::fillPersonList() {
    const QSignalBlocker blocker(cboPeople);
    const int n = m_ds.nPeopleCount;
    while (cboPeople->count() < n + 1) cboPeople->addItem(QString());
    for (int p = 1; p <= n; ++p) cboPeople->setItemText(p, QString::fromStdString(m_ds.sPeopleGrid[p].Person));
}

void frmPeople::selectEntry(int index) {
    // Blocked signals: a choice made by the code never runs cboPeople_Click.
    const QSignalBlocker blocker(cboPeople);
    cboPeople->setCurrentIndex(index);
}

// ---- the person box ------------------------------------------------------------------------

void frmPeople::cboPeople_Change(const QString& text) {
    m_typed = true;
    // Typing on the prompt marks a new person: with 12 people, nPersonsel becomes 13, and the next
    // commit goes to AddPerson.
    sTypedName = text.trimmed();
    if (nPersonsel == 0) nPersonsel = m_ds.nPeopleCount + 1;
}

bool frmPeople::cboPeople_Click(bool fromList) {
    WaitPointer wait;
    // bInSelection keeps the steps below from running again from inside themselves.
    if (bInSelection == 1) return true;
    bInSelection = 1;
    const bool typed = m_typed;
    const QString typedText = cboPeople->currentText();
    // A button press after typing sets the list to entry 0 without signals.
    if (typed && !fromList) selectEntry(0);
    // std::max keeps a currentIndex of -1 (no entry) at 0.
    const int e = std::max(0, cboPeople->currentIndex());
    // Out-of-range numbers are brought into range before the controls are read for storing.
    applyClamps();

    const int n = m_ds.nPeopleCount;
    const int previous = nPersonsel;
    // The chosen person is found again by PersonID after the save, which may reorder the grid.
    const bool hasNoted = e >= 1 && e <= n;
    const int noted = hasNoted ? m_ds.sPeopleGrid[e].PersonID : 0;
    Status committed;
    bool findAgain = true;
    // nPersonsel 1..n stores changes to that person and n + 1 adds the typed one. 0 stores
    // nothing, and the chosen entry is shown as it is.
    if (previous >= 1 && previous <= n) {
        if (!sTypedName.isEmpty()) cboPeople->setItemText(previous, sTypedName);
        committed = SavePersonChanges();
    } else if (previous == n + 1) {
        committed = AddPerson();
    } else {
        findAgain = false;
    }

    if (!committed) {
        // On failure the entry's name comes back from the grid, the list returns to the entry last
        // handled and the typed text is put back. The false result stops OK, Enter Dates and Show
        // All.
        if (previous >= 1 && previous <= m_ds.nPeopleCount)
            cboPeople->setItemText(previous, QString::fromStdString(m_ds.sPeopleGrid[previous].Person));
        selectEntry(m_handledIndex);
        if (typed) cboPeople->setEditText(typedText);
        bInSelection = 0;
        report(previous == n + 1 ? "The new person could not be added." : "The person could not be saved.", committed);
        return false;
    }

    if (findAgain) {
        nPersonsel = 0;
        // For example, entry 4 with PersonID 17 now sits at column 2 after a reload, so nPersonsel
        // becomes 2. If no column holds the ID, nPersonsel stays 0, the new-person entry.
        for (int p = 1; hasNoted && p <= m_ds.nPeopleCount; ++p)
            if (m_ds.sPeopleGrid[p].PersonID == noted) {
                nPersonsel = p;
                break;
            }
    } else {
        nPersonsel = e;
    }
    selectEntry(nPersonsel);
    m_handledIndex = nPersonsel;
    m_typed = false;
    // The edit text becomes the entry's name, dropping any text that was typed.
    cboPeople->setEditText(cboPeople->itemText(nPersonsel));
    if (nPersonsel != 0)
        ShowPerson();
    else
        ClearForNewPerson();
    sTypedName.clear();
    bInSelection = 0;
    // Back at the new-person entry, the next name typed replaces it.
    m_prompt->selectIfPrompt();
    return true;
}

// ---- showing and storing ---------------------------------------------------------------------

void frmPeople::ShowPerson() {
    const int c = nPersonsel;
    const PersonRow& row = m_ds.sPeopleGrid[c];
    // Names can change after a save, so the list is refreshed first.
    fillPersonList();
    lblIDNumber->setText("I.D. NUMBER " + QString::fromStdString(NumText(std::int64_t{row.PersonID})));
    // Inactive first, then Active if PActive is non-zero; the exclusion makes exactly one of them
    // checked.
    optInactive->setChecked(true);
    if (row.PActive != 0) optActive->setChecked(true);
    chkTemporary->setChecked(row.Temporary == "Y");
    // This setText copies the share into every per-type percentage through textChanged. The loop
    // below then writes the stored percentages over that copy, so this order matters.
    txtPercentFTE->setText(Plain(row.FTE));
    txtMaximum->setText(Plain(row.VacationMax));
    txtMinimum->setText(Plain(row.VacationMin));
    // Bounded both by the count and by the rows that exist. A block out of the row's bounds shows
    // a default setting.
    for (int j = 1; j <= m_ds.nActiveCallTypeCount && j <= static_cast<int>(chkCallType.size()); ++j) {
        const PersonCallTypeSetting b = row.blocks.inBounds(j) ? row.blocks[j] : PersonCallTypeSetting{};
        const auto i = static_cast<std::size_t>(j - 1);
        chkCallType[i]->setChecked(b.ActivePCT == 1);
        txtMaxCallDays[i]->setText(Plain(b.MaxDaysPCT));
        txtPercentThisCall[i]->setText(Plain(b.PercentPCT));
    }
    // A flag shows as checked only when it is "Y".
    for (std::size_t d = 0; d < kDayFields.size(); ++d) chkDaysActive[d]->setChecked(row.*kDayFields[d] == "Y");
    chkActHolInacDay->setChecked(row.Active_Holiday_Inactive_Day == "Y");
    showDays();
    // A share box that keeps the focus starts again from the person now shown.
    if (m_fteOnEntry) m_fteOnEntry = txtPercentFTE->text();
}

void frmPeople::ClearForNewPerson() {
    // Shows the ID a new person would get.
    lblIDNumber->setText("I.D. NUMBER " + Plain(nLastPersonID + 1));
    optActive->setChecked(true);
    chkTemporary->setChecked(false);
    txtPercentFTE->setText("100");
    // A new person starts from the design limits, not from those of the person shown last.
    txtMaximum->setText("52");
    txtMinimum->setText("0");
    for (std::size_t i = 0; i < chkCallType.size(); ++i) {
        chkCallType[i]->setChecked(true);
        txtMaxCallDays[i]->setText("31");
        txtPercentThisCall[i]->setText("100");
        // setChecked(true) on a box already checked emits no toggled, so the handler is called
        // directly to make sure the row's boxes show.
        chkCallType_Click(static_cast<int>(i));
    }
    for (QCheckBox* box : chkDaysActive) box->setChecked(true);
    chkActHolInacDay->setChecked(true);
    showDays();
    if (m_fteOnEntry) m_fteOnEntry = txtPercentFTE->text();
}

PersonRow frmPeople::rowFromControls(const PersonRow& base) const {
    const int k = m_ds.nActiveCallTypeCount;
    // Starting from `base` keeps PersonID, Person and any fields the window doesn't show.
    PersonRow row = base;
    row.PActive = optActive->isChecked() ? 1 : 0;
    row.Temporary = Flag(chkTemporary);
    row.FTE = BoxNumber(txtPercentFTE);
    row.VacationMax = BoxNumber(txtMaximum);
    row.VacationMin = BoxNumber(txtMinimum);
    for (std::size_t d = 0; d < kDayFields.size(); ++d) row.*kDayFields[d] = Flag(chkDaysActive[d]);
    row.Active_Holiday_Inactive_Day = Flag(chkActHolInacDay);
    // Blocks 1..k, each stamped with the CTID of the active call type at its place.
    row.blocks.redim({Bounds{1, k}});
    for (int j = 1; j <= k && j <= static_cast<int>(chkCallType.size()); ++j) {
        const auto i = static_cast<std::size_t>(j - 1);
        row.blocks[j] = PersonCallTypeSetting{m_ds.nActiveCallTypeIDs[j], chkCallType[i]->isChecked() ? 1 : 0,
                                              BoxNumber(txtMaxCallDays[i]), BoxNumber(txtPercentThisCall[i])};
    }
    return row;
}

Status frmPeople::SavePersonChanges() {
    const int c = nPersonsel;
    const PersonRow before = m_ds.sPeopleGrid[c];
    PersonRow row = rowFromControls(before);
    // The name is taken from list entry c, which cboPeople_Click has already set to any typed
    // name.
    row.Person = cboPeople->itemText(c).toStdString();
    const bool renamed = row.Person != before.Person;
    // An unchanged person writes nothing.
    if (SameStored(row, before, m_ds.nActiveCallTypeCount)) return Ok();

    // The grid is changed first because the save works on column c; if the save fails, the old row
    // goes back.
    m_ds.sPeopleGrid[c] = row;
    if (Status saved = SavePerson(m_ds, c); !saved) {
        m_ds.sPeopleGrid[c] = before;
        return saved;
    }
    // A rename reloads the people, which may change their order, and refreshes the names in the
    // list.
    if (renamed) {
        VELTRANO_TRY(LoadPeopleTable(m_ds));
        fillPersonList();
    }
    return Ok();
}

Status frmPeople::AddPerson() {
    // A new person left unnamed, or named as the prompt, is not stored; this is no failure.
    if (sTypedName.isEmpty() || sTypedName == kNewPersonEntry) return Ok();
    const int n = m_ds.nPeopleCount;
    const int column = n + 1;
    PersonRow row = rowFromControls(PersonRow::withBlocks(m_ds.nActiveCallTypeCount));
    row.PersonID = nLastPersonID + 1;
    row.Person = sTypedName.toStdString();
    // Column n + 1 must already exist in the grid; if it doesn't, an error is returned and nothing
    // is added.
    if (!m_ds.sPeopleGrid.inBounds(column)) return Error{0, "The people could not be read."};
    m_ds.sPeopleGrid[column] = row;

    // The person and the person's places in the default request links: all or nothing.
    VELTRANO_TRY(AddPersonEntry(m_ds, column, row.PersonID));
    // The last ID moves on only once the person has been added.
    nLastPersonID = row.PersonID;
    VELTRANO_TRY(LoadPeopleTable(m_ds));
    fillPersonList();
    return Ok();
}

// ---- boxes and check boxes -------------------------------------------------------------------

void frmPeople::txtPercentFTE_Change() {
    // Each per-type percentage box gets the share's text exactly as it stands.
    for (QLineEdit* box : txtPercentThisCall) box->setText(txtPercentFTE->text());
}

void frmPeople::txtPercentFTE_LostFocus() {
    // The share stays within 1..100.
    Clamp(txtPercentFTE, 1, 100);
    // Only a share that changed since the box took the focus reaches the per-type percentages:
    // passing through the box leaves them as they are.
    if (m_fteOnEntry && *m_fteOnEntry != txtPercentFTE->text()) txtPercentFTE_Change();
    m_fteOnEntry.reset();
}

void frmPeople::txtPercentThisCall_LostFocus(int i) {
    // Percentages stay within 1..999 and maximum days within 0..31.
    Clamp(txtPercentThisCall[static_cast<std::size_t>(i)], 1, 999);
}

void frmPeople::txtMaxCallDays_LostFocus(int i) {
    Clamp(txtMaxCallDays[static_cast<std::size_t>(i)], 0, 31);
}

void frmPeople::applyClamps() {
    // Every box is clamped as if it had lost the focus, but the share is not copied here.
    Clamp(txtPercentFTE, 1, 100);
    for (std::size_t i = 0; i < chkCallType.size(); ++i) {
        txtPercentThisCall_LostFocus(static_cast<int>(i));
        txtMaxCallDays_LostFocus(static_cast<int>(i));
    }
}

// toggled runs this for a change made by the user as well as one made by setChecked.
void frmPeople::chkCallType_Click(int i) {
    const auto r = static_cast<std::size_t>(i);
    QCheckBox* box = chkCallType[r];
    if (box->isChecked()) {
        // A row out of view shows its boxes once it is scrolled into view.
        if (!box->isEnabled()) return;
        for (QLineEdit* edit : {txtMaxCallDays[r], txtPercentThisCall[r]}) {
            edit->setVisible(true);
            edit->setEnabled(true);
            SetTabStop(edit, true);
        }
    } else {
        // Hidden boxes keep their numbers, and rowFromControls still stores them.
        for (QLineEdit* edit : {txtMaxCallDays[r], txtPercentThisCall[r]}) {
            edit->setVisible(false);
            edit->setEnabled(false);
            SetTabStop(edit, false);
        }
    }
}

void frmPeople::optActive_Click() {
    showDays();
}

void frmPeople::chkDaysActive0_Click() {
    showDays();
}

void frmPeople::showDays() {
    const bool active = optActive->isChecked();
    for (QCheckBox* box : chkDaysActive) box->setVisible(active);
    // The inactive-day-holiday box shows only for an active person who works holidays. Hidden
    // boxes keep their state and are still stored.
    chkActHolInacDay->setVisible(active && chkDaysActive[0]->isChecked());
}

// ---- buttons ---------------------------------------------------------------------------------

void frmPeople::cmdEnter_Click() {
    // Stores the current person and stays on the window.
    cboPeople_Click(false);
}

void frmPeople::cmdEnterAndExit_Click() {
    // Closes only when storing worked.
    if (cboPeople_Click(false)) close();
}

void frmPeople::cmdExit_Click() {
    // Closes without storing anything.
    close();
}

void frmPeople::cmdNewPerson_Click() {
    // Entry 0 with fromList true: the current person is stored, then the blank new-person entry is
    // shown.
    selectEntry(0);
    cboPeople_Click(true);
    cboPeople->setFocus();
}

void frmPeople::cmdEnterDates_Click() {
    if (!cboPeople_Click(false)) return;
    // Passes the stored person's PersonID to the dates window, or 0 when no stored person is
    // shown.
    nShowPersonID = nPersonsel >= 1 && nPersonsel <= m_ds.nPeopleCount ? m_ds.sPeopleGrid[nPersonsel].PersonID : 0;
    report("The window could not be opened.", m_ctx.forms.ShowForm("frmEnterTemporaryPeopleDates", 0));
}

// ---- the call type rows ------------------------------------------------------------------------

void frmPeople::placeRowColumns() {
    // For example, a frame 500 wide with a 16-pixel bar gives 468: the check box is 243 wide, the
    // percentage box starts at 276 and the maximum box at 379, both 84 wide.
    const int width = fraCallType->width() - VScroll1->sizeHint().width() - 16;
    const int left = 10;
    for (std::size_t i = 0; i < chkCallType.size(); ++i) {
        const int h = txtPercentThisCall[i]->sizeHint().height();
        chkCallType[i]->setGeometry(left, chkCallType[i]->y(), width * 52 / 100,
                                    std::max(h, chkCallType[i]->sizeHint().height()));
        txtPercentThisCall[i]->setGeometry(left + width * 57 / 100, txtPercentThisCall[i]->y(), width * 18 / 100, h);
        txtMaxCallDays[i]->setGeometry(left + width * 79 / 100, txtMaxCallDays[i]->y(), width * 18 / 100, h);
    }
}

void frmPeople::LayoutPeopleCallTypeRows() {
    placeRowColumns();
    m_rows->setLayoutFactorFor(this);
    m_rows->layout();
}

void frmPeople::FitPeopleCallTypeCaptions() {
    m_rows->fitCaptions();
}

// ---- listing ---------------------------------------------------------------------------------

void frmPeople::cmdShowAll_Click() {
    const QString caption = cmdShowAll->text();
    const int k = m_ds.nActiveCallTypeCount;
    // The button's caption holds the listing's state: "Show All", "Show Page N" or "Hide All".
    if (caption == "Show All") {
        // If storing fails, no listing is shown.
        if (!cboPeople_Click(false)) return;
        const int pageSize = PeopleListingPageSize(m_ds.nPeopleCount);
        placeListing();
        // The call types are listed in pages of pageSize. With pageSize 5 and 12 types, the pages
        // hold 1..5, then 6..10, then 11..12, and the last page sets the caption to "Hide All".
        if (k > pageSize) {
            BuildPeopleListing(1, pageSize);
            cmdShowAll->setText("Show Page 2");
        } else {
            BuildPeopleListing(1, k);
            fraActiveDays->hide();
            cmdShowAll->setText("Hide All");
        }
        txtShowAll->show();
        txtShowAll->raise();
    } else if (caption == "Hide All") {
        txtShowAll->hide();
        fraActiveDays->show();
        cmdShowAll->setText("Show All");
    } else {
        const int pageSize = PeopleListingPageSize(m_ds.nPeopleCount);
        // mid(10) skips the ten characters of "Show Page " and leaves the page number.
        const int page = static_cast<int>(Val(caption.mid(10).toStdString()));
        if (pageSize * page < k) {
            BuildPeopleListing(pageSize * (page - 1) + 1, pageSize * page);
            cmdShowAll->setText("Show Page " + Plain(page + 1));
        } else {
            BuildPeopleListing(pageSize * (page - 1) + 1, k);
            cmdShowAll->setText("Hide All");
        }
    }
}

void frmPeople::BuildPeopleListing(int first, int last) {
    WaitPointer wait;
    txtShowAll->clear();
    // The veltrano:: prefix reaches the free function, which this member of the same name would
    // otherwise hide.
    ShowListing(txtShowAll, veltrano::BuildPeopleListing(m_ds.sPeopleGrid, m_ds.nPeopleCount, m_ds.sActiveCallTypeNames,
                                                         first, last));
}

void frmPeople::placeListing() {
    auto rectOf = [this](QWidget* w) { return QRect(w->mapTo(this, QPoint(0, 0)), w->size()); };
    const QRect person = rectOf(Frame5);
    const QRect callTypes = rectOf(fraCallType);
    const QRect days = rectOf(fraActiveDays);
    // The listing covers the area from the person frame's top left to the call type frame's right
    // edge and the days frame's bottom, in window coordinates.
    txtShowAll->setGeometry(QRect(person.topLeft(), QPoint(callTypes.right(), days.bottom())));
}

// ---- window events ---------------------------------------------------------------------------

void frmPeople::keyPressEvent(QKeyEvent* event) {
    if (!ClickForDialogKey(this, event, cmdEnter, cmdExit)) QWidget::keyPressEvent(event);
}

bool frmPeople::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Resize:
            // Resizes of the call type frame lay the rows out again and, while shown, move the
            // listing with them.
            if (watched == fraCallType) {
                LayoutPeopleCallTypeRows();
                // Captions are shortened for good: only once the window shows at a real size.
                if (isVisible()) FitPeopleCallTypeCaptions();
                if (txtShowAll->isVisible()) placeListing();
            }
            break;
        case QEvent::FocusIn:
            // The share as it was when the box took the focus; txtPercentFTE_LostFocus compares
            // against it.
            if (watched == txtPercentFTE) m_fteOnEntry = txtPercentFTE->text();
            break;
        case QEvent::FocusOut: {
            // Leaving a box for another window or a message box is no LostFocus.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
            if (watched == txtPercentFTE) txtPercentFTE_LostFocus();
            for (std::size_t i = 0; i < chkCallType.size(); ++i) {
                if (watched == txtPercentThisCall[i]) txtPercentThisCall_LostFocus(static_cast<int>(i));
                if (watched == txtMaxCallDays[i]) txtMaxCallDays_LostFocus(static_cast<int>(i));
            }
            break;
        }
        case QEvent::KeyPress:
            if (watched == cboPeople->lineEdit()) {
                // The person box would take Enter as a choice of the entry of the same name: it
                // presses Save.
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                    cmdEnter->click();
                    return true;
                }
                if (key == Qt::Key_Escape) {
                    cmdExit->click();
                    return true;
                }
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

bool frmPeople::report(std::string_view what, const Status& status) {
    // Every failure message carries the window's title. The result is true when the status holds
    // no failure, which is how the callers read it.
    return ReportStoreFailure(m_ctx.questions, what, status, kTitle);
}

}  // namespace veltrano
