#pragma once
// The request windows on a fresh database: the shell's services with the views registered over a
// recording printer, "today" 14 September 2009, and builders for people, schedules and requests.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <string>

#include "common/NameTables.h"
#include "screens/views/ViewsForms.h"
#include "shell/ShellRig.h"
#include "shell/WindowDriver.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/Calendar.h"
#include "store/setup/CallTypeGroups.h"
#include "store/setup/Settings.h"
#include "support/TestRows.h"

namespace veltrano::test {

class ViewsWindowTest : public ::testing::Test, protected ShellRig {
protected:
    ViewsWindowTest() : ShellRig(DateTime{Ymd{2009, 9, 14}, 14, 5, 9}) {
        InitTables(app.tables);
        RegisterShellForms(ctx);
        RegisterViewsForms(ctx);
        reload();
    }
    ~ViewsWindowTest() override {
        for (const char* name : {"frmDisplaySchedule", "frmExsched", "frmVT00_Menu"}) host.unloadForm(name);
        for (const char* name : {"frmShowDates", "frmShowVacationEtc"}) host.unloadForm(name);
        settle();
    }

    void reload(int dayAndNight = -1) {
        if (dayAndNight >= 0) {
            EXPECT_TRUE(ExecSql(db(), "DELETE FROM GeneralData WHERE LocationID = 1 AND ItemID = 4"));
            EXPECT_TRUE(ExecSql(db(), "INSERT INTO GeneralData (LocationID, ItemID, NumericData) VALUES (1, 4, " +
                                          std::to_string(dayAndNight) + ")"));
        }
        EXPECT_TRUE(LoadGeneralSettings(store));
        InitRequestKinds(store);
        EXPECT_TRUE(LoadHolidays(store));
    }

    template <typename T>
    T* open(const char* name) {
        EXPECT_TRUE(forms.ShowForm(name, 0));
        return qobject_cast<T*>(host.widget(name));
    }
    // Loaded window `window`, for the helpers.
    WindowDriver driver(const char* window) { return WindowDriver(host.widget(window)); }
    template <typename T = QWidget>
    T* control(const char* window, const QString& name) {
        return driver(window).control<T>(name);
    }
    void click(const char* window, const QString& name) { driver(window).click(name); }
    static void settle() { WindowDriver::settle(); }

    void person(int id, const std::string& name, int active = 1) {
        EXPECT_TRUE(InsertPerson(db(), {.id = id, .name = name, .active = active}));
    }
    // A stored assignment and the person's monthly statistics of that month.
    void scheduled(const Ymd& date, int personId, int valid = 1) {
        EXPECT_TRUE(InsertCall(db(), {.date = date, .ctid = 1, .personId = personId, .dataValid = valid}));
        EXPECT_TRUE(InsertStatRow(db(), {.table = "MonthStat",
                                         .key = 1,
                                         .personId = personId,
                                         .year = date.year,
                                         .month = date.month,
                                         .dataValid = valid}));
    }
    // A request log row of kind `kind` (0 = blank), appended after every earlier one.
    void request(const Ymd& date, int personId, int kind) {
        std::string cell = kind == 0 ? std::string() : std::to_string(kind);
        cell.resize(12, ' ');
        EXPECT_TRUE(InsertRequest(db(), {.date = date, .personId = personId, .text = cell}));
    }
    // A call type printed on calendar 1 at line `ctid`.
    void callType(int ctid, const std::string& name) {
        EXPECT_TRUE(InsertCallType(db(), {.ctid = ctid, .name = name}));
        EXPECT_TRUE(SaveCalendarFormat(store, ctid, "Y", 1, ctid));
    }
    // A stored assignment of call type `ctid` (no statistics row).
    void assigned(const Ymd& date, int ctid, int personId, int valid = 1) {
        EXPECT_TRUE(InsertCall(db(), {.date = date, .ctid = ctid, .personId = personId, .dataValid = valid}));
    }
    static void activate(QWidget* w) { WindowDriver::activate(w); }

};

}  // namespace veltrano::test
