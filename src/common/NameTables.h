#pragma once
// The month and weekday names that screens, reports and exports print, and the constants of the
// schedule generator (cell codes of the schedule model, spacing penalties). Filled once at start-up
// and read by every layer. The range of days to schedule is not here: the scheduling options
// (store/setup/SchedulingOptions.h) are its one home.

#include <array>
#include <string>

#include "common/BoundedArray.h"

namespace veltrano {

struct NameTables {
    // Names, index 0 first: month - 1, or weekday - 1 (weekday 1 = Sunday).
    std::array<std::string, 12> sMonthNamesUpper;
    std::array<std::string, 12> sMonthNames;
    std::array<std::string, 7> sDayNamesUpper;
    std::array<std::string, 7> sDayNames;

    // Cell codes of the schedule model: spacing penalties lie below nMarkRequestNoCall, and every
    // cell at or above nMarkNoAssignment is unavailable.
    int nMarkRequestNoCall = 0;
    int nMarkNoAssignment = 0;
    int nMarkNotAvailable = 0;
    int nMarkVacation = 0;
    int nMarkOutsideDates = 0;
    int nMarkInactive = 0;

    // Spacing penalties: nSpacingWeights(k) for a call k days (or weekend weeks) away, k = 1..
    // nSpacingLevels, strictly decreasing; index 0 holds 0. Penalties are written only on engine
    // days nSpacingFirstDay .. nDaysInMonth + nSpacingDaysAfter.
    int nSpacingLevels = 0;
    Array1<int> nSpacingWeights;
    int nSpacingFirstDay = 0;
    int nSpacingDaysAfter = 0;
};

// Fills every table and constant with its start-up value. Cannot fail.
void InitTables(NameTables& tables);

}  // namespace veltrano
