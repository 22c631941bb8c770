// The engine's same-day demand pruning must leave a session exactly as the straightforward
// reference does, over many small random sessions: the same cells, the same availabilities, the
// same marks, the same cursors and chain buffer, and no progress lines.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "ReferencePruning.h"
#include "SessionFixture.h"
#include "engine/assign/DayDemand.h"

namespace veltrano {
namespace {

constexpr int kND = 28;

// What the random sessions of one test look like.
struct RandomShape {
    bool wide = false;      // many call types (up to 12) and fewer people, so that days have many groups
    bool pairsKept = true;  // people kept apart now and then
};

// One random session, built the same way for every fixture given the same seed.
void BuildRandomSession(test::SessionFixture& f, std::uint32_t seed, int& day, int& callType, RandomShape shape = {}) {
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto chance = [&](int percent) { return pick(1, 100) <= percent; };

    int np = pick(1, 4) == 1 ? pick(60, 75) : pick(2, 14);  // now and then more than one word
    int nct = pick(1, 8);
    if (shape.wide) {
        np = pick(3, 12);
        nct = pick(8, 12);
    }
    unsigned nightTypes = 0;
    for (int c = 0; c < nct; ++c)
        if (chance(40)) nightTypes |= 1u << c;
    f.shape(np, nct, kND, pick(1, 7), nightTypes);
    auto& m = f.session.model;
    auto& store = f.store;

    store.bNotSameNight.redim({Bounds{0, 10 + np}, Bounds{0, 10 + np}}, 0);
    store.bNotSameDayOrNight.redim({Bounds{0, 10 + np}, Bounds{0, 10 + np}}, 0);
    const int pairPercent = shape.pairsKept ? pick(0, 3) * 5 : 0;
    for (int a = 1; a <= np; ++a)
        for (int b = 1; b <= np; ++b) {
            if (a == b) continue;
            // Some pairs one way only: the pruning reads the matrices as they stand.
            if (chance(pairPercent)) store.bNotSameDayOrNight(10 + a, 10 + b) = 1;
            if (chance(pairPercent)) store.bNotSameNight(10 + a, 10 + b) = 1;
        }

    f.session.run.nDifficulty = pick(0, 3);
    store.generalSettings.nDayAndNight = pick(0, 1);
    store.generalSettings.nOnlyOneSubsetPerDay = pick(0, 1);
    store.options.bSpaceWEDay = chance(50);
    store.options.nBiasAgainstMultipleSubsets = pick(0, 1);
    if (chance(40)) {
        const int count = pick(1, 3);
        store.options.bDoNotAllowTogether = true;
        store.options.nDoNotAllowTogether.redim({Bounds{0, 1}, Bounds{0, count}}, 0);
        store.options.nDoNotAllowTogether(0, 0) = count;
        for (int k = 1; k <= count; ++k) {
            store.options.nDoNotAllowTogether(0, k) = pick(1, nct);
            store.options.nDoNotAllowTogether(1, k) = pick(1, nct);
        }
    }

    // Availability by a few patterns, so that call types share availability often.
    const int freePercent = pick(30, 95);
    std::vector<std::vector<std::uint8_t>> patterns(static_cast<std::size_t>(pick(1, 4)));
    for (auto& pattern : patterns) {
        pattern.resize(static_cast<std::size_t>(np) + 1);
        for (int p = 1; p <= np; ++p) pattern[static_cast<std::size_t>(p)] = chance(freePercent) ? 1 : 0;
    }
    const bool subsets = chance(35);
    for (int d = kFirstModelDay; d <= kND + kDaysAfterMonth; ++d) {
        for (int c = 1; c <= nct; ++c) {
            const auto& pattern = patterns[static_cast<std::size_t>(pick(0, static_cast<int>(patterns.size()) - 1))];
            for (int p = 1; p <= np; ++p) {
                std::uint8_t free = pattern[static_cast<std::size_t>(p)];
                if (chance(5)) free = free ? 0 : 1;
                m.bAvailCube(d, p, c) = free;
                m.nScheduleCube(d, p, c) = chance(10) ? pick(0, 900) : 0;
            }
            const int needed = pick(0, 3);
            f.cube(d, kSlotNeeded, c) = needed;
            f.attribute(d, kSlotOptionalDemand, c) = chance(20) ? pick(0, needed) : 0;
            if (subsets && chance(50)) f.attribute(d, kSlotSubsetStatus, c) = pick(1, 3);
        }
    }

    day = pick(5, kND - 5);
    callType = pick(1, nct);
    // Now and then a link chain through the slot, a day or two each way.
    if (chance(40)) {
        int from = callType;
        for (int d = day; d < day + pick(1, 2); ++d) {
            const int to = pick(1, nct);
            f.attribute(d, kSlotLinkForward, from) = to;
            f.attribute(d + 1, kSlotLinkBack, to) = from;
            from = to;
        }
    }
    if (chance(30)) {
        const int from = pick(1, nct);
        f.attribute(day - 1, kSlotLinkForward, from) = callType;
        f.attribute(day, kSlotLinkBack, callType) = from;
    }
    // A stale chain buffer, which the pruning must replace.
    for (int j = -3; j <= 3; ++j) m.nLinkChain[j] = pick(0, nct);
    m.nChainBack = pick(0, 2);
    m.nChainForward = pick(0, 2);
}

template <typename Array>
bool SameArray(const Array& a, const Array& b, const std::string& name, std::string& where) {
    if (a.lo(0) != b.lo(0) || a.hi(0) != b.hi(0)) {
        where = name + " bounds";
        return false;
    }
    for (long i = a.lo(0); i <= a.hi(0); ++i)
        for (long j = a.lo(1); j <= a.hi(1); ++j)
            for (long k = a.lo(2); k <= a.hi(2); ++k)
                if (a(i, j, k) != b(i, j, k)) {
                    where = name + "(" + std::to_string(i) + ", " + std::to_string(j) + ", " + std::to_string(k) + ")";
                    return false;
                }
    return true;
}

// The effects seen over a run of random sessions, to show that the comparison reached them.
struct Effects {
    int withdrawn = 0;
    int marked = 0;
};

// Where two sessions differ in anything the pruning may touch; empty when they agree.
std::string FirstDifference(const MonthSession& fast, const MonthSession& reference) {
    const auto& a = fast.model;
    const auto& b = reference.model;
    std::string where;
    if (!SameArray(a.nScheduleCube, b.nScheduleCube, "cube", where)) return where;
    if (!SameArray(a.bAvailCube, b.bAvailCube, "avail", where)) return where;
    if (!SameArray(fast.run.bDayNightMark, reference.run.bDayNightMark, "marks", where)) return where;
    if (a.nChainBack != b.nChainBack || a.nChainForward != b.nChainForward) return "chain ends";
    for (long j = a.nLinkChain.lo(); j <= a.nLinkChain.hi(); ++j)
        if (a.nLinkChain[j] != b.nLinkChain[j]) return "chain element " + std::to_string(j);
    if (fast.run.nCurDay != reference.run.nCurDay || fast.run.nCurCallType != reference.run.nCurCallType)
        return "cursors";
    if (fast.run.sViolations != reference.run.sViolations) return "violations";
    return {};
}

// Prunes the random session of each seed with the engine and with the reference and compares
// everything the pruning may touch.
void CompareOverSeeds(std::uint32_t seeds, RandomShape shape, Effects& effects) {
    for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
        test::SessionFixture fast;
        test::SessionFixture reference;
        int day = 0;
        int callType = 0;
        BuildRandomSession(fast, seed, day, callType, shape);
        BuildRandomSession(reference, seed, day, callType, shape);
        std::vector<std::string> fastLines;
        std::vector<std::string> referenceLines;
        fast.session.showProgress = [&](const std::string& line) { fastLines.push_back(line); };
        reference.session.showProgress = [&](const std::string& line) { referenceLines.push_back(line); };
        const auto availBefore = reference.session.model.bAvailCube;
        const auto cubeBefore = reference.session.model.nScheduleCube;

        fast.setCursor(day, 0, callType);
        reference.setCursor(day, 0, callType);
        PruneCandidatesForDayDemand(fast.session);
        test::ReferencePruneCandidatesForDayDemand(reference.session);

        ASSERT_EQ(FirstDifference(fast.session, reference.session), "") << "seed " << seed;
        ASSERT_EQ(fastLines, referenceLines) << "seed " << seed;

        std::string unused;
        if (!SameArray(availBefore, reference.session.model.bAvailCube, "avail", unused)) ++effects.withdrawn;
        if (!SameArray(cubeBefore, reference.session.model.nScheduleCube, "cube", unused)) ++effects.marked;
    }
}

TEST(DayDemandEquivalenceTest, PruningLeavesEveryRandomSessionAsTheReferenceDoes) {
    Effects effects;
    CompareOverSeeds(2000, RandomShape{}, effects);
    // The random sessions reach both kinds of effect often, or the comparison proves little.
    EXPECT_GT(effects.withdrawn, 300);
    EXPECT_GT(effects.marked, 20);
}

// Days with many groups of call types, with and without people kept apart: the engine judges
// these by matching people to groups rather than by walking every combination.
TEST(DayDemandEquivalenceTest, ManyGroupsAPersonIsWithdrawnExactlyWhenTheReferenceWithdrawsHim) {
    for (const bool pairsKept : {false, true}) {
        SCOPED_TRACE(pairsKept ? "with pairs kept apart" : "without pairs kept apart");
        Effects effects;
        CompareOverSeeds(300, RandomShape{true, pairsKept}, effects);
        EXPECT_GT(effects.withdrawn, 60);
    }
}

}  // namespace
}  // namespace veltrano

