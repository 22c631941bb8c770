/*
 * Keeps the date ranges of temporary people. The person box is filled from the store's
 * temporary-people table and starts on the person frmPeople shows. Choosing a person lists their
 * ranges, and picking a row or pressing Enter New Dates opens the shared date fields. Only the
 * entry moment of the open range is kept, and Save and Delete pass it with nPersonID. bEditing
 * gates Save: OK saves only while a range is open and closes unless that save failed, while
 * Cancel, Esc and the activation of another window close without saving.
 */
#include "screens/setup/frmEnterTemporaryPeopleDates.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>

#include "common/Clock.h"
#include "common/NumberText.h"
#include "common/Questions.h"
#include "screens/setup/frmPeople.h"
#include "screens/widgets/StoreFailure.h"
#include "shell/ActivationEvents.h"
#include "shell/Controls.h"
#include "shell/QtFormHost.h"
#include "shell/ResizeControls.h"
#include "shell/ShellContext.h"
#include "store/DataStore.h"
#include "store/setup/TemporaryRanges.h"

namespace veltrano {
namespace {

constexpr char kTitle[] = "Veltrano";

}  // namespace

frmEnterTemporaryPeopleDates::frmEnterTemporaryPeopleDates(ShellContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx), m_ds(ctx.store) {
    setObjectName("frmEnterTemporaryPeopleDates");
    setWindowTitle("Temporary People Dates");
    SetDesignTag(this, 9510, 13845);
    SetDesignFont(this, "MS Sans Serif", 9.75);

    Label8 = named<QLabel>(this, "Label8", "Select Temporary Person");
    SetDesignFont(Label8, "Arial", 9);
    cboName = named<QComboBox>(this, "cboName");
    lblID = named<QLabel>(this, "lblID", "ID Number");
    cmdEnterNew = named<QPushButton>(this, "cmdEnterNew", "Enter New Dates");
    Label1 = named<QLabel>(this, "Label1", "Click on dates to edit or delete");
    Label1->setAlignment(Qt::AlignCenter);
    lstDates = named<QListWidget>(this, "lstDates");
    dates = DateFieldsFrame::Build(this, "Enter numeric dates of temporary assignment.");
    cmdCancel = named<QPushButton>(this, "cmdCancel", "Cancel");
    cmdClose = named<QPushButton>(this, "cmdClose", "OK");
    for (QWidget* w : {static_cast<QWidget*>(cboName), static_cast<QWidget*>(lblID), static_cast<QWidget*>(cmdEnterNew),
                       static_cast<QWidget*>(Label1), static_cast<QWidget*>(lstDates),
                       static_cast<QWidget*>(cmdCancel), static_cast<QWidget*>(cmdClose)})
        SetDesignFont(w, "MS Sans Serif", 9.75);
    for (QPushButton* b : {cmdEnterNew, cmdCancel, cmdClose}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(180);
    }
    cboName->setMinimumWidth(280);
    lblID->setMinimumWidth(140);

    auto* person = new QVBoxLayout;
    person->addWidget(Label8);
    person->addWidget(cboName);
    auto* top = new QHBoxLayout;
    top->addLayout(person, 3);
    top->addSpacing(30);
    top->addWidget(lblID, 2, Qt::AlignBottom);
    top->addWidget(cmdEnterNew, 3, Qt::AlignBottom);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(2);
    bottom->addWidget(cmdCancel, 3);
    bottom->addStretch(2);
    bottom->addWidget(cmdClose, 3);
    bottom->addStretch(2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 20, 40, 20);
    layout->setSpacing(12);
    layout->addLayout(top);
    layout->addSpacing(10);
    layout->addWidget(Label1);
    layout->addWidget(lstDates, 2);
    layout->addWidget(dates.Frame1, 3);
    layout->addLayout(bottom);

    connect(cboName, &QComboBox::activated, this, &frmEnterTemporaryPeopleDates::cboName_Click);
    // Row changes the window makes itself are ignored through m_busy. itemClicked also runs
    // lstDates_Click, so clicking the current row again reloads its stored dates.
    connect(lstDates, &QListWidget::currentRowChanged, this, [this] {
        if (!m_busy) lstDates_Click();
    });
    connect(lstDates, &QListWidget::itemClicked, this, &frmEnterTemporaryPeopleDates::lstDates_Click);
    connect(cmdEnterNew, &QPushButton::clicked, this, &frmEnterTemporaryPeopleDates::cmdEnterNew_Click);
    connect(dates.cmdSave, &QPushButton::clicked, this, &frmEnterTemporaryPeopleDates::cmdSave_Click);
    connect(dates.cmdDelete, &QPushButton::clicked, this, &frmEnterTemporaryPeopleDates::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmEnterTemporaryPeopleDates::cmdClose_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmEnterTemporaryPeopleDates::cmdCancel_Click);
    // Another window of the program becoming active closes this one, dropping what was typed.
    WatchActivation(ctx.host, this, {}, [this] { close(); });
    Form_Load();
}

std::optional<int> frmEnterTemporaryPeopleDates::DaysInMonth(int year, int month) {
    return MonthDays(year, month);
}

void frmEnterTemporaryPeopleDates::Form_Load() {
    nPersonID = 0;
    // A failed read leaves an empty table, so no person is listed and nPersonID stays 0.
    if (!report("The temporary people could not be read from the database.", LoadTemporaryPeople(m_ds)))
        m_ds.sTemporaryPeople.redim({Bounds{0, 1}, Bounds{0, 0}});
    // If frmPeople is open, the person it shows is preselected. Otherwise position stays 0 and the
    // first entry is used.
    const auto* people = m_ctx.host.loaded<frmPeople>("frmPeople");
    const int shown = people ? people->nShowPersonID : 0;
    const int n = static_cast<int>(m_ds.sTemporaryPeople.hi(1));
    int position = 0;
    for (int row = 1; row <= n; ++row) {
        cboName->addItem(QString::fromStdString(m_ds.sTemporaryPeople(1, row)));
        // strtol gives 0 for text without leading digits. Such a row never matches, because a
        // shown ID of 0 is skipped.
        const int id = static_cast<int>(std::strtol(m_ds.sTemporaryPeople(0, row).c_str(), nullptr, 10));
        if (shown != 0 && id == shown) position = row - 1;
    }
    if (cboName->count() > 0) {
        cboName->setCurrentIndex(position);
        // Called directly because setCurrentIndex does not emit activated.
        cboName_Click();
    }
    ListPersonDates();
    // Save and OK store nothing until a range is picked or Enter New Dates is pressed.
    bEditing = false;
}

void frmEnterTemporaryPeopleDates::cboName_Click() {
    dates.setLabelsEnabled(false);
    // What was typed belonged to the person chosen before: it is not stored for this one.
    bEditing = false;
    dates.clearFields();
    dates.setFieldsEnabled(false);
    // Index -1 gives row 0 and returns with the fields cleared and disabled.
    const int row = cboName->currentIndex() + 1;
    if (row < 1 || row > static_cast<int>(m_ds.sTemporaryPeople.hi(1))) return;
    nPersonID = static_cast<int>(std::strtol(m_ds.sTemporaryPeople(0, row).c_str(), nullptr, 10));
    lblID->setText("ID Number " + QString::fromStdString(PlainNum(nPersonID)));
    ListPersonDates();
}

void frmEnterTemporaryPeopleDates::ListPersonDates() {
    m_busy = true;
    lstDates->clear();
    auto count = LoadTemporaryPersonDates(m_ds, nPersonID);
    nDateCount = count ? *count : 0;
    // On a read failure the count is 0, so the list stays empty and the error is shown.
    if (!count) report("The dates of the person could not be read from the database.", count.error());
    // Ranges are added last first, so list position p shows range nDateCount - p.
    for (int i = nDateCount; i >= 1; --i)
        lstDates->addItem(QString::fromStdString(DateRangeLine(m_ds.dtPersonDates(1, i).date, m_ds.dtPersonDates(2, i).date)));
    m_busy = false;
}

void frmEnterTemporaryPeopleDates::lstDates_Click() {
    bEditing = true;
    const int position = lstDates->currentRow();
    if (position < 0 || lstDates->selectedItems().isEmpty()) return;
    // With 5 rows, position 0 maps to range 5 and position 4 to range 1.
    const int r = lstDates->count() - position;
    if (r < 1 || r > nDateCount) return;
    // The entry moment is the only key kept: Save and Delete pass it with nPersonID to name this
    // range.
    dtEntryDate = m_ds.dtPersonDates(3, r);
    dates.setLabelsEnabled(true);
    dates.setFieldsEnabled(true);
    dates.fill(m_ds.dtPersonDates(1, r).date, m_ds.dtPersonDates(2, r).date);
}

void frmEnterTemporaryPeopleDates::cmdEnterNew_Click() {
    bEditing = true;
    clearListSelection();
    // Two ranges entered within one second would share their key: the later takes the next second.
    std::optional<DateTime> latest;
    // Finds the largest entry moment among the listed ranges by MomentSeconds. With no ranges,
    // latest stays empty and only the clock counts.
    for (int i = 1; i <= nDateCount; ++i)
        if (!latest || MomentSeconds(m_ds.dtPersonDates(3, i)) > MomentSeconds(*latest)) latest = m_ds.dtPersonDates(3, i);
    dtEntryDate = NextEntryMoment(m_ctx.clock.now(), latest);
    dates.setLabelsEnabled(true);
    dates.setFieldsEnabled(true);
    dates.clearFields();
    dates.fields[0]->setFocus();
}

void frmEnterTemporaryPeopleDates::cmdSave_Click() {
    // With no range open, Save returns without setting bSaveFailed, so OK simply closes.
    if (!bEditing) return;
    const DateFieldCheck check = CheckPersonDateFields(dates.texts());
    if (!check.passed()) {
        // Each failed check gets its own message box. bSaveFailed then keeps OK from closing the
        // window.
        for (const std::string& message : check.messages)
            m_ctx.questions.message(message, kInvalidDateTitle, Questions::OkOnly, Questions::NoIcon);
        bSaveFailed = true;
        return;
    }
    if (!report("The dates could not be saved.",
                SaveTemporaryPersonDates(m_ds, nPersonID, *check.start, *check.end, dtEntryDate))) {
        bSaveFailed = true;
        return;
    }
    dtStartDate = *check.start;
    dtEndDate = *check.end;
    ListPersonDates();
    // Editing ends after a successful save, so a second Save or OK stores nothing until a range is
    // opened again.
    bEditing = false;
    bSaveFailed = false;
}

void frmEnterTemporaryPeopleDates::cmdDelete_Click() {
    // On failure the fields, the selection and the editing state stay as they were.
    if (!report("The dates could not be deleted.", DeleteTemporaryPersonDates(m_ds, nPersonID, dtEntryDate))) return;
    clearListSelection();
    ListPersonDates();
    bEditing = false;
    dates.clearFields();
}

void frmEnterTemporaryPeopleDates::cmdClose_Click() {
    // bSaveFailed is cleared first so that only a failure in this Save can keep the window open.
    bSaveFailed = false;
    cmdSave_Click();
    if (!bSaveFailed) close();
}

void frmEnterTemporaryPeopleDates::cmdCancel_Click() {
    close();
}

void frmEnterTemporaryPeopleDates::clearListSelection() {
    m_busy = true;
    lstDates->clearSelection();
    lstDates->setCurrentRow(-1);
    m_busy = false;
}

void frmEnterTemporaryPeopleDates::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Esc goes through the Cancel button, so it closes without saving. Every other key gets
        // QWidget's handling.
        cmdCancel->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool frmEnterTemporaryPeopleDates::report(std::string_view what, const Status& status) {
    return ReportStoreFailure(m_ctx.questions, what, status, kTitle);
}

}  // namespace veltrano
