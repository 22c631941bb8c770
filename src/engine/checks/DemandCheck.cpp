#include "engine/checks/DemandCheck.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>

#include "engine/checks/ShortfallModes.h"

namespace veltrano {
namespace {

using Word = std::uint64_t;

// Sets of people as bit rows: person p is bit p - 1.
class PeopleSets {
public:
    explicit PeopleSets(int np) : m_words(static_cast<std::size_t>(np + 63) / 64) {}

    std::size_t words() const { return m_words; }
    static void Set(Word* row, int p) { row[(p - 1) / 64] |= Word{1} << ((p - 1) % 64); }
    static bool Has(const Word* row, int p) { return (row[(p - 1) / 64] >> ((p - 1) % 64)) & 1u; }

    int count(const Word* row) const {
        int n = 0;
        for (std::size_t w = 0; w < m_words; ++w) n += std::popcount(row[w]);
        return n;
    }
    int countWithout(const Word* row, const Word* excluded) const {
        int n = 0;
        for (std::size_t w = 0; w < m_words; ++w) n += std::popcount(row[w] & ~excluded[w]);
        return n;
    }
    bool meet(const Word* a, const Word* b) const {
        for (std::size_t w = 0; w < m_words; ++w)
            if ((a[w] & b[w]) != 0) return true;
        return false;
    }
    bool equal(const Word* a, const Word* b) const { return std::equal(a, a + m_words, b); }
    void unite(Word* into, const Word* from) const {
        for (std::size_t w = 0; w < m_words; ++w) into[w] |= from[w];
    }

private:
    std::size_t m_words;
};

class DemandCheck {
public:
    DemandCheck(MonthSession& s, int filter, bool skipHopeless)
        : m_s(s),
          m_m(s.model),
          m_np(s.model.NP),
          m_nct(s.model.NCT),
          m_sets(s.model.NP),
          m_filter(filter),
          m_skip(skipHopeless) {}

    bool run() {
        withdrawUnavailable();
        loadPairs();
        bool result = false;
        for (int d = kFirstModelDay; d <= m_m.lastWindowDay(); ++d) {
            m_s.run.nCurDay = d;
            m_shortDay = false;
            groupDay(d);
            if (m_groups.count() > 0) walkDay();
            if (m_shortDay && d >= 1 && d <= m_m.ND) result = true;
        }
        m_s.run.nCurDay = m_m.lastWindowDay() + 1;
        return result;
    }

private:
    std::size_t W() const { return m_sets.words(); }
    Word* bits(int g) { return m_bits.data() + static_cast<std::size_t>(g) * W(); }

    int cube(int d, int slot, int c) const { return m_m.nScheduleCube(d, slot, c); }
    int openMinimum(int d, int c) const { return cube(d, kSlotNeeded, c) - cube(d, m_m.slot(kSlotOptionalDemand), c); }

    // A cell at the no-assignment mark or above can never be taken: the availability follows it.
    void withdrawUnavailable() {
        const int mark = m_s.tables.nMarkNoAssignment;
        for (int d = kFirstModelDay; d <= m_m.lastWindowDay(); ++d)
            for (int p = 1; p <= m_np; ++p)
                for (int c = 1; c <= m_nct; ++c)
                    if (cube(d, p, c) >= mark) m_m.bAvailCube(d, p, c) = 0;
    }

    // For each person the partners of higher index kept apart from him the whole day, and the set
    // of people who have one: only they can lower a count.
    void loadPairs() {
        const auto& apart = m_s.store.bNotSameDayOrNight;
        m_higher.assign(static_cast<std::size_t>(m_np + 1) * W(), 0);
        m_paired.assign(W(), 0);
        // The PersonIDs stand in the header of every call type: without one there is no demand
        // to judge and no pair to read.
        if (m_nct < 1) return;
        for (int p = 1; p <= m_np; ++p) {
            const int idP = cube(kHeaderIdDay, p, 1);
            for (int q = p + 1; q <= m_np; ++q) {
                const int idQ = cube(kHeaderIdDay, q, 1);
                if (apart.inBounds(idP, idQ) && apart(idP, idQ) != 0) {
                    PeopleSets::Set(m_higher.data() + static_cast<std::size_t>(p) * W(), q);
                    PeopleSets::Set(m_paired.data(), p);
                }
            }
        }
    }

    // Distinct people of `people`, less one for each who is kept apart from a later one of them.
    int countPeople(const Word* people) const {
        int n = m_sets.count(people);
        for (std::size_t w = 0; w < W(); ++w) {
            Word candidates = people[w] & m_paired[w];
            while (candidates != 0) {
                const int p = static_cast<int>(w * 64) + std::countr_zero(candidates) + 1;
                candidates &= candidates - 1;
                if (m_sets.meet(m_higher.data() + static_cast<std::size_t>(p) * W(), people)) --n;
            }
        }
        return n;
    }

    void groupDay(int d) {
        const bool filtered = m_s.store.generalSettings.nDayAndNight != 0;
        m_groups.rep.assign(1, 0);
        m_groups.demand.assign(1, 0);
        m_groups.groupOf.assign(static_cast<std::size_t>(m_nct) + 1, 0);
        m_bits.assign(W(), 0);  // group 0 unused
        std::vector<Word> row(W());
        for (int c = 1; c <= m_nct; ++c) {
            const int minimum = openMinimum(d, c);
            if (minimum <= 0) continue;
            if (filtered && cube(d, m_m.slot(kSlotNight), c) != m_filter) continue;
            std::fill(row.begin(), row.end(), Word{0});
            for (int p = 1; p <= m_np; ++p)
                if (m_m.bAvailCube(d, p, c) != 0) PeopleSets::Set(row.data(), p);
            int group = 0;
            for (int g = 1; g <= m_groups.count() && group == 0; ++g)
                if (m_sets.equal(bits(g), row.data())) group = g;
            if (group == 0) {
                m_groups.rep.push_back(c);
                m_groups.demand.push_back(minimum);
                m_bits.insert(m_bits.end(), row.begin(), row.end());
                group = m_groups.count();
            } else {
                m_groups.demand[static_cast<std::size_t>(group)] += minimum;
            }
            m_groups.groupOf[static_cast<std::size_t>(c)] = group;
        }
    }

