/*
 * Walks every model-window day and active person and reads that person's entry for the day from
 * the chosen request grid. Each call type's cell is raised to the code of the entry kind,
 * availability is cleared where a raised code reaches No assignment, and Request no call slots are
 * marked in run.bRequestMark. Night and day call types react differently to the same kind, and
 * while editing an entry replaces the inactive mark.
 */
#include "engine/model/CalendarStatusCodes.h"

#include "store/requests/RequestGrid.h"

namespace veltrano {

namespace {

// Entry kinds as compared with RequestCell::Code of a grid cell.
enum RequestCode {
    kRequestNoCall = 1,
    kNoAssignment = 2,
    kNotAvailable = 3,
    kVacation = 4,
    kNotAvailableNight = 5,
    kNotAvailableDay = 6,
};

// Weekday slot numbering: 1 is Sunday and 7 is Saturday.
constexpr int kSunday = 1;
constexpr int kSaturday = 7;

}  // namespace

void ApplyCalendarStatusCodes(MonthSession& session, int mode) {
    if (mode != 0 && mode != 1) return;
    DataStore& store = session.store;
    auto& m = session.model;
    auto& cube = m.nScheduleCube;
    auto& avail = m.bAvailCube;
    const NameTables& codes = session.tables;
    // The marks are reset to fit the model when their size does not match it.
    if (!session.ruleMarksFitModel()) session.ResetRuleMarks();
    auto& marks = session.run.bRequestMark;

    const auto& grid = mode == 0 ? store.sEntryGrid : store.sCheckEntryGrid;
    const int prevDays = store.monthGeometry.nDaysInPrevMonth;
    const int kindCount = store.nRequestKindCount;
    const bool spaceWeekendDays = store.options.bSpaceWEDay;
    const bool dayAndNight = store.generalSettings.nDayAndNight == 1;
    const bool editing = session.nEditMode == 1;
    const bool vacationBlocksEligibility = store.generalSettings.nAccumulateOnVacation == 0;
    const int sWeekday = m.slot(kSlotWeekday);
    const int sNight = m.slot(kSlotNight);

    for (int d = kFirstModelDay; d <= m.lastWindowDay(); ++d) {
        for (int p = 1; p <= m.NP; ++p) {
            // The grid's day columns begin before the month: model day d is column d plus the
            // previous month's day count.
            const int day = d + prevDays;
            const int k = grid.inBounds(day, p) ? RequestCell::Code(grid(day, p)) : -1;
            // Kinds below 1 (no entry, or a cell outside the grid) and kinds at or above
            // nRequestKindCount are skipped.
            if (k < 1 || k >= kindCount) continue;
            for (int c = 1; c <= m.NCT; ++c) {
                int& cell = cube(d, p, c);
                // Raises the cell to v; a block of 900 or more that was raised takes the slot away.
                auto raise = [&](int v) {
                    if (cell >= v) return;
                    cell = v;
                    if (v >= codes.nMarkNoAssignment) avail(d, p, c) = 0;
                };
                if (k == kNoAssignment) raise(codes.nMarkNoAssignment);
                if (k == kNotAvailable) raise(codes.nMarkNotAvailable);
                if (k == kVacation) raise(codes.nMarkVacation);
                // On a night call type, Request no call always applies and is marked, and Not
                // available night blocks. On a day type, Request no call applies only on Saturday
                // and Sunday with bSpaceWEDay, and Not available day only in day-and-night mode.
                if (cube(d, sNight, c) == 1) {
                    if (k == kRequestNoCall) {
                        raise(codes.nMarkRequestNoCall);
                        marks(d, p, c) = 1;
                    }
                    if (k == kNotAvailableNight) raise(codes.nMarkNotAvailable);
                } else {
                    const int w = cube(d, sWeekday, c);
                    if (k == kRequestNoCall && spaceWeekendDays && (w == kSaturday || w == kSunday)) {
                        raise(codes.nMarkRequestNoCall);
                        marks(d, p, c) = 1;
                    }
                    if (k == kNotAvailableDay && dayAndNight) raise(codes.nMarkNotAvailable);
                }
                // While editing, a cell holding the inactive mark is overwritten, not raised.
                // Vacation replaces it only when vacation does not accumulate.
                if (editing && cell == codes.nMarkInactive) {
                    if (k == kVacation && vacationBlocksEligibility) cell = codes.nMarkVacation;
                    if (k == kNotAvailable || k == kNotAvailableNight) cell = codes.nMarkNotAvailable;
                    if (k == kNotAvailableDay && dayAndNight) cell = codes.nMarkNotAvailable;
                }
            }
        }
    }
}

}  // namespace veltrano
