/*
 * Tests drive the advanced-options window against the scheduling options held in `store.options`
 * and the general settings in `store`. They check that opening fills the controls from memory
 * without changing it, that each list, box and option writes back into memory at once, and that
 * the window stores nothing in the database. Every test calls loadOptions before opening the
 * window, because the window shows what memory holds when it opens. Call types are inserted before
 * loading whenever the subset frame matters. Controls are found by name through the fixture
 * helpers, and `o` is read back after each change.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

#include "screens/setup/AdvancedOptionChoices.h"
#include "screens/setup/SetupWindowFixture.h"
#include "screens/setup/frmAdvancedSetup.h"
#include "store/setup/SchedulingOptions.h"

namespace veltrano::test {
namespace {

class frmAdvancedSetup : public SetupWindowTest {
protected:
    // The options as the create-schedule window loads them.
    void loadOptions() { ASSERT_TRUE(LoadSchedulingOptions(store)); }
    // Three active subset types: A (2), B (3), C (4), and a night call 1.
    void addSubsets() {
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "Night"}));
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 2, .name = "SubA", .subset = 1}));
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 3, .name = "SubB", .subset = 1}));
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 4, .name = "SubC", .subset = 1}));
    }
    // EXPECT rather than ASSERT, because a gtest ASSERT cannot return from a function that returns
    // a value; callers ASSERT on the pointer returned.
    veltrano::frmAdvancedSetup* openAdvanced() {
        auto* w = open<veltrano::frmAdvancedSetup>("frmAdvancedSetup");
        EXPECT_TRUE(w);
        return w;
    }
    // A reference into the store: values set here before opening are what the window shows, and
    // the window's changes are read back through it.
    SchedulingOptions& o = store.options;
};

TEST_F(frmAdvancedSetup, OpensByNameAndShowsTheOptionsInMemory) {
    loadOptions();
    // bScheduleDays index 0 is holidays, 1 Sunday, 2 Monday, and so on, as the chkHol, chkSun,
    // chkMon and chkFri checks in these tests bear out.
    o.bScheduleDays[2] = false;  // Monday
    o.nStartDay = 5;
    o.nWESpacingOffset = -2;
    o.bSpaceWEDay = true;
    auto* w = openAdvanced();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Advanced Options");
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->bFilling);
    EXPECT_TRUE(checked("chkHol"));
    EXPECT_FALSE(checked("chkMon"));
    EXPECT_TRUE(checked("chkSat"));
    EXPECT_EQ(textOf("cboStart"), "5");
    // nFinishDay is left at its loaded 62, which the finish list shows as Default; choosing index
    // 0 of that list also stores 62.
    EXPECT_EQ(textOf("cboFinish"), "Default");
    EXPECT_EQ(textOf("cboWESpacingOffset"), "-2");
    EXPECT_TRUE(checked("chkSpaceWEDay"));
    EXPECT_TRUE(checked("chkMinFirst"));
    EXPECT_TRUE(checked("chkMaxOverMinSchedule"));
    // Filling changed nothing.
    EXPECT_FALSE(o.bScheduleDays[2]);
    EXPECT_EQ(o.nStartDay, 5);
    EXPECT_EQ(o.nFinishDay, 62);
    EXPECT_EQ(o.nWESpacingOffset, -2);
}

TEST_F(frmAdvancedSetup, FewerThanTwoSubsetTypesDisableTheSubsetsFrame) {
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "Night"}));
    ASSERT_TRUE(InsertCallType(db(), {.ctid = 2, .name = "SubA", .subset = 1}));
    loadOptions();
    ASSERT_TRUE(openAdvanced());
    EXPECT_FALSE(control<QGroupBox>("fraSubsets")->isEnabled());
    EXPECT_FALSE(control<QGroupBox>("fraSelect")->isEnabled());
    for (const char* name : {"cboSubset1", "cboSubset2"}) {
        // With fewer than two subset types, each list holds one item with empty text, so nothing
        // can be chosen.
        EXPECT_EQ(control<QComboBox>(name)->count(), 1) << name;
        EXPECT_EQ(textOf(name), "") << name;
    }
    // Restore defaults still resets the subset options in memory.
    store.generalSettings.nOnlyOneSubsetPerDay = 1;
    o.nBiasAgainstMultipleSubsets = 0;
    // The frame is disabled, but restoring defaults still writes both subset options, from 1 and 0
    // back to 0 and 1.
    click("cmdRestoreDefaults");
    EXPECT_EQ(store.generalSettings.nOnlyOneSubsetPerDay, 0);
    EXPECT_EQ(o.nBiasAgainstMultipleSubsets, 1);
    EXPECT_FALSE(control<QGroupBox>("fraSubsets")->isEnabled());
}

TEST_F(frmAdvancedSetup, MaximizeKeepsAFalseMinimumFirst) {
    loadOptions();
    o.bMinFirst = false;
    ASSERT_TRUE(openAdvanced());
    EXPECT_FALSE(checked("chkMinFirst"));
    // Turning maximizing off forces the minimum-first box to show checked and disabled, while
    // bMinFirst keeps its false.
    control<QCheckBox>("chkMaxOverMinSchedule")->click();
    EXPECT_FALSE(o.bMaxOverMinSchedule);
    EXPECT_TRUE(checked("chkMinFirst"));
    EXPECT_FALSE(control<QCheckBox>("chkMinFirst")->isEnabled());
    EXPECT_FALSE(o.bMinFirst);
    // Turning maximizing back on shows bMinFirst as it stands in memory again, here unchecked and
    // enabled.
    control<QCheckBox>("chkMaxOverMinSchedule")->click();
    EXPECT_TRUE(o.bMaxOverMinSchedule);
    EXPECT_FALSE(checked("chkMinFirst"));
    EXPECT_TRUE(control<QCheckBox>("chkMinFirst")->isEnabled());
    EXPECT_FALSE(o.bMinFirst);

    // Opened with maximizing off: the box shows checked and disabled, the option stays false.
    o.bMaxOverMinSchedule = false;
    // Closed and opened again, so the window fills from memory with maximizing already off.
    current->close();
    settle();
    ASSERT_TRUE(openAdvanced());
    EXPECT_FALSE(checked("chkMaxOverMinSchedule"));
    EXPECT_TRUE(checked("chkMinFirst"));
    EXPECT_FALSE(control<QCheckBox>("chkMinFirst")->isEnabled());
    EXPECT_FALSE(o.bMinFirst);
}

TEST_F(frmAdvancedSetup, StartAndFinishListsSetTheDays) {
    loadOptions();
    ASSERT_TRUE(openAdvanced());
    choose("cboStart", 5);
    EXPECT_EQ(o.nStartDay, 5);
    // Index 0 of cboStart is Default and stores -30; other indexes store their own number, so
    // index 5 stores 5.
    choose("cboStart", 0);
    EXPECT_EQ(o.nStartDay, -30);
    choose("cboFinish", 31);
    EXPECT_EQ(o.nFinishDay, 31);
    choose("cboFinish", 0);
    EXPECT_EQ(o.nFinishDay, 62);
    // This list's index and the offset it stores differ: index 7 stores 3.
    choose("cboWESpacingOffset", 7);
    EXPECT_EQ(o.nWESpacingOffset, 3);
    click("chkFri");
    EXPECT_FALSE(o.bScheduleDays[6]);
    click("chkHol");
    EXPECT_FALSE(o.bScheduleDays[0]);
    click("chkSpaceWEDay");
    EXPECT_TRUE(o.bSpaceWEDay);
}

TEST_F(frmAdvancedSetup, SubsetPairsFollowTheTwoListsAndTheBox) {
    addSubsets();
    loadOptions();
    // Pair 1 is SubC with SubA (CTIDs 4 and 2); it is the pair the window opens on.
    SetPairNotAllowedTogether(o, 4, 2, true);  // SubC with SubA
    SetPairNotAllowedTogether(o, 3, 4, true);  // SubB with SubC
    ASSERT_TRUE(openAdvanced());
    EXPECT_TRUE(control<QGroupBox>("fraSubsets")->isEnabled());
    // Opens on pair 1.
    EXPECT_EQ(textOf("cboSubset1"), "SubC");
    EXPECT_EQ(textOf("cboSubset2"), "SubA");
    EXPECT_TRUE(checked("chkDoNotAllowTogether"));

    // The same type in both lists: the box cannot be used.
    choose("cboSubset2", 2);
    EXPECT_FALSE(control<QCheckBox>("chkDoNotAllowTogether")->isEnabled());
    EXPECT_FALSE(checked("chkDoNotAllowTogether"));
    EXPECT_EQ(PairCount(o), 2);
    // A stored pair in the other order checks the box; unchecking removes it, the others keep order.
    choose("cboSubset1", 2);
    choose("cboSubset2", 1);
    EXPECT_TRUE(control<QCheckBox>("chkDoNotAllowTogether")->isEnabled());
    EXPECT_TRUE(checked("chkDoNotAllowTogether"));
    click("chkDoNotAllowTogether");
    ASSERT_EQ(PairCount(o), 1);
    // nDoNotAllowTogether(slot, pair) counts pairs from 1: after pair 2 is removed, pair 1 still
    // holds CTIDs 4 and 2.
    EXPECT_EQ(o.nDoNotAllowTogether(0, 1), 4);
    EXPECT_EQ(o.nDoNotAllowTogether(1, 1), 2);
    // A new pair goes at the end.
    choose("cboSubset1", 0);
    choose("cboSubset2", 1);
    EXPECT_FALSE(checked("chkDoNotAllowTogether"));
    click("chkDoNotAllowTogether");
    ASSERT_EQ(PairCount(o), 2);
    EXPECT_EQ(o.nDoNotAllowTogether(0, 2), 2);
    EXPECT_EQ(o.nDoNotAllowTogether(1, 2), 3);
    EXPECT_TRUE(o.bDoNotAllowTogether);

    // One subset a day disables the choices below it.
    click("optAllowOnlyOneSubset");
    EXPECT_EQ(store.generalSettings.nOnlyOneSubsetPerDay, 1);
    EXPECT_FALSE(control<QGroupBox>("fraSelect")->isEnabled());
    EXPECT_FALSE(control<QCheckBox>("chkBiasAgainstMultipleSubsetAssingments")->isEnabled());
    click("optAllowMultiple");
    EXPECT_EQ(store.generalSettings.nOnlyOneSubsetPerDay, 0);
    EXPECT_TRUE(control<QGroupBox>("fraSelect")->isEnabled());

    // Nothing of this is stored by the window.
    EXPECT_EQ(count("SELECT COUNT(*) FROM GeneralData WHERE LocationID = 9 AND ItemID = 14"), 0);
}

TEST_F(frmAdvancedSetup, RestoreDefaultsPutsBackWhatAnEmptyDatabaseGives) {
    addSubsets();
    loadOptions();
    // A copy of what loading gives with no options stored; Restore defaults must bring back these
    // values.
    const SchedulingOptions loaded = o;
    o.bMinFirst = false;
    o.bSpaceWEDay = true;
    o.nWESpacingOffset = 2;
    o.nStartDay = 3;
    o.nFinishDay = 20;
    o.bScheduleDays[4] = false;
    SetPairNotAllowedTogether(o, 2, 3, true);
    store.generalSettings.nOnlyOneSubsetPerDay = 1;
    auto* w = openAdvanced();
    ASSERT_TRUE(w);
    click("cmdRestoreDefaults");
    EXPECT_FALSE(w->bFilling);
    EXPECT_EQ(o.bMinFirst, loaded.bMinFirst);
    EXPECT_EQ(o.bSpaceWEDay, loaded.bSpaceWEDay);
    EXPECT_EQ(o.nWESpacingOffset, loaded.nWESpacingOffset);
    EXPECT_EQ(o.nStartDay, -30);
    EXPECT_EQ(o.nFinishDay, 62);
    EXPECT_EQ(o.bScheduleDays, loaded.bScheduleDays);
    EXPECT_EQ(PairCount(o), 0);
    EXPECT_FALSE(o.bDoNotAllowTogether);
    EXPECT_EQ(store.generalSettings.nOnlyOneSubsetPerDay, 0);
    EXPECT_TRUE(checked("chkWed"));
    EXPECT_TRUE(checked("optAllowMultiple"));
    EXPECT_FALSE(checked("chkDoNotAllowTogether"));
    EXPECT_EQ(textOf("cboStart"), "Default");
    EXPECT_EQ(textOf("cboWESpacingOffset"), "0");
    // The pair set before opening is gone, so the lists show the first two subset types.
    EXPECT_EQ(textOf("cboSubset1"), "SubA");
    EXPECT_EQ(textOf("cboSubset2"), "SubB");
}

TEST_F(frmAdvancedSetup, OkAndAnotherWindowCloseItKeepingTheChanges) {
    loadOptions();
    ASSERT_TRUE(openAdvanced());
    choose("cboFinish", 28);
    click("cmdOK");
    // OK closes the window and keeps the finish day already written into memory.
    EXPECT_FALSE(loaded("frmAdvancedSetup"));
    EXPECT_EQ(o.nFinishDay, 28);

    ASSERT_TRUE(forms.ShowForm("frmVT00_Menu", 0));
    QWidget* menu = host.widget("frmVT00_Menu");
    ASSERT_TRUE(openAdvanced());
    // The advanced window is made active first, so that activating the menu window afterwards is
    // what closes it.
    WindowDriver::activate(win);
    click("chkSun");
    menu->activateWindow();
    // The close follows window activation through the event loop, so the test waits for it; the
    // Sunday click stays in memory.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !loaded("frmAdvancedSetup"); }));
    EXPECT_FALSE(o.bScheduleDays[1]);
}

}  // namespace
}  // namespace veltrano::test
