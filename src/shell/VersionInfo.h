#pragma once
// The program's own version information, as the splash and about windows show it.

#include <string>
#include <string_view>

namespace veltrano {

inline constexpr std::string_view kProductTitle = "Veltrano";
inline constexpr std::string_view kCompanyName = "Tarrowind";
inline constexpr std::string_view kLegalNotice = "(c) Tarrowind. All rights reserved.";

// "major.minor.revision" read from a version text such as "1.0.0" or "06.0.2", each number in
// plain decimal (no leading zeros, no blanks); missing parts read as 0.
std::string VersionNumbers(std::string_view version);
// The numbers of this build's project version.
std::string ProgramVersion();

}  // namespace veltrano
