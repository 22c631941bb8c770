#include <gtest/gtest.h>

#include "store/requests/EditAssignments.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

using namespace test;

// March 2009 is the working month: window day 1 is 1 February, 29 is 1 March, 60 is 1 April.
// Ann (1) and Ben (2) are the active people; call type 1 is a night call, 2 day work, 3 a
// subset night call and 4 an inactive night call.
class EditAssignmentsTest : public test::StoreTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(InsertPerson(db, {.id = 1, .name = "Ann"}));
        ASSERT_TRUE(InsertPerson(db, {.id = 2, .name = "Ben"}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 1}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 2, .night = 0}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 3, .subset = 1}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 4, .active = 0}));
        freshGrid();
    }
    // A window as the request log leaves it with no entries, and an empty added-call list.
    void freshGrid() {
        grid.redim({Bounds{0, 92}, Bounds{0, 2}}, "-1          ");
        grid(0, 1) = " 1";
        grid(0, 2) = " 2";
        list.redim({Bounds{0, 4}, Bounds{0, 0}}, 0);
    }
    std::string slot(long day, long p, std::size_t at) { return grid(day, p).substr(at, 4); }
    std::vector<int> entry(long k) { return {list(0, k), list(1, k), list(2, k), list(3, k), list(4, k)}; }

    Array2<std::string> grid;
    Array2<int> list;
    WindowMonth march{2009, 3, 1};
};

TEST_F(EditAssignmentsTest, AdjacentLoadWritesCodesOverSlotsAndListsSubsetCalls) {
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 2, 10}, .ctid = 1, .personId = 1}));
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 2, 10}, .ctid = 2, .personId = 1}));
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 5}, .ctid = 3, .personId = 2}));
    grid(61, 1).replace(4, 4, "1004");  // a request-log code the stored assignment replaces
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 4, 2}, .ctid = 1, .personId = 1, .dataValid = 2}));
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 4, 3}, .ctid = 1, .personId = 1, .dataValid = 0}));  // superseded
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 4, 4}, .ctid = 1, .personId = 9}));                  // nobody's column
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 4, 5}, .ctid = 77, .personId = 1}));                 // no such call type
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 5, 1}, .ctid = 1, .personId = 1}));  // outside the window

    ASSERT_TRUE(LoadAdjacentAssignments(db, 0, march, grid, list));
    EXPECT_EQ(grid(10, 1), "-1  10011002");
    EXPECT_EQ(slot(61, 1, 4), "1001");
    EXPECT_EQ(grid(62, 1), "-1          ");
    ASSERT_EQ(list(0, 0), 1);
    EXPECT_EQ(entry(1), (std::vector<int>{1, 2, 33, 3, 1}));

    // Mode 1 drops subset calls and leaves the list alone; without separate day and night
    // assignments the day-work type takes characters 5-8.
    const Array2<int> listBefore = list;
    freshGrid();
    list = listBefore;
    ASSERT_TRUE(LoadAdjacentAssignments(db, 1, WindowMonth{2009, 3, 0}, grid, list));
    EXPECT_EQ(grid(10, 1), "-1  1002    ");  // the later row wins the shared slot
    EXPECT_EQ(grid(33, 2), "-1          ");
    EXPECT_EQ(list(0, 0), 1);
}

TEST_F(EditAssignmentsTest, RescheduleKeepsTheLogsCodeAndAddsTheStoredOneAsAnAddedCall) {
    clock.set(DateTime{{2009, 3, 15}, 8, 0, 0});
    // neighbouring month: always loaded
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 2, 27}, .ctid = 1, .personId = 2}));
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 5}, .ctid = 1, .personId = 1}));
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 6}, .ctid = 2, .personId = 1}));  // the log's code, accepted
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 6}, .ctid = 1, .personId = 1}));
    grid(34, 1).replace(4, 4, "1002");
    // inactive type in the working month: skipped
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 7}, .ctid = 4, .personId = 1}));
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 8}, .ctid = 3, .personId = 2}));  // subset type takes a free slot
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 9}, .ctid = 1, .personId = 2}));
    grid(37, 2).replace(4, 4, "1001");  // the same code already there: nothing
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 15}, .ctid = 1, .personId = 1}));  // today: generated again

    ASSERT_TRUE(LoadRescheduleAssignments(db, 0, march, grid, list, clock));
    EXPECT_EQ(slot(27, 2, 4), "1001");
    EXPECT_EQ(slot(33, 1, 4), "1001");
    EXPECT_EQ(slot(34, 1, 4), "1002");
    EXPECT_EQ(slot(35, 1, 4), "    ");
    EXPECT_EQ(slot(36, 2, 4), "1003");
    EXPECT_EQ(slot(43, 1, 4), "    ");
    ASSERT_EQ(list(0, 0), 1);
    EXPECT_EQ(entry(1), (std::vector<int>{1, 1, 34, 1, 1}));
}

