/*
 * Tests ComputeAutoSpacing, which writes a spacing value per day and call type into the
 * kSlotAutoSpacing slot. The expected values follow one rule: sum the share percentages of the
 * people still free for the type, divide by the number needed, subtract 100, round down and cap at
 * 32000. A type needing nobody gets 1, and one with nobody free gets 0. With nEqualizeByGroups
 * set, the need and the shares are pooled over the types of a kSlotGroup group.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/checks/AutoSpacing.h"
#include "engine/checks/CheckRig.h"

namespace veltrano {
namespace {

using test::CheckRig;

constexpr int kDay = 10;

class AutoSpacingTest : public CheckRig, public ::testing::Test {
public:
    // Reads the cube at the model's slot index for kSlotAutoSpacing.
    int spacing(int day, int c) const { return cube(day, session.model.slot(kSlotAutoSpacing), c); }
    // Sets person p's share percentage for type c in the header row kHeaderShareDay.
    void share(int p, int c, int percent) { cube(kHeaderShareDay, p, c) = percent; }
};

// Four people at 100 % unless a case changes them; Type 1 on day 10.
TEST_F(AutoSpacingTest, ByCallTypeFromTheSharesOfThePeopleStillFree) {
    struct Case {
        const char* what;
        std::function<void(AutoSpacingTest&)> set;
        int expected;
    };
    // Worked examples: 100 / 2 - 100 = -50 is kept below zero. A share of 300 on an unavailable
    // person is not counted, giving 300 / 1 - 100 = 200. A cell of 450 leaves the person out while
    // 449 does not. An unsettled subset (status 2) counts as one needed even when slot 0 asks for
    // 3.
    const std::vector<Case> cases{
        {"four free, one needed: 400 / 1 - 100", [](AutoSpacingTest& t) { t.need(kDay, 1, 1); }, 300},
        {"three free, two needed: 300 / 2 - 100",
         [](AutoSpacingTest& t) {
             t.need(kDay, 1, 2);
             t.only(kDay, 1, {1, 2, 3});
         },
         50},
        {"one free, two needed: -50 is kept",
         [](AutoSpacingTest& t) {
             t.need(kDay, 1, 2);
             t.only(kDay, 1, {1});
         },
         -50},
        {"nobody free",
         [](AutoSpacingTest& t) {
             t.need(kDay, 1, 1);
             t.only(kDay, 1, {});
         },
         0},
        {"an unsettled subset slot needs one whatever slot 0 holds",
         [](AutoSpacingTest& t) {
             t.need(kDay, 1, 3);
             t.attribute(kDay, kSlotSubsetStatus, 1) = 2;
         },
         300},
        {"a settled subset slot with nobody needed",
         [](AutoSpacingTest& t) { t.attribute(kDay, kSlotSubsetStatus, 1) = 3; }, 1},
        {"nobody needed", [](AutoSpacingTest&) {}, 1},
        {"a share of 50: 350 / 1 - 100",
         [](AutoSpacingTest& t) {
             t.need(kDay, 1, 1);
             t.share(4, 1, 50);
         },
         250},
        {"the largest share is the largest free one",
         [](AutoSpacingTest& t) {
             t.need(kDay, 1, 1);
             t.share(4, 1, 300);
             t.setAvail(kDay, 4, 1, false);
         },
         200},
        {"a request for no call leaves the person out",
         [](AutoSpacingTest& t) {
             t.need(kDay, 1, 1);
             t.cube(kDay, 2, 1) = 450;
         },
         200},
        {"spacing penalties below the request mark do not",
         [](AutoSpacingTest& t) {
             t.need(kDay, 1, 1);
             t.cube(kDay, 2, 1) = 449;
         },
         300},
        {"no maximum days left",
         [](AutoSpacingTest& t) {
             t.need(kDay, 1, 1);
             t.cube(kHeaderMaxDaysDay, 3, 1) = 0;
         },
         200},
        {"capped at 32000",
         [](AutoSpacingTest& t) {
             t.need(kDay, 1, 1);
             // 4 × 20000 / 1 - 100 = 79900, cut to 32000.
             for (int p = 1; p <= 4; ++p) t.share(p, 1, 20000);
         },
         32000},
        {"the whole part of 250 / 3 - 100 rounds down",
         [](AutoSpacingTest& t) {
             t.need(kDay, 1, 3);
             // 50 + 100 + 100 = 250, and 250 / 3 - 100 is about -16.7. The expected -17 shows
             // rounding toward minus infinity rather than truncation toward zero.
             t.share(1, 1, 50);
             t.only(kDay, 1, {1, 2, 3});
         },
         -17},
    };
    // shapeChecks zeroes every needed count before each case. Type 2 needs nobody in any case, so
    // it comes out 1 each time.
    for (const auto& c : cases) {
        shapeChecks(4, 2);
        c.set(*this);
        ComputeAutoSpacing(session);
        EXPECT_EQ(spacing(kDay, 1), c.expected) << c.what;
        EXPECT_EQ(spacing(kDay, 2), 1) << c.what;
    }
}

// Days -5 through kND + 6 are written. Days -6 and kND + 7 keep the 77 set beforehand, though each
// needs one person.
TEST_F(AutoSpacingTest, OnlyDaysFromFiveBeforeToSixAfterTheMonthAreWritten) {
    shapeChecks(4, 1);
    for (int d : {-6, -5, kND + 6, kND + 7}) {
        need(d, 1, 1);
        attribute(d, kSlotAutoSpacing, 1) = 77;
    }
    ComputeAutoSpacing(session);
    EXPECT_EQ(spacing(-6, 1), 77);
    EXPECT_EQ(spacing(-5, 1), 300);
    EXPECT_EQ(spacing(kND + 6, 1), 300);
    EXPECT_EQ(spacing(kND + 7, 1), 77);
}

// Types 1 and 2 form group 1, Types 3 and 4 group 2; four people at 100 %.
TEST_F(AutoSpacingTest, PooledByGroup) {
    // In group mode the need of every type in a group is summed, and each person adds their
    // largest share among the group's types that are in demand and free to them. Both types of a
    // group therefore get the same value. A type without demand in a group that has demand gets 1,
    // while a group with no demand leaves its types at 0.
    struct Case {
        const char* what;
        std::function<void(AutoSpacingTest&)> set;
        std::vector<int> expected;  // Types 1..4
    };
    const std::vector<Case> cases{
        {"both types of group 1 need one: 400 / 2 - 100",
         [](AutoSpacingTest& t) {
             t.need(kDay, 1, 1);
             t.need(kDay, 2, 1);
         },
         {100, 100, 0, 0}},
        {"one type in demand: the other gets 1", [](AutoSpacingTest& t) { t.need(kDay, 1, 1); }, {300, 1, 0, 0}},
        {"an unsettled subset slot adds one on top of slot 0",
         [](AutoSpacingTest& t) {
             t.need(kDay, 1, 1);
             // Status 1 on Type 2 adds one needed to the group, 2 in all: 400 / 2 - 100 = 100 for
             // both types.
             t.attribute(kDay, kSlotSubsetStatus, 2) = 1;
         },
         {100, 100, 0, 0}},
        {"each person's largest share among the types in demand and free for him",
         [](AutoSpacingTest& t) {
             t.need(kDay, 1, 1);
             // Type 2 is not in demand, so this 300 is ignored. Person 2's 500 is on Type 1, where
             // he is not free, so he adds 0.
             t.share(1, 2, 300);  // Type 2 needs nobody
             t.share(2, 1, 500);
             t.setAvail(kDay, 2, 1, false);
         },
         {200, 1, 0, 0}},  // 100 + 0 + 100 + 100 = 300; 300 / 1 - 100
        {"a request for no call still counts",
         [](AutoSpacingTest& t) {
             t.need(kDay, 3, 1);
             // Unlike the per-type rule, a cell of 450 does not remove person 1 here: 400 / 1 -
             // 100 = 300.
             t.cube(kDay, 1, 3) = 450;
         },
         {0, 0, 300, 1}},
        {"nobody free",
         [](AutoSpacingTest& t) {
             t.need(kDay, 3, 1);
             t.only(kDay, 3, {});
         },
         {0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        shapeChecks(4, 4);
        // Group mode reads the group number of every type on every day of the window, so all of
        // them are set.
        store.generalSettings.nEqualizeByGroups = 1;
        for (int d = kFirstModelDay; d <= kND + kDaysAfterMonth; ++d)
            for (int type = 1; type <= 4; ++type) attribute(d, kSlotGroup, type) = type <= 2 ? 1 : 2;
        c.set(*this);
        ComputeAutoSpacing(session);
        const std::vector<int> actual{spacing(kDay, 1), spacing(kDay, 2), spacing(kDay, 3), spacing(kDay, 4)};
        EXPECT_EQ(actual, c.expected) << c.what;
    }
}

}  // namespace
}  // namespace veltrano
