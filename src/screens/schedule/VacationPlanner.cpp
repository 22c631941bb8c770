/*
 * Applies a click in the vacation entry type to a month calendar. The clicked day goes through the
 * calendar's own toggle callback. With vacation by weeks, a forward pass and then a backward pass
 * walk the week from that day, along with its optional extension days. A day of a scheduled
 * neighbour month ends its pass with a refusal text. bIgnoreEvents stays set for the whole call
 * and is cleared on every return.
 */
#include "screens/schedule/VacationPlanner.h"

#include "common/NumberText.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/Settings.h"

namespace veltrano {
namespace {

enum class DayRole { None, Week, Extension };

struct Role {
    DayRole role = DayRole::None;
    int entry = 0;  // the extension's entry
};

}  // namespace

VacationOptions VacationOptions::From(const GeneralSettings& g) {
    return {g.nVacationByWeeks,      g.nWeekendVacation,    g.nNoAssignWeekendBefore,
            g.nNoAssignWeekendAfter, g.nNoCallFridayBefore, g.nNoCallMondayAfter};
}

VacationResult ApplyWeekVacation(MonthCalendar& cal, int cell, const VacationOptions& o, CalendarKind kind,
                                 const std::function<void(int cell, int option)>& toggle, const NameTables& names) {
    VacationResult result;
    cal.bIgnoreEvents = 1;
    CalendarCell& clicked = cal.cells[static_cast<std::size_t>(cell)];
    const bool v = clicked.checked;
    const int column = cell % 7;
    const bool weekends = o.nWeekendVacation == 1;
    // Column 0 is Sunday and 6 is Saturday; without weekend vacation the click is only undone.
    if (!weekends && (column == 0 || column == 6)) {
        clicked.checked = false;
        cal.bIgnoreEvents = 0;
        return result;
    }
    toggle(cell, kVacationCode);
    result.changedCells.push_back(cell);
    // Without vacation by weeks only the clicked day changes.
    if (o.nVacationByWeeks != 1) {
        cal.bIgnoreEvents = 0;
        return result;
    }

    // Positions count from the Sunday of the clicked row: 7 and 8 the next Sunday and Monday,
    // -1 and -2 the Saturday and Friday before.
    const int weekFirst = weekends ? 0 : 1;
    const int weekLast = weekends ? 6 : 5;
    auto roleOf = [&](int pos) -> Role {
        if (pos >= weekFirst && pos <= weekLast) return {DayRole::Week, kVacationCode};
        if (pos == 8 && o.nNoCallMondayAfter == 1) return {DayRole::Extension, kRequestNoCallCode};
        // Position 6 reaches this test only when weekends are not week days, since the week test
        // comes first; the same holds for position 0 below.
        if ((pos == 7 || pos == 6) && o.nNoAssignWeekendAfter == 1) return {DayRole::Extension, kNoAssignmentCode};
        if (pos == -2 && o.nNoCallFridayBefore == 1) return {DayRole::Extension, kRequestNoCallCode};
        if ((pos == -1 || pos == 0) && o.nNoAssignWeekendBefore == 1) return {DayRole::Extension, kNoAssignmentCode};
        return {};
    };
    // Each pass ends at its farthest enabled extension. For example, with no weekend vacation and
    // only the weekend-after option, a click on Wednesday (column 3) goes forward over 4 and 5 as
    // week days and 6 and 7 as No assignment, then backward over 2 and 1.
    const int forwardEnd = o.nNoCallMondayAfter == 1 ? 8 : o.nNoAssignWeekendAfter == 1 ? 7 : weekLast;
    const int backwardEnd = o.nNoCallFridayBefore == 1 ? -2 : o.nNoAssignWeekendBefore == 1 ? -1 : weekFirst;
    const int rowStart = cell - column;

    auto refuse = [&](bool forward, bool extension) {
        const int month = forward ? cal.nNextMonth : cal.nPrevMonth;
        const int year = forward ? cal.nNextMonthYear : cal.nPrevMonthYear;
        std::string text = "You must reschedule " + names.sMonthNamesUpper[static_cast<std::size_t>(month - 1)] +
                           ", " + PlainNum(year) + " to " + (v ? "enter" : "remove") + " the vacation" +
                           (extension ? " extention" : "") +
                           (forward ? " to the end of this week" : " to the beginning of this week");
        result.refusals.push_back(std::move(text));
    };
    // One day of a pass; false when it is refused and the pass ends.
    auto handle = [&](int pos, bool forward) {
        const Role role = roleOf(pos);
        if (role.role == DayRole::None) return true;
        // Positions above 6 or below 0 reach cells of the next or previous row.
        const int c = rowStart + pos;
        CalendarCell& day = cal.cells[static_cast<std::size_t>(c)];
        const CellMonth month = cal.monthOf(c);
        // Locked working-month days are skipped without ending the pass.
        if (kind == CalendarKind::Rescheduling && month == CellMonth::Working && !day.enabled) return true;
        const bool refused = (month == CellMonth::Next && cal.bNextMonthScheduled) ||
                             (month == CellMonth::Previous && cal.bPrevMonthScheduled);
        const int code = RequestCell::Code(day.sCellEntries);
        if (role.role == DayRole::Week) {
            // A week day already in the clicked state is left alone.
            if (day.checked == v) return true;
            if (refused) {
                refuse(forward, false);
                return false;
            }
            day.checked = v;
            toggle(c, kVacationCode);
        } else if (v) {
            if (code == kVacationCode) return true;
            if (refused) {
                // A scheduled neighbour day that already holds this entry is passed over: forward
                // in the rescheduling calendar, backward in the request calendar.
                const bool passOver = forward ? kind == CalendarKind::Rescheduling : kind == CalendarKind::Request;
                if (passOver && code == role.entry) return true;
                refuse(forward, true);
                return false;
            }
            // The day is checked just for the toggle, then unchecked and given the plain color.
            day.checked = true;
            toggle(c, role.entry);
            day.checked = false;
            day.backColor = cal.plainColor(c);
        } else {
            // Clearing removes only an entry equal to this role's.
            if (code != role.entry) return true;
            if (refused) {
                refuse(forward, true);
                return false;
            }
            day.checked = false;
            toggle(c, role.entry);
        }
        result.changedCells.push_back(c);
        return true;
    };
    // A refusal ends only its own pass, so each pass adds at most one.
    for (int pos = column + 1; pos <= forwardEnd; ++pos)
        if (!handle(pos, true)) break;
    for (int pos = column - 1; pos >= backwardEnd; --pos)
        if (!handle(pos, false)) break;
    cal.bIgnoreEvents = 0;
    return result;
}

}  // namespace veltrano
