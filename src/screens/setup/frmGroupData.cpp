/*
 * Edits the general options: the group name, an appended text stored as four pieces, day-and-night
 * assignments, how vacation is taken and its weekend rules, weekend vacation, the call
 * equalization scheme and accumulation on vacation. Form_Load copies m_ds.generalSettings into the
 * controls. cmdExit_Click writes them back and stores them with the group statistics through
 * SaveGroupOptions, putting the old values back if that fails. Radio toggles enable the weekend
 * rule boxes and set m_ds.bGroupsChanged. Enter and Esc both press OK and so both store; another
 * window of the program becoming active closes this one without storing.
 */
#include "screens/setup/frmGroupData.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Clock.h"
#include "common/Questions.h"
#include "screens/setup/AppendedText.h"
#include "screens/widgets/CodePointLimit.h"
#include "screens/widgets/PromptSelection.h"
#include "screens/widgets/StoreFailure.h"
#include "screens/widgets/TextFit.h"
#include "shell/ActivationEvents.h"
#include "shell/Controls.h"
#include "shell/QtFormHost.h"
#include "shell/ResizeControls.h"
#include "shell/ShellContext.h"
#include "store/DataStore.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/Settings.h"
#include "store/statistics/GroupOptions.h"

namespace veltrano {
namespace {

constexpr char kTitle[] = "Veltrano";
// The width of a settings text.
int GroupNameLength() {
    // The group name's limit is the stored width of this settings text column; it is used both
    // while typing and when saving.
    return StoredTextLength("GeneralData", "StringData");
}

// Sets the wait cursor for a scope and restores it on every way out, including cmdExit_Click's
// early return; copying is barred so each set has exactly one restore.
class WaitPointer {
public:
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { QApplication::restoreOverrideCursor(); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

// Return and the keypad's Enter count alike.
bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

}  // namespace

frmGroupData::frmGroupData(ShellContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx), m_ds(ctx.store) {
    setObjectName("frmGroupData");
    setWindowTitle("GENERAL OPTIONS");
    SetDesignTag(this, 11520, 15360);
    SetDesignFont(this, "Arial", 9.75);
    buildControls();
    // Another window of the program taking over closes this one: what was changed is dropped.
    WatchActivation(ctx.host, this, {}, [this] { close(); });
    Form_Load();
}

void frmGroupData::buildControls() {
    auto frame = [](QWidget* parent, const QString& name, const QString& caption) {
        auto* f = named<QGroupBox>(parent, name, caption);
        SetDesignFont(f, "Arial", 9.75, true);
        return f;
    };
    auto checkBox = [](QWidget* parent, const QString& name, const QString& caption) {
        auto* b = named<QCheckBox>(parent, name, caption);
        SetDesignFont(b, "Arial", 9.75);
        return b;
    };
    auto option = [](QWidget* parent, const QString& name, const QString& caption) {
        auto* b = named<QRadioButton>(parent, name, caption);
        SetDesignFont(b, "Arial", 9.75);
        return b;
    };

    fraGroupName = frame(this, "fraGroupName", "Name of group");
    txtGroupName = named<QLineEdit>(fraGroupName, "txtGroupName");
    SetDesignFont(txtGroupName, "Arial", 12);
    // The limit counts code points, and cmdExit_Click cuts the name to the same count with
    // LettersWithinCodePoints.
    LimitCodePoints(txtGroupName, GroupNameLength());
    // The name a group has until it is named is a prompt: typing replaces it.
    new PromptSelection(txtGroupName, QString::fromStdString(GeneralSettings{}.sGroupName));
    (new QVBoxLayout(fraGroupName))->addWidget(txtGroupName);

    fraAppend = frame(this, "fraAppend", "Text to be appended to Veltrano");
    txtAppend1 = named<QPlainTextEdit>(fraAppend, "txtAppend1");
    SetDesignFont(txtAppend1, "Arial", 9.75);
    txtAppend1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus instead of typing a tab; eventFilter takes plain Enter to press OK, so
    // Ctrl+Enter is how a line break is typed.
    txtAppend1->setTabChangesFocus(true);
    (new QVBoxLayout(fraAppend))->addWidget(txtAppend1);

    fraMiscellaneous = frame(this, "fraMiscellaneous", "Miscellaneous");
    chkASDAN = checkBox(fraMiscellaneous, "chkASDAN", "Allow separate day and night assignments");
    (new QVBoxLayout(fraMiscellaneous))->addWidget(chkASDAN);

    fraVacation = frame(this, "fraVacation", "Vacation is taken by ");
    optVacationDays = option(fraVacation, "optVacationDays", "Days");
    optVacationWeeks = option(fraVacation, "optVacationWeeks", "Weeks");
    chkPrecedingWeekend = checkBox(fraVacation, "chkPrecedingWeekend", "\"No assignment\" on preceding weekend days");
    chkFollowingWeekend = checkBox(fraVacation, "chkFollowingWeekend", "\"No assignment\" on following  weekend days");
    chkPrecedingFriday = checkBox(fraVacation, "chkPrecedingFriday", "\"Request no call\" on preceding Friday");
    chkFollowingMonday = checkBox(fraVacation, "chkFollowingMonday", "\"Request no call\" on following Monday");
    {
        auto* g = new QGridLayout(fraVacation);
        g->addWidget(optVacationDays, 0, 0);
        g->addWidget(optVacationWeeks, 1, 0);
        g->addWidget(chkPrecedingWeekend, 0, 1);
        g->addWidget(chkFollowingWeekend, 1, 1);
        g->addWidget(chkPrecedingFriday, 2, 1);
        g->addWidget(chkFollowingMonday, 3, 1);
        // The check box column takes the spare width.
        g->setColumnStretch(1, 1);
    }

    fraWeekendVacation = frame(this, "fraWeekendVacation", "Vacation occurs on weekends");
    optWeekendVacation = option(fraWeekendVacation, "optWeekendVacation", "True");
    optNotWeekendVacation = option(fraWeekendVacation, "optNotWeekendVacation", "False");
    {
        auto* h = new QHBoxLayout(fraWeekendVacation);
        h->addWidget(optWeekendVacation);
        h->addWidget(optNotWeekendVacation);
        h->addStretch();
    }

    fraEqualization = frame(this, "fraEqualization", "Call equalization scheme");
    optEqualCallSep = option(fraEqualization, "optEqualCallSep", "Equalize each call type separately");
    optEqualCallGroup = option(fraEqualization, "optEqualCallGroup", "Equalize call by call groups");
    {
        auto* v = new QVBoxLayout(fraEqualization);
        v->addWidget(optEqualCallSep);
        v->addWidget(optEqualCallGroup);
    }

    fraAccumulate = frame(this, "fraAccumulate", "Accumulate call eligibility while on vacation");
    optAccumCallOnVacationYes = option(fraAccumulate, "optAccumCallOnVacationYes", "Yes");
    optAccumCallOnVacationNo = option(fraAccumulate, "optAccumCallOnVacationNo", "No");
    {
        auto* h = new QHBoxLayout(fraAccumulate);
        h->addWidget(optAccumCallOnVacationYes);
        h->addWidget(optAccumCallOnVacationNo);
        h->addStretch();
    }

    cmdExit = named<QPushButton>(this, "cmdExit", "OK");
    SetDesignFont(cmdExit, "Arial", 9.75, true);
    cmdExit->setAutoDefault(false);
    cmdExit->setMinimumWidth(120);
    HeightFollowsFont(cmdExit, 2.2);

    // The name and the appended text on the left, the options on the right, OK below them.
    auto* left = new QVBoxLayout;
    left->addWidget(fraGroupName);
    left->addWidget(fraAppend, 1);
    auto* right = new QVBoxLayout;
    // The stretch factors share the right column's height 1:3:1:2:1 among the five frames.
    right->addWidget(fraMiscellaneous, 1);
    right->addWidget(fraVacation, 3);
    right->addWidget(fraWeekendVacation, 1);
    right->addWidget(fraEqualization, 2);
    right->addWidget(fraAccumulate, 1);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(16);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(12);
    layout->addLayout(columns, 1);
    layout->addLayout(bottom);

    // The filter sees key presses in the two text boxes before they do, so Enter and Esc there
    // press OK instead of being typed.
    for (QWidget* w : {static_cast<QWidget*>(txtGroupName), static_cast<QWidget*>(txtAppend1)})
        w->installEventFilter(this);

    // Only the button that turns on acts; the other button's toggled(false) is ignored, so each
    // switch acts once.
    connect(optVacationDays, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optVacationDays_Click();
    });
    connect(optVacationWeeks, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optVacationWeeks_Click();
    });
    connect(optEqualCallGroup, &QRadioButton::toggled, this, [this](bool on) {
        // Choosing call groups marks the scheme as switched; going back to separate call types
        // clears the mark again.
        if (on) m_ds.bGroupsChanged = 1;
    });
    connect(optEqualCallSep, &QRadioButton::toggled, this, [this](bool on) {
        if (on) m_ds.bGroupsChanged = 0;
    });
    connect(cmdExit, &QPushButton::clicked, this, &frmGroupData::cmdExit_Click);
    connect(txtAppend1, &QPlainTextEdit::textChanged, this, &frmGroupData::txtAppend1_Change);
}

void frmGroupData::txtAppend1_Change() {
    // removeSelectedText fires textChanged again; the flag stops that nested call from trimming
    // while this loop is running.
    if (m_trimming) return;
    m_trimming = true;
    QTextCursor cursor = txtAppend1->textCursor();
    // Characters go from before the cursor, where the text just arrived; a line break counts two,
    // so at most half the excess goes at a time.
    for (int excess = AppendedTextLength(txtAppend1->toPlainText()) - kAppendTextLength;
         excess > 0 && cursor.position() > 0;
         excess = AppendedTextLength(txtAppend1->toPlainText()) - kAppendTextLength) {
        // With an excess of 5, 2 characters go; if those were ordinary characters the excess is 3,
        // then 1 goes, then an excess of 2 removes 1, and an excess of 1 removes max(1, 0) = 1,
        // ending at 0.
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, std::max(1, excess / 2));
        cursor.removeSelectedText();
    }
    // The caret is set where the removal ended; the loop also stops at the start of the text, even
    // if some excess remains after the cursor.
    txtAppend1->setTextCursor(cursor);
    m_trimming = false;
}

