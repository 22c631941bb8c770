/*
 * Fills one place of the cursor slot by scanning every person once, starting from the call type's
 * rotation pointer. StartChoice walks the link chain and takes its census into a ChoiceState.
 * RateCandidate gives each available person a level, the highest cell over the counted chain days,
 * and a score, and ComparePeople weighs each later candidate against the best so far. The winner's
 * rule breaks are reported, then it is committed along the chain; in day-and-night mode its
 * compatible day work is committed afterwards. When nobody is below the no-assignment mark,
 * GiveUpOrFail drops the slot's demand or fails the pass.
 */
#include "engine/choose/PersonChoice.h"

#include <string>

#include "common/AssignedCode.h"
#include "common/NumberText.h"
#include "engine/LogNames.h"
#include "engine/assign/DayRanges.h"
#include "engine/assign/LinkChain.h"
#include "engine/assign/Placement.h"
#include "engine/assign/RequestLinks.h"
#include "engine/assign/SameDay.h"
#include "engine/assign/Spacing.h"
#include "engine/choose/TakenOverEligible.h"

namespace veltrano {
namespace {

// This start level lies above every mark, so a scan in which nobody is available ends in the
// give-up path.
constexpr int kNoLevelYet = 32000;
constexpr double kBlockedScore = 10000.0;

int Attr(const MonthSession& s, int day, int attribute, int type) {
    return s.model.nScheduleCube(day, s.model.slot(attribute), type);
}
// The needed count sits at row kSlotNeeded itself, while the other attributes go through
// model.slot().
int Needed(const MonthSession& s, int day, int type) {
    return s.model.nScheduleCube(day, kSlotNeeded, type);
}
// Example: needed 3 with optional demand 1 leaves 2 places of minimum, so the minimum is open;
// needed 1 with optional 1 leaves none.
bool MinimumOpen(const MonthSession& s, int day, int type) {
    return Needed(s, day, type) - Attr(s, day, kSlotOptionalDemand, type) > 0;
}
bool SlotToCheck(const MonthSession& s, int day, int type) {
    const auto& marks = s.run.bSlotToCheck;
    return marks.inBounds(day, type) && marks(day, type) != 0;
}
bool IsNightSlot(const MonthSession& s, int day, int type) {
    return Attr(s, day, kSlotNight, type) == 1;
}
// Weekday 1 is Sunday and 7 is Saturday.
bool IsWeekendDay(const MonthSession& s, int day, int type) {
    const int w = Attr(s, day, kSlotWeekday, type);
    return w == 1 || w == 7;
}
bool Marked(const Array3<Flag>& marks, int day, int person, int type) {
    return marks.inBounds(day, person, type) && marks(day, person, type) != 0;
}

// The spacing log stays quiet for a chain that lies wholly before the month or after it.
bool SuppressSpacingLog(const MonthSession& s, int chainBack, int chainForward) {
    const int d = s.run.nCurDay;
    const int nd = s.model.ND;
    if (d >= 1 && d <= nd) return false;
    // Before the month, the chain must reach past day 1 for the log to speak; after it, the chain
    // must reach back before day ND.
    if (d < 1 && d + chainForward > 1) return false;
    if (d > nd && d - chainBack < nd) return false;
    return true;
}

// Passes a text of the linked-day reports to the progress log and, for a day the run schedules,
// to the ViolationList.
void Report(MonthSession& s, int day, const std::string& text) {
    s.progress(text);
    // Days outside the scheduling range still reach the progress log.
    if (InSchedulingRange(s, day)) s.run.sViolations.push_back(text);
}

std::string DayTail(const MonthSession& s, int day, int person, int type) {
    // Names isolated: two right-to-left names side by side would swap their columns.
    return "    Day = " + NumText(std::int64_t{day}) + "    " + LogPersonName(s.store, person) + "    " +
           LogCallTypeName(s.store, type);
}

bool HoldsAnyAssignment(const MonthSession& s, int day, int person, bool nightOnly) {
    // With nightOnly set, only the day's night call types are searched.
    for (int k = 1; k <= s.model.NCT; ++k)
        if (IsAssignedCode(s.model.nScheduleCube(day, person, k)) && (!nightOnly || IsNightSlot(s, day, k))) return true;
    return false;
}

// Step 10: the rules the chosen person breaks on the days of the chain.
void ReportLinkedDays(MonthSession& s, const ChoiceState& st) {
    const auto& t = s.tables;
    const auto& options = s.store.options;
    const int chosen = s.run.nCurPerson;
    for (int j = -st.chainBack; j <= st.chainForward; ++j) {
        const int d = s.run.nCurDay + j;
        const int c = st.chainType(j);
        // A chain day without demand is not checked at all.
        if (Needed(s, d, c) <= 0) continue;
        // A linked day beyond its minimum is only held for the person, but the slot's own day is
        // filled (as its level counted it): what the person breaks there is named.
        if (j != 0 && !MinimumOpen(s, d, c) && SlotToCheck(s, d, c)) continue;
        const int cell = s.model.nScheduleCube(d, chosen, c);
        // With bSpaceWEDay set, a Saturday or Sunday is treated like a night for these reports.
        const bool weekendLikeNight = options.bSpaceWEDay && IsWeekendDay(s, d, c);
        const bool nightLike = IsNightSlot(s, d, c) || weekendLikeNight;
        const bool subset = Attr(s, d, kSlotSubsetStatus, c) > 0;
        int spacing = cell;
        // A cell at or above nMarkRequestNoCall carries that mark on top of its spacing weight,
        // and the flag grids say which rule set it. Subtracting the mark leaves the spacing part.
        // Example: with a mark of 450, a cell of 528 leaves spacing 78.
        if (cell >= t.nMarkRequestNoCall) {
            const std::string tail = DayTail(s, d, chosen, c);
            if (Marked(s.run.bDayNightMark, d, chosen, c) && !subset)
                Report(s, d, "Rule violation - Incompatible Day and Night  " + tail);
            if (nightLike) {
                if (Marked(s.run.bRequestMark, d, chosen, c))
                    Report(s, d, "Rule violation - Request no call             " + tail);
                if (Marked(s.run.bNotSameNightMark, d, chosen, c))
                    Report(s, d, "Rule violation - Not Same Night              " + tail);
            }
            spacing = cell - t.nMarkRequestNoCall;
        }
        // Spacing is reported only on night-like days in the scheduling range, and only when both
        // the cell and nSpacingLog reach the threshold.
        if (spacing < st.penaltyThreshold || !InSchedulingRange(s, d) || !nightLike) continue;
        const int logged = s.model.nSpacingLog(d, chosen, c);
        if (logged < st.penaltyThreshold) continue;
        // On a subset call, a person already holding an assignment that day is not logged again:
        // any assignment on a weekend-like day, a night one on a night slot.
        if (subset) {
            if (weekendLikeNight && HoldsAnyAssignment(s, d, chosen, false)) continue;
            if (IsNightSlot(s, d, c) && HoldsAnyAssignment(s, d, chosen, true)) continue;
        }
        LogSpacingViolation(s, logged, d, c);
    }
}

// Step 6: nobody below 900. Returns after giving the demand up, or failing the pass.
void GiveUpOrFail(MonthSession& s) {
    auto& r = s.run;
    // This is a reference into the cube, so setting it to 0 drops the slot's remaining demand.
    int& needed = s.model.nScheduleCube(r.nCurDay, kSlotNeeded, r.nCurCallType);
    // Days outside the month never fail the pass.
    if (!InMonth(s, r.nCurDay)) {
        needed = 0;
        return;
    }
    // Every place left is optional, so dropping them loses no minimum; for example, needed 2 with
    // optional demand 2.
    if (needed <= Attr(s, r.nCurDay, kSlotOptionalDemand, r.nCurCallType)) {
        needed = 0;
        return;
    }
    // Worst-case mode drops required demand too, but records the shortfall.
    if (r.bWorstCase) {
        const std::string text = "Rule violation - Unable to schedule " + NumText(std::int64_t{needed}) +
                                 (needed == 1 ? " person " : " people ") + "on " + NumText(std::int64_t{r.nCurDay}) +
                                 " for '" + LogCallTypeName(s.store, r.nCurCallType) + "'";
        s.progress(text);
        r.sViolations.push_back(text);
        needed = 0;
        return;
    }
    if (Attr(s, r.nCurDay, kSlotSubsetStatus, r.nCurCallType) > 0) {
        needed = 0;
        return;
    }
    // Here needed is left as it is, and the failed pass is what the caller sees.
    r.nPassFailed = 1;
}

}  // namespace

ChoiceState StartChoice(MonthSession& s) {
    auto& m = s.model;
    auto& r = s.run;
    auto& k = s.choice.counters;
    const auto& t = s.tables;
    ChoiceState st;
    ++k.nAssignNotPredetermined;

    const int daysOff = s.store.generalSettings.nDaysOffNightCall;
    // Example: nDaysOffNightCall 3 takes nSpacingWeights[3]; 0, or a value above 4, falls back to
    // nMarkRequestNoCall.
    st.penaltyThreshold = daysOff >= 1 && daysOff <= 4 ? t.nSpacingWeights[daysOff] : t.nMarkRequestNoCall;
    st.best.person = 0;
    st.best.level = kNoLevelYet;
    st.best.requestLevel = 0;

    WalkLinkChain(s);
    st.chainBack = m.nChainBack;
    st.chainForward = m.nChainForward;
    // The types are copied because later WalkLinkChain calls, as in step 12, rewrite the model's
    // chain fields.
    for (int j = -st.chainBack; j <= st.chainForward; ++j) st.chainTypes.push_back(m.nLinkChain[j]);

    st.inMonthDays.assign(static_cast<std::size_t>(m.NCT) + 1, 0);
    st.outsideDays.assign(static_cast<std::size_t>(m.NCT) + 1, 0);
    for (int j = -st.chainBack; j <= st.chainForward; ++j) {
        const int d = r.nCurDay + j;
        const int c = st.chainType(j);
        if (!MinimumOpen(s, d, c)) continue;
        const bool night = IsNightSlot(s, d, c);
        // The night counter rises once per choice, however many night days the chain has.
        if (!st.nightFlag && night) {
            st.nightFlag = true;
            ++k.nNightAssignNotPredetermined;
        }
        if (InMonth(s, d)) {
            ++st.inMonthDays[static_cast<std::size_t>(c)];
            if (night) ++st.nightDays;
        } else {
            ++st.outsideDays[static_cast<std::size_t>(c)];
        }
    }
    // There is one zeroed row per chain offset and a column for each person 0..NP. Step 12 reads
    // the chosen person's column as each offset's day-work call type, with 0 meaning none.
    s.commits.nSameDayCompat.redim({Bounds{-st.chainBack, st.chainForward}, Bounds{0, m.NP}}, 0);
    return st;
}

ChoiceCandidate RateCandidate(MonthSession& s, ChoiceState& st, int p) {
    auto& m = s.model;
    auto& r = s.run;
    const auto& t = s.tables;
    ChoiceCandidate cand;
    cand.person = p;
    for (int j = -st.chainBack; j <= st.chainForward; ++j) {
        const int d = r.nCurDay + j;
        const int c = st.chainType(j);
        // For a slot being checked, only the cursor day and chain days with an open minimum count;
        // otherwise any chain day with demand counts.
        const bool counts = SlotToCheck(s, d, c) ? (j == 0 || MinimumOpen(s, d, c)) : Needed(s, d, c) > 0;
        if (!counts) continue;
        // Being unavailable on any counted day blocks the whole chain.
        if (m.bAvailCube(d, p, c) == 0) {
            cand.level = t.nMarkOutsideDates;
            break;
        }
        if (Attr(s, d, kSlotHoliday, c) == 1) {
            cand.holidayMet = true;
            // The loop runs forward, so the latest holiday and the latest weekend day are the ones
            // kept.
            cand.holidayDay = d;
        }
        if (IsWeekendDay(s, d, c)) {
            cand.weekendMet = true;
            cand.weekendDay = d;
        }
        int cell = m.nScheduleCube(d, p, c);
        if (cell >= t.nMarkNoAssignment) {
            cand.level = cell;
            break;
        }
        if (s.store.generalSettings.nDayAndNight == 1 && !r.bDaysFirst && IsNightSlot(s, d, c) &&
            Attr(s, d, kSlotSubsetStatus, c) == 0) {
            // The raise is written into the model, so it persists for later candidates and
            // choices, and ReportLinkedDays finds it through bDayNightMark. A cell already at the
            // mark is not raised twice.
            if (!CheckCompatibleSameDay(s, st.compatibleCount, d, p, c) && cell < t.nMarkRequestNoCall) {
                cell += t.nMarkRequestNoCall;
                m.nScheduleCube(d, p, c) = cell;
                r.bDayNightMark(d, p, c) = 1;
            }
        }
        // The level is the highest cell met; requestLevel follows it once it reaches the penalty
        // threshold.
        if (cell > cand.level) {
            cand.level = cell;
            if (cell >= st.penaltyThreshold) cand.requestLevel = cell;
        }
    }

    // The score is taken at the latest holiday met, else the latest weekend day, else the cursor
    // slot; the chain offset of that day picks its call type.
    if (cand.level >= t.nMarkNoAssignment)
        cand.score = kBlockedScore;
    else if (cand.holidayMet)
        cand.score = GetTakenOverEligible(s, cand.holidayDay, p, st.chainType(cand.holidayDay - r.nCurDay));
    else if (cand.weekendMet)
        cand.score = GetTakenOverEligible(s, cand.weekendDay, p, st.chainType(cand.weekendDay - r.nCurDay));
    else
        cand.score = GetTakenOverEligible(s, r.nCurDay, p, r.nCurCallType);
    // Every rated candidate lowers lowestScore, blocked ones at 10000 included.
    if (cand.score < st.lowestScore) st.lowestScore = cand.score;
    return cand;
}

void ChoosePersonForSlot(MonthSession& s) {
    auto& m = s.model;
    auto& r = s.run;
    auto& k = s.choice.counters;
    const auto& t = s.tables;
    ChoiceState st = StartChoice(s);

    // 2. The scan, in rotation order.
    const auto& pointers = s.lasting.nRotationPointer;
    // A missing or non-positive pointer starts the scan at person 1.
    int p = pointers.inBounds(r.nCurCallType) ? pointers[r.nCurCallType] : 1;
    if (p < 1) p = 1;
    bool first = true;
    // n counts NP people while p wraps from NP back to 1, so each person is met once.
    for (int n = 0; n < m.NP; ++n, ++p) {
        if (p > m.NP) p = 1;
        if (m.bAvailCube(r.nCurDay, p, r.nCurCallType) == 0) continue;
        const ChoiceCandidate cand = RateCandidate(s, st, p);
        // The first available person becomes the best without a comparison or a decision count.
        if (first) {
            first = false;
            st.best = cand;
            r.nCurPerson = p;
            continue;
        }
        ++k.nDecisionsBetweenPeople;
        if (st.nightFlag) ++k.nNightDecisionsBetweenPeople;
        ComparePeople(s, st, cand);
    }

    // 6. Nobody below 900.
    if (st.best.level >= t.nMarkNoAssignment) {
        GiveUpOrFail(s);
        return;
    }

    const int chosen = r.nCurPerson;
    const bool dayAndNight = s.store.generalSettings.nDayAndNight == 1;
    int& needed = m.nScheduleCube(r.nCurDay, kSlotNeeded, r.nCurCallType);

    // 7. Day work given up beside a night call it does not fit.
    if (dayAndNight && !IsNightSlot(s, r.nCurDay, r.nCurCallType) &&
        Marked(r.bDayNightMark, r.nCurDay, chosen, r.nCurCallType) &&
        needed <= Attr(s, r.nCurDay, kSlotOptionalAsBuilt, r.nCurCallType) && st.chainBack + st.chainForward == 0) {
        // Only one place is given up; nothing is committed or reported for it.
        needed -= 1;
        return;
    }

    // 8. A final tie moves the call type's rotation on.
    if (st.lastFullTiePerson != 0 && st.lastFullTiePerson == chosen) {
        // The pointer moves past the finally chosen tied person, wrapping NP to 1, so the next
        // choice of this call type starts one person later.
        ++k.nFinalTies;
        if (IsNightSlot(s, r.nCurDay, r.nCurCallType)) ++k.nFinalNightTies;
        if (s.lasting.nRotationPointer.inBounds(r.nCurCallType))
            s.lasting.nRotationPointer[r.nCurCallType] = chosen + 1 > m.NP ? 1 : chosen + 1;
    }

    // 9. A night choice that did not go to the lowest score.
    if (st.nightFlag && st.best.score - st.lowestScore > st.tolerance) ++k.nWrongStatisticsNightDecisions;

    // 10. The rules the chosen person breaks on the chain days.
    if (st.best.requestLevel >= st.penaltyThreshold) ReportLinkedDays(s, st);

    // The compatible day work the chosen person takes beside the night (step 12), as the level
    // scan found it, before the commit's own walks use the shared buffers.
    std::vector<int> dayWork;
    // Day work goes only with an ordinary, non-subset night slot, and never while days are
    // scheduled first.
    const bool withDayWork = dayAndNight && Attr(s, r.nCurDay, kSlotSubsetStatus, r.nCurCallType) == 0 &&
                             !r.bDaysFirst && IsNightSlot(s, r.nCurDay, r.nCurCallType);
    if (withDayWork)
        for (int j = -st.chainBack; j <= st.chainForward; ++j) dayWork.push_back(s.commits.nSameDayCompat(j, chosen));

    // 11. The commit along the chain.
    m.bSuppressSpacingLog = SuppressSpacingLog(s, st.chainBack, st.chainForward);
    AssignWithLinkChain(s, kCommitPlacement);
    // The flag is lowered right away, so no later commit inherits it.
    m.bSuppressSpacingLog = false;

    // 12. The compatible day work beside the night.
    if (!withDayWork) return;
    const int slotDay = r.nCurDay;
    const int slotType = r.nCurCallType;
    for (int j = -st.chainBack; j <= st.chainForward; ++j) {
        const int type = dayWork[static_cast<std::size_t>(j + st.chainBack)];
        // Offsets without compatible day work are skipped.
        if (type == 0) continue;
        r.nCurCallType = type;
        r.nCurDay = slotDay + j;
        // Each day-work type has a chain of its own, walked afresh from the moved cursor; its
        // extents decide the log suppression.
        WalkLinkChain(s);
        m.bSuppressSpacingLog = SuppressSpacingLog(s, m.nChainBack, m.nChainForward);
        CommitAssignment(s, kCommitForced);
        m.bSuppressSpacingLog = false;
    }
    // The cursor is put back on the night slot for the caller.
    r.nCurDay = slotDay;
    r.nCurCallType = slotType;
}

}  // namespace veltrano
