#pragma once
// The file operations' seam moved to the database folder, where the opening, the password change
// and the restore all use it; this name stays for the code that still includes it.

#include "store/db/FileOps.h"
