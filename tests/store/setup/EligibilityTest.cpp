/*
 * Checks the eligibility queries against a fresh store. GetEligibility gives a 0-or-1 answer for a
 * person, call type, day class, type filter and date. IsPersonEligible answers by identifier or by
 * group mode, and two further queries ask whether any max-days limit exists. Each test writes
 * people, call types, per-person settings and date ranges straight into the database through the
 * row helpers, then asks the store, so the rows written before a call are its only input.
 * GetEligibilityTest builds one shared layout in SetUp and runs a table of cases through a wrapper
 * that turns a failed call into -1.
 */
#include <gtest/gtest.h>

#include "store/DataStore.h"
#include "store/setup/Eligibility.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

using namespace test;

::testing::AssertionResult InsertRange(Db& db, const char* table, const char* key, int id, const char* start,
                                       const char* end) {
    // Builds the INSERT text from the table and key column names, so one helper fills both the
    // temporary-person ranges and the call-type ranges; every row gets the same entry stamp, and
    // the table name becomes the failure message.
    return Succeeded(db.prepare(std::string("INSERT INTO ") + table + " (" + key +
                                ", StartDate, EndDate, EntryDate) VALUES (?1, ?2, ?3, ?4)")
                         .bind(1, id)
                         .bind(2, start)
                         .bind(3, end)
                         .bind(4, "2024-01-01 09:00:00")
                         .run(),
                     table);
}

// Shared layout: person 1 is regular, and people 2 and 3 are temporary, with person 3's range
// wider than person 2's. Call types 1 to 5 are a night type, a day type, a time-limited type with
// a two-day range, a subset type and an inactive type.
class GetEligibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Db& db = f.db();
        ASSERT_TRUE(InsertPerson(db, {.id = 1, .name = "Regular"}));
        ASSERT_TRUE(InsertPerson(db, {.id = 2, .name = "Temp", .temporary = "Y"}));
        ASSERT_TRUE(InsertPerson(db, {.id = 3, .name = "Other temp", .temporary = "Y"}));
        ASSERT_TRUE(InsertRange(db, "TemporaryPeopleDates", "PersonID", 2, "2024-03-10", "2024-03-20"));
        ASSERT_TRUE(InsertRange(db, "TemporaryPeopleDates", "PersonID", 3, "2024-03-01", "2024-03-31"));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 1, .name = "Night"}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 2, .name = "Day", .night = 0}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 3, .name = "Summer", .timeLimited = 1}));
        ASSERT_TRUE(InsertRange(db, "CallTypeDates", "CTID", 3, "2024-03-05", "2024-03-06"));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 4, .name = "Backup", .subset = 1}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 5, .name = "Retired", .active = 0}));
        // Clears the Saturday flag of type 1 alone, so the Saturday case with day class 7 yields 0
        // while the same date with class 8 or holiday class 0 yields 1.
        ASSERT_TRUE(db.exec("UPDATE CallTypeData SET AcSat = 0 WHERE CTID = 1"));
        // Gives every person a setting for every type; the conditional sets ActivePCT 0 only for
        // person 3 on type 4, which the "person does not take the type" case relies on.
        for (int p = 1; p <= 3; ++p)
            for (int t = 1; t <= 5; ++t)
                ASSERT_TRUE(
                    InsertPersonCallType(db, {.ctid = t, .personId = p, .activePct = t == 4 && p == 3 ? 0 : 1}));
    }
    // A failed call is reported by EXPECT_TRUE without stopping the case loop, and the -1 it
    // returns then also fails the comparison against 0 or 1.
    int eligibility(int person, int ctid, int dayClass, int filter, Ymd date) {
        auto r = GetEligibility(f.store(), person, ctid, dayClass, filter, date);
        EXPECT_TRUE(r) << r.error().text;
        return r ? *r : -1;
    }
    StoreFixture f;
};

TEST_F(GetEligibilityTest, RangeEdgesTimeLimitsDayClassesAndFilters) {
    struct Case {
        const char* what;
        int person, ctid, dayClass, filter;
        Ymd date;
        int expected;
    };
    // Each case changes one condition from a passing baseline. Range bounds count on both ends,
    // another person's range does not cover person 2, and unknown people or inactive and untaken
    // types give 0. A night, day or subset filter passes only matching types.
    const Case cases[] = {
        {"regular person", 1, 1, 2, kAnyType, {2024, 3, 4}, 1},
        {"temporary, first day of own range", 2, 1, 1, kAnyType, {2024, 3, 10}, 1},
        {"temporary, last day of own range", 2, 1, 4, kAnyType, {2024, 3, 20}, 1},
        {"temporary, day before own range", 2, 1, 4, kAnyType, {2024, 3, 9}, 0},
        {"temporary, only another person's range", 2, 1, 5, kAnyType, {2024, 3, 21}, 0},
        {"unknown person", 9, 1, 2, kAnyType, {2024, 3, 4}, 0},
        {"time-limited, inside its range", 1, 3, 3, kAnyType, {2024, 3, 6}, 1},
        {"time-limited, outside every range", 1, 3, 4, kAnyType, {2024, 3, 7}, 0},
        {"AcSat 0 on a Saturday", 1, 1, 7, kAnyType, {2024, 3, 2}, 0},
        {"day class outside 0..7 skips the day test", 1, 1, 8, kAnyType, {2024, 3, 2}, 1},
        {"holiday class", 1, 1, 0, kAnyType, {2024, 3, 2}, 1},
        {"night filter on a night type", 1, 1, 2, kNightTypes, {2024, 3, 4}, 1},
        {"night filter on day work", 1, 2, 2, kNightTypes, {2024, 3, 4}, 0},
        {"day filter on day work", 1, 2, 2, kDayWorkTypes, {2024, 3, 4}, 1},
        {"subset filter on a plain type", 1, 1, 2, kSubsetTypes, {2024, 3, 4}, 0},
        {"subset filter on a subset type", 1, 4, 2, kSubsetTypes, {2024, 3, 4}, 1},
        {"person does not take the type", 3, 4, 2, kAnyType, {2024, 3, 4}, 0},
        {"inactive call type", 1, 5, 2, kAnyType, {2024, 3, 4}, 0},
    };
    // The case label is streamed into the failure message so a failing row names itself.
    for (const Case& c : cases)
        EXPECT_EQ(eligibility(c.person, c.ctid, c.dayClass, c.filter, c.date), c.expected) << c.what;
}

