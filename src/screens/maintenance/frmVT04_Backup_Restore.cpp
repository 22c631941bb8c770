/*
 * Builds the backup window and carries each of its actions through to a refreshed display. The
 * constructor lays out the controls, wires their signals and lists the data folder. After that,
 * fillDrives and SetBackupFileNames run again on every resize. A drive change moves sBackupFolder.
 * Choosing a backup in the list enables Restore and Delete. Backup, restore and delete each finish
 * with SetBackupFileNames, which makes a fresh name and re-lists the folder. The flags
 * m_fillingDrives and m_fillingList are set around programmatic changes to the lists, so the
 * change handlers ignore signals the code itself causes.
 */
#include "screens/maintenance/frmVT04_Backup_Restore.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QStorageInfo>
#include <QVBoxLayout>
#include <filesystem>

#include "common/Clock.h"
#include "common/Questions.h"
#include "platform/EventPump.h"
#include "screens/widgets/StoreFailure.h"
#include "shell/AppState.h"
#include "shell/Controls.h"
#include "shell/QtFormHost.h"
#include "shell/ResizeControls.h"
#include "shell/ShellContext.h"
#include "store/DataStore.h"
#include "store/OpenDataStore.h"
#include "store/OpenDatabase.h"
#include "store/db/FileOps.h"
#include "store/maintenance/Backup.h"
#include "store/maintenance/Restore.h"

