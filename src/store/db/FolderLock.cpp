#include "store/db/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "store/db/DatabaseFile.h"
#include "store/db/Db.h"

namespace veltrano {

FolderLock::FolderLock(FolderLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

Result<FolderLock> FolderLock::take(const std::filesystem::path& file) {
    // Reading is all a lock needs, so a lock file left without write permission still serves. Not
    // inherited across exec: a program started from this one (a viewer, a printer) must not keep
    // the folder after this one ends.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
        return FileError("The lock file '" + file.string() + "' cannot be opened",
                         std::error_code(errno, std::generic_category()));
    }
    FolderLock lock(fd);
    // An flock lock belongs to the open file, not to the process: a second open of the same file,
    // even in this process, is refused while the first holds it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) return Error{DbError::kLocked, "'" + file.string() + "' is held by another program."};
        return FileError("The lock file '" + file.string() + "' cannot be locked",
                         std::error_code(error, std::generic_category()));
    }
    return lock;
}

bool FolderLock::holds(const std::filesystem::path& file) const {
    if (m_fd < 0) return false;
    struct stat held {};
    struct stat named {};
    if (::fstat(m_fd, &held) != 0 || ::stat(file.c_str(), &named) != 0) return false;
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

void FolderLock::release() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

}  // namespace veltrano
