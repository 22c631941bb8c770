/*
 * Implements the cache's bookkeeping: enter() records the shape, data pointer and size of
 * store.dCumStatsActive, sizes one ColumnSums per person, column and kind, and forgets every
 * family entry. listed() builds a family entry's column-to-position map and zeroed running sums.
 * written() and writtenForAll() clear the known bits of every kept set holding the written day
 * class. They also pull each listed family's valid running-sum count back to the written column's
 * position.
 */
#include "engine/RatioCache.h"

#include <algorithm>
#include <initializer_list>

#include "engine/MonthSession.h"
#include "store/statistics/StatisticsArray.h"

namespace veltrano {
namespace {

// Bit k stands for class k; for example {1, 7} gives 0x82, the kWeekend case of ClassSetSlot.
constexpr std::uint32_t Classes(std::initializer_list<int> classes) {
    std::uint32_t mask = 0;
    for (int k : classes) mask |= 1u << k;
    return mask;
}

constexpr std::array<std::uint32_t, RatioCache::kClassSets> kSetClasses{Classes({1, 2, 3, 4, 5, 6, 7, 8}),
                                                                        Classes({2, 3, 4, 5, 6}),
                                                                        Classes({2, 3, 4, 5}),
                                                                        Classes({2, 3, 4}),
                                                                        Classes({1, 7}),
                                                                        Classes({kHolidayClass})};

constexpr bool SlotsMatchSets() {
    for (int set = 0; set < RatioCache::kClassSets; ++set)
        if (RatioCache::ClassSetSlot(kSetClasses[static_cast<std::size_t>(set)]) != set) return false;
    return true;
}
// Fails the build if kSetClasses is out of step with ClassSetSlot's enum order, which kSetsKept's
// bit positions rely on.
static_assert(SlotsMatchSets());

// The kept sets that hold day class k (0..31), as bits of ColumnSums::known.
constexpr std::uint8_t SetsHolding(int k) {
    std::uint8_t bits = 0;
    for (int set = 0; set < RatioCache::kClassSets; ++set)
        if ((kSetClasses[static_cast<std::size_t>(set)] & (1u << k)) != 0)
            bits = static_cast<std::uint8_t>(bits | (1u << set));
    return bits;
}

// Per day class 0..31, the bits of ColumnSums::known that stay when a cell of the class is written.
constexpr std::array<std::uint8_t, 32> SetsKept() {
    std::array<std::uint8_t, 32> kept{};
    // Class 7 lies in kAllDays and kWeekend (bits 0x11), so its kept mask is 0xEE and a class-7
    // write drops only those two sums.
    for (int k = 0; k < 32; ++k) kept[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(~SetsHolding(k));
    return kept;
}
constexpr std::array<std::uint8_t, 32> kSetsKept = SetsKept();

// The day classes a family entry reads.
constexpr std::uint32_t FamilyClasses(int slot) {
    // FamilySlot puts four entries per family, so slot / 4 recovers the family; day work and night
    // calls both read classes 1..8.
    switch (slot / 4) {
        case RatioCache::kHolidayFamily:
            return Classes({kHolidayClass});
        case RatioCache::kWeekendFamily:
            return Classes({1, 7});
        default:
            return Classes({1, 2, 3, 4, 5, 6, 7, 8});
    }
}

}  // namespace

void RatioCache::enter(const MonthSession& s) {
    const auto& a = s.store.dCumStatsActive;
    // Kept so that fits() can refuse an array that was replaced or resized after enter().
    m_data = a.raw().data();
    m_size = a.raw().size();
    m_people = a.empty() ? Bounds{} : a.bounds(0);
    m_columns = a.empty() ? Bounds{} : a.bounds(1);
    // Two kinds per (person, column), each starting with no known sums.
    m_sums.assign(static_cast<std::size_t>(m_people.size() * m_columns.size() * 2), ColumnSums{});
    for (auto& family : m_familyColumns) family = FamilyColumns{};
    m_listed.clear();
    // leave() never lowers the depth below zero.
    ++m_depth;
}

void RatioCache::leave() {
    if (m_depth > 0) --m_depth;
}

void RatioCache::listed(FamilyColumns& family) {
    // The slot number is the entry's position within m_familyColumns.
    m_listed.push_back(static_cast<int>(&family - m_familyColumns.data()));
    for (RunningSum* sum : {&family.taken, &family.eligible}) {
        sum->at.assign(static_cast<std::size_t>(m_columns.size()), -1);
        for (std::size_t i = 0; i < sum->columns.size(); ++i) {
            const int column = sum->columns[i];
            if (m_columns.contains(column))
                sum->at[static_cast<std::size_t>(column - m_columns.lo)] = static_cast<int>(i);
        }
        // One extra element per person because running[0] is the empty sum.
        sum->running.assign(static_cast<std::size_t>(m_people.size()) * (sum->columns.size() + 1), 0.0);
        sum->reached.assign(static_cast<std::size_t>(m_people.size()), RunningSum::Reached{});
    }
    family.known = true;
}

template <typename Cut>
void RatioCache::cutRunningSums(int column, int dayClass, int kind, Cut&& cut) {
    for (int slot : m_listed) {
        // A write of a class the family does not read leaves its sums untouched.
        if ((FamilyClasses(slot) & (1u << dayClass)) == 0) continue;
        FamilyColumns& family = m_familyColumns[static_cast<std::size_t>(slot)];
        RunningSum& sum = kind == kTaken ? family.taken : family.eligible;
        const int at = sum.at[static_cast<std::size_t>(column - m_columns.lo)];
        if (at >= 0) cut(sum, at);
    }
}

void RatioCache::written(int person, int column, int dayClass, int kind) {
    if (!m_people.contains(person) || !keeps(column, dayClass, kind)) return;
    m_sums[index(person, column, kind)].known &= kSetsKept[static_cast<std::size_t>(dayClass)];
    // The running sums up to the column written stay.
    cutRunningSums(column, dayClass, kind, [&](RunningSum& sum, int at) {
        int& v = reached(sum, person).valid;
        // running[i] sums the first i columns, so running[0..at] exclude the written column and
        // still hold; for example, a write at position 2 lowers valid to 2.
        if (at < v) v = at;
    });
}

void RatioCache::writtenForAll(int column, int dayClass, int kind) {
    if (m_people.size() == 0 || !keeps(column, dayClass, kind)) return;
    const std::uint8_t kept = kSetsKept[static_cast<std::size_t>(dayClass)];
    for (long p = m_people.lo; p <= m_people.hi; ++p) m_sums[index(static_cast<int>(p), column, kind)].known &= kept;
    cutRunningSums(column, dayClass, kind, [](RunningSum& sum, int at) {
        // The same cut applied to every person's count, since any of them may have been written.
        for (auto& r : sum.reached) r.valid = std::min(r.valid, at);
    });
}

}  // namespace veltrano
