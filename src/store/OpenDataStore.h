#pragma once
// The opening of the data store: the database file, then what every screen needs in memory.

#include "common/Result.h"
#include "store/setup/Settings.h"

namespace veltrano {

struct DataStore;
class Questions;

// First takes the data folder's lock (store.folderLock, FolderLock.h) unless the store holds it
// already: while another program holds it the error is DbError::kLocked, "Could not use '<database>';
// file already in use.", and nothing in the folder is touched. Once taken, the lock stays with the
// store for the rest of the run, through a later failure and through CloseDataStore.
// Then opens store.folder / "VDb.mdb" exclusively (creating it when missing, upgrading it and giving it
// store.sLogonPassword; a database a stopped restore set aside is first put back under its name),
// clears what stopped backups, restores and password changes left beside it only once it holds
// the database (HandleRestoreLeftovers), then loads the general settings (putting back the flags of
// an unfinished edit; `screenWidth` as LoadGeneralSettings takes it), the request kinds and the
// holiday rules.
// Returns the first error, its text ready to show; a failed open loads nothing. `questions` (if
// any) hears of a password the file was given. Called at start-up and again after each backup,
// restore or database tool.
Status OpenDataStore(DataStore& store, Questions* questions = nullptr, int screenWidth = kFullScreenWidth);

}  // namespace veltrano
