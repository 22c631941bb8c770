#pragma once
// A placement rig for the person choice: the DecisionCounters read by name, the rotation, the
// initial snapshot of the maximum days and the equal codes as a run has them.

#include <map>
#include <string>

#include "engine/assign/PlacementRig.h"
#include "engine/choose/PersonChoice.h"

namespace veltrano::test {

inline std::map<std::string, int> CounterValues(const MonthSession::DecisionCounters& k) {
    return {
        {"nAssignNotPredetermined", k.nAssignNotPredetermined},
        {"nNightAssignNotPredetermined", k.nNightAssignNotPredetermined},
        {"nDecisionsBetweenPeople", k.nDecisionsBetweenPeople},
        {"nNightDecisionsBetweenPeople", k.nNightDecisionsBetweenPeople},
        {"nStatisticsDecisions", k.nStatisticsDecisions},
        {"nNightStatisticsDecisions", k.nNightStatisticsDecisions},
        {"nSpacingDecisions", k.nSpacingDecisions},
        {"nOtherDecisions", k.nOtherDecisions},
        {"nMaxNightCallDecisions", k.nMaxNightCallDecisions},
        {"nMaxDaysDecisions", k.nMaxDaysDecisions},
        {"nForcedSubsetDecisions", k.nForcedSubsetDecisions},
        {"nSubsetSpacingRequestDecisions", k.nSubsetSpacingRequestDecisions},
        {"nLookAheadDecisions", k.nLookAheadDecisions},
        {"nNightAutoSpacingDecisions", k.nNightAutoSpacingDecisions},
        {"nDayAutoSpacingDecisions", k.nDayAutoSpacingDecisions},
        {"nWrongStatisticsNightDecisions", k.nWrongStatisticsNightDecisions},
        {"nRequestDecisions", k.nRequestDecisions},
        {"nNotSameNightDecisions", k.nNotSameNightDecisions},
        {"nDayNightCompatDecisions", k.nDayNightCompatDecisions},
        {"nOtherRuleDecisions", k.nOtherRuleDecisions},
        {"nFinalTies", k.nFinalTies},
        {"nFinalNightTies", k.nFinalNightTies},
        {"nTiesPreTieBreakers", k.nTiesPreTieBreakers},
        {"nTiesPostTieBreakers", k.nTiesPostTieBreakers},
    };
}

// The counters that rose between two readings, each with the amount, as "name+n" texts joined
// by blanks in name order.
inline std::string RaisedCounters(const std::map<std::string, int>& before, const std::map<std::string, int>& after) {
    std::string raised;
    for (const auto& [name, value] : after) {
        const int rise = value - before.at(name);
        if (rise == 0) continue;
        if (!raised.empty()) raised += ' ';
        raised += name + (rise == 1 ? "" : "+" + std::to_string(rise));
    }
    return raised;
}

class ChoiceRig : public PlacementRig {
public:
    // np people, nct call types (night types by bit), every rotation pointer at person 1, the
    // initial snapshot taken, every equal code 0.
    void shapeChoice(int np, int nct, unsigned nightTypes = 0) {
        shapeRun(np, nct, nightTypes);
        session.choice = MonthSession::Choice{};
        store.nEqualCodes.redim({Bounds{0, nct}}, 0);
        session.model.bSubsetCallType.redim({Bounds{0, nct}}, 0);
        session.lasting.nRotationPointer.redim({Bounds{0, nct}}, 1);
        session.lasting.nInitialCube = session.model.nScheduleCube;
        session.choice.bNightLookAhead.redim({Bounds{0, np}}, 0);
        session.PrepareLookAhead();
        session.commits.nSameDayCompat.redim({Bounds{0, 0}, Bounds{0, np}}, 0);
    }

    std::map<std::string, int> counters() const { return CounterValues(session.choice.counters); }
};

}  // namespace veltrano::test
