#pragma once
// Giving the database a new logon password so that the file and the stored verifier never part:
// the logon window only takes the new password; its verifier is stored once a copy of the file
// carries it.

#include <string>

#include "common/Result.h"
#include "shell/VerifierCost.h"
#include "store/db/FileOps.h"

namespace veltrano {

struct DataStore;
class SettingsStore;

// The text that opens every message about a change that did not happen.
inline constexpr const char* kPasswordNotChanged =
    "The logon password was not changed; the old password still opens the database.";

// Gives the open database `newPassword` in place of store.sLogonPassword, the password it carries
// now, and stores the verifier of the new one, so that a stop at any moment (a kill, a power cut)
// leaves a file that opens with the password whose verifier is stored: the settings store must
// take a write (the verifier in force, written again); a complete copy of the database keyed with
// the new password is written beside it (VDb.mdb.new); the new verifier is stored, which is the
// moment the change takes effect; the copy is renamed over the database and opened. Start-up
// finishes that rename when it was not reached (OpenDatabaseFile) and removes a copy whose change
// never took effect.
// On success sLogonPassword, sPriorPassword and sOpenPassword are `newPassword`. On failure the
// file and the settings keep the old password and the error's text begins with
// kPasswordNotChanged; only when the rename failed and the old verifier cannot be stored again
// does the new verifier stay, with the copy waiting for the next start: dbMain is then closed, so
// that nothing is written to the old file that the copy would not hold, and the error says that
// the run ends and the change finishes at the next start. dbMain is closed otherwise only when the
// file could not be reopened at all.
// The new verifier is made at `cost`, which the program gives as its own (kProgramVerifierCost).
Status ChangeLogonPassword(DataStore& store, SettingsStore& settings, const std::string& newPassword,
                           const VerifierCost& cost, FileOps& ops = SystemFileOps());

}  // namespace veltrano
