// A start that finds the database missing, empty or damaged never deletes the complete copy
// VDb.mdb.new waiting beside it: the copy takes the database's place when it passes the checks of a
// file that replaces the database (the file it replaces kept), else it stays as it is and the
// message names it, with the folder of the dated backups. Nothing is changed unasked.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "maintenance/BackupTestSupport.h"
#include "store/DataStore.h"
#include "store/OpenDataStore.h"
#include "store/db/Db.h"
#include "support/OldSchemaFiles.h"
#include "support/ScriptedQuestions.h"
#include "support/StoreFixture.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {
namespace waiting_copy {

namespace fs = std::filesystem;

// Writes to `to` a database of this program keyed with `password` whose marker is `marker`, after
// `sql` (if any) ran in it.
void WriteDatabase(const fs::path& to, const std::string& password, const std::string& marker,
                   const char* sql = nullptr) {
    test::StoreFixture fx(password);
    test::SetMarker(fx.db(), marker);
    if (sql) {
        ASSERT_TRUE(fx.db().exec(sql));
    }
    fx.db().close();
    fs::copy_file(fx.databasePath(), to);
}

enum class Live { Missing, Empty, Truncated };
enum class Copy { None, Sound, WithATrigger, UnderAnotherPassword };

struct WaitingCase {
    const char* name;
    const char* logon;  // the password the logon accepted; the database and a sound copy carry it
    Live live;
    Copy copy;
};

void PrintTo(const WaitingCase& c, std::ostream* os) {
    *os << c.name;
}

const WaitingCase kWaitingCases[] = {
    {"MissingWithASoundCopy", "", Live::Missing, Copy::Sound},
    {"MissingWithASoundCopyUnderAPassword", "s3cret key", Live::Missing, Copy::Sound},
    {"MissingWithACopyHoldingATrigger", "s3cret key", Live::Missing, Copy::WithATrigger},
    {"MissingWithACopyUnderAnotherPassword", "s3cret key", Live::Missing, Copy::UnderAnotherPassword},
    {"EmptyWithASoundCopy", "s3cret key", Live::Empty, Copy::Sound},
    {"EmptyWithACopyHoldingATrigger", "", Live::Empty, Copy::WithATrigger},
    {"EmptyAlone", "s3cret key", Live::Empty, Copy::None},
    {"TruncatedWithASoundCopy", "", Live::Truncated, Copy::Sound},
    {"TruncatedWithASoundCopyUnderAPassword", "s3cret key", Live::Truncated, Copy::Sound},
    {"TruncatedWithACopyUnderAnotherPassword", "s3cret key", Live::Truncated, Copy::UnderAnotherPassword},
    {"TruncatedAlone", "", Live::Truncated, Copy::None},
};

class WaitingCopy : public ::testing::TestWithParam<WaitingCase> {
protected:
    fs::path database() const { return folder / "VDb.mdb"; }
    fs::path copy() const { return folder / "VDb.mdb.new"; }
    bool told(const std::string& text) const {
        for (const auto& shown : questions.shown())
            if (shown.text.find(text) != std::string::npos) return true;
        return false;
    }

