#include "store/OpenDataStore.h"

#include "store/requests/RequestGrid.h"
#include "store/setup/Calendar.h"
#include "store/DataStore.h"
#include "store/OpenDatabase.h"
#include "store/db/DatabaseFile.h"
#include "store/db/Db.h"
#include "store/db/FolderLock.h"
#include "store/maintenance/Restore.h"
#include "store/setup/Settings.h"

namespace veltrano {

namespace {

// The folder's lock, taken once per run: a reopen finds it held and goes on, whatever became of
// the lock file meanwhile. A folder replaced under the running program is taken afresh.
Status LockDataFolder(DataStore& store) {
    if (store.folderLock.holds(store.folder)) return Ok();
    auto lock = FolderLock::take(store.folder);
    if (!lock) {
        if (lock.error().number != DbError::kLocked) return lock.error();
        return Error{DbError::kLocked, "Could not use '" + DatabasePath(store).string() + "'; file already in use."};
    }
    store.folderLock = std::move(*lock);
    return Ok();
}

}  // namespace

Status OpenDataStore(DataStore& store, Questions* questions, int screenWidth) {
    auto openError = [](const Error& e) { return Error{e.number, "OPEN DATA BASE ERROR - " + e.text}; };
    // Another program on this folder may be midway through a write that closes the database (a
    // password change, a restore): the files it left are its own, so nothing here is touched, not
    // even read as a leftover, before this program alone holds the folder.
    if (Status locked = LockDataFolder(store); !locked) return openError(locked.error());
    // A database set aside by a restore or a new database that stopped midway must be back under its
    // name before a missing VDb.mdb would be created empty.
    if (Status back = PutBackKeptDatabase(store.folder); !back) return openError(back.error());
    VELTRANO_TRY(OpenDatabaseFile(store, questions));
    // Only now that this program holds the database are the leftovers of a stopped write cleared:
    // a second copy of the program, refused the database, must not delete the running copy's work.
    if (Status leftovers = HandleRestoreLeftovers(store.folder); !leftovers) {
        CloseDataStore(store);
        return openError(leftovers.error());
    }
    VELTRANO_TRY(LoadGeneralSettings(store, screenWidth));
    // The request kinds are built between these two loads: they depend on the day-and-night
    // setting that the general settings bring.
    InitRequestKinds(store);
    return LoadHolidays(store);
}

}  // namespace veltrano
