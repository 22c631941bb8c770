#pragma once
// Restoring a backup over the database, so that VDb.mdb names a complete database at every
// moment, and the clean-up of what a restore or backup stopped midway left in the data folder.
//
// The opening of the database lives above this folder; a restore is handed it as StoreOpening.

#include <filesystem>
#include <functional>
#include <string>

#include "common/Result.h"
#include "store/db/FileOps.h"

namespace veltrano {

struct DataStore;

inline constexpr char kBackupPasswordUnknown[] = "Backup file password unknown - restore cancelled";
inline constexpr char kBackupFileError[] = "Backup file error - restore cancelled";
inline constexpr char kBackupDiskFull[] = "Disk full - restore cancelled";

// What a restore uses of the store's opening.
struct StoreOpening {
    // OpenBackupWithPasswords: 0 when a known password opens the file, else the error number.
    std::function<int(const std::string& path)> openBackupWithPasswords;
    // OpenDataStore: opens store.folder/VDb.mdb and loads the settings.
    std::function<Status()> openDataStore;
};

// A running restore (or New Database) holds the VDb.tmp it made locked (flock) until it has
// deleted or renamed it, so that the opening it runs meanwhile does not take that file for a
// leftover.
class KeptFileHold {
public:
    explicit KeptFileHold(const std::filesystem::path& file);
    ~KeptFileHold() { release(); }
    KeptFileHold(const KeptFileHold&) = delete;
    KeptFileHold& operator=(const KeptFileHold&) = delete;
    void release();

private:
    int m_fd;
};

// Checks `backup` while the database stays open: a known password must open it (else the error
// kNotValidPassword with kBackupPasswordUnknown's text), and it must be a sound Veltrano database
// of a version this program reads, holding no object (trigger, view, table or index) that the
// program's schema of that version does not make (else kBackupFileError's text). A history
// password that opens it is left in store.sPriorPassword. The backup is only read.
Status CheckBackupFile(DataStore& store, const std::filesystem::path& backup, const StoreOpening& opening);

// Puts a copy of `backup`, checked by CheckBackupFile, in place of the database: the copy is made
// and checked beside the database and, when it carries an older password, given the logon password
// (the older one goes into its history) while the database is still open; then the database is
// closed and kept as VDb.tmp, the copy is renamed over VDb.mdb and opened (upgraded); only then is
// VDb.tmp deleted. So the file named VDb.mdb opens with the logon password at every moment.
// The backup itself is never changed. Any failure brings the old database back under its name and
// opens it again, with kBackupFileError's text (kBackupDiskFull's when a copy, its re-keyed copy, a
// rename or a flush found no room: ENOSPC or EDQUOT, or the engine's DbError::kDiskFull). When the database cannot be opened again dbMain
// stays closed and the error carries the opening's text.
Status RestoreBackup(DataStore& store, const std::filesystem::path& backup, const StoreOpening& opening,
                     FileOps& ops = SystemFileOps());

// Run at each open of the database before it is opened or created: when VDb.mdb is missing, a
// VDb.tmp that no running restore holds (a restore or new database stopped midway) takes its name
// back. Nothing else in `folder` is touched.
Status PutBackKeptDatabase(const std::filesystem::path& folder, FileOps& ops = SystemFileOps());

// What the name of a database kept by KeepReplacedDatabase adds to the dated backup name.
inline constexpr char kReplacedDatabaseSuffix[] = "_replaced";

// Keeps the database `live`, before a file that did not come from it takes its name (the copy a
// stopped change of password left), under a second name in its folder: the backup name dated from
// its last change with kReplacedDatabaseSuffix ("Veltrano_DB_20240301_140509_replaced.MDB"), or the
// first free of "..._replaced_2.MDB", "..._replaced_3.MDB" ...; a name a stopped earlier call gave
// the same file is taken again. `live` keeps its name; nothing is ever overwritten. Its journal is
// not moved: the engine has played a stopped write's journal back at the first open that read the
// file, whatever the key. Returns the second name; on failure none is left.
Result<std::filesystem::path> KeepReplacedDatabase(const std::filesystem::path& live, FileOps& ops = SystemFileOps());

// Run at each open of the database once this program holds it (a second copy of the program that
// is refused the database touches nothing): removes the partial copies that a stopped restore,
// backup or change of password left in `folder` (a backup's hidden copy, a restore's copies,
// VDb.mdb.new), with their journals (also a journal whose copy is already gone; the database's own
// journal is never touched); a VDb.tmp that no running restore holds is kept as a backup under a
// free name dated from its last change (or removed when it is only a second name of VDb.mdb), and
// a name KeepReplacedDatabase gave that is still only a second name of VDb.mdb is removed.
Status HandleRestoreLeftovers(const std::filesystem::path& folder, FileOps& ops = SystemFileOps());

}  // namespace veltrano
