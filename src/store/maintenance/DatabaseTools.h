#pragma once
// The database tools: the check of the statistics, and the five operations that change the
// database, each after an automatic backup into the data folder (Clean Database, Delete Month,
// New Database, Restart Scheduling, Restart Statistics).
//
// Every operation reports through progress lines at fixed positions 0..4 of the tools window's
// list: position 0 the backup (or why the operation was cancelled), then its own lines. A backup
// that fails cancels the operation with its line and changes nothing. After the backup each
// operation is one transaction: a failure rolls everything back and its line is
// "Error - database unchanged: " and the engine's text, at the next position.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/NameTables.h"
#include "common/Result.h"
#include "store/db/FileOps.h"

namespace veltrano {

struct DataStore;

inline constexpr char kBackedUpAs[] = "Database backed up as ";
inline constexpr char kDatabaseUnchanged[] = "Error - database unchanged: ";

// Called with each progress line as it is written (position 0..4, or the line's index for the
// check of the statistics), so that the window can show it at once.
using ToolLineSink = std::function<void(int position, const std::string& line)>;

// What the operations are given.
struct ToolServices {
    DataStore& store;
    const Clock& clock;            // names the automatic backup
    const NameTables& tables;      // the month names of the progress lines
    // Closes the windows whose loaded data an operation makes stale, before its backup.
    std::function<void()> closeWorkWindows;
    // Opens store.folder/VDb.mdb as the program does (creating it when missing) and loads the
    // settings; New Database only.
    std::function<Status()> openDataStore;
    ToolLineSink onLine = {};
    FileOps* ops = nullptr;        // the file steps of the backup; the system's when null
};

// The progress list an operation wrote, by position, and the backup it took.
struct ToolResult {
    std::vector<std::string> lines;
    std::filesystem::path backupFile;  // empty when no backup was written
    bool done = false;                 // the operation ran to its end and its changes stand
};

// The name the next automatic backup is written under: the data folder and BackupFileName of the
// present second. When a file of that name exists the backup takes the first free "_2", "_3" ...
std::filesystem::path AutomaticBackupPath(const DataStore& store, const Clock& clock);

// ---- the month of the month tools -------------------------------------------------------------

// What the window's month and year lists offer.
struct ToolMonthChoice {
    int firstYear = 0;     // of the earliest stored schedule day (current or Old Era), else this year
    int defaultYear = 0;   // the month after the working month
    int defaultMonth = 0;
    // firstYear .. defaultYear + 6, ascending.
    std::vector<int> years() const;
};

// Sets the working month (store.nWorkYear/nWorkMonth) to the month of the latest stored schedule
// day, current or Old Era, on or after today (today's month when there is none) and returns the
// years to offer with the default month, the month after the working month.
Result<ToolMonthChoice> PrepareToolMonths(DataStore& store, const Clock& clock);

// year/month, or the earliest stored schedule month (current or Old Era rows; today's month when
// there is none) when year/month lies before it.
Result<std::pair<int, int>> ClampToFirstScheduleMonth(DataStore& store, const Clock& clock, int year, int month);

// ---- the operations ---------------------------------------------------------------------------

// Compares every person's cumulative statistics with the sums of the counted months and with the
// counted assignments, for every group (highest number first, when call types are balanced by
// groups and the group exists) and every call type, by the stored PersonIDs and CTIDs. Two lines
// per pair, e.g. "Total vs Months stats: PersonID = 3 CTID = 7 Passed", numbers plain; the last
// line is "All people passed" or "Failed - drop down list to see failures". Changes no
// statistics (the group table is rebuilt from the call types as the statistics need it).
Result<std::vector<std::string>> CheckStatistics(DataStore& store, const ToolLineSink& onLine = {});

// The clean-up queries, one statement each; none opens a transaction of its own:
// the superseded (DataValid 0) Call rows;
Status PurgeSupersededCalls(DataStore& store);
// of each person's day only the request entry in force (the row appended last), and then that
// entry too when it is blank (its first twelve characters blanks; empty and NULL read alike);
Status CleanRequests(DataStore& store);
// the superseded MonthStat and GroupMonthStat rows.
Status PurgeSupersededMonthStats(DataStore& store);

// Backup, then the three clean-up queries: "Call cleaned", "Request table cleaned", "Statistics
// cleaned", "Database cleaned". Closes no window.
ToolResult CleanDatabase(ToolServices& services);

// Closes the work windows, backup, then deletes the month's schedule and statistics and takes it
// out of the cumulative statistics: "September, 2009 deleted.", or when the month had no monthly
// statistics "Schedule for September, 2009 not found." (its Call rows are deleted all the same).
ToolResult DeleteMonth(ToolServices& services, int year, int month);

// Closes the work windows, backup, then deletes every schedule and monthly statistic before the
// month (and with `requests` the request log before it) and rebuilds the cumulative statistics.
ToolResult RestartScheduling(ToolServices& services, bool requests, int year, int month);

// Closes the work windows, backup, then makes every counted month before year/month (clamped by
// ClampToFirstScheduleMonth) Old Era and counts the Old Era months from it on again:
// "Cumulative statistics start September, 2009", naming the month used.
ToolResult RestartStatistics(ToolServices& services, int year, int month);

// Closes the work windows, backup, then replaces the database by a new one keyed with the logon
// password: the old file is set aside as VDb.tmp (held, so that the opening leaves it alone) and
// removed only once the new one is open; a failure puts it back and opens it again. When neither
// can be opened store.dbMain stays closed and the error line carries the opening's text.
ToolResult NewDatabase(ToolServices& services);

}  // namespace veltrano
