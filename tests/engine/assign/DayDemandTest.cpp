#include "engine/assign/DayDemand.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "SessionFixture.h"

namespace veltrano {
namespace {

using Combination = std::vector<int>;

// The combinations the walk judges, each as the groups added to it; `failAt` (1-based, 0 none)
// makes the last group added to that combination report "not covered".
struct WalkRecord {
    std::vector<Combination> combinations;
    bool result = false;
};

WalkRecord Walk(int n, int failAt = 0) {
    WalkRecord r;
    int index = 0;
    r.result = WalkCandidateSubsets(
        n,
        [&](int g) {
            r.combinations.back().push_back(g);
            return index != failAt;
        },
        [&] {
            r.combinations.emplace_back();
            ++index;
        });
    return r;
}

TEST(WalkCandidateSubsetsTest, JudgesEveryCombinationOnceInTheOrderThatDecidesResults) {
    struct Case {
        int n;
        std::vector<Combination> order;
    };
    const std::vector<Case> cases{
        {1, {{1}}},
        {2, {{1}, {2}, {1, 2}}},
        {3, {{1}, {2, 3}, {2}, {1, 3}, {3}, {1, 2}, {1, 2, 3}}},
        {4,
         {{1}, {2, 3, 4}, {2}, {1, 3, 4}, {3}, {1, 2, 4}, {4}, {1, 2, 3}, {1, 2}, {3, 4}, {1, 3}, {2, 4}, {1, 4},
          {2, 3}, {1, 2, 3, 4}}},
    };
    for (const auto& c : cases) {
        const WalkRecord r = Walk(c.n);
        EXPECT_EQ(r.combinations, c.order) << "n = " << c.n;
        EXPECT_TRUE(r.result);
    }
    // Five groups: every one of the 31 non-empty combinations exactly once, the whole set last.
    const WalkRecord five = Walk(5);
    EXPECT_EQ(five.combinations.size(), 31u);
    EXPECT_EQ(std::set<Combination>(five.combinations.begin(), five.combinations.end()).size(), 31u);
    EXPECT_EQ(five.combinations.back(), (Combination{1, 2, 3, 4, 5}));
}

TEST(WalkCandidateSubsetsTest, StopsAtTheFirstCombinationNotCovered) {
    // The second combination ({2, 3, 4}) fails at its first group: nothing after it is judged.
    const WalkRecord r = Walk(4, 2);
    EXPECT_FALSE(r.result);
    EXPECT_EQ(r.combinations, (std::vector<Combination>{{1}, {2}}));

    // A subset that fails keeps its complement from being judged.
    const WalkRecord s = Walk(3, 3);
    EXPECT_FALSE(s.result);
    EXPECT_EQ(s.combinations, (std::vector<Combination>{{1}, {2, 3}, {2}}));
}

constexpr int kND = 30;
constexpr int kDay = 10;  // a Wednesday (the 1st is a Friday)

class PruneTest : public ::testing::Test {
protected:
    // NP people, NCT call types (night types by bit), every slot needing one person by default.
    void shape(int np, int nct, unsigned nightTypes = 0) {
        f.shape(np, nct, kND, 6, nightTypes);
        f.store.bNotSameNight.redim({Bounds{0, 10 + np}, Bounds{0, 10 + np}}, 0);
        f.store.bNotSameDayOrNight.redim({Bounds{0, 10 + np}, Bounds{0, 10 + np}}, 0);
        f.session.run.nDifficulty = 1;
    }
    // Type c on day d needs `minimum` people before its minimum is met.
    void need(int d, int c, int minimum) { f.cube(d, kSlotNeeded, c) = minimum; }
    // Only the listed people are free for (d, c).
    void freeFor(int d, int c, std::set<int> people) {
        for (int p = 1; p <= f.session.model.NP; ++p) f.session.model.bAvailCube(d, p, c) = people.count(p) ? 1 : 0;
    }
    void keepApart(Array2<std::uint8_t>& matrix, int p, int q) { matrix(10 + p, 10 + q) = matrix(10 + q, 10 + p) = 1; }
    void link(int d, int from, int to) {
        f.attribute(d, kSlotLinkForward, from) = to;
        f.attribute(d + 1, kSlotLinkBack, to) = from;
    }
    std::set<int> freeFor(int d, int c) const {
        std::set<int> out;
        for (int p = 1; p <= f.session.model.NP; ++p)
            if (f.session.model.bAvailCube(d, p, c) != 0) out.insert(p);
        return out;
    }
    void prune(int d, int c) {
        f.setCursor(d, 0, c);
        PruneCandidatesForDayDemand(f.session);
    }

