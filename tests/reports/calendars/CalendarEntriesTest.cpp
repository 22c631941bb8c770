#include <gtest/gtest.h>

#include <vector>

#include "reports/calendars/CalendarEntries.h"
#include "reports/calendars/CalendarFixture.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedQuestions.h"

namespace veltrano {
namespace {

using Entries = std::vector<CalendarEntry>;

class CalendarEntriesTest : public ::testing::Test {
protected:
    test::CalendarMonth month;
    test::RecordingPrinter printer;
    test::ScriptedQuestions questions;
    MemorySettingsStore settings;
    PrintContext pc{printer, questions, settings, "Arial", false};
    ReportContext ctx = month.context(pc);

    void SetUp() override { month.standardGroup(); }

    void printMarks(const char* vacation, int vacationCalendar, const char* requests, int requestCalendar) {
        GeneralSettings& g = month.ds.generalSettings;
        g.sPrintVacation = vacation;
        g.nVacationCalendar = vacationCalendar;
        g.sPrintRequests = requests;
        g.nRequestCalendar = requestCalendar;
    }
    Entries monthEntries(int mode) {
        EXPECT_TRUE(LoadMonthCalendarEntries(ctx, mode));
        return ctx.nCalendarEntries;
    }
    Entries calendarEntries(int number) {
        EXPECT_TRUE(LoadCalendarEntries(ctx, number));
        return ctx.nCalendarEntries;
    }
};

TEST_F(CalendarEntriesTest, TheLatestAppendedLogRowIsInForceEvenWhenBlank) {
    // Adams: a request, then a vacation appended later (stamped earlier): the vacation counts.
    month.logRow(3, 1, "1           ", "2009-08-20 09:00:00");
    month.logRow(3, 1, "4           ", "2009-08-19 09:00:00");
    // baker: a vacation, then a blank entry: no mark.
    month.logRow(3, 2, "4           ");
    month.logRow(3, 2, "            ");
    // Clark: an unset cell; Davis: "Not available"; person 9 is no longer stored but still comes.
    month.logRow(3, 3, "-1          ");
    month.logRow(3, 4, "3           ");
    month.logRow(4, 9, "2           ");

    EXPECT_EQ(monthEntries(0), (Entries{{3, -4, 1, 0}, {3, -3, 4, 0}, {4, -2, 9, 0}}));
}

TEST_F(CalendarEntriesTest, PrintOptionsChooseWhichMarksAScheduleShows) {
    for (int p = 1; p <= 2; ++p) month.monthStat(p);
    month.logRow(5, 1, "1           ");  // Request no call
    month.logRow(6, 1, "4           ");  // Vacation
    month.logRow(6, 2, "6           ");  // Assign specific call: never a mark

    printMarks("Y", 1, "N", 1);
    EXPECT_EQ(monthEntries(1), (Entries{{6, -4, 1, 0}}));
    printMarks("N", 1, "Y", 1);
    EXPECT_EQ(monthEntries(1), (Entries{{5, -1, 1, 0}}));
    printMarks("N", 1, "N", 1);
    EXPECT_EQ(monthEntries(1), Entries{});
    // The pre-schedule shows every mark whatever the options say.
    EXPECT_EQ(monthEntries(0), (Entries{{5, -1, 1, 0}, {6, -4, 1, 0}}));
}

TEST_F(CalendarEntriesTest, PreScheduleShowsFixedNightThenDayPartsBeforeTheDaysMarks) {
    month.reload(/*dayAndNight=*/1);
    month.logRow(8, 1, "2           ");  // Adams sorts first but only has a mark
    month.logRow(8, 2, "4   10021003");  // baker: vacation with fixed night type 2 and day type 3
    month.logRow(8, 3, "    1001    ");  // Clark: a fixed night type, no mark

    EXPECT_EQ(monthEntries(0), (Entries{{8, 2, 2, 0}, {8, 3, 2, 0}, {8, 1, 3, 0}, {8, -2, 1, 0}, {8, -4, 2, 0}}));
    // Without separate day and night assignments the day part is not read.
    month.reload(0);
    EXPECT_EQ(monthEntries(0), (Entries{{8, 2, 2, 0}, {8, 1, 3, 0}, {8, -2, 1, 0}, {8, -4, 2, 0}}));
}

TEST_F(CalendarEntriesTest, ScheduleListsAssignmentsInCalendarOrderThenMarksOfCountedPeople) {
    month.call(10, 2, 1);        // Backup (calendar 2): Adams
    month.call(10, 1, 3, 1);     // Night (calendar 1): Clark, a holiday
    month.call(10, 1, 2, 1);     // Night: baker sorts before Clark whatever the case
    month.call(11, 1, 4, 0, 0);  // superseded: left out
    month.call(12, 3, 4, 0, 2);  // Old Era: shown
    month.monthStat(1);
    month.logRow(10, 1, "4           ");
    month.logRow(10, 4, "4           ");  // Davis has assignments but no monthly statistics
    month.logRow(9, 3, "4           ");   // Clark neither

    EXPECT_EQ(monthEntries(1), (Entries{{10, 1, 2, 1}, {10, 1, 3, 1}, {10, 2, 1, 0}, {10, -4, 1, 0}, {12, 3, 4, 0}}));
}

TEST_F(CalendarEntriesTest, OneCalendarNumberHasItsCallTypesAndTheMarksItCarries) {
    month.callType(4, "Hidden", 2, 2, "N");
    month.call(2, 1, 1);
    month.call(2, 2, 2);
    month.call(2, 4, 3);  // not printed
    month.monthStat(1);
    month.logRow(2, 1, "4           ");
    month.logRow(3, 1, "1           ");

    printMarks("Y", 4, "Y", 1);
    EXPECT_EQ(calendarEntries(1), (Entries{{2, 1, 1, 0}, {3, -1, 1, 0}}));
    EXPECT_EQ(calendarEntries(2), (Entries{{2, 2, 2, 0}}));
    // A number without printed call types that carries the vacations: the vacation marks alone.
    EXPECT_EQ(calendarEntries(4), (Entries{{2, -4, 1, 0}}));
}

TEST_F(CalendarEntriesTest, PrintedCalendarRangeWidensToTheMarkCalendars) {
    struct Case {
        bool formatsPrinted;
        const char* vacation;
        int vacationCalendar;
        const char* requests;
        int requestCalendar;
        int first;
        int last;
    };
    const Case cases[] = {
        {true, "Y", 1, "Y", 1, 1, 3},
        {true, "Y", 5, "N", 0, 1, 5},
        {true, "N", 5, "Y", 0, 0, 3},
        {false, "Y", 2, "N", 9, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vacationCalendar << "/" << c.requestCalendar);
        EXPECT_TRUE(test::ExecSql(month.db,
                      std::string("UPDATE CalendarFormat SET \"Print\" = '") + (c.formatsPrinted ? "Y" : "N") + "'"));
        printMarks(c.vacation, c.vacationCalendar, c.requests, c.requestCalendar);
        auto first = GetFirstPrintedCalendar(month.ds);
        auto last = GetLastPrintedCalendar(month.ds);
        ASSERT_TRUE(first && last);
        EXPECT_EQ(*first, c.first);
        EXPECT_EQ(*last, c.last);
    }
}

TEST_F(CalendarEntriesTest, StampIsTheFirstStoredAssignmentsEntryMomentOrNow) {
    EXPECT_TRUE(LoadCalendarEntries(ctx, 1));
    EXPECT_EQ(ctx.dtCalendarStamp, month.clock.now());

    month.call(20, 2, 1, 0, 1, "2009-09-02 08:00:00");
    month.call(4, 3, 1, 0, 1, "2009-09-03 09:30:00");
    month.call(4, 2, 1, 0, 1, "2009-09-05 11:00:00");  // first by date, then call type
    EXPECT_TRUE(LoadCalendarEntries(ctx, 1));
    EXPECT_EQ(ctx.dtCalendarStamp, (DateTime{{2009, 9, 5}, 11, 0, 0}));

    // The whole month's list is stamped when it is built.
    month.clock.set(DateTime{{2009, 9, 15}, 8, 0, 0});
    EXPECT_TRUE(LoadMonthCalendarEntries(ctx, 1));
    EXPECT_EQ(ctx.dtCalendarStamp, (DateTime{{2009, 9, 15}, 8, 0, 0}));
}

TEST_F(CalendarEntriesTest, EveryValueIsBoundSoQuotesInNamesAreHarmless) {
    month.person(5, "O'Brien'); DROP TABLE Call; --");
    month.call(1, 1, 5);
    EXPECT_EQ(monthEntries(1), (Entries{{1, 1, 5, 0}}));
}

}  // namespace
}  // namespace veltrano
