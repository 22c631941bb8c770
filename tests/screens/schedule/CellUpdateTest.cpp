// One click on one day cell of the rescheduling calendar, and a subset call added to a day, on a
// data store filled by hand: what the cell's entry, the user-set marks, the added-call list and
// the caption become.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "screens/schedule/CellUpdate.h"
#include "screens/schedule/MonthCalendar.h"
#include "store/DataStore.h"
#include "store/requests/EditAssignments.h"
#include "store/requests/RequestGrid.h"

namespace veltrano::test {
namespace {

// Call types: 1 NIGHT night call, 2 CLINIC day work, 3 BACKUP night subset, 4 ASSIST day-work
// subset, 5 STANDBY night subset. Person 1; the 15th of March 2010 in cell 22, window day 43.
constexpr int kNight = 1, kClinic = 2, kBackup = 3, kAssist = 4, kStandby = 5;
// The 15th of March 2010 sits in cell 22 because the 1st, a Monday, is in cell 8: 8 + 14 = 22.
constexpr int kCell = 22;
// Grid day 43 counts February's 28 days first: 28 + 15 = 43.
constexpr int kDay = 43;
constexpr int kPerson = 1;

// Each test works on a rescheduling calendar of four caption lines over an entry grid of days
// 0..92 and persons 0..1, with the user-set marks and the added-call list beside it; setUp
// rebuilds all of them, so a test loop calls it once per case to start clean.
class CellUpdateTest : public ::testing::Test {
protected:
    CellUpdateTest() { setUp(1); }

    void setUp(int dayAndNight) {
        ds.generalSettings.nDayAndNight = dayAndNight;
        InitRequestKinds(ds);
        // Entry types from `a` on are the assign types: the tests use `a` for night call (or a
        // specific call without day and night), `a + 1` for day work and `a + 2` for adding a
        // subset call.
        a = ds.nRequestKindCount;
        const char* names[] = {"", "NIGHT", "CLINIC", "BACKUP", "ASSIST", "STANDBY"};
        const int night[] = {0, 1, 0, 1, 0, 1};
        const int subset[] = {0, 0, 0, 1, 1, 1};
        ds.nCallTypeCount = ds.nActiveCallTypeCount = 5;
        ds.nActiveCallTypeIDs.redim({Bounds{0, 5}});
        ds.sActiveCallTypeNames.redim({Bounds{0, 5}});
        ds.nCallTypeIDs.redim({Bounds{0, 5}});
        ds.sCallTypeNames.redim({Bounds{0, 5}});
        ds.nNightFlags.redim({Bounds{0, 6}});
        ds.bSubsetFlags.redim({Bounds{0, 5}});
        for (int i = 1; i <= 5; ++i) {
            // Both ID lists equal the index, so CTID i is call type i and its name, night flag and
            // subset flag sit at index i.
            ds.nActiveCallTypeIDs[i] = ds.nCallTypeIDs[i] = i;
            ds.sActiveCallTypeNames[i] = ds.sCallTypeNames[i] = names[i];
            ds.nNightFlags[i] = night[i];
            ds.bSubsetFlags[i] = static_cast<std::uint8_t>(subset[i]);
        }
        ds.sEntryGrid.redim({Bounds{0, 92}, Bounds{0, 1}}, RequestCell::Unset());
        ds.bUserNightAssign.redim({Bounds{0, 92}, Bounds{0, 1}});
        ds.bUserDayAssign.redim({Bounds{0, 92}, Bounds{0, 1}});
        cal = std::make_unique<MonthCalendar>(ds, 4);
        // Ten units a character against a room of 100000 leaves space for 10000 characters.
        cal->setMeasure([](const std::string& s) { return static_cast<int>(s.size()) * 10; }, 100000);
        CalendarMonth m;
        m.year = 2010;
        m.month = 3;
        m.geometry.nFirstWeekday = 2;
        m.geometry.nDaysInMonth = 31;
        m.geometry.nDaysInPrevMonth = 28;
        m.geometry.nDaysInNextMonth = 30;
        // The reschedule start is March 1, the day in cell 8, so cell 22 is not among the days
        // before the start.
        cal->createRescheduleCalendar(m, Ymd{2010, 3, 1}, 1);
        added = AddedCalls{};
        added.bHasSubsetTypes = -1;
        sel = RescheduleSelection{};
        // The selection names person 1, the same column that day() and the mark helpers use.
        sel.nPersonsel = kPerson;
    }

