// A database tool killed with SIGKILL after any row change must leave the database as it was
// before the tool began or as the finished tool leaves it, never in between.

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "BackupTestSupport.h"
#include "common/NameTables.h"
#include "store/db/sqlite.h"
#include "store/maintenance/DatabaseTools.h"
#include "support/KilledChild.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

using namespace test;
namespace fs = std::filesystem;

// The single byte a child writes to its report pipe: 'm' when the update hook ran out of allowed
// changes, 'f' when the tool returned.
constexpr char kStoppedMidway = 'm';
constexpr char kFinished = 'f';
constexpr int kPeople = 12;

// Globals, because the SQLite update hook is a plain C callback; the child sets each of them
// before the tool runs.
int g_reportFd = -1;
long g_changesLeft = 0;

// Writes one report byte and then blocks until the parent kills the process, so the kill lands at
// exactly the reported point; the write's result is discarded.
[[noreturn]] void ReportAndWait(char what) {
    (void)!write(g_reportFd, &what, 1);
    test::WaitToBeKilled();
}

// SQLite calls this update hook after each row that is inserted, updated or deleted. When the
// countdown reaches zero, the child stops there, inside the tool's unfinished work.
void CountChange(void*, int, const char*, const char*, sqlite3_int64) {
    if (--g_changesLeft == 0) ReportAndWait(kStoppedMidway);
}

using Tool = std::function<ToolResult(ToolServices&)>;

class DatabaseToolsKillTest : public ::testing::Test {
protected:
    // Twelve people and one call type; January to June 2009 counted, with a superseded version of
    // each month and two request entries per person and month.
    void SetUp() override {
        Db& db = fx.db();
        Transaction tx(db);
        ASSERT_TRUE(InsertCallType(db, {.ctid = 1}));
        for (int p = 1; p <= kPeople; ++p) {
            ASSERT_TRUE(InsertPerson(db, {.id = p, .name = "P" + std::to_string(p)}));
            for (int m = 1; m <= 6; ++m) {
                for (int valid : {0, 1}) {
                    ASSERT_TRUE(InsertCall(db, {.date = {2009, m, p}, .ctid = 1, .personId = p, .dataValid = valid}));
                    ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat",
                                                   .key = 1,
                                                   .personId = p,
                                                   .year = 2009,
                                                   .month = m,
                                                   .values = {{"SunAv", 4}, {"SunT", 1}},
                                                   .dataValid = valid}));
                }
                ASSERT_TRUE(InsertRequest(db, {.date = {2009, m, p + 1}, .personId = p, .text = "4           "}));
                ASSERT_TRUE(InsertRequest(db, {.date = {2009, m, p + 1}, .personId = p}));
            }
            ASSERT_TRUE(
                InsertStatRow(db, {.table = "CallStat", .key = 1, .personId = p, .values = {{"SunAv", 24}, {"SunT", 6}}}));
        }
        ASSERT_TRUE(tx.commit());
        // Closed before the copy, so that no connection holds the file while it is copied.
        db.close();
        fs::copy_file(fx.databasePath(), pristine.path() / "VDb.mdb");
    }

    // The data folder holds the pristine database again, and nothing else.
    void resetFolder() {
        // Removes every entry, the journal and the lock file included, so each run starts from the
        // same bytes.
        for (const auto& e : fs::directory_iterator(fx.dir().path())) fs::remove(e.path());
        fs::copy_file(pristine.path() / "VDb.mdb", fx.databasePath());
    }

    DataStore opened() {
        DataStore store;
        store.folder = fx.dir().path();
        EXPECT_TRUE(OpenDataStore(store));
        return store;
    }

    // Reads the changed tables through a freshly opened store, so the state seen is what a later
    // open finds on disk.
    std::string state() {
        DataStore store = opened();
        std::string all;
        for (const char* t : {"Call", "MonthStat", "GroupMonthStat", "CallStat", "GroupCallStat", "ReqAssnTbl"})
            all += std::string(t) + "\n" + Dump(store.dbMain, t);
        return all;
    }

    // Runs `tool` on the pristine database in a child killed after its `killAt`-th row change
    // (0: once the tool has returned). Returns what the child reported.
    char runKilled(const Tool& tool, long killAt) {
        resetFolder();
        return TakeReportAndKill(ForkReportingChild([&](int reportFd) {
            g_reportFd = reportFd;
            DataStore store;
            store.folder = fx.dir().path();
            // A two-page cache makes SQLite spill changed pages to the file during the tool's
            // transaction, so a kill midway leaves written pages that must be undone on the next
            // open. Exit 2 if opening fails.
            if (!OpenDataStore(store) || !store.dbMain.exec("PRAGMA cache_size = 2")) _exit(2);
            NameTables tables;
            InitTables(tables);
            ToolServices services{store, clock, tables, {}, {}, {}, nullptr};
            g_changesLeft = killAt;
            // With killAt 0 no hook is installed, and the tool runs to its end.
            if (killAt > 0) sqlite3_update_hook(store.dbMain.handle(), CountChange, nullptr);
            if (!tool(services).done) _exit(3);
            ReportAndWait(kFinished);
        }));
    }

    StoreFixture fx;
    TempDir pristine;
    FixedClock clock{DateTime{{2009, 3, 15}, 10, 30, 0}};
};

TEST_F(DatabaseToolsKillTest, AToolKilledMidwayLeavesTheDatabaseBeforeOrAfter) {
    const std::vector<std::pair<const char*, Tool>> tools = {
        {"Clean", [](ToolServices& s) { return CleanDatabase(s); }},
        {"Delete Month", [](ToolServices& s) { return DeleteMonth(s, 2009, 3); }},
        {"Restart Scheduling", [](ToolServices& s) { return RestartScheduling(s, true, 2009, 4); }},
        {"Restart Statistics", [](ToolServices& s) { return RestartStatistics(s, 2009, 4); }},
    };
    resetFolder();
    const std::string before = state();
    for (const auto& [name, tool] : tools) {
        SCOPED_TRACE(name);
        // The full run must finish and change something; otherwise "before or after" would hold
        // without any kill being tested.
        ASSERT_EQ(runKilled(tool, 0), kFinished);
        const std::string after = state();
        ASSERT_NE(after, before);
        int midway = 0;
        // The kill point doubles, 1, 2, 4, 8 and so on, until a run finishes before the countdown
        // runs out. Each run that stopped midway must show exactly the state before the tool or
        // the state after it.
        for (long killAt = 1;; killAt *= 2) {
            SCOPED_TRACE(killAt);
            const char reported = runKilled(tool, killAt);
            if (reported == kFinished) break;
            ASSERT_EQ(reported, kStoppedMidway);
            ++midway;
            const std::string found = state();
            EXPECT_TRUE(found == before || found == after);
        }
        // Midway kills at 1, 2 and 4 need a tool that makes at least four row changes, so the
        // checks reach into the work and not just its first row.
        EXPECT_GE(midway, 3);
    }
}

}  // namespace
}  // namespace veltrano
