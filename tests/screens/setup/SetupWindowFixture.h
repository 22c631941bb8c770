#pragma once
// Any set-up window on a fresh database, loaded as the program loads it when the database opens
// (general settings, request kinds, holidays): the shell's services with the set-up windows
// registered, scripted questions, a clock that stands still, and helpers that type, choose and
// click as the scheduler would.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "screens/setup/SetupForms.h"
#include "shell/ShellRig.h"
#include "shell/WindowDriver.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/Calendar.h"
#include "store/setup/Settings.h"
#include "support/TestRows.h"

namespace veltrano::test {

class SetupWindowTest : public ::testing::Test, protected ShellRig {
protected:
    SetupWindowTest() : ShellRig(DateTime{Ymd{2024, 6, 15}, 12, 0, 0}) {
        RegisterShellForms(ctx);
        RegisterSetupForms(ctx);
        EXPECT_TRUE(LoadGeneralSettings(store));
        InitRequestKinds(store);
        EXPECT_TRUE(LoadHolidays(store));
    }

    // Opens window `name` through the form opener and makes it the one the helpers act on.
    template <typename T>
    T* open(const char* name) {
        EXPECT_TRUE(forms.ShowForm(name, 0));
        current = host.widget(name);
        return qobject_cast<T*>(current);
    }
    QWidget* open(const char* name) { return open<QWidget>(name); }
    // Clicks the menu's button `button` and returns the window `name` it opened.
    QWidget* openFromMenu(const char* button, const char* name) {
        clickMenu(button);
        current = host.widget(name);
        return current;
    }
    // Makes the loaded window `name` the one the helpers act on; nullptr when it is not loaded.
    QWidget* use(const char* name) {
        current = host.widget(name);
        return current;
    }

    // The window the helpers act on.
    WindowDriver driver() const { return WindowDriver(current); }
    template <typename T = QWidget>
    T* control(const QString& name) {
        return driver().control<T>(name);
    }
    QString textOf(const QString& name) { return driver().textOf(name); }
    bool checked(const QString& name) { return driver().checked(name); }
    bool shown(const QString& name) { return driver().shown(name); }
    void click(const QString& name) { driver().click(name); }
    void choose(const QString& combo, int index) { driver().choose(combo, index); }
    // Replaces a box's text as typing would, without leaving the box.
    static void type(QLineEdit* edit, const QString& text) { WindowDriver::type(edit, text); }
    void type(const QString& name, const QString& text) { driver().type(name, text); }
    // Types into an editable list's box.
    void typeInto(const QString& combo, const QString& text) { driver().type(combo, text); }
    // Enters a box and leaves it again, typing nothing.
    void enter(const QString& name) { driver().enter(name); }
    // Leaves a box for another control.
    void leave(const QString& name) { driver().leave(name); }
    void pressEnter(const QString& name) { driver().pressEnter(name); }
    static void settle() { WindowDriver::settle(); }
    bool loaded(const char* name) {
        settle();
        return host.widget(name) != nullptr;
    }

    std::int64_t count(const std::string& sql) { return Count(db(), sql); }
    std::string text(const std::string& sql) {
        auto st = db().prepare(sql);
        auto r = st.step();
        return r && *r == Step::Row ? st.text(0) : std::string("<none>");
    }
    // Every row of `sql`, columns joined by ",", rows by ";".
    std::string rows(const std::string& sql) {
        auto st = db().prepare(sql);
        std::string out;
        for (auto r = st.step(); r && *r == Step::Row; r = st.step()) {
            std::string row;
            for (int c = 0; c < st.columnCount(); ++c) row += (c ? "," : "") + st.text(c);
            out += (out.empty() ? "" : ";") + row;
        }
        return out;
    }

    QWidget* current = nullptr;
    QWidget*& win = current;
};

}  // namespace veltrano::test
