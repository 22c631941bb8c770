/*
 * Counts the slack of the placement pass's open slots along a walked link chain and keeps those
 * counts from scan to scan. CountOnWalkedChain reads a chain's columns through raw pointers and
 * strides, taking availability away from people found blocked. RememberedSlacks::open either hands
 * back a kept description, recounts only the changed people of a slot without links, or walks and
 * counts anew. compareDay brings a per-day copy of the model up to date once per scan and stamps
 * each changed column from a rising clock through touch and touchWhole; tookAway writes a count's
 * own changes into that copy. A kept count stands while none of its chain columns carries a stamp
 * later than the slot's own.
 */
#include "engine/generate/RememberedSlacks.h"

#include <algorithm>

#include "engine/assign/LinkChain.h"
#include "engine/generate/PlacementPass.h"

namespace veltrano {

namespace {

// Takes a person's availability away; records whether it was there.
inline void TakeAway(Flag& available, bool& changed) {
    // An already-unavailable person leaves `changed` untouched, so a column is restamped only when
    // a count really altered it.
    if (available == 0) return;
    available = 0;
    changed = true;
}

}  // namespace

// Precondition: the chain buffer (nLinkChain, nChainBack, nChainForward) already holds this slot's
// walked chain; the count reads it and does not walk.
int CountOnWalkedChain(MonthSession& s, int day, int c, int weightLimit, std::vector<ChainDay>& chainDays) {
    auto& m = s.model;
    auto& r = s.run;
    const SlotValues q{m};
    const int back = m.nChainBack;
    const int forward = m.nChainForward;
    const bool weekendsAsNights = s.store.options.bSpaceWEDay;
    const int noAssignment = s.tables.nMarkNoAssignment;

    // Neither the slot flags, the demand nor the cells change during the count, only the
    // availability of people found blocked; each person's cells lie one stride apart.
    const std::size_t cellStride = static_cast<std::size_t>(m.nScheduleCube.bounds(2).size());
    const std::size_t availStride = static_cast<std::size_t>(m.bAvailCube.bounds(2).size());
    chainDays.clear();
    // One ChainDay per chain offset j from -back to forward, its call type taken from
    // nLinkChain[j]; the pointers address person 0, so person p sits p strides on.
    for (int j = -back; j <= forward; ++j) {
        const int d = day + j;
        const int t = m.nLinkChain[j];
        ChainDay x;
        x.day = d;
        x.cells = &m.nScheduleCube(d, 0, t);
        x.avail = &m.bAvailCube(d, 0, t);
        (void)m.nScheduleCube(d, m.NP, t);  // the last person's cells are in bounds (or this throws)
        (void)m.bAvailCube(d, m.NP, t);
        // A checked day counts only while its must-fill demand is positive; an unchecked one while
        // any need remains. Example: need 2 with allowance 2 gives must-fill 0, so a checked day
        // is skipped while an unchecked one is counted.
        x.toCheck = r.bSlotToCheck(d, t) != 0;
        x.counted = x.toCheck ? q.mustFill(d, t) > 0 : q.need(d, t) > 0;
        const int weekday = q.attr(d, kSlotWeekday, t);
        x.nightLike = q.attr(d, kSlotNight, t) == 1 || (weekendsAsNights && (weekday == 7 || weekday == 1));
        chainDays.push_back(x);
    }

    // free starts at NP and drops once for each person who is not free. Example: NP 10 with 3
    // people not free, need 2 and allowance 1 gives 10 - 3 - 2 + 1 = 6.
    int free = m.NP;
    if (chainDays.size() == 1) {
        // A slot without links, the usual case: a person is free unless blocked or unavailable
        // (which takes the slot away), or, on a night-like day, weighted at the limit.
        ChainDay& x = chainDays.front();
        bool changed = false;
        // An uncounted day reads no person, so the slack is simply NP - need + allowance.
        if (x.counted) {
            for (int p = 1; p <= m.NP; ++p) {
                const int cell = x.cells[static_cast<std::size_t>(p) * cellStride];
                Flag& available = x.avail[static_cast<std::size_t>(p) * availStride];
                if (cell >= noAssignment || !available) {
                    TakeAway(available, changed);
                    --free;
                } else if (x.nightLike && cell >= weightLimit) {
                    // A person weighted at the limit is not free, but keeps their availability.
                    --free;
                }
            }
        }
        x.changed = changed;
        return free - q.need(day, c) + q.allowance(day, c);
    }
    ChainDay* const days = chainDays.data();
    const std::size_t dayCount = chainDays.size();
    // With links, a person is free only when free on every counted day of the chain.
    for (int p = 1; p <= m.NP; ++p) {
        const std::size_t cellAt = static_cast<std::size_t>(p) * cellStride;
        const std::size_t availAt = static_cast<std::size_t>(p) * availStride;
        bool isFree = true;
        for (std::size_t j = 0; j < dayCount; ++j) {
            ChainDay& x = days[j];
            if (!x.counted) continue;
            const int cell = x.cells[cellAt];
            // A block on a counted day takes the person's availability away on that day.
            if (cell >= noAssignment || !x.avail[availAt]) {
                isFree = false;
                TakeAway(x.avail[availAt], x.changed);
                // On a checked day the scan goes on to the later chain days. Otherwise
                // availability is also taken on every unchecked chain day and the scan stops.
                // Example: blocked on the unchecked middle day of three, the person loses
                // availability on all the unchecked ones.
                if (x.toCheck) continue;
                for (std::size_t k = 0; k < dayCount; ++k)
                    if (!days[k].toCheck) TakeAway(days[k].avail[availAt], days[k].changed);
                break;
            }
            // A weighted person stops the scan here, so blocks on later days take nothing away for
            // this person.
            if (x.nightLike && cell >= weightLimit) {
                isFree = false;
                break;
            }
        }
        if (!isFree) --free;
    }
    return free - q.need(day, c) + q.allowance(day, c);
}

// Copies the slot values the pass's order compares, plus the slack the caller counted.
OpenSlot DescribeOpenSlot(const MonthSession& s, int d, int c, int slack) {
    const SlotValues q{s.model};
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

// Captures every bound and setting that the copies' layout and the counts depend on; beginScan
// compares it at each scan.
RememberedSlacks::Shape RememberedSlacks::Shape::Of(const MonthSession& s) {
    const auto& cube = s.model.nScheduleCube;
    const auto& avail = s.model.bAvailCube;
    const auto& toCheck = s.run.bSlotToCheck;
    return Shape{{cube.bounds(0), cube.bounds(1), cube.bounds(2)},
                 {avail.bounds(0), avail.bounds(1), avail.bounds(2)},
                 {toCheck.bounds(0), toCheck.bounds(1)},
                 s.model.NP,
                 s.model.ND,
                 s.store.options.bSpaceWEDay};
}

namespace {
bool SameBounds(const Bounds& a, const Bounds& b) {
    return a.lo == b.lo && a.hi == b.hi;
}
}  // namespace

bool RememberedSlacks::Shape::operator==(const Shape& o) const {
    for (std::size_t k = 0; k < 3; ++k)
        if (!SameBounds(cells[k], o.cells[k]) || !SameBounds(avail[k], o.avail[k])) return false;
    return SameBounds(toCheck[0], o.toCheck[0]) && SameBounds(toCheck[1], o.toCheck[1]) && np == o.np && nd == o.nd &&
           weekendsAsNights == o.weekendsAsNights;
}

// Decides whether counts can be kept at all; if not, m_plain sends every slot to a full count.
RememberedSlacks::RememberedSlacks(const MonthSession& s, int weightLimit)
    : m_weightLimit(weightLimit), m_noAssignment(s.tables.nMarkNoAssignment) {
    const auto& m = s.model;
    const auto& cube = m.nScheduleCube;
    const auto& avail = m.bAvailCube;
    const auto& toCheck = s.run.bSlotToCheck;
    m_firstDay = kFirstModelDay;
    m_lastDay = m.lastWindowDay();
    m_shape = Shape::Of(s);
    m_types = static_cast<std::size_t>(cube.bounds(2).size());
    // An empty window needs no day inside any array.
    const bool daysInside =
        m_firstDay > m_lastDay || (cube.bounds(0).contains(m_firstDay) && cube.bounds(0).contains(m_lastDay) &&
                                   avail.bounds(0).contains(m_firstDay) && avail.bounds(0).contains(m_lastDay) &&
                                   toCheck.bounds(0).contains(m_firstDay) && toCheck.bounds(0).contains(m_lastDay));
    // columnIndex and the copies use one call-type base for all three arrays, so their type bounds
    // must match.
    const bool typesAlike = avail.bounds(2).lo == cube.bounds(2).lo && avail.bounds(2).hi == cube.bounds(2).hi &&
                            toCheck.bounds(1).lo == cube.bounds(2).lo && toCheck.bounds(1).hi == cube.bounds(2).hi;
    const bool peopleInside = m.NP < 1 || (cube.bounds(1).contains(1) && cube.bounds(1).contains(m.NP) &&
                                           avail.bounds(1).contains(1) && avail.bounds(1).contains(m.NP));
    // A model shaped otherwise is counted at every scan.
    m_plain = !daysInside || !typesAlike || !peopleInside;
    if (m_plain) return;

    // One entry per row of the cube's second dimension, from its low bound on. Slot rows are
    // marked after people rows, so a row that is both counts as read.
    m_rowKind.assign(static_cast<std::size_t>(cube.bounds(1).size()), RowKind::kUnread);
    m_peopleRows = static_cast<std::size_t>(std::max(m.NP, 0));
    for (int p = 1; p <= m.NP; ++p) m_rowKind[static_cast<std::size_t>(p - cube.lo(1))] = RowKind::kPerson;
    for (const int slot :
         {kSlotNeeded, m.slot(kSlotWeekday), m.slot(kSlotHoliday), m.slot(kSlotNight), m.slot(kSlotLinkForward),
          m.slot(kSlotLinkBack), m.slot(kSlotOptionalDemand), m.slot(kSlotPriority), m.slot(kSlotOptionalAsBuilt)})
        if (cube.bounds(1).contains(slot)) m_rowKind[static_cast<std::size_t>(slot - cube.lo(1))] = RowKind::kRead;
    // Joins consecutive non-unread rows into runs [first, end). Example: low bound 0, people rows
    // 1..3, row 4 unread, row 5 read gives runs [1,4) and [5,6).
    for (std::size_t r = 0; r < m_rowKind.size(); ++r) {
        if (m_rowKind[r] == RowKind::kRead) m_readRows.push_back(r);
        if (m_rowKind[r] == RowKind::kUnread) continue;
        if (!m_compared.empty() && m_compared.back().second == r)
            ++m_compared.back().second;
        else
            m_compared.emplace_back(r, r + 1);
    }

    // Zero days when the window is empty; the per-column arrays are laid out day-major, m_types
    // columns a day, as columnIndex reads them.
    const std::size_t days = static_cast<std::size_t>(std::max(m_lastDay - m_firstDay + 1, 0));
    m_day.assign(days, DayCopy{});
    m_change.assign(days * m_types, Change{});
    m_slot.assign(days * m_types, SlotCount{});
    m_chain.assign(days * m_types, SlotChain{});
}

// The scan number lets compareDay compare each day at most once per scan. Once plain, the pass
// stays plain.
void RememberedSlacks::beginScan(const MonthSession& s) {
    ++m_scan;
    if (!m_plain && !(m_shape == Shape::Of(s))) m_plain = true;
}

// Open slot (day, c) described with its slack, as DescribeOpenSlot(s, day, c, SlotSlack(...)) gives
// it, with the same cursors and chain buffer left behind. The answer stands until the next call.
const OpenSlot& RememberedSlacks::open(MonthSession& s, int day, int c) {
    auto& m = s.model;
    s.run.nCurDay = day;
    s.run.nCurCallType = c;
    // Slots outside the kept range are counted directly; m_uncounted is overwritten by the next
    // such call.
    if (m_plain || day < m_firstDay || day > m_lastDay || c < typeLo() || c >= typeLo() + static_cast<int>(m_types)) {
        m_uncounted = DescribeOpenSlot(s, day, c, SlotSlack(s, day, c, m_weightLimit));
        return m_uncounted;
    }

    const std::size_t at = columnIndex(day, c);
    SlotCount& slot = m_slot[at];
    // The stamps are current only after compareDay. A count stands when its column has not changed
    // since it was made. It can be patched when there was only one change since then (columnBefore
    // <= stamp) and that change reached people's rows only. Example: stamp 5 with changes at 3 and
    // 7 is recounted for those people; changes at 7 and 9 need a full count.
    if (slot.counted && slot.linkless) {
        compareDay(s, day);
        const bool standing = slot.columnStamp <= slot.stamp;
        if (standing || (!m_change[at].whole && slot.columnBefore <= slot.stamp)) {
            if (!standing) recountPeople(s, slot, day, c, m_change[at]);
            // Leaves the chain buffer as a walk of a slot without links would.
            m.nLinkChain[0] = c;
            m.nChainBack = 0;
            m.nChainForward = 0;
            return slot.described;
        }
    } else if (slot.counted) {
        // The walk reads only the chain's columns: while they stand, it would find the same chain.
        const SlotChain& chain = m_chain[at];
        bool unchanged = true;
        // Stored chains are tracked ones, so every chain day here lies inside the window.
        for (int j = -chain.back; j <= chain.forward; ++j) {
            compareDay(s, day + j);
            const int t = chain.types[static_cast<std::size_t>(j + chain.back)];
            unchanged = m_slot[columnIndex(day + j, t)].columnStamp <= slot.stamp && unchanged;
        }
        if (unchanged) return keep(m, slot, chain, c);
    }

    // The days are compared before the count, so the copy holds the model as it stood before this
    // count's own takeaways, which tookAway then writes in.
    WalkLinkChain(s);
    bool tracked = true;
    for (int j = -m.nChainBack; j <= m.nChainForward; ++j) {
        if (day + j < m_firstDay || day + j > m_lastDay)
            tracked = false;
        else
            compareDay(s, day + j);
    }
    const OpenSlot described = DescribeOpenSlot(s, day, c, CountOnWalkedChain(s, day, c, m_weightLimit, m_chainDays));
    // The columns where the count took availability away get the copy updated and a new stamp.
    for (std::size_t j = 0; j < m_chainDays.size(); ++j) {
        const ChainDay& x = m_chainDays[j];
        if (x.changed && x.day >= m_firstDay && x.day <= m_lastDay)
            tookAway(s, x.day, m.nLinkChain[static_cast<int>(j) - m.nChainBack]);
    }
    // A chain leaving the window is not kept: counted = false makes the next call count again.
    if (!tracked) {
        slot.counted = false;
        m_uncounted = described;
        return m_uncounted;
    }
    SlotChain& chain = m_chain[at];
    chain.back = m.nChainBack;
    chain.forward = m.nChainForward;
    chain.types.clear();
    for (int j = -chain.back; j <= chain.forward; ++j) chain.types.push_back(m.nLinkChain[j]);
    slot.counted = true;
    slot.linkless = chain.back == 0 && chain.forward == 0;
    // Taken after tookAway, so the count's own stamps are no later than the slot's and do not
    // invalidate it.
    slot.stamp = m_clock;
    slot.described = described;
    // For a chain of one day, the first chain day is the slot itself, which is what recountPeople
    // relies on.
    slot.readsPeople = m_chainDays.front().counted;
    slot.nightLike = m_chainDays.front().nightLike;
    return slot.described;
}

// Rebuilds the chain buffer from the stored chain as WalkLinkChain would have left it.
const OpenSlot& RememberedSlacks::keep(MonthSession::Model& m, const SlotCount& slot, const SlotChain& chain, int c) {
    m.nLinkChain[0] = c;
    // Offset -j lies at index back - j, because element j is stored at [j + back].
    for (int j = 1; j <= chain.back; ++j) m.nLinkChain[-j] = chain.types[static_cast<std::size_t>(chain.back - j)];
    for (int j = 1; j <= chain.forward; ++j) m.nLinkChain[j] = chain.types[static_cast<std::size_t>(chain.back + j)];
    m.nChainBack = chain.back;
    m.nChainForward = chain.forward;
    return slot.described;
}

// A new stamp for column (day, t), as changed in a way the comparison of `by` finds.
RememberedSlacks::Change& RememberedSlacks::touch(int day, int t, std::uint64_t by) {
    const std::size_t at = columnIndex(day, t);
    Change& col = m_change[at];
    // A column is stamped only once per comparison, so later changes found by the same comparison
    // add people to the same Change. By 0, as tookAway uses, always restamps.
    if (col.touchedBy == by && by != 0) return col;
    col.touchedBy = by;
    // Keeping the previous stamp lets open tell one change since a count from several.
    m_slot[at].columnBefore = m_slot[at].columnStamp;
    m_slot[at].columnStamp = ++m_clock;
    // A Change describes only the column's last change; earlier people entries are dropped.
    col.whole = false;
    col.people.clear();
    return col;
}

void RememberedSlacks::touchWhole(int day, int t, std::uint64_t by) {
    Change& col = touch(day, t, by);
    col.whole = true;
    col.people.clear();
}

// A count took availability away in column (day, t): the copy follows the model there.
void RememberedSlacks::tookAway(const MonthSession& s, int day, int t) {
    // Copies column t's flags of every availability row into the copy, striding m_types from the
    // column's offset.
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
void RememberedSlacks::recountPeople(MonthSession& s, SlotCount& slot, int day, int c, const Change& own) {
    auto& m = s.model;
    bool took = false;
    if (slot.readsPeople) {
        int change = 0;
        for (const PersonWas& was : own.people) {
            const int cell = m.nScheduleCube(day, was.person, c);
            Flag& available = m.bAvailCube(day, was.person, c);
            // Rebuilds from the old row whether the person counted as not free at the last count.
            const bool wasBusy =
                was.cell >= m_noAssignment || !was.available || (slot.nightLike && was.cell >= m_weightLimit);
            const bool blocked = cell >= m_noAssignment || !available;
            // As in the count, a blocked person who is still available loses their availability.
            if (blocked && available) {
                available = 0;
                took = true;
            }
            const bool busy = blocked || (slot.nightLike && cell >= m_weightLimit);
            // Each person moves the slack by one. Example: blocked before and free now adds 1.
            change += static_cast<int>(wasBusy) - static_cast<int>(busy);
        }
        slot.described.slack += change;
    }
    // The slot is stamped after tookAway, so its own takeaway does not invalidate it.
    if (took) tookAway(s, day, c);
    slot.stamp = m_clock;
}

// Compares day d with its copy once per scan, giving every column found different a new stamp.
void RememberedSlacks::compareDay(const MonthSession& s, int d) {
    // Compares each day at most once per scan, then brings its copy up to date.
    DayCopy& copy = m_day[dayIndex(d)];
    if (copy.comparedInScan == m_scan) return;
    copy.comparedInScan = m_scan;
    compareAndKeep(s, d, copy);
}

// Finds the columns of day d that differ from the copy, by the rows they differ in, and brings
// the copy up to date (only the rows that differ are copied).
void RememberedSlacks::compareAndKeep(const MonthSession& s, int d, DayCopy& copy) {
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

    // The first comparison of a day stamps every column whole and takes the whole copy.
    if (!copy.kept) {
        for (std::size_t t = 0; t < m_types; ++t) touchWhole(d, firstType + static_cast<int>(t), by);
        copy.cells.assign(cells, cells + cellCount);
        copy.avail.assign(flags, flags + flagCount);
        copy.toCheck.assign(checked, checked + m_types);
        copy.kept = true;
        return;
    }
    // Only the runs of rows that counts read are compared; unread rows are never copied.
    bool cellsSame = true;
    for (const auto& [first, end] : m_compared)
        cellsSame = cellsSame && std::equal(cells + first * m_types, cells + end * m_types,
                                            copy.cells.begin() + static_cast<long>(first * m_types));
    const bool flagsSame = std::equal(flags, flags + flagCount, copy.avail.begin());
    const bool checkedSame = std::equal(checked, checked + m_types, copy.toCheck.begin());
    if (cellsSame && flagsSame && checkedSame) return;

    // A changed checked flag changes its column wholly, so no people are recorded for it.
    if (!checkedSame) {
        for (std::size_t t = 0; t < m_types; ++t)
            if (checked[t] != copy.toCheck[t]) touchWhole(d, firstType + static_cast<int>(t), by);
        std::copy(checked, checked + m_types, copy.toCheck.begin());
    }
    // The people's rows, eight at a time: a column changed there keeps each changed person's row
    // as it was.
    constexpr int kBlock = 8;
    const auto cellAt = [&](int person) { return static_cast<std::size_t>(person - cube.lo(1)) * m_types; };
    const auto flagAt = [&](int person) { return static_cast<std::size_t>(person - avail.lo(1)) * m_types; };
    // People are compared in blocks of eight; an unchanged block is skipped without reading each
    // row.
    for (int first = 1; first <= np && !(cellsSame && flagsSame); first += kBlock) {
        const int last = std::min(np, first + kBlock - 1);
        const bool blockSame = cellsSame || std::equal(cells + cellAt(first), cells + cellAt(last) + m_types,
                                                       copy.cells.data() + cellAt(first));
        const bool blockAvailSame = flagsSame || std::equal(flags + flagAt(first), flags + flagAt(last) + m_types,
                                                            copy.avail.data() + flagAt(first));
        if (blockSame && blockAvailSame) continue;
        for (int person = first; person <= last; ++person) {
            const int* now = cells + cellAt(person);
            int* was = copy.cells.data() + cellAt(person);
            const Flag* availNow = flags + flagAt(person);
            Flag* availWas = copy.avail.data() + flagAt(person);
            const bool rowSame = blockSame || std::equal(now, now + m_types, was);
            const bool availSame = blockAvailSame || std::equal(availNow, availNow + m_types, availWas);
            if (rowSame && availSame) continue;
            for (std::size_t t = 0; t < m_types; ++t) {
                if (now[t] == was[t] && availNow[t] == availWas[t]) continue;
                Change& col = touch(d, firstType + static_cast<int>(t), by);
                // A column already marked whole in this comparison records no people; if a read
                // row marks it whole later, touchWhole clears the list.
                if (!col.whole) col.people.push_back(PersonWas{person, was[t], availWas[t]});
            }
            if (!rowSame) std::copy(now, now + m_types, was);
            if (!availSame) std::copy(availNow, availNow + m_types, availWas);
        }
    }
    // The slot values the counts read: a change there changes its column wholly. (Rows no count
    // reads are neither compared nor kept.)
    if (!cellsSame) {
        for (const std::size_t r : m_readRows) {
            const int* now = cells + r * m_types;
            int* was = copy.cells.data() + r * m_types;
            if (std::equal(now, now + m_types, was)) continue;
            for (std::size_t t = 0; t < m_types; ++t)
                if (now[t] != was[t]) touchWhole(d, firstType + static_cast<int>(t), by);
            std::copy(now, now + m_types, was);
        }
    }
    // Availability rows outside people 1..NP are copied without stamping any column.
    if (!flagsSame) {
        for (std::size_t r = 0; r < availRows; ++r) {
            const long person = avail.lo(1) + static_cast<long>(r);
            if (person >= 1 && person <= np) continue;
            std::copy(flags + r * m_types, flags + (r + 1) * m_types, copy.avail.data() + r * m_types);
        }
    }
}

}  // namespace veltrano
