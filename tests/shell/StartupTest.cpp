#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "platform/DataFolder.h"
#include "shell/PasswordChange.h"
#include "shell/PasswordStore.h"
#include "shell/ShellFixture.h"
#include "shell/Startup.h"
#include "shell/StoppedWrite.h"
#include "store/OpenDataStore.h"
#include "store/OpenDatabase.h"
#include "store/maintenance/Backup.h"
#include "store/maintenance/Restore.h"
#include "support/KilledChild.h"
#include "support/LeastVerifierCost.h"
#include "support/StoppedWholeWrite.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

class Startup : public test::ShellFixture {
protected:
    fs::path database() const { return store.folder / "VDb.mdb"; }
    void type(int box, const QString& text) {
        auto* edit = in<QLineEdit>("frmLogin", QString("txtPassword(%1)").arg(box).toUtf8().constData());
        ASSERT_TRUE(edit);
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // Opens the file with `password` and closes it again; the error number, 0 when it opened.
    int tryPassword(const std::string& password) const {
        auto db = Db::open(database().string(), password, OpenMode::ReadWrite, false);
        return db ? 0 : db.error().number;
    }
    // Yesterday's run: the file exists and carries `password`, and the logon knows it.
    void earlierRun(const std::string& password) {
        DataStore earlier;
        earlier.folder = store.folder;
        earlier.sLogonPassword = earlier.sPriorPassword = password;
        ASSERT_TRUE(OpenDatabaseFile(earlier));
        CloseDataStore(earlier);
        ASSERT_TRUE(StorePasswordVerifier(settings, password, ctx.verifierCost));
    }
    // At the logon: the current password, "New Password", and the new one twice.
    void changeAtLogon(const std::string& from, const std::string& to) {
        whenModal("frmLogin", [this, from, to] {
            type(0, QString::fromStdString(from));
            click("frmLogin", "cmdNewPwd");
            type(1, QString::fromStdString(to));
            type(2, QString::fromStdString(to));
            click("frmLogin", "cmdOK");
        });
    }
    void logOn(const char* password) {
        whenModal("frmLogin", [this, password] {
            type(0, password);
            click("frmLogin", "cmdOK");
        });
    }
    bool told(const std::string& text) const {
        for (const auto& shown : questions.shown())
            if (shown.text.find(text) != std::string::npos) return true;
        return false;
    }
    bool verifierIs(const std::string& password) const {
        return PasswordMatches(settings.get("Passwords", "Logon Password"), password);
    }
};

TEST_F(Startup, RunsOnSqlCipher) {
    EXPECT_TRUE(CheckSqlCipher());
}

TEST_F(Startup, CancelEndsWithoutCreatingAnything) {
    store.folder = dir.path() / "share" / "Veltrano";
    whenModal("frmLogin", [this] { click("frmLogin", "cmdCancel"); });
    EXPECT_FALSE(Main(ctx));
    EXPECT_FALSE(fs::exists(dir.path() / "share"));
    EXPECT_EQ(settings.get("Passwords", "Logon Password", "unset"), "unset");
    EXPECT_FALSE(store.dbMain.isOpen());
    EXPECT_EQ(host.widget("frmVT00_Menu"), nullptr);
    EXPECT_EQ(closes, 0);
}

TEST_F(Startup, EmptyPasswordOpensANewDatabaseAndShowsTheMenu) {
    whenModal("frmLogin", [this] { click("frmLogin", "cmdOK"); });
    ASSERT_TRUE(Main(ctx));
    EXPECT_TRUE(store.dbMain.isOpen());
    EXPECT_TRUE(std::filesystem::exists(database()));
    QWidget* menu = host.widget("frmVT00_Menu");
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(host.widget("frmLogin"), nullptr);   // unloaded before the database was opened
    EXPECT_EQ(host.widget("frmSplash"), nullptr);  // unloaded once the menu is shown
    EXPECT_TRUE(questions.shown().empty());
    EXPECT_EQ(app.tables.sDayNames[0], "Sunday");  // the name tables were filled on the way
}

// The menu is sized to the screen's available area, which start-up reads: the whole window, its
// frame included, stays inside that area, so its bottom row (Exit) is on the screen; and its client
// area becomes the screen that later windows are fitted to.
TEST_F(Startup, TheWholeMenuFrameIncludedFitsTheScreen) {
    whenModal("frmLogin", [this] { click("frmLogin", "cmdOK"); });
    ASSERT_TRUE(Main(ctx));
    QWidget* menu = host.widget("frmVT00_Menu");
    ASSERT_TRUE(menu);
    const QRect available = menu->screen()->availableGeometry();
    const QRect design(available.topLeft(),
                       QSize(std::min(available.width(), 1024), std::min(available.height(), 768)));
    // The window system gives the frame once the menu is shown; the menu follows it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->frameGeometry().size() == design.size(); }))
        << menu->frameGeometry().width() << "x" << menu->frameGeometry().height();
    EXPECT_GT(menu->frameGeometry().height(), menu->height());  // this window system draws a frame
    EXPECT_TRUE(design.contains(menu->frameGeometry()));
    auto* exit = in("frmVT00_Menu", "cmdExit");
    ASSERT_TRUE(exit);
    EXPECT_TRUE(available.contains(QRect(exit->mapToGlobal(QPoint(0, 0)), exit->size())));
    EXPECT_TRUE(QTest::qWaitFor([&] { return app.nScreenHeight == menu->height() * 15; }));
    EXPECT_EQ(app.nScreenWidth, menu->width() * 15);
}

TEST_F(Startup, FailedOpenShowsItsErrorAndLeavesTheFileAlone) {
    { std::ofstream(database()) << "not a database at all, and long enough to look like a header of one"; }
    const auto before = std::filesystem::file_size(database());
    whenModal("frmLogin", [this] { click("frmLogin", "cmdOK"); });
    EXPECT_FALSE(Main(ctx));
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].text.rfind("OPEN DATA BASE ERROR - ", 0), 0u) << questions.shown()[0].text;
    EXPECT_EQ(questions.shown()[0].title, "Veltrano");
    EXPECT_EQ(std::filesystem::file_size(database()), before);
    EXPECT_EQ(host.widget("frmVT00_Menu"), nullptr);
}

