#include "engine/generate/PlacementPass.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "common/NumberText.h"
#include "common/SerialDate.h"
#include "engine/assign/CountedLists.h"
#include "engine/assign/DayDemand.h"
#include "engine/assign/LinkChain.h"
#include "engine/assign/LookAhead.h"
#include "engine/choose/NightLookAhead.h"
#include "engine/choose/PersonChoice.h"
#include "engine/choose/SlotOrder.h"

namespace veltrano {

namespace {

constexpr int kNoBestDay = -100;

struct Cube {
    const MonthSession::Model& m;
    int need(int d, int c) const { return m.nScheduleCube(d, kSlotNeeded, c); }
    int allowance(int d, int c) const { return m.nScheduleCube(d, m.slot(kSlotOptionalDemand), c); }
    int mustFill(int d, int c) const { return need(d, c) - allowance(d, c); }
    int attr(int d, int a, int c) const { return m.nScheduleCube(d, m.slot(a), c); }
};

bool DayKindScheduled(const MonthSession& s, int d, int c) {
    const Cube q{s.model};
    const auto& days = s.store.options.bScheduleDays;
    const int weekday = q.attr(d, kSlotWeekday, c);
    if (weekday >= 1 && weekday <= 7 && days[static_cast<std::size_t>(weekday)]) return true;
    return days[0] && q.attr(d, kSlotHoliday, c) == 1;
}

// Whether the look-ahead list names a slot with must-fill demand inside the pass (its restriction
// then holds); when it names none it is emptied.
bool LookAheadRestricts(MonthSession& s, const PassWindow& w) {
    auto& list = s.run.nLookAheadSlots;
    const Cube q{s.model};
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

OpenSlot Describe(const MonthSession& s, int d, int c, int slack) {
    const Cube q{s.model};
    OpenSlot x;
    x.day = d;
    x.need = q.need(d, c);
    x.allowance = q.allowance(d, c);
    x.optionalAsBuilt = q.attr(d, kSlotOptionalAsBuilt, c);
    x.priority = q.attr(d, kSlotPriority, c);
    x.weekday = q.attr(d, kSlotWeekday, c);
    x.night = q.attr(d, kSlotNight, c) == 1;
    x.holiday = q.attr(d, kSlotHoliday, c) == 1;
    x.slack = slack;
    return x;
}

void PruneOnce(MonthSession& s, int d, int c) {
    auto& done = s.lookAhead.bLookAheadDone;
    if (!done.inBounds(d, c) || done(d, c)) return;
    s.run.nCurDay = d;
    s.run.nCurCallType = c;
    PruneCandidatesForDayDemand(s);
    done(d, c) = 1;
}

// Fills one place of the best slot; false when the person choice found nobody.
bool FillSlot(MonthSession& s, int day, int c) {
    auto& r = s.run;
    auto& m = s.model;
    const Cube q{m};
    r.nCurDay = day;
    r.nCurCallType = c;
    WalkLinkChain(s);
    s.ResetLookAheadDone();

    if (r.nDifficulty > 0) {
        if (s.store.generalSettings.nDayAndNight == 0) {
            PruneOnce(s, day, c);
        } else {
            const int back = m.nChainBack;
            const int forward = m.nChainForward;
            for (int j = -back; j <= forward; ++j)
                for (int t = 1; t <= m.NCT; ++t) PruneOnce(s, day + j, t);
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
                   "    Call type = " + s.store.sActiveCallTypeNames[r.nCurCallType]);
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

namespace {

// One day of the link chain under count, with what the count reads of it fixed for the call:
// the slot's flags and the first person's cells, each later person one stride on.
struct ChainDay {
    int day = 0;
    const int* cells = nullptr;  // nScheduleCube(d, 0, t)
    Flag* avail = nullptr;       // bAvailCube(d, 0, t)
    bool counted = false;        // still needing people (must-fill people when checked)
    bool toCheck = false;
    bool nightLike = false;
    bool changed = false;  // the count took availability away on this day
};

// Takes a person's availability away; records whether it was there.
inline void TakeAway(Flag& available, bool& changed) {
    if (available == 0) return;
    available = 0;
    changed = true;
}

// The slack of the open slot (day, c) whose link chain the model's chain buffer holds, as
// SlotSlack counts it; `chainDays` ends holding the chain's days, each marked when the count took
// availability away on it.
int CountOnWalkedChain(MonthSession& s, int day, int c, int weightLimit, std::vector<ChainDay>& chainDays) {
    auto& m = s.model;
    auto& r = s.run;
    const Cube q{m};
    const int back = m.nChainBack;
    const int forward = m.nChainForward;
    const bool weekendsAsNights = s.store.options.bSpaceWEDay;
    const int noAssignment = s.tables.nMarkNoAssignment;

    // Neither the slot flags, the demand nor the cells change during the count, only the
    // availability of people found blocked; each person's cells lie one stride apart.
    const std::size_t cellStride = static_cast<std::size_t>(m.nScheduleCube.bounds(2).size());
    const std::size_t availStride = static_cast<std::size_t>(m.bAvailCube.bounds(2).size());
    chainDays.clear();
    for (int j = -back; j <= forward; ++j) {
        const int d = day + j;
        const int t = m.nLinkChain[j];
        ChainDay x;
        x.day = d;
        x.cells = &m.nScheduleCube(d, 0, t);
        x.avail = &m.bAvailCube(d, 0, t);
        (void)m.nScheduleCube(d, m.NP, t);  // the last person's cells are in bounds (or this throws)
        (void)m.bAvailCube(d, m.NP, t);
        x.toCheck = r.bSlotToCheck(d, t) != 0;
        x.counted = x.toCheck ? q.mustFill(d, t) > 0 : q.need(d, t) > 0;
        const int weekday = q.attr(d, kSlotWeekday, t);
        x.nightLike = q.attr(d, kSlotNight, t) == 1 || (weekendsAsNights && (weekday == 7 || weekday == 1));
        chainDays.push_back(x);
    }

    int free = m.NP;
    if (chainDays.size() == 1) {
        // A slot without links, the usual case: a person is free unless blocked or unavailable
        // (which takes the slot away), or, on a night-like day, weighted at the limit.
        ChainDay& x = chainDays.front();
        bool changed = false;
        if (x.counted) {
            for (int p = 1; p <= m.NP; ++p) {
                const int cell = x.cells[static_cast<std::size_t>(p) * cellStride];
                Flag& available = x.avail[static_cast<std::size_t>(p) * availStride];
                if (cell >= noAssignment || !available) {
                    TakeAway(available, changed);
                    --free;
                } else if (x.nightLike && cell >= weightLimit) {
                    --free;
                }
            }
        }
        x.changed = changed;
        return free - q.need(day, c) + q.allowance(day, c);
    }
    ChainDay* const days = chainDays.data();
    const std::size_t dayCount = chainDays.size();
    for (int p = 1; p <= m.NP; ++p) {
        const std::size_t cellAt = static_cast<std::size_t>(p) * cellStride;
        const std::size_t availAt = static_cast<std::size_t>(p) * availStride;
        bool isFree = true;
        for (std::size_t j = 0; j < dayCount; ++j) {
            ChainDay& x = days[j];
            if (!x.counted) continue;
            const int cell = x.cells[cellAt];
            if (cell >= noAssignment || !x.avail[availAt]) {
                isFree = false;
                TakeAway(x.avail[availAt], x.changed);
                if (x.toCheck) continue;
                for (std::size_t k = 0; k < dayCount; ++k)
                    if (!days[k].toCheck) TakeAway(days[k].avail[availAt], days[k].changed);
                break;
            }
            if (x.nightLike && cell >= weightLimit) {
                isFree = false;
                break;
            }
        }
        if (!isFree) --free;
    }
    return free - q.need(day, c) + q.allowance(day, c);
}

// The slacks of one pass, each kept until something its count reads may have changed. A scan
// counts every open slot, yet a placement changes only a few days of the model: what a slot's
// count reads lies on its chain days (their cells, availability, slot values and checked flags),
// and the count's result depends on nothing else within a pass. So each day is compared, once per
// scan and only when a slot needs it, with a copy of how it stood at its last comparison; a day
// found different, or on which a count took availability away, gets a new stamp. A slot whose
// chain days all carry stamps older than its last count gets the same count again (counting it
// anew would read the same values and take nothing away), and the slot is not counted; its chain
// (the walk reads only those days) and its description (read on its own day) are kept with it.
class RememberedSlacks {
public:
    RememberedSlacks(const MonthSession& s, int weightLimit) : m_weightLimit(weightLimit) {
        const auto& m = s.model;
        m_firstDay = kFirstModelDay;
        const std::size_t days = static_cast<std::size_t>(std::max(m.lastWindowDay() - kFirstModelDay + 1, 0));
        m_types = static_cast<std::size_t>(std::max(m.NCT, 0)) + 1;
        m_day.assign(days, DayCopy{});
        m_slot.assign(days * m_types, SlotCount{});
    }

    void beginScan() { ++m_scan; }

    // The slack of open slot (day, c), as SlotSlack gives it, with the same cursors and chain
    // buffer left behind.
    // Open slot (day, c) described with its slack, as Describe(s, day, c, SlotSlack(...)) gives
    // it, with the same cursors and chain buffer left behind.
    OpenSlot open(MonthSession& s, int day, int c) {
        auto& m = s.model;
        s.run.nCurDay = day;
        s.run.nCurCallType = c;
        SlotCount& slot = m_slot[index(day) * m_types + static_cast<std::size_t>(c)];
        if (slot.counted) {
            // The walk reads only the chain's days: while they stand, it would find the same chain.
            bool unchanged = true;
            for (int j = -slot.back; j <= slot.forward; ++j) unchanged = compare(s, day + j) <= slot.stamp && unchanged;
            if (unchanged) {
                m.nLinkChain[0] = c;
                for (int j = 1; j <= slot.back; ++j)
                    m.nLinkChain[-j] = slot.chain[static_cast<std::size_t>(slot.back - j)];
                for (int j = 1; j <= slot.forward; ++j)
                    m.nLinkChain[j] = slot.chain[static_cast<std::size_t>(slot.back + j)];
                m.nChainBack = slot.back;
                m.nChainForward = slot.forward;
                return slot.described;
            }
        }
        WalkLinkChain(s);
        for (int j = -m.nChainBack; j <= m.nChainForward; ++j) (void)compare(s, day + j);
        slot.stamp = m_clock;
        slot.back = m.nChainBack;
        slot.forward = m.nChainForward;
        slot.chain.clear();
        for (int j = -slot.back; j <= slot.forward; ++j) slot.chain.push_back(m.nLinkChain[j]);
        slot.described = Describe(s, day, c, CountOnWalkedChain(s, day, c, m_weightLimit, m_chainDays));
        slot.counted = true;
        for (const ChainDay& x : m_chainDays)
            if (x.changed) m_day[index(x.day)].stamp = ++m_clock;
        return slot.described;
    }

private:
    struct DayCopy {
        std::uint64_t comparedInScan = 0;
        std::uint64_t stamp = 0;
        std::vector<int> cells;
        std::vector<Flag> avail;
        std::vector<Flag> toCheck;
    };
    struct SlotCount {
        bool counted = false;
        std::uint64_t stamp = 0;  // the clock when last counted
        int back = 0;             // the chain then walked: its days and types (element j at [j + back])
        int forward = 0;
        std::vector<int> chain;
        OpenSlot described;  // the slot as then described, with its slack
    };

    std::size_t index(int day) const { return static_cast<std::size_t>(day - m_firstDay); }

    template <typename T>
    static bool Keep(std::vector<T>& copy, const T* first, std::size_t n) {
        if (copy.size() == n && std::equal(first, first + n, copy.begin())) return false;
        copy.assign(first, first + n);
        return true;
    }

    // Compares day d with its copy once per scan; returns its stamp.
    std::uint64_t compare(const MonthSession& s, int d) {
        DayCopy& copy = m_day[index(d)];
        if (copy.comparedInScan == m_scan) return copy.stamp;
        copy.comparedInScan = m_scan;
        const auto& cube = s.model.nScheduleCube;
        const auto& avail = s.model.bAvailCube;
        const auto& toCheck = s.run.bSlotToCheck;
        const std::size_t cells = static_cast<std::size_t>(cube.bounds(1).size() * cube.bounds(2).size());
        const std::size_t flags = static_cast<std::size_t>(avail.bounds(1).size() * avail.bounds(2).size());
        const std::size_t checked = static_cast<std::size_t>(toCheck.bounds(1).size());
        bool changed = Keep(copy.cells, &cube(d, cube.lo(1), cube.lo(2)), cells);
        changed = Keep(copy.avail, &avail(d, avail.lo(1), avail.lo(2)), flags) || changed;
        changed = Keep(copy.toCheck, &toCheck(d, toCheck.lo(1)), checked) || changed;
        if (changed) copy.stamp = ++m_clock;
        return copy.stamp;
    }

    int m_weightLimit = 0;
    int m_firstDay = 0;
    std::size_t m_types = 1;
    std::uint64_t m_scan = 0;
    std::uint64_t m_clock = 0;
    std::vector<DayCopy> m_day;
    std::vector<SlotCount> m_slot;
    std::vector<ChainDay> m_chainDays;
};

}  // namespace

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
    const Cube q{s.model};
    const int nct = s.model.NCT;
    const int lastModelDay = s.model.lastWindowDay();

    RememberedSlacks remembered(s, weightLimit);
    for (;;) {
        remembered.beginScan();
        bool found = false;
        bool restricted = false;
        OpenSlot best;
        int bestType = 0;
        best.day = kNoBestDay;
        for (int d = std::max(w.first, kFirstModelDay); d <= std::min(w.last, lastModelDay); ++d) {
            for (int c = 1; c <= nct; ++c) {
                if (q.need(d, c) <= 0 || !DayKindScheduled(s, d, c)) continue;
                if (s.model.bSubsetsInUse && q.attr(d, kSlotSubsetStatus, c) == 0 &&
                    ListCount(s.run.nLookAheadSlots) >= 1 && LookAheadRestricts(s, w) && !ListedInLookAhead(s, d, c)) {
                    restricted = true;
                    continue;
                }
                found = true;
                const OpenSlot x = counting == SlackCounting::kRemembered
                                       ? remembered.open(s, d, c)
                                       : Describe(s, d, c, SlotSlack(s, d, c, weightLimit));
                if (best.day == kNoBestDay || CandidateSlotWins(sw, best, x)) {
                    best = x;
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
