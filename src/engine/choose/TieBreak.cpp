/*
 * Compares one candidate with the best person found so far for the cursor slot (r.nCurDay,
 * r.nCurCallType) through an ordered chain of seventeen rules, and reports which rule decided and
 * whether the candidate won. Comparison binds the session, its model, run state and decision
 * counters, and the ChoiceState of the current choice. run tries rules 1 to 7 through a table of
 * member pointers; if none decides, levelsAndTieBreakers applies rules 8 to 17 and
 * countReachedLevels tallies the comparison. finish is the only place that replaces st.best and
 * r.nCurPerson. Per-person maximum-days results and ratios are kept in ChoiceState and reset
 * whenever the cursor day or call type changes.
 */
#include <algorithm>
#include <cmath>

#include "common/AssignedCode.h"
#include "engine/assign/CountedLists.h"
#include "engine/choose/PersonChoice.h"
#include "engine/choose/TakenOverEligible.h"

namespace veltrano {
namespace {

// A person outside the array reads as unflagged, so such an index never decides a flag rule.
bool On(const Array1<Flag>& flags, int person) {
    return flags.inBounds(person) && flags[person] != 0;
}
// As above: a day, person or type outside the array reads as unmarked.
bool On(const Array3<Flag>& marks, int day, int person, int c) {
    return marks.inBounds(day, person, c) && marks(day, person, c) != 0;
}

// The comparison of one candidate with the best person so far. Each rule returns Decision::open
// to hand over to the next one.
class Comparison {
public:
    // open passes the comparison to the next rule; the other two values end it.
    enum class Decision { open, bestStays, candidateWins };

    // b copies st.best here, so every rule compares against the best as it stood before this
    // comparison, even after finish overwrites st.best.
    Comparison(MonthSession& s, ChoiceState& st, const ChoiceCandidate& c)
        : s(s), m(s.model), r(s.run), k(s.choice.counters), st(st), b(st.best), c(c) {}

    ComparisonOutcome run() {
        using Rule = Decision (Comparison::*)();
        // The rule number reported is the position in this table plus one, so reordering entries
        // changes the numbers that finish reports.
        static constexpr Rule kBeforeLevels[] = {&Comparison::forcedPeople,        &Comparison::keptPeople,
                                                 &Comparison::lookAheadCandidates, &Comparison::maximumDays,
                                                 &Comparison::subsetOption,        &Comparison::nightLookAhead,
                                                 &Comparison::maximumNightCalls};
        int rule = 1;
        for (Rule step : kBeforeLevels) {
            // The first decisive rule ends the comparison; comparisons decided here skip
            // countReachedLevels.
            if (const Decision d = (this->*step)(); d != Decision::open) return finish(rule, d);
            ++rule;
        }
        // From rule 8 on the comparison is counted, however it ends.
        const ComparisonOutcome outcome = levelsAndTieBreakers();
        // Runs whether rules 8 to 17 decided or reached the full tie, and after finish may already
        // have replaced st.best.
        countReachedLevels();
        return outcome;
    }

private:
    int attr(int day, int attribute, int type) const { return m.nScheduleCube(day, m.slot(attribute), type); }
    int cursorStatus() const { return attr(r.nCurDay, kSlotSubsetStatus, r.nCurCallType); }
    // The look-ahead rules 1 to 3 act only while subsets are in use and the cursor slot's subset
    // status is 0.
    bool subsetRulesApply() const { return m.bSubsetsInUse && cursorStatus() == 0; }
    bool belowThreshold(int level) const { return level < st.penaltyThreshold; }

    // A win stores the candidate as the new best and moves the run's person cursor to it; the rule
    // number is passed through unchanged.
    ComparisonOutcome finish(int rule, Decision d) {
        if (d == Decision::candidateWins) {
            st.best = c;
            r.nCurPerson = c.person;
        }
        return {rule, d == Decision::candidateWins};
    }

