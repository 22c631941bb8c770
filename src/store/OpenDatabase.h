#pragma once
// Opening, creating and upgrading the database file, and the files it is replaced through.

#include <filesystem>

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

}  // namespace veltrano
