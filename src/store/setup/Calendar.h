#pragma once
// The group's holiday rules (table Holidays) and the calendar of the working month: the weekday
// of its 1st, the lengths of it and its neighbours, and the observed holidays of all three after
// offsets and weekend observance.

#include <string>

#include "common/BoundedArray.h"
#include "common/Result.h"

namespace veltrano {

struct DataStore;

// One stored rule per row 0..nHolidayRuleCount-1 in HolidayID order, plus one spare row at
// nHolidayRuleCount into which the holiday screen writes a new rule before it saves.
struct HolidayRules {
    int nHolidayRuleCount = 0;
    Array1<int> nHolidayRuleIDs;            // HolidayID
    Array1<std::string> sHolidayRuleNames;  // HolidayName as stored ("" stays "")
    Array1<int> nHolidayRuleMonths;         // Month 1..12
    Array1<int> nHolidayRuleYears;          // Year: 0 every year, else the one year
    Array1<int> nHolidayRuleDays;           // DayOfMonth: 1..31 a fixed day, 0 by weekday
    Array1<int> nHolidayRuleWeekdays;       // DayOfWeek 1 = Sunday .. 7; 0 for a fixed day
    Array1<int> nHolidayRuleWeekNumbers;    // NumberOfDayOfWeek 1..4 from the start, -1..-4 from the end
    Array1<int> nHolidayRuleOffsets;        // Offset -3..+3 days
    Array1<int> nHolidayRuleActive;         // Active: only 1 is active

    // Sets the count and re-dimensions every array to rows 0..count, each row empty.
    void redim(int count);
};

// The working month's calendar. Holiday lists run from 1 to their count, in filing order (not day
// order); a holiday moved by weekend observance carries " HOLIDAY" after its name.
struct MonthGeometry {
    int nFirstWeekday = 0;  // weekday of the 1st, 1 = Sunday
    int nDaysInMonth = 0;
    int nDaysInPrevMonth = 0;
    int nDaysInNextMonth = 0;

    Array1<int> nPrevHolidayDays;
    Array1<std::string> sPrevHolidayNames;
    int nPrevHolidayCount = 0;
    Array1<int> nHolidayDays;
    Array1<std::string> sHolidayNames;
    int nHolidayCount = 0;
    Array1<int> nNextHolidayDays;
    Array1<std::string> sNextHolidayNames;
    int nNextHolidayCount = 0;
};

// Replaces store.holidayRules with the rows of Holidays in HolidayID order. Values beyond the
// 16-bit range are clamped to it. On an error the rules are left as they were.
Status LoadHolidays(DataStore& store);

// Writes rules 0..nHolidayRuleCount-1 in one transaction, by position: rule i overwrites the i-th
// stored row in HolidayID order (keeping its HolidayID); rules beyond the stored rows are added with
// their own HolidayID. Rows after the last rule are left; nothing is deleted.
Status SaveHolidays(DataStore& store);

// The calendar of `month` (1..12) of `year` with the observed holidays of it and its two neighbours.
// Only an observance option of 1 moves a Saturday holiday to Friday or a Sunday one to Monday.
MonthGeometry MakeMonthCalendar(int year, int month, const HolidayRules& rules, int nSatHolidayOnFriday,
                                int nSunHolidayOnMonday);

// Sets store.monthGeometry for store.nWorkYear / store.nWorkMonth from the loaded rules and the
// observance options of the general settings.
void MakeMonthCalendar(DataStore& store);

}  // namespace veltrano
