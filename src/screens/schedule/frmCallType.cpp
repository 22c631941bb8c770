/*
 * Offers the call types a person may be given on a picked calendar cell as radio buttons in a
 * small dialog, and hands the choice back to the window that asked. BuildCallTypeOffer turns the
 * cell and entry type into a date, a day class and a kind, and keeps each active call type that
 * the eligibility check allows. Form_Load finds the caller through nCallTypePickCaller, makes one
 * option per offered type and checks the caller's preselection; the constructor then sizes the
 * dialog to the offer. Each resize scales the buttons, pages the rows with the scroll bar and
 * shortens captions to fit. OK passes nSelectedCTID to the caller; Cancel sets bCancel.
 */
#include "screens/schedule/frmCallType.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <cmath>

#include "common/BasicMath.h"
#include "common/Questions.h"
#include "common/Utf8Text.h"
#include "screens/schedule/RunGuards.h"
#include "screens/schedule/ScheduleContext.h"
#include "screens/widgets/StoreFailure.h"
#include "screens/widgets/TextFit.h"
#include "shell/AppState.h"
#include "shell/Controls.h"
#include "shell/QtFormHost.h"
#include "shell/ResizeControls.h"
#include "store/DataStore.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/Eligibility.h"
#include "store/setup/Subsets.h"

namespace veltrano {
namespace {

constexpr int kDesignHeight = 6375;
constexpr int kDesignWidth = 4935;
// Captions keep at most 30 characters, cut on a character boundary.
constexpr std::size_t kCaptionLength = 30;
// The option rows by design: the first row's top, a row's height and the pitch of the rows at the
// design height; the buttons end 1935 twips down, and the window keeps the buttons' top margin
// below them.
constexpr int kFirstRowTop = 150;
constexpr int kRowPitch = 420;
constexpr int kButtonsBottom = 1935 + 120;

// A design rectangle in twips, scaled to the window's size now against design height `H`.
QRect Scaled(const QWidget* w, int H, int left, int top, int width, int height) {
    // sx scales against the fixed design width and sy against the given height, so at twice that
    // height a 420-twip row spans 840 twips.
    const double sx = w->width() * double(kTwipsPerPixel) / kDesignWidth;
    const double sy = w->height() * double(kTwipsPerPixel) / H;
    auto px = [](double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); };
    return QRect(px(left * sx), px(top * sy), px(width * sx), px(height * sy));
}

}  // namespace

Result<std::vector<CallTypeOption>> BuildCallTypeOffer(DataStore& ds, const CallTypePick& pick) {
    std::vector<CallTypeOption> offer;
    // With no person picked the offer is empty, and OK then assigns nothing.
    if (pick.personId == 0) return offer;
    const MonthGeometry& g = ds.monthGeometry;
    const int day = pick.cell - g.nFirstWeekday - 5;
    // The date counts from the serial of the 1st, so day 1 is the 1st and days outside the month
    // fall into the neighbouring month.
    const Ymd date = FromSerial(ToSerial(ds.nWorkYear, ds.nWorkMonth, 1) + day - 1);
    // The weekday serves as the day class, and a holiday on that day replaces it with 0.
    int dayClass = Weekday(ToSerial(date));
    for (int i = 1; i <= g.nHolidayCount; ++i)
        if (g.nHolidayDays.inBounds(i) && g.nHolidayDays[i] == day) dayClass = 0;
    const int C = ds.nRequestKindCount;
    // In day-and-night mode, entry type C gives kind 1, C + 1 gives 2 and any other gives 3;
    // otherwise C gives 0 and any other gives 3. With C = 4, entry 5 in day-and-night mode gives
    // kind 2.
    int kind = 3;
    if (ds.generalSettings.nDayAndNight == 1)
        kind = pick.entryType == C ? 1 : pick.entryType == C + 1 ? 2 : 3;
    else if (pick.entryType == C)
        kind = 0;
    for (int i = 1; i <= ds.nActiveCallTypeCount; ++i) {
        const int ctid = ds.nActiveCallTypeIDs[i];
        // For kinds other than 3, a subset call type whose option is 10 or less is left out.
        if (kind != 3) {
            auto subset = IsSubsetCallType(ds, ctid);
            // Any read failure ends the whole offer with that error.
            if (!subset) return subset.error();
            if (*subset) {
                auto option = GetSubsetOption(ds, ctid);
                if (!option) return option.error();
                if (*option <= 10) continue;
            }
        }
        auto eligible = GetEligibility(ds, pick.personId, ctid, dayClass, kind, date);
        if (!eligible) return eligible.error();
        // Only an eligibility of exactly 1 offers the type.
        if (*eligible != 1) continue;
        const std::string& name = ds.sActiveCallTypeNames[i];
        offer.push_back({ctid, name.substr(0, BytesOfCharacters(name, kCaptionLength))});
    }
    return offer;
}

