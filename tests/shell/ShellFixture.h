#pragma once
// The shell's services for one test: a window host with the shell's windows registered, scripted
// questions, settings in memory (which can refuse writes), a data folder of its own, and the two
// ways out counted.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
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

class ShellFixture : public ::testing::Test {
protected:
    ShellFixture() {
        store.folder = dir.path();
        RegisterShellForms(ctx);
    }

    template <typename T = QWidget>
    T* in(std::string_view form, const char* name) {
        QWidget* w = host.widget(form);
        return w ? w->findChild<T*>(name) : nullptr;
    }
    void click(std::string_view form, const char* name) {
        auto* b = in<QPushButton>(form, name);
        ASSERT_TRUE(b) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Runs `act` once, on the event loop, as soon as window `form` is the modal window: the way to
    // drive a window that the code under test shows with exec().
    void whenModal(const char* form, std::function<void()> act) {
        auto* timer = new QTimer(&timerOwner);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, form, act] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != form) return;
            timer->stop();
            act();
        });
        timer->start();
    }

    FixedClock clock{DateTime{Ymd{2024, 6, 15}, 12, 0, 0}};
    AppState app;
    DataStore store;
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
    int closes = 0;
    int ends = 0;
    RecordingPrinter printer;
    PrintContext pc{printer, questions, settings, "Arial", false};
    ReportContext reports{pc, store, app.tables, clock};
    ShellContext ctx{app,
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
                     reports};
    QObject timerOwner;
};

}  // namespace veltrano::test
