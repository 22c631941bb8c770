#include "store/OpenDatabase.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "common/Questions.h"
#include "store/DataStore.h"
#include "store/db/DatabaseFile.h"
#include "store/db/Db.h"
#include "store/db/Schema.h"
#include "store/maintenance/Restore.h"

namespace veltrano {

namespace fs = std::filesystem;

namespace {

Error OpenFailure(Error e) {
    e.text = "OPEN DATA BASE ERROR - " + e.text;
    return e;
}

bool HasPlainHeader(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[16] = {};
    in.read(head, sizeof head);
    return in.gcount() == sizeof head && std::memcmp(head, "SQLite format 3", sizeof head) == 0;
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

// The database did not open with `password`: a change of password that had stored the new
// password's verifier was stopped before its copy took the database's name (or the database is
// damaged beside such a copy). The copy takes the name only when it is fit to replace the
// database, as a restored backup must be; the database, which this program could not read, is
// kept under a name of its own first. Returns that name; on failure both files are as they were.
Result<fs::path> FinishRekeyedDatabase(const fs::path& path, const std::string& password, FileOps& ops) {
    const fs::path building = BuildingPath(path);
    {
        auto copy = Db::open(building.string(), password, OpenMode::ReadOnly);
        if (!copy && copy.error().number == DbError::kNotValidPassword) {
            return Error{copy.error().number, "it does not open with that password either."};
        }
        if (!copy) return copy.error();
        VELTRANO_TRY(CheckReplacingDatabase(*copy, building));
    }
    auto kept = KeepReplacedDatabase(path, ops);
    if (!kept) return kept.error();
    VELTRANO_TRY(RenameOver(building, path, ops));
    return kept;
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
    fs::path keptDatabase;                 // where the database a waiting copy replaced was kept
    std::string copyNotUsed;               // why a copy waiting beside the database did not replace it
};

// Opens with the prior password, then with the logon password. A file without a password opens
// whatever password was expected of it (`found` says so).
Result<Db> OpenWithPasswords(DataStore& store, const fs::path& path, OpenFindings& found) {
    store.sOpenPassword = store.sPriorPassword;
    auto db = Db::open(path.string(), store.sOpenPassword, OpenMode::ReadWrite);
    if (db || db.error().number != DbError::kNotValidPassword) return db;
    if (Exists(BuildingPath(path))) {
        auto kept = FinishRekeyedDatabase(path, store.sLogonPassword, SystemFileOps());
        if (kept) {
            found.keptDatabase = *kept;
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
    std::string text = "The database file '" + path.string() + "' does not open " +
                       (withPassword ? "with the logon password: it may be damaged, or carry another password. "
                                     : "without a password: it may be damaged, or carry a password. ") +
                       DatedBackupsAdvice(path.parent_path());
    if (!copyNotUsed.empty()) {
        text += " The copy '" + BuildingPath(path).string() +
                "' that a change of password left beside it was not put in its place: " + copyNotUsed;
    }
    return {DbError::kNotValidPassword, text};
}

bool HasPasswordHistory(Db& db) {
    auto st = db.prepare("SELECT count(*) FROM GeneralData WHERE LocationID = ?1");
    st.bind(1, 4);
    auto r = st.step();
    return r && *r == Step::Row && st.int64(0) > 0;
}

// Adds a column as a new file has it and gives every existing row `value` in it.
template <typename T>
Status AddAndFill(Db& db, const char* table, const char* column, const T& value) {
    VELTRANO_TRY(AddSchemaColumn(db, table, column));
    return db.prepare(std::string("UPDATE \"") + table + "\" SET \"" + column + "\" = ?1").bind(1, value).run();
}

// The person flags in the order the upgrade adds them (a new file has the first one last).
constexpr const char* kPersonFlagsInUpgradeOrder[] = {
    "Active_Holiday_Inactive_Day", "Active_Holidays",  "Active_Sundays", "Active_Mondays",   "Active_Tuesdays",
    "Active_Wednesdays",           "Active_Thursdays", "Active_Fridays", "Active_Saturdays",
};

// Brings a file from `version` to the current one. All steps and the version row commit together,
// the version last, so that a failing step leaves the file exactly at its old version.
Status UpgradeSchema(Db& db, int version) {
    Transaction tx(db);
    VELTRANO_TRY(tx.begun());
    if (version < 220) {
        VELTRANO_TRY(CreateCalendarFormatTable(db));
        VELTRANO_TRY(CreateAlwaysOrNeverAssignTable(db));
        VELTRANO_TRY(CreateNotSameNightTable(db));
    }
    if (version < 230) VELTRANO_TRY(AddAndFill(db, "CallTypeData", "ByAssignmentOnly", 0));
    if (version < 300) {
        VELTRANO_TRY(db.prepare("UPDATE CallTypeData SET LTueMonHol = ?1").bind(1, 0).run());
        VELTRANO_TRY(AddSchemaColumn(db, "CallTypeData", "Priority"));
        VELTRANO_TRY(db.exec("UPDATE CallTypeData SET Priority = CTID"));
        VELTRANO_TRY(AddAndFill(db, "CallType_People", "PercentPCT", 100));
        // A part-time person's share of each type starts as the person's share of full time.
        VELTRANO_TRY(db.prepare("UPDATE CallType_People SET PercentPCT = "
                                "(SELECT p.FTE FROM PeopleData p WHERE p.PersonID = CallType_People.PersonID "
                                "AND p.FTE <> ?1 ORDER BY p.rowid DESC LIMIT 1) "
                                "WHERE PersonID IN (SELECT PersonID FROM PeopleData WHERE FTE <> ?1)")
                         .bind(1, 100)
                         .run());
        VELTRANO_TRY(AddAndFill(db, "PeopleData", "Temporary", "N"));
        VELTRANO_TRY(CreateTemporaryPeopleDatesTable(db));
    }
    if (version < 400) {
        VELTRANO_TRY(CreateSubsetsTable(db));
        VELTRANO_TRY(AddAndFill(db, "CallTypeData", "Subset", 0));
    }
    if (version < 500) {
        // Below 220 the table was made above with the column already in it.
        if (version >= 220) {
            VELTRANO_TRY(AddAndFill(db, "AlwaysOrNeverAssign", "Occurrence_of_Day", "First Second Third Fourth Fifth"));
        }
        for (const char* flag : kPersonFlagsInUpgradeOrder) VELTRANO_TRY(AddAndFill(db, "PeopleData", flag, "Y"));
        VELTRANO_TRY(AddAndFill(db, "CallStat", "DataValid", 1));
        VELTRANO_TRY(AddAndFill(db, "GroupCallStat", "DataValid", 1));
    }
    if (version < 501) {
        VELTRANO_TRY(CreateCallTypeDatesTable(db));
        VELTRANO_TRY(AddAndFill(db, "CallTypeData", "TimeLimited", 0));
    }
    if (version < 570) {
        VELTRANO_TRY(CreateSpecialLinksTable(db));
        VELTRANO_TRY(CreateSpecialLinksPeopleTable(db));
        VELTRANO_TRY(CreateNotSameDayOrNightTable(db));
    }
    VELTRANO_TRY(WriteSchemaVersion(db, kCurrentSchemaVersion));
    return tx.commit();
}

// Checks that the open file is a sound database of this program at a version it knows, and
// upgrades it. Returns the version it had.
Result<int> BringToCurrentVersion(Db& db, const fs::path& path) {
    auto version = CheckSoundDatabase(db, path);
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

    // The engine would take an empty file for an empty database and write into it.
    std::error_code ec;
    if (fs::exists(path, ec) && fs::file_size(path, ec) == 0 && !ec) {
        return OpenFailure(Error{0, "The file '" + path.string() + "' is empty: it is not a Veltrano database."});
    }
    OpenFindings found;
    auto db = OpenWithPasswords(store, path, found);
    // The file has moved whatever follows: the user learns where it is now.
    if (!found.keptDatabase.empty() && questions) {
        questions->message("The database file '" + path.string() +
                               "' could not be opened, and the complete copy that a change of password left "
                               "beside it took its place. The file it replaced is kept, unchanged, as '" +
                               found.keptDatabase.string() + "'.",
                           "Veltrano");
    }
    if (!db) {
        if (db.error().number == DbError::kNotValidPassword) {
            return OpenFailure(NotOpening(path, !store.sLogonPassword.empty(), found.copyNotUsed));
        }
        if (db.error().number != DbError::kFileNotFound) return OpenFailure(DamagedIfCorrupt(db.error(), path));
        if (Status created = CreateNewDatabase(store); !created) return OpenFailure(created.error());
        return Ok();
    }
    store.dbMain = std::move(*db);

    auto version = BringToCurrentVersion(store.dbMain, path);
    if (!version) {
        store.dbMain.close();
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
        if (!s) (void)RemoveDatabaseFile(BuildingPath(DatabasePath(store)));
    }
    if (!s) return Error{s.error().number, "Open database error " + s.error().text};
    return Ok();
}

Status BuildRekeyedDatabase(DataStore& store, FileOps& ops) {
    if (!store.dbMain.isOpen()) return Error{0, "The database is not open."};
    const fs::path target = DatabasePath(store);
    const fs::path building = BuildingPath(target);
    // A copy a stopped change left: only this program writes that name, and it holds the database.
    VELTRANO_TRY(RemoveDatabaseFile(building));
    // An attached file is opened with the main file's flags, which do not create: it starts empty,
    // and private from its first byte.
    VELTRANO_TRY(ops.createEmpty(building));
    Status built = WriteKeyedCopy(store.dbMain, building, store.sOpenPassword, store.sLogonPassword);
    // The engine leaves the copy's pages to the system's write-back.
    if (built) built = ops.syncFile(building);
    if (built) built = ops.syncFolder(store.folder);
    if (!built) (void)RemoveDatabaseFile(building);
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
