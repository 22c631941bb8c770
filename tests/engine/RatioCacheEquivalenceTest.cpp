// The taken-over-eligible measures must give, bit for bit, what the plain sums over
// store.dCumStatsActive give, whether or not a placement pass keeps its sums: over many small
// random sessions, random placements counted by AddPlacementStatistics (the one writer of the
// figures inside a pass) interleaved with reads of every measure for every person, cursor kind
// and equalization setting.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "ReferenceRatios.h"
#include "engine/assign/PlacementStatistics.h"
#include "engine/assign/SessionFixture.h"
#include "engine/choose/PersonChoice.h"
#include "engine/choose/TakenOverEligible.h"

namespace veltrano {
namespace {

constexpr int kND = 28;

class RandomStatistics {
public:
    RandomStatistics(test::SessionFixture& f, std::uint32_t seed) : f(f), rng(seed) {}

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    bool chance(int percent) { return pick(1, 100) <= percent; }
    // Figures with many binary digits, so that a changed order of addition shows in the sums.
    double figure() { return pick(0, 5) == 0 ? 0.0 : pick(0, 4000) / 97.0; }

    // A session of a few people and call types, with random groups, subset types, equal codes,
    // shares, holidays, cells and figures.
    void build() {
        auto& m = f.session.model;
        auto& store = f.store;
        const int np = pick(1, 9);
        const int nct = pick(1, 8);
        unsigned nightTypes = 0;
        for (int c = 0; c < nct; ++c)
            if (chance(50)) nightTypes |= 1u << c;
        f.shape(np, nct, kND, pick(1, 7), nightTypes);
        // Now and then a night flag other than 0 and 1 on the day the families read.
        for (int c = 1; c <= nct; ++c)
            if (chance(5)) f.attribute(0, kSlotNight, c) = 2;

        groups = pick(0, 3);
        store.generalSettings.nEqualizeByGroups = pick(0, 2);
        store.generalSettings.nGroupCount = groups;
        store.generalSettings.nAccumulateOnVacation = pick(0, 1);
        for (int c = 1; c <= nct; ++c) {
            const int g = pick(0, groups);
            for (int d = kHeaderIdDay; d <= kHeaderSubsetDaysDay; ++d) f.attribute(d, kSlotGroup, c) = g;
        }
        f.shapeStatistics(store.generalSettings.nEqualizeByGroups != 0 ? groups : 0);

        store.nEqualCodes.redim({Bounds{0, nct}}, 0);
        m.bSubsetCallType.redim({Bounds{0, nct}}, 0);
        for (int c = 1; c <= nct; ++c) {
            store.nEqualCodes[c] = pick(0, 9);
            m.bSubsetCallType[c] = chance(25) ? 1 : 0;
        }
        for (int d = 1; d <= kND; ++d) {
            const bool holiday = chance(10);
            for (int c = 1; c <= nct; ++c) {
                f.attribute(d, kSlotHoliday, c) = holiday ? 1 : 0;
                f.attribute(d, kSlotSubsetStatus, c) = chance(15) ? pick(1, 3) : 0;
                f.attribute(d, kSlotEligibleCounted, c) = chance(10) ? pick(0, 11) : 0;
                for (int p = 1; p <= np; ++p) f.cube(d, p, c) = cell();
            }
        }
        for (int c = 1; c <= nct; ++c)
            for (int p = 1; p <= np; ++p) {
                f.cube(kHeaderShareDay, p, c) = chance(10) ? 0 : pick(1, 100);
                f.cube(kHeaderMaxDaysDay, p, c) = pick(0, 3);
            }

        auto& a = store.dCumStatsActive;
        for (long p = 1; p <= a.hi(0); ++p)
            for (long column = a.lo(1); column <= a.hi(1); ++column)
                for (int k = 1; k <= kHolidayClass; ++k)
                    for (int kind : {kEligible, kTaken}) a(p, column, k, kind) = figure();
    }

    int cell() {
        const auto& t = f.tables;
        switch (pick(0, 6)) {
            case 0:
                return t.nMarkNotAvailable;
            case 1:
                return t.nMarkVacation;
            case 2:
                return t.nMarkInactive;
            case 3:
                return 1000 + pick(1, f.session.model.NCT);
            default:
                return pick(0, 40);
        }
    }