struct PasswordChange {
    const char* from;  // the password the file and the logon start with ("" = none)
    const char* to;
};

void PrintTo(const PasswordChange& c, std::ostream* os) {
    *os << '"' << c.from << "\" to \"" << c.to << '"';
}

class ChangedPassword : public Startup, public ::testing::WithParamInterface<PasswordChange> {};

TEST_P(ChangedPassword, KeysTheDatabaseWithTheNewPasswordOnly) {
    const std::string from = GetParam().from;
    const std::string to = GetParam().to;
    earlierRun(from);
    changeAtLogon(from, to);
    ASSERT_TRUE(Main(ctx)) << (questions.shown().empty() ? "" : questions.shown()[0].text);
    EXPECT_EQ(store.sPriorPassword, to);
    for (const auto& shown : questions.shown()) {
        if (!from.empty()) {
            EXPECT_EQ(shown.text.find(from), std::string::npos) << shown.text;
        }
        if (!to.empty()) {
            EXPECT_EQ(shown.text.find(to), std::string::npos) << shown.text;
        }
    }
    CloseDataStore(store);

    EXPECT_EQ(tryPassword(to), 0);
    EXPECT_EQ(tryPassword(from), DbError::kNotValidPassword);
    if (!to.empty()) {
        EXPECT_EQ(tryPassword("another"), DbError::kNotValidPassword);
    }
    EXPECT_TRUE(PasswordMatches(settings.get("Passwords", "Logon Password"), to));
}

INSTANTIATE_TEST_SUITE_P(Startup, ChangedPassword,
                         ::testing::Values(PasswordChange{"", "first key"}, PasswordChange{"old key", "new key"},
                                           PasswordChange{"old key", ""}));

// A change that the file cannot take must not lock the user out: the logon keeps the old
// password, the file keeps it too, and the user is told.
TEST_F(Startup, ChangeWhileAnotherOpenHoldsTheFileKeepsTheOldPassword) {
    earlierRun("old key");
    {
        auto holder = Db::open(database().string(), "old key", OpenMode::ReadWrite);  // a second instance
        ASSERT_TRUE(holder);
        changeAtLogon("old key", "new key");
        EXPECT_FALSE(Main(ctx));
    }
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].text.rfind("OPEN DATA BASE ERROR - ", 0), 0u) << questions.shown()[0].text;
    EXPECT_TRUE(told(kPasswordNotChanged));
    EXPECT_TRUE(verifierIs("old key"));
    EXPECT_FALSE(verifierIs("new key"));
    EXPECT_EQ(tryPassword("old key"), 0);
    EXPECT_EQ(tryPassword("new key"), DbError::kNotValidPassword);

    // The next start with the old password reaches the data.
    host.unloadForm("frmSplash");
    logOn("old key");
    ASSERT_TRUE(Main(ctx));
    EXPECT_TRUE(store.dbMain.isOpen());
}

