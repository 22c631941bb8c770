#pragma once
// The data store's state for one run of the program (and afresh in each test): the open
// connection and every table and count loaded into memory. Each group of members is declared in
// the header of the procedures that fill it; this object only gathers them.
//
// Rollbacks and memory. Every writer is one transaction (a savepoint inside a caller's), but a
// rollback takes back only the file. The writers that also change memory say so in their header
// under "Memory before commit" and name what the caller reloads: SaveCallTypeTable and
// BuildCallTypeGroups (nGroupCount), SaveSpecialLink (a new link's LinkID), the statistics
// rebuilds (the working month and the statistics arrays) and SetMonthActiveFlags (the active
// lists it reloads). The writers an accept calls (SetMonthActiveFlags, SaveMonthSchedule, the
// statistics writers, SaveRequestGrid) read memory and change none of it, apart from those
// reloaded lists; nothing a later restore needs lives only in memory.
//
// The generator writes nothing: it loads with the read-only forms (BuildCallTypeGroupsReadOnly,
// LoadCalendarOrderReadOnly) and never calls DeleteExtraSubsets (CallTypeGroups.h, Subsets.h).

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/BoundedArray.h"
#include "common/SerialDate.h"
#include "store/setup/Calendar.h"
#include "store/setup/CallTypes.h"
#include "store/db/Db.h"
#include "store/db/FolderLock.h"
#include "store/schedule/MonthActiveFlags.h"
#include "store/setup/People.h"
#include "store/setup/SchedulingOptions.h"
#include "store/setup/Settings.h"
#include "store/statistics/StatisticsArray.h"

namespace veltrano {

// Everything the store holds apart from the connection: a value, so that a worker thread of the
// generator's search can run on its own copy of the loaded tables.
struct DataStoreTables {
    std::filesystem::path folder;  // the program's data folder; the database is folder / "VDb.mdb"

    // ---- what the shell hands over (logon window, start-up) ----------------------------------
    std::string sLogonPassword;    // the password the file is to carry ("" = none); memory only
    std::string sPriorPassword;    // the password the file is expected to carry now
    std::string sOpenPassword;     // the password the current open succeeded with

    // ---- the working month (set by the screen that chose it) ---------------------------------
    int nWorkMonth = 1;
    int nWorkYear = 2000;

    // ---- settings, month calendar and holidays -----------------------------------------------
    GeneralSettings generalSettings;  // locations 1, 2, 3 and 8 of the settings table
    HolidayRules holidayRules;        // table Holidays, loaded by LoadHolidays
    MonthGeometry monthGeometry;      // the working month, set by MakeMonthCalendar


    // ---- people, call types, groups, calendar formats, request kinds and grids ---------------
    // Booleans are held as 0/1 bytes (a std::vector<bool> cannot hand out references).
    Array1<CallTypeRow> sCallTypeGrid;        // 0..n+1, column i = call type i; n+1 the screen's new one
    int nCallTypeCount = 0;
    Array1<CallTypeRow> sActiveCallTypeGrid;  // 0..NCT+2, column c = active call-type index c
    int nActiveCallTypeCount = 0;
    Array1<int> nCallTypeIDs;                 // 0..n
    Array1<std::string> sCallTypeNames;       // 0..n
    Array1<int> nActiveCallTypeIDs;           // 0..NCT
    Array1<std::string> sActiveCallTypeNames; // 0..NCT
    Array2<std::string> sLinkCallTypes;       // (0..1, 0..m) active non-subset types; (0, 0) = m
    Array1<int> nEqualCodes;                  // 0..n by CTID (by active index while a run is prepared)
    Array1<int> nNightFlags;                  // 0..n+1 by CTID: 1 night call
    Array1<std::uint8_t> bSubsetFlags;        // 0..n by CTID
    Array1<std::uint8_t> bActiveFlags;        // 0..n by CTID

    Array1<PersonRow> sPeopleGrid;            // 0..n+2, people by name, then PersonID
    int nPeopleCount = 0;
    Array1<PersonRow> sActivePeopleGrid;      // 0..NP+2, column p = active-person index p
    int nActivePeopleCount = 0;
    Array1<int> nPersonIDs;                   // 0..nPeopleCount, by name or by PersonID (last loader)
    Array1<std::string> sPersonNames;
    Array1<int> nActivePersonIDs;             // 0..NP, by name, then PersonID
    Array1<std::string> sActivePersonNames;

    Array2<int> nCallTypeGroups;              // (-1..n, 0..G), (0, 0) = G
    Array1<int> nCalendarOrderIDs;            // 0..m in calendar order
    Array1<std::string> sCalendarOrderNames;  // 0..m
    int nCalendarOrderCount = 0;

