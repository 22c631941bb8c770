#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "reports/export/ExportFile.h"
#include "reports/export/ExportFixture.h"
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
    fx.setMonth(2009, 11);
    const ExportOutcome outcome = fx.write(ExportKind::People, ExportOutput::HTML, "x", 11, 2009, 2);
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
