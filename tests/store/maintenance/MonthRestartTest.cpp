#include <gtest/gtest.h>

#include "support/ScheduleStatsFixture.h"
#include "store/DataStore.h"
#include "store/maintenance/MonthRestart.h"

namespace veltrano {
namespace {

class MonthRestartTest : public test::ScheduleStatsTest {
protected:
    void SetUp() override {
        person(1, "Ann");
        callType(1);
    }
    AllStatsLists lists(GroupSettings g = {}) { return {IdList::of({1}), 1, g}; }
    // One counted month: a Call row on its 2nd and a MonthStat row with SunT = its number.
    void month(int m, int valid = 1) {
        call({2009, m, 2}, 1, 1, valid);
        monthRow("MonthStat", 1, 1, 2009, m, {{"SunT", static_cast<double>(m)}}, valid);
        monthRow("GroupMonthStat", 0, 1, 2009, m, {{"SunT", static_cast<double>(m)}}, valid);
    }
    double cumulativeSunT() { return real("SELECT SunT FROM CallStat WHERE PersonID = 1 AND CTID = 1"); }
    std::int64_t rows(const std::string& table, const std::string& where) {
        return count("SELECT count(*) FROM " + table + " WHERE " + where);
    }
};

TEST_F(MonthRestartTest, DeletingAMonthSubtractsOnlyItsCountedRowsAndDeletesEveryVersion) {
    month(2);
    month(3);
    monthRow("MonthStat", 1, 1, 2009, 3, {{"SunT", 100}}, 0);
    monthRow("MonthStat", 1, 1, 2009, 3, {{"SunT", 1000}}, 2);
    call({2009, 3, 9}, 1, 1, 0);
    monthRow("MonthStat", 42, 1, 2009, 3, {{"SunT", 1}});  // no such call type
    monthRow("MonthStat", 1, 99, 2009, 3, {{"SunT", 1}});  // no such person
    cumRow("CallStat", 1, 1, {{"SunT", 5}});

    auto r = DeleteScheduleMonth(ds, lists(), 2009, 3);
    ASSERT_TRUE(r);
    EXPECT_TRUE(*r);
    EXPECT_EQ(cumulativeSunT(), 2);
    EXPECT_EQ(rows("MonthStat", "Month = 3"), 0);
    EXPECT_EQ(rows("GroupMonthStat", "Month = 3"), 0);  // gone although groups are not in use
    EXPECT_EQ(rows("Call", "CallDate LIKE '2009-03-%'"), 0);
    EXPECT_EQ(rows("Call", "CallDate LIKE '2009-02-%'"), 1);
    EXPECT_EQ(rows("MonthStat", "Month = 2"), 1);

    call({2009, 4, 1}, 1, 1);
    monthRow("GroupMonthStat", 0, 1, 2009, 4, {{"SunT", 1}});
    r = DeleteScheduleMonth(ds, lists(), 2009, 4);
    ASSERT_TRUE(r);
    EXPECT_FALSE(*r);
    EXPECT_EQ(rows("Call", "CallDate LIKE '2009-04-%'"), 0);
    EXPECT_EQ(rows("GroupMonthStat", "Month = 4"), 0);  // gone although MonthStat had no row
    EXPECT_EQ(cumulativeSunT(), 2);
}

TEST_F(MonthRestartTest, DeletingWithGroupsTakesTheGroupRowsOutOfTheCumulativeOnes) {
    month(3);
    cumRow("GroupCallStat", 0, 1, {{"SunT", 7}});
    ASSERT_TRUE(DeleteScheduleMonth(ds, lists({1, 0}), 2009, 3));
    EXPECT_EQ(real("SELECT SunT FROM GroupCallStat WHERE PersonID = 1 AND GroupID = 0"), 4);
}

TEST_F(MonthRestartTest, RestartStatisticsFromJuneThenFromMarch) {
    for (int m = 1; m <= 8; ++m) month(m);
    ASSERT_TRUE(RestartFromMonth(ds, lists(), kRestartKeep, 0, 2009, 6));
    EXPECT_EQ(rows("MonthStat", "DataValid = 2"), 5);
    EXPECT_EQ(rows("GroupMonthStat", "DataValid = 2"), 5);
    EXPECT_EQ(rows("Call", "DataValid = 2 AND CallDate < '2009-06-01'"), 5);
    EXPECT_EQ(cumulativeSunT(), 6 + 7 + 8);

    ASSERT_TRUE(RestartFromMonth(ds, lists(), kRestartKeep, 0, 2009, 3));
    EXPECT_EQ(rows("MonthStat", "DataValid = 2"), 2);
    EXPECT_EQ(rows("Call", "DataValid = 1"), 6);
    EXPECT_EQ(cumulativeSunT(), 3 + 4 + 5 + 6 + 7 + 8);

    ASSERT_TRUE(RestartFromMonth(ds, lists(), kRestartKeep, 0, 2008, 1));  // before every month
    EXPECT_EQ(rows("MonthStat", "DataValid = 1"), 8);
}

TEST_F(MonthRestartTest, RestartSchedulingDeletesEarlierRowsAndPurgesRequestsOnlyWhenAsked) {
    for (int m = 1; m <= 4; ++m) month(m);
    month(5, 2);
    monthRow("MonthStat", 1, 1, 2009, 1, {{"SunT", 50}}, 0);
    for (const char* day : {"2009-02-27", "2009-03-01", "2009-03-02"})
        exec(std::string("INSERT INTO ReqAssnTbl (DateRA, PersonID, ReqAssn, DateTimeRec) VALUES ('") + day +
             "', 1, '   1        ', '2009-01-01 00:00:00')");

    ASSERT_TRUE(RestartFromMonth(ds, lists(), kRestartDelete, 0, 2009, 3));
    EXPECT_EQ(rows("MonthStat", "Month < 3"), 0);
    EXPECT_EQ(rows("Call", "CallDate < '2009-03-01'"), 0);
    EXPECT_EQ(rows("ReqAssnTbl", "1"), 3);
    EXPECT_EQ(rows("MonthStat", "Month = 5 AND DataValid = 2"), 1);  // not brought back
    EXPECT_EQ(cumulativeSunT(), 3 + 4);

    ASSERT_TRUE(RestartFromMonth(ds, lists(), kRestartDelete, -1, 2009, 3));
    EXPECT_EQ(rows("ReqAssnTbl", "1"), 2);
    EXPECT_EQ(rows("ReqAssnTbl", "DateRA < '2009-03-01'"), 0);

    // The purge follows its flag in the statistics restart too.
    ASSERT_TRUE(RestartFromMonth(ds, lists(), kRestartKeep, -1, 2009, 3));
    EXPECT_EQ(rows("ReqAssnTbl", "1"), 2);
    ASSERT_TRUE(RestartFromMonth(ds, lists(), kRestartKeep, -1, 2009, 4));
    EXPECT_EQ(rows("ReqAssnTbl", "1"), 0);
}

}  // namespace
}  // namespace veltrano
