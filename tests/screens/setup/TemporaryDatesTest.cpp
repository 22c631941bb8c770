/*
 * Drives the temporary people dates window and the time-limited call type dates window, each
 * opened from its editor, and tests their date-field checks directly. Both windows share six
 * boxes, Text1 to Text6 (from year, month, day, to year, month, day), and the list lstDates, so
 * TemporaryDatesTest types into and reads them for either window. Save stores nothing until Enter
 * New has armed it. Each stored row carries an entry moment from the fixture's stopped clock,
 * which tests move with clock.set. Rows are read back with columns joined by "," and rows joined
 * by ";".
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/SerialDate.h"
#include "screens/setup/DateRangeChecks.h"
#include "screens/setup/SetupWindowFixture.h"
#include "screens/setup/frmEnterCallTypes.h"
#include "screens/setup/frmEnterTemporaryCallTypeDates.h"
#include "screens/setup/frmEnterTemporaryPeopleDates.h"
#include "screens/setup/frmPeople.h"

namespace veltrano::test {
namespace {

using Messages = std::vector<std::string>;

// The fields From year, month, day, To year, month, day.
DateFieldTexts Fields(const char* fy, const char* fm, const char* fd, const char* ty, const char* tm, const char* td) {
    return {fy, fm, fd, ty, tm, td};
}

// What both date windows share: typing the six fields and reading the list.
class TemporaryDatesTest : public SetupWindowTest {
protected:
    // Index 0 goes to Text1, following the order of Fields.
    void typeDates(const DateFieldTexts& fields) {
        for (std::size_t i = 0; i < 6; ++i) type(QString("Text%1").arg(i + 1), QString::fromStdString(fields[i]));
    }
    QStringList listed() {
        QStringList out;
        auto* list = control<QListWidget>("lstDates");
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    // setCurrentRow alone does not emit itemClicked, so the signal is emitted by hand with the
    // same item, as a mouse click on that line would.
    void clickLine(int position) {
        auto* list = control<QListWidget>("lstDates");
        list->setCurrentRow(position);
        emit list->itemClicked(list->item(position));
    }
    QStringList fieldTexts() {
        QStringList out;
        for (int i = 1; i <= 6; ++i) out << textOf(QString("Text%1").arg(i));
        return out;
    }
    // True only when all six boxes are enabled; a single disabled box makes it false.
    bool fieldsEnabled() {
        bool all = true;
        for (int i = 1; i <= 6; ++i) all = all && control<QWidget>(QString("Text%1").arg(i))->isEnabled();
        return all;
    }
    // The window closes on a later pass of the event loop, so this polls, settling events each
    // time. It returns false if the window is still loaded when qWaitFor's default five-second
    // timeout passes.
    bool waitUntilUnloaded(const char* name) {
        return QTest::qWaitFor([&] {
            settle();
            return !loaded(name);
        });
    }
};

// ---- temporary people -------------------------------------------------------------------------

class frmEnterTemporaryPeopleDates : public TemporaryDatesTest {
protected:
    // Adams (1) and Baker (2) temporary, Carter (3) not.
    void seedPeople() {
        // Only Adams and Baker are marked temporary, so the dates window's name list holds just
        // those two.
        EXPECT_TRUE(InsertPerson(db(), {.id = 1, .name = "Adams", .temporary = "Y"}));
        EXPECT_TRUE(InsertPerson(db(), {.id = 2, .name = "Baker", .temporary = "Y"}));
        EXPECT_TRUE(InsertPerson(db(), {.id = 3, .name = "Carter"}));
    }
    // The people editor on `entry`, then its Enter Dates.
    void openFromPeople(int entry) {
        open<veltrano::frmPeople>("frmPeople");
        // `entry` is the cboPeople index; the tests use 2 for Baker and 3 for Carter.
        choose("cboPeople", entry);
        click("cmdEnterDates");
        // ASSERT here returns only from this helper, so the calling test goes on after a failure.
        ASSERT_TRUE(use("frmEnterTemporaryPeopleDates"));
    }
    // Ordered by entry moment, so rows come out in the order they were first stored.
    std::string ranges(int person = 2) {
        return rows("SELECT StartDate, EndDate, EntryDate FROM TemporaryPeopleDates WHERE PersonID = " +
                    std::to_string(person) + " ORDER BY EntryDate");
    }
};

TEST_F(frmEnterTemporaryPeopleDates, CheckSequenceShowsEveryFailedCheck) {
    struct Case {
        const char* what;
        DateFieldTexts fields;
        Messages messages;
        Ymd start{}, end{};
    };
    // Numbers are rounded half to even before the range checks. 1998.6 becomes 1999 and passes,
    // while 1998.5 becomes 1998 and fails. Day 30.4 becomes 30, 30.6 becomes 31 and fails for
    // April, and 0.6 becomes 1. A bad month also fails that date's day.
    const Case cases[] = {
        {"all empty", Fields("", "", "", "", "", ""),
         {"Invalid beginning year", "Invalid beginning month", "Invalid beginning day", "Invalid ending year",
          "Invalid ending month", "Invalid ending day"}},
        {"valid", Fields("2010", "3", "1", "2010", "3", "7"), {}, {2010, 3, 1}, {2010, 3, 7}},
        {"year 1998", Fields("1998", "3", "1", "2010", "3", "7"), {"Invalid beginning year"}},
        {"1998.6 rounds up", Fields("1998.6", "3", "1", "2010", "3", "7"), {}, {1999, 3, 1}, {2010, 3, 7}},
        {"1998.5 rounds to even", Fields("1998.5", "3", "1", "2010", "3", "7"), {"Invalid beginning year"}},
        {"blanks inside", Fields(" 2 0 1 0", "3 ", "1", "2010", "3", "7"), {}, {2010, 3, 1}, {2010, 3, 7}},
        {"month 13", Fields("2010", "13", "1", "2010", "3", "7"), {"Invalid beginning month", "Invalid beginning day"}},
        {"30.4 April", Fields("2010", "4", "30.4", "2010", "5", "1"), {}, {2010, 4, 30}, {2010, 5, 1}},
        {"30.6 April", Fields("2010", "4", "30.6", "2010", "5", "1"), {"Invalid beginning day"}},
        {"day 0.6", Fields("2010", "4", "0.6", "2010", "5", "1"), {}, {2010, 4, 1}, {2010, 5, 1}},
        {"day 0.4", Fields("2010", "4", "0.4", "2010", "5", "1"), {"Invalid beginning day"}},
        {"29 Feb 2100", Fields("2010", "1", "1", "2100", "2", "29"), {"Invalid ending day"}},
        {"29 Feb 2400", Fields("2010", "1", "1", "2400", "2", "29"), {}, {2010, 1, 1}, {2400, 2, 29}},
        {"year 10000", Fields("2010", "1", "1", "10000", "1", "1"), {"Invalid ending year"}},
        {"year beyond 16 bits", Fields("99999", "1", "1", "2010", "1", "1"), {"Invalid beginning year"}},
        {"month beyond 16 bits", Fields("2010", "1", "1", "2010", "70000", "1"),
         {"Invalid ending month", "Invalid ending day"}},
        {"text", Fields("abc", "3", "1", "2010", "x", "7"),
         {"Invalid beginning year", "Invalid ending month", "Invalid ending day"}},
        {"ends before it starts", Fields("2010", "6", "1", "2010", "5", "1"), {"Ending date before beginning date"}},
        {"one day", Fields("2010", "6", "1", "2010", "6", "1"), {}, {2010, 6, 1}, {2010, 6, 1}},
    };
    // Every check runs and each failure adds its own message, so all-empty fields give six
    // messages.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DateFieldCheck check = CheckPersonDateFields(c.fields);
        EXPECT_EQ(check.messages, c.messages);
        // Start and end are compared only when no message is expected; failing cases leave them as
        // Ymd{}.
        if (c.messages.empty()) {
            ASSERT_TRUE(check.start && check.end);
            EXPECT_EQ(*check.start, c.start);
            EXPECT_EQ(*check.end, c.end);
        }
    }
}

TEST_F(frmEnterTemporaryPeopleDates, DaysInMonthFollowsTheGregorianRule) {
    // Years divisible by 4 are leap, except centuries not divisible by 400, so 2000 and 2400 have
    // 29 February and 2100 to 2300 have 28. Months outside 1 to 12 give no value.
    const std::tuple<int, int, std::optional<int>> cases[] = {
        {2000, 2, 29}, {2004, 2, 29}, {2096, 2, 29}, {2400, 2, 29}, {2100, 2, 28},       {2200, 2, 28},
        {2300, 2, 28}, {1999, 2, 28}, {2010, 4, 30}, {2010, 1, 31}, {2010, 0, std::nullopt}, {2010, 13, std::nullopt},
    };
    // The fixture class shadows the window class of the same name, so the window is named with
    // veltrano::.
    for (const auto& [year, month, days] : cases)
        EXPECT_EQ(veltrano::frmEnterTemporaryPeopleDates::DaysInMonth(year, month), days) << year << "/" << month;
    // Checks February of every year from 1999 to 9999 against the shared DaysInMonth; ASSERT stops
    // at the first year that differs.
    for (int year = 1999; year <= 9999; ++year)
        ASSERT_EQ(veltrano::frmEnterTemporaryPeopleDates::DaysInMonth(year, 2), veltrano::DaysInMonth(year, 2)) << year;
    // The call-type window has its own month-length function, and it must agree on 2100 as well.
    EXPECT_EQ(veltrano::frmEnterTemporaryCallTypeDates::GetMonthDays(2100, 2), 28);
}

TEST_F(frmEnterTemporaryPeopleDates, OpensOnThePersonOfThePeopleEditor) {
    seedPeople();
    openFromPeople(2);  // Baker
    EXPECT_EQ(current->windowTitle(), "Temporary People Dates");
    EXPECT_EQ(textOf("cboName"), "Baker");
    EXPECT_EQ(textOf("lblID"), "ID Number 2");
    // Only the two temporary people are listed.
    EXPECT_EQ(control<QComboBox>("cboName")->count(), 2);
    // The boxes stay disabled until Enter New.
    EXPECT_FALSE(fieldsEnabled());
    click("cmdCancel");
    settle();

    // Carter is not in the list, so the window falls back to its first name.
    openFromPeople(3);  // Carter is not temporary: the first name
    EXPECT_EQ(textOf("cboName"), "Adams");
    EXPECT_EQ(textOf("lblID"), "ID Number 1");
}

TEST_F(frmEnterTemporaryPeopleDates, EnterRewriteAndDeleteARange) {
    seedPeople();
    openFromPeople(2);
    click("cmdSave");  // not armed: nothing happens
    // No validation message either, so Save checks the fields only once Enter New has armed it.
    EXPECT_TRUE(questions.shown().empty());
    click("cmdDelete");  // no range under the empty entry moment
    EXPECT_EQ(ranges(), "");

    click("cmdEnterNew");
    EXPECT_TRUE(fieldsEnabled());
    typeDates(Fields("2010", "3", "1", "2010", "03", "7"));
    click("cmdSave");
    // The entry moment is the fixture's clock, 2024-06-15 12:00:00, and dates are stored as
    // YYYY-MM-DD.
    EXPECT_EQ(ranges(), "2010-03-01,2010-03-07,2024-06-15 12:00:00");
    // Each list line is the long-form start date, then "   to    ", then the long-form end date.
    EXPECT_EQ(listed(), QStringList{"Monday, March 1, 2010   to    Sunday, March 7, 2010"});
    // After Save the boxes keep the text as typed, "03" included.
    EXPECT_EQ(fieldTexts(), (QStringList{"2010", "3", "1", "2010", "03", "7"}));

    // Rewritten in place by its entry moment.
    clickLine(0);
    // Clicking the line refills the boxes from the stored dates, so "03" comes back as "3".
    EXPECT_EQ(fieldTexts(), (QStringList{"2010", "3", "1", "2010", "3", "7"}));
    type("Text6", "9");
    click("cmdSave");
    // Still one row with the same entry moment, because Save rewrote the range rather than adding
    // another.
    EXPECT_EQ(ranges(), "2010-03-01,2010-03-09,2024-06-15 12:00:00");
    EXPECT_EQ(listed(), QStringList{"Monday, March 1, 2010   to    Tuesday, March 9, 2010"});

    // Delete right after Save removes that range and empties the fields.
    click("cmdDelete");
    EXPECT_EQ(ranges(), "");
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(fieldTexts(), (QStringList{"", "", "", "", "", ""}));
    // No confirmation question is asked before deleting.
    EXPECT_TRUE(questions.shown().empty());
}

TEST_F(frmEnterTemporaryPeopleDates, RangesAreListedNewestEntryFirstAndKeptApartWithinOneSecond) {
    seedPeople();
    openFromPeople(2);
    const DateFieldTexts typed[] = {Fields("2011", "1", "1", "2011", "1", "2"), Fields("2009", "5", "1", "2009", "5", "2"),
                                    Fields("2010", "7", "1", "2010", "7", "2")};
    // The clock stands still: every new range takes the second after the latest.
    for (const DateFieldTexts& fields : typed) {
        click("cmdEnterNew");
        typeDates(fields);
        click("cmdSave");
    }
    // Each new range takes the second after the latest stored one (12:00:01, then 12:00:02), so no
    // two share the entry moment that rewrite and delete key on.
    EXPECT_EQ(ranges(),
              "2011-01-01,2011-01-02,2024-06-15 12:00:00;2009-05-01,2009-05-02,2024-06-15 12:00:01;"
              "2010-07-01,2010-07-02,2024-06-15 12:00:02");
    // Newest entry moment first, not by start date: the 2010 range, stored last, heads the list.
    EXPECT_EQ(listed(), (QStringList{"Thursday, July 1, 2010   to    Friday, July 2, 2010",
                                     "Friday, May 1, 2009   to    Saturday, May 2, 2009",
                                     "Saturday, January 1, 2011   to    Sunday, January 2, 2011"}));
    // A later clock is taken as it stands.
    clock.set(DateTime{Ymd{2024, 6, 16}, 8, 30, 5});
    // 08:30:05 on the next day is already later than 12:00:02, so it is used as it stands, not
    // bumped.
    click("cmdEnterNew");
    typeDates(Fields("2012", "1", "1", "2012", "1", "1"));
    click("cmdSave");
    EXPECT_EQ(text("SELECT MAX(EntryDate) FROM TemporaryPeopleDates"), "2024-06-16 08:30:05");
}

TEST_F(frmEnterTemporaryPeopleDates, InvalidFieldsKeepTheWindowOpenAndOkStoresAndCloses) {
    seedPeople();
    openFromPeople(2);
    click("cmdEnterNew");
    // Close first runs the same checks. With all six boxes empty every check fails, and the window
    // stays open.
    click("cmdClose");
    EXPECT_EQ(messages(), (Messages{"Invalid beginning year", "Invalid beginning month", "Invalid beginning day",
                                    "Invalid ending year", "Invalid ending month", "Invalid ending day"}));
    // Each message box has the title "Invalid Date" and no icon.
    for (const auto& box : questions.shown()) {
        EXPECT_EQ(box.title, "Invalid Date");
        EXPECT_EQ(box.icon, Questions::NoIcon);
    }
    settle();
    EXPECT_TRUE(loaded("frmEnterTemporaryPeopleDates"));

    // Emptying the record of shown messages means the next check sees only its own messages.
    questions.clear();
    typeDates(Fields("2010", "6", "1", "2010", "5", "1"));
    click("cmdSave");
    // Both dates are valid but the end comes first, so only the order message appears and nothing
    // is stored.
    EXPECT_EQ(messages(), Messages{"Ending date before beginning date"});
    EXPECT_EQ(ranges(), "");

    questions.clear();
    // Text5 is the ending month, so the end becomes 2010-07-01, after the start.
    type("Text5", "7");
    click("cmdClose");
    EXPECT_TRUE(questions.shown().empty());
    // With valid fields Close stores the range without a message and then unloads the window.
    EXPECT_EQ(ranges(), "2010-06-01,2010-07-01,2024-06-15 12:00:00");
    EXPECT_TRUE(waitUntilUnloaded("frmEnterTemporaryPeopleDates"));
}

TEST_F(frmEnterTemporaryPeopleDates, ChoosingAnotherPersonDisarmsSave) {
    seedPeople();
    openFromPeople(2);
    click("cmdEnterNew");
    typeDates(Fields("2010", "3", "1", "2010", "3", "7"));
    // Index 0 of cboName is Adams; switching person clears and disables the boxes.
    choose("cboName", 0);
    EXPECT_EQ(textOf("lblID"), "ID Number 1");
    EXPECT_FALSE(fieldsEnabled());
    EXPECT_EQ(fieldTexts(), (QStringList{"", "", "", "", "", ""}));
    click("cmdSave");
    // The switch disarmed Save, so the typed range is stored for neither person.
    EXPECT_EQ(count("SELECT COUNT(*) FROM TemporaryPeopleDates"), 0);
    EXPECT_TRUE(questions.shown().empty());
}

TEST_F(frmEnterTemporaryPeopleDates, AnotherWindowBecomingActiveClosesIt) {
    seedPeople();
    openFromPeople(2);
    // The dates window must be active first, or activating the people editor would not take
    // activation from it.
    WindowDriver::activate(current);
    click("cmdEnterNew");
    typeDates(Fields("2010", "3", "1", "2010", "3", "7"));
    host.widget("frmPeople")->activateWindow();
    // Losing activation unloads the window without storing the typed range.
    EXPECT_TRUE(waitUntilUnloaded("frmEnterTemporaryPeopleDates"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM TemporaryPeopleDates"), 0);
}

// ---- time-limited call types ------------------------------------------------------------------

class frmEnterTemporaryCallTypeDates : public TemporaryDatesTest {
protected:
    // Time-limited types "Clinic" (2) and "Audit" (3), and "Day" (1), which is not.
    void seedTypes() {
        // Only Clinic and Audit are time-limited, so the dates window lists those two, Audit first
        // by name.
        EXPECT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "Day"}));
        EXPECT_TRUE(InsertCallType(db(), {.ctid = 2, .name = "Clinic", .timeLimited = 1}));
        EXPECT_TRUE(InsertCallType(db(), {.ctid = 3, .name = "Audit", .timeLimited = 1}));
    }
    // The call type editor on `entry`, then its Show Dates.
    void openFromEditor(int entry) {
        open<veltrano::frmEnterCallTypes>("frmEnterCallTypes");
        // `entry` is the cboCWType index; the tests use 2 for Clinic and 1 for Day.
        choose("cboCWType", entry);
        click("cmdShowDates");
        ASSERT_TRUE(use("frmEnterTemporaryCallTypeDates"));
    }
    // Ordered by start date, so a range and its copies come out in calendar order.
    std::string ranges(int ctid = 2) {
        return rows("SELECT StartDate, EndDate, EntryDate FROM CallTypeDates WHERE CTID = " + std::to_string(ctid) +
                    " ORDER BY StartDate");
    }
    bool enabled(const char* name) { return control<QWidget>(name)->isEnabled(); }
};

TEST_F(frmEnterTemporaryCallTypeDates, CheckSequenceStopsEarly) {
    // Year and month of both dates are checked first. Day checks run only when both months pass,
    // and the first failed day ends the sequence. So all-empty fields give four messages and no
    // day message, and a bad beginning day hides a bad ending day of 32. Ending years stop at
    // 9996, while a beginning year of 9999 passes.
    const std::pair<DateFieldTexts, Messages> cases[] = {
        {Fields("", "", "", "", "", ""),
         {"Invalid beginning year", "Invalid beginning month", "Invalid ending year", "Invalid ending month"}},
        {Fields("2010", "13", "5", "2010", "3", "31"), {"Invalid beginning month"}},
        {Fields("2010", "2", "30", "2010", "3", "32"), {"Invalid beginning day"}},
        {Fields("2010", "3", "1", "2010", "2", "30"), {"Invalid ending day"}},
        {Fields("2010", "3", "1", "9997", "1", "1"), {"Invalid ending year"}},
        {Fields("2010", "3", "1", "9996", "12", "31"), {}},
        {Fields("9999", "1", "1", "9996", "1", "1"), {"Ending date before beginning date"}},
        {Fields("1998", "1", "1", "2010", "1", "1"), {"Invalid beginning year"}},
        {Fields("2010", "3", "1", "2010", "x", "1"), {"Invalid ending month"}},
    };
    for (const auto& [fields, expected] : cases) EXPECT_EQ(CheckCallTypeDateFields(fields).messages, expected);
}

TEST_F(frmEnterTemporaryCallTypeDates, OpensFromTheEditorOnItsTypeOrTheFirst) {
    seedTypes();
    openFromEditor(2);  // Clinic
    EXPECT_EQ(current->windowTitle(), "Enter Temporary Call Type Dates");
    EXPECT_EQ(textOf("cboName"), "Clinic");
    EXPECT_EQ(textOf("lblID"), "ID Number 2");
    // The repeat interval shows 2 and the repeat number shows 0, out of 27 choices.
    EXPECT_EQ(textOf("cboRepeatInterval"), "2");
    EXPECT_EQ(textOf("cboRepeatNumber"), "0");
    EXPECT_EQ(control<QComboBox>("cboRepeatNumber")->count(), 27);
    // Save and Delete wait for Enter New.
    EXPECT_FALSE(enabled("cmdSave"));
    EXPECT_FALSE(enabled("cmdDelete"));
    EXPECT_TRUE(enabled("cmdEnterNew"));
    click("cmdClose");
    settle();

    openFromEditor(1);  // Day is not time-limited: the first by name
    // Day is not time-limited, so the window falls back to the first time-limited type by name.
    EXPECT_EQ(textOf("cboName"), "Audit");
}

TEST_F(frmEnterTemporaryCallTypeDates, NoTimeLimitedTypeLeavesNothingToEnter) {
    EXPECT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "Day"}));
    // Opened straight from the form opener, with no time-limited type to show.
    open<veltrano::frmEnterTemporaryCallTypeDates>("frmEnterTemporaryCallTypeDates");
    // With no type chosen, the label shows no number.
    EXPECT_EQ(textOf("lblID"), "ID Number");
    for (const char* name : {"cmdEnterNew", "cmdSave", "cmdDelete"}) EXPECT_FALSE(enabled(name)) << name;
}

TEST_F(frmEnterTemporaryCallTypeDates, RepeatedRangeStoresTheCopiesUnderOneEntryMoment) {
    seedTypes();
    openFromEditor(2);
    click("cmdEnterNew");
    EXPECT_TRUE(enabled("cmdSave") && enabled("cmdDelete") && fieldsEnabled());
    typeDates(Fields("2010", "3", "1", "2010", "3", "7"));
    // Interval index 0 is 2 weeks, so each copy starts 14 days after the one before: 1, 15 and 29
    // March, then 12 April, each seven days long.
    choose("cboRepeatInterval", 0);
    choose("cboRepeatNumber", 3);
    clock.set(DateTime{Ymd{2024, 6, 15}, 12, 0, 4});  // Save comes a few seconds after Enter
    click("cmdSave");
    // The typed range keeps 12:00:00, the moment before the clock moved, while the three copies
    // share the Save moment, 12:00:04.
    EXPECT_EQ(ranges(),
              "2010-03-01,2010-03-07,2024-06-15 12:00:00;2010-03-15,2010-03-21,2024-06-15 12:00:04;"
              "2010-03-29,2010-04-04,2024-06-15 12:00:04;2010-04-12,2010-04-18,2024-06-15 12:00:04");
    // The latest start comes first and the typed range last.
    EXPECT_EQ(listed().first(), "Monday, April 12, 2010   to    Sunday, April 18, 2010");
    EXPECT_EQ(listed().last(), "Monday, March 1, 2010   to    Sunday, March 7, 2010");
    EXPECT_TRUE(enabled("cmdSave"));

    // One copy clicked, moved and then deleted: the others stay.
    clickLine(1);  // 29 March
    // Position 1 in the list is the copy starting 29 March.
    EXPECT_EQ(fieldTexts(), (QStringList{"2010", "3", "29", "2010", "4", "4"}));
    // Repeat is set back to 0, so this Save makes no new copies.
    choose("cboRepeatNumber", 0);
    type("Text3", "30");
    click("cmdSave");
    // Still four rows: the copy was moved in place to start on 30 March.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CallTypeDates"), 4);
    EXPECT_EQ(text("SELECT StartDate FROM CallTypeDates WHERE EndDate = '2010-04-04'"), "2010-03-30");
    // Delete removes only the clicked copy; the range and the other copies keep their entry
    // moments.
    click("cmdDelete");
    EXPECT_EQ(ranges(),
              "2010-03-01,2010-03-07,2024-06-15 12:00:00;2010-03-15,2010-03-21,2024-06-15 12:00:04;"
              "2010-04-12,2010-04-18,2024-06-15 12:00:04");
    // After Delete the entry is disabled again until Enter New.
    EXPECT_FALSE(enabled("cmdSave") || enabled("cmdDelete") || fieldsEnabled());
    EXPECT_TRUE(questions.shown().empty());
}

TEST_F(frmEnterTemporaryCallTypeDates, RepeatMustEndByTheLastStorableDay) {
    // A repeat fits when the last copy ends by 9999-12-31. 9998-01-02 plus 26 four-week steps (728
    // days) lands on 9999-12-31 and fits, while one day later lands on 10000-01-01 and does not.
    // 9999-12-17 plus 2 weeks is exactly 9999-12-31.
    const std::tuple<Ymd, int, int, bool> cases[] = {
        {{9996, 12, 31}, 4, 26, true},   // the latest a typed range can end: its copies still fit
        {{9998, 1, 2}, 4, 26, true},
        {{9998, 1, 3}, 4, 26, false},
        {{9999, 12, 31}, 2, 0, true},
        {{9999, 12, 17}, 2, 1, true},
        {{9999, 12, 18}, 2, 1, false},
    };
    for (const auto& [end, weeks, times, fits] : cases)
        EXPECT_EQ(RepeatStaysStorable(end, weeks, times), fits) << end.year << "-" << end.month << "-" << end.day;

    seedTypes();
    openFromEditor(2);
    click("cmdEnterNew");
    // 9996-12-31 is the latest end a typed range may have, and its 26 copies at 4 weeks end 728
    // days later, on 9998-12-29.
    typeDates(Fields("9996", "12", "1", "9996", "12", "31"));
    choose("cboRepeatInterval", 2);  // 4 weeks
    choose("cboRepeatNumber", 26);
    click("cmdSave");
    // 27 rows: the typed range and its 26 copies.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CallTypeDates"), 27);
    EXPECT_EQ(text("SELECT MAX(EndDate) FROM CallTypeDates"), "9998-12-29");
    EXPECT_TRUE(questions.shown().empty());
}

TEST_F(frmEnterTemporaryCallTypeDates, RangeAndCopiesAreStoredWholeOrNotAtAll) {
    seedTypes();
    // The trigger refuses any row starting 2010-03-29, which is the second copy at the default
    // 2-week interval.
    EXPECT_TRUE(ExecSql(db(), "CREATE TRIGGER refuse BEFORE INSERT ON CallTypeDates WHEN NEW.StartDate = '2010-03-29' "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    openFromEditor(2);
    click("cmdEnterNew");
    typeDates(Fields("2010", "3", "1", "2010", "3", "7"));
    choose("cboRepeatNumber", 3);
    click("cmdSave");
    // The whole Save fails with one message and no row, not even the typed range or the 15 March
    // copy stored before it.
    EXPECT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CallTypeDates"), 0);
    // The boxes keep the typed range and Save stays armed, so the entry can be tried again.
    EXPECT_EQ(fieldTexts(), (QStringList{"2010", "3", "1", "2010", "3", "7"}));
    EXPECT_TRUE(enabled("cmdSave"));

    // Without the copy that fails, the same Save stores the range and two copies.
    choose("cboRepeatNumber", 1);
    // Repeat index 1 adds one copy on 15 March, clear of the refused start, so two rows are
    // stored.
    click("cmdSave");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CallTypeDates"), 2);
}

TEST_F(frmEnterTemporaryCallTypeDates, ChoosingAnotherTypeDisablesTheEntry) {
    seedTypes();
    openFromEditor(2);
    click("cmdEnterNew");
    typeDates(Fields("2010", "3", "1", "2010", "3", "7"));
    choose("cboName", 0);  // Audit
    EXPECT_EQ(textOf("lblID"), "ID Number 3");
    // Switching type clears and disables the entry, and nothing typed was stored.
    EXPECT_FALSE(enabled("cmdSave") || enabled("cmdDelete") || fieldsEnabled());
    EXPECT_EQ(fieldTexts(), (QStringList{"", "", "", "", "", ""}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM CallTypeDates"), 0);
}

}  // namespace
}  // namespace veltrano::test
