/*
 * Edits the call/work types held in the data store's type grid. Form_Load fills the type, group
 * and link lists from the grid. After that, each change of selection in the type box first commits
 * the type shown before: a stored type is saved and a pending new one is added. It then shows the
 * new choice, or blank defaults at the prompt. nCallTypeSel names a grid column: 0 is the prompt,
 * 1..n a stored type, and n+1 a new type being typed, whose values sit in the working column n+1.
 * While Busy holds the bBusy flag up, the handlers ignore the window's own control changes; a
 * failed commit puts the grid and type box back, and closing rebuilds group statistics once a
 * group pick was committed.
 */
#include "screens/setup/frmEnterCallTypes.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "common/BasicMath.h"
#include "common/Clock.h"
#include "common/NumberText.h"
#include "common/Questions.h"
#include "screens/setup/CallTypeListing.h"
#include "screens/setup/PeopleListing.h"
#include "screens/widgets/DialogKeys.h"
#include "screens/widgets/PromptSelection.h"
#include "screens/widgets/RowLayout.h"
#include "screens/widgets/StoreFailure.h"
#include "shell/ActivationEvents.h"
#include "shell/Controls.h"
#include "shell/FormOpener.h"
#include "shell/QtFormHost.h"
#include "shell/ResizeControls.h"
#include "shell/ShellContext.h"
#include "store/DataStore.h"
#include "store/setup/CallTypes.h"
#include "store/setup/People.h"
#include "store/setup/SetupActions.h"
#include "store/setup/Subsets.h"
#include "store/statistics/StatisticsRebuild.h"

