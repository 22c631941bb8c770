#include "engine/generate/PlacementPass.h"

#include <algorithm>
#include <array>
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
        if (!m_need || !m_weekday || !m_holiday) return Cube{s.model}.need(d, c) > 0 && DayKindScheduled(s, d, c);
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
// counts every open slot, yet a placement changes only a few days of the model. What a slot's
// count reads lies in the columns (day, call type) of its link chain: the people's cells and
// availability there, the slot values the walk, the count and the description read (demand,
// allowance, weekday, holiday, night, links, priority, demand as built) and the checked flag. The
// count's result depends on nothing else within a pass.
//
// So each day is compared, once per scan and only when a slot needs it, with a copy of how it
// stood at its last comparison, and every column found different gets a new stamp, with the rows
// of the people it changed (as they were) or a mark that a slot value or checked flag changed.
// The availability a count takes away is written into the copy too, its columns stamped anew.
// The copy thus always holds the model as it stood at the last stamp of each column, and a slot
// whose chain columns all carry stamps no later than its last count gets the same count again:
// counting it anew would read the same values, and a count leaves nothing to take away for a
// count of the same values after it. A slot without links whose column changed once since, in
// people's rows only, is counted again for those people only: each person adds to the count on
// their own, and what a person added before follows from their row as it was.
class RememberedSlacks {
public:
    RememberedSlacks(const MonthSession& s, int weightLimit)
        : m_weightLimit(weightLimit), m_noAssignment(s.tables.nMarkNoAssignment) {
        const auto& m = s.model;
        const auto& cube = m.nScheduleCube;
        const auto& avail = m.bAvailCube;
        const auto& toCheck = s.run.bSlotToCheck;
        m_firstDay = kFirstModelDay;
        m_lastDay = m.lastWindowDay();
        m_shape = Shape::Of(s);
        m_types = static_cast<std::size_t>(cube.bounds(2).size());
        const bool daysInside = m_firstDay > m_lastDay ||
                                (cube.bounds(0).contains(m_firstDay) && cube.bounds(0).contains(m_lastDay) &&
                                 avail.bounds(0).contains(m_firstDay) && avail.bounds(0).contains(m_lastDay) &&
                                 toCheck.bounds(0).contains(m_firstDay) && toCheck.bounds(0).contains(m_lastDay));
        const bool typesAlike = avail.bounds(2).lo == cube.bounds(2).lo && avail.bounds(2).hi == cube.bounds(2).hi &&
                                toCheck.bounds(1).lo == cube.bounds(2).lo && toCheck.bounds(1).hi == cube.bounds(2).hi;
        const bool peopleInside = m.NP < 1 || (cube.bounds(1).contains(1) && cube.bounds(1).contains(m.NP) &&
                                               avail.bounds(1).contains(1) && avail.bounds(1).contains(m.NP));
        // A model shaped otherwise is counted at every scan.
        m_plain = !daysInside || !typesAlike || !peopleInside;
        if (m_plain) return;

        m_rowKind.assign(static_cast<std::size_t>(cube.bounds(1).size()), RowKind::kUnread);
        m_peopleRows = static_cast<std::size_t>(std::max(m.NP, 0));
        for (int p = 1; p <= m.NP; ++p) m_rowKind[static_cast<std::size_t>(p - cube.lo(1))] = RowKind::kPerson;
        for (const int slot : {kSlotNeeded, m.slot(kSlotWeekday), m.slot(kSlotHoliday), m.slot(kSlotNight),
                               m.slot(kSlotLinkForward), m.slot(kSlotLinkBack), m.slot(kSlotOptionalDemand),
                               m.slot(kSlotPriority), m.slot(kSlotOptionalAsBuilt)})
            if (cube.bounds(1).contains(slot)) m_rowKind[static_cast<std::size_t>(slot - cube.lo(1))] = RowKind::kRead;

        const std::size_t days = static_cast<std::size_t>(std::max(m_lastDay - m_firstDay + 1, 0));
        m_day.assign(days, DayCopy{});
        m_stamps.assign(days * m_types, Stamps{});
        m_change.assign(days * m_types, Change{});
        m_slot.assign(days * m_types, SlotCount{});
    }

    // Placements between scans may re-dimension the model; the copies then no longer stand.
    void beginScan(const MonthSession& s) {
        ++m_scan;
        if (!m_plain && !(m_shape == Shape::Of(s))) m_plain = true;
    }

