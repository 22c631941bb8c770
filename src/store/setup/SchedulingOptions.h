#pragma once
// The options that steer the schedule generator. They live in DataStore::options from the
// create-schedule window's load to its "CLOSE", and in the settings table: location 9 items 1..16,
// and items 2 and 11 of location 1, which are general settings as well and so are held once, in
// DataStore::generalSettings (nDaysOffNightCall, nOnlyOneSubsetPerDay).

#include <array>

#include "common/BoundedArray.h"
#include "common/Result.h"

namespace veltrano {

struct DataStore;
struct GeneralSettings;

struct SchedulingOptions {
    bool bBestSolution = false;           // 9/1: search for the solution with the fewest violations
    bool bForceOrder = true;              // 9/2: nights, holidays, weekends, Fridays first
    bool bAutoSpace = true;               // 9/3: automatically space each call type
    int nAutoSpaceLevel = 2;              // 9/4: 0 maximum, 1 medium, 2 minimum auto spacing
    int nSpaceWeekends = 0;               // 9/5: weekends without call between weekend night calls
    int nIncreaseMaxDays = 0;             // 9/6: added to every non-zero maximum of days; 0..4 or 31
    int nMaxNCMonth = 31;                 // 9/7: nominal maximum night calls per month
    bool bIncludeFridays = false;         // 9/9: include Fridays in weekend spacing
    bool bMinFirst = true;                // 9/10: always create the minimum schedule first
    bool bSpaceWEDay = false;             // 9/11: space weekend day assignments as night call
    int nWESpacingOffset = 0;             // 9/12: -4..4
    int nBiasAgainstMultipleSubsets = 1;  // 9/13: 0 or 1
    // 9/14, one row per pair: (0 To 1, 0 To n), (0, 0) = n, (1, 0) = 0; pair i = (0, i) and (1, i),
    // the CTIDs of two subset call types one person may not have on the same day.
    Array2<int> nDoNotAllowTogether{{Bounds{0, 1}, Bounds{0, 0}}};
    bool bDoNotAllowTogether = false;  // not stored: true while nDoNotAllowTogether holds a pair
    // 9/15, eight rows: element 0 holidays, 1..7 Sunday..Saturday; true = scheduled.
    std::array<bool, 8> bScheduleDays{true, true, true, true, true, true, true, true};
    bool bMaxOverMinSchedule = true;  // 9/16: maximize the schedule beyond the minimum
    // Never stored: the first and last day of the month to schedule; -30 and 62 set no limit.
    int nStartDay = -30;
    int nFinishDay = 62;
};

// Brings every numeric option into the values the windows offer, so that no stored value can
// steer the generator outside them: nDaysOffNightCall 0..4, nOnlyOneSubsetPerDay 0..1,
// nAutoSpaceLevel 0..2, nSpaceWeekends 0..2, nIncreaseMaxDays 0..4 or 31 (a value between them
// to the nearer), nMaxNCMonth at least 1 (above 31 kept: no limit either way), nWESpacingOffset
// -4..4 and nBiasAgainstMultipleSubsets 0..1; a value outside is taken to the nearest end.
void KeepSchedulingOptionsInRange(SchedulingOptions& o, GeneralSettings& g);

// Sets every option (with nDaysOffNightCall and nOnlyOneSubsetPerDay) to its default, reloads
// sSubsetCallTypes, then takes what the settings table holds (of two rows of one item, the
// first). Rows that cannot be read (a value outside 16 bits, a day or call type that is not a
// whole number, a day outside 0..7) are skipped and the option keeps its default. Last, the
// options are brought into their ranges (KeepSchedulingOptionsInRange).
Status LoadSchedulingOptions(DataStore& store);

// Writes rows 1/2, 1/11 and 9/1..9/16 from the options in one transaction, each with its fixed
// comment; a single-valued item keeps one row. Pair rows naming a call type missing from
// sSubsetCallTypes (as last loaded) are kept; the eight day rows are rewritten by position.
Status SaveSchedulingOptions(DataStore& store);

}  // namespace veltrano
