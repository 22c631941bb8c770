#include "engine/assign/LookAhead.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SessionFixture.h"

namespace veltrano {
namespace {

constexpr int kND = 30;
constexpr int kDay = 10;  // a Wednesday (the 1st is a Friday)

using Slots = std::vector<std::pair<int, int>>;

// Four people; type 1 (the slot's) and type 2 are ordinary night calls, type 3 a night subset
// call type whose parents each test names. Subset types need nobody of their own, as built.
class LookAheadTest : public ::testing::Test {
protected:
    void SetUp() override { shapeGroup(3, 0b111); }

    // Type 3 is the subset call type; types beyond it are ordinary.
    void shapeGroup(int nct, unsigned nights) {
        f.shape(4, nct, kND, 6, nights);
        for (int d = kFirstModelDay; d <= kND + kDaysAfterMonth; ++d) f.cube(d, kSlotNeeded, 3) = 0;
        f.store.nSubsetTable.redim({Bounds{-3, nct}, Bounds{0, 0}}, 0);
        f.store.nSubsetCount = 0;
        f.session.model.bSubsetsInUse = true;
        f.store.bNotSameDayOrNight.redim({Bounds{0, 14}, Bounds{0, 14}}, 0);
        f.session.PrepareLookAhead();
        f.store.generalSettings.nDaysOffNightCall = 1;
    }

    void subset(int type, std::vector<int> parents, int option = 1) {
        auto& t = f.store.nSubsetTable;
        const int k = ++f.store.nSubsetCount;
        t.redimPreserve({Bounds{-3, t.hi(0)}, Bounds{0, k}}, 0);
        t(-3, k) = option;
        t(-2, k) = type;
        t(-1, k) = type;
        t(0, k) = static_cast<int>(parents.size());
        for (std::size_t i = 0; i < parents.size(); ++i) t(static_cast<long>(i) + 1, k) = parents[i];
        for (int par : parents)
            for (int d = kFirstModelDay; d <= kND + kDaysAfterMonth; ++d) f.attribute(d, kSlotParentOfSubsets, par) = 1;
    }
    // The subset call of `type` is open on day d, and only `people` are free for it.
    void openSubset(int d, int type, std::set<int> people) {
        f.attribute(d, kSlotSubsetStatus, type) = 1;
        for (int p = 1; p <= 4; ++p) f.session.model.bAvailCube(d, p, type) = people.count(p) ? 1 : 0;
    }
    void keepApart(int p, int q) {
        auto& m = f.store.bNotSameDayOrNight;
        m(10 + p, 10 + q) = m(10 + q, 10 + p) = 1;
    }
    void run(int d = kDay, int c = 1) {
        f.setCursor(d, 0, c);
        FlagPeopleNeededElsewhere(f.session);
    }
    static std::set<int> Members(const Array1<Flag>& set) {
        std::set<int> out;
        for (long p = 1; p <= set.hi(); ++p)
            if (set[p] != 0) out.insert(static_cast<int>(p));
        return out;
    }
    std::set<int> candidates() const { return Members(f.session.lookAhead.bLookAheadCandidates); }
    std::set<int> kept() const { return Members(f.session.lookAhead.bLookAheadKeepPeople); }
    std::set<int> forcedPeople() const { return Members(f.session.lookAhead.bLookAheadForcedPeople); }
    static Slots List(const Array2<int>& list) {
        Slots out;
        for (int k = 1; k <= list(0, 0); ++k) out.emplace_back(list(0, k), list(1, k));
        return out;
    }
    Slots lookAheadSlots() const { return List(f.session.run.nLookAheadSlots); }
    Slots lookAheadSubsets() const { return List(f.session.model.nLookAheadSubsets); }

