#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "BackupTestSupport.h"
#include "store/db/DatabaseFile.h"
#include "store/db/Db.h"
#include "store/db/Schema.h"
#include "store/maintenance/Backup.h"
#include "support/OldSchemaFiles.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::Marker;
using test::SetMarker;

const std::string kDefinitionsBackupName = "Veltrano_DB_20240402_101500.MDB";

// Makes `table` again from its own CREATE text with the first `from` replaced by `to`, keeping
// its rows and its indexes: a backup whose object names are all the program's own.
void RebuildTableWith(Db& db, const std::string& table, const std::string& from, const std::string& to) {
    std::string sql;
    std::vector<std::string> indexes;
    {
        auto st = db.prepare("SELECT type, sql FROM sqlite_master WHERE tbl_name = ?1 ORDER BY rowid");
        st.bind(1, table);
        for (auto r = st.step(); r && *r == Step::Row; r = st.step()) {
            (st.text(0) == "table" ? sql : indexes.emplace_back()) = st.text(1);
        }
    }
    const std::size_t at = sql.find(from);
    ASSERT_NE(at, std::string::npos) << sql;
    sql.replace(at, from.size(), to);
    const std::string quoted = "\"" + table + "\"";
    ASSERT_TRUE(db.exec("ALTER TABLE " + quoted + " RENAME TO \"Rebuilt_Old\""));
    Status made = db.exec(sql);
    ASSERT_TRUE(made) << made.error().text;
    ASSERT_TRUE(db.exec("INSERT INTO " + quoted + " SELECT * FROM \"Rebuilt_Old\""));
    ASSERT_TRUE(db.exec("DROP TABLE \"Rebuilt_Old\""));
    for (const std::string& index : indexes) ASSERT_TRUE(db.exec(index));
}

void ExecAll(Db& db, const std::string& sql) {
    Status s = db.exec(sql);
    ASSERT_TRUE(s) << s.error().text;
}

// A data folder with a database opened as the program opens it and marked "current".
class RestoreDefinitionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        store.folder = dir.path();
        ASSERT_TRUE(OpenDataStore(store));
        SetMarker(store.dbMain, "current");
    }
    Status check(const fs::path& backup) { return CheckBackupFile(store, backup, test::OpeningOf(store)); }
    Status restore(const fs::path& backup) {
        VELTRANO_TRY(check(backup));
        return RestoreBackup(store, backup, test::OpeningOf(store));
    }
    fs::path live() const { return dir.path() / kDatabaseFileName; }

    test::TempDir dir;
    test::TempDir other;  // where the backups are made
    DataStore store;
};

// Backups whose every object carries a name the program gives, of a version the program reads,
// with one definition that is not the program's. Each would change what the program's own writes
// do after the restore: a unique or partial index that refuses or skips requests, a check that
// every accept of a month breaks, a column the program neither fills nor knows.
struct AlteredBackup {
    const char* name;
    int version;  // of the file the change is made in; kCurrentSchemaVersion: a backup the program took
    std::function<void(Db&)> alter;
};

const AlteredBackup kAlteredBackups[] = {
    {"DateRA rebuilt unique", kCurrentSchemaVersion,
     [](Db& db) { ExecAll(db, "DROP INDEX DateRA; CREATE UNIQUE INDEX DateRA ON ReqAssnTbl (DateRA)"); }},
    {"DateRA made partial", kCurrentSchemaVersion,
     [](Db& db) { ExecAll(db, "DROP INDEX DateRA; CREATE INDEX DateRA ON ReqAssnTbl (DateRA) WHERE PersonID > 0"); }},
    {"DateRA over another column", kCurrentSchemaVersion,
     [](Db& db) { ExecAll(db, "DROP INDEX DateRA; CREATE INDEX DateRA ON ReqAssnTbl (PersonID)"); }},
    {"CallDate_Idx with a collation", kCurrentSchemaVersion,
     [](Db& db) {
         ExecAll(db, "DROP INDEX CallDate_Idx; CREATE INDEX CallDate_Idx ON \"Call\" (CallDate COLLATE NOCASE)");
     }},
    {"DateTimeRec missing", kCurrentSchemaVersion, [](Db& db) { ExecAll(db, "DROP INDEX DateTimeRec"); }},
    {"PeopleData with an extra column", kCurrentSchemaVersion,
     [](Db& db) { ExecAll(db, "ALTER TABLE PeopleData ADD COLUMN Notes TEXT"); }},
    {"PeopleData without a column", kCurrentSchemaVersion,
     [](Db& db) { ExecAll(db, "ALTER TABLE PeopleData DROP COLUMN VacationMin"); }},
    {"Call with a check every accept breaks", kCurrentSchemaVersion,
     [](Db& db) {
         RebuildTableWith(db, "Call", "\"EntryDate\" TEXT", "\"EntryDate\" TEXT, CHECK (CallDate < '1900-01-01')");
     }},
    {"a column's type changed", kCurrentSchemaVersion,
     [](Db& db) { RebuildTableWith(db, "PeopleData", "\"FTE\" INTEGER", "\"FTE\" TEXT"); }},
    {"a column with a default", kCurrentSchemaVersion,
     [](Db& db) { RebuildTableWith(db, "PeopleData", "\"PActive\" INTEGER", "\"PActive\" INTEGER DEFAULT 1"); }},
    {"a column made NOT NULL", kCurrentSchemaVersion,
     [](Db& db) { RebuildTableWith(db, "PeopleData", "\"Person\" TEXT", "\"Person\" TEXT NOT NULL"); }},
    {"a column with a collation", kCurrentSchemaVersion,
     [](Db& db) { RebuildTableWith(db, "PeopleData", "\"Person\" TEXT", "\"Person\" TEXT COLLATE NOCASE"); }},
    {"a column made the key", kCurrentSchemaVersion,
     [](Db& db) { RebuildTableWith(db, "PeopleData", "\"PersonID\" INTEGER", "\"PersonID\" INTEGER PRIMARY KEY"); }},
    {"a column's range widened", kCurrentSchemaVersion,
     [](Db& db) { RebuildTableWith(db, "PeopleData", "length(\"Person\") <= 255", "length(\"Person\") <= 100000"); }},
    {"a column referring to another table", kCurrentSchemaVersion,
     [](Db& db) {
         RebuildTableWith(db, "CallType_People", "\"CTID\" INTEGER", "\"CTID\" INTEGER REFERENCES CallTypeData (CTID)");
     }},
    {"a table missing", kCurrentSchemaVersion, [](Db& db) { ExecAll(db, "DROP TABLE Subsets"); }},
    {"a column of a later version in an older file", 400,
     [](Db& db) { ASSERT_TRUE(AddSchemaColumn(db, "CallTypeData", "TimeLimited")); }},
    {"an older file without a column of its own version", 300,
     [](Db& db) { ExecAll(db, "ALTER TABLE CallType_People DROP COLUMN PercentPCT"); }},
};

