#pragma once
// What the calendar format window shows for each call type: its stored format row, or none.

#include <optional>
#include <string>
#include <vector>

#include "common/Result.h"

namespace veltrano {

struct DataStore;

// One call type and its format row (the first CalendarFormat row of its CTID). A type without a
// row has no Print and both numbers 0. Numbers beyond 16 bits are brought to the nearest bound.
struct CalendarFormatRow {
    int CTID = 0;
    std::optional<std::string> Print;  // "Y" or "N" as stored; nullopt when the type has no row
    int CalendarNumber = 0;
    int LineNumber = 0;
};

// Every call type, active or not, in CTID order, each with its format row. Reads only.
Result<std::vector<CalendarFormatRow>> LoadCalendarFormatRows(DataStore& ds);

}  // namespace veltrano
