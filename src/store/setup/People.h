#pragma once
// People with their settings for the active call types (the people grid of the people screen and
// the active-people grid of the generator), and the lists of people that give every person array
// its index. People are ordered by name (case-insensitive), then PersonID, then rowid.

#include <string>
#include <string_view>

#include "common/BoundedArray.h"
#include "common/Result.h"

namespace veltrano {

struct DataStore;

// A person should have one CallType_People row per call type. Where an older file holds two, the
// first stored (lowest rowid) is the one in force for every loader, saver and question, and
// SavePerson removes the others when it writes that person and call type.
//
// A condition for a WHERE clause that keeps only settings in force; `CP` must name the
// CallType_People row being selected, as in "... FROM CallType_People CP ... AND " +
// kPersonCallTypeInForce.
// The rows in force are listed once per query, not looked up row by row.
constexpr std::string_view kPersonCallTypeInForce =
    "CP.rowid IN (SELECT MIN(s.rowid) FROM CallType_People s GROUP BY s.PersonID, s.CTID)";

// One person's setting for one call type (CallType_People): block j of a PersonRow, fields
// 4j + 2 .. 4j + 5, belongs to the j-th active call type. An empty block (no stored row) is all 0.
struct PersonCallTypeSetting {
    int CTID = 0;        // 4j + 2
    int ActivePCT = 0;   // 4j + 3  1 the person takes the type
    int MaxDaysPCT = 0;  // 4j + 4  maximum days per month; 31 sets no limit
    int PercentPCT = 0;  // 4j + 5  percent of full time for the type
    friend bool operator==(const PersonCallTypeSetting&, const PersonCallTypeSetting&) = default;
};

// One person (PeopleData) with k blocks, k being the active call-type count of the grid's load;
// the numbers are the row's field numbers. Flags hold their stored text, "Y" or "N".
struct PersonRow {
    int PersonID = 0;                         // 0
    std::string Person;                       // 1  name
    int PActive = 0;                          // 2  1 active
    int FTE = 0;                              // 3  percent of full time on active days
    int VacationMax = 0;                      // 4  weeks
    int VacationMin = 0;                      // 5  weeks
    Array1<PersonCallTypeSetting> blocks;     // 4j + 2 .. 4j + 5, j = 1..k
    std::string Temporary;                    // 4k + 6
    std::string Active_Holidays;              // 4k + 7
    std::string Active_Sundays;               // 4k + 8
    std::string Active_Mondays;               // 4k + 9
    std::string Active_Tuesdays;              // 4k + 10
    std::string Active_Wednesdays;            // 4k + 11
    std::string Active_Thursdays;             // 4k + 12
    std::string Active_Fridays;               // 4k + 13
    std::string Active_Saturdays;             // 4k + 14
    std::string Active_Holiday_Inactive_Day;  // 4k + 15

    // A row with k empty blocks.
    static PersonRow withBlocks(int k);
    int blockCount() const { return static_cast<int>(blocks.bounds(0).size()); }
    // The activity flag of a day class: 0 holidays, 1 Sunday .. 7 Saturday; others read Active_Holidays.
    const std::string& activeOn(int dayClass) const;
};

// The members of DataStore this file fills (declared there in the people section):
//   sPeopleGrid (0..n+2) and nPeopleCount, sActivePeopleGrid (0..NP+2) and nActivePeopleCount,
//   nPersonIDs/sPersonNames (0..nPeopleCount), nActivePersonIDs/sActivePersonNames (0..NP).

// Reloads the active call-type list, then replaces sPeopleGrid with every person (columns 1..n,
// each with a block per active call type) and sets nPeopleCount. Columns 0, n + 1, n + 2 are empty.
// Each stored setting is placed by its (PersonID, CTID); a missing one leaves an empty block.
Status LoadPeopleTable(DataStore& ds);
// Stores one person: the PeopleData row with its PersonID (added when missing) and, for blocks
// 1..nActiveCallTypeCount, the CallType_People row of (PersonID, CTID) (added when missing). A
// block whose CTID is 0, or that the row lacks, belongs to the active call type of its position;
// a lacking block stores as 0. Surplus setting rows of a written (PersonID, CTID) are deleted.
// One transaction.
Status SavePerson(DataStore& ds, const PersonRow& row);
// Stores column nPersonsel (1..nPeopleCount, or the new person's column) of sPeopleGrid with
// SavePerson; a column outside the grid is refused.
Status SavePerson(DataStore& ds, int nPersonsel);
// Every person, active or not, stops taking (Deactivate) or takes (Activate) call type ctid; a
// missing setting row is added with MaxDaysPCT 31 and PercentPCT = the person's FTE. One transaction.
Status DeactivateCallTypeForAll(DataStore& ds, int ctid);
Status ActivateCallTypeForAll(DataStore& ds, int ctid);
// Adds the missing CallType_People rows of the call type in column `column` of sCallTypeGrid
// (ActivePCT 1, MaxDaysPCT 31, PercentPCT = FTE); existing rows stay. One transaction.
Status AddCallTypePeopleRows(DataStore& ds, int column);

// nPersonIDs / sPersonNames and nPeopleCount: every person by name, then PersonID.
Status LoadAllPeople(DataStore& ds);
// The same lists in PersonID order.
Status LoadAllPeopleById(DataStore& ds);
// nActivePersonIDs / sActivePersonNames and nActivePeopleCount: active people by name, then
// PersonID. Position p is the active-person index of every request grid and generator array.
Status LoadActivePeopleList(DataStore& ds);
// Reloads the active call-type list, then replaces sActivePeopleGrid (column p = active person p,
// in the order of LoadActivePeopleList) and sets nActivePeopleCount and, from the same rows,
// nActivePersonIDs and sActivePersonNames (0..NP), so the grid and the list always agree.
Status LoadActivePeople(DataStore& ds);

}  // namespace veltrano