void frmGroupData::Form_Load() {
    WaitPointer wait;
    const GeneralSettings& g = m_ds.generalSettings;
    txtGroupName->setText(QString::fromStdString(g.sGroupName));
    // The four stored pieces are shown as one text, and cmdExit_Click splits it back with
    // SplitAppendedText.
    txtAppend1->setPlainText(JoinAppendedText({g.sAppendText1, g.sAppendText2, g.sAppendText3, g.sAppendText4}));
    chkASDAN->setChecked(g.nDayAndNight == 1);
    // A stored value other than 0 or 1 checks neither button of its pair. Checking Days or Weeks
    // fires toggled and so sets whether the weekend rule boxes are enabled; if neither is checked,
    // they stay enabled.
    if (g.nVacationByWeeks == 1) optVacationWeeks->setChecked(true);
    if (g.nVacationByWeeks == 0) optVacationDays->setChecked(true);
    if (g.nWeekendVacation == 1) optWeekendVacation->setChecked(true);
    if (g.nWeekendVacation == 0) optNotWeekendVacation->setChecked(true);
    if (g.nEqualizeByGroups == 0) optEqualCallSep->setChecked(true);
    // This setChecked fires the toggled handler, which sets m_ds.bGroupsChanged to 1.
    if (g.nEqualizeByGroups == 1) optEqualCallGroup->setChecked(true);
    if (g.nAccumulateOnVacation == 1) optAccumCallOnVacationYes->setChecked(true);
    if (g.nAccumulateOnVacation == 0) optAccumCallOnVacationNo->setChecked(true);
    // After the equalization option: showing the stored scheme is no switch.
    m_ds.bGroupsChanged = 0;
    // The rule boxes load their states whatever the vacation mode, even while they are disabled.
    chkPrecedingWeekend->setChecked(g.nNoAssignWeekendBefore == 1);
    chkFollowingWeekend->setChecked(g.nNoAssignWeekendAfter == 1);
    chkPrecedingFriday->setChecked(g.nNoCallFridayBefore == 1);
    chkFollowingMonday->setChecked(g.nNoCallMondayAfter == 1);
}

