/*
 * Checks the subset call-type functions against a StoreTest database (db) and its in-memory store
 * (ds): telling subset types apart, reading and writing the Option of Subsets rows keyed by
 * SubsetCallID and SetCallID, listing active subset types by name, and deleting rows whose subset
 * type is gone. The structure tests build nSubsetTable and nSetSubsets from the Subsets rows, the
 * CallTypeData flags and the active call-type list loaded earlier by LoadActiveCallTypeList. That
 * list supplies the call-type indexes, so a list loaded before types changed state leaves those
 * types without an index instead of writing past the tables.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "store/setup/CallTypes.h"
#include "store/setup/Subsets.h"
#include "support/Grids.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

using namespace test;
using ::testing::ElementsAre;

using SubsetsTest = test::StoreTest;

TEST_F(SubsetsTest, OptionsAreAnsweredAndWrittenPerRow) {
    ASSERT_TRUE(InsertCallType(db, {.ctid = 1, .name = "Night"}));
    ASSERT_TRUE(InsertCallType(db, {.ctid = 2, .name = "Backup", .subset = 1}));
    EXPECT_FALSE(*IsSubsetCallType(ds, 1));
    EXPECT_TRUE(*IsSubsetCallType(ds, 2));
    // Type 9 has no CallTypeData row and reads as not subset.
    EXPECT_FALSE(*IsSubsetCallType(ds, 9));

    // Before any Subsets row exists, both the own option and the option for set type 1 read 0.
    EXPECT_EQ(*GetSubsetOption(ds, 2), 0);
    EXPECT_EQ(*GetSubsetOption(ds, 2, 1), 0);

    // The subsets screen ticks type 1, then stores the type's option.
    ASSERT_TRUE(SaveSubsetOption(ds, 2, 1, 1));
    ASSERT_TRUE(SaveSubsetDefaultOption(ds, 2, 3));
    // After the default option 3, the read for set type 1 gives 3 as well, and type 2 has two
    // rows: SetCallID 1 and SetCallID 0.
    EXPECT_EQ(*GetSubsetOption(ds, 2), 3);
    EXPECT_EQ(*GetSubsetOption(ds, 2, 1), 3);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM Subsets"), 2);

    // Saving again changes the rows in place; unticking deletes the set row only.
    ASSERT_TRUE(SaveSubsetOption(ds, 2, 1, 3));
    EXPECT_EQ(Count(db, "SELECT count(*) FROM Subsets"), 2);
    ASSERT_TRUE(SaveSubsetOption(ds, 2, 1, 0));
    EXPECT_EQ(*GetSubsetOption(ds, 2, 1), 0);
    EXPECT_EQ(*GetSubsetOption(ds, 2), 3);
    // After two saves of option 0 only the own row is left, its option 3 untouched.
    ASSERT_TRUE(SaveSubsetOption(ds, 2, 1, 0));
    EXPECT_EQ(Count(db, "SELECT count(*) FROM Subsets"), 1);
}

TEST_F(SubsetsTest, OptionWithoutSetTypePrefersTheOwnRow) {
    // Own row (SetCallID 0) holds 4 and the set row for type 1 holds 5.
    ASSERT_TRUE(ExecSql(db, "INSERT INTO Subsets VALUES (2, 1, 5), (2, 0, 4)"));
    EXPECT_EQ(*GetSubsetOption(ds, 2), 4);
}

TEST_F(SubsetsTest, SubsetListHoldsActiveSubsetTypesByName) {
    ASSERT_TRUE(LoadSubsetCallTypes(ds));
    // With no subset types there are no name columns; column 0 holds the count as text, "0", above
    // an empty name.
    EXPECT_EQ(ds.sSubsetCallTypes.hi(1), 0);
    EXPECT_EQ(ds.sSubsetCallTypes(0, 0), "0");
    EXPECT_EQ(ds.sSubsetCallTypes(1, 0), "");

    ASSERT_TRUE(InsertCallType(db, {.ctid = 1, .name = "Night"}));
    ASSERT_TRUE(InsertCallType(db, {.ctid = 2, .name = "office", .night = 0, .subset = 1}));
    ASSERT_TRUE(InsertCallType(db, {.ctid = 3, .name = "Backup", .subset = 1}));
    ASSERT_TRUE(InsertCallType(db, {.ctid = 4, .name = "Asleep", .active = 0, .subset = 1}));  // inactive
    // same name but for case: CTID decides
    ASSERT_TRUE(InsertCallType(db, {.ctid = 5, .name = "backup", .night = 0, .subset = 1}));
    ASSERT_TRUE(LoadSubsetCallTypes(ds));
    ASSERT_EQ(ds.sSubsetCallTypes.hi(1), 3);
    // Row 0 is the count and then the CTIDs; names sort regardless of case, Backup (3) and backup
    // (5) before office (2), and the inactive Asleep is left out.
    EXPECT_THAT(Row(ds.sSubsetCallTypes, 0), ElementsAre("3", "3", "5", "2"));
    EXPECT_EQ(ds.sSubsetCallTypes(1, 3), "office");
}

TEST_F(SubsetsTest, ExtraSubsetsGoByTheirSubsetType) {
    // Rows for subset types 6 and 7, which have no CallTypeData row, go; both rows of type 5 stay,
    // even (5, 9) whose set type 9 is missing.
    ASSERT_TRUE(ExecSql(db, "INSERT INTO Subsets VALUES (5, 0, 1), (5, 9, 1), (6, 0, 1), (6, 1, 1), (7, 2, 1)"));
    for (int id = 1; id <= 5; ++id) ASSERT_TRUE(InsertCallType(db, {.ctid = id, .name = "Type " + std::to_string(id)}));
    ASSERT_TRUE(DeleteExtraSubsets(ds));
    // The delete leaves the loaded call-type count in ds: five.
    EXPECT_EQ(ds.nCallTypeCount, 5);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM Subsets"), 2);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM Subsets WHERE SubsetCallID = 5"), 2);
}

class SubsetStructureTest : public test::StoreTest {
protected:
    // Active types 1..6 (CTID order = call-type index), and 7 inactive.
    void SetUp() override {
        test::StoreTest::SetUp();
        ASSERT_TRUE(InsertCallType(db, {.ctid = 1, .name = "Night"}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 2, .name = "Day", .night = 0}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 3, .name = "SubA", .subset = 1, .priority = 2}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 4, .name = "SubB", .subset = 1, .priority = 1}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 5, .name = "SubC", .subset = 1, .priority = 1}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 6, .name = "Other"}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 7, .name = "Gone", .active = 0}));
        ASSERT_TRUE(LoadActiveCallTypeList(ds));
    }
};

TEST_F(SubsetStructureTest, RecordsFollowPriorityThenCtid) {
    ASSERT_TRUE(ExecSql(db,
                        "INSERT INTO Subsets VALUES (3, 0, 1), (3, 1, 1), (3, 2, 1), (3, 7, 1), "  // 7 is inactive
                        "(5, 0, 2), (5, 1, 2), (4, 0, 3), (4, 1, 3), (4, 6, 3), "
                        "(99, 0, 0), (99, 1, 0), (3, 99, 1)"));  // type 99 does not exist
    ASSERT_TRUE(LoadSubsetStructure(ds));
    ASSERT_EQ(ds.nSubsetCount, 3);
    const auto& t = ds.nSubsetTable;
    // Each column is one subset record, rows -3 to 6: row -3 the option, -1 the call-type index, 0
    // the number of set types and 1 onward their indexes; hi(1) counts three records.
    ASSERT_EQ(t.lo(0), -3);
    ASSERT_EQ(t.hi(0), 6);
    ASSERT_EQ(t.hi(1), 3);
    // B and C share priority 1: the smaller CTID first; A (priority 2) last.
    EXPECT_THAT(Column(t, 1, -3, 1), ElementsAre(3, 4, 4, 2, 1));
    EXPECT_THAT(Column(t, 2, -3, 1), ElementsAre(2, 5, 5, 1, 1));
    // A's set rows name 1, 2, 7 and 99; only the active, existing 1 and 2 count, so row 0 is 2.
    EXPECT_THAT(Column(t, 3, -3, 1), ElementsAre(1, 3, 3, 2, 1));
    EXPECT_EQ(t(2, 1), 6);
    EXPECT_EQ(t(2, 3), 2);
    // Past a record's last set type the rows read 0.
    EXPECT_EQ(t(3, 3), 0);

    // Set table: type 1 has all three subset types, by CTID; type 2 only A; 6 only B.
    const auto& s = ds.nSetSubsets;
    ASSERT_EQ(s.hi(0), 3);
    ASSERT_EQ(s.hi(1), 6);
    // Row 0 holds the set type's own index when it has subset types and 0 when it has none, as for
    // type 3; below it the subset types' indexes, zero past the last.
    EXPECT_THAT(Column(s, 1), ElementsAre(1, 3, 4, 5));
    EXPECT_THAT(Column(s, 2, 0, 2), ElementsAre(2, 3, 0));
    EXPECT_THAT(Column(s, 3, 0, 1), ElementsAre(0, 0));
    // Type 6's one subset type is SubB, index 4.
    EXPECT_EQ(s(1, 6), 4);
}

TEST_F(SubsetStructureTest, RowsOfMissingTypesNeverOverrunTheTables) {
    // Subset type 5 has set rows but no own row; 4 names types that are not on the active list
    // (a list loaded before types 4 to 6 became active).
    ASSERT_TRUE(ExecSql(db,
                        "INSERT INTO Subsets VALUES (3, 0, 1), (3, 1, 1), (5, 1, 1), (5, 2, 1), (5, 6, 1), "
                        "(4, 0, 1), (4, 1, 1), (4, 2, 1)"));
    // The list is loaded while 4 to 6 are inactive and they are then reactivated, so the structure
    // sees active types that have no index on the list.
    ASSERT_TRUE(ExecSql(db, "UPDATE CallTypeData SET CWActive = 0 WHERE CTID IN (4, 5, 6)"));
    ASSERT_TRUE(LoadActiveCallTypeList(ds));
    ASSERT_TRUE(ExecSql(db, "UPDATE CallTypeData SET CWActive = 1 WHERE CTID IN (4, 5, 6)"));
    ASSERT_TRUE(LoadSubsetStructure(ds));
    // Type 5 has no own row, so only 4 and 3 get records: SubB first by priority, then SubA.
    ASSERT_EQ(ds.nSubsetCount, 2);
    EXPECT_EQ(ds.nSubsetTable(-1, 1), 0);  // SubB (4) has no call-type index on this list
    EXPECT_EQ(ds.nSubsetTable(0, 1), 2);
    EXPECT_EQ(ds.nSubsetTable(0, 2), 1);
    // Only SubA (index 3) is on the list: one entry under type 1, none from type 5.
    EXPECT_EQ(ds.nSetSubsets(1, 1), 3);
    EXPECT_EQ(ds.nSetSubsets(2, 1), 0);
    EXPECT_EQ(ds.nSetSubsets(1, 2), 0);

    // With the list reloaded, SubB's index 4 now appears under its set type 2.
    ASSERT_TRUE(LoadActiveCallTypeList(ds));
    ASSERT_TRUE(LoadSubsetStructure(ds));
    EXPECT_EQ(ds.nSubsetCount, 2);
    EXPECT_EQ(ds.nSetSubsets(0, 6), 0);  // only subset type 5, which has no record
    EXPECT_EQ(ds.nSetSubsets(1, 2), 4);
    EXPECT_EQ(ds.nSetSubsets(2, 2), 0);
}

TEST_F(SubsetStructureTest, TypesThatLeaveTheSubsetsComeBackWithTheirRows) {
    ASSERT_TRUE(ExecSql(db, "INSERT INTO Subsets VALUES (3, 0, 2), (3, 1, 2)"));
    ASSERT_TRUE(ExecSql(db, "UPDATE CallTypeData SET CWActive = 0 WHERE CTID = 3"));
    ASSERT_TRUE(LoadSubsetStructure(ds));
    // With type 3 inactive it gets no record and type 1 no entry, though its Subsets rows remain.
    EXPECT_EQ(ds.nSubsetCount, 0);
    EXPECT_EQ(ds.nSetSubsets(0, 1), 0);
    ASSERT_TRUE(ExecSql(db, "UPDATE CallTypeData SET CWActive = 1 WHERE CTID = 3"));
    ASSERT_TRUE(ExecSql(db, "UPDATE CallTypeData SET Subset = 1 WHERE CTID = 1"));  // the set type turns subset
    ASSERT_TRUE(LoadSubsetStructure(ds));
    EXPECT_EQ(ds.nSubsetCount, 1);
    // Type 3's record is back but counts no set types, since type 1, now a subset type itself, is
    // not taken as a set.
    EXPECT_EQ(ds.nSubsetTable(0, 1), 0);
    ASSERT_TRUE(ExecSql(db, "UPDATE CallTypeData SET Subset = 0 WHERE CTID = 1"));
    ASSERT_TRUE(LoadSubsetStructure(ds));
    // With type 1 a set type again the record regains option 2 and set index 1, read from the two
    // rows the loads left in place.
    EXPECT_EQ(ds.nSubsetTable(-3, 1), 2);
    EXPECT_EQ(ds.nSubsetTable(1, 1), 1);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM Subsets"), 2);
}

}  // namespace
}  // namespace veltrano
