#include "store/OpenDataStore.h"

#include "store/requests/RequestGrid.h"
#include "store/setup/Calendar.h"
#include "store/DataStore.h"
#include "store/OpenDatabase.h"
#include "store/maintenance/Restore.h"
#include "store/setup/Settings.h"

namespace veltrano {

Status OpenDataStore(DataStore& store, Questions* questions, int screenWidth) {
    // What a stopped restore or backup left is dealt with first: a database set aside by a restore
    // must be put back before a missing VDb.mdb would be created empty.
    if (Status leftovers = HandleRestoreLeftovers(store.folder); !leftovers) {
        return Error{leftovers.error().number, "OPEN DATA BASE ERROR - " + leftovers.error().text};
    }
    VELTRANO_TRY(OpenDatabaseFile(store, questions));
    VELTRANO_TRY(LoadGeneralSettings(store, screenWidth));
    // The request kinds are built between these two loads: they depend on the day-and-night
    // setting that the general settings bring.
    InitRequestKinds(store);
    return LoadHolidays(store);
}

}  // namespace veltrano
