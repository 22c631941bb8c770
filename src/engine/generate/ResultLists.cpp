/*
 * Builds a month's two result lists from the session model. The calendar order of the active call
 * types comes from facts the session already holds, or else from a database query. The building
 * overload walks the scheduled days and collects one five-field entry per assigned person cell,
 * and also one per matching request cell of the entry grid. It then merges the two day by day and
 * writes each list as a 5-by-N integer array.
 */
#include "engine/generate/ResultLists.h"

#include <algorithm>
#include <array>
#include <string>

#include "common/AssignedCode.h"
#include "common/BasicMath.h"

namespace veltrano {

namespace {

using Entry = std::array<int, 5>;

// Columns run 0..entries.size(), one more than there are entries, and the loop never writes the
// last one. With 3 entries, columns 0..2 hold them and column 3 is left alone, so
// ResultListEntries reads hi(1) = 3.
void WriteList(Array2<int>& list, const std::vector<Entry>& entries) {
    list.redim({Bounds{0, 4}, Bounds{0, static_cast<long>(entries.size())}}, 0);
    for (std::size_t k = 0; k < entries.size(); ++k)
        for (int f = 0; f < 5; ++f) list(f, static_cast<long>(k)) = entries[k][static_cast<std::size_t>(f)];
}

// The request kind code of a RequestCell: the number its first four characters start with; an
// unset cell ("-1" and blanks) reads -1.
int RequestKindCode(const std::string& cell) {
    // The substring is clamped to the cell's length, so a cell shorter than four characters is
    // read whole and an empty cell gives an empty view.
    return static_cast<int>(BasicInt(Val(std::string_view(cell).substr(0, std::min<std::size_t>(4, cell.size())))));
}

}  // namespace

// A type with several format rows comes back once per row; the loop keeps only its first position.
// rowid is the last sort key, so equal keys still come back in a fixed order.
Result<std::vector<int>> ReadCalendarOrder(DataStore& store) {
    auto st = store.dbMain.prepare(
        "SELECT C.CTID FROM CallTypeData AS C LEFT JOIN CalendarFormat AS F ON F.CTID = C.CTID "
        "WHERE C.CWActive = 1 ORDER BY COALESCE(F.CalendarNumber, 1), COALESCE(F.LineNumber, C.CTID), C.CTID, "
        "F.rowid");
    std::vector<int> order;
    for (;;) {
        auto r = st.step();
        // A failed step returns the error and drops any order read so far.
        if (!r) return r.error();
        if (*r == Step::Done) break;
        const int ctid = st.int32(0);
        if (std::find(order.begin(), order.end(), ctid) == order.end()) order.push_back(ctid);
    }
    return order;
}

void BuildNewAssignmentList(MonthSession& s, const std::vector<int>& calendarOrder) {
    const auto& m = s.model;
    const auto& options = s.store.options;
    // The bounds are clamped to the model's days: nStartDay 0, nFinishDay 40 and ND 30 give days
    // 1..30.
    const int first = options.nStartDay > 1 ? options.nStartDay : 1;
    const int last = options.nFinishDay < m.ND ? options.nFinishDay : m.ND;

    // Call type indexes in calendar order; a type the order misses still has its assignments
    // listed, after the others.
    std::vector<int> types;
    // A CTID is mapped to a type index through the header cell at person 0. The find check keeps a
    // CTID listed twice from adding its index twice.
    for (int ctid : calendarOrder)
        for (int c = 1; c <= m.NCT; ++c)
            if (m.nScheduleCube(kHeaderIdDay, 0, c) == ctid && std::find(types.begin(), types.end(), c) == types.end())
                types.push_back(c);
    for (int c = 1; c <= m.NCT; ++c)
        if (std::find(types.begin(), types.end(), c) == types.end()) types.push_back(c);

    // Days are the outer loop, so assignments come out sorted by day, which the merge below needs.
    // Fields: day, the type's header value, the person's header value for that type, the day's
    // holiday slot, and 0.
    std::vector<Entry> assignments;
    for (int d = first; d <= last; ++d)
        for (int c : types)
            for (int p = 1; p <= m.NP; ++p)
                if (IsAssignedCode(m.nScheduleCube(d, p, c)))
                    assignments.push_back({d, m.nScheduleCube(kHeaderIdDay, 0, c), m.nScheduleCube(kHeaderIdDay, p, c),
                                           m.nScheduleCube(d, m.slot(kSlotHoliday), c), 0});

    const auto& settings = s.store.generalSettings;
    const auto& grid = s.store.sEntryGrid;
    const int prev = s.store.monthGeometry.nDaysInPrevMonth;
    std::vector<Entry> requests;
    for (int d = first; d <= last; ++d)
        for (int p = 1; p <= m.NP; ++p) {
            // The grid's first index counts the previous month's days first, so day d of this
            // month sits at d + prev, and index 0 holds each person's id. Cells outside the grid
            // are skipped.
            if (!grid.inBounds(d + prev, p)) continue;
            const int e = RequestKindCode(grid(d + prev, p));
            const int personId = ValInt(grid(0, p));
            // A request entry stores the negated request code in its second field: -1 for code 1,
            // -e for the other codes.
            if (settings.sPrintRequests == "Y" && e == 1)
                requests.push_back({d, -1, personId, 0, 0});
            else if (settings.sPrintVacation == "Y" && e >= 2 && e < s.store.nRequestKindCount)
                requests.push_back({d, -e, personId, 0, 0});
        }

    std::vector<Entry> merged;
    merged.reserve(assignments.size() + requests.size());
    std::size_t a = 0, q = 0;
    // A request goes first only when its day is strictly earlier, so on equal days the assignments
    // come before the requests. Assignment days [3,3,5] and request days [3,4] merge as
    // 3,3,3r,4r,5.
    while (a < assignments.size() || q < requests.size()) {
        if (a == assignments.size() || (q < requests.size() && requests[q][0] < assignments[a][0]))
            merged.push_back(requests[q++]);
        else
            merged.push_back(assignments[a++]);
    }

    WriteList(s.generate.nNewAssignments, assignments);
    WriteList(s.generate.nSolutionList, merged);
    // This count matches what ResultListEntries reads from the solution list just written.
    s.generate.nSolutionListCount = static_cast<int>(merged.size());
}

// When databaseFacts are present, the database is not queried. If the order cannot be read, the
// function returns before either list is touched, so the previous lists stay.
Status BuildNewAssignmentList(MonthSession& s) {
    if (const auto& known = s.generate.databaseFacts) {
        BuildNewAssignmentList(s, known->calendarOrder);
        return Ok();
    }
    auto order = ReadCalendarOrder(s.store);
    if (!order) return order.error();
    BuildNewAssignmentList(s, *order);
    return Ok();
}

int ResultListEntries(const Array2<int>& list) {
    // hi(1) equals the entry count because WriteList sizes columns 0..count.
    return list.empty() ? 0 : static_cast<int>(list.hi(1));
}

}  // namespace veltrano
