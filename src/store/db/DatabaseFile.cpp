/*
 * Names the database file and the copy built beside it, and checks a file before the program uses
 * it. WriteKeyedCopy attaches a new file and runs the cipher's export into it. CheckSoundDatabase
 * runs the quick check, looks for the settings table and reads the version, and
 * CheckReplacingDatabase adds the schema-object check. Engine-reported damage is reworded with the
 * backups advice, and refusals carry number 0.
 */
#include "store/db/DatabaseFile.h"

#include <algorithm>

#include "store/DataStore.h"
#include "store/db/Db.h"
#include "store/db/Schema.h"
#include "store/db/sqlite.h"

namespace veltrano {

namespace fs = std::filesystem;

fs::path DatabasePath(const DataStore& store) {
    return store.folder / kDatabaseFileName;
}

fs::path BuildingPath(const fs::path& target) {
    fs::path p = target;
    // Appends to the whole name, so "VDb.mdb" becomes "VDb.mdb.new".
    p += ".new";
    return p;
}

Status WriteKeyedCopy(Db& db, const fs::path& target, const std::string& oldPassword, const std::string& newPassword) {
    // Path and key go in as bound values; the export then writes the open database's content into
    // newdb.
    VELTRANO_TRY(
        db.prepare("ATTACH DATABASE ?1 AS newdb KEY ?2").bind(1, target.string()).bind(2, newPassword).run());
    Status exported = db.prepare("SELECT sqlcipher_export('newdb')").run();
    if (exported) {
        // A plain copy drops GeneralData's rows with LocationID 4; a keyed copy gets a history row
        // for the old password.
        exported = newPassword.empty()
                       ? db.prepare("DELETE FROM newdb.GeneralData WHERE LocationID = ?1").bind(1, 4).run()
                       : AddPasswordHistoryRow(db, "newdb", oldPassword);
    }
    // Detached whatever happened, so the connection never keeps newdb attached; an export error
    // wins over the detach's result.
    Status detached = db.exec("DETACH DATABASE newdb");
    return exported ? detached : exported;
}

std::string DatedBackupsAdvice(const fs::path& folder) {
    return "The dated backups of the database (the files Veltrano_DB_<date>_<time>.MDB) are in the folder '" +
           folder.string() + "'; put a copy of the latest one in place of VDb.mdb to go on from it.";
}

// The engine's own account of the damage means nothing to the user: where the dated backups are
// does.
Error DamagedFileError(int number, const fs::path& file) {
    return {number, "The database file '" + file.string() + "' is damaged and cannot be used. " +
                        DatedBackupsAdvice(file.parent_path())};
}

bool IsDamaged(const Error& e) {
    // Only the primary code in the low byte is compared, so extended corruption codes count too.
    return (e.number & 0xFF) == SQLITE_CORRUPT;
}

Error DamagedIfCorrupt(const Error& e, const fs::path& file) {
    if (!IsDamaged(e)) return e;
    return DamagedFileError(e.number, file);
}

bool IsRefusedDatabase(const Error& e) {
    return e.number == 0;
}

Result<int> CheckSoundDatabase(Db& db, const fs::path& file) {
    {
        // quick_check(1) gives at most one row, "ok" for a sound file; the block finalizes the
        // statement before the next query.
        auto check = db.prepare("PRAGMA quick_check(1)");
        auto r = check.step();
        if (!r) return DamagedIfCorrupt(r.error(), file);
        if (*r == Step::Row && check.text(0) != "ok") return DamagedFileError(SQLITE_CORRUPT, file);
    }
    auto hasSettings = QueryInt(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'GeneralData'");
    if (!hasSettings) return hasSettings.error();
    // A missing value and a count of 0 both mean there is no settings table.
    if (!*hasSettings || **hasSettings == 0) {
        return Error{0, "The file '" + file.string() + "' is not a Veltrano database."};
    }
    auto version = ReadSchemaVersion(db);
    if (!version) return version.error();
    if (*version > kCurrentSchemaVersion) {
        return Error{0, "The file '" + file.string() + "' comes from a newer version of Veltrano (database version " +
                            std::to_string(*version) + "); this version reads databases up to version " +
                            std::to_string(kCurrentSchemaVersion) + "."};
    }
    return version;
}

Result<int> CheckReplacingDatabase(Db& db, const fs::path& file) {
    auto version = CheckSoundDatabase(db, file);
    if (!version) return version;
    // The file comes from outside the database: a trigger or a view of its own would run inside the
    // program's next writes and reads.
    VELTRANO_TRY(CheckSchemaObjects(db, std::max(*version, 0)));
    return version;
}

}  // namespace veltrano
