/*
 * Shared helpers for the statistics SQL. They build the text lists of the statistics columns for
 * SELECT, UPDATE and INSERT, move those values between a statement and a StatisticsArray, format
 * and parse dates as text, and check a month for Call rows. Every list and every transfer walks
 * kStatColumns in the same order, so the i-th name from ColumnList lines up with result column
 * firstCol+i and with parameter first+i.
 */
#include "store/StatisticsSql.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace veltrano::statsql {

// Maps an identifier to its first 1-based position in the list, with 0 meaning absent. Example:
// ids 7, 3, 7 give an index 0..7 with 7 mapped to 1 and 3 to 2. Negative ids are skipped.
IdLookup::IdLookup(const IdList& list) {
    long top = list.count();
    for (long k = 1; k <= list.count(); ++k) top = std::max<long>(top, list[k]);
    m_index.redim({Bounds{0, top}}, 0);
    for (long k = 1; k <= list.count(); ++k)
        if (list[k] >= 0 && m_index(list[k]) == 0) m_index(list[k]) = static_cast<int>(k);
}

std::string ColumnList(std::string_view prefix) {
    std::string s;
    for (const auto& col : kStatColumns) {
        if (!s.empty()) s += ", ";
        s += prefix;
        s += col.name;
    }
    return s;
}

// Example: with first 3 the text reads 'name1 = ?3, name2 = ?4', and so on through the columns.
std::string AssignList(int first) {
    std::string s;
    for (std::size_t i = 0; i < kStatColumns.size(); ++i) {
        if (i) s += ", ";
        s += std::string(kStatColumns[i].name) + " = ?" + std::to_string(first + static_cast<int>(i));
    }
    return s;
}

std::string ParamList(int first) {
    std::string s;
    for (std::size_t i = 0; i < kStatColumns.size(); ++i) {
        if (i) s += ", ";
        s += "?" + std::to_string(first + static_cast<int>(i));
    }
    return s;
}

void ReadInto(const Statement& st, int firstCol, StatisticsArray& a, long p, long c) {
    for (std::size_t i = 0; i < kStatColumns.size(); ++i)
        a(p, c, kStatColumns[i].dayClass, kStatColumns[i].kind) = st.dbl(firstCol + static_cast<int>(i));
}

// The sign lets the same rows be added in with 1 or taken away with -1.
void AddInto(const Statement& st, int firstCol, StatisticsArray& a, long p, long c, double sign) {
    for (std::size_t i = 0; i < kStatColumns.size(); ++i)
        a(p, c, kStatColumns[i].dayClass, kStatColumns[i].kind) += sign * st.dbl(firstCol + static_cast<int>(i));
}

void Bind(Statement& st, int first, const StatisticsArray& a, long p, long c) {
    for (std::size_t i = 0; i < kStatColumns.size(); ++i)
        st.bind(first + static_cast<int>(i), a(p, c, kStatColumns[i].dayClass, kStatColumns[i].kind));
}

std::string DateText(const Ymd& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

std::string DateTimeText(const DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.date.year, t.date.month, t.date.day, t.hour,
                  t.minute, t.second);
    return buf;
}

std::optional<Ymd> ParseDate(std::string_view text) {
    // Only fixed positions are read, so any text past the tenth character, such as a time, is
    // ignored.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    Ymd d;
    auto num = [&](std::size_t pos, std::size_t len, int& out) {
        auto r = std::from_chars(text.data() + pos, text.data() + pos + len, out);
        return r.ec == std::errc{} && r.ptr == text.data() + pos + len;
    };
    if (!num(0, 4, d.year) || !num(5, 2, d.month) || !num(8, 2, d.day)) return std::nullopt;
    return d;
}

Result<bool> MonthHasRows(Db& db, int year, int month, int dataValid) {
    // Dates are compared as YYYY-MM-DD text from day 1 to the month's last day, and LIMIT 1 stops
    // at the first match.
    auto st = db.prepare("SELECT 1 FROM Call WHERE DataValid = ?1 AND CallDate BETWEEN ?2 AND ?3 LIMIT 1");
    st.bind(1, dataValid).bind(2, DateText({year, month, 1})).bind(3, DateText({year, month, DaysInMonth(year, month)}));
    auto r = st.step();
    if (!r) return r.error();
    return *r == Step::Row;
}

}  // namespace veltrano::statsql
