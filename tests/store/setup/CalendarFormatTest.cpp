/*
 * Checks the calendar-format writes and the calendar order they produce. Formats reads
 * CalendarFormat back by CTID and then insertion order, so duplicates and rewrites show up.
 * EnsureCalendarFormats fills in a default row for each call type, and SaveCalendarFormat sets a
 * type's single row. LoadCalendarOrder and LoadCalendarCallTypes then sort call types by calendar
 * number, line number and identifier.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "store/DataStore.h"
#include "store/setup/CallTypeGroups.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

using namespace test;

using FormatRow = std::tuple<int, std::string, int, int>;

std::vector<FormatRow> Formats(Db& db) {
    std::vector<FormatRow> rows;
    // Ordering by rowid within a CTID shows a second row for the same type instead of hiding it.
    auto st = db.prepare("SELECT CTID, \"Print\", CalendarNumber, LineNumber FROM CalendarFormat ORDER BY CTID, rowid");
    while (*st.step() == Step::Row) rows.emplace_back(st.int32(0), st.text(1), st.int32(2), st.int32(3));
    return rows;
}

TEST(EnsureCalendarFormats, AddsTheDefaultRowOnceForEachCallType) {
    StoreFixture f;
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(InsertCallType(f.db(), {.ctid = i, .name = "T"}));
    ASSERT_TRUE(EnsureCalendarFormats(f.store()));
    // The second call adds nothing, so each type still has one row. The default line number here
    // matches the CTID: 1, 2, 3.
    ASSERT_TRUE(EnsureCalendarFormats(f.store()));
    EXPECT_EQ(Formats(f.db()), (std::vector<FormatRow>{{1, "Y", 1, 1}, {2, "Y", 1, 2}, {3, "Y", 1, 3}}));
}

TEST(SaveCalendarFormat, AddsOrChangesTheOneRow) {
    StoreFixture f;
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 1, .name = "T"}));
    ASSERT_TRUE(SaveCalendarFormat(f.store(), 1, "N", 2, 7));
    EXPECT_EQ(Formats(f.db()), (std::vector<FormatRow>{{1, "N", 2, 7}}));
    // A second save for type 1 replaces the row rather than appending, leaving one row.
    ASSERT_TRUE(SaveCalendarFormat(f.store(), 1, "Y", 3, 1));
    EXPECT_EQ(Formats(f.db()), (std::vector<FormatRow>{{1, "Y", 3, 1}}));
}

TEST(CalendarOrder, ByCalendarLineAndIdentifier) {
    StoreFixture f;
    DataStore& ds = f.store();
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 1, .name = "First"}));
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 2, .name = "Second"}));
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 3, .name = "Third"}));
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 4, .name = "Retired", .active = 0}));
    ASSERT_TRUE(SaveCalendarFormat(ds, 1, "Y", 2, 1));
    ASSERT_TRUE(SaveCalendarFormat(ds, 2, "N", 1, 5));
    ASSERT_TRUE(SaveCalendarFormat(ds, 3, "Y", 1, 5));
    ASSERT_TRUE(SaveCalendarFormat(ds, 4, "Y", 1, 0));

    // Position 0 of the order array is not filled by the load and stays 0.
    Array1<int> order({Bounds{0, 3}});
    ASSERT_TRUE(LoadCalendarOrder(ds, order));
    EXPECT_EQ(order.raw(), (std::vector<int>{0, 2, 3, 1}));

    ASSERT_TRUE(LoadCalendarCallTypes(ds));
    EXPECT_EQ(ds.nCalendarOrderCount, 4);
    EXPECT_EQ(ds.nCalendarOrderIDs.raw(), (std::vector<int>{0, 4, 2, 3, 1}));
    EXPECT_EQ(ds.sCalendarOrderNames[1], "Retired");
    EXPECT_EQ(ds.sCalendarOrderNames[4], "First");
}

}  // namespace
}  // namespace veltrano
