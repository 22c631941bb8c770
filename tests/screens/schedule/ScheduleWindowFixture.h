#pragma once
// The schedule windows on a fresh database, loaded as the program loads it when the database
// opens: the shell's services and the schedule screens' context with their windows registered,
// stand-ins for the review and rescheduling windows, scripted questions, a clock standing still
// on 15 March 2010, and helpers that click and choose as the scheduler would.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "common/NameTables.h"
#include "screens/schedule/CreateScheduleRules.h"
#include "screens/schedule/ScheduleContext.h"
#include "screens/schedule/ScheduleForms.h"
#include "screens/schedule/frmSchedulingOptions.h"
#include "shell/ResizeControls.h"
#include "shell/ShellRig.h"
#include "shell/WindowDriver.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/Calendar.h"
#include "store/setup/Settings.h"
#include "support/TestRows.h"

namespace veltrano::test {

class ScheduleWindowTest : public ::testing::Test, protected ShellRig {
protected:
    ScheduleWindowTest() : ShellRig(DateTime{Ymd{2010, 3, 15}, 12, 0, 0}) {
        InitTables(app.tables);
        RegisterShellForms(ctx);
        RegisterScheduleForms(sc);
        for (const char* name : {"frmAcceptSchedule", "frmReschedule"})
            host.registerForm(name, [name] {
                auto* w = new QWidget(nullptr, Qt::Window);
                w->setObjectName(name);
                SetDesignTag(w, 3000, 4000);
                return w;
            });
        EXPECT_TRUE(LoadGeneralSettings(store));
        InitRequestKinds(store);
        EXPECT_TRUE(LoadHolidays(store));
    }
    ~ScheduleWindowTest() override {
        for (const char* name : {"frmSchedulingOptions", "frmAcceptSchedule", "frmReschedule"}) host.unloadForm(name);
        settle();
    }

    // Opens the create-schedule window from the menu's button and waits for its first activation.
    frmSchedulingOptions* openWindow() {
        clickMenu("cmdCreateSched");
        win = host.loaded<frmSchedulingOptions>("frmSchedulingOptions");
        EXPECT_TRUE(win);
        if (win) {
            EXPECT_TRUE(QTest::qWaitFor([this] { return win->bDoNotInitialize; }));
        }
        return win;
    }
    // Makes `w` the active window and lets its activation run.
    static void activate(QWidget* w) {
        w->show();
        WindowDriver::activate(w);
    }

    // The create-schedule window, for the helpers.
    WindowDriver driver() const { return WindowDriver(win); }
    template <typename T = QWidget>
    T* control(const QString& name) {
        return driver().control<T>(name);
    }
    void click(const QString& name) { driver().click(name); }
    // Makes an entry of a list current, with no activation.
    void select(const QString& combo, int index) { driver().select(combo, index); }
    // Selects the month and year to schedule.
    void selectMonth(int year, int month) {
        select("cboMonth", month - 1);
        driver().select("cboYear", QString(" %1").arg(year));
    }
    std::vector<std::string> items(const QString& combo) {
        std::vector<std::string> out;
        auto* c = control<QComboBox>(combo);
        for (int i = 0; c && i < c->count(); ++i) out.push_back(c->itemText(i).toStdString());
        return out;
    }
    std::vector<std::string> progress() { return items("cboProgress"); }
    bool shown(const QString& name) { return driver().shown(name); }
    static void settle() { WindowDriver::settle(); }
    bool loaded(const char* name) {
        settle();
        return host.widget(name) != nullptr;
    }

    // A stored schedule row of the month (DataValid 1 current, 2 Old Era).
    void stored(int year, int month, int valid = 1) {
        EXPECT_TRUE(InsertCall(db(), {.date = Ymd{year, month, 10}, .ctid = 1, .personId = 1, .dataValid = valid}));
    }
    // `people` active people taking one night call needed every day; `maxDays` their monthly limit.
    void group(int people, int maxDays = 31) {
        EXPECT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "NIGHT"}));
        for (int p = 1; p <= people; ++p) {
            EXPECT_TRUE(InsertPerson(db(), {.id = p, .name = "P" + std::to_string(p)}));
            EXPECT_TRUE(InsertPersonCallType(db(), {.ctid = 1, .personId = p, .maxDaysPct = maxDays}));
        }
    }
    // A run that writes `lines` to the progress log and returns `result`; counts its calls.
    void scriptedRun(bool result, std::vector<std::string> lines = {"Start elapsed Time"}) {
        sc.startScheduling = [this, result, lines](MonthSession& s, Questions&) -> Result<bool> {
            ++runs;
            for (const auto& l : lines) s.progress(l);
            if (duringRun) duringRun();
            s.progress("Last Message");
            return result;
        };
    }

    ScheduleContext sc{ctx};
    frmSchedulingOptions* win = nullptr;
    int runs = 0;
    std::function<void()> duringRun;
};

}  // namespace veltrano::test
