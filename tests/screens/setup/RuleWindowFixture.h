#pragma once
// The rule, link, subset and compatibility windows opened from the main menu or the call type editor
// on a fresh database: the editor's fixture with the name tables filled, and helpers that open a
// window by name, find its controls, make a window the active one and read tables back.

#include <QAbstractButton>
#include <QTest>
#include <string>
#include <vector>

#include "common/NameTables.h"
#include "screens/setup/CallTypeEditorFixture.h"
#include "shell/WindowDriver.h"

namespace veltrano::test {

class RuleWindowTest : public CallTypeEditorTest {
protected:
    RuleWindowTest() { InitTables(app.tables); }

    // Opens `name` through the form opener, as a menu or editor button does.
    template <typename T>
    T* openWindow(const char* name) {
        EXPECT_TRUE(forms.ShowForm(name, 0));
        return host.loaded<T>(name);
    }
    template <typename T = QWidget>
    static T* in(QWidget* window, const QString& name) {
        return WindowDriver(window).control<T>(name);
    }
    static void activate(QWidget* w) { WindowDriver::activate(w); }
    static void settle() { WindowDriver::settle(); }
    // Every row of `sql` as "a|b|c" lines.
    std::string rows(const std::string& sql) {
        auto st = db().prepare(sql);
        std::string out;
        for (auto r = st.step(); r && *r == Step::Row; r = st.step()) {
            for (int c = 0; c < st.columnCount(); ++c) out += (c ? "|" : "") + st.text(c);
            out += "\n";
        }
        return out;
    }
    // The texts of the messages shown so far.
    std::vector<std::string> shownTexts() const {
        std::vector<std::string> texts;
        for (const auto& s : questions.shown()) texts.push_back(s.text);
        return texts;
    }
};

}  // namespace veltrano::test