    // Open slot (day, c) described with its slack, as Describe(s, day, c, SlotSlack(...)) gives
    // it, with the same cursors and chain buffer left behind. The answer stands until the next call.
    const OpenSlot& open(MonthSession& s, int day, int c) {
        auto& m = s.model;
        s.run.nCurDay = day;
        s.run.nCurCallType = c;
        if (m_plain || day < m_firstDay || day > m_lastDay || c < typeLo() ||
            c >= typeLo() + static_cast<int>(m_types)) {
            m_uncounted = Describe(s, day, c, SlotSlack(s, day, c, m_weightLimit));
            return m_uncounted;
        }

        const std::size_t at = columnIndex(day, c);
        SlotCount& slot = m_slot[at];
        if (slot.counted && slot.back == 0 && slot.forward == 0) {
            compareDay(s, day);
            const Stamps& own = m_stamps[at];
            const bool standing = own.stamp <= slot.stamp;
            if (standing || (!m_change[at].whole && own.before <= slot.stamp)) {
                if (!standing) recountPeople(s, slot, day, c, m_change[at]);
                m.nLinkChain[0] = c;
                m.nChainBack = 0;
                m.nChainForward = 0;
                return slot.described;
            }
        } else if (slot.counted) {
            // The walk reads only the chain's columns: while they stand, it would find the same chain.
            bool unchanged = true;
            for (int j = -slot.back; j <= slot.forward; ++j) {
                compareDay(s, day + j);
                unchanged = m_stamps[columnIndex(day + j, slot.chain[static_cast<std::size_t>(j + slot.back)])].stamp <=
                                slot.stamp &&
                            unchanged;
            }
            if (unchanged) return keep(m, slot, c);
        }

        WalkLinkChain(s);
        bool tracked = true;
        for (int j = -m.nChainBack; j <= m.nChainForward; ++j) {
            if (day + j < m_firstDay || day + j > m_lastDay)
                tracked = false;
            else
                compareDay(s, day + j);
        }
        const OpenSlot described = Describe(s, day, c, CountOnWalkedChain(s, day, c, m_weightLimit, m_chainDays));
        for (std::size_t j = 0; j < m_chainDays.size(); ++j) {
            const ChainDay& x = m_chainDays[j];
            if (x.changed && x.day >= m_firstDay && x.day <= m_lastDay)
                tookAway(s, x.day, m.nLinkChain[static_cast<int>(j) - m.nChainBack]);
        }
        if (!tracked) {
            slot.counted = false;
            m_uncounted = described;
            return m_uncounted;
        }
        slot.counted = true;
        slot.stamp = m_clock;
        slot.back = m.nChainBack;
        slot.forward = m.nChainForward;
        slot.chain.clear();
        for (int j = -slot.back; j <= slot.forward; ++j) slot.chain.push_back(m.nLinkChain[j]);
        slot.described = described;
        slot.readsPeople = m_chainDays.front().counted;
        slot.nightLike = m_chainDays.front().nightLike;
        return slot.described;
    }

private:
    enum class RowKind : std::uint8_t { kUnread, kPerson, kRead };

    // The bounds of the arrays compared; the copies stand only while they hold.
    struct Shape {
        std::array<Bounds, 3> cells;
        std::array<Bounds, 3> avail;
        std::array<Bounds, 2> toCheck;
        static Shape Of(const MonthSession& s) {
            const auto& cube = s.model.nScheduleCube;
            const auto& avail = s.model.bAvailCube;
            const auto& toCheck = s.run.bSlotToCheck;
            return Shape{{cube.bounds(0), cube.bounds(1), cube.bounds(2)},
                         {avail.bounds(0), avail.bounds(1), avail.bounds(2)},
                         {toCheck.bounds(0), toCheck.bounds(1)}};
        }
        static bool Same(const Bounds& a, const Bounds& b) { return a.lo == b.lo && a.hi == b.hi; }
        bool operator==(const Shape& o) const {
            for (std::size_t k = 0; k < 3; ++k)
                if (!Same(cells[k], o.cells[k]) || !Same(avail[k], o.avail[k])) return false;
            return Same(toCheck[0], o.toCheck[0]) && Same(toCheck[1], o.toCheck[1]);
        }
    };

