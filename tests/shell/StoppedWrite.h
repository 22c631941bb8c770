#pragma once
// A change of the logon password, or a restore of a backup made under an older password, run in a
// forked child that stops before a chosen step of its write (a file step or a write of the
// settings) and waits there to be killed, leaving every file as it stands; and the data folder
// marked so that a later start shows which data it opened.

#include <gtest/gtest.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "common/SettingsStore.h"
#include "shell/PasswordChange.h"
#include "store/OpenDataStore.h"
#include "store/OpenDatabase.h"
#include "store/db/FileOps.h"
#include "store/maintenance/Backup.h"
#include "store/maintenance/Restore.h"
#include "support/KilledChild.h"
#include "support/LeastVerifierCost.h"

namespace veltrano::test {

// What the child writes to its report pipe: that it stopped before the chosen step, or that its
// write was done before that step came.
constexpr char kWriteStopped = 's';
constexpr char kWriteFinished = 'f';

// The child's report pipe and the steps it has left before it stops: one pair in the test program,
// set in the child only.
inline int g_stopReportFd = -1;
inline int g_stepsLeft = 0;

// Counts one step of the write; before the chosen one the process reports and waits to be killed.
inline void CountWriteStep() {
    if (--g_stepsLeft != 0) return;
    (void)!write(g_stopReportFd, &kWriteStopped, 1);
    WaitToBeKilled();
}

class StoppingFileOps final : public FileOps {
protected:
    Status before(FileStep, const std::filesystem::path&) override {
        CountWriteStep();
        return Ok();
    }
};

// The verifier in a file of its own, written whole by a rename as the settings store writes its
// file, so that it outlives the process that wrote it; each write is a step.
class FileSettings final : public SettingsStore {
public:
    explicit FileSettings(std::filesystem::path file) : m_file(std::move(file)) {}
    std::string get(std::string_view, std::string_view, std::string_view defaultValue = {}) const override {
        std::ifstream in(m_file, std::ios::binary);
        if (!in) return std::string(defaultValue);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    Status set(std::string_view, std::string_view, std::string_view value) override {
        CountWriteStep();
        const std::filesystem::path next = std::filesystem::path(m_file) += ".next";
        std::ofstream(next, std::ios::binary | std::ios::trunc) << value;
        std::filesystem::rename(next, m_file);
        return Ok();
    }

private:
    std::filesystem::path m_file;
};

struct PasswordWrite {
    const char* name;
    const char* before;  // the logon password before the write
    const char* after;   // after it
    bool restore;        // a restore of a backup made under `before` while the logon password is `after`
};

inline void PrintTo(const PasswordWrite& c, std::ostream* os) {
    *os << c.name;
}

// Every write that is stopped: a change of the logon password from none, between two and to none,
// and a restore.
inline const PasswordWrite kPasswordWrites[] = {
    {"NoneToAPassword", "", "first key", false},
    {"APasswordToAnother", "old key", "new key", false},
    {"APasswordToNone", "old key", "", false},
    {"RestoreUnderAnOlderPassword", "old key", "new key", true},
};

// Leaves `marker` as the one person of the data, for a later start to find.
inline void MarkPeople(Db& db, const std::string& marker) {
    ASSERT_TRUE(db.exec("DELETE FROM PeopleData"));
    ASSERT_TRUE(
        db.prepare("INSERT INTO PeopleData (PersonID, Person, PActive) VALUES (1, ?1, 1)").bind(1, marker).run());
}

inline std::string PeopleMark(Db& db) {
    auto st = db.prepare("SELECT Person FROM PeopleData WHERE PersonID = 1");
    auto r = st.step();
    return r && *r == Step::Row ? st.text(0) : std::string("<none>");
}

// The key derivation rounds of every file keyed from now on in this process and the children it
// forks: these tests key many files, and a cheaper derivation spares most of their time and
// changes nothing of what is tested.
constexpr int kFewKeyRounds = 1000;
constexpr int kEngineKeyRounds = 256000;  // the engine's own default
inline void SetKeyDerivationRounds(int rounds) {
    auto db = Db::open(":memory:", "", OpenMode::Create, false);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->exec("PRAGMA cipher_default_kdf_iter = " + std::to_string(rounds)));
}

// Puts the folder `to` back as `from` holds it.
inline void ReplaceFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (const auto& e : std::filesystem::directory_iterator(to)) std::filesystem::remove_all(e.path());
    for (const auto& e : std::filesystem::directory_iterator(from))
        std::filesystem::copy_file(e.path(), to / e.path().filename());
}

// Forks a child that runs the write `c` on the data folder `folder` (the verifier in
// `settingsFile`, for a restore the backup `backup`), stopping before its `stopAt`-th step, or
// once its write is done; either way it reports and stays, holding whatever it holds, until it is
// killed (see KilledChild.h).
inline ReportingChild StartStoppedWrite(const PasswordWrite& c, const std::filesystem::path& folder,
                                        const std::filesystem::path& settingsFile,
                                        const std::filesystem::path& backup, int stopAt) {
    return ForkReportingChild([&](int reportFd) {
        g_stopReportFd = reportFd;
        FileSettings fileSettings(settingsFile);
        DataStore s;
        s.folder = folder;
        s.sLogonPassword = s.sPriorPassword = c.restore ? c.after : c.before;
        if (!OpenDataStore(s)) _exit(2);
        g_stepsLeft = stopAt;
        StoppingFileOps ops;
        if (c.restore) {
            StoreOpening opening{[&s](const std::string& path) { return OpenBackupWithPasswords(s, path); },
                                 [&s] { return OpenDataStore(s); }};
            if (!CheckBackupFile(s, backup, opening) || !RestoreBackup(s, backup, opening, ops)) _exit(3);
        } else if (!ChangeLogonPassword(s, fileSettings, c.after, kLeastVerifierCost, ops)) {
            _exit(3);
        }
        (void)!write(g_stopReportFd, &kWriteFinished, 1);
        WaitToBeKilled();  // holding the folder and whatever else the write holds
    });
}

}  // namespace veltrano::test
