/*
 * Edits two kinds of stored rule. One is the always/never action of one person for one call type
 * on one kind of day, with the occurrences in the month it covers. The other is how two people may
 * be assigned together. Each control change is read from or written to the store at once, and each
 * failure goes through report. The bBusy counter, raised by BusyFlag or set directly while
 * loading, marks changes the window makes itself, so their handlers neither read nor store. The
 * two find buttons walk the rule cells or the pairs of people, keeping their place in m_findRule
 * and m_findPair between clicks.
 */
#include "screens/setup/frmAlwaysNeverAssign.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <utility>

#include "common/Questions.h"
#include "screens/setup/AssignRules.h"
#include "screens/setup/SetupWindowHelpers.h"
#include "screens/widgets/ElidedList.h"
#include "shell/AppState.h"
#include "shell/Controls.h"
#include "shell/ResizeControls.h"
#include "shell/ShellContext.h"
#include "store/DataStore.h"
#include "store/db/Db.h"
#include "store/setup/CallTypes.h"
#include "store/setup/PairRules.h"
#include "store/setup/People.h"
#include "store/setup/SetupActions.h"

namespace veltrano {
namespace {

// The find buttons switch between these captions: the "next" text after a hit, the "first" text
// once a search completes. kPartial is the status shown after a hit.
constexpr char kFindFirstRule[] = "Find First Non Normal";
constexpr char kFindNextRule[] = "Find Next Non Normal";
constexpr char kFindFirstPair[] = "Find first may not assign together";
constexpr char kFindNextPair[] = "Find next may not assign together";
constexpr char kPartial[] = "Partial search accomplished";

}  // namespace

// m_ds refers to the context's store. The active lists that Form_Load reads into it give each list
// position its person or call type.
frmAlwaysNeverAssign::frmAlwaysNeverAssign(ShellContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx), m_ds(ctx.store) {
    setObjectName("frmAlwaysNeverAssign");
    setWindowTitle("Always / Never Assign");
    SetDesignTag(this, 10530, 14970);
    SetDesignPosition(this, 990, 240);
    SetDesignFont(this, "Arial", 11.25);
    buildControls();
    // Runs after buildControls because it fills the lists that buildControls creates.
    Form_Load();
}

void frmAlwaysNeverAssign::buildControls() {
    auto label = [](QWidget* parent, const char* name, const QString& caption, double size) {
        auto* l = named<QLabel>(parent, name, caption);
        SetDesignFont(l, "Arial", size);
        return l;
    };
    auto list = [](QWidget* parent, const char* name) {
        auto* c = named<QComboBox>(parent, name);
        SetDesignFont(c, "Arial", 11.25);
        // The lists size to at least twelve characters instead of to their longest entry, so a
        // long name does not widen the window.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(12);
        return c;
    };
    auto option = [](QWidget* parent, const char* name, const QString& caption) {
        auto* o = named<QRadioButton>(parent, name, caption);
        SetDesignFont(o, "Arial", 9.75);
        return o;
    };
    auto button = [](QWidget* parent, const char* name, const QString& caption, double size) {
        auto* b = named<QPushButton>(parent, name, caption);
        SetDesignFont(b, "Arial", size);
        b->setAutoDefault(false);
        HeightFollowsFont(b, 1.8);
        return b;
    };

    // ---- always / never assign ---------------------------------------------------------------
    Frame1 = named<QGroupBox>(this, "Frame1", "Always / never assign");
    SetDesignFont(Frame1, "Arial", 11.25);
    Label1 = label(Frame1, "Label1", "Person", 11.25);
    cboPeople = list(Frame1, "cboPeople");
    Label2 = label(Frame1, "Label2", "Call Type", 10.5);
    cboCallType = list(Frame1, "cboCallType");
    Label3 = label(Frame1, "Label3", "Day", 11.25);
    cboDay = list(Frame1, "cboDay");
    for (QLabel* l : {Label1, Label2, Label3}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmdFindNotNormal = button(Frame1, "cmdFindNotNormal", "Find First Non Normal Value", 11.25);

    Label6 = label(Frame1, "Label6", "Action", 10.5);
    Label6->setAlignment(Qt::AlignCenter);
    auto* actions = new QWidget(Frame1);
    optNormal = option(actions, "optNormal", "Normal");
    optAlways = option(actions, "optAlways", "Always assign");
    optNeverEligible = option(actions, "optNeverEligible", "Never assign - eligible (increase other call)");
    optNeverNotEligible = option(actions, "optNeverNotEligible", "Never assign - not eligible");
    // Button ids 0 to 3 follow actionOptions, Normal first. They are the action numbers that
    // SaveAssignRule stores through checkedId.
    m_actions = new QButtonGroup(this);
    {
        auto* v = new QVBoxLayout(actions);
        v->setContentsMargins(0, 0, 0, 0);
        int id = 0;
        for (QRadioButton* o : actionOptions()) {
            m_actions->addButton(o, id++);
            v->addWidget(o, 1);
        }
    }

    Label7 = label(Frame1, "Label7", "Occurrence of day in month", 10.5);
    Label7->setWordWrap(true);
    cmdAll = button(Frame1, "cmdAll", "All", 10.5);
    const char* names[] = {"chkFirst", "chkSecond", "chkThird", "chkFourth", "chkFifth", "chkSecondToLast", "chkLast"};
    const char* captions[] = {"First", "Second", "Third", "Fourth", "Fifth", "Second to Last", "Last"};
    std::array<QCheckBox*, 7> checks{};
    for (std::size_t i = 0; i < checks.size(); ++i) {
        checks[i] = named<QCheckBox>(Frame1, names[i], captions[i]);
        SetDesignFont(checks[i], "Arial", 10.5);
        // Every occurrence starts ticked, as for a Normal rule.
        checks[i]->setChecked(true);
    }
    chkFirst = checks[0];
    chkSecond = checks[1];
    chkThird = checks[2];
    chkFourth = checks[3];
    chkFifth = checks[4];
    chkSecondToLast = checks[5];
    chkLast = checks[6];

    {
        // The three lists one under another, each after its caption: side by side they and the
        // action and occurrence columns asked for more than a 1024-pixel screen.
        auto* choose = new QGridLayout;
        choose->setHorizontalSpacing(10);
        choose->setVerticalSpacing(12);
        int row = 0;
        for (auto [caption, list] : {std::pair{Label1, cboPeople}, {Label2, cboCallType}, {Label3, cboDay}}) {
            choose->addWidget(caption, row, 0, Qt::AlignVCenter);
            // A day name is short: the day list keeps to the room "Wednesday" needs.
            choose->addWidget(list, row, 1, list == cboDay ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignVCenter);
            choose->setRowStretch(row++, 1);
        }
        choose->addWidget(cmdFindNotNormal, row, 1, Qt::AlignCenter);
        choose->setRowStretch(row, 1);
        cboDay->setMinimumContentsLength(9);
        cboCallType->setMinimumContentsLength(18);
        // A name longer than its box ends in an ellipsis after a whole letter.
        ElideCurrentEntry(cboCallType);
        ElideCurrentEntry(cboPeople);
        choose->setColumnStretch(1, 1);

        auto* action = new QVBoxLayout;
        action->addWidget(Label6);
        action->addWidget(actions, 1);

        auto* occurrence = new QVBoxLayout;
        occurrence->addWidget(Label7);
        occurrence->addWidget(cmdAll);
        for (QCheckBox* c : checks) occurrence->addWidget(c, 1);

        auto* h = new QHBoxLayout(Frame1);
        h->setSpacing(24);
        // At the design size the occurrence caption stands on one line.
        // The lists and the search spread down the frame as the actions spread down theirs, so
        // that the column leaves no empty band below them.
        h->addLayout(choose, 6);
        h->addLayout(action, 4);
        h->addLayout(occurrence, 3);
    }

    // ---- people kept apart -------------------------------------------------------------------
    Frame2 = named<QGroupBox>(this, "Frame2", "May / May Not Assign on the Same Night, on the same day or night");
    SetDesignFont(Frame2, "Arial", 11.25);
    Label4 = label(Frame2, "Label4", "Person #1", 11.25);
    cboNotSamePeople1 = list(Frame2, "cboNotSamePeople1");
    Label5 = label(Frame2, "Label5", "Person #2", 11.25);
    cboNotSamePeople2 = list(Frame2, "cboNotSamePeople2");
    cmdFindNotTogether = button(Frame2, "cmdFindNotTogether", "Find First May Not Assign Together", 11.25);
    auto* kinds = new QWidget(Frame2);
    optMayAssignTogether = option(kinds, "optMayAssignTogether", "May Assign Together");
    optMayNotAssignSameNight = option(kinds, "optMayNotAssignSameNight", "May Not Assign Both on the Same Night");
    optNotTogether = option(kinds, "optNotTogether", "May not assign both on the same day or night");
    // Ids 0 to 2 are the kinds that GetNotTogetherKind returns and selectKind shows.
    m_kinds = new QButtonGroup(this);
    {
        auto* v = new QVBoxLayout(kinds);
        v->setContentsMargins(0, 0, 0, 0);
        int id = 0;
        for (QRadioButton* o : kindOptions()) {
            m_kinds->addButton(o, id++);
            v->addWidget(o, 1);
        }
        auto* pair = new QGridLayout;
        pair->setHorizontalSpacing(24);
        pair->addWidget(Label4, 0, 0);
        pair->addWidget(cboNotSamePeople1, 1, 0);
        pair->addWidget(Label5, 0, 1);
        pair->addWidget(cboNotSamePeople2, 1, 1);
        auto* left = new QVBoxLayout;
        left->addLayout(pair);
        left->addStretch(1);
        left->addWidget(cmdFindNotTogether, 0, Qt::AlignCenter);
        auto* h = new QHBoxLayout(Frame2);
        h->setSpacing(24);
        h->addLayout(left, 8);
        h->addWidget(kinds, 3);
    }

    // ---- status line and OK --------------------------------------------------------------------
    lblstatus = named<QLabel>(this, "lblstatus");
    SetDesignFont(lblstatus, "Arial", 11.25);
    lblstatus->setFrameShape(QFrame::Box);
    HeightFollowsFont(lblstatus, 1.5);
    cmdOK = button(this, "cmdOK", "OK", 12);
    cmdOK->setDefault(true);
    cmdOK->setMinimumWidth(110);

    auto* bottom = new QHBoxLayout;
    bottom->addSpacing(36);
    bottom->addWidget(lblstatus, 4);
    bottom->addStretch(1);
    bottom->addWidget(cmdOK);
    bottom->addSpacing(100);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 14);
    layout->setSpacing(14);
    layout->addWidget(Frame1, 5);
    layout->addWidget(Frame2, 3);
    layout->addLayout(bottom);

    // ---- events --------------------------------------------------------------------------------
    for (QComboBox* c : {cboPeople, cboCallType, cboDay})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            // Changing the person, call type or day shows the rule of the new combination, unless
            // the window is moving the lists itself.
            if (bBusy == 0) ShowAssignRule();
        });
    for (QCheckBox* c : occurrenceChecks())
        connect(c, &QCheckBox::toggled, this, [this] {
            // Each tick or untick stores the rule at once.
            if (bBusy == 0) SaveAssignRule();
        });
    connect(optNormal, &QRadioButton::toggled, this, [this](bool on) {
        // Only the newly checked button acts, since toggled also fires for the button losing its
        // check.
        if (on && bBusy == 0) optNormal_Click();
    });
    const std::array<QRadioButton*, 3> ruled = {optAlways, optNeverEligible, optNeverNotEligible};
    // a runs from 1 to 3 in the order of the button ids, so a is the action number stored.
    for (int a = 1; a <= 3; ++a)
        connect(ruled[std::size_t(a - 1)], &QRadioButton::toggled, this, [this, a](bool on) {
            if (on && bBusy == 0) optAction_Click(a);
        });
    connect(cmdAll, &QPushButton::clicked, this, &frmAlwaysNeverAssign::cmdAll_Click);
    connect(cmdFindNotNormal, &QPushButton::clicked, this, &frmAlwaysNeverAssign::cmdFindNotNormal_Click);
    for (QComboBox* c : {cboNotSamePeople1, cboNotSamePeople2})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            // Each change of either person reads the pair's kind again.
            if (bBusy == 0) cboNotSamePeople_Click();
        });
    connect(optMayAssignTogether, &QRadioButton::toggled, this, [this](bool on) {
        if (on && bBusy == 0) optKind_Click(0);
    });
    connect(optMayNotAssignSameNight, &QRadioButton::toggled, this, [this](bool on) {
        if (on && bBusy == 0) optKind_Click(1);
    });
    // The third kind has its own handler, which first looks for partners the two people already
    // have.
    connect(optNotTogether, &QRadioButton::toggled, this, [this](bool on) {
        if (on && bBusy == 0) optNotTogether_Click();
    });
    connect(cmdFindNotTogether, &QPushButton::clicked, this, &frmAlwaysNeverAssign::cmdFindNotTogether_Click);
    // OK only closes the window: each rule was stored when its control changed.
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);
}

