#pragma once
// A set-up window on a fresh database, loaded as the program loads it when the database opens
// (general settings, request kinds, holidays): the shell's services with the set-up windows
// registered, scripted questions, and helpers that click, type and choose as the scheduler would.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <string>

#include "screens/setup/SetupForms.h"
#include "shell/ShellContext.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/Calendar.h"
#include "store/setup/Settings.h"
#include "support/ScriptedQuestions.h"
#include "support/StoreFixture.h"
#include "support/TempDir.h"
#include "support/TestRows.h"

namespace veltrano::test {

class SetupWindowTest : public ::testing::Test {
protected:
    SetupWindowTest() {
        RegisterShellForms(ctx);
        RegisterSetupForms(ctx);
        EXPECT_TRUE(LoadGeneralSettings(store));
        InitRequestKinds(store);
        EXPECT_TRUE(LoadHolidays(store));
    }

    // Opens window `name` through the form opener, as the menu does.
    QWidget* open(const char* name) {
        EXPECT_TRUE(forms.ShowForm(name, 0));
        win = host.widget(name);
        return win;
    }
    // Clicks the menu's button `button` and returns the window `name` it opened.
    QWidget* openFromMenu(const char* button, const char* name) {
        EXPECT_TRUE(forms.ShowForm("frmVT00_Menu", 0));
        auto* b = host.widget("frmVT00_Menu")->findChild<QAbstractButton*>(button);
        EXPECT_TRUE(b && b->isEnabled()) << button;
        if (b) QTest::mouseClick(b, Qt::LeftButton);
        win = host.widget(name);
        return win;
    }
    bool loaded(const char* name) {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return host.widget(name) != nullptr;
    }

    template <typename T = QWidget>
    T* control(const QString& name) {
        T* c = win ? win->findChild<T*>(name) : nullptr;
        EXPECT_TRUE(c) << name.toStdString();
        return c;
    }
    void click(const QString& name) {
        if (auto* b = control<QAbstractButton>(name)) QTest::mouseClick(b, Qt::LeftButton);
    }
    // The user's choice of an entry of a list.
    void choose(const QString& combo, int index) {
        auto* c = control<QComboBox>(combo);
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
    void type(const QString& name, const QString& text) {
        auto* edit = control<QLineEdit>(name);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    Db& db() { return fixture.db(); }
    std::int64_t count(const std::string& sql) { return Count(db(), sql); }
    std::string text(const std::string& sql) {
        auto st = db().prepare(sql);
        auto r = st.step();
        return r && *r == Step::Row ? st.text(0) : std::string("<none>");
    }

    StoreFixture fixture;
    DataStore& store = fixture.store();
    FixedClock clock{DateTime{Ymd{2024, 6, 15}, 12, 0, 0}};
    AppState app;
    ScriptedQuestions questions;
    MemorySettingsStore settings;
    QtFormHost host{app};
    FormOpener forms{host, app, questions};
    TempDir dir;
    HelpViewer help{dir.path(), questions, [](const std::filesystem::path&) { return true; }};
    EmptyRegistry registry;
    ShellContext ctx{app, store, questions, settings, host, forms, help, registry, [] {}, [] {}, clock};
    QWidget* win = nullptr;
};

}  // namespace veltrano::test
