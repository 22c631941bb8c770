/*
 * Checks LoadCalendarFormatRows. It returns one row per stored call type, in CTID order, carrying
 * that type's first CalendarFormat row. A type without a format row gets no Print value and zero
 * numbers. Format rows whose CTID has no call type are dropped, and numbers are clamped to the
 * 16-bit range.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "store/DataStore.h"
#include "store/setup/CalendarFormatRows.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

using namespace test;

TEST(LoadCalendarFormatRows, OneRowPerCallTypeByCtidWithTheFirstFormatRowOrNone) {
    StoreFixture f;
    // Stored out of order; type 2 has no format row, type 3 two of them, type 4 numbers beyond 16 bits.
    for (int ctid : {3, 1, 2, 4}) ASSERT_TRUE(InsertCallType(f.db(), {.ctid = ctid, .name = "T"}));
    // The VALUES list puts type 3's 'N' row ahead of its 'Y' row, so the first-row rule can be
    // told apart from any ordering by value. CTID 8 has no call type.
    ASSERT_TRUE(ExecSql(f.db(),
                        "INSERT INTO CalendarFormat (CTID, \"Print\", CalendarNumber, LineNumber) VALUES "
                        "(3, 'N', 2, 5), (1, 'Y', 1, 4), (3, 'Y', 9, 9), (4, 'Y', 70000, -70000), (8, 'Y', 1, 1)"));
    auto rows = LoadCalendarFormatRows(f.store());
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 4u);
    struct Expected {
        int ctid;
        std::optional<std::string> print;
        int calendar, line;
    };
    // Type 3 keeps 'N', 2, 5 because that row was inserted first. For type 4, 70000 clamps to
    // 32767 and -70000 to -32768. Type 2 appears with no Print value and zeros even though it has
    // no format row.
    const Expected expected[] = {{1, "Y", 1, 4}, {2, std::nullopt, 0, 0}, {3, "N", 2, 5}, {4, "Y", 32767, -32768}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((*rows)[i].CTID, expected[i].ctid);
        EXPECT_EQ((*rows)[i].Print, expected[i].print);
        EXPECT_EQ((*rows)[i].CalendarNumber, expected[i].calendar);
        EXPECT_EQ((*rows)[i].LineNumber, expected[i].line);
    }
}

// A format row alone yields nothing, because rows are driven by CallTypeData and not by
// CalendarFormat.
TEST(LoadCalendarFormatRows, NoCallTypeGivesNoRow) {
    StoreFixture f;
    ASSERT_TRUE(ExecSql(f.db(),
                        "INSERT INTO CalendarFormat (CTID, \"Print\", CalendarNumber, LineNumber) "
                        "VALUES (1, 'Y', 1, 1)"));
    auto rows = LoadCalendarFormatRows(f.store());
    ASSERT_TRUE(rows);
    EXPECT_TRUE(rows->empty());
}

}  // namespace
}  // namespace veltrano
