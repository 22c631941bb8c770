/*
 * Fills the automatic spacing slot of every call type on each day from five before the month to
 * six after it. run picks, by the equalize-by-groups setting, a pass per call type or a pass per
 * group for each day; both sum the shares of the people still free for the slot and reduce them
 * through Spacing. Only the spacing slot is written, so the cells both passes read stay the same
 * throughout.
 */
#include "engine/checks/AutoSpacing.h"

#include <algorithm>
#include <cmath>

#include "common/BasicMath.h"

namespace veltrano {
namespace {

constexpr int kFirstSpacedDay = -5;
constexpr int kDaysSpacedAfterMonth = 6;

class AutoSpacing {
public:
    explicit AutoSpacing(MonthSession& s) : m_s(s), m_m(s.model) {}

    void run() {
        const bool pooled = m_s.store.generalSettings.nEqualizeByGroups != 0;
        for (int d = kFirstSpacedDay; d <= m_m.ND + kDaysSpacedAfterMonth; ++d) {
            if (pooled) {
                pooledDay(d);
            } else {
                for (int c = 1; c <= m_m.NCT; ++c) byType(d, c);
            }
        }
    }

private:
    int cube(int d, int slot, int c) const { return m_m.nScheduleCube(d, slot, c); }
    int& value(int d, int c) { return m_m.nScheduleCube(d, m_m.slot(kSlotAutoSpacing), c); }
    // Status 1 or 2 marks a subset slot not yet settled; such a slot counts as needing exactly one
    // person whatever its needed count.
    bool unsettledSubset(int d, int c) const {
        const int status = cube(d, m_m.slot(kSlotSubsetStatus), c);
        return status == 1 || status == 2;
    }
    bool hasDemand(int d, int c) const { return unsettledSubset(d, c) || cube(d, kSlotNeeded, c) > 0; }
    int share(int p, int c) const { return cube(kHeaderShareDay, p, c); }

    // Whether person p still counts for (d, c): free enough, available and with days left.
    bool counts(int d, int p, int c, int cellBelow) const {
        return cube(d, p, c) < cellBelow && m_m.bAvailCube(d, p, c) != 0 && cube(kHeaderMaxDaysDay, p, c) > 0;
    }

    // Spreads the free shares over the places to fill and takes off the largest: shares 40, 60 and
    // 100 with two needed give 200 / 2 − 100 = 0. Only the top is capped.
    static int Spacing(double sum, int people, double largest) {
        const double v = BasicInt(sum / people - largest);
        return v > kMaxAutoSpacing ? kMaxAutoSpacing : static_cast<int>(v);
    }

    void byType(int d, int c) {
        int need = cube(d, kSlotNeeded, c);
        if (unsettledSubset(d, c)) {
            need = 1;
        } else if (need <= 0) {
            value(d, c) = 1;
            return;
        }
        double sum = 0;
        int largest = 0;
        for (int p = 1; p <= m_m.NP; ++p) {
            if (!counts(d, p, c, m_s.tables.nMarkRequestNoCall)) continue;
            sum += share(p, c);
            largest = std::max(largest, share(p, c));
        }
        value(d, c) = Spacing(sum, need, largest);
    }

    void pooledDay(int d) {
        // The zeroing doubles as a not-yet-done mark: each group is computed from its first type
        // in demand, and a group with no demand keeps 0.
        for (int c = 1; c <= m_m.NCT; ++c) value(d, c) = 0;
        const int groupSlot = m_m.slot(kSlotGroup);
        for (int j = 1; j <= m_m.NCT; ++j) {
            if (!hasDemand(d, j) || value(d, j) != 0) continue;
            const int group = cube(d, groupSlot, j);
            auto member = [&](int c) { return cube(d, groupSlot, c) == group; };

            int count = 0;
            for (int c = 1; c <= m_m.NCT; ++c)
                if (member(c)) count += cube(d, kSlotNeeded, c) + (unsettledSubset(d, c) ? 1 : 0);

            double sum = 0;
            int largest = 0;
            for (int p = 1; p <= m_m.NP; ++p) {
                // A person adds only his largest share among the group's types in demand, so he is
                // counted once for the group however many of its types he could take.
                int best = 0;
                for (int c = 1; c <= m_m.NCT; ++c)
                    if (member(c) && hasDemand(d, c) && counts(d, p, c, m_s.tables.nMarkNoAssignment))
                        best = std::max(best, share(p, c));
                sum += best;
                largest = std::max(largest, best);
            }
            const int spacing = count == 0 ? 0 : Spacing(sum, count, largest);
            for (int c = 1; c <= m_m.NCT; ++c)
                if (member(c)) value(d, c) = hasDemand(d, c) ? spacing : 1;
        }
    }

    MonthSession& m_s;
    MonthSession::Model& m_m;
};

}  // namespace

void ComputeAutoSpacing(MonthSession& s) {
    AutoSpacing(s).run();
}

}  // namespace veltrano
