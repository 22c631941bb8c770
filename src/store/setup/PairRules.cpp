/*
 * Reads and writes the pair rules: always/never rules per person, call type and day class; the two
 * not-together tables of people; and the compatibility matrix of call types. The pair tables hold
 * unordered pairs, so lookups match both orders, and a write adds a row only when none exists. The
 * loaders fill DataStore matrices sized by a freshly reloaded count and skip rows whose
 * identifiers lie beyond it. Each save runs inside one transaction.
 */
#include "store/setup/PairRules.h"

#include <cstdint>
#include <vector>

#include "common/NumberText.h"
#include "store/setup/CallTypes.h"
#include "store/DataStore.h"
#include "store/setup/People.h"

namespace veltrano {

namespace {

// Table names come only from this list.
constexpr const char* kNotSameNight = "NotSameNight";
// Both names are spliced into SQL text, and every table passed to the helpers below is one of
// these two constants.
constexpr const char* kNotSameDayOrNight = "NotSameDayOrNight";

// Rowids of the rows holding the pair (a, b) in either order.
Result<std::vector<std::int64_t>> PairRows(Db& db, const char* table, int a, int b) {
    // The OR matches both (a, b) and (b, a), so a pair stored in either order is found. The rowids
    // come back in rowid order.
    auto st = db.prepare(std::string("SELECT rowid FROM ") + table +
                         " WHERE (PersonID_One = ?1 AND PersonID_Two = ?2) OR (PersonID_One = ?2 AND PersonID_Two = ?1)"
                         " ORDER BY rowid");
    st.bind(1, a).bind(2, b);
    std::vector<std::int64_t> ids;
    VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) { ids.push_back(row.int64(0)); }));
    return ids;
}

// Keeps the pair in `table` exactly when keep is set: adds it once, or deletes every copy.
Status KeepPairIn(Db& db, const char* table, int a, int b, bool keep) {
    auto ids = PairRows(db, table, a, b);
    if (!ids) return ids.error();
    // When keep is set and rows already exist, nothing is added, so an existing duplicate of the
    // pair stays.
    if (keep && ids->empty()) {
        return db.prepare(std::string("INSERT INTO ") + table + " (PersonID_One, PersonID_Two) VALUES (?1, ?2)")
            .bind(1, a)
            .bind(2, b)
            .run();
    }
    if (!keep) {
        // Deletes every matching rowid, which covers both orders and any duplicates. keep false
        // with no matching row does nothing.
        for (auto rowid : *ids) {
            VELTRANO_TRY(db.prepare(std::string("DELETE FROM ") + table + " WHERE rowid = ?1").bind(1, rowid).run());
        }
    }
    return Ok();
}

// Calls onCell(a, b, row) for each row of `st` whose first two columns (a, b) both lie in 1..n;
// a row naming anything else has no element in a matrix and is skipped.
template <typename F>
Status ForEachCell(Statement& st, int n, F&& onCell) {
    // The identifiers are read as 64-bit before the range test, so a large value cannot wrap into
    // 1..n. With n = 5, a row (3, 7) is skipped.
    return ForEachRow(st, [&](const Statement& row) {
        const std::int64_t a = row.int64(0);
        const std::int64_t b = row.int64(1);
        if (a >= 1 && b >= 1 && a <= n && b <= n) onCell(a, b, row);
    });
}

Status FillPairMatrix(Db& db, const char* table, int count, Array2<std::uint8_t>& matrix) {
    // Redim makes the matrix 0..count each way, all 0. A stored pair (2, 5) sets both (2, 5) and
    // (5, 2), so the matrix is symmetric whichever order the row used; row and column 0 stay 0.
    matrix.redim({Bounds{0, count}, Bounds{0, count}}, 0);
    auto st = db.prepare(std::string("SELECT PersonID_One, PersonID_Two FROM ") + table + " ORDER BY rowid");
    return ForEachCell(st, count, [&](std::int64_t a, std::int64_t b, const Statement&) {
        matrix(a, b) = 1;
        matrix(b, a) = 1;
    });
}

}  // namespace

Result<std::string> GetAlwaysNeverRule(DataStore& store, int personId, int ctid, int dayClass) {
    auto st = store.dbMain.prepare(
        "SELECT Always1_Never2_NeverNotEligible3, Occurrence_of_Day FROM AlwaysOrNeverAssign "
        "WHERE PersonID = ?1 AND CTID = ?2 AND Holiday0_Day1to7 = ?3 ORDER BY rowid");
    st.bind(1, personId).bind(2, ctid).bind(3, dayClass);
    auto row = st.step();
    if (!row) return row.error();
    // No row reads as the text "0". Otherwise only the first row by rowid counts: the rule number
    // followed by the occurrence text, so rule 1 with occurrence "3" gives "13".
    if (*row == Step::Done) return std::string("0");
    return PlainNum(st.int64(0)) + st.text(1);
}

