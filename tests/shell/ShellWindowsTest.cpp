#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "shell/ResizeControls.h"
#include "shell/ShellFixture.h"
#include "shell/VersionInfo.h"
#include "shell/frmVT00_Menu.h"
#include "shell/frmVT01_About.h"

namespace veltrano {
namespace {

class ShellWindows : public test::ShellFixture {
protected:
    QWidget* openMenu() {
        EXPECT_TRUE(forms.ShowForm("frmVT00_Menu", 0));
        return host.widget("frmVT00_Menu");
    }
};

TEST_F(ShellWindows, MenuCarriesItsButtonsCaptionsAndToolTips) {
    struct Button {
        const char* name;
        const char* caption;
        const char* tip;
    };
    const Button buttons[] = {
        {"cmdSetupSched", "&Setup Schedule", "Enter vacation, assignments, etc."},
        {"cmdCreateSched", "&Create Schedule", "Generate a new schedule, reschedule"},
        {"cmdPriorEdit", "&Edit", "Edit an existing schedule or enter an historical schedule"},
        {"cmdPriorView", "&View", "Display schedules or statistics"},
        {"cmdReports", "&Reports", "Print schedules or statistics, export schedule"},
        {"cmdGeneralOpt", "&General Options", "Setup general conditions of scheduling"},
        {"cmdHoliday", "&Holidays", "Add, remove or edit holidays"},
        {"cmdSetupCall", "Call/Work &Types", "Setup call/work types"},
        {"cmdPeople", "&People", "Enter the people to be scheduled"},
        {"cmdAlwaysNeverAssign", "&Always/Never Assign", "Set special conditions"},
        {"cmdSpLinks", "Req&uest Links", "Enter standing requests for linked calls "},
        {"cmdFormat", "&Format Calendar", "Format the calendar output"},
        {"cmdTools", "Too&ls", "Database tools"},
        {"cmdBackUpandRestore", "&Backup and Restore", "Backup the database, restore a previous backup"},
        {"cmdExit", "E&xit", "Exit Veltrano"},
    };
    QWidget* menu = openMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->windowTitle(), "MAIN MENU");
    EXPECT_EQ(menu->findChildren<QPushButton*>().size(), 15);
    for (const auto& b : buttons) {
        auto* button = menu->findChild<QPushButton*>(b.name);
        ASSERT_TRUE(button) << b.name;
        EXPECT_EQ(button->text(), b.caption);
        EXPECT_EQ(button->toolTip(), b.tip);
        // Only Exit works until the screens are built.
        EXPECT_EQ(button->isEnabled(), std::string_view(b.name) == "cmdExit") << b.name;
    }
    EXPECT_EQ(menu->findChild<QGroupBox*>("fraSchedulesStatistics")->title(), "Schedules, Statistics  ");
}

TEST_F(ShellWindows, RegisteredButtonOpensItsWindowOnlyOnce) {
    int built = 0;
    host.registerForm("frmHolidays", [&built] {
        ++built;
        auto* w = new QWidget;
        SetDesignTag(w, 6000, 9000);
        return w;
    });
    openMenu();
    auto* holiday = in<QPushButton>("frmVT00_Menu", "cmdHoliday");
    ASSERT_TRUE(holiday->isEnabled());
    click("frmVT00_Menu", "cmdHoliday");
    QWidget* first = host.widget("frmHolidays");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    first->hide();
    click("frmVT00_Menu", "cmdHoliday");
    EXPECT_EQ(host.widget("frmHolidays"), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(built, 1);
}

TEST_F(ShellWindows, EveryWayOutClosesTheDatabaseOnce) {
    openMenu();
    click("frmVT00_Menu", "cmdExit");
    host.widget("frmVT00_Menu")->close();  // the event loop ends; no second close of the database
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(ShellWindows, ClosingTheMenuWindowIsExit) {
    openMenu()->close();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(ShellWindows, FileExitAlsoClosesTheDatabase) {
    openMenu()->findChild<QAction*>("mnuF_Exit")->trigger();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(ShellWindows, HelpSaysWhenNoHelpFileIsInstalled) {
    QWidget* menu = openMenu();
    menu->findChild<QAction*>("mnuH_Help")->trigger();
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].text, "No help file is installed for Veltrano.");
    EXPECT_EQ(questions.shown()[0].title, "Veltrano");

    menu->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(menu));
    QTest::keyClick(menu, Qt::Key_F1);
    EXPECT_EQ(questions.shown().size(), 2u);
}

TEST_F(ShellWindows, AboutWindowShowsVersionAndNoSystemInformation) {
    openMenu()->findChild<QAction*>("mnuH_About")->trigger();
    QWidget* about = host.widget("frmVT01_About");
    ASSERT_TRUE(about);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowTitle(), "About Veltrano");
    EXPECT_EQ(in<QLabel>("frmVT01_About", "lblTitle")->text(), "Veltrano");
    EXPECT_EQ(in<QLabel>("frmVT01_About", "lblVersion")->text(), QString::fromStdString("Version " + ProgramVersion()));
    EXPECT_TRUE(in<QLabel>("frmVT01_About", "lblDisclaimer")->text().endsWith(QString::fromUtf8(kLegalNotice.data())));

    click("frmVT01_About", "cmdSysInfo");
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].text, "System Information Is Unavailable At This Time");
    EXPECT_EQ(questions.shown()[0].buttons, Questions::OkOnly);

    click("frmVT01_About", "cmdOK");
    EXPECT_EQ(host.widget("frmVT01_About"), nullptr);  // unloaded

    ASSERT_TRUE(forms.ShowForm("frmVT01_About", 0));
    QTest::keyClick(host.widget("frmVT01_About"), Qt::Key_Escape);  // Escape is OK
    EXPECT_EQ(host.widget("frmVT01_About"), nullptr);
}

