// A file written for the user is written whole or not at all: a step that fails (a full disk) leaves
// no hidden partial file, no file under the name when there was none, and an earlier file of that
// name byte for byte as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "store/db/FileOps.h"
#include "support/StoppedWholeWrite.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

const std::string kNoRoom = "there is not enough room for it on the disk";

using test::NamesIn;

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
            const std::set<std::string> before = NamesIn(dir.path());
            FullAtStep ops(step);
            const Status written =
                ops.writeWhole(file, std::string(20000, 'n'), /*replace=*/true, WrittenFileMode::UserMask);
            ASSERT_FALSE(written);
            EXPECT_EQ(written.error().number, ENOSPC);
            EXPECT_EQ(written.error().text, "The file " + file.string() + " could not be written: " + kNoRoom);
            EXPECT_EQ(NamesIn(dir.path()), before);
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
    ASSERT_TRUE(SystemFileOps().writeWhole(file, bytes, /*replace=*/false, WrittenFileMode::Private));
    EXPECT_EQ(test::FileBytes(file), bytes);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A taken name is kept unless the write replaces it.
    const Status refused = SystemFileOps().writeWhole(file, "other", /*replace=*/false, WrittenFileMode::Private);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().number, EEXIST);
    EXPECT_EQ(test::FileBytes(file), bytes);
    ASSERT_TRUE(SystemFileOps().writeWhole(file, "", /*replace=*/true, WrittenFileMode::Private));
    EXPECT_EQ(test::FileBytes(file), "");
    EXPECT_EQ(NamesIn(dir.path()), std::set<std::string>{"a.html"});
}

TEST(WriteWhole, ANameOfTheLongestLengthIsWritten) {
    test::TempDir dir;
    const fs::path file = dir.path() / (std::string(250, 'g') + ".html");
    const Status written = SystemFileOps().writeWhole(file, "x", /*replace=*/true, WrittenFileMode::UserMask);
    ASSERT_TRUE(written) << written.error().text;
    EXPECT_EQ(test::FileBytes(file), "x");
    EXPECT_EQ(NamesIn(dir.path()).size(), 1u);
}

TEST(WriteWhole, AFolderThatIsMissingSaysWhy) {
    test::TempDir dir;
    const fs::path file = dir.path() / "gone" / "a.csv";
    const Status written = SystemFileOps().writeWhole(file, "x", true, WrittenFileMode::UserMask);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().number, ENOENT);
    EXPECT_EQ(written.error().text.rfind("The file " + file.string() + " could not be written: ", 0), 0u);
    EXPECT_EQ(written.error().text.find(kNoRoom), std::string::npos);
}

// A write stopped before it took its name leaves a part file that says whose it is: the next write
// of that name removes it, and a start (removePartFiles of the whole folder) every other one. A
// file the program did not make stays byte for byte, even one named much like a part file.
TEST(WriteWhole, APartFileLeftByAStopGoesWithTheNextWriteOfThatName) {
    struct Case {
        std::string name;
        WrittenFileMode mode;
        bool replace;
    };
    // The longest name leaves room for a user's ".<name>.Ab12Cd.part" beside it.
    const Case cases[] = {{"2009_9_People.csv", WrittenFileMode::UserMask, true},
                          {"Calendar September 2009.pdf", WrittenFileMode::Private, false},
                          {std::string(230, 'g') + ".html", WrittenFileMode::UserMask, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.substr(0, 40));
        test::TempDir dir;
        const fs::path file = dir.path() / c.name;
        const std::string name = file.filename().string();
        const std::map<std::string, std::string> users = {
            {".notes.txt", "mine"},
            {".Report.csv.keep", "kept"},
            {"." + name + ".keep", "kept too"},
            {"." + name + ".Ab12Cd", "an editor's copy"},
            {"." + name + ".Ab12Cd.part", "a download"},
        };
        for (const auto& [user, bytes] : users) std::ofstream(dir.path() / user, std::ios::binary) << bytes;
        // A folder of a part file's name is no file this program wrote.
        const std::string folderLikeAPart = "." + name.substr(0, 200) + ".Zz9Zz9.veltrano-part";
        fs::create_directory(dir.path() / folderLikeAPart);

        // A second stopped write of the name already takes the first one's part file away.
        const std::string first = test::PartFileOfAStoppedWrite(file, c.mode);
        const std::string stale = test::PartFileOfAStoppedWrite(file, c.mode);
        EXPECT_FALSE(fs::exists(dir.path() / first));
        const std::string otherPart = test::PartFileOfAStoppedWrite(dir.path() / "2009_10_People.csv", c.mode);
        for (const std::string& part : {stale, otherPart}) EXPECT_TRUE(IsPartFileOf(part)) << part;
        EXPECT_TRUE(IsPartFileOf(stale, name));
        EXPECT_FALSE(IsPartFileOf(otherPart, name));

        ASSERT_TRUE(SystemFileOps().writeWhole(file, "whole", c.replace, c.mode));
        std::set<std::string> expected = {name, otherPart, folderLikeAPart};
        for (const auto& [user, bytes] : users) expected.insert(user);
        EXPECT_EQ(NamesIn(dir.path()), expected);
        EXPECT_EQ(test::FileBytes(file), "whole");

        ASSERT_TRUE(SystemFileOps().removePartFiles(dir.path()));
        expected.erase(otherPart);
        EXPECT_EQ(NamesIn(dir.path()), expected);
        for (const auto& [user, bytes] : users) EXPECT_EQ(test::FileBytes(dir.path() / user), bytes) << user;
    }
}