namespace veltrano {
namespace {

// First entry of the type box and its prompt text; a typed name equal to it counts as no name at
// all, both when a pending type is withdrawn and when one is added.
constexpr char kPlaceholder[] = "Enter Call/Work Type";
constexpr char kTitle[] = "Veltrano";
constexpr int kListedAtOnce = 25;  // up to this many types are listed on one page
// With more types than kListedAtOnce the listing goes by pages, page p covering types 20p-19 to
// 20p; for 47 types that is 1–20, then 21–40, then 41–47.
constexpr int kPageSize = 20;

// The link field of each box: chkDaysLink(1..7), then chkDaysLinkHoliday(1..9).
constexpr std::array<int CallTypeRow::*, 16> kLinkFields = {
    &CallTypeRow::LSun,    &CallTypeRow::LMon,    &CallTypeRow::LTue,          &CallTypeRow::LWed,
    &CallTypeRow::LThu,    &CallTypeRow::LFri,    &CallTypeRow::LSat,          &CallTypeRow::LSunHol,
    &CallTypeRow::LMonHol, &CallTypeRow::LTueHol, &CallTypeRow::LWedHol,       &CallTypeRow::LThuHol,
    &CallTypeRow::LThuAndFriHol, &CallTypeRow::LFriHol, &CallTypeRow::LSatHol, &CallTypeRow::LTueMonHol};

// Order matches the Days Active boxes, so chkDaysApp[i] is shown from and stored to kDayFields[i]:
// box 0 is holidays, boxes 1 to 7 Sunday to Saturday.
constexpr std::array<int CallTypeRow::*, 8> kDayFields = {&CallTypeRow::AcHol, &CallTypeRow::AcSun, &CallTypeRow::AcMon,
                                                          &CallTypeRow::AcTue, &CallTypeRow::AcWed, &CallTypeRow::AcThu,
                                                          &CallTypeRow::AcFri, &CallTypeRow::AcSat};

// Text of a whole number as PlainNum writes it, used for captions and for the group and priority
// entries.
QString Plain(int n) {
    return QString::fromStdString(PlainNum(n));
}

// A number box's text as a stored whole number: BASIC Val, halves to even, brought into 16 bits.
int BoxNumber(const QLineEdit* box) {
    // Values beyond 16 bits are clamped rather than wrapped, so a box holding 40000 is stored as
    // 32767.
    return std::clamp(ValInt(box->text().toStdString()), -32768, 32767);
}

// The unrounded value, so the minimum/maximum comparisons in the LostFocus handlers see the
// numbers as typed.
double BoxValue(const QLineEdit* box) {
    return Val(box->text().toStdString());
}

// The hourglass for as long as it lives.
class WaitPointer {
public:
    // Qt keeps override cursors on a stack, so nested WaitPointers (a listing built inside a
    // commit) each push and pop their own entry.
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
    // Not copyable, so each constructor's push is matched by exactly one pop.
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

// bBusy = 1 while the window changes its own controls; the value before comes back afterwards.
class Busy {
public:
    // Keeping the earlier value lets guards nest: refillPriorities runs inside ShowCallType's
    // guard, and its exit must leave bBusy at 1, not 0.
    explicit Busy(int& flag) : m_flag(flag), m_before(flag) { m_flag = 1; }
    ~Busy() { m_flag = m_before; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    int& m_flag;
    int m_before;
};

// Only a stored 1 checks the box; 0, -1 or any other value leaves it unchecked.
void SetChecked(QCheckBox* box, int value) {
    box->setChecked(value == 1);
}

}  // namespace

// The controls must exist before Form_Load fills them; the callback handed to WatchActivation puts
// the focus back in the type box.
frmEnterCallTypes::frmEnterCallTypes(ShellContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx), m_ds(ctx.store) {
    setObjectName("frmEnterCallTypes");
    setWindowTitle("CALL/WORK TYPES");
    SetDesignTag(this, 11520, 15360);
    SetDesignFont(this, "Arial", 9.75);
    buildControls();
    WatchActivation(ctx.host, this, [this] { cboCWType->setFocus(); });
    Form_Load();
}

// ---- building ----------------------------------------------------------------------------------

void frmEnterCallTypes::buildControls() {
    // Every child is created through named<> with its object name and caption and then given the
    // design font; these lambdas keep that in one place per kind of control.
    auto checkBox = [](QWidget* parent, const QString& name, const QString& caption) {
        auto* box = named<QCheckBox>(parent, name, caption);
        SetDesignFont(box, "Arial", 9.75);
        return box;
    };
    auto button = [](QWidget* parent, const QString& name, const QString& caption) {
        auto* b = named<QPushButton>(parent, name, caption);
        SetDesignFont(b, "Arial", 9.75);
        // With auto-default off, focusing a button does not make it the Enter target, so cmdEnter
        // stays the only default button.
        b->setAutoDefault(false);
        return b;
    };
    auto label = [](QWidget* parent, const QString& name, const QString& caption) {
        auto* l = named<QLabel>(parent, name, caption);
        SetDesignFont(l, "Arial", 9.75);
        return l;
    };
    auto frame = [](QWidget* parent, const QString& name, const QString& caption) {
        auto* f = named<QGroupBox>(parent, name, caption);
        SetDesignFont(f, "Arial", 9.75, true);
        return f;
    };

    // The type box and its heading.
    lblCallWorkType = label(this, "lblCallWorkType", "CALL / WORK TYPE");
    SetDesignFont(lblCallWorkType, "Arial", 12, true);
    cboCWType = named<QComboBox>(this, "cboCWType");
    SetDesignFont(cboCWType, "Arial", 12, true);
    // Typing never inserts an entry: a typed name becomes a list entry only through AddCallType,
    // after the store has accepted it.
    cboCWType->setEditable(true);
    cboCWType->setInsertPolicy(QComboBox::NoInsert);
    cboCWType->setCompleter(nullptr);  // the name typed is the name kept: no completion from the list
    cboCWType->setMinimumWidth(300);
    // The filter turns Enter and Escape in the type box into Save and Cancel (see eventFilter).
    cboCWType->lineEdit()->installEventFilter(this);
    LimitToColumn(cboCWType->lineEdit(), "CallTypeData", "CTName");
    // Kept so cboCWType_Click can select the prompt text after a commit, ready to be typed over.
    m_prompt = new PromptSelection(cboCWType, kPlaceholder);
    lblID = label(this, "lblID", "ID NUMBER ");
    SetDesignFont(lblID, "Arial", 12, true);
    cmdNewCT = button(this, "cmdNewCT", "Enter New Call/Work Type");

    // General.
    fraGeneral = frame(this, "fraGeneral", "General");
    chkActive = checkBox(fraGeneral, "chkActive", "Active");
    chkNightCall = checkBox(fraGeneral, "chkNightCall", "Night Call");
    chkManualOnly = checkBox(fraGeneral, "chkManualOnly", "  Manual Assignment Only");
    lblMinimum = label(fraGeneral, "lblMinimum", "Minimum");
    txtMinNPeopleTS = named<QLineEdit>(fraGeneral, "txtMinNPeopleTS");
    lblMaximun = label(fraGeneral, "lblMaximun", "Maximum");
    txtNPeopleTS = named<QLineEdit>(fraGeneral, "txtNPeopleTS");
    for (QLineEdit* box : {txtMinNPeopleTS, txtNPeopleTS}) {
        SetDesignFont(box, "Arial", 9.75);
        box->setMaximumWidth(80);
        // The filter turns their FocusOut into the LostFocus handlers that keep minimum ≤ maximum.
        box->installEventFilter(this);
    }
    chkSubset = checkBox(fraGeneral, "chkSubset", "Subset");
    cmdSubset = button(fraGeneral, "cmdSubset", "Show Subset");
    chkTemporary = checkBox(fraGeneral, "chkTemporary", "Temporary");
    cmdShowDates = button(fraGeneral, "cmdShowDates", "Show Dates");
    lblPriority = label(fraGeneral, "lblPriority", "Priority");
    cboPriority = named<QComboBox>(fraGeneral, "cboPriority");
    SetDesignFont(cboPriority, "Arial", 9.75);
    {
        auto* g = new QGridLayout(fraGeneral);
        g->setVerticalSpacing(10);
        g->addWidget(chkActive, 0, 0, 1, 2);
        g->addWidget(chkNightCall, 1, 0, 1, 2);
        g->addWidget(lblMinimum, 2, 0);
        g->addWidget(txtMinNPeopleTS, 2, 1, Qt::AlignLeft);
        g->addWidget(lblMaximun, 3, 0);
        g->addWidget(txtNPeopleTS, 3, 1, Qt::AlignLeft);
        g->addWidget(chkManualOnly, 4, 0, 1, 2);
        g->addWidget(chkSubset, 5, 0);
        g->addWidget(cmdSubset, 5, 1);
        g->addWidget(chkTemporary, 6, 0);
        g->addWidget(cmdShowDates, 6, 1);
        g->addWidget(lblPriority, 7, 0);
        g->addWidget(cboPriority, 7, 1);
        // The rows share the frame's height, as they stand spread over it by design.
        for (int row = 0; row <= 7; ++row) g->setRowStretch(row, 1);
        g->setColumnStretch(1, 1);
    }

    // Statistical equalization.
    fraEqual = frame(this, "fraEqual", "Statistical equalization desired");
    cboEqual = named<QComboBox>(fraEqual, "cboEqual");
    SetDesignFont(cboEqual, "Arial", 9.75);
    lblStatisticalGroup = label(fraEqual, "lblStatisticalGroup", "Member of Statistical Group");
    cboGroup = named<QComboBox>(fraEqual, "cboGroup");
    SetDesignFont(cboGroup, "Arial", 9.75);
    {
        auto* g = new QGridLayout(fraEqual);
        g->addWidget(cboEqual, 0, 0, 1, 2);
        g->addWidget(lblStatisticalGroup, 1, 0);
        g->addWidget(cboGroup, 1, 1);
    }

    // Days active: box 0 and the seven weekdays below it.
    fraDaysActive = frame(this, "fraDaysActive", "Days Active");
    {
        auto* v = new QVBoxLayout(fraDaysActive);
        const char* captions[] = {"Holidays",  "Sundays", "Mondays",  "Tuesdays",
                                  "Wednesdays", "Thursdays", "Fridays", "Saturdays"};
        for (int i = 0; i < 8; ++i) {
            // Box i is the control named chkDaysApp(i) and pairs with kDayFields[i].
            chkDaysApp[std::size_t(i)] = checkBox(fraDaysActive, QString("chkDaysApp(%1)").arg(i), captions[i]);
            v->addWidget(chkDaysApp[std::size_t(i)], 1);
        }
    }

    // Linked call.
    fraLinkedCall = frame(this, "fraLinkedCall", "Linked Call");
    lblFrom = label(fraLinkedCall, "lblFrom", "");
    SetDesignFont(lblFrom, "Arial", 9.75, true);
    // The caption is fitted to the label, never the label to its caption.
    lblFrom->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lblFrom->setMinimumWidth(50);
    // The label has its width only once the window is laid out, and a new one at every resize:
    // the whole caption is fitted again each time.
    lblFrom->installEventFilter(this);
    lblIsFollowedBy = label(fraLinkedCall, "lblIsFollowedBy", "is followed by");
    cboLCType = named<QComboBox>(fraLinkedCall, "cboLCType");
    SetDesignFont(cboLCType, "Arial", 9.75);
    cboLCType->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboLCType->setMinimumContentsLength(20);
    lblLCID = label(fraLinkedCall, "lblLCID", "ID N.A.");
    // One title heads both columns: the weekday boxes go in column 0 and the holiday boxes in
    // column 1.
    fraFollowingDay = frame(fraLinkedCall, "fraFollowingDay",
                            "When the Following Day is a            Only if the Following Day is a ");
    SetDesignFont(fraFollowingDay, "Arial", 9.75);
    {
        const char* weekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
        const char* holidays[] = {"Sunday holiday",
                                  "Monday holiday",
                                  "Tuesday holiday",
                                  "Wednesday holiday",
                                  "Thursday holiday, Friday not a holiday",
                                  "Thursday holiday, Friday also a holiday",
                                  "Friday holiday",
                                  "Saturday holiday",
                                  "Tuesday after a Monday holiday"};
        auto* g = new QGridLayout(fraFollowingDay);
        g->setVerticalSpacing(6);
        for (int i = 1; i <= 7; ++i) {
            // Indexed from 1 like the control names; linkBoxes gathers them in kLinkFields order.
            chkDaysLink[std::size_t(i)] = checkBox(fraFollowingDay, QString("chkDaysLink(%1)").arg(i), weekdays[i - 1]);
            g->addWidget(chkDaysLink[std::size_t(i)], i - 1, 0);
        }
        for (int i = 1; i <= 9; ++i) {
            chkDaysLinkHoliday[std::size_t(i)] =
                checkBox(fraFollowingDay, QString("chkDaysLinkHoliday(%1)").arg(i), holidays[i - 1]);
            g->addWidget(chkDaysLinkHoliday[std::size_t(i)], i - 1, 1);
        }
        g->setColumnStretch(1, 1);
        for (int row = 0; row <= 8; ++row) g->setRowStretch(row, 1);
    }
    cmdDemoLinks = button(fraLinkedCall, "cmdDemoLinks", "Show Links");
    {
        auto* v = new QVBoxLayout(fraLinkedCall);
        v->addWidget(lblFrom);
        auto* follows = new QHBoxLayout;
        follows->addWidget(lblIsFollowedBy);
        follows->addWidget(cboLCType, 1);
        follows->addWidget(lblLCID);
        v->addLayout(follows);
        v->addWidget(fraFollowingDay, 1);
        v->addWidget(cmdDemoLinks, 0, Qt::AlignRight);
    }

    // The listing lies over the editing area when shown.
    cmdShowAll = button(this, "cmdShowAll", "Show All");
    // Read-only, unwrapped and hidden until Show All; placeListing lays it over the editing area.
    txtShowAll = named<QPlainTextEdit>(this, "txtShowAll");
    txtShowAll->setReadOnly(true);
    txtShowAll->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtShowAll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtShowAll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    {
        // A fixed-pitch face keeps the listing's columns lined up.
        QFont mono("Courier New");
        mono.setStyleHint(QFont::TypeWriter);
        mono.setPointSizeF(9);
        txtShowAll->setFont(mono);
    }
    txtShowAll->hide();

    cmdMakeActive = button(this, "cmdMakeActive", "Make all people ACTIVE this call type");
    cmdMakeInactive = button(this, "cmdMakeInactive", "Make all people INACTIVE this call type");
    cmdCompatibleCallTypes = button(this, "cmdCompatibleCallTypes", "Set day and night compatibility");
    cmdEnter = button(this, "cmdEnter", "Save");
    // Default button: Enter anywhere outside the type box presses Save.
    cmdEnter->setDefault(true);
    cmdEnterAndExit = button(this, "cmdEnterAndExit", "OK");
    cmdExit = button(this, "cmdExit", "Cancel");
    for (QPushButton* b : {cmdEnter, cmdEnterAndExit, cmdExit}) b->setMinimumWidth(100);

    // Layout: the type box on top; the editing area (General, equalization, days active) on the
    // left; the links on the right; the buttons along the bottom.
    auto* top = new QHBoxLayout;
    top->addWidget(lblCallWorkType);
    top->addWidget(cboCWType, 2);
    top->addSpacing(20);
    top->addWidget(lblID, 1);

    auto* editing = new QGridLayout;
    editing->addWidget(cmdNewCT, 0, 0, Qt::AlignLeft);
    editing->addWidget(fraGeneral, 1, 0, 2, 1);
    editing->addWidget(fraEqual, 1, 1);
    editing->addWidget(fraDaysActive, 2, 1);
    editing->setRowStretch(2, 1);
    editing->setColumnStretch(0, 1);
    editing->setColumnStretch(1, 1);

    auto* middle = new QHBoxLayout;
    middle->addLayout(editing, 5);
    middle->addWidget(fraLinkedCall, 6);

    auto* people = new QVBoxLayout;
    people->addWidget(cmdMakeActive);
    people->addWidget(cmdMakeInactive);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdShowAll, 0, Qt::AlignBottom);
    bottom->addLayout(people);
    bottom->addWidget(cmdCompatibleCallTypes, 0, Qt::AlignBottom);
    bottom->addStretch();
    bottom->addWidget(cmdEnter, 0, Qt::AlignBottom);
    bottom->addWidget(cmdEnterAndExit, 0, Qt::AlignBottom);
    bottom->addWidget(cmdExit, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(10);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);

