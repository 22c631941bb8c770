#pragma once
// Always and never rules: for one person, call type and day key (holidays, or one weekday), the
// person is always to be assigned, or never ("Never assign - eligible (increase other call)"
// writes 900, "Never assign - not eligible" 910), on the matching days of the window -5..ND+6
// and, for a weekday key, only in the weeks of the month the rule names.

#include <string_view>

#include "common/Result.h"
#include "engine/MonthSession.h"

namespace veltrano {

// Whether model day `day` (-26..ND+27) lies in a week of its own month that `ruleText` names:
// "First" .. "Fifth" counted from the month's first day, "Last" and "NextToLast" from its last.
// The text is the rule as stored (the action digit, then the occurrence words); words are
// matched whole, separated by blanks, with the same letters in the same case, so "NextToLast"
// does not also name the last week.
bool MatchWeekOfMonth(const MonthSession& s, int day, std::string_view ruleText);

// The "Never assign - not eligible" rules: raises the person's cell to 910 on the matching days,
// except where the person has a fixed assignment of that very call type in sEntryGrid; the
// availability is left as it is. Fails only when a rule cannot be read.
Status ApplyNeverAssignRules(MonthSession& s);

// Run right after the fixed assignments. "Always assign": on every matching day whose cell is
// below 450 the person is committed with the chain and request links (AssignWithLinkChain, mode
// 0); on a holiday only a holiday rule assigns. "Never assign - eligible (increase other call)"
// and "- not eligible": the cell is raised to 900 or 910 and the availability taken away. Within
// one person and call type the keys go from holidays to Saturday. Leaves the cursors on the last
// assignment made. Fails only when a rule cannot be read.
Status ApplyAlwaysAssignRules(MonthSession& s);

}  // namespace veltrano