namespace veltrano {

namespace {

// The design size in the design's own units: given to SetDesignTag and used to centre the window
// on the design screen.
constexpr int kDesignHeight = 7815;
constexpr int kDesignWidth = 11925;
constexpr std::string_view kMenuName = "frmVT00_Menu";
constexpr std::string_view kThisName = "frmVT04_Backup_Restore";
constexpr std::string_view kRescheduleName = "frmReschedule";

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

void Bordered(QLabel* label) {
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
}

}  // namespace

frmVT04_Backup_Restore::frmVT04_Backup_Restore(ShellContext& ctx, const Clock& clock, DriveSource drives,
                                               FileOps* ops, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_clock(clock), m_drives(std::move(drives)), m_ops(ops ? *ops : SystemFileOps()) {
    setObjectName(Q(std::string(kThisName)));
    setWindowTitle("Backup / Restore");
    SetDesignTag(this, kDesignHeight, kDesignWidth);
    // Top is half of (design screen height minus window height) and left likewise, which centres
    // the window.
    SetDesignPosition(this, (kDesignScreenHeight - kDesignHeight) / 2, (kDesignScreenWidth - kDesignWidth) / 2);
    SetDesignFont(this, "MS Sans Serif", 8.25, true);
    // The lambda reads sHomeDrive when it is called, not when it is made, so sHomeDrive must be
    // set before the first fillDrives.
    if (!m_drives) m_drives = [this] { return MountedDrives(Q(sHomeDrive)); };

    Frame1 = named<QGroupBox>(this, "Frame1", "Backup - Date and time included in backup file name");
    SetDesignFont(Frame1, "MS Sans Serif", 9.75, true);
    lblBackupFileName = named<QLabel>(Frame1, "lblBackupFileName", "Backup file:");
    SetDesignFont(lblBackupFileName, "Arial", 11.25);
    Bordered(lblBackupFileName);
    lblBackupFileName->setWordWrap(true);
    lblBackupFileName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdBackup = named<QPushButton>(Frame1, "cmdBackup", "Start Backup");
    SetDesignFont(cmdBackup, "MS Sans Serif", 8.25);

    Frame2 = named<QGroupBox>(this, "Frame2", "Restore - To restore first select (click on) file to restore ");
    SetDesignFont(Frame2, "MS Sans Serif", 9.75, true);
    lstRestoreFileName = named<QListWidget>(Frame2, "lstRestoreFileName");
    SetDesignFont(lstRestoreFileName, "Arial", 11.25);
    cmdRestore = named<QPushButton>(Frame2, "cmdRestore", "Restore Backup");
    cmdDeleteBackup = named<QPushButton>(Frame2, "cmdDeleteBackup", "Delete Backup");
    for (QPushButton* b : {cmdRestore, cmdDeleteBackup}) SetDesignFont(b, "MS Sans Serif", 8.25);

    Label1 = named<QLabel>(this, "Label1", "Back up to and restore from drive ");
    SetDesignFont(Label1, "MS Sans Serif", 9.75, true);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Drive1 = named<QComboBox>(this, "Drive1");
    cmdClose = named<QPushButton>(this, "cmdClose", "Close");
    SetDesignFont(cmdClose, "MS Sans Serif", 12);
    cmdClose->setAutoDefault(false);
    lblStatus = named<QLabel>(this, "lblStatus");
    SetDesignFont(lblStatus, "Arial", 11.25, true);
    Bordered(lblStatus);

    // The design's proportions: the backup frame over the taller restore frame, the drive row and
    // the status line below; the buttons keep their width at the right.
    auto* backupRow = new QHBoxLayout(Frame1);
    backupRow->addWidget(lblBackupFileName, 1);
    backupRow->addWidget(cmdBackup, 0, Qt::AlignVCenter);
    auto* restoreButtons = new QVBoxLayout;
    restoreButtons->addWidget(cmdRestore);
    restoreButtons->addWidget(cmdDeleteBackup);
    restoreButtons->addStretch();
    auto* restoreRow = new QHBoxLayout(Frame2);
    restoreRow->addWidget(lstRestoreFileName, 1);
    restoreRow->addLayout(restoreButtons);
    auto* driveRow = new QHBoxLayout;
    driveRow->addWidget(Label1, 5);
    driveRow->addWidget(Drive1, 3);
    driveRow->addSpacing(24);
    driveRow->addWidget(cmdClose, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1, 2);
    layout->addWidget(Frame2, 3);
    layout->addLayout(driveRow);
    layout->addWidget(lblStatus);
    // Minimum heights stop the stretch factors from squeezing the buttons below a usable height.
    for (QPushButton* b : {cmdBackup, cmdRestore, cmdDeleteBackup}) b->setMinimumHeight(56);
    cmdClose->setMinimumHeight(40);

    // currentIndexChanged also fires on clear, addItems and setCurrentIndex, which is why
    // Drive1_Change checks m_fillingDrives.
    connect(Drive1, &QComboBox::currentIndexChanged, this, &frmVT04_Backup_Restore::Drive1_Change);
    // currentRowChanged fires on clear and setCurrentRow as well, so lstRestoreFileName_Click
    // checks m_fillingList.
    connect(lstRestoreFileName, &QListWidget::currentRowChanged, this, &frmVT04_Backup_Restore::lstRestoreFileName_Click);
    connect(cmdBackup, &QPushButton::clicked, this, &frmVT04_Backup_Restore::cmdBackup_Click);
    connect(cmdRestore, &QPushButton::clicked, this, &frmVT04_Backup_Restore::cmdRestore_Click);
    connect(cmdDeleteBackup, &QPushButton::clicked, this, &frmVT04_Backup_Restore::cmdDeleteBackup_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    // Load: the drive list shows the data folder, which is where backups go.
    sHomeDrive = m_ctx.store.folder.string();
    sBackupFolder = sHomeDrive;
    // On the empty combo the index was -1, so fillDrives leaves no entry chosen; the next lines
    // choose the data folder under the guard so Drive1_Change does not list the folder a second
    // time.
    fillDrives();
    m_fillingDrives = true;
    Drive1->setCurrentIndex(0);
    m_fillingDrives = false;
    if (Status listed = SetBackupFileNames(); !listed) {
        // A data folder that cannot be listed is a drive error like any other.
        fail("Drive error drive " + sHomeDrive + ", reselect drive for backup and restore.");
        cmdBackup->setEnabled(false);
    }
}

// Volumes are skipped when they are invalid, not ready, read-only, unwritable, on the data
// folder's own volume, or a repeated root. The rest are sorted so the list keeps the same order
// between refreshes.
QStringList frmVT04_Backup_Restore::MountedDrives(const QString& homeFolder) {
    const QString homeRoot = QStorageInfo(homeFolder).rootPath();
    QStringList drives;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || volume.isReadOnly()) continue;
        const QString root = volume.rootPath();
        if (root == homeRoot || !QFileInfo(root).isWritable() || drives.contains(root)) continue;
        drives.push_back(root);
    }
    drives.sort();
    return drives;
}

void frmVT04_Backup_Restore::fillDrives() {
    // The data folder is always the first entry, ahead of whatever the drive source returns.
    QStringList entries{Q(sHomeDrive)};
    entries += m_drives();
    QStringList shown;
    for (int i = 0; i < Drive1->count(); ++i) shown.push_back(Drive1->itemText(i));
    // When the entries are unchanged, the combo is left alone, so a resize does not clear the
    // user's choice or fire a change.
    if (entries == shown) return;
    // A refresh keeps the drive chosen, and keeps none chosen after a drive error.
    const QString current = Drive1->currentText();
    const bool chosen = Drive1->currentIndex() >= 0;
    m_fillingDrives = true;
    Drive1->clear();
    Drive1->addItems(entries);
    // indexOf gives -1 when the chosen drive has gone, and max turns that into 0. For example, a
    // removed "/mnt/usb" falls back to the data folder, while a combo left at -1 by a drive error
    // stays at -1.
    Drive1->setCurrentIndex(chosen ? std::max(0, int(entries.indexOf(current))) : -1);
    m_fillingDrives = false;
}

Status frmVT04_Backup_Restore::SetBackupFileNames() {
    const std::filesystem::path folder(sBackupFolder);
    // The name comes from the clock's present time, so each call after a second has passed gives a
    // new name.
    sBackupFileName = (folder / BackupFileName(m_clock.now())).string();
    lblBackupFileName->setText(Q("Backup file: " + sBackupFileName));
    // clear emits currentRowChanged with -1; the guard keeps that from reaching the click handler.
    m_fillingList = true;
    lstRestoreFileName->clear();
    m_fillingList = false;
    auto names = ListBackupFiles(folder);
    // On a listing error the new name is already shown and the list is left empty; Restore and
    // Delete keep whatever state they had.
    if (!names) return names.error();
    m_fillingList = true;
    for (const std::string& name : *names) lstRestoreFileName->addItem(Q(name));
    // No row is made current, so Restore and Delete become enabled only through the user's own
    // click.
    lstRestoreFileName->setCurrentRow(-1);
    m_fillingList = false;
    cmdRestore->setEnabled(false);
    cmdDeleteBackup->setEnabled(false);
    return Ok();
}

void frmVT04_Backup_Restore::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A minimized window skips the refresh; any other resize re-reads the drives and the folder
    // and ignores a listing error here.
    if (isMinimized()) return;
    // The re-layout itself has run (the host's filter); then each step on its own.
    fillDrives();
    (void)SetBackupFileNames();
}

