#pragma once
// The small error helpers of the file layer: a file-system failure as an error, and which errors
// mean that the disk had no room.

#include <filesystem>
#include <string>
#include <system_error>

#include "common/Result.h"

namespace veltrano {

// A file-system failure as an error: `what` followed by the system's description; the number is
// the system's error number.
Error FileError(const std::string& what, const std::error_code& ec);

// True when the error number `number` says that the disk or the user's quota had no room left for
// a write: the system's ENOSPC or EDQUOT (FileError), or the engine's DbError::kDiskFull.
bool IsDiskFull(int number);

// A file for the user that could not be written, as the user is told: "The file <file> could not
// be written: " and why, which for a full disk (IsDiskFull, or a file past the size the system
// lets it grow to) is "there is not enough room for it on the disk". The number is `number`.
Error WriteFailure(const std::filesystem::path& file, int number);

}  // namespace veltrano
