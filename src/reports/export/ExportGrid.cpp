/*
 * Builds one month's export grid in either of two layouts from an ExportMonth already loaded. Each
 * builder first clamps the day count and drops the entries whose day, code or person is unknown.
 * It then sizes an empty grid from its row plan and fills the body. WriteHeader writes the date
 * header rows and the column-1 labels last. The People layout gives each listed person a row and
 * joins several codes in one cell. The CallTypes layout stacks one block of rows per code and
 * writes one person per cell.
 */
#include "reports/export/ExportGrid.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "common/NumberText.h"

namespace veltrano {

namespace {

// Index 0 is unused, so weekdays 1..7 index the array directly, starting at Sunday.
constexpr std::array<const char*, 8> sDayAbbrevs = {"", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

constexpr int kHeaderRows = 5;
// Row 5 holds the holiday marks. Row 6 exists only in the two-column People layout, where it holds
// "Day" and "Night".
constexpr int kHolidayRow = 5;
constexpr int kHoursRow = 6;

std::string Plain(int n) {
    return PlainNum(std::int64_t{n});
}

bool TwoColumns(const ExportMonth& m, ExportKind kind) {
    return kind == ExportKind::People && m.nDayAndNight == 1;
}

// The request kind of a code below 1, or 0 when the code names no exported kind.
int ExportedKind(const ExportMonth& m, int code) {
    // Request kinds arrive as negative codes. With six kinds exported, code -3 is kind 3, while
    // code 0 or -7 gives 0 and is dropped.
    const int k = -code;
    return k >= 1 && k <= static_cast<int>(m.requestKinds.size()) ? k : 0;
}

bool ValidDay(const ExportMonth& m, int day) {
    return day >= 1 && day <= m.nDaysInMonth;
}

// Writes the header rows and the labels of column 1 once the body is in place.
void WriteHeader(ExportGrid& g, const ExportMonth& m, bool twoColumns, const std::array<bool, 32>& bHolidayMarks) {
    auto& cells = g.sExportGrid;
    // The weekday is clamped to 1..7 and then cycles from 7 back to 1, so day 8 of a month that
    // starts on a Sunday reads "Sun" again.
    int weekday = std::clamp(m.nFirstWeekday, 1, 7);
    for (int d = 1; d <= m.nDaysInMonth; ++d) {
        // In the two-column layout day d fills columns 2d (day) and 2d + 1 (night), so day 1 takes
        // columns 2 and 3 and day 31 takes 62 and 63. Otherwise day d is column d + 1.
        const int firstColumn = twoColumns ? 2 * d : d + 1;
        const int lastColumn = twoColumns ? 2 * d + 1 : d + 1;
        for (int c = firstColumn; c <= lastColumn; ++c) {
            cells(c, 1) = Plain(m.nYear);
            cells(c, 2) = Plain(m.nMonth);
            cells(c, 3) = Plain(d);
            cells(c, 4) = sDayAbbrevs[static_cast<std::size_t>(weekday)];
            if (bHolidayMarks[static_cast<std::size_t>(d)]) cells(c, kHolidayRow) = "Yes";
        }
        if (twoColumns) {
            cells(2 * d, kHoursRow) = "Day";
            cells(2 * d + 1, kHoursRow) = "Night";
        }
        weekday = weekday == 7 ? 1 : weekday + 1;
    }
    cells(1, 1) = "Year";
    cells(1, 2) = "Month";
    cells(1, 3) = "Day";
    cells(1, 4) = "Day of week";
    cells(1, 5) = "Holiday";
}

ExportGrid EmptyGrid(int lastColumn, int lastRow) {
    ExportGrid g;
    // The bounds start at 0, so column 0 and row 0 exist but stay empty.
    g.sExportGrid.redim({Bounds{0, lastColumn}, Bounds{0, lastRow}});
    return g;
}

int DaysClamped(const ExportMonth& m) {
    // Keeps every day index within 0..31, the range of the 32 holiday marks.
    return std::clamp(m.nDaysInMonth, 0, 31);
}

}  // namespace

const char* ExportKindText(ExportKind kind) {
    return kind == ExportKind::People ? "People" : "CallTypes";
}

ExportGrid BuildPeopleExportGrid(const ExportMonth& month) {
    ExportMonth m = month;
    m.nDaysInMonth = DaysClamped(month);
    const bool twoColumns = TwoColumns(m, ExportKind::People);
    // The body starts at row 7, below the hours row, or else at row 6. With no listed people,
    // lastRow falls to the last header row.
    const int firstBodyRow = twoColumns ? kHoursRow + 1 : kHeaderRows + 1;
    const int people = static_cast<int>(m.listedPeople.size());
    const int lastRow = firstBodyRow + people - 1;
    const int lastColumn = twoColumns ? 2 * m.nDaysInMonth + 1 : m.nDaysInMonth + 1;
    ExportGrid g = EmptyGrid(lastColumn, lastRow);
    g.nFirstBodyRow = firstBodyRow;
    auto& cells = g.sExportGrid;
    std::array<bool, 32> bHolidayMarks{};

    if (twoColumns) cells(1, kHoursRow) = "Hours";
    std::map<int, int> nRowOfPerson;
    for (int i = 0; i < people; ++i) {
        const ExportPerson& p = m.listedPeople[static_cast<std::size_t>(i)];
        cells(1, firstBodyRow + i) = p.name;
        // emplace keeps the first row of a PersonID that appears twice, so the later duplicate's
        // row holds only its name.
        nRowOfPerson.emplace(p.PersonID, firstBodyRow + i);
    }

    for (const CalendarEntry& e : m.entries) {
        if (!ValidDay(m, e.day)) continue;
        std::string text;
        bool subset = false;
        bool night = false;
        int kind = 0;
        if (e.entryType <= 0) {
            kind = ExportedKind(m, e.entryType);
            if (kind == 0) continue;
            text = m.requestKinds[static_cast<std::size_t>(kind - 1)];
        } else {
            const auto type = m.callTypes.find(e.entryType);
            if (type == m.callTypes.end()) continue;
            // The mark is set before the person is looked up, so a call type entry of an unlisted
            // person still marks its day.
            if (e.holiday == 1) bHolidayMarks[static_cast<std::size_t>(e.day)] = true;
            text = type->second.name;
            subset = type->second.subset;
            night = type->second.night;
        }
        const auto row = nRowOfPerson.find(e.PersonID);
        if (row == nRowOfPerson.end()) continue;

        std::vector<int> columns;
        if (!twoColumns) {
            columns.push_back(e.day + 1);
        } else if (kind == 0) {
            // A call type goes under "Night" when its night flag is set and under "Day" otherwise.
            columns.push_back(night ? 2 * e.day + 1 : 2 * e.day);
        } else {
            // "Request no call" and "Not available night" only under "Night", "Not available day"
            // only under "Day", the other kinds under both.
            if (kind != 1 && kind != 5) columns.push_back(2 * e.day);
            if (kind != 6) columns.push_back(2 * e.day + 1);
        }
        for (int c : columns) {
            std::string& cell = cells(c, row->second);
            // A subset call type is added after the cell's text and anything else goes in front.
            // So type A and subset S read "A/S" in either entry order, and a request kind always
            // lands at the front.
            if (cell.empty())
                cell = text;
            else if (kind == 0 && subset)
                cell = cell + "/" + text;
            else
                cell = text + "/" + cell;
        }
    }
    WriteHeader(g, m, twoColumns, bHolidayMarks);
    return g;
}

ExportGrid BuildCallTypesExportGrid(const ExportMonth& month) {
    ExportMonth m = month;
    m.nDaysInMonth = DaysClamped(month);
    constexpr int kFirstBodyRow = kHeaderRows + 1;
    std::array<bool, 32> bHolidayMarks{};

    // The entries that are written: a known person under a known call type or an exported kind.
    std::vector<CalendarEntry> kept;
    for (const CalendarEntry& e : m.entries) {
        if (!ValidDay(m, e.day)) continue;
        if (e.entryType > 0 ? m.callTypes.count(e.entryType) == 0 : ExportedKind(m, e.entryType) == 0) continue;
        if (m.personNames.count(e.PersonID) == 0) continue;
        // Here any kept entry with the flag marks its day, request kinds included.
        if (e.holiday == 1) bHolidayMarks[static_cast<std::size_t>(e.day)] = true;
        kept.push_back(e);
    }

    // nCodeBlocks: the height and first row of each code's block. A block is as high as the most
    // entries of its code on any one day, wherever those entries stand in the list.
    struct CodeBlock {
        int height = 0;
        int firstRow = 0;  // 0 until the block is placed
    };
    std::map<int, CodeBlock> nCodeBlocks;
    std::map<std::pair<int, int>, int> perDay;  // (code, day) -> entries
    for (const CalendarEntry& e : kept) {
        // Three entries of code 4 on day 3 and one on day 5 make that code's block three rows
        // high.
        const int n = ++perDay[{e.entryType, e.day}];
        CodeBlock& block = nCodeBlocks[e.entryType];
        block.height = std::max(block.height, n);
    }

    std::vector<std::pair<int, std::string>> labels;
    int next = kFirstBodyRow;
    const auto place = [&](int code, const std::string& label) {
        const auto block = nCodeBlocks.find(code);
        // A code without kept entries has no block and gets no rows. A block already placed is
        // skipped, so a CTID listed twice in calendarOrder still takes a single block.
        if (block == nCodeBlocks.end() || block->second.firstRow != 0) return;
        block->second.firstRow = next;
        for (int i = 0; i < block->second.height; ++i) labels.emplace_back(next + i, label);
        next += block->second.height;
    };
    // Call types are placed first in calendar order, then request kinds from the highest kind
    // down. Each block takes the next free rows, starting at row 6.
    for (int ctid : m.calendarOrder) {
        const auto type = m.callTypes.find(ctid);
        if (type != m.callTypes.end()) place(ctid, type->second.name);
    }
    for (int k = static_cast<int>(m.requestKinds.size()); k >= 1; --k)
        place(-k, m.requestKinds[static_cast<std::size_t>(k - 1)]);

    // next - 1 is the last placed row. With no kept entries it is 5, and the grid holds only the
    // header.
    ExportGrid g = EmptyGrid(m.nDaysInMonth + 1, next - 1);
    g.nFirstBodyRow = kFirstBodyRow;
    auto& cells = g.sExportGrid;
    for (const auto& [row, label] : labels) cells(1, row) = label;

    std::map<std::pair<int, int>, int> filled;  // (code, day) -> rows used
    for (const CalendarEntry& e : kept) {
        const int first = nCodeBlocks[e.entryType].firstRow;
        if (first == 0) continue;  // a call type missing from the calendar order
        // The n-th entry of a code on a day goes into the n-th row of that code's block, in
        // entry-list order, so a day never needs more rows than the block's height.
        const int row = first + filled[{e.entryType, e.day}]++;
        // The filter above kept only entries whose person is in personNames.
        cells(e.day + 1, row) = m.personNames.at(e.PersonID);
    }
    // The header goes in once the body is placed, with one column per day.
    WriteHeader(g, m, false, bHolidayMarks);
    return g;
}

ExportGrid BuildExportGrid(ExportKind kind, const ExportMonth& month) {
    return kind == ExportKind::People ? BuildPeopleExportGrid(month) : BuildCallTypesExportGrid(month);
}

}  // namespace veltrano