    // One placement on a random slot, counted as the assignment step counts it.
    void place() {
        const int d = pick(1, kND);
        const int p = pick(1, f.session.model.NP);
        const int c = pick(1, f.session.model.NCT);
        f.cube(d, p, c) = 1000 + c;
        f.setCursor(d, p, c);
        AddPlacementStatistics(f.session, chance(20));
    }

    // Compares every measure of every person (person 0 and one past the last included) with the
    // reference, for a random cursor slot; the first difference is reported with `where`.
    void compareAll(const std::string& where) {
        const auto& s = f.session;
        f.setCursor(pick(-2, kND + 2), 0, pick(1, s.model.NCT));
        for (int p = 0; p <= s.model.NP + 1; ++p) {
            const std::string at = where + " person " + std::to_string(p);
            ASSERT_EQ(StatsRatioHolidays(s, p), reference::RatioHolidays(s, p)) << at;
            ASSERT_EQ(StatsRatioWeekends(s, p), reference::RatioWeekends(s, p)) << at;
            for (int c = 1; c <= s.model.NCT; ++c) {
                ASSERT_EQ(StatsRatioByDayNight(s, p, c), reference::RatioByDayNight(s, p, c)) << at << " type " << c;
                ASSERT_EQ(StatsRatioForCallType(s, p, c), reference::RatioForCallType(s, p, c)) << at << " type " << c;
            }
            if (p < 1 || p > s.model.NP) continue;
            for (int n = 0; n < 3; ++n) {
                const int d = pick(1, kND);
                const int c = pick(1, s.model.NCT);
                ASSERT_EQ(GetTakenOverEligible(s, d, p, c), reference::TakenOverEligible(s, d, p, c))
                    << at << " day " << d << " type " << c;
            }
        }
    }

    // Reads the measures with the equalization as set and, as the tie-breakers do for a moment,
    // per call type.
    void compareBothSettings(const std::string& where) {
        int& byGroups = f.store.generalSettings.nEqualizeByGroups;
        compareAll(where);
        if (byGroups == 0) return;
        const int kept = byGroups;
        byGroups = 0;
        compareAll(where + " (per type for a moment)");
        byGroups = kept;
    }

    test::SessionFixture& f;
    std::mt19937 rng;
    int groups = 0;
};

TEST(RatioCacheEquivalenceTest, KeptSumsMatchThePlainSumsThroughAPass) {
    for (std::uint32_t seed = 1; seed <= 150; ++seed) {
        test::SessionFixture f;
        RandomStatistics r(f, seed);
        r.build();
        const std::string run = "seed " + std::to_string(seed);
        {
            const RatioCacheScope pass(f.session);
            ASSERT_TRUE(f.session.choice.ratioCache.inUse());
            const int steps = r.pick(10, 60);
            for (int step = 0; step < steps; ++step) {
                if (r.chance(40)) {
                    r.place();
                    continue;
                }
                r.compareBothSettings(run + " step " + std::to_string(step));
                if (::testing::Test::HasFatalFailure()) return;
            }
        }
        ASSERT_FALSE(f.session.choice.ratioCache.inUse()) << run;
    }
}

// Between passes the figures change in bulk (snapshots restored, statistics reloaded); neither
// what the last pass kept nor the next pass may read the old figures.
TEST(RatioCacheEquivalenceTest, FiguresWrittenBetweenPassesAreReadAfresh) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        test::SessionFixture f;
        RandomStatistics r(f, seed);
        r.build();
        const std::string run = "seed " + std::to_string(seed);
        auto& a = f.store.dCumStatsActive;
        for (int pass = 0; pass < 3; ++pass) {
            {
                const RatioCacheScope scope(f.session);
                r.compareBothSettings(run + " pass " + std::to_string(pass));
                if (::testing::Test::HasFatalFailure()) return;
                r.place();
                r.compareBothSettings(run + " pass " + std::to_string(pass) + " after a placement");
                if (::testing::Test::HasFatalFailure()) return;
            }
            // A restore: every figure replaced, the array's storage kept.
            for (long p = 1; p <= a.hi(0); ++p)
                for (long column = a.lo(1); column <= a.hi(1); ++column)
                    for (int k = 1; k <= kHolidayClass; ++k)
                        for (int kind : {kEligible, kTaken}) a(p, column, k, kind) = r.figure();
            r.compareBothSettings(run + " between passes");
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

}  // namespace
}  // namespace veltrano
