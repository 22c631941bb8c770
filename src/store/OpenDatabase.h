#pragma once
// Opening, creating and upgrading the database file, giving it the logon password, and probing
// a backup for the password that opens it.
//
// The logon password keys the file through SQLCipher; no password means a plain SQLite file.
// Every error returned to the opener carries the whole text to show the user.

#include <filesystem>
#include <string>

#include "common/Result.h"

namespace veltrano {

struct DataStore;
class Db;
class Questions;

// Opens store.folder/VDb.mdb exclusively for the whole run: first with sPriorPassword, on a wrong
// password once more with sLogonPassword (a plain file opens whatever password was expected).
// A missing file is created (CreateNewDatabase); a file below the current version is upgraded in
// one transaction that writes the version 570 last; then a file that does not carry
// sLogonPassword is given it (ChangeDatabasePassword) and sPriorPassword becomes sLogonPassword.
// Sets sOpenPassword to the password the file carries. When a file expected to carry a password
// turned out to have none and was given one, `questions` (if any) is told so, without the password.
// On failure dbMain is closed, the file is left as it was, and the error's text begins
// "OPEN DATA BASE ERROR - " (or "Open database error " when the password change failed).
// The settings, request kinds and holidays are not loaded here.
Status OpenDatabaseFile(DataStore& store, Questions* questions = nullptr);

// Closes dbMain; nothing else is reset.
void CloseDataStore(DataStore& store);

// Gives the open file sLogonPassword in place of `sOldPassword`, the password dbMain is open with
// (sOpenPassword). A password to another goes through a rekey and a history row with the old one;
// none to a password, and back, through an export to a complete new file that replaces the old by
// rename. The history rows live only in an encrypted file: a file that loses its password loses
// them. On failure the file keeps its old password and gains no history row; the error's text
// begins "Open database error " (dbMain is left closed only when it cannot be reopened). On success
// sOpenPassword is sLogonPassword.
Status ChangeDatabasePassword(DataStore& store, const std::string& sOldPassword);

// Tries to open the backup at `sFilePath` read-only with sLogonPassword, then with each password of
// dbMain's history. Returns 0 when one opened it (sPriorPassword then holds a history password
// that did), else the error number of the last try (3031 when no known password opens it).
// The backup is never written; dbMain stays as it was.
int OpenBackupWithPasswords(DataStore& store, const std::string& sFilePath);

// The schema version the open file records: its first version row, 210 when there is none.
Result<int> ReadSchemaVersion(Db& db);

}  // namespace veltrano