frmCallType::frmCallType(ScheduleContext& sc, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_sc(sc) {
    setObjectName("frmCallType");
    setWindowTitle("SELECT CALL TYPE");
    SetDesignTag(this, kDesignHeight, kDesignWidth);
    SetDesignPosition(this, 2111, 1228);
    SetDesignFont(this, "MS Sans Serif", 8.25);
    cmdOK = named<QPushButton>(this, "cmdOK", "OK");
    cmdOK->setDefault(true);
    cmdCancel = named<QPushButton>(this, "cmdCancel", "Cancel");
    cmdCancel->setAutoDefault(false);
    VScroll1 = named<QScrollBar>(this, "VScroll1", Qt::Vertical);
    // The scroll bar stays hidden until LayoutOptionRows finds more rows than fit.
    VScroll1->hide();
    VScroll1->setEnabled(false);
    connect(cmdOK, &QPushButton::clicked, this, &frmCallType::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCallType::cmdCancel_Click);
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { layoutRows(v); });
    // Form_Load must run before the height below, which depends on nOptionCount.
    Form_Load();
    // A short offer is designed no taller than its rows and buttons: the picker then covers no
    // more of the calendar than it needs, and scales with the calendar as a full one does. A long
    // offer keeps the full design height and pages through its rows.
    nDesignHeight = std::min(kDesignHeight, std::max(kButtonsBottom, kFirstRowTop + kRowPitch * nOptionCount + 120));
    SetDesignTag(this, nDesignHeight, kDesignWidth);
    resize(kDesignWidth / kTwipsPerPixel, nDesignHeight / kTwipsPerPixel);
}

void frmCallType::Form_Load() {
    Hourglass hourglass;
    const int caller = m_sc.ctx.app.nCallTypePickCaller;
    // Caller 1 is the edit-data window and 2 the rescheduling window; any other value leaves no
    // caller and an empty dialog.
    const char* callerName = caller == 1 ? "frmEdata" : caller == 2 ? "frmReschedule" : nullptr;
    if (callerName) {
        m_callerWindow = m_sc.ctx.host.widget(callerName);
        // A caller window that does not implement CallTypePickCaller gives no offer.
        m_caller = dynamic_cast<CallTypePickCaller*>(m_callerWindow.data());
    }
    if (!m_caller) return;
    CallTypePick pick;
    pick.cell = m_caller->pickCell();
    pick.entryType = m_caller->pickEntryType();
    const int person = m_caller->pickPerson();
    const Array2<std::string>& grid = m_caller->pickGrid();
    // The person id is read from row 0 of the caller's grid in the person's column; a zero or
    // out-of-range person leaves personId at 0.
    if (person != 0 && grid.inBounds(0, person)) pick.personId = ValInt(grid(0, person));
    auto offer = BuildCallTypeOffer(m_sc.ctx.store, pick);
    if (!offer) {
        // On a read failure the message is shown and the dialog stays without options.
        m_sc.ctx.questions.message(
            StoreFailureText("The call types to choose from could not be read from the database.", offer.error()),
            "Veltrano");
        return;
    }
    for (std::size_t n = 0; n < offer->size(); ++n) {
        auto* option = named<QRadioButton>(this, QString("optCallType(%1)").arg(n),
                                           PlainCaption(QString::fromStdString((*offer)[n].caption)));
        SetDesignFont(option, "Arial", 9);
        option->setFocusPolicy(Qt::TabFocus);
        const int ctid = (*offer)[n].ctid;
        // Each option writes its own call type id into nSelectedCTID when it becomes checked.
        connect(option, &QRadioButton::toggled, this, [this, ctid](bool on) {
            if (on) nSelectedCTID = ctid;
        });
        optCallType.push_back(option);
        nOptionCTIDs.push_back(ctid);
    }
    nOptionCount = static_cast<int>(optCallType.size());
    dRowGapScale = 1;
    if (nOptionCount > 0) {
        std::size_t chosen = 0;
        // The last option matching the preselection is checked; without a match the first option
        // is.
        for (std::size_t n = 0; n < nOptionCTIDs.size(); ++n)
            if (nOptionCTIDs[n] == m_caller->pickPreselection()) chosen = n;
        optCallType[chosen]->setChecked(true);
        nSelectedCTID = nOptionCTIDs[chosen];
    }
}

