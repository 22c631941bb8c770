/*
 * Dates are written as fixed-width, zero-padded text and read back by position, checking the
 * digits, the separators and the calendar ranges; the date-time reader reuses the date reader,
 * then reads the time fields. Because the fixed-width form sorts as text in date order, the month
 * queries can bind the 1st of the month and the 1st of the next month as text bounds. Both month
 * queries share one helper that differs only in the DataValid value it matches.
 */
#include "store/db/SqlDates.h"

#include <cstdio>

#include "store/db/Db.h"

namespace veltrano {

std::string FormatSqlDate(const Ymd& d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

std::string FormatSqlDate(const DateTime& dt) {
    return FormatSqlDate(dt.date);
}

std::string FormatSqlDateTime(const DateTime& dt) {
    char buf[16];
    std::snprintf(buf, sizeof buf, " %02d:%02d:%02d", dt.hour, dt.minute, dt.second);
    return FormatSqlDate(dt.date) + buf;
}

namespace {

// Reads exactly `width` digits at `pos` of `text`.
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t width) {
    // A text too short for the field fails here, before any character past its end is read.
    if (pos + width > text.size()) return std::nullopt;
    int v = 0;
    for (std::size_t i = pos; i < pos + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}

bool Sep(std::string_view text, std::size_t pos, char c) {
    return pos < text.size() && text[pos] == c;
}

}  // namespace

std::optional<Ymd> ParseSqlDate(std::string_view text) {
    // The fields sit at fixed offsets: in "2009-03-07" the year is at 0..3, the month at 5..6 and
    // the day at 8..9.
    auto y = Digits(text, 0, 4), m = Digits(text, 5, 2), d = Digits(text, 8, 2);
    if (!y || !m || !d || !Sep(text, 4, '-') || !Sep(text, 7, '-')) return std::nullopt;
    // Anything after the date must begin with a space. So "2009-03-07 17:45:00" gives 2009-03-07,
    // while "2009-03-07X" fails.
    if (text.size() > 10 && text[10] != ' ') return std::nullopt;
    if (*m < 1 || *m > 12 || *d < 1 || *d > DaysInMonth(*y, *m)) return std::nullopt;
    return Ymd{*y, *m, *d};
}

std::optional<DateTime> ParseSqlDateTime(std::string_view text) {
    auto date = ParseSqlDate(text);
    if (!date) return std::nullopt;
    // A bare ten-character date is read as midnight.
    if (text.size() == 10) return DateTime{*date, 0, 0, 0};
    auto h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
    // Only the full 19-character form is accepted, so a text cut short, such as "2009-03-07
    // 17:45", fails.
    if (text.size() != 19 || !h || !mi || !s || !Sep(text, 13, ':') || !Sep(text, 16, ':')) return std::nullopt;
    if (*h > 23 || *mi > 59 || *s > 59) return std::nullopt;
    return DateTime{*date, *h, *mi, *s};
}

namespace {

// A half-open range up to the 1st of the next month also holds a row stored with a time of day
// on the last day.
Result<bool> MonthHasRowsOfVersion(Db& db, int year, int month, int dataValid) {
    AddMonths(year, month, 0);
    int nextYear = year, nextMonth = month;
    AddMonths(nextYear, nextMonth, 1);
    // For 2009-03 the bounds are "2009-03-01" and "2009-04-01". A stored "2009-03-31 17:45:00"
    // sorts below the upper bound, so it still counts. LIMIT 1 stops at the first match.
    auto st = db.prepare("SELECT 1 FROM Call WHERE DataValid = ?1 AND CallDate >= ?2 AND CallDate < ?3 LIMIT 1");
    st.bind(1, dataValid)
        .bind(2, FormatSqlDate(Ymd{year, month, 1}))
        .bind(3, FormatSqlDate(Ymd{nextYear, nextMonth, 1}));
    auto step = st.step();
    if (!step) return step.error();
    // A Row step means at least one match. Done means the month has none.
    return *step == Step::Row;
}

}  // namespace

Result<bool> MonthHasSchedule(Db& db, int year, int month) {
    return MonthHasRowsOfVersion(db, year, month, 1);
}

Result<bool> MonthHasExcludedSchedule(Db& db, int year, int month) {
    return MonthHasRowsOfVersion(db, year, month, 2);
}

}  // namespace veltrano