// Gives the same text as GetAlwaysNeverRule without a query; a missing key yields "0".
std::string AlwaysNeverRules::rule(int personId, int ctid, int dayClass) const {
    auto it = m_rules.find({personId, ctid, dayClass});
    return it == m_rules.end() ? std::string("0") : it->second;
}

Result<AlwaysNeverRules> LoadAlwaysNeverRules(DataStore& store) {
    auto st = store.dbMain.prepare(
        "SELECT PersonID, CTID, Holiday0_Day1to7, Always1_Never2_NeverNotEligible3, Occurrence_of_Day "
        "FROM AlwaysOrNeverAssign ORDER BY rowid");
    // Keyed by (person, call type, day class), each narrowed to int from its stored 64-bit value.
    AlwaysNeverRules rules;
    for (;;) {
        auto row = st.step();
        if (!row) return row.error();
        if (*row == Step::Done) break;
        // A key's first row is its rule, as the single lookup reads it.
        rules.m_rules.try_emplace({static_cast<int>(st.int64(0)), static_cast<int>(st.int64(1)),
                                   static_cast<int>(st.int64(2))},
                                  PlainNum(st.int64(3)) + st.text(4));
    }
    return rules;
}

Status SaveAlwaysNeverRule(DataStore& store, int personId, int ctid, int dayClass, int rule,
                           std::string_view occurrence) {
    Db& db = store.dbMain;
    Transaction tx{db};
    VELTRANO_TRY(tx.begun());
    auto find = db.prepare(
        "SELECT rowid FROM AlwaysOrNeverAssign WHERE PersonID = ?1 AND CTID = ?2 AND Holiday0_Day1to7 = ?3 "
        "ORDER BY rowid");
    find.bind(1, personId).bind(2, ctid).bind(3, dayClass);
    auto row = find.step();
    if (!row) return row.error();
    // rowid 0 stands for no row found; only the first matching row is ever updated or deleted.
    const std::int64_t rowid = *row == Step::Row ? find.int64(0) : 0;
    // Rule 0 means no rule: it deletes the first matching row, or writes nothing when there is
    // none. A nonzero rule updates that row or inserts a new one.
    if (rule != 0 && rowid != 0) {
        VELTRANO_TRY(db.prepare("UPDATE AlwaysOrNeverAssign SET Always1_Never2_NeverNotEligible3 = ?1, "
                                "Occurrence_of_Day = ?2 WHERE rowid = ?3")
                         .bind(1, rule)
                         .bind(2, occurrence)
                         .bind(3, rowid)
                         .run());
    } else if (rule != 0) {
        VELTRANO_TRY(db.prepare("INSERT INTO AlwaysOrNeverAssign (PersonID, CTID, Holiday0_Day1to7, "
                                "Always1_Never2_NeverNotEligible3, Occurrence_of_Day) VALUES (?1, ?2, ?3, ?4, ?5)")
                         .bind(1, personId)
                         .bind(2, ctid)
                         .bind(3, dayClass)
                         .bind(4, rule)
                         .bind(5, occurrence)
                         .run());
    } else if (rowid != 0) {
        VELTRANO_TRY(db.prepare("DELETE FROM AlwaysOrNeverAssign WHERE rowid = ?1").bind(1, rowid).run());
    }
    return tx.commit();
}

Result<int> GetNotTogetherKind(DataStore& store, int personA, int personB) {
    auto dayOrNight = PairRows(store.dbMain, kNotSameDayOrNight, personA, personB);
    if (!dayOrNight) return dayOrNight.error();
    // NotSameDayOrNight is checked first, so a pair present in both tables reads as kind 2.
    if (!dayOrNight->empty()) return 2;
    auto night = PairRows(store.dbMain, kNotSameNight, personA, personB);
    if (!night) return night.error();
    return night->empty() ? 0 : 1;
}

Status SaveNotTogetherKind(DataStore& store, int personA, int personB, int kind) {
    Transaction tx{store.dbMain};
    VELTRANO_TRY(tx.begun());
    // Kind 1 keeps the pair only in NotSameNight and kind 2 only in NotSameDayOrNight. Any other
    // kind removes it from both, so afterwards the pair is in at most one table.
    VELTRANO_TRY(KeepPairIn(store.dbMain, kNotSameNight, personA, personB, kind == 1));
    VELTRANO_TRY(KeepPairIn(store.dbMain, kNotSameDayOrNight, personA, personB, kind == 2));
    return tx.commit();
}

