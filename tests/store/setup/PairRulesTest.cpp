#include <gtest/gtest.h>

#include <string>

#include "support/SubsetTestSupport.h"
#include "store/setup/PairRules.h"

namespace veltrano {
namespace {

using PairRulesTest = test::SetupTablesTest;

TEST_F(PairRulesTest, AlwaysNeverRulesCarryTheirWeekWords) {
    EXPECT_EQ(*GetAlwaysNeverRule(store, 1, 2, 0), "0");
    ASSERT_TRUE(SaveAlwaysNeverRule(store, 1, 2, 0, 0, "First "));  // "Normal" on an empty key
    EXPECT_EQ(count("SELECT count(*) FROM AlwaysOrNeverAssign"), 0);

    ASSERT_TRUE(SaveAlwaysNeverRule(store, 1, 2, 3, 2, "First Third "));
    EXPECT_EQ(*GetAlwaysNeverRule(store, 1, 2, 3), "2First Third ");
    EXPECT_EQ(*GetAlwaysNeverRule(store, 1, 2, 4), "0");  // another day class
    EXPECT_EQ(*GetAlwaysNeverRule(store, 2, 2, 3), "0");  // another person

    const std::string all = "First Second Third Fourth Fifth NextToLast Last ";
    ASSERT_EQ(all.size(), 48u);
    ASSERT_TRUE(SaveAlwaysNeverRule(store, 1, 2, 3, 1, all));
    EXPECT_EQ(*GetAlwaysNeverRule(store, 1, 2, 3), "1" + all);
    EXPECT_EQ(count("SELECT count(*) FROM AlwaysOrNeverAssign"), 1);

    ASSERT_TRUE(SaveAlwaysNeverRule(store, 1, 2, 3, 0, all));
    EXPECT_EQ(*GetAlwaysNeverRule(store, 1, 2, 3), "0");
    EXPECT_EQ(count("SELECT count(*) FROM AlwaysOrNeverAssign"), 0);

    // A rule stored before occurrences were kept reads as its digit alone.
    exec("INSERT INTO AlwaysOrNeverAssign VALUES (4, 5, 0, 3, NULL)");
    EXPECT_EQ(*GetAlwaysNeverRule(store, 4, 5, 0), "3");
}

// Every move between the three relations, from a pair stored in either order.
TEST_F(PairRulesTest, NotTogetherKindsMoveBetweenTheTables) {
    for (int from = 0; from <= 2; ++from) {
        for (int to = 0; to <= 3; ++to) {
            for (bool reversed : {false, true}) {
                SCOPED_TRACE(testing::Message() << from << " -> " << to << (reversed ? " reversed" : ""));
                exec("DELETE FROM NotSameNight; DELETE FROM NotSameDayOrNight");
                const char* stored = reversed ? "(9, 4)" : "(4, 9)";
                if (from == 1) exec(std::string("INSERT INTO NotSameNight VALUES ") + stored);
                if (from == 2) exec(std::string("INSERT INTO NotSameDayOrNight VALUES ") + stored);
                EXPECT_EQ(*GetNotTogetherKind(store, 4, 9), from);
                EXPECT_EQ(*GetNotTogetherKind(store, 9, 4), from);

                ASSERT_TRUE(SaveNotTogetherKind(store, 4, 9, to));
                const int expected = to == 1 || to == 2 ? to : 0;
                EXPECT_EQ(*GetNotTogetherKind(store, 9, 4), expected);
                EXPECT_EQ(count("SELECT count(*) FROM NotSameNight"), expected == 1 ? 1 : 0);
                EXPECT_EQ(count("SELECT count(*) FROM NotSameDayOrNight"), expected == 2 ? 1 : 0);
            }
        }
    }
    exec(
        "DELETE FROM NotSameNight; INSERT INTO NotSameNight VALUES (4, 9); INSERT INTO NotSameDayOrNight VALUES (9, "
        "4)");
    EXPECT_EQ(*GetNotTogetherKind(store, 4, 9), 2);  // in both tables
    exec("INSERT INTO NotSameNight VALUES (4, 7)");
    EXPECT_EQ(*GetNotTogetherKind(store, 9, 7), 0);  // each of them is in a pair, but not with the other
}

TEST_F(PairRulesTest, PartnerIsTheOtherOfThePair) {
    exec("INSERT INTO NotSameDayOrNight VALUES (3, 8)");
    EXPECT_EQ(*GetNotSameDayOrNightPartner(store, 3), 8);
    EXPECT_EQ(*GetNotSameDayOrNightPartner(store, 8), 3);
    EXPECT_EQ(*GetNotSameDayOrNightPartner(store, 5), 0);
}

TEST_F(PairRulesTest, PairMatricesAreSymmetric) {
    for (int id = 1; id <= 4; ++id) addPerson(id, "Person " + std::to_string(id));
    ASSERT_TRUE(LoadNotTogetherMatrices(store));
    EXPECT_EQ(store.nPeopleCount, 4);
    EXPECT_EQ(store.bNotSameNight.hi(0), 4);
    for (auto v : store.bNotSameNight.raw()) EXPECT_EQ(v, 0);

    exec("INSERT INTO NotSameNight VALUES (1, 3), (4, 2), (2, 7), (0, 1)");  // 7 and 0 name no person
    exec("INSERT INTO NotSameDayOrNight VALUES (2, 1)");
    ASSERT_TRUE(LoadNotTogetherMatrices(store));
    int trueCount = 0;
    for (auto v : store.bNotSameNight.raw()) trueCount += v;
    EXPECT_EQ(trueCount, 4);
    EXPECT_TRUE(store.bNotSameNight(1, 3) && store.bNotSameNight(3, 1));
    EXPECT_TRUE(store.bNotSameNight(2, 4) && store.bNotSameNight(4, 2));
    EXPECT_TRUE(store.bNotSameDayOrNight(1, 2) && store.bNotSameDayOrNight(2, 1));
    EXPECT_FALSE(store.bNotSameDayOrNight(1, 3));
}

class CompatibilityTest : public test::SetupTablesTest {
protected:
    // Types 1 and 3 are night calls, 2 and 4 day work.
    void SetUp() override {
        addCallType({1, "Night", 1, 1});
        addCallType({2, "Clinic", 1, 0});
        addCallType({3, "Backup night", 0, 1});
        addCallType({4, "Office", 1, 0});
    }
    static bool night(int ctid) { return ctid % 2 == 1; }
};

TEST_F(CompatibilityTest, AnEmptyTableMakesEveryDayAndNightPairCompatible) {
    ASSERT_TRUE(LoadCompatibleCallTypes(store));
    const auto& m = store.bCompatible;
    ASSERT_EQ(m.hi(0), 4);
    for (int i = 0; i <= 4; ++i) {
        for (int j = 0; j <= 4; ++j) {
            const bool mixed = i > 0 && j > 0 && night(i) != night(j);
            EXPECT_EQ(m(i, j) != 0, mixed) << i << "," << j;
        }
    }
}

TEST_F(CompatibilityTest, StoredRowsDecideOnlyBetweenKinds) {
    exec("INSERT INTO CompatibleCallTypes VALUES (2, 1, 0), (4, 3, 2), (2, 3, 1), (1, 3, 1), (2, 2, 1), (9, 1, 0)");
    ASSERT_TRUE(LoadCompatibleCallTypes(store));
    const auto& m = store.bCompatible;
    EXPECT_FALSE(m(2, 1));
    EXPECT_FALSE(m(4, 3));  // any value but 1 is "not compatible"
    EXPECT_TRUE(m(2, 3));
    EXPECT_TRUE(m(1, 2));   // the other order has no row of its own
    EXPECT_FALSE(m(1, 3));  // two night calls never are
    EXPECT_FALSE(m(2, 2));
}

TEST_F(CompatibilityTest, SaveOverwritesInOrderAndAddsWhatIsMissing) {
    ASSERT_TRUE(LoadCompatibleCallTypes(store));
    ASSERT_TRUE(SaveCompatibleCallTypes(store, 0));
    EXPECT_EQ(count("SELECT count(*) FROM CompatibleCallTypes"), 0);

    exec("INSERT INTO CompatibleCallTypes VALUES (1, 2, 0), (1, 1, 1)");
    ASSERT_TRUE(LoadCompatibleCallTypes(store));
    ASSERT_TRUE(SaveCompatibleCallTypes(store, 4));
    EXPECT_EQ(count("SELECT count(*) FROM CompatibleCallTypes"), 16);
    EXPECT_EQ(count("SELECT COMPATIBLE FROM CompatibleCallTypes WHERE DAYCTID = 1 AND NIGHTCTID = 2"), 0);
    EXPECT_EQ(count("SELECT COMPATIBLE FROM CompatibleCallTypes WHERE DAYCTID = 2 AND NIGHTCTID = 1"), 1);
    EXPECT_EQ(count("SELECT COMPATIBLE FROM CompatibleCallTypes WHERE DAYCTID = 1 AND NIGHTCTID = 1"), 0);

    store.bCompatible(1, 2) = 1;
    ASSERT_TRUE(SaveCompatibleCallTypes(store, 4));
    ASSERT_TRUE(LoadCompatibleCallTypes(store));
    EXPECT_TRUE(store.bCompatible(1, 2));
    EXPECT_EQ(count("SELECT count(*) FROM CompatibleCallTypes"), 16);
    EXPECT_FALSE(SaveCompatibleCallTypes(store, 5));
}

}  // namespace
}  // namespace veltrano
