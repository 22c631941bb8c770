#include "screens/setup/DateRangeChecks.h"

#include <cstdint>

#include "common/BasicMath.h"
#include "common/DateTexts.h"

namespace veltrano {
namespace {

constexpr int kFirstYear = 1999;
constexpr int kLastYear = 9999;
// A call type's range may end no later than this year, so that its copies stay storable.
constexpr int kLastCallTypeEndYear = 9996;

// A year or month field: its number rounded to a whole number, halves to even; none when that
// lies beyond a 16-bit whole number.
std::optional<int> WholeField(const std::string& text) {
    const double value = RoundHalfEven(Val(text));
    if (!(value >= -32768.0 && value <= 32767.0)) return std::nullopt;
    return static_cast<int>(value);
}

bool InRange(const std::optional<int>& value, int low, int high) {
    return value && *value >= low && *value <= high;
}

// One date of the fields: year, month and the day as typed.
struct FieldDate {
    std::optional<int> year;
    std::optional<int> month;
    double day = 0;

    // The day is compared as the whole number it is stored as: 30.4 is the 30th, 30.6 the 31st.
    explicit FieldDate(const std::string* texts)
        : year(WholeField(texts[0])), month(WholeField(texts[1])), day(RoundHalfEven(Val(texts[2]))) {}

    // A month outside 1..12 has no number of days: the day is then compared with 0 and fails. A
    // year beyond 16 bits has its own message; the day is checked as for year 0.
    bool dayValid() const {
        const int days = month ? MonthDays(year.value_or(0), *month).value_or(0) : 0;
        return day >= 1 && day <= days;
    }
    Ymd ymd() const { return Ymd{*year, *month, static_cast<int>(day)}; }
};

// Once every field passed: the range, or the refusal of one that ends before it starts.
void Finish(DateFieldCheck& check, const FieldDate& from, const FieldDate& to) {
    if (!check.passed()) return;
    const Ymd start = from.ymd();
    const Ymd end = to.ymd();
    if (ToSerial(end) < ToSerial(start)) {
        check.messages.push_back("Ending date before beginning date");
        return;
    }
    check.start = start;
    check.end = end;
}

}  // namespace

std::optional<int> MonthDays(int year, int month) {
    switch (month) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12:
            return 31;
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        case 2: {
            bool leap = FloorMod(year - 1992, 4) == 0;
            if (year >= 2100) leap = leap && (FloorMod(year - 2000, 100) != 0 || FloorMod(year - 2000, 400) == 0);
            return leap ? 29 : 28;
        }
        default:
            return std::nullopt;
    }
}

DateFieldCheck CheckPersonDateFields(const DateFieldTexts& fields) {
    DateFieldCheck check;
    const FieldDate from(&fields[0]);
    const FieldDate to(&fields[3]);
    if (!InRange(from.year, kFirstYear, kLastYear)) check.messages.push_back("Invalid beginning year");
    if (!InRange(from.month, 1, 12)) check.messages.push_back("Invalid beginning month");
    if (!from.dayValid()) check.messages.push_back("Invalid beginning day");
    if (!InRange(to.year, kFirstYear, kLastYear)) check.messages.push_back("Invalid ending year");
    if (!InRange(to.month, 1, 12)) check.messages.push_back("Invalid ending month");
    if (!to.dayValid()) check.messages.push_back("Invalid ending day");
    Finish(check, from, to);
    return check;
}

DateFieldCheck CheckCallTypeDateFields(const DateFieldTexts& fields) {
    DateFieldCheck check;
    const FieldDate from(&fields[0]);
    const FieldDate to(&fields[3]);
    const bool fromYear = InRange(from.year, kFirstYear, kLastYear);
    const bool fromMonth = InRange(from.month, 1, 12);
    if (!fromYear) check.messages.push_back("Invalid beginning year");
    if (!fromMonth) check.messages.push_back("Invalid beginning month");
    if (fromYear && fromMonth && !from.dayValid()) check.messages.push_back("Invalid beginning day");
    if (!InRange(to.year, kFirstYear, kLastCallTypeEndYear)) check.messages.push_back("Invalid ending year");
    if (!InRange(to.month, 1, 12)) check.messages.push_back("Invalid ending month");
    if (!check.passed()) return check;
    if (!to.dayValid()) {
        check.messages.push_back("Invalid ending day");
        return check;
    }
    Finish(check, from, to);
    return check;
}

std::string DateRangeLine(const Ymd& start, const Ymd& end) {
    return LongDateText(start) + "   to    " + LongDateText(end);
}

std::int64_t MomentSeconds(const DateTime& moment) {
    return ToSerial(moment.date) * 86400 + moment.hour * 3600 + moment.minute * 60 + moment.second;
}

DateTime MomentFromSeconds(std::int64_t seconds) {
    const std::int64_t day = FloorDiv(seconds, 86400);
    const auto inDay = static_cast<int>(FloorMod(seconds, 86400));
    return DateTime{FromSerial(day), inDay / 3600, inDay / 60 % 60, inDay % 60};
}

DateTime NextEntryMoment(const DateTime& now, const std::optional<DateTime>& latest) {
    if (latest && MomentSeconds(*latest) >= MomentSeconds(now)) return MomentFromSeconds(MomentSeconds(*latest) + 1);
    return now;
}

bool RepeatStaysStorable(const Ymd& end, int weeks, int times) {
    if (times <= 0) return true;
    return ToSerial(end) + std::int64_t{times} * 7 * weeks <= ToSerial(9999, 12, 31);
}

std::vector<DateRange> RepeatCopies(const Ymd& start, const Ymd& end, int weeks, int times) {
    std::vector<DateRange> copies;
    for (int k = 1; k <= times; ++k) {
        const std::int64_t shift = std::int64_t{k} * 7 * weeks;
        copies.push_back({FromSerial(ToSerial(start) + shift), FromSerial(ToSerial(end) + shift)});
    }
    return copies;
}

}  // namespace veltrano
