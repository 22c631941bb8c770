#pragma once
// Giving the database a new logon password so that the file and the stored verifier never part:
// the logon window only takes the new password; it is stored once the file carries it.

#include <string>

#include "common/Result.h"

namespace veltrano {

struct DataStore;
class SettingsStore;

// The text that opens every message about a change that did not happen.
inline constexpr const char* kPasswordNotChanged =
    "The logon password was not changed; the old password still opens the database.";

// Gives the open database `newPassword` in place of store.sLogonPassword, the password it carries
// now, and then stores the verifier of the new one. In this order, so that no failure leaves a
// verifier that does not open the file: the new verifier is made; the settings store must take a
// write (the verifier in force, written again) before the file is touched; the file is rekeyed
// (or exported) and reopened with the new password; only then is the new verifier stored, and
// when even that fails the file is given its old password back.
// On success sLogonPassword, sPriorPassword and sOpenPassword are `newPassword`. On failure the
// file and the settings keep the old password and the error's text begins with
// kPasswordNotChanged; dbMain is closed only when the file could not be reopened at all.
Status ChangeLogonPassword(DataStore& store, SettingsStore& settings, const std::string& newPassword);

}  // namespace veltrano
