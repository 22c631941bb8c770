/*
 * Tests the report request helpers. ComputeWeekRange and NormalWeekStartDay are checked as plain
 * functions against tables of cases. RunExportRequest is run against a reports fixture whose group
 * is scheduled from November 2009, three months. Those tests check the month files it reports as
 * written, the failure flag and texts, the range files in the data folder, the work month left in
 * the store afterwards, and when the spreadsheet axis is stored.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ReportsWindowFixture.h"
#include "screens/output/ReportRequests.h"

namespace veltrano {
namespace {

TEST(WeekRange, OffsetAndWeekCountFollowTheMonthAndTheStartWeekday) {
    struct Case {
        const char* what;
        int firstWeekday, days, start;
        int offset, weeks;
    };
    // Every case fits one rule. The offset is minus the days from the start weekday forward to the
    // month's first weekday, and the weeks cover those days plus the month. For the first case: (3
    // - 1) gives -2, and 2 + 30 = 32 days need 5 weeks.
    const Case cases[] = {
        {"September 2009 from Sunday starts 30 August", 3, 30, 1, -2, 5},
        {"a 28-day February starting on the start weekday", 1, 28, 1, 0, 4},
        {"February 2009 (a Sunday) from Monday", 1, 28, 2, -6, 5},
        {"a 31-day month starting on the week's last day", 7, 31, 1, -6, 6},
        {"a 31-day month starting on the week's last day, weeks from Wednesday", 3, 31, 4, -6, 6},
        {"a 30-day month starting on the start weekday", 5, 30, 5, 0, 5},
        {"exactly 35 days", 2, 30, 5, -4, 5},
        {"36 days", 2, 30, 3, -6, 6},
    };
    for (const Case& c : cases) {
        const WeekRange r = ComputeWeekRange(c.firstWeekday, c.days, c.start);
        EXPECT_EQ(r.offset, c.offset) << c.what;
        EXPECT_EQ(r.weeks, c.weeks) << c.what;
    }
}

TEST(WeekRange, AStoredStartOutsideTheWeekReadsAsSunday) {
    // Values outside 1 to 7 read as 1, and values inside are kept as they are.
    for (int stored : {-1, 0, 8, 99}) EXPECT_EQ(NormalWeekStartDay(stored), 1) << stored;
    for (int stored = 1; stored <= 7; ++stored) EXPECT_EQ(NormalWeekStartDay(stored), stored);
}

// The exports through the window's request, on two people and one call type scheduled from
// November 2009 to January 2010.
class ExportRequestTest : public test::ReportsWindowTest {
protected:
    // Three months of schedule starting 1 November 2009.
    void SetUp() override { group({2009, 11, 1}, 3); }
    std::filesystem::path folder() const { return store.folder; }
};

TEST_F(ExportRequestTest, ThreeHtmlMonthsFromNovemberWriteCallTypesFirstAndRestoreTheMonth) {
    std::string axis = "y";
    // Each month writes its call types file before its people file. The range's three months give
    // six entries.
    auto r = RunExportRequest(reports, {.html = true, .listYear = 2009, .listMonth = 11, .monthCount = 3}, axis);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->written,
              (std::vector<std::string>{"2009 11 CallTypes HTML", "2009 11 People HTML", "2009 12 CallTypes HTML",
                                        "2009 12 People HTML", "2010 1 CallTypes HTML", "2010 1 People HTML"}));
    EXPECT_FALSE(r->failed);
    EXPECT_FALSE(r->axisStored);
    // After the run the store is back at November 2009, with that month's 30 days.
    EXPECT_EQ(store.nWorkYear, 2009);
    EXPECT_EQ(store.nWorkMonth, 11);
    EXPECT_EQ(store.monthGeometry.nDaysInMonth, 30);
}

// A range file is written with the range's last month: one that cannot take its name fails there,
// and the people file of that month is still written, as every month writes both files.
TEST_F(ExportRequestTest, ARangeFileThatCannotBeWrittenFailsAndTheNextRequestStartsAfresh) {
    const auto callTypes = folder() / "GROUP NAME_Schedules_CallTypes.html";
    // A folder under the range file's name, so that file cannot be written.
    std::filesystem::create_directory(callTypes);
    std::string axis = "y";
    auto r = RunExportRequest(reports, {.html = true, .listYear = 2009, .listMonth = 11, .monthCount = 3}, axis);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->failed);
    // All six month files are still reported as written, although the request failed.
    EXPECT_EQ(r->written.size(), 6u);
    EXPECT_NE(r->sStatusText.find("Error creating " + (folder() / "GROUP NAME_Schedules_CallTypes.html").string()),
              std::string::npos)
        << r->sStatusText;
    EXPECT_NE(r->sFailureReason.find("GROUP NAME_Schedules_CallTypes.html could not be written"), std::string::npos)
        << r->sFailureReason;
    // The folder is left in place, and the people range file is still written.
    EXPECT_TRUE(std::filesystem::is_directory(callTypes));
    EXPECT_TRUE(std::filesystem::exists(folder() / "GROUP NAME_Schedules_People.html"));
    EXPECT_EQ(store.nWorkMonth, 11);

    // The next request starts afresh.
    std::filesystem::remove(callTypes);
    // After the folder is removed, a two-month request writes four entries and the call types
    // range file.
    r = RunExportRequest(reports, {.html = true, .listYear = 2009, .listMonth = 11, .monthCount = 2}, axis);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->failed);
    EXPECT_EQ(r->written.size(), 4u);
    EXPECT_TRUE(std::filesystem::is_regular_file(callTypes));
}

// A month that fails stops the rest of the range, and no range file is written.
TEST_F(ExportRequestTest, AFailedMonthStopsTheRange) {
    // Without the Call table the range stops after November's two files, and neither range file is
    // written.
    ASSERT_TRUE(test::ExecSql(store.dbMain, "DROP TABLE Call"));
    std::string axis = "y";
    auto r = RunExportRequest(reports, {.html = true, .listYear = 2009, .listMonth = 11, .monthCount = 3}, axis);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->failed);
    EXPECT_EQ(r->written, (std::vector<std::string>{"2009 11 CallTypes HTML", "2009 11 People HTML"}));
    EXPECT_FALSE(std::filesystem::exists(folder() / "GROUP NAME_Schedules_CallTypes.html"));
    EXPECT_FALSE(std::filesystem::exists(folder() / "GROUP NAME_Schedules_People.html"));
    EXPECT_EQ(store.nWorkMonth, 11);
}

TEST_F(ExportRequestTest, TheAxisIsStoredOnlyWhenItChanges) {
    std::string axis = "y";
    // Call types with days on X: the axis changes from "y" to "x", is stored, and one CSV is
    // written for December.
    auto r = RunExportRequest(reports, {.byPeople = false, .daysOnY = false, .listYear = 2009, .listMonth = 12}, axis);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->axisStored);
    EXPECT_EQ(axis, "x");
    EXPECT_EQ(*GetSpreadsheetOrientation(store), "x");
    EXPECT_EQ(r->written, (std::vector<std::string>{"2009 12 CallTypes Spreadsheet"}));
    EXPECT_TRUE(std::filesystem::exists(folder() / "2009_12_CallTypes.csv"));

    // The same axis again, so nothing is stored.
    r = RunExportRequest(reports, {.daysOnY = false, .listYear = 2009, .listMonth = 12}, axis);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->axisStored);

    // A stored axis that is neither is left as it is.
    std::string odd = "z";
    // With an axis that is neither "x" nor "y", the stored value and the caller's string stay as
    // they were.
    r = RunExportRequest(reports, {.daysOnY = true, .listYear = 2009, .listMonth = 12}, odd);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->axisStored);
    EXPECT_EQ(odd, "z");
    EXPECT_EQ(*GetSpreadsheetOrientation(store), "x");
}

}  // namespace
}  // namespace veltrano
