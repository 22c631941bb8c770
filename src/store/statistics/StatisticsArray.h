#pragma once
// The StatisticsArray: eligible and taken days as doubles by (person, call type or minus a group
// number, day class, kind). Person 0 and day class 0 carry the identifiers; see CreateStatisticsArray.

#include <array>
#include <string_view>

#include "common/BoundedArray.h"

namespace veltrano {

using StatisticsArray = Array4<double>;

inline constexpr int kEligible = 0;  // kind 0: days the person was eligible
inline constexpr int kTaken = 1;     // kind 1: days the person took
inline constexpr int kHolidayClass = 8;

// One of the sixteen statistics columns that every statistics table carries, in table order.
struct StatColumn {
    std::string_view name;
    int dayClass;  // 1 Sunday .. 7 Saturday, 8 holiday
    int kind;      // kEligible or kTaken
};
inline constexpr std::array<StatColumn, 16> kStatColumns{{
    {"HolAv", 8, 0},
    {"HolT", 8, 1},
    {"SunAv", 1, 0},
    {"SunT", 1, 1},
    {"MonAv", 2, 0},
    {"MonT", 2, 1},
    {"TueAv", 3, 0},
    {"TueT", 3, 1},
    {"WedAv", 4, 0},
    {"WedT", 4, 1},
    {"ThuAv", 5, 0},
    {"ThuT", 5, 1},
    {"FriAv", 6, 0},
    {"FriT", 6, 1},
    {"SatAv", 7, 0},
    {"SatT", 7, 1},
}};

// An identifier list as the people and call-type loaders keep it: entries at positions 1..count.
struct IdList {
    Array1<int> ids;
    IdList() { ids.redim({Bounds{0, 0}}); }
    int count() const { return static_cast<int>(ids.hi()); }
    int operator[](long k) const { return ids(k); }
    static IdList of(std::initializer_list<int> values);
};

// What the statistics read of the general settings: groups take part only when nEqualizeByGroups
// is 1 (a group section exists whenever it is not 0), groups are numbered 0..nGroupCount.
struct GroupSettings {
    int nEqualizeByGroups = 0;
    int nGroupCount = 0;
    bool hasGroupSection() const { return nEqualizeByGroups != 0; }
    bool groupsInUse() const { return nEqualizeByGroups == 1; }
};

// The people and call types the all-people statistics are indexed by, and the groups in force.
struct AllStatsLists {
    IdList nPersonIDs;       // all people, positions 1..nPeopleCount in the loaders' order
    int nCallTypeCount = 0;  // CTIDs run 1..nCallTypeCount
    GroupSettings groups;
};

// Re-creates `a` for persons 0..personCount and call types 1..callTypeCount, with the group
// section -nGroupCount..0 when groups are in the settings, every cell 0; then writes the
// identifier cells: (p,0,0,0) = personIds[p], (0,c,0,0) = callTypeIds[c] and, when groups are in
// use, (0,-g,0,0) = g.
void CreateStatisticsArray(StatisticsArray& a, const IdList& personIds, const IdList& callTypeIds,
                           const GroupSettings& groups);

// The call-type list of the all-people instances: position c holds c itself (CTIDs run from 1).
IdList IdentityList(int count);

// The rounded 16-bit identifier held in a key cell.
int KeyCell(double value);

}  // namespace veltrano
