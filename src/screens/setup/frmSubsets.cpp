/*
 * Edits how a subset call type is assigned: which of three priorities it uses, whether it is an
 * office call, and which other call types it is paired with. At construction it reads the type's
 * name, ID and night flag from the open call type editor and decodes the stored option. It then
 * builds one checkbox per candidate from SubsetSetCandidates inside fraCallType, with chkCallSet
 * and nCallSetIDs kept index-parallel. OK encodes the choices and saves the set and the option in
 * one call; Cancel, or another window becoming active, closes without storing. Row geometry needs
 * the on-screen size, so showEvent and the frame's resize filter redo it.
 */
#include "screens/setup/frmSubsets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/BasicMath.h"
#include "common/Questions.h"
#include "screens/setup/SetupWindowHelpers.h"
#include "screens/setup/SubsetChoices.h"
#include "screens/setup/frmEnterCallTypes.h"
#include "screens/widgets/DialogKeys.h"
#include "screens/widgets/ScrollingRows.h"
#include "shell/ActivationEvents.h"
#include "shell/Controls.h"
#include "shell/QtFormHost.h"
#include "shell/ResizeControls.h"
#include "shell/ShellContext.h"
#include "store/DataStore.h"
#include "store/db/Db.h"
#include "store/setup/CallTypes.h"
#include "store/setup/SetupActions.h"
#include "store/setup/Subsets.h"

