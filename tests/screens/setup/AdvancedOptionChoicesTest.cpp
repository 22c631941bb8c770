/*
 * These tests exercise the pure helpers behind the advanced options window. The helpers cover the
 * list of person pairs not allowed together, the mapping between list positions and days or
 * offsets, and the restore of defaults. Pairs go in through SetPairNotAllowedTogether and are read
 * back by index from 1 to PairCount out of the two rows of nDoNotAllowTogether. The defaults test
 * loads a fresh store, copies the loaded options, changes them, calls RestoreAdvancedDefaults, and
 * compares the result with the copy.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "screens/setup/AdvancedOptionChoices.h"
#include "store/DataStore.h"
#include "store/setup/SchedulingOptions.h"
#include "store/setup/Settings.h"
#include "support/StoreFixture.h"

namespace veltrano::test {
namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Built through the setter, so bDoNotAllowTogether ends up as the setter leaves it.
SchedulingOptions WithPairs(const Pairs& pairs) {
    SchedulingOptions o;
    for (auto [a, b] : pairs) SetPairNotAllowedTogether(o, a, b, true);
    return o;
}

Pairs PairsOf(const SchedulingOptions& o) {
    Pairs out;
    // Row 0 holds each pair's first person and row 1 its second, in stored order.
    for (int i = 1; i <= PairCount(o); ++i) out.emplace_back(o.nDoNotAllowTogether(0, i), o.nDoNotAllowTogether(1, i));
    return out;
}

struct ToggleCase {
    const char* what;
    Pairs before;
    int a, b;
    bool together;
    Pairs after;
};

class PairToggle : public ::testing::TestWithParam<ToggleCase> {};

TEST_P(PairToggle, ChangesTheListAsTheBoxSays) {
    const ToggleCase& c = GetParam();
    SchedulingOptions o = WithPairs(c.before);
    SetPairNotAllowedTogether(o, c.a, c.b, c.together);
    EXPECT_EQ(PairsOf(o), c.after);
    // The flag must track whether any pair remains, both after adds and after removes.
    EXPECT_EQ(o.bDoNotAllowTogether, !c.after.empty());
}

// Pairs match in either order, adding a stored pair adds nothing, and removing one keeps the
// others in their order.
INSTANTIATE_TEST_SUITE_P(
    AdvancedOptionChoices, PairToggle,
    ::testing::Values(
        ToggleCase{"add to empty", {}, 3, 5, true, {{3, 5}}},
        ToggleCase{"add at the end", {{3, 5}}, 3, 7, true, {{3, 5}, {3, 7}}},
        ToggleCase{"stored reversed adds nothing", {{5, 3}}, 3, 5, true, {{5, 3}}},
        ToggleCase{"stored already adds nothing", {{3, 5}}, 3, 5, true, {{3, 5}}},
        ToggleCase{"remove from the middle keeps order", {{1, 2}, {3, 5}, {4, 6}}, 3, 5, false, {{1, 2}, {4, 6}}},
        ToggleCase{"remove a reversed pair", {{1, 2}, {5, 3}, {4, 6}}, 3, 5, false, {{1, 2}, {4, 6}}},
        ToggleCase{"remove the last pair", {{3, 5}}, 5, 3, false, {}},
        ToggleCase{"unchecking an unstored pair", {{1, 2}}, 3, 5, false, {{1, 2}}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "add to empty" becomes
        // "add_to_empty".
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(AdvancedOptionChoices, PairLookupFindsEitherOrder) {
    const SchedulingOptions o = WithPairs({{1, 2}, {5, 3}});
    EXPECT_TRUE(IsPairNotAllowedTogether(o, 3, 5));
    EXPECT_TRUE(IsPairNotAllowedTogether(o, 5, 3));
    EXPECT_FALSE(IsPairNotAllowedTogether(o, 1, 3));
    // Positions count from 1, and either argument order finds the pair: (3, 5) finds the stored
    // {5, 3} at 2.
    EXPECT_EQ(FindPair(o, 2, 1), 1);
    EXPECT_EQ(FindPair(o, 3, 5), 2);
}

TEST(AdvancedOptionChoices, ListPositionsMapToDays) {
    struct Row {
        int position, start, finish, offset;
    };
    for (const Row& r :
         {Row{0, -30, 62, -4}, Row{1, 1, 1, -3}, Row{4, 4, 4, 0}, Row{8, 8, 8, 4}, Row{31, 31, 31, 27}}) {
        EXPECT_EQ(StartDayAtPosition(r.position), r.start) << r.position;
        EXPECT_EQ(FinishDayAtPosition(r.position), r.finish) << r.position;
        EXPECT_EQ(WESpacingOffsetAtPosition(r.position), r.offset) << r.position;
        EXPECT_EQ(StartDayPosition(r.start), r.position);
        EXPECT_EQ(FinishDayPosition(r.finish), r.position);
        EXPECT_EQ(WESpacingOffsetPosition(r.offset), r.position);
    }
    // Days the lists cannot show fall back to "Default".
    EXPECT_EQ(StartDayPosition(-1), 0);
    EXPECT_EQ(FinishDayPosition(40), 0);
}

TEST(AdvancedOptionChoices, RestoreDefaultsEqualsADatabaseWithoutTheRows) {
    StoreFixture fixture;
    DataStore& ds = fixture.store();
    ASSERT_TRUE(LoadGeneralSettings(ds));
    ASSERT_TRUE(LoadSchedulingOptions(ds));
    // A copy taken before any change, so the comparison is against what loading gives.
    const SchedulingOptions loaded = ds.options;
    const int loadedOnlyOne = ds.generalSettings.nOnlyOneSubsetPerDay;

    // A reference, so the edits below land in the store that RestoreAdvancedDefaults resets.
    SchedulingOptions& o = ds.options;
    o.bMinFirst = false;
    o.bMaxOverMinSchedule = false;
    o.bSpaceWEDay = true;
    o.nWESpacingOffset = -3;
    o.nBiasAgainstMultipleSubsets = 0;
    SetPairNotAllowedTogether(o, 2, 4, true);
    o.bScheduleDays = {false, true, false, true, false, true, false, false};
    o.nStartDay = 5;
    o.nFinishDay = 20;
    o.nMaxNCMonth = 9;  // not an option of this window: stays
    ds.generalSettings.nOnlyOneSubsetPerDay = 1;

    RestoreAdvancedDefaults(ds);
    EXPECT_EQ(o.bMinFirst, loaded.bMinFirst);
    EXPECT_EQ(o.bMaxOverMinSchedule, loaded.bMaxOverMinSchedule);
    EXPECT_EQ(o.bSpaceWEDay, loaded.bSpaceWEDay);
    EXPECT_EQ(o.nWESpacingOffset, loaded.nWESpacingOffset);
    EXPECT_EQ(o.nBiasAgainstMultipleSubsets, loaded.nBiasAgainstMultipleSubsets);
    // Every pair is removed, whatever was stored.
    EXPECT_EQ(PairCount(o), 0);
    EXPECT_EQ(o.bDoNotAllowTogether, loaded.bDoNotAllowTogether);
    EXPECT_EQ(o.bScheduleDays, loaded.bScheduleDays);
    EXPECT_EQ(o.nStartDay, loaded.nStartDay);
    EXPECT_EQ(o.nFinishDay, loaded.nFinishDay);
    EXPECT_EQ(ds.generalSettings.nOnlyOneSubsetPerDay, loadedOnlyOne);
    EXPECT_EQ(o.nMaxNCMonth, 9);
}

}  // namespace
}  // namespace veltrano::test
