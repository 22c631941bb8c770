#pragma once
// The rescheduling window on a fixture database: the schedule windows' fixture with the real
// rescheduling window registered, three people taking one night call, March 2010 accepted with
// person ((day - 1) mod 3) + 1 on each day, and helpers that open the window from the
// create-schedule window or the edit selector.

#include <QPushButton>
#include <QRadioButton>
#include <fstream>
#include <memory>

#include "screens/schedule/CalendarCells.h"
#include "screens/schedule/ScheduleWindowFixture.h"
#include "screens/schedule/frmAcceptSchedule.h"
#include "screens/schedule/frmEditSchedule.h"
#include "screens/schedule/frmReschedule.h"
#include "shell/FormOpener.h"
#include "shell/QtFormHost.h"
#include "store/DataStore.h"
#include "store/requests/RequestGrid.h"

namespace veltrano::test {

class RescheduleTest : public ScheduleWindowTest {
protected:
    RescheduleTest() {
        host.registerForm("frmReschedule", [this] { return new frmReschedule(sc); });
    }
    ~RescheduleTest() override {
        host.unloadForm("frmReschedule");
        host.unloadForm("frmEditSchedule");
        settle();
    }

    // Moves the windows onto a database keyed with a password, loaded as the program loads it;
    // true when the file on disk is not a plain SQLite file.
    bool keyedDatabase() {
        m_keyed = std::make_unique<StoreFixture>("s3cret");
        store.dbMain = std::move(m_keyed->store().dbMain);
        store.sLogonPassword = store.sPriorPassword = "s3cret";
        EXPECT_TRUE(LoadGeneralSettings(store));
        InitRequestKinds(store);
        EXPECT_TRUE(LoadHolidays(store));
        std::ifstream file(m_keyed->databasePath(), std::ios::binary);
        std::string head(15, '\0');
        file.read(head.data(), 15);
        return file && head != "SQLite format 3";
    }

    // The real review window in place of the stand-in, for runs of the generator.
    void realReview() {
        host.registerForm("frmAcceptSchedule", [this] { return new frmAcceptSchedule(sc); });
    }
    // A call type picker that always picks `ctid`.
    void picks(int ctid) {
        if (rs) rs->pickCallType = [ctid](int) { return ctid; };
    }
    // Chooses the entry type at `index` of the list, as the user does.
    void entryType(int index) { rs->cboEdata2->setCurrentIndex(index); }

    // Three people (P1..P3) and NIGHT (1); `subset` adds BACKUP (2), an active night subset type.
    void people(bool subset = false) {
        group(3);
        if (subset) {
            EXPECT_TRUE(InsertCallType(db(), {.ctid = 2, .name = "BACKUP", .subset = 1}));
            for (int p = 1; p <= 3; ++p) EXPECT_TRUE(InsertPersonCallType(db(), {.ctid = 2, .personId = p}));
        }
    }
    // March 2010 as accepted: person ((day - 1) mod 3) + 1 on NIGHT every day.
    void acceptedMarch() {
        for (int d = 1; d <= 31; ++d)
            EXPECT_TRUE(InsertCall(db(), {.date = Ymd{2010, 3, d}, .ctid = 1, .personId = (d - 1) % 3 + 1}));
    }
    // SCHEDULE on March 2010 in the create-schedule window, then the first activation.
    frmReschedule* openReschedule() {
        if (!openWindow()) return nullptr;
        selectMonth(2010, 3);
        click("cmdEnter");
        rs = host.loaded<frmReschedule>("frmReschedule");
        EXPECT_TRUE(rs);
        if (rs) activate(rs);
        return rs;
    }
    // "&Edit" from the menu, March 2010, the set at creation (`old`) or today's, then Edit.
    frmReschedule* openEdit(bool old = true) {
        EXPECT_TRUE(forms.ShowForm("frmVT00_Menu", 0));
        EXPECT_TRUE(forms.ShowForm("frmEditSchedule", 0));
        auto* selector = host.loaded<frmEditSchedule>("frmEditSchedule");
        EXPECT_TRUE(selector);
        if (!selector) return nullptr;
        selector->cboYear->setCurrentIndex(selector->cboYear->findText(" 2010"));
        selector->cboMonth->setCurrentIndex(2);
        (old ? selector->optOld : selector->optNew)->setChecked(true);
        QTest::mouseClick(selector->cmdEditSchedule, Qt::LeftButton);
        rs = host.loaded<frmReschedule>("frmReschedule");
        EXPECT_TRUE(rs);
        if (rs) activate(rs);
        return rs;
    }

    // The cell of day `day` of March 2010 (the 1st is a Monday).
    static int cellOf(int day) { return day + 7; }
    CalendarCell& cell(int day) { return rs->calendar().cells[static_cast<std::size_t>(cellOf(day))]; }
    QPushButton* button(int day) { return rs->cells->chkCalendar[static_cast<std::size_t>(cellOf(day))]; }
    std::vector<std::string> entryTypes() {
        std::vector<std::string> out;
        for (int i = 0; i < rs->cboEdata2->count(); ++i) out.push_back(rs->cboEdata2->itemText(i).toStdString());
        return out;
    }
    bool captionHas(int day, const std::string& text) { return cell(day).caption.find(text) != std::string::npos; }
    void clickCell(int day) { QTest::mouseClick(button(day), Qt::LeftButton); }

    frmReschedule* rs = nullptr;
    std::unique_ptr<StoreFixture> m_keyed;
};

}  // namespace veltrano::test
