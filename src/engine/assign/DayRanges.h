#pragma once
// Which engine days count: the days of the working month, and the days the current run schedules.

#include "engine/MonthSession.h"

namespace veltrano {

// 1 <= day <= nDaysInMonth of the model.
inline bool InMonth(const MonthSession& s, int day) { return day >= 1 && day <= s.model.ND; }

// Inside the month and inside nStartDay..nFinishDay (the whole month unless one run is limited).
inline bool InSchedulingRange(const MonthSession& s, int day) {
    return InMonth(s, day) && day >= s.store.options.nStartDay && day <= s.store.options.nFinishDay;
}

}  // namespace veltrano
