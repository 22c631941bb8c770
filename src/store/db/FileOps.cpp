#include "store/db/FileOps.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <system_error>

namespace veltrano {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kPrivateMode = 0600;

// A part file's name: "." + the first kPartStem bytes of the file's name + "." + six letters or
// digits (mkostemps) + kPartSuffix, never longer than a name the folder takes (255 bytes).
constexpr std::size_t kPartStem = 200;
constexpr std::string_view kPartSuffix = ".veltrano-part";
constexpr std::size_t kPartRandom = 6;

bool LetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The mask NarrowFileMask replaced; -1 while the process's mask is still the user's.
std::atomic<int> g_userMask{-1};
std::mutex g_maskChange;

// The process's file-creation mask, read without changing it where the system tells it.
mode_t ProcessFileMask() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    const std::lock_guard<std::mutex> lock(g_maskChange);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    bool ok() const { return m_fd >= 0; }
    // Closes now and reports a failed close (a write the system could not finish).
    bool close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// A new file, mode 0600 whatever the process's file-creation mask.
int CreateExclusive(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateMode);
    if (fd >= 0 && ::fchmod(fd, kPrivateMode) != 0) {
        const int saved = errno;
        ::close(fd);
        ::unlink(file.c_str());
        errno = saved;
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {  // no progress and no error: never loop on it
            errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

Status SyncPath(const fs::path& path, int flags, const std::string& what) {
    Fd fd(::open(path.c_str(), flags | O_CLOEXEC));
    if (!fd.ok() || ::fsync(fd.get()) != 0) return FileError(what, LastError());
    return Ok();
}

}  // namespace

bool Exists(const fs::path& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

fs::path JournalOf(const fs::path& file) {
    fs::path journal = file;
    journal += "-journal";
    return journal;
}

Status FileOps::before(FileStep, const fs::path&) {
    return Ok();
}

Status FileOps::createEmpty(const fs::path& file) {
    VELTRANO_TRY(before(FileStep::CreateEmpty, file));
    Fd fd(CreateExclusive(file));
    if (!fd.ok()) return FileError("Could not create '" + file.string() + "'", LastError());
    if (!fd.close()) return FileError("Could not create '" + file.string() + "'", LastError());
    return Ok();
}

Status FileOps::copy(const fs::path& from, const fs::path& to) {
    VELTRANO_TRY(before(FileStep::Copy, to));
    const std::string what = "Could not copy '" + from.string() + "' to '" + to.string() + "'";
    Fd in(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    if (!in.ok()) return FileError(what, LastError());
    Fd out(CreateExclusive(to));
    if (!out.ok()) return FileError(what, LastError());
    auto fail = [&](std::error_code ec) {
        out.close();
        ::unlink(to.c_str());
        return FileError(what, ec);
    };
    std::array<char, 1 << 16> buffer{};
    for (;;) {
        const ssize_t n = ::read(in.get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(LastError());
        if (n == 0) break;
        if (!WriteAll(out.get(), buffer.data(), static_cast<std::size_t>(n))) return fail(LastError());
    }
    if (::fsync(out.get()) != 0) return fail(LastError());
    if (!out.close()) {
        const std::error_code ec = LastError();
        ::unlink(to.c_str());
        return FileError(what, ec);
    }
    return Ok();
}

Status FileOps::syncFile(const fs::path& file) {
    VELTRANO_TRY(before(FileStep::SyncFile, file));
    return SyncPath(file, O_RDONLY, "Could not write '" + file.string() + "' to disk");
}

Status FileOps::link(const fs::path& existing, const fs::path& name) {
    VELTRANO_TRY(before(FileStep::Link, name));
    if (::link(existing.c_str(), name.c_str()) != 0) {
        return FileError("Could not link '" + existing.string() + "' as '" + name.string() + "'", LastError());
    }
    return Ok();
}

Status FileOps::rename(const fs::path& from, const fs::path& to, bool replace) {
    VELTRANO_TRY(before(FileStep::Rename, to));
    const std::string what = "Could not rename '" + from.string() + "' to '" + to.string() + "'";
    if (replace) {
        if (::rename(from.c_str(), to.c_str()) != 0) return FileError(what, LastError());
        return Ok();
    }
    // An atomic rename that refuses to overwrite, so that a file that appeared meanwhile is kept.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return Ok();
    if (errno != EINVAL && errno != ENOSYS) return FileError(what, LastError());
    // A file system without that rename: check first, then rename.
    if (Exists(to)) return FileError(what, std::make_error_code(std::errc::file_exists));
    if (::rename(from.c_str(), to.c_str()) != 0) return FileError(what, LastError());
    return Ok();
}

Status FileOps::syncFolder(const fs::path& folder) {
    VELTRANO_TRY(before(FileStep::SyncFolder, folder));
    return SyncPath(folder, O_RDONLY | O_DIRECTORY, "Could not write the folder '" + folder.string() + "' to disk");
}

Status FileOps::remove(const fs::path& file) {
    VELTRANO_TRY(before(FileStep::Remove, file));
    if (::unlink(file.c_str()) != 0) return FileError("Could not delete '" + file.string() + "'", LastError());
    return Ok();
}

Status FileOps::removeIfPresent(const fs::path& file) {
    if (!Exists(file)) return Ok();
    return remove(file);
}

Status FileOps::removeWithJournal(const fs::path& file) {
    VELTRANO_TRY(removeIfPresent(file));
    return removeIfPresent(JournalOf(file));
}

Status FileOps::makePrivate(const fs::path& file) {
    VELTRANO_TRY(before(FileStep::MakePrivate, file));
    if (::chmod(file.c_str(), kPrivateMode) != 0) {
        return FileError("Could not change the mode of '" + file.string() + "'", LastError());
    }
    return Ok();
}

Status FileOps::writeWhole(const fs::path& file, std::string_view bytes, bool replace, WrittenFileMode mode) {
    const fs::path folder = file.parent_path();
    (void)removePartFiles(folder, file.filename().string());

    // The mode is settled before anything is written, from the file this write may replace.
    mode_t kept = kPrivateMode;
    if (mode == WrittenFileMode::UserMask) {
        struct stat earlier {};
        kept = replace && ::stat(file.c_str(), &earlier) == 0 && S_ISREG(earlier.st_mode) ? (earlier.st_mode & 0777)
                                                                                          : (0666 & ~UserFileMask());
    }

    std::string hidden =
        (folder / ("." + file.filename().string().substr(0, kPartStem) + ".XXXXXX" + std::string(kPartSuffix)))
            .string();
    Fd fd(::mkostemps(hidden.data(), static_cast<int>(kPartSuffix.size()), O_CLOEXEC));  // mode 0600
    if (!fd.ok()) return WriteFailure(file, errno);
    const auto fail = [&](int number) {
        if (fd.ok()) fd.close();
        ::unlink(hidden.c_str());
        return WriteFailure(file, number);
    };
    const auto failStep = [&](const Status& step) { return fail(step.error().number); };
    if (Status step = before(FileStep::Write, hidden); !step) return failStep(step);
    if (!WriteAll(fd.get(), bytes.data(), bytes.size())) return fail(errno);
    if (::fchmod(fd.get(), kept) != 0) return fail(errno);
    if (Status step = before(FileStep::SyncFile, hidden); !step) return failStep(step);
    if (::fsync(fd.get()) != 0) return fail(errno);
    // A file system that took fewer bytes than it was given without saying so is caught here.
    struct stat written {};
    if (::fstat(fd.get(), &written) != 0) return fail(errno);
    if (static_cast<std::size_t>(written.st_size) != bytes.size()) return fail(EIO);
    if (!fd.close()) return fail(errno);
    if (Status named = rename(hidden, file, replace); !named) return failStep(named);
    // The file is whole under its name now; flushing the folder only makes the name last through
    // a power cut, and a failure there takes nothing back.
    (void)SyncPath(folder, O_RDONLY | O_DIRECTORY, "");
    return Ok();
}

Status FileOps::removePartFiles(const fs::path& folder, const std::string& name) {
    Status first;
    std::error_code ec;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!IsPartFileOf(it->path().filename().string(), name)) continue;
        // Only a plain file of this user's: a folder, a link or another user's file of that name
        // was not made by a write of this program.
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
        if (Status removed = remove(it->path()); !removed && first) first = removed;
    }
    return first;
}

bool IsPartFileOf(std::string_view entry, std::string_view name) {
    const std::size_t tail = 1 + kPartRandom + kPartSuffix.size();
    if (entry.size() < 1 + tail || entry.front() != '.' || !entry.ends_with(kPartSuffix)) return false;
    const std::string_view stem = entry.substr(1, entry.size() - 1 - tail);
    const std::string_view random = entry.substr(entry.size() - kPartSuffix.size() - kPartRandom, kPartRandom);
    if (entry[entry.size() - tail] != '.') return false;
    for (const char c : random)
        if (!LetterOrDigit(c)) return false;
    if (name.empty()) return !stem.empty() && stem.size() <= kPartStem;
    return stem == name.substr(0, kPartStem);
}

mode_t UserFileMask() {
    const int kept = g_userMask.load();
    return kept >= 0 ? static_cast<mode_t>(kept) : ProcessFileMask();
}

void NarrowFileMask(mode_t mask) {
    const std::lock_guard<std::mutex> lock(g_maskChange);
    const mode_t replaced = ::umask(mask);
    // Narrowed again: the mask replaced is the program's own, not the user's.
    if (replaced == mask && g_userMask.load() >= 0) return;
    g_userMask.store(static_cast<int>(replaced));
}

FileOps& SystemFileOps() {
    static FileOps ops;
    return ops;
}

std::string FileStepName(FileStep step) {
    switch (step) {
        case FileStep::CreateEmpty: return "create";
        case FileStep::Copy: return "copy";
        case FileStep::SyncFile: return "sync file";
        case FileStep::Link: return "link";
        case FileStep::Rename: return "rename";
        case FileStep::SyncFolder: return "sync folder";
        case FileStep::Remove: return "remove";
        case FileStep::MakePrivate: return "make private";
        case FileStep::Write: return "write";
    }
    return "?";
}

}  // namespace veltrano
