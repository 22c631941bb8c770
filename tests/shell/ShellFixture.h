#pragma once
// The shell's services for one test, with no database open: a window host with the shell's
// windows registered, scripted questions, settings in memory (which can refuse writes), a data
// folder of its own, and the two ways out counted.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "shell/ShellRig.h"
#include "shell/WindowDriver.h"

namespace veltrano::test {

class ShellFixture : public ::testing::Test, protected ShellRig {
protected:
    ShellFixture() : ShellRig(DateTime{Ymd{2024, 6, 15}, 12, 0, 0}, {.database = false}) {
        store.folder = dir.path();
        RegisterShellForms(ctx);
    }

    // The control `name` of the loaded window `form`; a failure naming it when there is none.
    template <typename T = QWidget>
    T* in(std::string_view form, const char* name) {
        return WindowDriver(host.widget(form)).control<T>(name);
    }
    void click(std::string_view form, const char* name) { WindowDriver(host.widget(form)).click(name); }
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

    QObject timerOwner;
};

}  // namespace veltrano::test
