#pragma once
// Date ranges of temporary people (TemporaryPeopleDates) and of time-limited call types
// (CallTypeDates). A person's range is keyed by its entry moment (EntryDate, to the second); a
// call type's by its entry moment with its start and end, since the repetitions of one range
// share one entry moment. Lists and date grids live in DataStore.

#include "common/BoundedArray.h"
#include "common/Result.h"
#include "common/SerialDate.h"

namespace veltrano {

struct DataStore;

// A range of days, first and last included.
struct DateRange {
    Ymd start;
    Ymd end;
    friend bool operator==(const DateRange&, const DateRange&) = default;
};

// Error number of a range whose end lies before its start.
inline constexpr int kRangeEndBeforeStart = 1;

// Fill sTemporaryPeople with the people marked temporary, by name then PersonID, and
// sTimeLimitedCallTypes with the time-limited call types, by name then CTID.
Status LoadTemporaryPeople(DataStore& store);
Status LoadTimeLimitedCallTypes(DataStore& store);

// Fill dtPersonDates with the person's ranges in the order they were entered, or dtCallTypeDates
// with the call type's ranges by start, then the order they were entered; return the number of
// ranges. The order of entry is the order the rows were added (rowid), never the local-time entry
// moment, which repeats an hour once a year. Fail on a stored date that cannot be read (the grid
// then keeps what it held).
// A grid is (0..3, 0..count): (1, i) start, (2, i) end, (3, i) entry moment for i = 1..count.
Result<int> LoadTemporaryPersonDates(DataStore& store, int personId);
Result<int> LoadCallTypeDates(DataStore& store, int ctid);

// The number of ranges a date grid holds (dtPersonDates or dtCallTypeDates): the upper bound of
// its second index, the one way to read it. A DateTime cannot hold a count, so element (0, 0) is
// not one.
int DateRangeCount(const Array2<DateTime>& grid);

// Changes the start and end of the person's range with that entry moment, or adds the range
// (nothing is added for person 0). Refuses a range that ends before it starts.
Status SaveTemporaryPersonDates(DataStore& store, int personId, const Ymd& start, const Ymd& end,
                                const DateTime& entry);

// Changes the call type's range with that entry moment and the old start and end, or adds the
// range (nothing is added for call type 0; a new range passes old dates that match none, such as
// Ymd{}). Refuses a range that ends before it starts.
Status SaveCallTypeDates(DataStore& store, int ctid, const Ymd& start, const Ymd& end, const DateTime& entry,
                         const Ymd& oldStart, const Ymd& oldEnd);

// Delete the one range with that key, when there is one.
Status DeleteTemporaryPersonDates(DataStore& store, int personId, const DateTime& entry);
Status DeleteCallTypeDates(DataStore& store, int ctid, const DateTime& entry, const Ymd& start, const Ymd& end);

}  // namespace veltrano
