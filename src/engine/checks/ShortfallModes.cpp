/*
 * Carries out the action that run.nCheckMode selects for one combination of call types that is
 * short of people on run.nCurDay. Mode 1 writes its report straight to the progress log and mode 4
 * opens slots. Mode 5 flags the day and adds its report to the pre-schedule text through the
 * capped append. Modes 2, 3, 6 and 7 go through PriorityPick, which repeatedly picks an eligible
 * call type and takes demand from it until the shortfall is covered or no type is left.
 */
#include "engine/checks/ShortfallModes.h"

#include <algorithm>
#include <cstdint>

#include "common/NumberText.h"
#include "engine/LogNames.h"

namespace veltrano {
namespace {

bool IsPriorityPickMode(int mode) {
    return mode == kCorrectDemand || mode == kRaiseMinimumTarget || mode == kLinkOffReported || mode == kLinkOffQuiet;
}

class PriorityPick {
public:
    PriorityPick(MonthSession& s, const std::vector<int>& callTypes, DemandGroups& groups)
        : m_s(s),
          m_m(s.model),
          m_r(s.run),
          m_day(s.run.nCurDay),
          m_mode(s.run.nCheckMode),
          m_types(callTypes),
          m_groups(groups),
          m_taken(static_cast<std::size_t>(s.model.NCT) + 1, 0) {}

    // Takes the shortfall from the combination's call types, highest priority value first (the
    // higher index among equals), each up to its amount.
    void run(int shortfall) {
        for (int pick = 1; pick <= m_m.NCT; ++pick) {
            int chosen = 0;
            int best = -1;
            // Walking the ascending list backwards with a strict > makes the higher index win
            // ties: with types {2, 5} both at priority 3, type 5 is seen first and type 2 cannot
            // beat it. Because best starts at -1, a type with a negative priority value is never
            // picked.
            for (auto it = m_types.rbegin(); it != m_types.rend(); ++it) {
                const int c = *it;
                if (m_taken[static_cast<std::size_t>(c)] != 0 || !eligible(c)) continue;
                const int priority = cube(c, m_m.slot(kSlotPriority));
                if (priority > best) {
                    best = priority;
                    chosen = c;
                }
            }
            // With no eligible type left, whatever shortfall remains stays uncovered.
            if (chosen == 0) return;
            if (m_mode == kLinkOffReported || m_mode == kLinkOffQuiet) switchLinksOff(chosen);
            const int amount = amountOf(chosen);
            // Example: with shortfall 3 and a chosen amount of 2, 2 is taken and the type is
            // marked so later picks skip it, leaving 1; a next type with amount 4 then gives 1 and
            // the pick ends.
            if (shortfall > amount) {
                take(chosen, amount);
                shortfall -= amount;
                m_taken[static_cast<std::size_t>(chosen)] = 1;
                continue;
            }
            take(chosen, shortfall);
            // Only the pick that covers the remainder is reported, and only in mode 6.
            if (m_mode == kLinkOffReported)
                m_s.progress("Link causes failure.  Day " + PlainNum(std::int64_t{m_day}) + " Call type '" +
                             LogCallTypeName(m_s.store, chosen) + "'");
            return;
        }
    }

private:
    int& cube(int c, int slot) { return m_m.nScheduleCube(m_day, slot, c); }

    // Mode 2 needs people still needed, mode 3 needs suspended demand, and the link-off modes need
    // a link end on this day.
    bool eligible(int c) {
        switch (m_mode) {
            case kCorrectDemand:
                return cube(c, kSlotNeeded) > 0;
            case kRaiseMinimumTarget:
                return m_r.nLinkSuspended(m_day, c) > 0;
            default:
                return cube(c, m_m.slot(kSlotLinkForward)) > 0 || cube(c, m_m.slot(kSlotLinkBack)) > 0;
        }
    }

    int amountOf(int c) { return m_mode == kRaiseMinimumTarget ? m_r.nLinkSuspended(m_day, c) : cube(c, kSlotNeeded); }

    // Only this day's ends of the call type's links: the neighbouring days keep theirs.
    void switchLinksOff(int c) {
        cube(c, m_m.slot(kSlotLinkForward)) = 0;
        cube(c, m_m.slot(kSlotLinkBack)) = 0;
        m_r.bLinkOff(m_day, c) = 1;
    }

    // Every mode lowers the group demand; modes 2 and 3 also move t between run arrays, while the
    // link-off modes change nothing else here.
    void take(int c, int t) {
        m_groups.demand[static_cast<std::size_t>(m_groups.groupOf[static_cast<std::size_t>(c)])] -= t;
        if (m_mode == kCorrectDemand) {
            m_r.nUnfilled(m_day, c) += t;
            cube(c, kSlotNeeded) -= t;
        } else if (m_mode == kRaiseMinimumTarget) {
            m_r.bSlotToCheck(m_day, c) = 1;
            m_r.nMinTarget(m_day, c) += t;
            m_r.nLinkSuspended(m_day, c) -= t;
        }
    }

    MonthSession& m_s;
    MonthSession::Model& m_m;
    MonthSession::RunState& m_r;
    const int m_day;
    const int m_mode;
    const std::vector<int>& m_types;
    DemandGroups& m_groups;
    std::vector<Flag> m_taken;
};

}  // namespace

std::string ShortDayLine(int day, int shortfall) {
    std::string line = "FAILED - Day = " + NumText(std::int64_t{day});
    if (shortfall == 1) return line + ".  One person short for the following call types.";
    return line + ". " + NumText(std::int64_t{shortfall}) + " people short for the following call types.";
}

void AppendPreScheduleDetails(std::string& details, const std::string& text, std::size_t capacity) {
    if (details.size() + text.size() <= capacity) {
        details += text;
        return;
    }
    // Cut back at the last line break that leaves at least 23 characters after it: a second
    // refusal finds the break before the truncation line and leaves the text as it was.
    const std::size_t length = details.size();
    // The unsigned index counts down from the last character to 0, with the decrement done in the
    // test. If no line break qualifies, the details stay unchanged; the new text is dropped either
    // way.
    for (std::size_t i = length; i-- > 0;) {
        const std::size_t p = i + 1;  // counted from 1
        if (details[i] == '\r' && length - p >= 23) {
            details = details.substr(0, p - 1) + "\r\n" + kDetailsTruncatedLine;
            return;
        }
    }
}

void ApplyShortfallMode(MonthSession& s, int shortfall, const std::vector<int>& callTypes, DemandGroups& groups) {
    const int mode = s.run.nCheckMode;
    const int day = s.run.nCurDay;
    if (mode == kReportShortfall) {
        s.progress(ShortDayLine(day, shortfall));
        for (int c : callTypes) s.progress("   " + LogCallTypeName(s.store, c));
    } else if (IsPriorityPickMode(mode)) {
        PriorityPick(s, callTypes, groups).run(shortfall);
    } else if (mode == kOpenSlots) {
        for (int c : callTypes) s.run.bSlotOpen(day, c) = 1;
    } else if (mode == kPreScheduleDay) {
        // Window days outside 1..ND get no mode-5 action at all.
        if (day < 1 || day > s.model.ND) return;
        auto& failed = s.checks.bPreScheduleFailedDay;
        if (failed.inBounds(day)) failed[day] = 1;
        // The leading line break starts each report on a new line, and these breaks are what the
        // truncation search cuts at.
        std::string text = "\r\n" + ShortDayLine(day, shortfall);
        for (int c : callTypes) text += "\r\n   " + LogCallTypeName(s.store, c);
        AppendPreScheduleDetails(s.checks.sPreScheduleDetails, text);
    }
}

}  // namespace veltrano
