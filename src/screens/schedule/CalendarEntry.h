#pragma once
// What a click on a day cell of a month calendar does to the day's entry: the toggle of an
// ordinary entry type in the request calendar (which codes it writes and which it clears, and how
// removing an entry returns the day to its saved state) and the pick of a call type beside a cell
// for the assign entry types of both calendars. The cell's check state already shows the click.
//
// Entry types (the window's nReqOptionSel), with K = nRequestKindCount: 1..K-1 the request kinds,
// K "Assign specific call" (or "Assign night call" with separate day and night assignments), K+1
// "Assign day work" with them.

#include <functional>
#include <string>

#include "common/BoundedArray.h"
#include "screens/schedule/MonthCalendar.h"

namespace veltrano {

// How a checked entry type changes the parts of a RequestCell.
enum class CodeChange {
    Request,          // characters 1-4 become the entry type's request code
    BlankUnlessKept,  // blank unless they hold one of the kept codes
    NightTypeBlanks   // blank when the night part holds a night-call type; else as BlankUnlessKept
};
enum class PartChange {
    Keep,
    Blank,
    BlankWithNightCall  // blank when characters 5-8 hold a night-call type
};
// Entry types beyond the request kinds, as table keys.
inline constexpr int kAssignCall = -1;     // K: the specific call, or the night call
inline constexpr int kAssignDayWork = -2;  // K + 1: the day work
struct EntryTransition {
    int option;  // a request code, kAssignCall or kAssignDayWork
    CodeChange code;
    std::array<int, 2> kept;  // codes kept by BlankUnlessKept / NightTypeBlanks (0 = none)
    PartChange night;         // characters 5-8
    PartChange day;           // characters 9-12
};
// The table of a checked entry type: without (dayAndNight 0) or with (1) separate day and night
// assignments; nullptr for an entry type it does not hold.
const EntryTransition* FindTransition(int dayAndNight, int option, int K);

// The request calendar's toggle of cell `cell` for entry type `option`: a checked cell turns pink
// and its RequestCell changes by the table; an unchecked one takes its plain colour and gets back
// what column `person` of `grid` (the saved entries) holds for the day. The caption is rebuilt
// with every holiday of the day and fitted.
void ToggleCalendarEntry(MonthCalendar& cal, const Array2<std::string>& grid, int person, int cell, int option);

// The call type picker's answer.
struct PickAnswer {
    bool bCancel = true;
    int nCallTypeAssigned = 0;  // the CTID chosen, 0 for none
};
// What a pick needs of its calendar.
struct PickSteps {
    std::function<void(int cell)> toggle;     // ToggleCalendarEntry or the rescheduling cell update
    std::function<PickAnswer(int cell)> pick; // loads, places and shows the picker modally
    // "Add subset call" of the rescheduling calendar: adds the subset call to the day; empty otherwise.
    std::function<void(int ctid, int cell)> addSubset;
};
enum class PickOutcome { Removed, Cancelled, Assigned, SubsetAdded };
// PickAssignedCallType / PickCallTypeForDay for cell `cell`: an unchecked cell is toggled (the
// assignment removed) without a picker; otherwise the picker runs, a cancelled or empty pick
// unchecks the cell and leaves the entry, and a chosen type is written into the night part (entry
// type K) or the day part (K + 1) and toggled, or added as a subset call.
PickOutcome PickCallType(MonthCalendar& cal, int cell, int option, int K, const PickSteps& steps);

// The picker's Left in design twips for a cell: on the right (8000) for Sunday to Tuesday, on the
// left (1228) for Wednesday to Saturday.
inline int PickerLeft(int cell) {
    return cell % 7 <= 2 ? 8000 : 1228;
}

}  // namespace veltrano