// The index order, First to Last, is the order of OccurrenceTicks used with ReadOccurrenceWords
// and WriteOccurrenceWords.
std::array<QCheckBox*, 7> frmAlwaysNeverAssign::occurrenceChecks() const {
    return {chkFirst, chkSecond, chkThird, chkFourth, chkFifth, chkSecondToLast, chkLast};
}

std::array<QRadioButton*, 4> frmAlwaysNeverAssign::actionOptions() const {
    return {optNormal, optAlways, optNeverEligible, optNeverNotEligible};
}

std::array<QRadioButton*, 3> frmAlwaysNeverAssign::kindOptions() const {
    return {optMayAssignTogether, optMayNotAssignSameNight, optNotTogether};
}

// Callers treat false as a failed step and stop there. The message is built from `what` and the
// status by ReportStoreFailure.
bool frmAlwaysNeverAssign::report(std::string_view what, const Status& status) {
    return ReportStoreFailure(m_ctx.questions, what, status);
}

// ---- load --------------------------------------------------------------------------------------

void frmAlwaysNeverAssign::Form_Load() {
    Status loaded = LoadActivePeopleList(m_ds);
    if (loaded) loaded = LoadActiveCallTypeList(m_ds);
    // If either list cannot be read, both counts become 0, and the window opens with empty lists
    // and its rule controls disabled.
    if (!report("The active people and call types could not be read from the database.", loaded)) {
        m_ds.nActivePeopleCount = 0;
        m_ds.nActiveCallTypeCount = 0;
    }
    const int people = m_ds.nActivePeopleCount;
    const int callTypes = m_ds.nActiveCallTypeCount;

    // bBusy is set directly for the whole load, so filling and selecting entries neither reads nor
    // stores a rule until the explicit ShowAssignRule below.
    bBusy = 1;
    // List position p - 1 is entry p of the 1-based active arrays. selectedRule, takePair and the
    // rule search undo this offset.
    for (int p = 1; p <= people; ++p) {
        const QString name = QString::fromStdString(m_ds.sActivePersonNames[p]);
        for (QComboBox* c : {cboPeople, cboNotSamePeople1, cboNotSamePeople2}) c->addItem(name);
    }
    for (int c = 1; c <= callTypes; ++c) cboCallType->addItem(QString::fromStdString(m_ds.sActiveCallTypeNames[c]));
    // Day position 0 is Holidays and the day names follow, so a day number of 0 means holidays
    // throughout the window.
    cboDay->addItem("Holidays");
    for (const std::string& day : m_ctx.app.tables.sDayNamesUpper) cboDay->addItem(QString::fromStdString(day) + "s");

    if (people > 0) {
        for (QComboBox* c : {cboPeople, cboNotSamePeople1, cboNotSamePeople2}) c->setCurrentIndex(0);
        optMayAssignTogether->setChecked(true);
    } else {
        cmdFindNotNormal->setEnabled(false);
        cmdFindNotTogether->setEnabled(false);
    }
    if (callTypes > 0) {
        cboCallType->setCurrentIndex(0);
    } else {
        cboCallType->setEnabled(false);
        cmdFindNotNormal->setEnabled(false);
    }
    // Both people lists start on the same person, which is no pair, so the kind buttons stay
    // locked until cboNotSamePeople_Click sees two different people.
    for (QRadioButton* o : kindOptions()) o->setEnabled(false);
    cboDay->setCurrentIndex(0);
    // The rule is read once here, because bBusy kept the list selections above from showing one.
    if (people > 0 && callTypes > 0) {
        ShowAssignRule();
    } else {
        // No rule can be shown or stored: the boxes show as they do for Normal.
        ResetOccurrenceChecks();
    }
    bBusy = 0;
    // After a load, both searches start again from their first cell.
    m_findRule = RuleCell{};
    m_findPair = PairPosition{};

    if (people == 0) {
        for (QWidget* w : {static_cast<QWidget*>(cboPeople), static_cast<QWidget*>(cboNotSamePeople1),
                           static_cast<QWidget*>(cboNotSamePeople2), static_cast<QWidget*>(optMayAssignTogether),
                           static_cast<QWidget*>(optMayNotAssignSameNight)})
            w->setEnabled(false);
        for (QRadioButton* o : actionOptions()) o->setEnabled(false);
    }
    if (callTypes == 0) {
        cboPeople->setEnabled(false);
        for (QRadioButton* o : actionOptions()) o->setEnabled(false);
    }
    lblstatus->clear();
}

