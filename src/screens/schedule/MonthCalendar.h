#pragma once
// The month entry calendar both calendar windows share, without any widget: 56 day cells in eight
// week rows of seven weekday columns (Sunday first), of which rows 1..6 (cells 7..48) are shown.
// Cells 4..6 and 49..51 hold the three days on either side of the six visible weeks, so that their
// entries are loaded, changed by the week vacation and stored back like the rest.
//
// Day d of the working month lies in cell d + F + 5 (F = weekday of the 1st, 1 = Sunday); the
// request window day of cell c is c + P - F - 5 (P = days in the previous month). The cells
// 4..51 therefore cover window days P - F - 1 .. P - F + 46, always inside 20..76.
//
// The windows own one MonthCalendar each and draw it through CalendarCells.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/BoundedArray.h"
#include "common/SerialDate.h"
#include "store/setup/Calendar.h"

namespace veltrano {

struct DataStore;

// Cell colours as the settings keep them: &HBBGGRR (blue, green, red bytes).
inline constexpr std::uint32_t kCellYellow = 0xC0FFFF;      // a day of the working month that can change
inline constexpr std::uint32_t kCellOlive = 0xC0C0;         // a neighbour month's day or a locked day
inline constexpr std::uint32_t kCellPink = 0xFFC0FF;        // a checked day
inline constexpr std::uint32_t kCellButtonFace = 0x8000000F;  // the system button colour of a reset cell

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};
// The red, green and blue of a &HBBGGRR colour (&HC0FFFF is 255, 255, 192).
Rgb RgbOf(std::uint32_t bgr);

// Measures the width of a text in twips in the cell's font; the windows pass their font, tests a
// fixed measure.
using TextWidth = std::function<int(const std::string&)>;

// Fits a cell text (lines separated by carriage returns) into a cell: at most `lines` lines, each
// shortened to `room` twips (the cell's width less 120). A line with "/"-separated names keeps its
// first name and shortens the others to "/" and two characters, then shortens the first name; a
// line that cannot fit reads "unable to fit"; a room narrower than "unable to fit" gives "X". Each
// kept non-empty line but the last possible one ends with a carriage return.
std::string FitCaption(const std::string& text, int lines, int room, const TextWidth& width);

// One day cell.
struct CalendarCell {
    std::string sCellEntries = std::string(12, ' ');  // the RequestCell of the cell's day
    bool checked = false;                              // the day holds the window's entry type
    bool enabled = false;                              // only enabled cells take clicks
    std::uint32_t backColor = kCellButtonFace;
    std::string caption;  // lines separated by carriage returns
};

// Which month a cell's day belongs to.
enum class CellMonth { Previous, Working, Next };

// What createcalendar needs to know about the working month and its neighbours.
struct CalendarMonth {
    int year = 0;
    int month = 0;
    MonthGeometry geometry;
    bool scheduled = false;      // the working month has current or Old Era schedule rows
    bool prevScheduled = false;  // the month before has
    bool nextScheduled = false;  // the month after has
};

class MonthCalendar {
public:
    static constexpr int kCellCount = 56;
    static constexpr int kFirstStored = 4;
    static constexpr int kLastStored = 51;
    static constexpr int kFirstVisible = 7;
    static constexpr int kLastVisible = 48;

    // `ds` gives the names in the cell texts (entry kinds, call types) and nDayAndNight; it must
    // outlive the calendar. `lines` is the number of caption lines (3 for the request calendar,
    // 4 for the rescheduling calendar).
    MonthCalendar(const DataStore& ds, int lines) : m_ds(ds), m_lines(lines) {}

    std::array<CalendarCell, kCellCount> cells;
    int bIgnoreEvents = 0;  // 1 while code sets cells; a window's cell clicks do nothing then
    int nPrevMonth = 0, nPrevMonthYear = 0;
    int nNextMonth = 0, nNextMonthYear = 0;
    int bPrevMonthScheduled = 0;  // -1 when the month before has current schedule rows
    int bNextMonthScheduled = 0;  // -1 when the month after has
    int nLastBuiltMonth = 0;      // request calendar: the month createcalendar last ran for
    int nLastBuiltYear = 0;

    // ---- geometry of the month last built -------------------------------------------------
    const MonthGeometry& geometry() const { return m_month.geometry; }
    int year() const { return m_month.year; }
    int month() const { return m_month.month; }
    int firstDayCell() const { return m_month.geometry.nFirstWeekday + 6; }
    int lastDayCell() const { return m_month.geometry.nDaysInMonth + m_month.geometry.nFirstWeekday + 5; }
    // The request window day of cell c, and the cell of window day k.
    int windowDay(int cell) const;
    int cellOfWindowDay(int day) const;
    CellMonth monthOf(int cell) const;
    // The day of its own month that cell c shows.
    int dayNumber(int cell) const;
    // The cell's date (days before or after the month counted into the neighbour months).
    Ymd dateOf(int cell) const;
    // The day number with a leading blank and, after a blank each, every holiday of its month on it.
    std::string DayText(int cell) const;
    // The cell's colour when it is not checked: yellow in the working month, olive outside it.
    std::uint32_t plainColor(int cell) const { return monthOf(cell) == CellMonth::Working ? kCellYellow : kCellOlive; }

