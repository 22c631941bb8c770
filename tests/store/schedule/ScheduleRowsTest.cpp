/*
 * Checks the month schedule rows in the Call table. SaveMonthSchedule retires a month's current
 * rows to DataValid 0 and appends the new list, and the save fails as a whole on a bad row.
 * Further lookups find the next month to schedule, the first and last scheduled dates, and the
 * last scheduled month. The fixture clock reads 2009-03-15 10:30:00; it becomes the EntryDate of
 * saved rows and is "today" for the lookups. In the era filter of these lookups, 0 counts only
 * DataValid 1, -1 also counts Old Era rows (2), and 5 also counts superseded rows.
 */
#include <gtest/gtest.h>

#include "store/DataStore.h"
#include "store/schedule/ScheduleRows.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

using namespace test;

class ScheduleRowsTest : public test::StoreTest {
protected:
    // Builds a list from {day, call type, person, holiday} rows, the order the saved Call columns
    // show.
    NewAssignmentList list(std::initializer_list<std::array<int, 4>> rows) {
        NewAssignmentList l;
        for (const auto& r : rows) l.add(r[0], r[1], r[2], r[3]);
        return l;
    }
    std::int64_t rows(const std::string& where) { return Count(db, "SELECT count(*) FROM Call WHERE " + where); }
};

// The second save of March retires both rows of the first (DataValid 0) and writes its own two as
// current. February 28 and April 1 keep DataValid 1.
TEST_F(ScheduleRowsTest, SavingAMonthAgainSupersedesTheFirstSetAndLeavesNeighboursAlone) {
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 2, 28}, .ctid = 1, .personId = 1}));
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 4, 1}, .ctid = 1, .personId = 1}));
    ASSERT_TRUE(SaveMonthSchedule(db, 2009, 3, list({{1, 1, 1, 0}, {2, 1, 2, 0}}), 0, clock));
    ASSERT_TRUE(SaveMonthSchedule(db, 2009, 3, list({{1, 1, 2, 0}, {31, 2, 1, 1}}), 0, clock));

    EXPECT_EQ(rows("CallDate LIKE '2009-03-%' AND DataValid = 0"), 2);
    EXPECT_EQ(rows("CallDate LIKE '2009-03-%' AND DataValid = 1"), 2);
    EXPECT_EQ(rows("CallDate = '2009-03-31' AND DataValid = 1 AND CTID = 2 AND PersonID = 1 AND Holiday = 1"
                   " AND EntryDate = '2009-03-15 10:30:00'"),
              1);
    EXPECT_EQ(rows("CallDate IN ('2009-02-28', '2009-04-01') AND DataValid = 1"), 2);
}

TEST_F(ScheduleRowsTest, AnOldEraMonthIsRewrittenAsOldEraAndAnEmptyListOnlyRetires) {
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 2, 28}, .ctid = 1, .personId = 1, .dataValid = 2}));
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 5}, .ctid = 1, .personId = 1, .dataValid = 2}));
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 6}, .ctid = 1, .personId = 1}));
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 4, 1}, .ctid = 1, .personId = 1}));
    // With -1, both of the month's rows, Old Era March 5 and current March 6, are retired and the
    // new row is written with DataValid 2. The neighbouring months are untouched.
    ASSERT_TRUE(SaveMonthSchedule(db, 2009, 3, list({{7, 1, 3, 0}}), -1, clock));
    EXPECT_EQ(rows("DataValid = 0"), 2);
    EXPECT_EQ(rows("DataValid = 2 AND CallDate = '2009-03-07' AND PersonID = 3"), 1);

    // An empty list with 0 retires the Old Era row just written and adds nothing.
    ASSERT_TRUE(SaveMonthSchedule(db, 2009, 3, NewAssignmentList{}, 0, clock));
    EXPECT_EQ(rows("CallDate LIKE '2009-03-%' AND DataValid >= 1"), 0);
    EXPECT_EQ(rows("(CallDate = '2009-02-28' AND DataValid = 2) OR (CallDate = '2009-04-01' AND DataValid = 1)"), 2);
}

TEST_F(ScheduleRowsTest, ADayOutsideTheMonthFailsTheWholeSave) {
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 5}, .ctid = 1, .personId = 1}));
    // February 2009 has 28 days, so day 29 fails the save and leaves the stored March row as the
    // only row.
    auto s = SaveMonthSchedule(db, 2009, 2, list({{1, 1, 1, 0}, {29, 1, 1, 0}}), 0, clock);
    EXPECT_FALSE(s);
    EXPECT_EQ(rows("1"), 1);
}

// Each case gives the date the clock is set to, the Call rows with their DataValid, and the
// expected work month and result.
struct NextMonthCase {
    const char* name;
    Ymd today;
    std::vector<std::pair<Ymd, int>> stored;  // CallDate and DataValid
    int year, month;
    bool result;
};

void PrintTo(const NextMonthCase& c, std::ostream* os) {
    *os << c.name;
}

class FindNextScheduleMonthTest : public ScheduleRowsTest, public ::testing::WithParamInterface<NextMonthCase> {};