// ---- always / never assign -----------------------------------------------------------------------

void frmAlwaysNeverAssign::EnableOccurrenceChecks() {
    for (QCheckBox* c : occurrenceChecks()) c->setEnabled(true);
}

void frmAlwaysNeverAssign::ResetOccurrenceChecks() {
    // This is the Normal look: every box ticked and locked.
    for (QCheckBox* c : occurrenceChecks()) {
        c->setChecked(true);
        c->setEnabled(false);
    }
}

bool frmAlwaysNeverAssign::selectedRule(int& personId, int& ctid, int& day) const {
    const int p = cboPeople->currentIndex();
    const int c = cboCallType->currentIndex();
    // With no selection the day list reports -1, which is read as position 0, holidays.
    day = std::max(0, cboDay->currentIndex());
    // Returns false, leaving the identifiers unset, when a list has no entry or its position is
    // beyond the active count.
    if (p < 0 || c < 0 || p + 1 > m_ds.nActivePeopleCount || c + 1 > m_ds.nActiveCallTypeCount) return false;
    personId = m_ds.nActivePersonIDs[p + 1];
    ctid = m_ds.nActiveCallTypeIDs[c + 1];
    return true;
}

void frmAlwaysNeverAssign::showRuleText(int day, const std::string& text) {
    const AssignRuleText rule = SplitAssignRule(text);
    // The guard keeps these checks from storing the very rule they show.
    BusyFlag busy(bBusy);
    const auto options = actionOptions();
    // An action outside 0 to 3 leaves the option buttons as they were.
    if (rule.action >= 0 && rule.action <= 3) options[std::size_t(rule.action)]->setChecked(true);
    // Occurrences in the month do not apply to holidays or to a Normal rule, so those show every
    // box ticked and locked. Otherwise the stored words decide the ticks.
    if (day != 0 && rule.action != 0) {
        EnableOccurrenceChecks();
        const OccurrenceTicks ticked = ReadOccurrenceWords(rule.words);
        const auto checks = occurrenceChecks();
        for (std::size_t i = 0; i < checks.size(); ++i) checks[i]->setChecked(ticked[i]);
    } else {
        ResetOccurrenceChecks();
    }
}

