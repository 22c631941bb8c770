// Clicks on the month calendar without a window: the transition tables of the request calendar's
// toggle, the return of a removed entry to the saved one, the call type pick, and vacation by weeks.

#include "CalendarFixture.h"
#include "screens/schedule/CalendarEntry.h"
#include "screens/schedule/VacationPlanner.h"
#include "store/requests/RequestGrid.h"

namespace veltrano::test {
namespace {

constexpr int P = 28;  // February 2010 before March 2010, whose 1st (a Monday) is in cell 8

class CalendarEntryTest : public CalendarTest {
protected:
    void build(int dayAndNight) {
        setUp(dayAndNight);
        cal->createcalendar(March2010());
    }
    // Clicks March `day` for `option` from entry `start`, with `saved` as the grid's entry.
    std::string click(int day, const std::string& start, const std::string& saved, int option, bool checked) {
        const int c = day + 7;
        ds.sRequestGrid(P + day, 1) = saved;
        cell(c).sCellEntries = start;
        cell(c).checked = checked;
        ToggleCalendarEntry(*cal, ds.sRequestGrid, 1, c, option);
        return cell(c).sCellEntries;
    }
};

TEST_F(CalendarEntryTest, CheckedEntriesClearWhatTheyContradict) {
    // CTIDs: 1 NIGHT and 3 BACKUP are night calls, 2 CLINIC is day work.
    struct Case {
        const char* name;
        int dayAndNight;
        int option;  // 6 / 7: the assign entry type (K) without / with day and night; 8: day work
        std::string start, expected;
    } cases[] = {
        {"request no call clears a night call", 0, 1, Cell(0, 1), Cell(1)},
        {"request no call keeps a day work", 0, 1, Cell(0, 2), Cell(1, 2)},
        {"not available clears any assignment", 0, 3, Cell(0, 2), Cell(3)},
        {"a night call clears any request", 0, 6, Cell(1, 3), Cell(0, 3)},
        {"a day work keeps not available night", 0, 6, Cell(5, 2), Cell(5, 2)},
        {"a day work clears not available", 0, 6, Cell(3, 2), Cell(0, 2)},
        {"not available day keeps the night call", 1, 6, Cell(0, 1), Cell(6, 1)},
        {"a night call keeps not available day", 1, 7, Cell(6, 1), Cell(6, 1)},
        {"a day work clears not available day", 1, 8, Cell(6, 1, 2), Cell(0, 1, 2)},
        {"a day work keeps request no call", 1, 8, Cell(1, 0, 2), Cell(1, 0, 2)},
        {"request no call clears the night call only", 1, 1, Cell(0, 1, 2), Cell(1, 0, 2)},
        {"no assignment clears both", 1, 2, Cell(0, 1, 2), Cell(2)},
    };
    for (const Case& c : cases) {
        build(c.dayAndNight);
        EXPECT_EQ(click(12, c.start, RequestCell::Blank(), c.option, true), c.expected) << c.name;
        EXPECT_EQ(cell(19).backColor, kCellPink);
    }
    EXPECT_EQ(FindTransition(0, 7, 6), nullptr);  // no day work without day and night assignments
}

TEST_F(CalendarEntryTest, RemovingAnEntryReturnsTheSavedOne) {
    struct Case {
        const char* name;
        int dayAndNight;
        int option;
        std::string start, saved, expected;
    } cases[] = {
        {"a different saved request comes back", 0, 1, Cell(1), Cell(3), Cell(3)},
        {"the saved request itself is cleared, its call comes back", 0, 1, Cell(1), Cell(1, 2), Cell(0, 2)},
        {"a day work added beside the request goes with it", 1, 1, Cell(1, 0, 2), Cell(1), Cell(0)},
        {"removing a call brings the saved request back", 0, 6, Cell(0, 1), Cell(3), Cell(3)},
        {"removing a day work keeps the night call", 1, 8, Cell(0, 1, 2), Cell(0), Cell(0, 1)},
    };
    for (const Case& c : cases) {
        build(c.dayAndNight);
        EXPECT_EQ(click(12, c.start, c.saved, c.option, false), c.expected) << c.name;
        EXPECT_EQ(cell(19).backColor, kCellYellow);
    }
    // The caption is rebuilt: the day with every holiday on it, then the entry lines.
    build(0);
    click(12, Cell(0), Cell(0), 4, true);
    EXPECT_EQ(cell(19).caption, " 12\rVacation\r");
}

TEST_F(CalendarEntryTest, APickWritesTheChosenTypeOrLeavesTheDay) {
    build(1);
    const int K = ds.nRequestKindCount;
    int pickers = 0;
    PickAnswer answer;
    PickSteps steps;
    steps.toggle = [&](int c) { ToggleCalendarEntry(*cal, ds.sRequestGrid, 1, c, K + 1); };
    steps.pick = [&](int) {
        ++pickers;
        return answer;
    };
    cell(19).sCellEntries = Cell(6, 1);
    cell(19).checked = true;
    EXPECT_EQ(PickCallType(*cal, 19, K + 1, K, steps), PickOutcome::Cancelled);
    EXPECT_FALSE(cell(19).checked);
    EXPECT_EQ(cell(19).sCellEntries, Cell(6, 1));

    answer = {false, 0};  // OK with nothing chosen
    cell(19).checked = true;
    EXPECT_EQ(PickCallType(*cal, 19, K + 1, K, steps), PickOutcome::Cancelled);

    answer = {false, 2};
    cell(19).checked = true;
    EXPECT_EQ(PickCallType(*cal, 19, K + 1, K, steps), PickOutcome::Assigned);
    EXPECT_EQ(cell(19).sCellEntries, Cell(0, 1, 2));
    EXPECT_EQ(cell(19).caption, " 12\rNIGHT\rCLINIC");

    // Unchecking removes the assignment without a picker.
    cell(19).checked = false;
    EXPECT_EQ(PickCallType(*cal, 19, K + 1, K, steps), PickOutcome::Removed);
    EXPECT_EQ(cell(19).sCellEntries, Cell(0, 1));
    EXPECT_EQ(pickers, 3);

    // "Add subset call" hands the type to its calendar.
    int added = 0;
    steps.addSubset = [&](int ctid, int c) { added = ctid * 100 + c; };
    answer = {false, 3};
    cell(20).checked = true;
    EXPECT_EQ(PickCallType(*cal, 20, K + 2, K, steps), PickOutcome::SubsetAdded);
    EXPECT_EQ(added, 320);
    EXPECT_EQ(PickerLeft(15), 8000);  // a Monday
    EXPECT_EQ(PickerLeft(18), 1228);  // a Thursday
}

class VacationPlannerTest : public CalendarTest {
protected:
    VacationPlannerTest() {
        InitTables(names);
        month = March2010();
    }
    VacationResult clickVacation(int c, bool checked, CalendarKind kind = CalendarKind::Request) {
        cell(c).checked = checked;
        return ApplyWeekVacation(*cal, c, options, kind,
                                 [this](int day, int option) { ToggleCalendarEntry(*cal, ds.sRequestGrid, 1, day, option); },
                                 names);
    }
    void build() {
        cal->ResetCells();
        cal->createcalendar(month);
    }
    int code(int c) { return RequestCell::Code(cell(c).sCellEntries); }
    std::vector<int> codes(int from, int to) {
        std::vector<int> out;
        for (int c = from; c <= to; ++c) out.push_back(code(c));
        return out;
    }

