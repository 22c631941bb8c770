#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assign/CountedLists.h"
#include "engine/choose/MinimumSchedule.h"
#include "engine/model/Snapshots.h"
#include "engine/run/RunRig.h"

namespace veltrano {
namespace {

// September 2024: 30 days from a Sunday; the window runs from day -26 to day 57.
constexpr int kDay = 10;

test::GroupPerson Person(int id, const std::string& name, int maxDaysType1 = 31) {
    test::GroupPerson p = test::NamedPerson(id, name);
    p.settings[1] = PersonCallTypeSetting{1, 1, maxDaysType1, 100};
    return p;
}

// Day work needing `needed` people a day, `minimum` of them at least.
CallTypeRow Work(int ctid, const std::string& name, int needed, int minimum) {
    CallTypeRow row = test::DayWorkType(ctid, name);
    row.CWNumP = needed;
    row.CWMinNumP = minimum;
    return row;
}

class MinimumScheduleTest : public ::testing::Test {
protected:
    // Builds the month and takes the initial snapshot, as the driver has it before the targets.
    void build() {
        rig().build();
        auto& s = session();
        s.bInteractiveRun = -1;
        const Bounds days{kFirstModelDay, s.model.lastWindowDay()};
        s.run.nUnfilled.redim({days, Bounds{1, s.model.NCT}}, 0);
        SaveInitialState(s);
    }
    MonthSession& session() { return rig().session(); }
    int cell(int day, int p, int c) { return rig().cell(day, p, c); }
    int& cube(int day, int slot, int c) { return session().model.nScheduleCube(day, slot, c); }
    int& attr(int day, int attribute, int c) { return cube(day, session().model.slot(attribute), c); }
    // The (day, call type 1) slots marked with an allowance, with the allowance.
    std::vector<std::pair<int, int>> allowances() {
        std::vector<std::pair<int, int>> out;
        for (int d = kFirstModelDay; d <= session().model.lastWindowDay(); ++d)
            if (session().run.bSlotToCheck(d, 1) != 0) out.emplace_back(d, session().run.nMinTarget(d, 1));
        return out;
    }
    int marked() { return static_cast<int>(allowances().size()); }
    const std::vector<std::string>& progress() { return rig().rig->progress; }

