#include <gtest/gtest.h>

#include <string>

#include "support/SubsetTestSupport.h"
#include "store/setup/CallTypes.h"
#include "store/setup/Subsets.h"

namespace veltrano {
namespace {

using SubsetsTest = test::SetupTablesTest;

TEST_F(SubsetsTest, OptionsAreAnsweredAndWrittenPerRow) {
    addCallType({1, "Night"});
    addCallType({2, "Backup", 1, 1, 1});
    EXPECT_FALSE(*IsSubsetCallType(store, 1));
    EXPECT_TRUE(*IsSubsetCallType(store, 2));
    EXPECT_FALSE(*IsSubsetCallType(store, 9));

    EXPECT_EQ(*GetSubsetOption(store, 2), 0);
    EXPECT_EQ(*GetSubsetOption(store, 2, 1), 0);

    // The subsets screen ticks type 1, then stores the type's option.
    ASSERT_TRUE(SaveSubsetOption(store, 2, 1, 1));
    ASSERT_TRUE(SaveSubsetDefaultOption(store, 2, 3));
    EXPECT_EQ(*GetSubsetOption(store, 2), 3);
    EXPECT_EQ(*GetSubsetOption(store, 2, 1), 3);
    EXPECT_EQ(count("SELECT count(*) FROM Subsets"), 2);

    // Saving again changes the rows in place; unticking deletes the set row only.
    ASSERT_TRUE(SaveSubsetOption(store, 2, 1, 3));
    EXPECT_EQ(count("SELECT count(*) FROM Subsets"), 2);
    ASSERT_TRUE(SaveSubsetOption(store, 2, 1, 0));
    EXPECT_EQ(*GetSubsetOption(store, 2, 1), 0);
    EXPECT_EQ(*GetSubsetOption(store, 2), 3);
    ASSERT_TRUE(SaveSubsetOption(store, 2, 1, 0));
    EXPECT_EQ(count("SELECT count(*) FROM Subsets"), 1);
}

TEST_F(SubsetsTest, OptionWithoutSetTypePrefersTheOwnRow) {
    exec("INSERT INTO Subsets VALUES (2, 1, 5), (2, 0, 4)");
    EXPECT_EQ(*GetSubsetOption(store, 2), 4);
}

TEST_F(SubsetsTest, SubsetListHoldsActiveSubsetTypesByName) {
    ASSERT_TRUE(LoadSubsetCallTypes(store));
    EXPECT_EQ(store.sSubsetCallTypes.hi(1), 0);
    EXPECT_EQ(store.sSubsetCallTypes(0, 0), "0");
    EXPECT_EQ(store.sSubsetCallTypes(1, 0), "");

    addCallType({1, "Night"});
    addCallType({2, "office", 1, 0, 1});
    addCallType({3, "Backup", 1, 1, 1});
    addCallType({4, "Asleep", 0, 1, 1});  // inactive
    addCallType({5, "backup", 1, 0, 1});  // same name but for case: CTID decides
    ASSERT_TRUE(LoadSubsetCallTypes(store));
    ASSERT_EQ(store.sSubsetCallTypes.hi(1), 3);
    EXPECT_EQ(store.sSubsetCallTypes(0, 0), "3");
    EXPECT_EQ(store.sSubsetCallTypes(0, 1), "3");
    EXPECT_EQ(store.sSubsetCallTypes(0, 2), "5");
    EXPECT_EQ(store.sSubsetCallTypes(0, 3), "2");
    EXPECT_EQ(store.sSubsetCallTypes(1, 3), "office");
}

TEST_F(SubsetsTest, ExtraSubsetsGoByTheirSubsetType) {
    exec("INSERT INTO Subsets VALUES (5, 0, 1), (5, 9, 1), (6, 0, 1), (6, 1, 1), (7, 2, 1)");
    for (int id = 1; id <= 5; ++id) addCallType({id, "Type " + std::to_string(id)});
    ASSERT_TRUE(DeleteExtraSubsets(store));
    EXPECT_EQ(store.nCallTypeCount, 5);
    EXPECT_EQ(count("SELECT count(*) FROM Subsets"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM Subsets WHERE SubsetCallID = 5"), 2);
}

class SubsetStructureTest : public test::SetupTablesTest {
protected:
    // Active types 1..6 (CTID order = call-type index), and 7 inactive.
    void SetUp() override {
        test::SetupTablesTest::SetUp();
        addCallType({1, "Night"});
        addCallType({2, "Day", 1, 0});
        addCallType({3, "SubA", 1, 1, 1, 2});
        addCallType({4, "SubB", 1, 1, 1, 1});
        addCallType({5, "SubC", 1, 1, 1, 1});
        addCallType({6, "Other", 1, 1});
        addCallType({7, "Gone", 0, 1});
        ASSERT_TRUE(LoadActiveCallTypeList(store));
    }
};

TEST_F(SubsetStructureTest, RecordsFollowPriorityThenCtid) {
    exec(
        "INSERT INTO Subsets VALUES (3, 0, 1), (3, 1, 1), (3, 2, 1), (3, 7, 1), "  // 7 is inactive
        "(5, 0, 2), (5, 1, 2), (4, 0, 3), (4, 1, 3), (4, 6, 3), "
        "(99, 0, 0), (99, 1, 0), (3, 99, 1)");  // type 99 does not exist
    ASSERT_TRUE(LoadSubsetStructure(store));
    ASSERT_EQ(store.nSubsetCount, 3);
    const auto& t = store.nSubsetTable;
    ASSERT_EQ(t.lo(0), -3);
    ASSERT_EQ(t.hi(0), 6);
    ASSERT_EQ(t.hi(1), 3);
    // B and C share priority 1: the smaller CTID first; A (priority 2) last.
    const int expected[3][5] = {{3, 4, 4, 2, 1}, {2, 5, 5, 1, 1}, {1, 3, 3, 2, 1}};
    for (int j = 1; j <= 3; ++j) {
        SCOPED_TRACE(j);
        for (int row = -3; row <= 1; ++row) EXPECT_EQ(t(row, j), expected[j - 1][row + 3]) << row;
    }
    EXPECT_EQ(t(2, 1), 6);
    EXPECT_EQ(t(2, 3), 2);
    EXPECT_EQ(t(3, 3), 0);

    // Set table: type 1 has all three subset types, by CTID; type 2 only A; 6 only B.
    const auto& s = store.nSetSubsets;
    ASSERT_EQ(s.hi(0), 3);
    ASSERT_EQ(s.hi(1), 6);
    EXPECT_EQ(s(0, 1), 1);
    EXPECT_EQ(s(1, 1), 3);
    EXPECT_EQ(s(2, 1), 4);
    EXPECT_EQ(s(3, 1), 5);
    EXPECT_EQ(s(0, 2), 2);
    EXPECT_EQ(s(1, 2), 3);
    EXPECT_EQ(s(2, 2), 0);
    EXPECT_EQ(s(1, 6), 4);
    EXPECT_EQ(s(0, 3), 0);
    EXPECT_EQ(s(1, 3), 0);
}

TEST_F(SubsetStructureTest, RowsOfMissingTypesNeverOverrunTheTables) {
    // Subset type 5 has set rows but no own row; 4 names types that are not on the active list
    // (a list loaded before types 4 to 6 became active).
    exec(
        "INSERT INTO Subsets VALUES (3, 0, 1), (3, 1, 1), (5, 1, 1), (5, 2, 1), (5, 6, 1), "
        "(4, 0, 1), (4, 1, 1), (4, 2, 1)");
    exec("UPDATE CallTypeData SET CWActive = 0 WHERE CTID IN (4, 5, 6)");
    ASSERT_TRUE(LoadActiveCallTypeList(store));
    exec("UPDATE CallTypeData SET CWActive = 1 WHERE CTID IN (4, 5, 6)");
    ASSERT_TRUE(LoadSubsetStructure(store));
    ASSERT_EQ(store.nSubsetCount, 2);
    EXPECT_EQ(store.nSubsetTable(-1, 1), 0);  // SubB (4) has no call-type index on this list
    EXPECT_EQ(store.nSubsetTable(0, 1), 2);
    EXPECT_EQ(store.nSubsetTable(0, 2), 1);
    // Only SubA (index 3) is on the list: one entry under type 1, none from type 5.
    EXPECT_EQ(store.nSetSubsets(1, 1), 3);
    EXPECT_EQ(store.nSetSubsets(2, 1), 0);
    EXPECT_EQ(store.nSetSubsets(1, 2), 0);

    ASSERT_TRUE(LoadActiveCallTypeList(store));
    ASSERT_TRUE(LoadSubsetStructure(store));
    EXPECT_EQ(store.nSubsetCount, 2);
    EXPECT_EQ(store.nSetSubsets(0, 6), 0);  // only subset type 5, which has no record
    EXPECT_EQ(store.nSetSubsets(1, 2), 4);
    EXPECT_EQ(store.nSetSubsets(2, 2), 0);
}

TEST_F(SubsetStructureTest, TypesThatLeaveTheSubsetsComeBackWithTheirRows) {
    exec("INSERT INTO Subsets VALUES (3, 0, 2), (3, 1, 2)");
    exec("UPDATE CallTypeData SET CWActive = 0 WHERE CTID = 3");
    ASSERT_TRUE(LoadSubsetStructure(store));
    EXPECT_EQ(store.nSubsetCount, 0);
    EXPECT_EQ(store.nSetSubsets(0, 1), 0);
    exec("UPDATE CallTypeData SET CWActive = 1 WHERE CTID = 3");
    exec("UPDATE CallTypeData SET Subset = 1 WHERE CTID = 1");  // the set type turns subset
    ASSERT_TRUE(LoadSubsetStructure(store));
    EXPECT_EQ(store.nSubsetCount, 1);
    EXPECT_EQ(store.nSubsetTable(0, 1), 0);
    exec("UPDATE CallTypeData SET Subset = 0 WHERE CTID = 1");
    ASSERT_TRUE(LoadSubsetStructure(store));
    EXPECT_EQ(store.nSubsetTable(-3, 1), 2);
    EXPECT_EQ(store.nSubsetTable(1, 1), 1);
    EXPECT_EQ(count("SELECT count(*) FROM Subsets"), 2);
}

}  // namespace
}  // namespace veltrano
