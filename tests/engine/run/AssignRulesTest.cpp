/*
 * Checks two parts of the assign rules. MatchWeekOfMonth is tested on its own against a
 * SessionFixture whose month geometry is set by hand, for days in the previous, current and next
 * months. Always and never rules are saved into the store with SaveAlwaysNeverRule and applied
 * with ApplyNeverAssignRules or ApplyAlwaysAssignRules. The tests then read which window days hold
 * the marker values and whether availability and violations changed.
 */
#include "engine/run/AssignRules.h"

#include <gtest/gtest.h>

#include <memory>

#include <set>
#include <string>
#include <vector>

#include "engine/assign/SessionFixture.h"
#include "engine/ModelTestSupport.h"
#include "RunRig.h"
#include "store/setup/PairRules.h"

namespace veltrano {
namespace {

TEST(MatchWeekOfMonthTest, NamesTheWeeksCountedFromEitherEndOfTheDaysOwnMonth) {
    struct Case {
        std::string name;
        int prevDays;  // the month before has this many days
        int day;
        std::string rule;
        bool matches;
    };
    // A working month of 31 days between months of prevDays and 30 days.
    const std::vector<Case> cases{
        {"day 29 of 31 is in the fifth week", 30, 29, "1Fifth ", true},
        {"day 29 of 31 is in the last week", 30, 29, "1Last ", true},
        {"day 29 of 31 is not in the fourth week", 30, 29, "1Fourth ", false},
        {"the last week is not also the next to last", 30, 29, "1NextToLast ", false},
        {"day 20 is in the next to last week", 30, 20, "1NextToLast ", true},
        {"day 24 of 31: fourth from the start, next to last from the end", 30, 24, "2Fourth ", true},
        {"day 1 is in the first week", 30, 1, "3First Third ", true},
        {"day 15 is in the third week", 30, 15, "3First Third ", true},
        {"day 8 is in the second week only", 30, 8, "3First Third ", false},
        {"day 0 of a 31-day month before: the fifth week", 31, 0, "1Fifth ", true},
        {"day 0 of a 28-day month before: the fourth week", 28, 0, "1Fourth ", true},
        {"day 0 of a 28-day month before: not the fifth", 28, 0, "1Fifth ", false},
        {"day 0 is in the last week of its month", 28, 0, "1Last ", true},
        {"day -26 of a 30-day month before: its 4th, the first week", 30, -26, "1First ", true},
        {"the first day of the next month", 30, 32, "1First ", true},
        {"the last day of the next month", 30, 61, "1Last ", true},
        {"an empty occurrence never matches", 30, 1, "1", false},
        {"the same letters in another case do not match", 30, 29, "1last ", false},
        {"a word inside another word does not match", 30, 29, "1Lastly ", false},
        {"the words in any order", 30, 29, "1Second Last First ", true},
    };
    // The cases fit weeks counted in sevens from the 1st and from the month's last day. Day 24 of
    // 31 is fourth from the start, (24 - 1) / 7 + 1 = 4, and second from the end, (31 - 24) / 7 +
    // 1 = 2. Day 0 and days above 31 are judged inside their own months, and words match whole,
    // case-sensitive and in any order.
    for (const auto& c : cases) {
        // A fresh fixture for each case keeps one case's geometry from reaching the next.
        test::SessionFixture f;
        f.store.monthGeometry.nDaysInMonth = 31;
        f.store.monthGeometry.nDaysInPrevMonth = c.prevDays;
        f.store.monthGeometry.nDaysInNextMonth = 30;
        EXPECT_EQ(MatchWeekOfMonth(f.session, c.day, c.rule), c.matches) << c.name;
    }
}

// September 2024: 30 days from a Sunday; August has 31. Mondays: August 26 (day -5), September
// 2 (a holiday), 9, 16, 23, 30; the window -5..36 ends on Sunday October 6.
constexpr int kYear = 2024;
constexpr int kMonth = 9;

test::GroupPerson Person(int id, const std::string& name) {
    test::GroupPerson p;
    p.id = id;
    p.name = name;
    return p;
}

// SetUp only registers types, people and the holiday; requests must be added before build(), which
// loads the store and then builds the model.
class NeverRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        g.callType(test::NightCallType(1, "NIGHT")).callType(test::DayWorkType(2, "DAY"));
        g.person(Person(1, "ANN")).person(Person(2, "BOB"));
        g.holiday(test::Date(2024, 9, 2));
    }
    // Collects the window days whose cell for person p and type c holds value.
    std::set<int> daysAt(int p, int c, int value) const {
        std::set<int> out;
        for (int d = kFirstModelDay; d <= rig->session.model.lastWindowDay(); ++d)
            if (rig->cell(d, p, c) == value) out.insert(d);
        return out;
    }
    void build() {
        g.load();
        rig = std::make_unique<test::SessionRig>(g.store());
        rig->build();
    }

