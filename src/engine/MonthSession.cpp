/*
 * Sizes and clears the session's mark arrays to the model's day, person and call-type ranges, and
 * readies the look-ahead state before a slot is filled.
 */
#include "engine/MonthSession.h"

namespace veltrano {

namespace {

std::array<Bounds, 3> MarkBounds(const MonthSessionState::Model& m) {
    return {Bounds{kFirstModelDay, m.lastWindowDay()}, Bounds{0, m.NP}, Bounds{0, m.NCT}};
}

}  // namespace

void MonthSession::ResetRuleMarks() {
    const auto bounds = MarkBounds(model);
    run.bRequestMark.redim(bounds, 0);
    run.bNotSameNightMark.redim(bounds, 0);
    run.bDayNightMark.redim(bounds, 0);
    run.bOtherRuleMark.redim(bounds, 0);
}

bool MonthSession::ruleMarksFitModel() const {
    const auto bounds = MarkBounds(model);
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        const Bounds& b = run.bRequestMark.bounds(i);
        // Only bRequestMark is compared, on the ground that ResetRuleMarks gives all four mark
        // arrays the same bounds.
        if (b.lo != bounds[i].lo || b.hi != bounds[i].hi) return false;
    }
    return true;
}

// ---- the look-ahead of the slot being filled -----------------------------------------------

void MonthSession::ResetLookAheadDone() {
    // The day range is widened by four on each side, so days up to four before the first window
    // day and four after the last are valid indices.
    lookAhead.bLookAheadDone.redim({Bounds{kFirstModelDay - 4, model.lastWindowDay() + 4}, Bounds{0, model.NCT}}, 0);
}

void MonthSession::PrepareLookAhead() {
    lookAhead.bLookAheadForced = false;
    lookAhead.bLookAheadFound = false;
    const std::array<Bounds, 1> people{Bounds{0, model.NP}};
    lookAhead.bLookAheadForcedPeople.redim(people, 0);
    lookAhead.bLookAheadKeepPeople.redim(people, 0);
    lookAhead.bLookAheadCandidates.redim(people, 0);
    run.nLookAheadSlots.redim({Bounds{0, 1}, Bounds{0, 0}}, 0);
    ResetLookAheadDone();
}

}  // namespace veltrano
