/*
 * Checks the call-type links of the model window in two sweeps that share one result, which starts
 * true and can only turn false. pairSweep walks the link chain of every slot with an open minimum
 * and judges it pair by pair against the start slot; in apply mode it narrows availability as it
 * goes, so later pairs of the same chain see the narrowed start slot. sizeSweep then compares
 * needed counts along the chains of working slots. Both set the day and call-type cursors before
 * each WalkLinkChain call.
 */
#include "engine/checks/LinkCheck.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/NumberText.h"
#include "engine/LogNames.h"
#include "engine/assign/LinkChain.h"

namespace veltrano {
namespace {

std::string Signed(int n) {
    return NumText(std::int64_t{n});
}

class LinkCheck {
public:
    LinkCheck(MonthSession& s, int mode) : m_s(s), m_m(s.model), m_mode(mode) {}

    bool run() {
        pairSweep();
        sizeSweep();
        return m_result;
    }

private:
    int cube(int d, int slot, int c) const { return m_m.nScheduleCube(d, slot, c); }
    int openMinimum(int d, int c) const { return cube(d, kSlotNeeded, c) - cube(d, m_m.slot(kSlotOptionalDemand), c); }
    std::string name(int c) const { return LogCallTypeName(m_s.store, c); }
    bool switchesOff() const { return m_mode == kLinksTest || m_mode == kLinksReport; }

    // Clears the forward flag on the earlier slot and the back flag on the next day's slot, so the
    // link is gone from both of its ends.
    void switchOff(int earlierDay, int earlierType, int laterType) {
        m_m.nScheduleCube(earlierDay, m_m.slot(kSlotLinkForward), earlierType) = 0;
        m_m.nScheduleCube(earlierDay + 1, m_m.slot(kSlotLinkBack), laterType) = 0;
    }

    void report(const std::string& progressText, const std::string& listText, bool toList) {
        if (m_s.bInteractiveRun != 0) m_s.progress(progressText);
        if (toList) m_s.run.sViolations.push_back(listText);
    }

    // Whether the pair (start slot, linked slot) is short; in apply mode everyone who cannot take
    // both loses both.
    bool shortPair(int d, int c, int m0, int linkedDay, int linkedType) {
        const int mj = openMinimum(linkedDay, linkedType);
        if (mj <= 0) return false;
        int a = 0;
        int b = 0;
        int both = 0;
        for (int p = 1; p <= m_m.NP; ++p) {
            Flag& onStart = m_m.bAvailCube(d, p, c);
            Flag& onLinked = m_m.bAvailCube(linkedDay, p, linkedType);
            const bool hasA = onStart != 0;
            const bool hasB = onLinked != 0;
            a += hasA;
            b += hasB;
            both += hasA && hasB;
            // Each person's flags are read before apply mode clears them, so a and b count the
            // people available before this pair; anyone missing either slot then loses both.
            if (m_mode == kLinksApply && !(hasA && hasB)) {
                onStart = 0;
                onLinked = 0;
            }
        }
        // Short when the people able to take both fall below the smallest of the two open minimums
        // and the two availability counts: minimums 2 and 1, 5 and 3 people available, nobody on
        // both gives 0 < 1.
        return both < std::min({m0, a, mj, b});
    }

    void pairSweep() {
        auto& r = m_s.run;
        for (int d = kFirstModelDay; d <= m_m.lastWindowDay(); ++d) {
            for (int c = 1; c <= m_m.NCT; ++c) {
                r.nCurDay = d;
                r.nCurCallType = c;
                const int m0 = openMinimum(d, c);
                if (m0 <= 0) continue;
                WalkLinkChain(m_s);
                const auto& chain = m_m.nLinkChain;
                for (int j = 1; j <= m_m.nChainForward; ++j) {
                    if (!shortPair(d, c, m0, d + j, chain[j])) continue;
                    m_result = false;
                    if (!switchesOff()) continue;
                    // Going forward, the link switched off is the one arriving at the short slot
                    // from the day before.
                    const int earlier = d + j - 1;
                    switchOff(earlier, chain[j - 1], chain[j]);
                    if (m_mode != kLinksReport) continue;
                    const std::string text = "Rule violation - Link off Day " + Signed(earlier) + " Calltype '" +
                                             name(chain[j - 1]) + "' to Day " + Signed(earlier + 1) + " Calltype '" +
                                             name(chain[j]) + "' Not enough people take both";
                    // The ViolationList gets the text only when one of the two linked days lies in
                    // the month.
                    report(text, text, earlier <= m_m.ND && earlier + 1 >= 1);
                }
                for (int j = -1; j >= -m_m.nChainBack; --j) {
                    if (!shortPair(d, c, m0, d + j, chain[j])) continue;
                    m_result = false;
                    if (!switchesOff()) continue;
                    // Going back, the link switched off is the one leaving the short slot toward
                    // the next day.
                    const int earlier = d + j;
                    switchOff(earlier, chain[j], chain[j + 1]);
                    if (m_mode != kLinksReport) continue;
                    const std::string text = "Rule violation - Not enough people. Link off Day " + Signed(earlier + 1) +
                                             " Calltype '" + name(chain[j + 1]) + "' to Day " + Signed(earlier) +
                                             " Calltype '" + name(chain[j]) + "' ";
                    report(text, text, earlier <= m_m.ND && earlier + 1 >= 1);
                }
            }
        }
    }

    // A slot counts for the size comparison when its type works that day and someone is needed.
    bool counts(int d, int c) const { return cube(d, m_m.slot(kSlotWorks), c) == 1 && cube(d, kSlotNeeded, c) > 0; }

    void sizeSweep() {
        auto& r = m_s.run;
        for (int d = kFirstModelDay; d <= m_m.lastWindowDay(); ++d) {
            for (int c = 1; c <= m_m.NCT; ++c) {
                if (!counts(d, c)) continue;
                r.nCurDay = d;
                r.nCurCallType = c;
                WalkLinkChain(m_s);
                const auto& chain = m_m.nLinkChain;
                for (int e = d + 1; e <= d + m_m.nChainForward; ++e) {
                    const int linked = chain[e - d];
                    // Linked slots that do not work or need nobody are stepped over; the first one
                    // with a different needed count ends this chain.
                    if (!counts(e, linked) || cube(e, kSlotNeeded, linked) == cube(d, kSlotNeeded, c)) continue;
                    // Unlike short pairs, a size mismatch turns the result false only when the
                    // chain starts on a day of the month.
                    if (d >= 1 && d <= m_m.ND) m_result = false;
                    const int earlierType = chain[e - d - 1];
                    if (switchesOff()) switchOff(e - 1, earlierType, linked);
                    if (m_mode == kLinksReport) {
                        const std::string text = "Non n to n link deleted.  Day = " + Signed(e - 1) +
                                                 " Call Type = " + name(earlierType) + " to day " + Signed(e) +
                                                 " Call Type = " + name(linked);
                        report(text, "Rule Violation - " + text, e >= 2 && e <= m_m.ND);
                    }
                    break;
                }
            }
        }
    }

    MonthSession& m_s;
    MonthSession::Model& m_m;
    const int m_mode;
    bool m_result = true;
};

}  // namespace

bool CheckLinks(MonthSession& s, int mode) {
    return LinkCheck(s, mode).run();
}

}  // namespace veltrano
