#pragma once
// The file step of the exports: names in the data folder and the one write of a file's bytes.

#include <filesystem>
#include <string>
#include <string_view>

#include "common/Result.h"

namespace veltrano {

enum class ExportFileMode {
    Replace,  // create the file, or empty it when it exists
    Append,   // add to the end, creating the file when it is missing
};

// Writes `bytes` to `path` as they stand and closes the file. An error opening, writing or closing
// comes back (a partly written file stays on disk).
Status WriteExportFile(const std::filesystem::path& path, std::string_view bytes, ExportFileMode mode);

// The group name as a part of a file name: letters (ASCII and the Latin letters of U+00C0..U+024F),
// digits, blank, "-" and "_" stay, every other character becomes "_"; an empty result is "GROUP".
std::string GroupFilePart(std::string_view groupName);

// `name` in `folder`, or an error when the resulting path would not lie directly in the folder.
Result<std::filesystem::path> PathInFolder(const std::filesystem::path& folder, const std::string& name);

// The folder, "/" and the name, as the status messages show a file.
std::string ShownPath(const std::filesystem::path& folder, const std::string& name);

}  // namespace veltrano