void frmAlwaysNeverAssign::ShowAssignRule() {
    int personId = 0, ctid = 0, day = 0;
    if (!selectedRule(personId, ctid, day)) return;
    auto text = GetAlwaysNeverRule(m_ds, personId, ctid, day);
    if (!report("The rule could not be read from the database.", text)) return;
    showRuleText(day, *text);
}

void frmAlwaysNeverAssign::SaveAssignRule() {
    int personId = 0, ctid = 0, day = 0;
    if (!selectedRule(personId, ctid, day)) return;
    // With no button checked (id -1), the rule is stored as Normal, 0.
    const int action = m_actions->checkedId() < 0 ? 0 : m_actions->checkedId();
    OccurrenceTicks ticked{};
    const auto checks = occurrenceChecks();
    for (std::size_t i = 0; i < checks.size(); ++i) ticked[i] = checks[i]->isChecked();
    const std::string words = WriteOccurrenceWords(ticked);
    // In the empty case, if optNormal is already checked, setChecked would emit nothing, so its
    // handler is called directly. Either way, optNormal_Click ticks all seven boxes and calls this
    // method again.
    if (!words.empty()) {
        report("The rule could not be saved.", SaveAlwaysNeverRule(m_ds, personId, ctid, day, action, words));
        return;
    }
    // The last ticked box was unticked: the rule becomes Normal, which stores it as such.
    if (optNormal->isChecked())
        optNormal_Click();
    else
        optNormal->setChecked(true);
}

