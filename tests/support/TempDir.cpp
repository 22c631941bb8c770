/*
 * Makes a uniquely named folder under the system temporary folder with mkdtemp and removes it with
 * its contents on destruction; also reads a whole file into a string.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace veltrano::test {

TempDir::TempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "veltrano-test-XXXXXX").string();
    // mkdtemp rewrites the six X's in place, so it needs a writable copy of the template.
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    m_path = templ;
}

TempDir::~TempDir() {
    std::error_code ec;
    // Owner rights are added back first, because a test may have locked the folder; errors are
    // only collected in ec.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace veltrano::test
