#pragma once
// The taken-over-eligible measures by which the person choice weighs two candidates for a slot:
// calls taken divided by days the person was eligible, read from store.dCumStatsActive (the
// stored cumulative figures plus what the run has placed so far). All of them only read the
// session, apart from what they keep in choice.ratioCache while a placement pass has it in use
// (engine/RatioCache.h): the same results, bit for bit, with fewer sums.

#include <cstdint>

#include "engine/MonthSession.h"

namespace veltrano {

// The day classes (bit k = class k, 1 Sunday .. 7 Saturday) that `equalCode` (0..7) pools with
// weekday `weekday`; 0 for any other code. A holiday is class 8 alone and is not asked here.
std::uint32_t PooledDayClasses(int equalCode, int weekday);

// Taken over eligible of active person `person` for call type `callType` over the day classes
// that the type's EqualCode pools with model day `day` (class 8 alone on a holiday), counting
// `day` as eligible (the person's share) unless its eligibility already stands in the figures.
// By groups the group's column is read. 930 when the person's percentage for the type is 0;
// 0 when the eligible days (with the share) are not above 0.
double GetTakenOverEligible(const MonthSession& s, int day, int person, int callType);

// Taken over eligible on holidays (class 8), over every call type of the slot's kind (subset
// call types while the cursor slot is a subset call, the others otherwise); by groups, taken days
// of every call type and eligible days of every group once. 0 when eligible is below 0.0099.
double StatsRatioHolidays(const MonthSession& s, int person);

// As StatsRatioHolidays over the weekend classes 1 and 7.
double StatsRatioWeekends(const MonthSession& s, int person);

// Taken over eligible over all day classes of `callType` alone, or (by groups) of its group's
// column. 0 when eligible is below 0.0099.
double StatsRatioForCallType(const MonthSession& s, int person, int callType);

// As StatsRatioHolidays over all day classes and the call types whose night flag is that of
// `callType`.
double StatsRatioByDayNight(const MonthSession& s, int person, int callType);

}  // namespace veltrano
