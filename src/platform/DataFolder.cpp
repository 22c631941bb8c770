#include "platform/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace veltrano {

std::filesystem::path DataFolder() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = std::filesystem::temp_directory_path();
    return base / "Veltrano";
}

Result<std::filesystem::path> EnsureDataFolder() {
    std::filesystem::path folder = DataFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return Error{0, "Cannot create the data folder " + folder.string() + ": " + ec.message()};
    return folder;
}

}  // namespace veltrano