    // ---- events --------------------------------------------------------------------------------
    connect(cboCWType->lineEdit(), &QLineEdit::textEdited, this, &frmEnterCallTypes::cboCWType_Change);
    // A pick from the list arrives here with fromList true, so the commit keeps the picked index
    // instead of going back to the prompt.
    connect(cboCWType, &QComboBox::currentIndexChanged, this, [this] { cboCWType_Click(true); });
    // Choosing the entry already current after typing changes no index: it is still a selection.
    connect(cboCWType, &QComboBox::activated, this, [this] {
        // m_typed is set by cboCWType_Change and cleared after each successful commit.
        if (m_typed) cboCWType_Click(true);
    });
    connect(cmdNewCT, &QPushButton::clicked, this, &frmEnterCallTypes::cmdNewCT_Click);
    connect(cmdEnter, &QPushButton::clicked, this, &frmEnterCallTypes::cmdEnter_Click);
    connect(cmdEnterAndExit, &QPushButton::clicked, this, &frmEnterCallTypes::cmdEnterAndExit_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmEnterCallTypes::cmdExit_Click);
    connect(cmdMakeActive, &QPushButton::clicked, this, [this] { cmdMakeAll_Click(true); });
    connect(cmdMakeInactive, &QPushButton::clicked, this, [this] { cmdMakeAll_Click(false); });
    connect(cmdSubset, &QPushButton::clicked, this, &frmEnterCallTypes::cmdSubset_Click);
    connect(cmdShowDates, &QPushButton::clicked, this, &frmEnterCallTypes::cmdShowDates_Click);
    connect(cmdCompatibleCallTypes, &QPushButton::clicked, this, &frmEnterCallTypes::cmdCompatibleCallTypes_Click);
    connect(cmdDemoLinks, &QPushButton::clicked, this, &frmEnterCallTypes::cmdDemoLinks_Click);
    connect(cmdShowAll, &QPushButton::clicked, this, &frmEnterCallTypes::cmdShowAll_Click);
    connect(chkActive, &QCheckBox::toggled, this, &frmEnterCallTypes::chkActive_Click);
    connect(chkManualOnly, &QCheckBox::toggled, this, &frmEnterCallTypes::chkManualOnly_Click);
    connect(chkSubset, &QCheckBox::toggled, this, &frmEnterCallTypes::chkSubset_Click);
    // A group counts as picked only when the user picks it.
    connect(cboGroup, &QComboBox::activated, this, &frmEnterCallTypes::cboGroup_Click);
    // Switching the following type stores the boxes for the old one before showing the new one.
    connect(cboLCType, &QComboBox::currentIndexChanged, this, &frmEnterCallTypes::cboLCType_Click);
    for (QCheckBox* box : linkBoxes())
        connect(box, &QCheckBox::toggled, this, [this, box] { chkDaysLink_Click(box); });
    // Records the number box edited since its last LostFocus, so a Save pressed by Enter can still
    // run that box's checks.
    connect(txtMinNPeopleTS, &QLineEdit::textEdited, this, [this] { m_pendingNumberBox = 1; });
    connect(txtNPeopleTS, &QLineEdit::textEdited, this, [this] { m_pendingNumberBox = 2; });
}

// Flattens the two 1-based arrays into kLinkFields order: slots 0–6 are Sunday to Saturday, and
// slots 7–15 are holiday boxes 1–9, e.g. slot 7 is chkDaysLinkHoliday[1] and pairs with LSunHol.
std::array<QCheckBox*, 16> frmEnterCallTypes::linkBoxes() const {
    std::array<QCheckBox*, 16> boxes{};
    for (std::size_t i = 1; i <= 7; ++i) boxes[i - 1] = chkDaysLink[i];
    for (std::size_t i = 1; i <= 9; ++i) boxes[i + 6] = chkDaysLinkHoliday[i];
    return boxes;
}

// ---- load ------------------------------------------------------------------------------------

void frmEnterCallTypes::Form_Load() {
    WaitPointer wait;
    Busy busy(bBusy);  // filling the lists is no selection
    // A fresh window starts with no group pick to propagate.
    bGroupEdited = 0;
    sTypedName.clear();
    // The index of each text is what is stored as EqualCode, so the order is part of the stored
    // data.
    const char* equalTexts[] = {"Each day separate",       "Combine Mon - Fri",       "Combine Mon - Thu",
                                "Combine Mon - Wed",       "Combine Sat - Sun",       "Combine Mon-Fri, Sat-Sun",
                                "Combine Mon-Thu, Sat-Sun", "Combine Mon-Wed, Sat-Sun"};
    for (const char* text : equalTexts) cboEqual->addItem(text);
    cboEqual->setCurrentIndex(0);

    // report returns false on failure; zero types and a grid of columns 0 and 1 still leave column
    // n+1 = 1 as the working column.
    if (!report("The call types could not be read from the database.", LoadCallTypeTable(m_ds))) {
        // Nothing could be read: the window stays empty, in the new-type state.
        m_ds.nCallTypeCount = 0;
        m_ds.sCallTypeGrid.redim({Bounds{0, 1}});
    }
    const int n = m_ds.nCallTypeCount;
    {
        // Blocked so filling the list raises no commit; entry 0 is the prompt and entry i the grid
        // column i.
        const QSignalBlocker blocker(cboCWType);
        cboCWType->addItem(kPlaceholder);
        for (int i = 1; i <= n; ++i) cboCWType->addItem(QString::fromStdString(m_ds.sCallTypeGrid[i].CTName));
    }
    // The next free identifier less one, so the new type's identifier is always nLastCTID + 1.
    nLastCTID = NextCallTypeId(m_ds) - 1;
    nCallTypeSel = 0;
    // The working column carries the identifier a new type would get.
    m_ds.sCallTypeGrid[n + 1].CTID = nLastCTID + 1;

    const bool groups = m_ds.generalSettings.nEqualizeByGroups == 1;
    cboGroup->setVisible(groups);
    cboGroup->setEnabled(groups);
    lblStatisticalGroup->setVisible(groups);
    // Entry g is group g, from 0 up to the larger of the group and type counts; with 3 groups and
    // 5 types the entries run 0 to 5.
    for (int g = 0; g <= std::max(m_ds.generalSettings.nGroupCount, n); ++g) cboGroup->addItem(Plain(g));

    // The links: the overview entry, then every type.
    {
        const QSignalBlocker blocker(cboLCType);
        // Entry 0 is the overview of all links; entry k is grid column k, so the index doubles as
        // the linked type's column.
        cboLCType->addItem("Days linked all call types");
        for (int i = 1; i <= n; ++i) cboLCType->addItem(QString::fromStdString(m_ds.sCallTypeGrid[i].CTName));
        cboLCType->setCurrentIndex(0);
    }
    nLinkTypeSel = 0;
    lblLCID->setText("ID N.A.");

    cmdCompatibleCallTypes->setVisible(m_ds.generalSettings.nDayAndNight != 0);
    chkSubset->setChecked(false);
    applySubsetLook();
    fraDaysActive->setVisible(chkActive->isChecked());

    // cboCWType_Click returns at once while bBusy is 1, so the flag is lowered here; the Busy
    // guard still restores the entry value when Form_Load returns.
    bBusy = 0;
    // Set under Busy, so the index change itself is ignored; the explicit click below then runs
    // with nCallTypeSel 0, commits nothing, and shows entry 1, or the new-type defaults when there
    // are no types.
    selectTypeEntry(n >= 1 ? 1 : 0);
    cboCWType_Click(true);
    // Run after the grid is read, so it removes subset choices for call types the grid no longer
    // holds.
    report("The subset choices of call types that no longer exist could not be removed.", DeleteExtraSubsets(m_ds));
    updateButtons();
}

// ---- the type box --------------------------------------------------------------------------

void frmEnterCallTypes::cboCWType_Change(const QString& text) {
    // Marks the box text as typed; the next commit uses this to decide whether to fall back to the
    // prompt.
    m_typed = true;
    sTypedName = text.trimmed();
    const int n = m_ds.nCallTypeCount;
    // The first keystroke at the prompt turns the window into a pending new type (column n+1) and
    // gives it a link list entry, so it can link to itself.
    if (nCallTypeSel == 0) {
        nCallTypeSel = n + 1;
        const QSignalBlocker blocker(cboLCType);
        cboLCType->addItem(sTypedName);
    }
    // A new type's caption shows the identifier it will get, e.g. nLastCTID + 1; a stored type
    // shows its own identifier.
    if (nCallTypeSel == n + 1)
        setFromCaption("\"" + sTypedName + "\" ID# " + Plain(nLastCTID + 1));
    else
        setFromCaption("\"" + text + "\" ID# " + Plain(m_ds.sCallTypeGrid[nCallTypeSel].CTID));
    // A renamed stored type is renamed in the link list at once; its type box entry is renamed
    // only when it is committed.
    if (!sTypedName.isEmpty() && sTypedName != kPlaceholder) {
        cboLCType->setItemText(nCallTypeSel, sTypedName);
    } else if (nCallTypeSel == n + 1) {
        // The pending new type is withdrawn; a link to it goes back to the overview.
        const bool linkedToItself = nLinkTypeSel == n + 1;
        {
            const QSignalBlocker blocker(cboLCType);
            // Entry n+1 is the one added at the first keystroke; blocked so removing it stores no
            // links.
            cboLCType->removeItem(n + 1);
            if (linkedToItself) cboLCType->setCurrentIndex(0);
        }
        if (linkedToItself) {
            nLinkTypeSel = 0;
            ShowLinks();
        }
        nCallTypeSel = 0;
        setFromCaption("\"\" ID#");
    }
    updateButtons();
}

// Moves the type box under Busy so the index change commits nothing; callers run cboCWType_Click
// themselves when they want a commit.
void frmEnterCallTypes::selectTypeEntry(int index) {
    Busy busy(bBusy);
    cboCWType->setCurrentIndex(index);
}

// Returns false only when the store refused the commit; a re-entry while busy counts as success.
bool frmEnterCallTypes::cboCWType_Click(bool fromList) {
    WaitPointer wait;
    if (bBusy == 1) return true;
    bBusy = 1;
    const bool typed = m_typed;
    const QString typedText = cboCWType->currentText();
    // Save with typed text goes back to the prompt after the commit; e.g. typing "Late" and
    // pressing Save adds it, then clears the window for another new type, while Save without
    // typing reshows the same type.
    if (typed && !fromList) cboCWType->setCurrentIndex(0);  // raises no second handling: bBusy is 1
    const int selected = std::max(0, cboCWType->currentIndex());

    // What the commit may change, to put back when the store refuses it.
    const Array1<CallTypeRow> gridBefore = m_ds.sCallTypeGrid;
    const int countBefore = m_ds.nCallTypeCount;
    const int groupsBefore = m_ds.generalSettings.nGroupCount;

    const int previous = nCallTypeSel;
    const int n = m_ds.nCallTypeCount;
    Status committed;
    // Which commit runs depends on the type shown before: a stored column is saved from the
    // controls, the working column n+1 is added, and the prompt only drops a surplus group entry.
    if (previous >= 1 && previous <= n) {
        if (!sTypedName.isEmpty()) cboCWType->setItemText(previous, sTypedName);
        committed = SaveCallTypeEntry(m_ds, previous, CallTypeFromControls());
    } else if (previous == n + 1) {
        committed = AddCallType();
    } else {
        removeSurplusGroup();
    }

    if (!committed) {
        // Roll back to the copies so the grid matches what the store holds.
        m_ds.sCallTypeGrid = gridBefore;
        m_ds.nCallTypeCount = countBefore;
        m_ds.generalSettings.nGroupCount = groupsBefore;
        if (previous >= 1 && previous <= countBefore)
            cboCWType->setItemText(previous, QString::fromStdString(m_ds.sCallTypeGrid[previous].CTName));
        // Returns to the last index that was shown; bBusy is still 1, so this raises no second
        // commit.
        cboCWType->setCurrentIndex(m_handledIndex);
        // The user's typed text comes back, so nothing typed is lost to the refusal.
        if (typed) cboCWType->setEditText(typedText);
        // Lowered before the message box, so the window is usable again once it closes.
        bBusy = 0;
        report(previous == n + 1 ? "The new call type could not be added." : "The call type could not be saved.",
               committed);
        return false;
    }

    nCallTypeSel = selected;
    // Remembered as the index to return to if a later commit fails.
    m_handledIndex = selected;
    m_typed = false;
    // The typed text has been committed, so the box shows the entry's own text again.
    cboCWType->setEditText(cboCWType->itemText(selected));
    if (nCallTypeSel != 0)
        ShowCallType();
    else
        ClearForNewCallType();
    sTypedName.clear();
    m_pendingNumberBox = 0;
    bBusy = 0;
    // A group pick counts for the statistics only once its type has been committed.
    if (bGroupEdited == 1) m_ds.bGroupsChanged = 1;
    updateButtons();
    // Back at the prompt, the next name typed replaces it.
    m_prompt->selectIfPrompt();
    return true;
}

// Undoes the extra entry ClearForNewCallType adds: with 3 groups and 5 types the list holds 0–5, a
// new type adds "6", and abandoning it finds 7 entries, more than 4 and more than 6, so "6" goes.
void frmEnterCallTypes::removeSurplusGroup() {
    const int entries = cboGroup->count();
    if (entries > m_ds.generalSettings.nGroupCount + 1 && entries > m_ds.nCallTypeCount + 1) {
        Busy busy(bBusy);
        cboGroup->removeItem(entries - 1);
    }
}

// ---- showing and storing ---------------------------------------------------------------------

void frmEnterCallTypes::refillPriorities(int count) {
    Busy busy(bBusy);
    cboPriority->clear();
    for (int i = 1; i <= count; ++i) cboPriority->addItem(Plain(i));
}

void frmEnterCallTypes::ShowCallType() {
    Busy busy(bBusy);
    const int k = nCallTypeSel;
    const int n = m_ds.nCallTypeCount;
    const CallTypeRow& row = m_ds.sCallTypeGrid[k];
    nCallTypeSelID = row.CTID;
    lblID->setText("ID NUMBER " + Plain(row.CTID));

    refillPriorities(n);
    // A priority outside 1..n shows no selection, and CallTypeFromControls then stores it as 0
    // (index -1 plus 1).
    cboPriority->setCurrentIndex(row.Priority >= 1 && row.Priority <= n ? row.Priority - 1 : -1);

    SetChecked(chkActive, row.CWActive);
    fraDaysActive->setVisible(chkActive->isChecked());
    SetChecked(chkNightCall, row.CWCall);
    txtNPeopleTS->setText(Plain(row.CWNumP));
    txtMinNPeopleTS->setText(Plain(row.CWMinNumP));
    SetChecked(chkSubset, row.Subset);
    applySubsetLook();
    SetChecked(chkTemporary, row.TimeLimited);
    ShowDaysActive();

    // nLinkTypeSel is zeroed before the index change, so the cboLCType_Click it may raise stores
    // the overview just shown, which changes no field.
    nLinkTypeSel = 0;
    ShowLinks();
    cboLCType->setCurrentIndex(0);

    // Codes outside the lists show no selection; CallTypeFromControls stores such a choice as 0.
    cboEqual->setCurrentIndex(row.EqualCode >= 0 && row.EqualCode < cboEqual->count() ? row.EqualCode : -1);
    cboGroup->setCurrentIndex(row.Group >= 0 && row.Group < cboGroup->count() ? row.Group : -1);

    // Showing a type always shows its stored numbers, whatever type was shown before.
    SetChecked(chkManualOnly, row.ByAssignmentOnly);
    // Under Busy, chkManualOnly_Click returns at once, so the boxes are cleared here rather than
    // reset to 1.
    if (row.ByAssignmentOnly == 1) {
        txtNPeopleTS->clear();
        txtMinNPeopleTS->clear();
    }

    setFromCaption("\"" + cboCWType->currentText() + "\" ID# " + Plain(row.CTID));
    // The caption is set whole first, then shortened to the label's current width.
    FitFromCaption();
}

// Reads the column named by nCallTypeSel, so the caller must set that first.
void frmEnterCallTypes::ShowDaysActive() {
    const CallTypeRow& row = m_ds.sCallTypeGrid[nCallTypeSel];
    for (std::size_t i = 0; i < kDayFields.size(); ++i) SetChecked(chkDaysApp[i], row.*kDayFields[i]);
}

void frmEnterCallTypes::ClearForNewCallType() {
    Busy busy(bBusy);
    const int n = m_ds.nCallTypeCount;
    nCallTypeSelID = nLastCTID + 1;
    lblID->setText("ID NUMBER " + Plain(nLastCTID + 1));
    // A new type may take any priority up to n+1, and starts at the last one.
    refillPriorities(n + 1);
    cboPriority->setCurrentIndex(n);

    chkActive->setChecked(true);
    fraDaysActive->setVisible(true);
    chkNightCall->setChecked(true);
    chkSubset->setChecked(false);
    chkManualOnly->setChecked(false);
    chkTemporary->setChecked(false);
    applySubsetLook();
    txtNPeopleTS->setText("1");
    txtMinNPeopleTS->setText("1");
    for (QCheckBox* box : chkDaysApp) box->setChecked(true);

    // A new type starts without links: what an abandoned name left in the working column goes too.
    nLinkTypeSel = 0;
    cboLCType->setCurrentIndex(0);
    for (QCheckBox* box : linkBoxes()) box->setChecked(false);
    // The working column n+1 is where links of a type not yet added are kept.
    CallTypeRow& working = m_ds.sCallTypeGrid[n + 1];
    for (auto field : kLinkFields) working.*field = 0;

    cboEqual->setCurrentIndex(0);
    // Makes room for the new type to have its own group number n+1; removeSurplusGroup takes the
    // entry away again if the type is abandoned.
    if (cboGroup->count() >= n + 1) cboGroup->addItem(Plain(n + 1));
    cboGroup->setCurrentIndex(n + 1);
    // No caption until a name is typed.
    setFromCaption(QString());
}

CallTypeRow frmEnterCallTypes::CallTypeFromControls() {
    const int k = nCallTypeSel;
    // Enter presses Save without leaving a number box: its leaving is handled now.
    if (m_pendingNumberBox == 1) txtMinNPeopleTS_LostFocus();
    if (m_pendingNumberBox == 2) txtNPeopleTS_LostFocus();
    // Writes the link boxes into the grid before the row is copied below, so the returned row
    // carries them.
    StoreLinks();

    CallTypeRow row = m_ds.sCallTypeGrid[k];
    // A pending new type (k = n+1) has no list entry of its own; AddCallType names it from the
    // typed text.
    if (k <= m_ds.nCallTypeCount) row.CTName = cboCWType->itemText(k).toStdString();
    row.CWActive = chkActive->isChecked() ? 1 : 0;
    row.CWCall = chkNightCall->isChecked() ? 1 : 0;
    row.CWNumP = BoxNumber(txtNPeopleTS);
    row.CWMinNumP = BoxNumber(txtMinNPeopleTS);
    row.ByAssignmentOnly = chkManualOnly->isChecked() ? 1 : 0;
    for (std::size_t i = 0; i < kDayFields.size(); ++i) row.*kDayFields[i] = chkDaysApp[i]->isChecked() ? 1 : 0;
    // No selection (-1) is stored as priority 0.
    row.Priority = cboPriority->currentIndex() + 1;
    row.EqualCode = std::max(0, cboEqual->currentIndex());
    row.Group = std::max(0, cboGroup->currentIndex());
    row.Subset = chkSubset->isChecked() ? 1 : 0;
    row.TimeLimited = chkTemporary->isChecked() ? 1 : 0;
    return row;
}

// An empty or placeholder name adds nothing and is no failure: only the group entry made for it is
// removed.
Status frmEnterCallTypes::AddCallType() {
    if (sTypedName.isEmpty() || sTypedName == kPlaceholder) {
        removeSurplusGroup();
        return Ok();
    }
    const int column = m_ds.nCallTypeCount + 1;
    // StoreCallType puts the controls into the working column, and a refusal returns at once; the
    // named copy is what the table receives.
    VELTRANO_TRY(veltrano::StoreCallType(m_ds, column, CallTypeFromControls()));
    CallTypeRow row = m_ds.sCallTypeGrid[column];
    row.CTName = sTypedName.toStdString();

    // The table, the people's rows for the new type and its subset option row: all or nothing.
    auto added = AddCallTypeEntry(m_ds, row);
    if (!added) return added.error();

    // The value returned is the added type's identifier, which becomes the last one used.
    nLastCTID = *added;
    // Read after the add, so n already counts the new type.
    const int n = m_ds.nCallTypeCount;
    {
        Busy busy(bBusy);
        const QSignalBlocker typeBlocker(cboCWType);
        const QSignalBlocker linkBlocker(cboLCType);
        cboCWType->addItem(sTypedName);
        while (cboLCType->count() < n + 1) cboLCType->addItem(QString());
        // Every name is rewritten from the grid, so both lists match columns 1..n as the store now
        // holds them.
        for (int i = 1; i <= n; ++i) {
            const QString name = QString::fromStdString(m_ds.sCallTypeGrid[i].CTName);
            cboCWType->setItemText(i, name);
            cboLCType->setItemText(i, name);
        }
    }
    // The new working column gets the next identifier, ready for another new type.
    m_ds.sCallTypeGrid[n + 1].CTID = nLastCTID + 1;
    return Ok();
}

// ---- links -----------------------------------------------------------------------------------

int frmEnterCallTypes::linkColumn() const {
    // At the prompt, links are kept in the working column n+1.
    return nCallTypeSel == 0 ? m_ds.nCallTypeCount + 1 : nCallTypeSel;
}

void frmEnterCallTypes::ShowLinks() {
    Busy busy(bBusy);
    const int k = nLinkTypeSel;
    const CallTypeRow& row = m_ds.sCallTypeGrid[linkColumn()];
    const auto boxes = linkBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const int field = row.*kLinkFields[i];
        // Each field holds the column of the one type that follows on that day; a box is ticked
        // when it holds the chosen type, or in the overview when it holds any. With LMon = 3,
        // Monday is ticked for type 3 and in the overview, but not for type 2.
        boxes[i]->setChecked(k != 0 ? field == k : field != 0);
    }
    // The pending new type's entry (n+1) shows the identifier its working column carries.
    if (k != 0 && m_ds.sCallTypeGrid.inBounds(k))
        lblLCID->setText("ID# " + Plain(m_ds.sCallTypeGrid[k].CTID));
    else
        lblLCID->setText("ID# NA");
}

void frmEnterCallTypes::StoreLinks() {
    const int k = nLinkTypeSel;
    CallTypeRow& row = m_ds.sCallTypeGrid[linkColumn()];
    const auto boxes = linkBoxes();
    // Ticking a day links it to the chosen type, replacing a link to any other; unticking clears
    // only a link to that type, so LMon = 3 stays when type 2's Monday is unticked, while the
    // overview can only clear.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        int& field = row.*kLinkFields[i];
        const bool checked = boxes[i]->isChecked();
        if (k != 0) {
            if (checked)
                field = k;
            else if (field == k)
                field = 0;
        } else if (!checked) {
            field = 0;
        }
    }
}

