/*
 * Lays out the review window's day-box calendar and builds the text of its boxes.
 * ComputeAcceptPageLayout turns the box height and the font's line height into rows per box, then
 * uses the longest run of one day's rows to get a page count. DayBoxTexts fills the 42 boxes for
 * one page with that rows-per-box figure, so both should get the same rows, in day order.
 * DayBoxRowsOf makes those rows from a result list, resolving codes to names through DayBoxNames.
 * The remaining functions build captions and indicator texts and step the page and the font size.
 */
#include "screens/schedule/AcceptLayout.h"

#include <cmath>
#include <cstdint>

#include "common/NumberText.h"

namespace veltrano {

namespace {

constexpr char kCrLf[] = "\r\n";

}  // namespace

// Boxes count from 0 and Sunday is weekday 1. With the 1st on a Tuesday (3), day 1 takes box 2 and
// day 31 takes box 32; a 31-day month starting on a Saturday (7) reaches box 36.
int DayBoxOf(int day, int firstWeekday) {
    return day + firstWeekday - 2;
}

double MeasureAcceptBoxMargin(const BoxTextMeasurer& measurer, double extra) {
    return measurer.width("!") + extra;
}

AcceptPageLayout ComputeAcceptPageLayout(const std::vector<DayBoxRow>& rows, double boxHeight, double margin,
                                         const BoxTextMeasurer& measurer) {
    AcceptPageLayout layout;
    const int h = measurer.lineHeight;
    // A font without height holds no rows (and must not divide by zero).
    layout.nLinesPerBox = h > 0 ? static_cast<int>(std::trunc((boxHeight - margin) / h)) - 1 : 0;
    int run = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Only consecutive rows of the same day add to a run, so unsorted rows would split one day
        // into shorter runs and understate the page count.
        run = i > 0 && rows[i].day == rows[i - 1].day ? run + 1 : 1;
        if (run > layout.nLongestDay) layout.nLongestDay = run;
    }
    layout.nPageCount = 1;
    // The loop computes a ceiling: longest day 13 with 6 rows per box goes 13 → 7 → 1, giving 3
    // pages. When no row fits, the count stays 1.
    if (layout.nLinesPerBox > 0) {
        int rest = layout.nLongestDay;
        while (rest > layout.nLinesPerBox) {
            rest -= layout.nLinesPerBox;
            ++layout.nPageCount;
        }
    }
    return layout;
}

std::string DayBoxHeading(int day) {
    return " " + NumText(std::int64_t{day});
}

std::vector<std::string> DayBoxTexts(const DayBoxMonth& month, const std::vector<DayBoxRow>& rows, int page,
                                     int linesPerBox, double boxWidth, double margin, const BoxTextMeasurer& measurer) {
    std::vector<std::string> boxes(kDayBoxCount);
    auto boxOf = [&](int day) -> std::string* {
        if (day < 1 || day > month.daysInMonth) return nullptr;
        const int k = DayBoxOf(day, month.firstWeekday);
        return k >= 0 && k < kDayBoxCount ? &boxes[static_cast<std::size_t>(k)] : nullptr;
    };
    // The margin is rounded before it is taken off, so a fractional measured margin shifts the
    // limit by whole units.
    const double limit = boxWidth - std::nearbyint(margin);
    // The three passes must run in this order. Each day first gets its heading, then its holidays
    // are fitted onto that same line, and only then is CR LF added so the day's rows start below.
    // A holiday on a day outside the month finds no box and is dropped.
    for (int d = 1; d <= month.daysInMonth; ++d)
        if (std::string* box = boxOf(d)) *box = DayBoxHeading(d);
    for (const auto& [day, name] : month.holidays)
        if (std::string* box = boxOf(day)) *box = FitDayBoxHoliday(*box, name, limit, measurer.width);
    for (int d = 1; d <= month.daysInMonth; ++d)
        if (std::string* box = boxOf(d)) *box += kCrLf;

    int rank = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A row's rank within its day picks its page. Page p shows ranks linesPerBox*(p-1)+1
        // through linesPerBox*p, so with 6 rows per box page 2 shows ranks 7..12. With linesPerBox
        // at 0 or below, no row passes.
        rank = i > 0 && rows[i].day == rows[i - 1].day ? rank + 1 : 1;
        if (!(linesPerBox * (page - 1) < rank && rank <= linesPerBox * page)) continue;
        if (std::string* box = boxOf(rows[i].day))
            *box += FitDayBoxRow(rows[i].entry, rows[i].person, limit, measurer.width) + kCrLf;
    }
    return boxes;
}

