// A placement pass that keeps each slot's slack from scan to scan while nothing its count reads
// has changed must place exactly as a pass that counts every open slot at every scan, over random
// months with blocked and weighted cells, link chains, checked slots, night calls and people
// kept apart. And the kept slacks themselves, scan after scan, must match a fresh count whatever
// changed in the model between scans, wherever and by whom written, with slots skipped at some
// scans.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/assign/PlacementRig.h"
#include "engine/choose/SlotOrder.h"
#include "engine/generate/PlacementPass.h"
#include "engine/generate/RememberedSlacks.h"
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

// One write between scans, made the same in both months.
struct Write {
    enum Kind { kCell, kPersonAcrossTypes, kAvailability, kSlotValue, kChecked } kind = kCell;
    int day = 0;
    int row = 0;  // the person, or the slot value's attribute (kSlotNeeded for the demand)
    int type = 0;
    int value = 0;
};

// The writes of one gap between scans: mostly people's cells and availability, as placements
// make them, now and then a slot value (demand, allowance, weekday, night, holiday, links,
// priority, statistics fields) or a checked flag; at times none at all.
std::vector<Write> Writes(std::mt19937& rng, int np, int nct) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<Write> writes;
    if (pick(1, 5) == 1) return writes;
    const int focusDay = pick(-20, PlacementRig::kND + 20);
    for (int k = pick(1, 6); k > 0; --k) {
        Write w;
        w.day = pick(1, 3) == 1 ? pick(-20, PlacementRig::kND + 20) : focusDay + pick(-2, 2);
        w.type = pick(0, nct);
        const int roll = pick(1, 100);
        const int cellValue = pick(1, 3) == 1 ? pick(900, 930) : pick(1, 2) == 1 ? pick(0, 300) : 0;
        if (roll <= 40) {
            w = Write{Write::kCell, w.day, pick(1, np), w.type, cellValue};
        } else if (roll <= 55) {
            w = Write{Write::kPersonAcrossTypes, w.day, pick(1, np), 0, cellValue};
        } else if (roll <= 75) {
            w = Write{Write::kAvailability, w.day, pick(1, np), w.type, pick(0, 1)};
        } else if (roll <= 92) {
            static constexpr int kValues[] = {kSlotNeeded,      kSlotWeekday,         kSlotHoliday,     kSlotNight,
                                              kSlotLinkForward, kSlotOptionalDemand,  kSlotPriority,    kSlotGroup,
                                              kSlotAutoSpacing, kSlotOptionalAsBuilt, kSlotSubsetStatus};
            w.kind = Write::kSlotValue;
            w.row = kValues[pick(0, 10)];
            if (w.row == kSlotWeekday)
                w.value = pick(1, 7);
            else if (w.row == kSlotLinkForward)
                w.value = pick(1, 2) == 1 ? 0 : pick(1, nct);
            else
                w.value = pick(0, 2);
        } else {
            w = Write{Write::kChecked, w.day, 0, w.type, pick(0, 1)};
        }
        writes.push_back(w);
    }
    return writes;
}

void Apply(PlacementRig& rig, const std::vector<Write>& writes) {
    auto& m = rig.session.model;
    for (const Write& w : writes) {
        switch (w.kind) {
            case Write::kCell:
                rig.cube(w.day, w.row, w.type) = w.value;
                break;
            case Write::kPersonAcrossTypes:
                for (int t = 1; t <= m.NCT; ++t) rig.cube(w.day, w.row, t) = w.value + t;
                break;
            case Write::kAvailability:
                m.bAvailCube(w.day, w.row, w.type) = static_cast<Flag>(w.value);
                break;
            case Write::kSlotValue:
                if (w.row == kSlotNeeded) {
                    rig.cube(w.day, kSlotNeeded, w.type) = w.value;
                } else if (w.row == kSlotLinkForward) {
                    // A link written on both sides, or taken away from both.
                    const int old = rig.attribute(w.day, kSlotLinkForward, w.type);
                    if (old != 0) rig.attribute(w.day + 1, kSlotLinkBack, old) = 0;
                    rig.attribute(w.day, kSlotLinkForward, w.type) = w.value;
                    if (w.value != 0) rig.attribute(w.day + 1, kSlotLinkBack, w.value) = w.type;
                } else {
                    rig.attribute(w.day, w.row, w.type) = w.value;
                }
                break;
            case Write::kChecked:
                rig.session.run.bSlotToCheck(w.day, w.type) = static_cast<Flag>(w.value);
                break;
        }
    }
}

bool SameSlot(const OpenSlot& a, const OpenSlot& b) {
    return a.day == b.day && a.need == b.need && a.allowance == b.allowance && a.optionalAsBuilt == b.optionalAsBuilt &&
           a.priority == b.priority && a.weekday == b.weekday && a.night == b.night && a.holiday == b.holiday &&
           a.slack == b.slack;
}

TEST(RememberedSlackTest, KeptSlacksMatchAFreshCountAfterAnyWritesBetweenScans) {
    int writesMade = 0;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        RandomPass kept;
        RandomPass fresh;
        kept.build(seed);
        fresh.build(seed);
        auto& a = kept.session;
        auto& b = fresh.session;
        const int np = a.model.NP;
        const int nct = a.model.NCT;
        const int weightLimit = PlacementWeightLimit(a.tables, a.run.nDifficulty);
        std::mt19937 rng(seed * 7919u);
        auto chance = [&](int percent) { return std::uniform_int_distribution<int>(1, 100)(rng) <= percent; };

        RememberedSlacks slacks(a, weightLimit);
        for (int scan = 1; scan <= 12; ++scan) {
            slacks.beginScan(a);
            for (int d = -20; d <= PlacementRig::kND + 20; ++d)
                for (int c = 1; c <= nct; ++c) {
                    if (!chance(80)) continue;
                    const OpenSlot x = slacks.open(a, d, c);
                    const OpenSlot y = DescribeOpenSlot(b, d, c, SlotSlack(b, d, c, weightLimit));
                    ASSERT_TRUE(SameSlot(x, y)) << "seed " << seed << " scan " << scan << " slot " << d << "/" << c
                                                << ": slack " << x.slack << " for " << y.slack;
                    ASSERT_EQ(a.run.nCurDay, b.run.nCurDay);
                    ASSERT_EQ(a.run.nCurCallType, b.run.nCurCallType);
                    ASSERT_EQ(a.model.nChainBack, b.model.nChainBack) << "seed " << seed;
                    ASSERT_EQ(a.model.nChainForward, b.model.nChainForward) << "seed " << seed;
                    ASSERT_TRUE(a.model.nLinkChain.raw() == b.model.nLinkChain.raw()) << "seed " << seed;
                }
            ASSERT_TRUE(a.model.bAvailCube.raw() == b.model.bAvailCube.raw()) << "seed " << seed << " scan " << scan;
            const std::vector<Write> writes = Writes(rng, np, nct);
            Apply(kept, writes);
            Apply(fresh, writes);
            writesMade += static_cast<int>(writes.size());
        }
    }
    EXPECT_GT(writesMade, 10000);
}

}  // namespace
}  // namespace veltrano::test
