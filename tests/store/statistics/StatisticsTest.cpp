/*
 * Tests the loaders and writers that move statistics between the CallStat, GroupCallStat,
 * MonthStat and GroupMonthStat tables and a StatisticsArray indexed by person position, column,
 * day and kind. At day 0 and kind 0, column 0 holds PersonIDs and row 0 the column identifiers;
 * columns from 1 hold call types, and with groups in use columns down to minus the group count
 * hold groups, group g at column -g and group 0 at column 0. Days run 1 Sunday to 7 Saturday with
 * 8 for holidays, and kTaken and kEligible read the T and Av fields. Active loads and writers
 * follow IdLists of people and types in list order, while all-people loads index columns by CTID.
 */
#include <gtest/gtest.h>

#include "store/DataStore.h"
#include "store/setup/CallTypeGroups.h"
#include "store/setup/CallTypes.h"
#include "store/statistics/StatisticsLoad.h"
#include "store/statistics/StatisticsWrite.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

using namespace test;

// Carl (1) and Anna (2) active, Bob (3) not; call types 1 and 3 active, 2 not.
// In name order: Anna, Bob, Carl; the active people are Anna, Carl.
class StatisticsTest : public test::StoreTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(InsertPerson(db, {.id = 1, .name = "Carl"}));
        ASSERT_TRUE(InsertPerson(db, {.id = 2, .name = "anna"}));
        ASSERT_TRUE(InsertPerson(db, {.id = 3, .name = "Bob", .active = 0}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 1}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 2, .active = 0}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 3}));
    }
    // People lists are given in name order, which sets row positions: Anna 1, Carl 2 among the
    // active; Anna 1, Bob 2, Carl 3 among all.
    const IdList activePeople = IdList::of({2, 1});
    const IdList activeTypes = IdList::of({1, 3});
    const IdList allPeople = IdList::of({2, 3, 1});
    // The first value turns group use on and the second gives the group count: noGroups leaves the
    // group section out, twoGroups adds groups 0 to 2.
    const GroupSettings noGroups{0, 0};
    const GroupSettings twoGroups{1, 2};
};

TEST_F(StatisticsTest, ActiveCumulativeLoadKeepsActivePeopleAndTypesOnly) {
    ASSERT_TRUE(
        InsertStatRow(db, {.table = "CallStat", .key = 1, .personId = 1, .values = {{"SunT", 2}, {"SunAv", 4}}}));
    ASSERT_TRUE(InsertStatRow(db, {.table = "CallStat", .key = 3, .personId = 2, .values = {{"HolAv", 4.5}}}));
    // inactive person
    ASSERT_TRUE(InsertStatRow(db, {.table = "CallStat", .key = 1, .personId = 3, .values = {{"SunT", 9}}}));
    // inactive call type
    ASSERT_TRUE(InsertStatRow(db, {.table = "CallStat", .key = 2, .personId = 1, .values = {{"SunT", 9}}}));
    // a later duplicate: the first row stands
    ASSERT_TRUE(InsertStatRow(db, {.table = "CallStat", .key = 1, .personId = 1, .values = {{"SunT", 7}}}));
    StatisticsArray& a = ds.dCumStatsActive;
    ASSERT_TRUE(LoadActiveCumulativeStats(db, a, activePeople, activeTypes, noGroups));

    // No groups, so columns start at 0; two active people and two active types give hi 2 on each
    // axis.
    EXPECT_EQ(a.lo(1), 0);
    EXPECT_EQ(a.hi(0), 2);
    EXPECT_EQ(a.hi(1), 2);
    // PersonIDs run down column 0 (Anna 2, Carl 1) and CTIDs along row 0 (column 2 is CTID 3).
    EXPECT_EQ(a(1, 0, 0, 0), 2);
    EXPECT_EQ(a(2, 0, 0, 0), 1);
    EXPECT_EQ(a(0, 2, 0, 0), 3);
    // Carl's CTID 1 row: SunT 2 as Sunday taken and SunAv 4 as Sunday eligible; the later
    // duplicate's 7 is ignored.
    EXPECT_EQ(a(2, 1, 1, kTaken), 2);
    EXPECT_EQ(a(2, 1, 1, kEligible), 4);
    // Anna's CTID 3 row puts HolAv on day 8.
    EXPECT_EQ(a(1, 2, 8, kEligible), 4.5);
    double sum = 0;
    for (double v : a.raw()) sum += v;
    EXPECT_EQ(sum, 2 + 1 + 1 + 3 + 2 + 4 + 4.5);  // identifiers and the two rows, nothing else
}

