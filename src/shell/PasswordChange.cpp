#include "shell/PasswordChange.h"

#include "common/SettingsStore.h"
#include "shell/PasswordStore.h"
#include "store/DataStore.h"
#include "store/OpenDatabase.h"
#include "store/db/DatabaseFile.h"

namespace veltrano {
namespace {

Error NotChanged(const Error& why) {
    return {why.number, std::string(kPasswordNotChanged) + "\n\n" + why.text};
}

}  // namespace

Status ChangeLogonPassword(DataStore& store, SettingsStore& settings, const std::string& newPassword,
                           const VerifierCost& cost, FileOps& ops) {
    const std::string oldPassword = store.sLogonPassword;
    if (newPassword == oldPassword) return Ok();
    auto verifier = MakePasswordVerifier(newPassword, cost);
    if (!verifier) return NotChanged(verifier.error());
    const std::string oldVerifier = ReadPasswordVerifier(settings);
    // A store that cannot be written would keep the old verifier while the copy waits: find that
    // out before anything is written beside the database.
    if (Status writable = settings.set(kPasswordSection, kPasswordKey, oldVerifier); !writable)
        return NotChanged(writable.error());
    const auto dropCopy = [&] { (void)ops.removeWithJournal(BuildingPath(DatabasePath(store))); };

    // 1. A complete copy of the database under the new password, beside it; the database itself
    //    is not touched.
    store.sLogonPassword = newPassword;
    if (Status built = BuildRekeyedDatabase(store, ops); !built) {
        store.sLogonPassword = oldPassword;
        return NotChanged(built.error());
    }
    // 2. The change takes effect with the verifier, in one write: from here on the logon takes the
    //    new password, and start-up puts the copy in place should this run not get so far.
    if (Status saved = settings.set(kPasswordSection, kPasswordKey, *verifier); !saved) {
        dropCopy();
        store.sLogonPassword = oldPassword;
        return NotChanged(saved.error());
    }
    // 3. The copy takes the database's name in one rename.
    if (Status placed = PutRekeyedDatabaseInPlace(store, ops); !placed) {
        if (!store.dbMain.isOpen()) return placed;
        if (settings.set(kPasswordSection, kPasswordKey, oldVerifier)) {
            dropCopy();
            store.sLogonPassword = oldPassword;
            return NotChanged(placed.error());
        }
        // The new verifier stays, so the next start puts the copy in place: whatever this run wrote
        // to the old file from here on would be lost then. The database closes and the run ends.
        store.dbMain.close();
        store.sPriorPassword = oldPassword;
        return Error{placed.error().number,
                     "The new logon password is stored, but the database could not take it yet. Veltrano ends now "
                     "without writing to the database again; the change finishes at the next start, which asks "
                     "for the new password.\n\n" +
                         placed.error().text};
    }
    store.sPriorPassword = newPassword;
    return Ok();
}

}  // namespace veltrano
