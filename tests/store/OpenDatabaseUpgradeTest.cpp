/*
 * Tests that OpenDatabaseFile brings files made at older schema versions up to a new file's table
 * layout, with the values each upgrade step fills in. It also checks that a current file is
 * reopened byte for byte unchanged, that a newer version is refused and left as it was, and that a
 * failing step leaves the file at its old version with an error naming it. Each parameterized case
 * builds an old file in a temporary folder, opens it through a DataStore, and compares the layout
 * and selected columns with the strings in kUpgradeCases.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "store/DataStore.h"
#include "store/OpenDatabase.h"
#include "store/db/DatabaseFile.h"
#include "store/db/Schema.h"
#include "support/OldSchemaFiles.h"
#include "support/StoreFixture.h"
#include "support/TempDir.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

// Runs the query through test::Texts and joins the values with single spaces, so a whole column
// compares against one literal: rows "1" and "1" give "1 1", and no rows give "".
std::string Joined(Db& db, const std::string& sql) {
    std::string out;
    for (const std::string& s : test::Texts(db, sql)) out += (out.empty() ? "" : " ") + s;
    return out;
}

// The tables in file order, each with its columns in order.
std::vector<std::string> Layout(Db& db) {
    return test::Texts(db,
                   "SELECT m.name || ': ' || (SELECT group_concat(name, ' ') FROM pragma_table_info(m.name)) "
                   "FROM sqlite_master m WHERE m.type = 'table' ORDER BY m.rowid");
}

// Only the folder is set, so OpenDatabaseFile and DatabasePath both work on the temporary
// directory.
DataStore StoreOn(const test::TempDir& dir) {
    DataStore store;
    store.folder = dir.path();
    return store;
}

// Each text field holds the space-joined form that Joined produces, so it can be compared
// directly.
struct UpgradeCase {
    int version;
    const char* people;      // PersonID:Temporary:the nine flags in a new file's column order
    const char* percents;    // PersonID/CTID=PercentPCT
    const char* callTypes;   // CTID:ByAssignmentOnly:Priority:Subset:TimeLimited:LTueMonHol
    const char* rules;       // Occurrence_of_Day of each always/never rule
    const char* statsValid;  // DataValid of CallStat and GroupCallStat
};

// The version 500 case expects "YNYYYYYYN" for person 1 only, a single "First" rule, and "NULL
// NULL" where older versions expect "1 1". For version 210 the empty rules string means
// AlwaysOrNeverAssign has no rows.
const UpgradeCase kUpgradeCases[] = {
    {210, "1:N:YYYYYYYYY 2:N:YYYYYYYYY 3:N:YYYYYYYYY", "1/1=100 1/2=100 2/1=50 2/2=50 3/1=80 3/2=80",
     "1:0:1:0:0:0 2:0:2:0:0:0", "", "1 1"},
    {250, "1:N:YYYYYYYYY 2:N:YYYYYYYYY 3:N:YYYYYYYYY", "1/1=100 1/2=100 2/1=50 2/2=50 3/1=80 3/2=80",
     "1:1:1:0:0:0 2:0:2:0:0:0", "First Second Third Fourth Fifth", "1 1"},
    {400, "1:Y:YYYYYYYYY 2:N:YYYYYYYYY 3:N:YYYYYYYYY", "1/1=55 1/2=55 2/1=55 2/2=55 3/1=55 3/2=55",
     "1:1:9:0:0:5 2:0:8:1:0:5", "First Second Third Fourth Fifth", "1 1"},
    {500, "1:Y:YNYYYYYYN 2:N:YYYYYYYYY 3:N:YYYYYYYYY", "1/1=55 1/2=55 2/1=55 2/2=55 3/1=55 3/2=55",
     "1:1:9:0:0:5 2:0:8:1:0:5", "First", "NULL NULL"},
};

// Lets gtest show a failing case by its version instead of the raw bytes of the struct.
void PrintTo(const UpgradeCase& c, std::ostream* os) {
    *os << "version " << c.version;
}

class UpgradeTest : public ::testing::TestWithParam<UpgradeCase> {};

TEST_P(UpgradeTest, BringsAnOldFileToTheCurrentLayoutWithTheFills) {
    const UpgradeCase& c = GetParam();
    test::TempDir dir;
    test::MakeOldVersionFile(dir.path(), c.version);
    DataStore store = StoreOn(dir);
    Status opened = OpenDatabaseFile(store);
    ASSERT_TRUE(opened) << opened.error().text;
    Db& db = store.dbMain;

    // Same tables in the same order as a new file; the person flags stand in the upgrade's order.
    test::StoreFixture fresh;
    // Below 500 the upgrade places Active_Holiday_Inactive_Day before Active_Holidays, so the
    // fresh layout is rearranged to match. The column is erased before the insert point is
    // searched for; otherwise the later find would hit the inserted copy. expected[0] is taken to
    // be PeopleData.
    std::vector<std::string> expected = Layout(fresh.db());
    if (c.version < 500) {
        std::string& people = expected[0];
        const std::string last = " Active_Holiday_Inactive_Day";
        people.erase(people.find(last), last.size());
        people.insert(people.find(" Active_Holidays"), last);
    }
    EXPECT_EQ(Layout(db), expected);

    // Every case must end at version 570, whatever version it started from.
    EXPECT_EQ(Joined(db, "SELECT NumericData || ':' || Comment FROM GeneralData WHERE LocationID = 0"),
              "570.0:Database Version");
    // The flags are listed in a new file's column order, so the check holds whatever the physical
    // column order is.
    EXPECT_EQ(Joined(db,
                     "SELECT PersonID || ':' || \"Temporary\" || ':' || Active_Holidays || Active_Sundays || "
                     "Active_Mondays || Active_Tuesdays || Active_Wednesdays || Active_Thursdays || "
                     "Active_Fridays || Active_Saturdays || Active_Holiday_Inactive_Day "
                     "FROM PeopleData ORDER BY PersonID"),
              c.people);
    EXPECT_EQ(Joined(db,
                     "SELECT PersonID || '/' || CTID || '=' || PercentPCT FROM CallType_People "
                     "ORDER BY PersonID, CTID"),
              c.percents);
    EXPECT_EQ(Joined(db,
                     "SELECT CTID || ':' || ByAssignmentOnly || ':' || Priority || ':' || Subset || ':' || "
                     "TimeLimited || ':' || LTueMonHol FROM CallTypeData ORDER BY CTID"),
              c.callTypes);
    // There is no ORDER BY here, so rows come in table order.
    EXPECT_EQ(Joined(db, "SELECT Occurrence_of_Day FROM AlwaysOrNeverAssign"), c.rules);
    // ifnull turns NULL into the text "NULL" so it can be compared. CallStat rows come before
    // GroupCallStat rows.
    EXPECT_EQ(Joined(db,
                     "SELECT ifnull(DataValid, 'NULL') FROM CallStat UNION ALL "
                     "SELECT ifnull(DataValid, 'NULL') FROM GroupCallStat"),
              c.statsValid);
    // The name must stay the text "007"; leading zeros lost in the upgrade would fail this check.
    EXPECT_EQ(Joined(db, "SELECT Person FROM PeopleData WHERE PersonID = 3"), "007");
}

// Produces test names such as Version210.
INSTANTIATE_TEST_SUITE_P(OldVersions, UpgradeTest, ::testing::ValuesIn(kUpgradeCases),
                         [](const auto& info) { return "Version" + std::to_string(info.param.version); });

// Covers a file this program created and a version 570 fixture; in both cases a second open must
// write nothing.
TEST(Upgrade, ACurrentFileIsOpenedWithoutAnyChange) {
    for (bool fixture : {false, true}) {
        SCOPED_TRACE(fixture ? "a version 570 file with data" : "a file this program created");
        test::TempDir dir;
        DataStore store = StoreOn(dir);
        if (fixture) {
            test::MakeOldVersionFile(dir.path(), 570);
        } else {
            // The empty folder makes the first open create the file. It is closed before its bytes
            // are read.
            ASSERT_TRUE(OpenDatabaseFile(store));  // creates it
            CloseDataStore(store);
        }
        const std::string before = test::FileBytes(DatabasePath(store));
        ASSERT_TRUE(OpenDatabaseFile(store));
        CloseDataStore(store);
        EXPECT_EQ(test::FileBytes(DatabasePath(store)), before);
    }
}

// Version 571 is one above the version that upgrades end at.
TEST(Upgrade, AFileFromANewerVersionIsRefusedAndKept) {
    test::TempDir dir;
    test::MakeOldVersionFile(dir.path(), 571);
    DataStore store = StoreOn(dir);
    const std::string before = test::FileBytes(DatabasePath(store));
    Status s = OpenDatabaseFile(store);
    ASSERT_FALSE(s);
    // rfind with position 0 tests that the text starts with the prefix.
    EXPECT_EQ(s.error().text.rfind("OPEN DATA BASE ERROR - ", 0), 0u) << s.error().text;
    EXPECT_NE(s.error().text.find("newer version"), std::string::npos) << s.error().text;
    EXPECT_FALSE(store.dbMain.isOpen());
    EXPECT_EQ(test::FileBytes(DatabasePath(store)), before);
}

TEST(Upgrade, AFailingStepLeavesTheFileAtItsOldVersionAndIsReported) {
    test::TempDir dir;
    test::MakeOldVersionFile(dir.path(), 400);
    DataStore store = StoreOn(dir);
    {
        // A column that the step below 500 adds is already there, so that step fails.
        auto db = Db::open(DatabasePath(store).string(), "", OpenMode::ReadWrite);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->exec("ALTER TABLE GroupCallStat ADD COLUMN DataValid INTEGER"));
    }
    Status s = OpenDatabaseFile(store);
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().text.rfind("OPEN DATA BASE ERROR - ", 0), 0u) << s.error().text;
    // The message names the version the file was left at.
    EXPECT_NE(s.error().text.find("version 400"), std::string::npos) << s.error().text;

    auto db = Db::open(DatabasePath(store).string(), "", OpenMode::ReadWrite);
    ASSERT_TRUE(db);
    // Besides the version, none of the upgrade's other changes may remain: no Active_ columns, no
    // CallStat.DataValid and no CallTypeDates table.
    EXPECT_EQ(*ReadSchemaVersion(*db), 400);
    EXPECT_EQ(Joined(*db, "SELECT count(*) FROM pragma_table_info('PeopleData') WHERE name LIKE 'Active_%'"), "0");
    EXPECT_EQ(Joined(*db, "SELECT count(*) FROM pragma_table_info('CallStat') WHERE name = 'DataValid'"), "0");
    EXPECT_EQ(Joined(*db, "SELECT count(*) FROM sqlite_master WHERE name = 'CallTypeDates'"), "0");
}

}  // namespace
}  // namespace veltrano
