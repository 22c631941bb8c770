/*
 * Checks the pure helpers behind a demo month calendar whose boxes are numbered 0 to 41. These
 * helpers map boxes to days of the previous, shown and next month and back, cut holiday names to a
 * scale, build each box's caption from its day and holiday, turn chain marks into line breaks, and
 * list the years offered. Geometry and AddHoliday build the MonthGeometry that each test passes to
 * these functions.
 */
#include <gtest/gtest.h>

#include "screens/setup/LinkDemoDays.h"

namespace veltrano::test {
namespace {

// Sets only the weekday of the 1st and the three month lengths; the holiday counts and arrays stay
// as a default MonthGeometry leaves them.
MonthGeometry Geometry(int firstWeekday, int days, int prevDays, int nextDays) {
    MonthGeometry g;
    g.nFirstWeekday = firstWeekday;
    g.nDaysInMonth = days;
    g.nDaysInPrevMonth = prevDays;
    g.nDaysInNextMonth = nextDays;
    return g;
}

// Grows both arrays by one and writes at the new count, so holidays sit from index 1 up and
// element 0 stays unused; count must equal the arrays' top bound on entry.
void AddHoliday(Array1<int>& days, Array1<std::string>& names, int& count, int day, const std::string& name) {
    ++count;
    days.redimPreserve({Bounds{0, count}});
    names.redimPreserve({Bounds{0, count}});
    days[count] = day;
    names[count] = name;
}

TEST(LinkDemoDays, BoxesShowTheDaysOfThreeMonths) {
    struct Case {
        MonthGeometry g;
        int box;
        BoxDay day;
    };
    const MonthGeometry sundayStart = Geometry(1, 30, 31, 31);    // e.g. September 2024
    const MonthGeometry saturdayStart = Geometry(7, 31, 30, 31);  // e.g. March 2025
    // With the 1st in box firstWeekday - 1, a Saturday start (7) puts the previous month's days 25
    // to 30 in boxes 0 to 5, day 1 in box 6 and day 31 in box 36; boxes 37 to 41 then hold the
    // next month's days 1 to 5.
    for (const Case& c :
         {Case{sundayStart, 0, {0, 1}}, Case{sundayStart, 29, {0, 30}}, Case{sundayStart, 30, {1, 1}},
          Case{sundayStart, 41, {1, 12}}, Case{saturdayStart, 0, {-1, 25}}, Case{saturdayStart, 5, {-1, 30}},
          Case{saturdayStart, 6, {0, 1}}, Case{saturdayStart, 36, {0, 31}}, Case{saturdayStart, 37, {1, 1}},
          Case{saturdayStart, 41, {1, 5}}}) {
        EXPECT_EQ(DayOfBox(c.box, c.g), c.day) << "box " << c.box << " first weekday " << c.g.nFirstWeekday;
        // BoxOfDay takes a day of the shown month only, so the reverse mapping is checked just for
        // cases in that month.
        if (c.day.monthOffset == 0) {
            EXPECT_EQ(BoxOfDay(c.day.day, c.g), c.box);
        }
    }
}

TEST(LinkDemoDays, HolidayNamesAreCut) {
    struct Case {
        const char* name;
        double scale;
        const char* part;
    };
    // At 0.98 "Christmas Day" still yields its whole first word, while at 0.97 it is cut to seven
    // characters, so those two cases bracket where cutting starts.
    for (const Case& c :
         {Case{"Labor", 1.0, "Labor"}, Case{"Christmas", 0.5, "Christmas"}, Case{"Christmas Day", 1.0, "Christmas"},
          Case{"Christmas Day", 0.98, "Christmas"}, Case{"Christmas Day", 0.97, "Christm"},
          Case{"Christmas", 0.97, "Christmas"}, Case{"", 0.5, ""},
          // Characters, not bytes: no letter is cut in two, and nine letters of two bytes are nine.
          Case{"Jovanovi\u0107 Day", 1.0, "Jovanovi\u0107"}, Case{"Jovanovi\u0107", 0.5, "Jovanovi\u0107"},
          Case{"\u674E\u5C0F\u9F8D\u7684\u751F\u65E5\u5FEB\u6A02\u7BC0\u65E5", 0.5,
               "\u674E\u5C0F\u9F8D\u7684\u751F\u65E5\u5FEB"}})
        EXPECT_EQ(HolidayNamePart(c.name, c.scale), c.part) << c.name << " at " << c.scale;
}

TEST(LinkDemoDays, CaptionsCarryTheHolidaysOfAllThreeMonths) {
    MonthGeometry g = Geometry(7, 31, 30, 31);
    AddHoliday(g.nPrevHolidayDays, g.sPrevHolidayNames, g.nPrevHolidayCount, 28, "Spring Holiday");
    AddHoliday(g.nHolidayDays, g.sHolidayNames, g.nHolidayCount, 17, "Saint Patrick");
    AddHoliday(g.nNextHolidayDays, g.sNextHolidayNames, g.nNextHolidayCount, 2, "Two");
    // Captions are indexed by box: box 3 is the previous month's 28th and box 22 is day 17 (6 +
    // 16); a holiday name follows its day after a space, cut here to nine characters.
    const auto captions = DemoCalendarCaptions(g, 1.0);
    EXPECT_EQ(captions[0], "25");
    EXPECT_EQ(captions[3], "28 Spring Ho");
    EXPECT_EQ(captions[6], "1");
    EXPECT_EQ(captions[22], "17 Saint Pat");
    EXPECT_EQ(captions[38], "2 Two");
    EXPECT_EQ(captions[41], "5");
}

TEST(LinkDemoDays, ChainMarksShowAsOneLineBreakEach) {
    EXPECT_EQ(DisplayedBoxCaption("12"), "12");
    // Each "\n\r" pair becomes one "\n", and a caption without one comes back unchanged.
    EXPECT_EQ(DisplayedBoxCaption("12 Easter\n\rNight\n\rDay"), "12 Easter\nNight\nDay");
}

TEST(LinkDemoDays, YearListSpansTheSchedulesAndTheWorkingYear) {
    EXPECT_EQ(DemoYears(2022, 2024, 2024), (std::vector<int>{2022, 2023, 2024, 2025, 2026, 2027, 2028, 2029}));
    // A first schedule year later than this year counts as this year.
    EXPECT_EQ(DemoYears(2030, 2024, 2025), (std::vector<int>{2024, 2025, 2026, 2027, 2028, 2029, 2030}));
    // A working year earlier than the schedule years still opens the list, while the list still
    // ends at 2029.
    EXPECT_EQ(DemoYears(2024, 2024, 2021).front(), 2021);
    EXPECT_EQ(DemoYears(2024, 2024, 2021).back(), 2029);
}

}  // namespace
}  // namespace veltrano::test