// Identifiers and group numbers come from the file, and a damaged or hand-edited file may hold any
// value: none may size memory. A huge PersonID is simply looked up; a huge group puts its call
// type in no group and never reaches the group section.
TEST_F(StatisticsTest, HugeIdentifiersAndGroupsAreNeverSizedIntoMemory) {
    ASSERT_TRUE(InsertPerson(db, {.id = 2000000000, .name = "Zed"}));
    ASSERT_TRUE(InsertStatRow(db, {.table = "CallStat", .key = 1, .personId = 2000000000, .values = {{"SunT", 5}}}));
    // Finds Zed by scanning column 0 for his PersonID, since his row position depends on name
    // order; -1 means not found.
    auto zedsSundays = [&] {
        const StatisticsArray& a = ds.dCumStatsAll;
        for (long p = 1; p <= a.hi(0); ++p)
            if (a(p, 0, 0, 0) == 2000000000.0) return a(p, 1, 1, kTaken);
        return -1.0;
    };
    // Zed's huge PersonID is only a value to match, so the load succeeds and his Sunday 5 is
    // found.
    ASSERT_TRUE(LoadAllCumulativeStats(ds));
    EXPECT_EQ(zedsSundays(), 5);

    // CTID 3 gets a group far above any limit and CTID 1 group 2, so CTID 2 alone stays in group
    // 0.
    ASSERT_TRUE(ExecSql(db, "UPDATE CallTypeData SET \"Group\" = 2000000000 WHERE CTID = 3"));
    ASSERT_TRUE(ExecSql(db, "UPDATE CallTypeData SET \"Group\" = 2 WHERE CTID = 1"));
    ds.generalSettings.nEqualizeByGroups = 1;
    ASSERT_TRUE(BuildCallTypeGroups(ds));
    // nGroupCount comes out at 2 with the huge group left out.
    EXPECT_EQ(ds.generalSettings.nGroupCount, 2);
    EXPECT_EQ(ds.nCallTypeGroups(0, 0), 2) << "groups 2 and 0; the huge one is left out";
    // The build also stores that 2 in exactly one GeneralData row at LocationID 3.
    EXPECT_EQ(Count(db, "SELECT count(*) FROM GeneralData WHERE LocationID = 3 AND NumericData = 2"), 1);
    ASSERT_TRUE(LoadAllCumulativeStats(ds));
    // Reloaded with groups in use, columns reach down to -2, and Zed's call-type value is
    // unchanged.
    EXPECT_EQ(ds.dCumStatsAll.lo(1), -2);
    EXPECT_EQ(zedsSundays(), 5);

    ds.generalSettings.nGroupCount = 2000000000;  // however it got there
    // The group span is capped at kMaxGroupNumber, so the load still succeeds without sizing
    // columns from the bad count.
    ASSERT_TRUE(LoadAllCumulativeStats(ds));
    EXPECT_GE(ds.dCumStatsAll.lo(1), -kMaxGroupNumber);

    // The call-type saver refuses such a group before it writes anything.
    ASSERT_TRUE(LoadCallTypeTable(ds));
    // A group of 1000 is refused: the save fails and CTID 1 still has group 2; Count reads the
    // first column of the first row, so it returns the group here.
    ds.sCallTypeGrid[1].Group = 1000;
    EXPECT_FALSE(SaveCallTypeTable(ds));
    EXPECT_EQ(Count(db, "SELECT \"Group\" FROM CallTypeData WHERE CTID = 1"), 2);
}

