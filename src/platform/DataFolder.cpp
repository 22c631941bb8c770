#include "platform/DataFolder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <system_error>

#include "store/db/FileOps.h"

namespace veltrano {

namespace fs = std::filesystem;

namespace {

constexpr fs::perms kPrivateFolder = fs::perms::owner_all;
constexpr fs::perms kOthers = fs::perms::group_all | fs::perms::others_all;

// An export: a spreadsheet file or an HTML page in the folder `top` itself.
bool IsExport(const fs::path& p, const fs::path& top) {
    return p.parent_path() == top && (p.extension() == ".csv" || p.extension() == ".html");
}

Error FolderError(const std::string& what, const fs::path& p, const std::error_code& ec) {
    return {ec.value(), what + " '" + p.string() + "': " + ec.message()};
}

}  // namespace

fs::path DataFolder() {
    fs::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".local" / "share";
    else
        base = fs::temp_directory_path();
    return base / "Veltrano";
}

void KeepNewFilesPrivate() {
    NarrowFileMask(S_IRWXG | S_IRWXO);
}

fs::path ReportsFolder(const fs::path& dataFolder) {
    return dataFolder / "Reports";
}

Status EnsureDataFolder(const fs::path& folder) {
    // Each missing folder on the way is made 0700, as the base-directory convention asks of a
    // program that creates them; folders that exist above the data folder are not ours to change.
    fs::path partial;
    for (const fs::path& part : folder) {
        partial /= part;
        std::error_code ec;
        if (fs::is_directory(partial, ec)) continue;
        if (!fs::create_directory(partial, ec) && ec) return FolderError("Cannot create the data folder", partial, ec);
        fs::permissions(partial, kPrivateFolder, fs::perm_options::replace, ec);
        if (ec) return FolderError("Cannot protect the data folder", partial, ec);
    }
    std::error_code ec;
    fs::permissions(folder, kPrivateFolder, fs::perm_options::replace, ec);
    if (ec) return FolderError("Cannot protect the data folder", folder, ec);
    return Ok();
}

Status RestrictDataFolder(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(folder, ec))) return Ok();
    Status first;
    // The folder as its entries' parent reads, whether or not it was given with a trailing "/".
    const fs::path top = (folder / "x").parent_path();
    auto restrict = [&first, &top](const fs::path& p, fs::file_status st) {
        std::error_code e;
        if (fs::is_directory(st))
            fs::permissions(p, kPrivateFolder, fs::perm_options::replace, e);
        else if (fs::is_regular_file(st) && (st.permissions() & kOthers) != fs::perms::none && !IsExport(p, top))
            fs::permissions(p, kOthers, fs::perm_options::remove, e);
        if (e && first) first = FolderError("Cannot protect", p, e);
    };
    restrict(folder, fs::symlink_status(folder, ec));
    // The iterator does not follow links to folders; links themselves are skipped above.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        restrict(it->path(), it->symlink_status(ec));
    }
    if (ec && first) first = FolderError("Cannot read", folder, ec);
    return first;
}

}  // namespace veltrano
