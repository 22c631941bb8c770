#pragma once
// What one click does to one day cell of the rescheduling calendar, and the adding of a subset
// call to a day, without any widget. Both work on the calendar's cell (its working entry C, check
// state, colour and caption), the stored entry S = sEntryGrid(day, person), the user-set marks
// of the shared grid and the window's added-call list; the cell reaches sEntryGrid only through
// the window's leave step.
//
// Three rules shape both: a click undoes as well as sets (removing brings back what S holds, not
// blanks); a request that makes the person unavailable sets the day's added calls of that kind
// aside instead of deleting them, and removing the request in the same display puts them back;
// the scheduler's own assignments are marked (bUserNightAssign / bUserDayAssign), so that only
// they become requests after acceptance.

#include <string>

#include "common/BoundedArray.h"
#include "screens/schedule/MonthCalendar.h"

namespace veltrano {

struct DataStore;

// The rescheduling window's selection and the bookkeeping of the display on view.
struct RescheduleSelection {
    int nPersonsel = 0;     // the person shown: active person index, a column of sEntryGrid
    int nReqOptionSel = 0;  // the entry type: 1-based position in the entry-type list
    int nClickedCell = 0;   // the cell UpdateDayCell worked on last
    int nCCIndex = 0;       // the cell an assignment or an added call was picked for
    int nSubsetCTID = 0;    // the call type AddCallToDay adds
    // (0..1, 0..n), (0, 0) = n: row k pairs a cell index (0, k) with an entry (1, k) of the
    // added-call list that a check of that cell set aside or found in force.
    Array2<int> nSetAsideLog{{Bounds{0, 1}, Bounds{0, 0}}};
};

// Empties the set-aside log (done whenever another person or entry type is shown).
void ClearSetAsideLog(RescheduleSelection& sel);

// Everything the cell updates read and change.
struct CellUpdateContext {
    DataStore& ds;  // names, flags, nDayAndNight, sEntryGrid and the user-set marks
    MonthCalendar& cal;
    AddedCalls& added;
    RescheduleSelection& sel;
};

// The day's caption before fitting: the day line, then the request's name, the night (or
// specific) call by its active name or "Inactive call type" with " / " and each added call in force
// (with day and night assignments the night ones only), and with day and night assignments the
// day-work call likewise, its added day-work calls appended to the last line.
std::string RescheduleCellText(const CellUpdateContext& c, int cell);

// A click in an ordinary entry type, a day changed by a vacation click, or an assignment the
// call type picker wrote into the cell's entry: the cell's check state is already the new one.
// Sets the entry, the marks, the added-call bookkeeping, the colour and the fitted caption.
void UpdateDayCell(CellUpdateContext& c, int cell);

// Adds call type sel.nSubsetCTID to the day of `cell`: as the day's own assignment (marked as the
// scheduler's) when that part is empty, else as an added call in force shown after the
// assignment's name, removing the request it contradicts. Nothing when the day already has the
// type. The cell is left unchecked.
void AddCallToDay(CellUpdateContext& c, int cell);

}  // namespace veltrano
