#pragma once
// The report grids of the printed listings: each query fills one and the printout that follows
// reads it. In every grid the element at index 0 of each dimension holds the row count as decimal
// text, and an empty text there counts as no rows; every build replaces its grid whole.

#include <string>

#include "common/BoundedArray.h"

namespace veltrano {

struct ListingGrids {
    // Daily schedule, (row 0..n, column 0..5) by people or (row 0..n, column 0..2) by call/work type.
    // By people: 0 the date, 1 the name, 2 the long name of the request in force, 3 the night calls
    // and 4 the day work joined by "/", 5 the PersonID. By type: 0 the date, 1 the type's name,
    // 2 the person's name.
    Array2<std::string> sDailyScheduleGrid;

    // Weekly schedule, (field, day 0..7, row 0..n). By person: fields 1 name and 5 PersonID on day
    // 0; per day 2 the short request name, 3 the night calls, 4 the day work. By call type: field 1
    // the type's name on day 0, field 2 one person per day.
    Array3<std::string> sWeeklyScheduleGrid;

    // The people who took part in a month: (0..n, 0..1), (i, 0) the name and (i, 1) the PersonID;
    // the single cell "0" when there is nobody.
    Array2<std::string> sStatPeople;

    // One person's month, (day 0..D, field 0..3): (0, 0) D, (0, 1) the name; per day 1 the long
    // request name in force, 2 the night calls and 3 the day work joined by "/".
    Array2<std::string> sPersonMonthGrid;
};

// The row count an element 0 holds: its whole-number value, 0 when it is empty.
int GridCount(const std::string& cell);

}  // namespace veltrano
