/*
 * Pure helpers for the historical schedule window: its text lines, the box of each day, paging by
 * the longest day, the month, page and font steps, and row labels from name maps. LongestDay,
 * HistoryPageCount and RowOnPage count a day's rows as runs of consecutive entries, so they expect
 * the rows of one day to be adjacent.
 */
#include "screens/views/HistoryView.h"

#include <cstdint>

#include "common/NumberText.h"

namespace veltrano {

std::string HistoryMonthLine(HistoryMonthKind kind, const std::string& monthUpper, int year) {
    switch (kind) {
        case HistoryMonthKind::Accepted:
            return monthUpper + "  " + NumText(std::int64_t{year});
        case HistoryMonthKind::OldEra:
            return "OLD ERA - not in cumulative statistics.   " + monthUpper + "  " + NumText(std::int64_t{year});
        case HistoryMonthKind::PreSchedule:
            break;
    }
    // PreSchedule falls through to this line, which writes the year with PlainNum where the other
    // two lines use NumText.
    return "NO SCHEDULE EXISTS FOR " + monthUpper + ", " + PlainNum(std::int64_t{year}) + "   Pre-schedule displayed";
}

std::string HistoryPageLine(int page, int pageCount) {
    return "PAGE" + NumText(std::int64_t{page}) + " OF" + NumText(std::int64_t{pageCount});
}

std::string DayHeading(int day) {
    return " " + NumText(std::int64_t{day});
}

int DayBoxIndex(int day, int firstWeekday) {
    // With the 1st on a Wednesday (4), day 1 goes to box 3 and day 8 to box 10.
    return day + firstWeekday - 2;
}

int LinesPerBox(double boxHeight, double margin, int lineHeight) {
    if (lineHeight <= 0) return 0;
    // Example: a box 1327 twips high, a margin of 100 and lines of 195 give 1227 / 195 = 6.29,
    // truncated to 6, less the heading, so 5.
    return static_cast<int>((boxHeight - margin) / lineHeight) - 1;
}

int LongestDay(const std::vector<CalendarEntry>& rows) {
    int longest = 0;
    int run = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A run restarts at 1 whenever the day changes, so a day split into two places counts as
        // two shorter runs.
        run = i > 0 && rows[i].day == rows[i - 1].day ? run + 1 : 1;
        if (run > longest) longest = run;
    }
    return longest;
}

int HistoryPageCount(int longestDay, int linesPerBox) {
    if (linesPerBox <= 0 || longestDay <= linesPerBox) return 1;
    // Ceiling division: a longest day of 12 rows at 5 lines per box gives (12 + 4) / 5 = 3 pages.
    return (longestDay + linesPerBox - 1) / linesPerBox;
}

bool RowOnPage(int rowOfDay, int page, int linesPerBox) {
    // Page 2 at 5 lines per box shows rows 6 to 10 of each day.
    return (page - 1) * linesPerBox < rowOfDay && rowOfDay <= page * linesPerBox;
}

MonthOfYear StepMonth(MonthOfYear shown, int delta) {
    shown.month += delta;
    if (shown.month > 12) {
        shown.month = 1;
        ++shown.year;
    } else if (shown.month < 1) {
        shown.month = 12;
        --shown.year;
    }
    return shown;
}

int StepPage(int page, int pageCount, int delta) {
    if (pageCount < 2) return page;
    page += delta;
    if (page > pageCount) return 1;
    if (page < 1) return pageCount;
    return page;
}

std::optional<int> StepFontSize(int size, int delta) {
    // The step is one point whatever the size of delta; at the ends of 2 to 12 it returns nullopt
    // rather than clamping.
    if (delta < 0 && size <= 2) return std::nullopt;
    if (delta > 0 && size >= 12) return std::nullopt;
    return size + (delta < 0 ? -1 : 1);
}

const char* BoxFontFamily(int size) {
    return size >= 8 ? "Arial" : "Small Fonts";
}

std::map<int, std::string> NamesById(const Array1<int>& ids, const Array1<std::string>& names, int count) {
    std::map<int, std::string> byId;
    // emplace leaves an existing key alone, so a repeated identifier keeps its first name; indices
    // outside either list are skipped.
    for (int i = 1; i <= count; ++i)
        if (ids.inBounds(i) && names.inBounds(i)) byId.emplace(ids[i], names[i]);
    return byId;
}

std::string NameOf(const std::map<int, std::string>& names, int id) {
    auto it = names.find(id);
    return it == names.end() ? std::string() : it->second;
}

std::string RowLabel(int entryType, const std::map<int, std::string>& callTypes, const Array1<std::string>& kindNames,
                     int kindCount) {
    if (entryType > 0) return NameOf(callTypes, entryType);
    const int kind = -entryType;
    // Entry type -3 with kindCount 5 gives kind 3 and its name; an entry type of 0 or a kind of 5
    // or more gives empty text.
    if (kind >= 1 && kind <= kindCount - 1 && kindNames.inBounds(kind)) return kindNames[kind];
    return {};
}

int AppendedTextModeFor(const std::string& text1, const std::string& text2, MonthOfYear shown, const Ymd& today) {
    if (text1.empty() && text2.empty()) return 0;
    // With today in September 2009, October 2009 gives 1 and September 2009 gives 0.
    if (shown.year < today.year) return 0;
    if (shown.year == today.year && shown.month <= today.month) return 0;
    return 1;
}

}  // namespace veltrano
