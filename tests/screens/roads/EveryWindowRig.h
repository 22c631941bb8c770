#pragma once
// Every window of the form opener's table over one small month (three people with long names, two
// call types, March 2010 accepted), and the road by which the program opens each of them.

#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "screens/maintenance/MaintenanceForms.h"
#include "screens/output/OutputForms.h"
#include "screens/roads/RoadsRig.h"
#include "screens/schedule/frmEditSchedule.h"

namespace veltrano::test {

class EveryWindowRig : public RoadsTest {
protected:
    EveryWindowRig() {
        RegisterMaintenanceForms(ctx);
        RegisterOutputForms(ctx);
        // Three people on two call types with long names, March 2010 accepted.
        const char* names[] = {"Alexandra Konstantinopoulou-Featherstonehaugh", "Bob", "Zoë Ødegård"};
        for (int p = 1; p <= 3; ++p) EXPECT_TRUE(InsertPerson(db(), {.id = p, .name = names[p - 1]}));
        EXPECT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "Night call at the general hospital"}));
        EXPECT_TRUE(InsertCallType(db(), {.ctid = 2, .name = "Office", .night = 0}));
        for (int p = 1; p <= 3; ++p)
            for (int ctid : {1, 2}) EXPECT_TRUE(InsertPersonCallType(db(), {.ctid = ctid, .personId = p}));
        for (int d = 1; d <= 31; ++d)
            EXPECT_TRUE(InsertCall(db(), {.date = Ymd{2010, 3, d}, .ctid = 1, .personId = (d - 1) % 3 + 1}));
        for (int p = 1; p <= 3; ++p)
            EXPECT_TRUE(InsertStatRow(db(), {.table = "MonthStat", .key = 1, .personId = p, .year = 2010, .month = 3}));
        reload();
        store.generalSettings.sGroupName = "St. Mary's Anaesthesia & Intensive Care Partners";
        store.nWorkYear = 2010;
        store.nWorkMonth = 3;
    }

    void settle() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Opens window `name` as the program does; windows that the program shows modally are shown
    // modeless here, so that the test can look at them.
    QWidget* openAsTheProgram(const std::string& name) {
        if (name == "frmCallType") {
            // The call type picker opens over "Setup Schedule" for a cell of its calendar.
            open("frmEdata");
            app.nCallTypePickCaller = 1;
        } else if (name == "frmAcceptSchedule") {
            // The review of a month just scheduled.
            store.nWorkYear = 2010;
            store.nWorkMonth = 4;
            store.options.nStartDay = -30;
            store.options.nFinishDay = 62;
            Result<bool> made = sc.startScheduling(sc.session, questions);
            EXPECT_TRUE(made && *made);
            EXPECT_TRUE(forms.ShowForm(name, 2));
            return host.widget(name);
        } else if (name == "frmReschedule") {
            // "Edit" of the accepted March.
            auto* selector = qobject_cast<frmEditSchedule*>(open("frmEditSchedule"));
            if (!selector) return nullptr;
            selector->cboYear->setCurrentIndex(selector->cboYear->findText(" 2010"));
            selector->cboMonth->setCurrentIndex(2);
            selector->optOld->setChecked(true);
            QTest::mouseClick(selector->cmdEditSchedule, Qt::LeftButton);
            return host.widget(name);
        }
        return open(name.c_str());
    }
};

}  // namespace veltrano::test
