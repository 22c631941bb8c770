#pragma once
// Vacation by weeks on a month calendar: a click on a day in the "Vacation" entry type sets or
// clears vacation on the whole week of that day, marks the weekend and the Friday before or the
// Monday after as the general options say, and refuses days of a neighbour month that already
// has a schedule. Both calendars use it; each gives its own toggle of one day.

#include <functional>
#include <string>
#include <vector>

#include "common/NameTables.h"
#include "screens/schedule/MonthCalendar.h"

namespace veltrano {

struct GeneralSettings;

// Which calendar runs the planner: they differ in which extension days they pass over when a
// scheduled neighbour month already holds the extension's entry, and in whether locked days count.
enum class CalendarKind { Request, Rescheduling };

// The general options the planner reads.
struct VacationOptions {
    int nVacationByWeeks = 0;       // 1: vacation is taken by weeks
    int nWeekendVacation = 0;       // 1: Saturdays and Sundays can be vacation
    int nNoAssignWeekendBefore = 0; // 1: "No assignment" on the weekend before the week
    int nNoAssignWeekendAfter = 0;  // 1: "No assignment" on the weekend after
    int nNoCallFridayBefore = 0;    // 1: "Request no call" on the Friday before
    int nNoCallMondayAfter = 0;     // 1: "Request no call" on the Monday after
    static VacationOptions From(const GeneralSettings& g);
};

inline constexpr int kVacationCode = 4;
inline constexpr int kNoAssignmentCode = 2;
inline constexpr int kRequestNoCallCode = 1;

// What a vacation click did: the cells toggled, in order, and the refusals to show (each with
// the title "Schedule Exists"), at most one per pass.
struct VacationResult {
    std::vector<int> changedCells;
    std::vector<std::string> refusals;
};

// Applies a vacation click on `cell` (its check state already shows the click). `toggle(cell,
// option)` applies entry type `option` to one day as that calendar's toggle does. A weekend day
// that cannot be vacation is only unchecked. With vacation by weeks the forward pass runs to the
// end of the week (and its extensions), then the backward pass to its beginning; a refused day
// ends its pass, not the other one. In the rescheduling calendar the locked days of the month
// (disabled cells before today) are passed over.
VacationResult ApplyWeekVacation(MonthCalendar& cal, int cell, const VacationOptions& options, CalendarKind kind,
                                 const std::function<void(int cell, int option)>& toggle, const NameTables& names);

}  // namespace veltrano
