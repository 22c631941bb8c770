/*
 * Formats dates and times from fixed English name tables and plain joins of digits, never from the
 * locale; the long date takes its weekday from Weekday.
 */
#include "common/DateTexts.h"

#include <array>

namespace veltrano {

namespace {

// Sunday first, so a Weekday result of 1 picks index 0.
constexpr std::array<const char*, 7> kWeekdayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};

// Pads one digit to two: 5 gives "05".
std::string TwoDigits(int n) {
    std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

// A month or weekday outside its range reads as an empty name rather than past the table.
const char* NameAt(const auto& table, int index) {
    return index >= 0 && index < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(index)] : "";
}

}  // namespace

std::string ShortDateText(const Ymd& date) {
    // No zero padding: 2009-09-04 gives "9/4/2009".
    return std::to_string(date.month) + "/" + std::to_string(date.day) + "/" + std::to_string(date.year);
}

std::string LongDateText(const Ymd& date) {
    const int weekday = Weekday(date.year, date.month, date.day);
    return std::string(NameAt(kWeekdayNames, weekday - 1)) + ", " + NameAt(kMonthNames, date.month - 1) + " " +
           std::to_string(date.day) + ", " + std::to_string(date.year);
}

std::string TimeText(const DateTime& moment) {
    // Hour 0 shows as 12 AM, hour 12 as 12 PM, hour 13 as 1 PM.
    const int hour12 = moment.hour % 12 == 0 ? 12 : moment.hour % 12;
    return std::to_string(hour12) + ":" + TwoDigits(moment.minute) + ":" + TwoDigits(moment.second) +
           (moment.hour < 12 ? " AM" : " PM");
}

std::string GeneralDateText(const DateTime& moment) {
    const std::string date = ShortDateText(moment.date);
    // Only an exact midnight drops the time, so 00:00:01 still prints "12:00:01 AM".
    if (moment.hour == 0 && moment.minute == 0 && moment.second == 0) return date;
    return date + " " + TimeText(moment);
}

std::string HhMmText(const DateTime& moment) {
    return TwoDigits(moment.hour) + ":" + TwoDigits(moment.minute);
}

std::string HhMmSsText(const DateTime& moment) {
    return HhMmText(moment) + ":" + TwoDigits(moment.second);
}

}  // namespace veltrano
