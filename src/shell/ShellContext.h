#pragma once
// The services every shell window is built with: no globals, one object per run of the program
// (and per test).

#include <functional>

#include "shell/VerifierCost.h"

namespace veltrano {

// Held by reference only: a file that reaches into one of them includes that one's header.
struct AppState;
class Clock;
struct DataStore;
class FormOpener;
class HelpViewer;
class Questions;
class QtFormHost;
class Registry;
struct ReportContext;
class SettingsStore;

struct ShellContext {
    AppState& app;
    DataStore& store;
    Questions& questions;
    SettingsStore& settings;
    QtFormHost& host;
    FormOpener& forms;
    HelpViewer& help;
    const Registry& registry;
    std::function<void()> closeDataStore;  // closes the database connection
    std::function<void()> endProgram;      // ends the program at once: no window's closing handler runs
    const Clock& clock;                    // today's date and time for every window
    ReportContext& reports;                // the one printer and report state every printing window shares
    // What a verifier the shell stores costs: the program's own; tests that store many passwords
    // give their own least.
    VerifierCost verifierCost = kProgramVerifierCost;
};

// Makes the shell's own windows (frmSplash, frmLogin, frmVT00_Menu, frmVT01_About) openable by name.
void RegisterShellForms(ShellContext& ctx);

}  // namespace veltrano
