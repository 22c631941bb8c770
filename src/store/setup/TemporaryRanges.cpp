#include "store/setup/TemporaryRanges.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store/setup/CallTypes.h"
#include "store/DataStore.h"
#include "store/db/SqlDates.h"

namespace veltrano {

namespace {

Status CheckRange(const Ymd& start, const Ymd& end) {
    if (ToSerial(end) < ToSerial(start)) {
        return Error{kRangeEndBeforeStart, "The end date " + FormatSqlDate(end) + " lies before the start date " +
                                               FormatSqlDate(start) + "."};
    }
    return Ok();
}

// Fills a name list (0..1, 0..n) from rows of (identifier, name).
Status LoadNameList(Db& db, const char* sql, Array2<std::string>& list) {
    auto st = db.prepare(sql);
    return LoadIdNameTextList(st, list);
}

// Fills a date grid (0..3, 0..count) from rows of (StartDate, EndDate, EntryDate). Rows come in
// entry order by rowid: ranges are only added or edited in place, and EntryDate is local time,
// which repeats an hour on the night the clocks go back.
Result<int> LoadDateGrid(Statement& st, Array2<DateTime>& grid) {
    std::vector<std::array<DateTime, 3>> rows;
    VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) -> Status {
        std::array<DateTime, 3> r;
        for (int f = 0; f < 3; ++f) {
            auto t = ParseSqlDateTime(row.text(f));
            if (!t) return Error{0, "A stored date range holds the unreadable date '" + row.text(f) + "'."};
            r[static_cast<std::size_t>(f)] = *t;
        }
        rows.push_back(r);
        return Ok();
    }));
    const long count = static_cast<long>(rows.size());
    grid.redim({Bounds{0, 3}, Bounds{0, count}});
    for (long i = 1; i <= count; ++i)
        for (int f = 1; f <= 3; ++f) grid(f, i) = rows[i - 1][static_cast<std::size_t>(f - 1)];
    return static_cast<int>(count);
}

// A table of date ranges; names come only from the two constants below.
struct RangeTable {
    const char* name;
    const char* owner;  // the column of the person or call type a range belongs to
};
constexpr RangeTable kPersonDates{"TemporaryPeopleDates", "PersonID"};
constexpr RangeTable kCallTypeDates{"CallTypeDates", "CTID"};

// What finds one stored range: its owner and entry moment, for a call type also its dates.
struct RangeKey {
    int owner;
    DateTime entry;
    std::optional<std::pair<Ymd, Ymd>> dates;
};

// The rowid of the first range with the key, 0 when none.
Result<std::int64_t> FindRangeRow(Db& db, const RangeTable& t, const RangeKey& key) {
    std::string sql = std::string("SELECT rowid FROM ") + t.name + " WHERE " + t.owner + " = ?1 AND EntryDate = ?2";
    if (key.dates) sql += " AND StartDate = ?3 AND EndDate = ?4";
    auto find = db.prepare(sql + " ORDER BY rowid");
    find.bind(1, key.owner).bind(2, FormatSqlDateTime(key.entry));
    if (key.dates) find.bind(3, FormatSqlDate(key.dates->first)).bind(4, FormatSqlDate(key.dates->second));
    auto row = find.step();
    if (!row) return row.error();
    return *row == Step::Row ? find.int64(0) : std::int64_t{0};
}

// In one transaction, finds the range with the key and hands its rowid (0 when none) to `change`.
template <typename F>
Status ChangeRange(DataStore& store, const RangeTable& t, const RangeKey& key, F&& change) {
    Db& db = store.dbMain;
    Transaction tx{db};
    VELTRANO_TRY(tx.begun());
    auto rowid = FindRangeRow(db, t, key);
    if (!rowid) return rowid.error();
    VELTRANO_TRY(change(db, *rowid));
    return tx.commit();
}

Status SaveRange(DataStore& store, const RangeTable& t, const RangeKey& key, const Ymd& start, const Ymd& end) {
    VELTRANO_TRY(CheckRange(start, end));
    return ChangeRange(store, t, key, [&](Db& db, std::int64_t rowid) -> Status {
        if (rowid != 0) {
            return db.prepare(std::string("UPDATE ") + t.name + " SET StartDate = ?1, EndDate = ?2 WHERE rowid = ?3")
                .bind(1, FormatSqlDate(start))
                .bind(2, FormatSqlDate(end))
                .bind(3, rowid)
                .run();
        }
        if (key.owner == 0) return Ok();
        return db
            .prepare(std::string("INSERT INTO ") + t.name + " (" + t.owner +
                     ", StartDate, EndDate, EntryDate) VALUES (?1, ?2, ?3, ?4)")
            .bind(1, key.owner)
            .bind(2, FormatSqlDate(start))
            .bind(3, FormatSqlDate(end))
            .bind(4, FormatSqlDateTime(key.entry))
            .run();
    });
}

Status DeleteRange(DataStore& store, const RangeTable& t, const RangeKey& key) {
    return ChangeRange(store, t, key, [&](Db& db, std::int64_t rowid) {
        return rowid == 0 ? Ok()
                          : db.prepare(std::string("DELETE FROM ") + t.name + " WHERE rowid = ?1").bind(1, rowid).run();
    });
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

int DateRangeCount(const Array2<DateTime>& grid) {
    return static_cast<int>(std::max(grid.hi(1), 0L));
}

Result<int> LoadTemporaryPersonDates(DataStore& store, int personId) {
    auto st = store.dbMain.prepare(
        "SELECT StartDate, EndDate, EntryDate FROM TemporaryPeopleDates WHERE PersonID = ?1 ORDER BY rowid");
    st.bind(1, personId);
    return LoadDateGrid(st, store.dtPersonDates);
}

Result<int> LoadCallTypeDates(DataStore& store, int ctid) {
    auto st = store.dbMain.prepare(
        "SELECT StartDate, EndDate, EntryDate FROM CallTypeDates WHERE CTID = ?1 ORDER BY StartDate, rowid");
    st.bind(1, ctid);
    return LoadDateGrid(st, store.dtCallTypeDates);
}

Status SaveTemporaryPersonDates(DataStore& store, int personId, const Ymd& start, const Ymd& end,
                                const DateTime& entry) {
    return SaveRange(store, kPersonDates, {personId, entry, std::nullopt}, start, end);
}

Status SaveCallTypeDates(DataStore& store, int ctid, const Ymd& start, const Ymd& end, const DateTime& entry,
                         const Ymd& oldStart, const Ymd& oldEnd) {
    return SaveRange(store, kCallTypeDates, {ctid, entry, std::pair{oldStart, oldEnd}}, start, end);
}

Status DeleteTemporaryPersonDates(DataStore& store, int personId, const DateTime& entry) {
    return DeleteRange(store, kPersonDates, {personId, entry, std::nullopt});
}

Status DeleteCallTypeDates(DataStore& store, int ctid, const DateTime& entry, const Ymd& start, const Ymd& end) {
    return DeleteRange(store, kCallTypeDates, {ctid, entry, std::pair{start, end}});
}

}  // namespace veltrano
