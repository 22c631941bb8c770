#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/listings/DailySchedule.h"
#include "reports/listings/IndividualSchedule.h"
#include "reports/listings/ListingFixture.h"
#include "reports/listings/WeeklySchedule.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedQuestions.h"

namespace veltrano {
namespace {

using Row = std::vector<std::string>;

constexpr Ymd kMonday{2009, 9, 14};
constexpr Ymd kTuesday{2009, 9, 15};

class ListingGridsTest : public ::testing::Test {
protected:
    test::ListingGroup g;
    test::RecordingPrinter printer;
    test::ScriptedQuestions questions;
    MemorySettingsStore settings;
    PrintContext pc{printer, questions, settings, "Arial", false};
    ReportContext ctx = g.month.context(pc);
    ListingGrids& grids = g.grids;

    void SetUp() override { g.group(); }

    std::vector<Row> dailyRows(int from, int to) {
        const auto& grid = grids.sDailyScheduleGrid;
        std::vector<Row> rows;
        for (int r = 1; r <= GridCount(grid(0, 0)); ++r) rows.push_back(test::GridRow(grid, r, from, to));
        return rows;
    }
    // Field f of every day of row r of the weekly grid, day 0 first.
    Row weekField(int f, int r) const {
        Row out;
        for (int d = 0; d <= 7; ++d) out.push_back(grids.sWeeklyScheduleGrid.at(f, d, r));
        return out;
    }
};

// One day seen both ways: who is listed, how assignments join and which request is in force.
TEST_F(ListingGridsTest, DailyGridByPeopleAndByType) {
    for (int id : {1, 2, 3, 4}) g.stat(id, 2009, 9);
    g.month.person(5, "Evans");  // assignments but no monthly statistics
    g.month.person(6, "Same");
    g.month.person(7, "Same");
    g.stat(6, 2009, 9);
    g.stat(7, 2009, 9, 2);  // Old Era statistics count as well

    g.call(kMonday, 4, 1);     // the subset type is stored first but joins after the ordinary one
    g.call(kMonday, 1, 1);
    g.call(kMonday, 1, 2, 0);  // superseded
    g.call(kMonday, 3, 3, 2);  // Old Era day work
    g.call(kMonday, 5, 5);
    g.call(kMonday, 1, 6);
    g.call(kMonday, 2, 7);
    g.call(kTuesday, 2, 4);    // another day

    g.log(kMonday, 1, "4           ");
    g.log(kMonday, 1, "1           ");  // the latest entry wins
    g.log(kMonday, 2, "4           ");
    g.log(kMonday, 2, "            ");  // a later blank clears it
    g.log(kMonday, 3, "6           ");  // the last kind is no request
    g.log(kMonday, 4, "2.5         ");  // read to the even neighbour: 2
    g.log(kMonday, 6, "9           ");  // outside the kinds
    g.log(kMonday, 7, "0           ");

    ASSERT_TRUE(BuildDailyScheduleGrid(ctx, grids, kMonday, 1));
    EXPECT_EQ(grids.sDailyScheduleGrid(0, 0), " 6");
    EXPECT_EQ(grids.sDailyScheduleGrid(1, 0), "9/14/2009");
    EXPECT_EQ(dailyRows(1, 5), (std::vector<Row>{
                                   {"Adams", "Request no call", "Night/SubN", "", "1"},
                                   {"baker", "", "", "", "2"},
                                   {"Clark", "", "", "Clinic", "3"},
                                   {"Davis", "No assignment", "", "", "4"},
                                   {"Same", "", "Night", "", "6"},  // each of one name keeps their own
                                   {"Same", "", "Backup", "", "7"},
                               }));

    // By type: calendar, line, then the person; calendar 1 line 9 before calendar 2 line 1.
    ASSERT_TRUE(BuildDailyScheduleGrid(ctx, grids, kMonday, 2));
    EXPECT_EQ(grids.sDailyScheduleGrid(0, 0), " 6");
    EXPECT_EQ(dailyRows(0, 2), (std::vector<Row>{
                                   {"9/14/2009", "Night", "Adams"},
                                   {"9/14/2009", "Night", "Same"},
                                   {"9/14/2009", "SubN", "Adams"},
                                   {"9/14/2009", "Late", "Evans"},
                                   {"9/14/2009", "Backup", "Same"},
                                   {"9/14/2009", "Clinic", "Clark"},
                               }));

    // Other kinds leave the grid as it was; a day without anything reads as no rows.
    for (int kind : {0, 3}) ASSERT_TRUE(BuildDailyScheduleGrid(ctx, grids, kMonday, kind));
    EXPECT_EQ(GridCount(grids.sDailyScheduleGrid(0, 0)), 6);
    ASSERT_TRUE(BuildDailyScheduleGrid(ctx, grids, Ymd{2009, 9, 20}, 2));
    EXPECT_EQ(grids.sDailyScheduleGrid(0, 0), "");
    ASSERT_TRUE(BuildDailyScheduleGrid(ctx, grids, Ymd{2009, 10, 1}, 1));
    EXPECT_EQ(grids.sDailyScheduleGrid(0, 0), "");
}

TEST_F(ListingGridsTest, WeeklyGridByPersonSpansTheMonthsOfTheWeek) {
    const Ymd start{2009, 8, 28};  // a Friday; the week ends on Thursday 3 September
    g.stat(1, 2009, 8);
    g.stat(1, 2009, 9);  // in both months: listed once
    g.stat(2, 2009, 8);
    g.stat(3, 2009, 9, 2);
    g.stat(4, 2009, 10);  // only in a month the week does not touch

    g.call(start, 1, 1);
    g.call(Ymd{2009, 9, 1}, 1, 3);
    g.call(Ymd{2009, 9, 1}, 4, 3);
    g.call(Ymd{2009, 9, 1}, 3, 3);
    g.call(Ymd{2009, 9, 2}, 1, 4);  // not listed: the assignment is not shown
    g.call(Ymd{2009, 9, 4}, 1, 1);  // the day after the week
    g.log(Ymd{2009, 8, 29}, 2, "4           ");
    g.log(Ymd{2009, 8, 30}, 2, "1           ");
    g.log(Ymd{2009, 8, 30}, 2, "            ");

    ASSERT_TRUE(BuildWeeklyScheduleGrid(ctx, grids, start, 1));
    const auto& grid = grids.sWeeklyScheduleGrid;
    EXPECT_EQ(grid(0, 0, 0), "3");
    EXPECT_EQ((Row{grid(1, 0, 1), grid(1, 0, 2), grid(1, 0, 3)}), (Row{"Adams", "baker", "Clark"}));
    EXPECT_EQ((Row{grid(5, 0, 1), grid(5, 0, 2), grid(5, 0, 3)}), (Row{"1", "2", "3"}));
    EXPECT_EQ(weekField(3, 1), (Row{"", "Night", "", "", "", "", "", ""}));
    EXPECT_EQ(weekField(3, 3), (Row{"", "", "", "", "", "Night/SubN", "", ""}));
    EXPECT_EQ(weekField(4, 3), (Row{"", "", "", "", "", "Clinic", "", ""}));
    EXPECT_EQ(weekField(2, 2), (Row{"", "", "Vacation", "", "", "", "", ""}));

    // Nobody with statistics: the count stays empty.
    ASSERT_TRUE(BuildWeeklyScheduleGrid(ctx, grids, Ymd{2010, 3, 1}, 1));
    EXPECT_EQ(grids.sWeeklyScheduleGrid(0, 0, 0), "");
}

TEST_F(ListingGridsTest, WeeklyGridByCallTypeGivesEachDayItsOwnPeople) {
    g.type(6, "Dup", true, 4, 1);
    g.type(7, "Dup", true, 4, 2);
    g.call(kMonday, 1, 2);
    g.call(kMonday, 1, 1);
    g.call(kTuesday, 1, 3);
    g.call(kMonday, 6, 4);
    g.call(kTuesday, 7, 1);  // another type of the same name keeps its own row

    ASSERT_TRUE(BuildWeeklyScheduleGrid(ctx, grids, kMonday, 2));
    const auto& grid = grids.sWeeklyScheduleGrid;
    ASSERT_EQ(grid(0, 0, 0), "4");
    std::vector<Row> rows;
    for (int r = 1; r <= 4; ++r) {
        Row row = weekField(2, r);
        row[0] = grid(1, 0, r);
        rows.push_back(row);
    }
    EXPECT_EQ(rows, (std::vector<Row>{
                        {"Night", "Adams", "Clark", "", "", "", "", ""},
                        {"Night", "baker", "", "", "", "", "", ""},
                        {"Dup", "Davis", "", "", "", "", "", ""},
                        {"Dup", "", "Adams", "", "", "", "", ""},
                    }));

    for (int kind : {0, 3}) {
        ASSERT_TRUE(BuildWeeklyScheduleGrid(ctx, grids, kMonday, kind));
        EXPECT_EQ(grids.sWeeklyScheduleGrid(0, 0, 0), "4");
    }
    ASSERT_TRUE(BuildWeeklyScheduleGrid(ctx, grids, Ymd{2009, 10, 5}, 2));
    EXPECT_EQ(grids.sWeeklyScheduleGrid(0, 0, 0), "0");
}

TEST_F(ListingGridsTest, PeopleOfTheMonthAndOnePersonsMonth) {
    g.stat(1, 2009, 9);
    g.stat(2, 2009, 9, 2);  // Old Era
    g.stat(3, 2009, 9, 0);  // superseded
    g.stat(4, 2009, 9);
    ASSERT_TRUE(LoadPeopleScheduledInMonth(g.ds, grids, 2009, 9));
    const auto& people = grids.sStatPeople;
    EXPECT_EQ(people(0, 0), "3");
    EXPECT_EQ(test::GridRow(people, 1, 0, 1), (Row{"Adams", "1"}));
    EXPECT_EQ(test::GridRow(people, 2, 0, 1), (Row{"baker", "2"}));
    EXPECT_EQ(test::GridRow(people, 3, 0, 1), (Row{"Davis", "4"}));
    ASSERT_TRUE(LoadPeopleScheduledInMonth(g.ds, grids, 2009, 10));
    EXPECT_EQ(grids.sStatPeople.hi(0), 0);
    EXPECT_EQ(grids.sStatPeople.hi(1), 0);
    EXPECT_EQ(grids.sStatPeople(0, 0), "0");

    g.call(Ymd{2009, 9, 1}, 1, 1);
    g.call(Ymd{2009, 9, 2}, 2, 1, 2);  // Old Era shows
    g.call(Ymd{2009, 9, 3}, 1, 1, 0);  // superseded never
    g.call(Ymd{2009, 9, 5}, 4, 1);
    g.call(Ymd{2009, 9, 5}, 1, 1);
    g.call(Ymd{2009, 9, 5}, 3, 1);
    g.call(Ymd{2009, 10, 1}, 1, 1);
    g.log(Ymd{2009, 9, 4}, 1, "4           ");
    g.log(Ymd{2009, 9, 4}, 1, "            ");
    g.log(Ymd{2009, 9, 6}, 1, "3           ");
    g.log(Ymd{2009, 9, 7}, 1, "6           ");
    g.log(Ymd{2009, 9, 8}, 2, "1           ");  // someone else's

    ASSERT_TRUE(BuildPersonMonthCalendar(ctx, grids, 2009, 9, 1));
    const auto& grid = grids.sPersonMonthGrid;
    ASSERT_EQ(grid.hi(0), 30);
    EXPECT_EQ(test::GridRow(grid, 0, 0, 1), (Row{"30", "Adams"}));
    std::vector<Row> days;
    for (int d = 1; d <= 8; ++d) days.push_back(test::GridRow(grid, d, 1, 3));
    EXPECT_EQ(days, (std::vector<Row>{
                        {"", "Night", ""},
                        {"", "Backup", ""},
                        {"", "", ""},
                        {"", "", ""},
                        {"", "Night/SubN", "Clinic"},
                        {"Not available", "", ""},
                        {"", "", ""},
                        {"", "", ""},
                    }));

    // Without assignments the name still comes from the person's row; February has 28 days.
    ASSERT_TRUE(BuildPersonMonthCalendar(ctx, grids, 2010, 2, 4));
    EXPECT_EQ(test::GridRow(grids.sPersonMonthGrid, 0, 0, 1), (Row{"28", "Davis"}));
}

}  // namespace
}  // namespace veltrano