TEST_F(StatisticsTest, GroupSectionExistsOnlyWithGroupsAndSkipsUnknownGroups) {
    // For group rows the key is the GroupID; Anna's group 1 and group 0 rows are kept.
    ASSERT_TRUE(InsertStatRow(db, {.table = "GroupCallStat", .key = 1, .personId = 2, .values = {{"SunAv", 3}}}));
    ASSERT_TRUE(InsertStatRow(db, {.table = "GroupCallStat", .key = 0, .personId = 2, .values = {{"SatT", 1}}}));
    // above nGroupCount
    ASSERT_TRUE(InsertStatRow(db, {.table = "GroupCallStat", .key = 3, .personId = 2, .values = {{"SatT", 5}}}));
    // inactive person
    ASSERT_TRUE(InsertStatRow(db, {.table = "GroupCallStat", .key = 1, .personId = 3, .values = {{"SatT", 5}}}));
    StatisticsArray a;
    ASSERT_TRUE(LoadActiveCumulativeStats(db, a, activePeople, activeTypes, twoGroups));
    // Groups in use: lo is -2, and row 0 of columns -2 and -1 carries group numbers 2 and 1.
    EXPECT_EQ(a.lo(1), -2);
    EXPECT_EQ(a(0, -2, 0, 0), 2);
    EXPECT_EQ(a(0, -1, 0, 0), 1);
    // Anna's group 1 SunAv 3 lands at column -1, her group 0 SatT 1 at column 0, day 7.
    EXPECT_EQ(a(1, -1, 1, kEligible), 3);
    EXPECT_EQ(a(1, 0, 7, kTaken), 1);
    // Group 3 lies above the count of 2 and is not folded into another column.
    EXPECT_EQ(a(1, -2, 7, kTaken), 0);

    // Reloading into the same array resizes it: the group columns go, and column 0 no longer holds
    // the group 0 value.
    ASSERT_TRUE(LoadActiveCumulativeStats(db, a, activePeople, activeTypes, noGroups));
    EXPECT_EQ(a.lo(1), 0);
    EXPECT_EQ(a(1, 0, 7, kTaken), 0);
}

TEST_F(StatisticsTest, AllPeopleLoadIndexesByNameAndCtidAndSkipsUnknownRows) {
    // Bob is inactive but in the all-people list, and inactive CTID 2 still has its column.
    ASSERT_TRUE(InsertStatRow(db, {.table = "CallStat", .key = 2, .personId = 3, .values = {{"MonT", 1.5}}}));
    // no such person
    ASSERT_TRUE(InsertStatRow(db, {.table = "CallStat", .key = 1, .personId = 99, .values = {{"MonT", 1}}}));
    // no such call type
    ASSERT_TRUE(InsertStatRow(db, {.table = "CallStat", .key = 42, .personId = 1, .values = {{"MonT", 1}}}));
    ASSERT_TRUE(InsertStatRow(db, {.table = "GroupCallStat", .key = 2, .personId = 1, .values = {{"TueAv", 8}}}));
    ASSERT_TRUE(InsertStatRow(db, {.table = "GroupCallStat", .key = -1, .personId = 1, .values = {{"TueAv", 8}}}));
    StatisticsArray& a = ds.dCumStatsAll;
    // Columns run to CTID 3, the count passed, so the CTID 42 row has no column.
    ASSERT_TRUE(LoadAllCumulativeStats(db, a, allPeople, 3, twoGroups));
    EXPECT_EQ(a.hi(0), 3);
    EXPECT_EQ(a.hi(1), 3);
    EXPECT_EQ(a(2, 0, 0, 0), 3);  // Bob, position 2 by name
    EXPECT_EQ(a(0, 3, 0, 0), 3);
    // Bob's CTID 2 Monday taken is 1.5.
    EXPECT_EQ(a(2, 2, 2, kTaken), 1.5);
    // Carl's group 2 TueAv 8 sits at column -2, day 3.
    EXPECT_EQ(a(3, -2, 3, kEligible), 8);
}