    test::GroupBuilder g{kYear, kMonth};
    std::unique_ptr<test::SessionRig> rig;
};

TEST_F(NeverRulesTest, NotEligibleRulesMarkTheNamedWeeksSparingTheFixedDaysOfTheType) {
    g.request(1, test::Date(2024, 9, 30), "    1001    ");  // ANN fixed on NIGHT on the last Monday
    build();
    auto& store = g.store();
    // ANN's Monday rule marks the last week of August, day -5, and the first Monday, day 2,
    // although it is a holiday; the last Monday, day 30, is spared by the fixed request of the
    // same type.
    ASSERT_TRUE(SaveAlwaysNeverRule(store, 1, 1, 2, 3, "First Last "));  // Mondays
    // An empty week list still marks the holiday, day 2, which here is the only holiday in the
    // window.
    ASSERT_TRUE(SaveAlwaysNeverRule(store, 1, 2, 0, 3, ""));             // holidays, no weeks named
    ASSERT_TRUE(SaveAlwaysNeverRule(store, 2, 1, 2, 2, "First Last "));  // eligible: not here
    ASSERT_TRUE(ApplyNeverAssignRules(rig->session));

    EXPECT_EQ(daysAt(1, 1, 910), (std::set<int>{-5, 2}));
    EXPECT_EQ(daysAt(1, 2, 910), (std::set<int>{2}));
    EXPECT_EQ(daysAt(2, 1, 910), (std::set<int>{}));
    EXPECT_TRUE(rig->avail(2, 1, 1)) << "the availability stays";
}

TEST(AlwaysRulesTest, AlwaysRulesAssignTheNamedDaysAndNeverRulesBlockThem) {
    // September 2024, Monday the 2nd a holiday; August 26 (day -5) and 28 (day -3) lie in the
    // last week of August.
    test::RunRig run;
    run.g.callType(test::NightCallType(1, "NIGHT")).callType(test::DayWorkType(2, "POST"));
    run.g.callType(test::DayWorkType(3, "PRE"));
    run.g.person(Person(1, "ANN")).person(Person(2, "BOB")).person(Person(3, "CAT"));
    run.g.holiday(test::Date(2024, 9, 2));
    run.build();
    auto& store = run.g.store();
    ASSERT_TRUE(SaveAlwaysNeverRule(store, 1, 1, 2, 1, "First Third "));  // ANN NIGHT, Mondays
    ASSERT_TRUE(SaveAlwaysNeverRule(store, 2, 1, 0, 1, ""));              // BOB NIGHT, holidays
    ASSERT_TRUE(SaveAlwaysNeverRule(store, 3, 1, 4, 1, "Second "));        // CAT NIGHT, Wednesdays
    ASSERT_TRUE(SaveAlwaysNeverRule(store, 1, 2, 4, 2, "Last "));          // ANN POST, never (900)
    ASSERT_TRUE(SaveAlwaysNeverRule(store, 2, 3, 0, 3, "First "));         // BOB PRE, never (910)
    run.block(11, 3, 1, 450);  // CAT asked for no call on the 11th
    // Availability is reopened on the 11th, so only the stored request cell, not a closed slot,
    // can keep CAT's rule from assigning.
    run.session().model.bAvailCube(11, 3, 1) = 1;
    // The never rules also act in this run. ANN's POST rule writes 900 on the last-week Wednesdays
    // -3 and 25, BOB's PRE rule writes 910 on the holiday, and both close the cells checked below,
    // unlike ApplyNeverAssignRules above.
    ASSERT_TRUE(ApplyAlwaysAssignRules(run.session()));

    auto daysAt = [&](int p, int c, int value) {
        std::set<int> out;
        for (int d = kFirstModelDay; d <= run.session().model.lastWindowDay(); ++d)
            if (run.cell(d, p, c) == value) out.insert(d);
        return out;
    };
    // ANN's Mondays in the first and third weeks are days 2 and 16; day 2 is a holiday, so only 16
    // gets 1001.
    EXPECT_EQ(daysAt(1, 1, 1001), (std::set<int>{16})) << "a weekday rule never assigns on a holiday";
    EXPECT_EQ(daysAt(2, 1, 1001), (std::set<int>{2}));
    EXPECT_EQ(daysAt(3, 1, 1001), (std::set<int>{})) << "a request no call keeps the rule off";
    EXPECT_EQ(daysAt(1, 2, 900), (std::set<int>{-3, 25}));
    EXPECT_FALSE(run.rig->avail(25, 1, 2));
    EXPECT_EQ(daysAt(2, 3, 910), (std::set<int>{2}));
    EXPECT_FALSE(run.rig->avail(2, 2, 3));
    // None of the rules applied here adds a violation.
    EXPECT_TRUE(run.session().run.sViolations.empty());
}

}  // namespace
}  // namespace veltrano
