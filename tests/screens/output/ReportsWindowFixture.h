#pragma once
// The reports window on a fresh database: the shell's services with the window registered over a
// recording printer, "today" 14 September 2009, and builders for people, call types and schedules.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>
#include <vector>

#include "common/NameTables.h"
#include "screens/output/OutputForms.h"
#include "screens/output/frmPrintSchedule.h"
#include "shell/ShellRig.h"
#include "shell/WindowDriver.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/Calendar.h"
#include "store/setup/Settings.h"
#include "support/TestRows.h"

namespace veltrano::test {

class ReportsWindowTest : public ::testing::Test, protected ShellRig {
protected:
    // Prints on the recording printer, or with `qtPrinter` on the Qt back end (PDF files in the
    // data folder's "Reports" folder).
    explicit ReportsWindowTest(bool qtPrinter = false)
        : ShellRig(DateTime{Ymd{2009, 9, 14}, 14, 5, 9}, {.qtPrinter = qtPrinter}) {
        InitTables(app.tables);
        RegisterShellForms(ctx);
        RegisterOutputForms(ctx);
        EXPECT_TRUE(LoadGeneralSettings(store));
        InitRequestKinds(store);
        EXPECT_TRUE(LoadHolidays(store));
    }
    ~ReportsWindowTest() override {
        host.unloadForm("frmPrintSchedule");
        settle();
    }

    // Opens the window through the form opener and makes it the active window.
    frmPrintSchedule* open() {
        EXPECT_TRUE(forms.ShowForm("frmPrintSchedule", 0));
        auto* w = qobject_cast<frmPrintSchedule*>(host.widget("frmPrintSchedule"));
        if (w) activate(w);
        return w;
    }
    static void activate(QWidget* w) { WindowDriver::activate(w); }
    // A button press; check boxes and option buttons change their value as a click on them would.
    static void click(QAbstractButton* b) { WindowDriver::press(b); }
    static void settle() { WindowDriver::settle(); }

    void person(int id, const std::string& name) { EXPECT_TRUE(InsertPerson(db(), {.id = id, .name = name})); }
    void callType(int ctid, const std::string& name) {
        EXPECT_TRUE(InsertCallType(db(), {.ctid = ctid, .name = name}));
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
    // Two people and one call type, each on call one day of every month from `first` for `months`.
    void group(const Ymd& first, int months) {
        person(1, "Adams");
        person(2, "Baker");
        callType(1, "Night");
        int y = first.year;
        int m = first.month;
        for (int i = 0; i < months; ++i) {
            scheduled({y, m, 3}, 1);
            scheduled({y, m, 4}, 2);
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
    }

    // The printed texts in order, with "NP" for each new page asked for and "END" for each end of
    // document.
    std::vector<std::string> tokens() const {
        std::vector<std::string> out;
        for (const auto& e : printer.trace()) {
            if (e.op == PrinterOp::NewPage) out.push_back(e.failed ? "NP!" : "NP");
            if (e.op == PrinterOp::EndDocument) out.push_back("END");
        }
        return out;
    }
    bool printed(const std::string& text) const {
        for (const auto& e : printer.trace())
            if (e.op == PrinterOp::Print && e.text.find(text) != std::string::npos) return true;
        return false;
    }
};

}  // namespace veltrano::test