TEST_F(StatisticsTest, MonthLoadsTakeTheRowsTheirFlagAsksFor) {
    ASSERT_TRUE(InsertStatRow(
        db, {.table = "MonthStat", .key = 1, .personId = 1, .year = 2009, .month = 3, .values = {{"WedT", 1}}}));
    ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat",
                                   .key = 3,
                                   .personId = 1,
                                   .year = 2009,
                                   .month = 3,
                                   .values = {{"WedT", 2}},
                                   .dataValid = 2}));
    ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat",
                                   .key = 3,
                                   .personId = 2,
                                   .year = 2009,
                                   .month = 3,
                                   .values = {{"WedT", 4}},
                                   .dataValid = 0}));
    // inactive person
    ASSERT_TRUE(InsertStatRow(
        db, {.table = "MonthStat", .key = 1, .personId = 3, .year = 2009, .month = 3, .values = {{"WedT", 8}}}));
    ASSERT_TRUE(InsertStatRow(
        db, {.table = "MonthStat", .key = 1, .personId = 1, .year = 2009, .month = 4, .values = {{"WedT", 16}}}));
    ASSERT_TRUE(InsertStatRow(db, {.table = "GroupMonthStat",
                                   .key = 1,
                                   .personId = 1,
                                   .year = 2009,
                                   .month = 3,
                                   .values = {{"ThuT", 1}},
                                   .dataValid = 2}));

    StatisticsArray a;
    // The last argument picks the version: 0 reads current rows (DataValid 1), -1 Old Era rows
    // (DataValid 2); superseded rows (0) are read by neither.
    ASSERT_TRUE(LoadAllMonthStats(db, a, allPeople, 3, twoGroups, 2009, 3, 0));
    // Carl's CTID 1 Wednesday is 1, not April's 16, so only March is read.
    EXPECT_EQ(a(3, 1, 4, kTaken), 1);
    EXPECT_EQ(a(3, 3, 4, kTaken), 0);
    // All-people loads include inactive Bob's 8.
    EXPECT_EQ(a(2, 1, 4, kTaken), 8);
    EXPECT_EQ(a(3, -1, 5, kTaken), 0);

    ASSERT_TRUE(LoadAllMonthStats(db, a, allPeople, 3, twoGroups, 2009, 3, -1));
    EXPECT_EQ(a(3, 3, 4, kTaken), 2);
    EXPECT_EQ(a(1, 3, 4, kTaken), 0);  // superseded
    EXPECT_EQ(a(3, -1, 5, kTaken), 1);

    // The active month load reads current rows only, so Carl's Old Era CTID 3 value stays 0.
    ASSERT_TRUE(LoadActiveMonthStats(db, a, activePeople, activeTypes, noGroups, 2009, 3));
    EXPECT_EQ(a.hi(0), 2);
    EXPECT_EQ(a(2, 1, 4, kTaken), 1);
    EXPECT_EQ(a(2, 2, 4, kTaken), 0);  // Old Era
}

TEST_F(StatisticsTest, MergeIntoAnEmptyTableAddsEveryActivePair) {
    StatisticsArray a;
    // Sizes the array for the two active people, two active types and groups 0 to 2, with
    // identifiers from the lists.
    CreateStatisticsArray(a, activePeople, activeTypes, twoGroups);
    a(2, 2, 3, kTaken) = 5;      // Carl, call type 3, Tuesdays
    a(1, -1, 8, kEligible) = 2;  // Anna, group 1, holidays
    ASSERT_TRUE(SaveActiveCumulativeStats(db, a, twoGroups));
    // Every active pair gets a row, zeros included: 2 people times 2 types is 4, and 2 people
    // times groups 0 to 2 is 6.
    EXPECT_EQ(Count(db, "SELECT count(*) FROM CallStat WHERE DataValid = 1"), 4);
    EXPECT_EQ(Real(db, "SELECT TueT FROM CallStat WHERE PersonID = 1 AND CTID = 3"), 5);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM GroupCallStat WHERE DataValid = 1"), 6);
    EXPECT_EQ(Real(db, "SELECT HolAv FROM GroupCallStat WHERE PersonID = 2 AND GroupID = 1"), 2);
}

