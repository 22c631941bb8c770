/*
 * Checks the shell's windows through ShellFixture: each test opens the main menu or another
 * registered window through the form opener, then drives it with clicks, key presses or triggered
 * menu actions. It reads back captions, fonts, sizes, the scripted messages and the fixture's
 * close and end counters. Relayout happens on the event loop after a show or resize, so the sizing
 * tests poll with QTest::qWaitFor rather than read at once. WindowBands reruns two layout tests at
 * two screen sizes, set on the app state before any window opens.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <utility>
#include <vector>

#include "shell/ResizeControls.h"
#include "shell/ShellFixture.h"
#include "shell/VersionInfo.h"
#include "shell/frmVT00_Menu.h"
#include "shell/frmVT01_About.h"

namespace veltrano {
namespace {

class ShellWindows : public test::ShellFixture {
protected:
    // Shows the menu through the opener with mode 0 (the modal test at the end passes 1). A failed
    // show is only recorded, so a caller may get a null widget back.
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
    // Names, captions (with their & access keys) and tips are compared exactly, trailing blank
    // included.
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
    // The count catches a sixteenth button that the table would not mention.
    EXPECT_EQ(menu->findChildren<QPushButton*>().size(), 15);
    for (const auto& b : buttons) {
        auto* button = menu->findChild<QPushButton*>(b.name);
        ASSERT_TRUE(button) << b.name;
        EXPECT_EQ(button->text(), b.caption);
        EXPECT_EQ(button->toolTip(), b.tip);
        // Only Exit works until the screens are built.
        EXPECT_EQ(button->isEnabled(), std::string_view(b.name) == "cmdExit") << b.name;
    }
    // The title's two trailing blanks are part of the expected text.
    EXPECT_EQ(menu->findChild<QGroupBox*>("fraSchedulesStatistics")->title(), "Schedules, Statistics  ");
}

TEST_F(ShellWindows, RegisteredButtonOpensItsWindowOnlyOnce) {
    int built = 0;
    // The builder counts its calls; a second build would show up as built == 2 at the end.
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
    // Hidden, not unloaded, so the second click must find the loaded widget and show it again
    // rather than build a new one.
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
    // Exit is clicked and then the window is closed, yet each counter must read 1: the close path
    // must not repeat the exit's work.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(ends, 1);
}

// Closing the window with no Exit click must count as one close of the database and one end.
TEST_F(ShellWindows, ClosingTheMenuWindowIsExit) {
    openMenu()->close();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(ends, 1);
}

// The File menu's Exit action takes the same single close and end as the button.
TEST_F(ShellWindows, FileExitAlsoClosesTheDatabase) {
    openMenu()->findChild<QAction*>("mnuF_Exit")->trigger();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(ends, 1);
}

// The rig's help folder is an empty temporary directory, so no help file is found and a message is
// shown.
TEST_F(ShellWindows, HelpSaysWhenNoHelpFileIsInstalled) {
    QWidget* menu = openMenu();
    menu->findChild<QAction*>("mnuH_Help")->trigger();
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].text, "No help file is installed for Veltrano.");
    EXPECT_EQ(questions.shown()[0].title, "Veltrano");

    // The window must be active for the F1 key to reach it; the second message proves F1 takes the
    // same path as the menu item.
    test::WindowDriver::activate(menu);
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

    // Only the message is checked here; what the button looks up is checked with SecondKeyRegistry
    // below.
    click("frmVT01_About", "cmdSysInfo");
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].text, "System Information Is Unavailable At This Time");
    EXPECT_EQ(questions.shown()[0].buttons, Questions::OkOnly);

    click("frmVT01_About", "cmdOK");
    EXPECT_EQ(host.widget("frmVT01_About"), nullptr);  // unloaded

    // Reopened after the OK unload, to check that Escape unloads it too.
    ASSERT_TRUE(forms.ShowForm("frmVT01_About", 0));
    QTest::keyClick(host.widget("frmVT01_About"), Qt::Key_Escape);  // Escape is OK
    EXPECT_EQ(host.widget("frmVT01_About"), nullptr);
}

// Holds the second of the two values the about window looks up, and notes every read.
class SecondKeyRegistry final : public Registry {
public:
    // Answers only for the value name "MSINFO", so the first lookup fails and the second succeeds.
    // Every call is noted in order, in `reads`, which is mutable because the lookup is const.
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
    // Both lookups happen, the failing one first, yet the found path is not used: the same
    // unavailable message follows.
    EXPECT_EQ(stored.reads, (std::vector<std::string>{"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO|PATH",
                                                      "SOFTWARE\\Microsoft\\Shared Tools Location|MSINFO"}));
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].text, "System Information Is Unavailable At This Time");
}

// The window has a design tag but has never been opened, so ResizeControls must change neither the
// tag, nor the label's font, nor the width.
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

// The tag's fourth field set to 1 marks the window as already laid out once, so this resize is
// acted on.
TEST_F(ShellWindows, RelayoutKeepsASmallFontsSizeAndNameExactly) {
    QWidget window;
    window.setProperty("tag", "3000,6000,1,1");
    auto* label = new QLabel("Mo", &window);
    label->setObjectName("lblWeekday");
    QFont small("Small Fonts");
    small.setPointSizeF(6.75);
    label->setFont(small);
    // Records each control's current font in its tag, so the relayout has a base to scale from.
    WriteControlTags(&window);
    window.resize(260, 200);  // 65 % of the design width: above the floor, q 65 follows the screen rule
    ResizeControls(&window, app);
    // The design width is 6000 twips, 400 pixels at 15 twips each; 260 / 400 gives 0.65. The
    // height of 200 pixels matches the 3000-twip design height, so its scale stays 1.
    EXPECT_EQ(window.property("tag").toString(), "3000,6000,0.65,1");
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 6.75);
    EXPECT_EQ(label->font().family(), "Small Fonts");
}

TEST_F(ShellWindows, VersionTextsHaveNoLeadingZerosOrBlanks) {
    EXPECT_EQ(VersionNumbers("6.0.2"), "6.0.2");
    EXPECT_EQ(VersionNumbers("06.00.02"), "6.0.2");
    // A version with two parts gets a zero third part.
    EXPECT_EQ(VersionNumbers("1.2"), "1.2.0");
    EXPECT_EQ(ProgramVersion(), VersionNumbers(VELTRANO_VERSION));

    // The splash writes "VERSION" in capitals, the about window "Version".
    ASSERT_TRUE(forms.ShowForm("frmSplash", 0));
    EXPECT_EQ(in<QLabel>("frmSplash", "lblVersion")->text(), QString::fromStdString("VERSION " + ProgramVersion()));
    EXPECT_EQ(in<QLabel>("frmSplash", "lblProductName")->text(), "Veltrano");
}

TEST_F(ShellWindows, OpenedWindowIsRelaidOutWithItsSize) {
    ASSERT_TRUE(forms.ShowForm("frmVT01_About", 0));
    QWidget* about = host.widget("frmVT01_About");
    // Centred on 1024 x 768 pixels: (1024 - 425) / 2 = 299.5 truncates to 299, and (768 - 308) / 2
    // = 230.
    EXPECT_EQ(about->size(), QSize(425, 308));  // the design size, 6375 x 4620 twips
    EXPECT_EQ(about->pos(), QPoint(299, 230));  // centred on the design screen
    EXPECT_EQ(in("frmVT01_About", "lblTitle")->property("tag").toString(), "Arial,18,True");
    EXPECT_TRUE(QTest::qWaitFor([&] { return about->property("tag").toString() == "4620,6375,1,1"; }));

    about->resize(255, 308);  // 60 % of the design width: widened to 62 %
    EXPECT_TRUE(QTest::qWaitFor([&] { return about->width() == 264; }));
    // 264 / 425 is about 0.6212, so the scale field starts with 0.621.
    EXPECT_TRUE(QTest::qWaitFor([&] { return about->property("tag").toString().startsWith("4620,6375,0.621"); }));
    const QFont title = in("frmVT01_About", "lblTitle")->font();
    EXPECT_EQ(title.pointSize(), 16);  // base 18 - 2 in the lowest band, never bold there
    EXPECT_FALSE(title.bold());
    EXPECT_EQ(app.nScreenWidth, 15360);  // only the menu changes the screen globals
}

TEST_F(ShellWindows, MenuSizeBecomesTheScreen) {
    QWidget* menu = openMenu();
    menu->resize(800, 600);
    // 800 x 600 pixels at 15 twips each give 12000 x 9000 twips.
    EXPECT_TRUE(QTest::qWaitFor([&] { return app.nScreenWidth == 12000; }));
    EXPECT_EQ(app.nScreenHeight, 9000);
    // 12000 / 15360 and 9000 / 11520 are both 0.78125.
    EXPECT_DOUBLE_EQ(app.dScaleX, 0.78125);
    EXPECT_DOUBLE_EQ(app.dScaleY, 0.78125);
}

// The tallest run of the window's height, in pixels, that none of `controls` covers: a band a
// user sees as empty.
int LargestEmptyBand(QWidget* window, const std::vector<QWidget*>& controls) {
    // Each control's vertical span is taken in window coordinates, so controls inside frames are
    // measured from the window's top.
    std::vector<std::pair<int, int>> spans;
    for (QWidget* c : controls) {
        const QPoint top = c->mapTo(window, QPoint(0, 0));
        spans.emplace_back(top.y(), top.y() + c->height());
    }
    // Sorting by top lets one pass find the gaps. `covered` is the lowest bottom seen so far, so
    // an overlapping or nested control gives a negative gap and adds nothing.
    std::sort(spans.begin(), spans.end());
    int covered = 0;
    int largest = 0;
    for (const auto& [top, bottom] : spans) {
        // Starting `covered` at 0 counts the band above the first control. Example: spans (10,30),
        // (20,40), (70,90) in a window 100 high give gaps 10, -10 and 30.
        largest = std::max(largest, top - covered);
        covered = std::max(covered, bottom);
    }
    // The band below the last control counts too; in the example it is 100 - 90 = 10, so the
    // result is 30.
    return std::max(largest, window->height() - covered);
}

// The logon window and the menu at the design screen and at 800 x 600: no band above a tenth of
// the window's height stays empty, and the menu's three frames share their top and bottom.
class WindowBands : public ShellWindows, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The screen size is set before any window opens, so the first layout already uses it.
    void SetUp() override {
        app.nScreenWidth = GetParam().first;
        app.nScreenHeight = GetParam().second;
    }
    // A missing control fails the test; a hidden one is left out, since it covers no visible band.
    std::vector<QWidget*> controls(std::string_view form, std::initializer_list<const char*> names) {
        std::vector<QWidget*> found;
        for (const char* name : names) {
            QWidget* w = in(form, name);
            EXPECT_TRUE(w) << name;
            if (w && w->isVisible()) found.push_back(w);
        }
        return found;
    }
};

TEST_P(WindowBands, LogonWindowHasNoEmptyBand) {
    ASSERT_TRUE(forms.ShowForm("frmLogin", 0));
    QWidget* login = host.widget("frmLogin");
    // Lets the pending relayout run before the bands are measured.
    QCoreApplication::processEvents();
    const auto parts = {"fraEnterPwd", "fraChangePwd", "cmdOK", "lblStatus"};
    EXPECT_LT(LargestEmptyBand(login, controls("frmLogin", parts)), login->height() / 10);
    click("frmLogin", "cmdNewPwd");  // no password stored: the change frame takes the place
    QCoreApplication::processEvents();
    EXPECT_TRUE(in("frmLogin", "fraChangePwd")->isVisible());
    EXPECT_LT(LargestEmptyBand(login, controls("frmLogin", parts)), login->height() / 10);
}

TEST_P(WindowBands, MenuFramesLineUpWithNoEmptyBand) {
    QWidget* menu = openMenu();
    QCoreApplication::processEvents();
    const auto frames = controls("frmVT00_Menu", {"fraSchedule", "fraSchedulesStatistics", "fraSetupSystem"});
    ASSERT_EQ(frames.size(), 3u);
    // Every frame is compared with the first, so all three share one top and one bottom.
    for (QWidget* frame : frames) {
        EXPECT_EQ(frame->geometry().top(), frames[0]->geometry().top()) << frame->objectName().toStdString();
        EXPECT_EQ(frame->geometry().bottom(), frames[0]->geometry().bottom()) << frame->objectName().toStdString();
    }
    const auto parts = controls("frmVT00_Menu", {"mnuBar", "imgLogo", "fraSchedule", "cmdFormat", "cmdTools",
                                                 "cmdBackUpandRestore", "cmdExit"});
    EXPECT_LT(LargestEmptyBand(menu, parts), menu->height() / 10);
}

INSTANTIATE_TEST_SUITE_P(ShellWindows, WindowBands,
                         ::testing::Values(std::pair{15360, 11520}, std::pair{12000, 9000}));

TEST_F(ShellWindows, MenuBarReadsLikeTheButtonsAtEverySize) {
    QWidget* menu = openMenu();
    auto* bar = in("frmVT00_Menu", "mnuBar");
    auto* exit = in("frmVT00_Menu", "cmdExit");
    ASSERT_TRUE(bar && exit);
    // Waits until the first layout has written the design tag, so the resizes below act on a
    // window that is already laid out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->property("tag").toString().startsWith("11520,15360,"); }));
    for (QSize size : {QSize(1024, 768), QSize(800, 600), QSize(640, 480)}) {
        menu->resize(size);
        // 640 x 480 gives 640 * 15 = 9600 twips; a width below 635 pixels would count as 635.
        EXPECT_TRUE(QTest::qWaitFor([&] { return app.nScreenWidth == std::max(size.width(), 635) * 15; }));
        EXPECT_EQ(bar->font().pointSize(), exit->font().pointSize()) << size.width();
        EXPECT_EQ(bar->font().bold(), exit->font().bold()) << size.width();
    }
    EXPECT_EQ(bar->font().pointSize(), 10);  // base 12 - 2 in the lowest band
}

TEST_F(ShellWindows, ModalWindowReturnsWhenHiddenAndStaysLoaded) {
    host.registerForm("frmCallType", [] {
        auto* w = new QWidget;  // a plain window: no dialog of its own to run the modal loop
        SetDesignTag(w, 6375, 4935);
        return w;
    });
    // The hide stands in for the window's own code ending the modal wait.
    whenModal("frmCallType", [this] { host.widget("frmCallType")->hide(); });
    ASSERT_TRUE(forms.ShowForm("frmCallType", 1));
    QWidget* picker = host.widget("frmCallType");
    ASSERT_TRUE(picker);  // its caller reads the result, then unloads it
    EXPECT_FALSE(picker->isVisible());
    // The caller, not the show, unloads the window.
    host.unloadForm("frmCallType");
    EXPECT_EQ(host.widget("frmCallType"), nullptr);
}

}  // namespace
}  // namespace veltrano
