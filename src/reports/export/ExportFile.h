#pragma once
// The file step of the exports: names in the data folder and the one write of a file's bytes.

#include <filesystem>
#include <string>
#include <string_view>

#include "common/Result.h"

namespace veltrano {

// Writes `bytes` as the file `path`, whole or not at all (FileOps::writeWhole): on any failure
// (writing, flushing, taking the name) an error comes back whose text says why (a full disk says
// so), no partial file is left and a file of that name stays as it was. A new file takes the mode
// the user's file-creation mask gives it; a file written over keeps its mode.
Status WriteExportFile(const std::filesystem::path& path, std::string_view bytes);

// The group name as a part of a file name: letters (ASCII and the Latin letters of U+00C0..U+024F),
// digits, blank, "-" and "_" stay, every other character becomes "_"; an empty result is "GROUP".
std::string GroupFilePart(std::string_view groupName);

// `name` in `folder`, or an error when the resulting path would not lie directly in the folder.
Result<std::filesystem::path> PathInFolder(const std::filesystem::path& folder, const std::string& name);

// The folder, "/" and the name, as the status messages show a file.
std::string ShownPath(const std::filesystem::path& folder, const std::string& name);

}  // namespace veltrano