    test::SessionFixture f;
};

TEST_F(PruneTest, WithOneGroupAPersonGoesExactlyWhenTheOthersFallShortOfItsDemand) {
    struct Case {
        std::string name;
        int demand;                             // open minimum of type 2
        std::set<int> freeForType2;
        std::vector<std::pair<int, int>> apart;  // not on the same day or night
        std::set<int> left;                     // free for the slot (type 1) afterwards
    };
    const std::vector<Case> cases{
        {"enough others for every person", 1, {1, 2}, {}, {1, 2, 3, 4}},
        {"the only two who can take type 2 stay for it", 2, {1, 2}, {}, {3, 4}},
        {"the only one who can take type 2 stays for it", 1, {3}, {}, {1, 2, 4}},
        {"a pair kept apart counts once", 2, {1, 2, 3}, {{2, 3}}, {4}},
        {"the person's own partner is not counted", 1, {1, 2}, {{1, 2}}, {3, 4}},
        {"three people with two conflicts count as one", 2, {1, 2, 3}, {{1, 2}, {2, 3}}, {}},
        {"type 2 met: nothing to keep", 0, {1}, {}, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        shape(4, 2);
        need(kDay, 2, c.demand);
        freeFor(kDay, 2, c.freeForType2);
        for (auto [p, q] : c.apart) keepApart(f.store.bNotSameDayOrNight, p, q);
        prune(kDay, 1);
        EXPECT_EQ(freeFor(kDay, 1), c.left) << c.name;
        EXPECT_EQ(freeFor(kDay, 2), c.freeForType2) << c.name << ": the other type is left alone";
    }
}

TEST_F(PruneTest, ASlotAlreadyAtItsMinimumIsLeftAlone) {
    shape(3, 2);
    need(kDay, 2, 2);
    freeFor(kDay, 2, {1, 2});
    f.attribute(kDay, kSlotOptionalDemand, 1) = 1;  // the slot's one person is optional
    prune(kDay, 1);
    EXPECT_EQ(freeFor(kDay, 1), (std::set<int>{1, 2, 3}));
}

TEST_F(PruneTest, NotSameNightPartnersAreLeftOutForTwoNightsAtLowDifficultyOnly) {
    struct Case {
        std::string name;
        unsigned nights;
        int difficulty;
        bool spaceWeekendDays;
        int day;
        std::set<int> left;
    };
    // Persons 1 and 2 may not share a night and are the only ones free for type 2: where the
    // rule holds, neither can leave type 2 to the other, and for person 3 they count as one.
    const int saturday = 9;
    const std::vector<Case> cases{
        {"two night types at difficulty 1", 0b11, 1, false, kDay, {3}},
        {"two night types at difficulty 2", 0b11, 2, false, kDay, {1, 2, 3}},
        {"a day slot against a day type", 0b00, 1, false, kDay, {1, 2, 3}},
        {"day types on a Saturday, weekend days spaced like nights", 0b00, 1, true, saturday, {3}},
        {"day types on a Saturday, not spaced", 0b00, 1, false, saturday, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        shape(3, 2, c.nights);
        f.session.run.nDifficulty = c.difficulty;
        f.store.options.bSpaceWEDay = c.spaceWeekendDays;
        keepApart(f.store.bNotSameNight, 1, 2);
        freeFor(c.day, 2, {1, 2});
        prune(c.day, 1);
        EXPECT_EQ(freeFor(c.day, 1), c.left) << c.name;
    }
}

TEST_F(PruneTest, InDayAndNightModeOnlyTypesOfTheSlotsKindCount) {
    for (int dayAndNight : {0, 1}) {
        shape(3, 2, 0b01);  // type 1 a night call, type 2 day work
        f.store.generalSettings.nDayAndNight = dayAndNight;
        freeFor(kDay, 2, {1});
        prune(kDay, 1);
        const std::set<int> expected = dayAndNight == 1 ? std::set<int>{1, 2, 3} : std::set<int>{2, 3};
        EXPECT_EQ(freeFor(kDay, 1), expected) << "day and night " << dayAndNight;
    }
}

TEST_F(PruneTest, AWithdrawnPersonLosesTheWholeChainAndTheChainsOfInterchangeableTypes) {
    // Type 1 on day 10 continues as type 1 on day 11; type 3 has the slot's own availability on
    // day 10 (so it forms no group) and continues as type 3 on day 11; type 2 needs person 1.
    shape(3, 3);
    link(kDay, 1, 1);
    link(kDay, 3, 3);
    freeFor(kDay, 2, {1});
    need(kDay + 1, 1, 0);  // the second chain day is not short: tested on day 10 only

    f.session.model.nLinkChain[5] = 77;  // a stale element beyond the chain
    prune(kDay, 1);

    EXPECT_EQ(freeFor(kDay, 1), (std::set<int>{2, 3}));
    EXPECT_EQ(freeFor(kDay + 1, 1), (std::set<int>{2, 3}));
    EXPECT_EQ(freeFor(kDay, 3), (std::set<int>{2, 3}));
    EXPECT_EQ(freeFor(kDay + 1, 3), (std::set<int>{2, 3}));
    EXPECT_EQ(freeFor(kDay, 2), (std::set<int>{1}));

    // Cursors and chain buffer are the slot's again.
    EXPECT_EQ(f.session.run.nCurDay, kDay);
    EXPECT_EQ(f.session.run.nCurCallType, 1);
    EXPECT_EQ(f.session.model.nChainBack, 0);
    EXPECT_EQ(f.session.model.nChainForward, 1);
    EXPECT_EQ(f.session.model.nLinkChain[0], 1);
    EXPECT_EQ(f.session.model.nLinkChain[1], 1);
}

TEST_F(PruneTest, EveryShortChainDayIsTestedWithItsOwnCallType) {
    // The chain runs type 1 on day 10 into type 2 on day 11; on day 11 type 3 needs person 3.
    shape(3, 3);
    link(kDay, 1, 2);
    freeFor(kDay + 1, 3, {3});
    f.setCursor(kDay + 1, 0, 2);
    prune(kDay, 1);
    EXPECT_EQ(freeFor(kDay, 1), (std::set<int>{1, 2}));
    EXPECT_EQ(freeFor(kDay + 1, 2), (std::set<int>{1, 2}));
}

TEST_F(PruneTest, SubsetSlotsFollowTheSubsetOptions) {
    struct Case {
        std::string name;
        int onlyOnePerDay;
        bool pairs;
        int bias;
        int cellBefore;
        bool stillFree;
        int cellAfter;
    };
    // Type 1 is a subset slot; type 2 (another subset type) can be taken only by person 1.
    const std::vector<Case> cases{
        {"one subset call a day: withdrawn", 1, false, 1, 0, false, 0},
        {"several a day, bias on: kept with 450 added", 0, false, 1, 8, true, 458},
        {"several a day, bias on, a cell already at 450", 0, false, 1, 450, true, 450},
        {"several a day, bias off: nothing changes", 0, false, 0, 8, true, 8},
    };
    for (const auto& c : cases) {
        shape(3, 2);
        f.attribute(kDay, kSlotSubsetStatus, 1) = 1;
        f.attribute(kDay, kSlotSubsetStatus, 2) = 1;
        f.store.generalSettings.nOnlyOneSubsetPerDay = c.onlyOnePerDay;
        f.store.options.bDoNotAllowTogether = c.pairs;
        f.store.options.nBiasAgainstMultipleSubsets = c.bias;
        f.cube(kDay, 1, 1) = c.cellBefore;
        freeFor(kDay, 2, {1});
        prune(kDay, 1);
        EXPECT_EQ(f.session.model.bAvailCube(kDay, 1, 1) != 0, c.stillFree) << c.name;
        EXPECT_EQ(f.cube(kDay, 1, 1), c.cellAfter) << c.name;
    }
}

TEST_F(PruneTest, SubsetTypesKeptApartFormGroupsOnlyAgainstTheSlotsType) {
    // Subset slot type 1 (CTID 1); types 2 and 3 are subset types only person 1 can take.
    // With pairs kept apart, a type counts only when it may not go with the slot's type.
    struct Case {
        std::string name;
        std::vector<std::pair<int, int>> pairs;
        bool stillFree;
    };
    const std::vector<Case> cases{
        {"no pair with the slot's type: nothing counts", {{2, 3}}, true},
        {"type 2 may not go with the slot's type: person 1 is withdrawn", {{1, 2}}, false},
    };
    for (const auto& c : cases) {
        shape(3, 3);
        for (int t = 1; t <= 3; ++t) f.attribute(kDay, kSlotSubsetStatus, t) = 1;
        f.store.options.bDoNotAllowTogether = true;
        auto& pairs = f.store.options.nDoNotAllowTogether;
        pairs.redim({Bounds{0, 1}, Bounds{0, static_cast<long>(c.pairs.size())}}, 0);
        pairs(0, 0) = static_cast<int>(c.pairs.size());
        for (std::size_t k = 0; k < c.pairs.size(); ++k) {
            pairs(0, static_cast<long>(k) + 1) = c.pairs[k].first;
            pairs(1, static_cast<long>(k) + 1) = c.pairs[k].second;
        }
        freeFor(kDay, 2, {1});
        freeFor(kDay, 3, {1});
        prune(kDay, 1);
        EXPECT_EQ(f.session.model.bAvailCube(kDay, 1, 1) != 0, c.stillFree) << c.name;
    }
}

TEST_F(PruneTest, TwoGroupsEachCoveredAloneCanStillFallShortTogether) {
    // Type 2 can be taken by 1 or 2, type 3 by 2 alone, each needs one. Without person 1 each
    // type alone still finds person 2, but both together need two people: person 1 goes.
    // Without person 2 type 3 finds nobody. Persons 3 and 4 leave 1 and 2 for the two types.
    shape(4, 3);
    freeFor(kDay, 2, {1, 2});
    freeFor(kDay, 3, {2});
    prune(kDay, 1);
    EXPECT_EQ(freeFor(kDay, 1), (std::set<int>{3, 4}));
}

}  // namespace
}  // namespace veltrano