void frmEnterCallTypes::cboLCType_Click(int index) {
    // Order matters: the boxes still show the old following type and must be stored before it
    // changes.
    StoreLinks();
    // A cleared list (-1) falls back to the overview.
    nLinkTypeSel = std::max(0, index);
    ShowLinks();
}

void frmEnterCallTypes::chkDaysLink_Click(QCheckBox* box) {
    // Ticks made by ShowLinks under Busy are displays of stored links, not edits.
    if (bBusy == 1) return;
    // The overview only removes links: a link is added by choosing the following type first.
    if (nLinkTypeSel == 0 && box->isChecked()) box->setChecked(false);
}

// The whole caption kept in m_fromCaption is fitted each time, so a wider label can show text a
// narrower one had to cut.
void frmEnterCallTypes::FitFromCaption() {
    const QFontMetricsF metrics(lblFrom->font());
    const TextWidthFn width = [&metrics](const QString& text) {
        // Widths are compared in twips: pixel widths are scaled by kTwipsPerPixel on both sides.
        return metrics.horizontalAdvance(text) * kTwipsPerPixel;
    };
    lblFrom->setText(veltrano::FitFromCaption(m_fromCaption, lblFrom->width() * kTwipsPerPixel, width));
}

void frmEnterCallTypes::setFromCaption(const QString& caption) {
    m_fromCaption = caption;
    // Shown unfitted; ShowCallType and the label's resize event fit it to the width.
    lblFrom->setText(caption);
}

