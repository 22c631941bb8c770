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

struct MonthActiveFlagTables {
    ActiveFlagTable people;
    ActiveFlagTable callTypes;
    bool pending = false;  // mode 1 changed flags that no mode 0 has put back yet
};

// Mode 1: sets PActive and CWActive to 1 for the people and call types (CTID > 0) that have
// counted MonthStat rows of year/month and 0 for the others (nothing changes when the month has
// none), writing the recovery rows first; a mode 1 that follows another without a mode 0 first
// puts the earlier changes back, so the flags it keeps as "before" are the set-up ones.
// Mode 0: puts back every flag the last mode 1 changed (none when no mode 1 is pending) and
// deletes the recovery rows.
// Each mode is one transaction; other modes change nothing. `tables` carries mode 1 to mode 0.
// The caller reloads the active people and call-type lists afterwards.
Status SetMonthActiveFlags(Db& db, MonthActiveFlagTables& tables, int mode, int year, int month);

// The same with the data store's tables, then (in every mode) reloads the active people and the
// active call-type lists so that they follow the stored flags.
Status SetMonthActiveFlags(DataStore& ds, int mode, int year, int month);

}  // namespace veltrano