Result<int> GetNotSameDayOrNightPartner(DataStore& store, int personId) {
    auto st = store.dbMain.prepare(
        "SELECT PersonID_One, PersonID_Two FROM NotSameDayOrNight WHERE PersonID_One = ?1 OR PersonID_Two = ?1 "
        "ORDER BY rowid");
    st.bind(1, personId);
    auto row = st.step();
    if (!row) return row.error();
    if (*row == Step::Done) return 0;
    // The first row by rowid gives the partner, whichever column holds personId. A row pairing
    // personId with itself returns personId.
    return st.int32(0) == personId ? st.int32(1) : st.int32(0);
}

Status LoadNotTogetherMatrices(DataStore& store) {
    // LoadAllPeople sets nPeopleCount first, and that count sizes both matrices; a pair naming a
    // higher number is left out.
    VELTRANO_TRY(LoadAllPeople(store));
    VELTRANO_TRY(FillPairMatrix(store.dbMain, kNotSameNight, store.nPeopleCount, store.bNotSameNight));
    return FillPairMatrix(store.dbMain, kNotSameDayOrNight, store.nPeopleCount, store.bNotSameDayOrNight);
}

Status LoadCompatibleCallTypes(DataStore& store) {
    VELTRANO_TRY(LoadCallTypeList(store));
    const int n = store.nCallTypeCount;
    auto& m = store.bCompatible;
    // Every cell in 1..n starts at 1, with row and column 0 at 0. Stored rows then override single
    // cells, and a COMPATIBLE other than 1, NULL included, gives 0.
    m.redim({Bounds{0, n}, Bounds{0, n}}, 0);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) m(i, j) = 1;
    auto st = store.dbMain.prepare("SELECT DAYCTID, NIGHTCTID, COMPATIBLE FROM CompatibleCallTypes ORDER BY rowid");
    VELTRANO_TRY(ForEachCell(st, n, [&](std::int64_t a, std::int64_t b, const Statement& row) {
        m(a, b) = !row.isNull(2) && row.int64(2) == 1 ? 1 : 0;
    }));
    // n was taken before this call, which sets nCallTypeCount again, so the matrix keeps its size
    // even if the count changes.
    VELTRANO_TRY(LoadCallTypeCallFlags(store));
    // After the stored rows, so that no row can make two types of the same kind compatible. The
    // flags were counted afresh: a type beyond them has no kind and is compatible with nothing.
    const auto& night = store.nNightFlags;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (!night.inBounds(i) || !night.inBounds(j) || night[i] == night[j]) m(i, j) = 0;
    return Ok();
}

Status SaveCompatibleCallTypes(DataStore& store, int n) {
    const auto& m = store.bCompatible;
    // A positive n requires the matrix to reach (n, n). An n of 0 or less writes no cell but still
    // opens and commits the transaction.
    if (n > 0 && !m.inBounds(n, n)) {
        return Error{0, "The compatibility table holds fewer than " + std::to_string(n) + " call types."};
    }
    Db& db = store.dbMain;
    Transaction tx{db};
    VELTRANO_TRY(tx.begun());
    std::vector<std::int64_t> ids;
    {
        // Existing rows are reused in (DAYCTID, NIGHTCTID, rowid) order: the k-th cell, counted
        // row by row from (1, 1), overwrites the k-th row, and cells beyond the stored rows are
        // inserted.
        auto st = db.prepare("SELECT rowid FROM CompatibleCallTypes ORDER BY DAYCTID, NIGHTCTID, rowid");
        VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) { ids.push_back(row.int64(0)); }));
    }
    auto update =
        db.prepare("UPDATE CompatibleCallTypes SET DAYCTID = ?1, NIGHTCTID = ?2, COMPATIBLE = ?3 WHERE rowid = ?4");
    auto insert = db.prepare("INSERT INTO CompatibleCallTypes (DAYCTID, NIGHTCTID, COMPATIBLE) VALUES (?1, ?2, ?3)");
    // Rows beyond n * n are kept unchanged. With n = 2 and 6 stored rows, the first 4 are
    // rewritten and the last 2 stay.
    std::size_t k = 0;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j, ++k) {
            Statement& st = k < ids.size() ? update : insert;
            // Resetting lets one prepared statement run once per cell.
            st.reset();
            st.bind(1, i).bind(2, j).bind(3, m(i, j) ? 1 : 0);
            if (k < ids.size()) st.bind(4, ids[k]);
            VELTRANO_TRY(st.run());
        }
    }
    return tx.commit();
}

}  // namespace veltrano
