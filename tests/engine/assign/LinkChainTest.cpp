/*
 * Tests WalkLinkChain, which starts from the cursor's day and call type, follows link attributes
 * back and forward one day at a time, and records each type reached in nLinkChain, with nChainBack
 * and nChainForward as the chain's length on each side. Each case sets up links with both ends,
 * fills the chain buffer with a marker, places the cursor, and runs the walk. It then checks the
 * recorded types, that elements just past both ends still hold the marker, and that the cursor has
 * not moved.
 */
#include "engine/assign/LinkChain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SessionFixture.h"

namespace veltrano {
namespace {

constexpr int kND = 31;  // a month of 31 days whose 1st is a Wednesday: day 3 Friday, 4 and 5 the weekend
// Marker written into the whole chain buffer before each walk, so any write past either end of the
// chain is visible.
constexpr int kStale = 77;

struct Link {
    int day;   // the person of (day, from) ...
    int from;
    int to;    // ... also takes `to` on day + 1
};

struct ChainCase {
    std::string name;
    std::vector<Link> links;
    std::vector<std::pair<int, int>> cleared;  // (day, type): a link switched off, both ends
    int day;
    int type;
    std::vector<int> back;     // elements -1, -2, ...
    std::vector<int> forward;  // elements 1, 2, ...
};

class WalkLinkChainTest : public ::testing::Test {
protected:
    void SetUp() override { f.shape(2, 3, kND, 4); }

    // Sets both ends of a link: the forward attribute of (day, from) names `to`, and the back
    // attribute of (day + 1, to) names `from`.
    void link(const Link& l) {
        f.attribute(l.day, kSlotLinkForward, l.from) = l.to;
        f.attribute(l.day + 1, kSlotLinkBack, l.to) = l.from;
    }

    test::SessionFixture f;
};

TEST_F(WalkLinkChainTest, FollowsTheLinksOfTheTypeReachedOnEachDay) {
    const std::vector<ChainCase> cases{
        {"no link", {}, {}, 10, 2, {}, {}},
        {"Friday night, Saturday and Sunday of another type, from the Saturday",
         {{3, 1, 2}, {4, 2, 2}}, {}, 4, 2, {1}, {2}},
        {"chain over the month's end into the next month",
         {{30, 1, 1}, {31, 1, 3}, {32, 3, 3}}, {}, 31, 1, {1}, {3, 3}},
        {"chain over the month's start, from the previous month",
         {{-1, 2, 2}, {0, 2, 1}, {1, 1, 3}}, {}, 2, 3, {1, 2, 2}, {}},
        {"the next day's link of the slot's own type is not followed",
         {{10, 1, 2}, {11, 1, 3}}, {}, 10, 1, {}, {2}},
        {"a back link on day -25 ends the walk at day -26",
         {{-26, 3, 1}}, {}, -25, 1, {3}, {}},
        {"a forward link on day ND+26 ends the walk at day ND+27",
         {{kND + 26, 1, 2}}, {}, kND + 26, 1, {}, {2}},
        {"a link switched off ends the chain at that day",
         {{8, 1, 1}, {9, 1, 1}, {10, 1, 1}}, {{9, 1}}, 8, 1, {}, {1}},
        {"a cursor before the window walks nowhere", {{-26, 1, 1}}, {}, -27, 1, {}, {}},
        {"a cursor after the window walks nowhere", {{kND + 26, 1, 1}}, {}, kND + 28, 1, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Shapes the fixture again for each case, so each case starts from a newly shaped session.
        SetUp();
        for (const auto& l : c.links) link(l);
        // Reads the forward target before zeroing it, because that target says which back
        // attribute on day + 1 must be zeroed too.
        for (const auto& [day, type] : c.cleared) {
            const int to = f.attribute(day, kSlotLinkForward, type);
            f.attribute(day, kSlotLinkForward, type) = 0;
            f.attribute(day + 1, kSlotLinkBack, to) = 0;
        }
        auto& m = f.session.model;
        m.nLinkChain.fill(kStale);
        f.setCursor(c.day, 1, c.type);

        WalkLinkChain(f.session);

        // Element 0 holds the cursor's own type even when no link exists.
        EXPECT_EQ(m.nLinkChain[0], c.type);
        ASSERT_EQ(m.nChainBack, static_cast<int>(c.back.size()));
        ASSERT_EQ(m.nChainForward, static_cast<int>(c.forward.size()));
        for (std::size_t j = 0; j < c.back.size(); ++j) EXPECT_EQ(m.nLinkChain[-1 - static_cast<long>(j)], c.back[j]);
        for (std::size_t j = 0; j < c.forward.size(); ++j) EXPECT_EQ(m.nLinkChain[1 + static_cast<long>(j)], c.forward[j]);
        // Elements beyond the chain keep what was there before.
        EXPECT_EQ(m.nLinkChain[-m.nChainBack - 1], kStale);
        EXPECT_EQ(m.nLinkChain[m.nChainForward + 1], kStale);
        EXPECT_EQ(f.session.run.nCurDay, c.day);
        EXPECT_EQ(f.session.run.nCurCallType, c.type);
    }
}

TEST_F(WalkLinkChainTest, TheLongestChainSpansTheWholeWindow) {
    for (int d = kFirstModelDay; d < kND + kDaysAfterMonth; ++d) link({d, 1, 1});
    // With type 1 linked on every day, a cursor on day 1 puts every earlier day on the back side
    // and every later day on the forward side.
    f.setCursor(1, 1, 1);
    WalkLinkChain(f.session);
    EXPECT_EQ(f.session.model.nChainBack, 27);             // days 0 .. -26
    EXPECT_EQ(f.session.model.nChainForward, kND + 26);    // days 2 .. ND+27
}

}  // namespace
}  // namespace veltrano