TEST_P(FindNextScheduleMonthTest, OffersTheFirstMonthWithoutCurrentRows) {
    const auto& c = GetParam();
    clock.set(DateTime{c.today, 9, 0, 0});
    for (const auto& [date, valid] : c.stored)
        ASSERT_TRUE(InsertCall(db, {.date = date, .ctid = 1, .personId = 1, .dataValid = valid}));
    // The lookup also records today's year and month in ds.
    auto r = FindNextScheduleMonth(ds, clock);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, c.result);
    EXPECT_EQ(ds.nWorkYear, c.year);
    EXPECT_EQ(ds.nWorkMonth, c.month);
    EXPECT_EQ(ds.nTodayYear, c.today.year);
    EXPECT_EQ(ds.nTodayMonth, c.today.month);
}

// Read from the cases: the search starts at the next month, or at the current month on its first
// day, and December rolls into January. With no current row (DataValid 1 or 2) from there on, it
// offers that start month and returns false. Otherwise it returns true and offers the first month
// without a current row, counting from the earliest such row: April and May lead to June, and June
// alone leads to July.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindNextScheduleMonthTest,
    ::testing::Values(
        NextMonthCase{"EmptyDatabase", {2009, 3, 15}, {}, 2009, 4, false},
        NextMonthCase{"FirstOfTheMonth", {2009, 3, 1}, {}, 2009, 3, false},
        NextMonthCase{"DecemberRollsOver", {2009, 12, 2}, {}, 2010, 1, false},
        NextMonthCase{
            "GapInJune", {2009, 3, 15}, {{{2009, 4, 3}, 1}, {{2009, 5, 9}, 2}, {{2009, 7, 1}, 1}}, 2009, 6, true},
        NextMonthCase{"EarliestJune", {2009, 3, 15}, {{{2009, 6, 3}, 1}}, 2009, 7, true},
        NextMonthCase{"EarliestJuneThenJuly", {2009, 3, 15}, {{{2009, 6, 3}, 1}, {{2009, 7, 31}, 1}}, 2009, 8, true},
        NextMonthCase{"SupersededRowsDoNotCount", {2009, 3, 15}, {{{2009, 4, 3}, 0}}, 2009, 4, false},
        NextMonthCase{"OnlyEarlierMonths", {2009, 3, 15}, {{{2009, 1, 3}, 1}}, 2009, 4, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScheduleRowsTest, LookupsFollowTheirFilters) {
    // Empty table: today everywhere.
    EXPECT_EQ(*GetFirstScheduleYear(db, 0, clock), 2009);
    EXPECT_EQ(*GetFirstScheduleMonth(db, -1, clock), 3);
    EXPECT_EQ(*GetScheduleDateBound(db, "F", 0, clock), (Ymd{2009, 3, 15}));
    EXPECT_FALSE(*HasSavedSchedule(db, -1));

    ASSERT_TRUE(InsertCall(db, {.date = {2008, 11, 2}, .ctid = 1, .personId = 1, .dataValid = 0}));
    ASSERT_TRUE(InsertCall(db, {.date = {2008, 12, 5}, .ctid = 1, .personId = 1, .dataValid = 2}));
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 1, 7}, .ctid = 1, .personId = 1}));
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 2, 9}, .ctid = 1, .personId = 1, .dataValid = 2}));

    // The rows are November 2008 superseded, December 2008 Old Era, January 2009 current and
    // February 2009 Old Era. Filter 0 sees only January. Filter -1 adds both Old Era rows, so the
    // span runs from December to February 9. Filter 5 also takes the superseded November row.
    struct Case {
        int filter;
        int year, month;
        Ymd last;
    };
    for (const auto& c : {
             Case{0, 2009, 1, {2009, 1, 7}},
             Case{-1, 2008, 12, {2009, 2, 9}},
             Case{5, 2008, 11, {2009, 2, 9}},
         }) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(*GetFirstScheduleYear(db, c.filter, clock), c.year);
        EXPECT_EQ(*GetFirstScheduleMonth(db, c.filter, clock), c.month);
        EXPECT_EQ(*GetScheduleDateBound(db, "L", c.filter, clock), c.last);
    }
    // Lowercase "f" gives today's date, not a stored bound.
    EXPECT_EQ(*GetScheduleDateBound(db, "f", -1, clock), (Ymd{2009, 3, 15}));
    EXPECT_TRUE(*HasSavedSchedule(db, -1));
    EXPECT_TRUE(*HasSavedSchedule(db, 7));  // any other value counts only DataValid 1

    // Rows only before today: today's month.
    ASSERT_TRUE(SetMonthToLastSchedule(ds, -1, clock));
    EXPECT_EQ(ds.nWorkYear * 100 + ds.nWorkMonth, 200903);
    // An Old Era row in August counts only under -1, so filter 0 stays on March.
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 8, 1}, .ctid = 1, .personId = 1, .dataValid = 2}));
    ASSERT_TRUE(SetMonthToLastSchedule(ds, 0, clock));
    EXPECT_EQ(ds.nWorkYear * 100 + ds.nWorkMonth, 200903);
    ASSERT_TRUE(SetMonthToLastSchedule(ds, -1, clock));
    EXPECT_EQ(ds.nWorkYear * 100 + ds.nWorkMonth, 200908);
}

}  // namespace
}  // namespace veltrano
