#pragma once
// The data store's state for one run of the program (and afresh in each test): the open
// connection and every table and count loaded into memory. Each group of members is declared in
// the header of the procedures that fill it; this object only gathers them.

#include <filesystem>
#include <string>

#include "store/Calendar.h"
#include "store/Db.h"
#include "store/MonthActiveFlags.h"
#include "store/Settings.h"
#include "store/StatisticsArray.h"

namespace veltrano {

struct DataStore {
    // ---- connection -------------------------------------------------------------------------
    Db dbMain;                     // the one open connection
    std::filesystem::path folder;  // the program's data folder; the database is folder / "VDb.mdb"

    // ---- what the shell hands over (logon window, start-up) ----------------------------------
    std::string sLogonPassword;    // the password the file is to carry ("" = none); memory only
    std::string sPriorPassword;    // the password the file is expected to carry now
    std::string sOpenPassword;     // the password the current open succeeded with
    int nScreenWidth = 15360;      // twips; chooses the default calendar font size

    // ---- the working month (set by the screen that chose it) ---------------------------------
    int nWorkMonth = 1;
    int nWorkYear = 2000;

    // ---- settings, month calendar and holidays -----------------------------------------------
    GeneralSettings generalSettings;  // locations 1, 2, 3 and 8 of the settings table
    HolidayRules holidayRules;        // table Holidays, loaded by LoadHolidays
    MonthGeometry monthGeometry;      // the working month, set by MakeMonthCalendar


    // ---- people, call types, groups, calendar formats, request kinds and grids ---------------



    // ---- options, subsets, request links, rules, temporary ranges ----------------------------



    // ---- schedules and statistics ------------------------------------------------------------
    int nTodayMonth = 1;  // today's month and year, as the schedule lookups last read them
    int nTodayYear = 2000;
    StatisticsArray dCumStatsActive;    // cumulative, active people by active call types
    StatisticsArray dCumStatsAll;       // cumulative, all people by all call types (index = CTID)
    StatisticsArray dMonthStatsActive;  // the working month, active people by active call types
    StatisticsArray dMonthStatsAll;     // the working month, all people by all call types
    MonthActiveFlagTables monthActiveFlags;  // what the last SetMonthActiveFlags mode 1 changed



};

}  // namespace veltrano
