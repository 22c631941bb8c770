#include "store/db/DatabaseFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "store/DataStore.h"
#include "store/db/Db.h"
#include "store/db/Schema.h"

namespace veltrano {

namespace fs = std::filesystem;

Error FileError(const std::string& what, const std::error_code& ec) {
    return {ec.value(), what + ": " + ec.message()};
}

fs::path DatabasePath(const DataStore& store) {
    return store.folder / kDatabaseFileName;
}

fs::path BuildingPath(const fs::path& target) {
    fs::path p = target;
    p += ".new";
    return p;
}

Status RemoveDatabaseFile(const fs::path& file) {
    fs::path journal = file;
    journal += "-journal";
    for (const fs::path& p : {file, journal}) {
        std::error_code ec;
        fs::remove(p, ec);
        if (ec) return FileError("Could not remove '" + p.string() + "'", ec);
    }
    return Ok();
}

Status PutFileInPlace(const fs::path& built, const fs::path& target, bool replace) {
    const std::string what = "Could not rename '" + built.string() + "' to '" + target.string() + "'";
    if (replace) {
        std::error_code ec;
        fs::rename(built, target, ec);
        if (ec) return FileError(what, ec);
        return Ok();
    }
    // An atomic rename that refuses to overwrite, so that a file that appeared meanwhile is kept.
    if (renameat2(AT_FDCWD, built.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return Ok();
    if (errno != EINVAL && errno != ENOSYS) return FileError(what, std::error_code(errno, std::generic_category()));
    // A file system without that rename: check first, then rename.
    std::error_code ec;
    if (fs::exists(target, ec)) return FileError(what, std::make_error_code(std::errc::file_exists));
    return PutFileInPlace(built, target, /*replace=*/true);
}

Status WriteKeyedCopy(Db& db, const fs::path& target, const std::string& oldPassword, const std::string& newPassword) {
    VELTRANO_TRY(
        db.prepare("ATTACH DATABASE ?1 AS newdb KEY ?2").bind(1, target.string()).bind(2, newPassword).run());
    Status exported = db.prepare("SELECT sqlcipher_export('newdb')").run();
    if (exported) {
        exported = newPassword.empty()
                       ? db.prepare("DELETE FROM newdb.GeneralData WHERE LocationID = ?1").bind(1, 4).run()
                       : AddPasswordHistoryRow(db, "newdb", oldPassword);
    }
    Status detached = db.exec("DETACH DATABASE newdb");
    return exported ? detached : exported;
}

}  // namespace veltrano
