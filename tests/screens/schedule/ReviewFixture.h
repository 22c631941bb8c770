#pragma once
// The review window on a fresh database: the schedule windows' fixture with the real review
// window registered, a statistics window stand-in that counts the calls of its dual mode, and
// helpers that run the real generator for a month from the create-schedule window.

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "screens/schedule/ReviewLinks.h"
#include "screens/schedule/ScheduleWindowFixture.h"
#include "screens/schedule/frmAcceptSchedule.h"
#include "shell/WindowDriver.h"

namespace veltrano::test {

// Stands in for the statistics window: counts how often the review rebuilds or ends dual mode.
class StatisticsStandIn final : public QWidget, public StatisticsDualMode {
public:
    StatisticsStandIn(int& setups, int& closes) : QWidget(nullptr, Qt::Window), m_setups(setups), m_closes(closes) {
        setObjectName("frmShowStats");
        SetDesignTag(this, 3000, 4000);
    }
    void SetupDualMode() override { ++m_setups; }
    void CloseDualMode() override { ++m_closes; }

private:
    int& m_setups;
    int& m_closes;
};

class ReviewTest : public ScheduleWindowTest {
protected:
    ReviewTest() {
        host.registerForm("frmAcceptSchedule", [this] { return new frmAcceptSchedule(sc); });
        host.registerForm("frmShowStats", [this] { return new StatisticsStandIn(dualSetups, dualCloses); });
    }
    ~ReviewTest() override {
        for (const char* name : {"frmAcceptSchedule", "frmShowStats"}) host.unloadForm(name);
        settle();
    }

    frmAcceptSchedule* review() {
        settle();
        return host.loaded<frmAcceptSchedule>("frmAcceptSchedule");
    }
    // Schedules year/month from the create-schedule window with the real generator; the review.
    frmAcceptSchedule* runMonth(int year, int month) {
        if (!openWindow()) return nullptr;
        selectMonth(year, month);
        click("cmdEnter");
        frmAcceptSchedule* r = review();
        if (r) activate(r);
        return r;
    }
    // Generates year/month as a new schedule without the create-schedule window, then opens the
    // review as the window of a month in `editMode` / `scheduleState` would.
    frmAcceptSchedule* generate(int year, int month, int editMode = 0, int scheduleState = 0) {
        store.nWorkYear = year;
        store.nWorkMonth = month;
        store.options.nStartDay = -30;
        store.options.nFinishDay = 62;
        sc.session.nEditMode = 0;
        sc.session.nMonthScheduleState = 0;
        Result<bool> made = sc.startScheduling(sc.session, questions);
        EXPECT_TRUE(made && *made);
        sc.session.nEditMode = editMode;
        sc.session.nMonthScheduleState = scheduleState;
        EXPECT_TRUE(forms.ShowForm("frmAcceptSchedule", 2));
        frmAcceptSchedule* r = review();
        if (r) activate(r);
        return r;
    }
    template <typename T = QWidget>
    T* in(frmAcceptSchedule* r, const QString& name) {
        return WindowDriver(r).control<T>(name);
    }
    static void press(QAbstractButton* b) {
        ASSERT_TRUE(b);
        WindowDriver::click(b);
    }
    std::string text(frmAcceptSchedule* r, const QString& name) {
        QWidget* w = in(r, name);
        if (auto* l = qobject_cast<QLabel*>(w)) return l->text().toStdString();
        if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return t->toPlainText().toStdString();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text().toStdString();
        return {};
    }
    std::int64_t rows(const std::string& table, const std::string& where = "1") {
        return Count(db(), "SELECT COUNT(*) FROM " + table + " WHERE " + where);
    }

    int dualSetups = 0;
    int dualCloses = 0;
};

}  // namespace veltrano::test
