/*
 * Writes statistics arrays into the statistics tables. Cumulative tables are merged so that each
 * person and key pair ends with a single current row. Month tables are versioned: the month's
 * current rows are retired, then a fresh set is inserted. A StatTable picks the table and its key
 * column. TypeColumns or GroupColumns choose the array columns, with call types at 1..C and groups
 * at 0 down to -nGroupCount. Row 0 and column 0 of the array hold the identifiers, read through
 * KeyCell. Each writer runs inside a Transaction and commits only after every statement has
 * succeeded.
 */
#include "store/statistics/StatisticsWrite.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/BasicMath.h"
#include "store/DataStore.h"
#include "store/db/SqlDates.h"
#include "store/statistics/StatisticsSql.h"

namespace veltrano {
namespace {

// The two shapes of statistics table: per call type or per group.
struct StatTable {
    const char* name;
    // Names the identifier column the array's column keys are written to.
    const char* key;  // "CTID" or "GroupID"
};
// The call-type tables are keyed by CTID; the group tables below are keyed by GroupID.
constexpr StatTable kCallStat{"CallStat", "CTID"};
constexpr StatTable kGroupCallStat{"GroupCallStat", "GroupID"};
constexpr StatTable kMonthStat{"MonthStat", "CTID"};
constexpr StatTable kGroupMonthStat{"GroupMonthStat", "GroupID"};

// The array columns a writer covers: call types 1..C, or groups at -g for g = 0..nGroupCount.
std::vector<long> TypeColumns(const StatisticsArray& a) {
    std::vector<long> cols;
    // Starts at 1 because column 0 holds key cells and group columns are non-positive.
    for (long c = 1; c <= a.hi(1); ++c) cols.push_back(c);
    return cols;
}

Result<std::vector<long>> GroupColumns(const StatisticsArray& a, const GroupSettings& groups) {
    // The array's lowest column must reach -nGroupCount. With nGroupCount 3, an array sized down
    // to only -2 fails here, so the loop below never addresses a column the array lacks.
    if (a.lo(1) > -groups.nGroupCount)
        return Error{0, "The statistics were sized without the groups now in use; reload them first."};
    std::vector<long> cols;
    // Group 0 is included, so nGroupCount 2 gives the columns {0, -1, -2}.
    for (long g = 0; g <= groups.nGroupCount; ++g) cols.push_back(-g);
    return cols;
}

// Person rows in ascending PersonID, so that the stored rows and the array run in the same order.
std::vector<long> PersonRowsById(const StatisticsArray& a) {
    std::vector<long> rows;
    for (long p = 1; p <= a.hi(0); ++p) rows.push_back(p);
    // The sort is stable, so rows that share a PersonID keep their array order.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](long x, long y) { return KeyCell(a(x, 0, 0, 0)) < KeyCell(a(y, 0, 0, 0)); });
    return rows;
}

// Writes one current cumulative row per (person row, column): the pair's first stored current row
// is edited, any further current row of the pair is removed, and a pair without one gets a row.
Status MergeCumulative(Db& db, const StatTable& t, const StatisticsArray& a, const std::vector<long>& cols) {
    const std::string name = t.name, key = t.key;
    // Maps (PersonID, key id) to the rowids of its current rows. The ORDER BY makes each vector
    // ascend, so front() is the lowest rowid.
    std::map<std::pair<int, int>, std::vector<std::int64_t>> stored;
    {
        auto st = db.prepare("SELECT rowid, PersonID, " + key + " FROM " + name +
                             " WHERE DataValid = 1 ORDER BY PersonID, " + key + ", rowid");
        VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) {
            stored[{row.int32(1), row.int32(2)}].push_back(row.int64(0));
        }));
    }
    // Parameters 1..16 carry the sixteen values and ?17 carries the rowid to edit.
    auto update = db.prepare("UPDATE " + name + " SET " + statsql::AssignList(1) + ", DataValid = 1 WHERE rowid = ?17");
    auto remove = db.prepare("DELETE FROM " + name + " WHERE rowid = ?1");
    // Here ?17 is the CTID or GroupID and ?18 the PersonID, matching the binds below.
    auto insert = db.prepare("INSERT INTO " + name + " (" + key + ", PersonID, " + statsql::ColumnList() +
                             ", DataValid) VALUES (?17, ?18, " + statsql::ParamList(1) + ", 1)");
    for (long p : PersonRowsById(a)) {
        const int personId = KeyCell(a(p, 0, 0, 0));
        for (long c : cols) {
            const int id = KeyCell(a(0, c, 0, 0));
            auto found = stored.find({personId, id});
            // The pair already has a stored current row, so it is edited rather than inserted.
            if (found != stored.end() && !found->second.empty()) {
                const auto& rowids = found->second;
                // The prepared statement is reused for every pair, so it is reset before it is
                // bound again.
                update.reset();
                statsql::Bind(update, 1, a, p, c);
                VELTRANO_TRY(update.bind(17, rowids.front()).run());
                // Only the lowest rowid survives; every later current row of the pair is deleted.
                for (std::size_t k = 1; k < rowids.size(); ++k) {
                    remove.reset();
                    VELTRANO_TRY(remove.bind(1, rowids[k]).run());
                }
                // The vector is trimmed to the row just kept. If the same pair comes up again, it
                // updates that row without deleting again.
                found->second.resize(1);
            } else {
                insert.reset();
                statsql::Bind(insert, 1, a, p, c);
                VELTRANO_TRY(insert.bind(17, id).bind(18, personId).run());
                // The new row is recorded, so a repeated pair in the array updates it instead of
                // inserting a second current row.
                stored[{personId, id}].push_back(db.lastInsertRowId());
            }
        }
    }
    return Ok();
}

