#pragma once
// The shell's services as the window tests build them: a fresh database, a clock standing still
// at a chosen moment, scripted questions, settings in memory, the real form host and opener, a
// help viewer that opens nothing, a recording printer and the one report context. A window
// test's fixture derives from it beside ::testing::Test and names its own moment.

#include <filesystem>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "common/Questions.h"
#include "common/SettingsStore.h"
#include "platform/HelpViewer.h"
#include "platform/Registry.h"
#include "reports/ReportContext.h"
#include "shell/AppState.h"
#include "shell/FormOpener.h"
#include "shell/QtFormHost.h"
#include "shell/ShellContext.h"
#include "store/DataStore.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedQuestions.h"
#include "support/StoreFixture.h"
#include "support/TempDir.h"

namespace veltrano::test {

struct ScreenRig {
    explicit ScreenRig(const DateTime& now) : clock(now) {}

    // The texts of the messages shown so far, in order.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& shown : questions.shown()) out.push_back(shown.text);
        return out;
    }
    Db& db() { return fixture.db(); }

    StoreFixture fixture;
    DataStore& store = fixture.store();
    FixedClock clock;
    AppState app;
    ScriptedQuestions questions;
    MemorySettingsStore settings;
    QtFormHost host{app};
    FormOpener forms{host, app, questions};
    TempDir dir;
    HelpViewer help{dir.path(), questions, [](const std::filesystem::path&) { return true; }};
    EmptyRegistry registry;
    RecordingPrinter printer;
    PrintContext pc{printer, questions, settings, "Arial", false};
    ReportContext reports{pc, store, app.tables, clock};
    ShellContext ctx{app, store, questions, settings, host, forms, help, registry, [] {}, [] {}, clock, reports};
};

}  // namespace veltrano::test
