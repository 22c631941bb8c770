#include <gtest/gtest.h>

#include <QString>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/DataFolder.h"
#include "platform/HelpViewer.h"
#include "platform/QtSettingsStore.h"
#include "platform/Registry.h"
#include "support/ScriptedQuestions.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {

// Sets an environment variable for one scope and puts the old value back.
class EnvGuard {
public:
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
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(QtSettingsStore, KeepsSectionsAndKeysWithBlanksAcrossInstances) {
    test::TempDir dir;
    const QString file = QString::fromStdString(dir.file("Veltrano.conf"));
    {
        QtSettingsStore store(file);
        EXPECT_EQ(store.get("Passwords", "Logon Password", "none"), "none");
        store.set("Passwords", "Logon Password", "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA");
        store.set("Printer output", "Print as single document", "1");
    }
    QtSettingsStore again(file);
    EXPECT_EQ(again.get("Passwords", "Logon Password"), "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA");
    EXPECT_EQ(again.get("Printer output", "Print as single document"), "1");
    EXPECT_EQ(again.get("Fonts", "SchedulePrinterFont"), "");
}

TEST(DataFolder, FollowsXdgDataHomeElseHome) {
    {
        EnvGuard xdg("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(DataFolder(), std::filesystem::path("/srv/data/Veltrano"));
    }
    EnvGuard xdg("XDG_DATA_HOME", "");
    EnvGuard home("HOME", "/home/sched");
    EXPECT_EQ(DataFolder(), std::filesystem::path("/home/sched/.local/share/Veltrano"));
}

TEST(DataFolder, IsCreatedWhenMissing) {
    test::TempDir dir;
    EnvGuard xdg("XDG_DATA_HOME", (dir.path() / "deep" / "share").c_str());
    auto folder = EnsureDataFolder();
    ASSERT_TRUE(folder) << folder.error().text;
    EXPECT_TRUE(std::filesystem::is_directory(*folder));
}

TEST(HelpViewer, OpensTheInstalledFileOrSaysThereIsNone) {
    test::TempDir dir;
    test::ScriptedQuestions q;
    std::vector<std::filesystem::path> opened;
    HelpViewer help(dir.path(), q, [&opened](const std::filesystem::path& p) {
        opened.push_back(p);
        return true;
    });
    help.showHelp();
    ASSERT_EQ(q.shown().size(), 1u);
    EXPECT_EQ(q.shown()[0].text, "No help file is installed for Veltrano.");
    EXPECT_TRUE(opened.empty());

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
