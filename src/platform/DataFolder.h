#pragma once
// The program's folder for its database, backups, exports, reports and help file.

#include <filesystem>

#include "common/Result.h"

namespace veltrano {

// $XDG_DATA_HOME/Veltrano when XDG_DATA_HOME is set and not empty, else ~/.local/share/Veltrano.
std::filesystem::path DataFolder();

// DataFolder(), created (with its parents) when missing; an error when it cannot be.
Result<std::filesystem::path> EnsureDataFolder();

}  // namespace veltrano
