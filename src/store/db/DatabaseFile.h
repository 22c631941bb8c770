#pragma once
// The database file on disk: where it lives, the name a new copy is built under, removing it with
// its journal, and putting a complete copy in its place.

#include <filesystem>
#include <string>
#include <system_error>

#include "common/Result.h"

namespace veltrano {

struct DataStore;
class Db;

// The database file: store.folder / "VDb.mdb".
std::filesystem::path DatabasePath(const DataStore& store);
// The name a new or exported copy of `target` is built under before it takes `target`'s place.
std::filesystem::path BuildingPath(const std::filesystem::path& target);
// Removes a database file and its rollback journal; a missing file is no error.
Status RemoveDatabaseFile(const std::filesystem::path& file);
// Renames the complete file `built` to `target` in one step. Without `replace` an existing
// `target` is never overwritten (an error instead).
Status PutFileInPlace(const std::filesystem::path& built, const std::filesystem::path& target, bool replace);
// Exports the whole open database `db`, which carries `oldPassword`, into the existing empty file
// `target`, keyed with `newPassword` (a plain file when empty). The copy records `oldPassword` in
// its password history; a plain copy keeps no history (the history lives only in an encrypted
// file). `db` is not changed. The copy is not flushed; on failure what was written stays under
// `target` for the caller to remove.
Status WriteKeyedCopy(Db& db, const std::filesystem::path& target, const std::string& oldPassword,
                      const std::string& newPassword);
// A file-system failure as an error: `what` followed by the system's description.
Error FileError(const std::string& what, const std::error_code& ec);

}  // namespace veltrano
