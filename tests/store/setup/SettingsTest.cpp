/*
 * Tests the general settings kept in GeneralData, where each row is addressed by location and item
 * and holds a number, a text or both, plus a comment. LoadGeneralSettings resets to defaults and
 * reads locations 1, 2, 3 and 8, taking the first stored row of an item and skipping empty or
 * unreadable values. Within one transaction it also restores the active flags of people and call
 * types listed at locations 5 and 6, and deletes those rows. The five save functions each rewrite
 * their location in place, and WriteSettingsItems writes all or nothing. Location 10 holds two
 * report layout rows, added with their defaults on first read.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "store/DataStore.h"
#include "store/setup/Settings.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

using std::nullopt;
using Opt = std::optional<double>;
using OptText = std::optional<std::string>;

// (ItemID, NumericData, StringData, Comment) of every row of a location, in ItemID order.
using Row = std::tuple<int, Opt, OptText, std::string>;

std::vector<Row> RowsOf(Db& db, int location) {
    // Reads a location through ReadSettingsRows, turning a read error into a test failure and an
    // empty list.
    auto rows = ReadSettingsRows(db, location);
    EXPECT_TRUE(rows) << rows.error().text;
    std::vector<Row> out;
    if (rows)
        for (const auto& r : *rows) out.emplace_back(r.ItemID, r.NumericData, r.StringData, r.Comment);
    return out;
}

::testing::AssertionResult AddRow(Db& db, int location, int item, Opt number, OptText text, const char* comment = "") {
    return test::Succeeded(db.prepare("INSERT INTO GeneralData (LocationID, ItemID, NumericData, StringData, Comment) "
                                      "VALUES (?1, ?2, ?3, ?4, ?5)")
                               .bind(1, location)
                               .bind(2, item)
                               .bind(3, number)
                               .bind(4, text)
                               .bind(5, comment)
                               .run(),
                           "GeneralData row");
}

std::int64_t CountRows(Db& db) {
    return QueryInt(db, "SELECT count(*) FROM GeneralData").value().value();
}

TEST(LoadGeneralSettings, DefaultsOnAnEmptyTableAndWritesNothing) {
    test::StoreFixture f;
    // Values changed before the load show that defaults replace them even with no rows to read,
    // and the row count shows that the load writes nothing.
    f.store().generalSettings.sGroupName = "changed";
    f.store().generalSettings.nSatHolidayOnFriday = 0;
    const auto before = CountRows(f.db());
    ASSERT_TRUE(LoadGeneralSettings(f.store()));
    EXPECT_EQ(CountRows(f.db()), before);

    const GeneralSettings& s = f.store().generalSettings;
    EXPECT_EQ(s.sGroupName, "GROUP NAME");
    const std::tuple<const char*, int, int> numbers[] = {
        {"nDaysOffNightCall", s.nDaysOffNightCall, 1},
        {"nVacationByWeeks", s.nVacationByWeeks, 0},
        {"nDayAndNight", s.nDayAndNight, 0},
        {"nWeekendVacation", s.nWeekendVacation, 0},
        {"nEqualizeByGroups", s.nEqualizeByGroups, 0},
        {"nPrintCallTypeNames", s.nPrintCallTypeNames, 1},
        {"nAccumulateOnVacation", s.nAccumulateOnVacation, 0},
        {"nOnlyOneSubsetPerDay", s.nOnlyOneSubsetPerDay, 0},
        {"nNoAssignWeekendBefore", s.nNoAssignWeekendBefore, 0},
        {"nNoAssignWeekendAfter", s.nNoAssignWeekendAfter, 0},
        {"nNoCallFridayBefore", s.nNoCallFridayBefore, 0},
        {"nNoCallMondayAfter", s.nNoCallMondayAfter, 0},
        {"nSatHolidayOnFriday", s.nSatHolidayOnFriday, 1},
        {"nSunHolidayOnMonday", s.nSunHolidayOnMonday, 1},
        {"nGroupCount", s.nGroupCount, 0},
        {"nPrintFontSize", s.nPrintFontSize, 8},
        {"nVacationCalendar", s.nVacationCalendar, 1},
        {"nRequestCalendar", s.nRequestCalendar, 1},
        {"nScreenFontSize", s.nScreenFontSize, 7},
    };
    for (const auto& [name, actual, expected] : numbers) EXPECT_EQ(actual, expected) << name;
    for (const auto* text : {&s.sAppendText1, &s.sAppendText2, &s.sAppendText3, &s.sAppendText4}) EXPECT_EQ(*text, "");
    EXPECT_EQ(s.sPrintVacation, "Y");
    EXPECT_EQ(s.sPrintRequests, "Y");
}

// With no stored screen font size, a width of 15360 or more gives 7 and anything less gives 6; a
// stored location 8 item 4 wins at any width.
TEST(LoadGeneralSettings, ScreenFontSizeFollowsTheScreenUnlessStored) {
    struct Case {
        int width;
        std::optional<double> stored;
        int expected;
    };
    const Case cases[] = {
        {15360, nullopt, 7}, {20000, nullopt, 7}, {15359, nullopt, 6}, {15359, 10.0, 10}, {15360, 3.0, 3},
    };
    for (const auto& c : cases) {
        test::StoreFixture f;
        if (c.stored) {
            ASSERT_TRUE(AddRow(f.db(), 8, 4, c.stored, ""));
        }
        ASSERT_TRUE(LoadGeneralSettings(f.store(), c.width));
        EXPECT_EQ(f.store().generalSettings.nScreenFontSize, c.expected) << c.width;
    }
}

TEST(LoadGeneralSettings, EmptyOrUnreadableValuesKeepTheDefault) {
    test::StoreFixture f;
    ASSERT_TRUE(AddRow(f.db(), 1, 1, 5.0, nullopt));      // the text item has no text
    ASSERT_TRUE(AddRow(f.db(), 1, 2, nullopt, "3"));      // the number item has no number
    ASSERT_TRUE(AddRow(f.db(), 1, 3, 70000.0, nullopt));  // beyond 16 bits
    // Item 99 matches no setting, so the load ignores it without failing.
    ASSERT_TRUE(AddRow(f.db(), 1, 99, 1.0, "unknown item"));
    ASSERT_TRUE(AddRow(f.db(), 2, 1, 2.5, nullopt));  // halves go to the even neighbour
    ASSERT_TRUE(LoadGeneralSettings(f.store()));
    const GeneralSettings& s = f.store().generalSettings;
    EXPECT_EQ(s.sGroupName, "GROUP NAME");
    EXPECT_EQ(s.nDaysOffNightCall, 1);
    EXPECT_EQ(s.nVacationByWeeks, 0);
    EXPECT_EQ(s.nSatHolidayOnFriday, 2);
}

// Every value differs from its default, so a lost item shows.
GeneralSettings NonDefaults() {
    GeneralSettings s;
    // The quotes and semicolon check that text is stored and read back exactly as given.
    s.sGroupName = "Cardiology 'B'; DROP TABLE GeneralData";
    s.nDaysOffNightCall = 3;
    s.nVacationByWeeks = 1;
    s.nDayAndNight = 1;
    s.nWeekendVacation = 1;
    s.nEqualizeByGroups = 1;
    // 255 characters, one fewer than the text WriteSettingsItems refuses below.
    s.sAppendText1 = std::string(255, 'a');
    s.sAppendText2 = "line 2";
    s.nPrintCallTypeNames = 0;
    s.nAccumulateOnVacation = 1;
    s.nOnlyOneSubsetPerDay = 1;
    s.nNoAssignWeekendBefore = 1;
    s.nNoAssignWeekendAfter = 1;
    s.nNoCallFridayBefore = 1;
    s.nNoCallMondayAfter = 1;
    // "007" must come back as text with its zeros kept.
    s.sAppendText3 = "007";
    s.sAppendText4 = "line 4";
    s.nSatHolidayOnFriday = 0;
    s.nSunHolidayOnMonday = 0;
    s.nGroupCount = 5;
    s.nPrintFontSize = 14;
    s.sPrintVacation = "N";
    s.nVacationCalendar = 2;
    s.sPrintRequests = "N";
    s.nRequestCalendar = 3;
    s.nScreenFontSize = 12;
    return s;
}

TEST(SaveGeneralSettings, EveryLocationRoundTripsWithItsComments) {
    test::StoreFixture f;
    const GeneralSettings s = NonDefaults();
    f.store().generalSettings = s;
    // Each save writes one location: general options 1, holiday shift 2, highest group 3, and
    // calendar font sizes and print marks 8.
    ASSERT_TRUE(SaveGeneralOptions(f.store()));
    ASSERT_TRUE(SaveHolidayShiftOptions(f.store()));
    ASSERT_TRUE(SaveHighestGroup(f.store()));
    ASSERT_TRUE(SaveCalendarFontSizes(f.store()));
    ASSERT_TRUE(SavePrintMarkOptions(f.store()));

    // Number items store no text and text items store no number, and each item gets its fixed
    // comment.
    const std::vector<Row> location1 = {
        {1, nullopt, s.sGroupName, "name of group"},
        {2, 3, nullopt, "normal mimimum days between night calls"},
        {3, 1, nullopt, "0 = vacation taken by days, 1 = by weeks"},
        {4, 1, nullopt, "value = 0 only one assignment per day, = 1 day plus night assignment"},
        {5, 1, nullopt, "weekends can be vacation = 1, not = 0"},
        {6, 1, nullopt, " 0 = equalize each call type individually, 1 = by groups"},
        {7, nullopt, s.sAppendText1, "text to be appended to schedule line 1"},
        {8, nullopt, "line 2", "text to be appended to schedule line 2"},
        {9, 0, nullopt, "option to print or not call type names, 1 = print"},
        {10, 1, nullopt, "accumulate call liability while on vacation; 0 = false, 1 = true "},
        {11, 1, nullopt, "allow only one subset assignment per person per day; 0 = false, 1 = true "},
        {12, 1, nullopt, "'No assignment' contiguous weekend days preceding a week vacation if 1"},
        {13, 1, nullopt, "'No assignment' contiguous weekend days following a week vacation if 1"},
        {14, 1, nullopt, "'Request no call' Friday preceding a week vacation if 1"},
        {15, 1, nullopt, "'Request no call' Monday following a week vacation if 1"},
        {16, nullopt, "007", "text to be appended to schedule line 3"},
        {17, nullopt, "line 4", "text to be appended to schedule line 4"},
    };
    EXPECT_EQ(RowsOf(f.db(), 1), location1);
    EXPECT_EQ(RowsOf(f.db(), 2), (std::vector<Row>{{1, 0, nullopt, "1 = Celebrate Saturday Holiday on Friday"},
                                                   {2, 0, nullopt, "1 = Celebrate Sunday Holiday on Monday"}}));
    EXPECT_EQ(RowsOf(f.db(), 3), (std::vector<Row>{{1, 5, nullopt, "1 = Highest number call statistical group"}}));
    // Items 2 and 3 hold both a calendar number and a Y or N text, and item 4 is written with
    // empty text.
    EXPECT_EQ(RowsOf(f.db(), 8),
              (std::vector<Row>{{1, 14, nullopt, "Print calendar data font size"},
                                {2, 2, "N", "String Data = Print Vaction; Numeric Data = which calendar"},
                                {3, 3, "N", "String Data = Print Requests; Numeric Data = which calendar"},
                                {4, 12, "", "Screen calendar data font size"}}));

    f.store().generalSettings = GeneralSettings{};
    // A width of 1000 would give font size 6, so reading back 12 shows that the stored value wins.
    ASSERT_TRUE(LoadGeneralSettings(f.store(), 1000));
    const GeneralSettings& l = f.store().generalSettings;
    EXPECT_EQ(std::tie(l.sGroupName, l.sAppendText1, l.sAppendText2, l.sAppendText3, l.sAppendText4, l.sPrintVacation,
                       l.sPrintRequests),
              std::tie(s.sGroupName, s.sAppendText1, s.sAppendText2, s.sAppendText3, s.sAppendText4, s.sPrintVacation,
                       s.sPrintRequests));
    EXPECT_EQ(std::tie(l.nDaysOffNightCall, l.nVacationByWeeks, l.nDayAndNight, l.nWeekendVacation, l.nEqualizeByGroups,
                       l.nPrintCallTypeNames, l.nAccumulateOnVacation, l.nOnlyOneSubsetPerDay, l.nNoAssignWeekendBefore,
                       l.nNoAssignWeekendAfter, l.nNoCallFridayBefore, l.nNoCallMondayAfter),
              std::tie(s.nDaysOffNightCall, s.nVacationByWeeks, s.nDayAndNight, s.nWeekendVacation, s.nEqualizeByGroups,
                       s.nPrintCallTypeNames, s.nAccumulateOnVacation, s.nOnlyOneSubsetPerDay, s.nNoAssignWeekendBefore,
                       s.nNoAssignWeekendAfter, s.nNoCallFridayBefore, s.nNoCallMondayAfter));
    EXPECT_EQ(std::tie(l.nSatHolidayOnFriday, l.nSunHolidayOnMonday, l.nGroupCount, l.nPrintFontSize,
                       l.nVacationCalendar, l.nRequestCalendar, l.nScreenFontSize),
              std::tie(s.nSatHolidayOnFriday, s.nSunHolidayOnMonday, s.nGroupCount, s.nPrintFontSize,
                       s.nVacationCalendar, s.nRequestCalendar, s.nScreenFontSize));

    // A second save changes values in place and adds no row.
    const auto rows = CountRows(f.db());
    f.store().generalSettings.nGroupCount = 6;
    ASSERT_TRUE(SaveHighestGroup(f.store()));
    EXPECT_EQ(CountRows(f.db()), rows);
    EXPECT_EQ(RowsOf(f.db(), 3), (std::vector<Row>{{1, 6, nullopt, "1 = Highest number call statistical group"}}));
}

TEST(SaveGeneralSettings, ItemsAreMatchedByNumberAndStaleDuplicatesGo) {
    test::StoreFixture f;
    // Location 1 lacks item 6 and holds item 4 twice; location 8 holds item 4 three times.
    for (int item = 1; item <= 17; ++item)
        if (item != 6) {
            ASSERT_TRUE(AddRow(f.db(), 1, item, 0.0, "old", "old comment"));
        }
    // Item 4's first row at location 1 holds 0 with text "old" and this later row holds 1;
    // location 8 holds item 4 three times. The load takes the first rows, reading 0 and 9.
    ASSERT_TRUE(AddRow(f.db(), 1, 4, 1.0, nullopt, "stale"));
    ASSERT_TRUE(AddRow(f.db(), 1, 30, 7.0, "not ours"));
    for (double size : {9.0, 10.0, 11.0}) {
        ASSERT_TRUE(AddRow(f.db(), 8, 4, size, "x"));
    }

    // The first stored row of an item is the one read, the one a writer keeps.
    ASSERT_TRUE(LoadGeneralSettings(f.store()));
    EXPECT_EQ(f.store().generalSettings.nDayAndNight, 0);
    EXPECT_EQ(f.store().generalSettings.nScreenFontSize, 9);

    f.store().generalSettings = NonDefaults();
    // Keeping nDayAndNight at 0 lets the reload tell the kept first row of item 4 from the stale
    // row holding 1.
    f.store().generalSettings.nDayAndNight = 0;
    ASSERT_TRUE(SaveGeneralOptions(f.store()));
    ASSERT_TRUE(SaveCalendarFontSizes(f.store()));

    const auto location1 = RowsOf(f.db(), 1);
    // Seventeen items plus the foreign item 30: the missing item 6 was added and the duplicate of
    // item 4 deleted.
    ASSERT_EQ(location1.size(), 18u);
    for (int item = 1; item <= 17; ++item) EXPECT_EQ(std::get<0>(location1[static_cast<std::size_t>(item - 1)]), item);
    // Writing a number item leaves the row's text alone, so item 4 keeps "old"; item 7, a text
    // item, keeps its number 0.
    EXPECT_EQ(location1[3], Row(4, 0, "old", "value = 0 only one assignment per day, = 1 day plus night assignment"));
    EXPECT_EQ(location1[5], Row(6, 1, nullopt, " 0 = equalize each call type individually, 1 = by groups"));
    EXPECT_EQ(location1[6], Row(7, 0, std::string(255, 'a'), "text to be appended to schedule line 1"));
    EXPECT_EQ(location1[17], Row(30, 7, "not ours", ""));
    // SaveCalendarFontSizes writes only items 1 and 4 here, reducing item 4's three rows to one
    // with empty text.
    EXPECT_EQ(RowsOf(f.db(), 8), (std::vector<Row>{{1, 14, nullopt, "Print calendar data font size"},
                                                   {4, 12, "", "Screen calendar data font size"}}));

    f.store().generalSettings = GeneralSettings{};
    ASSERT_TRUE(LoadGeneralSettings(f.store()));
    EXPECT_EQ(f.store().generalSettings.nDayAndNight, 0);
    EXPECT_EQ(f.store().generalSettings.nScreenFontSize, 12);
}

TEST(WriteSettingsItems, AFailureChangesNothing) {
    test::StoreFixture f;
    ASSERT_TRUE(AddRow(f.db(), 9, 1, 1.0, nullopt, "first"));
    // The first item would overwrite the stored row, but the 256-character text fails, and the row
    // keeps its old value and comment, so neither write stays.
    const SettingsValue items[] = {{1, 2.0, nullopt, "one"}, {2, nullopt, std::string(256, 'x'), "too long"}};
    EXPECT_FALSE(WriteSettingsItems(f.db(), 9, items));
    EXPECT_EQ(RowsOf(f.db(), 9), (std::vector<Row>{{1, 1, nullopt, "first"}}));
}

TEST(ReportLayoutRows, AreAddedWithTheirDefaultOnFirstRead) {
    test::StoreFixture f;
    // Each getter adds its location 10 row, with default and comment, when that row is missing;
    // reading again adds nothing.
    auto axis = GetSpreadsheetOrientation(f.store());
    ASSERT_TRUE(axis);
    EXPECT_EQ(*axis, "y");
    auto day = GetWeekStartDay(f.store());
    ASSERT_TRUE(day);
    EXPECT_EQ(*day, 1);
    const std::vector<Row> added = {{1, nullopt, "y", "'y' = spreadsheet days on y axis, 'x' = days on x axis"},
                                    {2, nullopt, "1", "Day of week to start weekly calendars, 1 = Sunday"}};
    EXPECT_EQ(RowsOf(f.db(), 10), added);
    ASSERT_TRUE(GetSpreadsheetOrientation(f.store()));
    ASSERT_TRUE(GetWeekStartDay(f.store()));
    EXPECT_EQ(RowsOf(f.db(), 10), added);
}

TEST(ReportLayoutRows, WritersChangeOnlyTheTextOfAStoredRow) {
    test::StoreFixture f;
    // The writer changes only the text of this existing row and keeps its comment, while item 2,
    // which is absent, is created with the standard comment.
    ASSERT_TRUE(AddRow(f.db(), 10, 1, nullopt, "y", "comment of an older writer"));
    ASSERT_TRUE(SaveSpreadsheetAxis(f.store(), "Y"));
    ASSERT_TRUE(SaveWeeklyStartDay(f.store(), 3));
    EXPECT_EQ(RowsOf(f.db(), 10),
              (std::vector<Row>{{1, nullopt, "Y", "comment of an older writer"},
                                {2, nullopt, "3", "Day of week to start weekly calendars, 1 = Sunday"}}));
    EXPECT_EQ(GetSpreadsheetOrientation(f.store()).value(), "Y");  // as stored, case kept
    EXPECT_EQ(GetWeekStartDay(f.store()).value(), 3);
}

// ---- recovery of an unfinished edit ------------------------------------------------------------

struct Flags {
    std::vector<int> people;     // PActive of PersonID 1, 2, 3 ...
    std::vector<int> callTypes;  // CWActive of CTID 1, 2, 3 ...
    friend bool operator==(const Flags&, const Flags&) = default;
};

::testing::AssertionResult PutFlags(Db& db, const Flags& flags) {
    // Inserts people and call types with IDs counting from 1, and stops at the first insert that
    // fails.
    for (std::size_t i = 0; i < flags.people.size(); ++i) {
        const int id = static_cast<int>(i + 1);
        if (auto r = test::InsertPerson(db, {.id = id, .name = "P", .active = flags.people[i]}); !r) return r;
    }
    for (std::size_t i = 0; i < flags.callTypes.size(); ++i) {
        const int ctid = static_cast<int>(i + 1);
        if (auto r = test::InsertCallType(db, {.ctid = ctid, .name = "C", .active = flags.callTypes[i]}); !r) return r;
    }
    return ::testing::AssertionSuccess();
}

// Reads the flags in ID order so they can be compared with the lists given to PutFlags.
Flags GetFlags(Db& db) {
    Flags f;
    auto p = db.prepare("SELECT PActive FROM PeopleData ORDER BY PersonID");
    while (*p.step() == Step::Row) f.people.push_back(p.int32(0));
    auto c = db.prepare("SELECT CWActive FROM CallTypeData ORDER BY CTID");
    while (*c.step() == Step::Row) f.callTypes.push_back(c.int32(0));
    return f;
}

// One GeneralData row at location 5 (people) or 6 (call types): item 0's number is the count, and
// items 1 up to the count hold an ID in the number and the flag to restore as text.
struct RecoveryRow {
    int location, item;
    Opt number;
    OptText text;
};

struct RecoveryCase {
    const char* what;
    std::vector<RecoveryRow> rows;
    Flags expected;  // from people 1,1,1,1 and call types 0,0,0
};

TEST(LoadGeneralSettings, PutsBackTheFlagsOfAnUnfinishedEditAndClearsItsRows) {
    // In the first case the people list counts 2, setting persons 2 and 4 to 0, and the call type
    // list counts 1, setting type 3 to 1. Items are found by their number, not their stored order,
    // and every case ends with both locations empty.
    const RecoveryCase cases[] = {
        {"people and call types",
         {{5, 0, 2, nullopt}, {5, 1, 2, "0"}, {5, 2, 4, "0"}, {6, 0, 1, nullopt}, {6, 1, 3, "1"}},
         {{1, 0, 1, 0}, {0, 0, 1}}},
        {"a count of 0 restores nothing", {{5, 0, 0, nullopt}}, {{1, 1, 1, 1}, {0, 0, 0}}},
        {"a list cut short restores what it has", {{6, 0, 3, nullopt}, {6, 1, 2, "1"}}, {{1, 1, 1, 1}, {0, 1, 0}}},
        {"rows beyond the count and unknown identifiers are dropped",
         {{5, 0, 1, nullopt}, {5, 1, 99, "0"}, {5, 2, 1, "0"}},
         {{1, 1, 1, 1}, {0, 0, 0}}},
        {"stored out of item order", {{5, 2, 3, "0"}, {5, 0, 2, nullopt}, {5, 1, 1, "0"}}, {{0, 1, 0, 1}, {0, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::StoreFixture f;
        ASSERT_TRUE(PutFlags(f.db(), {{1, 1, 1, 1}, {0, 0, 0}}));
        for (const auto& r : c.rows) {
            ASSERT_TRUE(AddRow(f.db(), r.location, r.item, r.number, r.text));
        }
        ASSERT_TRUE(LoadGeneralSettings(f.store()));
        EXPECT_EQ(GetFlags(f.db()), c.expected);
        EXPECT_TRUE(RowsOf(f.db(), 5).empty());
        EXPECT_TRUE(RowsOf(f.db(), 6).empty());
    }
}

TEST(LoadGeneralSettings, RecoveryOfBothLocationsIsOneTransaction) {
    test::StoreFixture f;
    ASSERT_TRUE(PutFlags(f.db(), {{1, 1}, {}}));
    ASSERT_TRUE(AddRow(f.db(), 5, 0, 1, nullopt));
    ASSERT_TRUE(AddRow(f.db(), 5, 1, 2, "0"));
    ASSERT_TRUE(AddRow(f.db(), 6, 0, 1, nullopt));
    ASSERT_TRUE(AddRow(f.db(), 6, 1, 1, "1"));
    // Without CallTypeData, restoring location 6 fails, so the load reports failure; person 2
    // keeps flag 1 and all four rows stay, which shows that location 5's restore was undone too.
    ASSERT_TRUE(f.db().exec("DROP TABLE CallTypeData"));  // the second location cannot be restored

    EXPECT_FALSE(LoadGeneralSettings(f.store()));
    auto p = f.db().prepare("SELECT PActive FROM PeopleData WHERE PersonID = 2");
    ASSERT_EQ(*p.step(), Step::Row);
    EXPECT_EQ(p.int32(0), 1);
    EXPECT_EQ(RowsOf(f.db(), 5).size(), 2u);
    EXPECT_EQ(RowsOf(f.db(), 6).size(), 2u);
}

}  // namespace
}  // namespace veltrano
