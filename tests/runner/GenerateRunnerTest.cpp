// veltrano_generate on a database made by the program: the CSV it prints, and the refusals.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "runner/GenerateRunner.h"
#include "support/GroupBuilder.h"

namespace veltrano::test {
namespace {

// The whole file is read as raw bytes, so two reads are equal only if the runner left the database
// byte for byte unchanged.
std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GenerateRunnerTest : public ::testing::Test {
protected:
    // Two call types and four people P1 to P4 for September 2024, with one request for person 2 on
    // the 12th.
    void SetUp() override {
        g.callType(NightCallType(1, "NIGHT")).callType(DayWorkType(2, "CLINIC"));
        for (int p = 1; p <= 4; ++p) {
            GroupPerson person;
            person.id = p;
            person.name = "P" + std::to_string(p);
            g.person(person);
        }
        g.request(2, Ymd{2024, 9, 12}, "1           ");
        g.load();
        path = g.store().folder / "VDb.mdb";
        // The fixture's connection is closed, so the runner opens the file on disk itself and
        // FileBytes compares that same file.
        g.store().dbMain.close();
    }
    int run(std::vector<std::string> args) {
        // Both streams are emptied first, so each check sees only the output of this run.
        out.str("");
        err.str("");
        return RunGenerateCommand(args, out, err);
    }
    std::vector<std::string> outLines() const {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    GroupBuilder g{2024, 9};
    std::filesystem::path path;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(GenerateRunnerTest, PrintsTheNewAssignmentsAsCsvAndLeavesTheFileAlone) {
    const std::string before = FileBytes(path);
    const std::vector<std::string> args{"--db",    path.string(), "--month",        "2024-09",
                                        "--today", "2024-08-01",  "--start-person", "3"};
    ASSERT_EQ(run(args), 0) << err.str();
    const auto lines = outLines();
    // A header plus 30 September days times two call types gives 61 lines: the first row is the
    // 1st with CTID 1, the last the 30th with CTID 2.
    ASSERT_EQ(lines.size(), 61u);
    EXPECT_EQ(lines[0], "date,CTID,PersonID");
    EXPECT_EQ(lines[1].substr(0, 13), "2024-09-01,1,");
    EXPECT_EQ(lines[60].substr(0, 13), "2024-09-30,2,");
    // --start-person 3 is reported as P3, while the log goes to err so out holds only CSV.
    EXPECT_NE(err.str().find("Randomized Starting Person is P3."), std::string::npos);
    EXPECT_NE(err.str().find("Violations: 0"), std::string::npos);
    EXPECT_NE(err.str().find("Elapsed: "), std::string::npos);
    const std::string first = out.str();
    // A second run with the same arguments must print the same CSV and leave the file unchanged.
    ASSERT_EQ(run(args), 0);
    EXPECT_EQ(out.str(), first);
    EXPECT_EQ(FileBytes(path), before);

    // --fewest draws its own starting person, so no --start-person is given.
    ASSERT_EQ(run({"--db", path.string(), "--month", "2024-09", "--today", "2024-08-01", "--fewest"}), 0) << err.str();
    EXPECT_EQ(outLines().size(), 61u);
    EXPECT_EQ(FileBytes(path), before);
}

TEST_F(GenerateRunnerTest, TheFewestViolationsSearchPrintsTheSameOnOneThreadAsOnEight) {
    const std::vector<std::string> base{"--db", path.string(), "--month", "2024-09", "--today", "2024-08-01", "--fewest"};
    auto with = [&](const std::string& threads) {
        auto args = base;
        args.insert(args.end(), {"--threads", threads});
        EXPECT_EQ(run(args), 0) << err.str();
        // The schedule, the violations and the solution kept; not the elapsed time.
        const std::string errText = err.str();
        const std::size_t from = errText.rfind("Violations: ");
        // The text is kept from the last "Violations: " up to "  Elapsed", so the elapsed time,
        // which varies, is left out.
        return out.str() + errText.substr(from, errText.rfind("  Elapsed") - from);
    };
    const std::string one = with("1");
    // The first run already has no more violations than the set-up (none): one more run is made
    // and, no worse, it is kept: the later of equal counts wins.
    const std::string drawn = "Randomized Starting Person is P";
    const std::size_t at = err.str().find(drawn);
    ASSERT_NE(at, std::string::npos);
    // The drawn person is one digit because there are only four people.
    const int first = err.str()[at + drawn.size()] - '0';
    // The kept solution is the person after the drawn one, wrapping round: drawing P4 gives
    // "Solution: 1", drawing P2 gives "Solution: 3".
    EXPECT_EQ(one.substr(one.rfind("Violations: ")), "Violations: 0\nSolution: " + std::to_string(first % 4 + 1));
    // Eight and two threads must give the same schedule, count and solution as one thread.
    EXPECT_EQ(with("8"), one);
    EXPECT_EQ(with("2"), one);
}

TEST_F(GenerateRunnerTest, BadArgumentsMissingFilesAndWrongPasswordsExitWithTwo) {
    const std::string db = path.string();
    // In order: no arguments, no month, month 13, 30 February, start person 0 and 9 out of four
    // people, a start person with --fewest, a bad answer, zero threads, an unknown option, a
    // missing file, and a password.
    const std::vector<std::vector<std::string>> cases{
        {},
        {"--db", db, "--today", "2024-08-01"},
        {"--db", db, "--month", "2024-13", "--today", "2024-08-01"},
        {"--db", db, "--month", "2024-09", "--today", "2024-02-30"},
        {"--db", db, "--month", "2024-09", "--today", "2024-08-01", "--start-person", "0"},
        {"--db", db, "--month", "2024-09", "--today", "2024-08-01", "--start-person", "9"},
        {"--db", db, "--month", "2024-09", "--today", "2024-08-01", "--start-person", "1", "--fewest"},
        {"--db", db, "--month", "2024-09", "--today", "2024-08-01", "--answer", "maybe"},
        {"--db", db, "--month", "2024-09", "--today", "2024-08-01", "--fewest", "--threads", "0"},
        {"--db", db, "--month", "2024-09", "--today", "2024-08-01", "--colour"},
        {"--db", (g.store().folder / "none.mdb").string(), "--month", "2024-09", "--today", "2024-08-01"},
        {"--db", db, "--password", "secret", "--month", "2024-09", "--today", "2024-08-01"},
    };
    for (const auto& args : cases) {
        // The last argument is printed with the failure to tell the cases apart.
        EXPECT_EQ(run(args), 2) << (args.empty() ? "(none)" : args.back());
        EXPECT_TRUE(out.str().empty());
        // Every refusal prints nothing on out and starts its message on err with the program's
        // name.
        EXPECT_EQ(err.str().rfind("veltrano_generate: ", 0), 0u) << err.str();
    }
}

}  // namespace
}  // namespace veltrano::test
