#include "store/maintenance/Restore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <string_view>
#include <system_error>
#include <vector>

#include "store/DataStore.h"
#include "store/db/DatabaseFile.h"
#include "store/db/Db.h"
#include "store/db/FileError.h"
#include "store/maintenance/Backup.h"

namespace veltrano {

namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kSmallestPage = 512;

fs::path KeptPath(const fs::path& folder) {
    return folder / kKeptDatabaseFileName;
}

// The backup is not to blame when the disk or the user's quota has no room left for its copy or
// for the copy re-keyed with the logon password.
Error BackupFileError(int number = 0) {
    if (IsDiskFull(number)) return {number, kBackupDiskFull};
    return {number, kBackupFileError};
}

bool HeldByRestore(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

// The local date and time of the file's last change.
DateTime LastChange(const fs::path& file) {
    struct stat st {};
    std::time_t t = ::stat(file.c_str(), &st) == 0 ? st.st_mtime : std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return {{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday}, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// A sound database of this program, of a version it reads, holding nothing its schema does not
// make, opened with the first of `passwords` that opens it; that password is returned. Every
// failure is kBackupFileError.
Result<std::string> OpenSoundBackup(const fs::path& file, const std::vector<std::string>& passwords) {
    for (const std::string& password : passwords) {
        auto db = Db::open(file.string(), password, OpenMode::ReadOnly);
        if (!db) {
            if (db.error().number == DbError::kNotValidPassword) continue;
            return BackupFileError(db.error().number);
        }
        if (!CheckReplacingDatabase(*db, file)) return BackupFileError();
        return password;
    }
    return BackupFileError(DbError::kNotValidPassword);
}

// Gives the checked copy, which opens with `from`, the password `to` before it takes the
// database's name: it is exported, keyed with `to`, under a second hidden name that then replaces
// it. On failure the second name is gone and the copy is as it was.
Status RekeyCopy(const fs::path& copy, const std::string& from, const std::string& to, FileOps& ops) {
    const fs::path rekeyed = BuildingPath(copy);
    (void)ops.removeWithJournal(rekeyed);
    VELTRANO_TRY(ops.createEmpty(rekeyed));
    Status keyed;
    {
        auto db = Db::open(copy.string(), from, OpenMode::ReadWrite);
        keyed = db ? WriteKeyedCopy(*db, rekeyed, from, to) : Status(db.error());
    }
    // The journal the engine kept beside either file must not outlive it.
    (void)ops.removeIfPresent(JournalOf(copy));
    if (keyed) keyed = ops.syncFile(rekeyed);
    if (keyed) keyed = ops.rename(rekeyed, copy, /*replace=*/true);
    if (keyed) {
        (void)ops.removeIfPresent(JournalOf(rekeyed));
    } else {
        (void)ops.removeWithJournal(rekeyed);
    }
    return keyed;
}

// A VDb.tmp that no restore holds: the database back under its name when that is missing,
// else a dated backup (it was the database before a restore that did not finish its clean-up).
Status SetAsideKeptDatabase(const fs::path& folder, FileOps& ops) {
    const fs::path kept = KeptPath(folder);
    const fs::path live = folder / kDatabaseFileName;
    if (!Exists(live)) {
        VELTRANO_TRY(ops.rename(kept, live, /*replace=*/false));
        return ops.syncFolder(folder);
    }
    std::error_code ec;
    if (fs::equivalent(kept, live, ec)) {
        // Only a second name of the database: as a backup it would change with the database.
        VELTRANO_TRY(ops.remove(kept));
        return ops.syncFolder(folder);
    }
    auto placed = RenameToFreeName(kept, folder / BackupFileName(LastChange(kept)), ops);
    if (!placed) return placed.error();
    VELTRANO_TRY(ops.makePrivate(*placed));
    return ops.syncFolder(folder);
}

// The most names tried for one kept database: far more than starts in one second.
constexpr int kMaxKeptNameTries = 1000;

bool IsWholePages(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    return !ec && size > 0 && size % kSmallestPage == 0;
}

bool IsPartialBackupName(std::string_view name) {
    const std::string prefix = std::string(".") + kBackupPrefix;
    const std::string_view extension = kBackupExtension;
    return name.size() >= prefix.size() + extension.size() && name.substr(0, prefix.size()) == prefix &&
           name.substr(name.size() - extension.size()) == extension;
}

// A copy this program writes beside the database and renames once it is complete: a backup's, a
// restore's (and its re-keyed second copy), and the database re-keyed by a change of password.
bool IsCopyName(std::string_view name) {
    return IsPartialBackupName(name) || name == kRestoreCopyFileName ||
           name == BuildingPath(kRestoreCopyFileName).string() || name == BuildingPath(kDatabaseFileName).string();
}

// A copy left partial, or a side file of one (also when the copy itself is already gone): a copy
// stopped midway leaves its journal beside it, which goes with the copy.
bool IsPartialCopyName(std::string_view name) {
    if (IsCopyName(name)) return true;
    for (std::string_view suffix : kSideFileSuffixes) {
        if (name.size() <= suffix.size() || name.substr(name.size() - suffix.size()) != suffix) continue;
        if (IsCopyName(name.substr(0, name.size() - suffix.size()))) return true;
    }
    return false;
}

// A start stopped between keeping the database under a name of its own and the copy taking its
// place leaves that name on the database itself: no backup, since it changes with the database.
bool IsSecondNameOfDatabase(std::string_view name, const fs::path& file, const fs::path& live) {
    if (name.rfind(kBackupPrefix, 0) != 0 || name.find(kReplacedDatabaseSuffix) == std::string_view::npos) return false;
    std::error_code ec;
    return fs::equivalent(file, live, ec);
}

}  // namespace

KeptFileHold::KeptFileHold(const fs::path& file) : m_fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (m_fd >= 0) (void)::flock(m_fd, LOCK_EX | LOCK_NB);
}

void KeptFileHold::release() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

Status CheckBackupFile(DataStore& store, const fs::path& backup, const StoreOpening& opening) {
    const int n = opening.openBackupWithPasswords(backup.string());
    // The engine cannot tell a wrong key from a file that is no database; an encrypted database
    // is always a whole number of pages, of 512 bytes at the least.
    if (n == DbError::kNotValidPassword && IsWholePages(backup)) return Error{n, kBackupPasswordUnknown};
    if (n != 0) return BackupFileError(n);
    auto sound = OpenSoundBackup(backup, {store.sPriorPassword, store.sLogonPassword});
    if (!sound) return sound.error();
    return Ok();
}

Status RestoreBackup(DataStore& store, const fs::path& backup, const StoreOpening& opening, FileOps& ops) {
    const fs::path folder = store.folder;
    const fs::path live = DatabasePath(store);
    const fs::path kept = KeptPath(folder);
    const fs::path copy = folder / kRestoreCopyFileName;
    const std::vector<std::string> passwords{store.sPriorPassword, store.sLogonPassword};
    const std::string oldPassword = store.sOpenPassword;

    // Opens the old database again; its own error when it cannot be opened.
    auto reopen = [&](const Error& why) -> Status {
        store.sPriorPassword = oldPassword;
        if (Status opened = opening.openDataStore(); !opened) return opened.error();
        return why;
    };

    // The copy, beside the database, is checked as the backup was: the file copied is the one used.
    (void)ops.removeIfPresent(copy);
    if (Status copied = ops.copy(backup, copy); !copied) return BackupFileError(copied.error().number);
    auto opensWith = OpenSoundBackup(copy, passwords);
    if (!opensWith) {
        (void)ops.removeIfPresent(copy);
        return opensWith.error();
    }
    // A backup under an older password takes the logon password while it is still the hidden copy,
    // so that the file named VDb.mdb opens with the logon password at every moment.
    if (*opensWith != store.sLogonPassword) {
        Status keyed = RekeyCopy(copy, *opensWith, store.sLogonPassword, ops);
        if (keyed) {
            auto rekeyed = OpenSoundBackup(copy, {store.sLogonPassword});
            if (!rekeyed) keyed = rekeyed.error();
        }
        if (!keyed) {
            (void)ops.removeIfPresent(copy);
            return BackupFileError(keyed.error().number);
        }
    }

    store.dbMain.close();
    auto dropCopy = [&](const Error& why) {
        (void)ops.removeIfPresent(copy);
        return reopen(why);
    };
    if (Exists(kept)) {
        if (Status setAside = SetAsideKeptDatabase(folder, ops); !setAside) {
            return dropCopy(BackupFileError(setAside.error().number));
        }
    }
    // The database keeps a second name; where the file system has no links it is copied.
    Status keptOk = ops.link(live, kept);
    if (!keptOk && keptOk.error().number != EEXIST) keptOk = ops.copy(live, kept);
    if (!keptOk) return dropCopy(BackupFileError(keptOk.error().number));
    KeptFileHold hold(kept);
    auto dropKept = [&](const Error& why) {
        hold.release();
        (void)ops.removeIfPresent(kept);
        return dropCopy(why);
    };
    if (Status synced = ops.syncFolder(folder); !synced) return dropKept(BackupFileError(synced.error().number));

    if (Status placed = ops.rename(copy, live, /*replace=*/true); !placed) {
        return dropKept(BackupFileError(placed.error().number));
    }
    auto rollBack = [&](const Error& why) -> Status {
        store.dbMain.close();
        hold.release();
        if (Status back = ops.rename(kept, live, /*replace=*/true); !back) {
            // The restored file stays in place and VDb.tmp is kept as a backup at the next open;
            // the database must not be opened as if it were the old one.
            return back.error();
        }
        (void)ops.syncFolder(folder);
        return reopen(why);
    };
    if (Status synced = ops.syncFolder(folder); !synced) return rollBack(BackupFileError(synced.error().number));
    store.sPriorPassword = store.sLogonPassword;
    if (Status opened = opening.openDataStore(); !opened) return rollBack(BackupFileError(opened.error().number));

    hold.release();
    // A VDb.tmp that cannot be deleted is kept as a dated backup at the next open.
    if (Status removed = ops.remove(kept); removed) (void)ops.syncFolder(folder);
    return Ok();
}

Status PutBackKeptDatabase(const fs::path& folder, FileOps& ops) {
    const fs::path kept = KeptPath(folder);
    if (Exists(folder / kDatabaseFileName) || !Exists(kept) || HeldByRestore(kept)) return Ok();
    return SetAsideKeptDatabase(folder, ops);
}

Result<fs::path> KeepReplacedDatabase(const fs::path& live, FileOps& ops) {
    const fs::path folder = live.parent_path();
    const std::string dated = BackupFileName(LastChange(live));
    const std::string stem = fs::path(dated).stem().string() + kReplacedDatabaseSuffix;
    const std::string extension = fs::path(dated).extension().string();
    fs::path kept;
    for (int n = 1; n <= kMaxKeptNameTries && kept.empty(); ++n) {
        const fs::path name = folder / (n == 1 ? stem + extension : stem + "_" + std::to_string(n) + extension);
        if (Exists(name)) {
            // A start stopped before its rename already gave the database this name.
            std::error_code ec;
            if (fs::equivalent(name, live, ec)) kept = name;
            continue;
        }
        // A second name costs no room; where the file system has no links the file is copied.
        Status placed = ops.link(live, name);
        if (!placed && placed.error().number != EEXIST) placed = ops.copy(live, name);
        if (placed) {
            kept = name;
        } else if (placed.error().number != EEXIST) {
            return placed.error();
        }
    }
    if (kept.empty()) {
        return FileError("Could not find a free name to keep '" + live.string() + "'",
                         std::make_error_code(std::errc::file_exists));
    }
    Status synced = ops.syncFolder(folder);
    if (synced) return kept;
    // Until `live` takes another file, the kept name is only a second name of it.
    (void)ops.remove(kept);
    return synced.error();
}

Status HandleRestoreLeftovers(const fs::path& folder, FileOps& ops) {
    const fs::path live = folder / kDatabaseFileName;
    std::vector<fs::path> partial;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (IsPartialCopyName(name) || IsSecondNameOfDatabase(name, it->path(), live)) partial.push_back(it->path());
    }
    for (const fs::path& file : partial) VELTRANO_TRY(ops.removeIfPresent(file));
    const fs::path kept = KeptPath(folder);
    if (!Exists(kept) || HeldByRestore(kept)) return Ok();
    return SetAsideKeptDatabase(folder, ops);
}

}  // namespace veltrano
