#pragma once
// A month built from a GroupBuilder's database, with the run's counters, marks, lists and
// statistics dimensioned as a run starts them, ready for commits. September 2024: 30 days from
// a Sunday, August before it with 31 days; today is long before it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ModelTestSupport.h"
#include "engine/assign/CountedLists.h"
#include "engine/run/RunServices.h"
#include "store/setup/PairRules.h"
#include "store/statistics/StatisticsArray.h"

namespace veltrano::test {

inline GroupPerson NamedPerson(int id, const std::string& name) {
    GroupPerson p;
    p.id = id;
    p.name = name;
    return p;
}

class RunRig {
public:
    static constexpr int kYear = 2024;
    static constexpr int kMonth = 9;

    // Loads the group, builds the model and prepares the run state.
    void build() {
        g.load();
        rig = std::make_unique<SessionRig>(g.store());
        rig->build();
        ASSERT_TRUE(LoadNotTogetherMatrices(g.store()));
        auto& s = rig->session;
        auto& r = s.run;
        const int np = s.model.NP;
        const int nct = s.model.NCT;
        s.ResetRuleMarks();
        const Bounds days{kFirstModelDay, s.model.lastWindowDay()};
        r.nNightCallCount.redim({Bounds{0, np}}, 0);
        r.bSlotToCheck.redim({days, Bounds{0, nct}}, 0);
        r.bSlotOpen.redim({days, Bounds{0, nct}}, 0);
        EmptyList(r.nLookAheadSlots, Bounds{0, 1});
        EmptyList(r.nSubsetMaxDaysUsed, Bounds{0, 2});
        EmptyList(r.nSpecialLinkHits, Bounds{0, 3});
        EmptyList(s.model.nLookAheadSubsets, Bounds{0, 1});
        EmptyList(s.model.nWithdrawnSlots, Bounds{0, 2});
        ClearMonthStatistics(s);
        s.store.dCumStatsActive = s.store.dMonthStatsActive;
        s.PrepareLookAhead();
    }

    MonthSession& session() { return rig->session; }
    int cell(int day, int p, int c) const { return rig->cell(day, p, c); }
    void block(int day, int p, int c, int code) {
        rig->session.model.nScheduleCube(day, p, c) = code;
        rig->session.model.bAvailCube(day, p, c) = 0;
    }
    // The violations that hold every one of the given pieces.
    int violationsWith(const std::string& a, const std::string& b = "") const {
        int n = 0;
        for (const auto& v : rig->session.run.sViolations)
            if (v.find(a) != std::string::npos && v.find(b) != std::string::npos) ++n;
        return n;
    }

    GroupBuilder g{kYear, kMonth};
    std::unique_ptr<SessionRig> rig;
};

}  // namespace veltrano::test
