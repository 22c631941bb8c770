#pragma once
// Backups of the database: dated copies made while the database stays open, the list of the
// backups of a folder, and their deletion. A backup never replaces or deletes another file.

#include <filesystem>
#include <string>
#include <vector>

#include "common/Result.h"
#include "common/SerialDate.h"
#include "store/db/FileOps.h"

namespace veltrano {

class Db;

inline constexpr char kBackupPrefix[] = "Veltrano_DB_";
inline constexpr char kBackupExtension[] = ".MDB";
// The error's text when the disk or the user's quota had no room for the copy.
inline constexpr char kBackupCancelledDiskFull[] = "Disk full - backup cancelled";

// The name of a backup made at local time `t`: "Veltrano_DB_20240301_140509.MDB" (31 characters).
std::string BackupFileName(const DateTime& t);

// The backups in `folder`: regular files, not hidden, whose names match "Veltrano_DB_*.MDB"
// without regard to case; names only, in ascending order (without regard to case, then exactly),
// which for names made by BackupFileName is oldest first. An error when the folder cannot be listed.
Result<std::vector<std::string>> ListBackupFiles(const std::filesystem::path& folder);

// Copies the open database `db` into `target` (compacted, keyed as the database is: an encrypted
// file stays encrypted, a plain one plain). The copy is written under a hidden name beside
// `target`, flushed, and then given `target`, or, when that is taken, the first free of
// "<name>_2.MDB", "<name>_3.MDB" ...; mode 0600. Returns the path written. On failure no file is
// left behind; the database is never closed or changed; a disk without room for the copy gives
// kBackupCancelledDiskFull's text.
Result<std::filesystem::path> TakeBackup(Db& db, const std::filesystem::path& target, FileOps& ops = SystemFileOps());

// Deletes the backup `file`; an error (the system's text) when it cannot be deleted.
Status DeleteBackupFile(const std::filesystem::path& file, FileOps& ops = SystemFileOps());

// Gives the file `from` the name `target` in `target`'s folder, or the first free name made by
// adding "_2", "_3" ... before its extension; never replaces a file. Returns the name given.
Result<std::filesystem::path> RenameToFreeName(const std::filesystem::path& from, const std::filesystem::path& target,
                                               FileOps& ops);

// The hidden name a backup to `target` is written under until it is complete.
std::filesystem::path PartialBackupPath(const std::filesystem::path& target);

}  // namespace veltrano
