/*
 * Keeps the date ranges of time-limited call types. The type box is filled from the store's
 * time-limited table and starts on the type the call type editor shows. Choosing a type lists its
 * ranges, and picking a list row or pressing Enter Additional Dates opens the shared date fields
 * for editing. The picked range's entry moment and old start and end dates stay in members and are
 * passed to the store with nCTID on Save and Delete. Save may also store repeated copies. The list
 * is read again after each successful change, and m_busy mutes the row-change signal while the
 * window rewrites the list itself.
 */
#include "screens/setup/frmEnterTemporaryCallTypeDates.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>

#include "common/Clock.h"
#include "common/NumberText.h"
#include "common/Questions.h"
#include "screens/setup/frmEnterCallTypes.h"
#include "screens/widgets/StoreFailure.h"
#include "shell/ActivationEvents.h"
#include "shell/Controls.h"
#include "shell/QtFormHost.h"
#include "shell/ResizeControls.h"
#include "shell/ShellContext.h"
#include "store/DataStore.h"
#include "store/setup/SetupActions.h"
#include "store/setup/TemporaryRanges.h"

namespace veltrano {
namespace {

constexpr char kTitle[] = "Veltrano";

// strtol reads leading decimal digits and stops at the first other character, so "12 x" gives 12
// and text without a leading number gives 0.
int IdOf(const std::string& text) {
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

}  // namespace

frmEnterTemporaryCallTypeDates::frmEnterTemporaryCallTypeDates(ShellContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx), m_ds(ctx.store) {
    setObjectName("frmEnterTemporaryCallTypeDates");
    setWindowTitle("Enter Temporary Call Type Dates");
    SetDesignTag(this, 9915, 13260);
    SetDesignFont(this, "MS Sans Serif", 9.75);

    cboName = named<QComboBox>(this, "cboName");
    lblID = named<QLabel>(this, "lblID", "ID Number");
    cmdEnterNew = named<QPushButton>(this, "cmdEnterNew", "Enter Additional Dates");
    Label1 = named<QLabel>(this, "Label1", "Click on dates to edit or delete");
    Label1->setAlignment(Qt::AlignCenter);
    lstDates = named<QListWidget>(this, "lstDates");
    dates = DateFieldsFrame::Build(this, "Enter numeric dates call/work type is active.");
    Label8 = named<QLabel>(dates.Frame1, "Label8", "Repeat every");
    Label8->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cboRepeatInterval = named<QComboBox>(dates.Frame1, "cboRepeatInterval");
    Label9 = named<QLabel>(dates.Frame1, "Label9", "weeks");
    cboRepeatNumber = named<QComboBox>(dates.Frame1, "cboRepeatNumber");
    Label10 = named<QLabel>(dates.Frame1, "Label10", "times");
    cmdClose = named<QPushButton>(this, "cmdClose", "Close");
    for (QWidget* w : {static_cast<QWidget*>(cboName), static_cast<QWidget*>(lblID), static_cast<QWidget*>(cmdEnterNew),
                       static_cast<QWidget*>(Label1), static_cast<QWidget*>(lstDates), static_cast<QWidget*>(Label8),
                       static_cast<QWidget*>(cboRepeatInterval), static_cast<QWidget*>(Label9),
                       static_cast<QWidget*>(cboRepeatNumber), static_cast<QWidget*>(Label10),
                       static_cast<QWidget*>(cmdClose)})
        SetDesignFont(w, "MS Sans Serif", 9.75);
    for (QPushButton* b : {cmdEnterNew, cmdClose}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(180);
    }
    cboName->setMinimumWidth(280);
    lblID->setMinimumWidth(120);

    // The repeat row goes into the frame's extraRows, so it sits inside the date frame below the
    // fields and the frame's own Save and Delete buttons.
    auto* repeat = new QHBoxLayout;
    repeat->addWidget(Label8, 3);
    repeat->addWidget(cboRepeatInterval, 1);
    repeat->addWidget(Label9, 1);
    repeat->addWidget(cboRepeatNumber, 1);
    repeat->addWidget(Label10, 1);
    repeat->addStretch(3);
    dates.extraRows->addLayout(repeat);

    auto* top = new QHBoxLayout;
    top->addWidget(cboName, 3);
    top->addSpacing(30);
    top->addWidget(lblID, 2);
    top->addWidget(cmdEnterNew, 3);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdClose);
    bottom->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 20, 30, 20);
    layout->setSpacing(12);
    layout->addLayout(top);
    layout->addSpacing(10);
    layout->addWidget(Label1);
    layout->addWidget(lstDates, 2);
    layout->addWidget(dates.Frame1, 3);
    layout->addLayout(bottom);

