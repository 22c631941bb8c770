// A file written for the user is written whole or not at all: a step that fails (a full disk) leaves
// no hidden partial file, no file under the name when there was none, and an earlier file of that
// name byte for byte as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "store/db/FileOps.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

const std::string kNoRoom = "there is not enough room for it on the disk";

// The names in `folder`.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Fails the step `failing` as a full disk does.
class FullAtStep : public FileOps {
public:
    explicit FullAtStep(FileStep failing) : m_failing(failing) {}

protected:
    Status before(FileStep step, const fs::path& file) override {
        if (step != m_failing) return Ok();
        return FileError("no room for " + file.string(), std::make_error_code(std::errc::no_space_on_device));
    }

private:
    FileStep m_failing;
};

TEST(WriteWhole, AFailedStepLeavesTheFolderAsItWas) {
    for (const FileStep step : {FileStep::Write, FileStep::SyncFile, FileStep::Rename}) {
        for (const bool earlier : {false, true}) {
            SCOPED_TRACE(FileStepName(step) + (earlier ? ", over an earlier file" : ", new name"));
            test::TempDir dir;
            const fs::path file = dir.path() / "2025_3_CallTypes.csv";
            if (earlier) std::ofstream(file, std::ios::binary) << "\"earlier\"\r\n";
            const std::set<std::string> before = Names(dir.path());
            FullAtStep ops(step);
            const Status written = ops.writeWhole(file, std::string(20000, 'n'), /*replace=*/true);
            ASSERT_FALSE(written);
            EXPECT_EQ(written.error().number, ENOSPC);
            EXPECT_EQ(written.error().text, "The file " + file.string() + " could not be written: " + kNoRoom);
            EXPECT_EQ(Names(dir.path()), before);
            if (earlier) {
                EXPECT_EQ(test::FileBytes(file), "\"earlier\"\r\n");
            }
        }
    }
}

TEST(WriteWhole, TheBytesTakeTheNameOnlyWhenAllowed) {
    test::TempDir dir;
    const fs::path file = dir.path() / "a.html";
    const std::string bytes = std::string("<HTML>\r\n\0\xE9\r\n", 11);
    ASSERT_TRUE(SystemFileOps().writeWhole(file, bytes, /*replace=*/false));
    EXPECT_EQ(test::FileBytes(file), bytes);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A taken name is kept unless the write replaces it.
    const Status refused = SystemFileOps().writeWhole(file, "other", /*replace=*/false);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().number, EEXIST);
    EXPECT_EQ(test::FileBytes(file), bytes);
    ASSERT_TRUE(SystemFileOps().writeWhole(file, "", /*replace=*/true));
    EXPECT_EQ(test::FileBytes(file), "");
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"a.html"});
}

TEST(WriteWhole, ANameOfTheLongestLengthIsWritten) {
    test::TempDir dir;
    const fs::path file = dir.path() / (std::string(250, 'g') + ".html");
    const Status written = SystemFileOps().writeWhole(file, "x", /*replace=*/true);
    ASSERT_TRUE(written) << written.error().text;
    EXPECT_EQ(test::FileBytes(file), "x");
    EXPECT_EQ(Names(dir.path()).size(), 1u);
}

TEST(WriteWhole, AFolderThatIsMissingSaysWhy) {
    test::TempDir dir;
    const fs::path file = dir.path() / "gone" / "a.csv";
    const Status written = SystemFileOps().writeWhole(file, "x", true);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().number, ENOENT);
    EXPECT_EQ(written.error().text.rfind("The file " + file.string() + " could not be written: ", 0), 0u);
    EXPECT_EQ(written.error().text.find(kNoRoom), std::string::npos);
}

}  // namespace
}  // namespace veltrano
