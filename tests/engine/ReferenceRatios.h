#pragma once
// Reference versions of the taken-over-eligible measures (engine/choose/TakenOverEligible.h): the
// straightforward sums, class by class and column by column, with nothing kept between calls.

#include <cstdint>

#include "engine/MonthSession.h"

namespace veltrano::reference {

std::uint32_t PooledClasses(int equalCode, int weekday);
double TakenOverEligible(const MonthSession& s, int day, int person, int callType);
double RatioHolidays(const MonthSession& s, int person);
double RatioWeekends(const MonthSession& s, int person);
double RatioForCallType(const MonthSession& s, int person, int callType);
double RatioByDayNight(const MonthSession& s, int person, int callType);

}  // namespace veltrano::reference
