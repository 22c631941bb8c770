#pragma once
// The rules of the two temporary-date windows, apart from their controls: how the six numeric
// date fields (From year, month, day; To year, month, day) are read and checked, the days of a
// month, the line that lists a stored range, the entry moment of a new range and the copies of a
// repeated range. Pure functions.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/SerialDate.h"
#include "store/setup/TemporaryRanges.h"

namespace veltrano {

// The title of every message of the checks.
inline constexpr char kInvalidDateTitle[] = "Invalid Date";

// The days of `month` in `year`: 31, 30, 29 or 28; none for a month outside 1..12. A year is a
// leap year when (year - 1992) is divisible by 4 and, from 2100 on, (year - 2000) is not divisible
// by 100 or is divisible by 400: the Gregorian rule over the years the fields accept.
std::optional<int> MonthDays(int year, int month);

// The texts of the six fields, From year first.
using DateFieldTexts = std::array<std::string, 6>;

// What the checks found: the messages to show, in order, and the range when every check passed.
struct DateFieldCheck {
    std::vector<std::string> messages;
    std::optional<Ymd> start;
    std::optional<Ymd> end;
    bool passed() const { return messages.empty(); }
};

// The people's window: every one of the six checks runs, whatever failed before. Years 1999..9999;
// a range whose end lies before its start is refused once the six checks passed.
DateFieldCheck CheckPersonDateFields(const DateFieldTexts& fields);

// The call types' window: the From day is checked only when its year and month passed, the To day
// only when the five checks before it passed; the To year runs 1999..9996. A range whose end lies
// before its start is refused once the six checks passed.
DateFieldCheck CheckCallTypeDateFields(const DateFieldTexts& fields);

// The line of a stored range: both dates in the long date form, "   to    " between them.
std::string DateRangeLine(const Ymd& start, const Ymd& end);

// Seconds since 1970-01-01 00:00:00 of a local moment, and back.
std::int64_t MomentSeconds(const DateTime& moment);
DateTime MomentFromSeconds(std::int64_t seconds);

// The entry moment of a new range: `now`, or the second after `latest` (the owner's latest stored
// entry) when that is not earlier than `now`, so that two ranges entered within one second keep
// apart.
DateTime NextEntryMoment(const DateTime& now, const std::optional<DateTime>& latest);

// The copies of a range repeated `times` times every `weeks` weeks: copy k (1..times) lies
// k x 7 x weeks days after the range. Empty for times <= 0.
std::vector<DateRange> RepeatCopies(const Ymd& start, const Ymd& end, int weeks, int times);

// Whether the last of `times` copies, every `weeks` weeks, of a range ending on `end` ends no later
// than 31 December 9999, the last day a stored date can hold.
bool RepeatStaysStorable(const Ymd& end, int weeks, int times);
// The message of a repeat that does not.
inline constexpr char kRepeatTooLateMessage[] = "Repeated dates end after 31 December 9999";

}  // namespace veltrano
