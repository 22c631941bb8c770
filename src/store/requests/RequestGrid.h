#pragma once
// Requests, vacations, non-availability and fixed assignments per person and day: the table of
// entry kinds, the twelve-character cell text, the request log ReqAssnTbl and the three request
// windows over the previous, the working and the next month.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/BoundedArray.h"
#include "common/Clock.h"
#include "common/Result.h"
#include "common/SerialDate.h"

namespace veltrano {

struct DataStore;

// ---- entry kinds ----------------------------------------------------------------------------

// Rebuilds sRequestKindNames / sRequestKindShortNames (0..7) and nRequestKindCount from
// nDayAndNight: 7 kinds with "Not available day" as code 6 when separate day and night
// assignments are allowed, else 6 with "Assign specific call" as code 6 and index 7 empty.
void InitRequestKinds(DataStore& ds);

// ---- the cell text --------------------------------------------------------------------------
// Characters 1-4: the request code, left-aligned; 5-8: a fixed assignment as 1000 + CTID (the
// night one with day and night assignments); 9-12: the fixed day-work assignment (only with day
// and night assignments). Four blanks mean none. A text shorter than twelve characters reads as
// padded with blanks; characters after the twelfth are not part of the cell.
namespace RequestCell {
inline constexpr std::size_t kLength = 12;
inline constexpr int kCodePart = 0;   // characters 1-4
inline constexpr int kNightPart = 1;  // characters 5-8
inline constexpr int kDayPart = 2;    // characters 9-12

// Twelve blanks.
std::string Blank();
// The form of a day without a log entry in sEntryGrid: "-1" and ten blanks.
std::string Unset();
// The text as exactly twelve characters: padded with blanks or cut.
std::string Padded(std::string_view cell);
// The four characters of a part (0 code, 1 night, 2 day), blanks where the text is short.
std::string PartText(std::string_view cell, int part);
// The number a part reads as (blanks read 0).
int PartValue(std::string_view cell, int part);
inline int Code(std::string_view cell) {
    return PartValue(cell, kCodePart);
}
inline int NightAssign(std::string_view cell) {
    return PartValue(cell, kNightPart);
}
inline int DayAssign(std::string_view cell) {
    return PartValue(cell, kDayPart);
}
// True for the unset form: characters 1-4 read as -1.
inline bool IsUnset(std::string_view cell) {
    return Code(cell) == -1;
}
// Writes a part into the (padded) cell: the code left-aligned ("1   "), an assignment as its four
// digits ("1005"); 0 writes four blanks.
void SetPart(std::string& cell, int part, int value);
}  // namespace RequestCell

// Normalises the fixed-assignment parts of a cell (characters 1-4 never change): a part is valid
// when its value minus 1000 is in 1..callTypeCount; a night type has nNightFlags(id) = 1. Without
// day and night assignments the one valid part ends in characters 5-8; with them a night type
// ends in 5-8 and a day-work type in 9-12 by the fixed table of moves and swaps. Every part that
// is not valid becomes blanks. The result is twelve characters.
std::string NormaliseAssignments(std::string_view cell, int nDayAndNight, const Array1<int>& nNightFlags,
                                 int callTypeCount);

// Keep marks of one cell of sEntryGrid while a month is rescheduled or edited.
struct KeepMarks {
    bool night = false;
    bool day = false;
};
// Sets the marks of a normalised cell: a set part is kept (mark true) unless the month of its
// date has a stored schedule and `confirmed(ctid)` says that schedule lacks it; then the part
// becomes blanks (mark false). The day part is handled only with day and night assignments.
// An error of `confirmed` is returned and leaves the cell as it was.
Result<KeepMarks> ApplyKeepMarks(std::string& cell, bool monthHasSchedule, bool dayAndNight,
                                 const std::function<Result<bool>(int ctid)>& confirmed);

// ---- the window -----------------------------------------------------------------------------

// The days of a request window for a working month: day 0 holds the PersonID, day d (1..92) is
// d - 1 days after the first of the previous month; the working month starts at day
// nDaysInPrevMonth + 1.
struct RequestWindow {
    static constexpr int kLastDay = 92;
    SerialDay start = 0;  // the first of the previous month
    int nDaysInPrevMonth = 0;
    int nDaysInMonth = 0;
    int nDaysInNextMonth = 0;
    int nFirstWeekday = 1;  // of the working month, 1 = Sunday

    static RequestWindow For(int year, int month);
    // The last day of the next month.
    int lastDay() const { return nDaysInPrevMonth + nDaysInMonth + nDaysInNextMonth; }
    SerialDay dateOf(int day) const { return start + day - 1; }
    int dayOf(SerialDay date) const { return static_cast<int>(date - start) + 1; }
    // The 48 days the request calendars show and save: from the Thursday nFirstWeekday + 2 days
    // before the first of the working month to the Tuesday 45 - nFirstWeekday days after it.
    int firstSavedDay() const { return nDaysInPrevMonth - nFirstWeekday - 1; }
    int lastSavedDay() const { return nDaysInPrevMonth - nFirstWeekday + 46; }
};

// Where the schedule screens stand: -1 while a month with an accepted schedule is rescheduled;
// nEditMode 1 while an accepted month is edited. The loader and the savers take it without a
// default: a caller that forgot it while rescheduling would turn accepted calls into fixed
// assignments of the request log.
struct ScheduleScreenState {
    int nMonthScheduleState = 0;
    int nEditMode = 0;
    bool reschedulingOrEditing() const { return nMonthScheduleState == -1 || nEditMode == 1; }
};
// A month that is neither rescheduled nor edited, for callers that say so explicitly.
inline constexpr ScheduleScreenState kNotReschedulingOrEditing{};

// Modes of LoadRequestGrid.
enum RequestGridMode { kEntryGrid = 0, kCheckEntryGrid = 1, kRequestGrid = 2, kEmptyCheckEntryGrid = 3 };

// Re-creates the window of `mode` for the working month (nWorkMonth, nWorkYear) over days 0..92
// and active people 1..nActivePeopleCount, after reloading the people lists and night flags:
// mode 0 sEntryGrid (unset form; empties nSubsetCallList; while rescheduling or editing re-creates
// the keep marks and drops logged assignments a stored schedule lacks), 1 sCheckEntryGrid and
// 2 sRequestGrid (twelve blanks), each filled with the entries in force of the log; mode 3 only
// re-creates sCheckEntryGrid with twelve blanks in every cell. The entry in force of a person and
// day is the one the log appended last (RequestLog.h). Log rows of people who are not active are
// skipped, whatever their PersonID.
Status LoadRequestGrid(DataStore& ds, int mode, const ScheduleScreenState& state);

// Whether table Call holds a current or Old Era row (DataValid >= 1) assigning the person to
// the call type on `date`.
Result<bool> HasCallAssignment(DataStore& ds, const Ymd& date, int personId, int ctid);

// Appends to the log, stamped with clock.now(), every one of the 48 saved days of active person
// `person` of sRequestGrid whose cell differs from the entry in force; unset cells are skipped.
// A person outside 1..nActivePeopleCount writes nothing. One transaction.
Status SavePersonRequests(DataStore& ds, int person, const Clock& clock, const ScheduleScreenState& state);
// The same for every active person of sEntryGrid, day by day; while rescheduling or editing,
// parts without their keep mark are saved as blanks. One transaction.
Status SaveRequestGrid(DataStore& ds, const Clock& clock, const ScheduleScreenState& state);

}  // namespace veltrano
