#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it; and the
// bytes of a file a test wrote.

#include <filesystem>
#include <string>

namespace veltrano::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// Every byte of `file`; empty when it cannot be read.
std::string FileBytes(const std::filesystem::path& file);

}  // namespace veltrano::test
