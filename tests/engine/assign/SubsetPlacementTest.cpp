#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ModelTestSupport.h"
#include "engine/assign/CountedLists.h"
#include "engine/assign/Placement.h"
#include "store/statistics/StatisticsArray.h"

namespace veltrano {
namespace {

using test::GroupBuilder;
using test::GroupPerson;
using test::SessionRig;

// September 2024; day 10 is a Tuesday.
constexpr int kDay = 10;
// Call type indexes (= CTIDs): a night call and a day-work call, and three subset calls (day
// work) in priority order: TEACH of WARD, ROUNDS of WARD and CLINIC, AUDIT of CLINIC.
constexpr int kWard = 1;
constexpr int kClinic = 2;
constexpr int kTeach = 3;
constexpr int kRounds = 4;
constexpr int kAudit = 5;
constexpr int kAnn = 1;  // five subset days of each subset type
constexpr int kBob = 2;  // no limit

class SubsetPlacementTest : public ::testing::Test {
protected:
    SubsetPlacementTest() : g(2024, 9) {
        g.callType(test::NightCallType(kWard, "WARD")).callType(test::DayWorkType(kClinic, "CLINIC"));
        for (auto [ctid, name] : {std::pair{kTeach, "TEACH"}, std::pair{kRounds, "ROUNDS"}, std::pair{kAudit, "AUDIT"}}) {
            auto sub = test::DayWorkType(ctid, name);
            sub.Subset = 1;
            g.callType(sub);
        }
        g.subset(kTeach, 0, 1).subset(kTeach, kWard, 1);
        g.subset(kRounds, 0, 1).subset(kRounds, kWard, 1).subset(kRounds, kClinic, 1);
        g.subset(kAudit, 0, 1).subset(kAudit, kClinic, 1);
        GroupPerson ann;
        ann.id = kAnn;
        ann.name = "ANN";
        for (int ctid : {kTeach, kRounds, kAudit}) ann.settings[ctid] = PersonCallTypeSetting{ctid, 1, 5, 100};
        GroupPerson bob;
        bob.id = kBob;
        bob.name = "BOB";
        g.person(ann).person(bob);
        g.load();
    }

    void SetUp() override {
        rig = std::make_unique<SessionRig>(g.store());
        rig->build();
        ASSERT_TRUE(rig->session.model.bSubsetsInUse);
        built = rig->session.model;
    }

    // The model as built, with the run's state as a run starts it and the options of a case.
    void start(const std::function<void(DataStore&, MonthSession&)>& options = {}) {
        auto& s = rig->session;
        s.model = built;
        s.run = MonthSession::RunState{};
        s.ResetRuleMarks();
        s.run.nNightCallCount.redim({Bounds{0, s.model.NP}}, 0);
        EmptyList(s.run.nSubsetMaxDaysUsed, Bounds{0, 2});
        EmptyList(s.run.nLookAheadSlots, Bounds{0, 1});
        DataStore& store = g.store();
        store.generalSettings.nOnlyOneSubsetPerDay = 0;
        store.generalSettings.nDayAndNight = 0;
        store.options.nBiasAgainstMultipleSubsets = 0;
        store.options.bDoNotAllowTogether = false;
        EmptyList(store.options.nDoNotAllowTogether, Bounds{0, 1});
        IdList people;
        people.ids.redim({Bounds{0, s.model.NP}});
        for (int p = 1; p <= s.model.NP; ++p) people.ids[p] = p;
        CreateStatisticsArray(store.dCumStatsActive, people, IdentityList(s.model.NCT), GroupSettings{});
        CreateStatisticsArray(store.dMonthStatsActive, people, IdentityList(s.model.NCT), GroupSettings{});
        if (options) options(store, s);
    }

    void place(int day, int person, int type) {
        auto& r = rig->session.run;
        r.nCurDay = day;
        r.nCurPerson = person;
        r.nCurCallType = type;
        AssignPersonToSlot(rig->session);
    }

