/*
 * Loads and edits the date ranges of temporary people and of time-limited call types, along with
 * the name lists of both. A name list is a two-row array whose (0,0) holds the count; a date grid
 * holds start, end and entry in rows 1..3 of columns 1..count. Each save or delete runs in its own
 * transaction: it finds the row by its key, taking the lowest rowid when several match, and
 * updates, inserts or deletes that one row. A person's range is keyed by PersonID and entry time;
 * a call type's range is also keyed by its old start and end.
 */
#include "store/TemporaryRanges.h"

#include <array>
#include <string>
#include <vector>

#include "common/NumberText.h"
#include "store/DataStore.h"
#include "store/SqlDates.h"

namespace veltrano {

namespace {

Status CheckRange(const Ymd& start, const Ymd& end) {
    // Dates are compared as day serials, so equal start and end pass as a one-day range.
    if (ToSerial(end) < ToSerial(start)) {
        return Error{kRangeEndBeforeStart, "The end date " + FormatSqlDate(end) + " lies before the start date " +
                                               FormatSqlDate(start) + "."};
    }
    return Ok();
}

// Fills a name list (0..1, 0..n) from rows of (identifier, name).
Status LoadNameList(Db& db, const char* sql, Array2<std::string>& list) {
    auto st = db.prepare(sql);
    // Rows are gathered first so the array can be sized to the count once. An empty result leaves
    // only (0,0) = '0'.
    std::vector<std::pair<std::int64_t, std::string>> rows;
    VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) { rows.emplace_back(row.int64(0), row.text(1)); }));
    const long n = static_cast<long>(rows.size());
    list.redim({Bounds{0, 1}, Bounds{0, n}});
    list(0, 0) = PlainNum(n);
    for (long i = 1; i <= n; ++i) {
        // Identifiers are held as text, like the count.
        list(0, i) = PlainNum(rows[i - 1].first);
        list(1, i) = rows[i - 1].second;
    }
    return Ok();
}

// Fills a date grid (0..3, 0..count) from rows of (StartDate, EndDate, EntryDate).
Result<int> LoadDateGrid(Statement& st, Array2<DateTime>& grid) {
    std::vector<std::array<DateTime, 3>> rows;
    VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) -> Status {
        std::array<DateTime, 3> r;
        for (int f = 0; f < 3; ++f) {
            auto t = ParseSqlDateTime(row.text(f));
            // One unreadable date ends the load with error number 0 before the grid is resized, so
            // the grid keeps its earlier contents.
            if (!t) return Error{0, "A stored date range holds the unreadable date '" + row.text(f) + "'."};
            r[static_cast<std::size_t>(f)] = *t;
        }
        rows.push_back(r);
        return Ok();
    }));
    const long count = static_cast<long>(rows.size());
    grid.redim({Bounds{0, 3}, Bounds{0, count}});
    // Row f holds field f-1 of the query; row 0 and column 0 are left as redim leaves them.
    for (long i = 1; i <= count; ++i)
        for (int f = 1; f <= 3; ++f) grid(f, i) = rows[i - 1][static_cast<std::size_t>(f - 1)];
    return static_cast<int>(count);
}

// The rowid of the first row the statement finds, 0 when none.
Result<std::int64_t> FirstRowId(Statement& st) {
    auto row = st.step();
    if (!row) return row.error();
    // 0 stands for no row. Only the first step is taken, so any later matches are ignored.
    return *row == Step::Row ? st.int64(0) : std::int64_t{0};
}

}  // namespace

Status LoadTemporaryPeople(DataStore& store) {
    return LoadNameList(store.dbMain,
                        "SELECT PersonID, Person FROM PeopleData WHERE \"Temporary\" = 'Y' "
                        "ORDER BY Person COLLATE NOCASE, PersonID, rowid",
                        store.sTemporaryPeople);
}

Status LoadTimeLimitedCallTypes(DataStore& store) {
    return LoadNameList(store.dbMain,
                        "SELECT CTID, CTName FROM CallTypeData WHERE TimeLimited = 1 "
                        "ORDER BY CTName COLLATE NOCASE, CTID, rowid",
                        store.sTimeLimitedCallTypes);
}

Result<int> LoadTemporaryPersonDates(DataStore& store, int personId) {
    // Person ranges come in order of entry, while call type ranges below come by start date first;
    // ties fall back to rowid.
    auto st = store.dbMain.prepare(
        "SELECT StartDate, EndDate, EntryDate FROM TemporaryPeopleDates WHERE PersonID = ?1 ORDER BY EntryDate, rowid");
    st.bind(1, personId);
    return LoadDateGrid(st, store.dtPersonDates);
}

Result<int> LoadCallTypeDates(DataStore& store, int ctid) {
    auto st = store.dbMain.prepare(
        "SELECT StartDate, EndDate, EntryDate FROM CallTypeDates WHERE CTID = ?1 ORDER BY StartDate, EntryDate, rowid");
    st.bind(1, ctid);
    return LoadDateGrid(st, store.dtCallTypeDates);
}