void PrintTo(const AlteredBackup& c, std::ostream* os) {
    *os << c.name;
}

class RestoreAlteredBackupTest : public RestoreDefinitionsTest, public ::testing::WithParamInterface<AlteredBackup> {};

TEST_P(RestoreAlteredBackupTest, IsRefusedAndTheDatabaseKept) {
    const AlteredBackup& c = GetParam();
    const std::string liveBytes = Bytes(live());
    const fs::path file = other.path() / kDefinitionsBackupName;
    if (c.version == kCurrentSchemaVersion) {
        ASSERT_TRUE(TakeBackup(store.dbMain, file));
    } else {
        test::MakeOldVersionFile(other.path(), c.version);
        fs::rename(other.path() / kDatabaseFileName, file);
    }
    {
        auto db = Db::open(file.string(), "", OpenMode::ReadWrite);
        ASSERT_TRUE(db);
        c.alter(*db);
        if (HasFatalFailure()) return;
    }
    Status checked = check(file);
    ASSERT_FALSE(checked);
    EXPECT_EQ(checked.error().text, kBackupFileError);
    // Given to the restore anyway, the copy is refused before the database closes.
    Status restored = RestoreBackup(store, file, test::OpeningOf(store));
    ASSERT_FALSE(restored);
    EXPECT_EQ(restored.error().text, kBackupFileError);
    ASSERT_TRUE(store.dbMain.isOpen());
    EXPECT_EQ(Marker(store.dbMain), "current");
    EXPECT_FALSE(fs::exists(dir.path() / kKeptDatabaseFileName));
    EXPECT_EQ(Bytes(live()), liveBytes);
}

INSTANTIATE_TEST_SUITE_P(Definitions, RestoreAlteredBackupTest, ::testing::ValuesIn(kAlteredBackups),
                         [](const ::testing::TestParamInfo<AlteredBackup>& info) {
                             std::string name;
                             bool upper = true;
                             for (const char* c = info.param.name; *c; ++c) {
                                 if (!std::isalnum(static_cast<unsigned char>(*c))) {
                                     upper = true;
                                 } else {
                                     name +=
                                         upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
                                     upper = false;
                                 }
                             }
                             return name;
                         });

// The program's own files of every version it upgrades from: as that version made them, and as
// this program upgraded them (an upgraded table has its added columns last) and then backed up.
class RestoreOwnOldBackupTest : public RestoreDefinitionsTest, public ::testing::WithParamInterface<int> {};

TEST_P(RestoreOwnOldBackupTest, IsRestoredAsMadeAndAsUpgraded) {
    const int version = GetParam();
    const fs::path backup = dir.path() / kDefinitionsBackupName;
    test::MakeOldVersionFile(other.path(), version);
    fs::copy_file(other.path() / kDatabaseFileName, backup);
    Status restored = restore(backup);
    ASSERT_TRUE(restored) << "as made: " << restored.error().text;
    EXPECT_EQ(test::QueryText(store.dbMain, "SELECT Person FROM PeopleData WHERE PersonID = 2"), "Bob");
    EXPECT_EQ(*ReadSchemaVersion(store.dbMain), kCurrentSchemaVersion);
    SetMarker(store.dbMain, "current");
    fs::remove(backup);

    DataStore upgraded;
    upgraded.folder = other.path();
    ASSERT_TRUE(OpenDataStore(upgraded));
    SetMarker(upgraded.dbMain, "upgraded");
    ASSERT_TRUE(TakeBackup(upgraded.dbMain, backup));
    upgraded.dbMain.close();
    restored = restore(backup);
    ASSERT_TRUE(restored) << "as upgraded: " << restored.error().text;
    EXPECT_EQ(Marker(store.dbMain), "upgraded");
}

INSTANTIATE_TEST_SUITE_P(Versions, RestoreOwnOldBackupTest,
                         ::testing::Values(210, 215, 220, 230, 250, 300, 400, 500, 501, kCurrentSchemaVersion));

}  // namespace
}  // namespace veltrano
