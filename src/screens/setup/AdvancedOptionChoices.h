#pragma once
// What the advanced options window does to the options in memory, apart from its controls: the
// list positions of the start, finish and offset lists, the pairs of subset call types one person
// may not hold on the same day, and the defaults that "Restore defaults" puts back.

#include "store/setup/SchedulingOptions.h"

namespace veltrano {

struct DataStore;

// Start and finish lists: position 0 is "Default" (-30 and 62, no limit), position p the day p.
int StartDayAtPosition(int position);
int FinishDayAtPosition(int position);
// The position that shows a start or finish day: "Default" for a day before 1 or after 31.
int StartDayPosition(int nStartDay);
int FinishDayPosition(int nFinishDay);
// The offset list holds "-4" .. "4": position p is the offset p - 4.
int WESpacingOffsetAtPosition(int position);
int WESpacingOffsetPosition(int nWESpacingOffset);

// The number of stored pairs, (0, 0) of the pair table.
int PairCount(const SchedulingOptions& o);
// Position 1..n of the pair (a, b), or else of (b, a); 0 when neither is stored.
int FindPair(const SchedulingOptions& o, int a, int b);
// True when (a, b) or (b, a) is stored.
bool IsPairNotAllowedTogether(const SchedulingOptions& o, int a, int b);
// The box "Do not allow together." set to `together` for the types a and b: checked adds (a, b)
// at the end unless the pair is stored in either order; unchecked removes the stored pair, the
// later pairs moving down in their order. bDoNotAllowTogether follows the count.
void SetPairNotAllowedTogether(SchedulingOptions& o, int a, int b, bool together);

// Puts back the defaults of every option the window shows (the days, start and finish, minimum
// first and maximize, weekend spacing, the subset options and the pairs), as the loader of the
// scheduling options sets them before it reads the stored rows. Other options stay.
void RestoreAdvancedDefaults(DataStore& store);

}  // namespace veltrano