    // Decides for the side whose flag alone is set.
    static Decision ForFlagged(bool bestFlag, bool candidateFlag) {
        // Equal flags, both set or both clear, leave the rule open.
        if (bestFlag && !candidateFlag) return Decision::bestStays;
        if (!bestFlag && candidateFlag) return Decision::candidateWins;
        return Decision::open;
    }

    // 1. People forced to the slot by the subset look-ahead.
    Decision forcedPeople() {
        // Counted only when the forced flags differ; the forced side wins.
        if (!subsetRulesApply() || !s.lookAhead.bLookAheadForced) return Decision::open;
        const auto& forced = s.lookAhead.bLookAheadForcedPeople;
        const Decision d = ForFlagged(On(forced, b.person), On(forced, c.person));
        if (d != Decision::open) ++k.nForcedSubsetDecisions;
        return d;
    }

    // Whether person x is kept for a look-ahead slot of a night day of the chain through the day
    // work the person would take beside that night.
    bool keptThroughDayWork(int x) const {
        const auto& slots = r.nLookAheadSlots;
        const auto& compat = s.commits.nSameDayCompat;
        // A person without the keep flag is never scanned.
        if (!On(s.lookAhead.bLookAheadKeepPeople, x)) return false;
        // Offset j runs over the whole chain around the cursor day; only days whose chain call
        // type is a night are checked.
        for (int j = -st.chainBack; j <= st.chainForward; ++j) {
            const int day = r.nCurDay + j;
            if (attr(day, kSlotNight, st.chainType(j)) != 1) continue;
            // A look-ahead slot matches when its row 0 holds that day and its row 1 equals the
            // person's same-day compatibility value at offset j; one match is enough.
            for (int e = 1; e <= ListCount(slots); ++e)
                if (slots(0, e) == day && compat.inBounds(j, x) && slots(1, e) == compat(j, x)) return true;
        }
        return false;
    }

    // 2. People kept for other parent slots lose to people who are not.
    Decision keptPeople() {
        if (!subsetRulesApply() || !s.lookAhead.bLookAheadFound) return Decision::open;
        const auto& keep = s.lookAhead.bLookAheadKeepPeople;
        // The arguments are swapped compared with forcedPeople: the kept side loses, so a kept
        // best lets the candidate win.
        Decision d = ForFlagged(On(keep, c.person), On(keep, b.person));
        // When the day-work test splits the two, it replaces the plain keep result: with exactly
        // one compatible person the side kept through day work wins, otherwise the rule stays open
        // even if the plain flags differed.
        if (s.store.generalSettings.nDayAndNight != 0) {
            const bool bestFlag = keptThroughDayWork(b.person);
            const bool candidateFlag = keptThroughDayWork(c.person);
            if (bestFlag != candidateFlag)
                d = st.compatibleCount == 1 ? ForFlagged(bestFlag, candidateFlag) : Decision::open;
        }
        if (d != Decision::open) ++k.nForcedSubsetDecisions;
        return d;
    }

    // 3. The look-ahead's preferred people, while their level stays below the threshold.
    Decision lookAheadCandidates() {
        if (!subsetRulesApply()) return Decision::open;
        const auto& candidates = s.lookAhead.bLookAheadCandidates;
        const auto& keep = s.lookAhead.bLookAheadKeepPeople;
        Decision d = Decision::open;
        // Asymmetric: the best stays only against a candidate that is neither preferred nor kept,
        // and a preferred candidate wins only over a best that is not kept; each time the winner's
        // level must be below the threshold.
        if (On(candidates, b.person)) {
            if (!On(candidates, c.person) && !On(keep, c.person) && belowThreshold(b.level)) d = Decision::bestStays;
        } else if (!On(keep, b.person) && On(candidates, c.person) && belowThreshold(c.level)) {
            d = Decision::candidateWins;
        }
        if (d != Decision::open) ++k.nSubsetSpacingRequestDecisions;
        return d;
    }