// ---- the other controls ------------------------------------------------------------------------

void frmEnterCallTypes::applySubsetLook() {
    // A subset type shows a Show Subset button instead of the number boxes and manual-only choice,
    // and its labels read "= 1".
    const bool subset = chkSubset->isChecked();
    txtNPeopleTS->setVisible(!subset);
    txtMinNPeopleTS->setVisible(!subset);
    chkManualOnly->setVisible(!subset);
    cmdSubset->setVisible(subset);
    lblMinimum->setText(subset ? "Minimum = 1" : "Minimum");
    lblMaximun->setText(subset ? "Maximum = 1" : "Maximum");
}

void frmEnterCallTypes::updateButtons() {
    // Each button is enabled only when the window it opens is registered with the host.
    auto registered = [this](std::string_view name) { return m_ctx.host.isRegistered(name); };
    // A subset's set types are stored under its identifier: only a stored type may have them.
    cmdSubset->setEnabled(registered("frmSubsets") && nCallTypeSel >= 1 && nCallTypeSel <= m_ds.nCallTypeCount);
    cmdShowDates->setEnabled(registered("frmEnterTemporaryCallTypeDates"));
    cmdCompatibleCallTypes->setEnabled(registered("frmCompatibleCallTypes"));
    cmdDemoLinks->setEnabled(registered("frmLinkDemo"));
}

