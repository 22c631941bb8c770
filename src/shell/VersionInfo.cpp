/*
 * Rebuilds a version text as three dot-separated numbers: each of the first three dot-delimited
 * fields is read by ValInt and written back in decimal. ProgramVersion applies this to
 * VELTRANO_VERSION.
 */
#include "shell/VersionInfo.h"

#include "common/BasicMath.h"

namespace veltrano {

std::string VersionNumbers(std::string_view version) {
    std::string text;
    for (int part = 0; part < 3; ++part) {
        std::size_t dot = version.find('.');
        std::string_view field = version.substr(0, dot);
        if (part > 0) text += '.';
        text += std::to_string(ValInt(field));
        version = dot == std::string_view::npos ? std::string_view{} : version.substr(dot + 1);
    }
    return text;
}

std::string ProgramVersion() {
    return VersionNumbers(VELTRANO_VERSION);
}

}  // namespace veltrano
