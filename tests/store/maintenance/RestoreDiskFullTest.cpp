// A restore refused for want of room says that the disk is full: the backup is not to blame.

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

#include "BackupTestSupport.h"
#include "store/maintenance/Backup.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

// Fails the first step of one kind with the system's error `number`, as a full disk or a spent
// quota fails a write.
class OutOfRoomOps final : public FileOps {
public:
    OutOfRoomOps(FileStep step, int number) : m_step(step), m_number(number) {}

protected:
    // Called before each file step; only the first step of the chosen kind fails, so any later
    // step of that kind goes through.
    Status before(FileStep step, const fs::path& file) override {
        if (step != m_step || m_failed) return Ok();
        m_failed = true;
        return FileError("Could not write '" + file.string() + "'", std::error_code(m_number, std::generic_category()));
    }

private:
    FileStep m_step;
    int m_number;
    // Set when the failure is given, so the refusal happens once per restore.
    bool m_failed = false;
};

struct OutOfRoomCase {
    const char* name;
    FileStep step;
    int number;
    const char* text;
};

// Lets gtest show a case by its name in failure output instead of its raw bytes.
void PrintTo(const OutOfRoomCase& c, std::ostream* os) {
    *os << c.name;
}

// ENOSPC and EDQUOT, at either the copy or the rename, must both read as a full disk; EIO checks
// that other write errors keep the general file-error text.
const OutOfRoomCase kOutOfRoomCases[] = {
    {"CopyOnAFullDisk", FileStep::Copy, ENOSPC, kBackupDiskFull},
    {"CopyOverTheQuota", FileStep::Copy, EDQUOT, kBackupDiskFull},
    {"RenameOnAFullDisk", FileStep::Rename, ENOSPC, kBackupDiskFull},
    {"RenameOverTheQuota", FileStep::Rename, EDQUOT, kBackupDiskFull},
    {"CopyThatFailsOtherwise", FileStep::Copy, EIO, kBackupFileError},
};

class RestoreOutOfRoom : public ::testing::TestWithParam<OutOfRoomCase> {};

TEST_P(RestoreOutOfRoom, SaysTheDiskIsFullAndKeepsTheDatabaseOpen) {
    const OutOfRoomCase& c = GetParam();
    test::TempDir dir;
    DataStore store;
    store.folder = dir.path();
    ASSERT_TRUE(OpenDataStore(store));
    test::SetMarker(store.dbMain, "backup");
    auto backup = TakeBackup(store.dbMain, dir.path() / "Veltrano_DB_20240301_140509.MDB");
    ASSERT_TRUE(backup) << backup.error().text;
    test::SetMarker(store.dbMain, "current");

    const StoreOpening opening = test::OpeningOf(store);
    // The backup is checked first, as the program does, so the refusal can only come from the
    // injected step.
    ASSERT_TRUE(CheckBackupFile(store, *backup, opening));
    OutOfRoomOps ops(c.step, c.number);
    Status restored = RestoreBackup(store, *backup, opening, ops);
    ASSERT_FALSE(restored);
    EXPECT_EQ(restored.error().text, c.text);
    ASSERT_TRUE(store.dbMain.isOpen());
    EXPECT_EQ(test::Marker(store.dbMain), "current");
    // Only the live database and the backup remain, so no partial or hidden copy from the failed
    // step is left behind.
    EXPECT_EQ(test::FolderNames(dir.path()), (std::vector<std::string>{"VDb.mdb", "Veltrano_DB_20240301_140509.MDB"}));
}

// Names each instance after its case, e.g. Restore/RestoreOutOfRoom.CopyOnAFullDisk/0 becomes
// …/CopyOnAFullDisk.
INSTANTIATE_TEST_SUITE_P(Restore, RestoreOutOfRoom, ::testing::ValuesIn(kOutOfRoomCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veltrano
