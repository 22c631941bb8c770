/*
 * Lets the user edit, one day work type at a time, which night call types can be taken on the same
 * day: a combo box lists the day work types and a scrolling column of check boxes lists the night
 * call types. Form_Load reads the flags, the active list and the matrix bCompatible, splits the
 * active non-subset types into DayTypes and NightTypes, and builds one check box per night type.
 * cboADayCall_Click writes the ticks of the row on screen back into bCompatible before it shows
 * the newly chosen row. So the matrix holds every change except the row on screen.
 * SaveCompatibility flushes that row and writes the whole matrix.
 */
#include "screens/setup/frmCompatibleCallTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/Questions.h"
#include "screens/setup/SetupWindowHelpers.h"
#include "screens/widgets/ScrollingRows.h"
#include "screens/widgets/TextFit.h"
#include "shell/ActivationEvents.h"
#include "shell/Controls.h"
#include "shell/QtFormHost.h"
#include "shell/ResizeControls.h"
#include "shell/ShellContext.h"
#include "store/DataStore.h"
#include "store/setup/CallTypes.h"
#include "store/setup/PairRules.h"
#include "store/setup/Subsets.h"

namespace veltrano {
namespace {

constexpr int kRowLeft = 12;  // pixels from the frame's left edge
constexpr int kNightNameLength = 30;

}  // namespace

frmCompatibleCallTypes::frmCompatibleCallTypes(ShellContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx), m_ds(ctx.store) {
    setObjectName("frmCompatibleCallTypes");
    setWindowTitle("COMPATIBLE CALL TYPES");
    SetDesignTag(this, 8100, 8400);
    SetDesignFont(this, "Arial", 9.75);
    buildControls();
    // A window on its way out (Close, or its close box) hears of the next window too: that is no
    // deactivation, and the close box stores nothing.
    WatchActivation(
        ctx.host, this, [this] { Form_Activate(); },
        [this] {
            if (isVisible()) SaveCompatibility();
        });
    // Form_Load needs the controls that buildControls creates, so it must run after it.
    Form_Load();
}

void frmCompatibleCallTypes::buildControls() {
    Label3 = named<QLabel>(this, "Label3",
                           "A checked box in the list of night call types indicates that a person can take the "
                           "selected day work type and the night call type on the same day.  Uncheck the box if "
                           "this is false.");
    SetDesignFont(Label3, "Arial", 9.75);
    Label3->setWordWrap(true);
    Label2 = named<QLabel>(this, "Label2", "Day work types");
    SetDesignFont(Label2, "Arial", 9.75, true);
    cboADayCall = named<QComboBox>(this, "cboADayCall");
    SetDesignFont(cboADayCall, "Arial", 12);
    Label1 = named<QLabel>(this, "Label1", "Night call types");
    SetDesignFont(Label1, "Arial", 9.75, true);
    Frame1 = named<QGroupBox>(this, "Frame1");
    SetDesignFont(Frame1, "Arial", 9.75);
    Frame1->setMinimumSize(240, 160);
    Frame1->installEventFilter(this);
    VScroll1 = named<QScrollBar>(Frame1, "VScroll1");
    m_rows = new ScrollingRows(Frame1, VScroll1, {.gap = 0.4, .offset = RowOffset::Height, .barShort = 0.5});
    cmdClose = named<QPushButton>(this, "cmdClose", "Close");
    SetDesignFont(cmdClose, "Arial", 9.75);
    cmdClose->setMinimumWidth(100);
    // With no auto-default button, Return is handled by keyPressEvent, which clicks whichever push
    // button has the focus.
    cmdClose->setAutoDefault(false);
    HeightFollowsFont(cmdClose, 1.8);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);
    layout->addWidget(Label3);
    layout->addSpacing(6);
    layout->addWidget(Label2);
    layout->addWidget(cboADayCall);
    layout->addSpacing(6);
    layout->addWidget(Label1);
    layout->addWidget(Frame1, 1);
    layout->addLayout(buttons);