    // A person's cell and availability in a column before it changed.
    struct PersonWas {
        int person = 0;
        int cell = 0;
        Flag available = 0;
    };
    // When one column (day, call type) of the model, as the counts read it, last changed.
    struct Stamps {
        std::uint64_t stamp = 0;   // the clock at its last change
        std::uint64_t before = 0;  // the clock at the change before that
    };
    // And how.
    struct Change {
        std::uint64_t touchedBy = 0;  // the comparison that made the last change
        bool whole = true;            // the last change reached a slot value or the checked flag,
        std::vector<PersonWas> people;  // else it changed these people's rows
    };
    struct DayCopy {
        std::uint64_t comparedInScan = 0;
        bool kept = false;
        std::vector<int> cells;
        std::vector<Flag> avail;
        std::vector<Flag> toCheck;
    };
    // (What a scan reads of every slot comes first.)
    struct SlotCount {
        std::uint64_t stamp = 0;  // the clock when last counted
        bool counted = false;
        bool readsPeople = false;  // without links: whether the count read the people's rows
        bool nightLike = false;    // and whether the weight limit applied
        int back = 0;              // the chain then walked: its types (element j at [j + back])
        int forward = 0;
        OpenSlot described;  // the slot as then described, with its slack
        std::vector<int> chain;
    };

    int typeLo() const { return static_cast<int>(m_shape.cells[2].lo); }
    std::size_t dayIndex(int day) const { return static_cast<std::size_t>(day - m_firstDay); }
    std::size_t columnIndex(int day, int t) const {
        return dayIndex(day) * m_types + static_cast<std::size_t>(t - typeLo());
    }

    const OpenSlot& keep(MonthSession::Model& m, const SlotCount& slot, int c) {
        m.nLinkChain[0] = c;
        for (int j = 1; j <= slot.back; ++j) m.nLinkChain[-j] = slot.chain[static_cast<std::size_t>(slot.back - j)];
        for (int j = 1; j <= slot.forward; ++j) m.nLinkChain[j] = slot.chain[static_cast<std::size_t>(slot.back + j)];
        m.nChainBack = slot.back;
        m.nChainForward = slot.forward;
        return slot.described;
    }

    // A new stamp for column (day, t), as changed in a way the comparison of `by` finds.
    Change& touch(int day, int t, std::uint64_t by) {
        const std::size_t at = columnIndex(day, t);
        Change& col = m_change[at];
        if (col.touchedBy == by && by != 0) return col;
        col.touchedBy = by;
        m_stamps[at].before = m_stamps[at].stamp;
        m_stamps[at].stamp = ++m_clock;
        col.whole = false;
        col.people.clear();
        return col;
    }
    void touchWhole(int day, int t, std::uint64_t by) {
        Change& col = touch(day, t, by);
        col.whole = true;
        col.people.clear();
    }

    // A count took availability away in column (day, t): the copy follows the model there.
    void tookAway(const MonthSession& s, int day, int t) {
        const auto& avail = s.model.bAvailCube;
        DayCopy& copy = m_day[dayIndex(day)];
        if (copy.kept) {
            const std::size_t at = static_cast<std::size_t>(t - typeLo());
            const Flag* first = &avail(day, avail.lo(1), avail.lo(2));
            for (std::size_t k = at; k < copy.avail.size(); k += m_types) copy.avail[k] = first[k];
        }
        touchWhole(day, t, 0);
    }

    // Counts the slot without links (day, c) again for the people whose rows its column's last
    // change reached.
    void recountPeople(MonthSession& s, SlotCount& slot, int day, int c, const Change& own) {
        auto& m = s.model;
        bool took = false;
        if (slot.readsPeople) {
            int change = 0;
            for (const PersonWas& was : own.people) {
                const int cell = m.nScheduleCube(day, was.person, c);
                Flag& available = m.bAvailCube(day, was.person, c);
                const bool wasBusy = was.cell >= m_noAssignment || !was.available ||
                                     (slot.nightLike && was.cell >= m_weightLimit);
                const bool blocked = cell >= m_noAssignment || !available;
                if (blocked && available) {
                    available = 0;
                    took = true;
                }
                const bool busy = blocked || (slot.nightLike && cell >= m_weightLimit);
                change += static_cast<int>(wasBusy) - static_cast<int>(busy);
            }
            slot.described.slack += change;
        }
        if (took) tookAway(s, day, c);
        slot.stamp = m_clock;
    }

    // Compares day d with its copy once per scan, giving every column found different a new stamp.
    void compareDay(const MonthSession& s, int d) {
        DayCopy& copy = m_day[dayIndex(d)];
        if (copy.comparedInScan == m_scan) return;
        copy.comparedInScan = m_scan;
        compareAndKeep(s, d, copy);
    }