TEST_F(StatisticsTest, MergeEditsInPlaceAddsNewPeopleAndKeepsOneRowPerPair) {
    // inactive person: untouched
    ASSERT_TRUE(InsertStatRow(db, {.table = "CallStat", .key = 1, .personId = 3, .values = {{"SunT", 9}}}));
    // This row gets rowid 2, after the inactive person's row; the writer must edit it and drop the
    // duplicate below.
    ASSERT_TRUE(InsertStatRow(db, {.table = "CallStat", .key = 1, .personId = 1, .values = {{"SunT", 1}}}));
    // duplicate of the pair
    ASSERT_TRUE(InsertStatRow(db, {.table = "CallStat", .key = 1, .personId = 1, .values = {{"SunT", 2}}}));
    // inactive type: untouched
    ASSERT_TRUE(InsertStatRow(db, {.table = "CallStat", .key = 2, .personId = 1, .values = {{"SunT", 6}}}));
    ASSERT_TRUE(InsertPerson(db, {.id = 7, .name = "Dora"}));
    // Dora has no rows yet, so the merge must insert hers.
    const IdList people = IdList::of({2, 1, 7});
    StatisticsArray a;
    CreateStatisticsArray(a, people, activeTypes, noGroups);
    a(2, 1, 1, kTaken) = 3;
    a(3, 2, 1, kTaken) = 4;
    ASSERT_TRUE(SaveActiveCumulativeStats(db, a, noGroups));

    // The duplicate is gone; the rowid check confirms the survivor is the original row.
    EXPECT_EQ(Count(db, "SELECT count(*) FROM CallStat WHERE PersonID = 1 AND CTID = 1"), 1);
    EXPECT_EQ(Count(db, "SELECT rowid FROM CallStat WHERE PersonID = 1 AND CTID = 1"), 2);  // the first row, edited
    EXPECT_EQ(Real(db, "SELECT SunT FROM CallStat WHERE PersonID = 1 AND CTID = 1"), 3);
    EXPECT_EQ(Real(db, "SELECT SunT FROM CallStat WHERE PersonID = 7 AND CTID = 3"), 4);
    // Rows of the inactive person and the inactive type fall outside the array and stay as stored.
    EXPECT_EQ(Real(db, "SELECT SunT FROM CallStat WHERE PersonID = 3"), 9);
    EXPECT_EQ(Real(db, "SELECT SunT FROM CallStat WHERE PersonID = 1 AND CTID = 2"), 6);
    // With no groups the group table is not written.
    EXPECT_EQ(Count(db, "SELECT count(*) FROM GroupCallStat"), 0);

    // The writer and the loader now agree on the one row.
    ASSERT_TRUE(LoadActiveCumulativeStats(db, a, people, activeTypes, noGroups));
    EXPECT_EQ(a(2, 1, 1, kTaken), 3);
}

TEST_F(StatisticsTest, GroupMergeKeepsOneRowPerPersonAndGroup) {
    ASSERT_TRUE(InsertStatRow(db, {.table = "GroupCallStat", .key = 1, .personId = 2, .values = {{"SunT", 1}}}));
    // duplicate of the pair
    ASSERT_TRUE(InsertStatRow(db, {.table = "GroupCallStat", .key = 1, .personId = 2, .values = {{"SunT", 2}}}));
    StatisticsArray a;
    CreateStatisticsArray(a, activePeople, activeTypes, twoGroups);
    a(1, -1, 1, kTaken) = 3;
    ASSERT_TRUE(SaveActiveCumulativeStats(db, a, twoGroups));
    // The two stored rows for Anna and group 1 become one, holding the array's 3.
    EXPECT_EQ(Count(db, "SELECT count(*) FROM GroupCallStat WHERE PersonID = 2 AND GroupID = 1"), 1);
    EXPECT_EQ(Real(db, "SELECT SunT FROM GroupCallStat WHERE PersonID = 2 AND GroupID = 1"), 3);
    ASSERT_TRUE(LoadActiveCumulativeStats(db, a, activePeople, activeTypes, twoGroups));
    EXPECT_EQ(a(1, -1, 1, kTaken), 3);
}

TEST_F(StatisticsTest, AllPeopleWriterStoresEveryPairZerosIncluded) {
    StatisticsArray a;
    // IdentityList(3) gives CTIDs 1 to 3, inactive CTID 2 included, so 3 people times 3 types make
    // 9 rows.
    CreateStatisticsArray(a, allPeople, IdentityList(3), noGroups);
    a(2, 3, 6, kEligible) = 0.25;
    ASSERT_TRUE(SaveAllCumulativeStats(db, a, noGroups));
    EXPECT_EQ(Count(db, "SELECT count(*) FROM CallStat WHERE DataValid = 1"), 9);
    EXPECT_EQ(Real(db, "SELECT FriAv FROM CallStat WHERE PersonID = 3 AND CTID = 3"), 0.25);
    // A second save replaces rather than appends: still 9 rows.
    ASSERT_TRUE(SaveAllCumulativeStats(db, a, noGroups));
    EXPECT_EQ(Count(db, "SELECT count(*) FROM CallStat"), 9);
}

