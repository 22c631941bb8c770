// The generator writes nothing to the database: every load it makes leaves the file as it was,
// byte for byte, even where the writing forms of the same loads would have stored something
// (a call type without a calendar-format row, a highest group that differs from the stored one,
// a subset row of a call type that no longer exists).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "store/DataStore.h"
#include "store/OpenDataStore.h"
#include "store/db/SqlDates.h"
#include "store/requests/EditAssignments.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/Calendar.h"
#include "store/setup/CallTypeGroups.h"
#include "store/setup/CallTypes.h"
#include "store/setup/Eligibility.h"
#include "store/setup/PairRules.h"
#include "store/setup/People.h"
#include "store/setup/RequestLinks.h"
#include "store/setup/SchedulingOptions.h"
#include "store/setup/Subsets.h"
#include "store/setup/TemporaryRanges.h"
#include "store/statistics/StatisticsLoad.h"
#include "support/TempDir.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

using namespace test;

// Ann (1) and a temporary Bob (2); call types 1 night (group 3), 2 day work, 3 a time-limited
// night call and 4 a subset of 1. Only call type 1 has a calendar-format row.
::testing::AssertionResult FillGroup(Db& db) {
    for (const TestPerson& p : {TestPerson{.id = 1, .name = "Ann"}, TestPerson{.id = 2, .name = "Bob", .temporary = "Y"}})
        if (auto r = InsertPerson(db, p); !r) return r;
    for (const TestCallType& c : {TestCallType{.ctid = 1, .name = "Night", .group = 3},
                                  TestCallType{.ctid = 2, .name = "Day", .night = 0},
                                  TestCallType{.ctid = 3, .name = "Summer", .timeLimited = 1},
                                  TestCallType{.ctid = 4, .name = "Backup", .subset = 1}})
        if (auto r = InsertCallType(db, c); !r) return r;
    for (int person = 1; person <= 2; ++person)
        for (int ctid = 1; ctid <= 4; ++ctid)
            if (auto r = InsertPersonCallType(db, {.ctid = ctid, .personId = person, .maxDaysPct = 8}); !r) return r;
    if (auto r = InsertRequest(db, {.date = {2024, 9, 4}, .personId = 1, .text = "1           "}); !r) return r;
    if (auto r = InsertRequest(db, {.date = {2024, 9, 5}, .personId = 2, .text = "    1001    "}); !r) return r;
    if (auto r = InsertCall(db, {.date = {2024, 8, 30}, .ctid = 1, .personId = 2}); !r) return r;
    if (auto r = InsertCall(db, {.date = {2024, 8, 31}, .ctid = 4, .personId = 1}); !r) return r;
    if (auto r = InsertStatRow(db, {.table = "CallStat", .key = 1, .personId = 1, .values = {{"SunT", 2}}}); !r)
        return r;
    for (const char* sql : {
             "INSERT INTO CalendarFormat (CTID, \"Print\", CalendarNumber, LineNumber) VALUES (1, 'Y', 2, 1)",
             "INSERT INTO Subsets (SubsetCallID, SetCallID, \"Option\") VALUES (4, 0, 1)",
             "INSERT INTO Subsets (SubsetCallID, SetCallID, \"Option\") VALUES (4, 1, 1)",
             "INSERT INTO Subsets (SubsetCallID, SetCallID, \"Option\") VALUES (9, 1, 1)",
             "INSERT INTO TemporaryPeopleDates (PersonID, StartDate, EndDate, EntryDate) "
             "VALUES (2, '2024-09-10', '2024-09-20', '2024-08-01 00:00:01')",
             "INSERT INTO CallTypeDates (CTID, StartDate, EndDate, EntryDate) "
             "VALUES (3, '2024-09-01', '2024-09-15', '2024-08-01 00:00:02')",
             "INSERT INTO NotSameNight (PersonID_One, PersonID_Two) VALUES (1, 2)",
             "INSERT INTO AlwaysOrNeverAssign (PersonID, CTID, Holiday0_Day1to7, Always1_Never2_NeverNotEligible3, "
             "Occurrence_of_Day) VALUES (1, 1, 2, 2, 'First')",
         })
        if (auto r = ExecSql(db, sql); !r) return r;
    return ::testing::AssertionSuccess();
}

