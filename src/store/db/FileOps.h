#pragma once
// The file operations of the opening, the password change, backup and restore, and the one write of
// a file made for the user (an export, a printed PDF), behind one class so that a test can make any
// step fail, or stop the process at it, and check that the database (or an earlier file) survives.
// A step made to fail in a test gives a FileError (FileError.h), as the system's do.
//
// Every file this class creates for the program has mode 0600 (backups carry the whole database);
// a file written for the user takes the mode writeWhole is asked for.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "common/Result.h"
#include "store/db/FileError.h"

namespace veltrano {

enum class FileStep { CreateEmpty, Copy, SyncFile, Link, Rename, SyncFolder, Remove, MakePrivate, Write };

// Who may read a file written for the user (FileOps::writeWhole).
enum class WrittenFileMode {
    Private,   // the user alone (0600): a printed report
    UserMask,  // a new file as the user's file-creation mask makes it (UserFileMask), a file written
               // over with the mode it had: an export, which the user may pass on
};

class FileOps {
public:
    virtual ~FileOps() = default;

    // Creates the empty file `file`; an error when a file of that name exists.
    Status createEmpty(const std::filesystem::path& file);
    // Copies `from` into the new file `to` and flushes it to disk; an error when `to` exists.
    // A failed copy removes what it wrote.
    Status copy(const std::filesystem::path& from, const std::filesystem::path& to);
    // Flushes the data of `file` to disk.
    Status syncFile(const std::filesystem::path& file);
    // Gives the file `existing` the second name `name` (a hard link); an error when `name` exists.
    Status link(const std::filesystem::path& existing, const std::filesystem::path& name);
    // Renames `from` to `to` in one step. Without `replace` an existing `to` is an error whose
    // number is EEXIST, and `to` is left as it was.
    Status rename(const std::filesystem::path& from, const std::filesystem::path& to, bool replace);
    // Flushes the names made, changed and removed in `folder` to disk.
    Status syncFolder(const std::filesystem::path& folder);
    // Removes the file `file`; a missing file is an error (ENOENT).
    Status remove(const std::filesystem::path& file);
    // remove() when a directory entry `file` exists; a missing file is no error and no step.
    Status removeIfPresent(const std::filesystem::path& file);
    // removeIfPresent() of a database file `file` (a copy, a partial one), then of the rollback
    // journal the engine keeps beside it (JournalOf), which goes with it. Stops at the first error.
    Status removeWithJournal(const std::filesystem::path& file);
    // Gives `file` mode 0600: only its owner reads and writes it.
    Status makePrivate(const std::filesystem::path& file);
    // Writes `bytes` as the file `file`, whole or not at all: into a new hidden part file beside it
    // (IsPartFileOf; Write), every write checked, given its mode, flushed to disk (SyncFile) and its
    // length checked, then under its name (Rename: with `replace` in place of a file of that name;
    // without, a taken name is an error EEXIST), and the folder flushed. On a failure the part file
    // is removed, a file of that name is left as it was, and the error is WriteFailure's (a full
    // disk says so). Part files of `file` that an earlier, stopped write left are removed first.
    Status writeWhole(const std::filesystem::path& file, std::string_view bytes, bool replace, WrittenFileMode mode);
    // Removes the part files that stopped writes (writeWhole) left in `folder`: those of the file
    // `name` in it, or every one when `name` is empty. No other file is touched. Best effort: the
    // first removal that failed is the error, after the others were tried.
    Status removePartFiles(const std::filesystem::path& folder, const std::string& name = {});

protected:
    // Runs before every operation with the file it acts on (the new name where there are two);
    // an error fails the operation before it touches anything.
    virtual Status before(FileStep step, const std::filesystem::path& file);
};

// True when a directory entry `file` exists (a link whose target is gone included).
bool Exists(const std::filesystem::path& file);
// The rollback journal the engine keeps beside `file`.
std::filesystem::path JournalOf(const std::filesystem::path& file);

// Whether `entry` (a name in a folder) is the hidden part file that writeWhole makes for the file
// `name` beside it, or for any file when `name` is empty: "." + the name's first 200 bytes + "." +
// six letters or digits + ".veltrano-part".
bool IsPartFileOf(std::string_view entry, std::string_view name = {});

// The file-creation mask that the files written for the user follow (WrittenFileMode::UserMask):
// the one the process had before NarrowFileMask narrowed it, or the process's own until then.
mode_t UserFileMask();
// Sets the process's file-creation mask to `mask`, keeping the mask it replaces for UserFileMask
// (once narrowed, a second call keeps the mask the user started with).
void NarrowFileMask(mode_t mask);

// The operations on the real file system, with no test hook.
FileOps& SystemFileOps();

// The name of a step, for test traces.
std::string FileStepName(FileStep step);

}  // namespace veltrano