void frmCallType::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (isMinimized()) return;
    cmdOK->setGeometry(Scaled(this, nDesignHeight, 3480, 120, 1095, 735));
    cmdCancel->setGeometry(Scaled(this, nDesignHeight, 3480, 1200, 1095, 735));
    VScroll1->setGeometry(Scaled(this, nDesignHeight, 3840, 2520, 372, 2352));
    const int heightTwips = height() * kTwipsPerPixel;
    // Above the design height the row gap shrinks by the fourth power of the ratio, so at twice
    // that height the gap factor is 1/16.
    dRowGapScale = heightTwips > nDesignHeight ? std::pow(double(nDesignHeight) / heightTwips, 4) : 1;
    // Rows are laid out before the captions are fitted, because fitting reads the option widths
    // set there.
    LayoutOptionRows();
    FitOptionCaptions();
}

void frmCallType::LayoutOptionRows() {
    const QRect pattern = Scaled(this, nDesignHeight, 120, 180, 3195, 300);
    nRowHeight = std::max(1, pattern.height());
    // 412 twips of the design height are the title bar and border; Qt's height is the inside.
    const double pitch = nRowHeight * (1 + 0.4 * dRowGapScale);
    // Rows per page are the whole pitches that fit in the height less half a row, at least one:
    // 300 pixels with rows 20 high and a 28 pitch give 10.
    nRowsPerPage = std::max(1, static_cast<int>(std::floor((height() - nRowHeight / 2.0) / pitch)));
    for (QRadioButton* option : optCallType) option->setGeometry(pattern.left(), 0, pattern.width(), nRowHeight);
    int selected = 0;
    for (int i = 0; i < nOptionCount; ++i)
        if (optCallType[static_cast<std::size_t>(i)]->isChecked()) selected = i;
    // With more rows than fit, the scroll range ends at nOptionCount - nRowsPerPage + 1, and the
    // value moves only as far as needed to keep the checked row in view.
    if (nOptionCount > nRowsPerPage) {
        // Signals are blocked so that setting the range and value does not place the rows early;
        // layoutRows runs once at the end.
        const QSignalBlocker blocker(VScroll1);
        VScroll1->setRange(0, nOptionCount - nRowsPerPage + 1);
        VScroll1->setPageStep(nRowsPerPage);
        VScroll1->show();
        VScroll1->setEnabled(true);
        int value = VScroll1->value();
        if (selected < value) value = selected;
        if (selected > value + nRowsPerPage - 1) value = selected - nRowsPerPage + 1;
        VScroll1->setValue(value);
    } else {
        const QSignalBlocker blocker(VScroll1);
        VScroll1->hide();
        VScroll1->setValue(0);
    }
    layoutRows(VScroll1->value());
}

void frmCallType::layoutRows(int first) {
    const double pitch = nRowHeight * (1 + 0.4 * dRowGapScale);
    for (int i = 0; i < nOptionCount; ++i) {
        QRadioButton* option = optCallType[static_cast<std::size_t>(i)];
        // Only rows first to first + nRowsPerPage - 1 are shown, enabled and reachable by Tab,
        // each placed at its offset times the pitch plus half a row.
        const bool onPage = i >= first && i <= first + nRowsPerPage - 1;
        option->setVisible(onPage);
        option->setEnabled(onPage);
        option->setFocusPolicy(onPage ? Qt::TabFocus : Qt::NoFocus);
        if (onPage) option->move(option->x(), static_cast<int>((i - first) * pitch + nRowHeight / 2.0));
    }
}

void frmCallType::FitOptionCaptions() {
    for (QRadioButton* option : optCallType) {
        const QFontMetrics metrics(option->font());
        // A caption must fit in the option's width less the width of "MMa"; only a shortened text
        // is written back.
        const int room = option->width() - metrics.horizontalAdvance("MMa");
        const QString text =
            FitText(option->text(), [&](const QString& s) { return metrics.horizontalAdvance(s) <= room; });
        if (text != option->text()) option->setText(text);
    }
}

void frmCallType::cmdOK_Click() {
    // OK assigns only when there is an offer, a caller and a caller window still present;
    // otherwise it acts as Cancel.
    if (nOptionCount > 0 && m_caller && m_callerWindow) {
        bCancel = false;
        m_caller->setCallTypeAssigned(nSelectedCTID);
    } else {
        bCancel = true;
    }
    // Both buttons hide the dialog rather than close it.
    hide();
}

void frmCallType::cmdCancel_Click() {
    bCancel = true;
    hide();
}

}  // namespace veltrano
