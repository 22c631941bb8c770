/*
 * Brings stored Call rows into a request window. A Window maps each row's date and PersonID to a
 * window day and person column, then writes the call type's code into the night or day part of
 * that cell or appends it to the added-call list. LoadOver handles the months around the working
 * month in one query. The reschedule load then fills the working month, after DropEntriesNotStored
 * has cleared fixed entries the stored schedule lacks. The DataStore forms reload call-type flags,
 * make sure the added-call list exists, pick the grid by mode and, for a reschedule, clear manual
 * marks left without an entry.
 */
#include "store/requests/EditAssignments.h"

#include <algorithm>
#include <map>

#include "common/AssignedCode.h"
#include "common/BasicMath.h"
#include "store/setup/CallTypes.h"
#include "store/DataStore.h"
#include "store/requests/RequestGrid.h"
#include "store/db/SqlDates.h"

namespace veltrano {
namespace {

// Text of a part that holds no code; slotIsFree compares against it, so a part holding any other
// text counts as taken.
const std::string kBlankSlot = "    ";

// One stored assignment placed in the window.
struct Placed {
    long person = 0;  // active-person index
    long day = 0;     // window day
    int ctid = 0;
    int cwCall = 0;
    bool subset = false;
};

class Window {
public:
    Window(const WindowMonth& m, Array2<std::string>& grid, Array2<int>& list)
        : m_month(m), m_grid(grid), m_list(list) {
        int y = m.nWorkYear, mo = m.nWorkMonth;
        AddMonths(y, mo, -1);
        // Window day 1 is the 1st of the month before the working month, so day d of the window is
        // m_firstDay + d - 1.
        m_firstDay = ToSerial(y, mo, 1);
        // Walking columns from the highest down lets a lower column overwrite the map entry, so a
        // PersonID held by two columns maps to the first.
        for (long p = m_grid.hi(1); p >= 1; --p) m_personIndex[ValInt(m_grid(0, p))] = p;  // the first column wins
    }

    // Reads a row of (CallDate, PersonID, CTID, CWCall, Subset); false when it has no place.
    bool place(const Statement& st, Placed& out) const {
        auto date = ParseSqlDate(st.text(0));
        auto person = m_personIndex.find(st.int32(1));
        // A row is skipped when its date does not parse, its person has no column, or its CWCall
        // is null, which the LEFT JOIN gives a call type with no CallTypeData row.
        if (!date || person == m_personIndex.end() || st.isNull(3)) return false;
        // Example: for working month March 2023, m_firstDay is 1 February; a call on 1 March is 28
        // days later and lands on window day 29. Dates before 1 February or past the grid's last
        // day fall out.
        out.day = static_cast<long>(ToSerial(*date) - m_firstDay + 1);
        if (out.day < 1 || out.day > m_grid.hi(0)) return false;
        out.person = person->second;
        out.ctid = st.int32(2);
        out.cwCall = st.int32(3);
        out.subset = st.int32(4) == 1;
        return true;
    }

    int partOf(const Placed& a) const {
        // A type goes to the day part only when day-and-night assignments are allowed and its
        // CWCall is not 1; otherwise it goes to the night part.
        return m_month.nDayAndNight != 0 && a.cwCall != 1 ? RequestCell::kDayPart : RequestCell::kNightPart;
    }
    void writeSlot(const Placed& a) { RequestCell::SetPart(m_grid(a.day, a.person), partOf(a), AssignedCode(a.ctid)); }
    bool slotIsFree(const Placed& a) const {
        return RequestCell::PartText(m_grid(a.day, a.person), partOf(a)) == kBlankSlot;
    }
    bool slotHoldsIt(const Placed& a) const {
        // Matching this type's own code lets the reschedule load tell a repeat of a shown
        // assignment from a clash with another code.
        return RequestCell::PartValue(m_grid(a.day, a.person), partOf(a)) == AssignedCode(a.ctid);
    }

