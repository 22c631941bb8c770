#pragma once
// A built month with subset call types (September 2024, the 1st a Sunday): a night call WARD and
// a day-work call CLINIC, and three subset calls (day work) in priority order: TEACH of WARD,
// ROUNDS of WARD and CLINIC, AUDIT of CLINIC. ANN has five subset days of each subset type, BOB
// no limit. Each test starts from the model as built, with the run's state as a run starts it.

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

namespace veltrano::test {

namespace subset_group {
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
}  // namespace subset_group

using namespace subset_group;

class SubsetGroupTest : public ::testing::Test {
protected:
    SubsetGroupTest() : g(2024, 9) {
        g.callType(NightCallType(kWard, "WARD")).callType(DayWorkType(kClinic, "CLINIC"));
        for (auto [ctid, name] :
             {std::pair{kTeach, "TEACH"}, std::pair{kRounds, "ROUNDS"}, std::pair{kAudit, "AUDIT"}}) {
            auto sub = DayWorkType(ctid, name);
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

}  // namespace veltrano::test
