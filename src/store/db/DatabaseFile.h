#pragma once
// The database file on disk: its name and the names of the files written beside it, putting a
// complete copy in its place, and the one check that a file is a sound database of this program.

#include <filesystem>
#include <string>
#include <string_view>

#include "common/Result.h"

namespace veltrano {

struct DataStore;
class Db;

// The database's file in the data folder (the system's own name).
inline constexpr char kDatabaseFileName[] = "VDb.mdb";
// The files this program writes beside the database. Each is a copy written under a name of its
// own and renamed only once complete, so that VDb.mdb names a whole database at every moment.
// A backup copied beside the database before a restore puts it in place; re-keyed with the logon
// password under its BuildingPath until it replaces the copy.
inline constexpr char kRestoreCopyFileName[] = ".VDb.mdb.restore";
// The name the database is kept under while a restore or a new database replaces it.
inline constexpr char kKeptDatabaseFileName[] = "VDb.tmp";
// The files the engine keeps beside a database it writes: its rollback journal (and, had it been
// opened in WAL mode, its -wal and -shm files). They belong to that file and go with it.
inline constexpr std::string_view kSideFileSuffixes[] = {"-journal", "-wal", "-shm"};

// The database file: store.folder / kDatabaseFileName.
std::filesystem::path DatabasePath(const DataStore& store);
// The name a new or exported copy of `target` is built under before it takes `target`'s place:
// "VDb.mdb.new" for the database (the database re-keyed by a change of password, or a new
// database), ".VDb.mdb.restore.new" for a restore's copy.
std::filesystem::path BuildingPath(const std::filesystem::path& target);
// Exports the whole open database `db`, which carries `oldPassword`, into the existing empty file
// `target`, keyed with `newPassword` (a plain file when empty). The copy records `oldPassword` in
// its password history; a plain copy keeps no history (the history lives only in an encrypted
// file). `db` is not changed. The copy is not flushed; on failure what was written stays under
// `target` for the caller to remove.
Status WriteKeyedCopy(Db& db, const std::filesystem::path& target, const std::string& oldPassword,
                      const std::string& newPassword);
// Where the dated backups of the database are (`folder`) and how to go on from one, in one sentence.
std::string DatedBackupsAdvice(const std::filesystem::path& folder);
// A damaged database file `file` in plain words, with the folder of the dated backups.
Error DamagedFileError(int number, const std::filesystem::path& file);
// `e` as DamagedFileError when the engine reported the file damaged (SQLITE_CORRUPT); else `e` itself.
Error DamagedIfCorrupt(const Error& e, const std::filesystem::path& file);
// True when `e` says the file is damaged: the engine's SQLITE_CORRUPT, as DamagedFileError carries it.
bool IsDamaged(const Error& e);

// Checks that the open file `db`, the file `file`, is a sound database of this program that it
// opens: the engine's quick check passes, it has the settings table and its schema version is not
// above kCurrentSchemaVersion. Returns that version; the error's text says what is wrong in words
// for the user (a damaged file: DamagedFileError; a file without the settings table or from a newer
// version: IsRefusedDatabase). The file is only read.
Result<int> CheckSoundDatabase(Db& db, const std::filesystem::path& file);
// True when `e` is CheckSoundDatabase's refusal of a file that the engine reads but that is not a
// database this program uses: another program's file, or one from a newer version. These refusals
// carry the number 0, which no engine error carries.
bool IsRefusedDatabase(const Error& e);

// CheckSoundDatabase for a file that comes to take the database's place (a backup to restore, the
// copy a change of password left): also holding no object or definition that the program's schema
// of its version does not make (CheckSchemaObjects, whose error is returned).
Result<int> CheckReplacingDatabase(Db& db, const std::filesystem::path& file);

}  // namespace veltrano
