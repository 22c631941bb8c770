/*
 * Checks the services that start a month's run: drawing a start person from a random source,
 * setting each call type's first rotation pointer, formatting the progress line and clearing the
 * month statistics. Each test fills a bare DataStore through group(), then calls a service on a
 * MonthSession wired to that store, a fixed clock and a scripted random source, and reads the
 * result back from the session or the store.
 */
#include "engine/run/RunServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/NameTables.h"
#include "store/DataStore.h"

namespace veltrano {
namespace {

// Hands out the values it is given, and counts the draws.
class ScriptedRandom final : public RandomSource {
public:
    // Each call is counted, so a test can show that a path drew nothing.
    double next() override {
        ++draws;
        return value;
    }
    double value = 0.0;
    int draws = 0;
};

class RunServicesTest : public ::testing::Test {
protected:
    void SetUp() override { InitTables(tables); }

    // Person p gets ID 20 + p and call type c gets 5 + c, so an ID read back, such as 22 for
    // person 2, differs from its index; slot 0 of each list stays 0.
    void group(int np, int nct) {
        store.nActivePeopleCount = np;
        store.nActiveCallTypeCount = nct;
        store.nActivePersonIDs.redim({Bounds{0, np}}, 0);
        store.nActiveCallTypeIDs.redim({Bounds{0, nct}}, 0);
        for (int p = 1; p <= np; ++p) store.nActivePersonIDs[p] = 20 + p;
        for (int c = 1; c <= nct; ++c) store.nActiveCallTypeIDs[c] = 5 + c;
    }
    std::vector<int> pointers() const {
        std::vector<int> out;
        const auto& a = session.lasting.nRotationPointer;
        for (long c = 1; c <= a.hi(); ++c) out.push_back(a[c]);
        return out;
    }