void frmGroupData::optVacationDays_Click() {
    // Days disables the four rule boxes, but their checks stay and are still stored.
    for (QCheckBox* box : {chkPrecedingFriday, chkPrecedingWeekend, chkFollowingMonday, chkFollowingWeekend})
        box->setEnabled(false);
}

void frmGroupData::optVacationWeeks_Click() {
    for (QCheckBox* box : {chkPrecedingFriday, chkPrecedingWeekend, chkFollowingMonday, chkFollowingWeekend})
        box->setEnabled(true);
}

void frmGroupData::cmdExit_Click() {
    WaitPointer wait;
    // The fields are written into m_ds before storing, so these snapshots let a refused store put
    // both the settings and bGroupsChanged back.
    const GeneralSettings before = m_ds.generalSettings;
    const int groupsChangedBefore = m_ds.bGroupsChanged;
    GeneralSettings& g = m_ds.generalSettings;
    auto check = [](const QCheckBox* box) { return box->isChecked() ? 1 : 0; };

    g.sGroupName = LettersWithinCodePoints(txtGroupName->text(), GroupNameLength()).toStdString();
    // The first four pieces from SplitAppendedText go to the four stored texts.
    const auto pieces = SplitAppendedText(txtAppend1->toPlainText());
    g.sAppendText1 = pieces[0];
    g.sAppendText2 = pieces[1];
    g.sAppendText3 = pieces[2];
    g.sAppendText4 = pieces[3];
    g.nDayAndNight = check(chkASDAN);
    // An option pair with neither button on (a stored value other than 0 or 1) keeps its value.
    if (optVacationWeeks->isChecked()) g.nVacationByWeeks = 1;
    if (optVacationDays->isChecked()) g.nVacationByWeeks = 0;
    if (optWeekendVacation->isChecked()) g.nWeekendVacation = 1;
    if (optNotWeekendVacation->isChecked()) g.nWeekendVacation = 0;
    if (optAccumCallOnVacationYes->isChecked()) g.nAccumulateOnVacation = 1;
    if (optAccumCallOnVacationNo->isChecked()) g.nAccumulateOnVacation = 0;
    // Stored as they stand, also while "Days" leaves them disabled.
    g.nNoAssignWeekendBefore = check(chkPrecedingWeekend);
    g.nNoAssignWeekendAfter = check(chkFollowingWeekend);
    g.nNoCallFridayBefore = check(chkPrecedingFriday);
    g.nNoCallMondayAfter = check(chkFollowingMonday);

    // The group statistics and the options are stored together or not at all.
    const int equalize = optEqualCallGroup->isChecked() ? 1 : optEqualCallSep->isChecked() ? 0 : kEqualizeKept;
    const Status stored = SaveGroupOptions(m_ds, equalize, m_ctx.clock);
    // On failure memory gets its old values back and the window stays open with the entries.
    if (!stored) {
        m_ds.generalSettings = before;
        m_ds.bGroupsChanged = groupsChangedBefore;
        ReportStoreFailure(m_ctx.questions, "The general options could not be saved.", stored, kTitle);
        return;
    }
    // Request kinds are rebuilt only after a successful store, when m_ds holds the saved settings.
    InitRequestKinds(m_ds);
    close();
}

void frmGroupData::keyPressEvent(QKeyEvent* event) {
    // Esc presses OK as well, so it stores rather than dropping the changes.
    if (IsEnter(event) || event->key() == Qt::Key_Escape) {
        cmdExit->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frmGroupData::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Plain Enter in the appended text presses OK like everywhere else, so Ctrl+Enter has to be
    // checked first.
    if (watched == txtAppend1 && IsEnter(key) && (key->modifiers() & Qt::ControlModifier)) {
        txtAppend1->insertPlainText("\n");  // Ctrl+Enter types the new line that Enter would
        return true;
    }
    if (IsEnter(key) || key->key() == Qt::Key_Escape) {
        cmdExit->click();
        // Returning true keeps the key from reaching the text box.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace veltrano