// What an export's mode is: a new one follows the user's file-creation mask and one written over
// keeps the mode of the file it replaces; a printed report is the user's alone whatever the mask.
TEST(WriteWhole, AnExportTakesTheUsersMaskOrTheModeOfTheFileItReplaces) {
    struct Case {
        const char* name;
        mode_t mask;
        int earlier;  // the mode of an earlier file of that name; -1 none
        WrittenFileMode mode;
        mode_t expected;
    };
    const Case cases[] = {
        {"new export, mask 022", 022, -1, WrittenFileMode::UserMask, 0644},
        {"new export, mask 077", 077, -1, WrittenFileMode::UserMask, 0600},
        {"new export, mask 027", 027, -1, WrittenFileMode::UserMask, 0640},
        {"over a 0640 file, mask 022", 022, 0640, WrittenFileMode::UserMask, 0640},
        {"over a 0644 file, mask 077", 077, 0644, WrittenFileMode::UserMask, 0644},
        {"over a 0400 file, mask 022", 022, 0400, WrittenFileMode::UserMask, 0400},
        {"new report, mask 022", 022, -1, WrittenFileMode::Private, 0600},
        {"report over a 0644 file, mask 000", 0, 0644, WrittenFileMode::Private, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const fs::path file = dir.path() / "2009_9_People.csv";
        if (c.earlier >= 0) {
            std::ofstream(file, std::ios::binary) << "earlier";
            ASSERT_EQ(::chmod(file.c_str(), static_cast<mode_t>(c.earlier)), 0);
        }
        const test::UmaskGuard mask(c.mask);
        ASSERT_TRUE(SystemFileOps().writeWhole(file, "new", /*replace=*/true, c.mode));
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.expected) << std::oct << (st.st_mode & 07777);
        EXPECT_EQ(test::FileBytes(file), "new");
    }
}

// The program narrows its own mask so that what it keeps for itself is private; its exports still
// follow the mask the user started it with.
TEST(WriteWhole, AnExportFollowsTheMaskTheUserStartedWith) {
    test::TempDir dir;
    // In a child: the narrowed mask stays with the process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::umask(022);
        NarrowFileMask(077);
        NarrowFileMask(077);  // a second narrowing keeps the user's mask
        const fs::path exported = dir.path() / "a.csv";
        const fs::path own = dir.path() / "own";
        struct stat st {};
        const bool ok = UserFileMask() == 022 &&
                        SystemFileOps().writeWhole(exported, "x", true, WrittenFileMode::UserMask) &&
                        SystemFileOps().createEmpty(own) && ::stat(exported.c_str(), &st) == 0 &&
                        (st.st_mode & 0777) == 0644 && ::stat(own.c_str(), &st) == 0 && (st.st_mode & 0777) == 0600;
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace veltrano