TEST(GeneratorLoads, LeaveTheDatabaseFileUnchangedByteForByte) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "VDb.mdb";
    {
        DataStore store;
        store.folder = dir.path();
        ASSERT_TRUE(OpenDataStore(store));
        ASSERT_TRUE(FillGroup(store.dbMain));
        store.dbMain.close();
    }
    const std::string before = test::FileBytes(file);
    ASSERT_FALSE(before.empty());

    DataStore ds;
    ds.folder = dir.path();
    auto db = Db::open(file.string(), "", OpenMode::ReadWrite);
    ASSERT_TRUE(db);
    ds.dbMain = std::move(*db);
    ds.generalSettings.nEqualizeByGroups = 1;
    ds.nWorkYear = 2024;
    ds.nWorkMonth = 9;

    // The month, its people and call types, requests and neighbouring assignments.
    ASSERT_TRUE(LoadSchedulingOptions(ds));
    ASSERT_TRUE(LoadHolidays(ds));
    MakeMonthCalendar(ds);
    InitRequestKinds(ds);
    ASSERT_TRUE(LoadActiveCallTypes(ds));
    ASSERT_TRUE(LoadActivePeople(ds));
    ASSERT_TRUE(LoadAllPeople(ds));
    ASSERT_TRUE(LoadCallTypeList(ds));
    for (int mode : {kEntryGrid, kCheckEntryGrid})
        ASSERT_TRUE(LoadRequestGrid(ds, mode, kNotReschedulingOrEditing)) << mode;
    ASSERT_TRUE(LoadRequestGrid(ds, kEntryGrid, ScheduleScreenState{0, 1}));  // an edit checks the stored months
    ASSERT_TRUE(LoadAdjacentAssignments(ds, 0));
    ASSERT_TRUE(LoadAdjacentAssignments(ds, 1));
    ASSERT_TRUE(LoadNotTogetherMatrices(ds));

    // The read-only forms of the loads whose set-up forms write.
    ASSERT_TRUE(BuildCallTypeGroupsReadOnly(ds));
    EXPECT_EQ(ds.generalSettings.nGroupCount, 3);
    Array1<int> order({Bounds{0, ds.nActiveCallTypeCount}});
    ASSERT_TRUE(LoadCalendarOrderReadOnly(ds, order));
    EXPECT_EQ(order[1], 2) << "calendar 1 before the stored row of call type 1 on calendar 2";
    EXPECT_EQ(order[2], 3);
    EXPECT_EQ(order[3], 4);
    EXPECT_EQ(order[4], 1);

    // What the model build reads (links, compatibility, subsets, date ranges).
    ASSERT_TRUE(LoadCompatibleCallTypes(ds));
    ASSERT_TRUE(LoadSpecialLinks(ds, 1));
    ASSERT_TRUE(LoadSubsetStructure(ds));
    EXPECT_EQ(ds.nSubsetCount, 1);
    auto ranges = LoadCallTypeDates(ds, 3);
    ASSERT_TRUE(ranges);
    EXPECT_EQ(*ranges, 1);
    EXPECT_EQ(DateRangeCount(ds.dtCallTypeDates), 1);
    ranges = LoadTemporaryPersonDates(ds, 2);
    ASSERT_TRUE(ranges);
    EXPECT_EQ(DateRangeCount(ds.dtPersonDates), 1);

    // The questions the generator asks along the way, and the statistics it balances.
    ASSERT_TRUE(HasMaxDaysBelow31(ds));
    ASSERT_TRUE(GetAlwaysNeverRule(ds, 1, 1, 2));
    ASSERT_TRUE(GetNotTogetherKind(ds, 1, 2));
    ASSERT_TRUE(GetSubsetOption(ds, 4, 1));
    ASSERT_TRUE(GetEligibility(ds, 2, 1, 2, 0, Ymd{2024, 9, 12}));
    ASSERT_TRUE(MonthHasSchedule(ds.dbMain, 2024, 8));
    ASSERT_TRUE(LoadActiveCumulativeStats(ds));
    ASSERT_TRUE(LoadAllCumulativeStats(ds));

    ds.dbMain.close();
    EXPECT_TRUE(test::FileBytes(file) == before) << "a generator load wrote to the database";

    // The writing forms do change the file with this group; the test above would see them.
    auto again = Db::open(file.string(), "", OpenMode::ReadWrite);
    ASSERT_TRUE(again);
    ds.dbMain = std::move(*again);
    ASSERT_TRUE(LoadCalendarOrder(ds, order));
    ASSERT_TRUE(BuildCallTypeGroups(ds));
    ds.dbMain.close();
    EXPECT_FALSE(test::FileBytes(file) == before);
}

}  // namespace
}  // namespace veltrano
