#include "engine/generate/PlacementPass.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/NumberText.h"
#include "common/SerialDate.h"
#include "engine/LogNames.h"
#include "engine/assign/CountedLists.h"
#include "engine/assign/DayDemand.h"
#include "engine/assign/LinkChain.h"
#include "engine/assign/LookAhead.h"
#include "engine/choose/NightLookAhead.h"
#include "engine/choose/PersonChoice.h"
#include "engine/choose/SlotOrder.h"
#include "engine/generate/RememberedSlacks.h"

namespace veltrano {

namespace {

constexpr int kNoBestDay = -100;

bool DayKindScheduled(const MonthSession& s, int d, int c) {
    const SlotValues q{s.model};
    const auto& days = s.store.options.bScheduleDays;
    const int weekday = q.attr(d, kSlotWeekday, c);
    if (weekday >= 1 && weekday <= 7 && days[static_cast<std::size_t>(weekday)]) return true;
    return days[0] && q.attr(d, kSlotHoliday, c) == 1;
}

// The slot values of one day a scan reads to find its open slots (still needing people on a
// scheduled kind of day), read straight from their rows when types 1..nct lie in the cube.
class DayRows {
public:
    DayRows(const MonthSession& s, int d, int nct) : m_days(s.store.options.bScheduleDays) {
        const auto& m = s.model;
        m_need = Row(m, d, kSlotNeeded, nct);
        m_weekday = Row(m, d, m.slot(kSlotWeekday), nct);
        m_holiday = Row(m, d, m.slot(kSlotHoliday), nct);
    }
    // Whether slot (d, c), 1 <= c <= nct, is open: q.need(d, c) > 0 && DayKindScheduled(s, d, c).
    bool open(const MonthSession& s, int d, int c) const {
        if (!m_need || !m_weekday || !m_holiday) return SlotValues{s.model}.need(d, c) > 0 && DayKindScheduled(s, d, c);
        const std::size_t k = static_cast<std::size_t>(c - 1);
        if (m_need[k] <= 0) return false;
        const int weekday = m_weekday[k];
        if (weekday >= 1 && weekday <= 7 && m_days[static_cast<std::size_t>(weekday)]) return true;
        return m_days[0] && m_holiday[k] == 1;
    }

private:
    // Row `slot` of day d from type 1 on, or none when types 1..nct do not all lie in the cube.
    static const int* Row(const MonthSession::Model& m, int d, int slot, int nct) {
        const auto& cube = m.nScheduleCube;
        if (nct < 1 || !cube.inBounds(d, slot, 1) || !cube.inBounds(d, slot, nct)) return nullptr;
        return &cube(d, slot, 1);
    }
    const std::array<bool, 8>& m_days;
    const int* m_need = nullptr;
    const int* m_weekday = nullptr;
    const int* m_holiday = nullptr;
};

// Whether the look-ahead list names a slot with must-fill demand inside the pass (its restriction
// then holds); when it names none it is emptied.
bool LookAheadRestricts(MonthSession& s, const PassWindow& w) {
    auto& list = s.run.nLookAheadSlots;
    const SlotValues q{s.model};
    const int n = ListCount(list);
    for (int k = 1; k <= n; ++k) {
        const int d = list(0, k);
        const int c = list(1, k);
        if (d >= w.first && d <= s.model.ND + 6 && c >= 1 && c <= s.model.NCT && q.mustFill(d, c) > 0) return true;
    }
    EmptyList(list, Bounds{0, 1});
    return false;
}

bool ListedInLookAhead(const MonthSession& s, int d, int c) {
    const auto& list = s.run.nLookAheadSlots;
    const int n = ListCount(list);
    for (int k = 1; k <= n; ++k)
        if (list(0, k) == d && list(1, k) == c) return true;
    return false;
}

// The same-day demand pruning of (d, c) once per slot being filled; `pairs` reads the pair
// matrices once for all the prunings of one placement (they change only the model).
void PruneOnce(MonthSession& s, int d, int c, PairMatricesRead& pairs) {
    auto& done = s.lookAhead.bLookAheadDone;
    if (!done.inBounds(d, c) || done(d, c)) return;
    s.run.nCurDay = d;
    s.run.nCurCallType = c;
    PruneCandidatesForDayDemand(s, pairs);
    done(d, c) = 1;
}

// Fills one place of the best slot; false when the person choice found nobody.
bool FillSlot(MonthSession& s, int day, int c) {
    auto& r = s.run;
    auto& m = s.model;
    const SlotValues q{m};
    r.nCurDay = day;
    r.nCurCallType = c;
    WalkLinkChain(s);
    s.ResetLookAheadDone();

    if (r.nDifficulty > 0) {
        PairMatricesRead pairs;
        if (s.store.generalSettings.nDayAndNight == 0) {
            PruneOnce(s, day, c, pairs);
        } else {
            const int back = m.nChainBack;
            const int forward = m.nChainForward;
            for (int j = -back; j <= forward; ++j)
                for (int t = 1; t <= m.NCT; ++t) PruneOnce(s, day + j, t, pairs);
        }
        r.nCurDay = day;
        r.nCurCallType = c;
    }

    if (m.bSubsetsInUse) {
        auto& la = s.lookAhead;
        la.bLookAheadForced = false;
        la.bLookAheadFound = false;
        const std::array<Bounds, 1> people{Bounds{0, m.NP}};
        la.bLookAheadForcedPeople.redim(people, 0);
        la.bLookAheadKeepPeople.redim(people, 0);
        la.bLookAheadCandidates.redim(people, 0);
        EmptyList(r.nLookAheadSlots, Bounds{0, 1});
        if (q.attr(day, kSlotSubsetStatus, c) == 0) {
            WalkLinkChain(s);
            FlagPeopleNeededElsewhere(s);
            r.nCurDay = day;
            r.nCurCallType = c;
        }
    }

    s.choice.bNightLookAhead.redim({Bounds{0, m.NP}}, 0);
    const int weekday = q.attr(day, kSlotWeekday, c);
    if (s.generate.bForceOrder && q.attr(day, kSlotNight, c) == 1 && q.attr(day, kSlotHoliday, c) != 1 &&
        weekday >= 2 && weekday <= 5 && q.attr(day, kSlotSubsetStatus, c) == 0) {
        ComputeNightSpacingLookAhead(s);
        r.nCurDay = day;
        r.nCurCallType = c;
    }

    const int needBefore = q.need(day, c);
    ChoosePersonForSlot(s);
    // The person choice either lowers the slot's demand or fails; anything else would make the
    // next scan pick the same slot for ever, so it counts as a failure.
    if (r.nPassFailed != 1 && q.need(day, c) >= needBefore) {
        r.nPassFailed = 1;
        r.nCurDay = day;
        r.nCurCallType = c;
    }
    if (r.nPassFailed == 1) {
        s.progress("FAILED AT -    Day = " + NumText(std::int64_t{r.nCurDay}) +
                   "    Call type = " + LogCallTypeName(s.store, r.nCurCallType));
        return false;
    }
    return true;
}

}  // namespace

PassWindow PlacementWindow(const MonthSession& s) {
    const SerialDay firstOfMonth = ToSerial(s.store.nWorkYear, s.store.nWorkMonth, 1);
    const SerialDay today = ToSerial(s.clock.today());
    PassWindow w;
    w.first = std::max(-5, static_cast<int>(today - firstOfMonth) + 1);
    if (s.store.options.nStartDay > w.first) w.first = s.store.options.nStartDay;
    w.last = s.model.ND + 6;
    if (s.store.options.nFinishDay <= s.model.ND) w.last = s.store.options.nFinishDay;
    return w;
}

int SlotSlack(MonthSession& s, int day, int c, int weightLimit) {
    s.run.nCurDay = day;
    s.run.nCurCallType = c;
    WalkLinkChain(s);
    std::vector<ChainDay> chainDays;
    return CountOnWalkedChain(s, day, c, weightLimit, chainDays);
}

void RunPlacementPass(MonthSession& s, SlackCounting counting) {
    const RatioCacheScope keptRatios(s);
    const PassWindow w = PlacementWindow(s);
    const int weightLimit = PlacementWeightLimit(s.tables, s.run.nDifficulty);
    const auto& general = s.store.generalSettings;
    SlotOrderSwitches sw;
    sw.dayAndNight = general.nDayAndNight == 1;
    sw.minFirst = s.store.options.bMinFirst;
    sw.sequentialOrder = s.run.bSequentialOrder;
    sw.daysFirst = s.run.bDaysFirst;
    sw.forceOrder = s.generate.bForceOrder;
    const SlotValues q{s.model};
    const int nct = s.model.NCT;
    const int lastModelDay = s.model.lastWindowDay();

    RememberedSlacks remembered(s, weightLimit);
    for (;;) {
        remembered.beginScan(s);
        bool found = false;
        bool restricted = false;
        OpenSlot best;
        OpenSlot counted;
        int bestType = 0;
        best.day = kNoBestDay;
        for (int d = std::max(w.first, kFirstModelDay); d <= std::min(w.last, lastModelDay); ++d) {
            const DayRows rows(s, d, nct);
            for (int c = 1; c <= nct; ++c) {
                if (!rows.open(s, d, c)) continue;
                if (s.model.bSubsetsInUse && q.attr(d, kSlotSubsetStatus, c) == 0 &&
                    ListCount(s.run.nLookAheadSlots) >= 1 && LookAheadRestricts(s, w) && !ListedInLookAhead(s, d, c)) {
                    restricted = true;
                    continue;
                }
                found = true;
                const OpenSlot* x = nullptr;
                if (counting == SlackCounting::kRemembered) {
                    x = &remembered.open(s, d, c);
                } else {
                    counted = DescribeOpenSlot(s, d, c, SlotSlack(s, d, c, weightLimit));
                    x = &counted;
                }
                if (best.day == kNoBestDay || CandidateSlotWins(sw, best, *x)) {
                    best = *x;
                    bestType = c;
                }
            }
        }
        if (!found) {
            if (!restricted) return;
            EmptyList(s.run.nLookAheadSlots, Bounds{0, 1});
            continue;
        }
        if (!FillSlot(s, best.day, bestType)) return;
    }
}

void RunPlacementPass(MonthSession& s) {
    RunPlacementPass(s, SlackCounting::kRemembered);
}

}  // namespace veltrano