    connect(cboADayCall, &QComboBox::currentIndexChanged, this, [this] {
        // While bBusy is set, filling the list and choosing its first entry do not reach
        // cboADayCall_Click, so the handler runs once, from the explicit call at the end of
        // Form_Load.
        if (bBusy == 0) cboADayCall_Click();
    });
    connect(cmdClose, &QPushButton::clicked, this, &frmCompatibleCallTypes::cmdClose_Click);
}

// ---- load --------------------------------------------------------------------------------------

void frmCompatibleCallTypes::Form_Load() {
    WaitPointer wait;
    // A value of -1 means no row is on screen yet, so the first cboADayCall_Click stores nothing.
    nDayTypeSel = -1;
    Status loaded = LoadCallTypeCallFlags(m_ds);
    if (loaded) loaded = LoadActiveCallTypeList(m_ds);
    if (loaded) loaded = LoadCompatibleCallTypes(m_ds);
    // The size is taken before the load result is checked; a failed load sets it back to 0 just
    // below.
    nCompatSize = m_ds.nCallTypeCount;
    if (!ReportStoreFailure(m_ctx.questions,
                            "The call types and their compatibility could not be read from the database.", loaded)) {
        // Nothing is listed, so nothing is stored over the table.
        nCompatSize = 0;
        return;
    }

    // The active lists are indexed from 1 to nActiveCallTypeCount.
    for (int i = 1; i <= m_ds.nActiveCallTypeCount; ++i) {
        const int ctid = m_ds.nActiveCallTypeIDs[i];
        auto subset = IsSubsetCallType(m_ds, ctid);
        // A failed subset read stops the scan; the types found up to that point are still listed.
        if (!ReportStoreFailure(m_ctx.questions, "The subset call types could not be read from the database.", subset))
            break;
        // Subset call types appear in neither list.
        if (*subset) continue;
        const QString name = QString::fromStdString(m_ds.sActiveCallTypeNames[i]);
        // A type whose ID is outside nNightFlags counts as a day work type.
        const bool night = m_ds.nNightFlags.inBounds(ctid) && m_ds.nNightFlags[ctid] != 0;
        if (night)
            NightTypes.push_back({FirstLetters(name, kNightNameLength), ctid});
        else
            DayTypes.push_back({name, ctid});
    }

    std::vector<ScrollingRow> rows;
    for (std::size_t i = 0; i < NightTypes.size(); ++i) {
        // Box i stands for NightTypes[i], and the index is the same in chkANightCall. Each box is
        // created hidden and placed by m_rows.
        auto* box = named<QCheckBox>(Frame1, QString("chkANightCall(%1)").arg(i), PlainCaption(NightTypes[i].name));
        SetDesignFont(box, "Arial", 9.75);
        box->hide();
        chkANightCall.push_back(box);
        rows.push_back({box});
    }
    m_rows->setRows(std::move(rows));
    m_rows->setLayoutFactor(1);

    {
        BusyFlag busy(bBusy);
        for (const TypeEntry& day : DayTypes) cboADayCall->addItem(day.name);
    }
    if (!DayTypes.empty()) {
        BusyFlag busy(bBusy);
        cboADayCall->setCurrentIndex(0);
    }
    // Because nDayTypeSel is still -1, this call only shows the ticks of the first day work type.
    if (!DayTypes.empty()) cboADayCall_Click();
}

void frmCompatibleCallTypes::Form_Activate() {
    // An empty night list leaves the focus on Close.
    QWidget* first = chkANightCall.empty() ? nullptr : chkANightCall.front();
    // A first row scrolled out of view cannot take the focus: Close takes it then.
    if (first && first->isVisible() && first->isEnabled())
        first->setFocus();
    else
        cmdClose->setFocus();
}

// ---- the day type ------------------------------------------------------------------------------

bool frmCompatibleCallTypes::compatible(int dayCtid, int nightCtid) const {
    const auto& m = m_ds.bCompatible;
    // A pair outside the matrix reads as not compatible. setCompatible ignores such a pair.
    return m.inBounds(dayCtid, nightCtid) && m(dayCtid, nightCtid) != 0;
}