TEST_F(StatisticsTest, MonthWritersRetireTheMonthAndAddAFreshSet) {
    // Starting rows: an Old Era March call-type row, a current March group row and a current April
    // row that must be left alone.
    ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat",
                                   .key = 1,
                                   .personId = 1,
                                   .year = 2009,
                                   .month = 3,
                                   .values = {{"SunT", 1}},
                                   .dataValid = 2}));
    ASSERT_TRUE(InsertStatRow(
        db, {.table = "GroupMonthStat", .key = 1, .personId = 1, .year = 2009, .month = 3, .values = {{"SunT", 1}}}));
    ASSERT_TRUE(InsertStatRow(
        db, {.table = "MonthStat", .key = 1, .personId = 1, .year = 2009, .month = 4, .values = {{"SunT", 1}}}));
    StatisticsArray a;
    CreateStatisticsArray(a, activePeople, activeTypes, twoGroups);
    a(1, -1, 1, kEligible) = 0.006;  // rounds to a hundredth: a row
    a(2, -2, 1, kEligible) = 0.004;  // rounds to zero: no row
    a(2, 0, 1, kTaken) = 0.5;        // half to even: zero, no row
    a(2, -1, 1, kTaken) = 1;

    // Version 0 writes a current March set; version -1 then retires every March row of either
    // version and writes an Old Era set. For call types 1 + 4 retired rows make 5, leaving 4 Old
    // Era and none current; for groups 1 + 2 retired make 3.
    ASSERT_TRUE(SaveActiveMonthStats(db, a, twoGroups, 2009, 3, 0, clock));
    ASSERT_TRUE(SaveActiveMonthStats(db, a, twoGroups, 2009, 3, -1, clock));
    // Call-type rows are written for every pair, zeros included, 2 times 2 = 4 per set; group rows
    // only where the value rounded to hundredths is not zero, here Anna's and Carl's group 1.
    EXPECT_EQ(Count(db, "SELECT count(*) FROM MonthStat WHERE Year = 2009 AND Month = 3 AND DataValid = 2"), 4);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM MonthStat WHERE Year = 2009 AND Month = 3 AND DataValid = 0"), 5);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM MonthStat WHERE Month = 4 AND DataValid = 1"), 1);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM GroupMonthStat WHERE DataValid = 2"), 2);
    EXPECT_EQ(Count(db,
                    "SELECT count(*) FROM GroupMonthStat WHERE DataValid = 2 AND"
                    " ((PersonID = 2 AND GroupID = 1) OR (PersonID = 1 AND GroupID = 1))"),
              2);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM GroupMonthStat WHERE DataValid = 0"), 3);
    // Both saves stamp their call-type rows with the clock's moment: 4 + 4 rows.
    EXPECT_EQ(Count(db, "SELECT count(*) FROM MonthStat WHERE EntryDate = '2009-03-15 10:30:00'"), 8);

    // Without groups in use the group rows stay as they are.
    ASSERT_TRUE(SaveActiveMonthStats(db, a, noGroups, 2009, 3, 0, clock));
    EXPECT_EQ(Count(db, "SELECT count(*) FROM GroupMonthStat WHERE DataValid = 2"), 2);
}

TEST_F(StatisticsTest, WritersRefuseAnArraySizedWithoutTheGroupsInUse) {
    StatisticsArray a;
    CreateStatisticsArray(a, activePeople, activeTypes, noGroups);
    // The array was built without groups, so saving with twoGroups fails before any row is
    // written.
    EXPECT_FALSE(SaveActiveCumulativeStats(db, a, twoGroups));
    EXPECT_EQ(Count(db, "SELECT count(*) FROM CallStat"), 0);
}

}  // namespace
}  // namespace veltrano
