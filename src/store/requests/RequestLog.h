#pragma once

#include <string>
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

// The query of one person's entry in force on one day: ?1 the PersonID, ?2 the day as an SQL date;
// `columns` are columns of the log row `r` ("r.ReqAssn"). No row: the day has no entry.
inline std::string RequestEntryInForceQuery(std::string_view columns) {
    return "SELECT " + std::string(columns) + " FROM ReqAssnTbl r WHERE r.PersonID = ?1 AND r.DateRA = ?2 AND " +
           std::string(kRequestEntryInForce);
}

}  // namespace veltrano
