#pragma once
// The one way the program opens a window: ShowForm(name, mode). Before it shows anything it
// closes the windows that must not stay open beside the new one and asks before a schedule in
// memory or work in progress is discarded; then it sizes and places the window for the screen.
// The rules work over the FormHost/FormWindow interfaces, so that tests drive them with fakes.
//
// How windows are written and how one reaches another:
// - A window's header includes only its Qt base class; it forward-declares the widgets it holds
//   (`class QPushButton;`), DataStore, ShellContext and the services it is given, and its .cpp
//   includes them. Controls are public member pointers named as the controls (`cmdOK`,
//   `txtPassword[0]` with objectName "txtPassword(0)").
// - One window reaches another only while that window is loaded, through the window host and the
//   other window's class: `if (auto* w = ctx.host.loaded<frmEdata>("frmEdata")) w->cmdOK->...`
//   (nullptr when it is not loaded), including that window's header and the widget headers it
//   uses. Its public methods come first; its control members next. Never findChild by name in
//   program code: that is for tests, which find every control by its objectName.

#include <string>
#include <string_view>
#include <vector>

#include "common/Questions.h"
#include "common/Result.h"
#include "shell/AppState.h"

namespace veltrano {

struct MonthSession;

enum class Placement { Splash, Logon, Menu, FullScreen, Picker, MenuRelative };

// One row of the window table: how the window is placed, whether opening it discards the
// schedule in memory (scheduleGuard) or ends work in progress in the calendars (workGuard), and
// the windows closed first, in this order.
struct WindowRow {
    std::string_view name;
    Placement placement;
    bool scheduleGuard;
    bool workGuard;
    std::vector<std::string_view> closeFirst;
};

// The 33 windows the program knows, in a fixed order.
const std::vector<WindowRow>& WindowTable();
// The row of `name` (exact match), or nullptr.
const WindowRow* FindWindowRow(std::string_view name);

enum class WindowState { Normal, Minimized, Maximized };

// A window's outer rectangle in twips.
struct TwipRect {
    double top = 0;
    double left = 0;
    double width = 0;
    double height = 0;
};

// A loaded window as the opener sees it.
class FormWindow {
public:
    virtual ~FormWindow() = default;
    // The tag text: "H,W" as designed, "H,W,scaleX,scaleY" once opened.
    virtual std::string tag() const = 0;
    virtual void setTag(const std::string& tag) = 0;
    // Writes every control's design font into the control's tag (first opening).
    virtual void writeControlTags() = 0;
    // Current position and size (the design position before the window was first shown).
    virtual TwipRect geometry() const = 0;
    // Places the window's frame top-left at (rect.left, rect.top) on the screen with a client area
    // of rect.width x rect.height, then keeps the whole frame, title bar included, inside the
    // screen's available area (moved in, and made smaller only where it cannot fit whole).
    virtual void place(const TwipRect& rect) = 0;
    // Places the window so that its whole outer rectangle, frame included, is `rect`, counted from
    // the top-left of the screen's available area, and kept inside it as `place` keeps it; a frame
    // that the window system gives the window only once it is shown is taken off its size then.
    virtual void placeOuter(const TwipRect& rect) { place(rect); }
    virtual WindowState windowState() const = 0;
    virtual void setNormalState() = 0;
    virtual void showModeless() = 0;
    // Shows the window modally; returns once it has been hidden.
    virtual void showModal() = 0;
};

// The loaded windows, found by name whether shown or hidden.
class FormHost {
public:
    virtual ~FormHost() = default;
    // The loaded window called `name`, or nullptr.
    virtual FormWindow* loadedForm(std::string_view name) = 0;
    // The window called `name`, loaded (its load handler run) when it was not; an error when the
    // window cannot be built.
    virtual Result<FormWindow*> loadForm(std::string_view name) = 0;
    // Runs the window's closing handlers and destroys it with its state; a window that is not
    // loaded is left alone.
    virtual void unloadForm(std::string_view name) = 0;
};

class FormOpener {
public:
    FormOpener(FormHost& host, AppState& app, Questions& questions) : m_host(host), m_app(app), m_q(questions) {}

    // Opens window `name`: modes 0 and 2 modeless, 1 and 3 modal (returns once hidden again), any
    // other mode loads, prepares and places it without showing it. A cancelled question returns
    // Ok with nothing shown. Errors: an unknown name, a window that cannot be built, a tag that
    // does not begin with two whole numbers (after the closings and questions).
    Status ShowForm(std::string_view name, int mode);

    // The month session whose nEditMode and nMonthScheduleState decide the questions about work in
    // progress; none (both read as 0) until the schedule windows' context is made.
    void followSession(const MonthSession* session) { m_session = session; }
    const MonthSession* followedSession() const { return m_session; }

private:
    bool isLoaded(std::string_view name) { return m_host.loadedForm(name) != nullptr; }
    bool ask(const std::string& text);
    void tell(const std::string& text);
    // Steps 3 to 5: the questions; false when the opening is cancelled.
    bool confirmOpening(const WindowRow& row);
    void capScreen();
    void placeWindow(const WindowRow& row, FormWindow& w, int H, int W, bool firstOpening);

    FormHost& m_host;
    AppState& m_app;
    Questions& m_q;
    const MonthSession* m_session = nullptr;
};

}  // namespace veltrano
