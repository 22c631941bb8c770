// The statistics table without its window: the texts of a row, the order of the rows, and the
// fills of a small group on a fresh database with their captions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/NameTables.h"
#include "screens/schedule/StatTable.h"
#include "store/setup/Settings.h"
#include "support/StoreFixture.h"
#include "support/TestRows.h"

namespace veltrano::test {
namespace {

// Each case is taken over eligible and the exact text it must give. Ratios under one keep five
// decimals, so 1/10 gives "0.10000" and 0.123456 rounds to "0.12346". Larger ratios drop trailing
// zeros, so 3/2 gives "1.5" and 4/2 gives "2". An eligible of zero gives "NA", and a ratio under
// 0.00001 gives "< 0.00001".
TEST(StatTableTest, TOverEReadsTheRatioInItsFiveDecimalForms) {
    struct Case {
        double taken, eligible;
        const char* text;
    } cases[] = {
        {1, 1, "1.00000"},
        {3, 2, "1.5"},
        {1, 10, "0.10000"},
        {1, 100000, "< 0.00001"},
        {0.000016, 1, "0.00002"},
        {0.999996, 1, "1.00000"},
        {12.345678, 1, "12.3456"},
        {1.2345678, 1, "1.23456"},
        {0, 5, "0.00000"},
        {4, 2, "2"},
        {0.05, 1, "0.05000"},
        {1.1 * 3, 1, "3.3"},
        {0.123456, 1, "0.12346"},
        {3, 0, "NA"},
        {0, 0, "NA"},
        {1, 0.004, "250"},
    };
    // The streamed pair names the failing case, since every case shares this one line.
    for (const Case& c : cases) EXPECT_EQ(TOverEText(c.taken, c.eligible), c.text) << c.taken << "/" << c.eligible;
}

// Taken rounds to a whole day and eligible to hundredths, with halves going to the even neighbour:
// 2.5 gives "2", 3.5 gives "4", and 0.125 gives "0.12". 1.1 * 3 checks that a binary sum just
// above 3.3 still reads "3.3".
TEST(StatTableTest, TakenAndEligibleRoundHalvesToEven) {
    struct Case {
        double value;
        const char* taken;
        const char* eligible;
    } cases[] = {
        {2.5, "2", "2.5"}, {3.5, "4", "3.5"}, {12.5, "12", "12.5"}, {1.0 / 3, "0", "0.33"},
        {3, "3", "3"},     {0.004, "0", "0"}, {0.125, "0", "0.12"}, {1.1 * 3, "3", "3.3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TakenText(c.value), c.taken) << c.value;
        EXPECT_EQ(EligibleText(c.value), c.eligible) << c.value;
    }
}

// Reduces sorted rows to their PersonIDs so one vector comparison checks a whole order.
std::vector<int> Ids(const std::vector<StatRow>& rows) {
    std::vector<int> ids;
    for (const StatRow& r : rows) ids.push_back(r.personId);
    return ids;
}

// Ids are right-aligned to a width that is at least 2, so text order matches numeric order: " 9"
// sorts before "10". With 100 people the width is 3, giving "  9".
TEST(StatTableTest, IdWidthGrowsWithTheNumberOfPeople) {
    EXPECT_EQ(StatIdWidth(9), 2);
    EXPECT_EQ(StatIdWidth(99), 2);
    EXPECT_EQ(StatIdWidth(100), 3);
    const std::vector<StatRow> rows = {{"B", 10, 0, 0}, {"A", 9, 0, 0}};
    EXPECT_EQ(StatSortKey(rows[1], 'I', StatIdWidth(10)), " 9");
    EXPECT_EQ(StatSortKey(rows[0], 'I', StatIdWidth(10)), "10");
    EXPECT_EQ(Ids(SortStatRows(rows, 'I', 'A', 10)), (std::vector<int>{9, 10}));
    EXPECT_EQ(Ids(SortStatRows(rows, 'I', 'D', 10)), (std::vector<int>{10, 9}));
    EXPECT_EQ(StatSortKey(rows[1], 'I', StatIdWidth(100)), "  9");
}

// Rows are chosen so each key has a tie or an edge. The two Smiths differ only in case. Adams has
// eligible 0, so his T/E is NA. Ann Lee's 1 over 0.004 makes a T/E of 250. A descending order is
// the full reverse of the ascending one, so Adams's NA comes first under 'R','D'.
TEST(StatTableTest, RowsSortByEveryKeyInBothDirections) {
    const std::vector<StatRow> rows = {
        {"smith", 4, 3, 6},   // T/E 0.5
        {"Smith", 2, 3, 6},   // same name apart from case: by PersonID
        {"Adams", 3, 0, 0},   // eligible 0: last by T/E ascending
        {"Ann", 5, 10.6, 4},  // T/E 2.65
        {"Ann Lee", 1, 1, 0.004},
    };
    struct Case {
        char key, order;
        std::vector<int> ids;
    } cases[] = {
        {'N', 'A', {3, 5, 1, 2, 4}},  // "Ann 5" before "Ann Lee 1": the blank sorts before the letters
        {'N', 'D', {4, 2, 1, 5, 3}}, {'T', 'A', {3, 1, 2, 4, 5}},  // 0, 1, 3, 3, 11 days
        {'E', 'A', {3, 1, 5, 2, 4}},  // 0 and 0.004 both round to 0 hundredths: by name; then 4, 6, 6
        {'R', 'A', {2, 4, 5, 1, 3}}, {'R', 'D', {3, 1, 5, 4, 2}},
    };
    // The last argument of SortStatRows gives the number of people, which sets the id width used
    // as a tie-break.
    for (const Case& c : cases) EXPECT_EQ(Ids(SortStatRows(rows, c.key, c.order, 5)), c.ids) << c.key << c.order;
}

// The month name comes from the name tables, in capitals for the no-schedule text and in title
// case for the proposed caption. GroupNumberOfEntry reads the number after "Group" and ignores
// extra blanks.
TEST(StatTableTest, CaptionTexts) {
    NameTables names;
    InitTables(names);
    EXPECT_EQ(NoScheduleText(names, 2010, 3), "No schedule exists for MARCH, 2010");
    EXPECT_EQ(InMemoryCumulativeCaption(0, 0, 3, 2010), "Cumulative with proposed schedule of 3 2010");
    EXPECT_EQ(InMemoryCumulativeCaption(0, -1, 3, 2010), "Cumulative with rescheduled 3 2010");
    EXPECT_EQ(InMemoryCumulativeCaption(1, -1, 3, 2010), "Cumulative with edited 3 2010");
    EXPECT_EQ(InMemoryMonthCaption(names, 3, 2010), "Proposed March 2010");
    EXPECT_EQ(StatsDateRangeText({2008, 1, 1}, {2009, 11, 30}), "1/1/2008 - 11/30/2009");
    EXPECT_EQ(GroupNumberOfEntry("Group  2 - NIGHT, WEEKEND"), 2);
    EXPECT_EQ(GroupNumberOfEntry("Group  12 - "), 12);
}

// With f = 1 rows stand 540 apart, so row 2 starts at 300 + 540 = 840 and row 3 at 1380. A smaller
// f draws rows closer. Row 1 always stays at h.
TEST(StatTableTest, RowsStandApartByTheGapScale) {
    struct Case {
        double f;
        int top2, top3;  // rows 2 and 3 with row 1 at the top (h = 300)
    } cases[] = {{1, 840, 1380}, {0.4096, 698, 1097}, {0.0625, 615, 930}};
    for (const Case& c : cases) {
        EXPECT_EQ(StatRowTop(300, c.f, 1, 1), 300);
        EXPECT_EQ(StatRowTop(300, c.f, 2, 1), c.top2) << c.f;
        EXPECT_EQ(StatRowTop(300, c.f, 3, 1), c.top3) << c.f;
    }
    // The fourth argument is the first visible row. With row 4 first, row 5 takes the second slot,
    // 840.
    EXPECT_EQ(StatRowTop(300, 1, 5, 4), 840);  // scrolled: row v stands first
    // Frame 7215 high, row 300, pitch 540: 12 rows fit; 20 rows need the bar up to 20 - 12 + 2.
    const RowPlan plan = PlanStatRows(300, 7215, 1, 20);
    EXPECT_EQ(plan.nRowsVisible, 12);
    EXPECT_TRUE(plan.barShown);
    EXPECT_EQ(plan.barMax, 10);
    EXPECT_DOUBLE_EQ(plan.barTop, 300);
    // The bar spans 11 pitches plus 150, that is 6090, starting level with the first row.
    EXPECT_DOUBLE_EQ(plan.barHeight, 540 * 11 + 150);
    // With exactly 12 rows everything fits, so no bar is shown.
    EXPECT_FALSE(PlanStatRows(300, 7215, 1, 12).barShown);
}

// ---- fills on a database ------------------------------------------------------------------------

class StatTableFillTest : public ::testing::Test {
protected:
    // Fills read the name tables and general settings, so both are loaded before any test runs.
    void SetUp() override {
        InitTables(names);
        ASSERT_TRUE(LoadGeneralSettings(ds));
    }
    Db& db() { return fixture.db(); }
    // Load reads the people and call types, so each test inserts its rows first and calls load
    // again after changing settings.
    void load() { ASSERT_TRUE(table.Load(ds)); }
    StatFill fill(const StatChoices& c, const StatView& v = {}) { return table.Fill(ds, names, c, v); }
    // Mode 'I' picks a single call type by list index. Index 0 is "All Night Call" and index n is
    // the n-th call type.
    static StatChoices callType(int index, bool allPeople = false) {
        StatChoices c;
        c.sCallTypeMode = 'I';
        c.callTypeIndex = index;
        c.allPeople = allPeople;
        return c;
    }
    void cumulative(int personId, int ctid, std::vector<StatValue> values) {
        ASSERT_TRUE(InsertStatRow(db(), {.table = "CallStat", .key = ctid, .personId = personId, .values = values}));
    }
    void person(int id, const std::string& name, std::vector<int> ctids, int active = 1) {
        ASSERT_TRUE(InsertPerson(db(), {.id = id, .name = name, .active = active}));
        for (int ctid : ctids) ASSERT_TRUE(InsertPersonCallType(db(), {.ctid = ctid, .personId = id}));
    }

    StoreFixture fixture;
    DataStore& ds = fixture.store();
    NameTables names;
    StatTable table;
};

// The night caption names each type by its first 20 letters, each whole, however many bytes they take.
TEST_F(StatTableFillTest, TheNightCaptionKeepsTheFirstTwentyWholeLettersOfEachName) {
    // Each name is longer than twenty letters in a different script. The emoji, with its skin-tone
    // modifier and joiners, counts as one letter: "Night " plus the emoji plus " on call with"
    // makes exactly twenty.
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "Médecin de garde à l'hôpital"}));
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 2, .name = "Night 👩🏽‍⚕️ on call with the team"}));
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 3, .name = "夜間当直の救急外来と病棟の当番表を作成する係"}));
    person(1, "Baker", {1, 2, 3});
    load();
    EXPECT_EQ(fill(callType(0)).lblGroupCallTypes,
              "Includes call types - Médecin de garde à l, Night 👩🏽‍⚕️ on call with, "
              "夜間当直の救急外来と病棟の当番表を作成す");
}

