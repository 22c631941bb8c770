/*
 * Checks the date helpers against the C library's calendar and against known dates. It also checks
 * that a bounded array keeps its own index bases and rejects indexes outside them. Weekdays run
 * from 1 for Sunday to 7 for Saturday.
 */
#include "common/BoundedArray.h"
#include "common/SerialDate.h"

#include <ctime>

#include <gtest/gtest.h>

namespace veltrano {
namespace {

// The C library's own calendar is the independent oracle.
int OracleWeekday(int y, int m, int d) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    tm.tm_hour = 12;
    // timegm normalizes the fields and fills tm_wday, which counts from 0 for Sunday. Its return
    // value is not needed.
    timegm(&tm);
    return tm.tm_wday + 1;
}

TEST(SerialDate, AgreesWithTheCLibraryFrom1901To2500) {
    for (int y = 1901; y <= 2500; ++y) {
        for (int m = 1; m <= 12; ++m) {
            ASSERT_EQ(Weekday(y, m, 1), OracleWeekday(y, m, 1)) << y << '-' << m;
            int n = DaysInMonth(y, m);
            ASSERT_EQ(FromSerial(ToSerial(y, m, n)), (Ymd{y, m, n}));
            // The serial after a month's last day must fall on day 1, so DaysInMonth can never
            // come out a day short.
            ASSERT_EQ(FromSerial(ToSerial(y, m, n) + 1).day, 1);
        }
    }
}

TEST(SerialDate, KnownDatesAndCarries) {
    EXPECT_EQ(ToSerial(1970, 1, 1), 0);
    EXPECT_EQ(Weekday(1970, 1, 1), 5);   // Thursday
    EXPECT_EQ(Weekday(2026, 12, 12), 7); // Saturday
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    // ToSerial carries out-of-range parts: month 13 of 2025 is January 2026, and day 0 of March is
    // the last day of February.
    EXPECT_EQ(FromSerial(ToSerial(2025, 13, 1)), (Ymd{2026, 1, 1}));
    EXPECT_EQ(FromSerial(ToSerial(2025, 3, 0)), (Ymd{2025, 2, 28}));
    int y = 2025, m = 1;
    AddMonths(y, m, -1);
    EXPECT_EQ(y, 2024);
    EXPECT_EQ(m, 12);
}

TEST(BoundedArray, KeepsItsIndexBasesAndChecksBounds) {
    // The first index runs from -27 to 61 and the second from 1 to 3, and every element starts as
    // 7.
    Array2<int> a({Bounds{-27, 61}, Bounds{1, 3}}, 7);
    a(-27, 1) = 1;
    a(61, 3) = 2;
    EXPECT_EQ(a(-27, 1), 1);
    EXPECT_EQ(a(61, 3), 2);
    EXPECT_EQ(a(0, 2), 7);
    EXPECT_THROW(a.at(62, 1), std::out_of_range);
    EXPECT_THROW(a(-28, 1), std::out_of_range);
    EXPECT_FALSE(a.inBounds(0, 0));

    // Widening the second bound keeps the old elements at their indexes and fills the new cells
    // with 9.
    a.redimPreserve({Bounds{-27, 61}, Bounds{1, 5}}, 9);
    EXPECT_EQ(a(-27, 1), 1);
    EXPECT_EQ(a(61, 3), 2);
    EXPECT_EQ(a(61, 5), 9);
}

}  // namespace
}  // namespace veltrano
