/*
 * Tests for the people editor. Helpers seed call types, people and per-type settings, drive the
 * window through the shared setup fixture, and read results back as strings. In those strings,
 * columns are joined by commas and rows by semicolons. The tests cover adding, renaming and
 * reselecting people, and the clamping of each box when focus leaves it. They also check which
 * actions save (choosing another person, Enter, OK, entering dates) and which drop edits (Exit).
 * Other tests confirm that a failed store leaves both the database and the screen unchanged, and
 * that scrolling the call-type list shows or hides its rows.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "screens/setup/SetupWindowFixture.h"
#include "screens/setup/frmPeople.h"
#include "shell/frmVT00_Menu.h"

namespace veltrano::test {
namespace {

// Suite named after the window.
class frmPeople : public SetupWindowTest {
protected:
    // Two call types; Adams (PersonID 1) and Baker (PersonID 5, 80 %), each taking both types.
    void seedTwoPeople() {
        EXPECT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "Day"}));
        EXPECT_TRUE(InsertCallType(db(), {.ctid = 2, .name = "Night"}));
        EXPECT_TRUE(InsertPerson(db(), {.id = 1, .name = "Adams"}));
        EXPECT_TRUE(InsertPerson(db(), {.id = 5, .name = "Baker", .fte = 80}));
        // MaxDaysPCT is 10 + ctid, so each person starts with 11 days for type 1 and 12 for type
        // 2. Those are the values the settings strings expect.
        for (int ctid : {1, 2})
            for (int person : {1, 5})
                EXPECT_TRUE(InsertPersonCallType(db(), {.ctid = ctid, .personId = person, .maxDaysPct = 10 + ctid}));
    }
    veltrano::frmPeople* openPeople() { return open<veltrano::frmPeople>("frmPeople"); }
    // Item 0 is always the new-person entry. The names after it appear in the order the combo
    // holds them, which is by name.
    QStringList entries() {
        QStringList out;
        auto* list = control<QComboBox>("cboPeople");
        for (int i = 0; i < list->count(); ++i) out << list->itemText(i);
        return out;
    }
    std::string storedPeople() { return rows("SELECT PersonID, Person FROM PeopleData ORDER BY PersonID"); }
    // `count()` returns the first column as an integer, so this works for any numeric PeopleData
    // column, not only counts.
    std::int64_t personField(int id, const std::string& column) {
        return count("SELECT " + column + " FROM PeopleData WHERE PersonID = " + std::to_string(id));
    }
    std::string settings(int id) {
        return rows("SELECT CTID, ActivePCT, MaxDaysPCT, PercentPCT FROM CallType_People WHERE PersonID = " +
                    std::to_string(id) + " ORDER BY CTID");
    }
    // Builds control-array names such as "chkDaysActive(3)", which the fixture helpers use for
    // lookup.
    static QString row(const char* array, int i) { return QString("%1(%2)").arg(array).arg(i); }
};

TEST_F(frmPeople, MenuButtonOpensTheEditorOnTheNewPersonEntryOfAnEmptyDatabase) {
    ASSERT_TRUE(forms.ShowForm("frmVT00_Menu", 0));
    auto* menuButton = host.widget("frmVT00_Menu")->findChild<QPushButton*>("cmdPeople");
    ASSERT_TRUE(menuButton);
    ASSERT_TRUE(menuButton->isEnabled());
    QTest::mouseClick(menuButton, Qt::LeftButton);

    ASSERT_TRUE(use("frmPeople"));
    EXPECT_TRUE(current->isVisible());
    EXPECT_EQ(current->windowTitle(), "PEOPLE");
    EXPECT_EQ(textOf("cboPeople"), "ENTER NEW PERSON");
    // A single space before the number marks the ID a new person would get. It is 1 here because
    // the table is empty.
    EXPECT_EQ(textOf("lblIDNumber"), "I.D. NUMBER 1");
    EXPECT_TRUE(checked("optActive"));
    EXPECT_FALSE(checked("chkTemporary"));
    EXPECT_EQ(textOf("txtPercentFTE"), "100");
    // A new entry has all eight day boxes checked and visible, and the fraVacation frame stays
    // hidden.
    for (int d = 0; d < 8; ++d) {
        EXPECT_TRUE(checked(row("chkDaysActive", d)));
        EXPECT_TRUE(shown(row("chkDaysActive", d)));
    }
    EXPECT_TRUE(checked("chkActHolInacDay"));
    EXPECT_TRUE(shown("chkActHolInacDay"));
    EXPECT_FALSE(shown("fraVacation"));
    EXPECT_TRUE(questions.shown().empty());
}

TEST_F(frmPeople, NewPersonEntryTakesEveryCallTypeAtFullTime) {
    seedTwoPeople();
    openPeople();
    EXPECT_EQ(textOf("lblIDNumber"), "I.D. NUMBER  1");  // Adams, the first by name
    EXPECT_EQ(textOf("txtMaxCallDays(0)"), "11");
    click("cmdNewPerson");
    // The next ID is one above the highest PersonID (5), not one above the number of people (2).
    EXPECT_EQ(textOf("lblIDNumber"), "I.D. NUMBER 6");
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(checked(row("chkCallType", i)));
        EXPECT_TRUE(shown(row("txtMaxCallDays", i)));
        // Every type is taken with 31 maximum days and 100 percent.
        EXPECT_EQ(textOf(row("txtMaxCallDays", i)), "31");
        EXPECT_EQ(textOf(row("txtPercentThisCall", i)), "100");
    }
}

TEST_F(frmPeople, AddingRenamingAndReselectingAPerson) {
    seedTwoPeople();
    // Only LinkID 3 is marked Default, so it is the only link attached to a new person.
    EXPECT_TRUE(ExecSql(db(), "INSERT INTO SpecialLinks (LinkID, \"Default\") VALUES (3, 1)"));
    EXPECT_TRUE(ExecSql(db(), "INSERT INTO SpecialLinks (LinkID, \"Default\") VALUES (4, 0)"));
    auto* win = openPeople();
    ASSERT_TRUE(win);

    // A new name and Enter: the next PersonID, a setting row per call type, the default link.
    click("cmdNewPerson");
    typeInto("cboPeople", "Aaron");
    pressEnter("cboPeople");
    EXPECT_EQ(storedPeople(), "1,Adams;5,Baker;6,Aaron");
    EXPECT_EQ(settings(6), "1,1,31,100;2,1,31,100");
    EXPECT_EQ(rows("SELECT LinkID FROM SpecialLinks_People WHERE PersonID = 6"), "3");
    // Aaron sorts ahead of Adams, and the box goes back to the new-person entry with the next ID,
    // 7.
    EXPECT_EQ(entries(), (QStringList{"ENTER NEW PERSON", "Aaron", "Adams", "Baker"}));
    EXPECT_EQ(textOf("cboPeople"), "ENTER NEW PERSON");
    EXPECT_EQ(textOf("lblIDNumber"), "I.D. NUMBER 7");
    EXPECT_EQ(win->nPersonsel, 0);

    // Found again by PersonID in name order; a stored ID stands in sign position.
    choose("cboPeople", 1);
    EXPECT_EQ(textOf("lblIDNumber"), "I.D. NUMBER  6");

    // A rename stored on choosing another person, who is then shown.
    typeInto("cboPeople", "Zed");
    // Choosing index 3, Baker, stores the rename first. After re-sorting to Adams, Baker, Zed,
    // Baker sits at index 2, which is why nPersonsel is 2.
    choose("cboPeople", 3);
    EXPECT_EQ(storedPeople(), "1,Adams;5,Baker;6,Zed");
    EXPECT_EQ(entries(), (QStringList{"ENTER NEW PERSON", "Adams", "Baker", "Zed"}));
    EXPECT_EQ(textOf("lblIDNumber"), "I.D. NUMBER  5");
    EXPECT_EQ(win->nPersonsel, 2);

    // A rename and Save: stored verbatim, the window back on the new-person entry.
    typeInto("cboPeople", "O'Brien; DROP TABLE x");
    click("cmdEnter");
    EXPECT_EQ(storedPeople(), "1,Adams;5,O'Brien; DROP TABLE x;6,Zed");
    EXPECT_EQ(win->nPersonsel, 0);
    EXPECT_EQ(textOf("cboPeople"), "ENTER NEW PERSON");

    // The same text as a new person's name.
    typeInto("cboPeople", "O'Brien; DROP TABLE x");
    click("cmdEnter");
    EXPECT_EQ(text("SELECT Person FROM PeopleData WHERE PersonID = 7"), "O'Brien; DROP TABLE x");
    EXPECT_TRUE(questions.shown().empty());
}

TEST_F(frmPeople, NoPersonIsAddedWithoutAName) {
    seedTwoPeople();
    // The placeholder text, an empty string and blank spaces are all refused. The row count stays
    // at 2, and the offered ID stays at 6.
    for (const char* typed : {"ENTER NEW PERSON", "", "   "}) {
        SCOPED_TRACE(typed);
        openPeople();
        click("cmdNewPerson");
        // "x" is typed first so that the box really changes before the tested text goes in.
        typeInto("cboPeople", "x");
        typeInto("cboPeople", typed);
        click("cmdEnter");
        EXPECT_EQ(count("SELECT COUNT(*) FROM PeopleData"), 2);
        EXPECT_EQ(textOf("cboPeople"), "ENTER NEW PERSON");
        EXPECT_EQ(textOf("lblIDNumber"), "I.D. NUMBER 6");
        // Exiting and waiting for the close gives each loop round a freshly opened window.
        click("cmdExit");
        settle();
    }
}

// Each box's correction on leaving it, and the number stored.
TEST_F(frmPeople, BoxesAreBroughtIntoTheirBoundsWhenLeft) {
    // Each box shown with its typed text, the text left after focus leaves, and the value stored
    // once Adams is saved. From the cases: FTE is clamped to 1..100 and stores the integer part,
    // so 72.5 stores 72. The per-type percent is clamped to 1..999, turns non-numbers into 1, and
    // keeps "50%" on screen while storing 50. Max days is clamped to 0..31, but non-numbers are
    // shown as typed and stored as 0.
    struct Case {
        const char* box;
        const char* typed;
        const char* shownAfter;
        const char* column;  // of CallType_People (type 1) or PeopleData
        int stored;
    };
    const Case cases[] = {
        {"txtPercentFTE", "0", "1", "FTE", 1},
        {"txtPercentFTE", "250", "100", "FTE", 100},
        {"txtPercentFTE", "72.5", "72.5", "FTE", 72},
        {"txtPercentThisCall(0)", "0", "1", "PercentPCT", 1},
        {"txtPercentThisCall(0)", "1500", "999", "PercentPCT", 999},
        {"txtPercentThisCall(0)", "abc", "1", "PercentPCT", 1},
        {"txtPercentThisCall(0)", "50%", "50%", "PercentPCT", 50},
        {"txtMaxCallDays(0)", "abc", "abc", "MaxDaysPCT", 0},
        {"txtMaxCallDays(0)", "45", "31", "MaxDaysPCT", 31},
        {"txtMaxCallDays(0)", "-3", "0", "MaxDaysPCT", 0},
    };
    seedTwoPeople();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        openPeople();
        type(c.box, c.typed);
        leave(c.box);
        EXPECT_EQ(textOf(c.box), c.shownAfter);
        // Choosing another person is what writes Adams's values to the database.
        choose("cboPeople", 2);
        // FTE lives in PeopleData. The other columns are read from Adams's type-1 row in
        // CallType_People.
        const std::string table = std::string(c.column) == "FTE" ? "PeopleData" : "CallType_People";
        const std::string where = table == "PeopleData" ? "PersonID = 1" : "PersonID = 1 AND CTID = 1";
        EXPECT_EQ(count("SELECT " + std::string(c.column) + " FROM " + table + " WHERE " + where), c.stored);
        click("cmdExit");
        settle();
    }
}

TEST_F(frmPeople, ShareReachesThePerTypePercentagesOnlyWhenItChanges) {
    seedTwoPeople();
    // Adams's type-2 percent is set apart from the default 100, so the test can tell whether it
    // gets overwritten.
    EXPECT_TRUE(ExecSql(db(), "UPDATE CallType_People SET PercentPCT = 40 WHERE PersonID = 1 AND CTID = 2"));
    openPeople();
    // Passing through the box leaves the per-type percentages as they are, and so does the save.
    enter("txtPercentFTE");
    leave("txtPercentFTE");
    EXPECT_EQ(textOf("txtPercentThisCall(1)"), "40");
    choose("cboPeople", 2);
    EXPECT_EQ(count("SELECT PercentPCT FROM CallType_People WHERE PersonID = 1 AND CTID = 2"), 40);

    // A share typed, then clamped on leaving: every row takes the box's final text.
    choose("cboPeople", 1);
    // Typing copies the share into every per-type box straight away, before clamping. Leaving the
    // box then copies the clamped value.
    type("txtPercentFTE", "250");
    EXPECT_EQ(textOf("txtPercentThisCall(1)"), "250");
    leave("txtPercentFTE");
    EXPECT_EQ(textOf("txtPercentThisCall(0)"), "100");
    EXPECT_EQ(textOf("txtPercentThisCall(1)"), "100");
}

TEST_F(frmPeople, EnterSavesWithTheClampsOfTheBoxItWasPressedIn) {
    seedTwoPeople();
    openPeople();
    type("txtPercentFTE", "250");
    // Enter saves using the FTE clamp, and the copied per-type percentages are stored as 100 as
    // well.
    pressEnter("txtPercentFTE");
    EXPECT_EQ(personField(1, "FTE"), 100);
    EXPECT_EQ(settings(1), "1,1,11,100;2,1,12,100");
    type("txtMaxCallDays(1)", "99");
    // Here the max-days clamp applies, so 99 is stored as 31 for type 2 only.
    pressEnter("txtMaxCallDays(1)");
    EXPECT_EQ(settings(1), "1,1,11,100;2,1,31,100");
    EXPECT_EQ(textOf("lblIDNumber"), "I.D. NUMBER  1");  // Save without typing shows the person again
}

TEST_F(frmPeople, InactivePersonHidesTheDaysAndKeepsThem) {
    seedTwoPeople();
    // Day box 2 is Mondays and box 0 is Holidays. The holiday-inactive box is shown only while
    // Holidays is checked.
    EXPECT_TRUE(ExecSql(db(), "UPDATE PeopleData SET Active_Mondays = 'N', Active_Holiday_Inactive_Day = 'Y' "
                              "WHERE PersonID = 1"));
    openPeople();
    EXPECT_FALSE(checked("chkDaysActive(2)"));
    click("optInactive");
    for (int d = 0; d < 8; ++d) EXPECT_FALSE(shown(row("chkDaysActive", d)));
    EXPECT_FALSE(shown("chkActHolInacDay"));
    click("cmdEnter");
    EXPECT_EQ(personField(1, "PActive"), 0);
    // Saving an inactive person keeps the hidden day flags as they were.
    EXPECT_EQ(rows("SELECT Active_Sundays, Active_Mondays, Active_Holiday_Inactive_Day FROM PeopleData "
                   "WHERE PersonID = 1"),
              "Y,N,Y");
    EXPECT_EQ(settings(1), "1,1,11,100;2,1,12,100");

    choose("cboPeople", 1);
    EXPECT_TRUE(checked("optInactive"));
    click("optActive");
    for (int d = 0; d < 8; ++d) EXPECT_TRUE(shown(row("chkDaysActive", d)));
    EXPECT_FALSE(checked("chkDaysActive(2)"));
    EXPECT_TRUE(checked("chkActHolInacDay"));

    // Unchecking Holidays hides the holiday box; its value is kept and saved.
    click("chkDaysActive(0)");
    EXPECT_FALSE(shown("chkActHolInacDay"));
    click("cmdEnter");
    EXPECT_EQ(rows("SELECT PActive, Active_Holidays, Active_Holiday_Inactive_Day FROM PeopleData WHERE PersonID = 1"),
              "1,N,Y");
}

TEST_F(frmPeople, UncheckedCallTypeHidesItsBoxesAndKeepsTheirTexts) {
    seedTwoPeople();
    openPeople();
    // The text typed into a box survives unchecking its type, is saved with ActivePCT 0, and
    // reappears when the type is checked again.
    type("txtMaxCallDays(1)", "7");
    click("chkCallType(1)");
    EXPECT_FALSE(shown("txtMaxCallDays(1)"));
    EXPECT_FALSE(shown("txtPercentThisCall(1)"));
    choose("cboPeople", 2);
    EXPECT_EQ(settings(1), "1,1,11,100;2,0,7,100");
    choose("cboPeople", 1);
    EXPECT_FALSE(checked("chkCallType(1)"));
    EXPECT_FALSE(shown("txtMaxCallDays(1)"));
    click("chkCallType(1)");
    EXPECT_TRUE(shown("txtMaxCallDays(1)"));
    EXPECT_EQ(textOf("txtMaxCallDays(1)"), "7");
}

TEST_F(frmPeople, EditsAreSavedOnChoosingAnotherPersonAndDroppedByCancel) {
    seedTwoPeople();
    openPeople();
    click("chkTemporary");
    choose("cboPeople", 2);
    // The Temporary flag is stored as 'Y', and no question is asked on switching people.
    EXPECT_EQ(text("SELECT \"Temporary\" FROM PeopleData WHERE PersonID = 1"), "Y");
    EXPECT_TRUE(questions.shown().empty());

    // Exit discards the unsaved 50, so Baker keeps 80.
    type("txtPercentFTE", "50");
    click("cmdExit");
    settle();
    EXPECT_FALSE(loaded("frmPeople"));
    EXPECT_EQ(personField(5, "FTE"), 80);

    // OK saves and closes.
    openPeople();
    choose("cboPeople", 2);
    type("txtPercentFTE", "60");
    click("cmdEnterAndExit");
    settle();
    EXPECT_FALSE(loaded("frmPeople"));
    EXPECT_EQ(personField(5, "FTE"), 60);
}

TEST_F(frmPeople, NewPersonTakesTheDesignVacationLimits) {
    seedTwoPeople();  // both people have the limits 4 and 1
    openPeople();
    EXPECT_EQ(control<QLineEdit>("txtMaximum")->text(), "4");
    click("cmdNewPerson");
    typeInto("cboPeople", "Carter");
    click("cmdEnter");
    // A new person gets 52 and 0, whatever limits the boxes show for the person on screen.
    EXPECT_EQ(rows("SELECT VacationMax, VacationMin FROM PeopleData WHERE PersonID = 6"), "52,0");
}

TEST_F(frmPeople, EnterDatesSavesFirstAndHandsOverThePerson) {
    seedTwoPeople();
    auto* win = openPeople();
    ASSERT_TRUE(win);
    click("chkTemporary");
    // Saves first, then hands PersonID 1 to the date window, which opens on Adams.
    click("cmdEnterDates");
    EXPECT_EQ(win->nShowPersonID, 1);
    EXPECT_EQ(text("SELECT \"Temporary\" FROM PeopleData WHERE PersonID = 1"), "Y");
    ASSERT_TRUE(use("frmEnterTemporaryPeopleDates"));
    EXPECT_EQ(current->windowTitle(), "Temporary People Dates");
    EXPECT_EQ(textOf("cboName"), "Adams");

    // A new person's typed name is added first; the date window then gets no person.
    use("frmPeople");
    click("cmdNewPerson");
    typeInto("cboPeople", "Carter");
    // The new name is stored before the hand-over. The window then returns to the new-person
    // entry, so no person is passed on.
    click("cmdEnterDates");
    EXPECT_EQ(storedPeople(), "1,Adams;5,Baker;6,Carter");
    EXPECT_EQ(win->nPersonsel, 0);
    EXPECT_EQ(win->nShowPersonID, 0);
}

TEST_F(frmPeople, StoreErrorIsShownAndTheScreenKept) {
    seedTwoPeople();
    openPeople();
    // With the settings table gone, the next save fails. One message is shown and the screen keeps
    // Adams with the typed 55.
    EXPECT_TRUE(ExecSql(db(), "DROP TABLE CallType_People"));
    type("txtPercentFTE", "55");
    choose("cboPeople", 2);
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(textOf("lblIDNumber"), "I.D. NUMBER  1");
    EXPECT_EQ(textOf("cboPeople"), "Adams");
    EXPECT_EQ(textOf("txtPercentFTE"), "55");
    EXPECT_EQ(personField(1, "FTE"), 100);  // the person's row went back with the settings

    // A new person is added whole or not at all.
    click("cmdNewPerson");
    questions.clear();
    typeInto("cboPeople", "Carter");
    // The failed add leaves two rows and keeps "Carter" in the box for another try.
    click("cmdEnter");
    EXPECT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PeopleData"), 2);
    EXPECT_EQ(textOf("cboPeople"), "Carter");
}

TEST_F(frmPeople, NewPersonAndDefaultLinksAreStoredTogether) {
    seedTwoPeople();
    EXPECT_TRUE(ExecSql(db(), "INSERT INTO SpecialLinks (LinkID, \"Default\") VALUES (3, 1)"));
    // The trigger makes the default-link insert fail. The person and settings rows must then
    // disappear too, which shows the insert runs as one unit.
    EXPECT_TRUE(ExecSql(db(), "CREATE TRIGGER refuse BEFORE INSERT ON SpecialLinks_People "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    openPeople();
    click("cmdNewPerson");
    typeInto("cboPeople", "Carter");
    click("cmdEnter");
    EXPECT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(storedPeople(), "1,Adams;5,Baker");
    EXPECT_EQ(settings(6), "");
    EXPECT_EQ(textOf("cboPeople"), "Carter");

    // Once the links take the person, the same name is added with the same PersonID.
    EXPECT_TRUE(ExecSql(db(), "DROP TRIGGER refuse"));
    // The retry gets ID 6, because nothing from the failed attempt was kept.
    click("cmdEnter");
    EXPECT_EQ(storedPeople(), "1,Adams;5,Baker;6,Carter");
    EXPECT_EQ(rows("SELECT LinkID FROM SpecialLinks_People WHERE PersonID = 6"), "3");
}

TEST_F(frmPeople, CallTypeCheckedOutOfViewShowsItsBoxesOnceScrolledIn) {
    // Forty call types are more than the list shows at once, so the scroll bar appears. activePct
    // 0 means none of the types is taken.
    for (int ctid = 1; ctid <= 40; ++ctid)
        EXPECT_TRUE(InsertCallType(db(), {.ctid = ctid, .name = "Type " + std::to_string(ctid)}));
    EXPECT_TRUE(InsertPerson(db(), {.id = 1, .name = "Adams"}));
    for (int ctid = 1; ctid <= 40; ++ctid)
        EXPECT_TRUE(InsertPersonCallType(db(), {.ctid = ctid, .personId = 1, .activePct = 0}));
    auto* win = openPeople();
    ASSERT_TRUE(win);
    auto* bar = control<QScrollBar>("VScroll1");
    ASSERT_TRUE(shown("VScroll1"));
    EXPECT_TRUE(shown(row("chkCallType", 0)));
    EXPECT_FALSE(shown(row("txtMaxCallDays", 0)));  // not taken: no boxes
    EXPECT_FALSE(shown(row("txtPercentThisCall", 0)));
    const QString last = row("chkCallType", 39);
    EXPECT_FALSE(shown(last));
    // Rows out of view are hidden and disabled, not just clipped.
    EXPECT_FALSE(control<QWidget>(last)->isEnabled());

    // The new-person entry checks every type: the rows out of view stay hidden.
    click("cmdNewPerson");
    EXPECT_TRUE(checked(last));
    EXPECT_FALSE(shown(row("txtMaxCallDays", 39)));
    // Scrolling to the end brings row 39 and its boxes into view, and row 0 out of view.
    bar->setValue(bar->maximum());
    EXPECT_TRUE(shown(last));
    EXPECT_TRUE(shown(row("txtMaxCallDays", 39)));
    EXPECT_TRUE(shown(row("txtPercentThisCall", 39)));
    EXPECT_FALSE(shown(row("chkCallType", 0)));
    // Scrolling changes no value.
    EXPECT_EQ(textOf(row("txtMaxCallDays", 0)), "31");
}

}  // namespace
}  // namespace veltrano::test
