/*
 * Checks stored cumulative statistics against what they should add up to, reading the database
 * only. For one person and one id (a CTID, or a group given as minus its number),
 * CheckMonthStatSums adds up the monthly rows and CheckCallStatCounts counts the assignments. Each
 * compares its result with the cumulative row picked by CumulativeRow. CheckStatisticsLines runs
 * both checks over every person and id and turns each result into a text line. Its DataStore
 * overload loads the people, the call types and, if needed, the group table first.
 */
#include "store/statistics/StatisticsCheck.h"

#include <cmath>
#include <cstdint>
#include <set>

#include "common/BasicMath.h"
#include "common/NumberText.h"
#include "store/setup/CallTypeGroups.h"
#include "store/setup/CallTypes.h"
#include "store/DataStore.h"
#include "store/setup/People.h"
#include "store/db/SqlDates.h"
#include "store/statistics/StatisticsSql.h"

namespace veltrano {
namespace {

// The cumulative row of the pair: of two current rows the first stored, as the loaders take it.
Statement CumulativeRow(Db& db, int personId, int id) {
    // Id 0 is group 0, so it goes to the group tables and never to a CTID 0.
    const bool group = id <= 0;
    auto st = db.prepare(std::string("SELECT ") + statsql::ColumnList() + " FROM " +
                         (group ? "GroupCallStat WHERE DataValid = 1 AND PersonID = ?1 AND GroupID = ?2"
                                : "CallStat WHERE DataValid = 1 AND PersonID = ?1 AND CTID = ?2") +
                         " ORDER BY rowid LIMIT 1");
    // The group number is bound positive: id -2 becomes GroupID 2.
    st.bind(1, personId).bind(2, group ? -id : id);
    return st;
}

// The counted assignments of the pair: of the call type itself, or of every call type whose
// group is the group now.
Statement Assignments(Db& db, int personId, int id) {
    const bool group = id <= 0;
    // A group's assignments are found through each call type's current "Group" column, so a
    // regrouping changes what is counted.
    auto st =
        db.prepare(group ? "SELECT C.CallDate, C.Holiday FROM Call AS C INNER JOIN CallTypeData AS CD"
                           " ON C.CTID = CD.CTID WHERE C.DataValid = 1 AND C.PersonID = ?1 AND CD.\"Group\" = ?2"
                         : "SELECT CallDate, Holiday FROM Call WHERE DataValid = 1 AND PersonID = ?1 AND CTID = ?2");
    st.bind(1, personId).bind(2, group ? -id : id);
    return st;
}

}  // namespace

Result<bool> CheckMonthStatSums(Db& db, int personId, int id) {
    const bool group = id <= 0;
    Array2<double> sums({Bounds{0, 8}, Bounds{0, 1}}, 0.0), total({Bounds{0, 8}, Bounds{0, 1}}, 0.0);
    auto st = db.prepare(std::string("SELECT ") + statsql::ColumnList() + " FROM " +
                         (group ? "GroupMonthStat WHERE DataValid = 1 AND PersonID = ?1 AND GroupID = ?2"
                                : "MonthStat WHERE DataValid = 1 AND PersonID = ?1 AND CTID = ?2"));
    st.bind(1, personId).bind(2, group ? -id : id);
    // Each monthly row adds its sixteen columns into sums; column i goes to the (dayClass, kind)
    // of kStatColumns[i].
    VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) {
        for (std::size_t i = 0; i < kStatColumns.size(); ++i)
            sums(kStatColumns[i].dayClass, kStatColumns[i].kind) += row.dbl(static_cast<int>(i));
    }));
    auto cum = CumulativeRow(db, personId, id);
    // With no cumulative row, total stays all zero, so the check passes only when the monthly sums
    // are zero within the tolerance too.
    VELTRANO_TRY(ForEachRow(cum, [&](const Statement& row) {
        for (std::size_t i = 0; i < kStatColumns.size(); ++i)
            total(kStatColumns[i].dayClass, kStatColumns[i].kind) = row.dbl(static_cast<int>(i));
    }));
    const double tolerance = std::pow(10.0, -10);
    bool passed = true;
    for (int d = 1; d <= 8; ++d)
        for (int k = 0; k <= 1; ++k)
            if (std::fabs(sums(d, k) - total(d, k)) > tolerance) passed = false;
    return passed;
}

