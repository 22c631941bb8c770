#pragma once
// The slack of the placement pass's open slots: the count along a slot's walked link chain, the
// description the pass's order compares, and the slacks a pass keeps from scan to scan while
// nothing a count reads has changed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/MonthSession.h"
#include "engine/choose/SlotOrder.h"

namespace veltrano {

// The slot values of the model's cube that the pass and its counts read.
struct SlotValues {
    const MonthSession::Model& m;
    int need(int d, int c) const { return m.nScheduleCube(d, kSlotNeeded, c); }
    int allowance(int d, int c) const { return m.nScheduleCube(d, m.slot(kSlotOptionalDemand), c); }
    int mustFill(int d, int c) const { return need(d, c) - allowance(d, c); }
    int attr(int d, int a, int c) const { return m.nScheduleCube(d, m.slot(a), c); }
};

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

// The slack of the open slot (day, c) whose link chain the model's chain buffer holds, as
// SlotSlack counts it; `chainDays` ends holding the chain's days, each marked when the count took
// availability away on it.
int CountOnWalkedChain(MonthSession& s, int day, int c, int weightLimit, std::vector<ChainDay>& chainDays);

// Open slot (d, c) as the pass's order reads it, with slack `slack`.
OpenSlot DescribeOpenSlot(const MonthSession& s, int d, int c, int slack);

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
// The copy thus always holds what the counts read of the model as it stood at the last stamp of
// each column, and a slot whose chain columns all carry stamps no later than its last count gets
// the same count again: counting it anew would read the same values, and a count leaves nothing
// to take away for a count of the same values after it. A slot without links whose column changed
// once since, in people's rows only, is counted again for those people only: each person adds to
// the count on their own, and what a person added before follows from their row as it was.
class RememberedSlacks {
public:
    RememberedSlacks(const MonthSession& s, int weightLimit);

    // Starts a scan. Should the model have been re-dimensioned since the last (or its sizes or
    // the weekend spacing option changed), the copies no longer stand and every slot is counted
    // from then on.
    void beginScan(const MonthSession& s);

    // Open slot (day, c) described with its slack, as DescribeOpenSlot(s, day, c, SlotSlack(...))
    // gives it, with the same cursors, chain buffer and availability left behind. The answer
    // stands until the next call.
    const OpenSlot& open(MonthSession& s, int day, int c);

private:
    enum class RowKind : std::uint8_t { kUnread, kPerson, kRead };

    // The bounds of the arrays compared and what else a count reads (the model's sizes and how
    // weekends count); the copies stand only while they hold.
    struct Shape {
        std::array<Bounds, 3> cells;
        std::array<Bounds, 3> avail;
        std::array<Bounds, 2> toCheck;
        int np = 0;
        int nd = 0;
        bool weekendsAsNights = false;
        static Shape Of(const MonthSession& s);
        bool operator==(const Shape& o) const;
    };
    // A person's cell and availability in a column before it changed.
    struct PersonWas {
        int person = 0;
        int cell = 0;
        Flag available = 0;
    };
    // How one column (day, call type) of the model, as the counts read it, last changed.
    struct Change {
        std::uint64_t touchedBy = 0;    // the comparison that made the last change
        bool whole = true;              // the last change reached a slot value or the checked flag,
        std::vector<PersonWas> people;  // else it changed these people's rows
    };
    struct DayCopy {
        std::uint64_t comparedInScan = 0;
        bool kept = false;
        std::vector<int> cells;
        std::vector<Flag> avail;
        std::vector<Flag> toCheck;
    };
    // What a scan reads of one slot, in one cache line: its kept count and when its column, as
    // the counts read it, last changed.
    struct alignas(64) SlotCount {
        std::uint64_t stamp = 0;         // the clock when last counted
        std::uint64_t columnStamp = 0;   // the clock at the column's last change
        std::uint64_t columnBefore = 0;  // the clock at the change before that
        OpenSlot described;              // the slot as last described, with its slack
        bool counted = false;
        bool linkless = false;     // the chain then walked was the slot alone,
        bool readsPeople = false;  // and the count read the people's rows,
        bool nightLike = false;    // and the weight limit applied
    };
    // The chain a slot's count last walked: its types (element j at [j + back]).
    struct SlotChain {
        int back = 0;
        int forward = 0;
        std::vector<int> types;
    };

    int typeLo() const { return static_cast<int>(m_shape.cells[2].lo); }
    std::size_t dayIndex(int day) const { return static_cast<std::size_t>(day - m_firstDay); }
    std::size_t columnIndex(int day, int t) const {
        return dayIndex(day) * m_types + static_cast<std::size_t>(t - typeLo());
    }

    const OpenSlot& keep(MonthSession::Model& m, const SlotCount& slot, const SlotChain& chain, int c);
    Change& touch(int day, int t, std::uint64_t by);
    void touchWhole(int day, int t, std::uint64_t by);
    void tookAway(const MonthSession& s, int day, int t);
    void recountPeople(MonthSession& s, SlotCount& slot, int day, int c, const Change& own);
    void compareDay(const MonthSession& s, int d);
    void compareAndKeep(const MonthSession& s, int d, DayCopy& copy);

    int m_weightLimit = 0;
    int m_noAssignment = 0;
    int m_firstDay = 0;
    int m_lastDay = -1;
    bool m_plain = false;
    Shape m_shape;
    std::size_t m_types = 1;
    std::vector<RowKind> m_rowKind;
    std::vector<std::size_t> m_readRows;                          // the slot values' rows the counts read
    std::vector<std::pair<std::size_t, std::size_t>> m_compared;  // runs [first, end) of rows read
    std::size_t m_peopleRows = 0;                                 // people 1..NP
    std::uint64_t m_scan = 0;
    std::uint64_t m_comparison = 0;
    std::uint64_t m_clock = 0;
    std::vector<DayCopy> m_day;
    std::vector<Change> m_change;
    OpenSlot m_uncounted;
    std::vector<SlotCount> m_slot;
    std::vector<SlotChain> m_chain;
    std::vector<ChainDay> m_chainDays;
};

}  // namespace veltrano