    NameTables names;
    CalendarMonth month;
    VacationOptions options{1, 0, 1, 1, 1, 1};
};

TEST_F(VacationPlannerTest, AWeekWithEveryExtension) {
    build();
    // Monday March 1 in row 1: the week runs into the hidden cells 5 and 6 before it.
    VacationResult r = clickVacation(8, true);
    EXPECT_TRUE(r.refusals.empty());
    //                               Fri Sat Sun Mon..Fri        Sat Sun Mon
    EXPECT_EQ(codes(5, 15), (std::vector<int>{1, 2, 2, 4, 4, 4, 4, 4, 2, 2, 1}));
    for (int c = 8; c <= 12; ++c) EXPECT_TRUE(cell(c).checked) << c;
    for (int c : {5, 6, 7, 13, 14, 15}) {
        EXPECT_FALSE(cell(c).checked) << c;
        EXPECT_EQ(cell(c).backColor, cal->plainColor(c)) << c;
    }
    // Clicking a day of it again removes everything it entered.
    clickVacation(10, false);
    EXPECT_EQ(codes(5, 15), std::vector<int>(11, 0));

    // An extension day holding vacation keeps it; removing leaves it too.
    build();
    cell(14).sCellEntries = Cell(4);
    clickVacation(10, true);
    EXPECT_EQ(code(14), 4);
    clickVacation(10, false);
    EXPECT_EQ(code(14), 4);
}

TEST_F(VacationPlannerTest, WeekendsDaysAndSingleDays) {
    // Weekends allowed: Sunday..Saturday, then only the Sunday after and the Saturday before.
    options = {1, 1, 1, 1, 0, 0};
    build();
    clickVacation(17, true);  // Wednesday March 10
    EXPECT_EQ(codes(13, 22), (std::vector<int>{2, 4, 4, 4, 4, 4, 4, 4, 2, 0}));

    // Weekends not allowed: a Saturday only shows unchecked.
    options = {1, 0, 0, 0, 0, 0};
    build();
    cell(20).sCellEntries = Cell(4);
    clickVacation(20, true);
    EXPECT_FALSE(cell(20).checked);
    EXPECT_EQ(code(20), 4);
    EXPECT_EQ(codes(15, 19), std::vector<int>(5, 0));

    // A Tuesday that already has vacation is not toggled twice.
    build();
    cell(16).sCellEntries = Cell(4);
    cell(16).checked = true;
    VacationResult r = clickVacation(17, true);
    EXPECT_EQ(codes(15, 19), std::vector<int>(5, 4));
    EXPECT_EQ(std::count(r.changedCells.begin(), r.changedCells.end(), 16), 0);

    // By days: the clicked day alone.
    options = {0, 0, 1, 1, 1, 1};
    build();
    clickVacation(17, true);
    EXPECT_EQ(codes(13, 22), (std::vector<int>{0, 0, 0, 0, 4, 0, 0, 0, 0, 0}));
}

TEST_F(VacationPlannerTest, ScheduledNeighbourMonthsRefuseTheirDays) {
    struct Case {
        const char* name;
        bool prev, next;
        int clicked;
        bool checked;
        std::vector<std::pair<int, int>> before;  // entries in place before the click
        std::vector<std::string> refusals;
        std::vector<int> codes;  // cells 33..42 (Friday March 26 .. Sunday April 4) or 5..15
        int from;
    } cases[] = {
        {"next month: shown once, the backward pass runs", false, true, 36, true, {},
         {"You must reschedule APRIL, 2010 to enter the vacation to the end of this week"},
         {1, 2, 2, 4, 4, 4, 0, 0, 0, 0}, 33},
        {"removing into the next month", false, true, 36, false, {{33, 1}, {34, 2}, {35, 2}, {36, 4}, {37, 4}, {38, 4}, {39, 4}},
         {"You must reschedule APRIL, 2010 to remove the vacation to the end of this week"},
         {0, 0, 0, 0, 0, 0, 4, 0, 0, 0}, 33},
        {"previous month: the extension before", true, false, 10, true, {},
         {"You must reschedule FEBRUARY, 2010 to enter the vacation extention to the beginning of this week"},
         {0, 0, 0, 4, 4, 4, 4, 4, 2, 2, 1}, 5},
        {"previous month already holding the entry is passed over", true, false, 10, true, {{7, 2}},
         {"You must reschedule FEBRUARY, 2010 to enter the vacation extention to the beginning of this week"},
         {0, 0, 2, 4, 4, 4, 4, 4, 2, 2, 1}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        month.prevScheduled = c.prev;
        month.nextScheduled = c.next;
        build();
        for (auto [at, entry] : c.before) {
            cell(at).sCellEntries = Cell(entry);
            cell(at).checked = entry == 4;
        }
        VacationResult r = clickVacation(c.clicked, c.checked);
        EXPECT_EQ(r.refusals, c.refusals);
        EXPECT_EQ(codes(c.from, c.from + static_cast<int>(c.codes.size()) - 1), c.codes);
    }
}

TEST_F(VacationPlannerTest, ReschedulingLeavesLockedDaysAlone) {
    options = {1, 0, 0, 0, 0, 0};
    setUp(0, 4);
    cal->createRescheduleCalendar(March2010(), Ymd{2010, 3, 10}, 0);  // Wednesday: cells before 17 locked
    VacationResult r = clickVacation(18, true, CalendarKind::Rescheduling);
    EXPECT_TRUE(r.refusals.empty());
    EXPECT_EQ(codes(15, 19), (std::vector<int>{0, 0, 4, 4, 4}));
}

}  // namespace
}  // namespace veltrano::test