// With mode "I" the key is a call type identifier, and key 0 asks for any active night type the
// person takes. With "G" the key is a group, so person 2 matches group 2 through type 2 while
// person 1, whose only type is in group 4, does not.
TEST(IsPersonEligible, ActivePeopleTakingActiveTypesByIdentifierNightOrGroup) {
    StoreFixture f;
    Db& db = f.db();
    ASSERT_TRUE(InsertPerson(db, {.id = 1, .name = "Night worker"}));
    ASSERT_TRUE(InsertPerson(db, {.id = 2, .name = "Day worker"}));
    ASSERT_TRUE(InsertPerson(db, {.id = 3, .name = "Inactive", .active = 0}));
    ASSERT_TRUE(InsertCallType(db, {.ctid = 1, .name = "Night", .group = 4}));
    ASSERT_TRUE(InsertCallType(db, {.ctid = 2, .name = "Day", .night = 0, .group = 2}));
    ASSERT_TRUE(InsertCallType(db, {.ctid = 3, .name = "Old night", .active = 0, .group = 2}));
    ASSERT_TRUE(InsertPersonCallType(db, {.ctid = 1, .personId = 1}));
    ASSERT_TRUE(InsertPersonCallType(db, {.ctid = 2, .personId = 2}));
    ASSERT_TRUE(InsertPersonCallType(db, {.ctid = 3, .personId = 2}));
    ASSERT_TRUE(InsertPersonCallType(db, {.ctid = 1, .personId = 3}));
    // A failed query collapses to false, but EXPECT_TRUE(r) still fails the test, even in checks
    // that expect false.
    auto is = [&](int person, int key, const char* mode) {
        auto r = IsPersonEligible(f.store(), person, key, mode);
        EXPECT_TRUE(r) << r.error().text;
        return r && *r;
    };
    EXPECT_TRUE(is(1, 1, "I"));
    EXPECT_FALSE(is(1, 2, "I"));
    EXPECT_TRUE(is(1, 0, "I"));
    EXPECT_FALSE(is(2, 0, "I")) << "takes only day work (the night type it takes is inactive)";
    EXPECT_TRUE(is(2, 2, "G"));
    EXPECT_FALSE(is(1, 2, "G"));
    EXPECT_FALSE(is(3, 1, "I")) << "inactive person";
    EXPECT_FALSE(is(1, 1, "i")) << "modes are compared exactly";
}

// Three settings for the one counted person: 0 gives no limit yet counts as below 31, 31 gives
// neither, and 5 gives both, so the two queries disagree only on 0.
TEST(HasMaxDaysLimit, AgainstHasMaxDaysBelow31) {
    struct Case {
        int maxDays;
        bool limit, below31;
    };
    for (const Case c : {
             Case{0, false, true},
             Case{31, false, false},
             Case{5, true, true},
         }) {
        // A new fixture per case keeps one setting's rows out of the next case.
        StoreFixture f;
        Db& db = f.db();
        ASSERT_TRUE(InsertPerson(db, {.id = 1, .name = "Active"}));
        ASSERT_TRUE(InsertPerson(db, {.id = 2, .name = "Inactive", .active = 0}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 1, .name = "Night"}));
        ASSERT_TRUE(InsertPersonCallType(db, {.ctid = 1, .personId = 1, .maxDaysPct = c.maxDays}));
        // an inactive person counts for neither
        ASSERT_TRUE(InsertPersonCallType(db, {.ctid = 1, .personId = 2, .maxDaysPct = 3}));
        // nor does a type the person does not take
        ASSERT_TRUE(InsertPersonCallType(db, {.ctid = 1, .personId = 1, .activePct = 0, .maxDaysPct = 3}));
        auto limit = HasMaxDaysLimit(f.store());
        auto below = HasMaxDaysBelow31(f.store());
        ASSERT_TRUE(limit && below);
        EXPECT_EQ(*limit, c.limit) << c.maxDays;
        EXPECT_EQ(*below, c.below31) << c.maxDays;
        EXPECT_EQ(f.store().nCallTypeCount, 1) << "HasMaxDaysLimit reloads the call-type list";
    }
}

}  // namespace
}  // namespace veltrano