    test::RunRig& rig() { return *m_rig; }
    // Starts again from an empty group.
    void fresh() { m_rig = std::make_unique<test::RunRig>(); }

private:
    std::unique_ptr<test::RunRig> m_rig = std::make_unique<test::RunRig>();
};

TEST_F(MinimumScheduleTest, WithoutMaximizingEveryOptionalPartIsAllowed) {
    rig().g.callType(Work(1, "CLINIC", 2, 1)).person(Person(1, "ANN")).person(Person(2, "BOB"));
    rig().g.person(Person(3, "CAT"));
    build();
    session().store.options.bMaxOverMinSchedule = false;
    session().run.nCheckMode = 0;
    ASSERT_TRUE(SetMinimumScheduleTargets(session()));
    EXPECT_EQ(marked(), session().model.lastWindowDay() - kFirstModelDay + 1);
    EXPECT_EQ(session().run.nMinTarget(kDay, 1), 1);
    EXPECT_EQ(session().run.nMinTarget(-26, 1), 1);
    EXPECT_EQ(session().run.nCheckMode, 0) << "the demand check is not run";
}

TEST_F(MinimumScheduleTest, MaximizingAllowsOnlyWhatTheShortDaysCannotFind) {
    struct Case {
        std::string name;
        int people;
        std::vector<std::pair<int, int>> expected;
    };
    for (const Case& c : {Case{"three people staff every day", 3, {}},
                          Case{"two people, one of them away on the 10th", 2, {{kDay, 1}}}}) {
        fresh();
        rig().g.callType(Work(1, "CLINIC", 2, 1));
        for (int p = 1; p <= c.people; ++p) rig().g.person(Person(p, "P" + std::to_string(p)));
        build();
        if (c.people == 2) rig().block(kDay, 2, 1, 910);
        session().store.options.bMaxOverMinSchedule = true;
        ASSERT_TRUE(SetMinimumScheduleTargets(session()));
        EXPECT_EQ(allowances(), c.expected) << c.name;
    }
}

TEST_F(MinimumScheduleTest, NoOptionalPartOnlyDimensionsTheTargets) {
    rig().g.callType(test::NightCallType(1, "NIGHT")).person(Person(1, "ANN"));
    build();
    session().run.nCheckMode = 0;
    ASSERT_TRUE(SetMinimumScheduleTargets(session()));
    EXPECT_EQ(marked(), 0);
    EXPECT_EQ(session().run.nCheckMode, 0);
    EXPECT_TRUE(session().run.nLinkSuspended.inBounds(session().model.lastWindowDay(), 1));
}

TEST_F(MinimumScheduleTest, MaximumDaysNobodyIsRestrictedFor) {
    // CAT may take no night at all: the others carry the month, so nobody loses anything.
    rig().g.callType(test::NightCallType(1, "NIGHT")).person(Person(1, "ANN")).person(Person(2, "BOB"));
    rig().g.person(Person(3, "CAT", 0));
    build();
    session().run.bMaxDaysShort = false;
    ASSERT_TRUE(SuspendLinksAndMaximumDays(session()));
    EXPECT_TRUE(session().run.bMaxDaysShort);
    EXPECT_EQ(progress(), std::vector<std::string>{});
    EXPECT_TRUE(rig().rig->avail(kDay, 2, 1));
}

TEST_F(MinimumScheduleTest, TightMaximumDaysOpenTheShortDaysToTheRestricted) {
    // ANN may take one night; BOB is away on the 10th. With tight maximum days ANN loses the
    // nights except on the 10th, which the demand check opens for her.
    rig().g.callType(test::NightCallType(1, "NIGHT")).person(Person(1, "ANN", 1)).person(Person(2, "BOB"));
    build();
    rig().block(kDay, 2, 1, 910);
    SaveInitialState(session());
    session().run.bTightMaxDays = true;
    ASSERT_TRUE(SuspendLinksAndMaximumDays(session()));
    EXPECT_EQ(progress(), (std::vector<std::string>{
                              "Checking for maximum days problems  Iteration  1",
                              "Maximum days of call type suspended as needed iteration  1",
                              "Checking for maximum days problems  Iteration  2",
                              "No maximum days of call type suspensions needed iteration  2",
                          }));
    EXPECT_EQ(session().run.bSlotOpen(kDay, 1), 1);
    EXPECT_EQ(session().run.bSlotOpen(kDay + 1, 1), 0);
    EXPECT_TRUE(rig().rig->avail(kDay, 1, 1));
    EXPECT_FALSE(rig().rig->avail(kDay + 1, 1, 1));
    EXPECT_FALSE(session().run.bMaxDaysShort) << "not judged while maximum days are tight";
}

TEST_F(MinimumScheduleTest, OptionalDemandTheMonthCannotCarryIsAllowed) {
    // Two people for a clinic wanting two: maximizing, the 10th (BOB away) keeps an allowance.
    rig().g.callType(Work(1, "CLINIC", 2, 1)).person(Person(1, "ANN")).person(Person(2, "BOB"));
    build();
    rig().block(kDay, 2, 1, 910);
    SaveInitialState(session());
    session().store.options.bMaxOverMinSchedule = true;
    ASSERT_TRUE(SuspendLinksAndMaximumDays(session()));
    EXPECT_EQ(progress(), (std::vector<std::string>{"Checking for unnecessary linked calls",
                                                    "Link to unecessary call types suspended as needed iteration  1"}));
    EXPECT_EQ(allowances(), (std::vector<std::pair<int, int>>{{kDay, 1}}));
}

TEST_F(MinimumScheduleTest, TightMaximumDaysBlocksAndReleases) {
    // Type 1 wants two (one at least), type 2 one; BOB holds type 1 beyond its minimum on the
    // 10th while type 2 needs him; CAT has no days of type 1 left, the 10th being opened for her.
    rig().g.callType(Work(1, "CLINIC", 2, 1)).callType(Work(2, "WARD", 1, 1));
    rig().g.person(Person(1, "ANN")).person(Person(2, "BOB")).person(Person(3, "CAT"));
    build();
    auto& s = session();
    const Bounds days{kFirstModelDay, s.model.lastWindowDay()};
    s.run.bSlotToCheck.redim({days, Bounds{0, 2}}, 0);
    s.run.nMinTarget.redim({days, Bounds{0, 2}}, 0);
    s.run.bSlotOpen.redim({days, Bounds{0, 2}}, 0);
    s.run.bSlotToCheck(kDay + 1, 1) = 1;
    s.run.bSlotOpen(kDay, 1) = 1;
    cube(kHeaderMaxDaysDay, 3, 1) = 0;
    cube(kDay, 1, 1) = 1001;
    cube(kDay, 2, 1) = 1001;
    cube(kDay, kSlotNeeded, 1) = 0;
    for (int p : {1, 2})
        for (int c : {1, 2}) s.model.bAvailCube(kDay, p, c) = 0;
    s.model.bAvailCube(kDay, 3, 2) = 0;  // CAT cannot take the ward that day
    attr(5, kSlotLinkForward, 2) = 2;
    attr(6, kSlotLinkBack, 2) = 2;
    SaveState(s, 2);

    ASSERT_TRUE(TightMaximumDays(s));
    EXPECT_EQ(attr(kDay + 1, kSlotOptionalDemand, 1), 0) << "the allowance, 0 here";
    EXPECT_EQ(attr(kDay + 3, kSlotOptionalDemand, 1), 0);
    EXPECT_EQ(cell(kDay + 3, 3, 1), 950);
    EXPECT_FALSE(rig().rig->avail(kDay + 3, 3, 1));
    EXPECT_EQ(cell(kDay, 3, 1), 0) << "an opened slot keeps the person";
    EXPECT_TRUE(rig().rig->avail(kDay, 3, 1));
    EXPECT_EQ(attr(5, kSlotLinkForward, 2), 0);
    EXPECT_EQ(attr(6, kSlotLinkBack, 2), 0);

    // ANN keeps her place; BOB is released for the ward and may never be given the clinic again.
    EXPECT_EQ(cell(kDay, 1, 1), 1001);
    EXPECT_EQ(cell(kDay, 2, 1), 0);
    EXPECT_TRUE(rig().rig->avail(kDay, 2, 2));
    EXPECT_EQ(cube(kDay, kSlotNeeded, 1), 1);
    const auto& withdrawn = s.model.nWithdrawnSlots;
    ASSERT_EQ(ListCount(withdrawn), 1);
    EXPECT_EQ(withdrawn(0, 1), kDay);
    EXPECT_EQ(withdrawn(1, 1), 2);
    EXPECT_EQ(withdrawn(2, 1), 1);
}

}  // namespace
}  // namespace veltrano