    // A cell text: code, night CTID and day CTID (0 = none).
    static std::string Cell(int code, int night = 0, int day = 0) {
        std::string s = RequestCell::Blank();
        // The code fills the first four characters right-aligned, so 4 gives "   4"; the tests
        // pass only codes 1..6, one digit each.
        if (code) s.replace(0, 4, "   " + std::to_string(code));
        // Slots hold 1000 + CTID, so CLINIC in the day slot reads 1002.
        if (night) RequestCell::SetPart(s, RequestCell::kNightPart, 1000 + night);
        if (day) RequestCell::SetPart(s, RequestCell::kDayPart, 1000 + day);
        return s;
    }
    // The day as stored and as shown; `checked` when it holds the entry type on view.
    void day(const std::string& stored, const std::string& shown, bool checked = false) {
        // The stored text is what unchecking returns to; the shown text is the entry the cell
        // holds now.
        ds.sEntryGrid(kDay, kPerson) = stored;
        view().sCellEntries = shown;
        view().checked = checked;
    }
    void addCall(int ctid, bool inForce = true) {
        // The new call is the list's last column; row 0 of that column is its in-force flag, 1 or
        // 0.
        AppendSubsetCall(added.nAddedCallList, kPerson, kDay, ctid, ds.nNightFlags[ctid]);
        added.nAddedCallList(0, SubsetCallCount(added.nAddedCallList)) = inForce ? 1 : 0;
    }
    // The CTIDs of the day's added calls in force, in list order.
    std::vector<int> inForce() {
        std::vector<int> out;
        // Columns run 1..count; row 2 is the grid day and row 3 the CTID, so calls of other days
        // and calls set aside (flag 0) are skipped.
        for (long k = 1; k <= SubsetCallCount(added.nAddedCallList); ++k)
            if (added.nAddedCallList(0, k) == 1 && added.nAddedCallList(2, k) == kDay)
                out.push_back(added.nAddedCallList(3, k));
        return out;
    }
    // The user's click in entry type `option`: the check state toggles, then the update runs.
    void click(int option) {
        sel.nReqOptionSel = option;
        // The state flips before UpdateDayCell runs, as a real click does, so the update sees the
        // new checked state.
        view().checked = !view().checked;
        CellUpdateContext c{ds, *cal, added, sel};
        UpdateDayCell(c, kCell);
    }
    void addSubset(int ctid) {
        // The subset type and the target cell travel in the selection rather than as arguments.
        sel.nSubsetCTID = ctid;
        sel.nCCIndex = kCell;
        CellUpdateContext c{ds, *cal, added, sel};
        AddCallToDay(c, kCell);
    }
    CalendarCell& view() { return cal->cells[kCell]; }
    std::string entry() { return view().sCellEntries; }
    bool nightMark() { return ds.bUserNightAssign(kDay, kPerson) != 0; }
    bool dayMark() { return ds.bUserDayAssign(kDay, kPerson) != 0; }

