// The month entry calendar without a window: the cell <-> day mapping, the numbering and colouring
// of both calendars, caption fitting, and the loads and stores of a person's days.

#include <QString>

#include "CalendarFixture.h"
#include "store/requests/EditAssignments.h"
#include "store/requests/RequestGrid.h"

namespace veltrano::test {
namespace {

using MonthCalendarTest = CalendarTest;

TEST_F(MonthCalendarTest, CellsMapToDaysOfTheThreeMonths) {
    // A 30-day month beginning on a Wednesday after a 31-day month.
    cal->createcalendar(Month(4, 30, 31));
    EXPECT_EQ(cal->firstDayCell(), 10);
    EXPECT_EQ(cal->windowDay(10), 32);
    EXPECT_EQ(cal->lastDayCell(), 39);
    EXPECT_EQ(cal->windowDay(4), 26);
    EXPECT_EQ(cal->windowDay(51), 73);
    const std::pair<int, const char*> shown[] = {{7, " 29"}, {9, " 31"}, {10, " 1"}, {39, " 30"}, {40, " 1"}, {48, " 9"}};
    for (auto [c, text] : shown) EXPECT_EQ(cell(c).caption, text) << c;
    EXPECT_EQ(cal->monthOf(9), CellMonth::Previous);
    EXPECT_EQ(cal->monthOf(40), CellMonth::Next);
    EXPECT_EQ(cal->dateOf(9), (Ymd{2010, 2, 28}));  // counted back from the 1st of the month

    // For every month shape the saved days stay inside the window and the mapping goes both ways.
    for (int F = 1; F <= 7; ++F)
        for (int N = 28; N <= 31; ++N)
            for (int P = 28; P <= 31; ++P) {
                cal->createcalendar(Month(F, N, P));
                EXPECT_GE(cal->windowDay(MonthCalendar::kFirstStored), 20) << F << N << P;
                EXPECT_LE(cal->windowDay(MonthCalendar::kLastStored), 76) << F << N << P;
                EXPECT_EQ(cal->firstDayCell(), F + 6);
                for (int c = 0; c < MonthCalendar::kCellCount; ++c) EXPECT_EQ(cal->cellOfWindowDay(cal->windowDay(c)), c);
            }
}

TEST_F(MonthCalendarTest, TheRequestCalendarColoursNamesAndLocksItsMonth) {
    CalendarMonth m = March2010();
    m.geometry.nHolidayCount = 2;
    m.geometry.nHolidayDays.redim({Bounds{0, 2}});
    m.geometry.sHolidayNames.redim({Bounds{0, 2}});
    m.geometry.nHolidayDays[1] = 17;
    m.geometry.sHolidayNames[1] = "FIRST";
    m.geometry.nHolidayDays[2] = 17;
    m.geometry.sHolidayNames[2] = "SECOND";
    m.geometry.nNextHolidayCount = 1;
    m.geometry.nNextHolidayDays.redim({Bounds{0, 1}});
    m.geometry.sNextHolidayNames.redim({Bounds{0, 1}});
    m.geometry.nNextHolidayDays[1] = 2;
    m.geometry.sNextHolidayNames[1] = "EASTER";
    m.nextScheduled = true;
    cal->ResetCells();
    EXPECT_FALSE(cal->createcalendar(m));
    // The 28th of February, March 1..31 (cells 8..38), April 1..10.
    EXPECT_EQ(cell(7).caption, " 28");
    EXPECT_EQ(cell(7).backColor, kCellOlive);
    EXPECT_FALSE(cell(7).enabled);
    for (int c = 8; c <= 38; ++c) {
        EXPECT_TRUE(cell(c).enabled) << c;
        EXPECT_EQ(cell(c).backColor, kCellYellow) << c;
    }
    EXPECT_EQ(cell(24).caption, " 17 SECOND");  // one name: the later of the list stands
    EXPECT_EQ(cal->DayText(24), " 17 FIRST SECOND");
    EXPECT_EQ(cell(40).caption, " 2 EASTER");
    EXPECT_FALSE(cell(48).enabled);
    EXPECT_EQ(cell(49).caption, "");  // the request calendar numbers up to cell 48
    EXPECT_EQ(cal->nPrevMonth, 2);
    EXPECT_EQ(cal->nNextMonth, 4);
    EXPECT_EQ(cal->bNextMonthScheduled, -1);
    EXPECT_EQ(cal->bPrevMonthScheduled, 0);
    EXPECT_EQ(RgbOf(kCellYellow), (Rgb{255, 255, 192}));
    EXPECT_EQ(RgbOf(kCellOlive), (Rgb{192, 192, 0}));

    // A scheduled month: every cell disabled (the last day in row 6 too); the message once per
    // arrival at the month.
    CalendarMonth s = Month(6, 31, 30, 2010, 10);  // October 2010 begins on a Friday
    s.scheduled = true;
    cal->ResetCells();
    EXPECT_TRUE(cal->createcalendar(s));
    EXPECT_EQ(cal->lastDayCell(), 42);
    for (const CalendarCell& c : cal->cells) EXPECT_FALSE(c.enabled);
    EXPECT_FALSE(cal->createcalendar(s));
    cal->createcalendar(March2010());
    EXPECT_TRUE(cal->createcalendar(s));

    // January's neighbours lie in two years.
    cal->createcalendar(Month(6, 31, 31, 2010, 1));
    EXPECT_EQ(cal->nPrevMonth, 12);
    EXPECT_EQ(cal->nPrevMonthYear, 2009);
    EXPECT_EQ(cal->nNextMonth, 2);
    EXPECT_EQ(cal->nNextMonthYear, 2010);
}

TEST_F(MonthCalendarTest, TheReschedulingCalendarLocksTheDaysBeforeToday) {
    struct Case {
        const char* name;
        Ymd today;
        int editMode;
        int firstOpen;  // the first enabled cell of the month; 39 = none
    } cases[] = {
        {"today in the month", {2010, 3, 15}, 0, 22},
        {"today before the month", {2010, 2, 10}, 0, 8},
        {"today after the month", {2010, 5, 2}, 0, 39},
        {"editing a past month", {2010, 5, 2}, 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cal->ResetCells();
        cal->createRescheduleCalendar(March2010(), c.today, c.editMode);
        for (int i = 8; i <= 38; ++i) {
            EXPECT_EQ(cell(i).enabled, i >= c.firstOpen) << i;
            EXPECT_EQ(cell(i).backColor, i >= c.firstOpen ? kCellYellow : kCellOlive) << i;
        }
        EXPECT_FALSE(cell(7).enabled);
        // The hidden cells after the last row are numbered too.
        EXPECT_EQ(cell(49).caption, " 11");
        EXPECT_EQ(cell(55).caption, " 17");
        EXPECT_EQ(cell(55).backColor, kCellOlive);
    }
}

TEST_F(MonthCalendarTest, CaptionsAreFittedToTheCell) {
    struct Case {
        const char* name;
        std::string text;
        int lines;
        int room;
        std::string fitted;
    } cases[] = {
        {"fits", " 12\rVacation", 3, 1500, " 12\rVacation\r"},
        {"slash pieces shortened", " 3\rNIGHT / SUB A / SUB B", 3, 1500, " 3\rNIGHT / S/ S\r"},
        {"then the first name", " 3\rVERYLONGNAMEXX / SUB A", 3, 1500, " 3\rVERYLONGNAME/ S\r"},
        {"no slash: cut at the end", " 3\rABCDEFGHIJKLMNOPQRST", 3, 1500, " 3\rABCDEFGHIJKLMNO\r"},
        {"unable to fit", " 3\rA/BB/CC/DD/EE/FF/GG", 3, 1300, " 3\runable to fit\r"},
        {"too narrow for anything", " 3\rVacation", 3, 1200, "X"},
        {"empty lines leave no trace", " 5\r\rNIGHT", 3, 1500, " 5\rNIGHT"},
        {"fewer lines than room for", " 5\r\rNIGHT", 4, 1500, " 5\rNIGHT\r"},
        {"three lines", " 1\rVacation\rNIGHT\rCLINIC\rMORE", 3, 1500, " 1\rVacation\rNIGHT"},
        {"four lines", " 1\rVacation\rNIGHT\rCLINIC\rMORE", 4, 1500, " 1\rVacation\rNIGHT\rCLINIC"},
    };
    for (const Case& c : cases) EXPECT_EQ(FitCaption(c.text, c.lines, c.room, CharWidth), c.fitted) << c.name;
}

// Names in other scripts, measured by the byte so that a cut by bytes would fall inside a letter:
// every cut keeps whole letters.
TEST_F(MonthCalendarTest, CaptionsAreCutBetweenWholeLetters) {
    const std::string names[] = {
        "山田太郎山田太郎山田太郎山田太郎/鈴木花子", "מחלקה פנימית / כירורגיה", "قسم الباطنية/جراحة",
        "𠀋𠂢𠂤𠃌𠄂𠆢/𠀋𠂢", "Zoë Ødegård/Ærø/Åsa", "夜間当直外来/日勤/𠀋",
    };
    for (const std::string& name : names) {
        for (int room = 1300; room <= 4000; room += 100) {
            const std::string fitted = FitCaption(" 3\r" + name, 3, room, CharWidth);
            SCOPED_TRACE(name + " in " + std::to_string(room) + ": " + fitted);
            EXPECT_EQ(QString::fromUtf8(fitted).toUtf8().toStdString(), fitted) << "a letter cut";
        }
    }
    EXPECT_EQ(FitCaption(" 3\r山田太郎山田太郎山田太郎山田太郎/鈴木花子", 3, 1300, CharWidth), " 3\r山田/鈴木\r");
}

TEST_F(MonthCalendarTest, APersonsDaysLoadAndStoreBack) {
    cal->createcalendar(March2010());
    const int P = 28;
    ds.sRequestGrid(P + 12, 1) = Cell(4);        // Vacation on March 12 (cell 19)
    ds.sRequestGrid(P + 13, 1) = Cell(0, 9);     // a call type that is not active any more
    ds.sRequestGrid(P + 31 + 2, 1) = Cell(4);    // Vacation on April 2, a neighbour day (cell 40)
    ds.sRequestGrid(P + 14, 2) = Cell(1);        // the other person
    cal->LoadPersonCalendar(ds.sRequestGrid, 1, 4);
    EXPECT_TRUE(cell(19).checked);
    EXPECT_EQ(cell(19).backColor, kCellPink);
    EXPECT_EQ(cell(19).caption, " 12\rVacation\r");
    EXPECT_EQ(cell(19).sCellEntries, "4           ");
    EXPECT_TRUE(cell(40).checked);
    EXPECT_EQ(cell(40).backColor, kCellOlive);
    EXPECT_FALSE(cell(20).checked);
    EXPECT_EQ(cell(20).caption, " 13\rInactive call type\r");
    EXPECT_EQ(cell(21).caption, " 14\r");
    // The call still counts as a call for the assign entry type.
    cal->ResetCells();
    cal->createcalendar(March2010());
    cal->LoadPersonCalendar(ds.sRequestGrid, 1, ds.nRequestKindCount);
    EXPECT_TRUE(cell(20).checked);
    EXPECT_FALSE(cell(19).checked);

    // Stored back unchanged, and a changed cell reaches the grid.
    const Array2<std::string> before = ds.sRequestGrid;
    cal->EmptyCalendar(ds.sRequestGrid, 1);
    EXPECT_EQ(ds.sRequestGrid.raw(), before.raw());
    cell(22).sCellEntries = Cell(2);
    cal->EmptyCalendar(ds.sRequestGrid, 1);
    EXPECT_EQ(ds.sRequestGrid(P + 15, 1), Cell(2));
    // No person: nothing is loaded or stored.
    cell(22).sCellEntries = Cell(3);
    cal->EmptyCalendar(ds.sRequestGrid, 0);
    EXPECT_EQ(ds.sRequestGrid(P + 15, 1), Cell(2));
}

class RescheduleCalendarTest : public CalendarTest {
protected:
    RescheduleCalendarTest() {
        setUp(0, 4);
        ds.sEntryGrid.redim({Bounds{0, 92}, Bounds{0, 1}}, RequestCell::Unset());
        userNight.redim({Bounds{0, 92}, Bounds{0, 1}}, 0);
        userDay.redim({Bounds{0, 92}, Bounds{0, 1}}, 0);
        ds.nSubsetCallList.redim({Bounds{0, 4}, Bounds{0, 0}}, 0);
        cal->createRescheduleCalendar(March2010(), Ymd{2010, 3, 1}, 0);
    }
    static constexpr int P = 28;
    Array2<std::uint8_t> userNight, userDay;
    AddedCalls added;
};

TEST_F(RescheduleCalendarTest, SubsetCallsFollowTheirCallLine) {
    ds.sEntryGrid(P + 12, 1) = Cell(0, 1);
    added.bHasSubsetTypes = -1;
    AppendSubsetCall(ds.nSubsetCallList, 1, P + 12, 3, 1);
    AppendSubsetCall(ds.nSubsetCallList, 1, P + 13, 3, 1);  // a day without another entry
    LoadRescheduleCalendar(*cal, ds.sEntryGrid, added, ds.nSubsetCallList, 1, ds.nRequestKindCount);
    EXPECT_EQ(SubsetCallCount(added.nAddedCallList), 2);
    EXPECT_EQ(cell(19).caption, " 12\rNIGHT / BACKUP\r");
    EXPECT_TRUE(cell(19).checked);
    EXPECT_EQ(cell(20).caption, " 13");  // an unset day keeps the text of createcalendar
    // Without subset types the copy is empty.
    added.bHasSubsetTypes = 0;
    LoadAddedCallList(added, ds.nSubsetCallList);
    EXPECT_EQ(SubsetCallCount(added.nAddedCallList), 0);
}

TEST_F(RescheduleCalendarTest, OnlyTheUsersAssignmentsAreStoredBack) {
    ds.sEntryGrid(P + 10, 1) = Cell(0, 1);  // an accepted call the user left
    ds.sEntryGrid(P + 11, 1) = Cell(0, 1);  // an accepted call the user removed
    ds.sEntryGrid(P + 12, 1) = Cell(0, 1);  // an accepted call the cell shows changed, not by the user
    added.bHasSubsetTypes = -1;
    LoadRescheduleCalendar(*cal, ds.sEntryGrid, added, ds.nSubsetCallList, 1, 4);
    cell(18).sCellEntries = RequestCell::Blank();
    cell(19).sCellEntries = Cell(0, 3);
    cell(20).sCellEntries = Cell(0, 3);  // March 13: set by the user on an unset day
    userNight(P + 13, 1) = 1;
    cell(21).sCellEntries = Cell(4);     // March 14: vacation on an unset day
    AppendSubsetCall(added.nAddedCallList, 1, P + 14, 3, 1);
    StoreCalendarToSchedule(*cal, ds.sEntryGrid, added, ds.nSubsetCallList, userNight, userDay, 1);
    EXPECT_EQ(ds.sEntryGrid(P + 10, 1), Cell(0, 1));
    EXPECT_EQ(ds.sEntryGrid(P + 11, 1), RequestCell::Blank());
    EXPECT_EQ(ds.sEntryGrid(P + 12, 1), Cell(0, 1));
    EXPECT_EQ(ds.sEntryGrid(P + 13, 1), Cell(0, 3));
    EXPECT_EQ(ds.sEntryGrid(P + 14, 1), Cell(4));
    EXPECT_EQ(ds.sEntryGrid(P + 15, 1), RequestCell::Unset());  // nothing there: still unset
    EXPECT_EQ(SubsetCallCount(ds.nSubsetCallList), 1);
}

}  // namespace
}  // namespace veltrano::test