TEST_F(StatTableFillTest, AllNightCallSumsTheChosenDaysOfTheNightTypesButSubsets) {
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "NIGHT CALL WITH A LONG NAME"}));
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 2, .name = "WEEKEND"}));
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 3, .name = "BACKUP", .subset = 1}));
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 4, .name = "CLINIC", .night = 0}));
    person(1, "Baker", {1, 2, 3, 4});
    person(2, "Able", {4});  // takes no night call: not in the active scope
    // Only HolT/HolAv and SunT/SunAv are summed below. For the night types 1 and 2, taken is 1 + 2
    // + 1 = 4 and eligible is 2 + 4 + 2 = 8, so T/E is 0.5. The Monday figures and types 3 and 4
    // are left out.
    cumulative(1, 1, {{"HolT", 1}, {"HolAv", 2}, {"SunT", 2}, {"SunAv", 4}, {"MonT", 9}, {"MonAv", 9}});
    cumulative(1, 2, {{"SunT", 1}, {"SunAv", 2}});
    cumulative(1, 3, {{"SunT", 5}, {"SunAv", 5}});
    cumulative(1, 4, {{"SunT", 7}, {"SunAv", 7}});
    load();

    StatChoices c = callType(0);
    // The eight flags are the day classes, holidays first and then Sundays, matching the HolT and
    // SunT columns above.
    c.chkDay = {true, true, false, false, false, false, false, false};  // holidays and Sundays
    StatFill f = fill(c);
    ASSERT_EQ(f.rows.size(), 1u);
    EXPECT_EQ(f.rows[0], (StatRowTexts{"Baker", "1", "4", "8", "0.50000"}));
    // Each name is cut to twenty letters, and the subset note is added because type 3 was skipped.
    EXPECT_EQ(f.lblGroupCallTypes, "Includes call types - NIGHT CALL WITH A LO, WEEKEND   Excludes subset call types.");
    EXPECT_EQ(f.lblOldEra, "Cumulative statistics ");

    c.allPeople = true;
    f = fill(c);
    ASSERT_EQ(f.rows.size(), 2u);
    // Able, who is sorted first by name, has no night figures, so he shows zeros and NA.
    EXPECT_EQ(f.rows[0], (StatRowTexts{"Able", "2", "0", "0", "NA"}));

    c.chkDay.fill(false);  // no day class: nothing summed
    f = fill(c);
    EXPECT_EQ(f.rows[1], (StatRowTexts{"Baker", "1", "0", "0", "NA"}));
}

