/*
 * Tests how the scheduling options are read from and written to GeneralData. Location 9 holds
 * items 1 to 13 as single numbers, item 14 as pairs of subset type IDs, item 15 as one row per day
 * 0..7, and item 16 as one flag; location 1 items 2 and 11 hold two general settings.
 * LoadSchedulingOptions resets every option to its default, then applies each readable row,
 * rounding numbers to 16-bit whole numbers and clamping them into range. SaveSchedulingOptions
 * rewrites the rows in place with fixed comments. The fixture inserts rows directly and reads a
 * location back in item order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "store/setup/SchedulingOptions.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

using namespace test;

class SchedulingOptionsTest : public test::StoreTest {
protected:
    ::testing::AssertionResult row(int location, int item, std::optional<double> numeric,
                                   std::optional<std::string> text = {}) {
        // Inserts one row with no comment; the number and the text are optional so that tests can
        // store empty values.
        return Succeeded(db.prepare("INSERT INTO GeneralData (LocationID, ItemID, NumericData, StringData) "
                                    "VALUES (?1, ?2, ?3, ?4)")
                             .bind(1, location)
                             .bind(2, item)
                             .bind(3, numeric)
                             .bind(4, text)
                             .run(),
                         "GeneralData row");
    }
    struct Stored {
        int item;
        double numeric;
        std::string text, comment;
    };
    // Location l's rows in ItemID order.
    std::vector<Stored> rows(int location) {
        // Ordering by rowid after ItemID keeps the repeated rows of items 14 and 15 in the order
        // they were inserted.
        auto st = ds.dbMain.prepare(
            "SELECT ItemID, NumericData, StringData, Comment FROM GeneralData "
            "WHERE LocationID = ?1 ORDER BY ItemID, rowid");
        st.bind(1, location);
        std::vector<Stored> out;
        while (*st.step() == Step::Row) out.push_back({st.int32(0), st.dbl(1), st.text(2), st.text(3)});
        return out;
    }
};

TEST_F(SchedulingOptionsTest, DefaultsThenAFullSaveAndLoadRoundTrip) {
    // Values set before the load must be replaced by defaults, which shows that a load resets
    // rather than merges: 3 returns to 1, and the start day 5 returns to -30.
    ds.options.nStartDay = 5;
    ds.generalSettings.nDaysOffNightCall = 3;
    ASSERT_TRUE(LoadSchedulingOptions(ds));
    const SchedulingOptions& o = ds.options;
    EXPECT_EQ(ds.generalSettings.nDaysOffNightCall, 1);
    EXPECT_EQ(ds.generalSettings.nOnlyOneSubsetPerDay, 0);
    EXPECT_FALSE(o.bBestSolution);
    EXPECT_TRUE(o.bForceOrder);
    EXPECT_TRUE(o.bAutoSpace);
    EXPECT_EQ(o.nAutoSpaceLevel, 2);
    EXPECT_EQ(o.nSpaceWeekends, 0);
    EXPECT_EQ(o.nIncreaseMaxDays, 0);
    EXPECT_EQ(o.nMaxNCMonth, 31);
    EXPECT_FALSE(o.bIncludeFridays);
    EXPECT_TRUE(o.bMinFirst);
    EXPECT_FALSE(o.bSpaceWEDay);
    EXPECT_EQ(o.nWESpacingOffset, 0);
    EXPECT_EQ(o.nBiasAgainstMultipleSubsets, 1);
    EXPECT_EQ(o.nDoNotAllowTogether(0, 0), 0);
    EXPECT_FALSE(o.bDoNotAllowTogether);
    for (bool day : o.bScheduleDays) EXPECT_TRUE(day);
    EXPECT_TRUE(o.bMaxOverMinSchedule);
    EXPECT_EQ(o.nStartDay, -30);
    EXPECT_EQ(o.nFinishDay, 62);

    // Every value moved off its default, one pair of active subset types.
    ASSERT_TRUE(InsertCallType(db, {.ctid = 4, .name = "Sub four", .subset = 1}));
    ASSERT_TRUE(InsertCallType(db, {.ctid = 6, .name = "Sub six", .night = 0, .subset = 1}));
    ASSERT_TRUE(LoadSchedulingOptions(ds));
    SchedulingOptions& w = ds.options;
    ds.generalSettings.nDaysOffNightCall = 3;
    ds.generalSettings.nOnlyOneSubsetPerDay = 1;
    w.bBestSolution = true;
    w.bForceOrder = false;
    w.bAutoSpace = false;
    w.nAutoSpaceLevel = 0;
    w.nSpaceWeekends = 2;
    w.nIncreaseMaxDays = 31;
    w.nMaxNCMonth = 40;  // above 31: loaded unchanged
    w.bIncludeFridays = true;
    w.bMinFirst = false;
    w.bSpaceWEDay = true;
    w.nWESpacingOffset = -4;
    w.nBiasAgainstMultipleSubsets = 0;
    w.nDoNotAllowTogether.redim({Bounds{0, 1}, Bounds{0, 1}});
    w.nDoNotAllowTogether(0, 0) = 1;
    // A pair keeps one type in row 0 and the other in row 1; the save writes row 0 as StringData
    // and row 1 as NumericData, as checked below.
    w.nDoNotAllowTogether(0, 1) = 6;
    w.nDoNotAllowTogether(1, 1) = 4;
    w.bScheduleDays = {false, true, false, true, true, true, true, false};
    w.bMaxOverMinSchedule = false;
    w.nStartDay = 3;
    ASSERT_TRUE(SaveSchedulingOptions(ds));

    // Location 1 gets only the two items that the options own.
    const std::vector<Stored> general = rows(1);
    ASSERT_EQ(general.size(), 2u);
    EXPECT_EQ(general[0].item, 2);
    EXPECT_EQ(general[0].numeric, 3);
    EXPECT_EQ(general[0].comment, "Normal mimimum days between night calls");
    EXPECT_EQ(general[1].item, 11);
    EXPECT_EQ(general[1].comment, "allow only one subset assignment per person per day; 0 = false, 1 = true ");

    const std::vector<Stored> nine = rows(9);
    // Thirteen single items, one pair row, eight day rows and item 16.
    ASSERT_EQ(nine.size(), 13u + 1u + 8u + 1u);
    // Values for items 1 to 13 in order; item 8 is written as 1, although no option set here feeds
    // it.
    const double numbers[13] = {1, 0, 0, 0, 2, 31, 40, 1, 1, 0, 1, -4, 0};
    for (int k = 1; k <= 13; ++k) {
        EXPECT_EQ(nine[k - 1].item, k);
        EXPECT_EQ(nine[k - 1].numeric, numbers[k - 1]) << k;
    }
    const char* comments[13] = {
        "0 is False, Scheduling option 'Find least violations'",
        "1 is True, Scheduling option 'Force order'",
        "1 is True, Scheduling option 'Autospace'",
        "2(default) if 'Minimum Auto Spacing' is selected, 1 if 'Medium', 0 if 'Maximum'",
        "mimimum weekends between any weekend day on night call",
        "Add to non-zero Max days 0=0,1=1,2=2,3=3,4=4, 5 = 31, 0 if not visible",
        "Maximum night calls in a month",
        "Reserved",
        "Include Fridays in weekend spacing if 1",
        "Minimum schedule always created first if 1",
        "Weekend day assignments spaced as nightcall if 1",
        "Weekend spacing difference from contiguous day spacing",
        "1 if scheduling bias given to not more than one subset per person per day",
    };
    for (int k = 1; k <= 13; ++k) EXPECT_EQ(nine[k - 1].comment, comments[k - 1]) << k;
    EXPECT_EQ(nine[13].item, 14);
    EXPECT_EQ(nine[13].text, "6");
    EXPECT_EQ(nine[13].numeric, 4);
    EXPECT_EQ(nine[13].comment, "Don't give subsets whose ID's are in NumericData and StringData together");
    // Day rows come in day order 0..7 with the day as text; day 0 was set false above, so its
    // number is 0, and day 1's is 1.
    for (int d = 0; d <= 7; ++d) {
        EXPECT_EQ(nine[14 + d].item, 15);
        EXPECT_EQ(nine[14 + d].text, std::to_string(d));
        EXPECT_EQ(nine[14 + d].comment,
                  "String data is day of the week, 1 = Sunday, 0 = holiday. Schedule if numeric data = 1");
    }
    EXPECT_EQ(nine[14].numeric, 0);
    EXPECT_EQ(nine[15].numeric, 1);
    EXPECT_EQ(nine[22].item, 16);
    EXPECT_EQ(nine[22].numeric, 0);
    EXPECT_EQ(nine[22].comment, "");
    EXPECT_EQ(general[1].numeric, 1);

    // The options are copied before the reload so the reloaded values can be compared with what
    // was saved.
    const SchedulingOptions saved = ds.options;
    const GeneralSettings savedGeneral = ds.generalSettings;
    ASSERT_TRUE(LoadSchedulingOptions(ds));
    const SchedulingOptions& r = ds.options;
    EXPECT_EQ(ds.generalSettings.nDaysOffNightCall, savedGeneral.nDaysOffNightCall);
    EXPECT_EQ(ds.generalSettings.nOnlyOneSubsetPerDay, savedGeneral.nOnlyOneSubsetPerDay);
    EXPECT_EQ(r.bBestSolution, saved.bBestSolution);
    EXPECT_EQ(r.bForceOrder, saved.bForceOrder);
    EXPECT_EQ(r.bAutoSpace, saved.bAutoSpace);
    EXPECT_EQ(r.nAutoSpaceLevel, saved.nAutoSpaceLevel);
    EXPECT_EQ(r.nSpaceWeekends, saved.nSpaceWeekends);
    EXPECT_EQ(r.nIncreaseMaxDays, saved.nIncreaseMaxDays);
    EXPECT_EQ(r.nMaxNCMonth, 40);
    EXPECT_EQ(r.bIncludeFridays, saved.bIncludeFridays);
    EXPECT_EQ(r.bMinFirst, saved.bMinFirst);
    EXPECT_EQ(r.bSpaceWEDay, saved.bSpaceWEDay);
    EXPECT_EQ(r.nWESpacingOffset, saved.nWESpacingOffset);
    EXPECT_EQ(r.nBiasAgainstMultipleSubsets, saved.nBiasAgainstMultipleSubsets);
    EXPECT_EQ(r.nDoNotAllowTogether.raw(), saved.nDoNotAllowTogether.raw());
    // The flag itself is not stored; the load sets it because a pair was loaded.
    EXPECT_TRUE(r.bDoNotAllowTogether);
    EXPECT_EQ(r.bScheduleDays, saved.bScheduleDays);
    EXPECT_EQ(r.bMaxOverMinSchedule, saved.bMaxOverMinSchedule);
    EXPECT_EQ(r.nStartDay, -30);  // never stored

    // A second save rewrites the same rows rather than adding any.
    ASSERT_TRUE(SaveSchedulingOptions(ds));
    EXPECT_EQ(rows(9).size(), nine.size());
    EXPECT_EQ(rows(1).size(), 2u);
}

// Flags move off their default only on the one stored value that says so.
TEST_F(SchedulingOptionsTest, FlagsReadAsymmetricallyAsStored) {
    // Each case stores one row and checks the flag it sets through a pointer to member. Items 1,
    // 9, 11 and 16 read true only on 1, and items 2, 3 and 10 read false only on 0. An unreadable
    // row keeps the default, so item 16 reads true at 70000 but false at 2.
    struct Case {
        int item;
        double stored;
        bool SchedulingOptions::*flag;
        bool expected;
    };
    const Case cases[] = {
        {1, 1, &SchedulingOptions::bBestSolution, true},
        {1, 2, &SchedulingOptions::bBestSolution, false},
        {1, -1, &SchedulingOptions::bBestSolution, false},
        {2, 0, &SchedulingOptions::bForceOrder, false},
        {2, 2, &SchedulingOptions::bForceOrder, true},
        {2, -1, &SchedulingOptions::bForceOrder, true},
        {3, 0, &SchedulingOptions::bAutoSpace, false},
        {3, 5, &SchedulingOptions::bAutoSpace, true},
        {9, 1, &SchedulingOptions::bIncludeFridays, true},
        {9, -1, &SchedulingOptions::bIncludeFridays, false},
        {10, 0, &SchedulingOptions::bMinFirst, false},
        {10, -1, &SchedulingOptions::bMinFirst, true},
        {11, 1, &SchedulingOptions::bSpaceWEDay, true},
        {11, 3, &SchedulingOptions::bSpaceWEDay, false},
        {16, 1, &SchedulingOptions::bMaxOverMinSchedule, true},
        {16, 2, &SchedulingOptions::bMaxOverMinSchedule, false},
        {16, -1, &SchedulingOptions::bMaxOverMinSchedule, false},
        // Read as a 16-bit whole number, halves to even; beyond 16 bits the row is skipped.
        {1, 1.4, &SchedulingOptions::bBestSolution, true},
        {2, 0.4, &SchedulingOptions::bForceOrder, false},
        {10, 0.5, &SchedulingOptions::bMinFirst, false},
        {3, 1.5, &SchedulingOptions::bAutoSpace, true},
        {16, 70000, &SchedulingOptions::bMaxOverMinSchedule, true},
        {2, -70000, &SchedulingOptions::bForceOrder, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << " stored " << c.stored);
        // Each case starts from an empty table, so only its own row applies.
        ASSERT_TRUE(ExecSql(db, "DELETE FROM GeneralData"));
        ASSERT_TRUE(row(9, c.item, c.stored));
        ASSERT_TRUE(LoadSchedulingOptions(ds));
        EXPECT_EQ(ds.options.*c.flag, c.expected);
    }

    // A day is scheduled only when its row reads 1: days 3, 5 and 7 turn false, while days 2 and
    // 4, having no row, keep their default true.
    ASSERT_TRUE(ExecSql(db, "DELETE FROM GeneralData"));
    ASSERT_TRUE(row(9, 15, 1, "0"));
    ASSERT_TRUE(row(9, 15, 2, "3"));
    ASSERT_TRUE(row(9, 15, -1, "5"));
    ASSERT_TRUE(row(9, 15, 0, "7"));
    ASSERT_TRUE(row(9, 15, 70000, "1"));  // unreadable: day 1 keeps its default
    ASSERT_TRUE(row(9, 15, 0.6, "6"));    // reads as 1
    ASSERT_TRUE(LoadSchedulingOptions(ds));
    const std::array<bool, 8> days{true, true, true, false, true, false, true, false};
    EXPECT_EQ(ds.options.bScheduleDays, days);
}

// Each row below is skipped whole and leaves its default: a number beyond 16 bits, an empty
// number, a day text that is not a whole number in 0..7, and a pair text that is not a whole
// number. Only " 2" reads, pairing type 2 with type 3.
TEST_F(SchedulingOptionsTest, UnreadableRowsAreSkipped) {
    ASSERT_TRUE(InsertCallType(db, {.ctid = 2, .name = "Sub", .subset = 1}));
    ASSERT_TRUE(InsertCallType(db, {.ctid = 3, .name = "Sub too", .subset = 1}));
    ASSERT_TRUE(row(1, 2, 70000));         // beyond 16 bits
    ASSERT_TRUE(row(9, 7, std::nullopt));  // empty
    ASSERT_TRUE(row(9, 15, 0, "x"));       // not a day
    ASSERT_TRUE(row(9, 15, 0, "8"));       // outside 0..7
    ASSERT_TRUE(row(9, 15, 0, "-1"));
    ASSERT_TRUE(row(9, 14, 3, "2.5"));  // not a whole number
    ASSERT_TRUE(row(9, 14, 3, "abc"));
    ASSERT_TRUE(row(9, 14, 3, ""));
    ASSERT_TRUE(row(9, 14, 3, " 2"));  // readable: blanks around a whole number
    ASSERT_TRUE(LoadSchedulingOptions(ds));
    EXPECT_EQ(ds.generalSettings.nDaysOffNightCall, 1);
    EXPECT_EQ(ds.options.nMaxNCMonth, 31);
    for (bool day : ds.options.bScheduleDays) EXPECT_TRUE(day);
    // As in the save, the text lands in row 0 and the number in row 1.
    ASSERT_EQ(ds.options.nDoNotAllowTogether(0, 0), 1);
    EXPECT_EQ(ds.options.nDoNotAllowTogether(0, 1), 2);
    EXPECT_EQ(ds.options.nDoNotAllowTogether(1, 1), 3);

    // The unreadable pair rows are not the loaded pair's: a save keeps them.
    ASSERT_TRUE(SaveSchedulingOptions(ds));
    // The three skipped pair rows plus the rewritten loaded pair make four rows.
    EXPECT_EQ(Count(db, "SELECT count(*) FROM GeneralData WHERE LocationID = 9 AND ItemID = 14"), 4);
}

// Ranges the cases pin down: nDaysOffNightCall 0..4, nOnlyOneSubsetPerDay and the bias 0..1,
// spacing level and weekends 0..2, offset -4..4, and the night call maximum at least 1 with no
// upper end. nIncreaseMaxDays keeps 0..4, turns 5 to 17 into 4 and turns 18 and above into 31. The
// value 2147483647 is beyond 16 bits, so item 2 keeps its default 1.
TEST_F(SchedulingOptionsTest, StoredValuesOutsideTheirRangesLoadAtTheNearestEnd) {
    // (location, item, stored, loaded); a value beyond 16 bits is not read at all (the default).
    struct Case {
        int location, item;
        double stored;
        int loaded;
    };
    const Case cases[] = {
        {1, 2, -32768, 0}, {1, 2, -1, 0},  {1, 2, 5, 4},      {1, 2, 32767, 4}, {1, 2, 2147483647, 1},
        {1, 11, -1, 0},    {1, 11, 2, 1},  {1, 11, 32767, 1}, {9, 4, -1, 0},    {9, 4, 3, 2},
        {9, 5, -32768, 0}, {9, 5, -1, 0},  {9, 5, 3, 2},      {9, 5, 5, 2},     {9, 5, 32767, 2},
        {9, 6, -1, 0},     {9, 6, 5, 4},   {9, 6, 17, 4},     {9, 6, 18, 31},   {9, 6, 30, 31},
        {9, 6, 32, 31},    {9, 6, 31, 31}, {9, 7, -32768, 1}, {9, 7, 0, 1},     {9, 7, 32, 32},
        {9, 12, -5, -4},   {9, 12, 5, 4},  {9, 12, 32767, 4}, {9, 13, -1, 0},   {9, 13, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.location) + "/" + std::to_string(c.item) + " = " + std::to_string(c.stored));
        ASSERT_TRUE(ds.dbMain.exec("DELETE FROM GeneralData WHERE LocationID IN (1, 9)"));
        ASSERT_TRUE(row(c.location, c.item, c.stored));
        ASSERT_TRUE(LoadSchedulingOptions(ds));
        const SchedulingOptions& o = ds.options;
        const GeneralSettings& g = ds.generalSettings;
        // Picks the loaded field that matches the case's location and item; any item not listed is
        // item 13.
        const int loaded = c.location == 1 ? (c.item == 2 ? g.nDaysOffNightCall : g.nOnlyOneSubsetPerDay)
                           : c.item == 4   ? o.nAutoSpaceLevel
                           : c.item == 5   ? o.nSpaceWeekends
                           : c.item == 6   ? o.nIncreaseMaxDays
                           : c.item == 7   ? o.nMaxNCMonth
                           : c.item == 12  ? o.nWESpacingOffset
                                           : o.nBiasAgainstMultipleSubsets;
        EXPECT_EQ(loaded, c.loaded);
    }
}

// Only the row pairing 3 with "2" loads, because both ends must be active subset types; the other
// rows name a non-subset type, an inactive type and a missing type.
TEST_F(SchedulingOptionsTest, PairsOfTypesThatAreNotActiveSubsetsSurviveASave) {
    ASSERT_TRUE(InsertCallType(db, {.ctid = 1, .name = "Night"}));
    ASSERT_TRUE(InsertCallType(db, {.ctid = 2, .name = "Sub A", .subset = 1}));
    ASSERT_TRUE(InsertCallType(db, {.ctid = 3, .name = "Sub B", .subset = 1}));
    ASSERT_TRUE(InsertCallType(db, {.ctid = 4, .name = "Sub C", .active = 0, .subset = 1}));  // inactive
    ASSERT_TRUE(row(9, 14, 3, "2"));
    ASSERT_TRUE(row(9, 14, 2, "1"));  // type 1 is no subset type
    ASSERT_TRUE(row(9, 14, 4, "2"));  // type 4 is inactive
    ASSERT_TRUE(row(9, 14, 9, "2"));  // type 9 is gone
    ASSERT_TRUE(LoadSchedulingOptions(ds));
    ASSERT_EQ(ds.options.nDoNotAllowTogether(0, 0), 1);

    // The window removes the one pair it shows.
    ds.options.nDoNotAllowTogether.redim({Bounds{0, 1}, Bounds{0, 0}});
    ds.options.bDoNotAllowTogether = false;
    ASSERT_TRUE(SaveSchedulingOptions(ds));
    EXPECT_EQ(Count(db, "SELECT count(*) FROM GeneralData WHERE ItemID = 14"), 3);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM GeneralData WHERE ItemID = 14 AND StringData = '2' AND NumericData = 3"),
              0);

    // Once type 4 is active again, its pair is loaded.
    ASSERT_TRUE(ExecSql(db, "UPDATE CallTypeData SET CWActive = 1 WHERE CTID = 4"));
    // With type 4 active, the row (4, "2") now loads, giving 2 in row 0 and 4 in row 1.
    ASSERT_TRUE(LoadSchedulingOptions(ds));
    ASSERT_EQ(ds.options.nDoNotAllowTogether(0, 0), 1);
    EXPECT_EQ(ds.options.nDoNotAllowTogether(0, 1), 2);
    EXPECT_EQ(ds.options.nDoNotAllowTogether(1, 1), 4);
}

TEST_F(SchedulingOptionsTest, SaveRepairsMissingRowsAndRewritesDaysByPosition) {
    // Location 9 lacks item 5 and stores the eight day rows out of day order, all set to 1.
    for (int k = 1; k <= 13; ++k)
        if (k != 5) {
            ASSERT_TRUE(row(9, k, 0));
        }
    for (int d : {7, 3, 0, 5, 1, 6, 2, 4}) {
        ASSERT_TRUE(row(9, 15, 1, std::to_string(d)));
    }
    // Rows written by others: item 16 keeps its own comment, 1/2 takes the options' comment.
    ASSERT_TRUE(
        ExecSql(db, "INSERT INTO GeneralData (LocationID, ItemID, NumericData, Comment) VALUES (9, 16, 1, 'kept')"));
    ASSERT_TRUE(ExecSql(
        db, "INSERT INTO GeneralData (LocationID, ItemID, NumericData, Comment) VALUES (1, 2, 2, 'Other comment')"));
    ASSERT_TRUE(LoadSchedulingOptions(ds));
    // Day 1 is switched off, so after the save the row whose text is "1" must hold 0, wherever it
    // sits in the table.
    ds.options.bScheduleDays = {true, false, true, true, true, true, true, true};
    ASSERT_TRUE(SaveSchedulingOptions(ds));

    const auto nine = rows(9);
    int single = 0;
    for (const Stored& s : nine) {
        if (s.item >= 1 && s.item <= 13) {
            // Items 1 to 13 must each appear once and in order, which shows that the missing item
            // 5 was added.
            EXPECT_EQ(s.item, ++single);
            // Every stored 0 read as the option's 0 or false, but the maximum of night calls,
            // which is at least 1; the missing item 5 its default 0.
            EXPECT_EQ(s.numeric, s.item == 8 || s.item == 7 ? 1 : 0) << s.item;
        }
    }
    EXPECT_EQ(single, 13);
    EXPECT_EQ(nine.back().item, 16);
    EXPECT_EQ(nine.back().comment, "kept");
    EXPECT_EQ(rows(1)[0].numeric, 2);
    EXPECT_EQ(rows(1)[0].comment, "Normal mimimum days between night calls");
    EXPECT_EQ(Count(db, "SELECT count(*) FROM GeneralData WHERE ItemID = 15"), 8);
    EXPECT_EQ(Count(db, "SELECT NumericData FROM GeneralData WHERE ItemID = 15 AND StringData = '1'"), 0);
    ASSERT_TRUE(LoadSchedulingOptions(ds));
    EXPECT_FALSE(ds.options.bScheduleDays[1]);
    EXPECT_TRUE(ds.options.bScheduleDays[7]);
}

}  // namespace
}  // namespace veltrano
