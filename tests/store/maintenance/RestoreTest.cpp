#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <ctime>

#include "BackupTestSupport.h"
#include "store/db/Db.h"
#include "store/maintenance/Backup.h"
#include "support/StoreFixture.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::FolderNames;
using test::Marker;
using test::Mode;
using test::SetMarker;

constexpr DateTime kBackupTime = {{2024, 3, 1}, 14, 5, 9};
const std::string kBackupName = "Veltrano_DB_20240301_140509.MDB";

// A data folder with a database opened as the program opens it, marked "current", and one backup
// of it taken while it was marked "backup".
class RestoreTest : public ::testing::Test {
protected:
    void SetUp() override { open("", ""); }

    // Opens as the program does after a logon with `password`, the file expected to carry `prior`.
    void open(const std::string& password, const std::string& prior) {
        store.dbMain.close();
        store = DataStore{};
        store.folder = dir.path();
        store.sLogonPassword = password;
        store.sPriorPassword = prior;
        ASSERT_TRUE(OpenDataStore(store));
    }
    fs::path takeBackup(const std::string& marker = "backup") {
        SetMarker(store.dbMain, marker);
        auto backup = TakeBackup(store.dbMain, dir.path() / kBackupName);
        EXPECT_TRUE(backup);
        SetMarker(store.dbMain, "current");
        return backup ? *backup : fs::path();
    }
    Status restore(const fs::path& backup, FileOps& ops = SystemFileOps()) {
        StoreOpening opening = test::OpeningOf(store);
        VELTRANO_TRY(CheckBackupFile(store, backup, opening));
        return RestoreBackup(store, backup, opening, ops);
    }
    fs::path live() const { return dir.path() / "VDb.mdb"; }

    test::TempDir dir;
    DataStore store;
};

TEST_F(RestoreTest, TheBackupsDataComesBackAndTheBackupStays) {
    const fs::path backup = takeBackup();
    const std::string backupBytes = Bytes(backup);
    Status restored = restore(backup);
    ASSERT_TRUE(restored) << restored.error().text;
    ASSERT_TRUE(store.dbMain.isOpen());
    EXPECT_EQ(Marker(store.dbMain), "backup");
    EXPECT_EQ(store.holidayRules.nHolidayRuleCount, 9);  // the settings were loaded again
    EXPECT_EQ(Bytes(backup), backupBytes);
    EXPECT_EQ(Mode(live()), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"VDb.mdb", kBackupName}));
}

TEST_F(RestoreTest, ABackupUnderAnOlderPasswordEndsUnderTheLogonPasswordWithTheOldOneInTheHistory) {
    open("old", "");
    const fs::path backup = takeBackup();
    open("new", "old");  // the logon password changed: the file is rekeyed and "old" goes into its history
    Status checked = CheckBackupFile(store, backup, test::OpeningOf(store));
    ASSERT_TRUE(checked) << checked.error().text;
    EXPECT_EQ(store.sPriorPassword, "old");
    Status restored = RestoreBackup(store, backup, test::OpeningOf(store));
    ASSERT_TRUE(restored) << restored.error().text;
    EXPECT_EQ(Marker(store.dbMain), "backup");
    store.dbMain.close();

    EXPECT_FALSE(Db::open(live().string(), "old", OpenMode::ReadOnly));
    auto reopened = Db::open(live().string(), "new", OpenMode::ReadOnly);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(test::QueryText(*reopened, "SELECT StringData FROM GeneralData WHERE LocationID = 4 ORDER BY rowid DESC"),
              "old");
}

