#pragma once
// The pre-schedule display on a fresh database: May 2010 (its 1st is a Saturday, 31 days) as the
// working month, the view the display asks for set by the test, and helpers that read its boxes.

#include <QPlainTextEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "screens/schedule/ScheduleWindowFixture.h"
#include "screens/schedule/frmDisplayPreSchedule.h"
#include "shell/WindowDriver.h"
#include "store/db/SqlDates.h"

namespace veltrano::test {

class PreScheduleWindowTest : public ScheduleWindowTest {
protected:
    PreScheduleWindowTest() {
        host.registerForm("frmDisplayPreSchedule",
                          [this] { return new frmDisplayPreSchedule(sc, [this] { return nRequestPreSchedule; }); });
        store.nWorkYear = 2010;
        store.nWorkMonth = 5;
    }
    ~PreScheduleWindowTest() override {
        host.unloadForm("frmDisplayPreSchedule");
        settle();
    }

    // Opens the display in `view` as the request calendar does and lets its activation run.
    frmDisplayPreSchedule* open(int view) {
        nRequestPreSchedule = view;
        EXPECT_TRUE(forms.ShowForm("frmDisplayPreSchedule", 2));
        pre = host.loaded<frmDisplayPreSchedule>("frmDisplayPreSchedule");
        EXPECT_TRUE(pre);
        if (pre) activate(pre);
        return pre;
    }

    QPlainTextEdit* box(int k) { return pre->findChild<QPlainTextEdit*>(QString("Text1(%1)").arg(k)); }
    // The lines of box k as shown.
    std::vector<std::string> lines(int k) {
        std::vector<std::string> out;
        for (const QString& l : box(k)->toPlainText().split('\n')) out.push_back(l.toStdString());
        while (!out.empty() && out.back().empty()) out.pop_back();
        return out;
    }
    std::vector<std::string> dayLines(int day) { return lines(day + 5); }  // the 1st is in box 6
    void press(const char* name) { WindowDriver(pre).click(name); }
    QColor colour(int k) { return box(k)->palette().color(QPalette::Base); }

    // A request log row of the working month.
    void logRow(int day, int personId, const std::string& cell) {
        EXPECT_TRUE(InsertRequest(db(), {.date = Ymd{2010, 5, day}, .personId = personId, .text = cell}));
    }
    void person(int id, const std::string& name, int ctid = 1) {
        EXPECT_TRUE(InsertPerson(db(), {.id = id, .name = name}));
        EXPECT_TRUE(InsertPersonCallType(db(), {.ctid = ctid, .personId = id}));
    }
    std::int64_t logRows() { return Count(db(), "SELECT COUNT(*) FROM ReqAssnTbl"); }

    int nRequestPreSchedule = 1;
    frmDisplayPreSchedule* pre = nullptr;
};

}  // namespace veltrano::test
