/*
 * Opens a window by name in a fixed order: it finds the window's row in a static table, unloads
 * that row's close list, and asks the questions in confirmOpening, which may unload more windows.
 * Only then does it load the window through the host and read its tag to tell a first opening from
 * a later one. Next, placeWindow sizes and places the window for its placement kind. It uses the
 * screen size and scales in the shared AppState (which capScreen may lower) and the menu window's
 * state and rectangle. Finally the window is shown modeless or modal by mode. The followed
 * MonthSession decides which questions about rescheduling work are asked.
 */
#include "shell/FormOpener.h"

#include <optional>

#include "engine/MonthSession.h"
#include "shell/Relayout.h"

namespace veltrano {
namespace {

// Caption of every question and message box shown by ask and tell.
constexpr std::string_view kTitle = "Veltrano";
// Window names compared with the row being opened and unloaded by the guards; they must match the
// names in WindowTable exactly.
constexpr std::string_view kAccept = "frmAcceptSchedule";
constexpr std::string_view kReschedule = "frmReschedule";
constexpr std::string_view kEdata = "frmEdata";
constexpr std::string_view kEditSchedule = "frmEditSchedule";
constexpr std::string_view kSchedulingOptions = "frmSchedulingOptions";
constexpr std::string_view kMenu = "frmVT00_Menu";
// Full-screen and menu-relative windows beside a maximized menu leave this much of the screen free.
constexpr double kMaximizedMargin = 120;

}  // namespace

// Each row reads name, placement, scheduleGuard, workGuard, close list. The close list is unloaded
// in the order written, before any question is asked.
const std::vector<WindowRow>& WindowTable() {
    using P = Placement;
    // A function-local static is built once, on first call. Its rows live until the program ends,
    // so the pointers FindWindowRow returns stay valid.
    static const std::vector<WindowRow> table = {
        {"frmAcceptSchedule",
         P::FullScreen,
         true,
         false,
         {"frmGroupData", "frmHolidays", "frmEnterCallTypes", "frmCompatibleCallTypes",
          "frmEnterTemporaryCallTypeDates", "frmSubsets", "frmPeople", "frmEnterTemporaryPeopleDates",
          "frmAlwaysNeverAssign", "frmTools", "frmVT04_Backup_Restore"}},
        {"frmAdvancedSetup", P::MenuRelative, true, false, {}},
        {"frmAlwaysNeverAssign", P::MenuRelative, true, false, {"frmPeople", "frmEnterCallTypes"}},
        {"frmCallType", P::Picker, false, false, {}},
        {"frmCompatibleCallTypes", P::MenuRelative, true, false, {}},
        {"frmVT00_Menu", P::Menu, false, false, {}},
        {"frmVT01_About", P::MenuRelative, false, false, {}},
        {"frmVT04_Backup_Restore", P::MenuRelative, false, false, {}},
        {"frmDisplayPreSchedule", P::FullScreen, false, false, {}},
        {"frmDisplaySchedule", P::FullScreen, false, false, {}},
        {"frmEdata",
         P::FullScreen,
         true,
         true,
         {"frmGroupData", "frmHolidays", "frmEnterCallTypes", "frmCompatibleCallTypes",
          "frmEnterTemporaryCallTypeDates", "frmSubsets", "frmPeople", "frmEnterTemporaryPeopleDates",
          "frmEditSchedule", "frmTools"}},
        {"frmEditSchedule", P::MenuRelative, true, true, {}},
        {"frmEnterCallTypes",
         P::FullScreen,
         true,
         true,
         {"frmPeople", "frmAlwaysNeverAssign", "frmCompatibleCallTypes", "frmEnterTemporaryCallTypeDates", "frmFormat",
          "frmGroupData", "frmShowStats", "frmSpecialLinks"}},
        {"frmEnterTemporaryCallTypeDates", P::MenuRelative, true, false, {}},
        {"frmEnterTemporaryPeopleDates", P::MenuRelative, true, false, {}},
        {"frmExsched", P::MenuRelative, false, false, {}},
        {"frmFormat", P::MenuRelative, false, false, {"frmEnterCallTypes"}},
        {"frmGroupData",
         P::FullScreen,
         true,
         true,
         {"frmEnterCallTypes", "frmCompatibleCallTypes", "frmShowStats", "frmSpecialLinks"}},
        {"frmHolidays", P::FullScreen, true, true, {}},
        {"frmLinkDemo", P::MenuRelative, true, false, {}},
        {"frmLogin", P::Logon, false, false, {}},
        {"frmPeople",
         P::FullScreen,
         true,
         true,
         {"frmEnterCallTypes", "frmAlwaysNeverAssign", "frmEnterTemporaryPeopleDates", "frmShowStats",
          "frmShowVacationEtc", "frmSpecialLinks"}},
        {"frmPrintSchedule", P::MenuRelative, false, false, {}},
        {"frmReschedule",
         P::FullScreen,
         true,
         true,
         {"frmGroupData", "frmHolidays", "frmEnterCallTypes", "frmEnterTemporaryCallTypeDates", "frmPeople",
          "frmEnterTemporaryPeopleDates"}},
        {"frmSchedulingOptions", P::MenuRelative, true, true, {}},
        {"frmShowStats", P::MenuRelative, false, false, {"frmPeople", "frmEnterCallTypes", "frmGroupData"}},
        {"frmShowDates", P::MenuRelative, false, false, {}},
        {"frmShowVacationEtc", P::MenuRelative, false, false, {"frmPeople"}},
        {"frmSpecialLinks", P::MenuRelative, false, false, {"frmPeople", "frmEnterCallTypes", "frmGroupData"}},
        {"frmSplash", P::Splash, false, false, {}},
        {"frmSubsets", P::MenuRelative, true, false, {}},
        {"frmSuggestedValues", P::MenuRelative, true, false, {}},
        {"frmTools", P::MenuRelative, true, true, {"frmShowStats", "frmDisplaySchedule"}},
    };
    return table;
}

const WindowRow* FindWindowRow(std::string_view name) {
    // Linear, case-sensitive scan; the first row whose name matches is the one used.
    for (const auto& row : WindowTable())
        if (row.name == name) return &row;
    return nullptr;
}

// Only the Ok answer counts as consent. Cancel, or any other result Questions returns, refuses.
bool FormOpener::ask(const std::string& text) {
    return m_q.message(text, kTitle, Questions::OkCancel, Questions::NoIcon) == Questions::Ok;
}

void FormOpener::tell(const std::string& text) {
    m_q.message(text, kTitle, Questions::OkOnly, Questions::NoIcon);
}

// A refusal returns false at once. Windows already unloaded by the close list or by an earlier
// step here stay unloaded.
bool FormOpener::confirmOpening(const WindowRow& row) {
    const std::string_view name = row.name;
    // The scan happens once, after the close list: later questions read these flags.
    const bool acceptLoaded = isLoaded(kAccept);
    const bool rescheduleLoaded = isLoaded(kReschedule);
    const bool edataLoaded = isLoaded(kEdata);
    const bool editLoaded = isLoaded(kEditSchedule);
    const bool optionsLoaded = isLoaded(kSchedulingOptions);

    // Reopening frmAcceptSchedule while it is loaded is treated as a second schedule. Both are
    // lost without a question, and the opening is cancelled.
    if (row.scheduleGuard && acceptLoaded) {
        if (name == kAccept) {
            tell("Error - two schedules created, both discarded.");
            m_host.unloadForm(kAccept);
            return false;
        }
        if (!ask("This action will cause the schedule in memory to be discarded.")) return false;
        m_host.unloadForm(kAccept);
    }

    // Rescheduling is checked before Setup Schedule, so opening a window while both are loaded can
    // ask two questions in a row.
    if (row.workGuard) {
        if (rescheduleLoaded) {
            const bool reopening = name == kReschedule;
            std::string question;
            std::string_view second;
            // With no followed session both values read 0. Neither branch below matches, so the
            // rescheduler is closed with only a message and no chance to cancel.
            const int nEditMode = m_session ? m_session->nEditMode : 0;
            const int nMonthScheduleState = m_session ? m_session->nMonthScheduleState : 0;
            // Edit mode wins: with nEditMode 1 and nMonthScheduleState -1, the editor question is
            // asked and frmEditSchedule is the second window closed.
            if (nEditMode == 1) {
                question = reopening ? "This action will cancel editing already in progress."
                                     : "This action will close the editor.";
                second = kEditSchedule;
            } else if (nMonthScheduleState == -1) {
                question = reopening ? "This action will discard rescheduling already in progress."
                                     : "This action will cancel rescheduling.";
                second = kSchedulingOptions;
            }
            if (question.empty()) {
                tell("Error ambiguity detected in editing/resceduling rescheduler and editor closed.");
                m_host.unloadForm(kReschedule);
            } else {
                if (!ask(question)) return false;
                m_host.unloadForm(kReschedule);
                // The second window is kept when it is the one being opened. For example, opening
                // frmEditSchedule in edit mode closes only frmReschedule, and loadForm then reuses
                // the editor already loaded.
                if (second != name) m_host.unloadForm(second);
            }
        }
        // Opening frmSchedulingOptions leaves Setup Schedule open.
        if (edataLoaded && name != kSchedulingOptions) {
            const std::string question = name == kEdata
                                             ? "This action will discard setting up schedule already in progress."
                                             : "This action will close \"Setup Schedule\".";
            if (!ask(question)) return false;
            m_host.unloadForm(kEdata);
        }
    }

    const std::string together =
        "You can not schedule or reschedule and edit at the same time. This action will close ";
    // Scheduling options and the editor exclude each other: opening either one asks to close the
    // other. The check does not depend on the row's guards.
    if (optionsLoaded && name == kEditSchedule) {
        if (!ask(together + "\"Create Schedule\".")) return false;
        m_host.unloadForm(kSchedulingOptions);
    } else if (editLoaded && name == kSchedulingOptions) {
        if (!ask(together + "\"Edit Select\".")) return false;
        m_host.unloadForm(kEditSchedule);
    }
    return true;
}

// Clamps the screen to the design size, so both scales are at most 1. A screen twice the design
// width becomes the design width with dScaleX 1.0. A screen half the design width keeps its width
// and gets dScaleX 0.5.
void FormOpener::capScreen() {
    if (m_app.nScreenWidth > kDesignScreenWidth) m_app.nScreenWidth = kDesignScreenWidth;
    if (m_app.nScreenHeight > kDesignScreenHeight) m_app.nScreenHeight = kDesignScreenHeight;
    m_app.dScaleX = m_app.nScreenWidth / static_cast<double>(kDesignScreenWidth);
    m_app.dScaleY = m_app.nScreenHeight / static_cast<double>(kDesignScreenHeight);
}

// H and W are the design height and width from the window's tag. sw, sh, sx and sy are read before
// the switch; only the Splash and Logon cases call capScreen, and they read m_app again
// afterwards. With no menu loaded, menuState stays Normal and menu is all zeros, so FullScreen and
// MenuRelative windows are counted from the screen's top-left.
void FormOpener::placeWindow(const WindowRow& row, FormWindow& w, int H, int W, bool firstOpening) {
    const TwipRect cur = w.geometry();
    const double sw = m_app.nScreenWidth;
    const double sh = m_app.nScreenHeight;
    const double sx = m_app.dScaleX;
    const double sy = m_app.dScaleY;
    WindowState menuState = WindowState::Normal;
    TwipRect menu;
    if (FormWindow* m = m_host.loadedForm(kMenu)) {
        menuState = m->windowState();
        menu = m->geometry();
    }

    std::optional<TwipRect> target;
    bool outer = false;
    switch (row.placement) {
        case Placement::Splash:
            capScreen();
            target = TwipRect{0, 0, double(m_app.nScreenWidth), double(m_app.nScreenHeight)};
            break;
        case Placement::Logon:
            capScreen();
            // The design position and size are scaled. At scale 0.8, a design width W of 6000
            // twips becomes 4800.
            target = TwipRect{cur.top * m_app.dScaleY, cur.left * m_app.dScaleX, W * m_app.dScaleX, H * m_app.dScaleY};
            break;
        case Placement::Menu:
            target = TwipRect{0, 0, sw, sh};
            // The screen size is the whole window's, title bar and border included, so that the
            // menu's bottom row stays on a screen of the design size. Once open, its client area
            // is the screen that later windows are fitted to (Resize keeps it), so it keeps it.
            outer = firstOpening;
            break;
        case Placement::FullScreen:
            // A later opening leaves the window where it is and as large as it is, fitted to the
            // screen again: the window manager or the user may have moved it since.
            if (!firstOpening) {
                target = cur;
                break;
            }
            // A minimized menu falls to the last branch: a full-screen window at the origin.
            if (menuState == WindowState::Normal)
                target = TwipRect{menu.top, menu.left, sw, sh};
            else if (menuState == WindowState::Maximized)
                target = TwipRect{0, 0, sw - kMaximizedMargin, sh - kMaximizedMargin};
            else
                target = TwipRect{0, 0, sw, sh};
            break;
        case Placement::Picker: {
            // Any caller value other than 1 or 2, or a caller window that is not loaded, leaves no
            // target, so the picker is not moved.
            std::string_view openerName = m_app.nCallTypePickCaller == 1   ? kEdata
                                          : m_app.nCallTypePickCaller == 2 ? kReschedule
                                                                           : std::string_view{};
            FormWindow* opener = openerName.empty() ? nullptr : m_host.loadedForm(openerName);
            if (!opener) break;
            const TwipRect o = opener->geometry();
            // Design coordinates are mapped onto the caller's rectangle. If the caller is half the
            // design width wide, a design left of 1000 lands 500 twips right of the caller's left
            // edge.
            target = TwipRect{o.top + cur.top * o.height / kDesignScreenHeight,
                              o.left + cur.left * o.width / kDesignScreenWidth,
                              cur.width * o.width / kDesignScreenWidth, cur.height * o.height / kDesignScreenHeight};
            break;
        }
        case Placement::MenuRelative:
            if (!firstOpening) {
                target = cur;
                break;
            }
            if (menuState == WindowState::Normal)
                target = TwipRect{menu.top + cur.top * sy, menu.left + cur.left * sx, W * sx, H * sy};
            else if (menuState == WindowState::Maximized)
                target = TwipRect{cur.top * sy, cur.left * sx, (sw - kMaximizedMargin) / sw * W * sx,
                                  (sh - kMaximizedMargin) / sh * H * sy};
            else
                target = TwipRect{cur.top * sy, cur.left * sx, W * sx, H * sy};
            break;
    }
    // Only a picker without its caller reaches here without a target.
    if (!target) return;
    // The window keeps its position and size as single-precision twips.
    auto single = [](double v) { return static_cast<double>(static_cast<float>(v)); };
    const TwipRect r{single(target->top), single(target->left), single(target->width), single(target->height)};
    if (outer)
        w.placeOuter(r);
    else
        w.place(r);
}

Status FormOpener::ShowForm(std::string_view name, int mode) {
    const WindowRow* row = FindWindowRow(name);
    // An unknown name fails before anything is closed or asked.
    if (!row) return Error{0, "There is no window named \"" + std::string(name) + "\"."};

    // The close list is unloaded without questions, before the guards read which windows are
    // loaded.
    for (std::string_view first : row->closeFirst)
        if (isLoaded(first)) m_host.unloadForm(first);

    // A cancelled question is not an error. The new window is never loaded, but the closings done
    // so far remain.
    if (!confirmOpening(*row)) return Ok();

    auto loaded = m_host.loadForm(name);
    if (!loaded) return loaded.error();
    FormWindow& w = **loaded;
    auto tag = ParseWindowTag(w.tag());
    if (!tag) return tag.error();
    // A tag with only two fields ("H,W") has never been opened. Appending ",1,1" makes later
    // openings skip design placement and writing the control tags.
    const bool firstOpening = tag->fieldCount == 2;
    if (firstOpening) {
        w.setTag(w.tag() + ",1,1");
        // The control tags are written here, before placeWindow and before the window is first
        // shown.
        w.writeControlTags();
    }

    // A later opening still passes through placeWindow. FullScreen and MenuRelative windows keep
    // their current rectangle, which is fitted to the screen again.
    placeWindow(*row, w, tag->H, tag->W, firstOpening);

    if (mode == 0 || mode == 2)
        w.showModeless();
    else if (mode == 1 || mode == 3)
        w.showModal();
    // A modal window may have been unloaded by its own handlers while it was shown.
    if (FormWindow* still = m_host.loadedForm(name)) still->setNormalState();
    return Ok();
}

}  // namespace veltrano
