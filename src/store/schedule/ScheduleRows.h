#pragma once
// Accepted months in the Call table, one row per day, call type and person, versioned by
// DataValid (0 superseded, 1 current and counted, 2 current but Old Era), and the questions the
// screens ask about stored months.

#include <string_view>

#include "common/BoundedArray.h"
#include "common/Clock.h"
#include "common/Result.h"
#include "store/db/Db.h"

namespace veltrano {

struct DataStore;

// NewAssignmentList: the generator's new assignments of the working month, in day order.
// Column k = 0 .. nNewAssignmentCount - 1 holds (0,k) the day of the month, (1,k) the CTID,
// (2,k) the PersonID and (3,k) the day's holiday flag.
struct NewAssignmentList {
    Array2<int> nNewAssignments;
    int nNewAssignmentCount = 0;

    NewAssignmentList() { clear(); }
    // Empties the list.
    void clear();
    // Appends one assignment as column nNewAssignmentCount and counts it.
    void add(int day, int ctid, int personId, int holiday);
};

// Which stored rows a lookup considers: -1 every current row (Old Era included), 0 only counted
// rows; see each lookup for other values.
inline constexpr int kAllCurrentRows = -1;
inline constexpr int kCountedRows = 0;

// Supersedes every current row of year/month (DataValid 1 or 2 becomes 0) and adds one row per
// entry of the list, with DataValid 2 when bOldEra is non-zero, else 1, and EntryDate = now.
// One transaction: on failure (a day outside the month included) nothing changes.
Status SaveMonthSchedule(Db& db, int year, int month, const NewAssignmentList& list, int bOldEra, const Clock& clock);
// The same for the working month of the data store.
Status SaveMonthSchedule(DataStore& ds, const NewAssignmentList& list, int bOldEra, const Clock& clock);

// Sets ds.nTodayYear/nTodayMonth to today's and ds.nWorkYear/nWorkMonth to the month to offer
// for scheduling: the first month from the starting month on without current rows. The starting
// month is next month (this month when today is its 1st), or the month after the earliest stored
// month when that lies later. True when current rows lie on or after the starting month or the
// earliest stored month lies after it.
Result<bool> FindNextScheduleMonth(DataStore& ds, const Clock& clock);

// True when at least one row passes the filter (-1: DataValid >= 1; any other value: = 1).
Result<bool> HasSavedSchedule(Db& db, int filter);

// Sets ds.nWorkYear/nWorkMonth to the month of the latest row passing the filter (-1: >= 1,
// other: = 1) dated today or later, else to today's month.
Status SetMonthToLastSchedule(DataStore& ds, int filter, const Clock& clock);

// The first row's date under the filter (0: DataValid = 1, -1: >= 1, any other value: every row),
// or today when there is none; year and month of it.
Result<int> GetFirstScheduleYear(Db& db, int filter, const Clock& clock);
Result<int> GetFirstScheduleMonth(Db& db, int filter, const Clock& clock);

// which "F": the first row's date, "L": the last row's (filter as GetFirstScheduleYear); today
// when there is no row or `which` is any other text (compared case-sensitively).
Result<Ymd> GetScheduleDateBound(Db& db, std::string_view which, int filter, const Clock& clock);

}  // namespace veltrano