    // Whether person x's remaining maximum days cannot cover the chain's open days of some type.
    // Only the census's call types with open days can fall short.
    bool maximumDaysShort(int x, bool candidate) const {
        const auto& initial = s.lasting.nInitialCube;
        // censusTypes is filled by knownMaximumDaysShort before the first call, holding only types
        // with open days inside or outside the month.
        for (int type : st.censusTypes) {
            const int inside = st.inMonthDays[static_cast<std::size_t>(type)];
            const int outside = st.outsideDays[static_cast<std::size_t>(type)];
            const int daysLeft = m.nScheduleCube(kHeaderMaxDaysDay, x, type);
            // Example: 3 open days in the month and 2 maximum days left means the person falls
            // short.
            if (inside > 0 && daysLeft < inside) return true;
            if (outside > 0) {
                // The candidate is judged outside the month by the maximum the month started with.
                int outsideLeft = daysLeft;
                // The best keeps the current maximum for outside days; only the candidate is
                // judged by the month's starting figure.
                if (candidate && initial.inBounds(kHeaderMaxDaysDay, x, type))
                    outsideLeft = initial(kHeaderMaxDaysDay, x, type);
                if (outsideLeft < outside) return true;
            }
        }
        return false;
    }

    // 4. Maximum days.
    // maximumDaysShort, worked out once per person and reading in the choice.
    bool knownMaximumDaysShort(int x, bool candidate) {
        // Two slots per person, indices 0 to NP: one as best and one as candidate, since the two
        // are judged differently outside the month.
        const std::size_t people = static_cast<std::size_t>(std::max(m.NP, 0)) + 1;
        // Census types are rebuilt only at a reset, from inMonthDays and outsideDays as they stand
        // at that moment.
        if (st.maxDaysDay != r.nCurDay || st.maxDaysType != r.nCurCallType || st.maxDaysShort.size() != people * 2) {
            st.maxDaysShort.assign(people * 2, 0);
            st.censusTypes.clear();
            for (int type = 1; type <= m.NCT; ++type)
                if (st.inMonthDays[static_cast<std::size_t>(type)] > 0 || st.outsideDays[static_cast<std::size_t>(type)] > 0)
                    st.censusTypes.push_back(type);
            st.maxDaysDay = r.nCurDay;
            st.maxDaysType = r.nCurCallType;
        }
        // Indices outside the table are worked out on each call and not kept.
        if (x < 0 || static_cast<std::size_t>(x) >= people) return maximumDaysShort(x, candidate);
        // 0 means not yet known, 1 short, 2 not short.
        std::uint8_t& known = st.maxDaysShort[static_cast<std::size_t>(x) * 2 + (candidate ? 1 : 0)];
        if (known == 0) known = maximumDaysShort(x, candidate) ? 1 : 2;
        return known == 1;
    }

    Decision maximumDays() {
        const bool bestShort = knownMaximumDaysShort(b.person, false);
        const bool candidateShort = knownMaximumDaysShort(c.person, true);
        // The short side loses; both short or neither short leaves the rule open.
        if (bestShort == candidateShort) return Decision::open;
        ++k.nMaxDaysDecisions;
        return bestShort ? Decision::candidateWins : Decision::bestStays;
    }

