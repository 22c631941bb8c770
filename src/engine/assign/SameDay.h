#pragma once
// Compatible same-day call types: in day-and-night mode one person may hold a day-work call and a
// night call on the same day where the pair is marked compatible. The person choice prefers for a
// night call someone who fits the day's day work.

#include "engine/MonthSession.h"

namespace veltrano {

// Whether active person `person` fits the day work of engine `day` for night call type `night`
// (a call type index): true when no compatible day work of the day is still in need of a night
// partner, or when the person holds a compatible day-work call; false when the person holds an
// incompatible one. A person holding no day work fits when a compatible day-work call short of
// its minimum is open to the person; the one named is the look-ahead's slot of that day that the
// person is kept for, else the one with the least slack (available people below 450 less its
// open minimum, never negative), a lower priority value winning a tie.
// Sets `count` to the compatible day-work calls of the day still in need (short of the minimum,
// or held by someone without a compatible night call), and
// commits.nSameDayCompat(day - run.nCurDay, person) to the day-work type named, 0 for none.
// Changes nothing else.
bool CheckCompatibleSameDay(MonthSession& s, int& count, int day, int person, int night);

}  // namespace veltrano
