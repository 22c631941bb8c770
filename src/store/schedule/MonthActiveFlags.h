#pragma once
// While an accepted month is edited with the people and call types of its creation, the stored
// active flags (PeopleData.PActive, CallTypeData.CWActive) are set to the month's participants
// and put back afterwards. Recovery rows in GeneralData (location 5 people, 6 call types: item 0
// the count c, items 1..c the identifier and its flag before the change as number text) let the
// next open of the database put the flags back when the program ends in the middle of an edit.

#include "common/BoundedArray.h"
#include "common/Result.h"
#include "store/db/Db.h"

namespace veltrano {

struct DataStore;

// One table of flags kept from a mode-1 call to the next mode 0: row k = 1..n holds (k,0) the
// identifier, (k,1) the flag before mode 1, (k,2) the flag mode 1 set; rows in identifier order.
struct ActiveFlagTable {
    Array2<int> rows;
    int n = 0;
    ActiveFlagTable() { rows.redim({Bounds{0, 0}, Bounds{0, 2}}); }
};

// What the last committed mode 1 read and set. A record for the caller only: no restore reads it.
struct MonthActiveFlagTables {
    ActiveFlagTable people;
    ActiveFlagTable callTypes;
};

// Mode 1: first puts back whatever an earlier mode 1 left changed (from the recovery rows), then
// sets PActive and CWActive to 1 for the people and call types (CTID > 0) that have counted
// MonthStat rows of year/month and 0 for the others (nothing changes when the month has none),
// writing the recovery rows first; the flags it keeps as "before" are therefore the set-up ones.
// Mode 0: puts back every flag that the recovery rows of locations 5 and 6 record and deletes
// the rows (RestoreEditedActiveFlags).
// Nothing a restore needs lives only in memory: the rows are written and deleted in the same
// transaction as the flags, so a caller's rollback (an accept runs mode 1 ... mode 0 in one
// transaction) takes rows and flags back together and the next mode 0 still restores them.
// Each mode is one transaction (a savepoint inside a caller's); other modes change nothing.
// `tables` is replaced by a mode 1 only when its transaction commits. The caller reloads the
// active people and call-type lists afterwards.
Status SetMonthActiveFlags(Db& db, MonthActiveFlagTables& tables, int mode, int year, int month);

// The same with the data store's tables, then (in every mode) reloads the active people and the
// active call-type lists so that they follow the stored flags. When a caller's transaction around
// it rolls back, the lists show flags the file no longer holds: the caller reloads them
// (LoadActivePeopleList, LoadActiveCallTypeList, or the grid loaders).
Status SetMonthActiveFlags(DataStore& ds, int mode, int year, int month);

}  // namespace veltrano