TEST_F(EditAssignmentsTest, ARescheduleTakesOutTheLogsEntriesThatThePastDaysDidNotKeep) {
    // Today is the 15th. The log fixed Ann on NIGHT on the 6th and Ben on the day work of the
    // 7th, but the accepted month placed Ben on the 6th and nobody on the 7th; the log's entries
    // of the 15th and of the month before are not the past of this month.
    clock.set(DateTime{{2009, 3, 15}, 8, 0, 0});
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 6}, .ctid = 1, .personId = 2}));
    grid(34, 1).replace(4, 4, "1001");
    grid(35, 2).replace(8, 4, "1002");
    grid(43, 1).replace(4, 4, "1001");
    grid(20, 2).replace(4, 4, "1001");

    ASSERT_TRUE(LoadRescheduleAssignments(db, 0, march, grid, list, clock));
    EXPECT_EQ(grid(34, 1), "-1          ");
    EXPECT_EQ(slot(34, 2, 4), "1001");
    EXPECT_EQ(grid(35, 2), "-1          ");
    EXPECT_EQ(slot(43, 1, 4), "1001");
    EXPECT_EQ(slot(20, 2, 4), "1001");
    EXPECT_EQ(list(0, 0), 0);

    // An edit loads the whole month over the log as it stands.
    freshGrid();
    grid(34, 1).replace(4, 4, "1001");
    ASSERT_TRUE(LoadRescheduleAssignments(db, 2, march, grid, list, clock));
    EXPECT_EQ(slot(34, 1, 4), "1001");
}

TEST_F(EditAssignmentsTest, TwoNightCallsOfOneDayInTheWorkingMonthKeepTheFirstAndAddTheSecond) {
    ASSERT_TRUE(InsertCallType(db, {.ctid = 5}));
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 10}, .ctid = 1, .personId = 1}));
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 10}, .ctid = 5, .personId = 1}));
    ASSERT_TRUE(LoadRescheduleAssignments(db, 2, march, grid, list, clock));
    EXPECT_EQ(grid(38, 1), "-1  1001    ");
    ASSERT_EQ(list(0, 0), 1);
    EXPECT_EQ(entry(1), (std::vector<int>{1, 1, 38, 5, 1}));
}

TEST_F(EditAssignmentsTest, TheRangeOfTheWorkingMonthFollowsTodayAndTheMode) {
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 1}, .ctid = 1, .personId = 1}));
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 14}, .ctid = 1, .personId = 1}));
    ASSERT_TRUE(InsertCall(db, {.date = {2009, 3, 31}, .ctid = 1, .personId = 1}));
    struct Case {
        Ymd today;
        int mode;
        bool first, fourteenth, last;
    };
    for (const auto& c : {
             Case{{2009, 3, 15}, 0, true, true, false},
             Case{{2009, 3, 1}, 0, false, false, false},
             Case{{2009, 2, 20}, 0, false, false, false},
             Case{{2009, 4, 20}, 0, true, true, true},
             Case{{2009, 3, 1}, 2, true, true, true},
         }) {
        SCOPED_TRACE(testing::Message() << c.today.month << "/" << c.today.day << " mode " << c.mode);
        freshGrid();
        clock.set(DateTime{c.today, 8, 0, 0});
        ASSERT_TRUE(LoadRescheduleAssignments(db, c.mode, march, grid, list, clock));
        EXPECT_EQ(slot(29, 1, 4) == "1001", c.first);
        EXPECT_EQ(slot(42, 1, 4) == "1001", c.fourteenth);
        EXPECT_EQ(slot(59, 1, 4) == "1001", c.last);
    }
}

}  // namespace
}  // namespace veltrano
