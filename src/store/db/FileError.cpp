/*
 * Builds the file layer's errors from system error codes and tells which numbers, system or
 * engine, mean a write found no room on the disk.
 */
#include "store/db/FileError.h"

#include <cerrno>
#include <cstring>

#include "store/db/Db.h"

namespace veltrano {

Error FileError(const std::string& what, const std::error_code& ec) {
    return {ec.value(), what + ": " + ec.message()};
}

bool IsDiskFull(int number) {
    return number == ENOSPC || number == EDQUOT || number == DbError::kDiskFull;
}

Error WriteFailure(const std::filesystem::path& file, int number) {
    const std::string why =
        IsDiskFull(number) || number == EFBIG ? "there is not enough room for it on the disk" : std::strerror(number);
    return {number, "The file " + file.string() + " could not be written: " + why};
}

}  // namespace veltrano
