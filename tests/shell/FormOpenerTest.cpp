/*
 * Drives FormOpener::ShowForm against a fake host and a scripted question box. The host keeps
 * loaded windows in a map and logs each load and unload. The scripted answers decide whether an
 * opening goes on. The fixture links the opener to a MonthSession, and its unload hook makes
 * unloading frmReschedule also unload frmAcceptSchedule and zero two session fields, so the logs
 * show the cascade an opening sets off. The tests cover the window table, the close list run
 * before each opening, the guards for the schedule in memory and for work in progress, the show
 * modes, and where windows are placed and how they are scaled, in twips.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "engine/MonthSession.h"
#include "shell/FormOpener.h"
#include "store/DataStore.h"
#include "support/ScriptedQuestions.h"

namespace veltrano {
namespace {

using test::ScriptedQuestions;

// Records what the opener does to a window without drawing anything: the last tag and rectangle it
// set, plus counts of control-tag writes, placements, and modeless and modal shows, which the
// tests compare with expected numbers.
class FakeWindow final : public FormWindow {
public:
    explicit FakeWindow(std::string tag) : tagText(std::move(tag)) {}
    std::string tag() const override { return tagText; }
    void setTag(const std::string& t) override { tagText = t; }
    void writeControlTags() override { ++controlTagWrites; }
    TwipRect geometry() const override { return rect; }
    // Each placement both stores the rectangle and bumps the count, so a test can tell a window
    // placed once from one placed on each of two openings.
    void place(const TwipRect& r) override {
        rect = r;
        ++placements;
    }
    WindowState windowState() const override { return state; }
    // Only setNormalState changes the state here; the modes test starts each window as Minimized
    // and expects Normal after every mode.
    void setNormalState() override { state = WindowState::Normal; }
    void showModeless() override { ++modelessShows; }
    void showModal() override { ++modalShows; }

    std::string tagText;
    TwipRect rect;
    WindowState state = WindowState::Normal;
    int controlTagWrites = 0;
    int placements = 0;
    int modelessShows = 0;
    int modalShows = 0;
};

// Loaded windows by name; every load and unload is logged. A window loads with the tag given in
// `designTags` (default "3000,6000") and, when `designRects` has it, that design rectangle.
class FakeHost final : public FormHost {
public:
    FormWindow* loadedForm(std::string_view name) override {
        auto it = windows.find(std::string(name));
        return it == windows.end() ? nullptr : it->second.get();
    }
    // A window already loaded is returned as it is, with no log entry, so a second opening keeps
    // that window's current tag and rectangle. A name missing from designRects keeps a default
    // TwipRect.
    Result<FormWindow*> loadForm(std::string_view name) override {
        if (auto* w = loadedForm(name)) return w;
        std::string key(name);
        auto tag = designTags.count(key) ? designTags[key] : std::string("3000,6000");
        auto w = std::make_unique<FakeWindow>(tag);
        if (designRects.count(key)) w->rect = designRects[key];
        log.push_back("load " + key);
        // The map owns the new window until unloadForm or windows.clear(); the returned pointer is
        // the stored one.
        return (windows[key] = std::move(w)).get();
    }
    // An unknown name does nothing and logs nothing. The entry is erased and logged before
    // onUnload runs, so windows the hook unloads are logged after this one, which is the order the
    // WorkInProgress logs expect.
    void unloadForm(std::string_view name) override {
        auto it = windows.find(std::string(name));
        if (it == windows.end()) return;
        windows.erase(it);
        log.push_back("unload " + std::string(name));
        if (onUnload) onUnload(name);
    }
    // loadForm only ever stores FakeWindow objects, which is what this cast relies on; a name that
    // is not loaded gives nullptr.
    FakeWindow* window(std::string_view name) { return static_cast<FakeWindow*>(loadedForm(name)); }
    // Loads `names` as if opened earlier, then forgets the log.
    void preload(std::initializer_list<std::string_view> names) {
        for (auto n : names) (void)loadForm(n);
        // Clearing the log leaves host.log with only what the opening under test did.
        log.clear();
    }

    std::map<std::string, std::unique_ptr<FakeWindow>> windows;
    std::map<std::string, std::string> designTags;
    std::map<std::string, TwipRect> designRects;
    std::vector<std::string> log;
    std::function<void(std::string_view)> onUnload;
};

class FormOpenerTest : public ::testing::Test {
protected:
    FormOpenerTest() {
        // The WorkInProgress cases set the session's nEditMode and nMonthScheduleState before
        // opening, and the questions they expect depend on those values, so the opener has to
        // follow this session.
        opener.followSession(&session);
        // Unloading the rescheduling calendar also unloads the review window and resets the globals.
        host.onUnload = [this](std::string_view name) {
            if (name == "frmReschedule") {
                host.unloadForm("frmAcceptSchedule");
                session.nEditMode = 0;
                session.nMonthScheduleState = 0;
            }
        };
    }
    // The texts of all questions shown so far, in the order they were asked.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& s : questions.shown()) out.push_back(s.text);
        return out;
    }

    AppState app;
    DataStore store;
    FixedClock clock{DateTime{{2009, 3, 15}, 10, 30, 0}};
    MonthSession session{store, app.tables, clock, app.random};  // the schedule screens' state
    FakeHost host;
    ScriptedQuestions questions;
    // Declared last so that host, app and questions are already built when it takes them, since
    // members are initialized in declaration order.
    FormOpener opener{host, app, questions};
};

// Each name is found at its own row, so no name appears twice. Every name in a close list must
// also be a row of the table.
TEST_F(FormOpenerTest, TableHoldsThe33WindowsOnce) {
    EXPECT_EQ(WindowTable().size(), 33u);
    for (const auto& row : WindowTable()) {
        EXPECT_EQ(FindWindowRow(row.name), &row) << row.name;
        for (auto closed : row.closeFirst) EXPECT_NE(FindWindowRow(closed), nullptr) << closed;
    }
    EXPECT_EQ(FindWindowRow("frmpeople"), nullptr);  // names match exactly
}

// The three unloads come in the table's order, not the preload order, and they happen before the
// question about frmEdata. Cancel stops frmPeople from opening, but the windows already unloaded
// stay unloaded.
TEST_F(FormOpenerTest, CloseListRunsFirstInOrderAndStaysClosedOnCancel) {
    host.preload({"frmShowStats", "frmSpecialLinks", "frmEnterCallTypes", "frmEdata"});
    questions.setNextAnswer(Questions::Cancel);
    ASSERT_TRUE(opener.ShowForm("frmPeople", 0));

    EXPECT_EQ(host.log,
              (std::vector<std::string>{"unload frmEnterCallTypes", "unload frmShowStats", "unload frmSpecialLinks"}));
    EXPECT_EQ(texts(), std::vector<std::string>{"This action will close \"Setup Schedule\"."});
    EXPECT_EQ(questions.shown()[0].title, "Veltrano");
    EXPECT_EQ(questions.shown()[0].buttons, Questions::OkCancel);
    EXPECT_TRUE(host.loadedForm("frmEdata"));
    EXPECT_FALSE(host.loadedForm("frmPeople"));
}

// One opening with frmAcceptSchedule and frmPeople already loaded. Each case gives the answer to
// script, the one question expected, whether the review window is still loaded afterwards, and
// whether the opened window was shown modeless exactly once.
struct ScheduleCase {
    const char* opening;
    Questions::Answer answer;
    const char* question;  // "" = none
    bool reviewStays;
    bool opened;
};

// Names each parameter in gtest's failure output.
void PrintTo(const ScheduleCase& c, std::ostream* os) {
    *os << c.opening << " answer " << c.answer;
}

class ScheduleInMemory : public FormOpenerTest, public ::testing::WithParamInterface<ScheduleCase> {};

TEST_P(ScheduleInMemory, AsksBeforeDiscardingTheReview) {
    const auto& c = GetParam();
    host.preload({"frmAcceptSchedule", "frmPeople"});
    questions.setNextAnswer(c.answer);
    ASSERT_TRUE(opener.ShowForm(c.opening, 0));
    // An empty question text means no question may be shown at all.
    EXPECT_EQ(texts(), *c.question ? std::vector<std::string>{c.question} : std::vector<std::string>{});
    EXPECT_EQ(host.loadedForm("frmAcceptSchedule") != nullptr, c.reviewStays);
    auto* w = host.window(c.opening);
    // A window that was never loaded counts as not opened.
    EXPECT_EQ(w && w->modelessShows == 1, c.opened);
}

// With OK, opening frmHolidays discards the review and opens; Cancel keeps the review and opens
// nothing. Opening frmAcceptSchedule while it is loaded gives an error, and afterwards neither the
// review nor a shown window remains.
INSTANTIATE_TEST_SUITE_P(
    FormOpener, ScheduleInMemory,
    ::testing::Values(ScheduleCase{"frmHolidays", Questions::Ok,
                                   "This action will cause the schedule in memory to be discarded.", false, true},
                      ScheduleCase{"frmHolidays", Questions::Cancel,
                                   "This action will cause the schedule in memory to be discarded.", true, false},
                      // No guard: the statistics window sits beside the review (and still closes frmPeople).
                      ScheduleCase{"frmShowStats", Questions::Cancel, "", true, true},
                      ScheduleCase{"frmAcceptSchedule", Questions::Ok, "Error - two schedules created, both discarded.",
                                   false, false}));

// No question is asked, yet frmPeople, frmEnterCallTypes and frmGroupData are unloaded before
// frmShowStats loads, while frmAcceptSchedule stays.
TEST_F(FormOpenerTest, ShowStatsBesideTheReviewStillClosesItsList) {
    host.preload({"frmAcceptSchedule", "frmPeople", "frmEnterCallTypes", "frmGroupData"});
    ASSERT_TRUE(opener.ShowForm("frmShowStats", 0));
    EXPECT_TRUE(questions.shown().empty());
    EXPECT_EQ(host.log, (std::vector<std::string>{"unload frmPeople", "unload frmEnterCallTypes", "unload frmGroupData",
                                                  "load frmShowStats"}));
}

// Session values, the window being opened, and the single question expected with its buttons.
struct RescheduleCase {
    int editMode;
    int monthState;
    const char* opening;
    const char* text;
    Questions::Buttons buttons;
    std::vector<std::string> log;  // after the answer OK
};

void PrintTo(const RescheduleCase& c, std::ostream* os) {
    *os << c.opening << " edit " << c.editMode << " state " << c.monthState;
}

class WorkInProgress : public FormOpenerTest, public ::testing::WithParamInterface<RescheduleCase> {};

TEST_P(WorkInProgress, ReschedulingCalendarIsClosedAfterItsQuestion) {
    const auto& c = GetParam();
    // The window that the reschedule or edit was started from.
    host.preload({c.editMode == 1 ? "frmEditSchedule" : "frmSchedulingOptions", "frmReschedule"});
    session.nEditMode = c.editMode;
    session.nMonthScheduleState = c.monthState;
    ASSERT_TRUE(opener.ShowForm(c.opening, 0));
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].text, c.text);
    EXPECT_EQ(questions.shown()[0].buttons, c.buttons);
    // The expected log includes the cascade: unloading frmReschedule fires the fixture's hook
    // before the opener unloads anything else.
    EXPECT_EQ(host.log, c.log);
}

// frmReschedule always goes first. Next goes the window the work started from, unless that is the
// window being opened, as in the first case. The load comes last. With edit mode 0 and month state
// 0 the message is an error offering OK only, and only frmReschedule is unloaded.
INSTANTIATE_TEST_SUITE_P(
    FormOpener, WorkInProgress,
    ::testing::Values(
        // The edit selector being opened is not closed after the editor.
        RescheduleCase{1,
                       0,
                       "frmEditSchedule",
                       "This action will close the editor.",
                       Questions::OkCancel,
                       {"unload frmReschedule"}},
        RescheduleCase{1,
                       0,
                       "frmHolidays",
                       "This action will close the editor.",
                       Questions::OkCancel,
                       {"unload frmReschedule", "unload frmEditSchedule", "load frmHolidays"}},
        RescheduleCase{0,
                       -1,
                       "frmPeople",
                       "This action will cancel rescheduling.",
                       Questions::OkCancel,
                       {"unload frmReschedule", "unload frmSchedulingOptions", "load frmPeople"}},
        RescheduleCase{1,
                       0,
                       "frmReschedule",
                       "This action will cancel editing already in progress.",
                       Questions::OkCancel,
                       {"unload frmReschedule", "unload frmEditSchedule", "load frmReschedule"}},
        RescheduleCase{0,
                       -1,
                       "frmReschedule",
                       "This action will discard rescheduling already in progress.",
                       Questions::OkCancel,
                       {"unload frmReschedule", "unload frmSchedulingOptions", "load frmReschedule"}},
        RescheduleCase{0,
                       0,
                       "frmPeople",
                       "Error ambiguity detected in editing/resceduling rescheduler and editor closed.",
                       Questions::OkOnly,
                       {"unload frmReschedule", "load frmPeople"}}));

// A four-field tag marks the window as already opened. Opening it with mode 2 while editing
// unloads it and loads a fresh one, whose tag starts again from the design tag with two scale
// fields added, and whose control tags are written once and which is placed once.
TEST_F(FormOpenerTest, ReopenedCalendarStartsAFreshFirstOpening) {
    host.preload({"frmReschedule"});
    host.window("frmReschedule")->tagText = "9000,12000,1,1";
    session.nEditMode = 1;
    ASSERT_TRUE(opener.ShowForm("frmReschedule", 2));
    auto* fresh = host.window("frmReschedule");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->tagText, "3000,6000,1,1");
    EXPECT_EQ(fresh->controlTagWrites, 1);
    EXPECT_EQ(fresh->placements, 1);
}

// With no schedule started, opening the rescheduling options leaves frmEdata loaded and asks
// nothing.
TEST_F(FormOpenerTest, RequestCalendarQuestions) {
    host.preload({"frmEdata"});
    ASSERT_TRUE(opener.ShowForm("frmSchedulingOptions", 0));  // no question, calendar stays
    EXPECT_TRUE(questions.shown().empty());
    EXPECT_TRUE(host.loadedForm("frmEdata"));

    // The four-field tag makes frmEdata count as opened, so a new opening with mode 2 asks first;
    // with OK it is reloaded and its tag starts over from the design tag.
    host.window("frmEdata")->tagText = "9000,12000,1,1";
    questions.setNextAnswer(Questions::Ok);
    host.unloadForm("frmSchedulingOptions");
    ASSERT_TRUE(opener.ShowForm("frmEdata", 2));
    EXPECT_EQ(texts(), std::vector<std::string>{"This action will discard setting up schedule already in progress."});
    EXPECT_EQ(host.window("frmEdata")->tagText, "3000,6000,1,1");
}

// Either window closes the other only after a question: with Cancel the opening is dropped, and
// with OK the other window is unloaded before this one opens. Each direction has its own window
// title in the text.
TEST_F(FormOpenerTest, CreateAndEditExcludeEachOther) {
    const std::string prefix = "You can not schedule or reschedule and edit at the same time. This action will close ";
    host.preload({"frmSchedulingOptions"});
    questions.setNextAnswer(Questions::Cancel);
    ASSERT_TRUE(opener.ShowForm("frmEditSchedule", 0));
    EXPECT_EQ(texts(), std::vector<std::string>{prefix + "\"Create Schedule\"."});
    EXPECT_FALSE(host.loadedForm("frmEditSchedule"));

    questions.clear();
    ASSERT_TRUE(opener.ShowForm("frmEditSchedule", 0));  // OK
    EXPECT_FALSE(host.loadedForm("frmSchedulingOptions"));
    ASSERT_TRUE(opener.ShowForm("frmSchedulingOptions", 0));
    EXPECT_EQ(texts(), (std::vector<std::string>{prefix + "\"Create Schedule\".", prefix + "\"Edit Select\"."}));
    EXPECT_FALSE(host.loadedForm("frmEditSchedule"));
}

// Modes 0 and 2 show modeless, 1 and 3 show modal, and 4 and -1 show nothing. Every mode still
// restores the Normal state and places the window once.
TEST_F(FormOpenerTest, ModesShowModallyModelesslyOrNotAtAll) {
    struct ModeCase {
        int mode;
        int modeless;
        int modal;
    };
    for (auto c : {
             ModeCase{0, 1, 0},
             ModeCase{2, 1, 0},
             ModeCase{1, 0, 1},
             ModeCase{3, 0, 1},
             ModeCase{4, 0, 0},
             ModeCase{-1, 0, 0},
         }) {
        // windows.clear() drops every window without logging or running onUnload, so each mode
        // starts from a freshly preloaded, minimized frmExsched.
        host.windows.clear();
        host.preload({"frmExsched"});
        host.window("frmExsched")->state = WindowState::Minimized;
        ASSERT_TRUE(opener.ShowForm("frmExsched", c.mode));
        auto* w = host.window("frmExsched");
        EXPECT_EQ(w->modelessShows, c.modeless) << c.mode;
        EXPECT_EQ(w->modalShows, c.modal) << c.mode;
        EXPECT_EQ(w->state, WindowState::Normal) << c.mode;
        EXPECT_EQ(w->placements, 1) << c.mode;
    }
}

// The second opening takes the current top, left, width and height (set here by hand) as its place
// and places the window again. Control tags are written only on the first opening, while both
// openings show the window.
TEST_F(FormOpenerTest, SecondOpeningKeepsThePlaceAndFitsItAgain) {
    ASSERT_TRUE(opener.ShowForm("frmExsched", 0));
    host.window("frmExsched")->rect = {10, 20, 300, 400};
    ASSERT_TRUE(opener.ShowForm("frmExsched", 0));
    auto* w = host.window("frmExsched");
    EXPECT_EQ(w->placements, 2);
    EXPECT_EQ(w->rect.top, 10);
    EXPECT_EQ(w->rect.left, 20);
    EXPECT_EQ(w->rect.height, 400);
    EXPECT_EQ(w->controlTagWrites, 1);
    EXPECT_EQ(w->modelessShows, 2);
    EXPECT_EQ(w->rect.width, 300);
}

// An unknown name fails before anything is unloaded. A design tag whose fields are not numbers
// makes the opening fail with error number 13, but only after the close list has already unloaded
// frmPeople.
TEST_F(FormOpenerTest, ErrorsForUnknownNamesAndMalformedTags) {
    host.preload({"frmPeople"});
    auto unknown = opener.ShowForm("frmNoSuchWindow", 0);
    EXPECT_FALSE(unknown);
    EXPECT_TRUE(host.log.empty());

    host.designTags["frmShowVacationEtc"] = "tall,wide";
    auto malformed = opener.ShowForm("frmShowVacationEtc", 0);
    ASSERT_FALSE(malformed);
    EXPECT_EQ(malformed.error().number, 13);
    EXPECT_FALSE(host.loadedForm("frmPeople"));  // the close list ran first
}

// The rectangles come from products like 6000 * 0.78125, so they are compared within 0.01 twip
// rather than exactly.
void ExpectRect(const TwipRect& got, const TwipRect& want) {
    EXPECT_NEAR(got.top, want.top, 0.01);
    EXPECT_NEAR(got.left, want.left, 0.01);
    EXPECT_NEAR(got.width, want.width, 0.01);
    EXPECT_NEAR(got.height, want.height, 0.01);
}

// On a 12000 x 9000 screen both scales come out as 0.78125, which equals 12000 / 15360 and 9000 /
// 11520, and the splash window fills the screen. A 28800 x 16200 screen is capped at 15360 x
// 11520, so the scale is 1 and frmLogin keeps its design size: width 8775, height 6225.
TEST_F(FormOpenerTest, SplashAndLogonCapTheScreenAndSetTheScales) {
    app.nScreenWidth = 12000;
    app.nScreenHeight = 9000;
    ASSERT_TRUE(opener.ShowForm("frmSplash", 0));
    EXPECT_DOUBLE_EQ(app.dScaleX, 0.78125);
    EXPECT_DOUBLE_EQ(app.dScaleY, 0.78125);
    ExpectRect(host.window("frmSplash")->rect, {0, 0, 12000, 9000});

    app.nScreenWidth = 28800;
    app.nScreenHeight = 16200;
    host.designTags["frmLogin"] = "6225,8775";
    host.designRects["frmLogin"] = {2000, 3000, 0, 0};
    ASSERT_TRUE(opener.ShowForm("frmLogin", 1));
    EXPECT_EQ(app.nScreenWidth, 15360);
    EXPECT_EQ(app.nScreenHeight, 11520);
    EXPECT_DOUBLE_EQ(app.dScaleX, 1);
    ExpectRect(host.window("frmLogin")->rect, {2000, 3000, 8775, 6225});
}

// The design rectangle is scaled and shifted by the menu's corner: top 150 + 1600 * 0.78125 =
// 1400, left 300 + 3200 * 0.78125 = 2800. The size comes from the default tag "3000,6000": width
// 6000 * 0.78125 = 4687.5, height 3000 * 0.78125 = 2343.75. frmHolidays takes the menu's rectangle
// exactly.
TEST_F(FormOpenerTest, PlacementBesideANormalMenuOn12000By9000) {
    app.nScreenWidth = 12000;
    app.nScreenHeight = 9000;
    app.dScaleX = app.dScaleY = 0.78125;
    host.preload({"frmVT00_Menu"});
    host.window("frmVT00_Menu")->rect = {150, 300, 12000, 9000};
    host.designRects["frmExsched"] = {1600, 3200, 0, 0};

    ASSERT_TRUE(opener.ShowForm("frmExsched", 0));
    ExpectRect(host.window("frmExsched")->rect, {150 + 1250, 300 + 2500, 6000 * 0.78125, 3000 * 0.78125});
    ASSERT_TRUE(opener.ShowForm("frmHolidays", 0));
    ExpectRect(host.window("frmHolidays")->rect, {150, 300, 12000, 9000});
}

// With the menu maximized, frmHolidays gets 0, 0, 11880 x 8880. The size of frmExsched is then
// scaled again by 11880 / 12000 and 8880 / 9000, while its corner stays at 1600 * 0.78125 = 1250
// and 3200 * 0.78125 = 2500.
TEST_F(FormOpenerTest, PlacementBesideAMaximizedMenu) {
    app.nScreenWidth = 12000;
    app.nScreenHeight = 9000;
    app.dScaleX = app.dScaleY = 0.78125;
    host.preload({"frmVT00_Menu"});
    host.window("frmVT00_Menu")->state = WindowState::Maximized;
    host.designRects["frmExsched"] = {1600, 3200, 0, 0};

    ASSERT_TRUE(opener.ShowForm("frmHolidays", 0));
    ExpectRect(host.window("frmHolidays")->rect, {0, 0, 11880, 8880});
    ASSERT_TRUE(opener.ShowForm("frmExsched", 0));
    ExpectRect(host.window("frmExsched")->rect,
               {1250, 2500, 11880.0 / 12000 * 6000 * 0.78125, 8880.0 / 9000 * 3000 * 0.78125});
}

// nCallTypePickCaller picks the calendar the picker is placed against. frmEdata matches 15360 x
// 11520, so the design rectangle is kept. frmReschedule is 7680 x 5760, half that size, so every
// figure is halved and then shifted by its corner: 1152 / 2 = 576 plus 600, and 8000 / 2 = 4000
// plus 300.
TEST_F(FormOpenerTest, PickerLandsAtTheSameRelativePlaceInEitherCalendar) {
    host.preload({"frmEdata", "frmReschedule"});
    host.window("frmEdata")->rect = {0, 0, 15360, 11520};
    host.window("frmReschedule")->rect = {600, 300, 7680, 5760};
    struct Case {
        int caller;
        TwipRect want;
    };
    const Case cases[] = {
        // frmEdata fills the design screen: the picker keeps its design place and size.
        {1, {1152, 8000, 4935, 6375}},
        // frmReschedule: the design screen maps onto the calendar's rectangle, half the size.
        {2, {600 + 576, 300 + 4000, 2467.5, 3187.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caller);
        // The picker is unloaded and its design rectangle set again, so each case starts from a
        // fresh load rather than reusing the earlier placement.
        host.unloadForm("frmCallType");
        host.designRects["frmCallType"] = {1152, 8000, 4935, 6375};
        app.nCallTypePickCaller = c.caller;
        ASSERT_TRUE(opener.ShowForm("frmCallType", 1));
        ExpectRect(host.window("frmCallType")->rect, c.want);
    }
}

}  // namespace
}  // namespace veltrano
