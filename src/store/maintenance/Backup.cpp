#include "store/maintenance/Backup.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string_view>
#include <system_error>

#include "store/db/Db.h"
#include "store/db/FileError.h"

namespace veltrano {

namespace fs = std::filesystem;

namespace {

// The most names tried for one backup: far more than backups made in one second.
constexpr int kMaxNameTries = 1000;

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return Lower(x) == Lower(y);
           });
}

bool LessNoCaseThenExact(const std::string& a, const std::string& b) {
    const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                   [](char x, char y) { return Lower(x) < Lower(y); });
    if (less) return true;
    const bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                                      [](char x, char y) { return Lower(x) < Lower(y); });
    return !greater && a < b;
}

bool IsBackupName(std::string_view name) {
    const std::string_view prefix = kBackupPrefix;
    const std::string_view extension = kBackupExtension;
    if (name.size() < prefix.size() + extension.size()) return false;
    return EqualNoCase(name.substr(0, prefix.size()), prefix) &&
           EqualNoCase(name.substr(name.size() - extension.size()), extension);
}

}  // namespace

std::string BackupFileName(const DateTime& t) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d_%02d%02d%02d", t.date.year, t.date.month, t.date.day, t.hour,
                  t.minute, t.second);
    return std::string(kBackupPrefix) + stamp + kBackupExtension;
}

Result<std::vector<std::string>> ListBackupFiles(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return FileError("Could not list '" + folder.string() + "'", ec);
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.' || !IsBackupName(name)) continue;
        std::error_code statError;
        // The entry itself: a link to a file elsewhere is not one of this folder's backups.
        if (!fs::is_regular_file(it->symlink_status(statError)) || statError) continue;
        names.push_back(name);
    }
    if (ec) return FileError("Could not list '" + folder.string() + "'", ec);
    std::sort(names.begin(), names.end(), LessNoCaseThenExact);
    return names;
}

fs::path PartialBackupPath(const fs::path& target) {
    return target.parent_path() / ("." + target.filename().string());
}

Result<fs::path> RenameToFreeName(const fs::path& from, const fs::path& target, FileOps& ops) {
    const std::string stem = target.stem().string();
    const std::string extension = target.extension().string();
    for (int n = 1; n <= kMaxNameTries; ++n) {
        const fs::path name = n == 1 ? target : target.parent_path() / (stem + "_" + std::to_string(n) + extension);
        Status placed = ops.rename(from, name, /*replace=*/false);
        if (placed) return name;
        if (placed.error().number != EEXIST) return placed.error();
    }
    return FileError("Could not find a free name for '" + target.string() + "'",
                     std::make_error_code(std::errc::file_exists));
}

Result<fs::path> TakeBackup(Db& db, const fs::path& target, FileOps& ops) {
    const fs::path folder = target.parent_path();
    const fs::path partial = PartialBackupPath(target);
    // A partial copy left by a backup that was stopped: only this program writes that name.
    (void)ops.removeWithJournal(partial);
    auto fail = [&](const Error& e) -> Result<fs::path> {
        (void)ops.removeWithJournal(partial);
        if (IsDiskFull(e.number)) return Error{e.number, kBackupCancelledDiskFull};
        return e;
    };
    // The engine writes into an existing file only when it is empty: made here, it is private
    // from the first byte.
    if (Status created = ops.createEmpty(partial); !created) return fail(created.error());
    if (Status copied = db.prepare("VACUUM INTO ?1").bind(1, partial.string()).run(); !copied) {
        return fail(copied.error());
    }
    // The engine writes the copy without flushing it.
    if (Status synced = ops.syncFile(partial); !synced) return fail(synced.error());
    auto placed = RenameToFreeName(partial, target, ops);
    if (!placed) return fail(placed.error());
    // The copy is complete and flushed under its name; a folder that cannot be flushed only leaves
    // the name to the system's next write-back, so the backup still stands.
    (void)ops.syncFolder(folder);
    return placed;
}

Status DeleteBackupFile(const fs::path& file, FileOps& ops) {
    return ops.remove(file);
}

}  // namespace veltrano
