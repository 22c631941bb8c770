/*
 * Checks the whole data-store open in three cases. A new folder gets a database file with default
 * settings and nine holiday rules. A reopen reads saved settings back and completes an edit that
 * had stopped midway. An unreadable file leaves the store's fields as they were. Each test works
 * in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "store/DataStore.h"
#include "store/OpenDataStore.h"
#include "support/TempDir.h"

namespace veltrano {
namespace {

TEST(OpenDataStore, ANewFileComesWithDefaultsAndTheNineHolidays) {
    test::TempDir dir;
    DataStore store;
    store.folder = dir.path();
    ASSERT_TRUE(OpenDataStore(store, nullptr, 12000));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "VDb.mdb"));
    EXPECT_EQ(store.generalSettings.sGroupName, "GROUP NAME");
    EXPECT_EQ(store.generalSettings.nScreenFontSize, 6);
    ASSERT_EQ(store.holidayRules.nHolidayRuleCount, 9);
    EXPECT_EQ(store.holidayRules.sHolidayRuleNames[8], "CHRISTMAS DAY");
}

TEST(OpenDataStore, AReopenLoadsTheStoredSettingsAndFinishesAnInterruptedEdit) {
    test::TempDir dir;
    DataStore store;
    store.folder = dir.path();
    // Settings are saved through the same store that created the file, so the reopen below can
    // only pass if both saves reached the file.
    ASSERT_TRUE(OpenDataStore(store));
    store.generalSettings.sGroupName = "Night team";
    store.generalSettings.nSunHolidayOnMonday = 0;
    ASSERT_TRUE(SaveGeneralOptions(store));
    ASSERT_TRUE(SaveHolidayShiftOptions(store));
    // An edit of an accepted month had made person 1 inactive when the program stopped.
    ASSERT_TRUE(
        store.dbMain.exec("INSERT INTO PeopleData (PersonID, Person, PActive) VALUES (1, 'A', 0);"
                          "INSERT INTO GeneralData (LocationID, ItemID, NumericData) VALUES (5, 0, 1);"
                          "INSERT INTO GeneralData (LocationID, ItemID, NumericData, StringData) "
                          "VALUES (5, 1, 1, '1');"));
    store.dbMain.close();
    store.folderLock.release();  // that run has ended

    // A second store in the same process opens the folder again, which depends on the first
    // store's lock having been released above.
    DataStore again;
    again.folder = dir.path();
    ASSERT_TRUE(OpenDataStore(again));
    EXPECT_EQ(again.generalSettings.sGroupName, "Night team");
    EXPECT_EQ(again.generalSettings.nSunHolidayOnMonday, 0);
    // The reopen finishes the stopped edit: the person made inactive is active again and the
    // edit's LocationID 5 rows are gone.
    EXPECT_EQ(QueryInt(again.dbMain, "SELECT PActive FROM PeopleData WHERE PersonID = 1").value(), 1);
    EXPECT_EQ(QueryInt(again.dbMain, "SELECT count(*) FROM GeneralData WHERE LocationID = 5").value(), 0);
    EXPECT_EQ(again.holidayRules.nHolidayRuleCount, 9);
}

TEST(OpenDataStore, AFileThatCannotBeOpenedLoadsNothing) {
    test::TempDir dir;
    std::ofstream(dir.path() / "VDb.mdb") << "this is not a database, only some text that is long enough";
    DataStore store;
    store.folder = dir.path();
    store.generalSettings.sGroupName = "untouched";
    // The open fails before anything is loaded, so the group name set beforehand survives and no
    // holiday rules are read.
    EXPECT_FALSE(OpenDataStore(store));
    EXPECT_EQ(store.generalSettings.sGroupName, "untouched");
    EXPECT_EQ(store.holidayRules.nHolidayRuleCount, 0);
}

}  // namespace
}  // namespace veltrano
