/*
 * Checks the Linux-side settings store, data folder, help viewer and registry against real files,
 * environment variables and file modes inside a fresh temporary folder per test, so tests share no
 * files. EnvGuard restores the environment when its scope ends, so one test's variables do not
 * reach the next. Every mode check goes through Mode, which reads a link's own bits rather than
 * its target's, so a change that followed a link shows up on the target.
 */
#include <gtest/gtest.h>

#include <QString>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/DataFolder.h"
#include "platform/HelpViewer.h"
#include "platform/QtSettingsStore.h"
#include "platform/Registry.h"
#include "support/ScriptedQuestions.h"
#include "support/StoppedWholeWrite.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one scope and puts the old value back.
class EnvGuard {
public:
    // The old value is kept only if the variable was set at all. This lets the destructor tell
    // "unset" apart from "set to empty" and restore exactly one of them. A null value unsets the
    // variable for the scope.
    EnvGuard(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvGuard() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Only the caller's pointer is kept, not a copy, so the name passed in must outlive the guard;
    // the string literals used here do.
    const char* m_name;
    // Empty when the variable was unset on entry.
    std::optional<std::string> m_old;
};

// The first store is destroyed before the second opens the same file, so the values can only be
// found again if they reached the file. Section and key names that contain spaces must survive
// that round trip.
TEST(QtSettingsStore, KeepsSectionsAndKeysWithBlanksAcrossInstances) {
    test::TempDir dir;
    const QString file = QString::fromStdString(dir.file("Veltrano.conf"));
    {
        QtSettingsStore store(file);
        // A key that was never written returns the default the caller gives.
        EXPECT_EQ(store.get("Passwords", "Logon Password", "none"), "none");
        ASSERT_TRUE(store.set("Passwords", "Logon Password", "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA"));
        ASSERT_TRUE(store.set("Printer output", "Print as single document", "1"));
    }
    QtSettingsStore again(file);
    EXPECT_EQ(again.get("Passwords", "Logon Password"), "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA");
    EXPECT_EQ(again.get("Printer output", "Print as single document"), "1");
    // With no default given, a missing key reads as an empty string.
    EXPECT_EQ(again.get("Fonts", "SchedulePrinterFont"), "");
}

TEST(DataFolder, FollowsXdgDataHomeElseHome) {
    {
        EnvGuard xdg("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(DataFolder(), std::filesystem::path("/srv/data/Veltrano"));
    }
    // An empty XDG_DATA_HOME counts as unset, so the folder falls back to HOME followed by
    // .local/share.
    EnvGuard xdg("XDG_DATA_HOME", "");
    EnvGuard home("HOME", "/home/sched");
    EXPECT_EQ(DataFolder(), std::filesystem::path("/home/sched/.local/share/Veltrano"));
}

// The permission bits of `p` (the link itself for a symbolic link).
fs::perms Mode(const fs::path& p) {
    return fs::symlink_status(p).permissions() & fs::perms::mask;
}

// The mode is set after the write, so the process mask has no effect on the result.
void Touch(const fs::path& p, fs::perms mode) {
    std::ofstream(p) << "x";
    fs::permissions(p, mode);
}

// Each constant is named for the octal mode it equals; for example, k0644 is k0600 plus read for
// group and others.
constexpr fs::perms k0600 = fs::perms::owner_read | fs::perms::owner_write;
constexpr fs::perms k0644 = k0600 | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms k0700 = fs::perms::owner_all;
constexpr fs::perms k0755 = k0700 | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec;

using test::UmaskGuard;

TEST(DataFolder, IsCreatedForTheUserAloneWithItsMissingParents) {
    test::TempDir dir;
    fs::permissions(dir.path(), k0755);
    // Under a 022 mask, new folders would come out 0755, so a 0700 result shows that
    // EnsureDataFolder sets the mode itself.
    UmaskGuard loose(022);
    const fs::path folder = dir.path() / "deep" / "share" / "Veltrano";
    ASSERT_TRUE(EnsureDataFolder(folder));
    EXPECT_TRUE(fs::is_directory(folder));
    // The leaf and both parents the call had to create must each be 0700.
    for (const fs::path& p : {folder, folder.parent_path(), folder.parent_path().parent_path()})
        EXPECT_EQ(Mode(p), k0700) << p;
    EXPECT_EQ(Mode(dir.path()), k0755);  // a folder that was there is not ours to change

    // A folder that already exists with looser bits is tightened to 0700 on a later call.
    fs::permissions(folder, k0755);
    ASSERT_TRUE(EnsureDataFolder(folder));
    EXPECT_EQ(Mode(folder), k0700);

    // A plain file in the path makes creation impossible, and the call returns false.
    Touch(dir.path() / "file", k0600);
    EXPECT_FALSE(EnsureDataFolder(dir.path() / "file" / "Veltrano"));
}

TEST(DataFolder, RestrictingTakesBackWhatOthersMayDoInsideButFollowsNoLink) {
    test::TempDir dir;
    const fs::path folder = dir.path() / "Veltrano";
    const fs::path reports = folder / "Reports";
    fs::create_directories(reports);
    fs::permissions(folder, k0755);
    fs::permissions(reports, k0755);
    Touch(folder / "VDb.mdb", k0644);
    Touch(folder / "Veltrano_DB_20240101_120000.MDB", k0644);
    Touch(reports / "Calendar.pdf", k0644 | fs::perms::owner_exec);
    Touch(dir.path() / "elsewhere", k0644);
    // The link points outside the folder. Its target still reads 0644 afterwards, which shows the
    // restriction did not follow the link.
    fs::create_symlink(dir.path() / "elsewhere", folder / "link");

    ASSERT_TRUE(RestrictDataFolder(folder));
    EXPECT_EQ(Mode(folder), k0700);
    EXPECT_EQ(Mode(reports), k0700);
    EXPECT_EQ(Mode(folder / "VDb.mdb"), k0600);
    EXPECT_EQ(Mode(folder / "Veltrano_DB_20240101_120000.MDB"), k0600);
    EXPECT_EQ(Mode(reports / "Calendar.pdf"), k0600 | fs::perms::owner_exec);  // only others' rights go
    EXPECT_EQ(Mode(dir.path() / "elsewhere"), k0644);
    // A folder that does not exist is not an error; there is nothing to restrict.
    EXPECT_TRUE(RestrictDataFolder(dir.path() / "missing"));
}

TEST(DataFolder, NewFilesAreKeptPrivateOnceAsked) {
    test::TempDir dir;
    UmaskGuard restore(022);
    // After this call, a new file comes out 0600 and a new folder 0700, even though the mask was
    // 022 just before.
    KeepNewFilesPrivate();
    std::ofstream(dir.file("new")) << "x";
    fs::create_directory(dir.path() / "sub");
    EXPECT_EQ(Mode(dir.path() / "new"), k0600);
    EXPECT_EQ(Mode(dir.path() / "sub"), k0700);
}

TEST(QtSettingsStore, FileIsTheUsersAloneWhateverTheMask) {
    test::TempDir dir;
    UmaskGuard loose(022);
    const fs::path file = dir.path() / "Veltrano.ini";
    {
        QtSettingsStore store(QString::fromStdString(file.string()));
        ASSERT_TRUE(store.set("Passwords", "Logon Password", "verifier"));
    }
    EXPECT_EQ(Mode(file), k0600);

    // Loosening the mode by hand and reopening shows the store tightens the file when it opens it,
    // not only when it writes.
    fs::permissions(file, k0644);
    QtSettingsStore again(QString::fromStdString(file.string()));
    EXPECT_EQ(Mode(file), k0600);  // an existing file is tightened when the store opens it
    EXPECT_EQ(again.get("Passwords", "Logon Password"), "verifier");
}

TEST(QtSettingsStore, WriteThatCannotBeSavedIsReportedAndNotKept) {
    test::TempDir dir;
    // A file where the store's folder should be: no user, root included, can write there.
    Touch(dir.path() / "blocked", k0600);
    QtSettingsStore store(QString::fromStdString((dir.path() / "blocked" / "Veltrano.ini").string()));
    // The failure must come back as a Status with readable text. The value must also not stay in
    // memory, so get still returns the default.
    Status saved = store.set("Passwords", "Logon Password", "verifier");
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.error().text.find("could not be saved"), std::string::npos) << saved.error().text;
    EXPECT_EQ(store.get("Passwords", "Logon Password", "none"), "none");
}

TEST(HelpViewer, OpensTheInstalledFileOrSaysThereIsNone) {
    test::TempDir dir;
    test::ScriptedQuestions q;
    std::vector<std::filesystem::path> opened;
    HelpViewer help(dir.path(), q, [&opened](const std::filesystem::path& p) {
        opened.push_back(p);
        return true;
    });
    // With no help file in the folder, the viewer tells the user once and never calls the opener.
    help.showHelp();
    ASSERT_EQ(q.shown().size(), 1u);
    EXPECT_EQ(q.shown()[0].text, "No help file is installed for Veltrano.");
    EXPECT_TRUE(opened.empty());

    // When both files exist, only the HTML one is opened and no further message is shown.
    std::ofstream(dir.file("VtHelp.chm")) << "help";
    std::ofstream(dir.file("VtHelp.html")) << "<p>help</p>";
    help.showHelp();
    EXPECT_EQ(q.shown().size(), 1u);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], dir.path() / "VtHelp.html");
}

TEST(Registry, StandInHoldsNoValues) {
    EmptyRegistry registry;
    std::string value = "old";
    EXPECT_FALSE(registry.GetKeyValue(kHKeyLocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", value));
    EXPECT_EQ(value, "");
}

}  // namespace
}  // namespace veltrano
