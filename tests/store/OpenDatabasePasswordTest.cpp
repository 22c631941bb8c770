/*
 * Checks how opening the database file settles its password. Each case builds an old-version file
 * carrying one key, sets the store's prior and logon passwords, and opens it. It then checks the
 * password history rows in GeneralData location 4, the key the file ends with, and whether the
 * file is still plain SQLite. Other tests stop a password change partway with a file size limit in
 * a forked child, read the keyed file with the sqlcipher shell, and probe backup files with the
 * logon password and then the history.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "store/DataStore.h"
#include "store/OpenDatabase.h"
#include "store/db/DatabaseFile.h"
#include "store/db/Schema.h"
#include "support/Installed.h"
#include "support/OldSchemaFiles.h"
#include "support/ScriptedQuestions.h"
#include "support/StoreFixture.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {

// An unencrypted SQLite file begins with the text "SQLite format 3" while a keyed file's first
// bytes are encrypted, so this tells whether the file ended up with no key.
bool IsPlainSqlite(const std::filesystem::path& file) {
    return test::FileBytes(file).rfind("SQLite format 3", 0) == 0;
}

// "item='password'" of every password history row, in item order.
std::string History(Db& db) {
    // Rows are joined with one space between them, and an empty history gives "". quote() shows an
    // empty password as '' and doubles an inner quote, so it's appears as 'it''s'.
    std::string out;
    auto st = db.prepare(
        "SELECT ItemID || '=' || quote(StringData) || ':' || Comment FROM GeneralData "
        "WHERE LocationID = 4 ORDER BY ItemID");
    while (*st.step() == Step::Row) out += (out.empty() ? "" : " ") + st.text(0);
    return out;
}

// One open scenario: the file's starting key and schema version, the store's prior and logon
// passwords, and what must hold after the open.
struct PasswordCase {
    const char* name;
    const char* fileKey;  // the password the file carries before the open
    int version;
    const char* prior;
    const char* logon;
    const char* history;  // after the open
    const char* keyAfter;
    const char* priorAfter;
    bool notice;  // the user is told the file had no password
};

void PrintTo(const PasswordCase& c, std::ostream* os) {
    *os << c.name;
}

// Worked example, ChangedAtLogon: the file carries "a" and prior and logon are "a" and "b". The
// file must end keyed "b", with "a" as history item 2 after the empty item 1, and the prior
// becomes "b". In PriorWrongLogonRight the logon "b" opens the file while the prior stays "a".
const PasswordCase kPasswordCases[] = {
    {"PriorRight", "a", 570, "a", "a", "1='':Old Password", "a", "a", false},
    {"PriorWrongLogonRight", "b", 570, "a", "b", "1='':Old Password", "b", "a", false},
    {"ChangedAtLogon", "a", 570, "a", "b", "1='':Old Password 2='a':Old Password", "b", "b", false},
    {"UpgradedThenChangedAtLogon", "a", 400, "a", "b", "1='':Old Password 2='a':Old Password", "b", "b", false},
    {"Below300WithoutHistory", "", 250, "", "b", "1='':Old Password", "b", "b", false},
    {"Below300ChangedAtLogon", "", 250, "a", "b", "1='':Old Password", "b", "b", false},
    {"PasswordEmptied", "a", 570, "a", "", "", "", "", false},
    {"PlainFileExpectedToHaveOne", "", 570, "x", "y", "1='':Old Password", "y", "y", true},
    {"PlainStaysPlain", "", 570, "", "", "", "", "", false},
    // Quotes in a password reach the engine as they are, through the export and through the rekey.
    {"QuotedPasswordGiven", "", 570, "", "x'); --", "1='':Old Password", "x'); --", "x'); --", false},
    {"QuotedPasswordChanged", "it's", 570, "it's", "\"q\"'", "1='':Old Password 2='it''s':Old Password", "\"q\"'",
     "\"q\"'", false},
};

class PasswordTest : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(PasswordTest, TheFileEndsWithTheLogonPasswordAndItsHistory) {
    const PasswordCase& c = GetParam();
    test::TempDir dir;
    test::MakeOldVersionFile(dir.path(), c.version, c.fileKey);
    DataStore store;
    store.folder = dir.path();
    store.sPriorPassword = c.prior;
    store.sLogonPassword = c.logon;
    test::ScriptedQuestions questions;

    // questions records what the open shows the user; the only case expected to show anything is
    // PlainFileExpectedToHaveOne, whose plain file was expected to carry a password.
    Status s = OpenDatabaseFile(store, &questions);
    ASSERT_TRUE(s) << s.error().text;
    EXPECT_EQ(History(store.dbMain), c.history);
    EXPECT_EQ(store.sOpenPassword, c.keyAfter);
    EXPECT_EQ(store.sPriorPassword, c.priorAfter);
    // Every case, the version 400 and 250 files included, ends at schema version 570.
    EXPECT_EQ(*ReadSchemaVersion(store.dbMain), 570);
    ASSERT_EQ(questions.shown().size(), c.notice ? 1u : 0u);
    if (c.notice) {
        EXPECT_EQ(questions.shown()[0].text.find(c.logon), std::string::npos);  // never the password
    }

    // After closing, the file must open with the expected key and be plain exactly when that key
    // is empty. No building file may be left beside it.
    CloseDataStore(store);
    const std::filesystem::path file = DatabasePath(store);
    EXPECT_TRUE(Db::open(file.string(), c.keyAfter, OpenMode::ReadWrite));
    EXPECT_EQ(IsPlainSqlite(file), std::string(c.keyAfter).empty());
    EXPECT_FALSE(std::filesystem::exists(BuildingPath(file)));
}

INSTANTIATE_TEST_SUITE_P(Logon, PasswordTest, ::testing::ValuesIn(kPasswordCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The file carries "c" and neither password matches, so the open fails with the not-valid-password
// error, holds no connection and leaves the bytes unchanged.
TEST(Password, BothPasswordsWrongIsTheOpenErrorAndTouchesNothing) {
    test::TempDir dir;
    test::MakeOldVersionFile(dir.path(), 570, "c");
    DataStore store;
    store.folder = dir.path();
    store.sPriorPassword = "a";
    store.sLogonPassword = "b";
    const std::string before = test::FileBytes(DatabasePath(store));
    Status s = OpenDatabaseFile(store);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().number, DbError::kNotValidPassword);
    EXPECT_EQ(s.error().text.rfind("OPEN DATA BASE ERROR - ", 0), 0u) << s.error().text;
    EXPECT_NE(s.error().text.find("may be damaged, or carry another password"), std::string::npos) << s.error().text;
    EXPECT_FALSE(store.dbMain.isOpen());
    EXPECT_EQ(test::FileBytes(DatabasePath(store)), before);
}

TEST(Password, AFailedChangeIsReportedAndWritesNoHistory) {
    test::TempDir dir;
    test::MakeOldVersionFile(dir.path(), 570);
    DataStore store;
    store.folder = dir.path();
    store.sLogonPassword = "b";
    // The new file cannot be built where it must be.
    const std::filesystem::path blocker = BuildingPath(DatabasePath(store));
    std::filesystem::create_directories(blocker / "in the way");
    const std::string before = test::FileBytes(DatabasePath(store));

    // The change from no password to "b" fails on the blocked building path. It is reported with
    // the "Open database error " prefix rather than the open-error one, and the file stays plain
    // with no history row.
    Status s = OpenDatabaseFile(store);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().text.rfind("Open database error ", 0), 0u) << s.error().text;
    EXPECT_EQ(test::FileBytes(DatabasePath(store)), before);
    auto db = Db::open(DatabasePath(store).string(), "", OpenMode::ReadWrite);
    ASSERT_TRUE(db);
    EXPECT_EQ(History(*db), "");
}

// A change from one password to another that cannot finish (the file size limit stops the copy
// under the new password) keeps the old password and its history as they were, and no copy.
TEST(Password, AFailedRekeyIsReportedAndWritesNoHistory) {
    test::TempDir dir;
    test::MakeOldVersionFile(dir.path(), 570, "a");
    DataStore store;
    store.folder = dir.path();
    // The history is read before the change so the child and the parent can both compare against
    // it.
    std::string history;
    {
        auto db = Db::open(DatabasePath(store).string(), "a", OpenMode::ReadWrite);
        ASSERT_TRUE(db);
        history = History(*db);
    }
    // Half the file's size becomes the largest file the child may write, too small for a whole
    // copy under the new key.
    const auto size = static_cast<rlim_t>(std::filesystem::file_size(DatabasePath(store)) / 2);
    // The child holds the file alone, as the program does.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        store.sPriorPassword = store.sLogonPassword = "a";
        if (!OpenDatabaseFile(store)) _exit(2);
        // The database is only read; its copy cannot be written whole.
        const rlimit limit{size, size};
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process, so ChangeDatabasePassword gets to report it.
        std::signal(SIGXFSZ, SIG_IGN);
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
        store.sLogonPassword = "b";
        Status s = ChangeDatabasePassword(store, "a");
        const bool reported = !s && s.error().text.rfind("Open database error ", 0) == 0;
        // Exit 0 only when the failure was reported, the store still uses "a" and the history is
        // as before; exits 2 and 3 mark a failed open or limit.
        _exit(reported && store.sOpenPassword == "a" && History(store.dbMain) == history ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    // The parent reopens with the old key; the unchanged history, the three people rows and no
    // building file show the failed change left nothing behind.
    auto db = Db::open(DatabasePath(store).string(), "a", OpenMode::ReadWrite);
    ASSERT_TRUE(db) << db.error().text;
    EXPECT_EQ(History(*db), history);
    EXPECT_EQ(*QueryInt(*db, "SELECT count(*) FROM PeopleData").value(), 3);
    EXPECT_FALSE(std::filesystem::exists(BuildingPath(DatabasePath(store))));
}

// A change between no password and one that is killed while it writes the new file (by the file
// size limit's signal, with no chance to clean up) leaves the old file whole in its place.
TEST(Password, AnExportKilledMidwayLeavesTheOldFileInPlace) {
    // Both directions are tried: a plain file gaining the key "b", and a file keyed "a" losing its
    // key.
    for (const char* from : {"", "a"}) {
        SCOPED_TRACE(std::string("from '") + from + "'");
        test::TempDir dir;
        test::MakeOldVersionFile(dir.path(), 570, from);
        DataStore store;
        store.folder = dir.path();
        const std::string before = test::FileBytes(DatabasePath(store));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            store.sPriorPassword = store.sLogonPassword = from;
            if (!OpenDatabaseFile(store)) _exit(2);
            // No core file is written, and SIGXFSZ keeps its default action, so crossing the limit
            // ends the child at once with no cleanup.
            const rlimit noCore{0, 0};
            const auto half = static_cast<rlim_t>(before.size() / 2);
            const rlimit limit{half, half};
            setrlimit(RLIMIT_CORE, &noCore);
            std::signal(SIGXFSZ, SIG_DFL);
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
            store.sLogonPassword = std::string(from).empty() ? "b" : "";
            (void)ChangeDatabasePassword(store, from);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
        // The file must match its earlier bytes, then open with the old password and still hold
        // its three people.
        EXPECT_EQ(test::FileBytes(DatabasePath(store)), before);

        store.sPriorPassword = store.sLogonPassword = from;
        ASSERT_TRUE(OpenDatabaseFile(store));
        EXPECT_EQ(*QueryInt(store.dbMain, "SELECT count(*) FROM PeopleData").value(), 3);
    }
}

// The sqlcipher shell reads a file this program keyed, whether it was exported or rekeyed.
TEST(Password, TheSqlcipherShellOpensTheFileWithItsPassword) {
    const std::filesystem::path shell = "/usr/bin/sqlcipher";
    // The shell must be installed at this path for the test to run.
    test::Require(test::MissingFile(shell, test::kSqlcipherPackage));
    // From "" the open gives a plain file its first key; from "first" it changes an existing one.
    // The two paths write the keyed file differently.
    for (const char* prior : {"", "first"}) {
        SCOPED_TRACE(std::string("from '") + prior + "'");
        test::TempDir dir;
        test::MakeOldVersionFile(dir.path(), 570, prior);
        DataStore store;
        store.folder = dir.path();
        store.sPriorPassword = prior;
        store.sLogonPassword = "s3cret";
        ASSERT_TRUE(OpenDatabaseFile(store));
        CloseDataStore(store);
        EXPECT_FALSE(IsPlainSqlite(DatabasePath(store)));

        const std::string script = dir.file("read.sql");
        // The script gives the key, then reads the number of tables and the name of holiday 9.
        std::ofstream(script) << "PRAGMA key = 's3cret';\n"
                                 "SELECT count(*) FROM sqlite_master WHERE type = 'table';\n"
                                 "SELECT HolidayName FROM Holidays WHERE HolidayID = 9;\n";
        const std::string command =
            shell.string() + " -batch '" + DatabasePath(store).string() + "' < '" + script + "'";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
        EXPECT_EQ(pclose(pipe), 0);
        EXPECT_EQ(output, "ok\n21\nCHRISTMAS DAY\n");
    }
}

TEST(Password, BackupsAreProbedWithTheLogonPasswordThenTheHistory) {
    // The fixture's database carries "cur", and two history passwords, "old1" and "old2", are
    // added.
    test::StoreFixture fx("cur");
    ASSERT_TRUE(AddPasswordHistoryRow(fx.db(), "main", "old1"));
    ASSERT_TRUE(AddPasswordHistoryRow(fx.db(), "main", "old2"));
    test::TempDir backups;
    struct Case {
        const char* name;
        const char* key;  // nullptr: no backup file
        int result;
        const char* priorAfter;
    };
    // Each backup is tried with the logon password, then the history. A match through the history,
    // or an unkeyed backup, moves sPriorPassword to that key; a failure leaves it at "cur". A
    // missing file gives the file-not-found error.
    const Case cases[] = {
        {"logon", "cur", 0, "cur"},
        {"history", "old2", 0, "old2"},
        {"plain", "", 0, ""},
        {"unknown", "zzz", DbError::kNotValidPassword, "cur"},
        {"missing", nullptr, DbError::kFileNotFound, "cur"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = backups.file(std::string(c.name) + ".MDB");
        if (c.key) {
            auto backup = Db::open(path, c.key, OpenMode::Create);
            ASSERT_TRUE(backup);
            ASSERT_TRUE(backup->exec("CREATE TABLE t (a)"));
        }
        const std::string before = test::FileBytes(path);
        fx.store().sPriorPassword = "cur";
        EXPECT_EQ(OpenBackupWithPasswords(fx.store(), path), c.result);
        EXPECT_EQ(fx.store().sPriorPassword, c.priorAfter);
        // The probe only reads the backup: its bytes stay the same, and opening it again
        // afterwards shows no lock remains.
        EXPECT_EQ(test::FileBytes(path), before);
        if (c.key) {
            EXPECT_TRUE(Db::open(path, c.key, OpenMode::ReadWrite));  // no lock is left on it
        }
    }
    // Probing backups leaves the store's own database open.
    EXPECT_TRUE(fx.db().isOpen());
}

}  // namespace
}  // namespace veltrano