// Holds the second of the two values the about window looks up, and notes every read.
class SecondKeyRegistry final : public Registry {
public:
    bool GetKeyValue(long, std::string_view keyName, std::string_view valueName, std::string& value) const override {
        reads.push_back(std::string(keyName) + "|" + std::string(valueName));
        value = valueName == "MSINFO" ? "/usr/bin" : "";
        return !value.empty();
    }
    mutable std::vector<std::string> reads;
};

TEST_F(ShellWindows, SystemInfoLooksUpBothValuesButStartsNothingFromThem) {
    SecondKeyRegistry stored;
    frmVT01_About about(questions, stored);
    QTest::mouseClick(about.cmdSysInfo, Qt::LeftButton);
    EXPECT_EQ(stored.reads, (std::vector<std::string>{"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO|PATH",
                                                      "SOFTWARE\\Microsoft\\Shared Tools Location|MSINFO"}));
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].text, "System Information Is Unavailable At This Time");
}

TEST_F(ShellWindows, RelayoutWaitsForTheFirstOpening) {
    QWidget window;
    SetDesignTag(&window, 3000, 6000);
    auto* label = new QLabel("Day", &window);
    label->setObjectName("lblDay");
    label->setProperty("tag", "Arial,30,True");
    label->setFont(QFont("Arial", 9));
    window.resize(100, 100);
    ResizeControls(&window, app);
    EXPECT_EQ(window.property("tag").toString(), "3000,6000");
    EXPECT_EQ(label->font().pointSize(), 9);
    EXPECT_EQ(window.width(), 100);  // far below 62 %, yet left alone
}

