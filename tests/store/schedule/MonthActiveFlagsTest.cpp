/*
 * Checks SetMonthActiveFlags, which makes the people and call types of an accepted month the
 * active ones while that month is edited, and afterwards puts today's flags back. Mode 1 with a
 * year and month sets PActive and CWActive from the month's counted MonthStat rows. For each flag
 * it changes, it writes a recovery row in GeneralData holding the id and the earlier flag:
 * location 5 is for people and 6 for call types, each led by an item-0 row with the count. Mode 0
 * writes those flags back and deletes the recovery rows. The tests cover repeated marking, a
 * rolled-back restore, months with nothing counted, a restore with no marking, and the repair done
 * by LoadGeneralSettings.
 */
#include <gtest/gtest.h>

#include "store/DataStore.h"
#include "store/schedule/MonthActiveFlags.h"
#include "store/setup/Settings.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

using namespace test;

// Today Ann (1) and Ben (2) are active, Cal (3) is not; call types 1 and 3 are active, 2 is not.
// March 2009 was accepted with Ann and Cal and with call types 1 and 2.
class MonthActiveFlagsTest : public test::StoreTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(InsertPerson(db, {.id = 1, .name = "Ann"}));
        ASSERT_TRUE(InsertPerson(db, {.id = 2, .name = "Ben"}));
        ASSERT_TRUE(InsertPerson(db, {.id = 3, .name = "Cal", .active = 0}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 1}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 2, .active = 0}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 3}));
        ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat", .key = 1, .personId = 1, .year = 2009, .month = 3}));
        ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat", .key = 2, .personId = 3, .year = 2009, .month = 3}));
        // superseded: not a participant
        ASSERT_TRUE(InsertStatRow(
            db, {.table = "MonthStat", .key = 3, .personId = 2, .year = 2009, .month = 3, .dataValid = 0}));
        // February is Old Era
        ASSERT_TRUE(InsertStatRow(
            db, {.table = "MonthStat", .key = 3, .personId = 2, .year = 2009, .month = 2, .dataValid = 2}));
    }
    // Returns the flags as digits in id order, people then call types, each group followed by "/".
    std::string flags() {
        std::string out;
        for (const char* sql :
             {"SELECT group_concat(PActive, '') FROM (SELECT PActive FROM PeopleData ORDER BY PersonID)",
              "SELECT group_concat(CWActive, '') FROM (SELECT CWActive FROM CallTypeData ORDER BY CTID)"}) {
            auto st = db.prepare(sql);
            EXPECT_TRUE(st.step());
            out += st.text(0) + "/";
        }
        return out;
    }
    // Returns one line per recovery row of a location, with ItemID, NumericData, StringData and
    // Comment joined by colons.
    std::string recoveryRows(int location) {
        auto st = db.prepare(
            "SELECT ItemID, NumericData, StringData, Comment FROM GeneralData WHERE LocationID = ?1"
            " ORDER BY ItemID");
        st.bind(1, location);
        std::string out;
        for (auto r = st.step(); r && *r == Step::Row; r = st.step())
            out += st.text(0) + ":" + st.text(1) + ":" + st.text(2) + ":" + st.text(3) + "\n";
        return out;
    }
    // Year and month default to 0, which is what the restore (mode 0) uses.
    Status setFlags(int mode, int year = 0, int month = 0) {
        return SetMonthActiveFlags(db, ds.monthActiveFlags, mode, year, month);
    }
};

TEST_F(MonthActiveFlagsTest, AnEditSeesTheMonthsParticipantsAndGetsTodaysFlagsBack) {
    const std::string today = flags();
    EXPECT_EQ(today, "110/101/");
    // Only ids whose flag changes get a row: Ben (2) and Cal (3) among people, and call types 2
    // and 3. Each row keeps the earlier flag in StringData, and item 0 holds the count of 2.
    ASSERT_TRUE(setFlags(1, 2009, 3));
    EXPECT_EQ(flags(), "101/110/");
    EXPECT_EQ(recoveryRows(5),
              "0:2.0::Number of people with incorrect active staus due to unfinised edit\n"
              "1:2.0:1:Unfinished edit: PersonID in NumericData. Correct PActive in SringData\n"
              "2:3.0:0:Unfinished edit: PersonID in NumericData. Correct PActive in SringData\n");
    EXPECT_EQ(recoveryRows(6),
              "0:2.0::Number of call types with incorrect active staus due to unfinised edit\n"
              "1:2.0:0:Unfinished edit: Call/Work ID in NumericData. Correct CWActive in StringData.\n"
              "2:3.0:1:Unfinished edit: Call/Work ID in NumericData. Correct CWActive in StringData.\n");

    ASSERT_TRUE(setFlags(0));
    EXPECT_EQ(flags(), today);
    EXPECT_EQ(recoveryRows(5) + recoveryRows(6), "");
}