void frmVT04_Backup_Restore::reject() {
    // QDialog::reject only hides the dialog; close then gives Esc the same close handling as the
    // Close button.
    QDialog::reject();
    close();
}

void frmVT04_Backup_Restore::status(const std::string& text) {
    lblStatus->setText(Q(text));
    // The window stands still during a copy: the line is painted now.
    lblStatus->repaint();
}

void frmVT04_Backup_Restore::fail(const std::string& text) {
    // Every failure beeps before its text is shown.
    m_ctx.questions.beep();
    status(text);
}

std::string frmVT04_Backup_Restore::chosenFile() const {
    const QListWidgetItem* item = lstRestoreFileName->currentItem();
    // A current item can exist without being selected; only a selected one counts as chosen, and
    // otherwise the result is empty.
    if (!item || !item->isSelected()) return {};
    return (std::filesystem::path(sBackupFolder) / item->text().toStdString()).string();
}

void frmVT04_Backup_Restore::Drive1_Change() {
    // An index of -1 comes from a drive error or a clear; neither should re-list a folder.
    if (m_fillingDrives || Drive1->currentIndex() < 0) return;
    const std::string d = Drive1->currentText().toStdString();
    // The data folder's entry means the data folder; any other, that volume's root.
    sBackupFolder = d;
    // A successful listing clears any earlier drive error and re-enables Backup, which a failure
    // disabled.
    if (Status listed = SetBackupFileNames(); listed) {
        status("");
        cmdBackup->setEnabled(true);
        return;
    }
    fail("Drive error drive " + d + ", reselect drive for backup and restore.");
    // After a failed listing no drive is left chosen, so the user must pick one again; the guard
    // keeps this reset from calling the handler again.
    m_fillingDrives = true;
    Drive1->setCurrentIndex(-1);
    m_fillingDrives = false;
    cmdBackup->setEnabled(false);
}

