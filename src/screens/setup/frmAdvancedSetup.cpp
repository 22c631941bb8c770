/*
 * Shows the scheduling options held in the data store as check boxes, lists and option buttons,
 * and writes each change straight back into those options. The constructor builds the controls,
 * wires each one to a handler, and fills them once through Form_Activate. The bFilling flag,
 * raised by the scoped Filling guard, tells most handlers that a change came from the window
 * itself, so they leave the options alone; chkDay_Click and chkMaxOverMinSchedule_Click write
 * regardless. The subset lists map their positions to identifiers in row 0 of sSubsetCallTypes,
 * and the pair box reads and writes the do-not-allow-together pair for the two selected types.
 */
#include "screens/setup/frmAdvancedSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/BasicMath.h"
#include "screens/setup/AdvancedOptionChoices.h"
#include "shell/ActivationEvents.h"
#include "shell/Controls.h"
#include "shell/QtFormHost.h"
#include "shell/ResizeControls.h"
#include "shell/ShellContext.h"
#include "store/DataStore.h"

namespace veltrano {
namespace {

// bFilling set for as long as it lives; the value before comes back afterwards.
class Filling {
public:
    // The earlier value is kept so that guards can nest. cmdRestoreDefaults_Click holds one while
    // chkMaxOverMinSchedule_Click takes its own, and bFilling stays true until the outer guard
    // ends.
    explicit Filling(bool& flag) : m_flag(flag), m_before(flag) { m_flag = true; }
    ~Filling() { m_flag = m_before; }
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;

private:
    bool& m_flag;
    bool m_before;
};

}  // namespace

// m_ds refers to the context's store, so every change the window makes lands in the options held
// in memory there.
frmAdvancedSetup::frmAdvancedSetup(ShellContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx), m_ds(ctx.store) {
    setObjectName("frmAdvancedSetup");
    setWindowTitle("Advanced Options");
    SetDesignTag(this, 9600, 10200);
    SetDesignFont(this, "Arial", 9.75);
    buildControls();
    // The window closes whenever another window of the program becomes active, so its Activate
    // runs once per opening: the controls are filled as it loads.
    WatchActivation(ctx.host, this, {}, [this] { Form_Deactivate(); });
    // The controls must exist before this call, since Form_Activate reads and sets every one of
    // them.
    Form_Activate();
}

void frmAdvancedSetup::buildControls() {
    lblHeading = named<QLabel>(this, "lblHeading",
                               "The options on this page enable the user to change the  way the program works.  "
                               "Type \"F1\" to see details on what the options affect.");
    lblHeading->setWordWrap(true);
    SetDesignFont(lblHeading, "Arial", 9.75, true);

    fraDays = named<QGroupBox>(this, "fraDays", "Days of the week to schedule");
    chkHol = named<QCheckBox>(fraDays, "chkHol", "Holiday");
    chkSun = named<QCheckBox>(fraDays, "chkSun", "Sun");
    chkMon = named<QCheckBox>(fraDays, "chkMon", "Mon");
    chkTue = named<QCheckBox>(fraDays, "chkTue", "Tue");
    chkWed = named<QCheckBox>(fraDays, "chkWed", "Wed");
    chkThu = named<QCheckBox>(fraDays, "chkThu", "Thu");
    chkFri = named<QCheckBox>(fraDays, "chkFri", "Fri");
    chkSat = named<QCheckBox>(fraDays, "chkSat", "Sat");
    // Position 0 is Holiday and positions 1 to 7 are Sunday to Saturday. This order is the index
    // into bScheduleDays used by chkDay_Click, Form_Activate and Restore defaults.
    m_dayBoxes = {chkHol, chkSun, chkMon, chkTue, chkWed, chkThu, chkFri, chkSat};
    {
        auto* h = new QHBoxLayout(fraDays);
        for (QCheckBox* b : m_dayBoxes) h->addWidget(b);
        h->addStretch();
    }

    cboStart = named<QComboBox>(this, "cboStart");
    cboFinish = named<QComboBox>(this, "cboFinish");
    auto* lblStart = named<QLabel>(this, "lblStart", "Set start day of the month");
    auto* lblFinish = named<QLabel>(this, "lblFinish", "Set finish day of the month");

    chkMinFirst = named<QCheckBox>(this, "chkMinFirst", "Always create the minimum schedule first.");
    chkMaxOverMinSchedule = named<QCheckBox>(this, "chkMaxOverMinSchedule", "Maximize schedule beyond minimum");

    fraWeekendSpacing = named<QGroupBox>(this, "fraWeekendSpacing", "Weekend spacing");
    chkSpaceWEDay =
        named<QCheckBox>(fraWeekendSpacing, "chkSpaceWEDay", "Space weekend day assignments the same as night call.");
    cboWESpacingOffset = named<QComboBox>(fraWeekendSpacing, "cboWESpacingOffset");
    auto* lblOffset = named<QLabel>(fraWeekendSpacing, "lblWESpacingOffset",
                                    "Difference between weekend spacing from contiguous day spacing.");
    lblOffset->setWordWrap(true);
    {
        auto* g = new QGridLayout(fraWeekendSpacing);
        g->addWidget(chkSpaceWEDay, 0, 0, 1, 2);
        g->addWidget(cboWESpacingOffset, 1, 0);
        g->addWidget(lblOffset, 1, 1);
        g->setColumnStretch(1, 1);
    }

    fraSubsets = named<QGroupBox>(this, "fraSubsets", "Subsets");
    optAllowOnlyOneSubset =
        named<QRadioButton>(fraSubsets, "optAllowOnlyOneSubset", "Allow only one subset assignment per person per day");
    optAllowMultiple =
        named<QRadioButton>(fraSubsets, "optAllowMultiple", "Allow multiple subset assignments per person per day");
    chkBiasAgainstMultipleSubsetAssingments =
        named<QCheckBox>(fraSubsets, "chkBiasAgainstMultipleSubsetAssingments",
                         "Bias against multiple subset assignments per person per day");
    fraSelect = named<QGroupBox>(fraSubsets, "fraSelect",
                                 "Do not allow a person to have both selected subsets on the same day.");
    cboSubset1 = named<QComboBox>(fraSelect, "cboSubset1");
    cboSubset2 = named<QComboBox>(fraSelect, "cboSubset2");
    chkDoNotAllowTogether = named<QCheckBox>(fraSelect, "chkDoNotAllowTogether", "Do not allow together.");
    {
        auto* h = new QHBoxLayout(fraSelect);
        h->addWidget(cboSubset1, 1);
        h->addWidget(cboSubset2, 1);
        h->addWidget(chkDoNotAllowTogether);
        auto* v = new QVBoxLayout(fraSubsets);
        v->addWidget(optAllowOnlyOneSubset);
        v->addWidget(optAllowMultiple);
        v->addWidget(chkBiasAgainstMultipleSubsetAssingments);
        v->addWidget(fraSelect);
    }

    cmdRestoreDefaults = named<QPushButton>(this, "cmdRestoreDefaults", "Restore defaults");
    cmdOK = named<QPushButton>(this, "cmdOK", "OK");
    for (QPushButton* b : {cmdRestoreDefaults, cmdOK}) {
        b->setMinimumWidth(120);
        b->setAutoDefault(false);
        HeightFollowsFont(b, 1.8);
    }
    cmdOK->setDefault(true);

    auto* days = new QGridLayout;
    days->addWidget(lblStart, 0, 0);
    days->addWidget(cboStart, 0, 1);
    days->addWidget(lblFinish, 1, 0);
    days->addWidget(cboFinish, 1, 1);
    days->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdRestoreDefaults);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);
    layout->addWidget(lblHeading);
    layout->addWidget(fraDays);
    layout->addLayout(days);
    layout->addWidget(chkMinFirst);
    layout->addWidget(chkMaxOverMinSchedule);
    layout->addWidget(fraWeekendSpacing);
    layout->addWidget(fraSubsets);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(640, 620);

    // o names m_ds.options itself, so the handlers below change the options in memory, not a copy.
    SchedulingOptions& o = m_ds.options;
    // d is captured by value, so each box's handler knows its own day.
    for (int d = 0; d < 8; ++d)
        connect(m_dayBoxes[static_cast<std::size_t>(d)], &QCheckBox::toggled, this, [this, d] { chkDay_Click(d); });
    // StartDayAtPosition turns the list position into the stored day; the finish list does the
    // same through FinishDayAtPosition.
    connect(cboStart, &QComboBox::currentIndexChanged, this, [this, &o](int p) {
        if (!bFilling) o.nStartDay = StartDayAtPosition(p);
    });
    connect(cboFinish, &QComboBox::currentIndexChanged, this, [this, &o](int p) {
        if (!bFilling) o.nFinishDay = FinishDayAtPosition(p);
    });
    connect(chkMinFirst, &QCheckBox::toggled, this, [this, &o](bool on) {
        if (!bFilling) o.bMinFirst = on;
    });
    // This handler is connected without a bFilling test. It also runs for toggles the window
    // makes, and it sets bMaxOverMinSchedule from the box each time.
    connect(chkMaxOverMinSchedule, &QCheckBox::toggled, this, &frmAdvancedSetup::chkMaxOverMinSchedule_Click);
    connect(chkSpaceWEDay, &QCheckBox::toggled, this, [this, &o](bool on) {
        if (!bFilling) o.bSpaceWEDay = on;
    });
    connect(cboWESpacingOffset, &QComboBox::currentIndexChanged, this, [this, &o](int p) {
        // A list with no current entry reports -1, which is never turned into an offset.
        if (!bFilling && p >= 0) o.nWESpacingOffset = WESpacingOffsetAtPosition(p);
    });
    connect(optAllowOnlyOneSubset, &QRadioButton::toggled, this, [this](bool on) {
        // toggled fires for the button losing its check as well as for the one gaining it.
        // Reacting only to the checked one stores nOnlyOneSubsetPerDay once per switch.
        if (bFilling || !on) return;
        m_ds.generalSettings.nOnlyOneSubsetPerDay = 1;
        // One subset per day disables the pair choices and the bias box; allowing several enables
        // them.
        enableSubsetChoices(false);
    });
    connect(optAllowMultiple, &QRadioButton::toggled, this, [this](bool on) {
        if (bFilling || !on) return;
        m_ds.generalSettings.nOnlyOneSubsetPerDay = 0;
        enableSubsetChoices(true);
    });
    connect(chkBiasAgainstMultipleSubsetAssingments, &QCheckBox::toggled, this, [this, &o](bool on) {
        if (!bFilling) o.nBiasAgainstMultipleSubsets = on ? 1 : 0;
    });
    // Both lists share one handler, which refreshes the pair box for the new combination of types.
    connect(cboSubset1, &QComboBox::currentIndexChanged, this, &frmAdvancedSetup::cboSubset_Click);
    connect(cboSubset2, &QComboBox::currentIndexChanged, this, &frmAdvancedSetup::cboSubset_Click);
    connect(chkDoNotAllowTogether, &QCheckBox::toggled, this, &frmAdvancedSetup::chkDoNotAllowTogether_Click);
    connect(cmdRestoreDefaults, &QPushButton::clicked, this, &frmAdvancedSetup::cmdRestoreDefaults_Click);
    // OK only closes the window: every option was already written when its control changed.
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);
}

