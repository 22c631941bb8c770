/*
 * Judges, for day-and-night scheduling, whether a person fits a day's day work for a given night
 * call type. It works in three stages, each able to return early. First it counts compatible day
 * work still needing a night partner. Then the person's own day work decides. Last it picks an
 * open compatible day-work call the person could add. Every exit writes the named day-work type,
 * or 0, into the same-day compatibility buffer, offset from the cursor day.
 */
#include "engine/assign/SameDay.h"

#include "common/AssignedCode.h"
#include "engine/assign/CountedLists.h"

namespace veltrano {

bool CheckCompatibleSameDay(MonthSession& s, int& count, int day, int person, int night) {
    const auto& m = s.model;
    const int d = day;
    auto cube = [&](int dd, int slot, int k) { return m.nScheduleCube(dd, slot, k); };
    auto attr = [&](int k, int attribute) { return cube(d, m.slot(attribute), k); };
    auto ctid = [&](int k) { return cube(kHeaderIdDay, kSlotNeeded, k); };
    auto dayWork = [&](int k) { return attr(k, kSlotSubsetStatus) == 0 && attr(k, kSlotNight) == 0; };
    auto ordinaryNight = [&](int k) { return attr(k, kSlotSubsetStatus) == 0 && attr(k, kSlotNight) == 1; };
    // bCompatible is indexed (day-work CTID, night-call CTID).
    auto compatible = [&](int work, int nightType) {
        const auto& matrix = s.store.bCompatible;
        return matrix.inBounds(ctid(work), ctid(nightType)) && matrix(ctid(work), ctid(nightType)) != 0;
    };
    auto openMinimum = [&](int k) { return cube(d, kSlotNeeded, k) - attr(k, kSlotOptionalDemand); };
    // A cell holds type k when it equals the assigned code of k's id, read from the header row.
    auto holds = [&](int j, int k) { return cube(d, j, k) == AssignedCode(ctid(k)); };
    auto available = [&](int j, int k) { return m.bAvailCube(d, j, k) != 0; };
    auto name = [&](int type) {
        // The buffer is indexed by the day's offset from the cursor day; an offset or person
        // outside its bounds is skipped silently.
        auto& compat = s.commits.nSameDayCompat;
        if (compat.inBounds(d - s.run.nCurDay, person)) compat(d - s.run.nCurDay, person) = type;
    };

    // Day work in need of a night partner.
    count = 0;
    for (int k = 1; k <= m.NCT; ++k) {
        if (!dayWork(k) || !compatible(k, night)) continue;
        // A call short of its minimum is in need outright; otherwise it is in need as soon as one
        // holder lacks an assigned ordinary night call compatible with it, which also ends the
        // holder scan.
        bool inNeed = openMinimum(k) > 0;
        for (int j = 1; j <= m.NP && !inNeed; ++j) {
            if (!holds(j, k)) continue;
            bool partnered = false;
            for (int n = 1; n <= m.NCT && !partnered; ++n)
                partnered = ordinaryNight(n) && IsAssignedCode(cube(d, j, n)) && compatible(k, n);
            inNeed = !partnered;
        }
        if (inNeed) ++count;
    }
    if (count == 0) {
        name(0);
        return true;
    }

    // The person's own day work decides.
    for (int k = 1; k <= m.NCT; ++k) {
        // Only the first day-work type the person holds is checked, and its compatibility with the
        // night type is the whole answer.
        if (dayWork(k) && IsAssignedCode(cube(d, person, k))) {
            name(0);
            return compatible(k, night);
        }
    }

    // A day-work call the person could add.
    bool result = false;
    int chosen = 0;
    int best = m.NP + 1;
    bool lookAheadChoice = false;
    bool slackTest = true;
    int K = 0;
    const auto& keep = s.lookAhead.bLookAheadKeepPeople;
    auto kept = [&](int j) { return keep.inBounds(j) && keep(j) != 0; };
    const auto& slots = s.run.nLookAheadSlots;
    name(0);
    for (int k = 1; k <= m.NCT; ++k) {
        // Once the look-ahead has named a type, later types skip the slack test, unless another
        // look-ahead slot of the day that the person is kept for turns it back on below, with K
        // counting kept people.
        if (lookAheadChoice) slackTest = false;
        if (!dayWork(k) || openMinimum(k) <= 0 || !compatible(k, night) || !available(person, k)) continue;
        if (m.bSubsetsInUse) {
            for (int l = 1; l <= ListCount(slots); ++l) {
                if (slots(0, l) != d || slots(1, l) != k) continue;
                K = 0;
                for (int j = 1; j <= m.NP; ++j)
                    if (kept(j) && available(j, k)) ++K;
                if (!kept(person)) continue;
                if (!lookAheadChoice) {
                    result = true;
                    chosen = k;
                    best = openMinimum(k);
                    lookAheadChoice = true;
                    slackTest = false;
                } else {
                    slackTest = true;
                }
            }
        }
        if (!lookAheadChoice) {
            K = 0;
            for (int j = 1; j <= m.NP; ++j)
                if (available(j, k) && cube(d, j, k) < s.tables.nMarkRequestNoCall) ++K;
        }
        if (slackTest) {
            // Example: K = 5 with open minimum 3 gives slack 2; a later type with K = 4 and
            // minimum 3 (slack 1) replaces it, and at equal slack the lower priority value wins.
            // Since best starts at NP + 1, the first non-negative slack always wins.
            const int slack = K - openMinimum(k);
            const bool better =
                slack < best || (slack == best && chosen != 0 && attr(k, kSlotPriority) < attr(chosen, kSlotPriority));
            if (slack >= 0 && better) {
                result = true;
                chosen = k;
                best = slack;
            }
        }
    }
    // The buffer is rewritten here, so it keeps the last type chosen, or 0 when none was.
    name(chosen);
    return result;
}

}  // namespace veltrano
