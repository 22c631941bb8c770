#pragma once
// The shell's services as every window test builds them: a fresh database (or a store with none
// open, for the tests that open it themselves), a clock standing still at a chosen moment,
// scripted questions, settings in memory (which can refuse writes), the real form host and
// opener, a help viewer that records what it would open, a printer (recording, or the Qt back end
// writing PDF files) and the one report context. A test's fixture derives from it beside
// ::testing::Test and names its own moment.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/Questions.h"
#include "common/SettingsStore.h"
#include "platform/HelpViewer.h"
#include "platform/QtPrinter.h"
#include "platform/Registry.h"
#include "reports/ReportContext.h"
#include "shell/AppState.h"
#include "shell/FormOpener.h"
#include "shell/QtFormHost.h"
#include "shell/ShellContext.h"
#include "shell/WindowDriver.h"
#include "store/DataStore.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedQuestions.h"
#include "support/StoreFixture.h"
#include "support/TempDir.h"

namespace veltrano::test {

// Settings in memory that can be told to refuse writes, as a store whose file cannot be written
// does: after refuseAfter(n) it takes n more writes and refuses every one after them.
class RefusingSettingsStore final : public SettingsStore {
public:
    std::string get(std::string_view section, std::string_view key, std::string_view defaultValue = {}) const override {
        return m_values.get(section, key, defaultValue);
    }
    Status set(std::string_view section, std::string_view key, std::string_view value) override {
        if (m_left == 0) return Error{0, "The settings file '/config/Veltrano.ini' could not be saved: it cannot be written."};
        if (m_left > 0) --m_left;
        return m_values.set(section, key, value);
    }
    void refuseAfter(int writes) { m_left = writes; }

private:
    MemorySettingsStore m_values;
    int m_left = -1;  // writes still taken; -1: every write
};

struct ShellRig {
    struct Options {
        bool database = true;    // a fresh database open in `store`; false: a store with none open
        bool qtPrinter = false;  // print with the Qt back end (PDF files in the data folder's "Reports")
    };

    explicit ShellRig(const DateTime& now) : ShellRig(now, Options{}) {}
    ShellRig(const DateTime& now, Options options)
        : base(options.database ? std::make_unique<StoreFixture>() : nullptr), clock(now), onQtPrinter(options.qtPrinter) {}

    // The texts of the messages shown so far, in order.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& shown : questions.shown()) out.push_back(shown.text);
        return out;
    }
    Db& db() { return base->db(); }

    // Shows the main menu and clicks its button `button`, as the user opens a window; false (and
    // a failure naming the button) when the button is missing or disabled.
    bool clickMenu(const char* button) {
        EXPECT_TRUE(forms.ShowForm("frmVT00_Menu", 0));
        auto* b = WindowDriver(host.widget("frmVT00_Menu")).control<QAbstractButton>(button);
        if (!b) return false;
        EXPECT_TRUE(b->isEnabled()) << button;
        if (!b->isEnabled()) return false;
        QTest::mouseClick(b, Qt::LeftButton);
        return true;
    }

    // The shell's services over another report context, for a window that prints elsewhere.
    ShellContext shellOver(ReportContext& over) {
        return ShellContext{app,
                            store,
                            questions,
                            settings,
                            host,
                            forms,
                            help,
                            registry,
                            [this] { ++closes; },
                            [this] { ++ends; },
                            clock,
                            over};
    }

    std::unique_ptr<StoreFixture> base;  // the database, when there is one
    DataStore bare;                      // the store when there is none
    DataStore& store = base ? base->store() : bare;
    FixedClock clock;
    AppState app;
    ScriptedQuestions questions;
    RefusingSettingsStore settings;
    QtFormHost host{app};
    FormOpener forms{host, app, questions};
    TempDir dir;
    std::vector<std::filesystem::path> helpOpened;
    HelpViewer help{dir.path(), questions, [this](const std::filesystem::path& p) {
                        helpOpened.push_back(p);
                        return true;
                    }};
    EmptyRegistry registry;
    int closes = 0;  // times the shell was asked to close the database
    int ends = 0;    // times the shell was asked to end the program
    const bool onQtPrinter;
    std::unique_ptr<Printer> device = onQtPrinter ? std::unique_ptr<Printer>(new QtPrinter(store.folder, clock, &questions))
                                           : std::unique_ptr<Printer>(new RecordingPrinter);
    RecordingPrinter spare;  // stands in for `printer` on the Qt back end
    RecordingPrinter& printer = onQtPrinter ? spare : static_cast<RecordingPrinter&>(*device);
    PrintContext pc{*device, questions, settings, "Arial", false};
    ReportContext reports{pc, store, app.tables, clock};
    ShellContext ctx = shellOver(reports);
};

}  // namespace veltrano::test