    void append(const Placed& a) {
        AppendSubsetCall(m_list, static_cast<int>(a.person), static_cast<int>(a.day), a.ctid, a.cwCall);
    }

private:
    WindowMonth m_month;
    Array2<std::string>& m_grid;
    Array2<int>& m_list;
    SerialDay m_firstDay = 0;
    std::map<int, long> m_personIndex;
};

// Neighbouring-month handling: subset types to the list (mode 0 only), others over their slot.
Status LoadOver(Db& db, Window& w, int mode, const std::string& where, const std::string& from, const std::string& to,
                const std::string& from2 = {}, const std::string& to2 = {}) {
    auto st = db.prepare(
        "SELECT C.CallDate, C.PersonID, C.CTID, CD.CWCall, CD.Subset FROM Call AS C"
        " LEFT JOIN CallTypeData AS CD ON C.CTID = CD.CTID WHERE C.DataValid >= 1 AND " +
        where + " ORDER BY C.rowid");
    st.bind(1, from).bind(2, to);
    // The second range is bound only when given, for a where clause that uses ?3 and ?4.
    if (!from2.empty()) st.bind(3, from2).bind(4, to2);
    return ForEachRow(st, [&](const Statement& row) {
        Placed a;
        if (!w.place(row, a)) return;
        // Ordinary types overwrite whatever the slot holds, a request included; subset types never
        // touch the grid and in mode 1 are dropped.
        if (!a.subset)
            w.writeSlot(a);
        else if (mode == 0)
            w.append(a);
    });
}

std::string Day(int y, int m, int d) {
    return FormatSqlDate(Ymd{y, m, d});
}

// A reschedule keeps the days before today as they were accepted: a fixed entry of the request
// log on such a day that the stored schedule lacks (the accepted run did not place it) is taken
// out of the window, so that only what was accepted comes back for those days.
Status DropEntriesNotStored(Db& db, const WindowMonth& m, Array2<std::string>& grid, int lastDay) {
    int py = m.nWorkYear, pm = m.nWorkMonth;
    AddMonths(py, pm, -1);
    const long prevDays = DaysInMonth(py, pm);
    for (int d = 1; d <= lastDay; ++d) {
        const std::string date = Day(m.nWorkYear, m.nWorkMonth, d);
        for (long p = 1; p <= grid.hi(1); ++p) {
            // Working-month day d sits at window day prevDays + d: with February 2023 (28 days)
            // before March, 5 March is window day 33.
            if (!grid.inBounds(prevDays + d, p)) continue;
            std::string& cell = grid(prevDays + d, p);
            for (int part : {RequestCell::kNightPart, RequestCell::kDayPart}) {
                if (part == RequestCell::kDayPart && m.nDayAndNight == 0) continue;
                const int ctid = CtidOfAssigned(RequestCell::PartValue(cell, part));
                // Parts whose CtidOfAssigned value is not positive are left as they are.
                if (ctid <= 0) continue;
                auto st = db.prepare(
                    "SELECT 1 FROM Call WHERE CTID = ?1 AND PersonID = ?2 AND CallDate = ?3 AND DataValid >= 1 "
                    "LIMIT 1");
                st.bind(1, ctid).bind(2, ValInt(grid(0, p))).bind(3, date);
                auto found = st.step();
                if (!found) return found.error();
                // A step error ends the pass and is returned; finding no valid Call row for that
                // CTID, person and date clears the part to 0.
                if (*found != Step::Row) RequestCell::SetPart(cell, part, 0);
            }
        }
    }
    return Ok();
}

}  // namespace

Status LoadAdjacentAssignments(Db& db, int mode, const WindowMonth& m, Array2<std::string>& grid,
                               Array2<int>& nSubsetCallList) {
    Window w(m, grid, nSubsetCallList);
    int py = m.nWorkYear, pm = m.nWorkMonth, ny = m.nWorkYear, nm = m.nWorkMonth;
    AddMonths(py, pm, -1);
    AddMonths(ny, nm, 1);
    // One query spans the 1st of the month before to the last day of the month after, so stored
    // assignments overwrite the working month's slots too.
    return LoadOver(db, w, mode, "C.CallDate BETWEEN ?1 AND ?2", Day(py, pm, 1), Day(ny, nm, DaysInMonth(ny, nm)));
}

Status LoadRescheduleAssignments(Db& db, int mode, const WindowMonth& m, Array2<std::string>& grid,
                                 Array2<int>& nSubsetCallList, const Clock& clock) {
    Window w(m, grid, nSubsetCallList);
    int py = m.nWorkYear, pm = m.nWorkMonth, ny = m.nWorkYear, nm = m.nWorkMonth;
    AddMonths(py, pm, -1);
    AddMonths(ny, nm, 1);
    // The neighbouring months are loaded as mode 0 does, appending subset types, whatever mode the
    // caller passed.
    VELTRANO_TRY(LoadOver(db, w, 0, "((C.CallDate BETWEEN ?1 AND ?2) OR (C.CallDate BETWEEN ?3 AND ?4))",
                          Day(py, pm, 1), Day(py, pm, DaysInMonth(py, pm)), Day(ny, nm, 1),
                          Day(ny, nm, DaysInMonth(ny, nm))));

    const int days = DaysInMonth(m.nWorkYear, m.nWorkMonth);
    int lastDay = days;
    if (mode == 0) {
        const SerialDay today = ToSerial(clock.today());
        const SerialDay first = ToSerial(m.nWorkYear, m.nWorkMonth, 1);
        // A reschedule of a month that has not started loads none of its working-month days and
        // drops nothing.
        if (today <= first) return Ok();
        // Days before today: with today 10 March, today - first is 9, so days 1-9 load; once the
        // month is over the count is capped at the month's length.
        lastDay = static_cast<int>(std::min<SerialDay>(today - first, days));
        VELTRANO_TRY(DropEntriesNotStored(db, m, grid, lastDay));
    }
    // Ordinary types are placed first, so a subset type meeting a slot an ordinary one filled
    // becomes an added call.
    for (int subset : {0, 1}) {
        auto st = db.prepare(
            "SELECT C.CallDate, C.PersonID, C.CTID, CD.CWCall, CD.Subset FROM Call AS C"
            " LEFT JOIN CallTypeData AS CD ON C.CTID = CD.CTID WHERE C.DataValid >= 1"
            " AND CD.CWActive = 1 AND CD.Subset = ?1 AND C.CallDate BETWEEN ?2 AND ?3 ORDER BY C.rowid");
        st.bind(1, subset).bind(2, Day(m.nWorkYear, m.nWorkMonth, 1)).bind(3, Day(m.nWorkYear, m.nWorkMonth, lastDay));
        VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) {
            Placed a;
            if (!w.place(row, a)) return;
            // A free slot takes the code; a slot with another code keeps it and the assignment is
            // appended; a slot already holding this code is left alone.
            if (w.slotIsFree(a))
                w.writeSlot(a);
            else if (!w.slotHoldsIt(a))
                w.append(a);
        }));
    }
    return Ok();
}