void frmAlwaysNeverAssign::optAction_Click(int) {
    // On any day but holidays the boxes unlock. Coming from Normal they are all ticked, so the new
    // action first covers every occurrence.
    if (cboDay->currentIndex() != 0) EnableOccurrenceChecks();
    SaveAssignRule();
}

void frmAlwaysNeverAssign::optNormal_Click() {
    {
        // Resetting the seven boxes under the flag stores once below, not once per box.
        BusyFlag busy(bBusy);
        ResetOccurrenceChecks();
    }
    // The day is unchanged, so the Normal rule is stored for the same person, call type and day.
    SaveAssignRule();
}

void frmAlwaysNeverAssign::cmdAll_Click() {
    {
        // Seven ticks under the flag, then one store.
        BusyFlag busy(bBusy);
        for (QCheckBox* c : occurrenceChecks()) c->setChecked(true);
    }
    SaveAssignRule();
}

void frmAlwaysNeverAssign::cmdFindNotNormal_Click() {
    WaitPointer wait;
    // Holds the rule text of the cell that actionAt read last, so the hit is shown without reading
    // the database again.
    std::string hitText;
    const RuleActionAt actionAt = [this, &hitText](const RuleCell& cell) -> Result<int> {
        // cell.person and cell.callType are list positions; the active arrays are indexed one
        // higher.
        auto text = GetAlwaysNeverRule(m_ds, m_ds.nActivePersonIDs[cell.person + 1],
                                       m_ds.nActiveCallTypeIDs[cell.callType + 1], cell.day);
        if (!text) return text.error();
        hitText = *text;
        return SplitAssignRule(*text).action;
    };
    // The search resumes from m_findRule, where the previous click left off.
    auto found = FindNonNormalRule(m_findRule, m_ds.nActivePeopleCount, m_ds.nActiveCallTypeCount, actionAt);
    if (!report("The rules could not be searched.", found)) return;
    m_findRule = found->next;
    if (found->hit) {
        const RuleCell hit = *found->hit;
        cmdFindNotNormal->setText(kFindNextRule);
        {
            // Moving the three lists under the flag avoids three reads; the hit is shown once
            // below from hitText.
            BusyFlag busy(bBusy);
            cboPeople->setCurrentIndex(hit.person);
            cboCallType->setCurrentIndex(hit.callType);
            cboDay->setCurrentIndex(hit.day);
        }
        showRuleText(hit.day, hitText);
        lblstatus->setText(kPartial);
    }
    // One click can both find a hit and complete the search; the completion texts are set last and
    // win.
    if (found->complete) {
        cmdFindNotNormal->setText(kFindFirstRule);
        lblstatus->setText("Search complete");
    }
}

