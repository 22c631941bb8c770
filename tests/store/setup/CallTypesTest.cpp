/*
 * Checks the call-type store. kCallTypeFields maps field numbers to CallTypeData columns, and
 * CallTypeRow's setField and field read and write by number. LoadCallTypeTable fills sCallTypeGrid
 * at 1 to n plus a spare slot. StoreCallType places a row in the grid, and SaveCallTypeTable
 * writes the grid back by position, adding a row only at the first position past the stored rows.
 * The list loaders build arrays indexed by CTID, and AddCallType inserts a type together with
 * per-person settings, storing nothing on failure.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "store/DataStore.h"
#include "store/setup/CallTypes.h"
#include "store/setup/Settings.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

using namespace test;

TEST(CallTypeRow, FieldNumbersNameTheirColumns) {
    std::set<int> numbers;
    for (const auto& f : kCallTypeFields) numbers.insert(f.number);
    // 35 distinct numbers between 0 and 35 mean exactly one number is missing in that range, and
    // the next check shows it is 1.
    EXPECT_EQ(numbers.size(), 35u);
    EXPECT_EQ(*numbers.begin(), 0);
    EXPECT_EQ(*numbers.rbegin(), 35);
    EXPECT_EQ(numbers.count(1), 0u);  // the name is text

    const std::pair<int, const char*> fixed[] = {
        {0, "CTID"},        {2, "CWActive"},
        {3, "CWCall"},      {5, "AcHol"},
        {12, "AcSat"},      {13, "LSun"},
        {19, "LSat"},       {20, "LSunHol"},
        {21, "LMonHol"},    {25, "LThuAndFriHol"},
        {27, "LSatHol"},    {28, "EqualCode"},
        {29, "Group"},      {31, "ByAssignmentOnly"},
        {32, "LTueMonHol"}, {33, "Priority"},
        {34, "Subset"},     {35, "TimeLimited"},
    };
    for (const auto& [number, column] : fixed) {
        bool found = false;
        for (const auto& f : kCallTypeFields)
            if (f.number == number) {
                EXPECT_STREQ(f.column, column) << "field " << number;
                found = true;
            }
        EXPECT_TRUE(found) << "field " << number;
    }
    CallTypeRow row;
    row.setField(20, 7);
    row.setField(32, 9);
    // setField ignores number 1, field returns 0 for it, and field also returns 0 for 36, which is
    // out of range.
    row.setField(1, 5);  // not a number field: ignored
    EXPECT_EQ(row.LSunHol, 7);
    EXPECT_EQ(row.LTueMonHol, 9);
    EXPECT_EQ(row.field(20), 7);
    EXPECT_EQ(row.field(1), 0);
    EXPECT_EQ(row.field(36), 0);
}

// Every field goes to the column of its number and comes back to the same field.
TEST(SaveCallTypeTable, EachFieldRoundTripsThroughItsColumn) {
    StoreFixture f;
    DataStore& ds = f.store();
    ASSERT_TRUE(LoadCallTypeTable(ds));
    CallTypeRow row;
    // Each field gets 100 plus its number, so a value read from the wrong column shows up. The
    // CTID is then reset to 1, which is why column 0 is skipped below.
    for (const auto& fld : kCallTypeFields) row.setField(fld.number, 100 + fld.number);
    row.CTID = 1;
    // The quote, semicolon and surrounding spaces must come back unchanged; the grid comparison
    // further down checks this.
    row.CTName = "  Night O'Brien; DROP TABLE x ";
    ASSERT_TRUE(StoreCallType(ds, 1, row));
    ds.nCallTypeCount = 1;
    ASSERT_TRUE(SaveCallTypeTable(ds));

    for (const auto& fld : kCallTypeFields) {
        if (fld.number == 0) continue;
        auto st = f.db().prepare(std::string("SELECT \"") + fld.column + "\" FROM CallTypeData");
        ASSERT_EQ(*st.step(), Step::Row);
        EXPECT_EQ(st.int32(0), 100 + fld.number) << fld.column;
    }
    // CWShift and LHol are not in the field list, so the save leaves them NULL.
    EXPECT_EQ(Count(f.db(), "SELECT count(*) FROM CallTypeData WHERE CWShift IS NULL AND LHol IS NULL"), 1);

    ASSERT_TRUE(LoadCallTypeTable(ds));
    ASSERT_EQ(ds.nCallTypeCount, 1);
    EXPECT_EQ(ds.sCallTypeGrid[1], row);
    // The grid spans 0 to n + 1, and the slot past the last type stays a default row.
    EXPECT_EQ(ds.sCallTypeGrid.lo(), 0);
    EXPECT_EQ(ds.sCallTypeGrid.hi(), 2);
    EXPECT_EQ(ds.sCallTypeGrid[2], CallTypeRow{});
}

TEST(SaveCallTypeTable, EditsByPositionAddsTheNewColumnAndLeavesLaterRows) {
    StoreFixture f;
    DataStore& ds = f.store();
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 1, .name = "Night"}));
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 2, .name = "Day", .night = 0}));
    ASSERT_TRUE(LoadCallTypeTable(ds));
    // the table grew after the grid was loaded
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 3, .name = "Added elsewhere"}));

    ds.sCallTypeGrid[2].CTName = "Day work";
    CallTypeRow added;
    added.CTID = NextCallTypeId(ds);
    added.CTName = "Second night";
    ASSERT_TRUE(StoreCallType(ds, 3, added));
    ds.nCallTypeCount = 3;
    ASSERT_TRUE(SaveCallTypeTable(ds));

    // Row 3 in CTID order (the one added elsewhere) received column 3; nothing was added.
    EXPECT_EQ(Count(f.db(), "SELECT count(*) FROM CallTypeData"), 3);
    ASSERT_TRUE(LoadCallTypeList(ds));
    EXPECT_EQ(ds.sCallTypeNames[2], "Day work");
    EXPECT_EQ(ds.sCallTypeNames[3], "Second night");

    // With n stored rows and column n + 1 counted, exactly one row is added.
    ASSERT_TRUE(LoadCallTypeTable(ds));
    // Widening the grid makes room for position 4. NextCallTypeId gives 4 because three rows are
    // stored.
    ds.sCallTypeGrid.redimPreserve({Bounds{0, 5}});
    CallTypeRow fourth;
    fourth.CTID = NextCallTypeId(ds);
    fourth.CTName = "Fourth";
    EXPECT_EQ(fourth.CTID, 4);
    ASSERT_TRUE(StoreCallType(ds, 4, fourth));
    ds.nCallTypeCount = 4;
    ASSERT_TRUE(SaveCallTypeTable(ds));
    EXPECT_EQ(Count(f.db(), "SELECT count(*) FROM CallTypeData"), 4);
    // The added row leaves columns outside the field list NULL, like the ones written by the
    // earlier save.
    EXPECT_EQ(Count(f.db(), "SELECT count(*) FROM CallTypeData WHERE CTID = 4 AND CWShift IS NULL"), 1);
}

TEST(SaveCallTypeTable, KeepsTheHighestGroupOnlyWhileEqualizingByGroups) {
    // Each pass uses a fresh store. With byGroups the highest group, 7, replaces the count.
    // Without it the in-memory 5 stays and nothing is written, so the reload gives back the
    // fixture's stored 0.
    for (int byGroups : {1, 0}) {
        StoreFixture f;
        DataStore& ds = f.store();
        ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 1, .name = "A", .group = 3}));
        ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 2, .name = "B", .group = 7}));
        ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 3, .name = "C", .group = 2}));
        ds.generalSettings.nEqualizeByGroups = byGroups;
        ds.generalSettings.nGroupCount = 5;
        ASSERT_TRUE(LoadCallTypeTable(ds));
        ASSERT_TRUE(SaveCallTypeTable(ds));
        const int expected = byGroups == 1 ? 7 : 5;
        EXPECT_EQ(ds.generalSettings.nGroupCount, expected) << byGroups;
        ds.generalSettings.nGroupCount = -1;
        ASSERT_TRUE(LoadGeneralSettings(ds));
        EXPECT_EQ(ds.generalSettings.nGroupCount, byGroups == 1 ? 7 : 0) << "stored only when changed";
    }
}

TEST(SaveCallTypeTable, EmptyTableWritesNothingAndBringsTheGroupCountToZero) {
    StoreFixture f;
    DataStore& ds = f.store();
    ds.generalSettings.nEqualizeByGroups = 1;
    ds.generalSettings.nGroupCount = 3;
    ASSERT_TRUE(LoadCallTypeTable(ds));
    EXPECT_EQ(ds.nCallTypeCount, 0);
    // An empty table still gives a grid running to index 1, the spare slot.
    EXPECT_EQ(ds.sCallTypeGrid.hi(), 1);
    ASSERT_TRUE(SaveCallTypeTable(ds));
    EXPECT_EQ(Count(f.db(), "SELECT count(*) FROM CallTypeData"), 0);
    EXPECT_EQ(ds.generalSettings.nGroupCount, 0);
}

TEST(CallTypeLists, ActiveListsLinkListAndFlagsByIdentifier) {
    StoreFixture f;
    DataStore& ds = f.store();
    // The rows are inserted out of CTID order, while every list below is indexed by CTID.
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 2, .name = "Day", .night = 0}));
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 1, .name = "Night"}));
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 3, .name = "Old", .active = 0}));
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 4, .name = "Backup", .subset = 1}));
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 5, .name = "Weekend", .night = 0}));

    ASSERT_TRUE(LoadCallTypeList(ds));
    ASSERT_EQ(ds.nCallTypeCount, 5);
    EXPECT_EQ(ds.nCallTypeIDs[1], 1);
    EXPECT_EQ(ds.sCallTypeNames[2], "Day");

    ASSERT_TRUE(LoadActiveCallTypes(ds));
    ASSERT_EQ(ds.nActiveCallTypeCount, 4);
    // The active grid runs two positions past the active count, as the empty-table case below also
    // shows (hi 2).
    EXPECT_EQ(ds.sActiveCallTypeGrid.hi(), 6);
    EXPECT_EQ(ds.sActiveCallTypeGrid[3].CTID, 4);
    ASSERT_TRUE(LoadActiveCallTypeList(ds));
    EXPECT_EQ(ds.nActiveCallTypeIDs[3], 4);
    EXPECT_EQ(ds.nActiveCallTypeIDs.hi(), 4);

    ASSERT_TRUE(LoadActiveSetCallTypes(ds));
    // (0,0) holds the entry count as text. From column 1, row 0 holds the identifier and row 1 the
    // name: here types 1, 2 and 5, without the inactive type 3 or the subset type 4.
    EXPECT_EQ(ds.sLinkCallTypes(0, 0), "3");
    EXPECT_EQ(ds.sLinkCallTypes(0, 1), "1");
    EXPECT_EQ(ds.sLinkCallTypes(1, 2), "Day");
    EXPECT_EQ(ds.sLinkCallTypes(0, 3), "5");

    ASSERT_TRUE(LoadCallTypeCallFlags(ds));
    ASSERT_TRUE(LoadCallTypeSubsetFlags(ds));
    ASSERT_TRUE(LoadCallTypeActiveFlags(ds));
    // The flag arrays run to count + 1. Each entry is indexed by CTID, and the unused indices 0
    // and 6 stay 0.
    EXPECT_EQ(ds.nNightFlags.hi(), 6);
    const int night[] = {0, 1, 0, 1, 1, 0, 0};
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(ds.nNightFlags[i], night[i]) << i;
    EXPECT_EQ(ds.bSubsetFlags[4], 1);
    EXPECT_EQ(ds.bSubsetFlags[1], 0);
    EXPECT_EQ(ds.bActiveFlags[3], 0);
    EXPECT_EQ(ds.bActiveFlags[5], 1);
}

TEST(CallTypeLists, EmptyTableLeavesOnlyTheSparePositions) {
    StoreFixture f;
    DataStore& ds = f.store();
    ASSERT_TRUE(LoadCallTypeList(ds));
    ASSERT_TRUE(LoadActiveCallTypes(ds));
    ASSERT_TRUE(LoadActiveSetCallTypes(ds));
    ASSERT_TRUE(LoadCallTypeCallFlags(ds));
    EXPECT_EQ(ds.nCallTypeIDs.hi(), 0);
    EXPECT_EQ(ds.sActiveCallTypeGrid.hi(), 2);
    EXPECT_EQ(ds.sLinkCallTypes(0, 0), "0");
    EXPECT_EQ(ds.nNightFlags.hi(), 1);
    EXPECT_EQ(ds.nNightFlags[1], 0);
}

// Identifiers with a gap or beyond the count have no position; they are skipped, never written
// past the arrays.
TEST(CallTypeLists, IdentifiersOutsideOneToNAreSkipped) {
    StoreFixture f;
    DataStore& ds = f.store();
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 1, .name = "A", .equalCode = 1}));
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 2, .name = "B", .night = 0, .equalCode = 2}));
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 9, .name = "Stray", .equalCode = 1}));
    // The count is 3 but CTID 9 has no position. Its flag is not written, and index 3 stays 0
    // because no type 3 exists.
    ASSERT_TRUE(LoadCallTypeCallFlags(ds));
    EXPECT_EQ(ds.nCallTypeCount, 3);
    EXPECT_EQ(ds.nNightFlags[1], 1);
    EXPECT_EQ(ds.nNightFlags[3], 0);

    // LoadEqualCodes goes by the count of the last load.
    ds.nCallTypeCount = 1;
    ASSERT_TRUE(LoadEqualCodes(ds));
    EXPECT_EQ(ds.nEqualCodes.hi(), 1);
    EXPECT_EQ(ds.nEqualCodes[1], 1);
    // Position 4 exists in the resized array, but no type 4 is stored, so its code stays 0.
    ds.nCallTypeCount = 4;
    ASSERT_TRUE(LoadEqualCodes(ds));
    EXPECT_EQ(ds.nEqualCodes[2], 2);
    EXPECT_EQ(ds.nEqualCodes[4], 0);
}

// Every person, including the inactive Bob, gets a setting row for the new type. MaxDaysPCT is 31,
// ActivePCT is 1, and PercentPCT comes from each person's fte.
TEST(AddCallType, TakesTheNextIdentifierAndGivesEveryPersonASetting) {
    StoreFixture f;
    DataStore& ds = f.store();
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 1, .name = "Night"}));
    ASSERT_TRUE(InsertPerson(f.db(), {.id = 1, .name = "Ann", .fte = 80}));
    ASSERT_TRUE(InsertPerson(f.db(), {.id = 2, .name = "Bob", .active = 0, .fte = 50}));
    ASSERT_TRUE(LoadCallTypeTable(ds));
    CallTypeRow row;
    row.CTName = "Day";
    row.CWActive = 1;
    auto id = AddCallType(ds, row);
    ASSERT_TRUE(id) << id.error().text;
    EXPECT_EQ(*id, 2);
    EXPECT_EQ(ds.nCallTypeCount, 2);
    EXPECT_EQ(ds.sCallTypeGrid[2].CTName, "Day");
    EXPECT_EQ(ds.sCallTypeGrid[3].CTID, 3);  // the spare column holds the next free identifier
    EXPECT_EQ(Count(f.db(),
                    "SELECT count(*) FROM CallType_People WHERE CTID = 2 AND ActivePCT = 1 "
                    "AND MaxDaysPCT = 31 AND PercentPCT IN (80, 50)"),
              2);
}

TEST(AddCallType, AFailureStoresNothing) {
    StoreFixture f;
    DataStore& ds = f.store();
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 1, .name = "Night"}));
    ASSERT_TRUE(InsertPerson(f.db(), {.id = 1, .name = "Ann"}));
    ASSERT_TRUE(LoadCallTypeTable(ds));
    // With the settings table gone, the call-type insert must be undone. The stored row count, the
    // in-memory count and the open-transaction state all show nothing was kept.
    ASSERT_TRUE(f.db().exec("DROP TABLE CallType_People"));  // the setting rows cannot be written
    CallTypeRow row;
    row.CTName = "Day";
    EXPECT_FALSE(AddCallType(ds, row));
    EXPECT_EQ(Count(f.db(), "SELECT count(*) FROM CallTypeData"), 1);
    EXPECT_EQ(ds.nCallTypeCount, 1);
    EXPECT_FALSE(f.db().inTransaction());
}

}  // namespace
}  // namespace veltrano
