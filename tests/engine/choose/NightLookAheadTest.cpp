#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChoiceRig.h"
#include "engine/choose/NightLookAhead.h"

namespace veltrano {
namespace {

constexpr int kDay = 11;  // Tuesday 11 March 2025
constexpr int kNP = 4;

// A nearby slot: its day, call type, people needed, and who qualifies (the others unavailable
// there unless given a cell).
struct Nearby {
    int day;
    int type = 1;
    int needed = 1;
    std::vector<int> free;
    std::vector<std::pair<int, int>> cells = {};  // (person, cell) among the free
};

class NightLookAheadTest : public test::ChoiceRig, public ::testing::Test {
protected:
    // Types 1 and 2 night calls, type 3 day work; no demand anywhere but the cursor slot.
    void arrange(int daysOff, const std::vector<Nearby>& nearby) {
        shapeChoice(kNP, 3, 0b011);
        store.generalSettings.nDaysOffNightCall = daysOff;
        for (int d = kFirstModelDay; d <= kND + kDaysAfterMonth; ++d)
            for (int c = 1; c <= 3; ++c) cube(d, kSlotNeeded, c) = 0;
        cube(kDay, kSlotNeeded, 1) = 1;
        for (const auto& n : nearby) {
            cube(n.day, kSlotNeeded, n.type) = n.needed;
            for (int p = 1; p <= kNP; ++p) setAvail(n.day, p, n.type, false);
            for (int p : n.free) setAvail(n.day, p, n.type, true);
            for (auto [p, cell] : n.cells) cube(n.day, p, n.type) = cell;
        }
        setCursor(kDay, 0, 1);
    }
    std::vector<int> marked() const {
        std::vector<int> people;
        for (int p = 1; p <= kNP; ++p)
            if (session.choice.bNightLookAhead[p] != 0) people.push_back(p);
        return people;
    }
};

TEST_F(NightLookAheadTest, PeopleNeededNearbyAreHeldBack) {
    struct Case {
        std::string name;
        int daysOff;
        std::vector<Nearby> nearby;
        std::vector<int> marked;
    };
    const std::vector<Case> cases{
        {"no nearby demand", 1, {}, {1, 2, 3, 4}},
        {"a slot needing 2 with exactly 2", 1, {{kDay + 1, 1, 2, {2, 3}}}, {1, 4}},
        {"a slot needing 2 with 3", 1, {{kDay + 1, 1, 2, {2, 3, 4}}}, {1, 2, 3, 4}},
        {"a slot needing 2 with 1: every level fails", 1, {{kDay - 1, 1, 2, {2}}}, {}},
        {"two slots of one day share their people", 1, {{kDay + 1, 1, 1, {2, 3}}, {kDay + 1, 2, 1, {2, 3}}}, {1, 4}},
        {"slots of the window share their people", 1, {{kDay - 1, 1, 1, {2, 3}}, {kDay + 1, 2, 1, {2, 3}}}, {1, 4}},
        {"two days away is outside the one-day window", 1, {{kDay + 2, 1, 1, {2}}}, {1, 2, 3, 4}},
        {"two days off: two days away counts", 2, {{kDay + 2, 1, 1, {2}}}, {1, 3, 4}},
        {"two days off: a cell at 78 qualifies only at the next level",
         2,
         {{kDay + 1, 1, 1, {2}, {{2, 78}}}},
         {1, 3, 4}},
        {"four days off: five days away is outside every window", 4, {{kDay + 5, 1, 1, {2}}}, {1, 2, 3, 4}},
        {"four days off: four days away", 4, {{kDay - 4, 1, 1, {3}}}, {1, 2, 4}},
        {"day work is never counted", 1, {{kDay + 1, 3, 1, {2}}}, {1, 2, 3, 4}},
        {"no days off: no level is tried", 0, {}, {}},
    };
    for (const auto& c : cases) {
        arrange(c.daysOff, c.nearby);
        ComputeNightSpacingLookAhead(session);
        EXPECT_EQ(marked(), c.marked) << c.name;
        EXPECT_EQ(session.run.nCurDay, kDay) << c.name;
        EXPECT_EQ(session.run.nCurCallType, 1) << c.name;
        EXPECT_EQ(session.lookAhead.bLookAheadDone(kDay, 1), 1) << c.name;
    }
}

TEST_F(NightLookAheadTest, OnlyFreePeopleAreMarked) {
    arrange(1, {});
    setAvail(kDay, 3, 1, false);
    ComputeNightSpacingLookAhead(session);
    EXPECT_EQ(marked(), (std::vector<int>{1, 2, 4}));
}

TEST_F(NightLookAheadTest, SlotsOnTheChainAndSubsetSlotsAreNotCounted) {
    arrange(1, {{kDay + 1, 1, 2, {2}}, {kDay - 1, 2, 2, {3}}});
    link(kDay, 1, 1);
    attribute(kDay - 1, kSlotSubsetStatus, 2) = 1;
    ComputeNightSpacingLookAhead(session);
    EXPECT_EQ(marked(), (std::vector<int>{1, 2, 3, 4}));

    // The chain's day with another night type is counted.
    arrange(1, {{kDay + 1, 2, 1, {2}}});
    link(kDay, 1, 1);
    ComputeNightSpacingLookAhead(session);
    EXPECT_EQ(marked(), (std::vector<int>{1, 3, 4}));
}

TEST_F(NightLookAheadTest, ASlotLinkedOnToAnotherNightLeavesTheWindowTotal) {
    // Two days off, window days 9..13. Day 9 type 2 links on to day 10 type 1, a night with
    // demand: day 9's demand stays out of the window's total, so days 10 and 13 need both of
    // persons 2 and 3. Counted in full, the window would be short and the look-ahead would fall
    // back to one day, where nobody is held back.
    const std::vector<Nearby> nearby{{9, 2, 1, {2, 3}}, {10, 1, 1, {2, 3}}, {13, 2, 1, {2, 3}}};
    arrange(2, nearby);
    link(9, 2, 1);
    ComputeNightSpacingLookAhead(session);
    EXPECT_EQ(marked(), (std::vector<int>{1, 4}));

    arrange(2, nearby);
    ComputeNightSpacingLookAhead(session);
    EXPECT_EQ(marked(), (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace veltrano
