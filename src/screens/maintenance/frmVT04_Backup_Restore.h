#pragma once
// The backup window: dated backups of the database in the data folder or the root of another
// volume, their list, the restore of one of them over the database, and their deletion. Every
// step reports on the status line, with a beep on each failure.

#include <QDialog>
#include <QStringList>
#include <functional>
#include <string>

#include "common/Result.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QResizeEvent;

namespace veltrano {

class Clock;
class FileOps;
struct ShellContext;

class frmVT04_Backup_Restore final : public QDialog {
    Q_OBJECT
public:
    // The mount points the drive list offers after the data folder.
    using DriveSource = std::function<QStringList()>;

    // Loads the window: the drive list shows the data folder, and the name of the next backup and
    // the list of backups are made from `clock` and the folder. `drives` defaults to the other
    // mounted volumes that can be written; `ops` carries out the file steps.
    frmVT04_Backup_Restore(ShellContext& ctx, const Clock& clock, DriveSource drives = {}, FileOps* ops = nullptr,
                           QWidget* parent = nullptr);

    // Makes the name of the next backup from the present second, shows it, refills the list from
    // sBackupFolder and disables Restore and Delete. An error when the folder cannot be listed
    // (the new name shown and the list empty).
    Status SetBackupFileNames();

    // The other mounted volumes that can be written, by mount point, apart from `homeFolder`'s.
    static QStringList MountedDrives(const QString& homeFolder);

    std::string sHomeDrive;        // the drive list's first entry: the data folder
    std::string sBackupFolder;     // where backups are made, listed, restored from and deleted
    std::string sBackupFileName;   // the full path of the next backup
    std::string sRestoreFileName;  // the full path of the backup chosen in the list

    QGroupBox* Frame1;
    QLabel* lblBackupFileName;
    QPushButton* cmdBackup;
    QGroupBox* Frame2;
    QListWidget* lstRestoreFileName;
    QPushButton* cmdRestore;
    QPushButton* cmdDeleteBackup;
    QLabel* Label1;
    QComboBox* Drive1;
    QPushButton* cmdClose;
    QLabel* lblStatus;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Esc is Close.
    void reject() override;

private:
    void Drive1_Change();
    void lstRestoreFileName_Click();
    void cmdBackup_Click();
    void cmdRestore_Click();
    void cmdDeleteBackup_Click();

    void fillDrives();
    void status(const std::string& text);
    void fail(const std::string& text);
    std::string chosenFile() const;
    // Closes frmReschedule, lets what its closing started run, then every other window but the
    // main menu and this one.
    void closeOtherWindows();

    ShellContext& m_ctx;
    const Clock& m_clock;
    DriveSource m_drives;
    FileOps& m_ops;
    bool m_fillingDrives = false;  // the drive list is being filled: its change does nothing
    bool m_fillingList = false;    // the backup list is being filled: it chooses nothing
};

}  // namespace veltrano
