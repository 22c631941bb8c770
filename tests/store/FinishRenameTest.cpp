// The start-up that finds a copy VDb.mdb.new beside a database that does not open with the logon
// password (a change of password stopped before its rename, or a damaged database) never destroys
// a file: the copy takes the database's place only when it is a sound database of this program,
// and the file it replaces is kept, byte for byte, where the user is told.

#include <gtest/gtest.h>
#include <unistd.h>
#include <utime.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store/DataStore.h"
#include "store/OpenDataStore.h"
#include "store/OpenDatabase.h"
#include "store/db/Db.h"
#include "store/db/FolderLock.h"
#include "support/KilledChild.h"
#include "support/ScriptedQuestions.h"
#include "support/StoreFixture.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

// Writes to `to` a database of this program keyed with `password`, holding `people` people, after
// `sql` (if any) ran in it.
void WriteDatabaseWithPeople(const fs::path& to, const std::string& password, int people, const char* sql) {
    test::StoreFixture fx(password);
    Db& db = fx.db();
    Transaction tx(db);
    for (int id = 1; id <= people; ++id) {
        ASSERT_TRUE(db.prepare("INSERT INTO PeopleData (PersonID, Person, PActive) VALUES (?1, ?2, 1)")
                        .bind(1, id)
                        .bind(2, "Ærøskøbing 名前 " + std::to_string(id))
                        .run());
    }
    if (sql) {
        ASSERT_TRUE(db.exec(sql));
    }
    ASSERT_TRUE(tx.commit());
    db.close();
    fs::copy_file(fx.databasePath(), to);
}

// Overwrites the file's first bytes, the header of its first page, as a failing disk can.
void DamageFirstPage(const fs::path& file) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    const std::string junk(100, '\x5a');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

std::int64_t PeopleIn(Db& db) {
    auto n = QueryInt(db, "SELECT count(*) FROM PeopleData");
    return n && *n ? **n : -1;
}

// The files of `folder` other than the database, its copy and the database's journal.
std::vector<fs::path> OtherFiles(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name != "VDb.mdb" && name != "VDb.mdb.new" && name != "VDb.mdb-journal" && name != kFolderLockFileName)
            out.push_back(e.path());
    }
    return out;
}

struct FinishCase {
    const char* name;
    const char* logon;        // the password the logon accepted
    const char* databaseKey;  // the password VDb.mdb carries
    bool damaged;             // VDb.mdb's first page is overwritten
    const char* copyKey;      // the password VDb.mdb.new carries
    int copyPeople;           // the database holds 60
    const char* copySql;      // run in the copy
    bool copyTakesPlace;
};

