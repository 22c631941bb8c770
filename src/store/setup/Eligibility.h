#pragma once
// Eligibility questions answered from the stored people, call types and date ranges. None of
// them changes the database.

#include <string_view>

#include "common/Result.h"
#include "common/SerialDate.h"

namespace veltrano {

struct DataStore;

// Whether active person `personId` takes an active call type: mode "I" with key a CTID (key 0:
// any night-call type), mode "G" with key a group number. Any other mode is false without a query.
Result<bool> IsPersonEligible(DataStore& ds, int personId, int key, std::string_view mode);

// Filters of GetEligibility.
enum EligibilityFilter { kAnyType = 0, kNightTypes = 1, kDayWorkTypes = 2, kSubsetTypes = 3 };

// 0 when person `personId` may not be given call type `ctid` on `date`, else the person's
// ActivePCT for it. The person must be present (not temporary, or within one of the person's own
// ranges); the type active, within one of its ranges when time-limited, of the filter's kind and
// needed on `dayClass` (0 holiday, 1 Sunday .. 7 Saturday; another class skips that test).
Result<int> GetEligibility(DataStore& ds, int personId, int ctid, int dayClass, int filter, const Ymd& date);

// Whether an active person taking an active call type has 0 < MaxDaysPCT < 31. Reloads the list
// of all call types first.
Result<bool> HasMaxDaysLimit(DataStore& ds);
// Whether an active person taking an active call type has MaxDaysPCT < 31 (0 included).
Result<bool> HasMaxDaysBelow31(DataStore& ds);

}  // namespace veltrano
