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

#include "ReopenRoads.h"
#include "store/DataStore.h"
#include "store/OpenDataStore.h"
#include "store/db/FolderLock.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {
namespace folder_hold {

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

struct HoldCase {
    LockFileFate fate;
    test::Reopen reopen;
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

std::vector<HoldCase> AllCases() {
    std::vector<HoldCase> cases;
    for (const LockFileFate& fate : kFates)
        for (const test::Reopen& reopen : test::kReopens) cases.push_back({fate, reopen});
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

}  // namespace folder_hold
}  // namespace
}  // namespace veltrano
