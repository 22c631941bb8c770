// The whole first-run schedule and violation lines of four fixed groups of different sizes,
// compared with the files recorded beside this test: a change to the generator that changes a
// schedule shows here. When a change is meant, run with VELTRANO_UPDATE_GOLDEN set, which writes
// the files instead, and read the differences over before committing them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/generate/RandomGroupRun.h"
#include "engine/generate/ResultLists.h"

namespace veltrano::test {
namespace {

struct Recorded {
    const char* file;
    std::uint32_t seed;
    RandomGroupShape shape;
};

// The run's schedule as text: the solution, then one line per new assignment (day, call type,
// person, in the list's order), then the violation lines.
std::string ScheduleText(const RandomGroup& g, const MonthSession& s, bool made) {
    std::ostringstream out;
    out << g.describe() << "\n";
    out << "made " << (made ? 1 : 0) << ", solution " << s.lasting.nStartPerson << ", difficulty "
        << s.run.nDifficulty << "\n";
    const auto& list = s.generate.nNewAssignments;
    for (int k = 0; k < ResultListEntries(list); ++k) {
        std::string type = "?";
        for (const auto& t : g.callTypes)
            if (t.CTID == list(1, k)) type = t.CTName;
        const GroupPerson* p = g.person(list(2, k));
        out << list(0, k) << " " << type << " " << (p ? p->name : "?") << (list(3, k) ? " holiday" : "") << "\n";
    }
    for (const auto& v : s.run.sViolations) out << "violation: " << v << "\n";
    return out.str();
}

// The folder of this source file. The compiler may name it relative to the build folder, so a
// relative name, and the same without its leading "..", is looked for from the working folder
// and each folder above it.
std::filesystem::path SourceFolder() {
    const std::filesystem::path file(__FILE__);
    if (file.is_absolute()) return file.parent_path();
    std::filesystem::path inner;
    for (const auto& part : file)
        if (!(inner.empty() && part == "..")) inner /= part;
    for (auto dir = std::filesystem::current_path();; dir = dir.parent_path()) {
        for (const auto& name : {file, inner})
            if (std::filesystem::exists(dir / name)) return (dir / name).parent_path();
        if (dir == dir.parent_path()) break;
    }
    return file.parent_path();
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RecordedSchedules, FixedGroupsKeepTheirRecordedSchedules) {
    const std::vector<Recorded> groups{
        {"three_people.txt", 11, {.people = 3, .dayAndNight = 0, .subset = 0}},
        {"five_people_day_and_night.txt", 12, {.people = 5, .dayAndNight = 1, .subset = 0}},
        {"six_people_subset.txt", 13, {.people = 6, .dayAndNight = 0, .subset = 1}},
        {"seven_people_day_and_night_subset.txt", 14, {.people = 7, .dayAndNight = 1, .subset = 1}},
    };
    const auto folder = SourceFolder() / "recorded";
    for (const auto& r : groups) {
        SCOPED_TRACE(r.file);
        const RandomGroup g = MakeRandomGroup(r.seed, 2025, 3, r.shape);
        RandomGroupRun run(g);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        auto made = run.start();
        ASSERT_TRUE(made) << made.error().text;
        const std::string text = ScheduleText(g, run.rig->session, *made);
        const auto path = folder / r.file;
        if (std::getenv("VELTRANO_UPDATE_GOLDEN")) {
            std::filesystem::create_directories(folder);
            std::ofstream(path, std::ios::binary) << text;
            continue;
        }
        ASSERT_TRUE(std::filesystem::exists(path)) << "no recorded schedule " << path;
        const std::string expected = FileText(path);
        if (text == expected) continue;
        // The first line that differs, to see what changed.
        std::istringstream got(text), want(expected);
        std::string a, e;
        int line = 0;
        while (true) {
            ++line;
            const bool moreA = static_cast<bool>(std::getline(got, a));
            const bool moreE = static_cast<bool>(std::getline(want, e));
            if (!moreA && !moreE) break;
            if (a != e || moreA != moreE) {
                ADD_FAILURE() << r.file << " differs at line " << line << ": got \"" << (moreA ? a : "<end>")
                              << "\", recorded \"" << (moreE ? e : "<end>") << "\"";
                break;
            }
        }
    }
}

}  // namespace
}  // namespace veltrano::test
