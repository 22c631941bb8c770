#pragma once
// The call type editor on a fresh database: the shell's services with the set-up windows
// registered, scripted questions, and helpers that type, choose and click as the scheduler would.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>

#include "screens/setup/SetupForms.h"
#include "screens/setup/frmEnterCallTypes.h"
#include "shell/ShellRig.h"
#include "shell/WindowDriver.h"
#include "store/setup/CallTypes.h"
#include "support/TestRows.h"

namespace veltrano::test {

class CallTypeEditorTest : public ::testing::Test, protected ShellRig {
protected:
    CallTypeEditorTest() : ShellRig(DateTime{Ymd{2024, 6, 15}, 12, 0, 0}) {
        RegisterShellForms(ctx);
        RegisterSetupForms(ctx);
    }

    // Opens the editor through the form opener, as the menu does.
    frmEnterCallTypes* open() {
        EXPECT_TRUE(forms.ShowForm("frmEnterCallTypes", 0));
        win = qobject_cast<frmEnterCallTypes*>(host.widget("frmEnterCallTypes"));
        return win;
    }

    // The editor, for the helpers.
    WindowDriver driver() const { return WindowDriver(win); }
    template <typename T = QWidget>
    T* control(const char* name) {
        return driver().control<T>(name);
    }
    QCheckBox* box(const char* name) { return control<QCheckBox>(name); }
    void click(const char* name) { driver().click(name); }
    // Replaces the type box's text as typing would (every keystroke a Change).
    void typeName(const QString& text) { driver().retype("cboCWType", text); }
    // The user's choice of an entry of a list.
    void choose(const char* combo, int index) { driver().choose(combo, index); }
    // Types into a number box without leaving it.
    void typeNumber(const char* name, const QString& text) { driver().retype(name, text); }
    // Leaves a number box for another control.
    void leave(const char* name) { driver().leave(name); }
    // Opens the calendar format window, which closes the editor first, as any window that may not
    // stay open beside it does.
    void unloadByAnotherWindow() {
        const Status opened = forms.ShowForm("frmFormat", 0);
        static_cast<void>(opened);  // the format window may not be built: the closing is what counts
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void pressEnterInTypeBox() {
        auto* type = control<QComboBox>("cboCWType");
        if (type && type->lineEdit()) QTest::keyClick(type->lineEdit(), Qt::Key_Return);
    }

    std::int64_t count(const std::string& sql) { return Count(db(), sql); }
    std::string text(const std::string& sql) {
        auto st = db().prepare(sql);
        auto r = st.step();
        return r && *r == Step::Row ? st.text(0) : std::string("<none>");
    }
    std::int64_t field(int ctid, const std::string& column) {
        return count("SELECT \"" + column + "\" FROM CallTypeData WHERE CTID = " + std::to_string(ctid));
    }

    frmEnterCallTypes* win = nullptr;
};

}  // namespace veltrano::test