struct RefusedChange {
    const char* from;
    const char* to;
    int writesTaken;  // by the settings store before it refuses: 0 refuses the check before the file is touched
};

void PrintTo(const RefusedChange& c, std::ostream* os) {
    *os << '"' << c.from << "\" to \"" << c.to << "\" after " << c.writesTaken << " writes";
}

class SettingsRefuse : public Startup, public ::testing::WithParamInterface<RefusedChange> {};

TEST_P(SettingsRefuse, ChangeKeepsTheOldPasswordOnFileAndLogon) {
    const std::string from = GetParam().from;
    const std::string to = GetParam().to;
    earlierRun(from);
    settings.refuseAfter(GetParam().writesTaken);
    changeAtLogon(from, to);
    ASSERT_TRUE(Main(ctx));  // the program goes on with the old password
    EXPECT_TRUE(told(kPasswordNotChanged));
    EXPECT_TRUE(told("could not be saved"));
    EXPECT_EQ(store.sLogonPassword, from);
    EXPECT_EQ(store.sPriorPassword, from);
    EXPECT_TRUE(store.dbMain.isOpen());
    CloseDataStore(store);

    EXPECT_TRUE(verifierIs(from));
    EXPECT_EQ(tryPassword(from), 0);
    EXPECT_NE(tryPassword(to), 0);
}

INSTANTIATE_TEST_SUITE_P(Startup, SettingsRefuse,
                         ::testing::Values(RefusedChange{"old key", "new key", 0},
                                           RefusedChange{"old key", "new key", 1},  // after the rekey
                                           RefusedChange{"", "first key", 1},       // after the export
                                           RefusedChange{"old key", "", 1}));

// A verifier stored at another cost than the program's (by an older build, or with a settings
// file carried over from a test machine) is made again at the program's cost once the logon has
// opened the database; a failed write keeps the old one and the run goes on.
struct StoredVerifier {
    const char* name;
    VerifierCost madeAt;
    const char* typed;  // at the logon; not the stored password is refused, and the test cancels
    int writesTaken;    // by the settings store before it refuses; -1 takes every write
    bool renewed;
};

void PrintTo(const StoredVerifier& c, std::ostream* os) {
    *os << c.name;
}

class VerifierAtLogon : public Startup, public ::testing::WithParamInterface<StoredVerifier> {};