TEST_F(RestoreTest, ABackupThatIsNotASoundReadableDatabaseIsRefusedWhileTheDatabaseStaysOpen) {
    test::StoreFixture otherPassword("other");
    test::StoreFixture newer;
    ASSERT_TRUE(newer.db().exec("UPDATE GeneralData SET NumericData = 999 WHERE LocationID = 0 AND ItemID = 0"));
    test::StoreFixture noSettings;
    ASSERT_TRUE(noSettings.db().exec("DROP TABLE GeneralData"));
    for (auto* fx : {&otherPassword, &newer, &noSettings}) fx->db().close();
    // Backups of this database that carry objects of their own: a trigger that empties the people
    // at the next accept of a month, a view, a table of a later version than the file's.
    auto withObject = [&](const char* name, const std::string& sql) {
        const fs::path file = dir.path() / name;
        fs::copy_file(takeBackup(), file);
        fs::remove(dir.path() / kBackupName);
        auto db = Db::open(file.string(), "", OpenMode::ReadWrite);
        EXPECT_TRUE(db && db->exec(sql));
        return file;
    };
    const fs::path trigger = withObject(
        "trigger.MDB", "CREATE TRIGGER Wipe AFTER INSERT ON \"Call\" BEGIN DELETE FROM PeopleData; DELETE FROM "
                       "CallType_People; END");
    const fs::path view = withObject("view.MDB", "CREATE VIEW Everyone AS SELECT * FROM PeopleData");
    const fs::path laterTables =
        withObject("later.MDB", "UPDATE GeneralData SET NumericData = 400 WHERE LocationID = 0 AND ItemID = 0");
    const fs::path table = withObject("table.MDB", "CREATE TABLE Notes (a TEXT)");
    const fs::path index = withObject("index.MDB", "CREATE UNIQUE INDEX OnePerson ON PeopleData (PersonID)");
    const fs::path damaged = takeBackup();
    {
        // A page in the middle overwritten: the file still opens, its check fails.
        std::string bytes = Bytes(damaged);
        ASSERT_GT(bytes.size(), 40000u);
        bytes.replace(20000, 8192, std::string(8192, '\x5a'));
        std::ofstream(damaged, std::ios::binary | std::ios::trunc) << bytes;
    }
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        std::string text;
    };
    const Case cases[] = {
        {"keyed with an unknown password",
         [&](const fs::path& p) { fs::copy_file(otherPassword.databasePath(), p); }, kBackupPasswordUnknown},
        {"some text", [](const fs::path& p) { std::ofstream(p) << "not a database at all, only some words"; },
         kBackupFileError},
        {"an empty file", [](const fs::path& p) { std::ofstream{p}; }, kBackupFileError},
        {"a newer version", [&](const fs::path& p) { fs::copy_file(newer.databasePath(), p); }, kBackupFileError},
        {"no settings table", [&](const fs::path& p) { fs::copy_file(noSettings.databasePath(), p); },
         kBackupFileError},
        {"a damaged page", [&](const fs::path& p) { fs::copy_file(damaged, p); }, kBackupFileError},
        {"missing", [](const fs::path&) {}, kBackupFileError},
        {"a trigger of its own", [&](const fs::path& p) { fs::copy_file(trigger, p); }, kBackupFileError},
        {"a view of its own", [&](const fs::path& p) { fs::copy_file(view, p); }, kBackupFileError},
        {"a table the schema does not make", [&](const fs::path& p) { fs::copy_file(table, p); }, kBackupFileError},
        {"tables of a later version than its own", [&](const fs::path& p) { fs::copy_file(laterTables, p); },
         kBackupFileError},
        {"an index the schema does not make", [&](const fs::path& p) { fs::copy_file(index, p); }, kBackupFileError},
    };
    const std::string liveBytes = Bytes(live());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir.path() / "Veltrano_DB_case.MDB";
        fs::remove(file);
        c.make(file);
        Status checked = CheckBackupFile(store, file, test::OpeningOf(store));
        ASSERT_FALSE(checked);
        EXPECT_EQ(checked.error().text, c.text);
        // Given to the restore anyway, the copy is refused before the database closes.
        if (c.text == kBackupFileError) {
            EXPECT_FALSE(RestoreBackup(store, file, test::OpeningOf(store)));
        }
        ASSERT_TRUE(store.dbMain.isOpen());
        EXPECT_EQ(Marker(store.dbMain), "current");
        EXPECT_FALSE(fs::exists(dir.path() / "VDb.tmp"));
        EXPECT_EQ(Bytes(live()), liveBytes);
    }
}

