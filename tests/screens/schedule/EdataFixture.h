#pragma once
// The request calendar on a fixture database: three active people (ANN, BOB, CAT) taking a night
// call NIGHT (1) and a day work CLINIC (2), a stand-in pre-schedule window, and helpers that open
// the window from the menu and click its cells as the scheduler would.

#include <QPushButton>

#include "screens/schedule/CalendarCells.h"
#include "screens/schedule/ScheduleWindowFixture.h"
#include "screens/schedule/frmEdata.h"
#include "shell/WindowDriver.h"
#include "store/setup/Subsets.h"

namespace veltrano::test {

class EdataTest : public ScheduleWindowTest {
protected:
    EdataTest() {
        EXPECT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "NIGHT"}));
        EXPECT_TRUE(InsertCallType(db(), {.ctid = 2, .name = "CLINIC", .night = 0}));
        const char* names[] = {"ANN", "BOB", "CAT"};
        for (int p = 1; p <= 3; ++p) {
            EXPECT_TRUE(InsertPerson(db(), {.id = p, .name = names[p - 1]}));
            for (int ct = 1; ct <= 2; ++ct) EXPECT_TRUE(InsertPersonCallType(db(), {.ctid = ct, .personId = p}));
        }
        host.registerForm("frmDisplayPreSchedule", [this] {
            ++preScheduleOpenings;
            auto* w = new QWidget(nullptr, Qt::Window);
            SetDesignTag(w, 3000, 4000);
            return w;
        });
    }
    ~EdataTest() override {
        for (const char* name : {"frmCallType", "frmEdata", "frmDisplayPreSchedule"}) host.unloadForm(name);
        settle();
    }

    // Opens the request calendar from the menu's button and waits for its first activation.
    frmEdata* openEdata() {
        clickMenu("cmdSetupSched");
        edata = host.loaded<frmEdata>("frmEdata");
        EXPECT_TRUE(edata);
        if (!edata) return nullptr;
        EXPECT_TRUE(QTest::qWaitFor([this] { return !edata->calendar().cells[MonthCalendar::kLastVisible].caption.empty(); }));
        return edata;
    }
    template <typename T = QWidget>
    T* at(const QString& name) {
        return WindowDriver(edata).control<T>(name);
    }
    void press(const QString& name) { WindowDriver(edata).press(name); }
    // Makes an entry of a list current, with no activation.
    void select(const QString& combo, int index) { WindowDriver(edata).select(combo, index); }
    int index(const QString& combo) { return WindowDriver(edata).index(combo); }
    // The cell of day `day` of the month on view.
    int cellOf(int day) { return edata->calendar().firstDayCell() + day - 1; }
    const CalendarCell& cell(int c) { return edata->calendar().cells[static_cast<std::size_t>(c)]; }
    void clickDay(int day) { QTest::mouseClick(edata->cells->chkCalendar[static_cast<std::size_t>(cellOf(day))], Qt::LeftButton); }
    std::int64_t logRows() { return Count(db(), "SELECT COUNT(*) FROM ReqAssnTbl"); }
    std::string heading() { return WindowDriver(edata).textOf("lblMoYe").toStdString(); }

    frmEdata* edata = nullptr;
    int preScheduleOpenings = 0;
};

}  // namespace veltrano::test