TEST_F(ShellWindows, RelayoutKeepsASmallFontsSizeAndNameExactly) {
    QWidget window;
    window.setProperty("tag", "3000,6000,1,1");
    auto* label = new QLabel("Mo", &window);
    label->setObjectName("lblWeekday");
    QFont small("Small Fonts");
    small.setPointSizeF(6.75);
    label->setFont(small);
    WriteControlTags(&window);
    window.resize(260, 200);  // 65 % of the design width: above the floor, q 65 follows the screen rule
    ResizeControls(&window, app);
    EXPECT_EQ(window.property("tag").toString(), "3000,6000,0.65,1");
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 6.75);
    EXPECT_EQ(label->font().family(), "Small Fonts");
}

TEST_F(ShellWindows, VersionTextsHaveNoLeadingZerosOrBlanks) {
    EXPECT_EQ(VersionNumbers("6.0.2"), "6.0.2");
    EXPECT_EQ(VersionNumbers("06.00.02"), "6.0.2");
    EXPECT_EQ(VersionNumbers("1.2"), "1.2.0");
    EXPECT_EQ(ProgramVersion(), VersionNumbers(VELTRANO_VERSION));

    ASSERT_TRUE(forms.ShowForm("frmSplash", 0));
    EXPECT_EQ(in<QLabel>("frmSplash", "lblVersion")->text(), QString::fromStdString("VERSION " + ProgramVersion()));
    EXPECT_EQ(in<QLabel>("frmSplash", "lblProductName")->text(), "Veltrano");
}

TEST_F(ShellWindows, OpenedWindowIsRelaidOutWithItsSize) {
    ASSERT_TRUE(forms.ShowForm("frmVT01_About", 0));
    QWidget* about = host.widget("frmVT01_About");
    EXPECT_EQ(about->size(), QSize(425, 308));  // the design size, 6375 x 4620 twips
    EXPECT_EQ(about->pos(), QPoint(299, 230));  // centred on the design screen
    EXPECT_EQ(in("frmVT01_About", "lblTitle")->property("tag").toString(), "Arial,18,True");
    EXPECT_TRUE(QTest::qWaitFor([&] { return about->property("tag").toString() == "4620,6375,1,1"; }));

    about->resize(255, 308);  // 60 % of the design width: widened to 62 %
    EXPECT_TRUE(QTest::qWaitFor([&] { return about->width() == 264; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return about->property("tag").toString().startsWith("4620,6375,0.621"); }));
    const QFont title = in("frmVT01_About", "lblTitle")->font();
    EXPECT_EQ(title.pointSize(), 16);  // base 18 - 2 in the lowest band, never bold there
    EXPECT_FALSE(title.bold());
    EXPECT_EQ(app.nScreenWidth, 15360);  // only the menu changes the screen globals
}

TEST_F(ShellWindows, MenuSizeBecomesTheScreen) {
    QWidget* menu = openMenu();
    menu->resize(800, 600);
    EXPECT_TRUE(QTest::qWaitFor([&] { return app.nScreenWidth == 12000; }));
    EXPECT_EQ(app.nScreenHeight, 9000);
    EXPECT_DOUBLE_EQ(app.dScaleX, 0.78125);
    EXPECT_DOUBLE_EQ(app.dScaleY, 0.78125);
    EXPECT_EQ(store.nScreenWidth, 12000);
}

TEST_F(ShellWindows, ModalWindowReturnsWhenHiddenAndStaysLoaded) {
    host.registerForm("frmCallType", [] {
        auto* w = new QWidget;  // a plain window: no dialog of its own to run the modal loop
        SetDesignTag(w, 6375, 4935);
        return w;
    });
    whenModal("frmCallType", [this] { host.widget("frmCallType")->hide(); });
    ASSERT_TRUE(forms.ShowForm("frmCallType", 1));
    QWidget* picker = host.widget("frmCallType");
    ASSERT_TRUE(picker);  // its caller reads the result, then unloads it
    EXPECT_FALSE(picker->isVisible());
    host.unloadForm("frmCallType");
    EXPECT_EQ(host.widget("frmCallType"), nullptr);
}

}  // namespace
}  // namespace veltrano