// A second copy of the program started while this one writes a backup, or the hidden copy of a
// restore, is refused the database and deletes nothing of that work.
TEST_F(RestoreTest, ARefusedSecondOpenLeavesTheRunningWritesCopies) {
    auto secondStart = [this] {
        DataStore second;
        second.folder = dir.path();
        Status s = OpenDataStore(second);
        ASSERT_FALSE(s);
        EXPECT_EQ(s.error().number, DbError::kLocked) << s.error().text;
    };
    std::vector<std::string> during;
    test::ScriptedFileOps ops;
    ops.onStep = [&](int, FileStep step) {
        if (step != FileStep::SyncFile) return;
        secondStart();
        during = FolderNames(dir.path());
    };
    SetMarker(store.dbMain, "backup");
    auto backup = TakeBackup(store.dbMain, dir.path() / kBackupName, ops);
    ASSERT_TRUE(backup) << backup.error().text;
    EXPECT_EQ(during, (std::vector<std::string>{".Veltrano_DB_20240301_140509.MDB", "VDb.mdb"}));
    fs::remove(*backup);

    // A restore under an older password writes two hidden copies while the database is open.
    open("old", "");
    const fs::path older = takeBackup();
    open("new", "old");
    during.clear();
    ASSERT_TRUE(CheckBackupFile(store, older, test::OpeningOf(store)));
    Status restored = RestoreBackup(store, older, test::OpeningOf(store), ops);
    ASSERT_TRUE(restored) << restored.error().text;
    EXPECT_EQ(during, (std::vector<std::string>{".VDb.mdb.restore", ".VDb.mdb.restore.new", "VDb.mdb", kBackupName}));
    EXPECT_EQ(Marker(store.dbMain), "backup");
}

TEST_F(RestoreTest, AFailureAtAnyStepLeavesTheOldDatabaseOpenUntilTheRestoredOneIsOpen) {
    const fs::path backup = takeBackup();
    test::ScriptedFileOps counting;
    ASSERT_TRUE(restore(backup, counting));
    const std::vector<FileStep> steps = counting.steps;
    ASSERT_GE(steps.size(), 5u);
    bool renamed = false;
    for (int failAt = 1; failAt <= static_cast<int>(steps.size()); ++failAt) {
        SCOPED_TRACE(std::to_string(failAt) + ": " + FileStepName(steps[failAt - 1]));
        SetMarker(store.dbMain, "current");
        test::ScriptedFileOps ops;
        ops.failAt = failAt;
        Status restored = restore(backup, ops);
        ASSERT_TRUE(store.dbMain.isOpen());
        if (steps[failAt - 1] == FileStep::Link) {
            // Where the file system refuses a second name the database is copied instead.
            ASSERT_TRUE(restored) << restored.error().text;
            EXPECT_EQ(Marker(store.dbMain), "backup");
        } else if (!renamed) {
            ASSERT_FALSE(restored);
            EXPECT_EQ(restored.error().text, kBackupFileError);
            EXPECT_EQ(Marker(store.dbMain), "current");
        } else if (restored) {
            // Past the opening of the restored file only the clean-up remains.
            EXPECT_EQ(Marker(store.dbMain), "backup");
        } else {
            EXPECT_EQ(restored.error().text, kBackupFileError);
            EXPECT_EQ(Marker(store.dbMain), "current");
        }
        // The restored file is open at the latest after the rename's folder flush.
        renamed = renamed || steps[failAt - 1] == FileStep::Rename;
        // A VDb.tmp whose deletion failed is a dated backup after the next open.
        open("", "");
        std::vector<std::string> names = FolderNames(dir.path());
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [&](const std::string& n) { return n != kBackupName && n.rfind("Veltrano_DB_", 0) == 0; }),
                    names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"VDb.mdb", kBackupName}));
    }
}

TEST_F(RestoreTest, AFailedOpeningOfTheRestoredFileBringsTheOldOneBack) {
    const fs::path backup = takeBackup();
    StoreOpening opening = test::OpeningOf(store);
    int openings = 0;
    opening.openDataStore = [&] {
        if (++openings == 1) return Status(Error{0, "OPEN DATA BASE ERROR - injected"});
        return OpenDataStore(store);
    };
    ASSERT_TRUE(CheckBackupFile(store, backup, opening));
    Status restored = RestoreBackup(store, backup, opening);
    ASSERT_FALSE(restored);
    EXPECT_EQ(restored.error().text, kBackupFileError);
    ASSERT_TRUE(store.dbMain.isOpen());
    EXPECT_EQ(Marker(store.dbMain), "current");
    EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"VDb.mdb", kBackupName}));
}

TEST_F(RestoreTest, AStaleKeptDatabaseNeverBlocksARestore) {
    const fs::path backup = takeBackup();
    std::ofstream(dir.path() / "VDb.tmp") << "a database set aside long ago";
    ASSERT_TRUE(restore(backup));
    EXPECT_EQ(Marker(store.dbMain), "backup");
    EXPECT_FALSE(fs::exists(dir.path() / "VDb.tmp"));
    EXPECT_EQ(FolderNames(dir.path()).size(), 3u);  // the database, the backup and the stale file as a backup
}

