/*
 * Tests deleting one scheduled month and restarting statistics from a month, against a store that
 * holds person 1 and call type 1. The fixture's month() writes a Call, a MonthStat row and a
 * GroupMonthStat row for one 2009 month, each with SunT equal to the month number, so cumulative
 * CallStat sums can be checked by plain arithmetic. DeleteScheduleMonth is expected to remove
 * every row of the month but subtract only its DataValid 1 MonthStat row from the totals.
 * RestartFromMonth is expected to mark or delete earlier months, rebuild the totals from the rest,
 * and purge older requests only when its flag is -1.
 */
#include <gtest/gtest.h>

#include "store/DataStore.h"
#include "store/maintenance/MonthRestart.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

using namespace test;

class MonthRestartTest : public test::StoreTest {
protected:
    // Person 1 and call type 1 are the only ones that exist, so rows naming key 42 or person 99
    // refer to nothing.
    void SetUp() override {
        ASSERT_TRUE(InsertPerson(db, {.id = 1, .name = "Ann"}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 1}));
    }
    // Default GroupSettings leaves groups out of use, as the first test's comments rely on; the
    // group test passes {1, 0} instead.
    AllStatsLists lists(GroupSettings g = {}) { return {IdList::of({1}), 1, g}; }
    // One counted month: a Call row on its 2nd and a MonthStat row with SunT = its number.
    ::testing::AssertionResult month(int m, int valid = 1) {
        // One SunT value is shared by both stat tables, so a month's person row and group row
        // carry the same number.
        const std::vector<StatValue> sunT = {{"SunT", static_cast<double>(m)}};
        // Each failed insert is returned at once, so ASSERT_TRUE(month(m)) reports the row that
        // failed.
        if (auto r = InsertCall(db, {.date = {2009, m, 2}, .ctid = 1, .personId = 1, .dataValid = valid}); !r) return r;
        if (auto r = InsertStatRow(db, {.table = "MonthStat",
                                        .key = 1,
                                        .personId = 1,
                                        .year = 2009,
                                        .month = m,
                                        .values = sunT,
                                        .dataValid = valid});
            !r)
            return r;
        return InsertStatRow(db, {.table = "GroupMonthStat",
                                  .key = 0,
                                  .personId = 1,
                                  .year = 2009,
                                  .month = m,
                                  .values = sunT,
                                  .dataValid = valid});
    }
    // Reads the running total that deletion and restart adjust; for example, with only months 6, 7
    // and 8 counted it is 21.
    double cumulativeSunT() { return Real(db, "SELECT SunT FROM CallStat WHERE PersonID = 1 AND CTID = 1"); }
    std::int64_t rows(const std::string& table, const std::string& where) {
        return Count(db, "SELECT count(*) FROM " + table + " WHERE " + where);
    }
};

TEST_F(MonthRestartTest, DeletingAMonthSubtractsOnlyItsCountedRowsAndDeletesEveryVersion) {
    ASSERT_TRUE(month(2));
    ASSERT_TRUE(month(3));
    // Uncounted month-3 rows carry large SunT values, so subtracting either of them would show in
    // the total.
    ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat",
                                   .key = 1,
                                   .personId = 1,
                                   .year = 2009,
                                   .month = 3,
                                   .values = {{"SunT", 100}},
                                   .dataValid = 0}));
    ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat",
                                   .key = 1,
                                   .personId = 1,
                                   .year = 2009,
                                   .month = 3,
                                   .values = {{"SunT", 1000}},
                                   .dataValid = 2}));
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 9}, .ctid = 1, .personId = 1, .dataValid = 0}));
    // no such call type
    ASSERT_TRUE(InsertStatRow(
        db, {.table = "MonthStat", .key = 42, .personId = 1, .year = 2009, .month = 3, .values = {{"SunT", 1}}}));
    // no such person
    ASSERT_TRUE(InsertStatRow(
        db, {.table = "MonthStat", .key = 1, .personId = 99, .year = 2009, .month = 3, .values = {{"SunT", 1}}}));
    // The total starts at 5; taking out only the counted month-3 row (SunT 3) leaves 2, and
    // subtracting any other month-3 row would give a different number.
    ASSERT_TRUE(InsertStatRow(db, {.table = "CallStat", .key = 1, .personId = 1, .values = {{"SunT", 5}}}));

    auto r = DeleteScheduleMonth(ds, lists(), 2009, 3);
    ASSERT_TRUE(r);
    EXPECT_TRUE(*r);
    EXPECT_EQ(cumulativeSunT(), 2);
    EXPECT_EQ(rows("MonthStat", "Month = 3"), 0);
    EXPECT_EQ(rows("GroupMonthStat", "Month = 3"), 0);  // gone although groups are not in use
    EXPECT_EQ(rows("Call", "CallDate LIKE '2009-03-%'"), 0);
    EXPECT_EQ(rows("Call", "CallDate LIKE '2009-02-%'"), 1);
    EXPECT_EQ(rows("MonthStat", "Month = 2"), 1);

    ASSERT_TRUE(InsertCall(db, {.date = {2009, 4, 1}, .ctid = 1, .personId = 1}));
    ASSERT_TRUE(InsertStatRow(
        db, {.table = "GroupMonthStat", .key = 0, .personId = 1, .year = 2009, .month = 4, .values = {{"SunT", 1}}}));
    // April has a Call and a group row but no MonthStat row.
    r = DeleteScheduleMonth(ds, lists(), 2009, 4);
    ASSERT_TRUE(r);
    // The answer is false here, unlike the March call, yet April's calls and group rows are still
    // deleted.
    EXPECT_FALSE(*r);
    EXPECT_EQ(rows("Call", "CallDate LIKE '2009-04-%'"), 0);
    EXPECT_EQ(rows("GroupMonthStat", "Month = 4"), 0);  // gone although MonthStat had no row
    EXPECT_EQ(cumulativeSunT(), 2);
}