    // 5. Which parent holder takes a subset call.
    Decision subsetOption() {
        // Acts only on a subset call (status above 0), unlike rules 1 to 3.
        if (!m.bSubsetsInUse || cursorStatus() <= 0) return Decision::open;
        const auto& table = s.store.nSubsetTable;
        const int cursorId = m.nScheduleCube(kHeaderIdDay, kSlotNeeded, r.nCurCallType);
        int record = 0;
        // Table row -2 holds each record's id, row -3 its option, row 0 its parent count, and rows
        // 1 onward its parent call types.
        for (int j = 1; j <= s.store.nSubsetCount && table.inBounds(-2, j); ++j) {
            if (table(-2, j) == cursorId) {
                record = j;
                break;
            }
        }
        if (record == 0) return Decision::open;
        int option = table(-3, record);
        // Options 11 to 13 are treated as 1 to 3.
        if (option >= 11 && option <= 13) option -= 10;
        if (option < 1 || option > 3) return Decision::open;

        auto value = [&](int x) {
            // Option 1 takes the lowest priority among parents the person holds that day, starting
            // from NCT+1; option 2 the highest, from 0; option 3 gives 1 if any held parent has a
            // priority above 0. Example: under option 1, held priorities 2 and 5 give 2, and
            // holding none gives NCT+1.
            int v = option == 1 ? m.NCT + 1 : 0;
            for (int i = 1; i <= table(0, record); ++i) {
                const int parent = table(i, record);
                // The person holds a parent when the day's cell for that parent equals the
                // assigned code of the parent's id.
                if (m.nScheduleCube(r.nCurDay, x, parent) != AssignedCode(m.nScheduleCube(kHeaderIdDay, kSlotNeeded, parent)))
                    continue;
                const int priority = attr(r.nCurDay, kSlotPriority, parent);
                if (option == 1 && priority < v) v = priority;
                if (option == 2 && priority > v) v = priority;
                if (option == 3 && priority > 0) v = 1;
            }
            return v;
        };
        const int vb = value(b.person);
        const int vc = value(c.person);
        if (vb == vc) return Decision::open;
        // Under option 1 the lower value is better; under options 2 and 3 the higher.
        const bool candidateBetter = option == 1 ? vc < vb : vc > vb;
        // Only a candidate win is counted.
        if (!candidateBetter) return Decision::bestStays;
        ++k.nOtherDecisions;
        return Decision::candidateWins;
    }

    // 6. People not needed for a nearby night slot.
    Decision nightLookAhead() {
        // Night slots only.
        if (attr(r.nCurDay, kSlotNight, r.nCurCallType) != 1) return Decision::open;
        const auto& marks = s.choice.bNightLookAhead;
        const bool bestMarked = On(marks, b.person);
        const bool candidateMarked = On(marks, c.person);
        Decision d = Decision::open;
        // The marked side wins only while its own level is below the threshold.
        if (bestMarked && !candidateMarked && belowThreshold(b.level)) d = Decision::bestStays;
        if (!bestMarked && candidateMarked && belowThreshold(c.level)) d = Decision::candidateWins;
        if (d != Decision::open) ++k.nLookAheadDecisions;
        return d;
    }

    // 7. Maximum night calls of the month.
    Decision maximumNightCalls() {
        auto over = [&](int x) {
            const int taken = r.nNightCallCount.inBounds(x) ? r.nNightCallCount[x] : 0;
            // Example: 4 nights taken plus 2 night days in the chain exceed a monthly maximum of
            // 5.
            return taken + st.nightDays > s.store.options.nMaxNCMonth;
        };
        const bool bestOver = over(b.person);
        const bool candidateOver = over(c.person);
        Decision d = Decision::open;
        // The level checked is always that of the side that would win.
        if (bestOver && !candidateOver && belowThreshold(c.level)) d = Decision::candidateWins;
        if (!bestOver && candidateOver && belowThreshold(b.level)) d = Decision::bestStays;
        if (d != Decision::open) ++k.nMaxNightCallDecisions;
        return d;
    }

    Decision byRatio(double best, double candidate) const {
        const double diff = best - candidate;
        // Lower ratio wins: a best ratio more than the tolerance above the candidate's gives the
        // win to the candidate.
        if (diff > st.tolerance) return Decision::candidateWins;
        if (diff < -st.tolerance) return Decision::bestStays;
        return Decision::open;
    }