// ---- people kept apart ---------------------------------------------------------------------------

void frmAlwaysNeverAssign::takePair() {
    const int a = cboNotSamePeople1->currentIndex();
    const int b = cboNotSamePeople2->currentIndex();
    // A list with no entry, or a position beyond the active count, gives 0 for that person.
    nPerson1 = a >= 0 && a + 1 <= m_ds.nActivePeopleCount ? m_ds.nActivePersonIDs[a + 1] : 0;
    nPerson2 = b >= 0 && b + 1 <= m_ds.nActivePeopleCount ? m_ds.nActivePersonIDs[b + 1] : 0;
}

void frmAlwaysNeverAssign::selectKind(int kind) {
    BusyFlag busy(bBusy);
    const auto options = kindOptions();
    // A kind outside 0 to 2 leaves the buttons as they were.
    if (kind >= 0 && kind <= 2) options[std::size_t(kind)]->setChecked(true);
}

void frmAlwaysNeverAssign::cboNotSamePeople_Click() {
    // The same person in both lists is no pair, so the kinds are locked and nothing is read.
    if (cboNotSamePeople1->currentIndex() == cboNotSamePeople2->currentIndex()) {
        for (QRadioButton* o : kindOptions()) o->setEnabled(false);
        return;
    }
    for (QRadioButton* o : kindOptions()) o->setEnabled(true);
    takePair();
    // The stored kind is shown under selectKind's guard, so it is not stored again.
    auto kind = GetNotTogetherKind(m_ds, nPerson1, nPerson2);
    if (!report("The pair of people could not be read from the database.", kind)) return;
    selectKind(*kind);
}

void frmAlwaysNeverAssign::optKind_Click(int kind) {
    takePair();
    // kind is 0 or 1 here; kind 2 goes through optNotTogether_Click.
    report("The pair of people could not be saved.", SaveNotTogetherKind(m_ds, nPerson1, nPerson2, kind));
}