// ---- subset lists ------------------------------------------------------------------------------

int frmAdvancedSetup::subsetCount() const {
    // Cell (0, 0) holds the number of subset types as text; a table without that cell gives 0.
    return m_ds.sSubsetCallTypes.inBounds(0, 0) ? ValInt(m_ds.sSubsetCallTypes(0, 0)) : 0;
}

int frmAdvancedSetup::subsetIdAt(int position) const {
    // Position p reads column p + 1 of row 0, so the first list entry is column 1. A position
    // outside the count or the table gives 0.
    if (position < 0 || position >= subsetCount() || !m_ds.sSubsetCallTypes.inBounds(0, position + 1)) return 0;
    return ValInt(m_ds.sSubsetCallTypes(0, position + 1));
}

bool frmAdvancedSetup::IsPairNotAllowedTogether() const {
    // The namespace qualification is needed: without it, this member's own name would hide the
    // free function that takes the options and two identifiers.
    return veltrano::IsPairNotAllowedTogether(m_ds.options, subsetIdAt(cboSubset1->currentIndex()),
                                              subsetIdAt(cboSubset2->currentIndex()));
}

void frmAdvancedSetup::enableSubsetChoices(bool enabled) {
    // The bias box sits outside fraSelect, so it is listed here with the frame and its controls.
    for (QWidget* w : std::initializer_list<QWidget*>{fraSelect, cboSubset1, cboSubset2, chkDoNotAllowTogether,
                                                      chkBiasAgainstMultipleSubsetAssingments})
        w->setEnabled(enabled);
}

