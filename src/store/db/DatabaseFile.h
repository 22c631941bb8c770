#pragma once
// The database file on disk: where it lives, the name a new copy is built under, removing it with
// its journal, and putting a complete copy in its place.

#include <filesystem>
#include <string>
#include <system_error>

#include "common/Result.h"

namespace veltrano {

struct DataStore;

// The database file: store.folder / "VDb.mdb".
std::filesystem::path DatabasePath(const DataStore& store);
// The name a new or exported copy of `target` is built under before it takes `target`'s place.
std::filesystem::path BuildingPath(const std::filesystem::path& target);
// Removes a database file and its rollback journal; a missing file is no error.
Status RemoveDatabaseFile(const std::filesystem::path& file);
// Renames the complete file `built` to `target` in one step. Without `replace` an existing
// `target` is never overwritten (an error instead).
Status PutFileInPlace(const std::filesystem::path& built, const std::filesystem::path& target, bool replace);
// A file-system failure as an error: `what` followed by the system's description.
Error FileError(const std::string& what, const std::error_code& ec);

}  // namespace veltrano
