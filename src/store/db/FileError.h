#pragma once
// The small error helpers of the file layer: a file-system failure as an error, and which errors
// mean that the disk had no room.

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

}  // namespace veltrano