// The second marking finds the recovery rows already there and keeps them, still three. The
// restore therefore goes back to today's flags rather than to the marked ones.
TEST_F(MonthActiveFlagsTest, ASecondMarkingBeforeTheRestoreKeepsTheSetUpFlags) {
    const std::string today = flags();
    ASSERT_TRUE(setFlags(1, 2009, 3));
    ASSERT_TRUE(setFlags(1, 2009, 3));
    EXPECT_EQ(flags(), "101/110/");
    EXPECT_EQ(Count(db, "SELECT count(*) FROM GeneralData WHERE LocationID = 5"), 3);
    ASSERT_TRUE(setFlags(0));
    EXPECT_EQ(flags(), today);
}

// An accept holds mode 1 ... mode 0 in one transaction. When that transaction rolls back, the
// flags and the recovery rows of mode 1 are back in the file; the next restore must still find
// them, and so must a marking that puts the earlier changes back first.
TEST_F(MonthActiveFlagsTest, ARolledBackRestoreIsRestoredAgainFromTheRecoveryRows) {
    // The restore works inside the transaction, and after the rollback the marked flags and rows
    // are back. When next is 1, a new marking on top of that state still leaves three rows. Either
    // way, the final restore clears locations 5 and 6.
    const std::string today = flags();
    for (int next : {0, 1}) {
        SCOPED_TRACE(next);
        ASSERT_TRUE(setFlags(1, 2009, 3));
        {
            Transaction accept(db);
            ASSERT_TRUE(accept.started());
            ASSERT_TRUE(setFlags(0));
            EXPECT_EQ(flags(), today);
            accept.rollback();
        }
        EXPECT_EQ(flags(), "101/110/");
        if (next == 1) {
            ASSERT_TRUE(setFlags(1, 2009, 3));
            EXPECT_EQ(flags(), "101/110/");
            EXPECT_EQ(Count(db, "SELECT count(*) FROM GeneralData WHERE LocationID = 5"), 3);
        }
        ASSERT_TRUE(setFlags(0));
        EXPECT_EQ(flags(), today);
        EXPECT_EQ(Count(db, "SELECT count(*) FROM GeneralData WHERE LocationID IN (5, 6)"), 0);
    }
}

TEST_F(MonthActiveFlagsTest, MonthsWithoutCountedStatisticsChangeNothing) {
    const std::string today = flags();
    // February has only Old Era rows and April has none, so neither marking changes a flag or
    // writes a recovery row.
    for (int month : {2, 4}) {  // Old Era, and never accepted
        ASSERT_TRUE(setFlags(1, 2009, month));
        EXPECT_EQ(flags(), today);
        EXPECT_EQ(Count(db, "SELECT count(*) FROM GeneralData WHERE LocationID IN (5, 6)"), 0);
        ASSERT_TRUE(setFlags(0));
    }
}

TEST_F(MonthActiveFlagsTest, RestoreWithoutAMarkingOnlyDropsRecoveryRows) {
    // A lone item-0 row with count 0 names no flag, so the restore only deletes it and Ann's
    // hand-cleared flag stays at 0.
    ASSERT_TRUE(ExecSql(db, "INSERT INTO GeneralData (LocationID, ItemID, NumericData) VALUES (5, 0, 0)"));
    ASSERT_TRUE(ExecSql(db, "UPDATE PeopleData SET PActive = 0 WHERE PersonID = 1"));
    ASSERT_TRUE(setFlags(0));
    EXPECT_EQ(flags(), "010/101/");
    EXPECT_EQ(Count(db, "SELECT count(*) FROM GeneralData WHERE LocationID = 5"), 0);
}

TEST_F(MonthActiveFlagsTest, TheSettingsLoaderRepairsAnUnfinishedEdit) {
    const std::string today = flags();
    ASSERT_TRUE(setFlags(1, 2009, 3));
    // Loading the general settings runs the restore: the flags are today's again and no recovery
    // row is left.
    ASSERT_TRUE(LoadGeneralSettings(ds));
    EXPECT_EQ(flags(), today);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM GeneralData WHERE LocationID IN (5, 6)"), 0);
}

}  // namespace
}  // namespace veltrano