void frmCompatibleCallTypes::setCompatible(int dayCtid, int nightCtid, bool value) {
    auto& m = m_ds.bCompatible;
    if (m.inBounds(dayCtid, nightCtid)) m(dayCtid, nightCtid) = value ? 1 : 0;
}

void frmCompatibleCallTypes::cboADayCall_Click() {
    // nDayTypeSel counts from 1: a value of 2 stores the ticks into the row of DayTypes[1].
    if (nDayTypeSel != -1 && nDayTypeSel >= 1 && nDayTypeSel <= int(DayTypes.size())) {
        const int day = DayTypes[std::size_t(nDayTypeSel - 1)].ctid;
        for (std::size_t i = 0; i < NightTypes.size(); ++i)
            setCompatible(day, NightTypes[i].ctid, chkANightCall[i]->isChecked());
    }
    // With no current selection, the shown row is still stored but nDayTypeSel keeps its old
    // value.
    if (DayTypes.empty() || cboADayCall->currentIndex() < 0) return;
    nDayTypeSel = cboADayCall->currentIndex() + 1;
    const int day = DayTypes[std::size_t(nDayTypeSel - 1)].ctid;
    // The boxes are reloaded from the matrix, so they show the stored state of the new row.
    for (std::size_t i = 0; i < NightTypes.size(); ++i)
        chkANightCall[i]->setChecked(compatible(day, NightTypes[i].ctid));
}

// ---- saving ------------------------------------------------------------------------------------

bool frmCompatibleCallTypes::SaveCompatibility() {
    // When either list is empty there is no mark to store. The result is true, so Close still
    // closes.
    if (DayTypes.empty() || NightTypes.empty()) return true;
    // The combo box is unchanged here, so this call stores the ticks on screen and then reloads
    // the same row.
    cboADayCall_Click();
    WaitPointer wait;
    // nCompatSize is 0 after a failed load, so the table is then written with size 0.
    return ReportStoreFailure(m_ctx.questions, "The compatible call types could not be saved.",
                              SaveCompatibleCallTypes(m_ds, nCompatSize));
}

void frmCompatibleCallTypes::cmdClose_Click() {
    // If the store refuses, the error has been shown and the window stays open.
    if (SaveCompatibility()) close();
}

// ---- rows --------------------------------------------------------------------------------------

void frmCompatibleCallTypes::LayoutNightCallRows() {
    if (!isVisible()) return;  // the frame has its size once the window is laid out on screen
    // For example, a frame 300 pixels wide with a 17-pixel scroll bar gives rows 300 - 12 - 17 - 8
    // = 263 pixels wide. The width is never less than 1.
    const int width = Frame1->width() - kRowLeft - VScroll1->sizeHint().width() - 8;
    for (QCheckBox* box : chkANightCall)
        box->setGeometry(kRowLeft, box->y(), std::max(1, width), box->sizeHint().height());
    // The rows are laid out again only when setLayoutFactorFor returns true.
    if (!m_rows->setLayoutFactorFor(this)) return;
    m_rows->layout();
}

void frmCompatibleCallTypes::FitNightCallCaptions() {
    if (!isVisible()) return;
    m_rows->fitCaptions();
}

// ---- window events -----------------------------------------------------------------------------

void frmCompatibleCallTypes::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    LayoutNightCallRows();
    FitNightCallCaptions();
}

bool frmCompatibleCallTypes::eventFilter(QObject* watched, QEvent* event) {
    // A resize while the window is minimized leaves the rows as they are.
    if (watched == Frame1 && event->type() == QEvent::Resize && !isMinimized()) {
        LayoutNightCallRows();
        FitNightCallCaptions();
    }
    return QWidget::eventFilter(watched, event);
}

void frmCompatibleCallTypes::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Return or Enter on a focused push button clicks it. Every other key press goes to the
        // default handling.
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
            focused->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

}  // namespace veltrano
