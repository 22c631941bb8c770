#include "store/OpenDataStore.h"

#include "store/requests/RequestGrid.h"
#include "store/setup/Calendar.h"
#include "store/DataStore.h"
#include "store/OpenDatabase.h"
#include "store/maintenance/Restore.h"
#include "store/setup/Settings.h"

namespace veltrano {

Status OpenDataStore(DataStore& store, Questions* questions, int screenWidth) {
    auto openError = [](const Error& e) { return Error{e.number, "OPEN DATA BASE ERROR - " + e.text}; };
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
