#pragma once
// Opening, creating and upgrading the database file, giving it the logon password, and probing
// a backup for the password that opens it.
//
// The logon password keys the file through SQLCipher; no password means a plain SQLite file.
// Every error returned to the opener carries the whole text to show the user.

#include <filesystem>
#include <string>

#include "common/Result.h"
#include "store/db/FileOps.h"

namespace veltrano {

struct DataStore;
class Db;
class Questions;

// Opens store.folder/VDb.mdb exclusively for the whole run: first with sPriorPassword, on a wrong
// password once more with sLogonPassword (a plain file opens whatever password was expected).
// A complete copy VDb.mdb.new waiting beside a database that cannot be used as it is (missing,
// empty, damaged, or not opening with sPriorPassword: a change of password stopped after it stored
// its verifier, or a new database stopped before its rename) takes the name VDb.mdb first when it
// opens with sLogonPassword and passes the checks of a file that replaces the database
// (CheckReplacingDatabase). A file it replaces is kept (KeepReplacedDatabase) and `questions` (if
// any) is told where, and that the copy took the database's place. A copy that fails the checks
// is left as it is; a waiting copy is never removed, only one that no committed write ever
// reached (empty, or without a table) beside a missing file.
// A missing file is created (CreateNewDatabase); a file below the current version is upgraded in
// one transaction that writes the version 570 last; then a file that does not carry
// sLogonPassword is given it (ChangeDatabasePassword) and sPriorPassword becomes sLogonPassword.
// Sets sOpenPassword to the password the file carries. When a file expected to carry a password
// turned out to have none and was given one, `questions` (if any) is told so, without the password.
// On failure dbMain is closed, the files are left as they were, and the error's text begins
// "OPEN DATA BASE ERROR - " (or "Open database error " when the password change failed). A
// database that cannot be used (missing beside a copy, empty, damaged, opening with none of the
// passwords tried: error kNotValidPassword, perhaps damaged or carrying another password, or opening
// but another program's file or one from a newer version, which are refused as they are) is named
// with the folder of the dated backups, the waiting copy (and why it was not used) and a database
// that a stopped restore set aside.
// The settings, request kinds and holidays are not loaded here, nor are leftovers cleared.
Status OpenDatabaseFile(DataStore& store, Questions* questions = nullptr);

// The error's text when the disk or the user's quota had no room for the copy a change of password
// writes.
inline constexpr char kPasswordCopyDiskFull[] =
    "Disk full - the copy of the database under the new password could not be written.";

// Closes dbMain; nothing else is reset.
void CloseDataStore(DataStore& store);

// Gives the open file sLogonPassword in place of `sOldPassword`, the password dbMain is open with
// (sOpenPassword): BuildRekeyedDatabase, then PutRekeyedDatabaseInPlace. On failure the file keeps
// its old password and no copy is left; the error's text begins "Open database error " (dbMain is
// left closed only when it cannot be reopened). On success sOpenPassword is sLogonPassword.
Status ChangeDatabasePassword(DataStore& store, const std::string& sOldPassword);

// The first half of a change of the file's password: writes VDb.mdb.new beside the database, a
// complete copy of dbMain (open with sOpenPassword) keyed with sLogonPassword, and flushes it and its
// name. The database itself is not touched and stays open. On failure no copy is left; a disk
// without room for the copy gives kPasswordCopyDiskFull's text.
Status BuildRekeyedDatabase(DataStore& store, FileOps& ops = SystemFileOps());

// The second half: closes dbMain, renames VDb.mdb.new over VDb.mdb in one step and opens it with
// sLogonPassword (sOpenPassword becomes it). On failure VDb.mdb.new is left where it was (start-up
// puts it in place once it opens with the logon password), dbMain is open again on the file with
// its old password (closed when even that fails), and the error is returned.
Status PutRekeyedDatabaseInPlace(DataStore& store, FileOps& ops = SystemFileOps());

// Tries to open the backup at `sFilePath` read-only with sLogonPassword, then with each password of
// dbMain's history. Returns 0 when one opened it (sPriorPassword then holds a history password
// that did), else the error number of the last try (3031 when no known password opens it).
// The backup is never written; dbMain stays as it was.
int OpenBackupWithPasswords(DataStore& store, const std::string& sFilePath);

}  // namespace veltrano
