/*
 * Decides how much optional demand each slot of the minimum schedule must carry, which links and
 * maximum-days limits to suspend for it, and then re-places assignments under tight maximum days.
 * The first two functions add optional demand back to the need and record it in
 * run.nLinkSuspended. The mode-3 demand check then moves what is short into run.nMinTarget and
 * marks run.bSlotToCheck; mode 4 opens slots in run.bSlotOpen. TightMaximumDays restores snapshot
 * 2 and reads those marks, targets and open slots.
 */
#include "engine/choose/MinimumSchedule.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/AssignedCode.h"
#include "common/NumberText.h"
#include "engine/assign/CountedLists.h"
#include "engine/assign/DayDemand.h"
#include "engine/checks/DemandCheck.h"
#include "engine/checks/LinkCheck.h"
#include "engine/checks/ShortfallModes.h"
#include "engine/model/Snapshots.h"
#include "engine/run/AssignRules.h"
#include "engine/run/Predetermined.h"

namespace veltrano {
namespace {

std::array<Bounds, 2> SlotBounds(const MonthSession& s) {
    return {Bounds{kFirstModelDay, s.model.lastWindowDay()}, Bounds{0, s.model.NCT}};
}

int& Needed(MonthSession& s, int day, int c) {
    return s.model.nScheduleCube(day, kSlotNeeded, c);
}
int& Attr(MonthSession& s, int day, int attribute, int c) {
    return s.model.nScheduleCube(day, s.model.slot(attribute), c);
}

// The fixed assignments and always rules, applied without messages.
Status ApplyRulesQuietly(MonthSession& s) {
    // Interactive mode is 0 while the rules run and -1 afterwards, even on failure; the always
    // rules are skipped when the fixed assignments fail.
    s.bInteractiveRun = 0;
    Status applied = ApplyPredeterminedAssignments(s);
    if (applied) applied = ApplyAlwaysAssignRules(s);
    s.bInteractiveRun = -1;
    return applied;
}

// The demand check for the filters of the assignment mode: night calls then day work when they
// are assigned separately, everything at once otherwise.
bool DemandShort(MonthSession& s) {
    if (s.store.generalSettings.nDayAndNight == 1) {
        // Both checks run before their results are combined, so each applies the current mode to
        // its own filter.
        const bool nights = CheckDailyDemand(s, 1);
        const bool days = CheckDailyDemand(s, 0);
        return nights || days;
    }
    return CheckDailyDemand(s, 1);
}

// The initial snapshot less the demand the repair check found impossible.
void RestoreLessUnfilled(MonthSession& s) {
    // Each slot's need is lowered by its positive nUnfilled count; inBounds skips cells that
    // nUnfilled does not cover.
    RestoreInitialState(s);
    const auto& unfilled = s.run.nUnfilled;
    for (int d = kFirstModelDay; d <= s.model.lastWindowDay(); ++d)
        for (int c = 1; c <= s.model.NCT; ++c)
            if (unfilled.inBounds(d, c) && unfilled(d, c) > 0) Needed(s, d, c) -= unfilled(d, c);
}

// The maximum-days test of call type c with D days of demand in the month totalling T: when the
// people's days cannot carry T (or always while bTightMaxDays is on), the people with fewer than D
// days left lose the type on every slot not opened for them. Returns whether anybody lost it.
bool RestrictMaximumDays(MonthSession& s, int c, int D, int T) {
    auto& m = s.model;
    const int nd = m.ND;
    bool restrict = s.run.bTightMaxDays;
    if (!restrict) {
        int capacity = 0;
        for (int p = 1; p <= m.NP; ++p) {
            // Each person's maximum days of type c is read from the cube's header row at
            // kHeaderMaxDaysDay.
            const int M = m.nScheduleCube(kHeaderMaxDaysDay, p, c);
            if (M <= 0) continue;
            if (M >= D) {
                capacity += D;
                continue;
            }
            int reachable = 0;
            for (int d = 1; d <= nd; ++d)
                if (Needed(s, d, c) > 0 && m.nScheduleCube(d, p, c) < s.tables.nMarkNoAssignment &&
                    m.bAvailCube(d, p, c) != 0)
                    ++reachable;
            // Example: D = 5 and T = 8. A person with maximum 6 adds 5, one with maximum 2 and 4
            // reachable days adds 2, and one with maximum 0 adds nothing; 7 < 8, so the
            // restriction applies.
            capacity += std::min(M, reachable);
        }
        restrict = capacity < T;
    }
    if (!restrict) return false;
    bool restricted = false;
    for (int p = 1; p <= m.NP; ++p) {
        // The loss covers every window day, not just 1..ND, and the return is true whenever
        // anybody's maximum is below D.
        if (m.nScheduleCube(kHeaderMaxDaysDay, p, c) >= D) continue;
        restricted = true;
        for (int d = kFirstModelDay; d <= m.lastWindowDay(); ++d)
            if (s.run.bSlotOpen(d, c) == 0) m.bAvailCube(d, p, c) = 0;
    }
    return restricted;
}

// Days 1..ND of call type c with demand, and their total demand.
std::pair<int, int> MonthDemand(MonthSession& s, int c) {
    int days = 0;
    int total = 0;
    for (int d = 1; d <= s.model.ND; ++d) {
        if (Needed(s, d, c) <= 0) continue;
        ++days;
        total += Needed(s, d, c);
    }
    return {days, total};
}

}  // namespace

Status SetMinimumScheduleTargets(MonthSession& s) {
    auto& r = s.run;
    const int nct = s.model.NCT;
    const auto bounds = SlotBounds(s);
    r.bSlotToCheck.redim(bounds, 0);
    r.nLinkSuspended.redim(bounds, 0);
    r.nMinTarget.redim(bounds, 0);
    const int first = kFirstModelDay;
    const int last = s.model.lastWindowDay();

    // Without the option, every slot's whole optional demand becomes its target and is checked,
    // and no demand check runs.
    if (!s.store.options.bMaxOverMinSchedule) {
        for (int d = first; d <= last; ++d)
            for (int c = 1; c <= nct; ++c) {
                const int optional = Attr(s, d, kSlotOptionalDemand, c);
                if (optional == 0) continue;
                r.nMinTarget(d, c) = optional;
                r.bSlotToCheck(d, c) = 1;
            }
        return Ok();
    }

    // Every slot is marked while the rules are applied, and the marks are cleared again before the
    // demand check fills them.
    for (int d = first; d <= last; ++d)
        for (int c = 1; c <= nct; ++c) r.bSlotToCheck(d, c) = 1;
    VELTRANO_TRY(ApplyRulesQuietly(s));
    r.bSlotToCheck.redim(bounds, 0);

    // The demand check tests slot 0 less the optional part: with the optional part added back it
    // sees the whole demand less the fixed assignments.
    bool anyOptional = false;
    for (int c = 1; c <= nct; ++c)
        for (int d = first; d <= last; ++d) {
            const int optional = Attr(s, d, kSlotOptionalDemand, c);
            if (optional == 0) continue;
            Needed(s, d, c) += optional;
            r.nLinkSuspended(d, c) = optional;
            anyOptional = true;
        }
    if (anyOptional) {
        r.nCheckMode = kRaiseMinimumTarget;
        // Example: a slot has optional demand 2, so the need rises by 2 and 2 is suspended. If the
        // check finds that day one short and picks this type, the target becomes 1, 1 stays
        // suspended and the slot is marked.
        DemandShort(s);
    }
    return Ok();
}

Status SuspendLinksAndMaximumDays(MonthSession& s) {
    auto& m = s.model;
    auto& r = s.run;
    const int nct = m.NCT;
    const int first = kFirstModelDay;
    const int last = m.lastWindowDay();
    const bool allowAll = !s.store.options.bMaxOverMinSchedule;
    const auto bounds = SlotBounds(s);
    r.bSlotToCheck.redim(bounds, 0);
    r.nLinkSuspended.redim(bounds, 0);
    r.bSlotOpen.redim(bounds, 0);
    r.nMinTarget.redim(bounds, 0);
    Array2<Flag> savedMarks(bounds, 0);

    // At most NCT+1 rounds run. nMinTarget and bSlotOpen are sized once above, so targets and
    // opened slots carry over from round to round.
    for (int i = 1; i <= nct + 1; ++i) {
        const std::string iteration = NumText(std::int64_t{i});

        // A: the optional demand the month can carry.
        RestoreLessUnfilled(s);
        for (int d = first; d <= last; ++d)
            for (int c = 1; c <= nct; ++c) r.bSlotToCheck(d, c) = 1;
        VELTRANO_TRY(ApplyRulesQuietly(s));
        CheckLinks(s, kLinksTest);
        bool anyOptional = false;
        for (int c = 1; c <= nct; ++c) {
            int D = 0;
            int T = 0;
            for (int d = first; d <= last; ++d) {
                // The marks left by the previous round's demand check replace the all-slot marks
                // that were used for the rules.
                r.bSlotToCheck(d, c) = savedMarks(d, c);
                const int optional = Attr(s, d, kSlotOptionalDemand, c);
                // Example: optional 3 with target 1 raises the need by 2 and suspends 2 when
                // allowAll is off; when allowAll is on, the target first becomes 3, so the gap
                // added and suspended is 0.
                if (optional != 0 && r.nMinTarget(d, c) < optional) {
                    if (allowAll) {
                        r.nMinTarget(d, c) = optional;
                        r.bSlotToCheck(d, c) = 1;
                    }
                    anyOptional = true;
                    Needed(s, d, c) += optional - r.nMinTarget(d, c);
                    r.nLinkSuspended(d, c) = optional - r.nMinTarget(d, c);
                }
                // D and T count only days 1..ND, after the gap has been added;
                // RestrictMaximumDays's result is not used in this phase.
                if (d >= 1 && d <= m.ND && Needed(s, d, c) > 0) {
                    ++D;
                    T += Needed(s, d, c);
                }
            }
            RestrictMaximumDays(s, c, D, T);
        }
        if (anyOptional) {
            s.progress("Checking for unnecessary linked calls");
            r.nCheckMode = kRaiseMinimumTarget;
            const bool shortDay = DemandShort(s);
            s.progress((shortDay ? "Link to unecessary call types suspended as needed iteration "
                                 : "No link suspentions needed iteration ") +
                       iteration);
            // Kept so that the next round starts from these marks.
            savedMarks = r.bSlotToCheck;
        }

        // B: the maximum days.
        RestoreLessUnfilled(s);
        VELTRANO_TRY(ApplyRulesQuietly(s));
        CheckLinks(s, kLinksTest);
        bool restricted = false;
        for (int c = 1; c <= nct; ++c) {
            const auto [D, T] = MonthDemand(s, c);
            // bMaxDaysShort is set when any person's maximum is below the type's number of demand
            // days.
            if (!r.bTightMaxDays)
                for (int p = 1; p <= m.NP; ++p)
                    if (m.nScheduleCube(kHeaderMaxDaysDay, p, c) < D) r.bMaxDaysShort = true;
            if (RestrictMaximumDays(s, c, D, T)) restricted = true;
            for (int d = first; d <= last; ++d) {
                // Optional demand of slots not marked for checking goes back into the need as
                // suspended demand.
                const int optional = Attr(s, d, kSlotOptionalDemand, c);
                if (optional == 0 || r.bSlotToCheck(d, c) != 0) continue;
                Needed(s, d, c) += optional;
                r.nLinkSuspended(d, c) = optional;
            }
        }
        // Rounds end when nobody loses a type, or when the mode-4 check finds no short day;
        // otherwise the slots it opened are spared in the next round.
        if (!restricted) break;
        s.progress("Checking for maximum days problems  Iteration " + iteration);
        r.nCheckMode = kOpenSlots;
        if (!DemandShort(s)) {
            s.progress("No maximum days of call type suspensions needed iteration " + iteration);
            break;
        }
        s.progress("Maximum days of call type suspended as needed iteration " + iteration);
    }
    return Ok();
}

Status TightMaximumDays(MonthSession& s) {
    auto& m = s.model;
    auto& r = s.run;
    const int np = m.NP;
    const int nct = m.NCT;
    const bool dayAndNight = s.store.generalSettings.nDayAndNight == 1;
    RestoreState(s, 2);

    for (int d = kFirstModelDay; d <= m.lastWindowDay(); ++d)
        for (int c = 1; c <= nct; ++c) {
            int& optional = Attr(s, d, kSlotOptionalDemand, c);
            // A positive optional demand becomes min(optional, target) on a checked slot and 0
            // elsewhere.
            if (optional > 0) optional = r.bSlotToCheck(d, c) != 0 ? std::min(optional, r.nMinTarget(d, c)) : 0;
            // A slot that is neither opened nor has a positive subset status is closed to people
            // whose maximum days of the type is exactly 0.
            if (r.bSlotOpen(d, c) != 0 || Attr(s, d, kSlotSubsetStatus, c) > 0) continue;
            for (int p = 1; p <= np; ++p) {
                if (m.nScheduleCube(kHeaderMaxDaysDay, p, c) != 0) continue;
                m.nScheduleCube(d, p, c) = s.tables.nMarkInactive;
                m.bAvailCube(d, p, c) = 0;
            }
        }

    // Unlike ApplyRulesQuietly, this leaves bInteractiveRun as it stands.
    VELTRANO_TRY(ApplyPredeterminedAssignments(s));
    VELTRANO_TRY(ApplyAlwaysAssignRules(s));
    // Each withdrawn-slot entry below holds three values: day, person and type.
    EmptyList(m.nWithdrawnSlots, Bounds{0, 2});

    // Cells and availability of one day, person by person (row p) and type by type.
    Array2<int> keptCells({Bounds{0, np}, Bounds{0, nct}}, 0);
    Array2<Flag> keptAvail({Bounds{0, np}, Bounds{0, nct}}, 0);
    std::vector<Flag> nightReleased(static_cast<std::size_t>(np) + 1);
    std::vector<Flag> dayReleased(static_cast<std::size_t>(np) + 1);
    auto isNight = [&](int d, int c) { return Attr(s, d, kSlotNight, c) == 1; };

    for (int d = kFirstModelDay; d <= m.lastWindowDay(); ++d) {
        // The day's cells and availability are copied before anything is released, so the restores
        // below can put back exactly what each person had.
        for (int p = 1; p <= np; ++p)
            for (int c = 1; c <= nct; ++c) {
                keptCells(p, c) = m.nScheduleCube(d, p, c);
                keptAvail(p, c) = m.bAvailCube(d, p, c);
            }
        std::fill(nightReleased.begin(), nightReleased.end(), Flag{0});
        std::fill(dayReleased.begin(), dayReleased.end(), Flag{0});
        bool released = false;

        // Every assignment beyond the minimum as built is released, and no link survives.
        for (int c = 1; c <= nct; ++c) {
            // Example: optional as built is 2 and the need is now 0 with two people assigned, so
            // both are released and the need returns to 2. Links of every type on this day are
            // cleared whether or not anything is released.
            if (Needed(s, d, c) < Attr(s, d, kSlotOptionalAsBuilt, c)) {
                for (int p = 1; p <= np; ++p) {
                    if (!IsAssignedCode(m.nScheduleCube(d, p, c))) continue;
                    m.bAvailCube(d, p, c) = 1;
                    m.nScheduleCube(d, p, c) = 0;
                    Needed(s, d, c) += 1;
                    released = true;
                    if (dayAndNight && isNight(d, c))
                        nightReleased[static_cast<std::size_t>(p)] = 1;
                    else
                        dayReleased[static_cast<std::size_t>(p)] = 1;
                }
            }
            Attr(s, d, kSlotLinkForward, c) = 0;
            Attr(s, d, kSlotLinkBack, c) = 0;
        }
        if (!released) continue;

        for (int p = 1; p <= np; ++p)
            for (int c = 1; c <= nct; ++c) {
                // With separate day and night assignments, a night release reopens only night
                // types and a day release only day types; otherwise any release reopens every type
                // below the no-assignment mark.
                const bool ofKind =
                    dayAndNight ? (isNight(d, c) ? nightReleased : dayReleased)[static_cast<std::size_t>(p)] != 0
                                : dayReleased[static_cast<std::size_t>(p)] != 0;
                if (ofKind && m.nScheduleCube(d, p, c) < s.tables.nMarkNoAssignment) m.bAvailCube(d, p, c) = 1;
            }

        // Each released slot back to its person unless the day's demand needs the person
        // elsewhere: lower priority values first, the higher index first among equals.
        std::vector<int> order;
        for (int c = 1; c <= nct; ++c) order.push_back(c);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int pa = Attr(s, d, kSlotPriority, a);
            const int pb = Attr(s, d, kSlotPriority, b);
            // Example: priorities c1 = 2, c2 = 1 and c3 = 2 give the order 2, 3, 1.
            return pa != pb ? pa < pb : a > b;
        });
        for (int type : order) {
            for (int p = 1; p <= np; ++p) {
                // Only people who held the type before the release and are still empty in it are
                // considered.
                if (!IsAssignedCode(keptCells(p, type)) || m.nScheduleCube(d, p, type) != 0) continue;
                r.nCurDay = d;
                r.nCurCallType = type;
                // The pruning runs again for each person, so it sees the restores already made
                // that day.
                PruneCandidatesForDayDemand(s);
                if (m.bAvailCube(d, p, type) == 0) {
                    // A person the pruning made unavailable is recorded as a withdrawn slot and is
                    // not restored.
                    AppendEntry(m.nWithdrawnSlots, 0, {d, p, type});
                    continue;
                }
                Needed(s, d, type) -= 1;
                // Restoring the saved cells puts back the assignment itself, together with the
                // person's other types of the same kind, or all types when day and night are not
                // separate.
                for (int c = 1; c <= nct; ++c) {
                    if (dayAndNight && isNight(d, c) != isNight(d, type)) continue;
                    m.nScheduleCube(d, p, c) = keptCells(p, c);
                    m.bAvailCube(d, p, c) = keptAvail(p, c);
                }
            }
        }
    }
    return Ok();
}

}  // namespace veltrano
