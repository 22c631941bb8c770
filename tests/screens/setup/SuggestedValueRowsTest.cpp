/*
 * Checks how the five suggested-value texts (days off, NC maximum, spacing, weekends, Fridays) are
 * written into the settings by AcceptSuggestedValues, and how CurrentValueTexts shows the current
 * settings as the same five texts.
 */
#include <gtest/gtest.h>

#include "screens/setup/SuggestedValueRows.h"
#include "store/DataStore.h"

namespace veltrano::test {
namespace {

struct AcceptCase {
    SuggestedRowTexts texts;
    bool autoSpaceBefore;
    int levelBefore;
    int daysOff, maxNC;
    bool autoSpace;
    int level, weekends;
    bool fridays;
};

class AcceptMapping : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(AcceptMapping, SetsTheFiveOptions) {
    const AcceptCase& c = GetParam();
    DataStore ds;
    // The starting spacing state matters, because "off" and unknown spacing texts keep the level
    // they find.
    ds.options.bAutoSpace = c.autoSpaceBefore;
    ds.options.nAutoSpaceLevel = c.levelBefore;
    // Fridays start on so that a case can show the text turning them off.
    ds.options.bIncludeFridays = true;
    AcceptSuggestedValues(c.texts, ds);
    EXPECT_EQ(ds.generalSettings.nDaysOffNightCall, c.daysOff);
    EXPECT_EQ(ds.options.nMaxNCMonth, c.maxNC);
    EXPECT_EQ(ds.options.bAutoSpace, c.autoSpace);
    EXPECT_EQ(ds.options.nAutoSpaceLevel, c.level);
    EXPECT_EQ(ds.options.nSpaceWeekends, c.weekends);
    EXPECT_EQ(ds.options.bIncludeFridays, c.fridays);
}

// Spacing texts map to levels: maximum 0, medium 1, minimum 2. Fridays are on only for the exact
// text "True", so "true" turns them off, and "2.5" reads as 2.
INSTANTIATE_TEST_SUITE_P(SuggestedValueRows, AcceptMapping,
                         ::testing::Values(
                             // "off" turns spacing off and keeps the level for when it is turned on again.
                             AcceptCase{{"2", "8", "off", "1", "True"}, true, 0, 2, 8, false, 0, 1, true},
                             AcceptCase{{"1", "31", "minimum", "0", "False"}, false, 0, 1, 31, true, 2, 0, false},
                             AcceptCase{{"3", "10", "medium", "2", "True"}, true, 2, 3, 10, true, 1, 2, true},
                             AcceptCase{{"0", "6", "maximum", "1", "true"}, true, 2, 0, 6, true, 0, 1, false},
                             // An unknown spacing text turns spacing on at the level it had; empty numbers read 0.
                             AcceptCase{{"", "2.5", "other", "", "False"}, false, 1, 0, 2, true, 1, 0, false}));

TEST(SuggestedValueRows, CurrentValuesAsShown) {
    DataStore ds;
    ds.generalSettings.nDaysOffNightCall = 2;
    ds.options.nMaxNCMonth = 31;
    ds.options.nSpaceWeekends = 1;
    ds.options.bIncludeFridays = true;
    struct Row {
        bool on;
        int level;
        const char* text;
    };
    // The same level-to-text mapping read the other way, with Fridays on shown as "True".
    for (const Row& r :
         {Row{false, 0, "off"}, Row{true, 0, "maximum"}, Row{true, 1, "medium"}, Row{true, 2, "minimum"}}) {
        ds.options.bAutoSpace = r.on;
        ds.options.nAutoSpaceLevel = r.level;
        EXPECT_EQ(CurrentValueTexts(ds), (SuggestedRowTexts{"2", "31", r.text, "1", "True"}));
    }
}

}  // namespace
}  // namespace veltrano::test
