#include "store/maintenance/DatabaseTools.h"

#include <set>
#include <utility>

#include "common/NumberText.h"
#include "common/SerialDate.h"
#include "store/DataStore.h"
#include "store/db/DatabaseFile.h"
#include "store/db/Db.h"
#include "store/maintenance/Backup.h"
#include "store/maintenance/MonthRestart.h"
#include "store/maintenance/Restore.h"
#include "store/requests/RequestGrid.h"
#include "store/requests/RequestLog.h"
#include "store/schedule/ScheduleRows.h"
#include "store/setup/CallTypeGroups.h"
#include "store/setup/CallTypes.h"
#include "store/setup/People.h"
#include "store/statistics/StatisticsCheck.h"
#include "store/statistics/StatisticsSql.h"

namespace veltrano {

namespace fs = std::filesystem;

namespace {

constexpr char kCleaningCancelled[] = "Backup database error - Cleaning cancelled";
constexpr char kDeleteCancelled[] = "Backup database error - Delete month cancelled";
constexpr char kNewCancelled[] = "Backup database error - New database creation cancelled";
constexpr char kRestartCancelled[] = "Backup database error - Restart cancelled";

// The lines of one operation, each handed on to the window as it is written.
class Progress {
public:
    Progress(ToolResult& result, const ToolLineSink& sink) : m_result(result), m_sink(sink) {}
    void write(int position, const std::string& line) {
        auto& lines = m_result.lines;
        if (lines.size() <= static_cast<std::size_t>(position)) lines.resize(static_cast<std::size_t>(position) + 1);
        lines[static_cast<std::size_t>(position)] = line;
        if (m_sink) m_sink(position, line);
    }

private:
    ToolResult& m_result;
    const ToolLineSink& m_sink;
};

FileOps& OpsOf(const ToolServices& s) {
    return s.ops ? *s.ops : SystemFileOps();
}

// "September, 2009".
std::string MonthText(const ToolServices& s, int year, int month) {
    return s.tables.sMonthNames[static_cast<std::size_t>(month - 1)] + ", " + PlainNum(year);
}

bool ValidMonth(int year, int month) {
    return month >= 1 && month <= 12 && year >= 1 && year <= 9999;
}

// A month the tools cannot use: refused before anything is done.
ToolResult Refused(const ToolServices& s) {
    ToolResult r;
    Progress(r, s.onLine).write(0, kDatabaseUnchanged + std::string("choose a month and a year."));
    return r;
}

// The automatic backup into the data folder, named from the present second (a free name when a
// backup of that second exists). Its line at position 0: the backup's path, or `cancelled`.
bool AutomaticBackup(ToolServices& s, ToolResult& r, Progress& p, const char* cancelled) {
    auto written = TakeBackup(s.store.dbMain, AutomaticBackupPath(s.store, s.clock), OpsOf(s));
    if (!written) {
        p.write(0, cancelled);
        return false;
    }
    r.backupFile = *written;
    p.write(0, kBackedUpAs + written->string());
    return true;
}

void CloseWorkWindows(const ToolServices& s) {
    if (s.closeWorkWindows) s.closeWorkWindows();
}

// Runs `body` (which writes its own lines and returns its last line) as one transaction after the
// backup; the last line goes to `position` once committed, or the failure's line there.
template <typename F>
ToolResult Transactional(ToolServices& s, const char* cancelled, bool closeWindows, int position, F&& body) {
    ToolResult r;
    Progress p(r, s.onLine);
    if (closeWindows) CloseWorkWindows(s);
    if (!AutomaticBackup(s, r, p, cancelled)) return r;
    int next = position;
    Result<std::string> last = [&]() -> Result<std::string> {
        Transaction tx(s.store.dbMain);
        VELTRANO_TRY(tx.begun());
        auto line = body(p, next);
        if (!line) return line;
        VELTRANO_TRY(tx.commit());
        return line;
    }();
    if (!last) {
        p.write(next, kDatabaseUnchanged + last.error().text);
        return r;
    }
    p.write(next, *last);
    r.done = true;
    return r;
}

}  // namespace

fs::path AutomaticBackupPath(const DataStore& store, const Clock& clock) {
    return store.folder / BackupFileName(clock.now());
}

std::vector<int> ToolMonthChoice::years() const {
    std::vector<int> list;
    for (int y = firstYear; y <= defaultYear + 6; ++y) list.push_back(y);
    return list;
}

Result<ToolMonthChoice> PrepareToolMonths(DataStore& store, const Clock& clock) {
    ToolMonthChoice choice;
    auto first = GetFirstScheduleYear(store.dbMain, -1, clock);
    if (!first) return first.error();
    choice.firstYear = *first;
    VELTRANO_TRY(SetMonthToLastSchedule(store, -1, clock));
    choice.defaultYear = store.nWorkYear;
    choice.defaultMonth = store.nWorkMonth;
    AddMonths(choice.defaultYear, choice.defaultMonth, 1);
    return choice;
}

Result<std::pair<int, int>> ClampToFirstScheduleMonth(DataStore& store, const Clock& clock, int year, int month) {
    auto first = GetScheduleDateBound(store.dbMain, "F", -1, clock);
    if (!first) return first.error();
    if (year < first->year || (year == first->year && month < first->month)) return std::pair{first->year, first->month};
    return std::pair{year, month};
}

Result<std::vector<std::string>> CheckStatistics(DataStore& store, const ToolLineSink& onLine) {
    VELTRANO_TRY(LoadAllPeopleById(store));
    VELTRANO_TRY(LoadCallTypeList(store));
    // The indexes checked for each person: the groups that exist, the highest first, then the
    // call types by CTID. Identifiers are taken as stored: they may have gaps.
    std::vector<int> indexes;
    if (statsql::GroupsOf(store).groupsInUse()) {
        VELTRANO_TRY(BuildCallTypeGroups(store));
        std::set<int> existing;
        if (store.nCallTypeGroups.inBounds(0, 0))
            for (long g = 1; g <= store.nCallTypeGroups(0, 0); ++g) existing.insert(store.nCallTypeGroups(0, g));
        for (int c = -statsql::GroupsOf(store).nGroupCount; c <= 0; ++c)
            if (existing.count(-c)) indexes.push_back(c);
    }
    for (long i = 1; i <= store.nCallTypeCount; ++i)
        if (store.nCallTypeIDs[i] >= 1) indexes.push_back(store.nCallTypeIDs[i]);

    std::vector<std::string> lines;
    auto write = [&](std::string line) {
        lines.push_back(std::move(line));
        if (onLine) onLine(static_cast<int>(lines.size()) - 1, lines.back());
    };
    bool allPassed = true;
    for (long i = 1; i <= store.nPeopleCount; ++i) {
        const int personId = store.nPersonIDs[i];
        const std::string person = "PersonID = " + PlainNum(personId);
        for (int c : indexes) {
            const std::string which = c > 0 ? " CTID = " + PlainNum(c) : " Group = " + PlainNum(-c);
            auto sums = CheckMonthStatSums(store.dbMain, personId, c);
            if (!sums) return sums.error();
            write("Total vs Months stats: " + person + which + (*sums ? " Passed" : " Failed"));
            auto counts = CheckCallStatCounts(store.dbMain, personId, c);
            if (!counts) return counts.error();
            write("Total vs Assignments: " + person + which + (*counts ? " Passed" : " Failed"));
            allPassed = allPassed && *sums && *counts;
        }
    }
    write(allPassed ? "All people passed" : "Failed - drop down list to see failures");
    return lines;
}

Status PurgeSupersededCalls(DataStore& store) {
    return store.dbMain.prepare("DELETE FROM Call WHERE DataValid = ?1").bind(1, 0).run();
}

Status CleanRequests(DataStore& store) {
    Db& db = store.dbMain;
    // Older entries of a day first: every reader takes the entry in force by the same rule, so
    // what remains is what the windows and the generator read.
    VELTRANO_TRY(db.exec("DELETE FROM ReqAssnTbl WHERE rowid IN (SELECT r.rowid FROM ReqAssnTbl r WHERE NOT (" +
                         std::string(kRequestEntryInForce) + "))"));
    // Then the entries in force that clear their day, so that no older entry comes back.
    return db.prepare("DELETE FROM ReqAssnTbl WHERE rtrim(substr(IFNULL(ReqAssn, ''), 1, ?1), ' ') = ''")
        .bind(1, static_cast<int>(RequestCell::kLength))
        .run();
}

Status PurgeSupersededMonthStats(DataStore& store) {
    VELTRANO_TRY(store.dbMain.prepare("DELETE FROM MonthStat WHERE DataValid = ?1").bind(1, 0).run());
    return store.dbMain.prepare("DELETE FROM GroupMonthStat WHERE DataValid = ?1").bind(1, 0).run();
}

ToolResult CleanDatabase(ToolServices& s) {
    return Transactional(s, kCleaningCancelled, false, 1, [&](Progress& p, int& next) -> Result<std::string> {
        VELTRANO_TRY(PurgeSupersededCalls(s.store));
        p.write(next++, "Call cleaned");
        VELTRANO_TRY(CleanRequests(s.store));
        p.write(next++, "Request table cleaned");
        VELTRANO_TRY(PurgeSupersededMonthStats(s.store));
        p.write(next++, "Statistics cleaned");
        return std::string("Database cleaned");
    });
}

ToolResult DeleteMonth(ToolServices& s, int year, int month) {
    if (!ValidMonth(year, month)) return Refused(s);
    return Transactional(s, kDeleteCancelled, true, 1, [&](Progress&, int&) -> Result<std::string> {
        auto found = DeleteScheduleMonth(s.store, year, month);
        if (!found) return found.error();
        return *found ? MonthText(s, year, month) + " deleted."
                      : "Schedule for " + MonthText(s, year, month) + " not found.";
    });
}

ToolResult RestartScheduling(ToolServices& s, bool requests, int year, int month) {
    if (!ValidMonth(year, month)) return Refused(s);
    return Transactional(s, kRestartCancelled, true, 1, [&](Progress&, int&) -> Result<std::string> {
        VELTRANO_TRY(RestartFromMonth(s.store, kRestartDelete, requests ? -1 : 0, year, month));
        return requests ? "All schedules, statistics, and associated 'Setup Schedule' data prior to " +
                              MonthText(s, year, month) + " deleted.  "
                        : "All schedules and statistics prior to " + MonthText(s, year, month) + " deleted.";
    });
}

ToolResult RestartStatistics(ToolServices& s, int year, int month) {
    if (!ValidMonth(year, month)) return Refused(s);
    return Transactional(s, kRestartCancelled, true, 1, [&](Progress&, int&) -> Result<std::string> {
        auto start = ClampToFirstScheduleMonth(s.store, s.clock, year, month);
        if (!start) return start.error();
        VELTRANO_TRY(RestartFromMonth(s.store, kRestartKeep, 0, start->first, start->second));
        return "Cumulative statistics start " + MonthText(s, start->first, start->second);
    });
}

ToolResult NewDatabase(ToolServices& s) {
    ToolResult r;
    Progress p(r, s.onLine);
    CloseWorkWindows(s);
    if (!AutomaticBackup(s, r, p, kNewCancelled)) return r;

    DataStore& store = s.store;
    FileOps& ops = OpsOf(s);
    const fs::path live = DatabasePath(store);
    const fs::path kept = store.folder / kKeptDatabaseFileName;
    const std::string oldPassword = store.sOpenPassword;
    // Opens the old database again and reports `why`, or the opening's own error.
    auto reopenOld = [&](const Error& why) {
        store.sPriorPassword = oldPassword;
        Status opened = s.openDataStore();
        p.write(1, opened ? kDatabaseUnchanged + why.text : opened.error().text);
        return r;
    };

    store.dbMain.close();
    if (Status aside = ops.rename(live, kept, /*replace=*/false); !aside) return reopenOld(aside.error());
    KeptFileHold hold(kept);
    (void)ops.syncFolder(store.folder);

    if (Status created = s.openDataStore(); !created) {
        store.dbMain.close();
        // The old file takes its name back over whatever the creation left under it.
        if (Status back = ops.rename(kept, live, /*replace=*/true); !back) {
            // The old database lies in VDb.tmp alone: it must not be opened as if it were gone.
            p.write(1, "Error - " + created.error().text + " " + back.error().text);
            return r;
        }
        hold.release();
        (void)ops.syncFolder(store.folder);
        return reopenOld(created.error());
    }
    hold.release();
    // A VDb.tmp that cannot be removed is kept as a dated backup at the next open.
    if (Status removed = ops.remove(kept); removed) (void)ops.syncFolder(store.folder);
    p.write(1, "New database created");
    r.done = true;
    return r;
}

}  // namespace veltrano