TEST_F(MonthRestartTest, DeletingWithGroupsTakesTheGroupRowsOutOfTheCumulativeOnes) {
    ASSERT_TRUE(month(3));
    ASSERT_TRUE(InsertStatRow(db, {.table = "GroupCallStat", .key = 0, .personId = 1, .values = {{"SunT", 7}}}));
    // With groups given, GroupCallStat's 7 loses month 3's group SunT of 3, giving 4.
    ASSERT_TRUE(DeleteScheduleMonth(ds, lists({1, 0}), 2009, 3));
    EXPECT_EQ(Real(db, "SELECT SunT FROM GroupCallStat WHERE PersonID = 1 AND GroupID = 0"), 4);
}

TEST_F(MonthRestartTest, RestartStatisticsFromJuneThenFromMarch) {
    for (int m = 1; m <= 8; ++m) ASSERT_TRUE(month(m));
    // Keep mode from June marks months 1 to 5 as DataValid 2 in both stat tables and in Call, and
    // rebuilds the total from June to August only.
    ASSERT_TRUE(RestartFromMonth(ds, lists(), kRestartKeep, 0, 2009, 6));
    EXPECT_EQ(rows("MonthStat", "DataValid = 2"), 5);
    EXPECT_EQ(rows("GroupMonthStat", "DataValid = 2"), 5);
    EXPECT_EQ(rows("Call", "DataValid = 2 AND CallDate < '2009-06-01'"), 5);
    EXPECT_EQ(cumulativeSunT(), 6 + 7 + 8);

    // An earlier start brings months 3 to 5 back: only January and February stay marked, six calls
    // count again, and the total becomes 33.
    ASSERT_TRUE(RestartFromMonth(ds, lists(), kRestartKeep, 0, 2009, 3));
    EXPECT_EQ(rows("MonthStat", "DataValid = 2"), 2);
    EXPECT_EQ(rows("Call", "DataValid = 1"), 6);
    EXPECT_EQ(cumulativeSunT(), 3 + 4 + 5 + 6 + 7 + 8);

    // A start before every month restores all eight.
    ASSERT_TRUE(RestartFromMonth(ds, lists(), kRestartKeep, 0, 2008, 1));  // before every month
    EXPECT_EQ(rows("MonthStat", "DataValid = 1"), 8);
}

TEST_F(MonthRestartTest, RestartSchedulingDeletesEarlierRowsAndPurgesRequestsOnlyWhenAsked) {
    for (int m = 1; m <= 4; ++m) ASSERT_TRUE(month(m));
    // Month 5 starts as DataValid 2; the restart leaves it marked and keeps it out of the total.
    ASSERT_TRUE(month(5, 2));
    // An uncounted January row, which must be deleted too, since every MonthStat row before March
    // goes.
    ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat",
                                   .key = 1,
                                   .personId = 1,
                                   .year = 2009,
                                   .month = 1,
                                   .values = {{"SunT", 50}},
                                   .dataValid = 0}));
    // Requests fall on both sides of the March start date, so the purge's cut-off is visible.
    for (Ymd day : {Ymd{2009, 2, 27}, Ymd{2009, 3, 1}, Ymd{2009, 3, 2}})
        ASSERT_TRUE(
            InsertRequest(db, {.date = day, .personId = 1, .text = "   1        ", .saved = "2009-01-01 00:00:00"}));

    // Delete mode with flag 0 removes earlier months and calls but keeps all three requests; the
    // total is 3 + 4.
    ASSERT_TRUE(RestartFromMonth(ds, lists(), kRestartDelete, 0, 2009, 3));
    EXPECT_EQ(rows("MonthStat", "Month < 3"), 0);
    EXPECT_EQ(rows("Call", "CallDate < '2009-03-01'"), 0);
    EXPECT_EQ(rows("ReqAssnTbl", "1"), 3);
    EXPECT_EQ(rows("MonthStat", "Month = 5 AND DataValid = 2"), 1);  // not brought back
    EXPECT_EQ(cumulativeSunT(), 3 + 4);

    // Flag -1 purges requests dated before the start month, so only the February one goes.
    ASSERT_TRUE(RestartFromMonth(ds, lists(), kRestartDelete, -1, 2009, 3));
    EXPECT_EQ(rows("ReqAssnTbl", "1"), 2);
    EXPECT_EQ(rows("ReqAssnTbl", "DateRA < '2009-03-01'"), 0);

    // The purge follows its flag in the statistics restart too.
    ASSERT_TRUE(RestartFromMonth(ds, lists(), kRestartKeep, -1, 2009, 3));
    EXPECT_EQ(rows("ReqAssnTbl", "1"), 2);
    // From April, both March requests fall before the start and are purged.
    ASSERT_TRUE(RestartFromMonth(ds, lists(), kRestartKeep, -1, 2009, 4));
    EXPECT_EQ(rows("ReqAssnTbl", "1"), 0);
}

}  // namespace
}  // namespace veltrano
