/*
 * Sets up the shared MonthSession state of each scheduling run. The drawn start person feeds the
 * rotation pointers, so nStartPerson must be set before InitRotationPointers runs. Progress lines
 * measure time from lasting.dtRunStart to the session clock. Statistics and counters are emptied
 * before each pass.
 */
#include "engine/run/RunServices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/NumberText.h"
#include "engine/assign/CountedLists.h"
#include "store/statistics/StatisticsArray.h"

namespace veltrano {
namespace {

// Whole days come from the serial dates and seconds from the time of day, so midnight is crossed
// correctly: 23:59:50 to 00:00:10 the next day gives 86400 + 10 − 86390 = 20.
std::int64_t SecondsBetween(const DateTime& from, const DateTime& to) {
    auto secondOfDay = [](const DateTime& t) { return std::int64_t{t.hour} * 3600 + t.minute * 60 + t.second; };
    return (ToSerial(to.date) - ToSerial(from.date)) * 86400 + secondOfDay(to) - secondOfDay(from);
}

// Slot 0 stays 0 and the ids fill 1..count. If the source ends before count, copying stops and the
// remaining slots stay 0.
IdList ActiveIds(const Array1<int>& ids, int count) {
    IdList list;
    list.ids.redim({Bounds{0, count}}, 0);
    for (int k = 1; k <= count && ids.inBounds(k); ++k) list.ids[k] = ids[k];
    return list;
}

}  // namespace

void PickRandomStartPerson(MonthSession& s) {
    const int np = s.store.nActivePeopleCount;
    if (np <= 0) {
        s.lasting.nStartPerson = 0;
    } else {
        // In double precision, and held to the people there are: a value of r just below 1 must
        // not give NP + 1.
        const double drawn = std::floor(np * s.random.next() + 1.0);
        // For example, NP 5 and r 0.3 give floor(1.5 + 1) = 2; r 0 always gives person 1.
        s.lasting.nStartPerson = static_cast<int>(std::clamp(drawn, 1.0, static_cast<double>(np)));
    }
    // Called on both branches, so the pointers are rebuilt even when the start person is 0.
    InitRotationPointers(s);
}

void InitRotationPointers(MonthSession& s) {
    const int np = s.store.nActivePeopleCount;
    const int nct = std::max(s.store.nActiveCallTypeCount, 0);
    auto& pointers = s.lasting.nRotationPointer;
    pointers.redim({Bounds{0, nct}}, 0);
    for (int c = 1; c <= nct; ++c) {
        // For example, with NP 4 and start person 3, call type 2 gets person 4 and call type 3
        // gets 5 − 4 = 1.
        int pointer = c + s.lasting.nStartPerson - 1;
        if (pointer > np) pointer -= np;
        pointers[c] = pointer;
    }
}

std::string RunProgressLine(const MonthSession& s, const std::string& text) {
    const std::int64_t seconds = SecondsBetween(s.lasting.dtRunStart, s.clock.now());
    return "Solution " + PlainNum(s.lasting.nStartPerson) + ".  " + "Difficulty scheduling = " +
           NumText(std::int64_t{s.run.nDifficulty}) + ".  " + "Elapsed time " + PlainNum(seconds) +
           (seconds == 1 ? " second.    " : " seconds.  ") + text;
}

void ShowRunProgress(MonthSession& s, const std::string& text) {
    s.progress(RunProgressLine(s, text));
}

void ClearMonthStatistics(MonthSession& s) {
    const auto& general = s.store.generalSettings;
    // Both id lists are rebuilt from the store's active arrays on each call, so they follow the
    // current active counts.
    CreateStatisticsArray(s.store.dMonthStatsActive, ActiveIds(s.store.nActivePersonIDs, s.store.nActivePeopleCount),
                          ActiveIds(s.store.nActiveCallTypeIDs, s.store.nActiveCallTypeCount),
                          GroupSettings{general.nEqualizeByGroups, general.nGroupCount});
}

void ResetRunCounters(MonthSession& s) {
    s.choice.counters = MonthSession::DecisionCounters{};
    s.run.nNewAssignmentCount = 0;
    s.ResetRuleMarks();
    // Sized by model.NP rather than the store's active count.
    s.run.nNightCallCount.redim({Bounds{0, s.model.NP}}, 0);
    EmptyList(s.run.nLookAheadSlots, Bounds{0, 1});
    EmptyList(s.run.nSubsetMaxDaysUsed, Bounds{0, 2});
}

}  // namespace veltrano
