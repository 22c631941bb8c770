#include "store/OpenDatabase.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "common/BasicMath.h"
#include "common/Questions.h"
#include "store/DataStore.h"
#include "store/db/DatabaseFile.h"
#include "store/db/Db.h"
#include "store/db/Schema.h"
#include "store/db/sqlite.h"

namespace veltrano {

namespace fs = std::filesystem;

namespace {

constexpr int kVersionWithoutRow = 210;

Error OpenFailure(Error e) {
    e.text = "OPEN DATA BASE ERROR - " + e.text;
    return e;
}

// The engine's description of a damaged file, without the statement that met the damage.
Error Damaged(const Error& e, const fs::path& path) {
    if ((e.number & 0xFF) != SQLITE_CORRUPT) return e;
    return {e.number, "The file '" + path.string() + "' is damaged: " + sqlite3_errstr(SQLITE_CORRUPT) + "."};
}

bool HasPlainHeader(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char head[16] = {};
    in.read(head, sizeof head);
    return in.gcount() == sizeof head && std::memcmp(head, "SQLite format 3", sizeof head) == 0;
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

// Opens with the prior password, then with the logon password. A file without a password opens
// whatever password was expected of it; `expectedPasswordMissing` then says so.
Result<Db> OpenWithPasswords(DataStore& store, const fs::path& path, bool& expectedPasswordMissing) {
    store.sOpenPassword = store.sPriorPassword;
    auto db = Db::open(path.string(), store.sOpenPassword, OpenMode::ReadWrite);
    if (db || db.error().number != DbError::kNotValidPassword) return db;
    if (!store.sOpenPassword.empty() && HasPlainHeader(path)) {
        store.sOpenPassword.clear();
        expectedPasswordMissing = true;
        return Db::open(path.string(), "", OpenMode::ReadWrite);
    }
    store.sOpenPassword = store.sLogonPassword;
    db = Db::open(path.string(), store.sOpenPassword, OpenMode::ReadWrite);
    if (!db && db.error().number == DbError::kNotValidPassword && store.sPriorPassword.empty() &&
        store.sLogonPassword.empty() && !HasPlainHeader(path)) {
        return Error{DbError::kNotValidPassword,
                     "The file '" + path.string() + "' is not a database, or it carries a password."};
    }
    return db;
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
    {
        auto check = db.prepare("PRAGMA quick_check(1)");
        auto r = check.step();
        if (!r) return Damaged(r.error(), path);
        if (*r == Step::Row && check.text(0) != "ok") {
            return Error{0, "The file '" + path.string() + "' is damaged: " + check.text(0)};
        }
    }
    auto hasSettings = QueryInt(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'GeneralData'");
    if (!hasSettings) return hasSettings.error();
    if (**hasSettings == 0) return Error{0, "The file '" + path.string() + "' is not a Veltrano database."};
    auto version = ReadSchemaVersion(db);
    if (!version) return version.error();
    if (*version > kCurrentSchemaVersion) {
        return Error{0, "The file '" + path.string() + "' comes from a newer version of Veltrano (database version " +
                            std::to_string(*version) + "); this version reads databases up to version " +
                            std::to_string(kCurrentSchemaVersion) + "."};
    }
    if (*version < kCurrentSchemaVersion) {
        if (Status s = UpgradeSchema(db, *version); !s) {
            return Error{s.error().number,
                         "The database could not be brought from version " + std::to_string(*version) + " to version " +
                             std::to_string(kCurrentSchemaVersion) + " and was left unchanged: " + s.error().text};
        }
    }
    return version;
}

Status RekeyWithHistory(Db& db, const std::string& oldPassword, const std::string& newPassword) {
    std::int64_t historyRow = 0;
    {
        Transaction tx(db);
        VELTRANO_TRY(tx.begun());
        VELTRANO_TRY(AddPasswordHistoryRow(db, "main", oldPassword));
        historyRow = db.lastInsertRowId();
        VELTRANO_TRY(tx.commit());
    }
    // The engine reports a rekey whose writing failed as done, and keeps the new password for the
    // connection's next writes even when it reports a failure: so the connection is dropped and
    // the file reopened with the password it really carries.
    Status rekeyed = db.rekey(newPassword);
    const std::string path = db.path();
    db.close();
    if (rekeyed) {
        auto reopened = Db::open(path, newPassword, OpenMode::ReadWrite);
        if (reopened) {
            db = std::move(*reopened);
            return Ok();
        }
        rekeyed = Error{reopened.error().number, "The new password could not be written into the file, which keeps "
                                                 "its old one."};
    }
    auto old = Db::open(path, oldPassword, OpenMode::ReadWrite);
    if (!old) return old.error();
    db = std::move(*old);
    // The file keeps its old password, so the row that recorded the change goes.
    (void)db.prepare("DELETE FROM GeneralData WHERE rowid = ?1").bind(1, historyRow).run();
    return rekeyed;
}

// Copies the whole open database into `building`, keyed with `newPassword` (plain when empty).
// An encrypted copy records that the file had no password; a plain copy keeps no password history.
Status ExportTo(Db& db, const fs::path& building, const std::string& newPassword) {
    // An attached file is opened with the main file's flags, which do not create: start it empty.
    if (!std::ofstream(building, std::ios::binary)) {
        return Error{0, "Could not create '" + building.string() + "'."};
    }
    VELTRANO_TRY(
        db.prepare("ATTACH DATABASE ?1 AS newdb KEY ?2").bind(1, building.string()).bind(2, newPassword).run());
    Status exported = db.prepare("SELECT sqlcipher_export('newdb')").run();
    if (exported) {
        exported = newPassword.empty()
                       ? db.prepare("DELETE FROM newdb.GeneralData WHERE LocationID = ?1").bind(1, 4).run()
                       : AddPasswordHistoryRow(db, "newdb", "");
    }
    Status detached = db.exec("DETACH DATABASE newdb");
    return exported ? detached : exported;
}

// From no password to one, or back: SQLCipher cannot rekey between a plain and an encrypted
// file, so the file is exported to a complete new one that then takes its place.
Status ReplaceByExport(DataStore& store, const std::string& oldPassword, const std::string& newPassword) {
    const fs::path target = store.dbMain.path();
    const fs::path building = BuildingPath(target);
    VELTRANO_TRY(RemoveDatabaseFile(building));
    if (Status built = ExportTo(store.dbMain, building, newPassword); !built) {
        (void)RemoveDatabaseFile(building);
        return built;
    }
    store.dbMain.close();
    Status placed = PutFileInPlace(building, target, /*replace=*/true);
    if (!placed) (void)RemoveDatabaseFile(building);
    auto reopened = Db::open(target.string(), placed ? newPassword : oldPassword, OpenMode::ReadWrite);
    if (!reopened) return placed ? reopened.error() : placed.error();
    store.dbMain = std::move(*reopened);
    return placed;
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
    bool expectedPasswordMissing = false;
    auto db = OpenWithPasswords(store, path, expectedPasswordMissing);
    if (!db) {
        if (db.error().number != DbError::kFileNotFound) return OpenFailure(Damaged(db.error(), path));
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
        if (expectedPasswordMissing && !firstPassword && questions) {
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
    } else if (sOldPassword.empty() || newPassword.empty()) {
        s = ReplaceByExport(store, sOldPassword, newPassword);
    } else {
        s = RekeyWithHistory(store.dbMain, sOldPassword, newPassword);
    }
    if (!s) return Error{s.error().number, "Open database error " + s.error().text};
    store.sOpenPassword = newPassword;
    return Ok();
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

Result<int> ReadSchemaVersion(Db& db) {
    auto st =
        db.prepare("SELECT NumericData FROM GeneralData WHERE LocationID = ?1 AND ItemID = ?1 ORDER BY rowid LIMIT 1");
    st.bind(1, 0);
    auto r = st.step();
    if (!r) return r.error();
    if (*r == Step::Done) return kVersionWithoutRow;
    const double v = RoundHalfEven(st.dbl(0));
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace veltrano
