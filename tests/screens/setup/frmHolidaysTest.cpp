/*
 * Checks the holiday editor at two levels. The list rules are tested as pure functions:
 * SelectHolidayList, the position and value converters, DayListLength and StoredHolidayName. The
 * window is driven through the fixture. It shows recurring holidays as a column of active
 * checkboxes with edit buttons, dated holidays in cboNonRecurring, and a definition frame of year,
 * month, day, weekday, occurrence and offset lists. Cases check the Holidays table, GeneralData
 * location 2 and store.holidayRules, including when changes reach memory, when they are stored and
 * when they are rolled back.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "screens/setup/EmptyBands.h"
#include "screens/setup/HolidayRules.h"
#include "screens/setup/SetupWindowFixture.h"
#include "screens/setup/frmHolidays.h"

namespace veltrano::test {
namespace {

// Suite named after the window.
class frmHolidays : public SetupWindowTest {
protected:
    // Returns null when the opened window is not of the frmHolidays class.
    veltrano::frmHolidays* openHolidays() {
        open("frmHolidays");
        return qobject_cast<veltrano::frmHolidays*>(win);
    }
    QComboBox* list(const char* name) { return control<QComboBox>(name); }
    // Walks chkHoliday(0), chkHoliday(1) and so on until an index has no control, so the result
    // lists the recurring rows in screen order.
    std::vector<std::string> recurringCaptions() {
        std::vector<std::string> out;
        for (int i = 0;; ++i) {
            auto* box = win->findChild<QCheckBox*>(QString("chkHoliday(%1)").arg(i));
            if (!box) return out;
            out.push_back(box->text().toStdString());
        }
    }
    // Joins the eight stored columns in order as
    // Name|Month|Year|DayOfMonth|DayOfWeek|NumberOfDayOfWeek|Offset|Active.
    std::string storedHoliday(int id) {
        return text(
            "SELECT HolidayName || '|' || Month || '|' || Year || '|' || DayOfMonth || '|' || DayOfWeek || '|' "
            "|| NumberOfDayOfWeek || '|' || \"Offset\" || '|' || Active FROM Holidays WHERE HolidayID = " +
            std::to_string(id));
    }
};

// Builds the list state of a recurring fixed date. The month is a 0-based position, so its day
// list is taken for position + 1 with year 0, meaning any year. FixedDate(0, 31) is 31 January,
// with a 31-day list and the rule lists closed.
HolidayLists FixedDate(int monthPosition, int day) {
    HolidayLists s;
    s.todayYear = 2024;
    s.year = kYearNotApplicable;
    s.month = monthPosition;
    s.dayCount = DayListLength(monthPosition + 1, 0);
    s.day = day;
    s.weekday = kWeekdayNotApplicable;
    s.occurrence = kOccurrenceNotApplicable;
    s.offset = kOffsetNone;
    s.ruleListsEnabled = false;
    return s;
}

// Starts from the month with no day, then sets the weekday, occurrence and offset positions and
// opens the rule lists.
HolidayLists WeekdayRule(int monthPosition, int weekday, int occurrence, int offset) {
    HolidayLists s = FixedDate(monthPosition, kDayNotApplicable);
    s.weekday = weekday;
    s.occurrence = occurrence;
    s.offset = offset;
    s.ruleListsEnabled = true;
    return s;
}

TEST_F(frmHolidays, ListRulesKeepEveryDefinitionAFixedDateOrAWeekdayRule) {
    struct Case {
        const char* what;
        HolidayLists start;
        HolidayList list;
        int position;
        int day, weekday, occurrence, offset;
        bool enabled;
        int dayCount;
    };
    const int kLast = 3, kFourth = 8, kWednesday = 4, kThursday = 5;
    // Moving 31 January to April (position 3, 30 days) clears day 31 and opens the rule defaults
    // of first Monday, while day 30 survives as a fixed date. A weekday or occurrence chosen on a
    // fixed date clears its day. A day chosen in a rule closes the rule lists, and the
    // not-applicable weekday or occurrence falls back to day 1. The offset alone changes no other
    // list.
    const Case cases[] = {
        {"day 31 moved to a 30-day month", FixedDate(0, 31), HolidayList::Month, 3, 0, kWeekdayMonday, kOccurrenceFirst,
         kOffsetNone, true, 30},
        {"day 30 kept in a 30-day month", FixedDate(0, 30), HolidayList::Month, 3, 30, 0, 4, 3, false, 30},
        {"a weekday clears the day and is kept", FixedDate(5, 12), HolidayList::Weekday, kWednesday, 0, kWednesday,
         kOccurrenceFirst, kOffsetNone, true, 30},
        {"an occurrence clears the day and is kept", FixedDate(5, 12), HolidayList::Occurrence, kLast, 0,
         kWeekdayMonday, kLast, kOffsetNone, true, 30},
        {"day NOT APPLICABLE gives FIRST MONDAY", FixedDate(5, 12), HolidayList::Day, 0, 0, kWeekdayMonday,
         kOccurrenceFirst, kOffsetNone, true, 30},
        {"a day closes the weekday rule", WeekdayRule(10, kThursday, kFourth, 4), HolidayList::Day, 7, 7, 0, 4, 3,
         false, 30},
        {"weekday NOT APPLICABLE gives day 1", WeekdayRule(10, kThursday, kFourth, 4), HolidayList::Weekday, 0, 1, 0, 4,
         3, false, 30},
        {"occurrence NOT APPLICABLE gives day 1", WeekdayRule(10, kThursday, kFourth, 4), HolidayList::Occurrence, 4, 1,
         0, 4, 3, false, 30},
        {"another weekday keeps the rule", WeekdayRule(10, kThursday, kFourth, 4), HolidayList::Weekday, 2, 0, 2,
         kFourth, 4, true, 30},
        {"the offset runs no rule", WeekdayRule(10, kThursday, kFourth, 4), HolidayList::Offset, 0, 0, kThursday,
         kFourth, 0, true, 30},
        {"a recurring February lists 28 days", FixedDate(0, 31), HolidayList::Month, 1, 0, kWeekdayMonday,
         kOccurrenceFirst, kOffsetNone, true, 28},
        {"a weekday rule keeps its day when the month changes", WeekdayRule(10, kThursday, kFourth, 4),
         HolidayList::Month, 1, 0, kThursday, kFourth, 4, true, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HolidayLists s = SelectHolidayList(c.start, c.list, c.position);
        EXPECT_EQ(s.day, c.day);
        EXPECT_EQ(s.weekday, c.weekday);
        EXPECT_EQ(s.occurrence, c.occurrence);
        EXPECT_EQ(s.offset, c.offset);
        EXPECT_EQ(s.ruleListsEnabled, c.enabled);
        EXPECT_EQ(s.dayCount, c.dayCount);
    }

    // A dated February: 29 days in a leap year; back to every year the 29th is gone.
    HolidayLists feb = FixedDate(1, 28);
    // 2028 is a leap year, so the dated February lists 29 days. Returning to any year gives 28
    // days, day 29 no longer exists and the rule defaults open with Monday.
    feb = SelectHolidayList(feb, HolidayList::Year, PositionOfYear(2028, 2024));
    EXPECT_EQ(feb.dayCount, 29);
    feb = SelectHolidayList(feb, HolidayList::Day, 29);
    feb = SelectHolidayList(feb, HolidayList::Year, kYearNotApplicable);
    EXPECT_EQ(feb.dayCount, 28);
    EXPECT_EQ(feb.day, kDayNotApplicable);
    EXPECT_EQ(feb.weekday, kWeekdayMonday);
    // A year chosen before any month counts no days.
    HolidayLists none;
    none.todayYear = 2024;
    // Selecting year position 2 on a state with only todayYear set still yields a 31-day list.
    EXPECT_EQ(SelectHolidayList(none, HolidayList::Year, 2).dayCount, 31);
}

TEST_F(frmHolidays, PositionsAndValues) {
    struct YearCase {
        int position, year;
    };
    // Position 0 is year 0, meaning not applicable. Positions 1 to 11 run from the year before
    // today's through nine years after it, so 2023 to 2033 for 2024. A year outside that span gets
    // kYearExtraPosition, which converts back to the extra year passed in, here 2021.
    for (const YearCase& c : {YearCase{0, 0}, YearCase{1, 2023}, YearCase{2, 2024}, YearCase{11, 2033}}) {
        EXPECT_EQ(YearOfPosition(c.position, 2024, 0), c.year) << c.position;
        EXPECT_EQ(PositionOfYear(c.year, 2024), c.position) << c.year;
    }
    EXPECT_EQ(PositionOfYear(2022, 2024), kYearExtraPosition);
    EXPECT_EQ(PositionOfYear(2034, 2024), kYearExtraPosition);
    EXPECT_EQ(YearOfPosition(kYearExtraPosition, 2024, 2021), 2021);
    // Occurrences from -4 to 4 survive the round trip. Offset positions 0 to 6 map to -3 to +3
    // days, and month positions are one below month numbers.
    for (int occurrence = -4; occurrence <= 4; ++occurrence)
        EXPECT_EQ(OccurrenceOfPosition(PositionOfOccurrence(occurrence)), occurrence);
    EXPECT_EQ(PositionOfOccurrence(-1), 3);  // "LAST"
    EXPECT_EQ(OffsetOfPosition(0), -3);
    EXPECT_EQ(OffsetOfPosition(6), 3);
    EXPECT_EQ(MonthOfPosition(11), 12);

    struct LengthCase {
        int month, year, days;
    };
    // Year 0 means any year, so February has 28 days. 2000 is divisible by 400 and so lists 29.
    for (const LengthCase& c : {LengthCase{2, 0, 28}, LengthCase{2, 2028, 29}, LengthCase{2, 2027, 28},
                                LengthCase{4, 0, 30}, LengthCase{12, 0, 31}, LengthCase{2, 2000, 29}})
        EXPECT_EQ(DayListLength(c.month, c.year), c.days) << c.month << " " << c.year;

    // An empty name becomes "HOLIDAY" only when the flag is true; otherwise it stays empty.
    EXPECT_EQ(StoredHolidayName("", true), "HOLIDAY");
    EXPECT_EQ(StoredHolidayName("", false), "");
    EXPECT_EQ(StoredHolidayName("Easter", true), "Easter");
}

// The default nine recurring holidays are all active with their edit buttons enabled, and there
// are no dated ones. The definition lists stay disabled until a holiday is edited. The year list
// has 12 entries, with 2023 at position 1.
TEST_F(frmHolidays, MenuButtonOpensTheEditorWithTheNineDefaultHolidays) {
    win = openFromMenu("cmdHoliday", "frmHolidays");
    ASSERT_TRUE(win);
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(win->windowTitle(), "HOLIDAYS");
    EXPECT_EQ(recurringCaptions(), (std::vector<std::string>{"NEW YEAR'S DAY", "ML KING DAY", "PRESIDENT'S DAY",
                                                             "MEMORIAL DAY", "INDEPENDENCE DAY", "LABOR DAY",
                                                             "THANKSGIVING DAY", "THANKSGIVING + 1", "CHRISTMAS DAY"}));
    for (int i = 0; i < 9; ++i) {
        EXPECT_TRUE(control<QCheckBox>(QString("chkHoliday(%1)").arg(i))->isChecked());
        EXPECT_TRUE(control<QPushButton>(QString("cmdEditDefinition(%1)").arg(i))->isEnabled());
    }
    EXPECT_EQ(list("cboNonRecurring")->count(), 0);
    EXPECT_FALSE(list("cboMonth")->isEnabled());
    EXPECT_FALSE(control<QLineEdit>("txtHolidayName")->isEnabled());
    EXPECT_EQ(list("cboYear")->count(), 12);
    EXPECT_EQ(list("cboYear")->itemText(1), "2023");
    EXPECT_TRUE(questions.shown().empty());
}

// Opening a definition fills every list from the stored rule. It disables the other edit buttons
// and the new-holiday buttons until CANCEL EDIT is pressed.
TEST_F(frmHolidays, EditingAWeekdayRuleShowsItsLists) {
    openHolidays();
    click("cmdEditDefinition(6)");  // THANKSGIVING DAY: fourth Thursday of November
    EXPECT_EQ(control<QLineEdit>("txtHolidayName")->text(), "THANKSGIVING DAY");
    EXPECT_EQ(list("cboYear")->currentIndex(), 0);
    EXPECT_EQ(list("cboMonth")->currentText(), "NOVEMBER");
    EXPECT_EQ(list("cboDayOfMonth")->currentIndex(), 0);
    EXPECT_EQ(list("cboDayOfWeek")->currentText(), "THURSDAY");
    EXPECT_EQ(list("cboOccurence")->currentText(), "FOURTH");
    EXPECT_EQ(list("cboOffset")->currentText(), "0 DAYS");
    EXPECT_TRUE(list("cboDayOfWeek")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("cmdEnterRecurring")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("cmdEditDefinition(0)")->isEnabled());

    click("cmdEditDefinition(7)");  // disabled while editing: nothing happens
    EXPECT_EQ(control<QLineEdit>("txtHolidayName")->text(), "THANKSGIVING DAY");
    click("cmdCancel");  // CANCEL EDIT
    EXPECT_TRUE(control<QPushButton>("cmdEditDefinition(7)")->isEnabled());
    click("cmdEditDefinition(8)");  // CHRISTMAS DAY: a fixed date
    EXPECT_EQ(list("cboDayOfMonth")->currentText(), "25");
    EXPECT_FALSE(list("cboDayOfWeek")->isEnabled());
}

// The working month, year and day count are set to values the editor never produces. That way, any
// recompute of the working month by the editor would show up in the checks at the end.
TEST_F(frmHolidays, NewHolidaysGetTheNextIdentifiersAndReachTheMonthCalendar) {
    store.nWorkMonth = 3;
    store.nWorkYear = 2030;
    store.monthGeometry.nDaysInMonth = 77;  // a mark: the editor must not recompute the working month
    openHolidays();
    // Unnamed, on today's date (15 June).
    click("cmdEnterRecurring");
    EXPECT_EQ(list("cboMonth")->currentText(), "JUNE");
    EXPECT_EQ(list("cboDayOfMonth")->currentText(), "15");
    EXPECT_FALSE(list("cboYear")->isEnabled());
    EXPECT_TRUE(list("cboDayOfWeek")->isEnabled());
    click("cmdEnter");
    // The unnamed holiday takes the next id after the nine defaults, 10, and is stored as
    // "HOLIDAY" in June with year 0 and day 15. Month list index 6 is July, and day list index 3
    // is day 3, because index 0 is not applicable.
    EXPECT_EQ(storedHoliday(10), "HOLIDAY|6|0|15|0|0|0|1");
    // Named, on 3 July, stored as the eleventh.
    click("cmdEnterRecurring");
    type("txtHolidayName", "FOUNDERS' DAY");
    choose("cboMonth", 6);
    choose("cboDayOfMonth", 3);
    click("cmdEnter");
    EXPECT_EQ(storedHoliday(11), "FOUNDERS' DAY|7|0|3|0|0|0|1");
    EXPECT_EQ(recurringCaptions().size(), 11u);
    EXPECT_EQ(recurringCaptions().back(), "FOUNDERS' DAY");
    EXPECT_EQ(store.holidayRules.nHolidayRuleCount, 11);

    // The July 2024 calendar built from the in-memory rules has two holidays, numbered from index
    // 1: Independence Day on the 4th and the new one on the 3rd.
    const MonthGeometry july = MakeMonthCalendar(2024, 7, store.holidayRules, 1, 1);
    ASSERT_EQ(july.nHolidayCount, 2);
    EXPECT_EQ(july.nHolidayDays[1], 4);  // INDEPENDENCE DAY
    EXPECT_EQ(july.nHolidayDays[2], 3);
    EXPECT_EQ(july.sHolidayNames[2], "FOUNDERS' DAY");
    EXPECT_EQ(store.nWorkMonth, 3);
    EXPECT_EQ(store.nWorkYear, 2030);
    EXPECT_EQ(store.monthGeometry.nDaysInMonth, 77);
}

TEST_F(frmHolidays, FebruaryListsAndTheTwentyNinth) {
    // On 29 February 2024 a recurring holiday lists 29 entries, not applicable plus 28 days, so
    // the 29th becomes the 28th.
    clock.set(DateTime{Ymd{2024, 2, 29}, 9, 0, 0});
    openHolidays();
    // A recurring holiday started on 29 February takes the 28th.
    click("cmdEnterRecurring");
    EXPECT_EQ(list("cboDayOfMonth")->count(), 29);
    EXPECT_EQ(list("cboDayOfMonth")->currentText(), "28");
    EXPECT_EQ(list("cboDayOfWeek")->currentIndex(), 0);
    click("cmdCancel");
    // A dated one of this leap year lists 29 days and keeps the 29th.
    click("cmdEnterNonRecurring");
    EXPECT_EQ(list("cboYear")->currentText(), "2024");
    // A dated holiday in 2024 lists 30 entries and keeps day 29. Choosing 2025 at position 3 drops
    // the list to 29 entries, clears the day and opens the rule defaults.
    EXPECT_EQ(list("cboDayOfMonth")->count(), 30);
    EXPECT_EQ(list("cboDayOfMonth")->currentText(), "29");
    EXPECT_FALSE(list("cboDayOfWeek")->isEnabled());
    choose("cboYear", 3);  // 2025
    EXPECT_EQ(list("cboDayOfMonth")->count(), 29);
    EXPECT_EQ(list("cboDayOfMonth")->currentIndex(), 0);
    EXPECT_EQ(list("cboDayOfWeek")->currentText(), "MONDAY");
    EXPECT_EQ(list("cboOccurence")->currentText(), "FIRST");
}

TEST_F(frmHolidays, AHolidayMovesBetweenRecurringAndDated) {
    openHolidays();
    // Giving Christmas the year 2024 at position 2 keeps its id 9, moves it to the dated list and
    // leaves 8 recurring rows.
    click("cmdEditDefinition(8)");  // CHRISTMAS DAY
    choose("cboYear", 2);           // 2024
    click("cmdEnter");
    EXPECT_EQ(storedHoliday(9), "CHRISTMAS DAY|12|2024|25|0|0|0|1");
    EXPECT_EQ(recurringCaptions().size(), 8u);
    ASSERT_EQ(list("cboNonRecurring")->count(), 1);
    EXPECT_EQ(list("cboNonRecurring")->currentText(), "CHRISTMAS DAY");
    EXPECT_TRUE(control<QCheckBox>("chkNRHolActive")->isChecked());

    click("cmdEditDefinition(0)");  // NEW YEAR'S DAY, the first row, becomes dated too
    choose("cboYear", 3);
    click("cmdEnter");
    EXPECT_EQ(recurringCaptions().front(), "ML KING DAY");

    // Setting year position 0 makes the dated Christmas recurring again, so it rejoins the end of
    // the column.
    list("cboNonRecurring")->setCurrentIndex(1);  // CHRISTMAS DAY again
    click("cmdEditNRDefinition");
    EXPECT_EQ(control<QLineEdit>("txtHolidayName")->text(), "CHRISTMAS DAY");
    choose("cboYear", 0);
    click("cmdEnter");
    EXPECT_EQ(storedHoliday(9), "CHRISTMAS DAY|12|0|25|0|0|0|1");
    EXPECT_EQ(recurringCaptions().back(), "CHRISTMAS DAY");
    EXPECT_EQ(list("cboNonRecurring")->count(), 1);
}

TEST_F(frmHolidays, ADatedHolidayOutsideTheYearsIsShownDisabledAndKeptBySave) {
    // A dated holiday in 2021 falls outside 2023 to 2033. It is shown through a 13th year entry at
    // kYearExtraPosition and only viewed: the year and name are disabled, the edit buttons stay
    // enabled and Enter stores the row unchanged.
    ASSERT_TRUE(ExecSql(db(), "INSERT INTO Holidays VALUES (10, 'JUBILEE', 6, 2021, 3, 0, 0, 0, 1)"));
    ASSERT_TRUE(LoadHolidays(store));
    openHolidays();
    ASSERT_EQ(list("cboNonRecurring")->currentText(), "JUBILEE");
    click("cmdEditNRDefinition");
    EXPECT_EQ(list("cboYear")->currentText(), "2021");
    EXPECT_EQ(list("cboYear")->currentIndex(), kYearExtraPosition);
    EXPECT_FALSE(list("cboYear")->isEnabled());
    EXPECT_FALSE(control<QLineEdit>("txtHolidayName")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("cmdEditDefinition(0)")->isEnabled());  // the viewing state
    click("cmdEnter");
    EXPECT_EQ(storedHoliday(10), "JUBILEE|6|2021|3|0|0|0|1");
    // Another holiday shown afterwards takes the 13th entry away.
    click("cmdEditDefinition(0)");
    EXPECT_EQ(list("cboYear")->count(), 12);
}

TEST_F(frmHolidays, ActiveFlagsReachMemoryAtOnceAndGoBackUnlessSaved) {
    openHolidays();
    // Toggling the active box writes store.holidayRules at once, and CANCEL EDIT keeps that
    // change. Closing the window without storing restores the flag, so the January 2025 calendar
    // has two holidays again.
    control<QCheckBox>("chkHoliday(0)")->click();  // NEW YEAR'S DAY off
    EXPECT_EQ(store.holidayRules.nHolidayRuleActive[0], 0);
    click("cmdCancel");  // CANCEL EDIT keeps it
    EXPECT_EQ(store.holidayRules.nHolidayRuleActive[0], 0);
    EXPECT_FALSE(control<QCheckBox>("chkHoliday(0)")->isChecked());
    click("cmdExit");  // CANCEL puts it back
    EXPECT_FALSE(loaded("frmHolidays"));
    EXPECT_EQ(store.holidayRules.nHolidayRuleActive[0], 1);
    EXPECT_EQ(MakeMonthCalendar(2025, 1, store.holidayRules, 1, 1).nHolidayCount, 2);

    // The same for the close box and an unload by the form opener.
    for (bool closeBox : {true, false}) {
        SCOPED_TRACE(closeBox);
        openHolidays();
        control<QCheckBox>("chkHoliday(1)")->click();
        EXPECT_EQ(store.holidayRules.nHolidayRuleActive[1], 0);
        if (closeBox)
            win->close();
        else
            host.unloadForm("frmHolidays");
        EXPECT_FALSE(loaded("frmHolidays"));
        EXPECT_EQ(store.holidayRules.nHolidayRuleActive[1], 1);
    }

    // OK stores the flag; it stays after the window closes.
    openHolidays();
    control<QCheckBox>("chkHoliday(1)")->click();
    // cmdEnterAndExit stores the flag, so Active becomes 0 for HolidayID 2 and stays 0 in memory
    // after the window closes.
    click("cmdEnterAndExit");
    EXPECT_FALSE(loaded("frmHolidays"));
    EXPECT_EQ(store.holidayRules.nHolidayRuleActive[1], 0);
    EXPECT_EQ(count("SELECT Active FROM Holidays WHERE HolidayID = 2"), 0);
}

// CANCEL EDIT puts the observance boxes back to the stored settings. Enter stores them even when
// no holiday is under edit: location 2, item 1 becomes 0 and item 2 keeps 1.
TEST_F(frmHolidays, ObservanceOptionsAreStoredBySaveAndResetByCancelEdit) {
    openHolidays();
    auto* saturday = control<QCheckBox>("chkSatHol");
    EXPECT_TRUE(saturday->isChecked());
    saturday->click();
    click("cmdCancel");
    EXPECT_TRUE(saturday->isChecked());
    saturday->click();
    click("cmdEnter");  // nothing under edit
    EXPECT_EQ(store.generalSettings.nSatHolidayOnFriday, 0);
    EXPECT_EQ(count("SELECT NumericData FROM GeneralData WHERE LocationID = 2 AND ItemID = 1"), 0);
    EXPECT_EQ(count("SELECT NumericData FROM GeneralData WHERE LocationID = 2 AND ItemID = 2"), 1);
    EXPECT_FALSE(saturday->isChecked());
}

// With the Holidays table dropped, saving fails and a single message is shown. The rule count
// stays at nine, and the new name stays on screen and editable.
TEST_F(frmHolidays, AStoreErrorIsShownAndTheScreenAndMemoryAreKept) {
    openHolidays();
    click("cmdEnterRecurring");
    type("txtHolidayName", "LOST");
    ASSERT_TRUE(ExecSql(db(), "DROP TABLE Holidays"));
    click("cmdEnterAndExit");
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_TRUE(loaded("frmHolidays"));
    EXPECT_EQ(store.holidayRules.nHolidayRuleCount, 9);
    EXPECT_EQ(control<QLineEdit>("txtHolidayName")->text(), "LOST");
    EXPECT_TRUE(control<QLineEdit>("txtHolidayName")->isEnabled());
}

// When the observance rows cannot be written, no holiday row is added either, and memory keeps
// both the rule count and the Sunday option.
TEST_F(frmHolidays, TheRulesAndTheObservanceRowsAreStoredTogether) {
    openHolidays();
    click("cmdEnterRecurring");
    control<QCheckBox>("chkSunHol")->click();
    ASSERT_TRUE(ExecSql(db(), "DROP TABLE GeneralData"));  // the observance rows cannot be written
    click("cmdEnter");
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Holidays"), 9);
    EXPECT_EQ(store.holidayRules.nHolidayRuleCount, 9);
    EXPECT_EQ(store.generalSettings.nSunHolidayOnMonday, 1);
}

// Enter stores the new holiday as id 10 and closes the window. Escape cancels, so the count stays
// at the 10 already stored.
TEST_F(frmHolidays, EnterPressesOkAndEscCancel) {
    openHolidays();
    click("cmdEnterRecurring");
    type("txtHolidayName", "BY ENTER");
    QTest::keyClick(control<QLineEdit>("txtHolidayName"), Qt::Key_Return);
    EXPECT_FALSE(loaded("frmHolidays"));
    EXPECT_EQ(text("SELECT HolidayName FROM Holidays WHERE HolidayID = 10"), "BY ENTER");

    openHolidays();
    click("cmdEnterRecurring");
    type("txtHolidayName", "BY ESC");
    QTest::keyClick(control<QLineEdit>("txtHolidayName"), Qt::Key_Escape);
    EXPECT_FALSE(loaded("frmHolidays"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM Holidays"), 10);
}

// With no dated holiday, editing opens nothing and the dated active box changes no rule's flag.
TEST_F(frmHolidays, TheDatedControlsDoNothingWithoutADatedHoliday) {
    openHolidays();
    click("cmdEditNRDefinition");
    EXPECT_FALSE(control<QLineEdit>("txtHolidayName")->isEnabled());
    control<QCheckBox>("chkNRHolActive")->click();
    for (int i = 0; i < store.holidayRules.nHolidayRuleCount; ++i)
        EXPECT_EQ(store.holidayRules.nHolidayRuleActive[i], 1);
}

TEST_F(frmHolidays, TheRecurringColumnScrollsAndCopesWithNoRows) {
    // Ids 10 to 40 add 31 recurring holidays, giving 40 rows, which is enough to make the column
    // scroll.
    for (int id = 10; id <= 40; ++id)
        ASSERT_TRUE(ExecSql(db(), "INSERT INTO Holidays VALUES (" + std::to_string(id) + ", 'H" + std::to_string(id) +
                                      "', 3, 0, 2, 0, 0, 0, 1)"));
    ASSERT_TRUE(LoadHolidays(store));
    openHolidays();
    EXPECT_EQ(recurringCaptions().size(), 40u);
    auto* area = control<QScrollArea>("scrRecurring");
    QApplication::processEvents();
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    win->close();

    // Giving every holiday year 2025 makes them all dated and empties the column. A holiday added
    // after that becomes its only row, named "HOLIDAY".
    ASSERT_TRUE(ExecSql(db(), "UPDATE Holidays SET Year = 2025"));
    ASSERT_TRUE(LoadHolidays(store));
    openHolidays();
    EXPECT_TRUE(recurringCaptions().empty());
    click("cmdEnterRecurring");
    click("cmdEnter");
    EXPECT_EQ(recurringCaptions(), std::vector<std::string>{"HOLIDAY"});
}

TEST_F(frmHolidays, TheFramesSpreadTheirControlsWithoutEmptyBands) {
    openHolidays();
    ASSERT_TRUE(win);
    win->show();
    click("cmdEditDefinition(0)");
    // The window as it opens on a 1024 x 768 and on a 1280 x 1024 screen.
    for (const QSize size : {QSize(1024, 768), QSize(1280, 1024)}) {
        SCOPED_TRACE(size.width());
        win->resize(size);
        QApplication::processEvents();
        for (const char* frame : {"fraDefinition", "fraNonRecurring", "fraWeekends"}) {
            SCOPED_TRACE(frame);
            auto* f = control<QGroupBox>(frame);
            EXPECT_LE(TallestEmptyBand(f), 4 * QFontMetrics(f->font()).height());
        }
    }
}

TEST_F(frmHolidays, ARowAddedWhileOpenTakesTheFontOfTheOtherRows) {
    openHolidays();
    // A size other than the design size, so that the re-layout changes the rows' fonts.
    win->resize(win->width() * 3 / 2, win->height() * 3 / 2);
    auto* first = control<QCheckBox>("chkHoliday(0)");
    const QFont before = first->font();
    ASSERT_NE(before.pointSize(), 10) << "the re-layout left the design size";
    click("cmdEnterRecurring");
    type("txtHolidayName", "FOUNDERS' DAY");
    click("cmdEnter");
    ASSERT_EQ(recurringCaptions().size(), 10u);
    auto sameFont = [&](const char* name) {
        const QFont f = control<QWidget>(name)->font();
        const QFont row0 = first->font();
        EXPECT_EQ(f.family(), row0.family()) << name;
        EXPECT_EQ(f.pointSize(), row0.pointSize()) << name;
        EXPECT_EQ(f.bold(), row0.bold()) << name;
    };
    for (const char* name : {"chkHoliday(9)", "cmdEditDefinition(9)"}) sameFont(name);
    // The next re-layout carries the new row along with the others.
    win->resize(win->width() * 2 / 3, win->height() * 2 / 3);
    ASSERT_NE(first->font().pointSize(), before.pointSize());
    for (const char* name : {"chkHoliday(9)", "cmdEditDefinition(9)"}) sameFont(name);
}

}  // namespace
}  // namespace veltrano::test
