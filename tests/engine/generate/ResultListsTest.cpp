// The new assignment list and the solution list built from a model shaped in memory.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/assign/PlacementRig.h"
#include "engine/generate/ResultLists.h"

namespace veltrano::test {
namespace {

using Row = std::array<int, 5>;

// Copies the entries that ResultListEntries counts, reading entry k as the column list(0..4, k),
// so a whole list compares as one vector of five-field rows.
std::vector<Row> Rows(const Array2<int>& list) {
    std::vector<Row> rows;
    for (int k = 0; k < ResultListEntries(list); ++k)
        rows.push_back({list(0, k), list(1, k), list(2, k), list(3, k), list(4, k)});
    return rows;
}

// Three people and two call types; grid row 0 carries each person's number, 11 to 13, which the
// lists report as the third field, and every other grid cell starts with the same text.
class ResultListsTest : public PlacementRig, public ::testing::Test {
protected:
    void SetUp() override {
        shapeRun(3, 2);
        store.monthGeometry.nDaysInPrevMonth = 28;
        store.nRequestKindCount = 6;
        store.sEntryGrid.redim({Bounds{0, 92}, Bounds{0, 3}}, "-1          ");
        for (int p = 1; p <= 3; ++p) store.sEntryGrid(0, p) = std::to_string(10 + p);
    }
    // A cell value of 1000 plus the type, such as 1002 for type 2, is what the lists take as that
    // person's assignment.
    void assign(int day, int p, int c) { cube(day, p, c) = 1000 + c; }
    // Grid rows are shifted by the 28 days set as the previous month's length, so day 2 lands on
    // row 30; the offset and nDaysInPrevMonth must change together.
    void request(int day, int p, const std::string& cell) { store.sEntryGrid(day + 28, p) = cell; }
};

TEST_F(ResultListsTest, AssignmentsGoByDayThenCalendarOrderThenPersonAndRequestsFollowTheirDay) {
    assign(2, 3, 1);
    assign(2, 1, 2);
    assign(2, 2, 2);
    assign(5, 1, 1);
    attribute(5, kSlotHoliday, 1) = 1;
    assign(0, 1, 1);   // the month before: in neither list
    assign(32, 2, 1);  // the month after
    request(2, 3, "1           ");
    request(3, 2, "4   1001    ");
    request(5, 1, "5           ");  // non-availability
    // The second argument is the calendar order of call types, so on day 2 the type 2 assignments
    // list before the type 1 one.
    BuildNewAssignmentList(session, {2, 1});

    // Fields are day, call type, person number, the slot's holiday flag and 0; only day 5 carries
    // a holiday, so only its row has 1 in the fourth field.
    const std::vector<Row> assignments{{2, 2, 11, 0, 0}, {2, 2, 12, 0, 0}, {2, 1, 13, 0, 0}, {5, 1, 11, 1, 0}};
    EXPECT_EQ(Rows(session.generate.nNewAssignments), assignments);
    // Requests follow their day's assignments with the request kind negated in the type field: the
    // text "4   1001    " for person 2 on day 3 becomes {3, -4, 12, 0, 0}.
    const std::vector<Row> solution{{2, 2, 11, 0, 0},  {2, 2, 12, 0, 0}, {2, 1, 13, 0, 0}, {2, -1, 13, 0, 0},
                                    {3, -4, 12, 0, 0}, {5, 1, 11, 1, 0}, {5, -5, 11, 0, 0}};
    EXPECT_EQ(Rows(session.generate.nSolutionList), solution);
    EXPECT_EQ(session.generate.nSolutionListCount, 7);
    // The entry after the last stays all 0.
    for (int f = 0; f <= 4; ++f) EXPECT_EQ(session.generate.nSolutionList(f, 7), 0);
}

TEST_F(ResultListsTest, PrintMarksChooseTheRequestRows) {
    assign(4, 1, 1);
    request(2, 1, "1           ");
    request(3, 2, "4           ");
    request(6, 3, "6           ");  // "Assign specific call": never a request row
    struct Case {
        const char* requests;
        const char* vacation;
        int kinds;
        std::vector<Row> rows;
    };
    // With both marks off only the assignment lists; the requests mark adds the kind 1 row, the
    // vacation mark the kind 4 row, and with seven request kinds counted the vacation mark also
    // adds the kind 6 row.
    const std::vector<Case> cases{
        {"N", "N", 6, {{4, 1, 11, 0, 0}}},
        {"Y", "N", 6, {{2, -1, 11, 0, 0}, {4, 1, 11, 0, 0}}},
        {"N", "Y", 6, {{3, -4, 12, 0, 0}, {4, 1, 11, 0, 0}}},
        {"N", "Y", 7, {{3, -4, 12, 0, 0}, {4, 1, 11, 0, 0}, {6, -6, 13, 0, 0}}},
    };
    // Each case rebuilds both lists on the same session, so the exact comparison also shows no row
    // from an earlier case lingers.
    for (const auto& c : cases) {
        store.generalSettings.sPrintRequests = c.requests;
        store.generalSettings.sPrintVacation = c.vacation;
        store.nRequestKindCount = c.kinds;
        BuildNewAssignmentList(session, {1, 2});
        EXPECT_EQ(Rows(session.generate.nSolutionList), c.rows) << c.requests << c.vacation << c.kinds;
        // The marks change only the solution list; the single day-4 assignment is listed once in
        // every case.
        EXPECT_EQ(Rows(session.generate.nNewAssignments).size(), 1u);
    }
}

TEST_F(ResultListsTest, ALimitedRunListsItsDaysOnlyAndAnEmptyMonthHasTheZeroEntry) {
    store.options.nStartDay = 10;
    store.options.nFinishDay = 20;
    assign(9, 1, 1);
    assign(10, 1, 1);
    assign(20, 2, 1);
    assign(21, 3, 1);
    request(9, 1, "1           ");
    request(20, 3, "1           ");
    // Days 9 and 21 fall outside the 10 to 20 window and drop out, assignments and requests alike,
    // while day 20 itself is kept.
    BuildNewAssignmentList(session, {1, 2});
    EXPECT_EQ(Rows(session.generate.nNewAssignments), (std::vector<Row>{{10, 1, 11, 0, 0}, {20, 1, 12, 0, 0}}));
    EXPECT_EQ(Rows(session.generate.nSolutionList),
              (std::vector<Row>{{10, 1, 11, 0, 0}, {20, 1, 12, 0, 0}, {20, -1, 13, 0, 0}}));

    // Reshaping the run and refilling the grid leaves a month with no assignment and no request.
    shapeRun(3, 2);
    store.sEntryGrid.redim({Bounds{0, 92}, Bounds{0, 3}}, "-1          ");
    BuildNewAssignmentList(session, {1, 2});
    EXPECT_TRUE(Rows(session.generate.nNewAssignments).empty());
    // The list still spans entry 0, left as the zero entry, though ResultListEntries counts none.
    EXPECT_EQ(session.generate.nNewAssignments.hi(1), 0);
    EXPECT_EQ(session.generate.nSolutionListCount, 0);
}

TEST_F(ResultListsTest, AnOrderThatMissesOrMisnamesATypeStillListsEveryAssignmentOnce) {
    assign(1, 1, 1);
    assign(1, 2, 2);
    // 7 names no type, 2 is repeated and type 1 is left out, yet each assignment lists exactly
    // once, type 2's before type 1's.
    BuildNewAssignmentList(session, {7, 2, 2});
    EXPECT_EQ(Rows(session.generate.nNewAssignments), (std::vector<Row>{{1, 2, 12, 0, 0}, {1, 1, 11, 0, 0}}));
}

}  // namespace
}  // namespace veltrano::test
