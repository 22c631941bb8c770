#include "store/OpenDataStore.h"

#include "store/setup/Calendar.h"
#include "store/DataStore.h"
#include "store/OpenDatabase.h"
#include "store/setup/Settings.h"

namespace veltrano {

Status OpenDataStore(DataStore& store, Questions* questions) {
    VELTRANO_TRY(OpenDatabaseFile(store, questions));
    VELTRANO_TRY(LoadGeneralSettings(store));
    // The request kinds are built between these two loads: they depend on the day-and-night
    // setting that the general settings bring.
    InitRequestKinds(store);
    return LoadHolidays(store);
}

}  // namespace veltrano