    DataStore store;
    NameTables tables;
    FixedClock clock{DateTime{{2025, 3, 1}, 10, 0, 0}};
    ScriptedRandom random;
    // Declared after the four members it takes, since members are built in declaration order.
    MonthSession session{store, tables, clock, random};
};

TEST_F(RunServicesTest, EachCallTypeStartsOnePersonLaterWrappingOnce) {
    struct Case {
        int np, nct, start;
        std::vector<int> pointers;
    };
    // Call type c starts at start + c - 1, less NP once if that passes NP: with NP 2 and start 2,
    // type 3 gives 4 - 2 = 2 and type 5 gives 6 - 2 = 4, above NP.
    const std::vector<Case> cases{
        {3, 2, 3, {3, 1}},
        {2, 5, 2, {2, 1, 2, 3, 4}},
        {4, 3, 1, {1, 2, 3}},
        {0, 2, 0, {0, 1}},
    };
    for (const auto& c : cases) {
        group(c.np, c.nct);
        session.lasting.nStartPerson = c.start;
        InitRotationPointers(session);
        EXPECT_EQ(pointers(), c.pointers) << "NP " << c.np << ", NCT " << c.nct << ", start " << c.start;
        EXPECT_EQ(session.lasting.nRotationPointer.lo(), 0);
    }
}

TEST_F(RunServicesTest, TheStartPersonIsNeverOutsideTheActivePeople) {
    // Values across [0, 1) and the largest ones below 1 (in single precision NP × r + 1 rounds to
    // NP + 1 for some of them).
    std::vector<double> values;
    for (int i = 0; i < 1000; ++i) values.push_back(i / 1000.0);
    values.push_back(std::nextafter(1.0, 0.0));
    values.push_back(static_cast<double>(std::nextafter(1.0f, 0.0f)));
    values.push_back(0.99999999);
    for (int np : {1, 2, 3, 7, 30, 97, 1000}) {
        group(np, 2);
        for (double r : values) {
            random.value = r;
            PickRandomStartPerson(session);
            const int start = session.lasting.nStartPerson;
            ASSERT_GE(start, 1) << "NP " << np << ", r " << r;
            ASSERT_LE(start, np) << "NP " << np << ", r " << r;
            // The start is floor(NP × r) + 1, held to NP: NP 7 and r 0.5 give 4, and r just below
            // 1 gives 7.
            ASSERT_EQ(start, std::min(np, static_cast<int>(std::floor(np * r)) + 1));
            // Drawing the start also sets call type 1's rotation pointer to it.
            ASSERT_EQ(session.lasting.nRotationPointer[1], start);
        }
    }
}

TEST_F(RunServicesTest, WithNoActivePeopleNothingIsDrawn) {
    group(0, 3);
    random.value = 0.5;
    session.lasting.nStartPerson = 4;
    PickRandomStartPerson(session);
    // With NP 0 the start falls to 0 without a draw, and the pointers come out as
    // InitRotationPointers gives for start 0.
    EXPECT_EQ(session.lasting.nStartPerson, 0);
    EXPECT_EQ(random.draws, 0);
    EXPECT_EQ(pointers(), (std::vector<int>{0, 1, 2}));
}

TEST_F(RunServicesTest, ProgressLinesCarrySolutionDifficultyAndElapsedTime) {
    struct Case {
        int seconds;
        int difficulty;
        std::string line;
    };
    const std::vector<Case> cases{
        {0, 0, "Solution 3.  Difficulty scheduling =  0.  Elapsed time 0 seconds.  Pass"},
        {1, 2, "Solution 3.  Difficulty scheduling =  2.  Elapsed time 1 second.    Pass"},
        {75, 12, "Solution 3.  Difficulty scheduling =  12.  Elapsed time 75 seconds.  Pass"},
    };
    std::vector<std::string> shown;
    session.showProgress = [&](const std::string& line) { shown.push_back(line); };
    // The number after "Solution" in each line is this start person.
    session.lasting.nStartPerson = 3;
    // The run began late on the last day of February: the time runs over midnight.
    session.lasting.dtRunStart = DateTime{{2025, 2, 28}, 23, 59, 50};
    for (const auto& c : cases) {
        // Up to 9 seconds the clock stays on 28 February; past that it moves to 1 March, so 75
        // seconds gives 00:01:05, 75 seconds after 23:59:50.
        clock.set(DateTime{{2025, 2, 28}, 23, 59, 50 + std::min(c.seconds, 9)});
        if (c.seconds > 9) clock.set(DateTime{{2025, 3, 1}, 0, 1, c.seconds - 70});
        session.run.nDifficulty = c.difficulty;
        ShowRunProgress(session, "Pass");
        // One second takes the singular word and two more blanks, so the text after it starts in
        // the same column as in the plural lines.
        EXPECT_EQ(shown.back(), c.line);
    }
}

TEST_F(RunServicesTest, MonthStatisticsStartEmptyWithTheirIdentifiers) {
    struct Case {
        int equalize;
        int groupCount;
        long firstColumn;
    };
    for (const Case& c : std::vector<Case>{{0, 2, 0}, {1, 2, -2}, {1, 0, 0}}) {
        group(2, 3);
        store.generalSettings.nEqualizeByGroups = c.equalize;
        store.generalSettings.nGroupCount = c.groupCount;
        store.dMonthStatsActive.redim({Bounds{0, 1}, Bounds{0, 1}, Bounds{0, 8}, Bounds{0, 1}}, 7.0);
        ClearMonthStatistics(session);
        const auto& a = store.dMonthStatsActive;
        // The columns start at minus the group count only with group equalizing on and a count
        // above 0, as in -2 for two groups.
        ASSERT_EQ(a.lo(1), c.firstColumn);
        EXPECT_EQ(a.hi(0), 2);
        EXPECT_EQ(a.hi(1), 3);
        // Column 0 of each person row carries that person's ID, and row 0 of each call type column
        // its ID, 8 for type 3.
        EXPECT_EQ(a(1, 0, 0, 0), 21);
        EXPECT_EQ(a(2, 0, 0, 0), 22);
        EXPECT_EQ(a(0, 3, 0, 0), 8);
        for (long g = 0; g <= -c.firstColumn; ++g) EXPECT_EQ(a(0, -g, 0, 0), static_cast<double>(g));
        for (long p = 1; p <= 2; ++p)
            for (long k = c.firstColumn; k <= 3; ++k)
                for (long d = 1; d <= 8; ++d) EXPECT_EQ(a(p, k, d, 0) + a(p, k, d, 1), 0.0);
    }
}

}  // namespace
}  // namespace veltrano
