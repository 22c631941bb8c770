#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "reports/export/ExportFile.h"
#include "reports/export/ExportFixture.h"
#include "support/StoppedWholeWrite.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

std::size_t FilesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

// Runs `body` as an ordinary user: the superuser writes into read-only folders, so under it `body`
// runs in a child process that owns `folder` but has given up the superuser's rights.
bool AsOrdinaryUser(const fs::path& folder, const std::function<bool()>& body) {
    if (geteuid() != 0) return body();
    constexpr uid_t kNobody = 65534;
    if (::chown(folder.c_str(), kNobody, kNobody) != 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
        _exit(body() ? 0 : 1);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

using test::NamesIn;

// Runs `body` in a child process on a disk that is full once a file reaches `bytes` (writes past
// it fail with EFBIG, as SIGXFSZ is ignored); returns the child's exit code, -1 when it did not
// exit.
int OnAFullDisk(rlim_t bytes, const std::function<int()>& body) {
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(100);
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

class ExportFile : public ::testing::Test {
protected:
    test::ExportMonthFixture fx;
    void SetUp() override { fx.septemberGroup(); }
};

TEST_F(ExportFile, MessagesNameTheFileAndAnOldFileIsReplaced) {
    std::ofstream(fx.folder() / "2009_9_People.csv", std::ios::binary) << std::string(100000, 'x');
    ExportOutcome outcome;
    outcome.sStatusText = "before ";
    WriteScheduleExport(fx.ctx, ExportKind::People, ExportOutput::Spreadsheet, {}, outcome);
    WriteScheduleExport(fx.ctx, ExportKind::CallTypes, ExportOutput::HTML,
                        {.axis = "x", .nFirstMonth = 9, .nFirstYear = 2009, .nMonthCount = 1}, outcome);
    EXPECT_FALSE(outcome.bExportFailed);
    EXPECT_EQ(outcome.sStatusText, "before " + fx.shown("2009_9_People.csv") + " created.     " +
                                       fx.shown("2009_9_CallTypes.html") + "  created.     ");
    const std::string csv = fx.file("2009_9_People.csv");
    EXPECT_EQ(csv.rfind("\"Day\",\"Month\"", 0), std::string::npos);
    EXPECT_EQ(csv.rfind("\"Year\",\"Month\",\"Day\",\"Day of week\",\"Holiday\",\"Adams\"", 0), 0u);
    EXPECT_EQ(csv.find('x'), std::string::npos);
}

TEST_F(ExportFile, AFolderThatCannotBeWrittenGivesTheErrorMessage) {
    test::TempDir exports;
    fx.ds.folder = exports.path();
    fs::permissions(exports.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const bool refused = AsOrdinaryUser(exports.path(), [&] {
        ExportOutcome outcome;
        WriteScheduleExport(fx.ctx, ExportKind::People, ExportOutput::Spreadsheet, {}, outcome);
        return outcome.bExportFailed &&
               outcome.sStatusText == "Error creating " + exports.path().string() + "/2009_9_People.csv     ";
    });
    fs::permissions(exports.path(), fs::perms::owner_all, fs::perm_options::add);
    EXPECT_TRUE(refused);
    EXPECT_EQ(FilesIn(exports.path()), 0u);
}

TEST_F(ExportFile, AFolderThatIsAFileFailsEveryOutput) {
    const fs::path notAFolder = fx.folder() / "plain-file";
    std::ofstream(notAFolder) << "x";
    fx.ds.folder = notAFolder;
    ExportOutcome outcome;
    WriteScheduleExport(fx.ctx, ExportKind::CallTypes, ExportOutput::HTML, {.nFirstMonth = 9, .nFirstYear = 2009},
                        outcome);
    EXPECT_TRUE(outcome.bExportFailed);
    EXPECT_EQ(outcome.sStatusText, "Error creating " + notAFolder.string() + "/2009_9_CallTypes.html     ");

    // The next export starts with the flag cleared again.
    fx.ds.folder = notAFolder.parent_path();
    WriteScheduleExport(fx.ctx, ExportKind::CallTypes, ExportOutput::Spreadsheet, {}, outcome);
    EXPECT_FALSE(outcome.bExportFailed);
}

TEST_F(ExportFile, ADatabaseErrorWritesNoFile) {
    ASSERT_TRUE(test::ExecSql(fx.db, "DROP TABLE Call"));
    const std::size_t before = FilesIn(fx.folder());
    const ExportOutcome outcome = fx.write(ExportKind::People, ExportOutput::Spreadsheet);
    EXPECT_TRUE(outcome.bExportFailed);
    EXPECT_EQ(outcome.sStatusText, "Error creating " + fx.shown("2009_9_People.csv") + "     ");
    EXPECT_EQ(FilesIn(fx.folder()), before);
}

TEST_F(ExportFile, AGroupNameCannotLeadTheRangeFileOutOfTheFolder) {
    test::TempDir root;
    const fs::path folder = root.path() / "data";
    fs::create_directory(folder);
    fx.ds.folder = folder;
    fx.ds.generalSettings.sGroupName = "../x";
    const ExportOutcome outcome = fx.writeRange(ExportKind::People, "x", 11, 2009, 2);
    EXPECT_FALSE(outcome.bExportFailed);
    EXPECT_TRUE(fs::exists(folder / "___x_Schedules_People.html"));
    EXPECT_EQ(FilesIn(folder), 1u);
    EXPECT_EQ(FilesIn(root.path()), 1u);
    EXPECT_NE(fx.file("___x_Schedules_People.html").find("<TITLE>../x Schedules starting November 2009</TITLE>"),
              std::string::npos);
}

TEST_F(ExportFile, PreScheduleFixedCallsOfOneTypeOnOneDayEachKeepTheirRow) {
    // The log comes ordered by person: Adams's and Clark's fixed Night calls of 5 October stand on
    // either side of baker's Clinic call, and Clark's vacation follows his call.
    fx.setMonth(2009, 10);
    for (const auto& [person, cell] :
         std::vector<std::pair<int, std::string>>{{1, "    1001    "}, {2, "    1002    "}, {3, "4   1001    "}})
        ASSERT_TRUE(test::InsertRequest(fx.db, {.date = {2009, 10, 5}, .personId = person, .text = cell}));
    auto month = LoadExportMonth(fx.ctx, ExportKind::CallTypes);
    ASSERT_TRUE(month);
    EXPECT_FALSE(month->bMonthScheduled);
    const ExportGrid grid = BuildExportGrid(ExportKind::CallTypes, *month);
    ASSERT_EQ(grid.lastRow(), 9);
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"Night", "Adams"}, {"Night", "Clark"}, {"Clinic", "baker"}, {"Vacation", "Clark"}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::make_pair(grid.cell(1, 6 + i), grid.cell(6, 6 + i)), rows[static_cast<std::size_t>(i)]) << i;
}

// An export that meets a full disk is written whole or not at all: the user is told it failed and
// why, no partial file is left under its name or hidden beside it, and an earlier file of that
// name stays byte for byte as it was.
struct FullDiskCase {
    const char* name;
    ExportKind kind;
    ExportOutput output;
    const char* file;
    bool earlier;  // an earlier export of the same name is on disk
};

// Whether a child's outcome is the failure of `file` for want of room; 0 when it is, else which
// part differs (1: not failed, 2: another status line, 3: not told the disk is full).
int FullDiskFailure(const test::ExportMonthFixture& fx, const ExportOutcome& outcome, const std::string& file) {
    if (!outcome.bExportFailed) return 1;
    if (outcome.sStatusText != "Error creating " + fx.shown(file) + "     ") return 2;
    if (outcome.sFailureReason != "The file " + (fx.folder() / file).string() +
                                      " could not be written: there is not enough room for it on the disk")
        return 3;
    return 0;
}

TEST_F(ExportFile, AFullDiskLeavesNoPartFileAndTheEarlierOneWhole) {
    const FullDiskCase cases[] = {
        {"NewSpreadsheet", ExportKind::CallTypes, ExportOutput::Spreadsheet, "2009_9_CallTypes.csv", false},
        {"SpreadsheetOverAnEarlierOne", ExportKind::CallTypes, ExportOutput::Spreadsheet, "2009_9_CallTypes.csv", true},
        {"PageOverAnEarlierOne", ExportKind::People, ExportOutput::HTML, "2009_9_People.html", true},
    };
    for (const FullDiskCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = fx.folder() / c.file;
        fs::remove(file);
        // An earlier good export: the days on the other axis.
        if (c.earlier) {
            ASSERT_FALSE(fx.write(c.kind, c.output, "x").bExportFailed);
        }
        const std::string earlier = c.earlier ? fx.file(c.file) : "";
        const std::set<std::string> before = NamesIn(fx.folder());

        // The disk fills 100 bytes into what this export writes.
        const int child =
            OnAFullDisk(100, [&] { return FullDiskFailure(fx, fx.write(c.kind, c.output, "y"), c.file); });
        EXPECT_EQ(child, 0) << "1: not failed, 2: another status line, 3: not told the disk is full";
        EXPECT_EQ(NamesIn(fx.folder()), before);
        EXPECT_EQ(fs::exists(file), c.earlier);
        if (c.earlier) {
            EXPECT_EQ(fx.file(c.file), earlier);
        }
    }
}

// A range of months in one HTML file is written once, whole, with its last month: a range that
// meets a full disk at any size up to its whole, or that is stopped after any of its months, leaves
// the earlier range file byte for byte and no part file; the status line says which file failed.
TEST_F(ExportFile, ARangeThatFailsOrStopsAtALaterMonthKeepsTheEarlierFileWhole) {
    const std::string name = "Test Group_Schedules_People.html";
    fx.setMonth(2009, 8);
    // The month's own section, and the whole range of three months, as a good run writes them.
    ASSERT_FALSE(fx.write(ExportKind::People, ExportOutput::HTML, "y").bExportFailed);
    const std::size_t oneMonth = fx.file("2009_8_People.html").size();
    fs::remove(fx.folder() / "2009_8_People.html");
    ASSERT_FALSE(fx.writeRange(ExportKind::People, "y", 8, 2009, 3).bExportFailed);
    const std::size_t wholeRange = fx.file(name).size();
    ASSERT_GT(wholeRange, 2 * oneMonth);
    // The earlier file: the same range with the days on the other axis.
    ASSERT_FALSE(fx.writeRange(ExportKind::People, "x", 8, 2009, 3).bExportFailed);
    const std::string earlier = fx.file(name);
    const std::set<std::string> before = NamesIn(fx.folder());
    const auto unchanged = [&] {
        EXPECT_EQ(NamesIn(fx.folder()), before);
        EXPECT_EQ(fx.file(name), earlier);
    };

    for (const std::size_t room : {oneMonth, oneMonth + oneMonth / 2, 2 * oneMonth, wholeRange - 100, wholeRange - 1}) {
        SCOPED_TRACE("room for " + std::to_string(room) + " of " + std::to_string(wholeRange) + " bytes");
        const int child = OnAFullDisk(
            room, [&] { return FullDiskFailure(fx, fx.writeRange(ExportKind::People, "y", 8, 2009, 3), name); });
        EXPECT_EQ(child, 0) << "1: not failed, 2: another status line, 3: not told the disk is full";
        unchanged();
    }

    for (int months = 1; months <= 2; ++months) {
        SCOPED_TRACE("stopped after " + std::to_string(months) + " of 3 months");
        const test::ReportingChild child = test::ForkReportingChild([&](int reportFd) {
            if (!fx.writeRange(ExportKind::People, "y", 8, 2009, 3, months).bExportFailed) {
                constexpr char kDone = 'd';
                (void)!write(reportFd, &kDone, 1);
            }
        });
        ASSERT_GE(child.pid, 0);
        EXPECT_EQ(test::TakeReportAndKill(child), 'd');
        unchanged();
    }
}

// A part file that a stopped export left goes with the next export of that name; the user's own
// hidden files beside the exports stay as they are.
TEST_F(ExportFile, TheNextExportRemovesThePartFileAStoppedOneLeft) {
    const fs::path file = fx.folder() / "2009_9_People.csv";
    std::ofstream(fx.folder() / ".notes.txt", std::ios::binary) << "mine";
    std::ofstream(fx.folder() / ".Report.csv.keep", std::ios::binary) << "kept";
    const std::string stale = test::PartFileOfAStoppedWrite(file, WrittenFileMode::UserMask);
    ASSERT_TRUE(fs::exists(fx.folder() / stale));
    const ExportOutcome outcome = fx.write(ExportKind::People, ExportOutput::Spreadsheet, "x");
    ASSERT_FALSE(outcome.bExportFailed) << outcome.sFailureReason;
    EXPECT_FALSE(fs::exists(fx.folder() / stale));
    EXPECT_EQ(fx.file(".notes.txt"), "mine");
    EXPECT_EQ(fx.file(".Report.csv.keep"), "kept");
}

TEST(ExportFileNames, GroupNamesKeepOnlySafeCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"Test Group", "Test Group"},
        {"../x", "___x"},
        {"a/b\\c", "a_b_c"},
        {"", "GROUP"},
        {"Caf\xC3\xA9 Nord", "Caf\xC3\xA9 Nord"},
        {"Jovanovi\xC4\x87-_1", "Jovanovi\xC4\x87-_1"},
        {"x\xE2\x82\xAC\xC3\x97y", "x__y"},
        {"\xFF:*", "___"},
    };
    for (const auto& [group, part] : cases) EXPECT_EQ(GroupFilePart(group), part) << group;
}

TEST(ExportFileNames, PathsStayInTheFolder) {
    test::TempDir dir;
    EXPECT_TRUE(PathInFolder(dir.path(), "2009_9_People.csv"));
    for (const char* name : {"../x.html", "a/b.html", "..", "", "/etc/passwd"})
        EXPECT_FALSE(PathInFolder(dir.path(), name)) << name;
    EXPECT_EQ(ShownPath("/data/Veltrano/", "a.csv"), "/data/Veltrano/a.csv");
}

}  // namespace
}  // namespace veltrano
