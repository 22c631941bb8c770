#pragma once

#include <string_view>

namespace veltrano {

// The request log (ReqAssnTbl) is only ever appended to, so the entry in force for a person and a
// day is the row appended last: the one with the highest rowid. DateTimeRec is local time and
// repeats an hour on the night the clocks go back, so it never decides which entry wins.
//
// A condition for a WHERE clause that keeps only entries in force; `r` must name the log row being
// selected, as in "SELECT ... FROM ReqAssnTbl r WHERE ... AND " + kRequestEntryInForce.
constexpr std::string_view kRequestEntryInForce =
    "r.rowid = (SELECT MAX(l.rowid) FROM ReqAssnTbl l WHERE l.PersonID = r.PersonID AND l.DateRA = r.DateRA)";

}  // namespace veltrano
