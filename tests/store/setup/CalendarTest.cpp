/*
 * Checks MakeMonthCalendar against the C library's UTC calendar and fixed cases: the length of a
 * month and its neighbours, and the weekday of the 1st. It then checks how holiday rules are filed
 * into the previous, working and next month lists under Saturday and Sunday observance. It also
 * checks LoadHolidays and SaveHolidays against the Holidays table. Rules turns plain test structs
 * into the 0-based rule arrays of HolidayRules, and ListOf reads the 1-based filed lists of
 * MonthGeometry back into pairs.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "store/setup/Calendar.h"
#include "store/DataStore.h"
#include "support/StoreFixture.h"

namespace veltrano {
namespace {

// ---- month lengths and the weekday of the 1st -------------------------------------------------

// An oracle that shares no code with the calendar: the C library's own UTC calendar.
std::time_t FirstOfMonthUtc(int year, int month) {
    // Zero-initialising leaves hours, minutes and seconds at 0, so the result is midnight on the
    // 1st.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = 1;
    // timegm reads the fields as UTC, so no time zone or daylight shift can change the day
    // difference.
    return timegm(&tm);
}

int OracleDaysInMonth(int year, int month) {
    const std::time_t next = month == 12 ? FirstOfMonthUtc(year + 1, 1) : FirstOfMonthUtc(year, month + 1);
    // Consecutive UTC midnights differ by exactly 86400 seconds a day. For February 2024 the two
    // firsts are 29 × 86400 apart, which gives 29.
    return static_cast<int>((next - FirstOfMonthUtc(year, month)) / 86400);
}

TEST(MakeMonthCalendar, EveryMonthFrom1901To2500MatchesTheCLibrary) {
    // Years up to 2500 lie beyond what a 32-bit time_t can hold.
    static_assert(sizeof(std::time_t) >= 8, "the oracle needs 64-bit time");
    const HolidayRules none;
    for (int year = 1901; year <= 2500; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const MonthGeometry g = MakeMonthCalendar(year, month, none, 1, 1);
            std::time_t first = FirstOfMonthUtc(year, month);
            std::tm tm{};
            gmtime_r(&first, &tm);
            // The calendar numbers weekdays from 1 = Sunday, while tm_wday counts from 0 = Sunday,
            // hence the +1.
            ASSERT_EQ(g.nFirstWeekday, tm.tm_wday + 1) << year << "-" << month;
            ASSERT_EQ(g.nDaysInMonth, OracleDaysInMonth(year, month)) << year << "-" << month;
            // In January the previous month is December and in December the next is January, so
            // both are 31.
            ASSERT_EQ(g.nDaysInPrevMonth, month == 1 ? 31 : OracleDaysInMonth(year, month - 1)) << year << "-" << month;
            ASSERT_EQ(g.nDaysInNextMonth, month == 12 ? 31 : OracleDaysInMonth(year, month + 1))
                << year << "-" << month;
            // An empty rule set must file no holiday in any of the three lists.
            ASSERT_EQ(g.nHolidayCount + g.nPrevHolidayCount + g.nNextHolidayCount, 0);
        }
    }
}

TEST(MakeMonthCalendar, KnownFirstsAndLengths) {
    struct Case {
        int year, month, firstWeekday, days, prevDays, nextDays;
    };
    // Weekday 1 is Sunday, so 4 is Wednesday and 7 is Saturday. The cases include 2100, which is
    // not a leap year, and 2400, which is.
    const Case cases[] = {
        {1992, 1, 4, 31, 31, 29},  // 1 January 1992, a Wednesday; Feb 1992 is leap
        {2000, 1, 7, 31, 31, 29},  // Saturday
        {2000, 2, 3, 29, 31, 31}, {2100, 2, 2, 28, 31, 31},
        {2400, 2, 3, 29, 31, 31}, {2100, 3, 2, 31, 28, 30},  // Monday
        {2400, 3, 4, 31, 29, 30},                            // Wednesday
        {2401, 1, 2, 31, 31, 28},                            // Monday
    };
    for (const auto& c : cases) {
        const MonthGeometry g = MakeMonthCalendar(c.year, c.month, HolidayRules{}, 1, 1);
        EXPECT_EQ(g.nFirstWeekday, c.firstWeekday) << c.year << "-" << c.month;
        EXPECT_EQ(g.nDaysInMonth, c.days) << c.year << "-" << c.month;
        EXPECT_EQ(g.nDaysInPrevMonth, c.prevDays) << c.year << "-" << c.month;
        EXPECT_EQ(g.nDaysInNextMonth, c.nextDays) << c.year << "-" << c.month;
    }
}

// ---- observed holidays ------------------------------------------------------------------------

struct Rule {
    std::string name;
    int month, day;            // day 0: by weekday
    int weekday = 0, nth = 0;  // weekday 1 = Sunday; nth -4..4
    // A year of 0 applies the rule every year. The offset moves the resulting date by that many
    // days.
    int offset = 0, year = 0, active = 1;
};

// redim sets nHolidayRuleCount, which bounds the loop. Identifiers are given as 1 to n in list
// order.
HolidayRules Rules(const std::vector<Rule>& list) {
    HolidayRules r;
    r.redim(static_cast<int>(list.size()));
    for (int i = 0; i < r.nHolidayRuleCount; ++i) {
        const Rule& x = list[static_cast<std::size_t>(i)];
        r.nHolidayRuleIDs[i] = i + 1;
        r.sHolidayRuleNames[i] = x.name;
        r.nHolidayRuleMonths[i] = x.month;
        r.nHolidayRuleYears[i] = x.year;
        r.nHolidayRuleDays[i] = x.day;
        r.nHolidayRuleWeekdays[i] = x.weekday;
        r.nHolidayRuleWeekNumbers[i] = x.nth;
        r.nHolidayRuleOffsets[i] = x.offset;
        r.nHolidayRuleActive[i] = x.active;
    }
    return r;
}

// The nine rules a new database receives.
std::vector<Rule> DefaultRules() {
    // Weekday 2 is Monday and 5 is Thursday. An nth of -1 means the last occurrence, and
    // THANKSGIVING + 1 is the fourth Thursday with offset 1.
    return {
        {"NEW YEAR'S DAY", 1, 1},          {"ML KING DAY", 1, 0, 2, 3},          {"PRESIDENT'S DAY", 2, 0, 2, 3},
        {"MEMORIAL DAY", 5, 0, 2, -1},     {"INDEPENDENCE DAY", 7, 4},           {"LABOR DAY", 9, 0, 2, 1},
        {"THANKSGIVING DAY", 11, 0, 5, 4}, {"THANKSGIVING + 1", 11, 0, 5, 4, 1}, {"CHRISTMAS DAY", 12, 25},
    };
}

using List = std::vector<std::pair<int, std::string>>;

// The filed lists start at index 1, so entries 1 to count are read and anything beyond is ignored.
List ListOf(const Array1<int>& days, const Array1<std::string>& names, int count) {
    List out;
    for (int i = 1; i <= count; ++i) out.emplace_back(days[i], names[i]);
    return out;
}

struct HolidayCase {
    const char* what;
    int year, month;
    std::vector<Rule> rules;
    int sat, sun;
    List prev, work, next;
};

// Lets gtest name each parameter by its description instead of dumping the struct's bytes.
void PrintTo(const HolidayCase& c, std::ostream* os) {
    *os << c.what;
}

class ObservedHolidays : public testing::TestWithParam<HolidayCase> {};

TEST_P(ObservedHolidays, AreFiledInTheListOfTheMonthTheyFallIn) {
    const HolidayCase& c = GetParam();
    // The sat and sun arguments switch observance of holidays that fall on Saturday or Sunday.
    const MonthGeometry g = MakeMonthCalendar(c.year, c.month, Rules(c.rules), c.sat, c.sun);
    EXPECT_EQ(ListOf(g.nPrevHolidayDays, g.sPrevHolidayNames, g.nPrevHolidayCount), c.prev);
    EXPECT_EQ(ListOf(g.nHolidayDays, g.sHolidayNames, g.nHolidayCount), c.work);
    EXPECT_EQ(ListOf(g.nNextHolidayDays, g.sNextHolidayNames, g.nNextHolidayCount), c.next);
}

// A holiday moved off a weekend is filed with " HOLIDAY" appended to its name; offset-only or
// unmoved days keep the plain name. Each day is filed in the list of the month it finally lands
// in. Only rules of the working month and its two neighbours are gathered.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObservedHolidays,
    testing::Values(
        // 2 March 2023 - 3 = Monday 27 February, the second-to-last day of the previous month.
        HolidayCase{"offset back across the border", 2023, 3, {{"A", 3, 2, 0, 0, -3}}, 1, 1, {{27, "A"}}, {}, {}},
        // 30 April 2023 + 3 = Wednesday 3 May.
        HolidayCase{"offset forward across the border", 2023, 4, {{"A", 4, 30, 0, 0, 3}}, 1, 1, {}, {}, {{3, "A"}}},
        // 1 April 2023 is a Saturday.
        HolidayCase{"Saturday the 1st, observed Friday", 2023, 4, {{"A", 4, 1}}, 1, 1, {{31, "A HOLIDAY"}}, {}, {}},
        HolidayCase{"Saturday the 1st, not observed", 2023, 4, {{"A", 4, 1}}, 0, 1, {}, {{1, "A"}}, {}},
        // 30 April 2023 is a Sunday: observed on Monday 1 May of the working month.
        HolidayCase{
            "Sunday at the end of the previous month", 2023, 5, {{"A", 4, 30}}, 1, 1, {}, {{1, "A HOLIDAY"}}, {}},
        HolidayCase{"Sunday, not observed", 2023, 5, {{"A", 4, 30}}, 1, 0, {{30, "A"}}, {}, {}},
        HolidayCase{"only the value 1 switches observance on", 2023, 5, {{"A", 4, 30}}, -1, -1, {{30, "A"}}, {}, {}},
        // Saturday 1 April 2023 moves to 31 March, outside the three months; a March rule that an
        // offset carries into April is never gathered; 30 June + 1 is Saturday 1 July, observed
        // back in June; a July rule carried back into June is never gathered either.
        HolidayCase{"only the three months' rules, filed inside the three months",
                    2023,
                    5,
                    {{"A", 4, 1}, {"B", 3, 30, 0, 0, 3}, {"C", 6, 30, 0, 0, 1}, {"D", 7, 1, 0, 0, -1}},
                    1,
                    1,
                    {},
                    {},
                    {{30, "C HOLIDAY"}}},
        HolidayCase{"year, month and active flag",
                    2023,
                    6,
                    {{"other year", 6, 5, 0, 0, 0, 2022},
                     {"this year", 6, 6, 0, 0, 0, 2023},
                     {"every year", 6, 7},
                     {"inactive", 6, 8, 0, 0, 0, 0, 0},
                     {"other month", 8, 9}},
                    1,
                    1,
                    {},
                    {{6, "this year"}, {7, "every year"}},
                    {}},
        // May 2023 has five Mondays: 1, 8, 15, 22, 29.
        HolidayCase{
            "occurrences from either end",
            2023,
            5,
            {{"last", 5, 0, 2, -1}, {"second to last", 5, 0, 2, -2}, {"fourth", 5, 0, 2, 4}, {"first", 5, 0, 2, 1}},
            1,
            1,
            {},
            {{29, "last"}, {22, "second to last"}, {22, "fourth"}, {1, "first"}},
            {}},
        HolidayCase{"filing order: carried in, own, carried back",
                    2023,
                    5,
                    {{"from June", 6, 1, 0, 0, -1}, {"own", 5, 10}, {"from April", 4, 30}, {"own too", 5, 10}},
                    1,
                    1,
                    {},
                    {{1, "from April HOLIDAY"}, {10, "own"}, {10, "own too"}, {31, "from June"}},
                    {}},
        // Christmas 2021 is a Saturday and New Year 2022 too: both observed on the Friday before,
        // the second in the working month from the next month's rules.
        HolidayCase{"the default rules in December 2021",
                    2021,
                    12,
                    DefaultRules(),
                    1,
                    1,
                    {{25, "THANKSGIVING DAY"}, {26, "THANKSGIVING + 1"}},
                    {{24, "CHRISTMAS DAY HOLIDAY"}, {31, "NEW YEAR'S DAY HOLIDAY"}},
                    {{17, "ML KING DAY"}}},
        // 4 July 2021 is a Sunday; Memorial Day 31 May, the last Monday.
        HolidayCase{"the default rules in June 2021",
                    2021,
                    6,
                    DefaultRules(),
                    1,
                    1,
                    {{31, "MEMORIAL DAY"}},
                    {},
                    {{5, "INDEPENDENCE DAY HOLIDAY"}}}));

// With observance off, nothing moves. Forty March rules on days 1 + i % 28 overflow any 31-entry
// list, and the last rule, i = 39, falls on 1 + 39 % 28 = 12.
TEST(MakeMonthCalendar, ListsHoldMoreThanThirtyOneHolidays) {
    std::vector<Rule> many;
    for (int i = 0; i < 40; ++i) many.push_back({"H" + std::to_string(i), 3, 1 + i % 28});
    const MonthGeometry g = MakeMonthCalendar(2023, 3, Rules(many), 0, 0);
    ASSERT_EQ(g.nHolidayCount, 40);
    EXPECT_EQ(g.nHolidayDays[40], 12);
    EXPECT_EQ(g.sHolidayNames[40], "H39");
}

// ---- the stored rules --------------------------------------------------------------------------

struct StoredRule {
    int id;
    std::string name;
    int month, year, day, weekday, nth, offset, active;
    // The defaulted comparison lets whole stored tables be compared field by field.
    friend bool operator==(const StoredRule&, const StoredRule&) = default;
};

// Rows come back in rowid order, so a positional rewrite shows as changed values in the same place
// rather than new rows.
std::vector<StoredRule> StoredRules(Db& db) {
    std::vector<StoredRule> out;
    auto st = db.prepare(
        "SELECT HolidayID, HolidayName, Month, Year, DayOfMonth, DayOfWeek, NumberOfDayOfWeek, \"Offset\", Active "
        "FROM Holidays ORDER BY rowid");
    while (*st.step() == Step::Row)
        out.push_back({st.int32(0), st.text(1), st.int32(2), st.int32(3), st.int32(4), st.int32(5), st.int32(6),
                       st.int32(7), st.int32(8)});
    return out;
}

TEST(LoadHolidays, ReadsTheRulesInIdentifierOrderWithASpareRow) {
    test::StoreFixture f;
    // Stored out of order, with an empty name and a year beyond 16 bits.
    ASSERT_TRUE(f.db().exec("DELETE FROM Holidays"));
    // The year 100000 does not fit in 16 bits and is expected to load as 32767.
    ASSERT_TRUE(f.db().exec("INSERT INTO Holidays VALUES (2, '', 5, 100000, 0, 2, -1, 0, 1)"));
    ASSERT_TRUE(f.db().exec("INSERT INTO Holidays VALUES (1, 'A', 1, 0, 1, 0, 0, -3, 0)"));
    // The load sorts by HolidayID, so the row with identifier 1, inserted second, comes back at
    // index 0.
    ASSERT_TRUE(LoadHolidays(f.store()));
    const HolidayRules& r = f.store().holidayRules;
    ASSERT_EQ(r.nHolidayRuleCount, 2);
    // The rule arrays run from 0 to count, which leaves one spare slot at index count for a new
    // rule.
    EXPECT_EQ(r.nHolidayRuleIDs.hi(), 2);  // the spare row
    EXPECT_EQ(r.nHolidayRuleIDs[0], 1);
    EXPECT_EQ(r.sHolidayRuleNames[0], "A");
    EXPECT_EQ(r.nHolidayRuleOffsets[0], -3);
    EXPECT_EQ(r.nHolidayRuleActive[0], 0);
    EXPECT_EQ(r.nHolidayRuleIDs[1], 2);
    EXPECT_EQ(r.sHolidayRuleNames[1], "");
    EXPECT_EQ(r.nHolidayRuleYears[1], 32767);
    EXPECT_EQ(r.nHolidayRuleWeekNumbers[1], -1);
}

TEST(LoadHolidays, TheDefaultRulesOfANewFileGiveTheHolidaysOfTheirMonth) {
    test::StoreFixture f;
    // A fresh file holds nine default rules. In November 2023 the fourth Thursday is the 23rd and
    // the day after is the 24th. Christmas 2023 is a Monday, so it is filed unmoved in the next
    // month's list.
    ASSERT_TRUE(LoadHolidays(f.store()));
    ASSERT_EQ(f.store().holidayRules.nHolidayRuleCount, 9);
    f.store().nWorkYear = 2023;
    f.store().nWorkMonth = 11;
    // This overload reads the working year and month and the general settings from the store and
    // writes ds.monthGeometry. g is a reference to it, so it sees the second call's result.
    MakeMonthCalendar(f.store());
    const MonthGeometry& g = f.store().monthGeometry;
    EXPECT_EQ(ListOf(g.nHolidayDays, g.sHolidayNames, g.nHolidayCount),
              (List{{23, "THANKSGIVING DAY"}, {24, "THANKSGIVING + 1"}}));
    EXPECT_EQ(ListOf(g.nNextHolidayDays, g.sNextHolidayNames, g.nNextHolidayCount), (List{{25, "CHRISTMAS DAY"}}));

    f.store().generalSettings.nSunHolidayOnMonday = 0;  // 4 July 2021 is a Sunday
    f.store().nWorkYear = 2021;
    f.store().nWorkMonth = 7;
    MakeMonthCalendar(f.store());
    EXPECT_EQ(ListOf(g.nHolidayDays, g.sHolidayNames, g.nHolidayCount), (List{{4, "INDEPENDENCE DAY"}}));
}

TEST(SaveHolidays, MatchesRulesToRowsByPosition) {
    test::StoreFixture f;
    ASSERT_TRUE(LoadHolidays(f.store()));
    const auto before = StoredRules(f.db());
    ASSERT_EQ(before.size(), 9u);
    HolidayRules& r = f.store().holidayRules;

    // Fewer rules than rows: the first rows are rewritten (keeping their identifiers), the rest stay.
    r.nHolidayRuleCount = 3;
    // Changing the identifier in memory does not change the stored one, because existing rows are
    // matched by position and keep their HolidayID.
    r.nHolidayRuleIDs[1] = 77;
    r.sHolidayRuleNames[1] = "RENAMED";
    r.nHolidayRuleOffsets[2] = 2;
    ASSERT_TRUE(SaveHolidays(f.store()));
    auto expected = before;
    expected[1].name = "RENAMED";
    expected[2].offset = 2;
    EXPECT_EQ(StoredRules(f.db()), expected);

    // A new rule in the spare row is added with its own identifier.
    ASSERT_TRUE(LoadHolidays(f.store()));
    const int n = r.nHolidayRuleCount;
    // The spare slot at index n (9 here) becomes rule n + 1. Once the count covers it, the save
    // appends a tenth row, and unset fields are stored as 0.
    r.nHolidayRuleIDs[n] = n + 1;
    r.sHolidayRuleNames[n] = "FOUNDERS' DAY";
    r.nHolidayRuleMonths[n] = 3;
    r.nHolidayRuleDays[n] = 2;
    r.nHolidayRuleActive[n] = 1;
    r.nHolidayRuleCount = n + 1;
    ASSERT_TRUE(SaveHolidays(f.store()));
    expected.push_back({10, "FOUNDERS' DAY", 3, 0, 2, 0, 0, 0, 1});
    EXPECT_EQ(StoredRules(f.db()), expected);
}

}  // namespace
}  // namespace veltrano