    // Rules 8 to 17.
    ComparisonOutcome levelsAndTieBreakers() {
        // 8. Level and score added.
        const double sumC = c.level + c.score;
        const double sumB = b.level + b.score;
        if (std::fabs(sumC - sumB) > st.tolerance)
            return finish(8, sumC < sumB ? Decision::candidateWins : Decision::bestStays);

        ++k.nTiesPreTieBreakers;
        // 9..12. Ratios over holidays, weekends, the call type, the slot's kind.
        if (c.holidayMet)
            if (const Decision d = byRatio(ratio(kHolidays, b.person), ratio(kHolidays, c.person)); d != Decision::open)
                return finish(9, d);
        if (c.weekendMet)
            if (const Decision d = byRatio(ratio(kWeekends, b.person), ratio(kWeekends, c.person)); d != Decision::open)
                return finish(10, d);
        if (const Decision d = byRatio(ratio(kCallType, b.person), ratio(kCallType, c.person)); d != Decision::open)
            return finish(11, d);
        if (const Decision d = byRatio(ratio(kDayOrNight, b.person), ratio(kDayOrNight, c.person)); d != Decision::open)
            return finish(12, d);

        // 13, 14. By groups: the call type's own figures, when both take as many of its group.
        int& byGroups = s.store.generalSettings.nEqualizeByGroups;
        // Applies only when both people still have maximum days for as many call types of the
        // cursor type's group.
        if (byGroups == 1 && groupTypesLeft(b.person) == groupTypesLeft(c.person)) {
            byGroups = 0;
            const double rc = StatsRatioForCallType(s, c.person, r.nCurCallType);
            const double rb = StatsRatioForCallType(s, b.person, r.nCurCallType);
            byGroups = 1;
            if (const Decision d = byRatio(rb, rc); d != Decision::open) return finish(13, d);

            byGroups = 0;
            // The cursor slot, or on a candidate's holiday the holiday day with the chain's call
            // type at that offset.
            int day = r.nCurDay;
            int type = r.nCurCallType;
            if (c.holidayMet) {
                day = c.holidayDay;
                type = st.chainType(day - r.nCurDay);
            }
            // A mark of 10 is cleared while per-type figures are read, so GetTakenOverEligible (by
            // groups now 0, where any mark of 1 or more drops the share) still counts the day's
            // share; the mark is restored before the decision.
            int& mark = m.nScheduleCube(day, m.slot(kSlotEligibleCounted), type);
            const int kept = mark;
            if (mark == 10) mark = 0;
            const double tc = GetTakenOverEligible(s, day, c.person, type);
            const double tb = GetTakenOverEligible(s, day, b.person, type);
            mark = kept;
            byGroups = 1;
            if (const Decision d = byRatio(tb, tc); d != Decision::open) return finish(14, d);
        }

        // 15. Share of full time.
        const int shareB = m.nScheduleCube(kHeaderShareDay, b.person, r.nCurCallType);
        const int shareC = m.nScheduleCube(kHeaderShareDay, c.person, r.nCurCallType);
        if (shareB != shareC) return finish(15, shareC > shareB ? Decision::candidateWins : Decision::bestStays);

        // 16. Fewer night calls, for a chain with night days in the month.
        if (st.nightDays > 0) {
            const int nb = r.nNightCallCount.inBounds(b.person) ? r.nNightCallCount[b.person] : 0;
            const int nc = r.nNightCallCount.inBounds(c.person) ? r.nNightCallCount[c.person] : 0;
            if (nb != nc) return finish(16, nc < nb ? Decision::candidateWins : Decision::bestStays);
        }

        // 17. Full tie: the person met earlier stays.
        st.lastFullTiePerson = b.person;
        ++k.nTiesPostTieBreakers;
        return finish(17, Decision::bestStays);
    }

    // The ratios of rules 9 to 12.
    enum RatioKind { kHolidays, kWeekends, kCallType, kDayOrNight, kRatioKinds };

    // kDayOrNight and any other value fall to the day-or-night family ratio.
    double computeRatio(RatioKind kind, int person) const {
        switch (kind) {
            case kHolidays:
                return StatsRatioHolidays(s, person);
            case kWeekends:
                return StatsRatioWeekends(s, person);
            case kCallType:
                return StatsRatioForCallType(s, person, r.nCurCallType);
            default:
                return StatsRatioByDayNight(s, person, r.nCurCallType);
        }
    }

