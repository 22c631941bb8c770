#pragma once
// The program's folder for its database, backups, exports, reports and help file, and the modes
// that keep what the program writes to the user alone: folders 0700, files 0600 (an export takes
// the mode the user's own file-creation mask gives it, inside the private folder).

#include <filesystem>

#include "common/Result.h"

namespace veltrano {

// $XDG_DATA_HOME/Veltrano when XDG_DATA_HOME is set and not empty, else ~/.local/share/Veltrano.
std::filesystem::path DataFolder();

// Every file the program creates from now on is readable and writable by the user alone (0600),
// every folder 0700: sets the process's file-mode creation mask. Files made by the database
// engine, by the settings store and by the printer all follow it; the exports follow the mask the
// user started the program with, which is kept (UserFileMask, store/db/FileOps.h).
void KeepNewFilesPrivate();

// The folder of the printed reports (PDF files) in the data folder `dataFolder`.
std::filesystem::path ReportsFolder(const std::filesystem::path& dataFolder);

// Creates `folder`, and its missing parents, with mode 0700; an existing folder is made 0700.
// An error, its text ready to show, when it cannot be created.
Status EnsureDataFolder(const std::filesystem::path& folder);

// Takes back what other users may do in the program's own folder: the folder and the folders in
// it become 0700, the files in it lose every group and other permission, but for the exports (the
// .csv and .html files at its top level), which keep the mode they were written with: the user
// passes them on, and the folder itself keeps others out. Symbolic links and what they point to
// are left alone. A folder that does not exist is no error; the first path that
// could not be changed is.
Status RestrictDataFolder(const std::filesystem::path& folder);

}  // namespace veltrano
