/*
 * Checks BuildCallTypeGroups, which builds nCallTypeGroups from the stored call types. Cell (0,0)
 * holds the column count. Each column g holds a group number in row 0, its member count in row -1
 * and its member CTIDs from row 1. The build also sets the group count in the general settings and
 * stores it. Columns reads the table back, and StoredGroupCount reloads the stored setting after
 * clearing it to -1, so a stale in-memory value cannot pass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "store/DataStore.h"
#include "store/setup/CallTypeGroups.h"
#include "store/setup/Settings.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

using namespace test;

// Column g as {group number, members...}.
std::vector<std::vector<int>> Columns(const DataStore& ds) {
    std::vector<std::vector<int>> out;
    const Array2<int>& t = ds.nCallTypeGroups;
    // Only columns 1 to t(0, 0) hold groups, and only rows 1 to t(-1, g) hold members.
    for (int g = 1; g <= t(0, 0); ++g) {
        std::vector<int> column{t(0, g)};
        for (int k = 1; k <= t(-1, g); ++k) column.push_back(t(k, g));
        out.push_back(column);
    }
    return out;
}

int StoredGroupCount(DataStore& ds) {
    ds.generalSettings.nGroupCount = -1;
    EXPECT_TRUE(LoadGeneralSettings(ds));
    return ds.generalSettings.nGroupCount;
}

TEST(BuildCallTypeGroups, ColumnsInOrderOfFirstOccurrence) {
    StoreFixture f;
    DataStore& ds = f.store();
    // CTIDs 1 to 5 carry groups 4, 4, 0, 2, 4. This gives column 4 {1, 2, 5}, column 0 {3} and
    // column 2 {4}, ordered by first occurrence rather than by number.
    const int groups[] = {4, 4, 0, 2, 4};
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(InsertCallType(f.db(), {.ctid = i + 1, .name = "T", .group = groups[i]}));
    ds.generalSettings.nEqualizeByGroups = 0;  // the highest group is kept whatever the option
    ASSERT_TRUE(BuildCallTypeGroups(ds));
    EXPECT_EQ(ds.nCallTypeCount, 5);
    EXPECT_EQ(ds.nCallTypeGroups(0, 0), 3);
    // The table spans columns 0 to 3 and rows -1 to 5, one row per call type. Shorter columns are
    // padded with 0.
    EXPECT_EQ(ds.nCallTypeGroups.hi(1), 3);
    EXPECT_EQ(ds.nCallTypeGroups.lo(0), -1);
    EXPECT_EQ(ds.nCallTypeGroups.hi(0), 5);
    EXPECT_EQ(Columns(ds), (std::vector<std::vector<int>>{{4, 1, 2, 5}, {0, 3}, {2, 4}}));
    EXPECT_EQ(ds.nCallTypeGroups(2, 2), 0) << "rows after the members hold 0";
    // The highest group number, 4, becomes the group count, both in memory and in storage.
    EXPECT_EQ(ds.generalSettings.nGroupCount, 4);
    EXPECT_EQ(StoredGroupCount(ds), 4);
}

TEST(BuildCallTypeGroups, OneGroupZeroAndNoCallTypes) {
    StoreFixture f;
    DataStore& ds = f.store();
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 1, .name = "Only"}));
    ASSERT_TRUE(BuildCallTypeGroups(ds));
    // A single call type without a group gives one column, group 0, and a group count of 0.
    EXPECT_EQ(Columns(ds), (std::vector<std::vector<int>>{{0, 1}}));
    EXPECT_EQ(ds.generalSettings.nGroupCount, 0);

    ASSERT_TRUE(f.db().exec("DELETE FROM CallTypeData"));
    // The count is preset to 6 to show that the rebuild over an empty table resets it to 0, in
    // memory and in storage.
    ds.generalSettings.nGroupCount = 6;
    ASSERT_TRUE(BuildCallTypeGroups(ds));
    EXPECT_EQ(ds.nCallTypeCount, 0);
    EXPECT_EQ(ds.nCallTypeGroups(0, 0), 0) << "an empty table, not the earlier one";
    EXPECT_EQ(ds.nCallTypeGroups.hi(1), 0);
    EXPECT_EQ(ds.generalSettings.nGroupCount, 0);
    ds.generalSettings.nGroupCount = 6;
    EXPECT_EQ(StoredGroupCount(ds), 0);
}

}  // namespace
}  // namespace veltrano
