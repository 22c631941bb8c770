#pragma once
// The person choice: one place of the cursor slot (run.nCurDay, run.nCurCallType) goes to one
// person. Every active person is scanned once in rotation order; each available one gets a level
// (the worst cell met along the slot's link chain) and a score (a taken-over-eligible measure),
// and a fixed cascade of rules decides between the best person so far and each further
// candidate, counting in choice.counters how every comparison was decided.

#include <cstdint>
#include <vector>

#include "engine/MonthSession.h"

namespace veltrano {

// One candidate as the scan rates it.
struct ChoiceCandidate {
    int person = 0;
    int level = -100;      // the worst cell met on the counted chain days
    double score = 0.0;    // the taken-over-eligible measure, 10000 from level 900 on
    int requestLevel = 0;  // the level when it is at or above the penalty threshold, else 0
    bool holidayMet = false;
    int holidayDay = 0;  // the latest holiday met
    bool weekendMet = false;
    int weekendDay = 0;  // the latest Saturday or Sunday met
};

// What one choice keeps while it runs; the comparison reads and writes it.
struct ChoiceState {
    int penaltyThreshold = 0;  // a cell at or above it is a real violation of spacing or requests
    double tolerance = 1e-10;  // scores and ratios closer than this are equal
    // The slot's link chain as walked at the start, sized by the chain: offset j at [j + back].
    int chainBack = 0;
    int chainForward = 0;
    std::vector<int> chainTypes;
    int chainType(int offset) const { return chainTypes[static_cast<std::size_t>(offset + chainBack)]; }
    // Chain census over the chain days whose minimum is still open: per call type 0..NCT the days
    // inside the month and outside it, the in-month night days, and whether any is a night slot.
    std::vector<int> inMonthDays;
    std::vector<int> outsideDays;
    int nightDays = 0;
    bool nightFlag = false;

    ChoiceCandidate best;  // best.person mirrors run.nCurPerson
    double lowestScore = 10000.0;
    int lastFullTiePerson = 0;  // the best person kept by the latest full tie, 0 for none
    int compatibleCount = 0;    // count of the latest CheckCompatibleSameDay

    // The statistics ratios of rules 9 to 12 of the people compared so far, each worked out once:
    // the figures they read change only when the chosen person is committed. Entry
    // [ratio * (NP + 1) + person], known when the flag is set; kept for one cursor slot and
    // equalization setting (a change empties it).
    std::vector<double> ratios;
    std::vector<std::uint8_t> ratioKnown;
    int ratiosDay = 0;
    int ratiosType = -1;
    int ratiosByGroups = -1;

    // Whether each compared person's remaining maximum days fall short of the chain census, worked
    // out once: entry [person * 2 + (1 for the candidate's reading)], 0 unknown, 1 short, 2 not;
    // kept for one cursor slot with the census's call types (those with open days).
    std::vector<std::uint8_t> maxDaysShort;
    std::vector<int> censusTypes;
    int maxDaysDay = 0;
    int maxDaysType = -1;
};

// How one comparison ended: the rule (1..17) that decided it, and whether the candidate won.
struct ComparisonOutcome {
    int rule = 0;
    bool candidateWon = false;
};

// Fills one place of the cursor slot: commits the winner to the slot and its link chain
// (AssignWithLinkChain, mode -1) with the compatible day work of a night call in day-and-night
// mode; or gives the slot's demand up where only optional demand, a day outside the month, a
// subset call or the worst-case mode allows it ("Rule violation - Unable to schedule ..." in the
// worst case); or sets run.nPassFailed to 1 and leaves the model as it is. Raises
// choice.counters, may move the call type's rotation pointer after a full tie, raises the cells
// of candidates who do not fit the day's day work (+450, bDayNightMark) and reports the rules the
// chosen person breaks on the chain days.
void ChoosePersonForSlot(MonthSession& s);

// Sets the per-choice values from the cursor slot: the penalty threshold, the chain (walked
// here) and its census; the best level 32000, no best person. Raises nAssignNotPredetermined and,
// for a chain with an open night day, nNightAssignNotPredetermined.
ChoiceState StartChoice(MonthSession& s);

// The level and score of active person `person` (available for the cursor slot) along the chain
// of `state`; in day-and-night mode an ordinary night day the person's day work does not fit is
// raised by 450 in the model and marked in bDayNightMark.
ChoiceCandidate RateCandidate(MonthSession& s, ChoiceState& state, int person);

// The comparison of candidate `c` with the best person so far (state.best, run.nCurPerson):
// the cascade of rules 1..17 and its counting. A win of the candidate makes it state.best and
// run.nCurPerson; a full tie records the best person in state.lastFullTiePerson. Rules 13 and 14
// change store.generalSettings.nEqualizeByGroups and one eligible-counted mark for a moment and
// put both back.
ComparisonOutcome ComparePeople(MonthSession& s, ChoiceState& state, const ChoiceCandidate& c);

// Puts choice.ratioCache in use for its lifetime, emptied first: the taken-over-eligible
// measures then keep their sums and ratios from one choice to the next. The placement pass
// lives inside one, since within it only AddPlacementStatistics (which reports each cell it
// writes) changes store.dCumStatsActive; outside it the measures read the array afresh.
class RatioCacheScope {
public:
    explicit RatioCacheScope(MonthSession& s) : m_cache(s.choice.ratioCache) { m_cache.enter(s); }
    ~RatioCacheScope() { m_cache.leave(); }
    RatioCacheScope(const RatioCacheScope&) = delete;
    RatioCacheScope& operator=(const RatioCacheScope&) = delete;

private:
    RatioCache& m_cache;
};

}  // namespace veltrano
