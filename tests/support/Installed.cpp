/*
 * Checks for the programs and files tests need: each answers empty when found and otherwise an
 * install message naming the package, and Require turns a non-empty answer into NotInstalled.
 */
#include "support/Installed.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace veltrano::test {

std::string InstallMessage(const std::string& what, const std::string& package) {
    return what + ": install the Debian package " + package;
}

std::string MissingProgram(const std::string& program, const std::string& package) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    // Tries each colon-separated PATH entry in order; an empty entry, or an unset PATH, means the
    // current directory, so "/usr/bin::/bin" tries /usr/bin, then ., then /bin.
    while (true) {
        const std::size_t colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        const std::string candidate = (dir.empty() ? std::string(".") : std::string(dir)) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return {};
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return InstallMessage("the program " + program + " is not on the PATH", package);
}

std::string MissingFile(const std::filesystem::path& file, const std::string& package) {
    std::error_code error;
    // The error_code form makes a failed lookup count as missing instead of throwing.
    if (std::filesystem::exists(file, error)) return {};
    return InstallMessage(file.string() + " is missing", package);
}

void Require(const std::string& missing) {
    if (!missing.empty()) throw NotInstalled(missing);
}

}  // namespace veltrano::test
