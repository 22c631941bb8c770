// Every window of the program on a screen of 1024 x 768 pixels: opened through the form opener
// beside the main menu, as the user opens it, it lies inside the screen's available area by its
// frame, never asks for more room than the area has, and shows every control whole.

#include <QAbstractScrollArea>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <functional>
#include <string>

#include "screens/maintenance/MaintenanceForms.h"
#include "screens/output/OutputForms.h"
#include "screens/roads/RoadsRig.h"
#include "screens/schedule/frmEditSchedule.h"

namespace veltrano::test {
namespace {

class EveryWindow : public RoadsTest {
protected:
    EveryWindow() {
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

    // The window's frame and every visible control of it against the available area.
    static void ExpectFits(QWidget* w, const QRect& area) {
        const QRect frame = w->frameGeometry();
        EXPECT_TRUE(area.contains(frame)) << "frame " << Text(frame) << " outside " << Text(area);
        // A minimum size must leave room for the frame a window manager draws (borders and a
        // 29-pixel title bar), larger than the offscreen one.
        const QSize margins = (frame.size() - w->size()).expandedTo(QSize(4, 31));
        const QSize least = w->minimumSize().expandedTo(w->minimumSizeHint()) + margins;
        EXPECT_LE(least.width(), area.width()) << "minimum size " << least.width() << "x" << least.height();
        EXPECT_LE(least.height(), area.height()) << "minimum size " << least.width() << "x" << least.height();
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (c->isWindow() || !c->isVisibleTo(w) || c->objectName().isEmpty() || c->objectName().startsWith("qt_"))
                continue;
            // Rows inside a scrolling list are the list's to show; the list itself is checked.
            if (InsideScrolledContent(c, w)) continue;
            const QRect r(c->mapTo(w, QPoint(0, 0)), c->size());
            EXPECT_TRUE(w->rect().contains(r))
                << c->objectName().toStdString() << " at " << Text(r) << " outside the client area " << Text(w->rect());
            EXPECT_GT(r.width(), 0) << c->objectName().toStdString();
            EXPECT_GT(r.height(), 0) << c->objectName().toStdString();
        }
    }
    static bool InsideScrolledContent(QWidget* c, QWidget* window) {
        for (QWidget* p = c->parentWidget(); p && p != window; p = p->parentWidget())
            if (qobject_cast<QAbstractScrollArea*>(p)) return true;
        return false;
    }
    static std::string Text(const QRect& r) {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height());
    }
};

TEST_F(EveryWindow, OpensInsideA1024By768Screen) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    const QRect area = screen->availableGeometry();
    ASSERT_EQ(area.size(), QSize(1024, 768)) << "the tests' screen is the design screen";
    ASSERT_TRUE(open("frmVT00_Menu"));
    int opened = 0;
    for (const WindowRow& row : WindowTable()) {
        const std::string name(row.name);
        SCOPED_TRACE(name);
        QWidget* w = openAsTheProgram(name);
        if (!w) {
            ADD_FAILURE() << "not opened";
            continue;
        }
        ++opened;
        WindowDriver::activate(w);
        ExpectFits(w, area);
        if (name != "frmVT00_Menu") {
            for (const WindowRow& other : WindowTable())
                if (other.name != "frmVT00_Menu") host.unloadForm(other.name);
            settle();
        }
    }
    EXPECT_EQ(opened, int(WindowTable().size()));
}

}  // namespace
}  // namespace veltrano::test