    connect(cboName, &QComboBox::activated, this, &frmEnterTemporaryCallTypeDates::cboName_Click);
    // Row changes the window makes itself (clearing, refilling, dropping the current row) are
    // ignored through m_busy. itemClicked also runs lstDates_Click, so clicking the row that is
    // already current reloads its stored dates over what was typed.
    connect(lstDates, &QListWidget::currentRowChanged, this, [this] {
        if (!m_busy) lstDates_Click();
    });
    connect(lstDates, &QListWidget::itemClicked, this, &frmEnterTemporaryCallTypeDates::lstDates_Click);
    connect(cmdEnterNew, &QPushButton::clicked, this, &frmEnterTemporaryCallTypeDates::cmdEnterNew_Click);
    connect(dates.cmdSave, &QPushButton::clicked, this, &frmEnterTemporaryCallTypeDates::cmdSave_Click);
    connect(dates.cmdDelete, &QPushButton::clicked, this, &frmEnterTemporaryCallTypeDates::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmEnterTemporaryCallTypeDates::cmdClose_Click);
    // Another window of the program becoming active closes this one, dropping what was typed.
    WatchActivation(ctx.host, this, {}, [this] { close(); });
    Form_Load();
}

std::optional<int> frmEnterTemporaryCallTypeDates::GetMonthDays(int year, int month) {
    return MonthDays(year, month);
}

void frmEnterTemporaryCallTypeDates::Form_Load() {
    nCTID = 0;
    // When the read fails, the table is resized to an empty one with hi(1) of 0. The loop then
    // adds nothing, and Enter Additional Dates is disabled below.
    if (!report("The time-limited call types could not be read from the database.", LoadTimeLimitedCallTypes(m_ds)))
        m_ds.sTimeLimitedCallTypes.redim({Bounds{0, 1}, Bounds{0, 0}});
    // If the call type editor is open, its current type is preselected. With no editor or no
    // matching ID, position stays 0 and the first type is shown. Column 0 of a row holds the ID as
    // text and column 1 the name, and box index row-1 is table row row.
    const auto* editor = m_ctx.host.loaded<frmEnterCallTypes>("frmEnterCallTypes");
    const int shown = editor ? editor->nCallTypeSelID : 0;
    const int n = static_cast<int>(m_ds.sTimeLimitedCallTypes.hi(1));
    int position = 0;
    for (int row = 1; row <= n; ++row) {
        cboName->addItem(QString::fromStdString(m_ds.sTimeLimitedCallTypes(1, row)));
        if (shown != 0 && IdOf(m_ds.sTimeLimitedCallTypes(0, row)) == shown) position = row - 1;
    }
    // setCurrentIndex does not emit activated, so cboName_Click is called directly to load the
    // chosen type.
    if (cboName->count() > 0) {
        cboName->setCurrentIndex(position);
        cboName_Click();
    } else {
        cmdEnterNew->setEnabled(false);
    }
    // Save and Delete stay off until a range is picked or Enter Additional Dates is pressed.
    dates.cmdSave->setEnabled(false);
    dates.cmdDelete->setEnabled(false);
    // The defaults are the first entries: every 2 weeks, 0 times.
    for (const char* weeks : {"2", "3", "4"}) cboRepeatInterval->addItem(weeks);
    for (int times = 0; times <= 26; ++times) cboRepeatNumber->addItem(QString::number(times));
    cboRepeatInterval->setCurrentIndex(0);
    cboRepeatNumber->setCurrentIndex(0);
    // When no type could be chosen, nCTID is still 0 here.
    ListCallTypeDates();
}

void frmEnterTemporaryCallTypeDates::setEditing(bool on) {
    dates.setLabelsEnabled(on);
    dates.setFieldsEnabled(on);
    dates.cmdSave->setEnabled(on);
    dates.cmdDelete->setEnabled(on);
}

void frmEnterTemporaryCallTypeDates::cboName_Click() {
    // What was typed belonged to the type chosen before: it is not stored for this one.
    setEditing(false);
    dates.clearFields();
    // Index -1 (an empty box) gives row 0 and returns, leaving nCTID and the list as they were.
    const int row = cboName->currentIndex() + 1;
    if (row < 1 || row > m_ds.sTimeLimitedCallTypes.hi(1)) return;
    nCTID = IdOf(m_ds.sTimeLimitedCallTypes(0, row));
    lblID->setText("ID Number " + QString::fromStdString(PlainNum(nCTID)));
    ListCallTypeDates();
}

