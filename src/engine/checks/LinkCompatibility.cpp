/*
 * Withdraws compatibility between a day call type and a night call type when their link chains
 * cannot run side by side, for each day from five before the month to six after it. For each day
 * type taking part, its chain is walked and copied; every compatible night type taking part is
 * then judged against that copy, and each finding clears the pair in bCompatible and logs one of
 * the three LinkCompatMessage texts. The message list is cleared at the start of each run.
 */
#include "engine/checks/LinkCompatibility.h"

#include <vector>

#include "engine/LogNames.h"
#include "engine/assign/LinkChain.h"

namespace veltrano {
namespace {

class LinkCompatibility {
public:
    explicit LinkCompatibility(MonthSession& s) : m_s(s), m_m(s.model) {}

    void run() {
        m_s.checks.sLinkCompatMessages.clear();
        const int first = -5;
        const int last = m_m.ND + 6;
        auto& r = m_s.run;
        for (int d = first; d <= last; ++d) {
            for (int a = 1; a <= m_m.NCT; ++a) {
                if (!takesPart(d, a, 0)) continue;
                r.nCurDay = d;
                r.nCurCallType = a;
                WalkLinkChain(m_s);
                if (m_m.nChainForward == 0 && m_m.nChainBack == 0) continue;
                // The night walks below reuse the chain buffer.
                const int back = m_m.nChainBack;
                const int forward = m_m.nChainForward;
                std::vector<int> dayChain;
                bool holdsNight = false;
                for (int k = -back; k <= forward; ++k) {
                    dayChain.push_back(m_m.nLinkChain[k]);
                    if (night(d + k, m_m.nLinkChain[k])) holdsNight = true;
                }
                // Offset k of the chain sits at index k + back, since the copied chain runs from
                // -back to forward.
                auto dayMember = [&](int k) { return dayChain[static_cast<std::size_t>(k + back)]; };

                for (int b = 1; b <= m_m.NCT; ++b) {
                    if (!takesPart(d, b, 1) || !compatible(a, b)) continue;
                    // A day chain that reaches a night slot anywhere rules out every compatible
                    // night type without walking its chain.
                    if (holdsNight) {
                        withdraw(1, a, b);
                        continue;
                    }
                    r.nCurDay = d;
                    r.nCurCallType = b;
                    WalkLinkChain(m_s);
                    for (int k = -back; k <= forward; ++k) {
                        // The night type's chain can be shorter than the day chain; offsets
                        // outside it are skipped, and offsets beyond the day chain are never
                        // reached.
                        if (k < -m_m.nChainBack || k > m_m.nChainForward) continue;
                        const int x = dayMember(k);
                        const int y = m_m.nLinkChain[k];
                        if (!compared(d + k, x) || !compared(d + k, y)) continue;
                        // Slots of different kinds at the same offset must be compatible; slots of
                        // the same kind must be the same call type. A pair can be withdrawn, and
                        // reported, once per offset that fails.
                        if (night(d + k, x) != night(d + k, y)) {
                            if (!compatible(x, y)) withdraw(2, a, b);
                        } else if (x != y) {
                            withdraw(3, a, b);
                        }
                    }
                }
            }
        }
    }

private:
    int cube(int d, int slot, int c) const { return m_m.nScheduleCube(d, slot, c); }
    int openMinimum(int d, int c) const { return cube(d, kSlotNeeded, c) - cube(d, m_m.slot(kSlotOptionalDemand), c); }
    bool night(int d, int c) const { return cube(d, m_m.slot(kSlotNight), c) == 1; }
    // The call-type ID sits in the header day's needed slot and indexes bCompatible; IDs outside
    // the table count as incompatible and are not written.
    int ctid(int c) const { return cube(kHeaderIdDay, kSlotNeeded, c); }

    bool takesPart(int d, int c, int nightFlag) const {
        return cube(d, m_m.slot(kSlotSubsetStatus), c) == 0 && openMinimum(d, c) > 0 &&
               cube(d, m_m.slot(kSlotNight), c) == nightFlag;
    }

    // A chain slot is compared when someone is needed there, unless its minimum is met and the
    // slot is left to the relaxation.
    bool compared(int d, int c) const {
        if (cube(d, kSlotNeeded, c) <= 0) return false;
        const auto& toCheck = m_s.run.bSlotToCheck;
        const bool marked = toCheck.inBounds(d, c) && toCheck(d, c) != 0;
        return !(openMinimum(d, c) <= 0 && marked);
    }

    bool compatible(int dayType, int nightType) const {
        const auto& table = m_s.store.bCompatible;
        const int x = ctid(dayType);
        const int y = ctid(nightType);
        return table.inBounds(x, y) && table(x, y) != 0;
    }

    void withdraw(int kind, int a, int b) {
        auto& table = m_s.store.bCompatible;
        if (table.inBounds(ctid(a), ctid(b))) table(ctid(a), ctid(b)) = 0;
        const std::string text = LinkCompatMessage(kind, LogCallTypeName(m_s.store, a), LogCallTypeName(m_s.store, b));
        m_s.progress(text);
        m_s.checks.sLinkCompatMessages.push_back(text);
    }

    MonthSession& m_s;
    MonthSession::Model& m_m;
};

}  // namespace

std::string LinkCompatMessage(int kind, const std::string& dayType, const std::string& nightType) {
    const std::string head = "Rule violation - Incompatible day (" + dayType + ") and night (" + nightType + ").";
    switch (kind) {
        case 1:
            return head + "Compatible day can not link to night.";
        case 2:
            return head + " Links to incompatible day and night.";
        default:
            return head + " Links to different call types.";
    }
}

void CheckLinkCompatibility(MonthSession& s) {
    LinkCompatibility(s).run();
}

}  // namespace veltrano
