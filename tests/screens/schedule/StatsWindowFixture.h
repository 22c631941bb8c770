#pragma once
// The statistics window on a fresh database: the schedule windows' fixture with a stand-in review
// window that tells the month under review, and helpers that read the table as the window shows it.

#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <array>

#include "screens/schedule/ReviewLinks.h"
#include "screens/schedule/ScheduleWindowFixture.h"
#include "screens/schedule/frmShowStats.h"
#include "shell/WindowDriver.h"
#include "store/statistics/StatisticsArray.h"

namespace veltrano::test {

// The review window as the statistics window sees it: the month whose schedule is under review.
class ReviewStandIn final : public QWidget, public ScheduleUnderReview {
public:
    ReviewStandIn() : QWidget(nullptr, Qt::Window) {}
    int nfrmAcceptFMonth() const override { return month; }
    int nfrmAcceptFYear() const override { return year; }
    int month = 3;
    int year = 2010;
};

class StatsWindowTest : public ScheduleWindowTest {
protected:
    StatsWindowTest() {
        host.registerForm("frmAcceptSchedule", [this] {
            auto* w = new ReviewStandIn;
            w->setObjectName("frmAcceptSchedule");
            SetDesignTag(w, 3000, 4000);
            w->month = reviewMonth;
            w->year = reviewYear;
            return w;
        });
    }
    ~StatsWindowTest() override {
        host.unloadForm("frmShowStats");
        settle();
    }

    // Opens the review stand-in (the schedule under review).
    void openReview() { ASSERT_TRUE(forms.ShowForm("frmAcceptSchedule", 2)); }
    frmShowStats* openStats() {
        EXPECT_TRUE(forms.ShowForm("frmShowStats", 0));
        stats = host.loaded<frmShowStats>("frmShowStats");
        EXPECT_TRUE(stats);
        return stats;
    }
    template <typename T = QWidget>
    T* ctl(const QString& name) {
        return WindowDriver(stats).control<T>(name);
    }
    void press(const QString& name) { WindowDriver(stats).press(name); }
    // Makes an entry of a list current, with no activation.
    void select(const QString& combo, int index) { WindowDriver(stats).select(combo, index); }
    std::string text(const QString& name) {
        if (auto* l = qobject_cast<QLabel*>(ctl(name))) return l->text().toStdString();
        return {};
    }
    // The table's rows: name, ID #, taken, eligible, T/E.
    std::vector<std::array<std::string, 5>> table() {
        std::vector<std::array<std::string, 5>> out;
        for (int i = 1; stats && i <= stats->nStatRowCount; ++i) {
            const auto k = static_cast<std::size_t>(i);
            out.push_back({stats->txtName[k]->text().toStdString(), stats->txtID[k]->text().toStdString(),
                           stats->txtTaken[k]->text().toStdString(), stats->txtEligible[k]->text().toStdString(),
                           stats->txtTOverE[k]->text().toStdString()});
        }
        return out;
    }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& r : table()) out.push_back(r[0]);
        return out;
    }
    // The row of the person called `name`: taken and eligible.
    std::pair<std::string, std::string> figures(const std::string& name) {
        for (const auto& r : table())
            if (r[0] == name) return {r[2], r[3]};
        return {"?", "?"};
    }

    // A cumulative (year 0) or monthly row of call type `ctid` with Sunday figures.
    void sundays(int personId, int ctid, double taken, double eligible, int year = 0, int month = 0, int valid = 1) {
        ASSERT_TRUE(InsertStatRow(db(), {.table = year ? "MonthStat" : "CallStat",
                                         .key = ctid,
                                         .personId = personId,
                                         .year = year,
                                         .month = month,
                                         .values = {{"SunT", taken}, {"SunAv", eligible}},
                                         .dataValid = valid}));
    }

    frmShowStats* stats = nullptr;
    int reviewMonth = 3;
    int reviewYear = 2010;
};

}  // namespace veltrano::test