void frmEnterCallTypes::chkActive_Click() {
    // Turning Active on for a selected type gives people rows for it at once, before any save;
    // ShowCallType's own ticks do not, because they come under Busy.
    if (bBusy != 1 && nCallTypeSel != 0 && chkActive->isChecked())
        report("The people could not be given this call type.", AddCallTypePeopleRows(m_ds, nCallTypeSel));
    fraDaysActive->setVisible(chkActive->isChecked());
}

void frmEnterCallTypes::chkManualOnly_Click() {
    // Skipped when ShowCallType or a LostFocus handler sets the box, so stored or typed numbers
    // are not overwritten.
    if (bBusy != 0) return;
    if (chkManualOnly->isChecked()) {
        txtNPeopleTS->clear();
        txtMinNPeopleTS->clear();
    } else {
        txtNPeopleTS->setText("1");
        txtMinNPeopleTS->setText("1");
    }
}

void frmEnterCallTypes::chkSubset_Click() {
    applySubsetLook();
    updateButtons();
}

// Only picks made by the user mark the groups as edited.
void frmEnterCallTypes::cboGroup_Click() {
    if (bBusy == 0) bGroupEdited = 1;
}

void frmEnterCallTypes::txtMinNPeopleTS_LostFocus() {
    m_pendingNumberBox = 0;
    // A minimum above the maximum raises the maximum to it: minimum 5 with maximum 3 leaves both
    // at 5.
    if (BoxValue(txtMinNPeopleTS) > BoxValue(txtNPeopleTS)) txtNPeopleTS->setText(txtMinNPeopleTS->text());
    // Under Busy, unticking manual-only below does not reset both boxes to 1.
    Busy busy(bBusy);
    if (BoxValue(txtMinNPeopleTS) != 0) chkManualOnly->setChecked(false);
}

