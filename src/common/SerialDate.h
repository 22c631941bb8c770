#pragma once
// Calendar dates as serial day numbers, with weekdays numbered 1 = Sunday .. 7 = Saturday, the
// numbering the stored calendar formats and the generator's day classes use. Valid for the
// proleptic Gregorian calendar.

#include <cstdint>
#include <string>

namespace veltrano {

struct Ymd {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    friend bool operator==(const Ymd&, const Ymd&) = default;
};

// Days since 1970-01-01 (negative before).
using SerialDay = std::int64_t;

bool IsLeapYear(int year);
// 28..31; month 1..12.
int DaysInMonth(int year, int month);
// The serial day of year/month/day; month and day may run past their ranges and are carried
// (month 13 of 2025 is January 2026, day 0 is the last day of the month before).
SerialDay ToSerial(int year, int month, int day);
inline SerialDay ToSerial(const Ymd& d) { return ToSerial(d.year, d.month, d.day); }
Ymd FromSerial(SerialDay s);
// 1 = Sunday .. 7 = Saturday.
int Weekday(SerialDay s);
inline int Weekday(int year, int month, int day) { return Weekday(ToSerial(year, month, day)); }
// Adds n months to (year, month) and returns the month moved into range.
void AddMonths(int& year, int& month, int n);

// A local date and time to the second.
struct DateTime {
    Ymd date;
    int hour = 0, minute = 0, second = 0;
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace veltrano
