#pragma once
// Start-up of the program: splash, logon, name tables, database, main menu.

#include "common/Result.h"
#include "shell/ShellContext.h"

namespace veltrano {

// Ok when the SQLite library in use is SQLCipher (PRAGMA cipher_version answers); otherwise an
// error whose text says that the program cannot run without it.
Status CheckSqlCipher();

// Runs start-up on the program's thread before the event loop: keeps every file it creates to the
// user alone, seeds the random source, reads the screen, shows the splash, the logon window
// (modal), fills the name tables, creates the data folder ctx.store.folder (0700) when missing,
// takes the folder's lock and opens the database in it (OpenDataStore), takes back what others may
// do in the folder, gives the database a new password typed at the logon (ChangeLogonPassword; a
// change that fails is told and the old password stays; one that stored the new password but could
// neither put the database's copy in place nor take the old password back closes the database and
// ends the run, the next start finishing it), stores the logon password's verifier again at
// ctx.verifierCost when it was stored at another cost (RenewPasswordVerifier; a failure is not
// told and changes nothing) and shows the main menu. The lock stays
// with ctx.store until the program ends. Returns false when the program must end: the logon was
// not confirmed (nothing created or opened, no message), a change of password ended the run as
// above (its message shown), or the database could not be opened (its
// error was shown through ctx.questions, saying that a new password was not taken; the file and
// the stored verifier are left as they were). A second copy of the program on the folder is
// refused that way, with the in-use message, and touches nothing there.
bool Main(ShellContext& ctx);

}  // namespace veltrano