namespace veltrano {
namespace {

// Used both as each row's x position and as part of the width taken off the frame when rows are
// sized.
constexpr int kRowLeft = 12;  // pixels from the frame's left edge

}  // namespace

frmSubsets::frmSubsets(ShellContext& ctx, QWidget* parent) : QWidget(parent, Qt::Window), m_ctx(ctx), m_ds(ctx.store) {
    setObjectName("frmSubsets");
    setWindowTitle("Subsets");
    SetDesignTag(this, 7200, 10200);
    SetDesignFont(this, "Arial", 9.75);
    buildControls();
    // The window closes whenever another window of the program becomes active, so its Activate
    // runs once per opening: the window does that work as it loads, whole before it is shown.
    WatchActivation(ctx.host, this, {}, [this] { Form_Deactivate(); });
    // Needs buildControls to have run first, because it fills Label1, the option buttons and the
    // rows inside fraCallType.
    Form_Activate();
}

void frmSubsets::buildControls() {
    Label1 = named<QLabel>(this, "Label1");
    SetDesignFont(Label1, "Arial", 9.75, true);
    Label1->setWordWrap(true);

    Frame2 = named<QGroupBox>(this, "Frame2", "Options");
    SetDesignFont(Frame2, "Arial", 9.75, true);
    // The three radio buttons share this one parent, which makes them mutually exclusive in Qt.
    Frame1 = named<QFrame>(Frame2, "Frame1");
    optAssHigh = named<QRadioButton>(Frame1, "optAssHigh", "Assign with the highest priority call type");
    optAssLow = named<QRadioButton>(Frame1, "optAssLow", "Assign with the lowest priority call type");
    optAssStat = named<QRadioButton>(Frame1, "optAssStat", "Assign based on statistics");
    {
        auto* v = new QVBoxLayout(Frame1);
        v->setContentsMargins(0, 0, 0, 0);
        for (QRadioButton* b : {optAssHigh, optAssLow, optAssStat}) {
            SetDesignFont(b, "Arial", 9.75);
            v->addWidget(b, 1);
        }
        auto* outer = new QVBoxLayout(Frame2);
        outer->addWidget(Frame1);
    }

    chkOffice = named<QCheckBox>(this, "chkOffice", "Office call");
    SetDesignFont(chkOffice, "Arial", 9.75);
    lblOffice = named<QLabel>(this, "lblOffice");
    SetDesignFont(lblOffice, "Arial", 9.75);
    lblOffice->setWordWrap(true);
    lblOffice->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    fraCallType = named<QGroupBox>(this, "fraCallType", "Active non-subset call types");
    SetDesignFont(fraCallType, "Arial", 9.75, true);
    fraCallType->setMinimumSize(240, 160);
    // Resizes of the frame reach eventFilter, which lays out the rows again and refits their
    // captions.
    fraCallType->installEventFilter(this);
    VScroll1 = named<QScrollBar>(fraCallType, "VScroll1");
    m_rows = new ScrollingRows(fraCallType, VScroll1, {.gap = 0.4, .offset = RowOffset::Height, .barShort = 0.4});

    cmdOK = named<QPushButton>(this, "cmdOK", "OK");
    cmdCancel = named<QPushButton>(this, "cmdCancel", "Cancel");
    for (QPushButton* b : {cmdOK, cmdCancel}) {
        SetDesignFont(b, "Arial", 9.75);
        b->setMinimumWidth(100);
        // Auto-default is off on both buttons, so only cmdOK acts as the default button.
        b->setAutoDefault(false);
        HeightFollowsFont(b, 1.8);
    }
    cmdOK->setDefault(true);

    // The option frame and the office call on the left, the set types on the right, the buttons
    // along the bottom.
    auto* left = new QVBoxLayout;
    left->addWidget(Frame2);
    left->addSpacing(10);
    left->addWidget(chkOffice);
    left->addWidget(lblOffice, 1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 1);
    middle->addSpacing(12);
    middle->addWidget(fraCallType, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(10);
    layout->addWidget(Label1);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);

    connect(chkOffice, &QCheckBox::toggled, this, &frmSubsets::chkOffice_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmSubsets::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSubsets::cmdCancel_Click);
}

// ---- opening -----------------------------------------------------------------------------------

void frmSubsets::Form_Activate() {
    WaitPointer wait;
    // The type as the editor shows it, saved or not.
    if (auto* editor = m_ctx.host.loaded<frmEnterCallTypes>("frmEnterCallTypes")) {
        // Without the editor open, sSubsetName, nSubsetID and m_subsetNightFlag keep their current
        // values.
        sSubsetName = editor->cboCWType->currentText();
        // The ID is what follows the label's first ten characters, parsed by ValInt.
        nSubsetID = ValInt(editor->lblID->text().mid(10).toStdString());
        m_subsetNightFlag = editor->chkNightCall->isChecked() ? 1 : 0;
    }
    Label1->setText("Assign '" + sSubsetName + "'" + "  to a person assigned one of the checked call types");

    int option = 0;
    // An ID of 0 reads nothing, so option stays 0 and DecodeSubsetOption(0) gives the starting
    // choices; a failed read shows the message and also leaves option at 0.
    if (nSubsetID != 0) {
        auto stored = GetSubsetOption(m_ds, nSubsetID);
        if (ReportStoreFailure(m_ctx.questions, "The subset's assignment choice could not be read from the database.",
                               stored))
            option = *stored;
    }
    const SubsetChoice choice = DecodeSubsetOption(option);
    chkOffice->setChecked(choice.office);
    // setChecked emits toggled only when the state changes, so the call is made directly to make
    // sure lblOffice gets its text.
    chkOffice_Click();
    // If the decoded priority matches none of these cases, no button is checked here, and OK then
    // treats that as Highest.
    switch (choice.priority) {
        case SubsetPriority::Highest:
            optAssHigh->setChecked(true);
            break;
        case SubsetPriority::Lowest:
            optAssLow->setChecked(true);
            break;
        case SubsetPriority::Statistics:
            optAssStat->setChecked(true);
            break;
    }

    Status loaded = LoadActiveCallTypeList(m_ds);
    // The call flags are read only when the list loaded, so a single Status carries the first
    // failure into the report below.
    if (loaded) loaded = LoadCallTypeCallFlags(m_ds);
    std::vector<SetCandidateSource> active;
    if (ReportStoreFailure(m_ctx.questions, "The active call types could not be read from the database.", loaded)) {
        // The active call type arrays are read from index 1 up to nActiveCallTypeCount.
        for (int i = 1; i <= m_ds.nActiveCallTypeCount; ++i) {
            SetCandidateSource type;
            type.ctid = m_ds.nActiveCallTypeIDs[i];
            type.name = QString::fromStdString(m_ds.sActiveCallTypeNames[i]);
            // The subset itself is never offered as a partner of itself.
            if (type.ctid == nSubsetID) continue;
            auto subset = IsSubsetCallType(m_ds, type.ctid);
            // On a read failure the message is shown and the loop stops; the candidates read so
            // far are still listed.
            if (!ReportStoreFailure(m_ctx.questions, "The subset call types could not be read from the database.",
                                    subset))
                break;
            type.isSubset = *subset;
            // A CTID outside the night flag array counts as flag 0.
            type.nightFlag = m_ds.nNightFlags.inBounds(type.ctid) ? m_ds.nNightFlags[type.ctid] : 0;
            // The stored pairing is read only for non-subset types and only when the option does
            // not ask for default ticks; otherwise type.stored keeps its default.
            if (!choice.defaultTicks && !type.isSubset) {
                auto pair = GetSubsetOption(m_ds, nSubsetID, type.ctid);
                if (!ReportStoreFailure(m_ctx.questions, "The subset's call types could not be read from the database.",
                                        pair))
                    break;
                type.stored = *pair != 0;
            }
            active.push_back(type);
        }
    }

    std::vector<ScrollingRow> rows;
    for (const SetCandidate& candidate :
         SubsetSetCandidates(active, nSubsetID, m_subsetNightFlag, choice.defaultTicks)) {
        // k is the new box's index, so chkCallSet[k] and nCallSetIDs[k] describe the same call
        // type.
        const int k = static_cast<int>(chkCallSet.size());
        auto* box = named<QCheckBox>(fraCallType, QString("chkCallSet(%1)").arg(k), PlainCaption(candidate.name));
        SetDesignFont(box, "Arial", 9.75);
        box->setChecked(candidate.checked);
        box->hide();
        chkCallSet.push_back(box);
        nCallSetIDs.push_back(candidate.ctid);
        rows.push_back({box});
    }
    m_rows->setRows(std::move(rows));
    // Before the window is visible both calls return at once; showEvent repeats them once the
    // frame has a size.
    LayoutCallSetRows();
    FitCallSetCaptions();
}

void frmSubsets::chkOffice_Click() {
    const QString& name = sSubsetName;
    if (chkOffice->isChecked()) {
        lblOffice->setText("Office (checked) - Schedules created are not forced to associate '" + name +
                           "' with another call type.  '" + name + "' is always scheduled.");
    } else {
        lblOffice->setText(QString("Not Office (not checked) - ") + "Schedules created are forced to associate '" +
                           name + "' with another call type.  '" + name +
                           "' is omitted if unable to make association.");
    }
}

// ---- OK and Cancel -----------------------------------------------------------------------------

void frmSubsets::cmdOK_Click() {
    // A type with ID 0 has nothing to save, so OK only closes.
    if (nSubsetID != 0) {
        // Low is tested first, then Statistics; anything else, including no button checked, saves
        // as Highest.
        const SubsetPriority priority = optAssLow->isChecked()    ? SubsetPriority::Lowest
                                        : optAssStat->isChecked() ? SubsetPriority::Statistics
                                                                  : SubsetPriority::Highest;
        const int option = EncodeSubsetOption(priority, chkOffice->isChecked());
        // The set and the option go in together, or not at all.
        std::vector<SubsetSetChoice> choices;
        // Each box is paired with the CTID at the same index, giving 1 for checked and 0 for
        // unchecked.
        for (std::size_t i = 0; i < chkCallSet.size(); ++i)
            choices.push_back({nCallSetIDs[i], chkCallSet[i]->isChecked() ? 1 : 0});
        // On a failed save the message is shown and the window stays open, so the choices are not
        // lost.
        if (!ReportStoreFailure(m_ctx.questions, "The subset could not be saved.",
                                SaveSubsetChoices(m_ds, nSubsetID, choices, option)))
            return;
    }
    close();
}

void frmSubsets::cmdCancel_Click() {
    close();
}

void frmSubsets::Form_Deactivate() {
    if (!isVisible()) return;  // already closing
    // After the activation has been delivered: the window closes without storing.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// ---- rows --------------------------------------------------------------------------------------

void frmSubsets::LayoutCallSetRows() {
    if (!isVisible()) return;  // the frame has its size once the window is laid out on screen
    // Leaves room for the left margin, the scroll bar and 8 more pixels: a frame 300 wide with a
    // scroll bar hint of 16 gives rows 300 - 12 - 16 - 8 = 264 wide, and never less than 1.
    const int width = fraCallType->width() - kRowLeft - VScroll1->sizeHint().width() - 8;
    for (QCheckBox* box : chkCallSet)
        box->setGeometry(kRowLeft, box->y(), std::max(1, width), box->sizeHint().height());
    // When no layout factor can be set for the window, the rows keep their widths but are not
    // repositioned.
    if (!m_rows->setLayoutFactorFor(this)) return;
    m_rows->layout();
}

void frmSubsets::FitCallSetCaptions() {
    if (!isVisible()) return;
    m_rows->fitCaptions();
}

// ---- window events -----------------------------------------------------------------------------

void frmSubsets::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    LayoutCallSetRows();
    FitCallSetCaptions();
}

bool frmSubsets::eventFilter(QObject* watched, QEvent* event) {
    // Resizes while the window is minimized are ignored; the frame is laid out again on the next
    // resize.
    if (watched == fraCallType && event->type() == QEvent::Resize && !isMinimized()) {
        LayoutCallSetRows();
        FitCallSetCaptions();
    }
    return QWidget::eventFilter(watched, event);
}

void frmSubsets::keyPressEvent(QKeyEvent* event) {
    // Keys that ClickForDialogKey handles through cmdOK or cmdCancel do not reach the base
    // handler.
    if (!ClickForDialogKey(this, event, cmdOK, cmdCancel)) QWidget::keyPressEvent(event);
}

}  // namespace veltrano
