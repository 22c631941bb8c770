#include <gtest/gtest.h>

#include "support/ScheduleStatsFixture.h"
#include "store/statistics/StatisticsLoad.h"
#include "store/statistics/StatisticsWrite.h"

namespace veltrano {
namespace {

// Carl (1) and Anna (2) active, Bob (3) not; call types 1 and 3 active, 2 not.
// In name order: Anna, Bob, Carl; the active people are Anna, Carl.
class StatisticsTest : public test::ScheduleStatsTest {
protected:
    void SetUp() override {
        person(1, "Carl");
        person(2, "anna");
        person(3, "Bob", 0);
        callType(1);
        callType(2, 0);
        callType(3);
    }
    const IdList activePeople = IdList::of({2, 1});
    const IdList activeTypes = IdList::of({1, 3});
    const IdList allPeople = IdList::of({2, 3, 1});
    const GroupSettings noGroups{0, 0};
    const GroupSettings twoGroups{1, 2};
};

TEST_F(StatisticsTest, ActiveCumulativeLoadKeepsActivePeopleAndTypesOnly) {
    cumRow("CallStat", 1, 1, {{"SunT", 2}, {"SunAv", 4}});
    cumRow("CallStat", 3, 2, {{"HolAv", 4.5}});
    cumRow("CallStat", 1, 3, {{"SunT", 9}});  // inactive person
    cumRow("CallStat", 2, 1, {{"SunT", 9}});  // inactive call type
    cumRow("CallStat", 1, 1, {{"SunT", 7}});  // a later duplicate: the first row stands
    StatisticsArray& a = ds.dCumStatsActive;
    ASSERT_TRUE(LoadActiveCumulativeStats(db, a, activePeople, activeTypes, noGroups));

    EXPECT_EQ(a.lo(1), 0);
    EXPECT_EQ(a.hi(0), 2);
    EXPECT_EQ(a.hi(1), 2);
    EXPECT_EQ(a(1, 0, 0, 0), 2);
    EXPECT_EQ(a(2, 0, 0, 0), 1);
    EXPECT_EQ(a(0, 2, 0, 0), 3);
    EXPECT_EQ(a(2, 1, 1, kTaken), 2);
    EXPECT_EQ(a(2, 1, 1, kEligible), 4);
    EXPECT_EQ(a(1, 2, 8, kEligible), 4.5);
    double sum = 0;
    for (double v : a.raw()) sum += v;
    EXPECT_EQ(sum, 2 + 1 + 1 + 3 + 2 + 4 + 4.5);  // identifiers and the two rows, nothing else
}

TEST_F(StatisticsTest, GroupSectionExistsOnlyWithGroupsAndSkipsUnknownGroups) {
    cumRow("GroupCallStat", 1, 2, {{"SunAv", 3}});
    cumRow("GroupCallStat", 0, 2, {{"SatT", 1}});
    cumRow("GroupCallStat", 3, 2, {{"SatT", 5}});  // above nGroupCount
    cumRow("GroupCallStat", 1, 3, {{"SatT", 5}});  // inactive person
    StatisticsArray a;
    ASSERT_TRUE(LoadActiveCumulativeStats(db, a, activePeople, activeTypes, twoGroups));
    EXPECT_EQ(a.lo(1), -2);
    EXPECT_EQ(a(0, -2, 0, 0), 2);
    EXPECT_EQ(a(0, -1, 0, 0), 1);
    EXPECT_EQ(a(1, -1, 1, kEligible), 3);
    EXPECT_EQ(a(1, 0, 7, kTaken), 1);
    EXPECT_EQ(a(1, -2, 7, kTaken), 0);

    ASSERT_TRUE(LoadActiveCumulativeStats(db, a, activePeople, activeTypes, noGroups));
    EXPECT_EQ(a.lo(1), 0);
    EXPECT_EQ(a(1, 0, 7, kTaken), 0);
}

TEST_F(StatisticsTest, AllPeopleLoadIndexesByNameAndCtidAndSkipsUnknownRows) {
    cumRow("CallStat", 2, 3, {{"MonT", 1.5}});
    cumRow("CallStat", 1, 99, {{"MonT", 1}});  // no such person
    cumRow("CallStat", 42, 1, {{"MonT", 1}});  // no such call type
    cumRow("GroupCallStat", 2, 1, {{"TueAv", 8}});
    cumRow("GroupCallStat", -1, 1, {{"TueAv", 8}});
    StatisticsArray& a = ds.dCumStatsAll;
    ASSERT_TRUE(LoadAllCumulativeStats(db, a, allPeople, 3, twoGroups));
    EXPECT_EQ(a.hi(0), 3);
    EXPECT_EQ(a.hi(1), 3);
    EXPECT_EQ(a(2, 0, 0, 0), 3);  // Bob, position 2 by name
    EXPECT_EQ(a(0, 3, 0, 0), 3);
    EXPECT_EQ(a(2, 2, 2, kTaken), 1.5);
    EXPECT_EQ(a(3, -2, 3, kEligible), 8);
}

TEST_F(StatisticsTest, MonthLoadsTakeTheRowsTheirFlagAsksFor) {
    monthRow("MonthStat", 1, 1, 2009, 3, {{"WedT", 1}}, 1);
    monthRow("MonthStat", 3, 1, 2009, 3, {{"WedT", 2}}, 2);
    monthRow("MonthStat", 3, 2, 2009, 3, {{"WedT", 4}}, 0);
    monthRow("MonthStat", 1, 3, 2009, 3, {{"WedT", 8}}, 1);  // inactive person
    monthRow("MonthStat", 1, 1, 2009, 4, {{"WedT", 16}}, 1);
    monthRow("GroupMonthStat", 1, 1, 2009, 3, {{"ThuT", 1}}, 2);

    StatisticsArray a;
    ASSERT_TRUE(LoadAllMonthStats(db, a, allPeople, 3, twoGroups, 2009, 3, 0));
    EXPECT_EQ(a(3, 1, 4, kTaken), 1);
    EXPECT_EQ(a(3, 3, 4, kTaken), 0);
    EXPECT_EQ(a(2, 1, 4, kTaken), 8);
    EXPECT_EQ(a(3, -1, 5, kTaken), 0);

    ASSERT_TRUE(LoadAllMonthStats(db, a, allPeople, 3, twoGroups, 2009, 3, -1));
    EXPECT_EQ(a(3, 3, 4, kTaken), 2);
    EXPECT_EQ(a(1, 3, 4, kTaken), 0);  // superseded
    EXPECT_EQ(a(3, -1, 5, kTaken), 1);

    ASSERT_TRUE(LoadActiveMonthStats(db, a, activePeople, activeTypes, noGroups, 2009, 3));
    EXPECT_EQ(a.hi(0), 2);
    EXPECT_EQ(a(2, 1, 4, kTaken), 1);
    EXPECT_EQ(a(2, 2, 4, kTaken), 0);  // Old Era
}

TEST_F(StatisticsTest, MergeIntoAnEmptyTableAddsEveryActivePair) {
    StatisticsArray a;
    CreateStatisticsArray(a, activePeople, activeTypes, twoGroups);
    a(2, 2, 3, kTaken) = 5;      // Carl, call type 3, Tuesdays
    a(1, -1, 8, kEligible) = 2;  // Anna, group 1, holidays
    ASSERT_TRUE(SaveActiveCumulativeStats(db, a, twoGroups));
    EXPECT_EQ(count("SELECT count(*) FROM CallStat WHERE DataValid = 1"), 4);
    EXPECT_EQ(real("SELECT TueT FROM CallStat WHERE PersonID = 1 AND CTID = 3"), 5);
    EXPECT_EQ(count("SELECT count(*) FROM GroupCallStat WHERE DataValid = 1"), 6);
    EXPECT_EQ(real("SELECT HolAv FROM GroupCallStat WHERE PersonID = 2 AND GroupID = 1"), 2);
}

TEST_F(StatisticsTest, MergeEditsInPlaceAddsNewPeopleAndKeepsOneRowPerPair) {
    cumRow("CallStat", 1, 3, {{"SunT", 9}});  // inactive person: untouched
    cumRow("CallStat", 1, 1, {{"SunT", 1}});
    cumRow("CallStat", 1, 1, {{"SunT", 2}});  // duplicate of the pair
    cumRow("CallStat", 2, 1, {{"SunT", 6}});  // inactive type: untouched
    person(7, "Dora");
    const IdList people = IdList::of({2, 1, 7});
    StatisticsArray a;
    CreateStatisticsArray(a, people, activeTypes, noGroups);
    a(2, 1, 1, kTaken) = 3;
    a(3, 2, 1, kTaken) = 4;
    ASSERT_TRUE(SaveActiveCumulativeStats(db, a, noGroups));

    EXPECT_EQ(count("SELECT count(*) FROM CallStat WHERE PersonID = 1 AND CTID = 1"), 1);
    EXPECT_EQ(count("SELECT rowid FROM CallStat WHERE PersonID = 1 AND CTID = 1"), 2);  // the first row, edited
    EXPECT_EQ(real("SELECT SunT FROM CallStat WHERE PersonID = 1 AND CTID = 1"), 3);
    EXPECT_EQ(real("SELECT SunT FROM CallStat WHERE PersonID = 7 AND CTID = 3"), 4);
    EXPECT_EQ(real("SELECT SunT FROM CallStat WHERE PersonID = 3"), 9);
    EXPECT_EQ(real("SELECT SunT FROM CallStat WHERE PersonID = 1 AND CTID = 2"), 6);
    EXPECT_EQ(count("SELECT count(*) FROM GroupCallStat"), 0);

    // The writer and the loader now agree on the one row.
    ASSERT_TRUE(LoadActiveCumulativeStats(db, a, people, activeTypes, noGroups));
    EXPECT_EQ(a(2, 1, 1, kTaken), 3);
}

TEST_F(StatisticsTest, GroupMergeKeepsOneRowPerPersonAndGroup) {
    cumRow("GroupCallStat", 1, 2, {{"SunT", 1}});
    cumRow("GroupCallStat", 1, 2, {{"SunT", 2}});  // duplicate of the pair
    StatisticsArray a;
    CreateStatisticsArray(a, activePeople, activeTypes, twoGroups);
    a(1, -1, 1, kTaken) = 3;
    ASSERT_TRUE(SaveActiveCumulativeStats(db, a, twoGroups));
    EXPECT_EQ(count("SELECT count(*) FROM GroupCallStat WHERE PersonID = 2 AND GroupID = 1"), 1);
    EXPECT_EQ(real("SELECT SunT FROM GroupCallStat WHERE PersonID = 2 AND GroupID = 1"), 3);
    ASSERT_TRUE(LoadActiveCumulativeStats(db, a, activePeople, activeTypes, twoGroups));
    EXPECT_EQ(a(1, -1, 1, kTaken), 3);
}

TEST_F(StatisticsTest, AllPeopleWriterStoresEveryPairZerosIncluded) {
    StatisticsArray a;
    CreateStatisticsArray(a, allPeople, IdentityList(3), noGroups);
    a(2, 3, 6, kEligible) = 0.25;
    ASSERT_TRUE(SaveAllCumulativeStats(db, a, noGroups));
    EXPECT_EQ(count("SELECT count(*) FROM CallStat WHERE DataValid = 1"), 9);
    EXPECT_EQ(real("SELECT FriAv FROM CallStat WHERE PersonID = 3 AND CTID = 3"), 0.25);
    ASSERT_TRUE(SaveAllCumulativeStats(db, a, noGroups));
    EXPECT_EQ(count("SELECT count(*) FROM CallStat"), 9);
}

TEST_F(StatisticsTest, MonthWritersRetireTheMonthAndAddAFreshSet) {
    monthRow("MonthStat", 1, 1, 2009, 3, {{"SunT", 1}}, 2);
    monthRow("GroupMonthStat", 1, 1, 2009, 3, {{"SunT", 1}}, 1);
    monthRow("MonthStat", 1, 1, 2009, 4, {{"SunT", 1}}, 1);
    StatisticsArray a;
    CreateStatisticsArray(a, activePeople, activeTypes, twoGroups);
    a(1, -1, 1, kEligible) = 0.006;  // rounds to a hundredth: a row
    a(2, -2, 1, kEligible) = 0.004;  // rounds to zero: no row
    a(2, 0, 1, kTaken) = 0.5;        // half to even: zero, no row
    a(2, -1, 1, kTaken) = 1;

    ASSERT_TRUE(SaveActiveMonthStats(db, a, twoGroups, 2009, 3, 0, clock));
    ASSERT_TRUE(SaveActiveMonthStats(db, a, twoGroups, 2009, 3, -1, clock));
    EXPECT_EQ(count("SELECT count(*) FROM MonthStat WHERE Year = 2009 AND Month = 3 AND DataValid = 2"), 4);
    EXPECT_EQ(count("SELECT count(*) FROM MonthStat WHERE Year = 2009 AND Month = 3 AND DataValid = 0"), 5);
    EXPECT_EQ(count("SELECT count(*) FROM MonthStat WHERE Month = 4 AND DataValid = 1"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM GroupMonthStat WHERE DataValid = 2"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM GroupMonthStat WHERE DataValid = 2 AND"
                    " ((PersonID = 2 AND GroupID = 1) OR (PersonID = 1 AND GroupID = 1))"),
              2);
    EXPECT_EQ(count("SELECT count(*) FROM GroupMonthStat WHERE DataValid = 0"), 3);
    EXPECT_EQ(count("SELECT count(*) FROM MonthStat WHERE EntryDate = '2009-03-15 10:30:00'"), 8);

    // Without groups in use the group rows stay as they are.
    ASSERT_TRUE(SaveActiveMonthStats(db, a, noGroups, 2009, 3, 0, clock));
    EXPECT_EQ(count("SELECT count(*) FROM GroupMonthStat WHERE DataValid = 2"), 2);
}

TEST_F(StatisticsTest, WritersRefuseAnArraySizedWithoutTheGroupsInUse) {
    StatisticsArray a;
    CreateStatisticsArray(a, activePeople, activeTypes, noGroups);
    EXPECT_FALSE(SaveActiveCumulativeStats(db, a, twoGroups));
    EXPECT_EQ(count("SELECT count(*) FROM CallStat"), 0);
}

}  // namespace
}  // namespace veltrano
