// A second copy of the program started on the same data folder while the first is stopped at any
// step of a password change or of a restore: it is told the database is in use, touches nothing in
// the folder and ends; once the first is killed, the next start opens everything with one password.

#include <QLabel>
#include <QLineEdit>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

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

namespace veltrano {
namespace {
namespace second_copy {

namespace fs = std::filesystem;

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

class SecondCopy : public test::ShellFixture, public ::testing::WithParamInterface<test::PasswordWrite> {
protected:
    fs::path database() const { return store.folder / "VDb.mdb"; }
    fs::path verifierFile() const { return elsewhere.path() / "settings"; }
    fs::path backupFile() const { return store.folder / BackupFileName({{2024, 3, 1}, 14, 5, 9}); }

    void SetUp() override {
        test::SetKeyDerivationRounds(test::kFewKeyRounds);
        const test::PasswordWrite& c = GetParam();
        DataStore s;
        s.folder = store.folder;
        s.sLogonPassword = s.sPriorPassword = c.before;
        ASSERT_TRUE(OpenDataStore(s));
        test::MarkPeople(s.dbMain, c.restore ? "backup" : "data");
        MemorySettingsStore memory;
        ASSERT_TRUE(StorePasswordVerifier(memory, c.before));
        if (c.restore) {
            ASSERT_TRUE(TakeBackup(s.dbMain, backupFile()));
            ASSERT_TRUE(ChangeLogonPassword(s, memory, c.after));
            test::MarkPeople(s.dbMain, "current");
        }
        startVerifier = memory.get("Passwords", "Logon Password");
        // The run that made the folder has ended: its store, and the folder's lock with it, is gone.
    }

    void TearDown() override { test::SetKeyDerivationRounds(test::kEngineKeyRounds); }

    // Starts the first copy in a child that stops before its `stopAt`-th step (or once its write is
    // done) and stays stopped, holding whatever it holds, until killCopy.
    char startStoppedCopy(int stopAt) {
        const test::ReportingChild child =
            test::StartStoppedWrite(GetParam(), store.folder, verifierFile(), backupFile(), stopAt);
        copy = child.pid;
        return test::TakeReport(child.reportFd);
    }

    void killCopy() { test::KillAndReap(copy); }

    void type(int box, const std::string& text) {
        auto* edit = in<QLineEdit>("frmLogin", QString("txtPassword(%1)").arg(box).toUtf8().constData());
        ASSERT_TRUE(edit);
        edit->clear();
        QTest::keyClicks(edit, QString::fromStdString(text));
    }

    // One run of the program on the folder, the logon knowing `verifier` and the user typing
    // `typed`. Returns what Main returned; the run ends with it (its store lets the folder go).
    bool run(const std::string& typed, const std::string& verifier, bool& refusedAtLogon) {
        for (const char* form : {"frmVT00_Menu", "frmSplash", "frmLogin"}) host.unloadForm(form);
        (void)settings.set("Passwords", "Logon Password", verifier);
        refusedAtLogon = false;
        whenModal("frmLogin", [this, typed, &refusedAtLogon] {
            type(0, typed);
            click("frmLogin", "cmdOK");
            refusedAtLogon = in<QLabel>("frmLogin", "lblStatus")->text() == "Password invalid, re-enter";
            if (refusedAtLogon) click("frmLogin", "cmdCancel");
        });
        return Main(ctx);
    }
    void endRun() {
        CloseDataStore(store);
        store.folderLock.release();
    }

    test::TempDir elsewhere;  // the first copy's verifier, outside the data folder
    test::TempDir pristine;
    std::string startVerifier;
    pid_t copy = -1;
};

TEST_P(SecondCopy, IsRefusedAtEveryStepAndTouchesNothing) {
    const test::PasswordWrite& c = GetParam();
    const std::string before = c.before;
    const std::string after = c.after;
    const std::string inUse =
        "OPEN DATA BASE ERROR - Could not use '" + database().string() + "'; file already in use.";
    test::ReplaceFolder(store.folder, pristine.path());
    std::set<std::string> opened;  // what the next starts found, over every stop
    int stopAt = 1;
    for (;; ++stopAt) {
        SCOPED_TRACE("first copy stopped before step " + std::to_string(stopAt));
        test::ReplaceFolder(pristine.path(), store.folder);
        std::ofstream(verifierFile(), std::ios::binary | std::ios::trunc) << startVerifier;
        const char reported = startStoppedCopy(stopAt);
        ASSERT_TRUE(reported == test::kWriteStopped || reported == test::kWriteFinished) << int(reported);

        // The second copy's logon accepted the password the folder was started with, before the
        // first copy changed anything.
        const std::string typed = c.restore ? after : before;
        const auto image = FolderImage(store.folder);
        questions.clear();
        bool refusedAtLogon = false;
        const bool started = run(typed, startVerifier, refusedAtLogon);
        EXPECT_FALSE(refusedAtLogon);
        EXPECT_FALSE(started);
        if (started) endRun();
        EXPECT_TRUE(!questions.shown().empty() && questions.shown().back().text == inUse)
            << (questions.shown().empty() ? "no message" : questions.shown().back().text);
        ExpectSameFolder(FolderImage(store.folder), image);
        killCopy();

        // Next start, after the first copy was killed: the password the stored verifier knows, and
        // only it, opens the data, and nothing of the write is lost.
        std::ifstream in(verifierFile(), std::ios::binary);
        const std::string verifier{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const auto stopped = FolderImage(store.folder);
        int starts = 0;
        for (const std::string& tried : {before, after}) {
            SCOPED_TRACE("next start typed '" + tried + "'");
            for (const auto& e : fs::directory_iterator(store.folder)) fs::remove_all(e.path());
            for (const auto& [name, bytes] : stopped) std::ofstream(store.folder / name, std::ios::binary) << bytes;
            if (!run(tried, verifier, refusedAtLogon)) {
                EXPECT_TRUE(refusedAtLogon) << (questions.shown().empty() ? "" : questions.shown().back().text);
                continue;
            }
            ++starts;
            ASSERT_TRUE(store.dbMain.isOpen());
            const std::string data = test::PeopleMark(store.dbMain);
            if (c.restore) {
                EXPECT_TRUE(data == "backup" || data == "current") << data;
            } else {
                EXPECT_EQ(data, "data");
            }
            opened.insert(c.restore ? data : tried == after ? "took effect" : "did not");
            endRun();
        }
        EXPECT_EQ(starts, 1);
        if (reported == test::kWriteFinished) break;
    }
    EXPECT_GE(stopAt, 5);
    if (c.restore) {
        EXPECT_EQ(opened, (std::set<std::string>{"backup", "current"}));
    } else {
        EXPECT_EQ(opened, (std::set<std::string>{"did not", "took effect"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Startup, SecondCopy, ::testing::ValuesIn(test::kPasswordWrites),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace second_copy
}  // namespace
}  // namespace veltrano
