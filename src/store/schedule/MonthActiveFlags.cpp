/*
 * Sets the stored active flags of people and call types to the participants of one month and
 * records how to put them back. SetMonthActiveFlags opens a transaction and first undoes any
 * earlier change through RestoreEditedActiveFlags. In mode 1 it then runs Mark once per FlagKind
 * on a copy of the caller's tables and replaces the tables only after the commit. Mark fills an
 * ActiveFlagTable with each identifier's flag before and after, writes GeneralData recovery rows
 * for the changed identifiers, and only then updates the flags. The DataStore overload reloads the
 * active lists afterwards.
 */
#include "store/schedule/MonthActiveFlags.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "store/setup/CallTypes.h"
#include "store/DataStore.h"
#include "store/setup/People.h"
#include "store/setup/Settings.h"

namespace veltrano {
namespace {

// The two flag sets: where they live, who takes part in a month, and how their recovery rows read.
struct FlagKind {
    const char* table;
    const char* idColumn;
    const char* flagColumn;
    // The query binds ?1 to the month and ?2 to the year, and returns one identifier column.
    const char* participantsSql;
    // The GeneralData LocationID of this kind's recovery rows.
    int location;
    const char* countComment;
    const char* itemComment;
};

const FlagKind kPeople{
    "PeopleData",
    "PersonID",
    "PActive",
    "SELECT DISTINCT PersonID FROM MonthStat WHERE DataValid = 1 AND Month = ?1 AND Year = ?2 ORDER BY PersonID",
    SettingsLocation::kPeopleEditRecovery,
    "Number of people with incorrect active staus due to unfinised edit",
    "Unfinished edit: PersonID in NumericData. Correct PActive in SringData"};

const FlagKind kCallTypes{
    "CallTypeData",
    "CTID",
    "CWActive",
    "SELECT DISTINCT CTID FROM MonthStat WHERE DataValid = 1 AND Month = ?1 AND Year = ?2 AND CTID > 0 ORDER BY CTID",
    SettingsLocation::kCallTypeEditRecovery,
    "Number of call types with incorrect active staus due to unfinised edit",
    "Unfinished edit: Call/Work ID in NumericData. Correct CWActive in StringData."};

Status DeleteRecoveryRows(Db& db, int location) {
    return db.prepare("DELETE FROM GeneralData WHERE LocationID = ?1").bind(1, location).run();
}

Status SetFlag(Db& db, const FlagKind& kind, int id, int flag) {
    return db
        .prepare(std::string("UPDATE ") + kind.table + " SET " + kind.flagColumn + " = ?1 WHERE " + kind.idColumn +
                 " = ?2")
        .bind(1, flag)
        .bind(2, id)
        .run();
}

Status Mark(Db& db, const FlagKind& kind, ActiveFlagTable& t, int year, int month) {
    {
        // rowid after the identifier gives a fixed order when an identifier repeats.
        auto st = db.prepare(std::string("SELECT ") + kind.idColumn + ", " + kind.flagColumn + " FROM " + kind.table +
                             " ORDER BY " + kind.idColumn + ", rowid");
        std::vector<std::pair<int, int>> read;
        VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) { read.emplace_back(row.int32(0), row.int32(1)); }));
        t.n = static_cast<int>(read.size());
        t.rows.redim({Bounds{0, t.n}, Bounds{0, 2}});
        for (long k = 1; k <= t.n; ++k) {
            t.rows(k, 0) = read[k - 1].first;
            // Both columns start at the stored flag, so an unchanged row compares equal below.
            t.rows(k, 1) = t.rows(k, 2) = read[k - 1].second;
        }
    }
    std::set<int> participants;
    {
        auto st = db.prepare(kind.participantsSql);
        st.bind(1, month).bind(2, year);
        VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) { participants.insert(row.int32(0)); }));
    }
    if (participants.empty()) return Ok();  // a month without counted statistics keeps today's flags

    int changed = 0;
    for (long k = 1; k <= t.n; ++k) {
        // Example: participants {2, 5} and stored flags 1, 1, 0 for ids 2, 3, 5 give new flags 1,
        // 0, 1 and changed = 2.
        t.rows(k, 2) = participants.count(t.rows(k, 0)) ? 1 : 0;
        if (t.rows(k, 2) != t.rows(k, 1)) ++changed;
    }
    if (changed == 0) return Ok();

    // The recovery rows go in before the flags they cover.
    VELTRANO_TRY(DeleteRecoveryRows(db, kind.location));
    auto insert = db.prepare(
        "INSERT INTO GeneralData (LocationID, ItemID, NumericData, StringData, Comment) VALUES (?1, ?2, ?3, ?4, ?5)");
    // Item 0 holds the count in NumericData, with StringData null.
    insert.bind(1, kind.location)
        .bind(2, 0)
        .bind(3, static_cast<double>(changed))
        .bindNull(4)
        .bind(5, kind.countComment);
    VELTRANO_TRY(insert.run());
    int item = 0;
    for (long k = 1; k <= t.n; ++k) {
        if (t.rows(k, 2) == t.rows(k, 1)) continue;
        insert.reset();
        // Items are numbered 1..changed in identifier order, each holding the identifier and its
        // flag before the change as text.
        insert.bind(1, kind.location)
            .bind(2, ++item)
            .bind(3, static_cast<double>(t.rows(k, 0)))
            .bind(4, std::to_string(t.rows(k, 1)))
            .bind(5, kind.itemComment);
        VELTRANO_TRY(insert.run());
    }
    for (long k = 1; k <= t.n; ++k)
        if (t.rows(k, 2) != t.rows(k, 1)) VELTRANO_TRY(SetFlag(db, kind, t.rows(k, 0), t.rows(k, 2)));
    return Ok();
}

}  // namespace

Status SetMonthActiveFlags(Db& db, MonthActiveFlagTables& tables, int mode, int year, int month) {
    // Other modes return without opening a transaction.
    if (mode != 0 && mode != 1) return Ok();
    Transaction tx(db);
    VELTRANO_TRY(tx.begun());
    // This runs before Mark, so the "before" column reads the restored flags.
    VELTRANO_TRY(RestoreEditedActiveFlags(db));
    if (mode == 0) return tx.commit();
    // Marking a copy leaves tables untouched if either Mark call or the commit fails.
    MonthActiveFlagTables next = tables;
    VELTRANO_TRY(Mark(db, kPeople, next.people, year, month));
    VELTRANO_TRY(Mark(db, kCallTypes, next.callTypes, year, month));
    VELTRANO_TRY(tx.commit());
    tables = std::move(next);
    return Ok();
}

Status SetMonthActiveFlags(DataStore& ds, int mode, int year, int month) {
    VELTRANO_TRY(SetMonthActiveFlags(ds.dbMain, ds.monthActiveFlags, mode, year, month));
    // The reload is reached in every mode, including those the first overload ignores.
    VELTRANO_TRY(LoadActivePeopleList(ds));
    return LoadActiveCallTypeList(ds);
}

}  // namespace veltrano
