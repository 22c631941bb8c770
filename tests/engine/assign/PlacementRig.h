#pragma once
// A session fixture ready for placements and commits: the working month is March 2025 (31 days,
// the 1st a Saturday, February before it with 28 days), today is 1 January 2025 unless a test
// moves the clock, and the run's counters, marks and lists are dimensioned as a run starts them.
// Automatic spacing is off. Progress lines are recorded.

#include <string>
#include <vector>

#include "SessionFixture.h"
#include "engine/assign/CountedLists.h"

namespace veltrano::test {

class PlacementRig : public SessionFixture {
public:
    static constexpr int kND = 31;
    static constexpr int kFirstWeekday = 7;  // 1 March 2025 is a Saturday

    // Starts afresh: options, settings, run state and recorded lines as a new run has them.
    void shapeRun(int np, int nct, unsigned nightTypes = 0) {
        session.run = MonthSession::RunState{};
        session.model = MonthSession::Model{};
        session.lasting = MonthSession::Lasting{};
        session.bInteractiveRun = 0;
        session.nEditMode = 0;
        session.nMonthScheduleState = 0;
        store.options = SchedulingOptions{};
        store.generalSettings = GeneralSettings{};
        clock.set(DateTime{{2025, 1, 1}, 0, 0, 0});
        progress.clear();
        shape(np, nct, kND, kFirstWeekday, nightTypes);
        store.nWorkYear = 2025;
        store.nWorkMonth = 3;
        store.monthGeometry.nDaysInPrevMonth = 28;
        store.options.bAutoSpace = false;
        auto& r = session.run;
        session.ResetRuleMarks();
        const Bounds days{kFirstModelDay, kND + kDaysAfterMonth};
        r.nNightCallCount.redim({Bounds{0, np}}, 0);
        r.bSlotToCheck.redim({days, Bounds{0, nct}}, 0);
        r.bSlotOpen.redim({days, Bounds{0, nct}}, 0);
        EmptyList(r.nLookAheadSlots, Bounds{0, 1});
        EmptyList(r.nSubsetMaxDaysUsed, Bounds{0, 2});
        EmptyList(r.nSpecialLinkHits, Bounds{0, 3});
        EmptyList(session.model.nLookAheadSubsets, Bounds{0, 1});
        EmptyList(session.model.nWithdrawnSlots, Bounds{0, 2});
        // PersonIDs are 10 + p: the pair matrices cover them.
        store.bNotSameNight.redim({Bounds{0, 10 + np}, Bounds{0, 10 + np}}, 0);
        store.bNotSameDayOrNight.redim({Bounds{0, 10 + np}, Bounds{0, 10 + np}}, 0);
        session.model.nCallTypeIndexById.redim({Bounds{0, nct}}, 0);
        for (int c = 1; c <= nct; ++c) session.model.nCallTypeIndexById[c] = c;
        shapeStatistics(0);
        session.showProgress = [this](const std::string& line) { progress.push_back(line); };
    }

    // A call-type link: whoever takes `from` on `day` also takes `to` on day + 1.
    void link(int day, int from, int to) {
        attribute(day, kSlotLinkForward, from) = to;
        attribute(day + 1, kSlotLinkBack, to) = from;
    }

    void pairNotSameNight(int p1, int p2) {
        store.bNotSameNight(10 + p1, 10 + p2) = 1;
        store.bNotSameNight(10 + p2, 10 + p1) = 1;
    }
    void pairNotSameDayOrNight(int p1, int p2) {
        store.bNotSameDayOrNight(10 + p1, 10 + p2) = 1;
        store.bNotSameDayOrNight(10 + p2, 10 + p1) = 1;
    }

    bool avail(int day, int p, int c) const { return session.model.bAvailCube(day, p, c) != 0; }
    void setAvail(int day, int p, int c, bool value) { session.model.bAvailCube(day, p, c) = value ? 1 : 0; }
    // The cell code of an assignment to call type c (CTID c).
    int assigned(int c) const { return 1000 + c; }

    const std::vector<std::string>& violations() const { return session.run.sViolations; }

    std::vector<std::string> progress;
};

}  // namespace veltrano::test
