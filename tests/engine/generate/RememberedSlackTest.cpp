// A placement pass that keeps each slot's slack from scan to scan while nothing its count reads
// has changed must place exactly as a pass that counts every open slot at every scan, over random
// months with blocked and weighted cells, link chains, checked slots, night calls and people
// kept apart.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/assign/PlacementRig.h"
#include "engine/generate/PlacementPass.h"
#include "engine/run/RunServices.h"

namespace veltrano::test {
namespace {

class RandomPass : public PlacementRig {
public:
    // The month of `seed`, the same for every rig given the same seed.
    void build(std::uint32_t seed) {
        std::mt19937 rng(seed);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        auto chance = [&](int percent) { return pick(1, 100) <= percent; };

        const int np = pick(1, 5) == 1 ? pick(60, 70) : pick(2, 12);
        const int nct = pick(1, 5);
        unsigned nightTypes = 0;
        for (int c = 0; c < nct; ++c)
            if (chance(40)) nightTypes |= 1u << c;
        shapeRun(np, nct, nightTypes);
        store.generalSettings.nDaysOffNightCall = pick(0, 2);
        store.generalSettings.nDayAndNight = pick(0, 1);
        store.options.bSpaceWEDay = chance(50);
        store.options.bMinFirst = chance(50);
        session.generate.bForceOrder = chance(50);
        session.run.nDifficulty = pick(0, 9);
        session.lasting.nStartPerson = pick(1, np);
        InitRotationPointers(session);
        session.lasting.dtRunStart = clock.now();
        clock.set(DateTime{{2025, pick(2, 3), pick(1, 28)}, 8, 0, 0});
        if (chance(30)) pairNotSameNight(1, 2);
        if (chance(30)) pairNotSameDayOrNight(np, 1);

        auto& m = session.model;
        const int blockedPercent = pick(0, 25);
        for (int d = kFirstModelDay; d <= kND + kDaysAfterMonth; ++d)
            for (int c = 1; c <= nct; ++c) {
                cube(d, kSlotNeeded, c) = chance(70) ? pick(0, 2) : 0;
                attribute(d, kSlotOptionalDemand, c) = chance(20) ? pick(0, cube(d, kSlotNeeded, c)) : 0;
                session.run.bSlotToCheck(d, c) = chance(15) ? 1 : 0;
                for (int p = 1; p <= np; ++p) {
                    const int roll = pick(1, 100);
                    cube(d, p, c) = roll <= blockedPercent ? pick(900, 930) : roll <= 40 ? pick(0, 300) : 0;
                    m.bAvailCube(d, p, c) = chance(90) ? 1 : 0;
                }
            }
        for (int k = pick(0, 6); k > 0; --k) {
            const int d = pick(-4, kND + 4);
            link(d, pick(1, nct), pick(1, nct));
        }
        // Links stated on one side only: a slot then lies on another slot's chain without a
        // chain of its own, so what counting the other takes away reaches it within a scan.
        for (int k = pick(0, 8); k > 0; --k) {
            const int d = pick(-4, kND + 4);
            if (chance(50))
                attribute(d, kSlotLinkForward, pick(1, nct)) = pick(1, nct);
            else
                attribute(d + 1, kSlotLinkBack, pick(1, nct)) = pick(1, nct);
        }
    }
};

TEST(RememberedSlackTest, APassPlacesAsAPassThatCountsEverySlotAtEveryScan) {
    int placed = 0;
    int failed = 0;
    for (std::uint32_t seed = 1; seed <= 1200; ++seed) {
        RandomPass remembered;
        RandomPass everyScan;
        remembered.build(seed);
        everyScan.build(seed);
        RunPlacementPass(remembered.session, SlackCounting::kRemembered);
        RunPlacementPass(everyScan.session, SlackCounting::kEveryScan);

        const auto& a = remembered.session;
        const auto& b = everyScan.session;
        ASSERT_EQ(a.run.nPassFailed, b.run.nPassFailed) << "seed " << seed;
        ASSERT_TRUE(a.model.nScheduleCube.raw() == b.model.nScheduleCube.raw()) << "seed " << seed;
        ASSERT_TRUE(a.model.bAvailCube.raw() == b.model.bAvailCube.raw()) << "seed " << seed;
        ASSERT_TRUE(a.run.bSlotToCheck.raw() == b.run.bSlotToCheck.raw()) << "seed " << seed;
        ASSERT_EQ(a.run.nCurDay, b.run.nCurDay) << "seed " << seed;
        ASSERT_EQ(a.run.nCurCallType, b.run.nCurCallType) << "seed " << seed;
        ASSERT_EQ(a.model.nChainBack, b.model.nChainBack) << "seed " << seed;
        ASSERT_EQ(a.model.nChainForward, b.model.nChainForward) << "seed " << seed;
        ASSERT_TRUE(a.model.nLinkChain.raw() == b.model.nLinkChain.raw()) << "seed " << seed;
        ASSERT_EQ(a.run.nNewAssignmentCount, b.run.nNewAssignmentCount) << "seed " << seed;
        ASSERT_EQ(a.run.sViolations, b.run.sViolations) << "seed " << seed;
        ASSERT_EQ(remembered.progress, everyScan.progress) << "seed " << seed;
        placed += a.run.nNewAssignmentCount > 0 ? 1 : 0;
        failed += a.run.nPassFailed;
    }
    // Passes that place people, and passes that fail, both come up often.
    EXPECT_GT(placed, 700);
    EXPECT_GT(failed, 100);
}

}  // namespace
}  // namespace veltrano::test