    // Finds the columns of day d that differ from the copy, by the rows they differ in, and brings
    // the copy up to date (only the rows that differ are copied).
    void compareAndKeep(const MonthSession& s, int d, DayCopy& copy) {
        const auto& cube = s.model.nScheduleCube;
        const auto& avail = s.model.bAvailCube;
        const auto& toCheck = s.run.bSlotToCheck;
        const std::size_t rows = static_cast<std::size_t>(cube.bounds(1).size());
        const std::size_t availRows = static_cast<std::size_t>(avail.bounds(1).size());
        const int* cells = &cube(d, cube.lo(1), cube.lo(2));
        const Flag* flags = &avail(d, avail.lo(1), avail.lo(2));
        const Flag* checked = &toCheck(d, toCheck.lo(1));
        const std::size_t cellCount = rows * m_types;
        const std::size_t flagCount = availRows * m_types;
        const std::uint64_t by = ++m_comparison;
        const int firstType = typeLo();
        const int np = static_cast<int>(m_peopleRows);

        if (!copy.kept) {
            for (std::size_t t = 0; t < m_types; ++t) touchWhole(d, firstType + static_cast<int>(t), by);
            copy.cells.assign(cells, cells + cellCount);
            copy.avail.assign(flags, flags + flagCount);
            copy.toCheck.assign(checked, checked + m_types);
            copy.kept = true;
            return;
        }
        const bool cellsSame = std::equal(cells, cells + cellCount, copy.cells.begin());
        const bool flagsSame = std::equal(flags, flags + flagCount, copy.avail.begin());
        const bool checkedSame = std::equal(checked, checked + m_types, copy.toCheck.begin());
        if (cellsSame && flagsSame && checkedSame) return;

        if (!checkedSame) {
            for (std::size_t t = 0; t < m_types; ++t)
                if (checked[t] != copy.toCheck[t]) touchWhole(d, firstType + static_cast<int>(t), by);
            std::copy(checked, checked + m_types, copy.toCheck.begin());
        }
        // The people's rows: a column changed there keeps each changed person's row as it was.
        for (int person = 1; person <= np && !(cellsSame && flagsSame); ++person) {
            const std::size_t c0 = static_cast<std::size_t>(person - cube.lo(1)) * m_types;
            const std::size_t a0 = static_cast<std::size_t>(person - avail.lo(1)) * m_types;
            const int* now = cells + c0;
            int* was = copy.cells.data() + c0;
            const Flag* availNow = flags + a0;
            Flag* availWas = copy.avail.data() + a0;
            const bool rowSame = cellsSame || std::equal(now, now + m_types, was);
            const bool availSame = flagsSame || std::equal(availNow, availNow + m_types, availWas);
            if (rowSame && availSame) continue;
            for (std::size_t t = 0; t < m_types; ++t) {
                if (now[t] == was[t] && availNow[t] == availWas[t]) continue;
                Change& col = touch(d, firstType + static_cast<int>(t), by);
                if (!col.whole) col.people.push_back(PersonWas{person, was[t], availWas[t]});
            }
            if (!rowSame) std::copy(now, now + m_types, was);
            if (!availSame) std::copy(availNow, availNow + m_types, availWas);
        }
        // The other rows: a slot value the counts read changes its column wholly.
        if (!cellsSame) {
            for (std::size_t r = 0; r < rows; ++r) {
                if (m_rowKind[r] == RowKind::kPerson) continue;
                const int* now = cells + r * m_types;
                int* was = copy.cells.data() + r * m_types;
                if (std::equal(now, now + m_types, was)) continue;
                if (m_rowKind[r] == RowKind::kRead)
                    for (std::size_t t = 0; t < m_types; ++t)
                        if (now[t] != was[t]) touchWhole(d, firstType + static_cast<int>(t), by);
                std::copy(now, now + m_types, was);
            }
        }
        if (!flagsSame) {
            for (std::size_t r = 0; r < availRows; ++r) {
                const long person = avail.lo(1) + static_cast<long>(r);
                if (person >= 1 && person <= np) continue;
                std::copy(flags + r * m_types, flags + (r + 1) * m_types, copy.avail.data() + r * m_types);
            }
        }
    }

    int m_weightLimit = 0;
    int m_noAssignment = 0;
    int m_firstDay = 0;
    int m_lastDay = -1;
    bool m_plain = false;
    Shape m_shape;
    std::size_t m_types = 1;
    std::vector<RowKind> m_rowKind;
    std::size_t m_peopleRows = 0;  // people 1..NP
    std::uint64_t m_scan = 0;
    std::uint64_t m_comparison = 0;
    std::uint64_t m_clock = 0;
    std::vector<DayCopy> m_day;
    std::vector<Stamps> m_stamps;
    std::vector<Change> m_change;
    OpenSlot m_uncounted;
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
                    counted = Describe(s, d, c, SlotSlack(s, d, c, weightLimit));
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
