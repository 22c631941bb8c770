/*
 * Each Reopen pairs a name, which PrintTo uses as the test label, with a function that drives one
 * road on the running store and returns its Status. This lets tests run the same checks over every
 * entry of kReopens.
 */
#pragma once
// The ways a running program closes its database and opens it again: a password change, a restore
// and New Database, each on the store `running` opened with "old key".

#include <functional>
#include <ostream>
#include <string>

#include "common/Clock.h"
#include "common/NameTables.h"
#include "store/DataStore.h"
#include "store/OpenDataStore.h"
#include "store/OpenDatabase.h"
#include "store/maintenance/Backup.h"
#include "store/maintenance/DatabaseTools.h"
#include "store/maintenance/Restore.h"

namespace veltrano::test {

struct Reopen {
    const char* name;
    std::function<Status(DataStore& running)> road;
};

inline void PrintTo(const Reopen& c, std::ostream* os) {
    *os << c.name;
}

inline const Reopen kReopens[] = {
    {"PasswordChange",
     [](DataStore& s) {
         // The new key goes into the logon password first, and the old one is passed as the key to
         // change from.
         s.sLogonPassword = "new key";
         return ChangeDatabasePassword(s, s.sOpenPassword);
     }},
    {"Restore",
     [](DataStore& s) -> Status {
         // The backup is named from a fixed time and written into the store's own folder.
         auto backup = TakeBackup(s.dbMain, s.folder / BackupFileName({{2024, 3, 1}, 14, 5, 9}));
         if (!backup) return backup.error();
         // The first callback opens the backup with the store's passwords; the second reopens the
         // store.
         StoreOpening opening{[&s](const std::string& path) { return OpenBackupWithPasswords(s, path); },
                              [&s] { return OpenDataStore(s); }};
         VELTRANO_TRY(CheckBackupFile(s, *backup, opening));
         return RestoreBackup(s, *backup, opening);
     }},
    {"NewDatabase",
     [](DataStore& s) -> Status {
         NameTables tables;
         InitTables(tables);
         // A fixed clock keeps the dates New Database writes the same on every run.
         FixedClock clock{DateTime{{2009, 3, 15}, 10, 30, 0}};
         ToolServices services{s, clock, tables, [] {}, [&s] { return OpenDataStore(s); }};
         ToolResult r = NewDatabase(services);
         // A tool run that was not done is turned into an Error with number 0.
         if (!r.done) return Error{0, "New Database was not done"};
         return Ok();
     }},
};

}  // namespace veltrano::test
