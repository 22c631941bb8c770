// The data folder stays held by the running program for its whole life, whatever happens to the
// lock file in it: a second store is refused before it touches anything (it does not even make a
// lock file of its own), and the running program's reopens go on.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/NameTables.h"
#include "store/DataStore.h"
#include "store/OpenDataStore.h"
#include "store/OpenDatabase.h"
#include "store/db/FolderLock.h"
#include "store/maintenance/Backup.h"
#include "store/maintenance/DatabaseTools.h"
#include "store/maintenance/Restore.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> FilesOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) files[e.path().filename().string()] = test::FileBytes(e.path());
    return files;
}

// What a user does to the lock file while the program runs.
struct LockFileFate {
    const char* name;
    std::function<void(const fs::path& lockFile)> befall;
};

// A way the running program closes and opens its database again.
struct Reopen {
    const char* name;
    std::function<Status(DataStore& running)> road;
};

struct HoldCase {
    LockFileFate fate;
    Reopen reopen;
};

void PrintTo(const HoldCase& c, std::ostream* os) {
    *os << c.fate.name << c.reopen.name;
}

const LockFileFate kFates[] = {
    {"Removed", [](const fs::path& file) { fs::remove(file); }},
    {"Replaced",
     [](const fs::path& file) {
         fs::remove(file);
         std::ofstream(file) << "another file";
     }},
};

const Reopen kReopens[] = {
    {"PasswordChange",
     [](DataStore& s) {
         s.sLogonPassword = "new key";
         return ChangeDatabasePassword(s, s.sOpenPassword);
     }},
    {"Restore",
     [](DataStore& s) -> Status {
         auto backup = TakeBackup(s.dbMain, s.folder / BackupFileName({{2024, 3, 1}, 14, 5, 9}));
         if (!backup) return backup.error();
         StoreOpening opening{[&s](const std::string& path) { return OpenBackupWithPasswords(s, path); },
                              [&s] { return OpenDataStore(s); }};
         VELTRANO_TRY(CheckBackupFile(s, *backup, opening));
         return RestoreBackup(s, *backup, opening);
     }},
    {"NewDatabase",
     [](DataStore& s) -> Status {
         NameTables tables;
         InitTables(tables);
         FixedClock clock{DateTime{{2009, 3, 15}, 10, 30, 0}};
         ToolServices services{s, clock, tables, [] {}, [&s] { return OpenDataStore(s); }};
         ToolResult r = NewDatabase(services);
         if (!r.done) return Error{0, "New Database was not done"};
         return Ok();
     }},
};

std::vector<HoldCase> AllCases() {
    std::vector<HoldCase> cases;
    for (const LockFileFate& fate : kFates)
        for (const Reopen& reopen : kReopens) cases.push_back({fate, reopen});
    return cases;
}

class HeldWithoutItsLockFile : public ::testing::TestWithParam<HoldCase> {
protected:
    // A second program's start on the folder: refused, and the folder exactly as it was.
    void expectSecondStoreRefused() {
        const auto files = FilesOf(folder);
        DataStore second;
        second.folder = folder;
        second.sPriorPassword = second.sLogonPassword = running.sLogonPassword;
        Status opened = OpenDataStore(second);
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error().number, DbError::kLocked);
        EXPECT_EQ(opened.error().text,
                  "OPEN DATA BASE ERROR - Could not use '" + (folder / "VDb.mdb").string() + "'; file already in use.");
        EXPECT_FALSE(second.dbMain.isOpen());
        EXPECT_EQ(FilesOf(folder), files);
    }

    test::TempDir dir;
    const fs::path folder = dir.path();
    DataStore running;
};

TEST_P(HeldWithoutItsLockFile, RefusesASecondStoreAndKeepsTheRunningProgramsReopens) {
    running.folder = folder;
    running.sPriorPassword = running.sLogonPassword = "old key";
    ASSERT_TRUE(OpenDataStore(running));
    GetParam().fate.befall(folder / kFolderLockFileName);

    expectSecondStoreRefused();
    Status reopened = GetParam().reopen.road(running);
    ASSERT_TRUE(reopened) << reopened.error().text;
    ASSERT_TRUE(running.dbMain.isOpen());
    expectSecondStoreRefused();
    CloseDataStore(running);
    expectSecondStoreRefused();
}

INSTANTIATE_TEST_SUITE_P(FolderLock, HeldWithoutItsLockFile, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                             return std::string(info.param.fate.name) + info.param.reopen.name;
                         });

}  // namespace
}  // namespace veltrano