Status SaveTemporaryPersonDates(DataStore& store, int personId, const Ymd& start, const Ymd& end,
                                const DateTime& entry) {
    // The range is checked before the transaction starts, so a reversed range writes nothing.
    VELTRANO_TRY(CheckRange(start, end));
    Db& db = store.dbMain;
    Transaction tx{db};
    if (!tx.started()) return tx.startError();
    auto find =
        db.prepare("SELECT rowid FROM TemporaryPeopleDates WHERE PersonID = ?1 AND EntryDate = ?2 ORDER BY rowid");
    find.bind(1, personId).bind(2, FormatSqlDateTime(entry));
    auto rowid = FirstRowId(find);
    if (!rowid) return rowid.error();
    // An existing range with this entry time is changed in place. Otherwise a new row is made,
    // except for person 0, where nothing is written and the commit's result is still returned.
    if (*rowid != 0) {
        VELTRANO_TRY(db.prepare("UPDATE TemporaryPeopleDates SET StartDate = ?1, EndDate = ?2 WHERE rowid = ?3")
                         .bind(1, FormatSqlDate(start))
                         .bind(2, FormatSqlDate(end))
                         .bind(3, *rowid)
                         .run());
    } else if (personId != 0) {
        VELTRANO_TRY(db.prepare("INSERT INTO TemporaryPeopleDates (PersonID, StartDate, EndDate, EntryDate) "
                                "VALUES (?1, ?2, ?3, ?4)")
                         .bind(1, personId)
                         .bind(2, FormatSqlDate(start))
                         .bind(3, FormatSqlDate(end))
                         .bind(4, FormatSqlDateTime(entry))
                         .run());
    }
    return tx.commit();
}

Status SaveCallTypeDates(DataStore& store, int ctid, const Ymd& start, const Ymd& end, const DateTime& entry,
                         const Ymd& oldStart, const Ymd& oldEnd) {
    VELTRANO_TRY(CheckRange(start, end));
    Db& db = store.dbMain;
    Transaction tx{db};
    if (!tx.started()) return tx.startError();
    // Matching on the old start and end picks the one range being edited. When no row matches, the
    // new dates are inserted as a new row rather than applied as an update.
    auto find = db.prepare(
        "SELECT rowid FROM CallTypeDates WHERE CTID = ?1 AND EntryDate = ?2 AND StartDate = ?3 AND EndDate = ?4 "
        "ORDER BY rowid");
    find.bind(1, ctid)
        .bind(2, FormatSqlDateTime(entry))
        .bind(3, FormatSqlDate(oldStart))
        .bind(4, FormatSqlDate(oldEnd));
    auto rowid = FirstRowId(find);
    if (!rowid) return rowid.error();
    if (*rowid != 0) {
        VELTRANO_TRY(db.prepare("UPDATE CallTypeDates SET StartDate = ?1, EndDate = ?2 WHERE rowid = ?3")
                         .bind(1, FormatSqlDate(start))
                         .bind(2, FormatSqlDate(end))
                         .bind(3, *rowid)
                         .run());
    } else if (ctid != 0) {
        VELTRANO_TRY(
            db.prepare("INSERT INTO CallTypeDates (CTID, StartDate, EndDate, EntryDate) VALUES (?1, ?2, ?3, ?4)")
                .bind(1, ctid)
                .bind(2, FormatSqlDate(start))
                .bind(3, FormatSqlDate(end))
                .bind(4, FormatSqlDateTime(entry))
                .run());
    }
    return tx.commit();
}

Status DeleteTemporaryPersonDates(DataStore& store, int personId, const DateTime& entry) {
    Db& db = store.dbMain;
    Transaction tx{db};
    if (!tx.started()) return tx.startError();
    auto find =
        db.prepare("SELECT rowid FROM TemporaryPeopleDates WHERE PersonID = ?1 AND EntryDate = ?2 ORDER BY rowid");
    find.bind(1, personId).bind(2, FormatSqlDateTime(entry));
    auto rowid = FirstRowId(find);
    if (!rowid) return rowid.error();
    // Finding no matching row is not an error: nothing is deleted and the transaction commits as
    // is.
    if (*rowid != 0) {
        VELTRANO_TRY(db.prepare("DELETE FROM TemporaryPeopleDates WHERE rowid = ?1").bind(1, *rowid).run());
    }
    return tx.commit();
}

Status DeleteCallTypeDates(DataStore& store, int ctid, const DateTime& entry, const Ymd& start, const Ymd& end) {
    Db& db = store.dbMain;
    Transaction tx{db};
    if (!tx.started()) return tx.startError();
    // A range is deleted only when its entry time, start and end all match exactly.
    auto find = db.prepare(
        "SELECT rowid FROM CallTypeDates WHERE CTID = ?1 AND EntryDate = ?2 AND StartDate = ?3 AND EndDate = ?4 "
        "ORDER BY rowid");
    find.bind(1, ctid).bind(2, FormatSqlDateTime(entry)).bind(3, FormatSqlDate(start)).bind(4, FormatSqlDate(end));
    auto rowid = FirstRowId(find);
    if (!rowid) return rowid.error();
    if (*rowid != 0) {
        VELTRANO_TRY(db.prepare("DELETE FROM CallTypeDates WHERE rowid = ?1").bind(1, *rowid).run());
    }
    return tx.commit();
}

}  // namespace veltrano
