/*
 * Tests the Tools window of the maintenance screens. SetUp loads the name tables, opens the store,
 * registers the maintenance forms and inserts one person, one call type and two calls: a valid one
 * in July 2024 and an invalid one in May 2024. Each test opens the window from the menu button and
 * waits until the year list is filled. It then drives a destructive tool with a queued answer and
 * compares the dump of five tables, the progress list, the backups in the data folder and which
 * StandIn windows were closed.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "common/NameTables.h"
#include "screens/maintenance/MaintenanceForms.h"
#include "screens/maintenance/frmTools.h"
#include "shell/ResizeControls.h"
#include "shell/ShellFixture.h"
#include "store/OpenDataStore.h"
#include "store/db/FileOps.h"
#include "store/maintenance/Backup.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

namespace fs = std::filesystem;

constexpr char kWindow[] = "frmTools";

// A window that records when it is closed.
class StandIn final : public QWidget {
public:
    // Keeps a reference to the caller's vector, which must outlive the window. The object name is
    // set to the form name.
    StandIn(std::vector<std::string>& closed, std::string name) : m_closed(closed), m_name(std::move(name)) {
        setObjectName(QString::fromStdString(m_name));
        SetDesignTag(this, 3000, 4000);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        m_closed.push_back(m_name);
        event->accept();
    }

private:
    std::vector<std::string>& m_closed;
    std::string m_name;
};

// Fails the first file step: a data folder that cannot be written.
class FailingOps final : public FileOps {
protected:
    // Any step on any path gets the same error, so nothing is written through these operations.
    Status before(FileStep, const fs::path&) override { return Error{13, "Permission denied"}; }
};

class ToolsWindow : public test::ShellFixture {
protected:
    void SetUp() override {
        InitTables(app.tables);
        ASSERT_TRUE(OpenDataStore(store));
        RegisterMaintenanceForms(ctx);
        ASSERT_TRUE(test::InsertPerson(store.dbMain, {.id = 1, .name = "Ann"}));
        ASSERT_TRUE(test::InsertCallType(store.dbMain, {.ctid = 1}));
        // The July call is the latest in the data. The May call has DataValid 0, so Clean removes
        // it.
        ASSERT_TRUE(test::InsertCall(store.dbMain, {.date = {2024, 7, 2}, .ctid = 1, .personId = 1}));
        ASSERT_TRUE(test::InsertCall(store.dbMain, {.date = {2024, 5, 2}, .ctid = 1, .personId = 1, .dataValid = 0}));
    }
    void TearDown() override {
        // The window is unloaded while the database is still open.
        host.unloadForm(kWindow);
        store.dbMain.close();
    }

    // Opens the window from the menu's button and waits for its activation.
    frmTools* open() {
        // cboYear is filled only after the window is activated, so a test that reads the lists
        // must wait. qWaitFor processes events until the condition holds or it times out.
        clickMenu("cmdTools");
        auto* w = qobject_cast<frmTools*>(host.widget(kWindow));
        EXPECT_TRUE(w);
        if (w) {
            test::WindowDriver::activate(w);
            EXPECT_TRUE(QTest::qWaitFor([w] { return w->cboYear->count() > 0; }));
        }
        return w;
    }
    template <typename T = QWidget>
    T* control(const char* name) {
        return in<T>(kWindow, name);
    }
    std::vector<std::string> items(const char* name) {
        std::vector<std::string> out;
        auto* list = control<QComboBox>(name);
        // Assumes the combo box exists. A missing one is dereferenced as null.
        for (int i = 0; i < list->count(); ++i) out.push_back(list->itemText(i).toStdString());
        return out;
    }
    void openStandIns(const std::vector<std::string>& names) {
        for (const std::string& n : names) {
            host.registerForm(n, [this, n] { return new StandIn(closedWindows, n); });
            // These windows are loaded and shown modeless directly, not through ShowForm.
            auto loaded = host.loadForm(n);
            ASSERT_TRUE(loaded);
            (*loaded)->showModeless();
        }
    }
    std::string state() {
        std::string all;
        // Each table's dump follows its name on a line of its own. Two equal strings therefore
        // mean none of the five tables changed.
        for (const char* t : {"Call", "MonthStat", "CallStat", "ReqAssnTbl", "PeopleData"})
            all += std::string(t) + "\n" + test::Dump(store.dbMain, t);
        return all;
    }
    std::vector<std::string> backups() {
        // An empty list is returned, and the test fails, when the folder cannot be listed.
        auto names = ListBackupFiles(dir.path());
        EXPECT_TRUE(names);
        return names ? *names : std::vector<std::string>{};
    }

    std::vector<std::string> closedWindows;
};

TEST_F(ToolsWindow, TheMenuButtonOpensTheWindowWithTheDefaultMonthChosen) {
    ASSERT_TRUE(forms.ShowForm("frmVT00_Menu", 0));
    ASSERT_TRUE(in<QPushButton>("frmVT00_Menu", "cmdTools")->isEnabled());
    frmTools* w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Tools");
    for (const char* name : {"Label8", "Frame2", "cboMonth", "cboYear", "Label4", "Frame5", "cmdDeleteMonth", "Label3",
                             "Frame3", "cmdRestart", "chkRequestsEtc", "lblRestart", "Frame4", "cmdRestartStatistics",
                             "Label2", "cmdCheckStat", "Label5", "cmdClean", "Label6", "cmdNew", "Label7", "Label1",
                             "cboProgress", "cmdClose"})
        EXPECT_TRUE(control(name)) << name;
    // Today is 15 June 2024 and the latest schedule from today lies in July: August is offered.
    EXPECT_EQ(items("cboMonth").size(), 12u);
    EXPECT_EQ(items("cboMonth").front(), "January");
    // August is offered, while the store's work month is left at July, the month of the latest
    // call.
    EXPECT_EQ(w->cboMonth->currentText(), "August");
    EXPECT_EQ(items("cboYear"),
              (std::vector<std::string>{"2024", "2025", "2026", "2027", "2028", "2029", "2030"}));
    EXPECT_EQ(w->cboYear->currentText(), "2024");
    EXPECT_EQ(store.nWorkYear, 2024);
    EXPECT_EQ(store.nWorkMonth, 7);
    for (QComboBox* list : {w->cboMonth, w->cboYear, w->cboProgress}) EXPECT_FALSE(list->isEditable());
    // The leading space and the "&" mnemonic are part of the expected text.
    EXPECT_EQ(w->cmdRestart->text(), " &Restart Scheduling");

    click(kWindow, "cmdClose");
    // The window goes away only once the event loop has run, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([this] { return host.widget(kWindow) == nullptr; }));
}

TEST_F(ToolsWindow, CancelAtEachConfirmationChangesNothing) {
    frmTools* w = open();
    ASSERT_TRUE(w);
    // Checked before the cancels, so the end of the test can show that no Cancel cleared it.
    w->chkRequestsEtc->setChecked(true);
    openStandIns({"frmPeople", "frmSpecialLinks"});
    const std::string before = state();
    struct Case {
        const char* button;
        std::string title;
        bool monthTool;
    };
    // The three tools that work on the chosen month start their text with the month warning. Clean
    // and New do not.
    const std::vector<Case> cases = {
        {"cmdClean", "Warning! The invalid data will be deleted!  Sequence of changes will be lost.", false},
        {"cmdDeleteMonth", "Warning! Shedules and statistics will be deleted.", true},
        {"cmdNew", "Warning! The entire database will be deleted!", false},
        {"cmdRestart", "Warning! Shedules and statistics will be deleted.", true},
        {"cmdRestartStatistics", "Warning! Months included in the cumulative statistics will change.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        questions.clear();
        questions.setNextAnswer(Questions::Cancel);
        click(kWindow, c.button);
        ASSERT_EQ(questions.shown().size(), 1u);
        const auto& shown = questions.shown()[0];
        EXPECT_EQ(shown.title, c.title);
        EXPECT_EQ(shown.buttons, Questions::OkCancel);
        EXPECT_EQ(shown.icon, Questions::Critical);
        // rfind at position 0 tests for a prefix, which must be present exactly for the month
        // tools.
        EXPECT_EQ(shown.text.rfind("Warning! Be sure the right month and year are selected.\r\nWarning! The call", 0) == 0,
                  c.monthTool)
            << shown.text;
        EXPECT_EQ(state(), before);
        // A cancelled tool writes no progress line, takes no backup and closes no window.
        EXPECT_EQ(w->cboProgress->count(), 0);
        EXPECT_TRUE(closedWindows.empty());
    }
    EXPECT_TRUE(backups().empty());
    EXPECT_TRUE(w->chkRequestsEtc->isChecked());
    // The restart questions name the chosen month.
    questions.clear();
    questions.setNextAnswer(Questions::Cancel);
    click(kWindow, "cmdRestartStatistics");
    // The month named is the default choice, August 2024.
    EXPECT_NE(questions.shown().at(0).text.find("prior to August, 2024 will be marked as 'Old Era'"), std::string::npos);
}

TEST_F(ToolsWindow, UnloadWorkFormsClosesTheLoadedWorkWindowsInItsOrderAndLeavesTheOthers) {
    frmTools* w = open();
    ASSERT_TRUE(w);
    openStandIns({"frmHolidays", "frmSpecialLinks", "frmExsched", "frmPeople", "frmCallType", "frmGroupData",
                  "frmReschedule", "frmAdvancedSetup"});
    // Of the eight, five are work forms and close in the list's order. The other three, the menu
    // and the window itself stay.
    w->UnloadWorkForms();
    EXPECT_EQ(closedWindows,
              (std::vector<std::string>{"frmGroupData", "frmPeople", "frmReschedule", "frmExsched", "frmHolidays"}));
    for (const char* kept : {"frmSpecialLinks", "frmCallType", "frmAdvancedSetup", "frmVT00_Menu", kWindow})
        EXPECT_TRUE(host.widget(kept)) << kept;
    // The list of work forms holds 21 names.
    EXPECT_EQ(frmTools::WorkForms().size(), 21u);
}

TEST_F(ToolsWindow, DeleteMonthClosesTheWorkWindowsBacksUpAndWritesItsLines) {
    frmTools* w = open();
    ASSERT_TRUE(w);
    openStandIns({"frmPeople", "frmSpecialLinks"});
    // January is index 0, so index 6 is July.
    w->cboMonth->setCurrentIndex(6);  // July
    questions.setNextAnswer(Questions::Ok);
    click(kWindow, "cmdDeleteMonth");
    // The backup line comes first, then one line about the month. The last line is made current.
    ASSERT_EQ(items("cboProgress").size(), 2u);
    EXPECT_EQ(items("cboProgress")[0], "Database backed up as " + w->sBackupFileName);
    EXPECT_EQ(items("cboProgress")[1], "Schedule for July, 2024 not found.");
    EXPECT_EQ(w->cboProgress->currentIndex(), 1);
    EXPECT_EQ(backups(), std::vector<std::string>{fs::path(w->sBackupFileName).filename().string()});
    // No July calls remain after the delete.
    EXPECT_EQ(test::Count(store.dbMain, "SELECT count(*) FROM Call WHERE CallDate LIKE '2024-07-%'"), 0);
    // frmPeople is a work form and closes. frmSpecialLinks is not, and stays open.
    EXPECT_EQ(closedWindows, std::vector<std::string>{"frmPeople"});
}

TEST_F(ToolsWindow, CleanAndTheCheckWriteTheirLinesInTheProgressList) {
    frmTools* w = open();
    ASSERT_TRUE(w);
    openStandIns({"frmPeople"});
    questions.setNextAnswer(Questions::Ok);
    click(kWindow, "cmdClean");
    EXPECT_EQ(items("cboProgress"), (std::vector<std::string>{"Database backed up as " + w->sBackupFileName,
                                                              "Call cleaned", "Request table cleaned",
                                                              "Statistics cleaned", "Database cleaned"}));
    // Five lines, and the last one, index 4, is current.
    EXPECT_EQ(w->cboProgress->currentIndex(), 4);
    EXPECT_TRUE(closedWindows.empty());  // cleaning closes no window
    EXPECT_EQ(test::Count(store.dbMain, "SELECT count(*) FROM Call WHERE DataValid = 0"), 0);

    questions.clear();
    // The check asks nothing. It lists one pass and one failure for person 1 and call type 1, then
    // a summary line that is made current.
    click(kWindow, "cmdCheckStat");
    EXPECT_TRUE(questions.shown().empty());
    EXPECT_EQ(items("cboProgress"),
              (std::vector<std::string>{"Total vs Months stats: PersonID = 1 CTID = 1 Passed",
                                        "Total vs Assignments: PersonID = 1 CTID = 1 Failed",
                                        "Failed - drop down list to see failures"}));
    EXPECT_EQ(w->cboProgress->currentIndex(), 2);
}

TEST_F(ToolsWindow, NewDatabaseClosesEveryWindowButTheMenuAndItself) {
    frmTools* w = open();
    ASSERT_TRUE(w);
    // The menu on a screen narrower than the design: the new file's calendar font follows it.
    host.widget("frmVT00_Menu")->resize(800, 600);
    // Waits until the menu's new size has reached the application's screen width.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.nScreenWidth == 12000; }));
    openStandIns({"frmReschedule", "frmSpecialLinks", "frmLinkDemo", "frmPeople"});
    questions.setNextAnswer(Questions::Ok);
    click(kWindow, "cmdNew");
    // All four loaded windows close, frmReschedule first, whether or not they are work forms.
    ASSERT_EQ(closedWindows.size(), 4u);
    EXPECT_EQ(closedWindows[0], "frmReschedule");
    EXPECT_TRUE(host.widget("frmVT00_Menu"));
    EXPECT_TRUE(host.widget(kWindow));
    EXPECT_EQ(items("cboProgress"),
              (std::vector<std::string>{"Database backed up as " + w->sBackupFileName, "New database created"}));
    ASSERT_TRUE(store.dbMain.isOpen());
    EXPECT_EQ(test::Count(store.dbMain, "SELECT count(*) FROM PeopleData"), 0);
    // The new file's font size follows the narrower screen width.
    EXPECT_EQ(store.generalSettings.nScreenFontSize, 6);
    EXPECT_EQ(backups().size(), 1u);
    EXPECT_EQ(ends, 0);
}

TEST_F(ToolsWindow, ABackupThatFailsCancelsTheToolWithItsLine) {
    FailingOps ops;
    // The window is registered again with FailingOps, so the backup taken before Restart fails.
    host.registerForm(kWindow, [this, &ops] { return new frmTools(ctx, &ops); });
    frmTools* w = open();
    ASSERT_TRUE(w);
    const std::string before = state();
    questions.setNextAnswer(Questions::Ok);
    click(kWindow, "cmdRestart");
    // A failed backup writes only its own line and stops the tool, so the tables are unchanged and
    // no backup file exists.
    EXPECT_EQ(items("cboProgress"), std::vector<std::string>{"Backup database error - Restart cancelled"});
    EXPECT_EQ(state(), before);
    EXPECT_TRUE(backups().empty());
}

}  // namespace
}  // namespace veltrano
