#include "store/OpenDatabase.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "common/Questions.h"
#include "store/DataStore.h"
#include "store/db/DatabaseFile.h"
#include "store/db/Db.h"
#include "store/db/FileError.h"
#include "store/db/FileOps.h"
#include "store/db/Schema.h"
#include "store/maintenance/Restore.h"

namespace veltrano {

namespace fs = std::filesystem;

namespace {

Error OpenFailure(Error e) {
    e.text = "OPEN DATA BASE ERROR - " + e.text;
    return e;
}

// True when `file` begins with the `size` bytes at `head`.
bool BeginsWith(const fs::path& file, const void* head, std::size_t size) {
    std::ifstream in(file, std::ios::binary);
    std::string first(size, '\0');
    in.read(first.data(), static_cast<std::streamsize>(size));
    return static_cast<std::size_t>(in.gcount()) == size && std::memcmp(first.data(), head, size) == 0;
}

bool HasPlainHeader(const fs::path& file) {
    return BeginsWith(file, "SQLite format 3", 16);
}

// Gives the complete file `built` the name `target` in one step. A journal left under the target's
// name belongs to the file it replaces: it goes first, so that the engine never plays it into the
// new file. Any journal the copy kept goes after.
Status RenameOver(const fs::path& built, const fs::path& target, FileOps& ops) {
    VELTRANO_TRY(ops.removeIfPresent(JournalOf(target)));
    VELTRANO_TRY(ops.rename(built, target, /*replace=*/true));
    VELTRANO_TRY(ops.syncFolder(target.parent_path()));
    (void)ops.removeIfPresent(JournalOf(built));
    return Ok();
}

// Checks the complete copy `building` that waits beside the database (a change of password stopped
// before its rename, or a new database stopped before it took its name): it must open with
// `password` and be fit to replace the database, as a restored backup must be. Only read.
Status CheckWaitingCopy(const fs::path& building, const std::string& password) {
    auto copy = Db::open(building.string(), password, OpenMode::ReadOnly);
    if (!copy && copy.error().number == DbError::kNotValidPassword) {
        return Error{copy.error().number, "it does not open with the logon password."};
    }
    if (!copy) return copy.error();
    auto version = CheckReplacingDatabase(*copy, building);
    if (!version) return version.error();
    return Ok();
}

// The database cannot be used as it is (it did not open with `password`, or it is missing, empty
// or damaged) and a copy waits beside it. The copy takes the name only when CheckWaitingCopy
// passes; a database still there, which this program could not use, is kept under a name of its
// own first. Returns that name (empty when there was no database); on failure both files are as
// they were.
Result<fs::path> FinishRekeyedDatabase(const fs::path& path, const std::string& password, FileOps& ops) {
    const fs::path building = BuildingPath(path);
    VELTRANO_TRY(CheckWaitingCopy(building, password));
    fs::path kept;
    if (Exists(path)) {
        auto keptName = KeepReplacedDatabase(path, ops);
        if (!keptName) return keptName.error();
        kept = *keptName;
    }
    VELTRANO_TRY(RenameOver(building, path, ops));
    return kept;
}

// The first bytes of a rollback journal that holds a write not yet committed (a hot journal).
constexpr unsigned char kJournalMagic[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

bool HasHotJournal(const fs::path& file) {
    return BeginsWith(JournalOf(file), kJournalMagic, sizeof kJournalMagic);
}

bool IsEmptyFile(const fs::path& file) {
    std::error_code ec;
    return fs::file_size(file, ec) == 0 && !ec;
}

// A copy that a start stopped while it built the new database, before any of it was committed: no
// database yet, whose place a new database takes.
bool IsUnfinishedNewDatabase(const fs::path& building, const std::string& password) {
    if (IsEmptyFile(building) || HasHotJournal(building)) return true;
    auto copy = Db::open(building.string(), password, OpenMode::ReadOnly);
    if (!copy) return false;
    auto objects = QueryInt(*copy, "SELECT count(*) FROM sqlite_master");
    return objects && *objects && **objects == 0;
}

// What the user may go on from besides the dated backups, for a message about a database `path`
// that cannot be used: the copy waiting beside it (and why it was not put in its place) and the
// database a stopped restore or new database set aside.
std::string OtherCopiesNote(const fs::path& path, const std::string& copyNotUsed) {
    std::string note;
    const fs::path building = BuildingPath(path);
    if (Exists(building)) {
        note += " The complete copy '" + building.string() + "' waiting beside it was not put in its place" +
                (copyNotUsed.empty() ? std::string(".") : ": " + copyNotUsed) + " It is kept as it is.";
    }
    const fs::path setAside = path.parent_path() / kKeptDatabaseFileName;
    if (Exists(setAside)) {
        note += " The database that a stopped restore or new database set aside is kept as '" + setAside.string() + "'.";
    }
    return note;
}

// `e`, a database that cannot be used, with where the user goes on from: the dated backups and any
// other copy.
Error Unusable(Error e, const fs::path& path, const std::string& copyNotUsed) {
    const std::string advice = DatedBackupsAdvice(path.parent_path());
    if (e.text.find(advice) == std::string::npos) e.text += " " + advice;
    e.text += OtherCopiesNote(path, copyNotUsed);
    return e;
}

// The engine needs to write beside the file (its journal, the files built to replace it), so a
// folder or file it cannot write is refused before anything is read.
Status CheckWritable(const fs::path& folder, const fs::path& file) {
    if (::access(folder.c_str(), W_OK) != 0) {
        return FileError("The data folder '" + folder.string() + "' cannot be written",
                         std::error_code(errno, std::generic_category()));
    }
    std::error_code ec;
    if (fs::exists(file, ec) && ::access(file.c_str(), W_OK) != 0) {
        return FileError("The database '" + file.string() + "' cannot be written",
                         std::error_code(errno, std::generic_category()));
    }
    return Ok();
}

// What the opening found on its way, besides the database it opened.
struct OpenFindings {
    bool expectedPasswordMissing = false;  // a file expected to carry a password had none
    std::string copyNotUsed;               // why a copy waiting beside the database did not replace it
};

// Tells the user that the copy waiting beside the database `path` took its place, and where the
// file it replaced (if any) is kept.
void TellCopyPlaced(Questions* questions, const fs::path& path, const std::string& state, const fs::path& kept) {
    if (!questions) return;
    std::string text = "The database file '" + path.string() + "' " + state + ", and the complete copy '" +
                       BuildingPath(path).string() + "' that was waiting beside it took its place.";
    if (!kept.empty()) text += " The file it replaced is kept, unchanged, as '" + kept.string() + "'.";
    questions->message(text, "Veltrano");
}

// Opens with the prior password, then with the logon password. A file without a password opens
// whatever password was expected of it (`found` says so).
Result<Db> OpenWithPasswords(DataStore& store, const fs::path& path, OpenFindings& found, Questions* questions) {
    store.sOpenPassword = store.sPriorPassword;
    auto db = Db::open(path.string(), store.sOpenPassword, OpenMode::ReadWrite);
    if (db || db.error().number != DbError::kNotValidPassword) return db;
    if (Exists(BuildingPath(path))) {
        auto kept = FinishRekeyedDatabase(path, store.sLogonPassword, SystemFileOps());
        if (kept) {
            // The file has moved whatever follows: the user learns where it is now.
            TellCopyPlaced(questions, path, "could not be opened", *kept);
            store.sOpenPassword = store.sLogonPassword;
            return Db::open(path.string(), store.sOpenPassword, OpenMode::ReadWrite);
        }
        found.copyNotUsed = kept.error().text;
    }
    if (!store.sOpenPassword.empty() && HasPlainHeader(path)) {
        store.sOpenPassword.clear();
        found.expectedPasswordMissing = true;
        return Db::open(path.string(), "", OpenMode::ReadWrite);
    }
    store.sOpenPassword = store.sLogonPassword;
    return Db::open(path.string(), store.sOpenPassword, OpenMode::ReadWrite);
}

// A file that does not open with the password the logon accepted is not the user's mistake: the
// logon has checked that password. The file is damaged (its first page, where the engine finds the
// key's check and the header) or carries a password this logon does not know.
Error NotOpening(const fs::path& path, bool withPassword, const std::string& copyNotUsed) {
    return Unusable({DbError::kNotValidPassword,
                     "The database file '" + path.string() + "' does not open " +
                         (withPassword ? "with the logon password: it may be damaged, or carry another password."
                                       : "without a password: it may be damaged, or carry a password.")},
                    path, copyNotUsed);
}

// The database `path` cannot be used as it is (`unusable` says why, `state` in a few words). A
// complete copy waiting beside it takes its place when it passes the checks, and the opening starts
// again on it; else the error names the copy, the dated backups and what else was set aside.
Status OpenWaitingCopyInstead(DataStore& store, const Error& unusable, const std::string& state, Questions* questions) {
    const fs::path path = DatabasePath(store);
    if (!Exists(BuildingPath(path))) return OpenFailure(Unusable(unusable, path, ""));
    auto kept = FinishRekeyedDatabase(path, store.sLogonPassword, SystemFileOps());
    if (!kept) return OpenFailure(Unusable(unusable, path, kept.error().text));
    TellCopyPlaced(questions, path, state, *kept);
    // The copy is gone from beside the database: this opening does not come back here.
    return OpenDatabaseFile(store, questions);
}

bool HasPasswordHistory(Db& db) {
    auto st = db.prepare("SELECT count(*) FROM GeneralData WHERE LocationID = ?1");
    st.bind(1, 4);
    auto r = st.step();
    return r && *r == Step::Row && st.int64(0) > 0;
}

// True when the table `table` came in after `version`: the upgrade makes it whole.
bool IsTableAfter(std::string_view table, int version) {
    for (const SchemaAddition& a : SchemaHistory()) {
        if (!a.column && table == a.table) return version < a.version;
    }
    return false;
}

// Adds the column `a` as a new file has it and gives every existing row its value in it.
Status AddAndFill(Db& db, const SchemaAddition& a) {
    VELTRANO_TRY(AddSchemaColumn(db, a.table, a.column));
    auto fill = db.prepare(std::string("UPDATE \"") + a.table + "\" SET \"" + a.column + "\" = ?1");
    if (a.fillText) return fill.bind(1, a.fillText).run();
    return fill.bind(1, a.fillNumber).run();
}

// Brings a file from `version` to the current one along the schema's history. All steps and the
// version row commit together, the version last, so that a failing step leaves the file exactly at
// its old version.
Status UpgradeSchema(Db& db, int version) {
    Transaction tx(db);
    VELTRANO_TRY(tx.begun());
    if (version < 300) VELTRANO_TRY(db.prepare("UPDATE CallTypeData SET LTueMonHol = ?1").bind(1, 0).run());
    for (const SchemaAddition& a : SchemaHistory()) {
        if (version >= a.version) continue;
        if (!a.column) {
            VELTRANO_TRY(CreateSchemaTable(db, a.table));
        } else if (!IsTableAfter(a.table, version)) {
            VELTRANO_TRY(AddAndFill(db, a));
        }
    }
    if (version < 300) {
        VELTRANO_TRY(db.exec("UPDATE CallTypeData SET Priority = CTID"));
        // A part-time person's share of each type starts as the person's share of full time.
        VELTRANO_TRY(db.prepare("UPDATE CallType_People SET PercentPCT = "
                                "(SELECT p.FTE FROM PeopleData p WHERE p.PersonID = CallType_People.PersonID "
                                "AND p.FTE <> ?1 ORDER BY p.rowid DESC LIMIT 1) "
                                "WHERE PersonID IN (SELECT PersonID FROM PeopleData WHERE FTE <> ?1)")
                         .bind(1, 100)
                         .run());
    }
    VELTRANO_TRY(WriteSchemaVersion(db, kCurrentSchemaVersion));
    return tx.commit();
}

// Checks that the open file is a sound database of this program at a version it knows, and
// upgrades it. Returns the version it had. A file this program does not use is refused as it is,
// with where the user goes on from (`copyNotUsed`: why a copy waiting beside it was not used).
Result<int> BringToCurrentVersion(Db& db, const fs::path& path, const std::string& copyNotUsed) {
    auto version = CheckSoundDatabase(db, path);
    if (!version && IsRefusedDatabase(version.error())) return Unusable(version.error(), path, copyNotUsed);
    if (!version) return version.error();
    if (*version < kCurrentSchemaVersion) {
        if (Status s = UpgradeSchema(db, *version); !s) {
            return Error{s.error().number,
                         "The database could not be brought from version " + std::to_string(*version) + " to version " +
                             std::to_string(kCurrentSchemaVersion) + " and was left unchanged: " + s.error().text};
        }
    }
    return version;
}

}  // namespace

Status OpenDatabaseFile(DataStore& store, Questions* questions) {
    store.dbMain.close();
    const fs::path path = DatabasePath(store);
    if (Status w = CheckWritable(store.folder, path); !w) return OpenFailure(w.error());

    if (!Exists(path)) {
        // A complete copy waiting under the building name is never lost to a new database.
        const fs::path building = BuildingPath(path);
        if (Exists(building) && !IsUnfinishedNewDatabase(building, store.sLogonPassword)) {
            return OpenWaitingCopyInstead(store, {DbError::kFileNotFound, "The database file '" + path.string() + "' is missing."},
                                          "is missing", questions);
        }
        if (Status created = CreateNewDatabase(store); !created) return OpenFailure(created.error());
        return Ok();
    }
    // The engine would take an empty file for an empty database and write into it.
    if (IsEmptyFile(path)) {
        return OpenWaitingCopyInstead(
            store, {0, "The file '" + path.string() + "' is empty: it is not a Veltrano database."}, "is empty",
            questions);
    }
    OpenFindings found;
    auto db = OpenWithPasswords(store, path, found, questions);
    if (!db) {
        if (db.error().number == DbError::kNotValidPassword) {
            return OpenFailure(NotOpening(path, !store.sLogonPassword.empty(), found.copyNotUsed));
        }
        if (IsDamaged(db.error())) {
            return OpenWaitingCopyInstead(store, DamagedFileError(db.error().number, path), "is damaged", questions);
        }
        return OpenFailure(db.error());
    }
    store.dbMain = std::move(*db);

    auto version = BringToCurrentVersion(store.dbMain, path, found.copyNotUsed);
    if (!version) {
        store.dbMain.close();
        if (IsDamaged(version.error())) return OpenWaitingCopyInstead(store, version.error(), "is damaged", questions);
        return OpenFailure(version.error());
    }
    if (store.sOpenPassword != store.sLogonPassword) {
        const bool hadHistory = HasPasswordHistory(store.dbMain);
        if (Status changed = ChangeDatabasePassword(store, store.sOpenPassword); !changed) {
            store.dbMain.close();
            return changed;
        }
        store.sPriorPassword = store.sLogonPassword;
        // An old file's first password is given without a word; any other file that was expected
        // to carry a password and had none is worth telling about.
        const bool firstPassword = *version < 300 && !hadHistory;
        if (found.expectedPasswordMissing && !firstPassword && questions) {
            questions->message("Database password changed from none to the logon password.", "Veltrano");
        }
    }
    return Ok();
}

void CloseDataStore(DataStore& store) {
    store.dbMain.close();
}

Status ChangeDatabasePassword(DataStore& store, const std::string& sOldPassword) {
    const std::string newPassword = store.sLogonPassword;
    Status s;
    if (!store.dbMain.isOpen()) {
        s = Error{0, "The database is not open."};
    } else if (sOldPassword != store.sOpenPassword) {
        s = Error{DbError::kNotValidPassword, "Not a valid password."};
    } else if (sOldPassword == newPassword) {
        return Ok();
    } else {
        s = BuildRekeyedDatabase(store);
        if (s) s = PutRekeyedDatabaseInPlace(store);
        if (!s) (void)SystemFileOps().removeWithJournal(BuildingPath(DatabasePath(store)));
    }
    if (!s) return Error{s.error().number, "Open database error " + s.error().text};
    return Ok();
}

Status BuildRekeyedDatabase(DataStore& store, FileOps& ops) {
    if (!store.dbMain.isOpen()) return Error{0, "The database is not open."};
    const fs::path target = DatabasePath(store);
    const fs::path building = BuildingPath(target);
    // A copy a stopped change left: only this program writes that name, and it holds the database.
    VELTRANO_TRY(ops.removeWithJournal(building));
    // An attached file is opened with the main file's flags, which do not create: it starts empty,
    // and private from its first byte.
    Status built = ops.createEmpty(building);
    if (built) built = WriteKeyedCopy(store.dbMain, building, store.sOpenPassword, store.sLogonPassword);
    // The engine leaves the copy's pages to the system's write-back.
    if (built) built = ops.syncFile(building);
    if (built) built = ops.syncFolder(store.folder);
    if (built) return Ok();
    (void)ops.removeWithJournal(building);
    if (IsDiskFull(built.error().number)) return Error{built.error().number, kPasswordCopyDiskFull};
    return built;
}

Status PutRekeyedDatabaseInPlace(DataStore& store, FileOps& ops) {
    const fs::path target = DatabasePath(store);
    const std::string oldPassword = store.sOpenPassword;
    store.dbMain.close();
    Status placed = RenameOver(BuildingPath(target), target, ops);
    // The name may have moved even when flushing the folder failed: the key tells which file it names.
    auto reopened = Db::open(target.string(), store.sLogonPassword, OpenMode::ReadWrite);
    if (reopened) {
        store.dbMain = std::move(*reopened);
        store.sOpenPassword = store.sLogonPassword;
        return Ok();
    }
    if (placed) placed = reopened.error();
    if (auto old = Db::open(target.string(), oldPassword, OpenMode::ReadWrite); old) {
        store.dbMain = std::move(*old);
        store.sOpenPassword = oldPassword;
    }
    return placed;
}

int OpenBackupWithPasswords(DataStore& store, const std::string& sFilePath) {
    auto tryOpen = [&](const std::string& password) {
        auto backup = Db::open(sFilePath, password, OpenMode::ReadOnly);
        return backup ? 0 : backup.error().number;
    };
    int n = tryOpen(store.sLogonPassword);
    if (n != DbError::kNotValidPassword || !store.dbMain.isOpen()) return n;
    std::vector<std::string> candidates;
    {
        auto st =
            store.dbMain.prepare("SELECT StringData FROM GeneralData WHERE LocationID = ?1 ORDER BY ItemID, rowid");
        st.bind(1, 4);
        for (auto r = st.step(); r && *r == Step::Row; r = st.step()) candidates.push_back(st.text(0));
    }
    for (const std::string& candidate : candidates) {
        n = tryOpen(candidate);
        if (n == 0) {
            store.sPriorPassword = candidate;
            break;
        }
    }
    return n;
}

}  // namespace veltrano