TEST_F(StatTableFillTest, AChoiceWithoutRowsSaysWhy) {
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "NIGHT", .group = 1}));
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 2, .name = "OLD", .active = 0, .group = 2}));
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 3, .name = "RETIRED", .active = 0, .group = 2}));
    person(1, "Baker", {1});
    load();

    // Index 2 is the inactive OLD. With only active people listed there are no rows, and the
    // caption says so. With all people the row is listed.
    EXPECT_EQ(fill(callType(2)).lblGroupCallTypes, "Not active");  // an inactive type, active people
    EXPECT_EQ(fill(callType(2, true)).rows.size(), 1u);            // all people list its figures
    ASSERT_TRUE(ExecSql(db(), "UPDATE PeopleData SET PActive = 0"));
    EXPECT_EQ(fill(callType(0)).lblGroupCallTypes, "No data");  // "All Night Call" without anybody
    EXPECT_EQ(fill(callType(1)).lblGroupCallTypes, "No data");  // an active type without anybody

    // Groups: the group line, ending " - none active" when no member is active.
    ds.generalSettings.nEqualizeByGroups = 1;
    ASSERT_TRUE(ExecSql(db(), "UPDATE PeopleData SET PActive = 1"));
    load();
    ASSERT_EQ(table.lists.groupColumns(), 2);
    EXPECT_EQ(GroupEntryText(table.lists, 2), "Group  2 - OLD, RETIRED");
    StatChoices g;
    g.sCallTypeMode = 'G';
    g.callTypeIndex = 1;
    // A group choice is read from the entry text as well as the index. Both are set together so
    // they name the same group.
    g.callTypeText = GroupEntryText(table.lists, 2);
    StatFill f = fill(g);
    EXPECT_TRUE(f.rows.empty());
    EXPECT_EQ(f.lblGroupCallTypes, "Group  2  call/work types - OLD, RETIRED - none active");
    g.callTypeIndex = 0;
    g.callTypeText = GroupEntryText(table.lists, 1);
    f = fill(g);
    EXPECT_EQ(f.rows.size(), 1u);
    EXPECT_EQ(f.lblGroupCallTypes, "Group  1  call/work types - NIGHT");
}

