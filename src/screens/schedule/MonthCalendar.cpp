/*
 * Computes where each day falls among the 56 cells, builds and colours the request and
 * rescheduling calendars, fits captions, and moves one person's column between an entry grid and
 * cells 4..51. Building comes first, because windowDay, monthOf and every day text read the
 * geometry kept in m_month. Each builder, loader and storer sets bIgnoreEvents to 1 while writing
 * cells and back to 0 before returning, person-0 returns included. The rescheduling load and store
 * also move the added-call list between nSubsetCallList and AddedCalls.
 */
#include "screens/schedule/MonthCalendar.h"

#include <algorithm>

#include "common/AssignedCode.h"
#include "common/NumberText.h"
#include "common/Utf8Text.h"
#include "store/DataStore.h"
#include "store/requests/EditAssignments.h"
#include "store/requests/RequestGrid.h"

namespace veltrano {
namespace {

constexpr char kCR = '\r';
constexpr char kUnableToFit[] = "unable to fit";

// Always returns at least one piece: an empty text gives one empty string, and a text ending in
// the separator gives an empty last piece.
std::vector<std::string> SplitAt(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::string::size_type from = 0;
    while (true) {
        const auto at = text.find(sep, from);
        if (at == std::string::npos) {
            out.push_back(text.substr(from));
            return out;
        }
        out.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

// Shortens one line that does not fit; "unable to fit" when nothing fits.
std::string FitLine(const std::string& line, int room, const TextWidth& width) {
    auto fits = [&](const std::string& s) { return width(s) <= room; };
    if (fits(line)) return line;
    const std::vector<std::string> pieces = SplitAt(line, '/');
    // The later names keep their first two letters, the first name what room is left.
    std::string tail;
    // Example: a too-wide "Night/Backup/Extra" gives the tail "/Ba/Ex". Piece lengths come from
    // BytesOfCharacters rather than a fixed byte count, and the first piece is left for FitHead to
    // shorten against the same width test.
    for (std::size_t i = 1; i < pieces.size(); ++i) tail += "/" + pieces[i].substr(0, BytesOfCharacters(pieces[i], 2));
    const std::string out = FitHead(pieces.front(), tail, 1, [&](std::string_view s) { return !fits(std::string(s)); });
    // Even the shortened form can be too wide; the fixed text then replaces it, its own width
    // already checked by FitCaption.
    return fits(out) ? out : kUnableToFit;
}

int Part(const std::string& cell, int part) {
    return RequestCell::PartValue(cell, part);
}

}  // namespace

Rgb RgbOf(std::uint32_t bgr) {
    return Rgb{static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF)};
}

std::string FitCaption(const std::string& text, int lines, int room, const TextWidth& width) {
    std::vector<std::string> all = SplitAt(text, kCR);
    if (static_cast<int>(all.size()) > lines) all.resize(static_cast<std::size_t>(lines));
    std::string result;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The room never changes in the loop, so this fires on the first line and the whole
        // caption becomes "X"; with `lines` 0 no line is left and the result is empty.
        if (room < width(kUnableToFit)) return result + "X";
        const std::string line = FitLine(all[i], room, width);
        result += line;
        if (!line.empty() && static_cast<int>(i) + 1 != lines) result += kCR;
    }
    return result;
}

// ---- geometry -----------------------------------------------------------------------------------

int MonthCalendar::windowDay(int cell) const {
    // Example: P 30 and F 3 put day 1 in cell 9, which is window day 31 = P + 1, and cell 4 is
    // window day 26. cellOfWindowDay is the exact inverse.
    return cell + m_month.geometry.nDaysInPrevMonth - m_month.geometry.nFirstWeekday - 5;
}

int MonthCalendar::cellOfWindowDay(int day) const {
    return day - m_month.geometry.nDaysInPrevMonth + m_month.geometry.nFirstWeekday + 5;
}

CellMonth MonthCalendar::monthOf(int cell) const {
    if (cell < firstDayCell()) return CellMonth::Previous;
    if (cell > lastDayCell()) return CellMonth::Next;
    return CellMonth::Working;
}

// Previous-month cells use the window-day formula, since window days up to P are that month's
// days. Next-month cells also subtract the month's length: with F 3 and 31 days, cell 40 shows 1.
int MonthCalendar::dayNumber(int cell) const {
    const MonthGeometry& g = m_month.geometry;
    switch (monthOf(cell)) {
        case CellMonth::Previous:
            return cell + g.nDaysInPrevMonth - g.nFirstWeekday - 5;
        case CellMonth::Working:
            return cell - g.nFirstWeekday - 5;
        case CellMonth::Next:
            break;
    }
    return cell - g.nDaysInMonth - g.nFirstWeekday - 5;
}

Ymd MonthCalendar::dateOf(int cell) const {
    return FromSerial(ToSerial(m_month.year, m_month.month, 1) + (cell - firstDayCell()));
}

std::string MonthCalendar::DayText(int cell) const {
    const MonthGeometry& g = m_month.geometry;
    const Array1<int>* days = &g.nHolidayDays;
    const Array1<std::string>* names = &g.sHolidayNames;
    int count = g.nHolidayCount;
    if (monthOf(cell) == CellMonth::Previous) {
        days = &g.nPrevHolidayDays;
        names = &g.sPrevHolidayNames;
        count = g.nPrevHolidayCount;
    } else if (monthOf(cell) == CellMonth::Next) {
        days = &g.nNextHolidayDays;
        names = &g.sNextHolidayNames;
        count = g.nNextHolidayCount;
    }
    const int day = dayNumber(cell);
    std::string text = NumText(std::int64_t{day});
    // Every holiday on the day is appended in list order, and inBounds guards a count larger than
    // the array; OneHolidayText keeps only one.
    for (int i = 1; i <= count; ++i)
        if (days->inBounds(i) && (*days)[i] == day) text += " " + (*names)[i];
    return text;
}

// ---- building -------------------------------------------------------------------------------

void MonthCalendar::ResetCells() {
    bIgnoreEvents = 1;
    for (int c = 0; c <= 54; ++c) cells[static_cast<std::size_t>(c)] = CalendarCell{};
    bIgnoreEvents = 0;
}

void MonthCalendar::neighbourMonths(const CalendarMonth& m) {
    nPrevMonth = m.month == 1 ? 12 : m.month - 1;
    nPrevMonthYear = m.month == 1 ? m.year - 1 : m.year;
    nNextMonth = m.month == 12 ? 1 : m.month + 1;
    nNextMonthYear = m.month == 12 ? m.year + 1 : m.year;
    bPrevMonthScheduled = m.prevScheduled ? -1 : 0;
    bNextMonthScheduled = m.nextScheduled ? -1 : 0;
}

namespace {
// Day text with at most one holiday: the last of its month's list that falls on the day.
std::string OneHolidayText(const MonthCalendar& cal, int cell, const Array1<int>& days,
                                  const Array1<std::string>& names, int count) {
    std::string text = NumText(std::int64_t{cal.dayNumber(cell)});
    for (int i = count; i >= 1; --i)
        if (days.inBounds(i) && days[i] == cal.dayNumber(cell)) return text + " " + names[i];
    return text;
}
}  // namespace

// The neighbour months' days: olive, disabled, with one holiday of their month each.
void MonthCalendar::numberNeighbours(int lastCell) {
    const MonthGeometry& g = m_month.geometry;
    // Only visible neighbour cells from 7 on get captions; hidden cells 4..6, and cells after
    // lastCell, keep whatever caption they had.
    for (int c = firstDayCell() - 1; c >= 7; --c) {
        CalendarCell& cell = cells[static_cast<std::size_t>(c)];
        cell.caption = OneHolidayText(*this, c, g.nPrevHolidayDays, g.sPrevHolidayNames, g.nPrevHolidayCount);
        cell.backColor = kCellOlive;
    }
    for (int c = lastDayCell() + 1; c <= lastCell; ++c) {
        CalendarCell& cell = cells[static_cast<std::size_t>(c)];
        cell.caption = OneHolidayText(*this, c, g.nNextHolidayDays, g.sNextHolidayNames, g.nNextHolidayCount);
        cell.backColor = kCellOlive;
    }
    // Holidays of the working month: when two share a day, the later one of the list stands.
    for (int i = 1; i <= g.nHolidayCount; ++i) {
        if (!g.nHolidayDays.inBounds(i)) continue;
        // Day d's cell is d + F + 5. The range check skips holiday days outside the month, and the
        // caption here replaces the bare number the builders set before calling this.
        const int c = g.nHolidayDays[i] + g.nFirstWeekday + 5;
        if (c >= firstDayCell() && c <= lastDayCell())
            cells[static_cast<std::size_t>(c)].caption = NumText(std::int64_t{g.nHolidayDays[i]}) + " " + g.sHolidayNames[i];
    }
}

bool MonthCalendar::createcalendar(const CalendarMonth& m) {
    m_month = m;
    bIgnoreEvents = 1;
    // Only captions, enabled state and colour change; check states and entries stay as ResetCells
    // or an earlier load left them.
    for (int c = firstDayCell(); c <= lastDayCell(); ++c) {
        CalendarCell& cell = cells[static_cast<std::size_t>(c)];
        cell.caption = NumText(std::int64_t{dayNumber(c)});
        cell.enabled = true;
        cell.backColor = kCellYellow;
    }
    numberNeighbours(48);
    bool tell = false;
    if (m.scheduled) {
        for (CalendarCell& cell : cells) cell.enabled = false;
        // Compared before the last-built month is updated: building the same scheduled month twice
        // returns true the first time, false the second.
        tell = nLastBuiltMonth != m.month || nLastBuiltYear != m.year;
    }
    nLastBuiltMonth = m.month;
    nLastBuiltYear = m.year;
    neighbourMonths(m);
    bIgnoreEvents = 0;
    return tell;
}

void MonthCalendar::createRescheduleCalendar(const CalendarMonth& m, const Ymd& today, int editMode) {
    m_month = m;
    const long long fromFirst = ToSerial(today) - ToSerial(m.year, m.month, 1);
    const int first = firstDayCell();
    const int after = lastDayCell() + 1;
    // The clamp keeps today's cell between the first day and the cell after the last. Today before
    // the month opens every day; today after it opens none unless editMode is 1; today on the 10th
    // opens day 10 on.
    const int todayCell = static_cast<int>(std::clamp<long long>(fromFirst + first, first, after));
    bIgnoreEvents = 1;
    for (int c = first; c <= lastDayCell(); ++c) {
        CalendarCell& cell = cells[static_cast<std::size_t>(c)];
        cell.caption = NumText(std::int64_t{dayNumber(c)});
        const bool open = c >= todayCell || editMode == 1;
        cell.enabled = open;
        cell.backColor = open ? kCellYellow : kCellOlive;
    }
    // Cell 55 rather than 48, so the next month's days are captioned and coloured through cell 55,
    // hidden ones too.
    numberNeighbours(55);
    neighbourMonths(m);
    bIgnoreEvents = 0;
}

// ---- texts ----------------------------------------------------------------------------------

std::string MonthCalendar::EntryLines(const std::string& entry,
                                      const std::function<std::string(int part)>& subsetNames) const {
    const DataStore& ds = m_ds;
    std::string out;
    const int r = Part(entry, RequestCell::kCodePart);
    // Only codes 1..K-1 (K = nRequestKindCount) get a name line; 0, negative codes and K or above
    // get none.
    if (r >= 1 && r <= ds.nRequestKindCount - 1 && ds.sRequestKindNames.inBounds(r)) out += kCR + ds.sRequestKindNames[r];
    auto callLine = [&](int part) {
        // A part whose CtidOfAssigned is 0 or less writes no line. A call type not among the
        // active ones is still shown, as "Inactive call type".
        const int ctid = CtidOfAssigned(Part(entry, part));
        if (ctid <= 0) return;
        std::string name = "Inactive call type";
        for (int i = 1; i <= ds.nActiveCallTypeCount; ++i)
            if (ds.nActiveCallTypeIDs.inBounds(i) && ds.nActiveCallTypeIDs[i] == ctid) {
                name = ds.sActiveCallTypeNames[i];
                break;
            }
        out += kCR + name;
        if (subsetNames) out += subsetNames(part);
    };
    callLine(RequestCell::kNightPart);
    if (ds.generalSettings.nDayAndNight == 1) callLine(RequestCell::kDayPart);
    return out;
}

std::string MonthCalendar::Fit(const std::string& text) const {
    // Until setMeasure supplies a width function, the text comes back unfitted and with all its
    // lines.
    if (!m_width) return text;
    return FitCaption(text, m_lines, m_room, m_width);
}

// ---- load and store back --------------------------------------------------------------------

void MonthCalendar::LoadPersonCalendar(const Array2<std::string>& grid, int person, int option) {
    bIgnoreEvents = 1;
    // The flag is dropped before the early return, so clicks are not left ignored.
    if (person == 0) {
        bIgnoreEvents = 0;
        return;
    }
    const int K = m_ds.nRequestKindCount;
    const bool dayAndNight = m_ds.generalSettings.nDayAndNight == 1;
    for (int c = kFirstStored; c <= kLastStored; ++c) {
        CalendarCell& cell = cells[static_cast<std::size_t>(c)];
        // Read by window day, so hidden cells 4..6 and 49..51 load the days beyond the visible
        // weeks.
        const std::string& E = grid(windowDay(c), person);
        const int r = Part(E, RequestCell::kCodePart);
        const int n = CtidOfAssigned(Part(E, RequestCell::kNightPart));
        const int w = CtidOfAssigned(Part(E, RequestCell::kDayPart));
        std::string text = cell.caption;
        if (r > 0 || n > 0 || w > 0) {
            // The cell gets only the positive parts, rebuilt into a blank entry, so a stored -1 or
            // 0 never reaches it; the day part only with day and night assignments.
            std::string S = RequestCell::Blank();
            if (r > 0) RequestCell::SetPart(S, RequestCell::kCodePart, r);
            if (n > 0) RequestCell::SetPart(S, RequestCell::kNightPart, AssignedCode(n));
            if (dayAndNight && w > 0) RequestCell::SetPart(S, RequestCell::kDayPart, AssignedCode(w));
            cell.sCellEntries = S;
            // Example with K 5: option 3 checks days whose request code is 3, option 5 days with a
            // night assignment, option 6 days with day work. A day holding nothing leaves entry
            // and check state untouched.
            cell.checked = (option >= 1 && option <= K - 1 && option == r) || (option == K && n > 0) ||
                           (option == K + 1 && w > 0);
            if (cell.checked && monthOf(c) == CellMonth::Working) cell.backColor = kCellPink;
            text += EntryLines(S);
        }
        cell.caption = Fit(text);
    }
    bIgnoreEvents = 0;
}

void MonthCalendar::EmptyCalendar(Array2<std::string>& grid, int person) {
    bIgnoreEvents = 1;
    if (person != 0) {
        for (int c = kFirstStored; c <= kLastStored; ++c) {
            const std::string& S = cells[static_cast<std::size_t>(c)].sCellEntries;
            std::string& G = grid(windowDay(c), person);
            // Written back when parts 0..2 sum to nonzero or the stored entry is already set, so a
            // blank cell never turns an unset day into a stored blank.
            const int sum = Part(S, 0) + Part(S, 1) + Part(S, 2);
            if (sum != 0 || !RequestCell::IsUnset(G)) G = RequestCell::Padded(S);
        }
    }
    bIgnoreEvents = 0;
}

// ---- the rescheduling calendar ----------------------------------------------------------------

void LoadAddedCallList(AddedCalls& added, const Array2<int>& nSubsetCallList) {
    // Without subset types the copy is only the empty header column; nothing of the stored list is
    // read.
    if (added.bHasSubsetTypes != -1) {
        added.nAddedCallList.redim({Bounds{0, 4}, Bounds{0, 0}}, 0);
        return;
    }
    const int m = SubsetCallCount(nSubsetCallList);
    added.nAddedCallList.redim({Bounds{0, 4}, Bounds{0, m}}, 0);
    added.nAddedCallList(0, 0) = m;
    for (int j = 1; j <= m; ++j)
        for (int f = 0; f <= 4; ++f) added.nAddedCallList(f, j) = nSubsetCallList(f, j);
}

void StoreAddedCallList(const AddedCalls& added, Array2<int>& nSubsetCallList) {
    if (added.bHasSubsetTypes != -1) return;
    const int m = SubsetCallCount(added.nAddedCallList);
    nSubsetCallList.redim({Bounds{0, 4}, Bounds{0, m}}, 0);
    // The copy starts at column 0, so the header column with its count goes back too.
    for (int j = 0; j <= m; ++j)
        for (int f = 0; f <= 4; ++f) nSubsetCallList(f, j) = added.nAddedCallList(f, j);
}

void LoadRescheduleCalendar(MonthCalendar& cal, const Array2<std::string>& sEntryGrid, AddedCalls& added,
                            const Array2<int>& nSubsetCallList, int person, int option) {
    LoadAddedCallList(added, nSubsetCallList);
    cal.bIgnoreEvents = 1;
    if (person == 0) {
        cal.bIgnoreEvents = 0;
        return;
    }
    const DataStore& ds = cal.store();
    const int K = ds.nRequestKindCount;
    const bool dayAndNight = ds.generalSettings.nDayAndNight == 1;
    const Array2<int>& list = added.nAddedCallList;
    const int count = SubsetCallCount(list);
    for (int c = MonthCalendar::kFirstStored; c <= MonthCalendar::kLastStored; ++c) {
        CalendarCell& cell = cal.cells[static_cast<std::size_t>(c)];
        const int k = cal.windowDay(c);
        const std::string& E = sEntryGrid(k, person);
        int r = Part(E, RequestCell::kCodePart);
        if (r == -1) r = 0;
        const int n = CtidOfAssigned(Part(E, RequestCell::kNightPart));
        const int w = CtidOfAssigned(Part(E, RequestCell::kDayPart));
        if (r <= 0 && n <= 0 && w <= 0) continue;
        std::string S = RequestCell::Blank();
        if (r > 0) RequestCell::SetPart(S, RequestCell::kCodePart, r);
        if (n > 0) RequestCell::SetPart(S, RequestCell::kNightPart, AssignedCode(n));
        if (dayAndNight && w > 0) RequestCell::SetPart(S, RequestCell::kDayPart, AssignedCode(w));
        cell.sCellEntries = S;
        // Unlike LoadPersonCalendar, option K+1 checks only with day and night assignments.
        cell.checked = (option >= 1 && option <= K - 1 && option == r) || (option == K && n > 0) ||
                       (option == K + 1 && dayAndNight && w > 0);
        if (cell.checked && cal.monthOf(c) == CellMonth::Working) cell.backColor = kCellPink;
        auto subsets = [&](int part) {
            std::string out;
            for (int j = 1; j <= count; ++j) {
                // Only entries with field 0 equal to 1 for this person and window day count. With
                // day and night assignments, field 4 picks the line: 1 for the night call, 0 for
                // the day work. Without them, every match follows the single call line.
                if (list(0, j) != 1 || list(1, j) != person || list(2, j) != k) continue;
                if (dayAndNight && list(4, j) != (part == RequestCell::kNightPart ? 1 : 0)) continue;
                const int ctid = list(3, j);
                out += " / " + (ds.sCallTypeNames.inBounds(ctid) ? ds.sCallTypeNames[ctid] : std::string());
            }
            return out;
        };
        cell.caption = cal.Fit(cell.caption + cal.EntryLines(S, subsets));
    }
    cal.bIgnoreEvents = 0;
}

void StoreCalendarToSchedule(MonthCalendar& cal, Array2<std::string>& sEntryGrid, const AddedCalls& added,
                             Array2<int>& nSubsetCallList, const Array2<std::uint8_t>& userNight,
                             const Array2<std::uint8_t>& userDay, int person) {
    StoreAddedCallList(added, nSubsetCallList);
    cal.bIgnoreEvents = 1;
    if (person == 0) {
        cal.bIgnoreEvents = 0;
        return;
    }
    const bool dayAndNight = cal.store().generalSettings.nDayAndNight == 1;
    auto marked = [](const Array2<std::uint8_t>& marks, int k, int p) { return marks.inBounds(k, p) && marks(k, p); };
    for (int c = MonthCalendar::kFirstStored; c <= MonthCalendar::kLastStored; ++c) {
        const std::string& S = cal.cells[static_cast<std::size_t>(c)].sCellEntries;
        const int k = cal.windowDay(c);
        std::string& G = sEntryGrid(k, person);
        G = RequestCell::Padded(G);
        // e is the stored request code before this day changes; the request step below depends on
        // it.
        const int e = Part(G, RequestCell::kCodePart);
        auto part = [&](int which, const Array2<std::uint8_t>& marks) {
            // A user-set day takes the cell's part as it is, removal included, and a stored
            // request code of -1 becomes 0. On other days only a blank cell part clears the stored
            // one; a nonzero cell part is not written.
            if (marked(marks, k, person)) {
                RequestCell::SetPart(G, which, Part(S, which));
                if (e == -1) RequestCell::SetPart(G, RequestCell::kCodePart, 0);
            } else if (Part(S, which) == 0) {
                RequestCell::SetPart(G, which, 0);
            }
        };
        part(RequestCell::kNightPart, userNight);
        if (dayAndNight) part(RequestCell::kDayPart, userDay);
        // The cell's request is written unless it is blank and the stored code was -1. On a marked
        // day with stored -1, the step above wrote 0 and this condition is false, so the code
        // stays 0.
        if (Part(S, RequestCell::kCodePart) != 0 || e != -1)
            RequestCell::SetPart(G, RequestCell::kCodePart, Part(S, RequestCell::kCodePart));
    }
    cal.bIgnoreEvents = 0;
}

}  // namespace veltrano
