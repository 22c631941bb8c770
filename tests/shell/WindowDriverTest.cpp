/*
 * Checks that a WindowDriver helper asked for an absent control adds exactly one nonfatal failure
 * naming that control, then does nothing. This is checked both over a real window and over no
 * window at all. The same helpers must still act on controls that are there. One table of cases,
 * each a helper called on the name cmdMissing, feeds both missing-control tests, so a helper added
 * to the driver is covered only once it has a row here. The static helpers take a control rather
 * than a name, so they are checked apart with null pointers.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>

#include "shell/WindowDriver.h"

namespace veltrano::test {
namespace {

// A window holding one button, one box and one list, none of them named as the helpers ask.
std::unique_ptr<QWidget> DriverWindow() {
    // The window owns its three controls through their Qt parent, so the unique_ptr destroys them
    // with it. Its object name is what the failure text must carry.
    auto w = std::make_unique<QWidget>();
    w->setObjectName("frmDriven");
    (new QPushButton("OK", w.get()))->setObjectName("cmdOK");
    (new QLineEdit(w.get()))->setObjectName("txtName");
    auto* list = new QComboBox(w.get());
    list->setObjectName("cboList");
    // With two entries, index 0 is current at the start and index 1 is a different entry for
    // select and choose to move to.
    list->addItems({"one", "two"});
    return w;
}

// One row per helper: a name for the trace and a call through a const driver, which every named
// helper accepts.
struct DriverCase {
    const char* helper;
    std::function<void(const WindowDriver&)> act;
};

// Every helper asked for a control the window lacks: one failure naming the control, nothing done,
// and the test goes on (a crash here would end every later test of the program's sanitized run).
const DriverCase kMissing[] = {
    {"control", [](const WindowDriver& d) { EXPECT_EQ(d.control<QPushButton>("cmdMissing"), nullptr); }},
    {"click", [](const WindowDriver& d) { d.click("cmdMissing"); }},
    {"press", [](const WindowDriver& d) { d.press("cmdMissing"); }},
    {"textOf", [](const WindowDriver& d) { EXPECT_EQ(d.textOf("cmdMissing"), QString()); }},
    {"checked", [](const WindowDriver& d) { EXPECT_FALSE(d.checked("cmdMissing")); }},
    {"shown", [](const WindowDriver& d) { EXPECT_FALSE(d.shown("cmdMissing")); }},
    {"index", [](const WindowDriver& d) { EXPECT_EQ(d.index("cmdMissing"), -1); }},
    {"choose", [](const WindowDriver& d) { d.choose("cmdMissing", 1); }},
    {"select", [](const WindowDriver& d) { d.select("cmdMissing", 1); }},
    {"select by text", [](const WindowDriver& d) { d.select("cmdMissing", QString("two")); }},
    {"type", [](const WindowDriver& d) { d.type("cmdMissing", "x"); }},
    {"retype", [](const WindowDriver& d) { d.retype("cmdMissing", "x"); }},
    {"enter", [](const WindowDriver& d) { d.enter("cmdMissing"); }},
    {"leave", [](const WindowDriver& d) { d.leave("cmdMissing"); }},
    {"pressEnter", [](const WindowDriver& d) { d.pressEnter("cmdMissing"); }},
};

// EXPECT_NONFATAL_FAILURE passes only when the call adds exactly one nonfatal failure containing
// the text. So a helper that reported twice, for instance select by text adding a "no entry"
// failure after the missing list, would fail here.
TEST(WindowDriver, AMissingControlFailsTheTestByNameAndDoesNothing) {
    auto w = DriverWindow();
    const WindowDriver driver(w.get());
    for (const DriverCase& c : kMissing) {
        // The loop body is the same for every row, so the trace is what tells which helper failed.
        SCOPED_TRACE(c.helper);
        EXPECT_NONFATAL_FAILURE(c.act(driver), "no control cmdMissing in frmDriven");
    }
    // Nothing was done to the controls that are there.
    EXPECT_EQ(w->findChild<QComboBox*>("cboList")->currentIndex(), 0);
    EXPECT_EQ(w->findChild<QLineEdit*>("txtName")->text(), QString());
}

// With a null window, control() and textOf find nothing and missing() names the window as not
// loaded, so every row must run without touching the window.
TEST(WindowDriver, AWindowThatIsNotLoadedFailsEveryHelperByTheControlsName) {
    const WindowDriver driver(nullptr);
    for (const DriverCase& c : kMissing) {
        SCOPED_TRACE(c.helper);
        EXPECT_NONFATAL_FAILURE(c.act(driver), "no control cmdMissing in a window that is not loaded");
    }
}

TEST(WindowDriver, TheHelpersOnAControlThatIsThereStillAct) {
    auto w = DriverWindow();
    const WindowDriver driver(w.get());
    int activated = -1;
    QObject::connect(w->findChild<QComboBox*>("cboList"), &QComboBox::activated,
                     [&activated](int i) { activated = i; });
    // select sets the index without emitting activated, so the slot's -1 stays; choose emits
    // activated itself, as a user's pick would.
    driver.select("cboList", 1);
    EXPECT_EQ(driver.index("cboList"), 1);
    EXPECT_EQ(activated, -1);  // select is the code's choice: no activation
    driver.choose("cboList", 0);
    EXPECT_EQ(activated, 0);  // choose is the user's
    // type enters the box, clears it with select-all and Backspace, then sends one keystroke per
    // character, so the text read back shows every key arrived, the apostrophe included.
    driver.type("txtName", "O'Brien");
    EXPECT_EQ(driver.textOf("txtName"), "O'Brien");
    // A plain push button is not checkable, so checked reads false without any failure.
    EXPECT_FALSE(driver.checked("cmdOK"));
}

// The static helpers have no window to name, so they report "no control (a null pointer)", and
// activate reports "no window".
TEST(WindowDriver, TheStaticHelpersFailOnANullControl) {
    EXPECT_NONFATAL_FAILURE(WindowDriver::click(nullptr), "no control");
    EXPECT_NONFATAL_FAILURE(WindowDriver::press(nullptr), "no control");
    EXPECT_NONFATAL_FAILURE(WindowDriver::type(nullptr, "x"), "no control");
    EXPECT_NONFATAL_FAILURE(WindowDriver::retype(nullptr, "x"), "no control");
    EXPECT_NONFATAL_FAILURE(WindowDriver::enter(nullptr), "no control");
    EXPECT_NONFATAL_FAILURE(WindowDriver::leave(nullptr), "no control");
    EXPECT_NONFATAL_FAILURE(WindowDriver::activate(nullptr), "no window");
}

}  // namespace
}  // namespace veltrano::test