namespace veltrano {
namespace {

// The engine keeps what it read of a day and of the pair matrices from one pruning to the next.
// Pruning one session again and again, for slots on the same few days, while flags, demands and
// pairs change in between as placements change them, must still go exactly as the reference goes.
// The prunings share one read of the pair matrices until a pair changes, as a caller pruning many
// slots while the store stays as it is does.
TEST(DayDemandEquivalenceTest, RepeatedPruningOfOneSessionFollowsEveryChangeBetweenCalls) {
    int withdrawn = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        test::SessionFixture fast;
        test::SessionFixture reference;
        int day = 0;
        int callType = 0;
        BuildRandomSession(fast, seed, day, callType, RandomShape{seed % 2 == 0, seed % 3 != 0});
        BuildRandomSession(reference, seed, day, callType, RandomShape{seed % 2 == 0, seed % 3 != 0});
        std::mt19937 rng(seed * 7919U);
        auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        const int np = fast.session.model.NP;
        const int nct = fast.session.model.NCT;
        const int firstDay = day;
        PairMatricesRead pairs;

        for (int round = 0; round < 8; ++round) {
            // The same change to both sessions: a few flags, now and then a demand or a pair.
            for (int k = pick(0, 3); k > 0; --k) {
                const int d = firstDay + pick(-1, 1);
                const int p = pick(1, np);
                const int c = pick(1, nct);
                // Now and then a flag other than 0 or 1, which counts as free.
                const Flag v = static_cast<Flag>(pick(1, 12) == 1 ? 2 : pick(0, 1));
                fast.session.model.bAvailCube(d, p, c) = v;
                reference.session.model.bAvailCube(d, p, c) = v;
            }
            if (pick(1, 4) == 1) {
                const int d = firstDay + pick(-1, 1);
                const int c = pick(1, nct);
                const int needed = pick(0, 3);
                fast.cube(d, kSlotNeeded, c) = needed;
                reference.cube(d, kSlotNeeded, c) = needed;
            }
            if (pick(1, 6) == 1) {
                const int a = 10 + pick(1, np);
                const int b = 10 + pick(1, np);
                const auto v = static_cast<std::uint8_t>(pick(0, 1));
                fast.store.bNotSameDayOrNight(a, b) = v;
                reference.store.bNotSameDayOrNight(a, b) = v;
                pairs = PairMatricesRead{};
            }
            const int d = firstDay + pick(-1, 1);
            const int c = pick(1, nct);
            fast.setCursor(d, 0, c);
            reference.setCursor(d, 0, c);
            const auto availBefore = reference.session.model.bAvailCube;
            PruneCandidatesForDayDemand(fast.session, pairs);
            test::ReferencePruneCandidatesForDayDemand(reference.session);
            ASSERT_EQ(FirstDifference(fast.session, reference.session), "") << "seed " << seed << ", round " << round;
            std::string unused;
            if (!SameArray(availBefore, reference.session.model.bAvailCube, "avail", unused)) ++withdrawn;
        }
    }
    EXPECT_GT(withdrawn, 300);
}

}  // namespace
}  // namespace veltrano
