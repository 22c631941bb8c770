#include "store/maintenance/Restore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <string_view>
#include <system_error>
#include <vector>

#include "store/DataStore.h"
#include "store/db/DatabaseFile.h"
#include "store/db/Db.h"
#include "store/db/Schema.h"
#include "store/maintenance/Backup.h"

namespace veltrano {

namespace fs = std::filesystem;

namespace {

// The hidden name a backup is copied under beside the database before it takes its place.
constexpr char kRestoreCopyFileName[] = ".VDb.mdb.restore";
// A file without a version row is of the first version.
constexpr double kVersionWithoutRow = 210;
constexpr std::uintmax_t kSmallestPage = 512;

fs::path KeptPath(const fs::path& folder) {
    return folder / kKeptDatabaseFileName;
}

bool Exists(const fs::path& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

void RemoveIfPresent(const fs::path& file, FileOps& ops) {
    if (Exists(file)) (void)ops.remove(file);
}

Error BackupFileError(int number = 0) {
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

// A sound database of this program, of a version it reads, opened with the first of `passwords`
// that opens it. Every failure is kBackupFileError.
Status CheckSoundDatabase(const fs::path& file, const std::vector<std::string>& passwords) {
    for (const std::string& password : passwords) {
        auto db = Db::open(file.string(), password, OpenMode::ReadOnly);
        if (!db) {
            if (db.error().number == DbError::kNotValidPassword) continue;
            return BackupFileError(db.error().number);
        }
        {
            auto check = db->prepare("PRAGMA quick_check(1)");
            auto r = check.step();
            if (!r || *r != Step::Row || check.text(0) != "ok") return BackupFileError();
        }
        auto settings =
            QueryInt(*db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'GeneralData'");
        if (!settings || !*settings || **settings == 0) return BackupFileError();
        auto st = db->prepare(
            "SELECT NumericData FROM GeneralData WHERE LocationID = ?1 AND ItemID = ?1 ORDER BY rowid LIMIT 1");
        st.bind(1, 0);
        auto r = st.step();
        if (!r) return BackupFileError();
        const double version = *r == Step::Row ? st.dbl(0) : kVersionWithoutRow;
        if (!(version <= kCurrentSchemaVersion)) return BackupFileError();
        return Ok();
    }
    return BackupFileError(DbError::kNotValidPassword);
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

// The files SQLite keeps beside a database it writes. A copy stopped midway leaves its journal (and,
// had it been opened in WAL mode, its -wal and -shm files) beside it; they go with the copy.
constexpr std::string_view kSideFileSuffixes[] = {"-journal", "-wal", "-shm"};

// A hidden partial copy, or a side file of one (also when the copy itself is already gone).
bool IsPartialCopyName(std::string_view name) {
    if (IsPartialBackupName(name) || name == kRestoreCopyFileName) return true;
    for (std::string_view suffix : kSideFileSuffixes) {
        if (name.size() <= suffix.size() || name.substr(name.size() - suffix.size()) != suffix) continue;
        const std::string_view copy = name.substr(0, name.size() - suffix.size());
        if (IsPartialBackupName(copy) || copy == kRestoreCopyFileName) return true;
    }
    return false;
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
    return CheckSoundDatabase(backup, {store.sPriorPassword, store.sLogonPassword});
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
    RemoveIfPresent(copy, ops);
    if (Status copied = ops.copy(backup, copy); !copied) return BackupFileError(copied.error().number);
    if (Status sound = CheckSoundDatabase(copy, passwords); !sound) {
        RemoveIfPresent(copy, ops);
        return sound;
    }

    store.dbMain.close();
    auto dropCopy = [&](const Error& why) {
        RemoveIfPresent(copy, ops);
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
        RemoveIfPresent(kept, ops);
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
    if (Status opened = opening.openDataStore(); !opened) return rollBack(BackupFileError(opened.error().number));

    hold.release();
    // A VDb.tmp that cannot be deleted is kept as a dated backup at the next open.
    if (Status removed = ops.remove(kept); removed) (void)ops.syncFolder(folder);
    return Ok();
}

Status HandleRestoreLeftovers(const fs::path& folder, FileOps& ops) {
    std::vector<fs::path> partial{folder / kRestoreCopyFileName};
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name != kRestoreCopyFileName && IsPartialCopyName(name)) partial.push_back(it->path());
    }
    for (const fs::path& file : partial) {
        if (Exists(file)) VELTRANO_TRY(ops.remove(file));
    }
    const fs::path kept = KeptPath(folder);
    if (!Exists(kept) || HeldByRestore(kept)) return Ok();
    return SetAsideKeptDatabase(folder, ops);
}

}  // namespace veltrano
