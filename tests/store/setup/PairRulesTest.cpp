/*
 * Exercises the pair rules kept in the store. These are the always/never rules per person, call
 * type and day class with their week-occurrence words, the not-same-night and
 * not-same-day-or-night relations between two people, and the call-type compatibility matrix.
 * Getters and savers are checked against raw table counts, and bulk loaders against the single
 * lookups, so the tests pin the rows each function reads and writes. StoreTest supplies ds and db,
 * and CompatibilityTest adds four call types whose odd identifiers are night calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "store/setup/PairRules.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

using namespace test;

using PairRulesTest = test::StoreTest;

TEST_F(PairRulesTest, AlwaysNeverRulesCarryTheirWeekWords) {
    // A key with no row reads as "0", and saving kind 0 stores nothing, so the text read back is
    // the kind digit followed by the stored words.
    EXPECT_EQ(*GetAlwaysNeverRule(ds, 1, 2, 0), "0");
    ASSERT_TRUE(SaveAlwaysNeverRule(ds, 1, 2, 0, 0, "First "));  // "Normal" on an empty key
    EXPECT_EQ(Count(db, "SELECT count(*) FROM AlwaysOrNeverAssign"), 0);

    // The read prepends the kind digit to the saved words, and the rule is keyed on all three of
    // person, call type and day class.
    ASSERT_TRUE(SaveAlwaysNeverRule(ds, 1, 2, 3, 2, "First Third "));
    EXPECT_EQ(*GetAlwaysNeverRule(ds, 1, 2, 3), "2First Third ");
    EXPECT_EQ(*GetAlwaysNeverRule(ds, 1, 2, 4), "0");  // another day class
    EXPECT_EQ(*GetAlwaysNeverRule(ds, 2, 2, 3), "0");  // another person

    // All seven words with their trailing spaces come to 48 characters; checking the size pins the
    // literal before the round trip shows every word at once is kept whole.
    const std::string all = "First Second Third Fourth Fifth NextToLast Last ";
    ASSERT_EQ(all.size(), 48u);
    // Saving over an existing key replaces it, leaving one row.
    ASSERT_TRUE(SaveAlwaysNeverRule(ds, 1, 2, 3, 1, all));
    EXPECT_EQ(*GetAlwaysNeverRule(ds, 1, 2, 3), "1" + all);
    EXPECT_EQ(Count(db, "SELECT count(*) FROM AlwaysOrNeverAssign"), 1);

    // Kind 0 deletes the row even when words are passed, and the read falls back to "0".
    ASSERT_TRUE(SaveAlwaysNeverRule(ds, 1, 2, 3, 0, all));
    EXPECT_EQ(*GetAlwaysNeverRule(ds, 1, 2, 3), "0");
    EXPECT_EQ(Count(db, "SELECT count(*) FROM AlwaysOrNeverAssign"), 0);

    // A rule stored before occurrences were kept reads as its digit alone.
    ASSERT_TRUE(ExecSql(db, "INSERT INTO AlwaysOrNeverAssign VALUES (4, 5, 0, 3, NULL)"));
    EXPECT_EQ(*GetAlwaysNeverRule(ds, 4, 5, 0), "3");
}

// The rules loaded at once read as the single lookup reads each key, also where an older file
// holds two rows for one key (the first counts) or no occurrence words.
TEST_F(PairRulesTest, AllRulesAtOnceReadAsEachKeyAlone) {
    // Person 1 on type 2 gets rules for day classes 3 and 0; the raw row doubles key (1, 2, 3)
    // after the saved one, and (4, 5, 0) has NULL words.
    ASSERT_TRUE(SaveAlwaysNeverRule(ds, 1, 2, 3, 2, "First Third "));
    ASSERT_TRUE(SaveAlwaysNeverRule(ds, 1, 2, 0, 1, "Last "));
    ASSERT_TRUE(ExecSql(db, "INSERT INTO AlwaysOrNeverAssign VALUES (1, 2, 3, 1, 'Second ')"));
    ASSERT_TRUE(ExecSql(db, "INSERT INTO AlwaysOrNeverAssign VALUES (4, 5, 0, 3, NULL)"));
    auto rules = LoadAlwaysNeverRules(ds);
    ASSERT_TRUE(rules);
    // Sweeps all 48 keys of three people, two types and day classes 0 to 7, including keys with no
    // row, which must read as "0" both ways.
    for (int person : {1, 2, 4})
        for (int ctid : {2, 5})
            for (int day = 0; day <= 7; ++day) {
                SCOPED_TRACE(testing::Message() << person << " " << ctid << " " << day);
                EXPECT_EQ(rules->rule(person, ctid, day), *GetAlwaysNeverRule(ds, person, ctid, day));
            }
    // The doubled key resolves to the first stored row, not to the later "Second " row.
    EXPECT_EQ(rules->rule(1, 2, 3), "2First Third ");
    EXPECT_EQ(rules->rule(4, 5, 0), "3");
}

// Every move between the three relations, from a pair stored in either order.
TEST_F(PairRulesTest, NotTogetherKindsMoveBetweenTheTables) {
    // Starting kind 0 means no row, 1 a NotSameNight row and 2 a NotSameDayOrNight row; target 3
    // is no kind and is expected to clear both tables as 0 does.
    for (int from = 0; from <= 2; ++from) {
        for (int to = 0; to <= 3; ++to) {
            for (bool reversed : {false, true}) {
                SCOPED_TRACE(testing::Message() << from << " -> " << to << (reversed ? " reversed" : ""));
                // Both tables are emptied on each pass so a row left by the previous save cannot
                // change the starting kind.
                ASSERT_TRUE(ExecSql(db, "DELETE FROM NotSameNight; DELETE FROM NotSameDayOrNight"));
                // Storing the pair in either order shows lookups and saves match it regardless of
                // which person is first.
                const char* stored = reversed ? "(9, 4)" : "(4, 9)";
                if (from == 1) {
                    ASSERT_TRUE(ExecSql(db, std::string("INSERT INTO NotSameNight VALUES ") + stored));
                }
                if (from == 2) {
                    ASSERT_TRUE(ExecSql(db, std::string("INSERT INTO NotSameDayOrNight VALUES ") + stored));
                }
                EXPECT_EQ(*GetNotTogetherKind(ds, 4, 9), from);
                EXPECT_EQ(*GetNotTogetherKind(ds, 9, 4), from);

                ASSERT_TRUE(SaveNotTogetherKind(ds, 4, 9, to));
                // For example, to = 3 gives expected 0, so neither table keeps a row, while to = 1
                // leaves one NotSameNight row and no NotSameDayOrNight row, whatever from was.
                const int expected = to == 1 || to == 2 ? to : 0;
                EXPECT_EQ(*GetNotTogetherKind(ds, 9, 4), expected);
                EXPECT_EQ(Count(db, "SELECT count(*) FROM NotSameNight"), expected == 1 ? 1 : 0);
                EXPECT_EQ(Count(db, "SELECT count(*) FROM NotSameDayOrNight"), expected == 2 ? 1 : 0);
            }
        }
    }
    // One pair in both tables, in opposite orders, reads as kind 2.
    ASSERT_TRUE(ExecSql(
        db,
        "DELETE FROM NotSameNight; INSERT INTO NotSameNight VALUES (4, 9); INSERT INTO NotSameDayOrNight VALUES (9, "
        "4)"));
    EXPECT_EQ(*GetNotTogetherKind(ds, 4, 9), 2);  // in both tables
    ASSERT_TRUE(ExecSql(db, "INSERT INTO NotSameNight VALUES (4, 7)"));
    EXPECT_EQ(*GetNotTogetherKind(ds, 9, 7), 0);  // each of them is in a pair, but not with the other
}

TEST_F(PairRulesTest, PartnerIsTheOtherOfThePair) {
    ASSERT_TRUE(ExecSql(db, "INSERT INTO NotSameDayOrNight VALUES (3, 8)"));
    EXPECT_EQ(*GetNotSameDayOrNightPartner(ds, 3), 8);
    EXPECT_EQ(*GetNotSameDayOrNightPartner(ds, 8), 3);
    EXPECT_EQ(*GetNotSameDayOrNightPartner(ds, 5), 0);
}

TEST_F(PairRulesTest, PairMatricesAreSymmetric) {
    for (int id = 1; id <= 4; ++id) ASSERT_TRUE(InsertPerson(db, {.id = id, .name = "Person " + std::to_string(id)}));
    // With no pair rows, the matrices are sized to the four people, with indices up to 4, and hold
    // only zeros.
    ASSERT_TRUE(LoadNotTogetherMatrices(ds));
    EXPECT_EQ(ds.nPeopleCount, 4);
    EXPECT_EQ(ds.bNotSameNight.hi(0), 4);
    for (auto v : ds.bNotSameNight.raw()) EXPECT_EQ(v, 0);

    // 7 and 0 name no person
    ASSERT_TRUE(ExecSql(db, "INSERT INTO NotSameNight VALUES (1, 3), (4, 2), (2, 7), (0, 1)"));
    ASSERT_TRUE(ExecSql(db, "INSERT INTO NotSameDayOrNight VALUES (2, 1)"));
    ASSERT_TRUE(LoadNotTogetherMatrices(ds));
    int trueCount = 0;
    for (auto v : ds.bNotSameNight.raw()) trueCount += v;
    // Four set cells are the two valid pairs, each in both orders; the rows naming 7 and 0 leave
    // no mark.
    EXPECT_EQ(trueCount, 4);
    EXPECT_TRUE(ds.bNotSameNight(1, 3) && ds.bNotSameNight(3, 1));
    EXPECT_TRUE(ds.bNotSameNight(2, 4) && ds.bNotSameNight(4, 2));
    // The pair was stored as (2, 1) yet is set both ways.
    EXPECT_TRUE(ds.bNotSameDayOrNight(1, 2) && ds.bNotSameDayOrNight(2, 1));
    EXPECT_FALSE(ds.bNotSameDayOrNight(1, 3));
}

class CompatibilityTest : public test::StoreTest {
protected:
    // Types 1 and 3 are night calls, 2 and 4 day work.
    void SetUp() override {
        ASSERT_TRUE(InsertCallType(db, {.ctid = 1, .name = "Night"}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 2, .name = "Clinic", .night = 0}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 3, .name = "Backup night", .active = 0}));
        ASSERT_TRUE(InsertCallType(db, {.ctid = 4, .name = "Office", .night = 0}));
    }
    // Mirrors the SetUp layout; type 3 is inactive but still counts as a night type in the matrix.
    static bool night(int ctid) { return ctid % 2 == 1; }
};

TEST_F(CompatibilityTest, AnEmptyTableMakesEveryDayAndNightPairCompatible) {
    ASSERT_TRUE(LoadCompatibleCallTypes(ds));
    const auto& m = ds.bCompatible;
    ASSERT_EQ(m.hi(0), 4);
    for (int i = 0; i <= 4; ++i) {
        for (int j = 0; j <= 4; ++j) {
            // With no rows, a cell is set exactly when both indices name a type and one is night
            // while the other is day; row and column 0 stay clear, and inactive type 3 still takes
            // part.
            const bool mixed = i > 0 && j > 0 && night(i) != night(j);
            EXPECT_EQ(m(i, j) != 0, mixed) << i << "," << j;
        }
    }
}

TEST_F(CompatibilityTest, StoredRowsDecideOnlyBetweenKinds) {
    // Rows read as day type, night type and value; (1, 3) and (2, 2) pair two types of one kind,
    // and 9 names no loaded type.
    ASSERT_TRUE(ExecSql(
        db, "INSERT INTO CompatibleCallTypes VALUES (2, 1, 0), (4, 3, 2), (2, 3, 1), (1, 3, 1), (2, 2, 1), (9, 1, 0)"));
    ASSERT_TRUE(LoadCompatibleCallTypes(ds));
    const auto& m = ds.bCompatible;
    EXPECT_FALSE(m(2, 1));
    EXPECT_FALSE(m(4, 3));  // any value but 1 is "not compatible"
    EXPECT_TRUE(m(2, 3));
    EXPECT_TRUE(m(1, 2));   // the other order has no row of its own
    EXPECT_FALSE(m(1, 3));  // two night calls never are
    EXPECT_FALSE(m(2, 2));
}

TEST_F(CompatibilityTest, SaveOverwritesInOrderAndAddsWhatIsMissing) {
    ASSERT_TRUE(LoadCompatibleCallTypes(ds));
    // Saving with a count of 0 writes no rows.
    ASSERT_TRUE(SaveCompatibleCallTypes(ds, 0));
    EXPECT_EQ(Count(db, "SELECT count(*) FROM CompatibleCallTypes"), 0);

    ASSERT_TRUE(ExecSql(db, "INSERT INTO CompatibleCallTypes VALUES (1, 2, 0), (1, 1, 1)"));
    ASSERT_TRUE(LoadCompatibleCallTypes(ds));
    // Saving four types writes a full 4 by 4 grid of 16 rows from the matrix. Cell (1, 2) keeps
    // its stored 0, and (2, 1), which has no row, gets the day/night default of 1.
    ASSERT_TRUE(SaveCompatibleCallTypes(ds, 4));
    EXPECT_EQ(Count(db, "SELECT count(*) FROM CompatibleCallTypes"), 16);
    // Count returns the single selected value, so here it reads COMPATIBLE itself.
    EXPECT_EQ(Count(db, "SELECT COMPATIBLE FROM CompatibleCallTypes WHERE DAYCTID = 1 AND NIGHTCTID = 2"), 0);
    EXPECT_EQ(Count(db, "SELECT COMPATIBLE FROM CompatibleCallTypes WHERE DAYCTID = 2 AND NIGHTCTID = 1"), 1);
    // Stored as 1, yet two night types are never compatible, so the saved grid holds 0.
    EXPECT_EQ(Count(db, "SELECT COMPATIBLE FROM CompatibleCallTypes WHERE DAYCTID = 1 AND NIGHTCTID = 1"), 0);

    // An edit to the in-memory matrix survives save and reload without adding rows.
    ds.bCompatible(1, 2) = 1;
    ASSERT_TRUE(SaveCompatibleCallTypes(ds, 4));
    ASSERT_TRUE(LoadCompatibleCallTypes(ds));
    EXPECT_TRUE(ds.bCompatible(1, 2));
    EXPECT_EQ(Count(db, "SELECT count(*) FROM CompatibleCallTypes"), 16);
    // Asking to save more types than the loaded matrix holds fails.
    EXPECT_FALSE(SaveCompatibleCallTypes(ds, 5));
}

}  // namespace
}  // namespace veltrano
