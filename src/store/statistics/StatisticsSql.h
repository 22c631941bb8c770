#pragma once
// Helpers shared by the schedule and statistics procedures: the statistics column list, the
// moving of its sixteen values between a statement and a StatisticsArray cell, and the lists the
// data-store forms read.

#include <string>
#include <string_view>
#include <unordered_map>

#include "common/Result.h"
#include "store/db/Db.h"
#include "store/statistics/StatisticsArray.h"

namespace veltrano {
struct DataStore;
}

namespace veltrano::statsql {

// "HolAv, HolT, SunAv, ... SatT": the sixteen columns in table order, each after `prefix` ("CS.").
std::string ColumnList(std::string_view prefix = {});
// "HolAv = ?k, HolT = ?k+1, ...": an assignment list whose parameters start at `first`.
std::string AssignList(int first);
// "?k, ?k+1, ... ?k+15".
std::string ParamList(int first);

// Assigns the sixteen columns read from `st` (starting at column `firstCol`) to cells (p, c, ., .).
void ReadInto(const Statement& st, int firstCol, StatisticsArray& a, long p, long c);
// Adds `sign` times the sixteen columns to cells (p, c, ., .).
void AddInto(const Statement& st, int firstCol, StatisticsArray& a, long p, long c, double sign);
// Binds cells (p, c, ., .) to parameters first .. first+15.
void Bind(Statement& st, int first, const StatisticsArray& a, long p, long c);

// From identifier to position in an IdList; 0 for an identifier no entry has.
class IdLookup {
public:
    explicit IdLookup(const IdList& list);
    int operator()(long id) const {
        auto it = m_index.find(id);
        return it == m_index.end() ? 0 : it->second;
    }

private:
    // Keyed by the identifiers themselves, so no identifier, however large, sizes memory.
    std::unordered_map<long, int> m_index;
};

// An identifier list of the data store (positions 1..count) as an IdList.
IdList ToIdList(const Array1<int>& ids, int count);
// The group settings in force.
GroupSettings GroupsOf(const DataStore& ds);
// Reloads all people (by name) and all call types, and returns them as the all-people lists.
Result<AllStatsLists> ReloadAllLists(DataStore& ds);

}  // namespace veltrano::statsql
