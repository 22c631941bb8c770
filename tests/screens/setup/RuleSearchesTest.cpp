#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "screens/setup/RuleSearches.h"

namespace veltrano {
namespace {

// Rules that are not Normal, by (person, call type, day) position; the log keeps every cell read.
struct RuleGrid {
    std::set<std::tuple<int, int, int>> ruled;
    std::vector<RuleCell> read;
    RuleActionAt reader() {
        return [this](const RuleCell& c) -> Result<int> {
            read.push_back(c);
            return ruled.count({c.person, c.callType, c.day}) ? 2 : 0;
        };
    }
};

TEST(RuleSearches, RuleSearchResumesAfterEachHitAndWrapsAtTheEnd) {
    // Two people, two call types: 32 cells.
    RuleGrid grid;
    grid.ruled = {{0, 1, 7}, {1, 0, 0}, {1, 0, 3}};
    RuleCell start;
    struct Step {
        RuleCell hit;
        RuleCell next;
        bool complete;
    };
    const Step steps[] = {
        {{0, 1, 7}, {1, 0, 0}, false},  // the last day of a call type carries to the next person
        {{1, 0, 0}, {1, 0, 1}, false},
        {{1, 0, 3}, {1, 0, 4}, false},
    };
    for (const Step& s : steps) {
        auto r = FindNonNormalRule(start, 2, 2, grid.reader());
        ASSERT_TRUE(r);
        ASSERT_TRUE(r->hit);
        EXPECT_EQ(*r->hit, s.hit);
        EXPECT_EQ(r->action, 2);
        EXPECT_EQ(r->next, s.next);
        EXPECT_EQ(r->complete, s.complete);
        start = r->next;
    }
    // Nothing after the last hit: the walk ends, and the next click starts from the first cell.
    auto end = FindNonNormalRule(start, 2, 2, grid.reader());
    ASSERT_TRUE(end);
    EXPECT_FALSE(end->hit);
    EXPECT_TRUE(end->complete);
    EXPECT_EQ(end->next, RuleCell{});
    grid.read.clear();
    auto again = FindNonNormalRule(end->next, 2, 2, grid.reader());
    ASSERT_TRUE(again && again->hit);
    EXPECT_EQ(*again->hit, (RuleCell{0, 1, 7}));
    EXPECT_EQ(grid.read.size(), 16u);  // days 0..7 of both call types of person 0
}

TEST(RuleSearches, RuleSearchReadsInOrderAndEndsOnAHitInTheLastCell) {
    RuleGrid grid;
    grid.ruled = {{1, 1, 7}};
    auto r = FindNonNormalRule({}, 2, 2, grid.reader());
    ASSERT_TRUE(r && r->hit);
    EXPECT_EQ(*r->hit, (RuleCell{1, 1, 7}));
    EXPECT_TRUE(r->complete);
    EXPECT_EQ(r->next, RuleCell{});
    ASSERT_EQ(grid.read.size(), 32u);
    EXPECT_EQ(grid.read[1], (RuleCell{0, 0, 1}));
    EXPECT_EQ(grid.read[8], (RuleCell{0, 1, 0}));
    EXPECT_EQ(grid.read[16], (RuleCell{1, 0, 0}));

    // A start in the middle starts mid-way only in its own person and call type.
    grid.read.clear();
    grid.ruled.clear();
    ASSERT_TRUE(FindNonNormalRule({0, 1, 5}, 2, 2, grid.reader()));
    EXPECT_EQ(grid.read.front(), (RuleCell{0, 1, 5}));
    EXPECT_EQ(grid.read[3], (RuleCell{1, 0, 0}));
    EXPECT_EQ(grid.read.size(), 3u + 16u);

    // No people or call types: nothing is read and the search is complete.
    grid.read.clear();
    auto none = FindNonNormalRule({}, 0, 3, grid.reader());
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->complete);
    EXPECT_TRUE(grid.read.empty());
}

TEST(RuleSearches, AReadErrorEndsTheSearch) {
    auto r = FindNonNormalRule({}, 2, 2, [](const RuleCell&) -> Result<int> { return Error{1, "disk"}; });
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().text, "disk");
    auto p = FindKeptApartPair({}, 3, [](const PairPosition&) -> Result<int> { return Error{1, "disk"}; });
    EXPECT_FALSE(p);
}

TEST(RuleSearches, PairSearchWalksEachPairOnceAndResumes) {
    std::vector<PairPosition> read;
    std::set<std::pair<int, int>> apart = {{1, 3}, {2, 4}};
    const PairKindAt kind = [&](const PairPosition& p) -> Result<int> {
        read.push_back(p);
        return apart.count({p.first, p.second}) ? (p.first == 1 ? 1 : 2) : 0;
    };
    // Four people: (1,2) (1,3) | (1,4) (2,3) (2,4) | (3,4), then complete.
    auto first = FindKeptApartPair({}, 4, kind);
    ASSERT_TRUE(first && first->hit);
    EXPECT_EQ(*first->hit, (PairPosition{1, 3}));
    EXPECT_EQ(first->kind, 1);
    EXPECT_EQ(first->next, (PairPosition{1, 4}));
    EXPECT_FALSE(first->complete);

    auto second = FindKeptApartPair(first->next, 4, kind);
    ASSERT_TRUE(second && second->hit);
    EXPECT_EQ(*second->hit, (PairPosition{2, 4}));
    EXPECT_EQ(second->kind, 2);
    EXPECT_EQ(second->next, (PairPosition{3, 4}));  // the last second position moves to the next first
    EXPECT_FALSE(second->complete);

    auto third = FindKeptApartPair(second->next, 4, kind);
    ASSERT_TRUE(third);
    EXPECT_FALSE(third->hit);
    EXPECT_TRUE(third->complete);
    EXPECT_EQ(third->next, PairPosition{});
    const std::vector<PairPosition> order = {{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
    EXPECT_EQ(read, order);
}

TEST(RuleSearches, PairSearchEndsOnAHitOnTheLastPairAndFindsNothingForOnePerson) {
    const PairKindAt lastOnly = [](const PairPosition& p) -> Result<int> {
        return p.first == 2 && p.second == 3 ? 1 : 0;
    };
    auto r = FindKeptApartPair({}, 3, lastOnly);
    ASSERT_TRUE(r && r->hit);
    EXPECT_EQ(*r->hit, (PairPosition{2, 3}));
    EXPECT_TRUE(r->complete);
    EXPECT_EQ(r->next, PairPosition{});

    int reads = 0;
    auto one = FindKeptApartPair({}, 1, [&](const PairPosition&) -> Result<int> { return ++reads; });
    ASSERT_TRUE(one);
    EXPECT_FALSE(one->hit);
    EXPECT_TRUE(one->complete);
    EXPECT_EQ(reads, 0);
}

}  // namespace
}  // namespace veltrano
