#include "store/db/FileError.h"

#include <cerrno>

#include "store/db/Db.h"

namespace veltrano {

Error FileError(const std::string& what, const std::error_code& ec) {
    return {ec.value(), what + ": " + ec.message()};
}

bool IsDiskFull(int number) {
    return number == ENOSPC || number == EDQUOT || number == DbError::kDiskFull;
}

}  // namespace veltrano
