/*
 * Builds the SQL text for the sixteen statistics columns and moves their values between statements
 * and StatisticsArray cells. Every builder and mover walks kStatColumns in the same order, so
 * column i always pairs with parameter first+i and with result column firstCol+i. ToIdList,
 * GroupsOf and ReloadAllLists turn the data store's lists and settings into the shapes the
 * statistics code reads. IdLookup maps an identifier back to its position in such a list.
 */
#include "store/statistics/StatisticsSql.h"

#include <algorithm>

#include "store/setup/CallTypes.h"
#include "store/DataStore.h"
#include "store/setup/People.h"

namespace veltrano::statsql {

IdList ToIdList(const Array1<int>& ids, int count) {
    IdList l;
    // Sized 0..count, but only positions 1..count are filled below.
    l.ids.redim({Bounds{0, count}});
    // A position beyond the bounds of ids gets 0, so a count larger than ids yields trailing zeros
    // instead of reading past the array.
    for (long k = 1; k <= count; ++k) l.ids(k) = ids.inBounds(k) ? ids(k) : 0;
    return l;
}

GroupSettings GroupsOf(const DataStore& ds) {
    // A stored negative group count becomes 0, and one above kMaxGroupNumber is cut to it.
    return {ds.generalSettings.nEqualizeByGroups, std::clamp(ds.generalSettings.nGroupCount, 0, kMaxGroupNumber)};
}

Result<AllStatsLists> ReloadAllLists(DataStore& ds) {
    // Both loads must finish before nPersonIDs, nPeopleCount and nCallTypeCount are read into the
    // lists below.
    VELTRANO_TRY(LoadAllPeople(ds));
    VELTRANO_TRY(LoadCallTypeList(ds));
    return AllStatsLists{ToIdList(ds.nPersonIDs, ds.nPeopleCount), ds.nCallTypeCount, GroupsOf(ds)};
}

IdLookup::IdLookup(const IdList& list) {
    // Negative identifiers are skipped and so look up as 0. With a list {7, 3, 7}, identifier 7
    // maps to position 1.
    for (long k = 1; k <= list.count(); ++k)
        if (list[k] >= 0) m_index.emplace(list[k], static_cast<int>(k));  // the first position wins
}

std::string ColumnList(std::string_view prefix) {
    std::string s;
    for (const auto& col : kStatColumns) {
        if (!s.empty()) s += ", ";
        s += prefix;
        s += col.name;
    }
    return s;
}

std::string AssignList(int first) {
    std::string s;
    for (std::size_t i = 0; i < kStatColumns.size(); ++i) {
        if (i) s += ", ";
        // For example, AssignList(1) gives "HolAv = ?1, HolT = ?2, ..." and ends at ?16, leaving
        // ?17 free for the caller.
        s += std::string(kStatColumns[i].name) + " = ?" + std::to_string(first + static_cast<int>(i));
    }
    return s;
}

std::string ParamList(int first) {
    std::string s;
    for (std::size_t i = 0; i < kStatColumns.size(); ++i) {
        if (i) s += ", ";
        s += "?" + std::to_string(first + static_cast<int>(i));
    }
    return s;
}

void ReadInto(const Statement& st, int firstCol, StatisticsArray& a, long p, long c) {
    // Overwrites the cells; AddInto below accumulates into them instead.
    for (std::size_t i = 0; i < kStatColumns.size(); ++i)
        a(p, c, kStatColumns[i].dayClass, kStatColumns[i].kind) = st.dbl(firstCol + static_cast<int>(i));
}

// A sign of -1 subtracts the row, undoing an earlier addition of the same values.
void AddInto(const Statement& st, int firstCol, StatisticsArray& a, long p, long c, double sign) {
    for (std::size_t i = 0; i < kStatColumns.size(); ++i)
        a(p, c, kStatColumns[i].dayClass, kStatColumns[i].kind) += sign * st.dbl(firstCol + static_cast<int>(i));
}

void Bind(Statement& st, int first, const StatisticsArray& a, long p, long c) {
    // Uses the same column order as ParamList and AssignList, so parameter first+i receives column
    // i.
    for (std::size_t i = 0; i < kStatColumns.size(); ++i)
        st.bind(first + static_cast<int>(i), a(p, c, kStatColumns[i].dayClass, kStatColumns[i].kind));
}

}  // namespace veltrano::statsql
