#include "support/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace veltrano::test {

TempDir::TempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "veltrano-test-XXXXXX").string();
    if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    m_path = templ;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(m_path, ec);
}

}  // namespace veltrano::test
