// Every line the generator writes about a month whose people and call types are all named right to
// left: the progress log, the violation list and the run report's lines. A name outside an isolate
// would draw what follows it (a day, a second name) into its own run and change the line's order.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "common/Utf8Text.h"
#include "engine/generate/RandomGroupRun.h"
#include "engine/generate/RunReport.h"

namespace veltrano::test {
namespace {

bool RightToLeftLetter(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

// Whether a right-to-left letter of `line` stands outside every isolate (U+2066..U+2068 open one,
// U+2069 closes it).
bool BareRightToLeftLetter(std::string_view line) {
    int depth = 0;
    for (std::size_t at = 0; at < line.size();) {
        const Utf8Char c = DecodeUtf8(line, at);
        at += c.length;
        if (c.code >= 0x2066 && c.code <= 0x2068) ++depth;
        if (c.code == 0x2069 && depth > 0) --depth;
        if (depth == 0 && RightToLeftLetter(c.code)) return true;
    }
    return false;
}

TEST(RightToLeftLogLines, EveryNameInEveryLineIsIsolated) {
    const char* const typeNames[] = {"כונן לילה", "מרפאה", "תורנות", "משרד", "ناوبة", "عيادة"};
    const char* const personNames[] = {"שרה לוי", "محمد علي", "דוד כהן", "فاطمة", "יעל", "عمر", "רון"};
    int lines = 0;
    int named = 0;
    for (std::uint32_t seed : {14u, 21u, 33u}) {
        SCOPED_TRACE(seed);
        RandomGroup g = MakeRandomGroup(seed, 2025, 3, {.people = 7, .dayAndNight = 1, .subset = 1});
        for (std::size_t i = 0; i < g.callTypes.size(); ++i)
            g.callTypes[i].CTName = typeNames[i % std::size(typeNames)];
        for (std::size_t i = 0; i < g.people.size(); ++i) g.people[i].name = personNames[i % std::size(personNames)];
        RandomGroupRun run(g);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        auto made = run.start();
        ASSERT_TRUE(made) << made.error().text;
        const SessionRig& rig = *run.rig;
        std::vector<std::string> all = rig.progress;
        all.insert(all.end(), rig.session.run.sViolations.begin(), rig.session.run.sViolations.end());
        for (const std::string& line : RunReportLines(rig.session, ReportFacts{})) all.push_back(line);
        for (const std::string& line : all) {
            ++lines;
            named += line.find("\u2068") != std::string::npos ? 1 : 0;
            EXPECT_FALSE(BareRightToLeftLetter(line)) << line;
        }
    }
    // The runs wrote lines that name people and call types.
    EXPECT_GT(lines, 50);
    EXPECT_GT(named, 10);
}

}  // namespace
}  // namespace veltrano::test