    DataStore ds;
    int a = 0;
    std::unique_ptr<MonthCalendar> cal;
    AddedCalls added;
    RescheduleSelection sel;
};

// Each click in the assign type first takes back the newest added call still in force and leaves
// the cell checked; only when none remain does a click remove the night call itself, clear its
// mark and show the bare day. Both day and night settings give the same order.
TEST_F(CellUpdateTest, ClicksInAnAssignTypeRemoveTheAddedCallsNewestFirstThenTheAssignment) {
    for (int dn : {1, 0}) {
        SCOPED_TRACE(dn);
        setUp(dn);
        day(Cell(0, kNight), Cell(0, kNight), true);
        addCall(kBackup);
        addCall(kStandby);
        click(a);
        EXPECT_EQ(inForce(), std::vector<int>{kBackup});
        EXPECT_TRUE(view().checked);
        EXPECT_TRUE(nightMark());
        EXPECT_EQ(entry(), Cell(0, kNight));
        click(a);
        EXPECT_EQ(inForce(), std::vector<int>{});
        EXPECT_TRUE(view().checked);
        EXPECT_EQ(view().backColor, kCellPink);
        click(a);
        EXPECT_FALSE(view().checked);
        EXPECT_EQ(entry(), Cell(0));
        EXPECT_FALSE(nightMark());
        EXPECT_EQ(view().backColor, kCellYellow);
        EXPECT_EQ(view().caption, FitRescheduleCellCaption(*cal, " 15"));
    }
}

// ASSIST is a day-work subset, so removing the night call leaves it and CLINIC in place; only the
// day-work type takes it back.
TEST_F(CellUpdateTest, AnAddedDayWorkCallIsNotTakenByAssignNightCall) {
    day(Cell(0, kNight, kClinic), Cell(0, kNight, kClinic), true);
    addCall(kAssist);
    click(a);
    EXPECT_EQ(inForce(), std::vector<int>{kAssist});
    EXPECT_EQ(entry(), Cell(0, 0, kClinic));
    view().checked = true;  // "Assign day work" shows the day checked
    click(a + 1);           // and unchecking it takes the added day-work call first
    EXPECT_EQ(inForce(), std::vector<int>{});
    EXPECT_TRUE(view().checked);
}

// From an unchecked start each click checks the request. An added call is set aside with the slot
// it belongs to: Request no call and Not available night drop the night slot, so BACKUP goes and
// ASSIST stays; Not available day drops the day slot, so ASSIST goes; No assignment and Vacation
// drop both and clear both marks.
TEST_F(CellUpdateTest, ARequestSetsAsideTheAddedCallsItConcernsAndUncheckingPutsThemBack) {
    struct Case {
        const char* name;
        int option;
        std::string after;
        std::vector<int> kept;
        bool nightMark, dayMark;
    } cases[] = {
        {"Request no call", 1, Cell(1, 0, kClinic), {kAssist}, true, true},
        {"Not available night", 5, Cell(5, 0, kClinic), {kAssist}, true, true},
        {"No assignment", 2, Cell(2), {}, false, false},
        {"Vacation", 4, Cell(4), {}, false, false},
        {"Not available day", 6, Cell(6, kNight), {kBackup}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUp(1);
        day(Cell(0, kNight, kClinic), Cell(0, kNight, kClinic));
        ds.bUserNightAssign(kDay, kPerson) = 1;
        ds.bUserDayAssign(kDay, kPerson) = 1;
        addCall(kBackup);
        addCall(kAssist);
        click(c.option);
        EXPECT_EQ(entry(), c.after);
        EXPECT_EQ(inForce(), c.kept);
        EXPECT_EQ(nightMark(), c.nightMark);
        EXPECT_EQ(dayMark(), c.dayMark);
        EXPECT_EQ(view().backColor, kCellPink);
        // Unchecking in the same display brings back the stored day and the added calls.
        click(c.option);
        EXPECT_EQ(entry(), Cell(0, kNight, kClinic));
        EXPECT_EQ((inForce()), (std::vector<int>{kBackup, kAssist}));
        EXPECT_EQ(view().backColor, kCellYellow);
    }
}

// Unchecking returns the stored day unless the stored code is the one being unchecked: stored 3
// unchecked in type 3 leaves code 0 with nothing else, and an unset stored day also ends as code
// 0.
TEST_F(CellUpdateTest, UncheckingARequestBringsBackWhatTheStoredDayHolds) {
    struct Case {
        const char* name;
        int option;
        std::string stored, shown, after;
    } cases[] = {
        {"vacation over a day without a stored code", 4, Cell(0, kNight, kClinic), Cell(4), Cell(0, kNight, kClinic)},
        {"another stored code comes back", 1, Cell(3, 0, kClinic), Cell(1, 0, kClinic), Cell(3, 0, kClinic)},
        {"the stored code itself is removed", 3, Cell(3), Cell(3), Cell(0)},
        {"an unset day", 2, RequestCell::Unset(), Cell(2), Cell(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUp(1);
        day(c.stored, c.shown, true);
        click(c.option);
        EXPECT_FALSE(view().checked);
        EXPECT_EQ(entry(), c.after);
    }
}

// For each assignment the entry's former request code survives only if it is in `keeps`; for
// example day work over code 5 keeps 5 but over code 3 leaves 0, while the assignment itself and
// its mark stay in every case.
TEST_F(CellUpdateTest, TheRequestCodesAnAssignmentKeeps) {
    // The picker has written the assignment into the entry; the click checked the cell.
    struct Case {
        int dayAndNight;
        const char* type;
        int ctid;
        std::vector<int> keeps;
    } cases[] = {
        {1, "Assign day work", kClinic, {1, 5}},
        {1, "Assign night call", kNight, {6}},
        {0, "Assign specific call, day work", kClinic, {1, 5}},
        {0, "Assign specific call, night call", kNight, {}},
    };
    for (const Case& c : cases) {
        for (int code = 1; code <= 6; ++code) {
            SCOPED_TRACE(testing::Message() << c.type << " over code " << code);
            setUp(c.dayAndNight);
            // Only with day and night on does CLINIC go into the day slot and use type a + 1;
            // otherwise every call goes into the night slot through type a.
            const bool dayPart = c.dayAndNight == 1 && c.ctid == kClinic;
            const std::string written = dayPart ? Cell(code, 0, c.ctid) : Cell(code, c.ctid);
            day(Cell(code), written);
            click(dayPart ? a + 1 : a);
            const bool kept = std::find(c.keeps.begin(), c.keeps.end(), code) != c.keeps.end();
            EXPECT_EQ(RequestCell::Code(entry()), kept ? code : 0);
            EXPECT_EQ(RequestCell::PartText(entry(), dayPart ? 2 : 1), std::to_string(1000 + c.ctid));
            EXPECT_EQ(dayPart ? dayMark() : nightMark(), true);
        }
    }
}

// A subset call fills an empty slot of its own kind directly, setting that slot's mark and adding
// nothing to the list; with the slot taken it joins the added-call list and the caption gains " /
// NAME". A night subset clears Request no call while a day subset keeps it, and a type already on
// the day changes nothing.
TEST_F(CellUpdateTest, AddingASubsetCall) {
    // The caption before is the fitted one; an added call changes it in place without fitting.
    struct Case {
        const char* name;
        std::string before;
        int ctid;
        std::string after;
        std::vector<int> inForce;
        std::string caption;  // empty: the fitted caption of the entry after
        bool nightMark, dayMark;
    } cases[] = {
        {"night subset into an empty night slot", Cell(0, 0, kClinic), kBackup, Cell(0, kBackup, kClinic), {}, "",
         true, false},
        {"day subset into an empty day slot", Cell(1, kNight), kAssist, Cell(1, kNight, kAssist), {}, "", false, true},
        {"night subset beside the night call", Cell(0, kNight, kClinic), kBackup, Cell(0, kNight, kClinic), {kBackup},
         " 15\rNIGHT / BACKUP\rCLINIC\r", false, false},
        {"day subset after the day work", Cell(0, kNight, kClinic), kAssist, Cell(0, kNight, kClinic), {kAssist},
         " 15\rNIGHT\rCLINIC / ASSIST\r", false, false},
        {"night subset cuts Request no call", Cell(1, kNight, kClinic), kBackup, Cell(0, kNight, kClinic), {kBackup},
         " 15\rNIGHT / BACKUP\rCLINIC", false, false},
        {"day subset leaves Request no call", Cell(1, kNight, kClinic), kAssist, Cell(1, kNight, kClinic), {kAssist},
         " 15\rRequest no call\rNIGHT\rCLINIC / ASSIST", false, false},
        {"the day has the type already", Cell(0, kBackup), kBackup, Cell(0, kBackup), {}, " 15\rBACKUP\r", false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setUp(1);
        day(c.before, c.before);
        sel.nReqOptionSel = a + 2;
        CellUpdateContext ctx{ds, *cal, added, sel};
        // The caption is fitted first so each case can tell a refit from an edit in place.
        view().caption = FitRescheduleCellCaption(*cal, RescheduleCellText(ctx, kCell));
        addSubset(c.ctid);
        EXPECT_EQ(entry(), c.after);
        EXPECT_EQ(inForce(), c.inForce);
        EXPECT_EQ(view().caption,
                  c.caption.empty() ? FitRescheduleCellCaption(*cal, RescheduleCellText(ctx, kCell)) : c.caption);
        EXPECT_EQ(nightMark(), c.nightMark);
        EXPECT_EQ(dayMark(), c.dayMark);
        EXPECT_FALSE(view().checked);
        EXPECT_EQ(sel.nReqOptionSel, a + 2);
    }
}

// With the active count cut to 1, CLINIC is no longer among the active types, so its slot is
// captioned "Inactive call type".
TEST_F(CellUpdateTest, AnInactiveAssignmentIsNamedSo) {
    ds.nActiveCallTypeCount = 1;  // only NIGHT is active now
    day(Cell(0, 0, kClinic), Cell(0, kNight, kClinic));
    click(a);
    EXPECT_EQ(view().caption, FitRescheduleCellCaption(*cal, " 15\rNIGHT\rInactive call type"));
}

}  // namespace
}  // namespace veltrano::test