Result<bool> CheckCallStatCounts(Db& db, int personId, int id) {
    // Taken days by day class 1..8 as stored, and as counted from the assignments.
    Array1<double> stored({Bounds{1, 8}}, 0.0);
    auto cum = CumulativeRow(db, personId, id);
    // Only the eight taken columns are read, because eligible days have no assignments to count
    // against.
    VELTRANO_TRY(ForEachRow(cum, [&](const Statement& row) {
        for (std::size_t i = 0; i < kStatColumns.size(); ++i)
            if (kStatColumns[i].kind == kTaken) stored(kStatColumns[i].dayClass) = row.dbl(static_cast<int>(i));
    }));
    Array1<long> counted({Bounds{1, 8}}, 0);
    long total = 0;
    auto st = Assignments(db, personId, id);
    VELTRANO_TRY(ForEachRow(st, [&](const Statement& row) {
        ++total;
        // An assignment with Holiday 1 counts in class 8 whatever its weekday; the others count by
        // the weekday of CallDate.
        if (row.int64(1) == 1) {
            ++counted(kHolidayClass);
        } else if (auto d = ParseSqlDate(row.text(0))) {
            ++counted(Weekday(ToSerial(*d)));
        }
    }));
    double storedTotal = 0;
    for (int d = 1; d <= 8; ++d) storedTotal += stored(d);
    // If stored taken days are 3 holidays and 5 Mondays, storedTotal is 8, and the pair passes
    // only when 8 assignments were read and the classes match too.
    bool passed = RoundHalfEven(storedTotal) == static_cast<double>(total);
    for (int d = 1; d <= 8; ++d)
        if (RoundHalfEven(stored(d)) != static_cast<double>(counted(d))) passed = false;
    return passed;
}

Result<std::vector<std::string>> CheckStatisticsLines(Db& db, int nPeopleCount, int nCallTypeCount,
                                                      const GroupSettings& groups, const Array2<int>& nCallTypeGroups) {
    std::set<int> groupsInTable;
    // nCallTypeGroups(0,0) is the number of group columns, and only the group numbers listed there
    // are checked.
    if (groups.groupsInUse() && nCallTypeGroups.inBounds(0, 0))
        for (long r = 1; r <= nCallTypeGroups(0, 0); ++r) groupsInTable.insert(nCallTypeGroups(0, r));
    const int from = groups.groupsInUse() ? -groups.nGroupCount : 1;

    std::vector<std::string> lines;
    bool allPassed = true;
    for (int personId = 1; personId <= nPeopleCount; ++personId) {
        for (int c = from; c <= nCallTypeCount; ++c) {
            // With nGroupCount 3 and groups {0, 2} in the table, ids -3 and -1 are skipped.
            if (c <= 0 && !groupsInTable.count(-c)) continue;
            const std::string which =
                c > 0 ? " CTID = " + NumText(std::int64_t{c}) : " Group = " + NumText(std::int64_t{-c});
            auto sums = CheckMonthStatSums(db, personId, c);
            // A database error ends the whole check and drops the lines gathered so far.
            if (!sums) return sums.error();
            lines.push_back("Total vs Months stats: PersonID = " + NumText(std::int64_t{personId}) + which +
                            (*sums ? " Passed" : " Failed"));
            auto counts = CheckCallStatCounts(db, personId, c);
            if (!counts) return counts.error();
            lines.push_back("Total vs Assignments: PersonID = " + NumText(std::int64_t{personId}) + which +
                            (*counts ? " Passed" : " Failed"));
            // One failure anywhere decides the last line.
            allPassed = allPassed && *sums && *counts;
        }
    }
    lines.push_back(allPassed ? "All people passed" : "Failed - drop down list to see failures");
    return lines;
}

Result<std::vector<std::string>> CheckStatisticsLines(DataStore& ds) {
    VELTRANO_TRY(LoadAllPeopleById(ds));
    VELTRANO_TRY(LoadCallTypeList(ds));
    // The group table is built only with groups in use, the only case where it is read.
    if (statsql::GroupsOf(ds).groupsInUse()) VELTRANO_TRY(BuildCallTypeGroups(ds));
    return CheckStatisticsLines(ds.dbMain, ds.nPeopleCount, ds.nCallTypeCount, statsql::GroupsOf(ds),
                                ds.nCallTypeGroups);
}

}  // namespace veltrano
