/*
 * Tests the report of link-setup errors and the link demonstration built for a month other than
 * the working one. The first test feeds three groups of numbered message lines into the report
 * builder and checks how many of each survive the cap and in what order. The fixture loads a
 * September store, builds a demonstration for October, and marks link chains on a calendar whose
 * captions start as box numbers, so each mark shows as appended text plus a tick. Other tests
 * cover links nobody can staff and day calls that link to night calls in day-and-night mode.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/AnalysisRig.h"
#include "engine/analysis/LinkDemonstration.h"
#include "store/setup/PairRules.h"

namespace veltrano::test {
namespace {

// Numbering from 1 makes every line distinct, so the expected report can be rebuilt in order from
// the kept counts alone; n of 0 gives an empty list.
std::vector<std::string> Lines(const std::string& prefix, int n) {
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i) lines.push_back(prefix + std::to_string(i));
    return lines;
}

// The last piece is pushed before the npos test, so text without any CRLF yields one element and a
// trailing CRLF yields an empty last element.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find("\r\n", start);
        out.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return out;
        start = end + 2;
    }
}

// Link-setup lines fill the 1000 first, then violations, then compatibility lines. For 400/700/10,
// 400 link lines leave room for 600 violations and none of the compatibility lines. For
// 400/300/400, 700 lines leave room for 300 compatibility lines. 500/300/200 is exactly 1000 and
// is not truncated.
TEST(BuildLinkSetupReport, CutsAtOneThousandLinesLinkMessagesFirst) {
    struct Case {
        int l, v, c;
        int keptL, keptV, keptC;
        bool truncated;
    };
    const Case cases[] = {
        {1000, 5, 0, 1000, 0, 0, true},        {400, 700, 10, 400, 600, 0, true}, {400, 300, 400, 400, 300, 300, true},
        {500, 300, 200, 500, 300, 200, false}, {0, 0, 1, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.l << "/" << c.v << "/" << c.c);
        const LinkSetupReport r = BuildLinkSetupReport(Lines("L", c.l), Lines("V", c.v), Lines("C", c.c));
        EXPECT_EQ(r.linkSetupLines, c.keptL);
        EXPECT_EQ(r.violationLines, c.keptV);
        EXPECT_EQ(r.compatLines, c.keptC);

        const auto lines = SplitLines(r.text);
        std::vector<std::string> expected{"Link setup errors:"};
        // The truncation line gives the full total before the cut, such as 1005 in the first case.
        if (c.truncated) expected.push_back("Errors truncated at 1000 of " + std::to_string(c.l + c.v + c.c));
        for (auto* list : {&c.keptL, &c.keptV, &c.keptC}) {
            // The prefix is chosen by which kept-count field the pointer addresses.
            const char* prefix = list == &c.keptL ? "L" : list == &c.keptV ? "V" : "C";
            const auto part = Lines(prefix, *list);
            expected.insert(expected.end(), part.begin(), part.end());
        }
        expected.emplace_back("End link setup errors");
        EXPECT_EQ(lines, expected);
    }
    // With no messages at all, the report is a single line with no header and no end marker.
    EXPECT_EQ(BuildLinkSetupReport({}, {}, {}).text, "No link setup errors");
}

// October 2024 begins on a Tuesday: box 0 shows 29 September, box 41 shows 9 November.
// NIGHT on a Friday links to POST on the Saturday, which links to OFF on the Sunday.
class LinkChainMonth : public ::testing::Test {
protected:
    void SetUp() override {
        auto night = NightCallType(1, "NIGHT");
        // Friday NIGHT links to Saturday POST, and Saturday POST links to Sunday OFF, making a
        // three-day chain.
        night.LSat = 2;
        auto post = DayWorkType(2, "POST");
        post.LSun = 3;
        r.g.callType(night).callType(post).callType(DayWorkType(3, "OFF"));
        r.people(3);
        r.load();
        // The store holds September while the demonstration is built for October.
        auto built = LinkDemonstration::Build(r.month(), 2024, 10);
        ASSERT_TRUE(built) << built.error().text;
        demo = std::move(*built);
        // Captions are set to box numbers, so an unmarked box keeps its number and a marked one
        // gains a suffix.
        for (int b = 0; b < kCalendarBoxes; ++b) boxes[static_cast<std::size_t>(b)].caption = std::to_string(b);
    }

    AnalysisRig r{2024, 9};
    std::unique_ptr<LinkDemonstration> demo;
    LinkDemoCalendar boxes;
};

TEST_F(LinkChainMonth, ChainIsMarkedOnTheCalendarAndCutAtItsEdges) {
    EXPECT_EQ(demo->txtComment(), "No link setup errors");
    // With Sunday as 1, Tuesday is 3, so box 0 is Sunday 29 September and 1 October falls in box
    // 2.
    EXPECT_EQ(demo->firstWeekday(), 3);

    struct Click {
        int ctid, box;
        std::vector<std::pair<int, std::string>> marked;  // box and its caption afterwards
    };
    // Box 40 is Friday 8 November, so the chain's OFF would fall in box 42, past the end. Clicking
    // OFF in box 0 only marks that box, because the rest of its chain lies before the calendar.
    // POST away from a Saturday has no link, so it marks only itself.
    const Click clicks[] = {
        {1, 5, {{5, "5\n\rNIGHT"}, {6, "6\n\rPOST"}, {7, "7\n\rOFF"}}},  // Friday 4 October
        {1, 40, {{40, "40\n\rNIGHT"}, {41, "41\n\rPOST"}}},              // past box 41: cut
        {3, 0, {{0, "0\n\rOFF"}}},                                       // its chain before box 0: cut
        {2, 12, {{12, "12\n\rPOST"}}},                                   // POST on a Thursday: no link
        {99, 5, {}},                                                     // no such call type
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.box);
        // Clearing before each click means the check sees only this click's marks.
        ClearLinkChainMarks(boxes);
        demo->ShowLinkChainOnCalendar(c.ctid, c.box, boxes);
        // Every box is checked, so a stray mark anywhere fails the case.
        for (int b = 0; b < kCalendarBoxes; ++b) {
            const LinkDemoBox& box = boxes[static_cast<std::size_t>(b)];
            std::string caption = std::to_string(b);
            bool ticked = false;
            for (const auto& [markedBox, markedCaption] : c.marked)
                if (markedBox == b) {
                    caption = markedCaption;
                    ticked = true;
                }
            EXPECT_EQ(box.caption, caption) << "box " << b;
            EXPECT_EQ(box.ticked, ticked) << "box " << b;
        }
    }
}

TEST_F(LinkChainMonth, BuildingAnotherMonthLeavesTheWorkingMonthAsItWas) {
    // The store still holds September's 30 days, while the demonstration's own model has October's
    // 31.
    EXPECT_EQ(r.store().nWorkMonth, 9);
    EXPECT_EQ(r.store().monthGeometry.nDaysInMonth, 30);
    EXPECT_EQ(demo->session().model.ND, 31);
}

TEST(LinkDemonstration, LinksNobodyCanStaffAreReportedAndNoLongerShown) {
    AnalysisRig r;  // September 2024: Fridays 6, 13, 20, 27
    auto night = NightCallType(1, "NIGHT");
    night.LSat = 2;
    r.g.callType(night).callType(DayWorkType(2, "POST"));
    for (int id = 1; id <= 2; ++id) {
        GroupPerson p;
        p.id = id;
        p.name = id == 1 ? "A" : "B";
        // With onlyListed set, A can take only NIGHT and B only POST, so no one can work both ends
        // of a Friday link.
        p.settings[id] = PersonCallTypeSetting{id, 1, 31, 100};  // A takes only NIGHT, B only POST
        p.onlyListed = true;
        r.g.person(p);
    }
    r.load();
    auto built = LinkDemonstration::Build(r.month(), 2024, 9);
    ASSERT_TRUE(built) << built.error().text;
    auto& demo = **built;

    std::string expected = "Link setup errors:";
    for (int friday : {6, 13, 20, 27})
        expected += "\r\nRule violation - Link off Day  " + std::to_string(friday) + " Calltype 'NIGHT' to Day  " +
                    std::to_string(friday + 1) + " Calltype 'POST' Not enough people take both";
    expected += "\r\nEnd link setup errors";
    EXPECT_EQ(demo.txtComment(), expected);
    EXPECT_EQ(demo.session().checks.nLinkCompatMessageCount(), 0);  // no separate day and night

    LinkDemoCalendar boxes;
    // Captions start empty here, so a mark is just the appended text. The Friday NIGHT is ticked,
    // but the Saturday box stays empty because the failed link is not shown.
    demo.ShowLinkChainOnCalendar(1, 5, boxes);  // Friday 6 September: the link is off
    EXPECT_EQ(boxes[5].caption, "\n\rNIGHT");
    EXPECT_TRUE(boxes[5].ticked);
    EXPECT_EQ(boxes[6].caption, "");
}

TEST(LinkDemonstration, DayAndNightModeAddsTheCompatibilityMessagesAndKeepsTheStoredTable) {
    // CLINIC on a Friday links to NIGHT on the Saturday: a day chain holding a night call.
    AnalysisRig r;
    r.g.dayAndNight();
    auto clinic = DayWorkType(2, "CLINIC");
    clinic.LSat = 1;
    r.g.callType(NightCallType(1, "NIGHT")).callType(clinic);
    r.people(3);
    r.load();
    // Loading the compatibility table marks CLINIC as compatible with NIGHT. The build then
    // reports CLINIC's link to NIGHT, and the last check confirms the stored table is unchanged.
    ASSERT_TRUE(LoadCompatibleCallTypes(r.store()));
    ASSERT_EQ(r.store().bCompatible(2, 1), 1);

    auto built = LinkDemonstration::Build(r.month(), 2024, 9);
    ASSERT_TRUE(built) << built.error().text;
    EXPECT_EQ((*built)->txtComment(),
              "Link setup errors:\r\n"
              "Rule violation - Incompatible day (CLINIC) and night (NIGHT).Compatible day can not link to night.\r\n"
              "End link setup errors");
    EXPECT_EQ((*built)->report().compatLines, 1);
    EXPECT_EQ(r.store().bCompatible(2, 1), 1);
}

}  // namespace
}  // namespace veltrano::test
