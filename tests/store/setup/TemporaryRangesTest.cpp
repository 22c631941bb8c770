#include <gtest/gtest.h>

#include "support/SubsetTestSupport.h"
#include "store/setup/TemporaryRanges.h"

namespace veltrano {
namespace {

using TemporaryRangesTest = test::SetupTablesTest;

DateTime At(int y, int m, int d, int hh, int mm, int ss) {
    return DateTime{Ymd{y, m, d}, hh, mm, ss};
}
DateTime Day(const Ymd& d) {
    return DateTime{d, 0, 0, 0};
}

TEST_F(TemporaryRangesTest, ListsHoldTemporaryPeopleAndTimeLimitedTypesByName) {
    ASSERT_TRUE(LoadTemporaryPeople(store));
    EXPECT_EQ(store.sTemporaryPeople(0, 0), "0");
    EXPECT_EQ(store.sTemporaryPeople.hi(1), 0);

    addPerson(5, "Smith", "Y");
    addPerson(2, "smith", "Y");
    addPerson(3, "Adams", "N");
    addPerson(4, "Baker", "Y");
    addCallType({1, "Clinic", 1, 0, 0, 1, 1});
    addCallType({2, "Night", 1, 1, 0, 1, 0});
    ASSERT_TRUE(LoadTemporaryPeople(store));
    ASSERT_EQ(store.sTemporaryPeople(0, 0), "3");
    EXPECT_EQ(store.sTemporaryPeople(0, 1), "4");
    EXPECT_EQ(store.sTemporaryPeople(0, 2), "2");  // equal names: by PersonID
    EXPECT_EQ(store.sTemporaryPeople(0, 3), "5");
    EXPECT_EQ(store.sTemporaryPeople(1, 3), "Smith");
    ASSERT_TRUE(LoadTimeLimitedCallTypes(store));
    ASSERT_EQ(store.sTimeLimitedCallTypes(0, 0), "1");
    EXPECT_EQ(store.sTimeLimitedCallTypes(1, 1), "Clinic");
}

TEST_F(TemporaryRangesTest, PersonRangesAreKeyedByTheirEntrySecond) {
    EXPECT_EQ(*LoadTemporaryPersonDates(store, 7), 0);
    EXPECT_EQ(store.dtPersonDates.hi(1), 0);

    const DateTime first = At(2026, 3, 1, 9, 15, 30);
    const DateTime second = At(2026, 3, 1, 9, 15, 31);
    ASSERT_TRUE(SaveTemporaryPersonDates(store, 7, {2026, 4, 1}, {2026, 4, 30}, second));
    ASSERT_TRUE(SaveTemporaryPersonDates(store, 7, {2026, 6, 1}, {2026, 6, 15}, first));
    ASSERT_TRUE(SaveTemporaryPersonDates(store, 8, {2026, 1, 1}, {2026, 1, 2}, first));
    ASSERT_EQ(*LoadTemporaryPersonDates(store, 7), 2);
    EXPECT_EQ(store.dtPersonDates(3, 1), first);  // by entry moment
    EXPECT_EQ(store.dtPersonDates(1, 1), Day({2026, 6, 1}));
    EXPECT_EQ(store.dtPersonDates(2, 2), Day({2026, 4, 30}));

    // The same entry second changes that range only.
    ASSERT_TRUE(SaveTemporaryPersonDates(store, 7, {2026, 5, 1}, {2026, 5, 31}, second));
    ASSERT_EQ(*LoadTemporaryPersonDates(store, 7), 2);
    EXPECT_EQ(store.dtPersonDates(1, 2), Day({2026, 5, 1}));
    EXPECT_EQ(store.dtPersonDates(1, 1), Day({2026, 6, 1}));

    ASSERT_TRUE(DeleteTemporaryPersonDates(store, 7, first));
    ASSERT_TRUE(DeleteTemporaryPersonDates(store, 7, At(2020, 1, 1, 0, 0, 0)));  // matches nothing
    ASSERT_EQ(*LoadTemporaryPersonDates(store, 7), 1);
    EXPECT_EQ(store.dtPersonDates(3, 1), second);
    EXPECT_EQ(*LoadTemporaryPersonDates(store, 8), 1);

    ASSERT_TRUE(SaveTemporaryPersonDates(store, 0, {2026, 1, 1}, {2026, 1, 2}, first));  // no person
    EXPECT_EQ(count("SELECT count(*) FROM TemporaryPeopleDates"), 2);

    // Two rows under one key: a save changes the first only, a delete removes one.
    exec("INSERT INTO TemporaryPeopleDates VALUES (8, '2026-01-01', '2026-01-02', '2026-03-01 09:15:30')");
    ASSERT_TRUE(SaveTemporaryPersonDates(store, 8, {2026, 2, 1}, {2026, 2, 2}, first));
    EXPECT_EQ(count("SELECT count(*) FROM TemporaryPeopleDates WHERE PersonID = 8 AND StartDate = '2026-02-01'"), 1);
    ASSERT_TRUE(DeleteTemporaryPersonDates(store, 8, first));
    ASSERT_EQ(*LoadTemporaryPersonDates(store, 8), 1);
    EXPECT_EQ(store.dtPersonDates(1, 1), Day({2026, 1, 1}));
}

TEST_F(TemporaryRangesTest, RepeatedCallTypeRangesShareTheirEntryMoment) {
    const DateTime entry = At(2026, 2, 10, 14, 0, 5);
    const Ymd none{};
    // A series every two weeks, saved as new ranges.
    ASSERT_TRUE(SaveCallTypeDates(store, 3, {2026, 3, 16}, {2026, 3, 17}, entry, none, none));
    ASSERT_TRUE(SaveCallTypeDates(store, 3, {2026, 3, 2}, {2026, 3, 3}, entry, none, none));
    ASSERT_TRUE(SaveCallTypeDates(store, 3, {2026, 3, 30}, {2026, 3, 31}, entry, none, none));
    ASSERT_EQ(*LoadCallTypeDates(store, 3), 3);
    EXPECT_EQ(store.dtCallTypeDates(1, 1), Day({2026, 3, 2}));  // by start
    EXPECT_EQ(store.dtCallTypeDates(3, 2), entry);

    // Changing the middle one, found by its own old start and end.
    ASSERT_TRUE(SaveCallTypeDates(store, 3, {2026, 3, 18}, {2026, 3, 20}, entry, {2026, 3, 16}, {2026, 3, 17}));
    ASSERT_EQ(*LoadCallTypeDates(store, 3), 3);
    EXPECT_EQ(store.dtCallTypeDates(1, 1), Day({2026, 3, 2}));
    EXPECT_EQ(store.dtCallTypeDates(1, 2), Day({2026, 3, 18}));
    EXPECT_EQ(store.dtCallTypeDates(2, 2), Day({2026, 3, 20}));
    EXPECT_EQ(store.dtCallTypeDates(1, 3), Day({2026, 3, 30}));

    ASSERT_TRUE(DeleteCallTypeDates(store, 3, entry, {2026, 3, 30}, {2026, 3, 31}));
    ASSERT_TRUE(DeleteCallTypeDates(store, 3, entry, {2026, 3, 30}, {2026, 3, 31}));
    EXPECT_EQ(*LoadCallTypeDates(store, 3), 2);
}

TEST_F(TemporaryRangesTest, ARangeEndingBeforeItStartsIsRefused) {
    const DateTime entry = At(2026, 1, 1, 8, 0, 0);
    auto person = SaveTemporaryPersonDates(store, 7, {2026, 4, 2}, {2026, 4, 1}, entry);
    ASSERT_FALSE(person);
    EXPECT_EQ(person.error().number, kRangeEndBeforeStart);
    EXPECT_NE(person.error().text.find("2026-04-01"), std::string::npos);
    EXPECT_FALSE(SaveCallTypeDates(store, 3, {2026, 4, 2}, {2026, 4, 1}, entry, {}, {}));
    EXPECT_EQ(count("SELECT count(*) FROM TemporaryPeopleDates") + count("SELECT count(*) FROM CallTypeDates"), 0);
    EXPECT_TRUE(SaveTemporaryPersonDates(store, 7, {2026, 4, 1}, {2026, 4, 1}, entry));  // one day
}

}  // namespace
}  // namespace veltrano