void frmVT04_Backup_Restore::lstRestoreFileName_Click() {
    // Ignores the -1 row from clearing and any change made while the list is filled.
    if (m_fillingList || lstRestoreFileName->currentRow() < 0) return;
    cmdRestore->setEnabled(true);
    cmdDeleteBackup->setEnabled(true);
}

void frmVT04_Backup_Restore::cmdBackup_Click() {
    status("Starting backup...");
    // The database stays open: the copy is taken from the open connection.
    auto backup = TakeBackup(m_ctx.store.dbMain, sBackupFileName, m_ops);
    if (!backup) {
        fail("Error in backup: " + backup.error().text);
        return;
    }
    (void)SetBackupFileNames();
    status("Backup complete.");
}

void frmVT04_Backup_Restore::cmdRestore_Click() {
    status("Starting restore...");
    sRestoreFileName = chosenFile();
    if (sRestoreFileName.empty()) {
        fail("Select a backup file to restore");
        return;
    }
    DataStore& store = m_ctx.store;
    // The first function opens a backup file for checking; the second opens the data store again
    // after the restore.
    StoreOpening opening{[&store](const std::string& path) { return OpenBackupWithPasswords(store, path); },
                         [this, &store] { return OpenDataStore(store, &m_ctx.questions, m_ctx.app.nScreenWidth); }};

    // The check runs under a wait cursor, which is restored before any message can appear.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The file is checked before the question is asked, so an unusable backup is reported without
    // disturbing any open window.
    Status checked = CheckBackupFile(store, sRestoreFileName, opening);
    QApplication::restoreOverrideCursor();
    if (!checked) {
        fail(checked.error().text);
        return;
    }
    const std::string question = "Restore database from \"" + sRestoreFileName + "\"?\r" +
                                 "Unless previously backed up, the current database " + " will be gone.\r" +
                                 "All work in progress will be closed.";
    if (m_ctx.questions.message(question, "Please Confirm", Questions::YesNo, Questions::Question, 1) !=
        Questions::Yes) {
        status("Restore cancelled.");
        return;
    }
    // Other windows are closed before the restore, while the current database is still open for
    // their closing writes.
    closeOtherWindows();

    Status restored = RestoreBackup(store, sRestoreFileName, opening, m_ops);
    // A failed restore that leaves no database open ends the program; if a database is still open,
    // the failure is only reported.
    if (!restored && !store.dbMain.isOpen()) {
        // Neither database could be opened again: the program cannot go on without one.
        m_ctx.questions.message(StoreFailureText("The database could not be opened again.", restored.error()),
                                "Veltrano", Questions::OkOnly);
        m_ctx.endProgram();
        return;
    }
    if (!restored) {
        fail(restored.error().text);
        return;
    }
    status("Restore complete.");
    (void)SetBackupFileNames();
}

void frmVT04_Backup_Restore::closeOtherWindows() {
    // The rescheduling calendar writes the database when it closes, and closes the review window.
    m_ctx.host.unloadForm(kRescheduleName);
    // Events that the calendar's closing queued are run now, while the database and the other
    // windows still exist.
    RunQueuedEvents();
    // The menu and this window stay open; every other listed window is unloaded.
    for (const WindowRow& row : WindowTable()) {
        if (row.name != kMenuName && row.name != kThisName) m_ctx.host.unloadForm(row.name);
    }
}

void frmVT04_Backup_Restore::cmdDeleteBackup_Click() {
    status("Starting backup delete...");
    sRestoreFileName = chosenFile();
    if (sRestoreFileName.empty()) {
        fail("Select a backup file to delete");
        return;
    }
    if (m_ctx.questions.message("Delete backup file '" + sRestoreFileName + "'?", "Please Confirm", Questions::YesNo,
                                Questions::Question, 1) != Questions::Yes) {
        status("Restore cancelled.");
        return;
    }
    // The file goes only after a Yes, through the same FileOps as backups.
    if (Status deleted = DeleteBackupFile(sRestoreFileName, m_ops); !deleted) {
        fail("Error in delete: " + deleted.error().text);
        return;
    }
    (void)SetBackupFileNames();
    status("Delete complete.");
}

}  // namespace veltrano