    test::TempDir dir;
    // A folder name of non-Latin letters reaches the messages whole.
    const fs::path folder = [this] {
        fs::create_directory(dir.path() / "Données ダタ");
        return dir.path() / "Données ダタ";
    }();
    test::ScriptedQuestions questions;
};

TEST_P(WaitingCopy, ASoundCopyTakesThePlaceAndAnyOtherIsNamedAndKept) {
    const WaitingCase& c = GetParam();
    if (c.live == Live::Empty) std::ofstream{database()};
    if (c.live == Live::Truncated) {
        WriteDatabase(database(), c.logon, "database");
        // The pages past the third are lost, as a disk that fails in the middle of a write loses them.
        fs::resize_file(database(), 3 * 4096);
    }
    switch (c.copy) {
        case Copy::None: break;
        case Copy::Sound: WriteDatabase(copy(), c.logon, "copy"); break;
        case Copy::WithATrigger:
            WriteDatabase(copy(), c.logon, "copy",
                          "CREATE TRIGGER Wipe AFTER INSERT ON \"Call\" BEGIN DELETE FROM PeopleData; END");
            break;
        case Copy::UnderAnotherPassword: WriteDatabase(copy(), "another key", "copy"); break;
    }
    const std::string databaseBytes = test::FileBytes(database());
    const std::string copyBytes = test::FileBytes(copy());
    const std::vector<std::string> names = test::FolderNames(folder);

    DataStore store;
    store.folder = folder;
    store.sPriorPassword = store.sLogonPassword = c.logon;
    Status opened = OpenDataStore(store, &questions);

    if (c.copy == Copy::Sound) {
        ASSERT_TRUE(opened) << opened.error().text;
        EXPECT_EQ(test::Marker(store.dbMain), "copy");
        EXPECT_FALSE(fs::exists(copy()));
        EXPECT_TRUE(told(copy().string()));
        if (c.live == Live::Missing) {
            EXPECT_EQ(test::FolderNames(folder), std::vector<std::string>{"VDb.mdb"});
            return;
        }
        // The file the copy replaced is kept, byte for byte, where the user is told.
        const std::vector<std::string> after = test::FolderNames(folder);
        ASSERT_EQ(after.size(), 2u);
        EXPECT_EQ(after[0], "VDb.mdb");
        const fs::path kept = folder / after[1];
        EXPECT_NE(after[1].find("_replaced"), std::string::npos) << after[1];
        EXPECT_TRUE(test::FileBytes(kept) == databaseBytes);
        EXPECT_TRUE(told(kept.string()));
        return;
    }
    ASSERT_FALSE(opened);
    const std::string& text = opened.error().text;
    EXPECT_EQ(text.rfind("OPEN DATA BASE ERROR - ", 0), 0u) << text;
    EXPECT_NE(text.find("'" + database().string() + "'"), std::string::npos) << text;
    EXPECT_NE(text.find("Veltrano_DB_"), std::string::npos) << text;
    EXPECT_NE(text.find("folder '" + folder.string() + "'"), std::string::npos) << text;
    if (c.copy != Copy::None) {
        EXPECT_NE(text.find("'" + copy().string() + "'"), std::string::npos) << text;
    }
    EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;  // never a password
    EXPECT_FALSE(store.dbMain.isOpen());
    EXPECT_EQ(test::FolderNames(folder), names);
    EXPECT_TRUE(test::FileBytes(database()) == databaseBytes);
    EXPECT_TRUE(test::FileBytes(copy()) == copyBytes);
}

INSTANTIATE_TEST_SUITE_P(Open, WaitingCopy, ::testing::ValuesIn(kWaitingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A copy that a first start stopped while it was building the new database is no database yet: the
// start makes the new database as it would without it.
TEST(WaitingCopy, AnEmptyCopyBesideAMissingDatabaseIsANewDatabaseStoppedMidway) {
    test::TempDir dir;
    std::ofstream{dir.path() / "VDb.mdb.new"};
    DataStore store;
    store.folder = dir.path();
    Status opened = OpenDataStore(store);
    ASSERT_TRUE(opened) << opened.error().text;
    EXPECT_EQ(test::FolderNames(dir.path()), std::vector<std::string>{"VDb.mdb"});
}

// A file that opens but is not one this program uses (another program's database, or one from a
// newer version) is refused as it is. The message names the folder of the dated backups and every
// copy beside it the user may go on from, and why a waiting copy that was tried did not take its
// place; nothing is moved.
TEST(WaitingCopy, ARefusedDatabaseNamesTheBackupsAndTheCopiesBesideIt) {
    enum class Refused { AnotherProgramsDatabase, NewerVersion };
    struct Case {
        const char* name;
        const char* prior;    // the password the database is expected to carry
        const char* logon;    // the password the logon accepted; the database carries it
        Refused file;
        const char* copyKey;  // the key of VDb.mdb.new beside it (none when null)
        bool setAside;        // a database a stopped restore set aside (VDb.tmp) lies beside it
        const char* saying;
    };
    static constexpr const char* kNotOurs = "is not a Veltrano database";
    static constexpr const char* kNewer = "comes from a newer version of Veltrano";
    const Case cases[] = {
        {"another program's database alone", "", "", Refused::AnotherProgramsDatabase, nullptr, false, kNotOurs},
        {"another program's database beside a sound copy", "s3cret key", "s3cret key",
         Refused::AnotherProgramsDatabase, "s3cret key", false, kNotOurs},
        {"another program's database beside a copy that was tried", "s3cret old", "s3cret key",
         Refused::AnotherProgramsDatabase, "s3cret other", true, kNotOurs},
        {"a newer version alone", "s3cret key", "s3cret key", Refused::NewerVersion, nullptr, false, kNewer},
        {"a newer version beside a set-aside database", "", "", Refused::NewerVersion, nullptr, true, kNewer},
        {"a newer version beside both", "s3cret key", "s3cret key", Refused::NewerVersion, "s3cret key", true,
         kNewer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        // A folder name of non-Latin letters reaches the message whole.
        const fs::path folder = dir.path() / "Données ダタ";
        fs::create_directory(folder);
        const fs::path database = folder / "VDb.mdb";
        const fs::path copy = folder / "VDb.mdb.new";
        const fs::path setAside = folder / "VDb.tmp";
        if (c.file == Refused::NewerVersion) {
            test::MakeOldVersionFile(folder, 571, c.logon);
        } else {
            auto db = Db::open(database.string(), c.logon, OpenMode::Create);
            ASSERT_TRUE(db && db->exec("CREATE TABLE Notes (a TEXT)"));
        }
        if (c.copyKey) WriteDatabase(copy, c.copyKey, "copy");
        if (c.setAside) WriteDatabase(setAside, c.logon, "set aside");
        const std::vector<std::string> names = test::FolderNames(folder);
        std::vector<std::string> bytes;
        for (const std::string& name : names) bytes.push_back(test::FileBytes(folder / name));

        DataStore store;
        store.folder = folder;
        store.sPriorPassword = c.prior;
        store.sLogonPassword = c.logon;
        Status opened = OpenDataStore(store);

        ASSERT_FALSE(opened);
        const std::string& text = opened.error().text;
        EXPECT_EQ(text.rfind("OPEN DATA BASE ERROR - The file '" + database.string() + "' " + c.saying, 0), 0u)
            << text;
        EXPECT_NE(text.find("Veltrano_DB_"), std::string::npos) << text;
        EXPECT_NE(text.find("folder '" + folder.string() + "'"), std::string::npos) << text;
        EXPECT_EQ(text.find("'" + copy.string() + "'") != std::string::npos, c.copyKey != nullptr) << text;
        EXPECT_EQ(text.find("'" + setAside.string() + "'") != std::string::npos, c.setAside) << text;
        if (c.copyKey && std::string(c.copyKey) != c.logon) {
            EXPECT_NE(text.find("does not open with the logon password"), std::string::npos) << text;
        }
        EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;  // never a password
        EXPECT_FALSE(store.dbMain.isOpen());
        ASSERT_EQ(test::FolderNames(folder), names);
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_TRUE(test::FileBytes(folder / names[i]) == bytes[i]) << names[i];
        }
    }
}

}  // namespace waiting_copy
}  // namespace
}  // namespace veltrano