// ---- what the next open finds ----------------------------------------------------------------

void SetLastChange(const fs::path& file, const DateTime& t) {
    std::tm tm{};
    tm.tm_year = t.date.year - 1900;
    tm.tm_mon = t.date.month - 1;
    tm.tm_mday = t.date.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    tm.tm_isdst = -1;
    const std::time_t when = std::mktime(&tm);
    utimbuf times{when, when};
    ASSERT_EQ(utime(file.c_str(), &times), 0);
}

TEST_F(RestoreTest, LeftoversAreDealtWithAtTheNextOpen) {
    SetMarker(store.dbMain, "old");
    store.dbMain.close();
    const std::string keptName = "Veltrano_DB_20240301_140509.MDB";

    // The database set aside while VDb.mdb is missing is put back, never replaced by an empty one.
    fs::rename(live(), dir.path() / "VDb.tmp");
    ASSERT_TRUE(OpenDataStore(store));
    EXPECT_EQ(Marker(store.dbMain), "old");
    EXPECT_FALSE(fs::exists(dir.path() / "VDb.tmp"));

    // A second name of the database goes; partial copies go; backups stay.
    store.dbMain.close();
    fs::create_hard_link(live(), dir.path() / "VDb.tmp");
    for (const char* partial : {".VDb.mdb.restore", ".Veltrano_DB_20240301_140509.MDB"})
        std::ofstream(dir.path() / partial) << "half";
    std::ofstream(dir.path() / "Veltrano_DB_20200101_000000.MDB") << "a backup";
    ASSERT_TRUE(OpenDataStore(store));
    EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"VDb.mdb", "Veltrano_DB_20200101_000000.MDB"}));

    // A database kept beside another becomes a backup dated from its last change, under a free name.
    store.dbMain.close();
    std::ofstream(dir.path() / keptName) << "taken";
    for (int round = 0; round < 2; ++round) {
        fs::copy_file(live(), dir.path() / "VDb.tmp");
        SetLastChange(dir.path() / "VDb.tmp", kBackupTime);
        ASSERT_TRUE(OpenDataStore(store));
        store.dbMain.close();
    }
    EXPECT_EQ(FolderNames(dir.path()),
              (std::vector<std::string>{"VDb.mdb", "Veltrano_DB_20200101_000000.MDB", keptName,
                                        "Veltrano_DB_20240301_140509_2.MDB", "Veltrano_DB_20240301_140509_3.MDB"}));
    EXPECT_EQ(Bytes(dir.path() / keptName), "taken");
    EXPECT_EQ(Bytes(dir.path() / "Veltrano_DB_20240301_140509_2.MDB"), Bytes(live()));
    EXPECT_EQ(Mode(dir.path() / "Veltrano_DB_20240301_140509_3.MDB"), fs::perms::owner_read | fs::perms::owner_write);
}

// A backup, restore or change of password killed midway leaves its copy and the copy's journal;
// both go at the next open, as do the journals of copies already gone. Visible backups and their files are never touched.
TEST_F(RestoreTest, AStoppedCopysJournalGoesWithItAtTheNextOpen) {
    store.dbMain.close();
    const std::vector<std::string> leftovers{
        ".Veltrano_DB_20240301_140509.MDB",         ".Veltrano_DB_20240301_140509.MDB-journal",
        ".Veltrano_DB_20240302_080000.MDB-journal", ".Veltrano_DB_20240303_080000.MDB-wal",
        ".Veltrano_DB_20240303_080000.MDB-shm",     ".VDb.mdb.restore-journal",
        ".VDb.mdb.restore.new",                     ".VDb.mdb.restore.new-journal",
        // A change of password stopped midway: an unencrypted fragment when the password was removed.
        "VDb.mdb.new",                              "VDb.mdb.new-journal",
    };
    for (const std::string& name : leftovers) std::ofstream(dir.path() / name) << std::string(1024, 'j');
    const std::vector<std::string> kept{"VDb.mdb", "Veltrano_DB_20200101_000000.MDB",
                                        "Veltrano_DB_20200101_000000.MDB-journal", ".Veltrano_DB_notes.txt-journal"};
    for (std::size_t i = 1; i < kept.size(); ++i) std::ofstream(dir.path() / kept[i]) << "kept";

    ASSERT_TRUE(OpenDataStore(store));
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderNames(dir.path()), expected);
}

}  // namespace
}  // namespace veltrano
