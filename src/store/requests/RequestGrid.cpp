/*
 * Builds the table of request kinds, reads and writes the twelve-character request cells, and
 * moves request-log entries between ReqAssnTbl and the three day-by-person grids of the data
 * store. LoadRequestGrid re-creates a grid over the 92-day window and writes PersonIDs into row 0.
 * It passes each entry in force through NormaliseAssignments and, while rescheduling or editing,
 * through ApplyKeepMarks, storing the marks in bUserNightAssign and bUserDayAssign. SaveCells,
 * behind both savers, reads those same marks and appends only cells that differ from the entry in
 * force, so a save while rescheduling or editing depends on the marks the last entry-grid load
 * wrote.
 */
#include "store/requests/RequestGrid.h"

#include <array>
#include <map>
#include <string>
#include <utility>

#include "common/AssignedCode.h"
#include "common/BasicMath.h"
#include "common/NumberText.h"
#include "store/setup/CallTypes.h"
#include "store/DataStore.h"
#include "store/setup/People.h"
#include "store/db/SqlDates.h"
#include "store/requests/RequestLog.h"

namespace veltrano {

// ---- entry kinds ----------------------------------------------------------------------------

void InitRequestKinds(DataStore& ds) {
    // Codes 1 to 5 are the same in both settings; index 0 of each name array is left unused.
    static constexpr std::array<std::pair<const char*, const char*>, 5> kAlways = {{
        {"Request no call", "Req. no call"},
        {"No assignment", "No assignment"},
        {"Not available", "Not available"},
        {"Vacation", "Vacation"},
        {"Not available night", "N.A. night"},
    }};
    // Sized 0..7 so that both layouts fit; with nDayAndNight zero, index 7 keeps whatever redim
    // leaves in it.
    ds.sRequestKindNames.redim({Bounds{0, 7}});
    ds.sRequestKindShortNames.redim({Bounds{0, 7}});
    for (long code = 1; code <= 5; ++code) {
        ds.sRequestKindNames[code] = kAlways[static_cast<std::size_t>(code - 1)].first;
        ds.sRequestKindShortNames[code] = kAlways[static_cast<std::size_t>(code - 1)].second;
    }
    // Any nonzero nDayAndNight inserts "Not available day" as code 6 and pushes "Assign specific
    // call" to 7, so nRequestKindCount is 7, else 6.
    long last = 6;
    if (ds.generalSettings.nDayAndNight != 0) {
        ds.sRequestKindNames[6] = "Not available day";
        ds.sRequestKindShortNames[6] = "N.A. day";
        last = 7;
    }
    ds.sRequestKindNames[last] = "Assign specific call";
    ds.sRequestKindShortNames[last] = "Assign specific call";
    ds.nRequestKindCount = static_cast<int>(last);
}

// ---- the cell text --------------------------------------------------------------------------

namespace RequestCell {

namespace {
// Three parts of four characters make up kLength.
constexpr std::size_t kPartLength = 4;
const std::string kBlankPart(kPartLength, ' ');
}  // namespace

std::string Blank() {
    return std::string(kLength, ' ');
}

std::string Unset() {
    // The code part reads -1, which IsUnset detects, so a save skips the days for which the load
    // found no log entry.
    return Padded(NumText(std::int64_t{-1}));
}

std::string Padded(std::string_view cell) {
    // The text is cut first, then padded: "ab" becomes "ab" plus ten blanks, and a
    // fifteen-character text loses its last three characters.
    std::string s(cell.substr(0, kLength));
    s.resize(kLength, ' ');
    return s;
}

std::string PartText(std::string_view cell, int part) {
    // Part 2 starts at offset 8; padding first means a short text yields blanks rather than an
    // out-of-range substr.
    return Padded(cell).substr(static_cast<std::size_t>(part) * kPartLength, kPartLength);
}

int PartValue(std::string_view cell, int part) {
    return ValInt(PartText(cell, part));
}

void SetPart(std::string& cell, int part, int value) {
    cell = Padded(cell);
    // The PlainNum text is then padded on the right or cut to four, which left-aligns a code such
    // as 1 as "1   ".
    std::string text = value == 0 ? kBlankPart : PlainNum(value);
    text.resize(kPartLength, ' ');
    cell.replace(static_cast<std::size_t>(part) * kPartLength, kPartLength, text);
}

}  // namespace RequestCell

std::string NormaliseAssignments(std::string_view cell, int nDayAndNight, const Array1<int>& nNightFlags,
                                 int callTypeCount) {
    using namespace RequestCell;
    enum Kind { kNone, kNight, kDay };
    // An id outside 1..callTypeCount is not valid; an id beyond the bounds of nNightFlags counts
    // as a day type rather than reading out of range.
    auto kindOf = [&](int value) {
        const int id = CtidOfAssigned(value);
        if (id < 1 || id > callTypeCount) return kNone;
        return nNightFlags.inBounds(id) && nNightFlags[id] == 1 ? kNight : kDay;
    };
    std::string out = Padded(cell);
    const int a = PartValue(out, kNightPart);
    const int b = PartValue(out, kDayPart);
    const Kind ka = kindOf(a);
    const Kind kb = kindOf(b);
    // The original texts are kept so that a part that stays in place is written back exactly as it
    // stood.
    const std::string textA = PartText(out, kNightPart);
    const std::string textB = PartText(out, kDayPart);
    auto put = [&](const std::string& night, const std::string& day) {
        // Offsets 4 and 8 are kNightPart and kDayPart times four; the code part is never touched.
        out.replace(4, 4, night);
        out.replace(8, 4, day);
    };
    // A moved part is rewritten from its value. Example: with day and night assignments, a day
    // type in 5-8 and a night type in 9-12 are swapped, while a night type in 5-8 and a day type
    // in 9-12 keep their places.
    auto four = [](int value) { return PlainNum(value).substr(0, 4); };
    const std::string blank(4, ' ');

    // Only one assignment is kept here: a valid value in 5-8 wins, otherwise a valid value in 9-12
    // moves forward, and 9-12 always ends as blanks.
    if (nDayAndNight == 0) {
        if (ka != kNone)
            put(textA, blank);
        else if (kb != kNone)
            put(four(b), blank);
        else
            put(blank, blank);
        return out;
    }
    // With day and night assignments the night type belongs in 5-8 and the day-work type in 9-12;
    // two of one kind stay where they are. A part that is not valid is blanked wherever it stands.
    if (ka == kDay && kb == kNight)
        put(four(b), four(a));
    else if (ka == kDay && kb == kNone)
        put(blank, four(a));
    else if (ka == kNone && kb == kNight)
        put(four(b), blank);
    else
        put(ka == kNone ? blank : textA, kb == kNone ? blank : textB);
    return out;
}

Result<KeepMarks> ApplyKeepMarks(std::string& cell, bool monthHasSchedule, bool dayAndNight,
                                 const std::function<Result<bool>(int ctid)>& confirmed) {
    using namespace RequestCell;
    // The work is done on a copy, so an error from confirmed returns before the caller's cell is
    // written.
    std::string out = Padded(cell);
    KeepMarks marks;
    auto keep = [&](int part, bool& mark) -> Status {
        const int value = PartValue(out, part);
        // A blank part carries no mark and needs no query.
        if (value == 0) return Ok();
        // Without a stored schedule, every set part is kept without a check.
        if (monthHasSchedule) {
            auto ok = confirmed(CtidOfAssigned(value));
            if (!ok) return ok.error();
            if (!*ok) {
                SetPart(out, part, 0);
                return Ok();
            }
        }
        mark = true;
        return Ok();
    };
    VELTRANO_TRY(keep(kNightPart, marks.night));
    // When day and night assignments are off, the day part is left as it is and stays unmarked.
    if (dayAndNight) VELTRANO_TRY(keep(kDayPart, marks.day));
    cell = std::move(out);
    return marks;
}

// ---- the window -----------------------------------------------------------------------------

RequestWindow RequestWindow::For(int year, int month) {
    RequestWindow w;
    // Example: for March of a leap year, start is 1 February, nDaysInPrevMonth is 29, and the
    // working month begins at day 30.
    w.start = ToSerial(year, month - 1, 1);
    w.nDaysInPrevMonth = DaysInMonth(year, month - 1);
    w.nDaysInMonth = DaysInMonth(year, month);
    w.nDaysInNextMonth = DaysInMonth(year, month + 1);
    w.nFirstWeekday = Weekday(year, month, 1);
    return w;
}

namespace {

Array2<std::string>& GridOf(DataStore& ds, int mode) {
    // Modes 1 and 3, and any other value, share sCheckEntryGrid.
    switch (mode) {
        case kEntryGrid:
            return ds.sEntryGrid;
        case kRequestGrid:
            return ds.sRequestGrid;
        default:
            return ds.sCheckEntryGrid;
    }
}

// Re-creates a window (days 0..92, people 0..NP) with `cell` in every cell of people 1..NP.
void Recreate(Array2<std::string>& grid, int people, const std::string& cell) {
    grid.redim({Bounds{0, RequestWindow::kLastDay}, Bounds{0, people}});
    // Row 0 and column 0 are left as redim makes them; the loader writes PersonIDs into row 0
    // afterwards.
    for (int d = 0; d <= RequestWindow::kLastDay; ++d)
        for (int p = 1; p <= people; ++p) grid(d, p) = cell;
}

// Whether the month has a current or an Old Era schedule.
Result<bool> HasStoredSchedule(DataStore& ds, int year, int month) {
    // AddMonths by zero is applied to month - 1 + k, which is 0 or 13 at the edges of the year,
    // before the queries see it.
    AddMonths(year, month, 0);
    auto counted = MonthHasSchedule(ds.dbMain, year, month);
    if (!counted) return counted.error();
    if (*counted) return true;
    // This is checked only when no counted schedule was found.
    return MonthHasExcludedSchedule(ds.dbMain, year, month);
}

bool Mark(const Array2<std::uint8_t>& marks, int day, int person) {
    return marks.inBounds(day, person) && marks(day, person) != 0;
}

}  // namespace

Status LoadRequestGrid(DataStore& ds, int mode, const ScheduleScreenState& state) {
    VELTRANO_TRY(LoadActivePeopleList(ds));
    VELTRANO_TRY(LoadAllPeople(ds));
    const int np = ds.nActivePeopleCount;
    const int year = ds.nWorkYear;
    const int month = ds.nWorkMonth;
    const bool dayAndNight = ds.generalSettings.nDayAndNight == 1;
    const bool keepMarks = mode == kEntryGrid && state.reschedulingOrEditing();

    std::array<bool, 3> storedSchedule{};  // previous, working, next month
    if (mode == kEntryGrid) {
        // Stored schedules are looked up only while editing; while only rescheduling, all three
        // stay false, so every logged assignment keeps its mark.
        if (state.nEditMode == 1) {
            for (int k = 0; k < 3; ++k) {
                auto has = HasStoredSchedule(ds, year, month - 1 + k);
                if (!has) return has.error();
                storedSchedule[static_cast<std::size_t>(k)] = *has;
            }
        }
        Recreate(ds.sEntryGrid, np, RequestCell::Unset());
        ds.nSubsetCallList.redim({Bounds{0, 4}, Bounds{0, 0}});
        if (keepMarks) {
            // Re-created only when marks are kept; otherwise these arrays keep their old contents
            // and the loop writes no marks.
            ds.bUserNightAssign.redim({Bounds{0, RequestWindow::kLastDay}, Bounds{0, np}});
            if (dayAndNight) ds.bUserDayAssign.redim({Bounds{0, RequestWindow::kLastDay}, Bounds{0, np}});
        }
    } else {
        Recreate(GridOf(ds, mode), np, RequestCell::Blank());
        // Mode 3 ends here, before row 0 receives any PersonIDs.
        if (mode == kEmptyCheckEntryGrid) return Ok();
    }
    Array2<std::string>& grid = GridOf(ds, mode);

    // PersonID -> column; PersonIDs outside the known range simply have no entry.
    std::map<int, int> columnOf;
    for (int p = 1; p <= np; ++p) {
        // emplace keeps the first column if a PersonID repeats; the savers read the row 0 text
        // back as the PersonID.
        columnOf.emplace(ds.nActivePersonIDs[p], p);
        grid(0, p) = NumText(std::int64_t{ds.nActivePersonIDs[p]});
    }

    const RequestWindow w = RequestWindow::For(year, month);
    VELTRANO_TRY(LoadCallTypeCallFlags(ds));

    // Only the entries in force: one row per person and day, whatever the stamps say.
    auto st = ds.dbMain.prepare(
        "SELECT r.PersonID, r.DateRA, r.ReqAssn FROM ReqAssnTbl r WHERE r.DateRA >= ?1 AND r.DateRA < ?2 AND " +
        std::string(kRequestEntryInForce) + " ORDER BY r.rowid");
    // The upper bound is the day after lastDay and is exclusive; with months of 31, 28 and 31
    // days, days 1..90 are read.
    st.bind(1, FormatSqlDate(FromSerial(w.start))).bind(2, FormatSqlDate(FromSerial(w.dateOf(w.lastDay() + 1))));
    return ForEachRow(st, [&](const Statement& row) -> Status {
        // Rows of people who are not active, rows with unreadable dates and rows with days outside
        // 1..lastDay are skipped without error.
        auto column = columnOf.find(row.int32(0));
        if (column == columnOf.end()) return Ok();
        auto date = ParseSqlDate(row.text(1));
        if (!date) return Ok();
        const int day = w.dayOf(ToSerial(*date));
        if (day < 1 || day > w.lastDay()) return Ok();
        const int p = column->second;

        std::string text =
            NormaliseAssignments(row.text(2), ds.generalSettings.nDayAndNight, ds.nNightFlags, ds.nCallTypeCount);
        if (keepMarks) {
            // Example: with 31 days before and 30 in the month, days 1-31 use index 0, days 32-61
            // index 1, and day 62 onwards index 2.
            const int monthIndex = day <= w.nDaysInPrevMonth ? 0 : day <= w.nDaysInPrevMonth + w.nDaysInMonth ? 1 : 2;
            const int personId = ds.nActivePersonIDs[p];
            // The confirm callback asks table Call, with the log date and this person's PersonID,
            // whether the stored schedule holds that call type.
            auto marks = ApplyKeepMarks(text, storedSchedule[static_cast<std::size_t>(monthIndex)], dayAndNight,
                                        [&](int ctid) { return HasCallAssignment(ds, *date, personId, ctid); });
            if (!marks) return marks.error();
            ds.bUserNightAssign(day, p) = marks->night ? 1 : 0;
            if (dayAndNight) ds.bUserDayAssign(day, p) = marks->day ? 1 : 0;
        }
        grid(day, p) = std::move(text);
        return Ok();
    });
}

Result<bool> HasCallAssignment(DataStore& ds, const Ymd& date, int personId, int ctid) {
    auto st = ds.dbMain.prepare(
        "SELECT 1 FROM Call WHERE CTID = ?1 AND PersonID = ?2 AND CallDate = ?3 AND DataValid >= 1 LIMIT 1");
    auto r = st.bind(1, ctid).bind(2, personId).bind(3, FormatSqlDate(date)).step();
    if (!r) return r.error();
    // Rows with DataValid 2, which SaveMonthSchedule writes for bOldEra, also count.
    return *r == Step::Row;
}

namespace {

// Appends, for each of the 48 saved days and each given column of `grid`, the cell when it
// differs from the entry in force of the log.
Status SaveCells(DataStore& ds, const Array2<std::string>& grid, int firstPerson, int lastPerson, const Clock& clock,
                 const ScheduleScreenState& state) {
    using namespace RequestCell;
    // All appends of one save commit together; an error returns before the commit.
    Transaction tx(ds.dbMain);
    VELTRANO_TRY(tx.begun());
    const RequestWindow w = RequestWindow::For(ds.nWorkYear, ds.nWorkMonth);
    // Every row of this save gets the same stamp.
    const std::string stamp = FormatSqlDateTime(clock.now());
    const bool dropUnmarked = state.reschedulingOrEditing();
    const bool dayAndNight = ds.generalSettings.nDayAndNight == 1;

    auto inForce = ds.dbMain.prepare(RequestEntryInForceQuery("r.ReqAssn"));
    auto append =
        ds.dbMain.prepare("INSERT INTO ReqAssnTbl (DateRA, PersonID, ReqAssn, DateTimeRec) VALUES (?1, ?2, ?3, ?4)");
    // Example: with 30 days before and the month starting on a Wednesday (4), days 25 to 72 are
    // saved, from six days before the first (day 31) to 41 days after it.
    for (int i = w.firstSavedDay(); i <= w.lastSavedDay(); ++i) {
        const std::string date = FormatSqlDate(FromSerial(w.dateOf(i)));
        for (int p = firstPerson; p <= lastPerson; ++p) {
            if (!grid.inBounds(i, p)) continue;
            const std::string& cell = grid(i, p);
            // Unset cells of sEntryGrid are days the load left without an entry, and they are
            // never written.
            if (IsUnset(cell)) continue;
            const int personId = ValInt(grid(0, p));
            std::string copy = Padded(cell);
            if (dropUnmarked) {
                // Marks out of bounds read as unset, so the parts are blanked when no load created
                // the marks.
                if (!Mark(ds.bUserNightAssign, i, p)) SetPart(copy, kNightPart, 0);
                if (dayAndNight && !Mark(ds.bUserDayAssign, i, p)) SetPart(copy, kDayPart, 0);
            }
            // Both statements are reused across the loop, so each is reset before it is bound
            // again.
            inForce.reset();
            auto r = inForce.bind(1, personId).bind(2, date).step();
            if (!r) return r.error();
            // Both sides are compared padded, so trailing blanks alone cause no append; a day with
            // no log row always appends, even twelve blanks.
            if (*r == Step::Row && Padded(inForce.text(0)) == copy) continue;
            append.reset();
            // The new row gets the highest rowid and so becomes the entry in force.
            VELTRANO_TRY(append.bind(1, date).bind(2, personId).bind(3, copy).bind(4, stamp).run());
        }
    }
    return tx.commit();
}

}  // namespace

Status SavePersonRequests(DataStore& ds, int person, const Clock& clock, const ScheduleScreenState& state) {
    // A person out of range returns Ok without opening a transaction.
    if (person < 1 || person > ds.nActivePeopleCount) return Ok();
    return SaveCells(ds, ds.sRequestGrid, person, person, clock, state);
}

Status SaveRequestGrid(DataStore& ds, const Clock& clock, const ScheduleScreenState& state) {
    return SaveCells(ds, ds.sEntryGrid, 1, ds.nActivePeopleCount, clock, state);
}

}  // namespace veltrano
