/*
 * Tests CheckCompatibleSameDay as it judges a type-4 night call on day 10 against that day's day
 * work, types 1 to 3. It returns a flag, fills a count, and writes the day-work type it names into
 * nSameDayCompat at offset 1 for the person. arrange() shapes six people and four types in
 * day-and-night mode and sets the cursor on day 9, so day 10 is offset 1. It then opens each
 * day-work type only to its listed people and applies incompatibilities, holdings and asked-off
 * cells. The second test shows a person kept by the look-ahead being named before slack decides.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "PlacementRig.h"
#include "engine/assign/SameDay.h"

namespace veltrano {
namespace {

constexpr int kDay = 10;
constexpr int kNight = 4;  // types 1..3 day work, 4 a night call
constexpr int kPerson = 1;

// One day-work type on day 10: the people it needs, the only people left free for it, and a
// priority that breaks ties of equal slack, lower value first.
struct DayWork {
    int needed = 0;
    std::vector<int> free;  // the people available for it, cells 0
    int priority = 1;
};

// One table row. count is the value expected in the out parameter; named is the type expected at
// nSameDayCompat(1, kPerson), with 0 when none is named.
struct Case {
    std::string name;
    std::array<DayWork, 3> types;
    std::vector<int> incompatible;                   // day-work types not compatible with the night
    std::vector<std::pair<int, int>> holdings = {};  // (person, type) already assigned that day
    std::vector<int> askedOff = {};                  // people at 500 on every type
    bool expected = false;
    int count = 0;
    int named = 0;
};

class CheckCompatibleSameDayTest : public ::testing::Test {
protected:
    void arrange(const Case& c) {
        // Six people and four types; 0b1000 marks type 4 alone as the night call.
        f.shapeRun(6, 4, 0b1000);
        f.store.generalSettings.nDayAndNight = 1;
        f.session.run.nCurDay = kDay - 1;  // the question is about the next day of the chain
        // Every offset -1..1 for people 0..6 starts at -1, so the test can see that only offset 1
        // of kPerson is written.
        f.session.commits.nSameDayCompat.redim({Bounds{-1, 1}, Bounds{0, 6}}, -1);
        for (int k = 1; k <= 3; ++k) {
            const DayWork& w = c.types[static_cast<std::size_t>(k - 1)];
            f.cube(kDay, kSlotNeeded, k) = w.needed;
            f.attribute(kDay, kSlotPriority, k) = w.priority;
            // Closing all six people first means the free list alone decides who can take each
            // type.
            for (int p = 1; p <= 6; ++p) f.setAvail(kDay, p, k, false);
            for (int p : w.free) f.setAvail(kDay, p, k, true);
        }
        // bCompatible(k, kNight) = 0 stops day-work type k from going with the night call on one
        // day.
        for (int k : c.incompatible) f.store.bCompatible(k, kNight) = 0;
        for (auto [p, k] : c.holdings) f.cube(kDay, p, k) = f.assigned(k);
        // 500 on all four types, with availability left on; the cases show such people are not
        // counted as slack.
        for (int p : c.askedOff)
            for (int k = 1; k <= 4; ++k) f.cube(kDay, p, k) = 500;
    }

    int named() const { return f.session.commits.nSameDayCompat(1, kPerson); }

    test::PlacementRig f;
};

TEST_F(CheckCompatibleSameDayTest, ANightCallFitsTheDaysDayWork) {
    const std::vector<Case> cases{
        {.name = "no compatible day work in need", .types = {}, .incompatible = {}, .expected = true},
        {.name = "day work held without a compatible night partner is in need",
         .types = {},
         .incompatible = {},
         .holdings = {{2, 1}},
         .expected = false,
         .count = 1},
        {.name = "day work held with a compatible night partner is not",
         .types = {},
         .incompatible = {},
         .holdings = {{2, 1}, {2, kNight}},
         .expected = true},
        {.name = "holding a compatible day work",
         .types = {DayWork{1, {2}}},
         .incompatible = {},
         .holdings = {{kPerson, 2}},
         .expected = true,
         .count = 2},
        {.name = "holding an incompatible day work",
         .types = {DayWork{1, {2}}},
         .incompatible = {2},
         .holdings = {{kPerson, 2}},
         .expected = false,
         .count = 1},
        {.name = "every compatible day work in need closed to the person",
         .types = {DayWork{1, {2, 3}}, DayWork{1, {2}}},
         .incompatible = {},
         .expected = false,
         .count = 2},
        {.name = "the day work with the least slack is named",
         .types = {DayWork{1, {1, 2, 3, 4}}, DayWork{1, {1, 2}}},
         .incompatible = {},
         .expected = true,
         .count = 2,
         .named = 2},
        {.name = "equal slack: the lower priority value",
         .types = {DayWork{1, {1, 2}, 5}, DayWork{1, {1, 2}, 3}},
         .incompatible = {},
         .expected = true,
         .count = 2,
         .named = 2},
        {.name = "equal slack and priority: the first",
         .types = {DayWork{1, {1, 2}, 3}, DayWork{1, {1, 2}, 3}},
         .incompatible = {},
         .expected = true,
         .count = 2,
         .named = 1},
        {.name = "people asked off do not count as slack",
         .types = {DayWork{1, {1, 2, 3}}, DayWork{1, {1, 2, 4}}},
         .incompatible = {},
         .askedOff = {3},
         .expected = true,
         .count = 2,
         .named = 1},
        {.name = "a day work short of people is never named",
         .types = {DayWork{3, {1, 2}}},
         .incompatible = {},
         .expected = false,
         .count = 1},
        {.name = "an incompatible day work in need is never named",
         .types = {DayWork{1, {1, 2}}, DayWork{1, {1, 2, 3}}},
         .incompatible = {1},
         .expected = true,
         .count = 1,
         .named = 2},
    };
    // Worked rows: for one place each, type 1 has four free people and type 2 has two, so type 2
    // has less to spare and is named. With slack equal, priority 3 beats 5; with both equal, the
    // first type wins.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        arrange(c);
        // Starts at -1, so an expected 0 proves the count was written.
        int count = -1;
        EXPECT_EQ(CheckCompatibleSameDay(f.session, count, kDay, kPerson, kNight), c.expected);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(named(), c.named);
        EXPECT_EQ(f.session.commits.nSameDayCompat(0, kPerson), -1);  // other offsets untouched
    }
}

TEST_F(CheckCompatibleSameDayTest, APersonKeptByTheLookAheadForADayWorkSlotTakesItBeforeAnySlack) {
    for (bool kept : {false, true}) {
        SCOPED_TRACE(kept);
        // Type 1 has plenty of people to spare, type 2 none.
        arrange({.name = "", .types = {DayWork{1, {1, 2, 3, 4, 5}}, DayWork{1, {1}}}, .incompatible = {}});
        // Subsets in use, with the look-ahead listing an entry for day 10 and type 1. Person 2 is
        // kept in both passes, so only kPerson's own mark changes the choice.
        f.session.model.bSubsetsInUse = true;
        f.session.PrepareLookAhead();
        AppendEntry(f.session.run.nLookAheadSlots, 0, {kDay, 1});
        f.session.lookAhead.bLookAheadKeepPeople(kPerson) = kept ? 1 : 0;
        f.session.lookAhead.bLookAheadKeepPeople(2) = 1;

        int count = 0;
        EXPECT_TRUE(CheckCompatibleSameDay(f.session, count, kDay, kPerson, kNight));
        // Without the mark, type 2, which has nobody else, is named by the slack rule; with it,
        // type 1 is named despite its slack.
        EXPECT_EQ(named(), kept ? 1 : 2);
    }
}

}  // namespace
}  // namespace veltrano