Status SaveCumulative(Db& db, const StatisticsArray& a, const GroupSettings& groups) {
    // CallStat and GroupCallStat are merged in one transaction, so an error in either leaves both
    // uncommitted.
    Transaction tx(db);
    VELTRANO_TRY(tx.begun());
    VELTRANO_TRY(MergeCumulative(db, kCallStat, a, TypeColumns(a)));
    if (groups.groupsInUse()) {
        auto cols = GroupColumns(a, groups);
        // Returns before commit, so the CallStat merge already done here is not committed.
        if (!cols) return cols.error();
        VELTRANO_TRY(MergeCumulative(db, kGroupCallStat, a, *cols));
    }
    return tx.commit();
}

// Eligible days count in hundredths, taken days whole, each rounded half-even: a group row whose
// figures all round to zero is not worth a row.
bool RoundsToZero(const StatisticsArray& a, long p, long c) {
    double sum = 0;
    // Day classes 1..8 are checked. For example, eligible 0.004 becomes 0.4 and rounds to 0, and
    // taken 0.5 rounds to 0, so the row is skipped. Taken 1.5 rounds to 2 and keeps the row.
    for (int d = 1; d <= 8; ++d) sum += RoundHalfEven(a(p, c, d, kEligible) * 100) + RoundHalfEven(a(p, c, d, kTaken));
    return sum == 0;
}

Status WriteMonthRows(Db& db, const StatTable& t, const StatisticsArray& a, const std::vector<long>& cols,
                      bool skipZero, int year, int month, int bOldEra, const Clock& clock) {
    Transaction tx(db);
    VELTRANO_TRY(tx.begun());
    const std::string name = t.name, key = t.key;
    // Retires the month's rows with DataValid 1 and 2 alike before the new set is inserted, so
    // only the new set stays current.
    VELTRANO_TRY(db.prepare("UPDATE " + name + " SET DataValid = 0 WHERE DataValid >= 1 AND Month = ?1 AND Year = ?2")
                     .bind(1, month)
                     .bind(2, year)
                     .run());
    auto insert = db.prepare("INSERT INTO " + name + " (" + key + ", PersonID, " + statsql::ColumnList() +
                             ", Year, Month, DataValid, EntryDate) VALUES (?17, ?18, " + statsql::ParamList(1) +
                             ", ?19, ?20, ?21, ?22)");
    // bOldEra marks the new rows 2; otherwise they are written as 1.
    const int valid = bOldEra != 0 ? 2 : 1;
    // Rows go in array order here; only the cumulative merge sorts them by PersonID.
    for (long p = 1; p <= a.hi(0); ++p) {
        for (long c : cols) {
            // skipZero is true only for the group month table; MonthStat keeps every pair, zeros
            // included.
            if (skipZero && RoundsToZero(a, p, c)) continue;
            insert.reset();
            statsql::Bind(insert, 1, a, p, c);
            insert.bind(17, KeyCell(a(0, c, 0, 0))).bind(18, KeyCell(a(p, 0, 0, 0)));
            // clock.now() is read per row, so the rows of one save can carry different EntryDate
            // values.
            insert.bind(19, year).bind(20, month).bind(21, valid).bind(22, FormatSqlDateTime(clock.now()));
            VELTRANO_TRY(insert.run());
        }
    }
    return tx.commit();
}

