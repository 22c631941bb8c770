// The slack count of the placement pass must give the same slack and take away exactly the same
// availability as the straightforward count over random models with link chains, checked slots,
// blocked and weighted cells, night calls and weekends.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "engine/assign/LinkChain.h"
#include "engine/assign/SessionFixture.h"
#include "engine/generate/PlacementPass.h"

namespace veltrano::test {
namespace {

constexpr int kND = 30;

// The count as first written: person by person along the chain, every value read where it lies.
int ReferenceSlotSlack(MonthSession& s, int day, int c, int weightLimit) {
    auto& m = s.model;
    auto& r = s.run;
    auto need = [&](int d, int t) { return m.nScheduleCube(d, kSlotNeeded, t); };
    auto allowance = [&](int d, int t) { return m.nScheduleCube(d, m.slot(kSlotOptionalDemand), t); };
    auto attr = [&](int d, int a, int t) { return m.nScheduleCube(d, m.slot(a), t); };
    r.nCurDay = day;
    r.nCurCallType = c;
    WalkLinkChain(s);
    const int back = m.nChainBack;
    const int forward = m.nChainForward;
    const bool weekendsAsNights = s.store.options.bSpaceWEDay;
    int free = m.NP;
    for (int p = 1; p <= m.NP; ++p) {
        bool isFree = true;
        for (int j = -back; j <= forward; ++j) {
            const int d = day + j;
            const int t = m.nLinkChain[j];
            const bool toCheck = r.bSlotToCheck(d, t) != 0;
            if (!(toCheck ? need(d, t) - allowance(d, t) > 0 : need(d, t) > 0)) continue;
            const int cell = m.nScheduleCube(d, p, t);
            if (cell >= s.tables.nMarkNoAssignment || !m.bAvailCube(d, p, t)) {
                isFree = false;
                m.bAvailCube(d, p, t) = 0;
                if (toCheck) continue;
                for (int k = -back; k <= forward; ++k) {
                    const int tk = m.nLinkChain[k];
                    if (!r.bSlotToCheck(day + k, tk)) m.bAvailCube(day + k, p, tk) = 0;
                }
                break;
            }
            const int weekday = attr(d, kSlotWeekday, t);
            const bool nightLike = attr(d, kSlotNight, t) == 1 || (weekendsAsNights && (weekday == 7 || weekday == 1));
            if (nightLike && cell >= weightLimit) {
                isFree = false;
                break;
            }
        }
        if (!isFree) --free;
    }
    return free - need(day, c) + allowance(day, c);
}

// One random model, the same for every fixture given the same seed; returns the weight limit.
int BuildRandomModel(SessionFixture& f, std::uint32_t seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto chance = [&](int percent) { return pick(1, 100) <= percent; };

    const int np = pick(1, 4) == 1 ? pick(60, 90) : pick(1, 12);
    const int nct = pick(1, 6);
    unsigned nightTypes = 0;
    for (int c = 0; c < nct; ++c)
        if (chance(40)) nightTypes |= 1u << c;
    f.shape(np, nct, kND, pick(1, 7), nightTypes);
    f.store.options.bSpaceWEDay = chance(50);
    auto& m = f.session.model;
    f.session.run.bSlotToCheck.redim({Bounds{kFirstModelDay, kND + kDaysAfterMonth}, Bounds{0, nct}}, 0);

    const int blockedPercent = pick(0, 30);
    for (int d = kFirstModelDay; d <= kND + kDaysAfterMonth; ++d)
        for (int c = 1; c <= nct; ++c) {
            const int needed = pick(0, 3);
            f.cube(d, kSlotNeeded, c) = needed;
            f.attribute(d, kSlotOptionalDemand, c) = chance(30) ? pick(0, needed) : 0;
            f.session.run.bSlotToCheck(d, c) = chance(25) ? 1 : 0;
            for (int p = 1; p <= np; ++p) {
                const int roll = pick(1, 100);
                f.cube(d, p, c) = roll <= blockedPercent ? pick(900, 960) : roll <= 50 ? pick(0, 450) : 0;
                m.bAvailCube(d, p, c) = chance(85) ? 1 : 0;
            }
        }
    // Link chains of one to four days here and there.
    for (int k = pick(0, 12); k > 0; --k) {
        int d = pick(-3, kND);
        int from = pick(1, nct);
        for (int len = pick(1, 3); len > 0; --len, ++d) {
            const int to = pick(1, nct);
            f.attribute(d, kSlotLinkForward, from) = to;
            f.attribute(d + 1, kSlotLinkBack, to) = from;
            from = to;
        }
    }
    const int limits[] = {8, 78, 203, 450, 900};
    return limits[pick(0, 4)];
}

TEST(SlotSlackEquivalenceTest, EveryOpenSlotOfRandomModelsCountsAsTheStraightforwardCountDoes) {
    int withdrawn = 0;
    int chained = 0;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        SessionFixture fast;
        SessionFixture reference;
        const int weightLimit = BuildRandomModel(fast, seed);
        BuildRandomModel(reference, seed);
        const auto before = reference.session.model.bAvailCube;
        // Every slot of the window in scan order, so that what one count takes away reaches the next.
        for (int d = -5; d <= kND + 6; ++d)
            for (int c = 1; c <= fast.session.model.NCT; ++c) {
                if (reference.cube(d, kSlotNeeded, c) <= 0) continue;
                const int expected = ReferenceSlotSlack(reference.session, d, c, weightLimit);
                ASSERT_EQ(SlotSlack(fast.session, d, c, weightLimit), expected)
                    << "seed " << seed << ", day " << d << ", type " << c;
                ASSERT_EQ(fast.session.model.nChainBack, reference.session.model.nChainBack) << "seed " << seed;
                ASSERT_EQ(fast.session.model.nChainForward, reference.session.model.nChainForward) << "seed " << seed;
                if (reference.session.model.nChainBack + reference.session.model.nChainForward > 0) ++chained;
                ASSERT_EQ(fast.session.run.nCurDay, d);
                ASSERT_EQ(fast.session.run.nCurCallType, c);
            }
        ASSERT_TRUE(fast.session.model.bAvailCube.raw() == reference.session.model.bAvailCube.raw()) << "seed " << seed;
        if (before.raw() != reference.session.model.bAvailCube.raw()) ++withdrawn;
    }
    // The models reach chains and withdrawals often, or the comparison proves little.
    EXPECT_GT(chained, 1000);
    EXPECT_GT(withdrawn, 300);
}

}  // namespace
}  // namespace veltrano::test
