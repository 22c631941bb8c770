/*
 * Checks the request-day reports against entries logged in a small listing group.
 * BuildYearRequestDays turns one person's entries of one kind into twelve month strings of day
 * runs. CountRequestDays fills a table of counts, one row per person and eight columns, for a year
 * or a month, for all or only active people, under a filter. Each test logs cells through the
 * fixture and compares the whole result, so the newest-entry rule and the filters both show in the
 * expected values.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "reports/listings/ListingFixture.h"
#include "reports/listings/RequestDays.h"
#include "store/setup/People.h"

namespace veltrano {
namespace {

class RequestDaysTest : public ::testing::Test {
protected:
    test::ListingGroup g;
    void SetUp() override { g.group(); }

    // The table as rows of eight counts, row 0 first.
    static std::vector<std::vector<int>> Rows(const Array2<int>& counts) {
        std::vector<std::vector<int>> out;
        // Rows run from the table's low to high bound of dimension 0, so their number follows the
        // people list the table was sized for: five with all people, four with the active list.
        // Columns are always read 0 to 7.
        for (long r = counts.lo(0); r <= counts.hi(0); ++r) {
            std::vector<int> row;
            for (int c = 0; c <= 7; ++c) row.push_back(counts.at(r, c));
            out.push_back(row);
        }
        return out;
    }
};

TEST_F(RequestDaysTest, DayListsWriteRunsWithinEachMonth) {
    const std::string vacation = "4           ";
    // January 31 and February 1 are consecutive days but fall in different months, so they stay
    // separate strings; March's 3, 4, 5 join into one run and 8 stands alone.
    for (const auto& [month, days] : std::vector<std::pair<int, std::vector<int>>>{
             {1, {31}}, {2, {1}}, {3, {3, 4, 5, 8}}, {4, {1, 2}}, {5, {3, 7}}, {6, {5, 7, 8}}}) {
        for (int day : days) g.log(Ymd{2009, month, day}, 1, vacation);
    }
    g.log(Ymd{2009, 7, 10}, 1, vacation);
    g.log(Ymd{2009, 7, 10}, 1, "1           ");  // a newer entry of another kind hides it
    g.log(Ymd{2009, 7, 12}, 1, "1           ");
    g.log(Ymd{2009, 7, 12}, 1, vacation);  // a newer entry of the kind shows it
    g.log(Ymd{2009, 7, 13}, 2, vacation);  // someone else's
    g.log(Ymd{2008, 12, 31}, 1, vacation);  // other years
    g.log(Ymd{2010, 1, 1}, 1, vacation);

    std::array<std::string, 12> lists;
    // For person 1 and kind 4, July shows only 12, because on the 10th the newest entry is kind 1.
    // Months with no entries give empty strings, and the other person and the other years add
    // nothing.
    ASSERT_TRUE(BuildYearRequestDays(g.ds, lists, 2009, 1, 4));
    EXPECT_EQ(lists, (std::array<std::string, 12>{"31", "1", "3-5, 8", "1-2", "3, 7", "5, 7-8", "12", "", "", "", "",
                                                   ""}));

    std::array<std::string, 12> requests;
    // Kind 1 reverses July: the 10th now shows, and the 12th, whose newest entry is the vacation,
    // does not.
    ASSERT_TRUE(BuildYearRequestDays(g.ds, requests, 2009, 1, 1));
    EXPECT_EQ(requests[6], "10");
}

TEST_F(RequestDaysTest, CountsByKindFollowTheFiltersAndTheMonthsTakenPart) {
    // Davis (id 4) is made inactive and both people lists are reloaded, so the all-people and
    // active-only cases differ by his row.
    ASSERT_TRUE(test::ExecSql(g.db, "UPDATE PeopleData SET PActive = 0 WHERE PersonID = 4"));
    ASSERT_TRUE(LoadAllPeople(g.ds));
    ASSERT_TRUE(LoadActivePeopleList(g.ds));
    // September is scheduled, with Adams and baker; October has an Old Era schedule only.
    g.call(Ymd{2009, 9, 1}, 1, 1);
    g.stat(1, 2009, 9);
    g.stat(2, 2009, 9);
    g.call(Ymd{2009, 10, 1}, 1, 1, 2);
    g.stat(1, 2009, 10, 2);

    for (const char* cell : {"1           ", "2           ", "4           "})
        g.log(Ymd{2009, 9, 3}, 1, cell);  // three entries of one day count once, by the newest
    g.log(Ymd{2009, 9, 4}, 1, "            ");
    g.log(Ymd{2009, 9, 5}, 2, "1           ");
    g.log(Ymd{2009, 9, 6}, 3, "4           ");  // no part in the scheduled month: never counted
    g.log(Ymd{2009, 10, 10}, 1, "2           ");
    g.log(Ymd{2009, 11, 2}, 4, "4           ");  // inactive
    g.log(Ymd{2009, 11, 2}, 9, "3           ");  // a deleted person
    g.log(Ymd{2009, 11, 3}, 1, "7           ");  // no column of its own
    g.log(Ymd{2010, 9, 3}, 1, "4           ");

    using Table = std::vector<std::vector<int>>;
    struct Case {
        const char* what;
        bool monthScope;
        bool allPeople;
        int filter;
        Table expected;  // rows 0, Adams, baker, Clark, Davis (the active list has no Davis)
    };
    // Under filter 1 only September days of people who took part count: Adams's newest kind 4 on
    // the 3rd, his blank 4th in column 0, baker's kind 1. Filter 2 counts October and November
    // instead: Adams's kind 2, the deleted person's kind 3 in row 0, Davis's kind 4. Filter 3
    // counts both, and the other filter counts no days. Column 7 is 1 for Adams and baker in every
    // year case.
    const Case cases[] = {
        {"year, all, filter 3", false, true, 3,
         {{0, 0, 0, 1, 0, 0, 0, 0},
          {1, 0, 1, 0, 1, 0, 0, 1},
          {0, 1, 0, 0, 0, 0, 0, 1},
          {0, 0, 0, 0, 0, 0, 0, 0},
          {0, 0, 0, 0, 1, 0, 0, 0}}},
        {"year, all, filter 1", false, true, 1,
         {{0, 0, 0, 0, 0, 0, 0, 0},
          {1, 0, 0, 0, 1, 0, 0, 1},
          {0, 1, 0, 0, 0, 0, 0, 1},
          {0, 0, 0, 0, 0, 0, 0, 0},
          {0, 0, 0, 0, 0, 0, 0, 0}}},
        {"year, all, filter 2", false, true, 2,
         {{0, 0, 0, 1, 0, 0, 0, 0},
          {0, 0, 1, 0, 0, 0, 0, 1},
          {0, 0, 0, 0, 0, 0, 0, 1},
          {0, 0, 0, 0, 0, 0, 0, 0},
          {0, 0, 0, 0, 1, 0, 0, 0}}},
        {"year, all, other filter", false, true, 4,
         {{0, 0, 0, 0, 0, 0, 0, 0},
          {0, 0, 0, 0, 0, 0, 0, 1},
          {0, 0, 0, 0, 0, 0, 0, 1},
          {0, 0, 0, 0, 0, 0, 0, 0},
          {0, 0, 0, 0, 0, 0, 0, 0}}},
        {"year, active, filter 3", false, false, 3,
         {{0, 0, 0, 0, 0, 0, 0, 0},
          {1, 0, 1, 0, 1, 0, 0, 1},
          {0, 1, 0, 0, 0, 0, 0, 1},
          {0, 0, 0, 0, 0, 0, 0, 0}}},
        {"October, all, filter 3", true, true, 3,
         {{0, 0, 0, 0, 0, 0, 0, 0},
          {0, 0, 1, 0, 0, 0, 0, 0},
          {0, 0, 0, 0, 0, 0, 0, 0},
          {0, 0, 0, 0, 0, 0, 0, 0},
          {0, 0, 0, 0, 0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Array2<int> counts;
        // The month argument is 10 only for the month case. There only Adams's October kind 2
        // counts, and column 7 drops to 0.
        ASSERT_TRUE(CountRequestDays(g.ds, c.monthScope, c.allPeople, c.filter, 2009, c.monthScope ? 10 : 0, counts));
        EXPECT_EQ(Rows(counts), c.expected);
    }

    // An empty period leaves every cell 0.
    Array2<int> counts;
    // 2011 has no entries, yet the table keeps five rows, row 0 and the four people, with no row
    // for the deleted id 9.
    ASSERT_TRUE(CountRequestDays(g.ds, false, true, 3, 2011, 0, counts));
    EXPECT_EQ(Rows(counts), Table(5, std::vector<int>(8, 0)));
}

}  // namespace
}  // namespace veltrano
