#include "store/setup/CalendarFormatRows.h"

#include <algorithm>
#include <cstdint>

#include "store/DataStore.h"

namespace veltrano {
namespace {

int Int16(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, -32768, 32767));
}

}  // namespace

Result<std::vector<CalendarFormatRow>> LoadCalendarFormatRows(DataStore& ds) {
    // A call type may have more than one stored row; the first one is the one SaveCalendarFormat
    // rewrites, so it is the one shown.
    auto st = ds.dbMain.prepare(
        "SELECT CD.CTID, CF.\"Print\", CF.CalendarNumber, CF.LineNumber "
        "FROM CallTypeData AS CD "
        "LEFT JOIN CalendarFormat AS CF "
        "ON CF.rowid = (SELECT MIN(rowid) FROM CalendarFormat WHERE CTID = CD.CTID) "
        "ORDER BY CD.CTID, CD.rowid");
    std::vector<CalendarFormatRow> rows;
    VELTRANO_TRY(ForEachRow(st, [&rows](const Statement& row) {
        CalendarFormatRow r;
        r.CTID = Int16(row.int64(0));
        if (!row.isNull(1)) r.Print = row.text(1);
        r.CalendarNumber = Int16(row.int64(2));
        r.LineNumber = Int16(row.int64(3));
        rows.push_back(std::move(r));
    }));
    return rows;
}

}  // namespace veltrano