// ---- filling -----------------------------------------------------------------------------------

void frmAdvancedSetup::Form_Activate() {
    // Everything below runs under bFilling, so controls set here do not pass their changes into
    // the options. The exceptions are chkDay_Click and chkMaxOverMinSchedule_Click, which write
    // back the very values just read.
    Filling filling(bFilling);
    const SchedulingOptions& o = m_ds.options;

    cboWESpacingOffset->clear();
    // Nine entries: -4 at position 0 through 4 at position 8.
    for (int v = -4; v <= 4; ++v) cboWESpacingOffset->addItem(QString::number(v));
    cboWESpacingOffset->setCurrentIndex(WESpacingOffsetPosition(o.nWESpacingOffset));
    chkSpaceWEDay->setChecked(o.bSpaceWEDay);
    chkMinFirst->setChecked(o.bMinFirst);
    chkMaxOverMinSchedule->setChecked(o.bMaxOverMinSchedule);
    // Called directly because setChecked emits nothing when the box already had that state, and
    // chkMinFirst must still be enabled or locked to match it.
    chkMaxOverMinSchedule_Click();

    cboSubset1->clear();
    cboSubset2->clear();
    const int n = subsetCount();
    // With fewer than two subset types no pair can be chosen. Each list holds one blank entry and
    // the whole subset frame is disabled.
    if (n < 2) {
        cboSubset1->addItem("");
        cboSubset2->addItem("");
        cboSubset1->setCurrentIndex(0);
        cboSubset2->setCurrentIndex(0);
        enableSubsetChoices(false);
        for (QWidget* w : std::initializer_list<QWidget*>{optAllowOnlyOneSubset, optAllowMultiple, fraSubsets})
            w->setEnabled(false);
    } else {
        fraSubsets->setEnabled(true);
        chkBiasAgainstMultipleSubsetAssingments->setChecked(o.nBiasAgainstMultipleSubsets != 0);
        // Row 1 holds the names in the same columns as the identifiers, so list position p names
        // the type that subsetIdAt(p) reads. The loop stops early if the row is shorter than the
        // count.
        for (int i = 1; i <= n && m_ds.sSubsetCallTypes.inBounds(1, i); ++i) {
            const QString name = QString::fromStdString(m_ds.sSubsetCallTypes(1, i));
            cboSubset1->addItem(name);
            cboSubset2->addItem(name);
        }
        // The lists start on the first two types, a different one in each.
        cboSubset1->setCurrentIndex(0);
        cboSubset2->setCurrentIndex(1);
        chkDoNotAllowTogether->setChecked(IsPairNotAllowedTogether());
        // When a pair is stored, the lists move to the types in column 1 of nDoNotAllowTogether,
        // rows 0 and 1, and the box is ticked.
        if (PairCount(o) > 0) {
            for (int p = 0; p < n; ++p) {
                if (subsetIdAt(p) == o.nDoNotAllowTogether(0, 1)) cboSubset1->setCurrentIndex(p);
                if (subsetIdAt(p) == o.nDoNotAllowTogether(1, 1)) cboSubset2->setCurrentIndex(p);
            }
            chkDoNotAllowTogether->setChecked(true);
        }
        // A type cannot be paired with itself, so the box is usable only while the two lists
        // differ.
        chkDoNotAllowTogether->setEnabled(cboSubset1->currentIndex() != cboSubset2->currentIndex());
        // Checking the option button below emits toggled, but bFilling makes its handler return
        // before it writes nOnlyOneSubsetPerDay.
        const bool onlyOne = m_ds.generalSettings.nOnlyOneSubsetPerDay == 1;
        (onlyOne ? optAllowOnlyOneSubset : optAllowMultiple)->setChecked(true);
        enableSubsetChoices(!onlyOne);
        // enableSubsetChoices(true) has just enabled the pair box regardless of the lists, so the
        // test is repeated. With both lists on position 0, the box would otherwise stay enabled.
        if (!onlyOne) chkDoNotAllowTogether->setEnabled(cboSubset1->currentIndex() != cboSubset2->currentIndex());
    }

    // Index 0 is Holiday, matching m_dayBoxes.
    for (std::size_t d = 0; d < 8; ++d) m_dayBoxes[d]->setChecked(o.bScheduleDays[d]);

    for (QComboBox* c : {cboStart, cboFinish}) {
        c->clear();
        // Position 0 is "Default" and position d is day d. StartDayPosition and FinishDayPosition
        // choose the position from the stored day.
        c->addItem("Default");
        for (int d = 1; d <= 31; ++d) c->addItem(QString::number(d));
    }
    cboStart->setCurrentIndex(StartDayPosition(o.nStartDay));
    cboFinish->setCurrentIndex(FinishDayPosition(o.nFinishDay));
    cmdOK->setFocus();
}

