#pragma once
// The one text form of dates and date-times in the database, bound as values into every query
// that compares a date column, and the two month queries built on it.

#include <optional>
#include <string>
#include <string_view>

#include "common/Result.h"
#include "common/SerialDate.h"

namespace veltrano {

class Db;

// "YYYY-MM-DD" (2009-03-07), whatever the machine's regional settings.
std::string FormatSqlDate(const Ymd& date);
// The date alone: any time of day is left out.
std::string FormatSqlDate(const DateTime& dateTime);
// "YYYY-MM-DD HH:MM:SS" on the 24-hour clock (2009-03-07 17:45:00).
std::string FormatSqlDateTime(const DateTime& dateTime);

// Reads the forms above back; nullopt when the text is not one of them or names no real date.
// A date-time text read as a date keeps its date; a date text read as a date-time is at midnight.
std::optional<Ymd> ParseSqlDate(std::string_view text);
std::optional<DateTime> ParseSqlDateTime(std::string_view text);

// Whether table Call has a current row counted in the statistics (DataValid 1) dated in the month.
Result<bool> MonthHasSchedule(Db& db, int year, int month);
// The same for current rows kept outside the cumulative statistics (DataValid 2, "Old Era").
Result<bool> MonthHasExcludedSchedule(Db& db, int year, int month);

}  // namespace veltrano
