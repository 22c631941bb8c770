/*
 * Converts between calendar dates and day numbers counted from 1970-01-01, using floor division so
 * that negative days and months carry, and derives leap years, month lengths and weekdays from
 * them.
 */
#include "common/SerialDate.h"

#include "common/BasicMath.h"

namespace veltrano {

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int year, int month) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int y = year;
    // Carries the month into range first, so DaysInMonth(2023, 14) tests February of 2024 and
    // returns 29.
    AddMonths(y, month, 0);
    return month == 2 && IsLeapYear(y) ? 29 : kDays[month - 1];
}

void AddMonths(int& year, int& month, int n) {
    std::int64_t m0 = static_cast<std::int64_t>(year) * 12 + (month - 1) + n;
    year = static_cast<int>(FloorDiv(m0, 12));
    month = static_cast<int>(FloorMod(m0, 12)) + 1;
}

// Howard Hinnant's days_from_civil.
SerialDay ToSerial(int year, int month, int day) {
    AddMonths(year, month, 0);
    std::int64_t y = year - (month <= 2 ? 1 : 0);
    std::int64_t era = FloorDiv(y, 400);
    std::int64_t yoe = y - era * 400;
    std::int64_t mp = (month + 9) % 12;
    std::int64_t doy = (153 * mp + 2) / 5;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Traced for 1970-01-01: y=1969, era 4, yoe 369, doy 306, doe 135080, and 4*146097+135080 is
    // 719468, so the result is 0.
    return era * 146097 + doe - 719468 + (day - 1);
}

Ymd FromSerial(SerialDay s) {
    std::int64_t z = s + 719468;
    std::int64_t era = FloorDiv(z, 146097);
    std::int64_t doe = z - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t y = yoe + era * 400;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Months March through December are mp 0..9 of a year that starts in March, so January and
    // February belong to the next calendar year.
    return {static_cast<int>(y + (m <= 2 ? 1 : 0)), m, d};
}

// 1970-01-01 was a Thursday (5).
int Weekday(SerialDay s) { return static_cast<int>(FloorMod(s + 4, 7)) + 1; }

}  // namespace veltrano