TEST_P(VerifierAtLogon, IsRenewedAtTheProgramsCostOnlyAfterTheRightPassword) {
    const StoredVerifier& c = GetParam();
    ctx.verifierCost = c.madeAt;
    earlierRun("harbour key");
    ctx.verifierCost = kProgramVerifierCost;
    const std::string before = settings.get("Passwords", "Logon Password");
    settings.refuseAfter(c.writesTaken);
    const bool right = std::string(c.typed) == "harbour key";
    if (right) {
        logOn(c.typed);
    } else {
        whenModal("frmLogin", [this, &c] {
            type(0, c.typed);
            click("frmLogin", "cmdOK");
            click("frmLogin", "cmdCancel");
        });
    }
    EXPECT_EQ(Main(ctx), right);
    EXPECT_TRUE(questions.shown().empty()) << questions.shown()[0].text;  // the renewal is never told

    const std::string after = settings.get("Passwords", "Logon Password");
    if (c.renewed) {
        EXPECT_NE(after, before);
        EXPECT_FALSE(VerifierNeedsRenewal(after, kProgramVerifierCost));
    } else {
        EXPECT_EQ(after, before);
    }
    EXPECT_TRUE(PasswordMatches(after, "harbour key"));
    if (right) {
        EXPECT_TRUE(store.dbMain.isOpen());
        CloseDataStore(store);
    }
    EXPECT_EQ(tryPassword("harbour key"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Startup, VerifierAtLogon,
    ::testing::Values(StoredVerifier{"AtTheLeastCost", test::kLeastVerifierCost, "harbour key", -1, true},
                      StoredVerifier{"AtTheProgramsCost", kProgramVerifierCost, "harbour key", -1, false},
                      StoredVerifier{"AfterAWrongPassword", test::kLeastVerifierCost, "Harbour key", -1, false},
                      StoredVerifier{"WhenTheStoreRefuses", test::kLeastVerifierCost, "harbour key", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

fs::perms Mode(const fs::path& p) {
    return fs::status(p).permissions() & fs::perms::mask;
}

// The roster is nobody else's business: whatever the user's file-mode mask, the data folder is
// the user's alone after a first start, and so is every file written in it, the file built to
// replace the database by a password change included; an older, open folder is tightened.
TEST_F(Startup, DataFolderAndDatabaseAreTheUsersAloneAfterAStart) {
    constexpr fs::perms kOthersRead =
        fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    ::umask(022);
    const fs::path share = dir.path() / "share";
    fs::create_directory(share);
    fs::permissions(share, fs::perms::owner_all | kOthersRead);
    store.folder = share / "new" / "Veltrano";
    changeAtLogon("", "first key");
    ASSERT_TRUE(Main(ctx));
    CloseDataStore(store);
    EXPECT_TRUE(questions.shown().empty());
    EXPECT_EQ(Mode(store.folder), fs::perms::owner_all);
    EXPECT_EQ(Mode(store.folder.parent_path()), fs::perms::owner_all);
    EXPECT_EQ(Mode(database()), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(fs::path(database()) += ".new"));
    EXPECT_EQ(tryPassword("first key"), 0);

    // A folder that an older version left open to others.
    ::umask(022);
    fs::permissions(store.folder, kOthersRead, fs::perm_options::add);
    fs::permissions(database(), fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
    host.unloadForm("frmVT00_Menu");
    logOn("first key");
    ASSERT_TRUE(Main(ctx));
    EXPECT_EQ(Mode(store.folder), fs::perms::owner_all);
    EXPECT_EQ(Mode(database()), fs::perms::owner_read | fs::perms::owner_write);
}

// A start clears the part files that stopped writes left beside the exports and the printed
// reports, and nothing else; the exports keep the mode they were written with while the rest of
// the folder is taken back to the user alone.
TEST_F(Startup, AStartClearsThePartFilesOfStoppedWritesAndLeavesExportsTheirMode) {
    const fs::path reports = ReportsFolder(store.folder);
    fs::create_directories(reports);
    const std::string exportPart =
        test::PartFileOfAStoppedWrite(store.folder / "2009_9_People.csv", WrittenFileMode::UserMask);
    const std::string reportPart =
        test::PartFileOfAStoppedWrite(reports / "Calendar September 2009.pdf", WrittenFileMode::Private);
    const std::map<fs::path, fs::perms> kept = {
        {store.folder / "2009_10_People.csv", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read},
        {store.folder / "Test Group_Schedules_CallTypes.html",
         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read},
        {store.folder / ".notes.txt", fs::perms::owner_read | fs::perms::owner_write},
        {reports / ".Report.csv.keep", fs::perms::owner_read | fs::perms::owner_write},
    };
    for (const auto& [file, mode] : kept) {
        std::ofstream(file, std::ios::binary) << file.filename().string();
        fs::permissions(file, mode);
    }

    whenModal("frmLogin", [this] { click("frmLogin", "cmdOK"); });
    ASSERT_TRUE(Main(ctx));
    EXPECT_FALSE(fs::exists(store.folder / exportPart));
    EXPECT_FALSE(fs::exists(reports / reportPart));
    for (const auto& [file, mode] : kept) {
        EXPECT_EQ(test::FileBytes(file), file.filename().string());
        EXPECT_EQ(Mode(file), mode) << file;
    }
    EXPECT_EQ(Mode(database()), fs::perms::owner_read | fs::perms::owner_write);
}

// ---- A change of password, or a restore under an older password, stopped before each step ----
// While the first copy is stopped, a second copy started on the same folder is told the database is
// in use and touches nothing there; once the first is killed, the next start opens the data with
// one password, the old or the new one, and nothing of the write is lost.

// Every file of the folder by name, with its bytes.
std::map<std::string, std::string> FolderImage(const fs::path& folder) {
    std::map<std::string, std::string> image;
    for (const auto& e : fs::directory_iterator(folder))
        image[e.path().filename().string()] = test::FileBytes(e.path());
    return image;
}

// The same files under the same names, byte for byte; a file that differs is named, not dumped.
void ExpectSameFolder(const std::map<std::string, std::string>& now, const std::map<std::string, std::string>& was) {
    std::set<std::string> namesNow, namesWas;
    for (const auto& [name, bytes] : now) namesNow.insert(name);
    for (const auto& [name, bytes] : was) namesWas.insert(name);
    EXPECT_EQ(namesNow, namesWas);
    for (const auto& [name, bytes] : was) {
        const auto it = now.find(name);
        EXPECT_TRUE(it == now.end() || it->second == bytes) << name << " was changed";
    }
}

class StoppedPasswordWrite : public Startup, public ::testing::WithParamInterface<test::PasswordWrite> {
protected:
    fs::path settingsFile() const { return snapshot.path() / "settings"; }
    fs::path backupFile() const { return store.folder / BackupFileName({{2024, 3, 1}, 14, 5, 9}); }

    // The data folder and the verifier before the write: the database marked "data" (for a
    // restore: a backup marked "backup" under the older password, the database then marked
    // "current" under the logon password).
    void SetUp() override {
        test::SetKeyDerivationRounds(test::kFewKeyRounds);
        ctx.verifierCost = test::kLeastVerifierCost;  // as the stopped child makes its verifier
        const test::PasswordWrite& c = GetParam();
        earlierRun(c.before);
        DataStore s;
        s.folder = store.folder;
        s.sLogonPassword = s.sPriorPassword = c.before;
        ASSERT_TRUE(OpenDataStore(s));
        test::MarkPeople(s.dbMain, c.restore ? "backup" : "data");
        if (c.restore) {
            ASSERT_TRUE(TakeBackup(s.dbMain, backupFile()));
            ASSERT_TRUE(ChangeLogonPassword(s, settings, c.after, ctx.verifierCost));
            test::MarkPeople(s.dbMain, "current");
        }
        CloseDataStore(s);
        startVerifier = settings.get("Passwords", "Logon Password");
        test::ReplaceFolder(store.folder, pristine.path());
    }

    void TearDown() override { test::SetKeyDerivationRounds(test::kEngineKeyRounds); }

    // A second copy of the program started on the folder while the first is stopped in its write:
    // its logon accepts the password the folder was started with, and then it is told the database
    // is in use, leaves every file of the folder as it was, byte for byte, and ends.
    void secondCopyIsRefused() {
        const test::PasswordWrite& c = GetParam();
        const std::string typed = c.restore ? c.after : c.before;
        const std::map<std::string, std::string> image = FolderImage(store.folder);
        questions.clear();
        for (const char* form : {"frmVT00_Menu", "frmSplash", "frmLogin"}) host.unloadForm(form);
        (void)settings.set("Passwords", "Logon Password", startVerifier);
        bool refusedAtLogon = false;
        whenModal("frmLogin", [this, typed, &refusedAtLogon] {
            type(0, QString::fromStdString(typed));
            click("frmLogin", "cmdOK");
            refusedAtLogon = in<QLabel>("frmLogin", "lblStatus")->text() == "Password invalid, re-enter";
            if (refusedAtLogon) click("frmLogin", "cmdCancel");
        });
        const bool started = Main(ctx);
        EXPECT_FALSE(refusedAtLogon);
        EXPECT_FALSE(started);
        if (started) CloseDataStore(store);
        const std::string inUse =
            "OPEN DATA BASE ERROR - Could not use '" + database().string() + "'; file already in use.";
        EXPECT_TRUE(!questions.shown().empty() && questions.shown().back().text == inUse)
            << (questions.shown().empty() ? "no message" : questions.shown().back().text);
        ExpectSameFolder(FolderImage(store.folder), image);
    }

    // The start-up of the program on the folder as the stop left it, the user typing `typed`;
    // `known` says whether the stored verifier is that of `typed`. Returns the data it opened (""
    // when the logon refused the password).
    std::string startWith(const std::string& typed, const std::string& verifier, bool known) {
        CloseDataStore(store);
        for (const char* form : {"frmVT00_Menu", "frmSplash", "frmLogin"}) host.unloadForm(form);
        (void)settings.set("Passwords", "Logon Password", verifier);
        if (!known) {
            bool refused = false;
            whenModal("frmLogin", [this, typed, &refused] {
                type(0, QString::fromStdString(typed));
                click("frmLogin", "cmdOK");
                refused = in<QLabel>("frmLogin", "lblStatus")->text() == "Password invalid, re-enter";
                click("frmLogin", "cmdCancel");
            });
            EXPECT_FALSE(Main(ctx));
            EXPECT_TRUE(refused);
            return "";
        }
        logOn(typed.c_str());
        const bool started = Main(ctx);
        EXPECT_TRUE(started) << (questions.shown().empty() ? "" : questions.shown().back().text);
        if (!started || !store.dbMain.isOpen()) return "<not opened>";
        const std::string data = test::PeopleMark(store.dbMain);
        CloseDataStore(store);
        // The file carries the password that opened it, and nothing of the write is left.
        EXPECT_EQ(tryPassword(typed), 0);
        for (const auto& e : fs::directory_iterator(store.folder)) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(name == "VDb.mdb" || name == "VDb.mdb-journal" || name == kFolderLockFileName ||
                        name.rfind("Veltrano_DB_", 0) == 0)
                << name;
        }
        return data;
    }

    test::TempDir snapshot;
    test::TempDir pristine;
    std::string startVerifier;
};

TEST_P(StoppedPasswordWrite, ASecondCopyIsRefusedAndTheNextStartOpensWithTheOldOrTheNewPassword) {
    const test::PasswordWrite& c = GetParam();
    const std::string before = c.before;
    const std::string after = c.after;
    std::set<std::string> opened;  // what the starts found, over every stop
    int stopAt = 1;
    for (;; ++stopAt) {
        test::ReplaceFolder(pristine.path(), store.folder);
        std::ofstream(settingsFile(), std::ios::binary | std::ios::trunc) << startVerifier;
        SCOPED_TRACE("stopped before step " + std::to_string(stopAt));
        // The write runs in a child stopped before its `stopAt`-th step (a file step or a write of
        // the settings), holding what it holds while a second copy starts; then it is killed, its
        // files left as the kill found them.
        // The program's earlier run has ended: its store lets the folder go.
        CloseDataStore(store);
        store.folderLock.release();
        const test::ReportingChild child =
            test::StartStoppedWrite(GetParam(), store.folder, settingsFile(), backupFile(), stopAt);
        const char reported = test::TakeReport(child.reportFd);
        const bool reportedOne = reported == test::kWriteStopped || reported == test::kWriteFinished;
        if (reportedOne) secondCopyIsRefused();
        test::KillAndReap(child.pid);
        ASSERT_TRUE(reportedOne) << int(reported);
        std::ifstream in(settingsFile(), std::ios::binary);
        const std::string verifier{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (c.restore) {
            // The file named VDb.mdb opens with the logon password at every moment.
            EXPECT_EQ(tryPassword(after), 0);
        }
        test::TempDir stopped;
        test::ReplaceFolder(store.folder, stopped.path());
        // A restore writes no verifier; a change's verifier is new once it has taken effect.
        const std::string& stored = c.restore || verifier != startVerifier ? after : before;
        int starts = 0;
        for (const std::string& typed : {before, after}) {
            SCOPED_TRACE("typed '" + typed + "'");
            test::ReplaceFolder(stopped.path(), store.folder);
            const std::string data = startWith(typed, verifier, typed == stored);
            if (data.empty()) continue;
            ++starts;
            opened.insert(data);
            if (c.restore) {
                EXPECT_TRUE(data == "backup" || data == "current") << data;
            } else {
                EXPECT_EQ(data, "data");
                opened.insert(typed == after ? "took effect" : "did not");
            }
        }
        EXPECT_EQ(starts, 1);  // the password the stored verifier knows, and only it
        if (reported == test::kWriteFinished) break;
    }
    EXPECT_GE(stopAt, 5);
    // Some stops came before the change took effect and some after.
    if (c.restore) {
        EXPECT_EQ(opened, (std::set<std::string>{"backup", "current"}));
    } else {
        EXPECT_EQ(opened, (std::set<std::string>{"data", "did not", "took effect"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Startup, StoppedPasswordWrite, ::testing::ValuesIn(test::kPasswordWrites),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace veltrano