TEST_F(StatTableFillTest, MonthViewLooksTheMonthUpUntilItHasASchedule) {
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "NIGHT"}));
    person(1, "Baker", {1});
    ASSERT_TRUE(InsertCall(db(), {.date = Ymd{2009, 5, 10}, .ctid = 1, .personId = 1, .dataValid = 2}));
    ASSERT_TRUE(InsertStatRow(db(), {.table = "MonthStat",
                                     .key = 1,
                                     .personId = 1,
                                     .year = 2009,
                                     .month = 5,
                                     .values = {{"SunT", 2}, {"SunAv", 3}},
                                     .dataValid = 2}));
    load();
    StatChoices c = callType(1);
    c.sStatPeriod = 'M';
    // The month index is zero-based, so 2 is March. March 2010 has no stored schedule.
    c.monthIndex = 2;
    c.yearText = "2010";
    table.bMonthChanged = true;
    StatFill f = fill(c);
    EXPECT_TRUE(f.monthMissing);
    EXPECT_EQ(f.lblGroupCallTypes, "No schedule exists for MARCH, 2010");
    // The flag stays set after a missing month, so the next fill looks the month up again and
    // gives the same text.
    EXPECT_TRUE(table.bMonthChanged);  // looked up again by the next fill
    EXPECT_EQ(fill(c).lblGroupCallTypes, "No schedule exists for MARCH, 2010");

    c.monthIndex = 4;
    c.yearText = "2009";
    f = fill(c);
    EXPECT_FALSE(f.monthMissing);
    // The stored rows carry DataValid 2, which marks them as old era. T/E is 2/3, giving 0.66667.
    EXPECT_EQ(f.lblOldEra, "Old era, not in cumulative statistics");
    ASSERT_EQ(f.rows.size(), 1u);
    EXPECT_EQ(f.rows[0], (StatRowTexts{"Baker", "1", "2", "3", "0.66667"}));
    // A month fill that finds a schedule moves the store's work month to it and clears the changed
    // flag.
    EXPECT_EQ(ds.nWorkMonth, 5);
    EXPECT_FALSE(table.bMonthChanged);

    StatView dual;
    dual.bDualMode = true;
    dual.lblOldEra = "";
    c.sStatPeriod = 'C';
    EXPECT_EQ(fill(c, dual).lblOldEra, "Cumulative statistics ");
    c.sStatPeriod = 'M';
    // In dual mode, an empty caption in the view leads the month view to say "Existing
    // statistics", while the cumulative view keeps its usual caption.
    EXPECT_EQ(fill(c, dual).lblOldEra, "Existing statistics");  // the month view keeps an empty caption
}

