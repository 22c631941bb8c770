#pragma once
// Start-up of the program: splash, logon, name tables, database, main menu.

#include "common/Result.h"
#include "shell/ShellContext.h"

namespace veltrano {

// Ok when the SQLite library in use is SQLCipher (PRAGMA cipher_version answers); otherwise an
// error whose text says that the program cannot run without it.
Status CheckSqlCipher();

// Runs start-up on the program's thread before the event loop: seeds the random source, reads
// the screen, shows the splash, the logon window (modal), fills the name tables, opens the
// database in ctx.store.folder and shows the main menu. Returns false when the program must end:
// the logon was not confirmed (nothing opened, no message), or the database could not be opened
// (its error was shown through ctx.questions; the file is left as it was).
bool Main(ShellContext& ctx);

}  // namespace veltrano
