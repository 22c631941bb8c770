#pragma once
// One program per data folder: a lock on a file of its own beside the database, taken before the
// program touches anything in the folder and held until the program ends, across every close and
// reopen of the database. The lock is the system's (flock) on an open file, so the kernel drops it
// with the process: a program that was killed never keeps the next start out.

#include <filesystem>

#include "common/Result.h"

namespace veltrano {

// The lock file's name in the data folder. It is neither a backup's name nor one of the partial
// copies that the clean-up at start removes, and it stays in the folder after the program ends.
inline constexpr char kFolderLockFileName[] = "VDb.lock";

class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock() { release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;

    // Takes the lock on `file`, creating it empty when missing (nothing else is written). Another
    // holder, in this process or another, gives DbError::kLocked; a file that cannot be created or
    // opened gives the system's error. Never waits.
    static Result<FolderLock> take(const std::filesystem::path& file);

    // True while this object holds the lock on the file named `file` now; a lock file that was
    // removed or replaced under a running program no longer keeps anyone out, so it does not count.
    bool holds(const std::filesystem::path& file) const;

    // Lets the lock go (the file stays).
    void release();

private:
    explicit FolderLock(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

}  // namespace veltrano
