/*
 * Checks how AssignPersonToSlot treats subset call types on the SubsetGroupTest month. Each test
 * resets the run with start(), whose callback sets that case's options, then places a person
 * through place(). It then reads the subset status attribute, the person's subset days left in the
 * header row, the entries recorded in nSubsetMaxDaysUsed, and availability and cell values. The
 * expected statuses read as 1 for an open subset slot, 2 for one claimed by a placement on its
 * parent call, and 3 for one filled directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SubsetGroupFixture.h"

namespace veltrano {
namespace {

using test::SubsetGroupTest;
using namespace test::subset_group;

using SubsetPlacementTest = SubsetGroupTest;

// ANN takes WARD on day 10, and each case says whether TEACH and ROUNDS, the two subsets of WARD,
// are claimed. A claim shows in three ways: status 2 instead of 1, one of ANN's five subset days
// gone (5 to 4), and one more recorded entry.
TEST_F(SubsetPlacementTest, AParentPlacementClaimsItsOpenSubsetCallsAsTheOptionsSay) {
    struct Case {
        std::string name;
        std::function<void(DataStore&, MonthSession&)> options;
        bool teachClaimed;
        bool roundsClaimed;
    };
    const std::vector<Case> cases{
        {"several a day, nothing limiting", {}, true, true},
        {"only one a day: the first by priority",
         [](DataStore& st, MonthSession&) { st.generalSettings.nOnlyOneSubsetPerDay = 1; }, true, false},
        {"only one a day, no days left for the first",
         [](DataStore& st, MonthSession& s) {
             st.generalSettings.nOnlyOneSubsetPerDay = 1;
             // With no TEACH days left for ANN, the single pick passes to ROUNDS, the next by
             // priority.
             s.model.nScheduleCube(kHeaderSubsetDaysDay, kAnn, kTeach) = 0;
         },
         false, true},
        {"only one a day, the look-ahead named the second",
         [](DataStore& st, MonthSession& s) {
             st.generalSettings.nOnlyOneSubsetPerDay = 1;
             // A look-ahead entry {day, type} for this very day puts ROUNDS ahead of TEACH.
             AppendEntry(s.model.nLookAheadSubsets, 0, {kDay, kRounds});
         },
         false, true},
        {"the look-ahead named another day only",
         [](DataStore& st, MonthSession& s) {
             st.generalSettings.nOnlyOneSubsetPerDay = 1;
             // An entry for day 11 has no effect on day 10, so priority picks TEACH again.
             AppendEntry(s.model.nLookAheadSubsets, 0, {kDay + 1, kRounds});
         },
         true, false},
        {"several a day, the two kept apart",
         [this](DataStore& st, MonthSession&) { doNotAllowTogether(st, kTeach, kRounds); }, true, false},
        {"several a day, another pair kept apart",
         [this](DataStore& st, MonthSession&) { doNotAllowTogether(st, kTeach, kAudit); }, true, true},
    };
    // start() copies the built model back each time, so the claims and option changes of one case
    // do not reach the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.options);
        // Read before placing because one case zeroes it; a TEACH count at 0 stays 0 when nothing
        // is claimed.
        const int teachDaysBefore = subsetDaysLeft(kAnn, kTeach);

        place(kDay, kAnn, kWard);

        EXPECT_EQ(status(kDay, kTeach), c.teachClaimed ? 2 : 1);
        EXPECT_EQ(status(kDay, kRounds), c.roundsClaimed ? 2 : 1);
        EXPECT_EQ(subsetDaysLeft(kAnn, kTeach), teachDaysBefore - (c.teachClaimed ? 1 : 0));
        EXPECT_EQ(subsetDaysLeft(kAnn, kRounds), c.roundsClaimed ? 4 : 5);
        EXPECT_EQ(recorded(), (c.teachClaimed ? 1 : 0) + (c.roundsClaimed ? 1 : 0));
        // The subset calls of WARD are never lost here, claimed or not; AUDIT (of CLINIC only) is.
        EXPECT_TRUE(avail(kDay, kAnn, kTeach));
        EXPECT_TRUE(avail(kDay, kAnn, kRounds));
        // With nDayAndNight at 0, taking the night call closes CLINIC and AUDIT for ANN, and AUDIT
        // stays unclaimed.
        EXPECT_FALSE(avail(kDay, kAnn, kAudit));
        EXPECT_EQ(status(kDay, kAudit), 1);
        EXPECT_FALSE(avail(kDay, kAnn, kClinic));
    }
}

// Day 0 lies before the month, so TEACH is claimed but no day is taken and nothing is recorded.
// BOB has no subset-day setting and reads as kUnlimitedDays, so again nothing is taken or
// recorded. Only ANN inside the month records, with one entry per claimed subset.
TEST_F(SubsetPlacementTest, AClaimRecordsOnlyInsideTheMonthAndWithALimit) {
    start();
    place(0, kAnn, kWard);  // the last day of August
    EXPECT_EQ(status(0, kTeach), 2);
    EXPECT_EQ(subsetDaysLeft(kAnn, kTeach), 5);
    EXPECT_EQ(recorded(), 0);

    place(kDay, kBob, kWard);  // no limit (100)
    EXPECT_EQ(status(kDay, kTeach), 2);
    EXPECT_EQ(subsetDaysLeft(kBob, kTeach), kUnlimitedDays);
    EXPECT_EQ(recorded(), 0);

    place(kDay + 1, kAnn, kWard);
    ASSERT_EQ(recorded(), 2);
    const auto& used = rig->session.run.nSubsetMaxDaysUsed;
    // Each entry is a column of nSubsetMaxDaysUsed: row 0 the day, row 1 the person, row 2 the
    // call type. Entries run from 1 in claim order, TEACH before ROUNDS.
    EXPECT_EQ((std::vector<int>{used(0, 1), used(1, 1), used(2, 1)}), (std::vector<int>{kDay + 1, kAnn, kTeach}));
    EXPECT_EQ((std::vector<int>{used(0, 2), used(1, 2), used(2, 2)}), (std::vector<int>{kDay + 1, kAnn, kRounds}));
}

// BOB is placed directly on TEACH (status 3). The other subset calls of that day are left alone,
// given the cell value 450 when nBiasAgainstMultipleSubsets is set, or closed by a kept-apart pair
// or by one-subset-a-day.
TEST_F(SubsetPlacementTest, APlacementOnASubsetCallDiscouragesOrClosesTheOtherSubsetCalls) {
    struct Case {
        std::string name;
        std::function<void(DataStore&, MonthSession&)> options;
        int roundsCell;  // -1: unavailable
        int auditCell;
    };
    const std::vector<Case> cases{
        {"several a day, no bias", {}, 0, 0},
        {"several a day, bias", [](DataStore& st, MonthSession&) { st.options.nBiasAgainstMultipleSubsets = 1; }, 450,
         450},
        {"bias and a pair kept apart",
         [this](DataStore& st, MonthSession&) {
             st.options.nBiasAgainstMultipleSubsets = 1;
             // The pair closes ROUNDS for BOB even with bias on, while AUDIT, outside the pair,
             // only gets the bias value.
             doNotAllowTogether(st, kRounds, kTeach);
         },
         -1, 450},
        {"only one a day", [](DataStore& st, MonthSession&) { st.generalSettings.nOnlyOneSubsetPerDay = 1; }, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.options);
        // The value 28 in BOB's AUDIT cell shows whether the placement leaves the cell as it is or
        // overwrites it with 450.
        rig->session.model.nScheduleCube(kDay, kBob, kAudit) = 28;
        // An auditCell of 0 in the table means the preset 28 is expected unchanged. ROUNDS has no
        // preset, so its 0 is compared as is.
        const int auditCell = c.auditCell == 0 ? 28 : c.auditCell;

        place(kDay, kBob, kTeach);

        EXPECT_EQ(status(kDay, kTeach), 3);
        EXPECT_EQ(avail(kDay, kBob, kRounds), c.roundsCell >= 0);
        if (c.roundsCell >= 0) {
            EXPECT_EQ(cell(kDay, kBob, kRounds), c.roundsCell);
        }
        EXPECT_EQ(avail(kDay, kBob, kAudit), c.auditCell >= 0);
        if (c.auditCell >= 0) {
            EXPECT_EQ(cell(kDay, kBob, kAudit), auditCell);
        }
        // The ordinary calls of the day stay open.
        EXPECT_TRUE(avail(kDay, kBob, kWard));
        EXPECT_TRUE(avail(kDay, kBob, kClinic));
    }
}

// With nDayAndNight set, the night call WARD and the day work CLINIC close nothing of each other.
// Placing ANN on WARD still claims TEACH and ROUNDS but leaves CLINIC and AUDIT open. BOB on
// CLINIC claims AUDIT and ROUNDS but leaves WARD and TEACH open.
TEST_F(SubsetPlacementTest, InDayAndNightModeANightCallLeavesTheDayWorkSubsetsOfOtherParentsOpen) {
    start([](DataStore& st, MonthSession&) { st.generalSettings.nDayAndNight = 1; });
    place(kDay, kAnn, kWard);
    EXPECT_TRUE(avail(kDay, kAnn, kClinic));
    EXPECT_TRUE(avail(kDay, kAnn, kAudit));
    EXPECT_EQ(status(kDay, kTeach), 2);
    EXPECT_EQ(status(kDay, kRounds), 2);

    // Day work of CLINIC: TEACH (a subset of the night call only) stays open too.
    place(kDay + 1, kBob, kClinic);
    EXPECT_TRUE(avail(kDay + 1, kBob, kTeach));
    EXPECT_TRUE(avail(kDay + 1, kBob, kWard));
    EXPECT_EQ(status(kDay + 1, kAudit), 2);
    EXPECT_EQ(status(kDay + 1, kRounds), 2);
}

}  // namespace
}  // namespace veltrano