    // ---- building ---------------------------------------------------------------------------
    // Resets cells 0..54: unchecked, twelve blanks, no caption, disabled, button colour (initarray
    // before its createcalendar; cell 55 never holds an entry).
    void ResetCells();
    // The request calendar's numbering and colouring for `m`: its days yellow and enabled, the
    // neighbours' days olive and disabled, holidays named; in a scheduled month every cell is
    // disabled. Sets the neighbour months and their flags and the last built month. Returns true
    // when the "already scheduled" message is due: the month is scheduled and differs from the one
    // last built.
    bool createcalendar(const CalendarMonth& m);
    // The rescheduling calendar's: the days from `today` on yellow and enabled; the earlier days
    // of the month disabled and olive, or yellow and enabled when `editMode` is 1; the neighbour
    // months' days up to cell 55 olive and disabled.
    void createRescheduleCalendar(const CalendarMonth& m, const Ymd& today, int editMode);

    // ---- texts ------------------------------------------------------------------------------
    // The entry lines of a cell's RequestCell, each begun by a carriage return: the request's
    // name, the night or specific call (and, with day and night assignments, the day work) by
    // active call-type name or "Inactive call type". `subsetNames(part)` adds " / name" pieces
    // after the call lines (rescheduling); may be empty.
    std::string EntryLines(const std::string& entry,
                           const std::function<std::string(int part)>& subsetNames = {}) const;
    // The fitted caption of `text` for this calendar's line count.
    std::string Fit(const std::string& text) const;
    // Sets the measure of the cell font and the room of a line (cell width less 120 twips).
    void setMeasure(TextWidth width, int room) {
        m_width = std::move(width);
        m_room = room;
    }
    int lineCount() const { return m_lines; }

    // ---- load and store back ------------------------------------------------------------------
    // Fills cells 4..51 from column `person` of the request grid for entry type `option`
    // (LoadPersonCalendar). Nothing when person is 0.
    void LoadPersonCalendar(const Array2<std::string>& grid, int person, int option);
    // Cells 4..51 back into column `person` (EmptyCalendar). Nothing when person is 0.
    void EmptyCalendar(Array2<std::string>& grid, int person);

    const DataStore& store() const { return m_ds; }

private:
    void neighbourMonths(const CalendarMonth& m);
    void numberNeighbours(int lastCell);

    const DataStore& m_ds;
    int m_lines;
    CalendarMonth m_month;
    TextWidth m_width;
    int m_room = 0;
};

// ---- the rescheduling calendar's load and store back ------------------------------------------

// The rescheduling calendar's copy of the added-call list (nAddedCallList), with its subset flag.
struct AddedCalls {
    Array2<int> nAddedCallList{{Bounds{0, 4}, Bounds{0, 0}}};
    int bHasSubsetTypes = 0;  // -1 when some active call type is a subset type
};
// nSubsetCallList -> the window's copy (an empty list without subset types).
void LoadAddedCallList(AddedCalls& added, const Array2<int>& nSubsetCallList);
// The window's copy -> nSubsetCallList, only with subset types.
void StoreAddedCallList(const AddedCalls& added, Array2<int>& nSubsetCallList);

// LoadPersonCalendar from sEntryGrid: LoadAddedCallList first; a request code of -1 is no request;
// the subset calls in force of the person and day follow their call line; only cells whose day
// holds an entry get a new caption.
void LoadRescheduleCalendar(MonthCalendar& cal, const Array2<std::string>& sEntryGrid, AddedCalls& added,
                            const Array2<int>& nSubsetCallList, int person, int option);
// StoreAddedCallList, then cells 4..51 into column `person` of sEntryGrid: an assignment part is
// copied only where the user set it (userNight / userDay by window day and person), otherwise
// only its removal is; the request part unless both are blank and the day was unset.
void StoreCalendarToSchedule(MonthCalendar& cal, Array2<std::string>& sEntryGrid, const AddedCalls& added,
                             Array2<int>& nSubsetCallList, const Array2<std::uint8_t>& userNight,
                             const Array2<std::uint8_t>& userDay, int person);
// The caption fitter of the rescheduling calendar (four lines), for its own cell updates.
inline std::string FitRescheduleCellCaption(const MonthCalendar& cal, const std::string& text) {
    return cal.Fit(text);
}
// The request calendar's (three lines).
inline std::string FitCellCaption(const MonthCalendar& cal, const std::string& text) {
    return cal.Fit(text);
}

}  // namespace veltrano
