/*
 * Tests the backup and restore window through the shell fixture. Each test opens a real data store
 * and registers the window with a clock fixed at 1 March 2024 14:05:09 and a drive list the test
 * fills in. It then clicks the window's controls and reads the status label, the list of backup
 * files and the questions and beeps recorded by the fixture's `questions`. Backups are taken with
 * TakeBackup after SetMarker has written a single marker person, so Marker can later show which
 * database is live after a restore. Other windows are played by StandIn, which records the order
 * in which they are closed.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "screens/maintenance/MaintenanceForms.h"
#include "screens/maintenance/frmVT04_Backup_Restore.h"
#include "shell/ResizeControls.h"
#include "shell/ShellFixture.h"
#include "store/OpenDataStore.h"
#include "store/maintenance/Backup.h"
#include "support/StoreFixture.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

// The name the window is registered under, and the name in(), click() and host.widget() use to
// find it again.
constexpr char kWindow[] = "frmVT04_Backup_Restore";

// A window that records when it is closed.
class StandIn final : public QWidget {
public:
    // Keeps a reference to the caller's vector, so that vector must outlive the window.
    StandIn(std::vector<std::string>& closed, std::string name) : m_closed(closed), m_name(std::move(name)) {
        SetDesignTag(this, 3000, 4000);
    }

protected:
    // The name is recorded before the close is accepted, so the vector holds closes in the order
    // they happened.
    void closeEvent(QCloseEvent* event) override {
        m_closed.push_back(m_name);
        event->accept();
    }

private:
    std::vector<std::string>& m_closed;
    std::string m_name;
};

std::string Marker(Db& db) {
    auto st = db.prepare("SELECT Person FROM PeopleData WHERE PersonID = 1");
    auto r = st.step();
    return r && *r == Step::Row ? st.text(0) : "<none>";
}

// Empties PeopleData first, so person 1 is the only row. A failed ASSERT here returns from this
// helper only, not from the calling test.
void SetMarker(Db& db, const std::string& marker) {
    ASSERT_TRUE(db.exec("DELETE FROM PeopleData"));
    ASSERT_TRUE(db.prepare("INSERT INTO PeopleData (PersonID, Person, PActive) VALUES (1, ?1, 1)").bind(1, marker).run());
}

class BackupWindow : public test::ShellFixture {
protected:
    // The factory hands the window a lambda that returns the `drives` member when it is called, so
    // a test sets `drives` before open() to change the folders offered.
    void SetUp() override {
        ASSERT_TRUE(OpenDataStore(store));
        host.registerForm(kWindow, [this] {
            return new frmVT04_Backup_Restore(ctx, clock, [this] { return drives; });
        });
    }
    void TearDown() override { store.dbMain.close(); }

    // A failed ShowForm is only an EXPECT, so the test goes on. qobject_cast then gives null when
    // no window, or one of another type, is registered under the name.
    frmVT04_Backup_Restore* open() {
        EXPECT_TRUE(forms.ShowForm(kWindow, 0));
        return qobject_cast<frmVT04_Backup_Restore*>(host.widget(kWindow));
    }
    template <typename T = QWidget>
    T* control(const char* name) {
        return in<T>(kWindow, name);
    }
    std::string statusText() { return test::WindowDriver(host.widget(kWindow)).textOf("lblStatus").toStdString(); }
    // Names come in list order. The result is empty when the list control cannot be found.
    std::vector<std::string> listed() {
        std::vector<std::string> names;
        auto* list = control<QListWidget>("lstRestoreFileName");
        for (int i = 0; list && i < list->count(); ++i) names.push_back(list->item(i)->text().toStdString());
        return names;
    }
    // Chooses the entry `name` as a click does.
    void choose(const std::string& name) {
        // The click lands at the centre of the item's visual rectangle on the viewport, so the
        // window's own click handling runs rather than a plain setCurrentItem. The name must match
        // exactly one entry.
        auto* list = control<QListWidget>("lstRestoreFileName");
        ASSERT_TRUE(list);
        const auto found = list->findItems(QString::fromStdString(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        const QRect r = list->visualItemRect(found[0]);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        ASSERT_EQ(list->currentItem(), found[0]);
    }
    bool enabled(const char* name) {
        auto* w = control<QWidget>(name);
        return w && w->isEnabled();
    }
    // The marker is written before the backup, so the backup file carries it. The file name comes
    // from BackupFileName for time `t`, inside dir. An empty path is returned when the backup
    // fails.
    fs::path backupNamed(const std::string& marker, const DateTime& t) {
        SetMarker(store.dbMain, marker);
        auto b = TakeBackup(store.dbMain, dir.path() / BackupFileName(t));
        EXPECT_TRUE(b);
        return b ? *b : fs::path();
    }
    // Each factory captures the name by value, since the loop variable does not outlive the loop.
    void openStandIns(const std::vector<std::string>& names) {
        for (const std::string& n : names) {
            host.registerForm(n, [this, n] { return new StandIn(closedWindows, n); });
            ASSERT_TRUE(forms.ShowForm(n, 0));
        }
    }

    // 14:05:09 on 1 March 2024 gives the backup name Veltrano_DB_20240301_140509.MDB, as the tests
    // below expect.
    FixedClock clock{{{2024, 3, 1}, 14, 5, 9}};
    // Folders offered after the data folder's own entry. With two folders here, Drive1 holds three
    // entries and index 0 is the data folder.
    QStringList drives;
    std::vector<std::string> closedWindows;
};

// RegisterMaintenanceForms must run first. Without it the menu button has no window to open.
TEST_F(BackupWindow, TheMenuButtonOpensTheWindowOnceItIsRegistered) {
    RegisterMaintenanceForms(ctx);
    ASSERT_TRUE(forms.ShowForm("frmVT00_Menu", 0));
    auto* button = in<QPushButton>("frmVT00_Menu", "cmdBackUpandRestore");
    ASSERT_TRUE(button->isEnabled());
    click("frmVT00_Menu", "cmdBackUpandRestore");
    QWidget* w = host.widget(kWindow);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Backup / Restore");
    for (const char* name : {"Frame1", "lblBackupFileName", "cmdBackup", "Frame2", "lstRestoreFileName", "cmdRestore",
                             "cmdDeleteBackup", "Label1", "Drive1", "cmdClose", "lblStatus"})
        EXPECT_TRUE(w->findChild<QWidget*>(name)) << name;
}

TEST_F(BackupWindow, ABackupIsNamedFromTheClockListedAndRestoreAndDeleteWaitForAClick) {
    backupNamed("older", {{2023, 1, 2}, 3, 4, 5});
    // A file written by hand, with a lower-case extension and no database inside, is still listed.
    // It comes ahead of the later backup.
    std::ofstream(dir.path() / "Veltrano_DB_20230101_000000.mdb") << "x";
    auto* w = open();
    ASSERT_TRUE(w);
    const std::string next = (dir.path() / "Veltrano_DB_20240301_140509.MDB").string();
    EXPECT_EQ(w->sBackupFileName, next);
    EXPECT_EQ(control<QLabel>("lblBackupFileName")->text().toStdString(), "Backup file: " + next);
    EXPECT_EQ(listed(), (std::vector<std::string>{"Veltrano_DB_20230101_000000.mdb", "Veltrano_DB_20230102_030405.MDB"}));
    EXPECT_EQ(control<QComboBox>("Drive1")->currentText().toStdString(), store.folder.string());
    EXPECT_FALSE(enabled("cmdRestore"));
    EXPECT_FALSE(enabled("cmdDeleteBackup"));
    choose("Veltrano_DB_20230102_030405.MDB");
    EXPECT_TRUE(enabled("cmdRestore"));
    EXPECT_TRUE(enabled("cmdDeleteBackup"));

    // Two backups in the same second: the second gets its own name.
    click(kWindow, "cmdBackup");
    // Each backup reports completion and refreshes the list.
    EXPECT_EQ(statusText(), "Backup complete.");
    click(kWindow, "cmdBackup");
    EXPECT_EQ(statusText(), "Backup complete.");
    // The two earlier files plus the two new ones. The second backup in the same second gets "_2"
    // after the time.
    EXPECT_EQ(listed().size(), 4u);
    EXPECT_EQ(listed()[2], "Veltrano_DB_20240301_140509.MDB");
    EXPECT_EQ(listed()[3], "Veltrano_DB_20240301_140509_2.MDB");
    EXPECT_FALSE(enabled("cmdRestore"));  // the refresh dropped the choice
    EXPECT_TRUE(store.dbMain.isOpen());

    // The name is made at each refresh, not when the backup starts.
    clock.set({{2024, 3, 1}, 14, 5, 10});
    // The clock now reads :10, but the name was fixed at the last refresh. So this backup takes
    // the :09 name with "_3", and the refresh after it names :10.
    click(kWindow, "cmdBackup");
    EXPECT_EQ(listed().back(), "Veltrano_DB_20240301_140509_3.MDB");
    EXPECT_EQ(w->sBackupFileName, (dir.path() / "Veltrano_DB_20240301_140510.MDB").string());
    click(kWindow, "cmdBackup");
    EXPECT_EQ(listed().back(), "Veltrano_DB_20240301_140510.MDB");
    // No step in this test beeps.
    EXPECT_EQ(questions.beeps(), 0);
}

TEST_F(BackupWindow, ADriveThatCannotBeListedDisablesBackupUntilAGoodDriveIsChosen) {
    test::TempDir other;
    std::ofstream(other.path() / "Veltrano_DB_20240101_000000.MDB") << "x";
    // The second folder does not exist, so choosing it makes listing fail.
    drives = {QString::fromStdString(other.path().string()), QString::fromStdString((other.path() / "gone").string())};
    backupNamed("here", {{2023, 1, 2}, 3, 4, 5});
    auto* w = open();
    auto* drive = control<QComboBox>("Drive1");
    ASSERT_EQ(drive->count(), 3);

    // Index 1 lists only the other folder's file, and the next backup name moves into that folder.
    drive->setCurrentIndex(1);
    EXPECT_EQ(listed(), (std::vector<std::string>{"Veltrano_DB_20240101_000000.MDB"}));
    EXPECT_EQ(w->sBackupFileName, (other.path() / "Veltrano_DB_20240301_140509.MDB").string());
    choose("Veltrano_DB_20240101_000000.MDB");

    // Choosing the missing folder reports the error and beeps once. It clears the selection to -1,
    // disables Backup and empties the list.
    drive->setCurrentIndex(2);
    const std::string gone = (other.path() / "gone").string();
    EXPECT_EQ(statusText(), "Drive error drive " + gone + ", reselect drive for backup and restore.");
    EXPECT_EQ(questions.beeps(), 1);
    EXPECT_EQ(drive->currentIndex(), -1);
    EXPECT_FALSE(enabled("cmdBackup"));
    EXPECT_TRUE(listed().empty());
    // Restore and Delete kept their state, and find nothing chosen.
    ASSERT_TRUE(enabled("cmdRestore"));
    click(kWindow, "cmdRestore");
    EXPECT_EQ(statusText(), "Select a backup file to restore");
    click(kWindow, "cmdDeleteBackup");
    EXPECT_EQ(statusText(), "Select a backup file to delete");
    // Three beeps in all: the drive error, then one each for Restore and Delete with nothing
    // chosen. Neither of them asks a question.
    EXPECT_EQ(questions.beeps(), 3);
    EXPECT_TRUE(questions.shown().empty());
    // A resize refreshes the names but chooses no drive.
    w->resize(w->width() + 40, w->height() + 20);
    // After the resize there is still no drive, so Backup stays disabled.
    EXPECT_EQ(drive->currentIndex(), -1);
    EXPECT_FALSE(enabled("cmdBackup"));

    // Back to the data folder's entry: the data folder itself.
    drive->setCurrentIndex(0);
    // Index 0 is the data folder. Choosing it clears the error text and lists that folder's single
    // backup.
    EXPECT_TRUE(enabled("cmdBackup"));
    EXPECT_EQ(statusText(), "");
    EXPECT_EQ(listed(), (std::vector<std::string>{"Veltrano_DB_20230102_030405.MDB"}));
    // A resize keeps the drive, names the next backup from the present second and drops the choice.
    choose("Veltrano_DB_20230102_030405.MDB");
    // At 15:00:00 the resize renames the next backup Veltrano_DB_20240301_150000.MDB, in the data
    // folder.
    clock.set({{2024, 3, 1}, 15, 0, 0});
    w->resize(w->width() + 40, w->height() + 20);
    EXPECT_EQ(drive->currentIndex(), 0);
    EXPECT_EQ(w->sBackupFileName, (dir.path() / "Veltrano_DB_20240301_150000.MDB").string());
    EXPECT_FALSE(enabled("cmdRestore"));
}

TEST_F(BackupWindow, ABackupThatFailsSaysSoAndKeepsTheDatabaseOpen) {
    test::TempDir other;
    const fs::path folder = other.path() / "removable";
    fs::create_directory(folder);
    drives = {QString::fromStdString(folder.string())};
    // The drive is chosen while the folder exists, so listing succeeds. The folder is removed only
    // before the click.
    open();
    control<QComboBox>("Drive1")->setCurrentIndex(1);
    fs::remove(folder);
    click(kWindow, "cmdBackup");
    // rfind with position 0 matches only at the start, so this checks the text as a prefix.
    EXPECT_EQ(statusText().rfind("Error in backup: Could not create", 0), 0u) << statusText();
    EXPECT_NE(statusText().find("No such file or directory"), std::string::npos) << statusText();
    EXPECT_EQ(questions.beeps(), 1);
    // A failed backup beeps once and leaves the main database open.
    EXPECT_TRUE(store.dbMain.isOpen());
}

TEST_F(BackupWindow, ARestoreAsksThenClosesTheRescheduleWindowFirstAndEveryOtherButTheMenuAndItself) {
    // The backup carries "backup" and the live database is then changed to "current", so Marker
    // can tell the two apart after the restore.
    const fs::path backup = backupNamed("backup", {{2023, 1, 2}, 3, 4, 5});
    SetMarker(store.dbMain, "current");
    ASSERT_TRUE(forms.ShowForm("frmVT00_Menu", 0));
    openStandIns({"frmReschedule", "frmExsched", "frmPrintSchedule"});
    open();
    ASSERT_TRUE(closedWindows.empty());
    ASSERT_TRUE(questions.shown().empty());
    choose(backup.filename().string());
    // The answer is queued before the click, so the confirmation returns Yes.
    questions.setNextAnswer(Questions::Yes);
    click(kWindow, "cmdRestore");

    ASSERT_EQ(questions.shown().size(), 1u);
    const auto& asked = questions.shown()[0];
    // The expected text is matched exactly, including the "\r" line breaks and the double space.
    EXPECT_EQ(asked.text, "Restore database from \"" + backup.string() +
                              "\"?\rUnless previously backed up, the current database  will be gone.\r"
                              "All work in progress will be closed.");
    EXPECT_EQ(asked.title, "Please Confirm");
    EXPECT_EQ(asked.buttons, Questions::YesNo);
    EXPECT_EQ(asked.icon, Questions::Question);

    // All three windows close and frmReschedule closes first. The order of the other two is not
    // checked.
    ASSERT_EQ(closedWindows.size(), 3u);
    EXPECT_EQ(closedWindows[0], "frmReschedule");
    EXPECT_TRUE(host.widget("frmVT00_Menu"));
    EXPECT_TRUE(host.widget(kWindow));
    EXPECT_FALSE(host.widget("frmExsched"));
    EXPECT_FALSE(host.widget("frmPrintSchedule"));
    EXPECT_EQ(statusText(), "Restore complete.");
    // The live database now reads the backup's marker, so its contents were replaced.
    EXPECT_EQ(Marker(store.dbMain), "backup");
    EXPECT_EQ(listed(), (std::vector<std::string>{backup.filename().string()}));  // the backup stays
    EXPECT_EQ(questions.beeps(), 0);
}

TEST_F(BackupWindow, ARefusedOrDeclinedRestoreClosesNothing) {
    // A store made with another password. It is closed so its file can be copied in as a backup
    // the window cannot open.
    test::StoreFixture otherPassword("other");
    otherPassword.db().close();
    fs::copy_file(otherPassword.databasePath(), dir.path() / "Veltrano_DB_20200101_000000.MDB");
    std::ofstream(dir.path() / "Veltrano_DB_20200202_000000.MDB") << "these are some words, not a database";
    const fs::path good = backupNamed("backup", {{2023, 1, 2}, 3, 4, 5});
    SetMarker(store.dbMain, "current");
    openStandIns({"frmReschedule", "frmExsched"});
    open();
    ASSERT_TRUE(closedWindows.empty());
    struct Case {
        std::string file;
        std::string status;
        int beeps;
    };
    // One backup under an unknown password, one that is not a database, and a good backup whose
    // question is answered No. Only the last asks and does not beep.
    const Case cases[] = {
        {"Veltrano_DB_20200101_000000.MDB", "Backup file password unknown - restore cancelled", 1},
        {"Veltrano_DB_20200202_000000.MDB", "Backup file error - restore cancelled", 1},
        {good.filename().string(), "Restore cancelled.", 0},  // answered No
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        questions.clear();
        choose(c.file);
        // No is queued for every case, but only the good file reaches the question.
        questions.setNextAnswer(Questions::No);
        click(kWindow, "cmdRestore");
        EXPECT_EQ(statusText(), c.status);
        EXPECT_EQ(questions.beeps(), c.beeps);
        EXPECT_EQ(questions.shown().size(), c.beeps == 0 ? 1u : 0u);  // only a good backup is asked about
    }
    EXPECT_TRUE(closedWindows.empty());
    // No window closed and the live database still holds "current".
    EXPECT_EQ(Marker(store.dbMain), "current");
}

TEST_F(BackupWindow, DeletingAsksFirstAndReportsAFailure) {
    const fs::path first = backupNamed("a", {{2023, 1, 2}, 3, 4, 5});
    const fs::path second = backupNamed("b", {{2023, 1, 3}, 3, 4, 5});
    open();

    choose(first.filename().string());
    questions.setNextAnswer(Questions::No);
    click(kWindow, "cmdDeleteBackup");
    // Declining a delete reports "Restore cancelled." as the status.
    EXPECT_EQ(statusText(), "Restore cancelled.");
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].text, "Delete backup file '" + first.string() + "'?");
    EXPECT_EQ(questions.shown()[0].title, "Please Confirm");
    EXPECT_TRUE(fs::exists(first));

    choose(first.filename().string());
    questions.setNextAnswer(Questions::Yes);
    click(kWindow, "cmdDeleteBackup");
    EXPECT_EQ(statusText(), "Delete complete.");
    EXPECT_FALSE(fs::exists(first));
    EXPECT_EQ(listed(), (std::vector<std::string>{second.filename().string()}));

    choose(second.filename().string());
    fs::remove(second);  // gone behind the window's back
    questions.setNextAnswer(Questions::Yes);
    click(kWindow, "cmdDeleteBackup");
    // Checked as a prefix, with the system's error text after it.
    EXPECT_EQ(statusText().rfind("Error in delete: ", 0), 0u) << statusText();
    EXPECT_NE(statusText().find("No such file or directory"), std::string::npos);
    EXPECT_EQ(questions.beeps(), 1);
    // A failed delete leaves the list as it was.
    EXPECT_EQ(listed(), (std::vector<std::string>{second.filename().string()}));  // the list unchanged
}

TEST_F(BackupWindow, EscapeClosesTheWindow) {
    QWidget* w = open();
    // Escape unloads the window, so the host no longer holds it.
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(host.widget(kWindow));
}

}  // namespace
}  // namespace veltrano
