#pragma once
// The one place that includes the SQLite API. It must be SQLCipher's build, which keys files
// with a password; no plain libsqlite3 may take its place.

#ifndef SQLITE_HAS_CODEC
#define SQLITE_HAS_CODEC 1
#endif
#include <sqlcipher/sqlite3.h>
