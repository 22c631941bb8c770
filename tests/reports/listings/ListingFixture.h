#pragma once
// A group in a fresh database for the listing tests, on the calendar tests' month (September 2009,
// "today" 14 September 2009 at 14:05:09): five call types, four people, and builders for
// assignments, monthly statistics and request log rows on any date.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/calendars/CalendarFixture.h"
#include "reports/listings/ListingGrids.h"
#include "store/setup/CallTypeGroups.h"
#include "support/TestRows.h"

namespace veltrano::test {

class ListingGroup {
public:
    CalendarMonth month;
    DataStore& ds = month.ds;
    Db& db = month.db;
    ListingGrids grids;

    // Night (calendar 1 line 1), Backup (a night call on calendar 2), Clinic (day work on calendar
    // 3), SubN (a night subset type without a format: calendar 1, line 4 by default) and Late (a
    // night call on calendar 1, line 9); Adams, baker, Clark and Davis.
    void group() {
        type(1, "Night", true, 1, 1);
        type(2, "Backup", true, 2, 1);
        type(3, "Clinic", false, 3, 1);
        EXPECT_TRUE(InsertCallType(db, {.ctid = 4, .name = "SubN", .subset = 1}));
        type(5, "Late", true, 1, 9);
        for (const auto& [id, name] : std::vector<std::pair<int, std::string>>{
                 {1, "Adams"}, {2, "baker"}, {3, "Clark"}, {4, "Davis"}})
            month.person(id, name);
    }
    void type(int ctid, const std::string& name, bool night, int calendar, int line) {
        EXPECT_TRUE(InsertCallType(db, {.ctid = ctid, .name = name, .night = night ? 1 : 0}));
        ASSERT_TRUE(SaveCalendarFormat(ds, ctid, "Y", calendar, line));
    }

    void call(const Ymd& date, int ctid, int personId, int valid = 1) {
        ASSERT_TRUE(InsertCall(db, {.date = date, .ctid = ctid, .personId = personId, .dataValid = valid}));
    }
    void stat(int personId, int year, int month, int valid = 1) {
        ASSERT_TRUE(InsertStatRow(
            db, {.table = "MonthStat", .key = 1, .personId = personId, .year = year, .month = month, .dataValid = valid}));
    }
    // A request log row, appended after every earlier one.
    void log(const Ymd& date, int personId, const std::string& cell) {
        ASSERT_TRUE(InsertRequest(db, {.date = date, .personId = personId, .text = cell}));
    }
};

// Row r of a two-dimensional grid, columns from..to.
inline std::vector<std::string> GridRow(const Array2<std::string>& grid, int r, int from, int to) {
    std::vector<std::string> out;
    for (int c = from; c <= to; ++c) out.push_back(grid.at(r, c));
    return out;
}

}  // namespace veltrano::test