void frmEnterTemporaryCallTypeDates::ListCallTypeDates() {
    m_busy = true;
    lstDates->clear();
    // On a read failure the count is taken as 0: the list stays empty and the error is shown.
    auto count = LoadCallTypeDates(m_ds, nCTID);
    nDateCount = count ? *count : 0;
    if (!count) report("The dates of the call type could not be read from the database.", count.error());
    // Ranges are added from the last to the first, so list position p shows range nDateCount - p.
    // With 3 ranges, position 0 shows range 3 and position 2 shows range 1.
    for (int i = nDateCount; i >= 1; --i)
        lstDates->addItem(
            QString::fromStdString(DateRangeLine(m_ds.dtCallTypeDates(1, i).date, m_ds.dtCallTypeDates(2, i).date)));
    m_busy = false;
}

void frmEnterTemporaryCallTypeDates::lstDates_Click() {
    const int position = lstDates->currentRow();
    // A current row without a selection, as clearListSelection can leave, loads nothing.
    if (position < 0 || lstDates->selectedItems().isEmpty()) return;
    // This undoes the reversed listing: with 4 rows, position 1 gives range 3.
    const int r = lstDates->count() - position;
    if (r < 1 || r > nDateCount) return;
    // Field 3 of the range is its entry moment and fields 1 and 2 its start and end. All three are
    // kept for the Save or Delete that follows.
    dtEntryDate = m_ds.dtCallTypeDates(3, r);
    dtOldStartDate = m_ds.dtCallTypeDates(1, r).date;
    dtOldEndDate = m_ds.dtCallTypeDates(2, r).date;
    setEditing(true);
    dates.fill(dtOldStartDate, dtOldEndDate);
}

void frmEnterTemporaryCallTypeDates::cmdEnterNew_Click() {
    // The listed range is deselected so that none looks chosen. The new range gets the present
    // moment and empty old dates, so nothing picked earlier is carried into Save.
    clearListSelection();
    dtEntryDate = m_ctx.clock.now();
    dtOldStartDate = Ymd{};
    dtOldEndDate = Ymd{};
    setEditing(true);
    dates.clearFields();
    dates.fields[0]->setFocus();
}

void frmEnterTemporaryCallTypeDates::cmdSave_Click() {
    const DateFieldCheck check = CheckCallTypeDateFields(dates.texts());
    auto refuse = [this](const std::string& message) {
        m_ctx.questions.message(message, kInvalidDateTitle, Questions::OkOnly, Questions::NoIcon);
    };
    // Each failed check is shown in its own message box, and nothing is stored.
    if (!check.passed()) {
        for (const std::string& message : check.messages) refuse(message);
        return;
    }
    const Ymd start = *check.start;
    const Ymd end = *check.end;
    const int weeks = cboRepeatInterval->currentText().toInt();
    const int times = cboRepeatNumber->currentText().toInt();
    // A copy past the last storable day would fail half-way: the whole Save is refused first.
    if (!RepeatStaysStorable(end, weeks, times)) {
        refuse(kRepeatTooLateMessage);
        return;
    }
    const std::vector<DateRange> copies = RepeatCopies(start, end, weeks, times);

    // The range and its copies: all or nothing.
    const Status saved = SaveCallTypeDatesWithCopies(m_ds, nCTID, {start, end}, dtEntryDate, dtOldStartDate,
                                                     dtOldEndDate, copies, m_ctx.clock);
    if (!report("The dates could not be saved.", saved)) return;
    // The dates just stored become the old dates, so a further Save with the same entry moment is
    // passed the range as it now stands. Editing stays on.
    dtStartDate = start;
    dtEndDate = end;
    dtOldStartDate = start;
    dtOldEndDate = end;
    ListCallTypeDates();
}

void frmEnterTemporaryCallTypeDates::cmdDelete_Click() {
    // On failure the fields, the selection and the editing state are kept as they were.
    if (!report("The dates could not be deleted.",
                DeleteCallTypeDates(m_ds, nCTID, dtEntryDate, dtOldStartDate, dtOldEndDate)))
        return;
    clearListSelection();
    setEditing(false);
    dates.clearFields();
    ListCallTypeDates();
}

void frmEnterTemporaryCallTypeDates::cmdClose_Click() {
    close();
}

void frmEnterTemporaryCallTypeDates::clearListSelection() {
    // m_busy keeps setCurrentRow(-1) from reaching lstDates_Click through currentRowChanged.
    m_busy = true;
    lstDates->clearSelection();
    lstDates->setCurrentRow(-1);
    m_busy = false;
}

bool frmEnterTemporaryCallTypeDates::report(std::string_view what, const Status& status) {
    return ReportStoreFailure(m_ctx.questions, what, status, kTitle);
}

}  // namespace veltrano