void frmAdvancedSetup::Form_Deactivate() {
    // A hidden window is not closed again, so no second close is queued.
    if (!isVisible()) return;  // already closing
    // After the activation has been delivered: every change is already in memory.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// ---- handlers ----------------------------------------------------------------------------------

void frmAdvancedSetup::chkDay_Click(int day) {
    // There is no bFilling test: the day always follows its box. While filling, the value written
    // is the one just read; after Restore defaults it is true for all eight days.
    m_ds.options.bScheduleDays[static_cast<std::size_t>(day)] = m_dayBoxes[static_cast<std::size_t>(day)]->isChecked();
}

void frmAdvancedSetup::chkMaxOverMinSchedule_Click() {
    SchedulingOptions& o = m_ds.options;
    // What chkMinFirst shows here is not the user's choice: bMinFirst keeps its value.
    Filling filling(bFilling);
    // With maximizing on, the user may choose minimum-first, and the box shows the stored choice
    // again.
    if (chkMaxOverMinSchedule->isChecked()) {
        chkMinFirst->setEnabled(true);
        chkMinFirst->setChecked(o.bMinFirst);
        o.bMaxOverMinSchedule = true;
    } else {
        // With maximizing off, the box shows ticked and cannot be changed, while bMinFirst keeps
        // whatever it held.
        chkMinFirst->setChecked(true);
        chkMinFirst->setEnabled(false);
        o.bMaxOverMinSchedule = false;
    }
}

void frmAdvancedSetup::cboSubset_Click() {
    // Filling and resetting move the lists themselves, and those callers set the pair box on their
    // own.
    if (bFilling) return;
    {
        // Without the guard, ticking the box here would reach chkDoNotAllowTogether_Click and
        // store the pair that was just read.
        Filling filling(bFilling);
        chkDoNotAllowTogether->setChecked(IsPairNotAllowedTogether());
    }
    // With both lists on the same type, the positions are equal and the box is disabled.
    chkDoNotAllowTogether->setEnabled(cboSubset1->currentIndex() != cboSubset2->currentIndex());
}

void frmAdvancedSetup::chkDoNotAllowTogether_Click() {
    // A box set by the window, not clicked by the user, stores nothing.
    if (bFilling) return;
    // If a list is on a blank or missing entry, subsetIdAt gives 0 for that side.
    SetPairNotAllowedTogether(m_ds.options, subsetIdAt(cboSubset1->currentIndex()),
                              subsetIdAt(cboSubset2->currentIndex()), chkDoNotAllowTogether->isChecked());
}

void frmAdvancedSetup::cmdRestoreDefaults_Click() {
    // The controls below are moved to show the defaults, and bFilling keeps their handlers from
    // writing. The options therefore hold what RestoreAdvancedDefaults set, apart from the two
    // handlers that write regardless.
    Filling filling(bFilling);
    RestoreAdvancedDefaults(m_ds);
    const SchedulingOptions& o = m_ds.options;
    chkMinFirst->setChecked(true);
    chkMaxOverMinSchedule->setChecked(true);
    // As in Form_Activate: setChecked(true) emits nothing when maximize was already ticked, so the
    // handler is called directly.
    chkMaxOverMinSchedule_Click();
    chkSpaceWEDay->setChecked(false);
    cboWESpacingOffset->setCurrentIndex(WESpacingOffsetPosition(o.nWESpacingOffset));
    // With fewer than two subset types, the subset frame keeps its disabled state.
    if (subsetCount() >= 2) {
        optAllowMultiple->setChecked(true);
        chkBiasAgainstMultipleSubsetAssingments->setChecked(true);
        cboSubset1->setCurrentIndex(0);
        cboSubset2->setCurrentIndex(1);
        chkDoNotAllowTogether->setChecked(false);
        fraSubsets->setEnabled(true);
        enableSubsetChoices(true);
    }
    // These toggles run chkDay_Click, so every day is scheduled in the options as well as shown.
    for (std::size_t d = 0; d < 8; ++d) m_dayBoxes[d]->setChecked(true);
    // Position 0 is the "Default" entry in both lists.
    cboStart->setCurrentIndex(0);
    cboFinish->setCurrentIndex(0);
}

}  // namespace veltrano