void PrintTo(const FinishCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr int kDatabasePeople = 60;

const FinishCase kFinishCases[] = {
    {"DamagedDatabaseSoundCopy", "key", "key", true, "key", 30, nullptr, true},
    {"DamagedPlainDatabaseSoundCopy", "", "", true, "", 30, nullptr, true},
    {"CopyOlderThanTheDatabase", "new key", "old key", false, "new key", 30, nullptr, true},
    {"CopyWithATrigger", "new key", "old key", false, "new key", kDatabasePeople,
     "CREATE TRIGGER Wipe AFTER INSERT ON \"Call\" BEGIN DELETE FROM PeopleData; END", false},
    {"CopyOfALaterVersion", "new key", "old key", false, "new key", kDatabasePeople,
     "UPDATE GeneralData SET NumericData = 571 WHERE LocationID = 0 AND ItemID = 0", false},
};

class FinishRename : public ::testing::TestWithParam<FinishCase> {
protected:
    fs::path database() const { return dir.path() / "VDb.mdb"; }
    fs::path copy() const { return dir.path() / "VDb.mdb.new"; }
    Status start() {
        store.dbMain.close();
        store = DataStore{};
        store.folder = dir.path();
        store.sLogonPassword = store.sPriorPassword = GetParam().logon;
        return OpenDataStore(store, &questions);
    }
    bool told(const std::string& text) const {
        for (const auto& shown : questions.shown())
            if (shown.text.find(text) != std::string::npos) return true;
        return false;
    }

    test::TempDir dir;
    DataStore store;
    test::ScriptedQuestions questions;
};

TEST_P(FinishRename, TheReplacedFileIsKeptByteForByteAndACopyThatFailsTheChecksIsLeftAlone) {
    const FinishCase& c = GetParam();
    WriteDatabaseWithPeople(database(), c.databaseKey, kDatabasePeople, nullptr);
    if (c.damaged) DamageFirstPage(database());
    WriteDatabaseWithPeople(copy(), c.copyKey, c.copyPeople, c.copySql);
    const std::string databaseBytes = test::FileBytes(database());
    const std::string copyBytes = test::FileBytes(copy());

    Status started = start();
    if (!c.copyTakesPlace) {
        ASSERT_FALSE(started);
        EXPECT_EQ(started.error().text.rfind("OPEN DATA BASE ERROR - ", 0), 0u) << started.error().text;
        EXPECT_NE(started.error().text.find("damaged"), std::string::npos) << started.error().text;
        EXPECT_NE(started.error().text.find("'" + dir.path().string() + "'"), std::string::npos);
        EXPECT_FALSE(store.dbMain.isOpen());
        EXPECT_EQ(test::FileBytes(database()), databaseBytes);
        EXPECT_EQ(test::FileBytes(copy()), copyBytes);
        EXPECT_TRUE(OtherFiles(dir.path()).empty());
        return;
    }
    ASSERT_TRUE(started) << started.error().text;
    EXPECT_EQ(PeopleIn(store.dbMain), c.copyPeople);
    EXPECT_FALSE(fs::exists(copy()));
    const std::vector<fs::path> others = OtherFiles(dir.path());
    ASSERT_EQ(others.size(), 1u);
    const fs::path kept = others[0];
    EXPECT_EQ(test::FileBytes(kept), databaseBytes);
    EXPECT_TRUE(told(kept.string()));

    // The kept file is no leftover to the next start, and nothing of it is lost.
    ASSERT_TRUE(start());
    EXPECT_EQ(PeopleIn(store.dbMain), c.copyPeople);
    store.dbMain.close();
    EXPECT_EQ(OtherFiles(dir.path()), others);
    EXPECT_EQ(test::FileBytes(kept), databaseBytes);
    if (!c.damaged) {
        auto old = Db::open(kept.string(), c.databaseKey, OpenMode::ReadOnly);
        ASSERT_TRUE(old) << old.error().text;
        EXPECT_EQ(PeopleIn(*old), kDatabasePeople);
    }
}

INSTANTIATE_TEST_SUITE_P(Startup, FinishRename, ::testing::ValuesIn(kFinishCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The kept file is named from the database's last change; a file already under that name, and the
// next free names' files, are never overwritten.
TEST(FinishRenameTakenName, TheKeptFileTakesAFreeName) {
    test::TempDir dir;
    const fs::path database = dir.path() / "VDb.mdb";
    WriteDatabaseWithPeople(database, "old key", kDatabasePeople, nullptr);
    WriteDatabaseWithPeople(dir.path() / "VDb.mdb.new", "new key", 30, nullptr);
    std::tm tm{};
    tm.tm_year = 2024 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 1;
    tm.tm_hour = 14;
    tm.tm_min = 5;
    tm.tm_sec = 9;
    tm.tm_isdst = -1;
    const std::time_t when = std::mktime(&tm);
    const utimbuf times{when, when};
    ASSERT_EQ(utime(database.c_str(), &times), 0);
    const std::string databaseBytes = test::FileBytes(database);
    const fs::path taken = dir.path() / "Veltrano_DB_20240301_140509_replaced.MDB";
    std::ofstream(taken) << "a file of the user's, not to be overwritten";

    DataStore store;
    store.folder = dir.path();
    store.sLogonPassword = store.sPriorPassword = "new key";
    ASSERT_TRUE(OpenDataStore(store));
    EXPECT_EQ(PeopleIn(store.dbMain), 30);
    EXPECT_EQ(test::FileBytes(taken), "a file of the user's, not to be overwritten");
    EXPECT_EQ(test::FileBytes(dir.path() / "Veltrano_DB_20240301_140509_replaced_2.MDB"), databaseBytes);
}

// A start stopped after it gave the database its kept name and before the copy took the database's
// place leaves that name as a second name of the database; when the next start opens the database
// itself (the logon took the password it carries), that name is no backup: it would change with the
// database. It goes; the database and a real copy under such a name stay.
TEST(FinishRenameStoppedAfterKeeping, ASecondNameOfTheDatabaseGoesAndARealCopyStays) {
    test::TempDir dir;
    const fs::path database = dir.path() / "VDb.mdb";
    WriteDatabaseWithPeople(database, "old key", kDatabasePeople, nullptr);
    const fs::path secondName = dir.path() / "Veltrano_DB_20240301_140509_replaced.MDB";
    fs::create_hard_link(database, secondName);
    const fs::path realCopy = dir.path() / "Veltrano_DB_20240301_140509_replaced_2.MDB";
    fs::copy_file(database, realCopy);
    const std::string copyBytes = test::FileBytes(realCopy);

    DataStore store;
    store.folder = dir.path();
    store.sLogonPassword = store.sPriorPassword = "old key";
    ASSERT_TRUE(OpenDataStore(store));
    EXPECT_EQ(PeopleIn(store.dbMain), kDatabasePeople);
    EXPECT_FALSE(fs::exists(secondName));
    EXPECT_EQ(test::FileBytes(realCopy), copyBytes);
}

// The database was killed in the middle of a write that had already put changed pages in the file,
// under a password the logon no longer knows: the kept file still opens as it was before that
// write, its journal's pages back in it.
TEST(FinishRenameKilledWrite, TheKeptFileOpensAsItWasBeforeTheStoppedWrite) {
    test::TempDir dir;
    const fs::path database = dir.path() / "VDb.mdb";
    constexpr int kPeople = 3000;
    WriteDatabaseWithPeople(database, "old key", kPeople, nullptr);
    WriteDatabaseWithPeople(dir.path() / "VDb.mdb.new", "new key", 30, nullptr);
    const test::ReportingChild writing = test::ForkReportingChild([&database](int reportFd) {
        auto db = Db::open(database.string(), "old key", OpenMode::ReadWrite);
        // A small page cache spills the changed pages into the file before the commit.
        const bool wrote =
            db && db->exec("PRAGMA cache_size = 10; BEGIN; UPDATE PeopleData SET Person = 'overwritten'");
        const char report = wrote ? 'w' : 'x';
        (void)!write(reportFd, &report, 1);
        test::WaitToBeKilled();  // in the middle of the write
    });
    ASSERT_EQ(test::TakeReportAndKill(writing), 'w');
    ASSERT_TRUE(fs::exists(dir.path() / "VDb.mdb-journal"));

    DataStore store;
    store.folder = dir.path();
    store.sLogonPassword = store.sPriorPassword = "new key";
    ASSERT_TRUE(OpenDataStore(store));
    EXPECT_EQ(PeopleIn(store.dbMain), 30);
    store.dbMain.close();
    const std::vector<fs::path> others = OtherFiles(dir.path());
    ASSERT_EQ(others.size(), 1u);
    const fs::path kept = others[0];
    auto old = Db::open(kept.string(), "old key", OpenMode::ReadWrite);
    ASSERT_TRUE(old) << old.error().text;
    EXPECT_EQ(PeopleIn(*old), kPeople);
    auto overwritten = QueryInt(*old, "SELECT count(*) FROM PeopleData WHERE Person = 'overwritten'");
    ASSERT_TRUE(overwritten && *overwritten);
    EXPECT_EQ(**overwritten, 0);
}

}  // namespace
}  // namespace veltrano
