/*
 * Updates the rescheduling calendar's day cells. Each cell holds a RequestCell entry: a request
 * code in characters 0..3, the night assignment in 4..7 and the day assignment in 8..11. A
 * separate added-call list holds subset calls per person and day, each with an in-force flag, and
 * a set-aside log pairs cells with list entries so that unchecking a cell can put them back in
 * force. UpdateDayCell applies a click of the selected entry type and sets or clears the user
 * assignment marks in the DataStore. AddCallToDay adds a subset call either as the day's own
 * assignment, through UpdateDayCell, or as a list entry whose caption is patched in place.
 * RescheduleCellText builds the caption from these parts.
 */
#include "screens/schedule/CellUpdate.h"

#include "common/AssignedCode.h"
#include "store/DataStore.h"
#include "store/requests/EditAssignments.h"
#include "store/requests/RequestGrid.h"

namespace veltrano {
namespace {

constexpr char kCr = '\r';
constexpr char kInactive[] = "Inactive call type";

// Characters of a RequestCell part, 0-based: the code 0..3, the night part 4..7, the day part 8..11.
constexpr std::size_t kPart = 4;

int DayAndNight(const DataStore& ds) {
    return ds.generalSettings.nDayAndNight;
}

// The CTID a part holds (its value less 1000), 0 when none.
int PartCtid(const std::string& cell, int part) {
    // A missing, zero or negative id comes out as 0.
    const int id = CtidOfAssigned(RequestCell::PartValue(cell, part));
    return id > 0 ? id : 0;
}

void CopyPart(std::string& to, const std::string& from, int part) {
    to.replace(static_cast<std::size_t>(part) * kPart, kPart, RequestCell::PartText(from, part));
}

void BlankPart(std::string& cell, int part) {
    cell.replace(static_cast<std::size_t>(part) * kPart, kPart, std::string(kPart, ' '));
}

// A request code as the calendar writes it: three blanks and the digit.
void WriteCode(std::string& cell, int code) {
    // Code 5 is written as "   5".
    cell.replace(0, kPart, "   " + std::to_string(code));
}

void WriteAssignment(std::string& cell, int part, int ctid) {
    // Keeps at most the first four characters of the assigned code.
    cell.replace(static_cast<std::size_t>(part) * kPart, kPart, std::to_string(AssignedCode(ctid)).substr(0, kPart));
}

// Outside the flag array the result is 0, meaning not a night type.
int NightFlag(const DataStore& ds, int ctid) {
    return ds.nNightFlags.inBounds(ctid) ? ds.nNightFlags(ctid) : 0;
}

bool IsSubset(const DataStore& ds, int ctid) {
    return ds.bSubsetFlags.inBounds(ctid) && ds.bSubsetFlags(ctid) != 0;
}

bool InRange(const DataStore& ds, int ctid) {
    return ctid >= 1 && ctid <= ds.nCallTypeCount;
}

// The name of a call type of the whole list by its identifier.
std::string CallTypeName(const DataStore& ds, int ctid) {
    // Searches ids 1..nCallTypeCount and stops early at the end of the id array. The result is
    // empty when the id is absent.
    for (long i = 1; i <= ds.nCallTypeCount && ds.nCallTypeIDs.inBounds(i); ++i)
        if (ds.nCallTypeIDs(i) == ctid) return ds.sCallTypeNames(i);
    return {};
}

// The active name of a call type, or "Inactive call type".
std::string ActiveName(const DataStore& ds, int ctid) {
    // Only the active list is searched here, so a type that is no longer active shows as
    // kInactive.
    for (long i = 1; i <= ds.nActiveCallTypeCount && ds.nActiveCallTypeIDs.inBounds(i); ++i)
        if (ds.nActiveCallTypeIDs(i) == ctid) return ds.sActiveCallTypeNames(i);
    return kInactive;
}

std::string KindName(const DataStore& ds, int code) {
    return ds.sRequestKindNames.inBounds(code) ? ds.sRequestKindNames(code) : std::string{};
}

// Outside the grid, the function returns a static spare that is reset to 0 on each such call.
// Writes there are absorbed and never reach the mark arrays.
std::uint8_t& Mark(Array2<std::uint8_t>& marks, int day, int person) {
    static std::uint8_t spare = 0;
    if (!marks.inBounds(day, person)) return spare = 0;
    return marks(day, person);
}

// The entries of the added-call list for the person and day of a cell.
struct Entries {
    Array2<int>& list;
    int person;
    int day;
    long count() const { return SubsetCallCount(list); }
    bool mine(long k) const { return list(1, k) == person && list(2, k) == day; }
    bool inForce(long k) const { return mine(k) && list(0, k) == 1; }
};

void LogPair(Array2<int>& log, int cell, long entry) {
    // log(0, 0) holds the pair count, and pairs sit in columns 1..n as (cell, entry). With a count
    // of 2, the log grows to columns 0..3 and the new pair goes in column 3.
    const long n = log.inBounds(0, 0) ? log(0, 0) + 1 : 1;
    log.redimPreserve({Bounds{0, 1}, Bounds{0, n}});
    log(0, 0) = static_cast<int>(n);
    log(0, n) = cell;
    log(1, n) = static_cast<int>(entry);
}

// Appends a set-aside entry for the cell's own subset part and pairs it with the cell.
void AppendSetAside(CellUpdateContext& c, int cell, int person, int day, int ctid) {
    Array2<int>& list = c.added.nAddedCallList;
    AppendSubsetCall(list, person, day, ctid, NightFlag(c.ds, ctid));
    const long m = SubsetCallCount(list);
    // The new entry starts set aside, not in force, and the log pairs it with the cell so an
    // uncheck can put it back in force.
    list(0, m) = 0;
    LogPair(c.sel.nSetAsideLog, cell, m);
}

void SetChecked(MonthCalendar& cal, int cell, bool checked) {
    // Unlike PickCallType, this restores whatever value the flag had before.
    const int kept = cal.bIgnoreEvents;
    cal.bIgnoreEvents = 1;
    cal.cells[static_cast<std::size_t>(cell)].checked = checked;
    cal.bIgnoreEvents = kept;
}

// The stored entry of a window day and person ("-1" and blanks outside the grid).
std::string Stored(const DataStore& ds, int day, int person) {
    if (!ds.sEntryGrid.inBounds(day, person)) return RequestCell::Unset();
    return RequestCell::Padded(ds.sEntryGrid(day, person));
}

}  // namespace

// Leaves the log with no pairs, so counting at log(0, 0) starts over.
void ClearSetAsideLog(RescheduleSelection& sel) {
    sel.nSetAsideLog.redim({Bounds{0, 1}, Bounds{0, 0}});
}

// Lines are separated by carriage returns: the day text, then the request kind's name if the code
// is above 0, then the night name, then the day name when day and night are separate. In-force
// added calls follow their line as " / name". For example, night "A" with one in-force call "B"
// gives the day text followed by "\rA / B". Added calls are shown only when the part they follow
// holds an assignment.
std::string RescheduleCellText(const CellUpdateContext& c, int cell) {
    const DataStore& ds = c.ds;
    const int dn = DayAndNight(ds);
    const bool subsets = c.added.bHasSubsetTypes == -1;
    const std::string entry = RequestCell::Padded(c.cal.cells[static_cast<std::size_t>(cell)].sCellEntries);
    Entries e{c.added.nAddedCallList, c.sel.nPersonsel, c.cal.windowDay(cell)};
    std::string text = c.cal.DayText(cell);
    if (const int code = RequestCell::Code(entry); code > 0) text += kCr + KindName(ds, code);
    if (const int night = PartCtid(entry, RequestCell::kNightPart); night > 0) {
        text += kCr + ActiveName(ds, night);
        if (subsets)
            for (long k = 1; k <= e.count(); ++k)
                if (e.inForce(k) && (dn != 1 || e.list(4, k) == 1)) text += " / " + CallTypeName(ds, e.list(3, k));
    }
    if (dn == 1) {
        if (const int day = PartCtid(entry, RequestCell::kDayPart); day > 0) text += kCr + ActiveName(ds, day);
        if (subsets)
            for (long k = 1; k <= e.count(); ++k)
                if (e.inForce(k) && e.list(4, k) == 0) text += " / " + CallTypeName(ds, e.list(3, k));
    }
    return text;
}

void UpdateDayCell(CellUpdateContext& c, int cell) {
    DataStore& ds = c.ds;
    RescheduleSelection& sel = c.sel;
    CalendarCell& view = c.cal.cells[static_cast<std::size_t>(cell)];
    const int dn = DayAndNight(ds);
    const int a = ds.nRequestKindCount;
    const int s = sel.nReqOptionSel;
    const int p = sel.nPersonsel;
    const int d = c.cal.windowDay(cell);
    const bool subsets = c.added.bHasSubsetTypes == -1;
    // Entry type a is always an assign type. a + 1 is one only when day and night assignments are
    // separate.
    const bool assignType = s == a || (dn == 1 && s == a + 1);
    sel.nClickedCell = cell;
    std::string entry = RequestCell::Padded(view.sCellEntries);
    const std::string stored = Stored(ds, d, p);
    Entries e{c.added.nAddedCallList, p, d};

    bool removedAdded = false;
    if (!view.checked) {
        // Unchecking an assign type first sets aside the most recent in-force added call of its
        // kind and checks the cell again. The own entry then stays, and the checked branch below
        // runs in the same call.
        if (subsets && assignType) {
            // The most recent added call of the entry type's kind goes first.
            for (long k = e.count(); k >= 1; --k) {
                if (!e.inForce(k)) continue;
                if (dn == 1 && e.list(4, k) != (s == a ? 1 : 0)) continue;
                e.list(0, k) = 0;
                SetChecked(c.cal, cell, true);
                removedAdded = true;
                break;
            }
        } else if (subsets) {
            const Array2<int>& log = sel.nSetAsideLog;
            for (long r = 1; log.inBounds(0, 0) && r <= log(0, 0); ++r)
                if (log(0, r) == cell && e.list.inBounds(0, log(1, r))) e.list(0, log(1, r)) = 1;
        }
        if (!removedAdded) {
            view.backColor = c.cal.plainColor(cell);
            const int stored_code = RequestCell::Code(stored);
            if (s >= 1 && s <= a - 1) {
                // The code part is blanked when nothing was stored, or when the stored code is the
                // one being removed. Otherwise the stored code comes back.
                if (stored_code < 1 || stored_code == RequestCell::Code(entry))
                    BlankPart(entry, RequestCell::kCodePart);
                else
                    CopyPart(entry, stored, RequestCell::kCodePart);
                CopyPart(entry, stored, RequestCell::kNightPart);
                if (dn == 1) CopyPart(entry, stored, RequestCell::kDayPart);
            } else if (s == a) {
                if (stored_code > 0) CopyPart(entry, stored, RequestCell::kCodePart);
                BlankPart(entry, RequestCell::kNightPart);
                Mark(ds.bUserNightAssign, d, p) = 0;
            } else if (s == a + 1) {
                if (stored_code > 0) CopyPart(entry, stored, RequestCell::kCodePart);
                BlankPart(entry, RequestCell::kDayPart);
                Mark(ds.bUserDayAssign, d, p) = 0;
            }
            view.sCellEntries = entry;
        }
    }

    if (view.checked) {
        view.backColor = kCellPink;
        // Subset types held in the cell's own parts must also exist as list entries. A type
        // already in force there is not duplicated, and each remaining one is appended set aside.
        // Every in-force entry of the day is paired with this cell so an uncheck can restore it.
        if (subsets) {
            // Subset types standing in the cell's own parts are kept in the list, set aside.
            auto ownSubset = [&](int part) {
                const int id = PartCtid(entry, part);
                return InRange(ds, id) && IsSubset(ds, id) ? id : 0;
            };
            int night = ownSubset(RequestCell::kNightPart);
            int day = ownSubset(RequestCell::kDayPart);
            for (long k = 1; k <= e.count(); ++k) {
                if (!e.inForce(k)) continue;
                if (night == e.list(3, k)) night = 0;
                if (day == e.list(3, k)) day = 0;
                LogPair(sel.nSetAsideLog, cell, k);
            }
            if (night > 0) AppendSetAside(c, cell, p, d, night);
            if (day > 0) AppendSetAside(c, cell, p, d, day);
        }
        const int code = RequestCell::Code(entry);
        auto nightTypeIn = [&](int part) {
            const int id = PartCtid(entry, part);
            return InRange(ds, id) && NightFlag(ds, id) == 1;
        };
        // With separate assignments, kinds 1 and 5 blank the night part, and blank the day part
        // only when it holds a night type. Kinds 2..4 blank both parts and clear both marks.
        if (dn == 1) {
            if (s == 1 || s == 5) {
                WriteCode(entry, s);
                BlankPart(entry, RequestCell::kNightPart);
                if (nightTypeIn(RequestCell::kDayPart)) {
                    BlankPart(entry, RequestCell::kDayPart);
                    Mark(ds.bUserDayAssign, d, p) = 0;
                }
            } else if (s >= 2 && s <= 4) {
                WriteCode(entry, s);
                BlankPart(entry, RequestCell::kNightPart);
                BlankPart(entry, RequestCell::kDayPart);
                Mark(ds.bUserNightAssign, d, p) = 0;
                Mark(ds.bUserDayAssign, d, p) = 0;
            } else if (s == 6 && s < a) {
                WriteCode(entry, s);
                BlankPart(entry, RequestCell::kDayPart);
            } else if (s == a) {
                // The night assignment keeps only request code 6. Day work below keeps only codes
                // 1 or 5.
                if (code != 6) BlankPart(entry, RequestCell::kCodePart);
                Mark(ds.bUserNightAssign, d, p) = 1;
            } else if (s == a + 1) {
                if (code != 1 && code != 5) BlankPart(entry, RequestCell::kCodePart);
                Mark(ds.bUserDayAssign, d, p) = 1;
            }
        } else {
            // Without separate assignments, entry type 6 and a + 1 leave the entry unchanged here.
            if (s == 1 || s == 5) {
                WriteCode(entry, s);
                if (nightTypeIn(RequestCell::kNightPart)) {
                    BlankPart(entry, RequestCell::kNightPart);
                    Mark(ds.bUserNightAssign, d, p) = 0;
                }
                if (nightTypeIn(RequestCell::kDayPart)) BlankPart(entry, RequestCell::kDayPart);
            } else if (s >= 2 && s <= 4) {
                WriteCode(entry, s);
                BlankPart(entry, RequestCell::kNightPart);
                BlankPart(entry, RequestCell::kDayPart);
                Mark(ds.bUserNightAssign, d, p) = 0;
            } else if (s == a) {
                // The code is blanked when the night part holds a night call, or when the code is
                // anything but 1 or 5.
                if (nightTypeIn(RequestCell::kNightPart) || (code != 1 && code != 5))
                    BlankPart(entry, RequestCell::kCodePart);
                Mark(ds.bUserNightAssign, d, p) = 1;
            }
        }
        view.sCellEntries = entry;
        // Request kinds 1 and 5 set aside only the day's night calls, kind 6 only its day calls,
        // and any other kind every call of the day.
        if (subsets && s < a) {
            // The request sets aside the day's added calls it concerns, in force or not.
            for (long k = 1; k <= e.count(); ++k) {
                if (!e.mine(k)) continue;
                const bool night = e.list(4, k) == 1;
                if ((s == 1 || s == 5) && !night) continue;
                if (s == 6 && night) continue;
                e.list(0, k) = 0;
            }
        }
    }

    // The caption is rebuilt after every branch, including the case where an added call was set
    // aside and the cell re-checked.
    view.caption = FitRescheduleCellCaption(c.cal, RescheduleCellText(c, cell));
}

void AddCallToDay(CellUpdateContext& c, int cell) {
    DataStore& ds = c.ds;
    RescheduleSelection& sel = c.sel;
    CalendarCell& view = c.cal.cells[static_cast<std::size_t>(cell)];
    const int dn = DayAndNight(ds);
    const int a = ds.nRequestKindCount;
    const int p = sel.nPersonsel;
    const int d = c.cal.windowDay(cell);
    const int t = sel.nSubsetCTID;
    Entries e{c.added.nAddedCallList, p, d};
    std::string entry = RequestCell::Padded(view.sCellEntries);
    const int request = RequestCell::Code(entry);
    const int night = PartCtid(entry, RequestCell::kNightPart);
    const int day = PartCtid(entry, RequestCell::kDayPart);
    const bool nightType = NightFlag(ds, t) == 1;
    // Only with separate assignments can a non-night type be day work; otherwise it goes to the
    // night part.
    const bool dayWork = !nightType && dn == 1;

    bool present = t == (dayWork ? day : night);
    // A type already in the target part, or already in force in the list, changes nothing except
    // the final uncheck.
    for (long k = 1; !present && k <= e.count(); ++k) present = e.inForce(k) && e.list(3, k) == t;

    if (!present) {
        const int own = dayWork ? day : night;
        if (own == 0) {
            // The type becomes the day's own assignment, as the scheduler's.
            const int kept = sel.nReqOptionSel;
            sel.nReqOptionSel = dayWork ? a + 1 : a;
            SetChecked(c.cal, cell, true);
            WriteAssignment(entry, dayWork ? RequestCell::kDayPart : RequestCell::kNightPart, t);
            view.sCellEntries = entry;
            UpdateDayCell(c, cell);
            view.backColor = kCellYellow;
            sel.nReqOptionSel = kept;
        } else {
            const std::string added = " / " + CallTypeName(ds, t);
            std::string& caption = view.caption;
            // The fitted caption may end in carriage returns; the name goes on its last line.
            auto appendToLastLine = [&caption](const std::string& text) {
                const std::size_t end = caption.find_last_not_of(kCr);
                caption.insert(end == std::string::npos ? 0 : end + 1, text);
            };
            if (dayWork) {
                appendToLastLine(added);
            } else {
                // A night call goes right after the night type's name, searched after the first
                // carriage return. If the name is absent or empty, it goes at the end of the last
                // line. For example, "14\rA\r\r" with night name "A" becomes "14\rA / B\r\r".
                const std::size_t cr = caption.find(kCr);
                const std::string name = CallTypeName(ds, night);
                const std::size_t at = cr == std::string::npos || name.empty() ? std::string::npos
                                                                               : caption.find(name, cr + 1);
                if (at == std::string::npos)
                    appendToLastLine(added);
                else
                    caption.insert(at + name.size(), added);
            }
            AppendSubsetCall(e.list, p, d, t, NightFlag(ds, t));
            // The added call removes the request it contradicts; the assignments stay.
            const bool contradicts = (request >= 2 && request <= 4) || ((request == 1 || request == 5) && nightType) ||
                                     (request == 6 && NightFlag(ds, t) == 0);
            if (contradicts) {
                BlankPart(entry, RequestCell::kCodePart);
                view.sCellEntries = entry;
                const std::size_t cr = caption.find(kCr);
                if (cr != std::string::npos) {
                    // Cut the request's line: the one after the first carriage return, when it is
                    // the request's name (or the part of it the fitting kept).
                    const std::size_t end = caption.find(kCr, cr + 1);
                    const std::string line =
                        caption.substr(cr + 1, end == std::string::npos ? std::string::npos : end - cr - 1);
                    const std::string kind = KindName(ds, request);
                    // The line is removed together with its trailing carriage return only when it
                    // is a prefix of the kind's name, as when fitting shortened it.
                    if (!line.empty() && kind.compare(0, line.size(), line) == 0)
                        caption.erase(cr + 1, end == std::string::npos ? std::string::npos : end - cr);
                }
            }
        }
    }
    // Every path ends with the cell unchecked, with events ignored during the change.
    SetChecked(c.cal, cell, false);
}

}  // namespace veltrano