void frmEnterCallTypes::txtNPeopleTS_LostFocus() {
    m_pendingNumberBox = 0;
    // A maximum below the minimum lowers the minimum to it.
    if (BoxValue(txtNPeopleTS) < BoxValue(txtMinNPeopleTS)) txtMinNPeopleTS->setText(txtNPeopleTS->text());
    Busy busy(bBusy);
    if (BoxValue(txtNPeopleTS) != 0) chkManualOnly->setChecked(false);
}

// ---- buttons ---------------------------------------------------------------------------------

void frmEnterCallTypes::cmdNewCT_Click() {
    // Moving to the prompt under Busy, then clicking with fromList true, commits the shown type
    // and clears the window for a new one.
    selectTypeEntry(0);
    cboCWType_Click(true);
    cboCWType->setFocus();
}

void frmEnterCallTypes::cmdEnter_Click() {
    // fromList false: saves the shown type, and goes to the prompt when a new name was typed.
    cboCWType_Click(false);
}

void frmEnterCallTypes::cmdEnterAndExit_Click() {
    // The window stays open when the commit was refused.
    if (!cboCWType_Click(false)) return;
    close();  // the close rebuilds the group statistics when they are due
}

void frmEnterCallTypes::cmdExit_Click() {
    close();
}

void frmEnterCallTypes::cmdMakeAll_Click(bool active) {
    const int s = nCallTypeSel;
    // Nothing to change at the prompt.
    if (s == 0) return;
    if (s > m_ds.nCallTypeCount) {
        // A new type is added first, then shown.
        if (!cboCWType_Click(false) || s > m_ds.nCallTypeCount) return;
    }
    const int ctid = m_ds.sCallTypeGrid[s].CTID;
    WaitPointer wait;
    if (!report(active ? "The call type could not be made active for all people."
                       : "The call type could not be made inactive for all people.",
                active ? ActivateCallTypeForAll(m_ds, ctid) : DeactivateCallTypeForAll(m_ds, ctid)))
        return;
    // The window is left at the prompt after adding, so the type just changed is shown again.
    if (nCallTypeSel != s) {
        nCallTypeSel = s;
        selectTypeEntry(s);
        m_handledIndex = s;
        cboCWType->setEditText(cboCWType->itemText(s));
        ShowCallType();
        updateButtons();
    }
}

