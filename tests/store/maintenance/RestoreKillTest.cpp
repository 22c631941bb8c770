// A restore killed with SIGKILL at any of its file steps must leave a complete database that the
// next open finds: the old one before the backup's copy took its name, the restored one after,
// never a new empty one.

#include <gtest/gtest.h>
#include <unistd.h>

#include "BackupTestSupport.h"
#include "store/maintenance/Backup.h"
#include "support/KilledChild.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

constexpr char kStopped = 's';
constexpr char kFinished = 'f';

int g_reportFd = -1;

[[noreturn]] void ReportAndWait(char what) {
    (void)!write(g_reportFd, &what, 1);
    test::WaitToBeKilled();
}

class RestoreKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataStore store = opened();
        test::SetMarker(store.dbMain, "backup");
        auto b = TakeBackup(store.dbMain, dir.path() / BackupFileName({{2024, 3, 1}, 14, 5, 9}));
        ASSERT_TRUE(b);
        backup = *b;
        test::SetMarker(store.dbMain, "current");
    }

    DataStore opened() {
        DataStore store;
        store.folder = dir.path();
        EXPECT_TRUE(OpenDataStore(store));
        return store;
    }

    // Runs the restore in a child that is killed before its `killAt`-th file step; returns what the
    // child reported and which steps it had reached.
    char restoreKilledAt(int killAt, FileStep& reached) {
        const test::ReportingChild child = test::ForkReportingChild([&](int reportFd) {
            g_reportFd = reportFd;
            DataStore store;
            store.folder = dir.path();
            if (!OpenDataStore(store)) _exit(2);
            test::ScriptedFileOps ops;
            ops.onStep = [killAt](int count, FileStep step) {
                if (count != killAt) return;
                const char code = static_cast<char>('0' + static_cast<int>(step));
                (void)!write(g_reportFd, &code, 1);
                ReportAndWait(kStopped);
            };
            StoreOpening opening = test::OpeningOf(store);
            if (!CheckBackupFile(store, backup, opening) || !RestoreBackup(store, backup, opening, ops)) _exit(3);
            ReportAndWait(kFinished);
        });
        char reported = 0;
        EXPECT_EQ(read(child.reportFd, &reported, 1), 1);
        if (reported != kFinished) {
            reached = static_cast<FileStep>(reported - '0');
            EXPECT_EQ(read(child.reportFd, &reported, 1), 1);
        }
        close(child.reportFd);
        test::KillAndReap(child.pid);
        return reported;
    }

    test::TempDir dir;
    fs::path backup;
};

TEST_F(RestoreKillTest, TheNextOpenFindsTheOldOrTheRestoredDatabase) {
    bool renamed = false;
    int killAt = 1;
    for (;; ++killAt) {
        FileStep step{};
        const char reported = restoreKilledAt(killAt, step);
        if (reported == kFinished) break;
        ASSERT_EQ(reported, kStopped);
        SCOPED_TRACE(std::to_string(killAt) + ": before " + FileStepName(step));

        DataStore store = opened();
        ASSERT_TRUE(store.dbMain.isOpen());
        EXPECT_EQ(test::Marker(store.dbMain), renamed ? "backup" : "current");
        // Nothing of the restore is left but, at most, the old database kept as a dated backup.
        for (const std::string& name : test::FolderNames(dir.path())) {
            EXPECT_TRUE(name == "VDb.mdb" || name.rfind("Veltrano_DB_", 0) == 0) << name;
            if (name.rfind("Veltrano_DB_", 0) == 0 && name != backup.filename()) fs::remove(dir.path() / name);
        }
        test::SetMarker(store.dbMain, "current");
        if (step == FileStep::Rename) renamed = true;
    }
    EXPECT_TRUE(renamed);
    EXPECT_GE(killAt, 5);
    DataStore store = opened();
    EXPECT_EQ(test::Marker(store.dbMain), "backup");
}

}  // namespace
}  // namespace veltrano
