/*
 * Exercises how special links between call types move between the SpecialLinks and
 * SpecialLinks_People tables and the store's in-memory tables. A link is eleven integers in table
 * column order, with its ID first. In-memory tables are indexed (field, record), keep their record
 * count in cell (0,0) and hold records from index 1. LoadSpecialLinks mode 0 fills nSpecialLinks
 * and nSpecialLinkPeople for the link window, and mode 1 fills nSpecialLinksBoth for the
 * generator. SaveSpecialLink takes a record number and a mode and acts on what the screen left in
 * memory.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "store/setup/RequestLinks.h"
#include "support/Grids.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

using namespace test;
using ::testing::ElementsAre;

using namespace LinkField;
using Link = std::array<int, 11>;

class RequestLinksTest : public test::StoreTest {
protected:
    void SetUp() override {
        test::StoreTest::SetUp();
        // The three types give every test a night type 1, a day type 2 and a subset type 3; links
        // touching type 3 are the ones mode 0 leaves out.
        ASSERT_TRUE(InsertCallType(db, {.ctid = 1, .name = "Night"}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 2, .name = "Day", .night = 0}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 3, .name = "Sub", .subset = 1}));
    }
    ::testing::AssertionResult storeLink(const Link& l) {
        // Binds the eleven fields by position, so a Link must list them in the table's column
        // order; the first field, the ID, also names the failure.
        auto st = db.prepare("INSERT INTO SpecialLinks VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
        for (int f = 0; f < 11; ++f) st.bind(f + 1, l[static_cast<std::size_t>(f)]);
        return Succeeded(st.run(), "link " + std::to_string(l[0]));
    }
    ::testing::AssertionResult storePerson(int linkId, int personId) {
        return Succeeded(
            db.prepare("INSERT INTO SpecialLinks_People VALUES (?1, ?2)").bind(1, linkId).bind(2, personId).run(),
            "person of link " + std::to_string(linkId));
    }
    // Copies record r out of a field-major table by reading table(f, r) for each of the eleven
    // fields, so a whole record can be compared with a Link.
    static Link record(const Array2<int>& table, int r) {
        Link l{};
        for (int f = 0; f < 11; ++f) l[static_cast<std::size_t>(f)] = table(f, r);
        return l;
    }
    // The screen's way of adding a link: append the record and its people, then save with mode 1.
    void appendInMemory(Link l, const std::vector<int>& people) {
        auto& links = ds.nSpecialLinks;
        // The new record's index is one past the count in cell (0,0): from an empty table it is 1,
        // and the bounds grow to 0..10 by 0..1 with the old records kept.
        const long n = links(0, 0) + 1;
        links.redimPreserve({Bounds{0, 10}, Bounds{0, n}});
        links(0, 0) = static_cast<int>(n);
        for (int f = 0; f < 11; ++f) links(f, n) = l[static_cast<std::size_t>(f)];
        auto& p = ds.nSpecialLinkPeople;
        for (int person : people) {
            // Each person becomes one more people record, pairing the link's ID in row 0 with the
            // person in row 1.
            const long j = p(0, 0) + 1;
            p.redimPreserve({Bounds{0, 1}, Bounds{0, j}});
            p(0, 0) = static_cast<int>(j);
            p(0, j) = l[kLinkID];
            p(1, j) = person;
        }
    }
};

// A two-way link (index 5 of a Link set to 1) is followed by its mirror: the two call types swap,
// the day moves by the vector on a 1..7 week, the vector changes sign and the two holiday fields
// swap. For example Saturday 7 plus 2 wraps to 2, and 1 minus 3 wraps to 5.
TEST_F(RequestLinksTest, TwoWayLinksAreDoubledForTheGenerator) {
    struct Case {
        int day, vector, sourceHoliday, destinationHoliday;
        int reversedDay, reversedVector;
    };
    const Case cases[] = {
        {7, 2, 0, 0, 2, -2},   // Saturday +2: Monday -2
        {1, -3, 0, 0, 5, 3},   // Sunday -3: Thursday +3
        {4, 0, 0, 0, 4, 0},    // the same day stays
        {6, 6, 1, -1, 5, -6},  // the holiday conditions swap ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "day " << c.day << " vector " << c.vector);
        ASSERT_TRUE(ExecSql(db, "DELETE FROM SpecialLinks"));
        ASSERT_TRUE(storeLink({1, 1, 2, c.day, c.vector, 1, 0, 1, 0, c.sourceHoliday, c.destinationHoliday}));
        ASSERT_TRUE(LoadSpecialLinks(ds, 1));
        ASSERT_EQ(ds.nSpecialLinksBoth(0, 0), 2);
        EXPECT_EQ(record(ds.nSpecialLinksBoth, 1),
                  (Link{1, 1, 2, c.day, c.vector, 1, 0, 1, 0, c.sourceHoliday, c.destinationHoliday}));
        EXPECT_EQ(record(ds.nSpecialLinksBoth, 2),
                  (Link{1, 2, 1, c.reversedDay, c.reversedVector, 1, 0, 1, 0, c.destinationHoliday, c.sourceHoliday}));
    }
}

TEST_F(RequestLinksTest, LoadsLinksAsStoredWithTheirPeople) {
    // With no rows, a mode 0 load leaves both counts at 0 and the link table with record bound 0.
    ASSERT_TRUE(LoadSpecialLinks(ds, 0));
    EXPECT_EQ(ds.nSpecialLinks.hi(1), 0);
    EXPECT_EQ(ds.nSpecialLinks(0, 0), 0);
    EXPECT_EQ(ds.nSpecialLinkPeople(0, 0), 0);

    // Links 6, 7 and 8 below touch a subset or a missing type and are left out of mode 0, and the
    // two identical rows of link 5 become one record.
    ASSERT_TRUE(storeLink({4, 1, 2, 3, 1, 1, 0, 0, 0, 0, 0}));   // two-way, Tuesday
    ASSERT_TRUE(storeLink({5, 2, 1, 2, -1, 2, 0, 0, 0, 0, 0}));  // Bidirectional 2 is not two-way; Monday
    ASSERT_TRUE(storeLink({5, 2, 1, 2, -1, 2, 0, 0, 0, 0, 0}));  // an identical row loads once
    ASSERT_TRUE(storeLink({6, 3, 1, 1, 1, 1, 1, 0, 0, 0, 0}));   // on a subset type
    ASSERT_TRUE(storeLink({7, 1, 9, 1, 1, 0, 0, 0, 0, 0, 0}));   // on a missing type
    ASSERT_TRUE(storeLink({8, 1, 3, 1, 1, 1, 0, 0, 0, 0, 0}));   // linked to a subset type
    ASSERT_TRUE(storePerson(4, 11));
    ASSERT_TRUE(storePerson(5, 12));
    ASSERT_TRUE(storePerson(4, 13));
    ASSERT_TRUE(storePerson(6, 14));

    // Mode 1 runs first and its table is copied, so the mode 0 load that follows can be checked
    // for leaving it untouched.
    ASSERT_TRUE(LoadSpecialLinks(ds, 1));
    const Array2<int> both = ds.nSpecialLinksBoth;
    ASSERT_TRUE(LoadSpecialLinks(ds, 0));
    ASSERT_EQ(ds.nSpecialLinks(0, 0), 2);
    EXPECT_EQ(ds.nSpecialLinks(kLinkID, 1), 5);  // by weekday first
    EXPECT_EQ(ds.nSpecialLinks(kLinkID, 2), 4);
    EXPECT_EQ(ds.nSpecialLinksBoth.raw(), both.raw());  // mode 0 left it alone
    // The third generator record is link 4 mirrored, so its reference type is the linked type 2;
    // link 5, stored with 2 at index 5, gets no mirror.
    ASSERT_EQ(both(0, 0), 3);
    EXPECT_EQ(both(kLinkID, 3), 4);
    EXPECT_EQ(both(kReferenceCallID, 3), 2);

    const auto& p = ds.nSpecialLinkPeople;
    // Only people of loaded links come back, in the order of their links: link 5's person 12, then
    // link 4's 11 and 13; person 14 of link 6 is dropped.
    ASSERT_EQ(p(0, 0), 3);
    EXPECT_THAT(Column(p, 1, 0, 1), ElementsAre(5, 12));
    EXPECT_THAT(Column(p, 2, 0, 1), ElementsAre(4, 11));
    EXPECT_EQ(p(1, 3), 13);
}

// Mode 1 drops a link when either end is an inactive type, together with its people, while mode 0
// still keeps all three links and link 2's person.
TEST_F(RequestLinksTest, TheGeneratorGetsNoLinkWithAnEndThatIsNotActive) {
    ASSERT_TRUE(InsertCallType(db, {.ctid = 4, .name = "Old", .active = 0}));
    ASSERT_TRUE(storeLink({1, 1, 2, 3, 1, 1, 0, 0, 0, 0, 0}));  // both ends active, two-way
    ASSERT_TRUE(storeLink({2, 1, 4, 3, 1, 0, 0, 0, 0, 0, 0}));  // linked to the inactive type
    ASSERT_TRUE(storeLink({3, 4, 1, 2, 1, 1, 0, 0, 0, 0, 0}));  // from the inactive type, two-way
    ASSERT_TRUE(storePerson(2, 11));

    ASSERT_TRUE(LoadSpecialLinks(ds, 1));
    ASSERT_EQ(ds.nSpecialLinksBoth(0, 0), 2);
    EXPECT_EQ(ds.nSpecialLinksBoth(kLinkID, 1), 1);
    EXPECT_EQ(ds.nSpecialLinksBoth(kLinkID, 2), 1);
    EXPECT_EQ(ds.nSpecialLinkPeople(0, 0), 0);

    // The link window still lists every stored link.
    ASSERT_TRUE(LoadSpecialLinks(ds, 0));
    EXPECT_EQ(ds.nSpecialLinks(0, 0), 3);
    EXPECT_EQ(ds.nSpecialLinkPeople(0, 0), 1);
}

// A new link's ID must come from the stored table rather than from memory, where the subset link 1
// is never loaded.
TEST_F(RequestLinksTest, ANewLinkNeverTakesTheNumberOfAHiddenLink) {
    ASSERT_TRUE(storeLink({1, 3, 1, 2, 1, 0, 1, 0, 0, 0, 0}));  // on a subset type: never loaded
    ASSERT_TRUE(storePerson(1, 20));
    ASSERT_TRUE(LoadSpecialLinks(ds, 0));
    ASSERT_EQ(ds.nSpecialLinks(0, 0), 0);

    // The lowest number free in memory is 1, the hidden link's.
    appendInMemory({1, 1, 2, 3, 1, 1, 0, 0, 0, 0, 0}, {21, 22});
    // Save mode 1 inserts record 1 under ID 2 and writes that ID back into the record and into
    // both of its people records in memory.
    ASSERT_TRUE(SaveSpecialLink(ds, 1, 1));
    EXPECT_EQ(ds.nSpecialLinks(kLinkID, 1), 2);
    EXPECT_EQ(ds.nSpecialLinkPeople(0, 1), 2);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM SpecialLinks WHERE LinkID = 1 AND ReferenceCallID = 3"), 1);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM SpecialLinks"), 2);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM SpecialLinks_People WHERE LinkID = 1"), 1);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM SpecialLinks_People WHERE LinkID = 2"), 2);

    // Changing and then deleting the new link leaves the hidden one whole.
    ASSERT_TRUE(LoadSpecialLinks(ds, 0));
    ASSERT_EQ(ds.nSpecialLinks(0, 0), 1);
    // Mode 2 rewrites link 2 from memory and keeps its people; mode 3 then deletes link 2 and its
    // people, while link 1 and person 20 stay.
    ds.nSpecialLinks(kLinkVector, 1) = -2;
    ASSERT_TRUE(SaveSpecialLink(ds, 1, 2));
    EXPECT_EQ(Count(db, "SELECT LinkVector FROM SpecialLinks WHERE LinkID = 2"), -2);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM SpecialLinks_People WHERE LinkID = 2"), 2);
    ASSERT_TRUE(SaveSpecialLink(ds, 1, 3));
    EXPECT_EQ(Count(db, "SELECT count(*) FROM SpecialLinks"), 1);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM SpecialLinks_People"), 1);
    EXPECT_EQ(Count(db, "SELECT PersonID FROM SpecialLinks_People WHERE LinkID = 1"), 20);
}

// Both rows stored under ID 3 load as separate records; saving record 1 with mode 2 leaves one row
// for that ID and replaces its people with those in memory.
TEST_F(RequestLinksTest, SavingReplacesEveryRowOfTheLink) {
    ASSERT_TRUE(storeLink({3, 1, 2, 3, 1, 0, 0, 0, 0, 0, 0}));
    ASSERT_TRUE(storeLink({3, 1, 2, 4, 1, 0, 0, 0, 0, 0, 0}));  // a second row under the same number
    ASSERT_TRUE(storePerson(3, 30));
    ASSERT_TRUE(LoadSpecialLinks(ds, 0));
    ASSERT_EQ(ds.nSpecialLinks(0, 0), 2);
    // The screen replaces the first record's people with one person.
    ds.nSpecialLinkPeople.redim({Bounds{0, 1}, Bounds{0, 1}});
    ds.nSpecialLinkPeople(0, 0) = 1;
    ds.nSpecialLinkPeople(0, 1) = 3;
    ds.nSpecialLinkPeople(1, 1) = 31;
    ASSERT_TRUE(SaveSpecialLink(ds, 1, 2));
    EXPECT_EQ(Count(db, "SELECT count(*) FROM SpecialLinks"), 1);
    EXPECT_EQ(Count(db, "SELECT PersonID FROM SpecialLinks_People"), 31);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM SpecialLinks_People"), 1);

    ASSERT_TRUE(SaveSpecialLink(ds, 1, 7));  // no such mode: nothing changes
    EXPECT_EQ(Count(db, "SELECT count(*) FROM SpecialLinks"), 1);
    EXPECT_FALSE(SaveSpecialLink(ds, 3, 2));  // no such record
}

// Links with index 6 set to 1 are default links, subset types included; AddPersonToDefaultLinks
// gives the person a row in each one they lack. Person 8 already belongs to link 2, so only link 1
// gains a row, and a second call adds none.
TEST_F(RequestLinksTest, NewPeopleJoinEveryDefaultLinkOnce) {
    ASSERT_TRUE(storeLink({1, 1, 2, 3, 1, 0, 1, 0, 0, 0, 0}));
    ASSERT_TRUE(storeLink({2, 3, 1, 3, 1, 0, 1, 0, 0, 0, 0}));  // on a subset type, still a default link
    ASSERT_TRUE(storeLink({3, 1, 2, 5, 1, 0, 0, 0, 0, 0, 0}));  // not a default link
    ASSERT_TRUE(storePerson(2, 8));
    ASSERT_TRUE(AddPersonToDefaultLinks(ds, 8));
    EXPECT_EQ(Count(db, "SELECT count(*) FROM SpecialLinks_People WHERE PersonID = 8"), 2);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM SpecialLinks_People WHERE PersonID = 8 AND LinkID = 1"), 1);
    ASSERT_TRUE(AddPersonToDefaultLinks(ds, 8));
    EXPECT_EQ(Count(db, "SELECT count(*) FROM SpecialLinks_People"), 2);
    // The next ID is 4 here, one past the highest stored ID 3.
    EXPECT_EQ(*NextSpecialLinkID(ds), 4);
}

}  // namespace
}  // namespace veltrano