void frmEnterCallTypes::cmdSubset_Click() {
    openForm("frmSubsets");
}

void frmEnterCallTypes::cmdShowDates_Click() {
    if (cboCWType_Click(false)) openForm("frmEnterTemporaryCallTypeDates");
}

void frmEnterCallTypes::cmdCompatibleCallTypes_Click() {
    if (cboCWType_Click(false)) openForm("frmCompatibleCallTypes");
}

void frmEnterCallTypes::cmdDemoLinks_Click() {
    if (cboCWType_Click(false)) openForm("frmLinkDemo");
}

void frmEnterCallTypes::openForm(std::string_view name) {
    report("The window could not be opened.", m_ctx.forms.ShowForm(name, 0));
}

// ---- listing ---------------------------------------------------------------------------------

void frmEnterCallTypes::cmdShowAll_Click() {
    // The button's caption is the listing's state: "Show All", then "Show Page p", then "Hide
    // All".
    const QString caption = cmdShowAll->text();
    const int n = m_ds.nCallTypeCount;
    if (caption == "Show All") {
        // Commits first, so the listing shows saved values and includes a type just added.
        if (!cboCWType_Click(false)) return;
        const int count = m_ds.nCallTypeCount;
        placeListing();
        if (count <= kListedAtOnce) {
            BuildCallTypeListing(1, count);
            cmdShowAll->setText("Hide All");
        } else {
            BuildCallTypeListing(1, kPageSize);
            cmdShowAll->setText("Show Page 2");
        }
        txtShowAll->show();
        txtShowAll->raise();
    } else if (caption.startsWith("Show Page ")) {
        // The page number follows the 10 characters of "Show Page ".
        const int p = caption.mid(10).toInt();
        if (kPageSize * p < n) {
            // Page p lists types 20p-19 to 20p; with 47 types page 2 lists 21–40 and offers page
            // 3, which lists 41–47 and offers Hide All.
            BuildCallTypeListing(kPageSize * p - 19, kPageSize * p);
            cmdShowAll->setText("Show Page " + Plain(p + 1));
        } else {
            BuildCallTypeListing(kPageSize * p - 19, n);
            cmdShowAll->setText("Hide All");
        }
    } else {
        txtShowAll->hide();
        cmdShowAll->setText("Show All");
    }
}

void frmEnterCallTypes::BuildCallTypeListing(int first, int last) {
    WaitPointer wait;
    // Cleared first, so a page replaces the one before.
    txtShowAll->clear();
    ShowListing(txtShowAll, veltrano::BuildCallTypeListing(m_ds.sCallTypeGrid, m_ds.nCallTypeCount,
                                                           m_ds.generalSettings.nEqualizeByGroups, first, last));
}

void frmEnterCallTypes::placeListing() {
    // The listing covers the editing area and the links beside it: the label column and a
    // 30-character column per type need the window's width for more than one type to show at a time.
    auto rectOf = [this](QWidget* w) { return QRect(w->mapTo(this, QPoint(0, 0)), w->size()); };
    const QRect general = rectOf(fraGeneral);
    const QRect links = rectOf(fraLinkedCall);
    const int top = rectOf(cmdNewCT).top();
    const int bottom = std::max({rectOf(fraDaysActive).bottom(), general.bottom(), links.bottom()});
    // Window coordinates from the New button's top to the lowest frame bottom, and from the
    // General frame's left to the links frame's right.
    txtShowAll->setGeometry(QRect(QPoint(general.left(), top), QPoint(links.right(), bottom)));
}

// ---- window events ---------------------------------------------------------------------------

void frmEnterCallTypes::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A minimized window has no useful widths to fit to.
    if (isMinimized()) return;
    FitFromCaption();
    // The listing follows the frames it covers.
    if (txtShowAll->isVisible()) placeListing();
}

void frmEnterCallTypes::keyPressEvent(QKeyEvent* event) {
    // Keys ClickForDialogKey does not take go on to the default handling.
    if (!ClickForDialogKey(this, event, cmdEnter, cmdExit)) QWidget::keyPressEvent(event);
}

bool frmEnterCallTypes::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblFrom) {
        // The label's new width is known only here; returning false lets the label handle its
        // resize too.
        if (event->type() == QEvent::Resize) FitFromCaption();
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        // Leaving a box for another window or a message box is no LostFocus.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == txtMinNPeopleTS) txtMinNPeopleTS_LostFocus();
            if (watched == txtNPeopleTS) txtNPeopleTS_LostFocus();
        }
    } else if (event->type() == QEvent::KeyPress && watched == cboCWType->lineEdit()) {
        // The type box would take Enter as a choice of the entry of the same name: it presses Save.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdEnter->click();
            // Consumed, so the combo box does not also act on the key.
            return true;
        }
        if (key == Qt::Key_Escape) {
            cmdExit->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmEnterCallTypes::closeEvent(QCloseEvent* event) {
    // Runs on every close: OK, Cancel and the window's own close button.
    rebuildGroupStatistics();
    event->accept();
}

void frmEnterCallTypes::rebuildGroupStatistics() {
    // Only committed group picks need the rebuild.
    if (m_ds.bGroupsChanged != 1) return;
    WaitPointer wait;
    // The rebuild walks the stored months; the month the scheduler chose stays the working month.
    const int month = m_ds.nWorkMonth;
    const int year = m_ds.nWorkYear;
    const MonthGeometry geometry = m_ds.monthGeometry;
    Status rebuilt = RebuildGroupStatistics(m_ds, m_ds.bGroupsChanged, m_ctx.clock);
    // The working month and its geometry are put back whatever the rebuild left in them.
    m_ds.nWorkMonth = month;
    m_ds.nWorkYear = year;
    m_ds.monthGeometry = geometry;
    report("The statistics of the call type groups could not be rebuilt.", rebuilt);
}

bool frmEnterCallTypes::report(std::string_view what, const Status& status) {
    // Callers take a false result as failure and stop what they were doing.
    return ReportStoreFailure(m_ctx.questions, what, status, kTitle);
}

}  // namespace veltrano
