#pragma once
// The writes of the set-up windows that combine several tables: one function per user action,
// each one transaction, so that a window never holds a transaction itself. On failure the file is
// as it was; what the steps changed in memory is said with each function.

#include <string>
#include <utility>
#include <vector>

#include "common/Clock.h"
#include "common/Result.h"
#include "common/SerialDate.h"
#include "store/setup/CallTypes.h"
#include "store/setup/TemporaryRanges.h"

namespace veltrano {

struct DataStore;

// Saving a call type already stored (column 1..nCallTypeCount): copies `row` into sCallTypeGrid
// (StoreCallType), gives a subset type that has no option yet the option 1 (SaveSubsetDefaultOption)
// and writes the grid (SaveCallTypeTable). On failure the grid column and nGroupCount keep what
// the steps changed: the caller puts them back.
Status SaveCallTypeEntry(DataStore& ds, int column, const CallTypeRow& row);

// Adding a new call type: AddCallType, then for a subset type that has no option yet the option 1.
// Returns the new CTID. On failure the memory is as AddCallType leaves it on failure.
Result<int> AddCallTypeEntry(DataStore& ds, const CallTypeRow& row);

// Saving a time-limited call type's range and its repeated copies: the range keyed by `entry`,
// `oldStart` and `oldEnd` (SaveCallTypeDates), then each copy as a new range entered at the
// clock's moment read after the range is written.
Status SaveCallTypeDatesWithCopies(DataStore& ds, int ctid, const DateRange& range, const DateTime& entry,
                                   const Ymd& oldStart, const Ymd& oldEnd, const std::vector<DateRange>& copies,
                                   const Clock& clock);

// One set call type's option of a subset type: 0 removes the row.
struct SubsetSetChoice {
    int setCallId = 0;
    int option = 0;
};

// The subset window's OK: each set call type's option (SaveSubsetOption), in order, then the
// subset type's own option (SaveSubsetDefaultOption).
Status SaveSubsetChoices(DataStore& ds, int subsetCallId, const std::vector<SubsetSetChoice>& choices, int option);

// Storing the holiday rules (SaveHolidays) and the weekend observance options
// (SaveHolidayShiftOptions) from memory, together.
Status SaveHolidaysWithObservance(DataStore& ds);

// Keeping two people apart after ending the partners' older associations: each (person, partner)
// of `ended` is made unrelated (SaveNotTogetherKind kind 0), in order, then personA and personB
// are kept apart (kind 2).
Status ReplaceNotTogetherPartners(DataStore& ds, const std::vector<std::pair<int, int>>& ended, int personA,
                                  int personB);

// Adding a new person: stores column `column` of sPeopleGrid (SavePerson) and adds `personId`
// to every default request link (AddPersonToDefaultLinks).
Status AddPersonEntry(DataStore& ds, int column, int personId);

// One call type's row of the calendar format window.
struct CalendarFormatChoice {
    int ctid = 0;
    std::string print;  // "Y" or "N"
    int calendarNumber = 0;
    int lineNumber = 0;
};

// What the calendar format window stores.
struct CalendarFormatChoices {
    std::vector<CalendarFormatChoice> rows;
    int nPrintFontSize = 0;
    int nScreenFontSize = 0;
    std::string sPrintVacation;
    int nVacationCalendar = 0;
    std::string sPrintRequests;
    int nRequestCalendar = 0;
    int nPrintCallTypeNames = 0;
};

// The calendar format window's store: each row's format (SaveCalendarFormat), then the two font
// sizes (SaveCalendarFontSizes), then the vacation and request marks (SavePrintMarkOptions), each
// set in generalSettings just before its write; and when nPrintCallTypeNames changes, that value
// with the general options (SaveGeneralOptions). On failure generalSettings keeps what the steps
// set: the caller puts it back.
Status SaveCalendarFormatChoices(DataStore& ds, const CalendarFormatChoices& choices);

}  // namespace veltrano
