// A copy of the database that the engine writes (a restore's copy re-keyed with the logon password,
// a backup, the copy a change of password builds) and that meets a full disk says that the disk is
// full, and the database stays as it was, open.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FullDiskEngine.h"
#include "maintenance/BackupTestSupport.h"
#include "store/DataStore.h"
#include "store/OpenDataStore.h"
#include "store/OpenDatabase.h"
#include "store/maintenance/Backup.h"
#include "store/maintenance/Restore.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {
namespace disk_full_copy {

namespace fs = std::filesystem;

const std::string kBackupName = "Veltrano_DB_20240301_140509.MDB";

struct FullDiskCase {
    const char* name;
    const char* fullFile;  // the file whose writes meet the full disk
    std::function<Status(DataStore& store, const fs::path& backup)> write;
    std::string text;  // the error's whole text
};

void PrintTo(const FullDiskCase& c, std::ostream* os) {
    *os << c.name;
}

const FullDiskCase kFullDiskCases[] = {
    // The backup was made under "old key"; the database carries "new key" now, so the restore's
    // copy is re-keyed before it takes the database's place.
    {"RestoreOfABackupUnderAnOlderPassword", ".VDb.mdb.restore.new",
     [](DataStore& store, const fs::path& backup) -> Status {
         const StoreOpening opening = test::OpeningOf(store);
         VELTRANO_TRY(CheckBackupFile(store, backup, opening));
         return RestoreBackup(store, backup, opening);
     },
     kBackupDiskFull},
    {"Backup", ".Veltrano_DB_20240301_140510.MDB",
     [](DataStore& store, const fs::path& backup) -> Status {
         auto taken = TakeBackup(store.dbMain, backup.parent_path() / "Veltrano_DB_20240301_140510.MDB");
         if (!taken) return taken.error();
         return Ok();
     },
     kBackupCancelledDiskFull},
    {"PasswordChange", "VDb.mdb.new",
     [](DataStore& store, const fs::path&) -> Status {
         store.sLogonPassword = "newest key";
         Status changed = ChangeDatabasePassword(store, "new key");
         if (!changed) store.sLogonPassword = "new key";
         return changed;
     },
     std::string("Open database error ") + kPasswordCopyDiskFull},
};

class DiskFullCopy : public ::testing::TestWithParam<FullDiskCase> {};

TEST_P(DiskFullCopy, SaysTheDiskIsFullAndKeepsTheDatabase) {
    const FullDiskCase& c = GetParam();
    test::TempDir dir;
    test::FullDiskEngine engine;
    DataStore store;
    store.folder = dir.path();
    store.sPriorPassword = store.sLogonPassword = "old key";
    ASSERT_TRUE(OpenDataStore(store));
    test::SetMarker(store.dbMain, "backup");
    auto backup = TakeBackup(store.dbMain, dir.path() / kBackupName);
    ASSERT_TRUE(backup) << backup.error().text;
    store.sLogonPassword = "new key";
    ASSERT_TRUE(ChangeDatabasePassword(store, "old key"));
    test::SetMarker(store.dbMain, "current");

    engine.fill(c.fullFile);
    Status written = c.write(store, *backup);
    EXPECT_GT(test::FullDiskEngine::refused(), 0);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().text, c.text);
    ASSERT_TRUE(store.dbMain.isOpen());
    EXPECT_EQ(test::Marker(store.dbMain), "current");
    EXPECT_EQ(store.sOpenPassword, "new key");
    EXPECT_EQ(test::FolderNames(dir.path()), (std::vector<std::string>{"VDb.mdb", kBackupName}));
}

INSTANTIATE_TEST_SUITE_P(Copy, DiskFullCopy, ::testing::ValuesIn(kFullDiskCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace disk_full_copy
}  // namespace
}  // namespace veltrano
