#pragma once
// One program per data folder: a lock on the folder itself, taken before the program touches
// anything in the folder and held until the program ends, across every close and reopen of the
// database. The lock is the system's (flock) on the open folder, so the kernel drops it with the
// process: a program that was killed never keeps the next start out; and no user can remove the
// folder while the program's database lies in it, so nothing takes the lock away from a running
// program.

#include <filesystem>

#include "common/Result.h"

namespace veltrano {

// The lock file's name in the data folder, locked too under the folder's lock: the lock a program
// built before the folder itself was locked looks for. It is neither a backup's name nor one of the
// partial copies that the clean-up at start removes, and it stays in the folder after the program
// ends; a lock file removed or replaced under a running program leaves the folder held.
inline constexpr char kFolderLockFileName[] = "VDb.lock";

class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock() { release(); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;

    // Takes the lock on the folder `folder`, then on its lock file (created empty when missing;
    // nothing is made before the folder's lock is held). Another holder of either, in this process
    // or another, gives DbError::kLocked; a folder or file that cannot be opened gives the
    // system's error. Never waits.
    static Result<FolderLock> take(const std::filesystem::path& folder);

    // True while this object holds the lock on the folder named `folder` now.
    bool holds(const std::filesystem::path& folder) const;

    // Lets the lock go (the files stay).
    void release();

private:
    int m_folderFd = -1;
    int m_fileFd = -1;
};

}  // namespace veltrano