Status SaveGroupMonth(Db& db, const StatisticsArray& a, const GroupSettings& groups, int year, int month, int bOldEra,
                      const Clock& clock) {
    auto cols = GroupColumns(a, groups);
    if (!cols) return cols.error();
    // Group rows that round to zero are skipped, which the call-type month rows never are.
    return WriteMonthRows(db, kGroupMonthStat, a, *cols, true, year, month, bOldEra, clock);
}

}  // namespace

Status SaveActiveCumulativeStats(Db& db, const StatisticsArray& dCumStatsActive, const GroupSettings& groups) {
    return SaveCumulative(db, dCumStatsActive, groups);
}

Status SaveAllCumulativeStats(Db& db, const StatisticsArray& dCumStatsAll, const GroupSettings& groups) {
    return SaveCumulative(db, dCumStatsAll, groups);
}

Status SaveActiveMonthStats(Db& db, const StatisticsArray& dMonthStatsActive, const GroupSettings& groups, int year,
                            int month, int bOldEra, const Clock& clock) {
    // This outer transaction holds both the MonthStat write and the group write, so a failure in
    // the group write leaves MonthStat uncommitted too.
    Transaction tx(db);
    VELTRANO_TRY(tx.begun());
    VELTRANO_TRY(WriteMonthRows(db, kMonthStat, dMonthStatsActive, TypeColumns(dMonthStatsActive), false, year, month,
                                bOldEra, clock));
    // With groups off, GroupMonthStat is neither retired nor rewritten for the month.
    if (groups.groupsInUse())
        VELTRANO_TRY(SaveActiveGroupMonthStats(db, dMonthStatsActive, groups, year, month, bOldEra, clock));
    return tx.commit();
}

Status SaveActiveGroupMonthStats(Db& db, const StatisticsArray& dMonthStatsActive, const GroupSettings& groups,
                                 int year, int month, int bOldEra, const Clock& clock) {
    return SaveGroupMonth(db, dMonthStatsActive, groups, year, month, bOldEra, clock);
}

Status SaveAllGroupMonthStats(Db& db, const StatisticsArray& dMonthStatsAll, const GroupSettings& groups, int year,
                              int month, int bOldEra, const Clock& clock) {
    return SaveGroupMonth(db, dMonthStatsAll, groups, year, month, bOldEra, clock);
}

Status SaveActiveCumulativeStats(DataStore& ds) {
    // GroupsOf clamps the stored group count before the writer checks the array's columns against
    // it.
    return SaveActiveCumulativeStats(ds.dbMain, ds.dCumStatsActive, statsql::GroupsOf(ds));
}

Status SaveAllCumulativeStats(DataStore& ds) {
    return SaveAllCumulativeStats(ds.dbMain, ds.dCumStatsAll, statsql::GroupsOf(ds));
}

Status SaveActiveMonthStats(DataStore& ds, int bOldEra, const Clock& clock) {
    // The month written is the data store's working year and month.
    return SaveActiveMonthStats(ds.dbMain, ds.dMonthStatsActive, statsql::GroupsOf(ds), ds.nWorkYear, ds.nWorkMonth,
                                bOldEra, clock);
}

Status SaveActiveGroupMonthStats(DataStore& ds, int bOldEra, const Clock& clock) {
    return SaveActiveGroupMonthStats(ds.dbMain, ds.dMonthStatsActive, statsql::GroupsOf(ds), ds.nWorkYear,
                                     ds.nWorkMonth, bOldEra, clock);
}

Status SaveAllGroupMonthStats(DataStore& ds, int bOldEra, const Clock& clock) {
    return SaveAllGroupMonthStats(ds.dbMain, ds.dMonthStatsAll, statsql::GroupsOf(ds), ds.nWorkYear, ds.nWorkMonth,
                                  bOldEra, clock);
}

}  // namespace veltrano