    // A ratio of `person`, worked out on first use in the choice.
    double ratio(RatioKind kind, int person) {
        // The equalization setting is part of the key because each ratio reads group or call-type
        // columns depending on it.
        const int byGroups = s.store.generalSettings.nEqualizeByGroups;
        const std::size_t people = static_cast<std::size_t>(std::max(m.NP, 0)) + 1;
        if (st.ratiosDay != r.nCurDay || st.ratiosType != r.nCurCallType || st.ratiosByGroups != byGroups ||
            st.ratioKnown.size() != people * kRatioKinds) {
            st.ratios.assign(people * kRatioKinds, 0.0);
            st.ratioKnown.assign(people * kRatioKinds, 0);
            st.ratiosDay = r.nCurDay;
            st.ratiosType = r.nCurCallType;
            st.ratiosByGroups = byGroups;
        }
        if (person < 0 || static_cast<std::size_t>(person) >= people) return computeRatio(kind, person);
        // Kind-major layout. Example: with 11 people slots, kWeekends (1) of person 3 is at 1 * 11
        // + 3 = 14.
        const std::size_t at = static_cast<std::size_t>(kind) * people + static_cast<std::size_t>(person);
        if (st.ratioKnown[at] == 0) {
            st.ratios[at] = computeRatio(kind, person);
            st.ratioKnown[at] = 1;
        }
        return st.ratios[at];
    }

    // Counts the call types of the cursor type's group for which x still has maximum days above 0.
    int groupTypesLeft(int x) const {
        const int group = attr(0, kSlotGroup, r.nCurCallType);
        int n = 0;
        for (int type = 1; type <= m.NCT; ++type)
            if (attr(0, kSlotGroup, type) == group && m.nScheduleCube(kHeaderMaxDaysDay, x, type) > 0) ++n;
        return n;
    }

    // The counting of a comparison that reached rule 8.
    void countReachedLevels() {
        const int lc = c.level;
        // A candidate level equal to the best's counts as a statistics decision, also as a night
        // one when st.nightFlag is set.
        if (lc == st.best.level) {
            ++k.nStatisticsDecisions;
            if (st.nightFlag) ++k.nNightStatisticsDecisions;
            return;
        }
        const auto& t = s.tables;
        // Levels from 1 up to the weight of the last spacing level count as automatic spacing,
        // split by whether the cursor slot is a night; from that weight up to nMarkRequestNoCall
        // as spacing; at or above it, by the candidate's marks on the cursor slot.
        const int lightest = t.nSpacingWeights[t.nSpacingLevels];
        if (lc >= 1 && lc < lightest) {
            if (attr(r.nCurDay, kSlotNight, r.nCurCallType) == 1)
                ++k.nNightAutoSpacingDecisions;
            else
                ++k.nDayAutoSpacingDecisions;
        } else if (lc >= lightest && lc < t.nMarkRequestNoCall) {
            ++k.nSpacingDecisions;
        } else if (lc >= t.nMarkRequestNoCall) {
            const int d = r.nCurDay;
            const int ct = r.nCurCallType;
            const bool request = On(r.bRequestMark, d, c.person, ct);
            const bool notSameNight = On(r.bNotSameNightMark, d, c.person, ct);
            const bool dayNight = On(r.bDayNightMark, d, c.person, ct);
            const bool otherRule = On(r.bOtherRuleMark, d, c.person, ct);
            if (request) ++k.nRequestDecisions;
            if (notSameNight) ++k.nNotSameNightDecisions;
            if (dayNight) ++k.nDayNightCompatDecisions;
            if (otherRule) ++k.nOtherRuleDecisions;
            // No mark set counts as another decision.
            if (!request && !notSameNight && !dayNight && !otherRule) ++k.nOtherDecisions;
        }
    }

    MonthSession& s;
    MonthSession::Model& m;
    MonthSession::RunState& r;
    MonthSession::DecisionCounters& k;
    ChoiceState& st;
    // A copy; c stays a reference to the caller's candidate.
    const ChoiceCandidate b;  // the best person as the comparison found it
    const ChoiceCandidate& c;
};

}  // namespace

// Each comparison builds a fresh Comparison; only ChoiceState and the session carry over between
// calls.
ComparisonOutcome ComparePeople(MonthSession& s, ChoiceState& state, const ChoiceCandidate& c) {
    return Comparison(s, state, c).run();
}

}  // namespace veltrano
