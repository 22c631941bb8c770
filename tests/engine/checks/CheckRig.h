#pragma once
// A month shaped in memory (March 2025, PlacementRig) for the rule checks: no call type needs
// anyone on any day until a test says so, and the arrays the shortfall actions write are
// dimensioned over the model window.

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/assign/PlacementRig.h"

namespace veltrano::test {

class CheckRig : public PlacementRig {
public:
    void shapeChecks(int np, int nct, unsigned nightTypes = 0) {
        shapeRun(np, nct, nightTypes);
        auto& r = session.run;
        const Bounds days{kFirstModelDay, kND + kDaysAfterMonth};
        const Bounds types{0, nct};
        r.nUnfilled.redim({days, types}, 0);
        r.nMinTarget.redim({days, types}, 0);
        r.nLinkSuspended.redim({days, types}, 0);
        r.bLinkOff.redim({days, types}, 0);
        session.checks.bPreScheduleFailedDay.redim({Bounds{0, kND}}, 0);
        for (int d = days.lo; d <= days.hi; ++d)
            for (int c = 1; c <= nct; ++c) cube(d, kSlotNeeded, c) = 0;
    }

    // Call type c needs `needed` people on `day`, `optional` of them above its minimum.
    void need(int day, int c, int needed, int optional = 0) {
        cube(day, kSlotNeeded, c) = needed;
        attribute(day, kSlotOptionalDemand, c) = optional;
    }
    // Only `people` may take call type c on `day`.
    void only(int day, int c, const std::vector<int>& people) {
        for (int p = 1; p <= session.model.NP; ++p) setAvail(day, p, c, false);
        for (int p : people) setAvail(day, p, c, true);
    }
    void priority(int c, int value) {
        for (int d = kFirstModelDay; d <= kND + kDaysAfterMonth; ++d) attribute(d, kSlotPriority, c) = value;
    }
    void mode(int checkMode) { session.run.nCheckMode = checkMode; }
};

}  // namespace veltrano::test
