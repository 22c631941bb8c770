/*
 * Exercises the temporary-people and time-limited call-type lists, and the date ranges kept per
 * person and per call type, through the DataStore fixture ds and its database db. Each test writes
 * rows, reloads a grid from ds and reads cells back. dtPersonDates and dtCallTypeDates hold one
 * range per column from 1, with the start in row 1, the end in row 2 and the entry moment in row
 * 3. Person ranges are found again by PersonID and entry second alone, call-type ranges by entry
 * moment plus their old start and end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "store/setup/TemporaryRanges.h"
#include "support/Grids.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

using namespace test;
using ::testing::ElementsAre;

using TemporaryRangesTest = test::StoreTest;

// Builds a full timestamp for entry moments; two stamps one second apart, as below, count as
// different keys.
DateTime At(int y, int m, int d, int hh, int mm, int ss) {
    return DateTime{Ymd{y, m, d}, hh, mm, ss};
}
// Midnight of a date: loaded range starts and ends come back in this form, so expectations compare
// against it.
DateTime Day(const Ymd& d) {
    return DateTime{d, 0, 0, 0};
}

TEST_F(TemporaryRangesTest, ListsHoldTemporaryPeopleAndTimeLimitedTypesByName) {
    ASSERT_TRUE(LoadTemporaryPeople(ds));
    // Cell (0,0) holds the number of listed people as text; with none, no column follows it.
    EXPECT_EQ(ds.sTemporaryPeople(0, 0), "0");
    EXPECT_EQ(ds.sTemporaryPeople.hi(1), 0);

    // Only rows with temporary "Y" are listed; Adams, left at the default, must not enter the
    // count of 3 below.
    ASSERT_TRUE(InsertPerson(db, {.id = 5, .name = "Smith", .temporary = "Y"}));
    ASSERT_TRUE(InsertPerson(db, {.id = 2, .name = "smith", .temporary = "Y"}));
    ASSERT_TRUE(InsertPerson(db, {.id = 3, .name = "Adams"}));
    ASSERT_TRUE(InsertPerson(db, {.id = 4, .name = "Baker", .temporary = "Y"}));
    ASSERT_TRUE(InsertCallType(db, {.ctid = 1, .name = "Clinic", .night = 0, .timeLimited = 1, .priority = 1}));
    ASSERT_TRUE(InsertCallType(db, {.ctid = 2, .name = "Night", .priority = 1}));
    ASSERT_TRUE(LoadTemporaryPeople(ds));
    ASSERT_EQ(ds.sTemporaryPeople(0, 0), "3");
    // Baker, then the two Smiths: equal names by PersonID.
    EXPECT_THAT(Row(ds.sTemporaryPeople, 0, 1, 3), ElementsAre("4", "2", "5"));
    // Row 1 keeps names as stored, so column 3, PersonID 5, keeps its capital S; "Smith" would
    // sort before "smith" byte by byte, so the 2-before-5 order shows the names compare equal
    // regardless of case.
    EXPECT_EQ(ds.sTemporaryPeople(1, 3), "Smith");
    // Only Clinic has timeLimited set, so Night is left out and the list holds one call type.
    ASSERT_TRUE(LoadTimeLimitedCallTypes(ds));
    ASSERT_EQ(ds.sTimeLimitedCallTypes(0, 0), "1");
    EXPECT_EQ(ds.sTimeLimitedCallTypes(1, 1), "Clinic");
}

TEST_F(TemporaryRangesTest, PersonRangesAreKeyedByTheirEntrySecond) {
    // The load returns how many ranges the person has; with none it gives 0 and leaves no columns.
    EXPECT_EQ(*LoadTemporaryPersonDates(ds, 7), 0);
    EXPECT_EQ(ds.dtPersonDates.hi(1), 0);

    const DateTime first = At(2026, 3, 1, 9, 15, 30);
    const DateTime second = At(2026, 3, 1, 9, 15, 31);
    ASSERT_TRUE(SaveTemporaryPersonDates(ds, 7, {2026, 4, 1}, {2026, 4, 30}, second));
    ASSERT_TRUE(SaveTemporaryPersonDates(ds, 7, {2026, 6, 1}, {2026, 6, 15}, first));
    // Person 8's range shares the stamp first with person 7's June range, so every lookup must
    // also match the PersonID.
    ASSERT_TRUE(SaveTemporaryPersonDates(ds, 8, {2026, 1, 1}, {2026, 1, 2}, first));
    ASSERT_EQ(*LoadTemporaryPersonDates(ds, 7), 2);
    // In the order entered, whatever the entry moments say: the stamps are local time, which
    // repeats an hour on the night the clocks go back.
    EXPECT_EQ(ds.dtPersonDates(3, 1), second);
    EXPECT_EQ(ds.dtPersonDates(1, 1), Day({2026, 4, 1}));
    EXPECT_EQ(ds.dtPersonDates(2, 2), Day({2026, 6, 15}));
    // The grid's own range count must agree with the returned 2.
    EXPECT_EQ(DateRangeCount(ds.dtPersonDates), 2);

    // The same entry second changes that range only.
    ASSERT_TRUE(SaveTemporaryPersonDates(ds, 7, {2026, 5, 1}, {2026, 5, 31}, second));
    ASSERT_EQ(*LoadTemporaryPersonDates(ds, 7), 2);
    // Column 1 now holds May and column 2 still June: the save rewrote the range in place instead
    // of adding a third.
    EXPECT_EQ(ds.dtPersonDates(1, 1), Day({2026, 5, 1}));
    EXPECT_EQ(ds.dtPersonDates(1, 2), Day({2026, 6, 1}));

    // Removes only person 7's June range; person 8's range with the same stamp survives, as the
    // check of person 8 below confirms.
    ASSERT_TRUE(DeleteTemporaryPersonDates(ds, 7, first));
    ASSERT_TRUE(DeleteTemporaryPersonDates(ds, 7, At(2020, 1, 1, 0, 0, 0)));  // matches nothing
    ASSERT_EQ(*LoadTemporaryPersonDates(ds, 7), 1);
    EXPECT_EQ(ds.dtPersonDates(3, 1), second);
    EXPECT_EQ(*LoadTemporaryPersonDates(ds, 8), 1);

    // PersonID 0 is accepted but writes nothing: the table still holds just person 7's May range
    // and person 8's range.
    ASSERT_TRUE(SaveTemporaryPersonDates(ds, 0, {2026, 1, 1}, {2026, 1, 2}, first));  // no person
    EXPECT_EQ(Count(db, "SELECT count(*) FROM TemporaryPeopleDates"), 2);

    // Two rows under one key: a save changes the first only, a delete removes one.
    ASSERT_TRUE(
        ExecSql(db, "INSERT INTO TemporaryPeopleDates VALUES (8, '2026-01-01', '2026-01-02', '2026-03-01 09:15:30')"));
    // The inserted row carries the same stamp as first, so this save meets two rows for person 8
    // under one key.
    ASSERT_TRUE(SaveTemporaryPersonDates(ds, 8, {2026, 2, 1}, {2026, 2, 2}, first));
    EXPECT_EQ(Count(db, "SELECT count(*) FROM TemporaryPeopleDates WHERE PersonID = 8 AND StartDate = '2026-02-01'"),
              1);
    // The delete takes the row the save edited: what remains is the inserted January copy.
    ASSERT_TRUE(DeleteTemporaryPersonDates(ds, 8, first));
    ASSERT_EQ(*LoadTemporaryPersonDates(ds, 8), 1);
    EXPECT_EQ(ds.dtPersonDates(1, 1), Day({2026, 1, 1}));
}

TEST_F(TemporaryRangesTest, RepeatedCallTypeRangesShareTheirEntryMoment) {
    // One entry moment serves every range of the series, so entry alone cannot tell these ranges
    // apart.
    const DateTime entry = At(2026, 2, 10, 14, 0, 5);
    const Ymd none{};
    // A series every two weeks, saved as new ranges.
    ASSERT_TRUE(SaveCallTypeDates(ds, 3, {2026, 3, 16}, {2026, 3, 17}, entry, none, none));
    // Saved between the other two by start, so load order cannot simply be the order of saving.
    ASSERT_TRUE(SaveCallTypeDates(ds, 3, {2026, 3, 2}, {2026, 3, 3}, entry, none, none));
    ASSERT_TRUE(SaveCallTypeDates(ds, 3, {2026, 3, 30}, {2026, 3, 31}, entry, none, none));
    ASSERT_EQ(*LoadCallTypeDates(ds, 3), 3);
    EXPECT_EQ(ds.dtCallTypeDates(1, 1), Day({2026, 3, 2}));  // by start
    EXPECT_EQ(ds.dtCallTypeDates(3, 2), entry);

    // Changing the middle one, found by its own old start and end.
    ASSERT_TRUE(SaveCallTypeDates(ds, 3, {2026, 3, 18}, {2026, 3, 20}, entry, {2026, 3, 16}, {2026, 3, 17}));
    // Still three ranges: the match on old start and end edited the March 16 range, which stays
    // between March 2 and March 30.
    ASSERT_EQ(*LoadCallTypeDates(ds, 3), 3);
    EXPECT_EQ(ds.dtCallTypeDates(1, 1), Day({2026, 3, 2}));
    EXPECT_EQ(ds.dtCallTypeDates(1, 2), Day({2026, 3, 18}));
    EXPECT_EQ(ds.dtCallTypeDates(2, 2), Day({2026, 3, 20}));
    EXPECT_EQ(ds.dtCallTypeDates(1, 3), Day({2026, 3, 30}));

    ASSERT_TRUE(DeleteCallTypeDates(ds, 3, entry, {2026, 3, 30}, {2026, 3, 31}));
    // Repeating the delete matches nothing and still succeeds, so the count drops by one only.
    ASSERT_TRUE(DeleteCallTypeDates(ds, 3, entry, {2026, 3, 30}, {2026, 3, 31}));
    EXPECT_EQ(*LoadCallTypeDates(ds, 3), 2);
}

TEST_F(TemporaryRangesTest, ARangeEndingBeforeItStartsIsRefused) {
    const DateTime entry = At(2026, 1, 1, 8, 0, 0);
    // A start after its end is refused; the error carries kRangeEndBeforeStart and its text names
    // the end date.
    auto person = SaveTemporaryPersonDates(ds, 7, {2026, 4, 2}, {2026, 4, 1}, entry);
    ASSERT_FALSE(person);
    EXPECT_EQ(person.error().number, kRangeEndBeforeStart);
    EXPECT_NE(person.error().text.find("2026-04-01"), std::string::npos);
    // The call-type save applies the same rule, and neither refused save leaves a row behind.
    EXPECT_FALSE(SaveCallTypeDates(ds, 3, {2026, 4, 2}, {2026, 4, 1}, entry, {}, {}));
    EXPECT_EQ(Count(db, "SELECT count(*) FROM TemporaryPeopleDates") + Count(db, "SELECT count(*) FROM CallTypeDates"),
              0);
    // Start equal to end is a valid one-day range, so only an end strictly before the start is
    // refused.
    EXPECT_TRUE(SaveTemporaryPersonDates(ds, 7, {2026, 4, 1}, {2026, 4, 1}, entry));  // one day
}

}  // namespace
}  // namespace veltrano