    test::SessionFixture f;
};

TEST_F(LookAheadTest, PeopleOnlyAnotherParentSlotCanUseAreHeldBackForIt) {
    struct Case {
        std::string name;
        int option;
        std::set<int> freeForSubset;
        std::pair<int, int> apart;
        bool found;
        std::set<int> kept;
        Slots slots;
        std::set<int> candidates;
    };
    const std::vector<Case> cases{
        {"one person can take the other type's subset call", 1, {3}, {0, 0}, true, {3}, {{kDay, 2}}, {1, 2, 4}},
        {"two kept apart count as one, both held back", 1, {3, 4}, {3, 4}, true, {3, 4}, {{kDay, 2}}, {1, 2}},
        {"two who may serve together: enough, nobody held back", 1, {3, 4}, {0, 0}, false, {}, {}, {1, 2, 3, 4}},
        {"nobody can take it: ignored", 1, {}, {0, 0}, false, {}, {}, {1, 2, 3, 4}},
        // The spacing stage still weighs an office call on the slot's own night.
        {"an office call is never held back for", 11, {3}, {0, 0}, false, {}, {}, {1, 2, 4}},
    };
    for (const auto& c : cases) {
        SetUp();
        subset(3, {2}, c.option);
        openSubset(kDay, 3, c.freeForSubset);
        if (c.apart.first != 0) keepApart(c.apart.first, c.apart.second);
        run();
        EXPECT_EQ(f.session.lookAhead.bLookAheadFound, c.found) << c.name;
        EXPECT_EQ(kept(), c.kept) << c.name;
        EXPECT_EQ(lookAheadSlots(), c.slots) << c.name;
        EXPECT_EQ(candidates(), c.candidates) << c.name;
        EXPECT_FALSE(f.session.lookAhead.bLookAheadForced) << c.name;
        EXPECT_EQ(forcedPeople(), (std::set<int>{1, 2, 3, 4})) << c.name;
        EXPECT_EQ(f.session.run.nCurDay, kDay) << c.name;
        EXPECT_EQ(f.session.run.nCurCallType, 1) << c.name;
    }
}

TEST_F(LookAheadTest, ASubsetCallOnlyTheSlotsTypeCanParentForcesTheSlotToThoseWhoCanTakeIt) {
    subset(3, {1});
    openSubset(kDay, 3, {2, 3});
    run();
    EXPECT_TRUE(f.session.lookAhead.bLookAheadForced);
    EXPECT_EQ(forcedPeople(), (std::set<int>{2, 3}));
    EXPECT_EQ(lookAheadSubsets(), (Slots{{kDay, 3}}));
    EXPECT_EQ(candidates(), (std::set<int>{1, 2, 3, 4}));
    EXPECT_FALSE(f.session.lookAhead.bLookAheadFound);
}

TEST_F(LookAheadTest, ASubsetCallAnotherShortParentCanAlsoServeForcesNothing) {
    subset(3, {1, 2});
    openSubset(kDay, 3, {2, 3});
    run();
    EXPECT_FALSE(f.session.lookAhead.bLookAheadForced);
    EXPECT_EQ(forcedPeople(), (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(lookAheadSubsets(), (Slots{}));
}

TEST_F(LookAheadTest, TheSlotsOwnExclusiveSubsetCallIsListedEvenWhenNobodyCanTakeIt) {
    subset(3, {1});
    openSubset(kDay, 3, {});
    run();
    EXPECT_EQ(lookAheadSubsets(), (Slots{{kDay, 3}}));
}

TEST_F(LookAheadTest, WithFewerThanTwoFreeNothingIsWritten) {
    subset(3, {1});
    openSubset(kDay, 3, {2, 3});
    f.session.model.nLookAheadSubsets.redim({Bounds{0, 1}, Bounds{0, 1}}, 0);
    f.session.model.nLookAheadSubsets(0, 0) = 1;
    f.session.model.nLookAheadSubsets(0, 1) = 4;
    f.session.model.nLookAheadSubsets(1, 1) = 3;
    for (int p = 2; p <= 4; ++p) f.session.model.bAvailCube(kDay, p, 1) = 0;
    run();
    EXPECT_EQ(candidates(), (std::set<int>{}));
    EXPECT_EQ(forcedPeople(), (std::set<int>{}));
    EXPECT_FALSE(f.session.lookAhead.bLookAheadForced);
    EXPECT_EQ(lookAheadSubsets(), (Slots{{4, 3}}));
    EXPECT_EQ(f.session.lookAhead.bLookAheadDone(kDay, 1), 0);
}

TEST_F(LookAheadTest, ThePenaltyThresholdStartsWhereTheDaysOffBetweenNightCallsPutIt) {
    // Person 2 carries a penalty of 10 on the slot, whose own subset call is open for 2 and 3:
    // below the threshold (450 with no days off, 203 with one) person 2 stays a candidate, not at
    // threshold 8 (four days off).
    struct Case {
        int daysOff;
        std::set<int> candidates;
    };
    for (const Case& c : std::vector<Case>{{0, {1, 2, 3, 4}}, {1, {1, 2, 3, 4}}, {4, {1, 3, 4}}}) {
        SetUp();
        f.store.generalSettings.nDaysOffNightCall = c.daysOff;
        subset(3, {1});
        openSubset(kDay, 3, {2, 3});
        f.cube(kDay, 2, 1) = 10;
        run();
        EXPECT_EQ(candidates(), c.candidates) << "days off " << c.daysOff;
    }
}

TEST_F(LookAheadTest, TheSlotAndItsPruningAreMarkedDone) {
    subset(3, {2});
    openSubset(kDay, 3, {3});
    run();
    EXPECT_EQ(f.session.lookAhead.bLookAheadDone(kDay, 1), 1);
    EXPECT_EQ(f.session.lookAhead.bLookAheadDone(kDay, 2), 1);
}

TEST_F(LookAheadTest, TheSpacingStageKeepsOutThoseANearbyNightSubsetCallDependsOn) {
    struct Case {
        std::string name;
        int daysOff;
        int subsetDay;
        std::set<int> candidates;
    };
    // A night subset call of type 2 that only person 3 can take, some days from the night slot.
    const std::vector<Case> cases{
        {"two days away, four days off: in the window of threshold 8", 4, kDay + 2, {1, 2, 4}},
        {"four days away, four days off", 4, kDay - 4, {1, 2, 4}},
        {"five days away: outside every window", 4, kDay + 5, {1, 2, 3, 4}},
        {"two days away, one day off: the window is one day", 1, kDay + 2, {1, 2, 3, 4}},
        {"one day away, one day off", 1, kDay + 1, {1, 2, 4}},
    };
    for (const auto& c : cases) {
        SetUp();
        f.store.generalSettings.nDaysOffNightCall = c.daysOff;
        subset(3, {2});
        openSubset(c.subsetDay, 3, {3});
        run();
        EXPECT_EQ(candidates(), c.candidates) << c.name;
        EXPECT_FALSE(f.session.lookAhead.bLookAheadFound) << c.name;
    }
}

TEST_F(LookAheadTest, TheSpacingStageNeverLeavesTheSlotWithoutACandidate) {
    // Only 3 and 4 are free for the slot; the night before needs 4, the night after needs 3.
    subset(3, {2});
    openSubset(kDay - 1, 3, {4});
    openSubset(kDay + 1, 3, {3});
    for (int p : {1, 2}) f.session.model.bAvailCube(kDay, p, 1) = 0;
    run();
    EXPECT_EQ(candidates(), (std::set<int>{3, 4}));
}

TEST_F(LookAheadTest, ADaySlotAfterALinkedNightLooksOnlyAtItsOwnChainDays) {
    // Type 4 is day work. A night subset call the day after the slot that only person 3 can take
    // keeps person 3 out of the candidates, unless the slot's chain starts with a night the day
    // before: then only the chain's own days are examined, at threshold 450.
    for (bool linkedNight : {false, true}) {
        shapeGroup(4, 0b0111);
        f.store.generalSettings.nDaysOffNightCall = 4;
        subset(3, {2});
        openSubset(kDay + 1, 3, {3});
        if (linkedNight) {
            f.attribute(kDay - 1, kSlotLinkForward, 1) = 4;
            f.attribute(kDay, kSlotLinkBack, 4) = 1;
        }
        run(kDay, 4);
        const std::set<int> expected = linkedNight ? std::set<int>{1, 2, 3, 4} : std::set<int>{1, 2, 4};
        EXPECT_EQ(candidates(), expected) << (linkedNight ? "after a linked night" : "alone");
    }
}

}  // namespace
}  // namespace veltrano
