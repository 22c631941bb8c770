#include "shell/PasswordChange.h"

#include "common/SettingsStore.h"
#include "shell/PasswordStore.h"
#include "store/DataStore.h"
#include "store/OpenDatabase.h"

namespace veltrano {
namespace {

Error NotChanged(const Error& why) {
    return {why.number, std::string(kPasswordNotChanged) + "\n\n" + why.text};
}

}  // namespace

Status ChangeLogonPassword(DataStore& store, SettingsStore& settings, const std::string& newPassword) {
    const std::string oldPassword = store.sLogonPassword;
    if (newPassword == oldPassword) return Ok();
    auto verifier = MakePasswordVerifier(newPassword);
    if (!verifier) return NotChanged(verifier.error());
    // A store that cannot be written would lose the new verifier after the file took the new
    // password: find that out while the file still carries the old one.
    if (Status writable = settings.set(kPasswordSection, kPasswordKey, ReadPasswordVerifier(settings)); !writable)
        return NotChanged(writable.error());

    store.sLogonPassword = newPassword;
    if (Status changed = ChangeDatabasePassword(store, store.sOpenPassword); !changed) {
        store.sLogonPassword = oldPassword;
        return NotChanged(changed.error());
    }
    if (Status saved = settings.set(kPasswordSection, kPasswordKey, *verifier); !saved) {
        // The store refused after all: the file goes back to the password the logon knows.
        store.sLogonPassword = oldPassword;
        if (Status back = ChangeDatabasePassword(store, store.sOpenPassword); !back) {
            store.sLogonPassword = newPassword;
            store.sPriorPassword = newPassword;
            return Error{back.error().number,
                         "The new logon password could not be stored, and the database could not be given its old "
                         "password back: it now opens only with the new password, which the logon does not know "
                         "yet.\n\n" +
                             saved.error().text + "\n" + back.error().text};
        }
        return NotChanged(saved.error());
    }
    store.sPriorPassword = newPassword;
    return Ok();
}

}  // namespace veltrano
