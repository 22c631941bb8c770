/*
 * Tests two link checks on small CheckRig models. CheckLinks compares each linked pair of slots on
 * consecutive days, then withdraws availability, switches the link off or reports, depending on
 * its mode. CheckLinkCompatibility clears day-to-night compatibility when the link chains of a day
 * type and a night type disagree. Each test builds the model with shapeChecks, link, need and
 * only, runs a check, then reads the link attributes, the availability cube, progress and the
 * violation or message lists. For CheckLinks, report lines reach progress only after
 * session.bInteractiveRun is set to -1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/NumberText.h"
#include "engine/checks/CheckRig.h"
#include "engine/checks/LinkCheck.h"
#include "engine/checks/LinkCompatibility.h"

namespace veltrano {
namespace {

using test::CheckRig;
using Lines = std::vector<std::string>;

constexpr int kDay = 10;

class LinkCheckTest : public CheckRig, public ::testing::Test {
protected:
    // Type 1 on `day` is linked to Type 2 the day after; both need `needed` people.
    void linkedPair(int day, int needed, const std::vector<int>& first, const std::vector<int>& second) {
        shapeChecks(5, 2);
        link(day, 1, 2);
        need(day, 1, needed);
        need(day + 1, 2, needed);
        only(day, 1, first);
        only(day + 1, 2, second);
    }
    // A link is stored at both ends: Type 1's forward attribute on the day and Type 2's back
    // attribute on the next day. This is true only while both ends are intact.
    bool linked(int day) const {
        return cube(day, session.model.slot(kSlotLinkForward), 1) == 2 &&
               cube(day + 1, session.model.slot(kSlotLinkBack), 2) == 1;
    }
};

TEST_F(LinkCheckTest, APairIsShortWhenFewerTakeBothThanTheSmallestOfTheFourCounts) {
    struct Case {
        const char* what;
        int needed;
        std::vector<int> first;
        std::vector<int> second;
        bool passes;
    };
    // A pair fails when fewer people are free for both slots than the smallest of the two demands
    // and the two availability counts. In the first case min(2, 2, 3, 3) = 2 and persons 1 and 2
    // take both, so it passes. In the third, min(2, 2, 1, 1) = 1 and person 1 takes both, so it
    // passes.
    const std::vector<Case> cases{
        {"2 needed, 3 on each, 2 on both", 2, {1, 2, 3}, {1, 2, 4}, true},
        {"2 needed, 3 on each, 1 on both", 2, {1, 2, 3}, {1, 4, 5}, false},
        {"2 needed, the same one person on each: the shortage is the demand check's", 2, {1}, {1}, true},
        {"1 needed, nobody on both", 1, {1, 2}, {3, 4}, false},
    };
    for (const auto& c : cases) {
        for (int mode : {kLinksApply, kLinksTest, kLinksReport}) {
            // Rebuilding the pair for every mode stops one mode's switching off from carrying into
            // the next.
            linkedPair(kDay, c.needed, c.first, c.second);
            session.bInteractiveRun = -1;
            EXPECT_EQ(CheckLinks(session, mode), c.passes) << c.what << ", mode " << mode;
            // Apply mode keeps a failing pair's link, while test and report modes switch it off.
            const bool switchedOff = !c.passes && mode != kLinksApply;
            EXPECT_EQ(linked(kDay), !switchedOff) << c.what << ", mode " << mode;
            // Only report mode writes the violation, and the same line goes to both progress and
            // the violation list.
            const Lines reported = !c.passes && mode == kLinksReport
                                       ? Lines{"Rule violation - Link off Day  10 Calltype 'Type 1' to Day  11 Calltype "
                                               "'Type 2' Not enough people take both"}
                                       : Lines{};
            EXPECT_EQ(progress, reported) << c.what << ", mode " << mode;
            EXPECT_EQ(violations(), reported) << c.what << ", mode " << mode;
        }
    }
}

TEST_F(LinkCheckTest, ApplyModeWithdrawsWhoeverCannotTakeBothSlots) {
    linkedPair(kDay, 2, {1, 2, 3}, {1, 2, 4});
    EXPECT_TRUE(CheckLinks(session, kLinksApply));
    // Apply mode keeps only people free for both slots. Person 3 loses Type 1 on day 10, person 4
    // loses Type 2 on day 11, and person 5 was never free.
    for (int p = 1; p <= 5; ++p) {
        EXPECT_EQ(avail(kDay, p, 1), p <= 2) << p;
        EXPECT_EQ(avail(kDay + 1, p, 2), p <= 2) << p;
    }
    EXPECT_TRUE(linked(kDay));
}

TEST_F(LinkCheckTest, SlotsWhoseMinimumIsMetAreNeitherTestedNorSwitchedOff) {
    linkedPair(kDay, 2, {1, 2}, {3, 4});
    need(kDay + 1, 2, 2, 2);  // the linked slot's minimum is met
    EXPECT_TRUE(CheckLinks(session, kLinksTest));
    EXPECT_TRUE(linked(kDay));
    need(kDay, 1, 1, 1);  // and the start slot's
    // The linked slot's demand is set again without the fourth argument, so only the start slot's
    // met minimum is left to keep the pair from failing.
    need(kDay + 1, 2, 1);
    EXPECT_TRUE(CheckLinks(session, kLinksTest));
}

TEST_F(LinkCheckTest, OnlyLinksTouchingTheMonthGoToTheViolationList) {
    struct Case {
        int day;
        bool listed;
    };
    // The check fails in every case, but a link from d to d + 1 is listed only when an end lies in
    // 1..kND. Day 0 and day kND reach in; -3 and kND + 1 do not.
    for (const Case c : {Case{-3, false}, Case{0, true}, Case{kND, true}, Case{kND + 1, false}}) {
        linkedPair(c.day, 1, {1}, {2});
        EXPECT_FALSE(CheckLinks(session, kLinksReport)) << c.day;
        EXPECT_EQ(violations().size(), c.listed ? 1u : 0u) << c.day;
        EXPECT_TRUE(progress.empty());  // not an interactive run
    }
}

TEST_F(LinkCheckTest, AShortPairFoundWalkingBackIsReportedFromTheLaterDay) {
    linkedPair(kDay, 1, {1}, {2});
    // With the forward end gone, the pair is found from day 11's back attribute, so the report
    // names day 11 first.
    attribute(kDay, kSlotLinkForward, 1) = 0;  // only the back end of the link is left
    session.bInteractiveRun = -1;
    EXPECT_FALSE(CheckLinks(session, kLinksReport));
    EXPECT_EQ(progress, (Lines{"Rule violation - Not enough people. Link off Day  11 Calltype 'Type 2' to Day  10 "
                               "Calltype 'Type 1' "}));
    EXPECT_EQ(attribute(kDay + 1, kSlotLinkBack, 2), 0);
}

// Type 1 needing 2 linked to Type 2 needing 1 the day after, everyone free for both.
TEST_F(LinkCheckTest, LinksBetweenSlotsOfDifferentSizes) {
    struct Case {
        int day;
        bool failsCheck;  // the chain starts in the month
        bool listed;      // the later day lies in 2..ND
    };
    // Demands of 2 and 1 never match. Test and report modes delete the link on every day, while
    // the check fails only when the start day is in 1..kND. Day kND to kND + 1 therefore fails
    // without being listed, and day 0 to 1 does neither.
    const std::vector<Case> cases{
        {-1, false, false},    {0, false, false},  {1, true, true},
        {kND - 1, true, true}, {kND, true, false}, {kND + 2, false, false},
    };
    for (const auto& c : cases) {
        for (int mode : {kLinksApply, kLinksTest, kLinksReport}) {
            shapeChecks(5, 2);
            link(c.day, 1, 2);
            need(c.day, 1, 2);
            need(c.day + 1, 2, 1);
            session.bInteractiveRun = -1;
            EXPECT_EQ(CheckLinks(session, mode), !c.failsCheck) << c.day << ", mode " << mode;
            EXPECT_EQ(linked(c.day), mode == kLinksApply) << c.day << ", mode " << mode;
            const std::string text = "Non n to n link deleted.  Day = " + NumText(std::int64_t{c.day}) +
                                     " Call Type = Type 1 to day " + NumText(std::int64_t{c.day + 1}) +
                                     " Call Type = Type 2";
            // Progress gets the line on every day in report mode, while the violation list, with
            // its 'Rule Violation - ' prefix, gets it only on listed days.
            EXPECT_EQ(progress, mode == kLinksReport ? Lines{text} : Lines{}) << c.day << ", mode " << mode;
            EXPECT_EQ(violations(), mode == kLinksReport && c.listed ? Lines{"Rule Violation - " + text} : Lines{})
                << c.day << ", mode " << mode;
        }
    }
}

TEST_F(LinkCheckTest, ASizeMismatchEndsTheChainsComparisonAndSkipsSlotsWithoutDemand) {
    shapeChecks(5, 3);
    link(kDay, 1, 2);
    link(kDay + 1, 2, 3);
    need(kDay, 1, 2);
    need(kDay + 2, 3, 1);  // Type 2 needs nobody on day 11: only day 12 differs
    session.bInteractiveRun = -1;
    // Type 2 has no demand on day 11 and is skipped, so the mismatch is Type 1's 2 against Type
    // 3's 1. Only the 11-to-12 link is deleted; the day 10 forward link still names Type 2.
    EXPECT_FALSE(CheckLinks(session, kLinksReport));
    EXPECT_EQ(progress,
              (Lines{"Non n to n link deleted.  Day =  11 Call Type = Type 2 to day  12 Call Type = Type 3"}));
    EXPECT_EQ(attribute(kDay, kSlotLinkForward, 1), 2);
}

// Types 1, 2, 4 day work; 3 and 5 night calls. Type 1 (A) on day 10 against night Type 3 (N).
class LinkCompatibilityTest : public CheckRig, public ::testing::Test {
protected:
    // As the comment above states, the mask marks Types 3 and 5 as night calls. One person is
    // needed for each of Type 1 and Type 3 on day 10, the pair every test watches.
    void SetUp() override {
        shapeChecks(3, 5, 0b10100);
        need(kDay, 1, 1);
        need(kDay, 3, 1);
    }
    bool compatible(int dayType, int nightType) const { return store.bCompatible(dayType, nightType) != 0; }
    const std::vector<std::string>& messages() const { return session.checks.sLinkCompatMessages; }
};

TEST_F(LinkCompatibilityTest, ADayTypeWithoutLinksKeepsItsCompatibility) {
    CheckLinkCompatibility(session);
    EXPECT_TRUE(compatible(1, 3));
    EXPECT_TRUE(messages().empty());
}

TEST_F(LinkCompatibilityTest, ADayChainHoldingANightCallLosesEveryNightOfTheDay) {
    // Type 1's chain reaches night Type 5. Every night type with demand on day 10, here 3 and 5,
    // becomes incompatible with Type 1, with one message for each in type order, copied to
    // progress.
    link(kDay, 1, 5);
    need(kDay + 1, 5, 1);
    need(kDay, 5, 1);
    CheckLinkCompatibility(session);
    EXPECT_FALSE(compatible(1, 3));
    EXPECT_FALSE(compatible(1, 5));
    const Lines expected{
        "Rule violation - Incompatible day (Type 1) and night (Type 3).Compatible day can not link to night.",
        "Rule violation - Incompatible day (Type 1) and night (Type 5).Compatible day can not link to night."};
    EXPECT_EQ(messages(), expected);
    EXPECT_EQ(progress, expected);
}

TEST_F(LinkCompatibilityTest, ChainsComparedOffsetByOffset) {
    struct Case {
        const char* what;
        int nightFollower;    // the type N links to the day after (2 = the day type A links to)
        bool followersMatch;  // whether (2, 5) stays compatible
        std::string message;  // empty: the pair stays compatible
    };
    // At offset 1, equal day types agree and different day types clash. A day type against a night
    // type agrees only while that pair is compatible itself.
    const std::vector<Case> cases{
        {"both link to the same day type", 2, true, ""},
        {"different day types", 4, true,
         "Rule violation - Incompatible day (Type 1) and night (Type 3). Links to different call types."},
        {"a day type against a compatible night", 5, true, ""},
        {"a day type against an incompatible night", 5, false,
         "Rule violation - Incompatible day (Type 1) and night (Type 3). Links to incompatible day and night."},
    };
    for (const auto& c : cases) {
        SetUp();
        link(kDay, 1, 2);
        link(kDay, 3, c.nightFollower);
        need(kDay + 1, 2, 1);
        need(kDay + 1, c.nightFollower, 1);
        if (!c.followersMatch) store.bCompatible(2, 5) = 0;
        CheckLinkCompatibility(session);
        EXPECT_EQ(compatible(1, 3), c.message.empty()) << c.what;
        EXPECT_EQ(messages(), c.message.empty() ? Lines{} : Lines{c.message}) << c.what;
    }
}

TEST_F(LinkCompatibilityTest, OnlyOffsetsBothChainsCoverAndSlotsWithDemandAreCompared) {
    // A's chain runs two days on (2, then 4); N's only one, to the same day type 2.
    link(kDay, 1, 2);
    link(kDay + 1, 2, 4);
    link(kDay, 3, 2);
    need(kDay + 1, 2, 1);
    need(kDay + 2, 4, 1);
    // Both chains hold Type 2 at offset 1, and only A's reaches offset 2, so no difference is
    // seen.
    CheckLinkCompatibility(session);
    EXPECT_TRUE(compatible(1, 3));

    // A follower whose minimum is met and left to the relaxation is not compared.
    SetUp();
    link(kDay, 1, 2);
    link(kDay, 3, 4);
    need(kDay + 1, 2, 1, 1);
    need(kDay + 1, 4, 1);
    // Type 2's minimum is met and it is flagged for checking, so the 2-against-4 difference at
    // offset 1 is not compared.
    session.run.bSlotToCheck(kDay + 1, 2) = 1;
    CheckLinkCompatibility(session);
    EXPECT_TRUE(compatible(1, 3));
}

TEST_F(LinkCompatibilityTest, SubsetSlotsAndDaysOutsideTheWindowTakeNoPart) {
    struct Case {
        int day;
        bool subset;
    };
    // Days -6 and kND + 7 lie outside the window, and a subset start slot is skipped. Otherwise
    // the chain into night Type 5 would clear (1, 3), as the day -5 case below shows.
    for (const Case c : {Case{-6, false}, Case{kND + 7, false}, Case{kDay, true}}) {
        shapeChecks(3, 5, 0b10100);
        need(c.day, 1, 1);
        need(c.day, 3, 1);
        link(c.day, 1, 5);
        if (c.subset) attribute(c.day, kSlotSubsetStatus, 1) = 1;
        CheckLinkCompatibility(session);
        EXPECT_TRUE(compatible(1, 3)) << c.day;
    }
    // The window's edges do take part.
    shapeChecks(3, 5, 0b10100);
    need(-5, 1, 1);
    need(-5, 3, 1);
    link(-5, 1, 5);
    CheckLinkCompatibility(session);
    EXPECT_FALSE(compatible(1, 3));
}

TEST_F(LinkCompatibilityTest, EachCheckStartsANewList) {
    link(kDay, 1, 5);
    CheckLinkCompatibility(session);
    EXPECT_EQ(messages().size(), 1u);
    store.bCompatible(1, 3) = 1;
    // One message again, not two: each run replaces the list.
    CheckLinkCompatibility(session);
    EXPECT_EQ(messages().size(), 1u);
}

}  // namespace
}  // namespace veltrano