void frmAlwaysNeverAssign::optNotTogether_Click() {
    takePair();
    // A result of 0 means the person has no partner of this kind.
    auto partner1 = GetNotSameDayOrNightPartner(m_ds, nPerson1);
    if (!report("The pairs of people could not be read from the database.", partner1)) return;
    auto partner2 = GetNotSameDayOrNightPartner(m_ds, nPerson2);
    if (!report("The pairs of people could not be read from the database.", partner2)) return;
    // With no partner on either side, the pair is stored straight away.
    if (*partner1 == 0 && *partner2 == 0) {
        report("The pair of people could not be saved.", SaveNotTogetherKind(m_ds, nPerson1, nPerson2, 2));
        return;
    }

    // Partner names are looked up in the list of all people loaded here.
    if (!report("The people could not be read from the database.", LoadAllPeople(m_ds))) return;
    auto nameOf = [this](int personId) {
        return PersonNameOrId(m_ds.nPersonIDs, m_ds.sPersonNames, m_ds.nPeopleCount, personId);
    };
    // For example, if person 1 already has partner 7 and person 2 has none, named holds only
    // (person 1, 7), and the question names that one association.
    std::vector<std::pair<int, int>> named;  // (person, partner), person 1's first
    if (*partner1 != 0) named.emplace_back(nPerson1, *partner1);
    if (*partner2 != 0) named.emplace_back(nPerson2, *partner2);
    std::vector<PartnerAssociation> associations;
    for (const auto& [person, partner] : named) associations.push_back({nameOf(person), nameOf(partner)});
    const auto answer =
        m_ctx.questions.message(PartnerQuestionText(associations).toStdString(), "Veltrano", Questions::YesNo);
    // The Yes branch is taken only when the user answers Yes; any other answer falls through to
    // the code below.
    if (answer == Questions::Yes) {
        // The old associations go and the new pair comes in one step.
        report("The pair of people could not be saved.", ReplaceNotTogetherPartners(m_ds, named, nPerson1, nPerson2));
        return;
    }
    // On any other answer nothing is stored, and the buttons go back to the kind the pair has in
    // the store.
    auto kind = GetNotTogetherKind(m_ds, nPerson1, nPerson2);
    if (!report("The pair of people could not be read from the database.", kind)) return;
    selectKind(*kind);
}

void frmAlwaysNeverAssign::cmdFindNotTogether_Click() {
    WaitPointer wait;
    const PairKindAt kindAt = [this](const PairPosition& pair) -> Result<int> {
        // pair.first and pair.second index the 1-based active arrays directly, and the lists below
        // take them less one. These reads also leave nPerson1 and nPerson2 on the last pair
        // examined.
        nPerson1 = m_ds.nActivePersonIDs[pair.first];
        nPerson2 = m_ds.nActivePersonIDs[pair.second];
        return GetNotTogetherKind(m_ds, nPerson1, nPerson2);
    };
    // The search resumes from m_findPair, where the previous click left off.
    auto found = FindKeptApartPair(m_findPair, m_ds.nActivePeopleCount, kindAt);
    if (!report("The people kept apart could not be searched.", found)) return;
    m_findPair = found->next;
    if (found->hit) {
        {
            BusyFlag busy(bBusy);
            cboNotSamePeople1->setCurrentIndex(found->hit->first - 1);
            cboNotSamePeople2->setCurrentIndex(found->hit->second - 1);
        }
        selectKind(found->kind);
        cmdFindNotTogether->setText(kFindNextPair);
        // The list changes above ran under the flag and skipped cboNotSamePeople_Click, so the
        // kind buttons are unlocked here for the found pair.
        for (QRadioButton* o : kindOptions()) o->setEnabled(true);
        lblstatus->setText(kPartial);
    }
    // A click can both hit and complete the search; the completion texts come last and win.
    if (found->complete) {
        cmdFindNotTogether->setText(kFindFirstPair);
        lblstatus->setText("Search Complete");
    }
}

// ---- keys ----------------------------------------------------------------------------------------

void frmAlwaysNeverAssign::keyPressEvent(QKeyEvent* event) {
    // Return and keypad Enter click the push button that has focus, or OK when focus is elsewhere,
    // so Enter on a find button searches instead of closing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget()))
            focused->click();
        else
            cmdOK->click();
        return;
    }
    // All other keys keep the usual widget handling.
    QWidget::keyPressEvent(event);
}

}  // namespace veltrano