namespace {

// The added-call list keeps its count in (0,0) alone, so whatever a window appended stays.
template <typename F>
Status WithSubsetList(DataStore& ds, F&& load) {
    // A list without element (4,0) is made 0..4 by 0..0 with count 0; an existing one is kept, so
    // new entries follow those already there.
    if (!ds.nSubsetCallList.inBounds(4, 0)) ds.nSubsetCallList.redim({Bounds{0, 4}, Bounds{0, 0}}, 0);
    return load(WindowMonth{ds.nWorkYear, ds.nWorkMonth, ds.generalSettings.nDayAndNight});
}

}  // namespace

Status LoadAdjacentAssignments(DataStore& ds, int mode) {
    VELTRANO_TRY(LoadCallTypeCallFlags(ds));
    VELTRANO_TRY(LoadCallTypeSubsetFlags(ds));
    return WithSubsetList(ds, [&](const WindowMonth& m) {
        // Mode 1 fills the check grid; any other mode fills sEntryGrid.
        return LoadAdjacentAssignments(ds.dbMain, mode, m, mode == 1 ? ds.sCheckEntryGrid : ds.sEntryGrid,
                                       ds.nSubsetCallList);
    });
}

Status LoadRescheduleAssignments(DataStore& ds, int mode, const Clock& clock) {
    VELTRANO_TRY(LoadCallTypeCallFlags(ds));
    VELTRANO_TRY(LoadCallTypeList(ds));
    VELTRANO_TRY(LoadCallTypeSubsetFlags(ds));
    VELTRANO_TRY(WithSubsetList(ds, [&](const WindowMonth& m) {
        return LoadRescheduleAssignments(ds.dbMain, mode, m, ds.sEntryGrid, ds.nSubsetCallList, clock);
    }));
    // A manual-assignment mark whose entry was taken out marks nothing any more.
    auto unmark = [&](Array2<std::uint8_t>& marks, int part) {
        // Marks outside sEntryGrid's bounds are kept; elsewhere a mark stays only where its part
        // still holds an assigned code.
        for (long d = marks.lo(0); d <= marks.hi(0); ++d)
            for (long p = marks.lo(1); p <= marks.hi(1); ++p)
                if (marks(d, p) != 0 && ds.sEntryGrid.inBounds(d, p) &&
                    !IsAssignedCode(RequestCell::PartValue(ds.sEntryGrid(d, p), part)))
                    marks(d, p) = 0;
    };
    if (mode == 0) {
        unmark(ds.bUserNightAssign, RequestCell::kNightPart);
        if (ds.generalSettings.nDayAndNight != 0) unmark(ds.bUserDayAssign, RequestCell::kDayPart);
    }
    return Ok();
}

int SubsetCallCount(const Array2<int>& list) {
    if (!list.inBounds(0, 0)) return 0;
    // Example: a (0,0) of 7 on a list whose second bound ends at 3 gives 3, and a negative count
    // gives 0, so indexing by the count stays inside the list.
    return std::clamp<long>(list(0, 0), 0, std::max(list.hi(1), 0L));
}

void AppendSubsetCall(Array2<int>& list, int person, int day, int ctid, int cwCall) {
    // The entry goes at count + 1 and the list grows to that column, keeping earlier entries;
    // (0,0) is updated so the next append follows it.
    const long m = SubsetCallCount(list) + 1;
    list.redimPreserve({Bounds{0, 4}, Bounds{0, m}});
    list(0, 0) = static_cast<int>(m);
    list(0, m) = 1;
    list(1, m) = person;
    list(2, m) = day;
    list(3, m) = ctid;
    list(4, m) = cwCall;
}

}  // namespace veltrano
