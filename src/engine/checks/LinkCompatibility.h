#pragma once
// The link compatibility check (separate day and night assignments): a day-work type and a
// night call marked compatible can only be worked together by one person when their link chains
// can be: the day chain holds no night call, and offset by offset the two chains ask for
// compatible day and night types, or for the same day-work type.

#include <string>

#include "engine/MonthSession.h"

namespace veltrano {

// For every day -5..ND+6, every linked day-work type with an open minimum against every night
// call with an open minimum still compatible with it (subset slots on neither side): withdraws
// the compatibility (store.bCompatible) of each pair whose chains clash, recording one message
// per clash in checks.sLinkCompatMessages (emptied first) and in the progress log. Moves the
// cursors nCurDay and nCurCallType.
void CheckLinkCompatibility(MonthSession& s);

// The three clashes: 1 the day chain holds a night call, 2 an incompatible day and night at some
// offset, 3 two different day-work types at some offset.
std::string LinkCompatMessage(int kind, const std::string& dayType, const std::string& nightType);

}  // namespace veltrano