    // Every combination of the day's groups, by size and then in lexicographic order. A subtree of
    // combinations sharing a prefix is skipped when even the largest demands it could add stay
    // within the people its prefix already brings (counted without anyone who could be lost to a
    // pair): such combinations cannot be short, and the actions only ever lower demand.
    void walkDay() {
        const int n = m_groups.count();
        std::vector<int> sorted(m_groups.demand.begin() + 1, m_groups.demand.end());
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        m_topDemand.assign(static_cast<std::size_t>(n) + 1, 0);
        for (int r = 1; r <= n; ++r)
            m_topDemand[static_cast<std::size_t>(r)] =
                m_topDemand[static_cast<std::size_t>(r - 1)] + std::max(0, sorted[static_cast<std::size_t>(r - 1)]);
        m_prefix.assign(static_cast<std::size_t>(n + 1) * W(), 0);
        m_members.assign(static_cast<std::size_t>(n), 0);
        for (int k = 1; k <= n; ++k) {
            m_size = k;
            extend(0, 1, 0);
        }
    }

    void extend(int depth, int start, int demand) {
        const int n = m_groups.count();
        const Word* prefix = m_prefix.data() + static_cast<std::size_t>(depth) * W();
        Word* next = m_prefix.data() + static_cast<std::size_t>(depth + 1) * W();
        const int remaining = m_size - depth - 1;
        for (int g = start; g <= n - remaining; ++g) {
            std::copy(prefix, prefix + W(), next);
            m_sets.unite(next, bits(g));
            const int withG = demand + m_groups.demand[static_cast<std::size_t>(g)];
            if (m_skip &&
                withG + m_topDemand[static_cast<std::size_t>(remaining)] <= m_sets.countWithout(next, m_paired.data()))
                continue;
            m_members[static_cast<std::size_t>(depth)] = g;
            if (remaining == 0) {
                evaluate(next);
            } else {
                extend(depth + 1, g + 1, withG);
            }
        }
    }

    // `people`: the people available for at least one group of the combination.
    void evaluate(const Word* people) {
        int demand = 0;
        for (int i = 0; i < m_size; ++i)
            demand += m_groups.demand[static_cast<std::size_t>(m_members[static_cast<std::size_t>(i)])];
        const int shortfall = demand - countPeople(people);
        if (shortfall < 1) return;
        m_shortDay = true;
        const std::vector<int> members(m_members.begin(), m_members.begin() + m_size);
        if (!connected(members) || !allEssential(members, demand, shortfall)) return;

        std::vector<int> callTypes;
        for (int c = 1; c <= m_nct; ++c) {
            const int g = m_groups.groupOf[static_cast<std::size_t>(c)];
            if (g != 0 && std::find(members.begin(), members.end(), g) != members.end()) callTypes.push_back(c);
        }
        ApplyShortfallMode(m_s, shortfall, callTypes, m_groups);
    }

    // Whether every group is reached from the first through groups sharing available people.
    bool connected(const std::vector<int>& members) {
        std::vector<Word> reached(bits(members[0]), bits(members[0]) + W());
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t i = 1; i < members.size(); ++i) {
                const Word* g = bits(members[i]);
                if (!m_sets.meet(reached.data(), g)) continue;
                for (std::size_t w = 0; w < W(); ++w) {
                    if ((g[w] & ~reached[w]) != 0) grew = true;
                    reached[w] |= g[w];
                }
            }
        }
        for (std::size_t i = 1; i < members.size(); ++i)
            if (!m_sets.meet(reached.data(), bits(members[i]))) return false;
        return true;
    }

    // Whether leaving out any one group would lower the shortfall.
    bool allEssential(const std::vector<int>& members, int demand, int shortfall) {
        if (members.size() == 1) return true;
        std::vector<Word> others(W());
        for (std::size_t left = 0; left < members.size(); ++left) {
            std::fill(others.begin(), others.end(), Word{0});
            for (std::size_t i = 0; i < members.size(); ++i)
                if (i != left) m_sets.unite(others.data(), bits(members[i]));
            const int without =
                demand - m_groups.demand[static_cast<std::size_t>(members[left])] - countPeople(others.data());
            if (shortfall - without <= 0) return false;
        }
        return true;
    }

    MonthSession& m_s;
    MonthSession::Model& m_m;
    const int m_np;
    const int m_nct;
    PeopleSets m_sets;
    const int m_filter;
    const bool m_skip;

    std::vector<Word> m_higher;  // (person 0..NP) rows: partners of higher index kept apart
    std::vector<Word> m_paired;  // people with such a partner
    DemandGroups m_groups;
    std::vector<Word> m_bits;  // (group 0..count) rows: people available for the group
    std::vector<int> m_topDemand;
    std::vector<Word> m_prefix;  // (depth 0..count) rows: people of the combination's first groups
    std::vector<int> m_members;
    int m_size = 0;
    bool m_shortDay = false;
};

}  // namespace

bool CheckDailyDemand(MonthSession& s, int filter) {
    return DemandCheck(s, filter, true).run();
}

bool CheckDailyDemandExhaustive(MonthSession& s, int filter) {
    return DemandCheck(s, filter, false).run();
}

}  // namespace veltrano
