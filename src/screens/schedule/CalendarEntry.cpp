/*
 * Holds the rules for what a click on a day cell does to that day's entry. Two constant tables
 * give, for a checked entry type, how the request code and the night and day parts change: one
 * table for a single combined assignment, one for separate day and night assignments.
 * FindTransition picks a table row, and ToggleCalendarEntry applies it to a cell's RequestCell, or
 * restores the saved entry when the cell is unchecked, then rebuilds the caption. PickCallType
 * runs the call type picker through the PickSteps callbacks and then toggles the cell or adds a
 * subset call.
 */
#include "screens/schedule/CalendarEntry.h"

#include <algorithm>

#include "common/AssignedCode.h"
#include "store/DataStore.h"
#include "store/requests/RequestGrid.h"

namespace veltrano {
namespace {


constexpr CodeChange kRequest = CodeChange::Request;
constexpr PartChange kKeep = PartChange::Keep;
constexpr PartChange kBlank = PartChange::Blank;
constexpr PartChange kBlankWithNight = PartChange::BlankWithNightCall;

// "Request no call" and "Not available night" may stand beside day work; "Not available day"
// beside a night call; every other request excludes both assignments.
constexpr EntryTransition kWithoutDayAndNight[] = {
    {1, kRequest, {0, 0}, kBlankWithNight, kBlankWithNight},
    {2, kRequest, {0, 0}, kBlank, kBlank},
    {3, kRequest, {0, 0}, kBlank, kBlank},
    {4, kRequest, {0, 0}, kBlank, kBlank},
    {5, kRequest, {0, 0}, kBlankWithNight, kBlankWithNight},
    {kAssignCall, CodeChange::NightTypeBlanks, {1, 5}, kKeep, kKeep},
};
// With separate assignments, request kinds 1 and 5 blank only the night part and keep day work.
// Kind 6 keeps the night part and blanks the day part. The night assignment keeps only code 6, and
// day work keeps only codes 1 or 5.
constexpr EntryTransition kWithDayAndNight[] = {
    {1, kRequest, {0, 0}, kBlank, kKeep},
    {2, kRequest, {0, 0}, kBlank, kBlank},
    {3, kRequest, {0, 0}, kBlank, kBlank},
    {4, kRequest, {0, 0}, kBlank, kBlank},
    {5, kRequest, {0, 0}, kBlank, kKeep},
    {6, kRequest, {0, 0}, kKeep, kBlank},
    {kAssignCall, CodeChange::BlankUnlessKept, {6, 0}, kKeep, kKeep},
    {kAssignDayWork, CodeChange::BlankUnlessKept, {1, 5}, kKeep, kKeep},
};

// Converts an assigned value to its CTID. It is true only for a CTID in 1..nCallTypeCount whose
// night flag is 1; any value outside that range counts as not a night type.
bool IsNightType(const DataStore& ds, int value) {
    const int id = CtidOfAssigned(value);
    return id >= 1 && id <= ds.nCallTypeCount && ds.nNightFlags.inBounds(id) && ds.nNightFlags[id] == 1;
}

}  // namespace

const EntryTransition* FindTransition(int dayAndNight, int option, int K) {
    // With K = 7: option 7 maps to kAssignCall, 8 to kAssignDayWork, and 3 stays 3. K is tested
    // first, so with K = 6, option 6 means the assign call rather than request 6. Options absent
    // from a table, such as 6 or the day work without separate assignments, yield nullptr.
    const int key = option == K ? kAssignCall : option == K + 1 ? kAssignDayWork : option;
    auto find = [key](const auto& table) -> const EntryTransition* {
        for (const EntryTransition& t : table)
            if (t.option == key) return &t;
        return nullptr;
    };
    // Only the value 1 selects the separate day and night table; any other value selects the
    // combined one.
    return dayAndNight == 1 ? find(kWithDayAndNight) : find(kWithoutDayAndNight);
}

void ToggleCalendarEntry(MonthCalendar& cal, const Array2<std::string>& grid, int person, int cell, int option) {
    using namespace RequestCell;
    const DataStore& ds = cal.store();
    const int K = ds.nRequestKindCount;
    const bool dayAndNight = ds.generalSettings.nDayAndNight == 1;
    CalendarCell& c = cal.cells[static_cast<std::size_t>(cell)];
    // S is a padded working copy that is written back once, at the end.
    std::string S = Padded(c.sCellEntries);
    if (!c.checked) {
        c.backColor = cal.plainColor(cell);
        // A window day outside the saved grid restores from Blank().
        const std::string V = grid.inBounds(cal.windowDay(cell), person) ? grid(cal.windowDay(cell), person) : Blank();
        const int v = Code(V);
        if (option >= 1 && option <= K - 1) {
            // The saved code comes back unless it equals the one being removed. With saved 3 and
            // current 3 the code becomes 0; with saved 2 and current 3 it becomes 2.
            SetPart(S, kCodePart, v > 0 && v != Code(S) ? v : 0);
            SetPart(S, kNightPart, PartValue(V, kNightPart));
            if (dayAndNight) SetPart(S, kDayPart, PartValue(V, kDayPart));
        } else if (option == K || option == K + 1) {
            if (v > 0) SetPart(S, kCodePart, v);
            SetPart(S, option == K ? kNightPart : kDayPart, 0);
        }
    } else if (const EntryTransition* t = FindTransition(ds.generalSettings.nDayAndNight, option, K)) {
        c.backColor = kCellPink;
        // Both nightCall and kept are computed before any part changes, so every rule below reads
        // the entry as it was before this click.
        const bool nightCall = IsNightType(ds, PartValue(S, kNightPart));
        const int code = Code(S);
        // A zero code never counts as kept, so the 0 filler in a kept pair matches nothing.
        const bool kept = code != 0 && std::find(t->kept.begin(), t->kept.end(), code) != t->kept.end();
        switch (t->code) {
            case CodeChange::Request:
                SetPart(S, kCodePart, option);
                break;
            case CodeChange::BlankUnlessKept:
                if (!kept) SetPart(S, kCodePart, 0);
                break;
            case CodeChange::NightTypeBlanks:
                // A night call type in the night part blanks the code even when the code is in the
                // kept pair.
                if (nightCall || !kept) SetPart(S, kCodePart, 0);
                break;
        }
        auto apply = [&](PartChange change, int part) {
            if (change == PartChange::Blank || (change == PartChange::BlankWithNightCall && nightCall)) SetPart(S, part, 0);
        };
        apply(t->night, kNightPart);
        apply(t->day, kDayPart);
    } else {
        c.backColor = kCellPink;
    }
    c.sCellEntries = S;
    // The caption is always rebuilt from the day text and the entry's lines, whichever branch ran.
    c.caption = cal.Fit(cal.DayText(cell) + cal.EntryLines(S));
}

PickOutcome PickCallType(MonthCalendar& cal, int cell, int option, int K, const PickSteps& steps) {
    CalendarCell& c = cal.cells[static_cast<std::size_t>(cell)];
    if (!c.checked) {
        // An unchecked cell is toggled straight away, with no picker shown.
        steps.toggle(cell);
        return PickOutcome::Removed;
    }
    const PickAnswer answer = steps.pick(cell);
    if (answer.bCancel || answer.nCallTypeAssigned == 0) {
        // The flag is raised around the uncheck and set to 0 afterwards, not restored to its
        // earlier value. The entry itself is left untouched.
        cal.bIgnoreEvents = 1;
        c.checked = false;
        cal.bIgnoreEvents = 0;
        return PickOutcome::Cancelled;
    }
    // When addSubset is set, the chosen type goes only to that callback: the part is not written
    // and toggle is not called.
    if (steps.addSubset) {
        steps.addSubset(answer.nCallTypeAssigned, cell);
        return PickOutcome::SubsetAdded;
    }
    RequestCell::SetPart(c.sCellEntries, option == K ? RequestCell::kNightPart : RequestCell::kDayPart,
                         AssignedCode(answer.nCallTypeAssigned));
    steps.toggle(cell);
    return PickOutcome::Assigned;
}

}  // namespace veltrano
