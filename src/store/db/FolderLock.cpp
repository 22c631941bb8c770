#include "store/db/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "store/db/Db.h"
#include "store/db/FileError.h"

namespace veltrano {

namespace {

// Locks the open `fd` of `what` without waiting: Ok, kLocked when another holds it, or the
// system's error.
Status LockOpen(int fd, const std::filesystem::path& what) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Ok();
    const int error = errno;
    if (error == EWOULDBLOCK) return Error{DbError::kLocked, "'" + what.string() + "' is held by another program."};
    return FileError("'" + what.string() + "' cannot be locked", std::error_code(error, std::generic_category()));
}

}  // namespace

FolderLock::FolderLock(FolderLock&& other) noexcept
    : m_folderFd(std::exchange(other.m_folderFd, -1)), m_fileFd(std::exchange(other.m_fileFd, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        release();
        m_folderFd = std::exchange(other.m_folderFd, -1);
        m_fileFd = std::exchange(other.m_fileFd, -1);
    }
    return *this;
}

Result<FolderLock> FolderLock::take(const std::filesystem::path& folder) {
    // Reading is all a lock needs. Not inherited across exec: a program started from this one (a
    // viewer, a printer) must not keep the folder after this one ends.
    FolderLock lock;
    lock.m_folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lock.m_folderFd < 0) {
        return FileError("The data folder '" + folder.string() + "' cannot be opened",
                         std::error_code(errno, std::generic_category()));
    }
    // An flock lock belongs to the open folder, not to the process: a second open of the same
    // folder, even in this process, is refused while the first holds it.
    VELTRANO_TRY(LockOpen(lock.m_folderFd, folder));
    const std::filesystem::path file = folder / kFolderLockFileName;
    // A lock file left without write permission still serves.
    lock.m_fileFd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
    if (lock.m_fileFd < 0) {
        return FileError("The lock file '" + file.string() + "' cannot be opened",
                         std::error_code(errno, std::generic_category()));
    }
    VELTRANO_TRY(LockOpen(lock.m_fileFd, file));
    return lock;
}

bool FolderLock::holds(const std::filesystem::path& folder) const {
    if (m_folderFd < 0) return false;
    struct stat held {};
    struct stat named {};
    if (::fstat(m_folderFd, &held) != 0 || ::stat(folder.c_str(), &named) != 0) return false;
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

void FolderLock::release() {
    if (m_fileFd >= 0) ::close(m_fileFd);
    if (m_folderFd >= 0) ::close(m_folderFd);
    m_fileFd = -1;
    m_folderFd = -1;
}

}  // namespace veltrano