TEST_F(StatTableFillTest, InMemoryViewsCaptionTheMonthUnderReview) {
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "NIGHT"}));
    person(1, "Baker", {1});
    load();
    StatView v;
    v.bShowInMemory = true;
    v.reviewMonth = 3;
    v.reviewYear = 2010;
    StatChoices c = callType(1);
    EXPECT_EQ(fill(c, v).lblOldEra, "Cumulative with proposed schedule of 3 2010");
    c.sStatPeriod = 'M';
    EXPECT_EQ(fill(c, v).lblOldEra, "Proposed March 2010");
}

TEST_F(StatTableFillTest, AStoreErrorLeavesNoRowsAndSaysSo) {
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "NIGHT"}));
    person(1, "Baker", {1});
    load();
    ASSERT_TRUE(ExecSql(db(), "DROP TABLE CallType_People"));
    StatFill f = fill(callType(1));
    EXPECT_TRUE(f.rows.empty());
    // The store's error text becomes the caption, so it names the missing table.
    EXPECT_NE(f.lblGroupCallTypes.find("CallType_People"), std::string::npos) << f.lblGroupCallTypes;
}

TEST_F(StatTableFillTest, AnEditWithTheCreationSetTestsThatSetAndPutsTheFlagsBack) {
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "NIGHT"}));
    person(1, "Baker", {1});
    // Cole is inactive now but has a March 2010 row. He counts only when the active flags from
    // creation are applied.
    person(2, "Cole", {1}, 0);  // inactive now, took part in March 2010
    for (int id : {1, 2})
        ASSERT_TRUE(InsertStatRow(
            db(),
            {.table = "MonthStat", .key = 1, .personId = id, .year = 2010, .month = 3, .values = {{"SunAv", 1}}}));
    load();
    // Returns PActive for each person in PersonID order, for example "1,0", so a test can see that
    // the flags were put back after a fill.
    auto flags = [this] {
        auto st = db().prepare("SELECT group_concat(PActive) FROM (SELECT PActive FROM PeopleData ORDER BY PersonID)");
        auto row = st.step();
        EXPECT_TRUE(row && *row == Step::Row);
        return st.text(0);
    };
    StatView v;
    v.bShowInMemory = true;
    v.nEditMode = 1;
    v.bUseActiveAtCreation = true;
    v.reviewMonth = 3;
    v.reviewYear = 2010;
    // The fill marks both people as active for its query and then puts Baker 1 and Cole 0 back.
    EXPECT_EQ(fill(callType(1), v).rows.size(), 2u);
    EXPECT_EQ(flags(), "1,0");
    v.bUseActiveAtCreation = false;
    EXPECT_EQ(fill(callType(1), v).rows.size(), 1u);

    // A failing fill puts the flags back too.
    v.bUseActiveAtCreation = true;
    ASSERT_TRUE(ExecSql(db(), "DROP TABLE CallType_People"));
    // The fill fails on the dropped table, yet the flags still read "1,0" afterwards.
    EXPECT_TRUE(fill(callType(1), v).rows.empty());
    EXPECT_EQ(flags(), "1,0");
}

}  // namespace
}  // namespace veltrano::test
