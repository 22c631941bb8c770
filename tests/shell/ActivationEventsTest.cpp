#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "shell/ActivationEvents.h"
#include "shell/ResizeControls.h"
#include "shell/ShellFixture.h"

namespace veltrano {
namespace {

class ActivationEvents : public test::ShellFixture {
protected:
    // Registers a plain window that logs its Activate and Deactivate events, and opens it.
    QWidget* openLogged(const std::string& name) {
        host.registerForm(name, [this, name] {
            auto* w = new QWidget;
            SetDesignTag(w, 3000, 4000);
            WatchActivation(
                host, w, [this, name] { log.push_back(name + " Activate"); },
                [this, name] { log.push_back(name + " Deactivate"); });
            return w;
        });
        EXPECT_TRUE(forms.ShowForm(name, 0));
        return host.widget(name);
    }
    // Waiting for the activation's events also shows their absence.
    static void activate(QWidget* w) { test::WindowDriver::activate(w); }

    std::vector<std::string> log;
};

TEST_F(ActivationEvents, OnlyAnotherWindowOfTheProgramCounts) {
    QWidget* first = openLogged("frmHolidays");
    activate(first);
    QWidget* second = openLogged("frmPeople");
    activate(second);
    EXPECT_EQ(log, (std::vector<std::string>{"frmHolidays Activate", "frmHolidays Deactivate", "frmPeople Activate"}));

    // A message box (a window the form opener did not open) comes and goes: nothing happens.
    log.clear();
    QWidget box;
    box.show();
    activate(&box);
    activate(second);
    EXPECT_TRUE(log.empty());

    // Back to the first window.
    activate(first);
    EXPECT_EQ(log, (std::vector<std::string>{"frmPeople Deactivate", "frmHolidays Activate"}));
}

// A window's Activate runs once the activation has been delivered to everyone; a window closed
// before then (one that closes itself while the program activates it) does not run it.
TEST_F(ActivationEvents, AWindowClosedBeforeItsActivateRunsDoesNotRunIt) {
    QWidget* first = openLogged("frmHolidays");
    activate(first);
    QWidget* second = openLogged("frmPeople");
    log.clear();
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(second, &activation);
    second->close();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(log, std::vector<std::string>{"frmHolidays Deactivate"});
}

}  // namespace
}  // namespace veltrano