    void doNotAllowTogether(DataStore& store, int a, int b) {
        AppendEntry(store.options.nDoNotAllowTogether, 0, {a, b});
        store.options.bDoNotAllowTogether = true;
    }

    int status(int day, int type) const { return rig->attr(day, kSlotSubsetStatus, type); }
    int subsetDaysLeft(int person, int type) const { return rig->cell(kHeaderSubsetDaysDay, person, type); }
    int cell(int day, int person, int type) const { return rig->cell(day, person, type); }
    bool avail(int day, int person, int type) const { return rig->avail(day, person, type); }
    int recorded() const { return ListCount(rig->session.run.nSubsetMaxDaysUsed); }

    GroupBuilder g;
    std::unique_ptr<SessionRig> rig;
    MonthSession::Model built;
};

TEST_F(SubsetPlacementTest, AParentPlacementClaimsItsOpenSubsetCallsAsTheOptionsSay) {
    struct Case {
        std::string name;
        std::function<void(DataStore&, MonthSession&)> options;
        bool teachClaimed;
        bool roundsClaimed;
    };
    const std::vector<Case> cases{
        {"several a day, nothing limiting", {}, true, true},
        {"only one a day: the first by priority",
         [](DataStore& st, MonthSession&) { st.generalSettings.nOnlyOneSubsetPerDay = 1; }, true, false},
        {"only one a day, no days left for the first",
         [](DataStore& st, MonthSession& s) {
             st.generalSettings.nOnlyOneSubsetPerDay = 1;
             s.model.nScheduleCube(kHeaderSubsetDaysDay, kAnn, kTeach) = 0;
         },
         false, true},
        {"only one a day, the look-ahead named the second",
         [](DataStore& st, MonthSession& s) {
             st.generalSettings.nOnlyOneSubsetPerDay = 1;
             AppendEntry(s.model.nLookAheadSubsets, 0, {kDay, kRounds});
         },
         false, true},
        {"the look-ahead named another day only",
         [](DataStore& st, MonthSession& s) {
             st.generalSettings.nOnlyOneSubsetPerDay = 1;
             AppendEntry(s.model.nLookAheadSubsets, 0, {kDay + 1, kRounds});
         },
         true, false},
        {"several a day, the two kept apart",
         [this](DataStore& st, MonthSession&) { doNotAllowTogether(st, kTeach, kRounds); }, true, false},
        {"several a day, another pair kept apart",
         [this](DataStore& st, MonthSession&) { doNotAllowTogether(st, kTeach, kAudit); }, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.options);
        const int teachDaysBefore = subsetDaysLeft(kAnn, kTeach);

        place(kDay, kAnn, kWard);

        EXPECT_EQ(status(kDay, kTeach), c.teachClaimed ? 2 : 1);
        EXPECT_EQ(status(kDay, kRounds), c.roundsClaimed ? 2 : 1);
        EXPECT_EQ(subsetDaysLeft(kAnn, kTeach), teachDaysBefore - (c.teachClaimed ? 1 : 0));
        EXPECT_EQ(subsetDaysLeft(kAnn, kRounds), c.roundsClaimed ? 4 : 5);
        EXPECT_EQ(recorded(), (c.teachClaimed ? 1 : 0) + (c.roundsClaimed ? 1 : 0));
        // The subset calls of WARD are never lost here, claimed or not; AUDIT (of CLINIC only) is.
        EXPECT_TRUE(avail(kDay, kAnn, kTeach));
        EXPECT_TRUE(avail(kDay, kAnn, kRounds));
        EXPECT_FALSE(avail(kDay, kAnn, kAudit));
        EXPECT_EQ(status(kDay, kAudit), 1);
        EXPECT_FALSE(avail(kDay, kAnn, kClinic));
    }
}

TEST_F(SubsetPlacementTest, AClaimRecordsOnlyInsideTheMonthAndWithALimit) {
    start();
    place(0, kAnn, kWard);  // the last day of August
    EXPECT_EQ(status(0, kTeach), 2);
    EXPECT_EQ(subsetDaysLeft(kAnn, kTeach), 5);
    EXPECT_EQ(recorded(), 0);

    place(kDay, kBob, kWard);  // no limit (100)
    EXPECT_EQ(status(kDay, kTeach), 2);
    EXPECT_EQ(subsetDaysLeft(kBob, kTeach), kUnlimitedDays);
    EXPECT_EQ(recorded(), 0);

    place(kDay + 1, kAnn, kWard);
    ASSERT_EQ(recorded(), 2);
    const auto& used = rig->session.run.nSubsetMaxDaysUsed;
    EXPECT_EQ((std::vector<int>{used(0, 1), used(1, 1), used(2, 1)}), (std::vector<int>{kDay + 1, kAnn, kTeach}));
    EXPECT_EQ((std::vector<int>{used(0, 2), used(1, 2), used(2, 2)}), (std::vector<int>{kDay + 1, kAnn, kRounds}));
}

TEST_F(SubsetPlacementTest, APlacementOnASubsetCallDiscouragesOrClosesTheOtherSubsetCalls) {
    struct Case {
        std::string name;
        std::function<void(DataStore&, MonthSession&)> options;
        int roundsCell;  // -1: unavailable
        int auditCell;
    };
    const std::vector<Case> cases{
        {"several a day, no bias", {}, 0, 0},
        {"several a day, bias", [](DataStore& st, MonthSession&) { st.options.nBiasAgainstMultipleSubsets = 1; },
         450, 450},
        {"bias and a pair kept apart",
         [this](DataStore& st, MonthSession&) {
             st.options.nBiasAgainstMultipleSubsets = 1;
             doNotAllowTogether(st, kRounds, kTeach);
         },
         -1, 450},
        {"only one a day", [](DataStore& st, MonthSession&) { st.generalSettings.nOnlyOneSubsetPerDay = 1; }, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.options);
        rig->session.model.nScheduleCube(kDay, kBob, kAudit) = 28;
        const int auditCell = c.auditCell == 0 ? 28 : c.auditCell;

        place(kDay, kBob, kTeach);

        EXPECT_EQ(status(kDay, kTeach), 3);
        EXPECT_EQ(avail(kDay, kBob, kRounds), c.roundsCell >= 0);
        if (c.roundsCell >= 0) {
            EXPECT_EQ(cell(kDay, kBob, kRounds), c.roundsCell);
        }
        EXPECT_EQ(avail(kDay, kBob, kAudit), c.auditCell >= 0);
        if (c.auditCell >= 0) {
            EXPECT_EQ(cell(kDay, kBob, kAudit), auditCell);
        }
        // The ordinary calls of the day stay open.
        EXPECT_TRUE(avail(kDay, kBob, kWard));
        EXPECT_TRUE(avail(kDay, kBob, kClinic));
    }
}

TEST_F(SubsetPlacementTest, InDayAndNightModeANightCallLeavesTheDayWorkSubsetsOfOtherParentsOpen) {
    start([](DataStore& st, MonthSession&) { st.generalSettings.nDayAndNight = 1; });
    place(kDay, kAnn, kWard);
    EXPECT_TRUE(avail(kDay, kAnn, kClinic));
    EXPECT_TRUE(avail(kDay, kAnn, kAudit));
    EXPECT_EQ(status(kDay, kTeach), 2);
    EXPECT_EQ(status(kDay, kRounds), 2);

    // Day work of CLINIC: TEACH (a subset of the night call only) stays open too.
    place(kDay + 1, kBob, kClinic);
    EXPECT_TRUE(avail(kDay + 1, kBob, kTeach));
    EXPECT_TRUE(avail(kDay + 1, kBob, kWard));
    EXPECT_EQ(status(kDay + 1, kAudit), 2);
    EXPECT_EQ(status(kDay + 1, kRounds), 2);
}

}  // namespace
}  // namespace veltrano
