/*
 * Covers loading and saving people with their per-call-type settings. LoadPeopleTable fills a
 * sorted grid with one settings block per active call type, and SavePerson writes a grid row or a
 * standalone row back. The file also covers the all-people call-type updates and the people lists
 * with their active index. Rows go in through the helpers, a loader fills the DataStore grids, and
 * the tests read the grids or count rows back. Several checks rest on names sorting
 * case-insensitively with PersonID breaking ties, and on loaders refilling the active lists so
 * grid and list indices name the same person.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/DataStore.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/CallTypes.h"
#include "store/setup/Eligibility.h"
#include "store/setup/People.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

using namespace test;

// Collects PersonID from grid slots 1 to n; slot 0 is not part of the people range.
std::vector<int> IdsOf(const Array1<PersonRow>& grid, int n) {
    std::vector<int> ids;
    for (int i = 1; i <= n; ++i) ids.push_back(grid[i].PersonID);
    return ids;
}

// Names that differ only in case sort together, ties by PersonID: the order every person index
// of the program rests on.
::testing::AssertionResult InsertGroupOfFour(Db& db) {
    // Sorted this way the four come out as 2 Ann, 3 ann, 1 Bob, 4 carl; person 2 is inactive and
    // person 4 temporary, which later checks use.
    for (const TestPerson& p : {TestPerson{.id = 3, .name = "ann", .fte = 90}, TestPerson{.id = 1, .name = "Bob"},
                                TestPerson{.id = 2, .name = "Ann", .active = 0, .fte = 50},
                                TestPerson{.id = 4, .name = "carl", .temporary = "Y"}})
        if (auto r = InsertPerson(db, p); !r) return r;
    return ::testing::AssertionSuccess();
}

TEST(LoadPeopleTable, WithoutActiveCallTypesTheFlagsFollowTheFixedFields) {
    StoreFixture f;
    DataStore& ds = f.store();
    ASSERT_TRUE(InsertGroupOfFour(f.db()));
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 1, .name = "Inactive", .active = 0}));
    ASSERT_TRUE(InsertPersonCallType(f.db(), {.ctid = 1, .personId = 1}));
    ASSERT_TRUE(LoadPeopleTable(ds));
    ASSERT_EQ(ds.nPeopleCount, 4);
    // The grid spans 0 to 6 for four people, leaving slot 0 and two slots past the last person
    // empty.
    EXPECT_EQ(ds.sPeopleGrid.lo(), 0);
    EXPECT_EQ(ds.sPeopleGrid.hi(), 6);
    EXPECT_EQ(IdsOf(ds.sPeopleGrid, 4), (std::vector<int>{2, 3, 1, 4}));
    const PersonRow& carl = ds.sPeopleGrid[4];
    EXPECT_EQ(carl.blockCount(), 0);
    EXPECT_EQ(carl.Temporary, "Y");
    // With no active call type, these flags come from the person's own fields, not from any
    // setting.
    EXPECT_EQ(carl.activeOn(7), "Y");
    EXPECT_EQ(carl.Active_Holiday_Inactive_Day, "N");
    EXPECT_EQ(ds.sPeopleGrid[5].PersonID, 0);
    EXPECT_EQ(ds.sPeopleGrid[0].Person, "");
}

TEST(LoadPeopleTable, PlacesEachSettingByPersonAndCallType) {
    StoreFixture f;
    DataStore& ds = f.store();
    ASSERT_TRUE(InsertGroupOfFour(f.db()));
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 1, .name = "Night"}));
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 2, .name = "Off", .active = 0}));
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 3, .name = "Day", .night = 0}));
    // Each person gets Night with MaxDaysPCT 10 + p and the inactive Off type. Each person except
    // PersonID 3 also gets Day with ActivePCT 0, MaxDaysPCT 20 + p and PercentPCT 50.
    for (int p = 1; p <= 4; ++p) {
        ASSERT_TRUE(InsertPersonCallType(f.db(), {.ctid = 1, .personId = p, .maxDaysPct = 10 + p}));
        ASSERT_TRUE(InsertPersonCallType(f.db(), {.ctid = 2, .personId = p}));
        if (p != 3) {
            // ann has no row for Day
            ASSERT_TRUE(InsertPersonCallType(
                f.db(), {.ctid = 3, .personId = p, .activePct = 0, .maxDaysPct = 20 + p, .percentPct = 50}));
        }
    }
    // a doubled row of Bob's: the first stored is in force
    ASSERT_TRUE(
        InsertPersonCallType(f.db(), {.ctid = 1, .personId = 1, .activePct = 0, .maxDaysPct = 5, .percentPct = 40}));
    // a person who does not exist: skipped
    ASSERT_TRUE(
        InsertPersonCallType(f.db(), {.ctid = 1, .personId = 99, .activePct = 0, .maxDaysPct = 2, .percentPct = 2}));
    ASSERT_TRUE(LoadPeopleTable(ds));
    // Only Night and Day are active, so blocks[1] is Night, blocks[2] is Day and Off has no block.
    ASSERT_EQ(ds.nActiveCallTypeCount, 2);
    const PersonRow& ann = ds.sPeopleGrid[2];  // PersonID 3
    ASSERT_EQ(ann.PersonID, 3);
    ASSERT_EQ(ann.blockCount(), 2);
    // A setting reads as CTID, active, max days and percent; ann's Night carries 13 from 10 + 3.
    EXPECT_EQ(ann.blocks[1], (PersonCallTypeSetting{1, 1, 13, 100}));
    // A missing row leaves a default block, not one filled with the type's identifier.
    EXPECT_EQ(ann.blocks[2], PersonCallTypeSetting{});
    const PersonRow& bob = ds.sPeopleGrid[3];
    // Bob's later doubled Night row with 5 and 40 is ignored in favour of the first.
    EXPECT_EQ(bob.blocks[1], (PersonCallTypeSetting{1, 1, 11, 100}));
    EXPECT_EQ(bob.blocks[2], (PersonCallTypeSetting{3, 0, 21, 50}));
    EXPECT_EQ(ds.sPeopleGrid[4].blocks[2], (PersonCallTypeSetting{3, 0, 24, 50}));
    EXPECT_EQ(ds.sPeopleGrid[5].blockCount(), 2);  // the spare column is ready for a new person
}

TEST(SavePerson, RoundTripsAnEditedColumnAndAddsANewPersonWithAllSettings) {
    StoreFixture f;
    DataStore& ds = f.store();
    ASSERT_TRUE(InsertGroupOfFour(f.db()));
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 1, .name = "Night"}));
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 2, .name = "Day", .night = 0}));
    for (int p = 1; p <= 4; ++p) {
        ASSERT_TRUE(InsertPersonCallType(f.db(), {.ctid = 1, .personId = p}));
        ASSERT_TRUE(InsertPersonCallType(f.db(), {.ctid = 2, .personId = p}));
    }
    ASSERT_TRUE(LoadPeopleTable(ds));

    // Index 3 is Bob by the sort order; name, FTE, a weekday flag and one block are edited, then
    // saved by index.
    PersonRow& bob = ds.sPeopleGrid[3];
    bob.Person = "Robert O'Neil";
    bob.FTE = 60;
    bob.Active_Mondays = "N";
    bob.blocks[2].MaxDaysPCT = 4;
    ASSERT_TRUE(SavePerson(ds, 3));

    // Raising the count brings the spare slot 5 into the people range before it is filled and
    // saved.
    ++ds.nPeopleCount;
    PersonRow& added = ds.sPeopleGrid[5];
    added.PersonID = 5;
    added.Person = "Dana";
    added.PActive = 1;
    added.FTE = 100;
    added.Temporary = "N";
    added.blocks[1] = {1, 1, 31, 100};
    added.blocks[2] = {0, 0, 31, 100};  // the screen left the identifier out: the block's own type
    ASSERT_TRUE(SavePerson(ds, 5));
    // The copy is taken before the reload, since LoadPeopleTable refills the grid and Bob's index
    // changes.
    const PersonRow expectedBob = bob;

    ASSERT_TRUE(LoadPeopleTable(ds));
    ASSERT_EQ(ds.nPeopleCount, 5);
    // The new name "Robert O'Neil" sorts after Dana, so Bob moves from index 3 to 5.
    EXPECT_EQ(IdsOf(ds.sPeopleGrid, 5), (std::vector<int>{2, 3, 4, 5, 1}));
    const PersonRow& reloaded = ds.sPeopleGrid[5];
    EXPECT_EQ(reloaded.Person, "Robert O'Neil");
    EXPECT_EQ(reloaded.FTE, 60);
    EXPECT_EQ(reloaded.Active_Mondays, "N");
    EXPECT_EQ(reloaded.blocks[1], expectedBob.blocks[1]);
    EXPECT_EQ(reloaded.blocks[2], expectedBob.blocks[2]);
    // Dana's Day block was saved with identifier 0 and reloads as CTID 2, the type of its block
    // position.
    EXPECT_EQ(ds.sPeopleGrid[4].blocks[2], (PersonCallTypeSetting{2, 0, 31, 100}));
    EXPECT_EQ(Count(f.db(), "SELECT count(*) FROM PeopleData"), 5);
    // Five people times two active types gives 10 setting rows.
    EXPECT_EQ(Count(f.db(), "SELECT count(*) FROM CallType_People"), 10);

    // Index 0 and an index past the people both fail.
    EXPECT_FALSE(SavePerson(ds, 0));
    EXPECT_FALSE(SavePerson(ds, 99));
}

// The number of blocks saved is the active call-type count of the grid's load, not the row's.
TEST(SavePerson, SavesOneSettingPerActiveCallTypeWhateverTheRowCarries) {
    StoreFixture f;
    DataStore& ds = f.store();
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 1, .name = "Night"}));
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 2, .name = "Day", .night = 0}));
    ASSERT_TRUE(LoadPeopleTable(ds));

    PersonRow bare;  // a new person written without any block
    bare.PersonID = 1;
    bare.Person = "Ann";
    ASSERT_TRUE(SavePerson(ds, bare));
    // withBlocks(3) gives blocks 1 to 3, but only two, one per active type, are written, so the
    // block for type 3 is dropped.
    PersonRow extra = PersonRow::withBlocks(3);  // one block more than there are active types
    extra.PersonID = 2;
    extra.Person = "Bob";
    extra.blocks[3] = {3, 1, 31, 100};
    ASSERT_TRUE(SavePerson(ds, extra));

    // Even the bare row with no blocks gets one row for each of the two active types.
    EXPECT_EQ(Count(f.db(), "SELECT count(*) FROM CallType_People WHERE PersonID = 1 AND CTID IN (1, 2)"), 2);
    EXPECT_EQ(Count(f.db(), "SELECT count(*) FROM CallType_People WHERE PersonID = 2 AND CTID IN (1, 2)"), 2);
    EXPECT_EQ(Count(f.db(), "SELECT count(*) FROM CallType_People"), 4);
}

// An older file may hold two settings of one person for one call type. The first stored is in
// force for the loaders, the saver and the questions alike, and saving leaves only that one.
TEST(SavePerson, ADoubledSettingKeepsTheFirstRowEverywhereAndLosesTheSurplus) {
    StoreFixture f;
    DataStore& ds = f.store();
    ASSERT_TRUE(InsertPerson(f.db(), {.id = 1, .name = "Ann"}));
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 1, .name = "Night"}));
    ASSERT_TRUE(InsertPersonCallType(f.db(), {.ctid = 1, .personId = 1, .maxDaysPct = 31, .percentPct = 100}));
    ASSERT_TRUE(InsertPersonCallType(f.db(), {.ctid = 1, .personId = 1, .maxDaysPct = 9, .percentPct = 60}));

    ASSERT_TRUE(LoadPeopleTable(ds));
    EXPECT_EQ(ds.sPeopleGrid[1].blocks[1], (PersonCallTypeSetting{1, 1, 31, 100}));
    ASSERT_TRUE(LoadActivePeople(ds));
    EXPECT_EQ(ds.sActivePeopleGrid[1].blocks[1], (PersonCallTypeSetting{1, 1, 31, 100}));
    // The max-days question also reads the first row, 31, so it answers no.
    auto below31 = HasMaxDaysBelow31(ds);
    ASSERT_TRUE(below31);
    EXPECT_FALSE(*below31);

    ds.sPeopleGrid[1].blocks[1].MaxDaysPCT = 4;
    ASSERT_TRUE(SavePerson(ds, 1));
    // Saving leaves one row holding the edited 4, which then makes HasMaxDaysBelow31 true.
    EXPECT_EQ(Count(f.db(), "SELECT count(*) FROM CallType_People WHERE PersonID = 1 AND CTID = 1"), 1);
    ASSERT_TRUE(LoadPeopleTable(ds));
    EXPECT_EQ(ds.sPeopleGrid[1].blocks[1].MaxDaysPCT, 4);
    below31 = HasMaxDaysBelow31(ds);
    ASSERT_TRUE(below31);
    EXPECT_TRUE(*below31);
}

TEST(CallTypeForAll, ActivateDeactivateAndAddRowsReachEveryPerson) {
    StoreFixture f;
    DataStore& ds = f.store();
    ASSERT_TRUE(InsertPerson(f.db(), {.id = 1, .name = "Ann", .fte = 80}));
    ASSERT_TRUE(InsertPerson(f.db(), {.id = 2, .name = "Bob", .active = 0, .fte = 50}));
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 1, .name = "Night"}));
    ASSERT_TRUE(
        InsertPersonCallType(f.db(), {.ctid = 1, .personId = 1, .activePct = 0, .maxDaysPct = 7, .percentPct = 30}));

    // Activating sets ActivePCT 1 on Ann's existing row and keeps her other values. It also adds a
    // row for inactive Bob with MaxDaysPCT 31 and his FTE 50 as PercentPCT.
    ASSERT_TRUE(ActivateCallTypeForAll(ds, 1));
    auto settings = [&](int ctid) {
        std::vector<std::vector<int>> rows;
        auto st = f.db().prepare(
            "SELECT PersonID, ActivePCT, MaxDaysPCT, PercentPCT FROM CallType_People "
            "WHERE CTID = ?1 ORDER BY PersonID");
        st.bind(1, ctid);
        while (*st.step() == Step::Row) rows.push_back({st.int32(0), st.int32(1), st.int32(2), st.int32(3)});
        return rows;
    };
    EXPECT_EQ(settings(1), (std::vector<std::vector<int>>{{1, 1, 7, 30}, {2, 1, 31, 50}}));
    // Deactivating flips only ActivePCT, to 0, on every row of the type.
    ASSERT_TRUE(DeactivateCallTypeForAll(ds, 1));
    EXPECT_EQ(settings(1), (std::vector<std::vector<int>>{{1, 0, 7, 30}, {2, 0, 31, 50}}));

    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 2, .name = "Day", .night = 0}));
    ASSERT_TRUE(InsertPersonCallType(f.db(), {.ctid = 2, .personId = 2, .activePct = 0, .percentPct = 10}));
    ASSERT_TRUE(LoadCallTypeTable(ds));
    // Adding twice still leaves one row per person: Bob's existing Day row is kept as stored, and
    // Ann's new one gets active 1, 31 and her FTE 80.
    ASSERT_TRUE(AddCallTypePeopleRows(ds, 2));
    ASSERT_TRUE(AddCallTypePeopleRows(ds, 2));
    EXPECT_EQ(settings(2), (std::vector<std::vector<int>>{{1, 1, 31, 80}, {2, 0, 31, 10}}));
}

TEST(PeopleLists, OrdersAndTheStableActiveIndex) {
    StoreFixture f;
    DataStore& ds = f.store();
    ASSERT_TRUE(InsertGroupOfFour(f.db()));
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 1, .name = "Night"}));
    ASSERT_TRUE(InsertPersonCallType(f.db(), {.ctid = 1, .personId = 4, .maxDaysPct = 9}));
    // an inactive person's row changes nothing
    ASSERT_TRUE(InsertPersonCallType(f.db(), {.ctid = 1, .personId = 2, .maxDaysPct = 9}));

    // LoadAllPeople includes the inactive and uses name order, so index 1 is PersonID 2 (Ann) and
    // index 2 is ann.
    ASSERT_TRUE(LoadAllPeople(ds));
    EXPECT_EQ(ds.nPeopleCount, 4);
    EXPECT_EQ(ds.nPersonIDs[1], 2);
    EXPECT_EQ(ds.sPersonNames[2], "ann");
    // By identifier, index 1 is PersonID 1, Bob.
    ASSERT_TRUE(LoadAllPeopleById(ds));
    EXPECT_EQ(ds.sPersonNames[1], "Bob");
    EXPECT_EQ(ds.nPersonIDs[4], 4);

    // Two active people whose names differ only in case, the higher PersonID stored first.
    ASSERT_TRUE(InsertPerson(f.db(), {.id = 9, .name = "Dan"}));
    ASSERT_TRUE(InsertPerson(f.db(), {.id = 8, .name = "dan"}));
    ASSERT_TRUE(LoadActivePeopleList(ds));
    ASSERT_TRUE(LoadActivePeople(ds));
    // The five active people are ann 3, Bob 1, carl 4, dan 8 and Dan 9; the case tie is broken by
    // PersonID, not by insert order.
    ASSERT_EQ(ds.nActivePeopleCount, 5);
    // For five active people the grid's upper bound is 7, two past the last, as in the full grid.
    EXPECT_EQ(ds.sActivePeopleGrid.hi(), 7);
    EXPECT_EQ(ds.nActivePersonIDs.raw(), (std::vector<int>{0, 3, 1, 4, 8, 9}));
    ASSERT_TRUE(LoadRequestGrid(ds, kRequestGrid, kNotReschedulingOrEditing));  // reloads the list; every index stays the same person
    for (int p = 1; p <= 5; ++p) {
        EXPECT_EQ(ds.sActivePeopleGrid[p].PersonID, ds.nActivePersonIDs[p]) << p;
        EXPECT_EQ(ds.sActivePeopleGrid[p].Person, ds.sActivePersonNames[p]) << p;
        // Row 0 of the request grid holds each active PersonID after a space, in list order.
        EXPECT_EQ(ds.sRequestGrid(0, p), " " + std::to_string(ds.nActivePersonIDs[p])) << p;
    }
    // Index 3 is carl (PersonID 4), whose Night row carries 9; index 1 is ann, who has no row and
    // so a default block.
    EXPECT_EQ(ds.sActivePeopleGrid[3].blocks[1], (PersonCallTypeSetting{1, 1, 9, 100}));
    EXPECT_EQ(ds.sActivePeopleGrid[1].blocks[1], PersonCallTypeSetting{});
}

// The generator indexes people and call types through the lists; the grid loaders refill them
// from the same rows, so a person or call type added after the lists were made cannot leave the
// grid and the list at different counts.
TEST(PeopleLists, TheGridLoadersRefillTheActiveListsFromTheSameRows) {
    StoreFixture f;
    DataStore& ds = f.store();
    ASSERT_TRUE(InsertPerson(f.db(), {.id = 1, .name = "Bob"}));
    ASSERT_TRUE(InsertPerson(f.db(), {.id = 2, .name = "Cy"}));
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 1, .name = "Night"}));
    ASSERT_TRUE(LoadActivePeopleList(ds));
    ASSERT_TRUE(LoadActiveCallTypeList(ds));
    ASSERT_TRUE(InsertPerson(f.db(), {.id = 3, .name = "Ann"}));
    ASSERT_TRUE(InsertCallType(f.db(), {.ctid = 2, .name = "Day", .night = 0}));

    // The active call-type list is refilled here and picks up Day, which was added after the list
    // was made.
    ASSERT_TRUE(LoadActiveCallTypes(ds));
    ASSERT_EQ(ds.nActiveCallTypeCount, 2);
    ASSERT_EQ(ds.nActiveCallTypeIDs.hi(), 2);
    EXPECT_EQ(ds.nActiveCallTypeIDs[2], 2);
    EXPECT_EQ(ds.sActiveCallTypeNames[2], "Day");

    // Deactivating Night before loading people shows LoadActivePeople also refills the call-type
    // list.
    ASSERT_TRUE(ExecSql(f.db(), "UPDATE CallTypeData SET CWActive = 0 WHERE CTID = 1"));
    ASSERT_TRUE(LoadActivePeople(ds));
    ASSERT_EQ(ds.nActivePeopleCount, 3);
    ASSERT_EQ(ds.nActivePersonIDs.hi(), 3);
    // Ann, added after the list was made, comes first by name, and the list matches.
    EXPECT_EQ(IdsOf(ds.sActivePeopleGrid, 3), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(ds.nActivePersonIDs[1], 3);
    EXPECT_EQ(ds.sActivePersonNames[1], "Ann");
    EXPECT_EQ(ds.nActiveCallTypeCount, 1);  // LoadActivePeople reloads the active call-type list
    EXPECT_EQ(ds.nActiveCallTypeIDs[1], 2);
}

TEST(PeopleLists, NoActivePersonLeavesEmptyBounds) {
    StoreFixture f;
    DataStore& ds = f.store();
    ASSERT_TRUE(InsertPerson(f.db(), {.id = 1, .name = "Gone", .active = 0}));
    ASSERT_TRUE(LoadActivePeopleList(ds));
    ASSERT_TRUE(LoadActivePeople(ds));
    EXPECT_EQ(ds.nActivePeopleCount, 0);
    EXPECT_EQ(ds.nActivePersonIDs.hi(), 0);
    // With no active person the grid still spans 0 to 2, keeping the two slots past the last
    // index.
    EXPECT_EQ(ds.sActivePeopleGrid.hi(), 2);
}

}  // namespace
}  // namespace veltrano
