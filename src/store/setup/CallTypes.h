#pragma once
// Call and work types: the call-type grids of all and of the active types, the identifier and
// name lists that give every other array its call-type index, and the flag arrays kept by
// identifier. Every loader reads CallTypeData in ascending CTID order (rowid breaks ties).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/BoundedArray.h"
#include "common/Result.h"

namespace veltrano {

struct DataStore;
class Statement;

// Statistics group numbers run 0..kMaxGroupNumber. The statistics arrays reach from index minus
// the highest group, so a group outside the range is never sized into memory: the call-type
// saver refuses it and the group builders leave such a call type out of every group.
inline constexpr int kMaxGroupNumber = 999;

// One call or work type as stored in CallTypeData; the numbers are the row's field numbers, which
// the generator and the call-type screen use. Link fields hold the linked type's CTID (0 none)
// for a following day of the kind named. CWShift and LHol are never read or written.
struct CallTypeRow {
    int CTID = 0;              // 0
    std::string CTName;        // 1  as stored, blanks included
    int CWActive = 0;          // 2  1 active
    int CWCall = 0;            // 3  1 night call, 0 day work
    int CWNumP = 0;            // 4  people per day (the maximum)
    int AcHol = 0;             // 5  needed on holidays
    int AcSun = 0;             // 6
    int AcMon = 0;             // 7
    int AcTue = 0;             // 8
    int AcWed = 0;             // 9
    int AcThu = 0;             // 10
    int AcFri = 0;             // 11
    int AcSat = 0;             // 12
    int LSun = 0;              // 13
    int LMon = 0;              // 14
    int LTue = 0;              // 15
    int LWed = 0;              // 16
    int LThu = 0;              // 17
    int LFri = 0;              // 18
    int LSat = 0;              // 19
    int LSunHol = 0;           // 20
    int LMonHol = 0;           // 21
    int LTueHol = 0;           // 22
    int LWedHol = 0;           // 23
    int LThuHol = 0;           // 24 Thursday holiday, the Friday after it not a holiday
    int LThuAndFriHol = 0;     // 25 Thursday holiday, the Friday after it also a holiday
    int LFriHol = 0;           // 26
    int LSatHol = 0;           // 27
    int EqualCode = 0;         // 28 0..7, how weekdays are pooled for equalization
    int Group = 0;             // 29 statistics group number
    int CWMinNumP = 0;         // 30 minimum people per day
    int ByAssignmentOnly = 0;  // 31 1 manual assignment only
    int LTueMonHol = 0;        // 32 Tuesday after a Monday holiday
    int Priority = 0;          // 33 1 or more
    int Subset = 0;            // 34 1 subset type
    int TimeLimited = 0;       // 35 1 needed only within its date ranges

    static constexpr int kFieldCount = 36;

    // The whole-number value of field n (0 and 2..35); field 1, the name, and n outside 0..35 read 0.
    int field(int n) const;
    // Sets whole-number field n (0 and 2..35); other n change nothing.
    void setField(int n, int value);

    friend bool operator==(const CallTypeRow&, const CallTypeRow&) = default;
};

// Field number <-> CallTypeData column of every whole-number field, in field order (1, the name,
// is not here). The field order differs from the table's column order.
struct CallTypeField {
    int number;
    const char* column;
    int CallTypeRow::*member;
};
extern const std::array<CallTypeField, 35> kCallTypeFields;

// The members of DataStore this file fills (declared there in the call-type section):
//   sCallTypeGrid (0..n+1), nCallTypeCount, sActiveCallTypeGrid (0..NCT+2), nActiveCallTypeCount,
//   nCallTypeIDs/sCallTypeNames (0..n), nActiveCallTypeIDs/sActiveCallTypeNames (0..NCT),
//   sLinkCallTypes (0..1, 0..m), nEqualCodes (0..n), nNightFlags (0..n+1), bSubsetFlags and
//   bActiveFlags (0..n).

// Replaces sCallTypeGrid with every call type, column i the i-th in CTID order; columns 0 and
// n + 1 stay empty. Sets nCallTypeCount.
Status LoadCallTypeTable(DataStore& ds);
// Replaces sActiveCallTypeGrid with the active call types (CWActive = 1); columns 0, NCT + 1 and
// NCT + 2 stay empty. Sets nActiveCallTypeCount and, from the same rows, nActiveCallTypeIDs and
// sActiveCallTypeNames (0..NCT), so the grid and the list always agree.
Status LoadActiveCallTypes(DataStore& ds);
// Writes columns 1..nCallTypeCount of sCallTypeGrid over the stored rows by position (the i-th
// row in CTID order gets column i) and adds a row for each column beyond them; later rows stay.
// While equalizing by groups, brings nGroupCount to the highest group and stores it. One
// transaction: on failure nothing is written and nGroupCount is as before. A group outside
// 0..kMaxGroupNumber is refused before anything is written.
// Memory before commit: nGroupCount changes before the transaction commits; when a caller's own
// transaction around this one rolls back, nGroupCount keeps the new value and the caller reloads
// it (LoadGeneralSettings, or BuildCallTypeGroups, which computes it from the stored call types).
Status SaveCallTypeTable(DataStore& ds);

// nCallTypeIDs / sCallTypeNames and nCallTypeCount from every call type.
Status LoadCallTypeList(DataStore& ds);
// nActiveCallTypeIDs / sActiveCallTypeNames and nActiveCallTypeCount from the active call types.
Status LoadActiveCallTypeList(DataStore& ds);
// sLinkCallTypes: the active call types that are not subsets; (0, i) plain identifier text,
// (1, i) the name, (0, 0) their number as plain text.
Status LoadActiveSetCallTypes(DataStore& ds);
// nEqualCodes (0..nCallTypeCount) by identifier, sized by the count of the last load; an
// identifier without a row keeps 0 and rows beyond the count are not read.
Status LoadEqualCodes(DataStore& ds);
// nNightFlags (0..n + 1) by identifier, CWCall of each; sets nCallTypeCount.
Status LoadCallTypeCallFlags(DataStore& ds);
// bSubsetFlags (0..n) by identifier, 1 when Subset = 1; sets nCallTypeCount.
Status LoadCallTypeSubsetFlags(DataStore& ds);
// bActiveFlags (0..n) by identifier, 1 when CWActive = 1; sets nCallTypeCount.
Status LoadCallTypeActiveFlags(DataStore& ds);

// Reads the (identifier, name) rows of `st` into ids / names (0..count; position 0 empty) and
// returns the count: the form of every identifier and name list of call types and people.
Result<int> LoadIdNameList(Statement& st, Array1<int>& ids, Array1<std::string>& names);
// The same rows as a two-row text list (0..1, 0..count): (0, i) the identifier as plain text,
// (1, i) the name, (0, 0) the count as plain text. On failure `list` is left as it was.
Status LoadIdNameTextList(Statement& st, Array2<std::string>& list);

// For the call-type screen. The identifier the next new call type gets: the highest CTID of
// sCallTypeGrid columns 1..nCallTypeCount plus 1 (1 when there is none).
int NextCallTypeId(const DataStore& ds);
// Copies `row` into column `column` (1..nCallTypeCount + 1) of sCallTypeGrid; nothing is stored
// until SaveCallTypeTable. An other column is refused.
Status StoreCallType(DataStore& ds, int column, const CallTypeRow& row);
// Adds `row` as a new call type with the next free identifier, in one transaction: stores the
// grid with it, gives every person a setting row for it, reloads the grid and leaves the next
// free identifier in CTID of the spare column. Returns the new identifier.
Result<int> AddCallType(DataStore& ds, CallTypeRow row);

}  // namespace veltrano
