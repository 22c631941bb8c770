/*
 * Tests the call type editor window against the database behind db(). The tests cover opening it
 * from the menu, the commit steps that store a typed name, the fields written from each control
 * and the reconciling of the minimum and maximum people counts. They also cover manual-only and
 * subset types, the rebuild of group statistics on close, the day link grid, bulk person rows and
 * the fitted heading caption. Most tests seed rows with seedTwoTypes, open the editor through the
 * fixture and drive controls by object name with choose, click, typeName and typeNumber. Columns
 * are read back with field, count and storedNames. store is the shared state the window reads and
 * writes, and questions records the messages it shows.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <utility>

#include "screens/setup/CallTypeEditorFixture.h"
#include "shell/ResizeControls.h"
#include "shell/frmVT00_Menu.h"

namespace veltrano::test {
namespace {

// Suite named after the window.
class frmEnterCallTypes : public CallTypeEditorTest {
protected:
    // Two call types and two people (full time and 80 %), each person taking both types.
    void seedTwoTypes() {
        EXPECT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "Day", .equalCode = 1}));
        EXPECT_TRUE(InsertCallType(db(), {.ctid = 2, .name = "Night", .equalCode = 2}));
        EXPECT_TRUE(InsertPerson(db(), {.id = 1, .name = "Adams"}));
        EXPECT_TRUE(InsertPerson(db(), {.id = 2, .name = "Baker", .fte = 80}));
        // Four CallType_People rows: each of the two people for each of the two types.
        for (int ctid : {1, 2})
            for (int person : {1, 2}) EXPECT_TRUE(InsertPersonCallType(db(), {.ctid = ctid, .personId = person}));
    }
    // Call type names by identifier, joined by commas.
    std::string storedNames() {
        auto st = db().prepare("SELECT CTName FROM CallTypeData ORDER BY CTID");
        std::string out;
        // Stepping stops at the first result that is empty or not a row; the comma goes only
        // between names.
        for (auto r = st.step(); r && *r == Step::Row; r = st.step()) out += (out.empty() ? "" : ",") + st.text(0);
        return out;
    }
    QString idCaption() { return control<QLabel>("lblID")->text(); }
    // Registers a plain window under `name`, so that the button that opens it is enabled.
    void registerPlainWindow(const std::string& name) {
        host.registerForm(name, [] {
            auto* w = new QWidget;
            // The factory builds a new bare widget each time the name is shown; being registered
            // is what enables the editor's matching button.
            SetDesignTag(w, 3000, 4000);
            return w;
        });
    }
};

TEST_F(frmEnterCallTypes, MenuButtonOpensTheEditorInTheNewTypeStateOnAnEmptyDatabase) {
    ASSERT_TRUE(forms.ShowForm("frmVT00_Menu", 0));
    auto* menuButton = host.widget("frmVT00_Menu")->findChild<QPushButton*>("cmdSetupCall");
    ASSERT_TRUE(menuButton);
    ASSERT_TRUE(menuButton->isEnabled());
    // The button of a window not built yet stays disabled.
    EXPECT_EQ(host.widget("frmVT00_Menu")->findChild<QPushButton*>("cmdAlwaysNeverAssign")->isEnabled(),
              host.isRegistered("frmAlwaysNeverAssign"));
    QTest::mouseClick(menuButton, Qt::LeftButton);

    // The cast yields null if something other than the editor was loaded under that name.
    win = qobject_cast<veltrano::frmEnterCallTypes*>(host.widget("frmEnterCallTypes"));
    ASSERT_TRUE(win);
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(win->windowTitle(), "CALL/WORK TYPES");
    // With no stored types, the next identifier is 1 and the editor opens in the new-type state.
    EXPECT_EQ(idCaption(), "ID NUMBER 1");
    EXPECT_EQ(win->nCallTypeSelID, 1);
    auto* priority = control<QComboBox>("cboPriority");
    // On an empty database, the priority list holds only 1.
    EXPECT_EQ(priority->count(), 1);
    EXPECT_EQ(priority->currentText(), "1");
    auto* group = control<QComboBox>("cboGroup");
    EXPECT_EQ(group->currentText(), "1");
    EXPECT_EQ(group->count(), 2);
    EXPECT_EQ(control<QComboBox>("cboCWType")->currentText(), "Enter Call/Work Type");
    // All eight day-applicability boxes start ticked for a new type.
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(box(QString("chkDaysApp(%1)").arg(i).toUtf8().constData())->isChecked());
    EXPECT_EQ(control<QLineEdit>("txtNPeopleTS")->text(), "1");
    // Buttons whose windows are not built yet cannot be pressed; a new type has no subset yet.
    EXPECT_FALSE(control<QPushButton>("cmdSubset")->isEnabled());
    // Each button's enabled state follows whether its target window is registered, so this holds
    // whichever windows the build provides.
    for (const auto& [name, form] : {std::pair{"cmdShowDates", "frmEnterTemporaryCallTypeDates"},
                                     std::pair{"cmdCompatibleCallTypes", "frmCompatibleCallTypes"},
                                     std::pair{"cmdDemoLinks", "frmLinkDemo"}})
        EXPECT_EQ(control<QPushButton>(name)->isEnabled(), host.isRegistered(form)) << name;
    EXPECT_TRUE(questions.shown().empty());
}

// The commit step as a table: where the editor starts, what is typed, what the user does; the
// stored names afterwards, the identifier caption and the entry the type box shows.
TEST_F(frmEnterCallTypes, CommitStateMachine) {
    enum Action { PressEnter, ClickSave, ChooseDay, ChooseNight, ClickNew };
    struct Case {
        const char* what;
        int startEntry;     // 0: the new-type state
        const char* typed;  // nullptr: nothing typed
        Action action;
        const char* names;
        const char* idAfter;
        int entryAfter;
    };
    // Traces: "new name, Enter" stores Surgery as type 3 and returns to the new-type state with 4
    // waiting, while "new name, then another type" stores Extra and then shows Night at entry 2
    // with ID 2. Empty, blank or placeholder names store nothing. Clearing an existing name to
    // blanks keeps the stored name and still ends in the new-type state.
    const Case cases[] = {
        {"new name, Enter", 0, "Surgery", PressEnter, "Day,Night,Surgery", "ID NUMBER 4", 0},
        {"new name, Save", 0, "Surgery", ClickSave, "Day,Night,Surgery", "ID NUMBER 4", 0},
        {"new name, then another type", 0, "Extra", ChooseNight, "Day,Night,Extra", "ID NUMBER 2", 2},
        {"new name, then Enter New", 0, "Extra", ClickNew, "Day,Night,Extra", "ID NUMBER 4", 0},
        {"name cleared again", 0, "", ClickSave, "Day,Night", "ID NUMBER 3", 0},
        {"placeholder typed", 0, "Enter Call/Work Type", PressEnter, "Day,Night", "ID NUMBER 3", 0},
        {"rename, Save", 1, "Days", ClickSave, "Days,Night", "ID NUMBER 3", 0},
        {"rename, then another type", 2, "Nite", ChooseDay, "Day,Nite", "ID NUMBER 1", 1},
        {"existing name cleared", 1, "   ", ClickSave, "Day,Night", "ID NUMBER 3", 0},
        {"no typing, another type", 1, nullptr, ChooseNight, "Day,Night", "ID NUMBER 2", 2},
        {"text that looks like SQL", 0, "O'Brien; DROP TABLE x", PressEnter, "Day,Night,O'Brien; DROP TABLE x",
         "ID NUMBER 4", 0},
    };
    seedTwoTypes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same two rows named Day and Night, undoing the previous case's
        // insert or rename.
        EXPECT_TRUE(ExecSql(db(), "DELETE FROM CallTypeData WHERE CTID > 2"));
        EXPECT_TRUE(ExecSql(db(), "UPDATE CallTypeData SET CTName = CASE CTID WHEN 1 THEN 'Day' ELSE 'Night' END"));
        open();
        ASSERT_TRUE(win);
        // Existing types are chosen from the type box; entry 0 is reached by clicking New instead.
        if (c.startEntry != 0) choose("cboCWType", c.startEntry);
        if (c.startEntry == 0) click("cmdNewCT");
        if (c.typed) typeName(c.typed);
        switch (c.action) {
            case PressEnter: pressEnterInTypeBox(); break;
            case ClickSave: click("cmdEnter"); break;
            case ChooseDay: choose("cboCWType", 1); break;
            case ChooseNight: choose("cboCWType", 2); break;
            case ClickNew: click("cmdNewCT"); break;
        }
        EXPECT_EQ(storedNames(), c.names);
        EXPECT_EQ(idCaption().toStdString(), c.idAfter);
        auto* type = control<QComboBox>("cboCWType");
        EXPECT_EQ(type->currentIndex(), c.entryAfter);
        // The shown text must equal the entry itself, so no typed text is left over in the
        // editable box.
        EXPECT_EQ(type->currentText(), type->itemText(c.entryAfter));
        // Both lists carry every stored name, and nothing more.
        const auto n = count("SELECT COUNT(*) FROM CallTypeData");
        // One more entry than stored rows, for the new-type entry 0; a pending unstored name would
        // add one more.
        EXPECT_EQ(type->count(), n + 1);
        EXPECT_EQ(control<QComboBox>("cboLCType")->count(), n + 1);
        // The last link-type entry holds the highest identifier, so a newly stored type is
        // appended at the end.
        EXPECT_EQ(control<QComboBox>("cboLCType")->itemText(int(n)).toStdString(), text("SELECT CTName FROM CallTypeData ORDER BY CTID DESC LIMIT 1"));
        EXPECT_TRUE(questions.shown().empty());
        click("cmdExit");
        // Processing deferred deletes destroys the cancelled window, so the next open() builds a
        // fresh one.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(frmEnterCallTypes, NewTypeGetsTheNextIdentifierAndAnActiveRowForEveryPerson) {
    seedTwoTypes();
    EXPECT_TRUE(ExecSql(db(), "UPDATE CallTypeData SET CTID = 7 WHERE CTID = 2"));  // the highest identifier is 7
    open();
    click("cmdNewCT");
    // The next identifier is one past the highest stored, 7 + 1 = 8, not the count of types plus
    // one.
    EXPECT_EQ(idCaption(), "ID NUMBER 8");
    typeName("Clinic");
    EXPECT_EQ(control<QLabel>("lblFrom")->text(), "\"Clinic\" ID# 8");
    pressEnterInTypeBox();
    EXPECT_EQ(field(8, "CWActive"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CallType_People WHERE CTID = 8"), 2);
    // Each person row is active, allows 31 days and copies that person's FTE as its percentage,
    // for example 80 for Baker.
    EXPECT_EQ(count("SELECT COUNT(*) FROM CallType_People WHERE CTID = 8 AND ActivePCT = 1 AND MaxDaysPCT = 31"
                    " AND PercentPCT = (SELECT FTE FROM PeopleData WHERE PeopleData.PersonID = CallType_People.PersonID)"),
              2);
    // After storing, the editor is back in the new-type state with 9 waiting.
    EXPECT_EQ(idCaption(), "ID NUMBER 9");
}

TEST_F(frmEnterCallTypes, FieldsAreStoredFromTheControlsAndShownBack) {
    seedTwoTypes();
    store.generalSettings.nEqualizeByGroups = 1;
    open();
    choose("cboCWType", 1);
    box("chkNightCall")->click();            // day work
    box("chkDaysApp(0)")->click();           // not on holidays
    box("chkTemporary")->click();
    choose("cboPriority", 1);                // priority 2
    choose("cboEqual", 5);
    choose("cboGroup", 2);
    // Leaving the minimum box at 2 also lifts the maximum to 2, as the CWNumP check below shows.
    typeNumber("txtMinNPeopleTS", "2");
    leave("txtMinNPeopleTS");
    click("cmdEnter");
    // Unticking the night box stores day work as CWCall 0.
    EXPECT_EQ(field(1, "CWCall"), 0);
    EXPECT_EQ(field(1, "AcHol"), 0);
    EXPECT_EQ(field(1, "AcSun"), 1);
    EXPECT_EQ(field(1, "TimeLimited"), 1);
    // Combo entries map to stored values: priority entry 1 is 2, equal entry 5 is code 5, group
    // entry 2 is group 2.
    EXPECT_EQ(field(1, "Priority"), 2);
    EXPECT_EQ(field(1, "EqualCode"), 5);
    EXPECT_EQ(field(1, "Group"), 2);
    EXPECT_EQ(field(1, "CWMinNumP"), 2);
    EXPECT_EQ(field(1, "CWNumP"), 2);
    // Another type, then back: the stored values come back into the controls.
    choose("cboCWType", 2);
    choose("cboCWType", 1);
    EXPECT_FALSE(box("chkNightCall")->isChecked());
    EXPECT_EQ(control<QComboBox>("cboPriority")->currentText(), "2");
    // Equal code 5 is shown as this entry text.
    EXPECT_EQ(control<QComboBox>("cboEqual")->currentText(), "Combine Mon-Fri, Sat-Sun");
    EXPECT_EQ(control<QComboBox>("cboGroup")->currentText(), "2");
    EXPECT_EQ(control<QLabel>("lblFrom")->text(), "\"Day\" ID# 1");
}

TEST_F(frmEnterCallTypes, MinimumAndMaximumAreReconciled) {
    struct Case {
        const char* what;
        const char* min;
        const char* max;
        int left;  // 1 Minimum left, 2 Maximum left, 0 Save pressed while still in the box typed last
        int storedMin;
        int storedMax;
    };
    // Case two lowers the minimum to the maximum: 3 is typed but not left, then a maximum of 1 is
    // left, giving 1 and 1. Out-of-range numbers are clamped to 16 bits; "abc" reads as 0 and
    // "2.5" keeps its whole part, 2.
    const Case cases[] = {
        {"minimum 3 over maximum 2, minimum left", "3", "2", 1, 3, 3},
        {"maximum 1 under minimum 3, maximum left", "3", "1", 2, 1, 1},
        {"minimum 3 over maximum 2, Enter in the minimum box", "3", "2", 0, 3, 3},
        {"beyond 16 bits", "-70000", "70000", 1, -32768, 32767},
        {"text that is no number", "abc", "2.5", 1, 0, 2},
    };
    seedTwoTypes();
    open();
    choose("cboCWType", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The maximum is typed and left first, so each case starts from a settled maximum.
        typeNumber("txtNPeopleTS", c.max);
        leave("txtNPeopleTS");
        typeNumber("txtMinNPeopleTS", c.min);
        if (c.left == 1) leave("txtMinNPeopleTS");
        if (c.left == 2) {
            typeNumber("txtNPeopleTS", c.max);
            leave("txtNPeopleTS");
        }
        click("cmdEnter");
        EXPECT_EQ(field(1, "CWMinNumP"), c.storedMin);
        EXPECT_EQ(field(1, "CWNumP"), c.storedMax);
        // Choosing the type again reloads its stored numbers before the next case.
        choose("cboCWType", 1);
    }
}

TEST_F(frmEnterCallTypes, ManualAssignmentOnlyEmptiesTheNumbersAndTypingANumberClearsIt) {
    seedTwoTypes();
    open();
    choose("cboCWType", 1);
    auto* manual = box("chkManualOnly");
    manual->click();
    // Ticking manual-only empties both number boxes, and saving then stores both as 0.
    EXPECT_EQ(control<QLineEdit>("txtNPeopleTS")->text(), "");
    EXPECT_EQ(control<QLineEdit>("txtMinNPeopleTS")->text(), "");
    click("cmdEnter");
    EXPECT_EQ(field(1, "ByAssignmentOnly"), 1);
    EXPECT_EQ(field(1, "CWNumP"), 0);
    EXPECT_EQ(field(1, "CWMinNumP"), 0);

    // Night (not manual) right after the manual type shows its own stored numbers.
    ASSERT_TRUE(ExecSql(db(), "UPDATE CallTypeData SET CWNumP = 4, CWMinNumP = 2 WHERE CTID = 2"));
    // Night's numbers were set directly in the database, so the window is unloaded and reopened to
    // read them afresh.
    unloadByAnotherWindow();
    open();
    choose("cboCWType", 1);
    EXPECT_TRUE(box("chkManualOnly")->isChecked());
    EXPECT_EQ(control<QLineEdit>("txtNPeopleTS")->text(), "");
    choose("cboCWType", 2);
    EXPECT_FALSE(box("chkManualOnly")->isChecked());
    // Chosen right after the manual type, Night shows its own 4 and 2, not the empty boxes left by
    // type 1.
    EXPECT_EQ(control<QLineEdit>("txtNPeopleTS")->text(), "4");
    EXPECT_EQ(control<QLineEdit>("txtMinNPeopleTS")->text(), "2");

    choose("cboCWType", 1);
    box("chkManualOnly")->click();  // unchecked by the user: both "1"
    EXPECT_EQ(control<QLineEdit>("txtNPeopleTS")->text(), "1");
    EXPECT_EQ(control<QLineEdit>("txtMinNPeopleTS")->text(), "1");
    box("chkManualOnly")->click();
    // Typing a minimum into a manual-only type clears the tick, and the maximum follows to 2.
    typeNumber("txtMinNPeopleTS", "2");
    leave("txtMinNPeopleTS");
    EXPECT_FALSE(box("chkManualOnly")->isChecked());
    EXPECT_EQ(control<QLineEdit>("txtNPeopleTS")->text(), "2");
}

TEST_F(frmEnterCallTypes, SubsetTypeLooksAndGetsItsOwnOptionRow) {
    seedTwoTypes();
    // frmSubsets is registered so the show-subset button can be enabled.
    registerPlainWindow("frmSubsets");
    open();
    choose("cboCWType", 2);
    auto* showSubset = control<QPushButton>("cmdSubset");
    // The button stays hidden until the type is marked as a subset.
    EXPECT_TRUE(showSubset->isHidden());
    box("chkSubset")->click();
    EXPECT_TRUE(control<QLineEdit>("txtNPeopleTS")->isHidden());
    EXPECT_TRUE(control<QLineEdit>("txtMinNPeopleTS")->isHidden());
    EXPECT_TRUE(box("chkManualOnly")->isHidden());
    EXPECT_FALSE(showSubset->isHidden());
    EXPECT_TRUE(showSubset->isEnabled());
    // With the number boxes hidden, the labels carry the fixed count 1 instead.
    EXPECT_EQ(control<QLabel>("lblMinimum")->text(), "Minimum = 1");
    EXPECT_EQ(control<QLabel>("lblMaximun")->text(), "Maximum = 1");
    click("cmdEnter");
    EXPECT_EQ(field(2, "Subset"), 1);
    // Saving a subset type also writes one Subsets row for it with SetCallID 0 and Option 1.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Subsets WHERE SubsetCallID = 2 AND SetCallID = 0 AND \"Option\" = 1"), 1);

    // A new subset type cannot reach the subset editor before it is stored: the rows written
    // there would belong to whatever type gets that identifier later.
    click("cmdNewCT");
    typeName("Office");
    box("chkSubset")->click();
    EXPECT_FALSE(showSubset->isHidden());
    EXPECT_FALSE(showSubset->isEnabled());
    pressEnterInTypeBox();
    // Storing the new subset type as identifier 3 writes its own Subsets row too.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Subsets WHERE SubsetCallID = 3 AND SetCallID = 0 AND \"Option\" = 1"), 1);
    choose("cboCWType", 3);
    // Once the type is stored and chosen, the subset button is enabled.
    EXPECT_TRUE(showSubset->isEnabled());
    box("chkSubset")->click();
    // Unticking subset brings back the plain label and the number box.
    EXPECT_EQ(control<QLabel>("lblMinimum")->text(), "Minimum");
    EXPECT_FALSE(control<QLineEdit>("txtNPeopleTS")->isHidden());
}

// bGroupsChanged after each way of closing: the rebuild clears it.
TEST_F(frmEnterCallTypes, GroupStatisticsAreRebuiltOnlyOnceAPickedGroupIsCommitted) {
    struct Case {
        const char* what;
        int before;
        bool save;
        const char* close;  // "cmdEnterAndExit", "cmdExit", "box" (the close box), "unload" (by the form opener)
        int groupStored;
        int after;
    };
    // Saving a changed group sets bGroupsChanged, and any close after that rebuilds and clears it.
    // Cancel without saving leaves group 1 stored, and a flag already set before opening is
    // cleared as well.
    const Case cases[] = {
        {"picked, OK", 0, false, "cmdEnterAndExit", 2, 0},
        {"picked, Save, Cancel", 0, true, "cmdExit", 2, 0},
        {"picked, Save, close box", 0, true, "box", 2, 0},
        {"picked, Save, unloaded by another window", 0, true, "unload", 2, 0},
        {"picked, Cancel at once", 0, false, "cmdExit", 1, 0},
        {"picked, Cancel, a rebuild already due", 1, false, "cmdExit", 1, 0},
    };
    seedTwoTypes();
    EXPECT_TRUE(ExecSql(db(), "UPDATE CallTypeData SET \"Group\" = CTID"));
    store.generalSettings.nEqualizeByGroups = 1;
    store.generalSettings.nGroupCount = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Group equals identifier, so type 1 starts in group 1; this is reset each round because
        // some cases store group 2.
        EXPECT_TRUE(ExecSql(db(), "UPDATE CallTypeData SET \"Group\" = CTID"));
        // Set directly to model a rebuild already pending from earlier edits.
        store.bGroupsChanged = c.before;
        open();
        choose("cboCWType", 1);
        choose("cboGroup", 2);
        if (c.save) {
            click("cmdEnter");
            // Save alone only marks the rebuild as due; the closes below are what clear it.
            EXPECT_EQ(store.bGroupsChanged, 1);
        }
        const std::string how = c.close;
        if (how == "box")
            win->close();
        else if (how == "unload")
            unloadByAnotherWindow();
        else
            click(c.close);
        // Deferred deletes are processed so the closed window is gone before host.widget is
        // checked.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(host.widget("frmEnterCallTypes"), nullptr);
        EXPECT_EQ(field(1, "Group"), c.groupStored);
        EXPECT_EQ(store.bGroupsChanged, c.after);
    }
    EXPECT_TRUE(questions.shown().empty());
}

TEST_F(frmEnterCallTypes, RebuildLeavesTheChosenWorkingMonth) {
    seedTwoTypes();
    // A stored call row outside the working month gives the rebuild data to read; the working
    // month, year and month length set below must survive it.
    EXPECT_TRUE(ExecSql(db(), "INSERT INTO Call (CallDate, CTID, PersonID, Holiday, DataValid, EntryDate)"
                  " VALUES ('2009-03-02', 1, 1, 0, 1, '2009-03-01 00:00:00')"));
    store.generalSettings.nEqualizeByGroups = 1;
    store.nWorkMonth = 11;
    store.nWorkYear = 2030;
    store.monthGeometry.nDaysInMonth = 30;
    open();
    choose("cboCWType", 1);
    choose("cboGroup", 2);
    click("cmdEnterAndExit");
    // OK commits the group change, and the rebuild clears the flag without moving the working
    // month.
    EXPECT_EQ(store.bGroupsChanged, 0);
    EXPECT_EQ(store.nWorkMonth, 11);
    EXPECT_EQ(store.nWorkYear, 2030);
    EXPECT_EQ(store.monthGeometry.nDaysInMonth, 30);
    EXPECT_TRUE(questions.shown().empty());
}

TEST_F(frmEnterCallTypes, MakeAllPeopleWritesOnlyThePeopleRows) {
    seedTwoTypes();
    EXPECT_TRUE(InsertPerson(db(), {.id = 3, .name = "Clark", .fte = 50}));  // no row for either type yet
    open();
    choose("cboCWType", 1);
    box("chkNightCall")->click();  // an edit not committed
    // Make-inactive writes only the chosen type's CallType_People rows and creates Clark's missing
    // row; type 2 and the uncommitted day-work tick are untouched.
    click("cmdMakeInactive");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CallType_People WHERE CTID = 1 AND ActivePCT = 0"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM CallType_People WHERE CTID = 2 AND ActivePCT = 1"), 2);
    // count reads the first column, so this is Clark's percentage, copied from the person's FTE of
    // 50.
    EXPECT_EQ(count("SELECT PercentPCT FROM CallType_People WHERE CTID = 1 AND PersonID = 3"), 50);
    EXPECT_EQ(field(1, "CWCall"), 1);
    EXPECT_FALSE(box("chkNightCall")->isChecked());  // the screen is unchanged
    click("cmdMakeActive");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CallType_People WHERE CTID = 1 AND ActivePCT = 1"), 3);

    // A new type is added first, then shown.
    click("cmdNewCT");
    typeName("Backup");
    // With a typed but unstored name, the button first stores the type as 3, writes its people
    // rows, then shows it as entry 3.
    click("cmdMakeInactive");
    EXPECT_EQ(storedNames(), "Day,Night,Backup");
    EXPECT_EQ(count("SELECT COUNT(*) FROM CallType_People WHERE CTID = 3 AND ActivePCT = 0"), 3);
    EXPECT_EQ(idCaption(), "ID NUMBER 3");
    EXPECT_EQ(control<QComboBox>("cboCWType")->currentIndex(), 3);
}

TEST_F(frmEnterCallTypes, LinksFollowTheChosenTypeAndTheOverviewOnlyRemoves) {
    // Six types T1 to T6, so link entries 1 to 6 match identifiers 1 to 6.
    for (int id = 1; id <= 6; ++id) EXPECT_TRUE(InsertCallType(db(), {.ctid = id, .name = "T" + std::to_string(id), .equalCode = id % 8}));
    open();
    choose("cboCWType", 1);
    auto* monday = box("chkDaysLink(2)");
    auto* tuesdayAfterMondayHoliday = box("chkDaysLinkHoliday(9)");
    auto* fridayHoliday = box("chkDaysLinkHoliday(7)");
    auto* linkId = control<QLabel>("lblLCID");
    // With no link type chosen, entry 0 is the overview and the label shows NA.
    EXPECT_EQ(linkId->text(), "ID# NA");

    // Type 5: Monday and the Tuesday after a Monday holiday.
    choose("cboLCType", 5);
    EXPECT_EQ(linkId->text(), "ID# 5");
    monday->click();
    tuesdayAfterMondayHoliday->click();
    fridayHoliday->click();
    // Switching link type stores the ticks into sCallTypeGrid[1] while type 1 is shown.
    choose("cboLCType", 6);
    EXPECT_EQ(store.sCallTypeGrid[1].LMon, 5);
    EXPECT_EQ(store.sCallTypeGrid[1].LTueMonHol, 5);
    EXPECT_FALSE(monday->isChecked());  // type 6 follows on no day yet
    // The overview, entry 0, ticks every day that has any link.
    choose("cboLCType", 0);
    EXPECT_TRUE(monday->isChecked());
    EXPECT_TRUE(tuesdayAfterMondayHoliday->isChecked());

    // Type 6 over Monday's link to 5 replaces it; unchecking with 6 chosen leaves a link to 5.
    choose("cboLCType", 6);
    monday->click();
    tuesdayAfterMondayHoliday->click();
    tuesdayAfterMondayHoliday->click();
    choose("cboLCType", 0);
    EXPECT_EQ(store.sCallTypeGrid[1].LMon, 6);
    EXPECT_EQ(store.sCallTypeGrid[1].LTueMonHol, 5);

    // The overview: unchecking empties whatever type the field named; checking does nothing.
    fridayHoliday->click();
    EXPECT_FALSE(fridayHoliday->isChecked());
    auto* sunday = box("chkDaysLink(1)");
    // Sunday has no link, so a tick in the overview is refused and the box stays empty.
    sunday->click();
    EXPECT_FALSE(sunday->isChecked());

    // A type may follow itself.
    choose("cboLCType", 1);
    sunday->click();
    // Saving writes the grid into the type's L columns; Tuesday was never ticked and stays 0.
    click("cmdEnter");
    EXPECT_EQ(field(1, "LMon"), 6);
    EXPECT_EQ(field(1, "LTueMonHol"), 5);
    EXPECT_EQ(field(1, "LFriHol"), 0);
    EXPECT_EQ(field(1, "LSun"), 1);
    EXPECT_EQ(field(1, "LTue"), 0);
}

TEST_F(frmEnterCallTypes, LinksOfAnAbandonedNameDoNotReachTheNextNewType) {
    EXPECT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "Day", .equalCode = 1}));
    open();
    // The editor opens in the new-type state here, so the name is typed without pressing New.
    typeName("Draft");
    choose("cboLCType", 1);
    box("chkDaysLink(2)")->click();
    choose("cboLCType", 0);  // the Monday link is stored into the pending type
    typeName("");            // and the name withdrawn
    // Only entry 0 and Day remain: the withdrawn name never reached the link list.
    EXPECT_EQ(control<QComboBox>("cboLCType")->count(), 2);
    click("cmdNewCT");
    typeName("Real");
    pressEnterInTypeBox();
    // Real becomes type 2 and carries no Monday link from Draft.
    EXPECT_EQ(field(2, "LMon"), 0);

    // Links picked before the name is typed belong to the type then created.
    choose("cboLCType", 1);
    // After the store, the editor is again in the new-type state, so this tick waits for the next
    // name.
    box("chkDaysLink(3)")->click();
    typeName("Third");
    pressEnterInTypeBox();
    EXPECT_EQ(field(3, "LTue"), 1);
}

TEST_F(frmEnterCallTypes, ShowLinksCommitsFirstAndStaysDisabledWithoutItsWindow) {
    seedTwoTypes();
    open();
    // The button is enabled only when the link window is registered; after registering it, the
    // test unloads and reopens the editor.
    EXPECT_EQ(control<QPushButton>("cmdDemoLinks")->isEnabled(), host.isRegistered("frmLinkDemo"));
    unloadByAnotherWindow();
    registerPlainWindow("frmLinkDemo");
    open();
    ASSERT_TRUE(control<QPushButton>("cmdDemoLinks")->isEnabled());
    choose("cboCWType", 2);
    typeNumber("txtNPeopleTS", "3");
    // The maximum is typed but not left; clicking show links stores it first, as CWNumP 3 shows.
    click("cmdDemoLinks");
    EXPECT_EQ(field(2, "CWNumP"), 3);
    ASSERT_TRUE(host.widget("frmLinkDemo"));
    EXPECT_TRUE(host.widget("frmEnterCallTypes"));  // the editor stays open beside it
    EXPECT_EQ(win->nCallTypeSelID, 2);
}

TEST_F(frmEnterCallTypes, StoreErrorIsShownAndTheScreenKept) {
    seedTwoTypes();
    open();
    // Without CallType_People, storing a new type fails when it writes the people rows.
    EXPECT_TRUE(ExecSql(db(), "DROP TABLE CallType_People"));
    click("cmdNewCT");
    typeName("Orphan");
    pressEnterInTypeBox();
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].title, "Veltrano");
    EXPECT_FALSE(questions.shown()[0].text.empty());
    // Nothing was stored, and the typed name waits on screen.
    EXPECT_EQ(storedNames(), "Day,Night");
    // No call type row is left behind: the names and the in-memory count stay at two.
    EXPECT_EQ(store.nCallTypeCount, 2);
    EXPECT_EQ(control<QComboBox>("cboCWType")->currentText(), "Orphan");
    // Two stored types plus the new-type entry holding the typed name.
    EXPECT_EQ(control<QComboBox>("cboCWType")->count(), 3);
    EXPECT_EQ(control<QLabel>("lblFrom")->text(), "\"Orphan\" ID# 3");

    // OK with a refused commit leaves the window open.
    click("cmdEnterAndExit");
    // The commit is tried again and refused again, giving a second message.
    EXPECT_EQ(questions.shown().size(), 2u);
    EXPECT_TRUE(host.widget("frmEnterCallTypes"));
}

TEST_F(frmEnterCallTypes, HeadingLabelIsFittedAroundTheIdentifier) {
    // A 120-letter name is too wide for the label, so the caption must be shortened.
    EXPECT_TRUE(InsertCallType(db(), {.ctid = 1, .name = std::string(120, 'W'), .equalCode = 1}));
    open();
    auto* from = control<QLabel>("lblFrom");
    const QString caption = from->text();
    // The name is cut with an ellipsis inside the quotes, while the identifier stays whole.
    EXPECT_TRUE(caption.endsWith("...\" ID# 1")) << caption.toStdString();
    EXPECT_TRUE(caption.startsWith("\"WWW")) << caption.toStdString();
    // Shorter than the quoted name alone, 122 characters, so a cut happened.
    EXPECT_LT(caption.size(), 122);
}

TEST_F(frmEnterCallTypes, HeadingIsWholeAtFirstOpeningAndAfterEveryResize) {
    EXPECT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "Night Call", .equalCode = 1}));
    EXPECT_TRUE(InsertCallType(db(), {.ctid = 2, .name = "Day", .equalCode = 1}));
    QWidget* window = open();
    auto* from = control<QLabel>("lblFrom");
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    // The caption was written while the window loaded, before the label had its width.
    const auto headingIs = [from](const QString& text) { return QTest::qWaitFor([&] { return from->text() == text; }); };
    EXPECT_TRUE(headingIs("\"Night Call\" ID# 1")) << from->text().toStdString();
    // Every resize fits the whole caption again, to the label's new width.
    const QSize designed = window->size();
    // The window is enlarged by a quarter, then brought back to its designed size; the whole
    // caption must show both times.
    for (const QSize size : {designed * 5 / 4, designed}) {
        window->resize(size);
        EXPECT_TRUE(headingIs("\"Night Call\" ID# 1")) << from->text().toStdString();
    }
}

}  // namespace
}  // namespace veltrano::test
