#pragma once
// The numbers of the pre-schedule display: for every day of the working month the people still
// available against the minimum still to fill, the "Request no call" entries, the days that the
// demand check finds short (over every combination of call types) and the subset calls nobody
// can take. The display only shows what this returns.

#include <string>
#include <vector>

#include "common/Result.h"
#include "engine/MonthSession.h"

namespace veltrano {

struct PreScheduleAnalysis {
    // 0..ND (0 unused): available people less the minimum still to fill; below 0 a shortfall.
    // In separate day-and-night mode the smaller of the night and the day figure.
    Array1<int> nPreScheduleExcess;
    // 0..ND: the day failed the demand check or the subset test. Dimensioned only when there is
    // at least one active call type (failedDaysKnown); otherwise empty.
    Array1<Flag> bPreScheduleFailedDay;
    bool failedDaysKnown = false;
    // [d], d = 1..ND ([0] empty): the text to append to the day box of day d.
    std::vector<std::string> dayText;
    // The whole text of the details box: "Details:", a line break, then the failure reports.
    std::string txtDetails;
};

// The day box (0..41, six weeks from Sunday) that shows model day `day` of a month whose 1st
// falls on weekday `firstWeekday` (1 = Sunday).
inline int PreScheduleDayBox(int firstWeekday, int day) {
    return firstWeekday - 2 + day;
}

// Analyses the working month in an analysis scope of its own, from the month calendar and
// sCheckEntryGrid the caller prepared (the entry window's grid or the stored requests): the
// analysis model with fixed assignments and always rules, the per-day counts (each person once
// per pass, two counted people kept apart the whole day counting as one, as the demand check
// counts them), the demand check in its pre-schedule mode (nights, then days, in separate
// day-and-night mode) and the subset test. `dScaleY` is the display's vertical scale: above 0.98
// each single-mode day text starts with a line break. Leaves the caller's session and the
// store's tables as they were; fails only when a loader fails.
Result<PreScheduleAnalysis> AnalysePreSchedule(const MonthSession& month, double dScaleY = 1.0);

}  // namespace veltrano