std::map<int, std::string> NamesOfIds(const Array1<int>& ids, const Array1<std::string>& names, int count) {
    std::map<int, std::string> byId;
    // The lists are 1-based. Because emplace does not overwrite, the first of a repeated id keeps
    // its name.
    for (int i = 1; i <= count; ++i)
        if (ids.inBounds(i) && names.inBounds(i)) byId.emplace(ids(i), names(i));
    return byId;
}

std::string DayBoxEntryName(int callType, const DayBoxNames& names) {
    if (callType > 0) {
        auto it = names.callTypes.find(callType);
        return it == names.callTypes.end() ? std::string() : it->second;
    }
    // Values of 0 or below are negated request kind codes. A value of 0 gives kind 0, which is
    // outside 1..kindCount-1 and yields an empty name.
    const int kind = -callType;
    if (kind >= 1 && kind <= names.requestKindCount - 1 && kind < static_cast<int>(names.requestKinds.size()))
        return names.requestKinds[static_cast<std::size_t>(kind)];
    return {};
}

std::vector<DayBoxRow> DayBoxRowsOf(const Array2<int>& list, int count, const DayBoxNames& names) {
    std::vector<DayBoxRow> rows;
    // The loop stops at the first row index the list does not hold, so a count larger than the
    // list is cut short.
    for (int i = 0; i < count && list.inBounds(2, i); ++i) {
        DayBoxRow row;
        row.day = list(0, i);
        row.entry = DayBoxEntryName(list(1, i), names);
        // An unknown PersonID leaves the person empty rather than dropping the row.
        auto it = names.people.find(list(2, i));
        if (it != names.people.end()) row.person = it->second;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string PageIndicatorText(int page, int pageCount, PageWording wording) {
    const char* word = wording == PageWording::Upper ? "PAGE" : "Page";
    const char* of = wording == PageWording::Plain ? " of" : " OF";
    // NumText leaves a sign place before each number, so "Page" + " 1" + " of" + " 3" reads "Page
    // 1 of 3".
    return word + NumText(std::int64_t{page}) + of + NumText(std::int64_t{pageCount});
}

int StepAcceptPage(int page, int pageCount, int delta) {
    if (pageCount < 2) return page;
    page += delta;
    // Wraps around: page 3 of 3 stepped +1 gives 1, and page 1 stepped -1 gives 3.
    if (page > pageCount) return 1;
    if (page < 1) return pageCount;
    return page;
}

std::optional<int> StepBoxFontSize(int size, int delta) {
    // Keeps sizes within 2..12: shrinking is refused at 2 and growing at 12.
    if (delta < 0) return size < 3 ? std::nullopt : std::optional<int>(size - 1);
    return size > 11 ? std::nullopt : std::optional<int>(size + 1);
}

const char* DayBoxFontFamily(int size) {
    return size >= 8 ? "Arial" : "Small Fonts";
}

std::string AcceptCaption(int acceptMode, const std::string& monthName, int year) {
    const char* mode = acceptMode == -1 ? "    rescheduled " : acceptMode == 1 ? "    edited " : "    new schedule ";
    return "VIEW SCHEDULE" + std::string(mode) + monthName + " " + PlainNum(std::int64_t{year});
}

std::string AcceptMonthLine(const std::string& monthUpper, int year) {
    return monthUpper + "  " + NumText(std::int64_t{year});
}

std::string SolutionIndicatorText(int startPerson, int activePeople) {
    return "Solution " + PlainNum(std::int64_t{startPerson}) + " of " + PlainNum(std::int64_t{activePeople});
}

std::string ViolationCountText(int violations) {
    return PlainNum(std::int64_t{violations}) + " Violations";
}

std::string AcceptViolationText(const std::vector<std::string>& violations) {
    if (violations.empty()) return "NO RULE VIOLATIONS";
    std::string text = "BEGIN RULE VIOLATIONS";
    text += kCrLf;
    for (const std::string& v : violations) {
        // The first 17 characters of each violation are dropped; a violation that short or shorter
        // still adds an empty line.
        text += v.size() > 17 ? v.substr(17) : std::string();
        text += kCrLf;
    }
    return text + "END RULE VIOLATIONS";
}

}  // namespace veltrano
