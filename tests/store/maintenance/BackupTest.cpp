/*
 * Tests the backup routines of the store: naming a backup from a date and time, copying the open
 * database to a new file beside it, listing the backup files in a folder and deleting one. Most
 * tests open a store through StoreFixture, tag it with a marker row through SetMarker, take a
 * backup and reopen the copy read-only to read the marker back, which tells a copy from its
 * source. Failures are forced in three ways. A target folder can be missing or be a file.
 * ScriptedFileOps can fail a numbered file step. A forked child can have SQLite's write calls
 * swapped for ones that report a full disk.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

#include "store/db/Db.h"
#include "store/db/sqlite.h"
#include "store/maintenance/Backup.h"
#include "BackupTestSupport.h"
#include "support/Installed.h"
#include "support/StoreFixture.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

using test::Bytes;
using test::FolderNames;
using test::Mode;

// A fixed moment, 2024-03-01 14:05:09, so that every backup name in these tests is known in
// advance: BackupFileName turns it into the stamp 20240301_140509.
constexpr DateTime kMarch1 = {{2024, 3, 1}, 14, 5, 9};

// The first line the sqlcipher shell prints after keying `file` with `password` and counting rows.
std::string ShellCount(const fs::path& file, const std::string& password) {
    // The password goes inside a single-quoted SQL literal within a double-quoted shell argument.
    // Stderr is folded into the pipe, so a keying error is read back as the output.
    const std::string command = "sqlcipher '" + file.string() + "' \"PRAGMA key = '" + password +
                                "'; SELECT count(*) FROM PeopleData;\" 2>&1";
    // pclose is the deleter, so the shell is waited for and closed on every return. If popen
    // fails, the pointer is null, the loop reads nothing and the result is an empty string.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char line[256];
    while (pipe && fgets(line, sizeof line, pipe.get())) out = line;  // the last line: the count or the error
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

// Later backups to the same target must not overwrite the first one: they get _2 and _3 before the
// extension, and the first file keeps its bytes.
TEST(Backup, NamesCarryTheDateAndTimeAndASecondBackupInTheSameSecondGetsASuffix) {
    EXPECT_EQ(BackupFileName(kMarch1), "Veltrano_DB_20240301_140509.MDB");
    // 31 characters: the 12-character prefix, 8 date digits, an underscore, 6 time digits and the
    // 4-character extension.
    EXPECT_EQ(BackupFileName(kMarch1).size(), 31u);
    // Midnight still prints six zero digits, so the time field is zero-padded and every name has
    // the same length.
    EXPECT_EQ(BackupFileName({{2031, 12, 31}, 0, 0, 0}), "Veltrano_DB_20311231_000000.MDB");

    test::StoreFixture fx;
    test::SetMarker(fx.db(), "first");
    const fs::path target = fx.dir().path() / BackupFileName(kMarch1);
    // TakeBackup returns the path it actually wrote; on the first backup that is the requested
    // target itself.
    auto first = TakeBackup(fx.db(), target);
    ASSERT_TRUE(first) << first.error().text;
    EXPECT_EQ(*first, target);
    // Kept so the test can show later that the second and third backups left this file alone.
    const std::string firstBytes = Bytes(target);

    // The marker changes between backups, so reading a copy back shows which state it captured.
    test::SetMarker(fx.db(), "second");
    auto second = TakeBackup(fx.db(), target);
    ASSERT_TRUE(second) << second.error().text;
    EXPECT_EQ(second->filename(), "Veltrano_DB_20240301_140509_2.MDB");
    auto third = TakeBackup(fx.db(), target);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->filename(), "Veltrano_DB_20240301_140509_3.MDB");

    EXPECT_EQ(Bytes(target), firstBytes);
    // Every backup is readable and writable by its owner only, mode 0600.
    for (const fs::path& p : {*first, *second, *third}) EXPECT_EQ(Mode(p), fs::perms::owner_read | fs::perms::owner_write);
    // An empty password, because this fixture's database is plain. The second copy must hold the
    // marker that was set before it was taken.
    auto copy = Db::open(second->string(), "", OpenMode::ReadOnly);
    ASSERT_TRUE(copy);
    EXPECT_EQ(test::Marker(*copy), "second");
    // No hidden partial copy is left beside them.
    EXPECT_EQ(FolderNames(fx.dir().path()),
              (std::vector<std::string>{"VDb.mdb", "Veltrano_DB_20240301_140509.MDB", "Veltrano_DB_20240301_140509_2.MDB",
                                        "Veltrano_DB_20240301_140509_3.MDB"}));
}

// Only regular files whose names start with the prefix and end in .MDB, in either letter case, are
// listed; nothing between the two is checked, so "odd name" and an empty middle both pass. The
// names are sorted without regard to case, which puts dated names oldest first; '.' sorts before
// digits, and "_2" sorts after the unsuffixed name.
TEST(Backup, TheListHoldsMatchingFilesOnlyOldestFirst) {
    test::TempDir dir;
    for (const char* name : {"Veltrano_DB_20240301_140509.MDB", "Veltrano_DB_20230101_000000.mdb",
                             "veltrano_db_20240301_140509_2.MDB", "Veltrano_DB_odd name.MDB", "Veltrano_DB_.MDB",
                             ".Veltrano_DB_20250101_000000.MDB", "Other.MDB", "Veltrano_DB_20240301.MDB.bak", "VDb.mdb"})
        std::ofstream(dir.path() / name) << "x";
    // A folder and a symbolic link both carry matching names, yet neither is listed, although the
    // link's target is a regular file.
    fs::create_directory(dir.path() / "Veltrano_DB_20220101_000000.MDB");
    fs::create_symlink(dir.path() / "Other.MDB", dir.path() / "Veltrano_DB_20210101_000000.MDB");

    auto names = ListBackupFiles(dir.path());
    ASSERT_TRUE(names) << names.error().text;
    EXPECT_EQ(*names, (std::vector<std::string>{"Veltrano_DB_.MDB", "Veltrano_DB_20230101_000000.mdb",
                                                "Veltrano_DB_20240301_140509.MDB", "veltrano_db_20240301_140509_2.MDB",
                                                "Veltrano_DB_odd name.MDB"}));

    test::TempDir empty;
    // An empty folder gives an empty list, not an error; a missing folder gives an error.
    EXPECT_TRUE(ListBackupFiles(empty.path())->empty());
    EXPECT_FALSE(ListBackupFiles(empty.path() / "missing"));
}

TEST(Backup, AnEncryptedDatabaseGivesAnEncryptedBackupAndAPlainOneAPlainBackup) {
    // The quoted password with spaces shows that such a key reaches the cipher intact; the empty
    // one must give a plain database.
    for (const std::string password : {"s3cret 'quoted'", ""}) {
        SCOPED_TRACE(password);
        test::StoreFixture fx(password);
        test::SetMarker(fx.db(), "kept");
        auto backup = TakeBackup(fx.db(), fx.dir().path() / BackupFileName(kMarch1));
        ASSERT_TRUE(backup) << backup.error().text;
        // A plain SQLite file starts with the 16 bytes "SQLite format 3" plus a NUL; an encrypted
        // backup must not.
        const bool plainHeader = Bytes(*backup).rfind(std::string("SQLite format 3\0", 16), 0) == 0;
        EXPECT_EQ(plainHeader, password.empty());
        auto copy = Db::open(backup->string(), password, OpenMode::ReadOnly);
        ASSERT_TRUE(copy);
        EXPECT_EQ(test::Marker(*copy), "kept");
        if (!password.empty()) {
            // Neither an empty key nor a different key opens the encrypted copy.
            EXPECT_FALSE(Db::open(backup->string(), "", OpenMode::ReadOnly));
            EXPECT_FALSE(Db::open(backup->string(), "other", OpenMode::ReadOnly));
        }
    }
}

// The sqlcipher command-line shell checks the copy independently, which shows the key is a real
// SQLCipher key and not one only this code can read.
TEST(Backup, TheBackupOpensInTheSqlcipherShellWithItsPasswordOnly) {
    test::Require(test::MissingProgram("sqlcipher", test::kSqlcipherPackage));
    test::StoreFixture fx("pw");
    test::SetMarker(fx.db(), "kept");
    auto backup = TakeBackup(fx.db(), fx.dir().path() / BackupFileName(kMarch1));
    ASSERT_TRUE(backup);
    // The only row is the marker, so the right key gives a count of 1; with a wrong key the shell
    // prints an error line instead.
    EXPECT_EQ(ShellCount(*backup, "pw"), "1");
    EXPECT_NE(ShellCount(*backup, "wrong"), "1");
}

TEST(Backup, AFailedBackupLeavesNoFileAndTheDatabaseOpen) {
    test::StoreFixture fx;
    test::SetMarker(fx.db(), "live");
    std::ofstream(fx.dir().path() / "a file") << "x";
    // A folder that is missing, and a "folder" that is a file.
    for (const fs::path& folder : {fx.dir().path() / "missing", fx.dir().path() / "a file"}) {
        // Both targets fail when the copy is created, so the error text names that step.
        auto backup = TakeBackup(fx.db(), folder / BackupFileName(kMarch1));
        ASSERT_FALSE(backup);
        EXPECT_NE(backup.error().text.find("Could not create"), std::string::npos) << backup.error().text;
    }
    // A failure at each file step of a backup.
    for (int failAt = 1;; ++failAt) {
        test::ScriptedFileOps ops;
        ops.failAt = failAt;
        auto backup = TakeBackup(fx.db(), fx.dir().path() / BackupFileName(kMarch1), ops);
        // The loop has no fixed bound: each run records the steps it reached. Once failAt exceeds
        // the number of steps a full run takes, nothing was injected and the loop stops. With four
        // steps, for example, failAt 5 records four steps and ends it.
        if (failAt > static_cast<int>(ops.steps.size())) break;
        SCOPED_TRACE(FileStepName(ops.steps[failAt - 1]));
        // Flushing the folder comes after the complete copy has its name: the backup stands.
        if (ops.steps[failAt - 1] == FileStep::SyncFolder) {
            ASSERT_TRUE(backup);
            // Removed so that the folder check below sees only the database and the stray file.
            fs::remove(*backup);
        } else {
            EXPECT_FALSE(backup);
        }
        // Whichever step failed, no copy, partial or hidden, stays behind; FolderNames already
        // leaves out the journal and the lock file.
        EXPECT_EQ(FolderNames(fx.dir().path()), (std::vector<std::string>{"VDb.mdb", "a file"}));
    }
    // None of the failed attempts closed or changed the live database.
    EXPECT_EQ(test::Marker(fx.db()), "live");
}

// A disk that fills up under the backup's files: the engine's writes to them fail with ENOSPC
// once `g_roomLeft` bytes are written, as on a full disk; the database's own file is not hit.
std::int64_t g_roomLeft = 0;

// Resolves the descriptor to its path through the /proc/self/fd link. The file counts as a
// backup's when that path holds a component starting with ".Veltrano_DB_", which matches the
// hidden copy and its journal but never VDb.mdb.
bool IsBackupsFile(int fd) {
    char link[64];
    char target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    // readlink does not add a NUL, so one byte is kept free and the terminator is written below; a
    // failed or empty read counts as not a backup file.
    const ssize_t n = readlink(link, target, sizeof target - 1);
    if (n <= 0) return false;
    target[n] = 0;
    return std::string_view(target).find("/.Veltrano_DB_") != std::string_view::npos;
}

// Installed as SQLite's pwrite. Writes to backup files are charged against g_roomLeft; any other
// file is written normally.
ssize_t FullDiskPwrite(int fd, const void* data, size_t count, off_t offset) {
    if (IsBackupsFile(fd)) {
        // A write that does not fit is refused whole and nothing is written. For example, 100
        // bytes left and a 4096-byte write gives ENOSPC and still leaves 100.
        if (g_roomLeft < static_cast<std::int64_t>(count)) {
            errno = ENOSPC;
            return -1;
        }
        g_roomLeft -= static_cast<std::int64_t>(count);
    }
    return pwrite(fd, data, count, offset);
}

// The same accounting for the write call, so a full disk hits the backup's files whichever of the
// two calls SQLite uses.
ssize_t FullDiskWrite(int fd, const void* data, size_t count) {
    if (IsBackupsFile(fd)) {
        if (g_roomLeft < static_cast<std::int64_t>(count)) {
            errno = ENOSPC;
            return -1;
        }
        g_roomLeft -= static_cast<std::int64_t>(count);
    }
    return write(fd, data, count);
}

// A backup that fills the disk fails and takes its journal with its copy; the database stays open
// and whole.
TEST(Backup, ABackupOnAFullDiskLeavesNeitherItsCopyNorItsJournal) {
    for (const char* key : {"", "pw"}) {
        // The room ranges from nothing to seven eighths of the database's size, so the copy fails
        // at its very first write, early, midway or near its end.
        for (int eighths : {0, 1, 4, 7}) {
            SCOPED_TRACE(std::string("key '") + key + "', " + std::to_string(eighths) + "/8 of the copy written");
            test::StoreFixture fx(key);
            // 3000 rows with 200-digit zero-padded names spread the database over many pages, so
            // each fraction above stops the copy at a different point.
            ASSERT_TRUE(fx.db().exec(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                "INSERT INTO PeopleData (PersonID, Person, PActive) SELECT i, printf('%0200d', i), 1 FROM n"));
            // Taken from the source's size: a 1,000,000-byte file with eighths 4 gives 500,000
            // bytes of room.
            const auto room = static_cast<std::int64_t>(fs::file_size(fx.databasePath()) * eighths / 8);
            // The call swap affects the whole process, so it is done in a forked child, and the
            // parent's connection keeps the real calls for the checks afterwards.
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            // The child reports only through its exit code. 3 means the VFS cannot swap calls. 4
            // means the backup succeeded. 1 means something was left beside the database. 0 means
            // only VDb.mdb remains.
            if (child == 0) {
                g_roomLeft = room;
                sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
                if (!vfs || !vfs->xSetSystemCall) _exit(3);
                (void)vfs->xSetSystemCall(vfs, "pwrite", reinterpret_cast<sqlite3_syscall_ptr>(FullDiskPwrite));
                (void)vfs->xSetSystemCall(vfs, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(FullDiskPwrite));
                (void)vfs->xSetSystemCall(vfs, "write", reinterpret_cast<sqlite3_syscall_ptr>(FullDiskWrite));
                auto backup = TakeBackup(fx.db(), fx.dir().path() / BackupFileName(kMarch1));
                if (backup) _exit(4);
                _exit(FolderNames(fx.dir().path()) == std::vector<std::string>{"VDb.mdb"} ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "status " << status << ": " << ::testing::PrintToString(FolderNames(fx.dir().path()));
            // The parent's own connection still sees all 3000 rows, so the failed backup did not
            // damage the source.
            EXPECT_EQ(*QueryInt(fx.db(), "SELECT count(*) FROM PeopleData").value(), 3000);
        }
    }
}

// Deleting twice: the second attempt reports the system's missing-file error text.
TEST(Backup, DeletingRemovesTheFileAndAMissingFileIsAnError) {
    test::TempDir dir;
    const fs::path file = dir.path() / BackupFileName(kMarch1);
    std::ofstream(file) << "x";
    ASSERT_TRUE(DeleteBackupFile(file));
    EXPECT_FALSE(fs::exists(file));
    Status again = DeleteBackupFile(file);
    ASSERT_FALSE(again);
    EXPECT_NE(again.error().text.find("No such file or directory"), std::string::npos) << again.error().text;
}

}  // namespace
}  // namespace veltrano
