// One program per data folder: a second store opened on a folder that a running program holds,
// even while that program has its database closed between two opens, is refused and touches
// nothing there; a program that was killed leaves no lock behind.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "ReopenRoads.h"
#include "store/DataStore.h"
#include "store/OpenDataStore.h"
#include "store/OpenDatabase.h"
#include "store/db/FolderLock.h"
#include "store/maintenance/Backup.h"
#include "support/KilledChild.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {
namespace folder_lock {

namespace fs = std::filesystem;

// A data folder with a long name that is not Latin: the refusal names it as it is.
fs::path DataFolderIn(const test::TempDir& dir) {
    fs::path folder = dir.path() / "Données de l'équipe de garde — 夜勤表 — Ночные дежурства отделения";
    fs::create_directory(folder);
    return folder;
}

std::map<std::string, std::string> FilesOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder))
        files[e.path().filename().string()] = test::FileBytes(e.path());
    return files;
}

std::string InUse(const fs::path& folder) {
    return "OPEN DATA BASE ERROR - Could not use '" + (folder / "VDb.mdb").string() + "'; file already in use.";
}

// A running program's store open with "old key" on a data folder of its own; `Case` is what the
// table of the test gives.
template <class Case>
class RunningProgram : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        running.folder = folder;
        running.sPriorPassword = running.sLogonPassword = "old key";
        ASSERT_TRUE(OpenDataStore(running));
    }

    test::TempDir dir;
    const fs::path folder = DataFolderIn(dir);
    DataStore running;
};

// What a running program has left in its folder while its database is closed midway through a
// write, each a file that the start of a program clears or moves.
struct MidWrite {
    const char* name;
    std::function<void(DataStore& running)> leave;
};

void PrintTo(const MidWrite& c, std::ostream* os) {
    *os << c.name;
}

class HeldFolder : public RunningProgram<MidWrite> {};

TEST_P(HeldFolder, ASecondStoreIsRefusedAndTouchesNothing) {
    GetParam().leave(running);
    CloseDataStore(running);
    const auto files = FilesOf(folder);

    DataStore second;
    second.folder = folder;
    second.sPriorPassword = second.sLogonPassword = "old key";
    Status opened = OpenDataStore(second);
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().number, DbError::kLocked);
    EXPECT_EQ(opened.error().text, InUse(folder));
    EXPECT_FALSE(second.dbMain.isOpen());
    EXPECT_EQ(FilesOf(folder), files);

    // The running program goes on: its reopen is not kept out by its own lock.
    if (!fs::exists(folder / "VDb.mdb")) fs::rename(folder / "VDb.tmp", folder / "VDb.mdb");
    EXPECT_TRUE(OpenDataStore(running));
    EXPECT_FALSE(OpenDataStore(second));
}

INSTANTIATE_TEST_SUITE_P(
    FolderLock, HeldFolder,
    ::testing::Values(
        // A password change between its closing of the database and the rename of its copy.
        MidWrite{"RekeyedCopyNotYetInPlace",
                 [](DataStore& s) {
                     s.sLogonPassword = "new key";
                     ASSERT_TRUE(BuildRekeyedDatabase(s));
                 }},
        // A restore that has set the database aside and not yet renamed the backup's copy.
        MidWrite{"DatabaseSetAsideByARestore",
                 [](DataStore& s) {
                     CloseDataStore(s);
                     fs::rename(s.folder / "VDb.mdb", s.folder / "VDb.tmp");
                 }},
        // Copies a backup and a restore are still writing.
        MidWrite{
            "PartialCopies",
            [](DataStore& s) {
                std::ofstream(s.folder / ".VDb.mdb.restore") << "restore copy being written";
                std::ofstream(s.folder / ".VDb.mdb.restore-journal") << "its journal";
                std::ofstream(s.folder / ("." + BackupFileName({{2024, 3, 1}, 14, 5, 9}))) << "backup being written";
            }}),
    [](const auto& info) { return std::string(info.param.name); });

// Each way the running program closes and reopens its database keeps the folder: right after it, with
// the database closed once more, a second store is still refused.
class ReopenedFolder : public RunningProgram<test::Reopen> {};

TEST_P(ReopenedFolder, StaysHeldByTheRunningProgram) {
    Status done = GetParam().road(running);
    ASSERT_TRUE(done) << done.error().text;
    ASSERT_TRUE(running.dbMain.isOpen());
    CloseDataStore(running);
    const auto files = FilesOf(folder);

    DataStore second;
    second.folder = folder;
    second.sPriorPassword = second.sLogonPassword = running.sLogonPassword;
    Status opened = OpenDataStore(second);
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().text, InUse(folder));
    EXPECT_EQ(FilesOf(folder), files);
}

INSTANTIATE_TEST_SUITE_P(FolderLock, ReopenedFolder, ::testing::ValuesIn(test::kReopens),
                         [](const auto& info) { return std::string(info.param.name); });

// The lock goes with the process that held it, whatever way it ended.
TEST(FolderLock, AKilledProgramDoesNotKeepTheNextStartOut) {
    test::TempDir dir;
    const fs::path folder = DataFolderIn(dir);
    const test::ReportingChild running = test::ForkReportingChild([&folder](int reportFd) {
        DataStore store;
        store.folder = folder;
        if (!OpenDataStore(store)) _exit(2);
        // Killed while its database is closed, as between a close and a reopen.
        CloseDataStore(store);
        (void)!write(reportFd, "s", 1);
        test::WaitToBeKilled();  // holding the folder
    });
    ASSERT_EQ(test::TakeReport(running.reportFd), 's');

    DataStore next;
    next.folder = folder;
    Status whileAlive = OpenDataStore(next);
    EXPECT_FALSE(whileAlive);
    if (!whileAlive) {
        EXPECT_EQ(whileAlive.error().text, InUse(folder));
    }

    test::KillAndReap(running.pid);
    Status afterKill = OpenDataStore(next);
    EXPECT_TRUE(afterKill) << afterKill.error().text;
    EXPECT_TRUE(next.dbMain.isOpen());
}

}  // namespace folder_lock
}  // namespace
}  // namespace veltrano