    Array1<std::string> sRequestKindNames;       // 0..7 by code
    Array1<std::string> sRequestKindShortNames;  // 0..7
    int nRequestKindCount = 0;
    Array2<std::string> sEntryGrid;              // (day 0..92, person 0..NP) RequestCell texts
    Array2<std::string> sCheckEntryGrid;
    Array2<std::string> sRequestGrid;
    Array2<std::uint8_t> bUserNightAssign;       // keep marks of sEntryGrid, indexed like it
    Array2<std::uint8_t> bUserDayAssign;
    // (0..4, 0..count) added calls of sEntryGrid; the count lives in (0, 0) alone (EditAssignments.h).
    Array2<int> nSubsetCallList;

    // ---- options, subsets, request links, rules, temporary ranges ----------------------------
    // The generator's options (SchedulingOptions.h), loaded and saved by the create-schedule window.
    SchedulingOptions options;

    // Subsets.h. (0 To 1, 0 To n): (0, 0) = n as text; entry i: (0, i) CTID as text, (1, i) CTName.
    Array2<std::string> sSubsetCallTypes{{Bounds{0, 1}, Bounds{0, 0}}};
    int nSubsetCount = 0;
    // (-3 To NCT, 0 To nSubsetCount): record j: (-3) Option, (-2) CTID, (-1) call-type index,
    // (0) m, (1..m) call-type indexes of its set types.
    Array2<int> nSubsetTable{{Bounds{-3, 0}, Bounds{0, 0}}};
    // (0 To nSubsetCount, 0 To NCT): column c: (0) its CTID when it is a set type of a subset
    // record, (1..k) the call-type indexes of those subset types.
    Array2<int> nSetSubsets{{Bounds{0, 0}, Bounds{0, 0}}};

    // RequestLinks.h. (field 0..10, record 0..n), (0, 0) = n: the links as stored, and doubled
    // for two-way use; (0..1, entry 0..m), (0, 0) = m: (LinkID, PersonID) per entry.
    Array2<int> nSpecialLinks{{Bounds{0, 10}, Bounds{0, 0}}};
    Array2<int> nSpecialLinksBoth{{Bounds{0, 10}, Bounds{0, 0}}};
    Array2<int> nSpecialLinkPeople{{Bounds{0, 1}, Bounds{0, 0}}};

    // PairRules.h. 1 true, 0 false. (0..nPeopleCount)² by PersonID; (0..nCallTypeCount)² by
    // (day-work CTID, night-call CTID).
    Array2<std::uint8_t> bNotSameNight{{Bounds{0, 0}, Bounds{0, 0}}};
    Array2<std::uint8_t> bNotSameDayOrNight{{Bounds{0, 0}, Bounds{0, 0}}};
    Array2<std::uint8_t> bCompatible{{Bounds{0, 0}, Bounds{0, 0}}};

    // TemporaryRanges.h. Name lists (0..1, 0..n), (0, 0) = n as text: (0, i) identifier as text,
    // (1, i) name. Date grids (0..3, 0..count): (1, i) start, (2, i) end, (3, i) entry moment.
    Array2<std::string> sTemporaryPeople{{Bounds{0, 1}, Bounds{0, 0}}};
    Array2<std::string> sTimeLimitedCallTypes{{Bounds{0, 1}, Bounds{0, 0}}};
    Array2<DateTime> dtPersonDates{{Bounds{0, 3}, Bounds{0, 0}}};
    Array2<DateTime> dtCallTypeDates{{Bounds{0, 3}, Bounds{0, 0}}};

    // ---- schedules and statistics ------------------------------------------------------------
    int nTodayMonth = 1;  // today's month and year, as the schedule lookups last read them
    int nTodayYear = 2000;
    StatisticsArray dCumStatsActive;    // cumulative, active people by active call types
    StatisticsArray dCumStatsAll;       // cumulative, all people by all call types (index = CTID)
    StatisticsArray dMonthStatsActive;  // the working month, active people by active call types
    StatisticsArray dMonthStatsAll;     // the working month, all people by all call types
    MonthActiveFlagTables monthActiveFlags;  // what the last SetMonthActiveFlags mode 1 changed
    // 1: the group statistics must be rebuilt before they are used again. Set by the call type
    // editor when a picked group is committed and by the general options; RebuildGroupStatistics
    // clears it.
    int bGroupsChanged = 0;
};

struct DataStore : DataStoreTables {
    Db dbMain;  // the one open connection
    // The data folder's lock (FolderLock.h): taken by the first OpenDataStore, kept by
    // CloseDataStore, so that no other program gets in between a close and the reopen that follows
    // (a password change, a restore, a database tool). It goes with the store, at the program's end.
    FolderLock folderLock;
};

}  // namespace veltrano
