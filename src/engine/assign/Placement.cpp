#include "engine/assign/Placement.h"

#include <cstdint>
#include <string>
#include <vector>

#include "common/AssignedCode.h"
#include "common/NumberText.h"
#include "common/SerialDate.h"
#include "engine/LogNames.h"
#include "engine/assign/CountedLists.h"
#include "engine/assign/DayRanges.h"
#include "engine/assign/LinkChain.h"
#include "engine/assign/PlacementStatistics.h"
#include "engine/assign/RuleViolations.h"
#include "engine/assign/Spacing.h"
#include "engine/assign/SubsetPlacement.h"

namespace veltrano {
namespace {

constexpr int kSunday = 1;
constexpr int kSaturday = 7;

bool IsWeekend(int weekday) {
    return weekday == kSunday || weekday == kSaturday;
}

// A pair matrix by PersonID; identifiers outside the loaded matrix pair with nobody.
bool Paired(const Array2<std::uint8_t>& matrix, int a, int b) {
    return matrix.inBounds(a, b) && matrix(a, b) != 0;
}

std::string PlacementViolationText(const MonthSession& s, const std::string& rule, int day, int p, int c) {
    return rule + LogPersonName(s.store, p) + "   Day " + NumText(std::int64_t{day}) + "    Calltype " +
           LogCallTypeName(s.store, c);
}

// A slot that the current pass keeps open keeps the person's cell when the maximum days run out.
bool SlotKeptOpen(const MonthSession& s, int day, int c) {
    return s.run.bSlotOpen.inBounds(day, c) && s.run.bSlotOpen(day, c) != 0;
}

}  // namespace

void AssignPersonToSlot(MonthSession& s) {
    auto& m = s.model;
    auto& r = s.run;
    const auto& options = s.store.options;
    const auto& t = s.tables;
    const int d = r.nCurDay;
    const int p = r.nCurPerson;
    const int c = r.nCurCallType;
    auto cube = [&](int day, int slot, int k) -> int& { return m.nScheduleCube(day, slot, k); };
    auto status = [&](int k) { return cube(d, m.slot(kSlotSubsetStatus), k); };
    auto night = [&](int k) { return cube(d, m.slot(kSlotNight), k); };
    const bool inRange = InSchedulingRange(s, d);

    // 1. the assignment code
    cube(d, p, c) = AssignedCode(cube(kHeaderIdDay, kSlotNeeded, c));

    // 2. night calls of the month
    if (status(c) == 0 && night(c) == 1 && inRange) {
        r.nNightCallCount[p] += 1;
        if (r.nNightCallCount[p] > options.nMaxNCMonth)
            ReportRuleViolation(
                s, PlacementViolationText(s, "Rule violation - Total night calls exceed maximum. Person ", d, p, c),
                true);
    }

    // 3. people still needed; 4. new assignments
    cube(d, kSlotNeeded, c) -= 1;
    if (inRange) r.nNewAssignmentCount += 1;

    // 5. spacing
    if (s.bInteractiveRun != 0) ApplySpacingAfterNightCall(s);

    // 6. maximum days
    bool overMaximum = false;
    if (InMonth(s, d)) {
        int& daysLeft = cube(kHeaderMaxDaysDay, p, c);
        if (status(c) != 0) {
            daysLeft -= 1;
            cube(kHeaderSubsetDaysDay, p, c) -= 1;
        } else {
            daysLeft -= 1;
            if (daysLeft == 0) {
                for (int j = 1; j <= m.ND; ++j) {
                    if (SlotKeptOpen(s, j, c) || cube(j, p, c) >= kAssignedBase) continue;
                    cube(j, p, c) = t.nMarkInactive;
                    m.bAvailCube(j, p, c) = 0;
                }
            }
        }
        overMaximum = daysLeft < 0;
        if (overMaximum)
            ReportRuleViolation(
                s, PlacementViolationText(s, "Rule violation - Maximum days exceeded   Person ", d, p, c), inRange);
    }

    // 7. statistics
    AddPlacementStatistics(s, overMaximum);

    // 8. not on the same day or night
    const int personId = cube(kHeaderIdDay, p, c);
    for (int j = 1; j <= m.NP; ++j) {
        if (j == p || !Paired(s.store.bNotSameDayOrNight, personId, cube(kHeaderIdDay, j, c))) continue;
        for (int k = 1; k <= m.NCT; ++k) m.bAvailCube(d, j, k) = 0;
    }

    // 9. not on the same night (or weekend day, when weekend day work is spaced like night calls)
    const bool nightPlacement = night(c) == 1;
    const bool weekendDay = options.bSpaceWEDay && IsWeekend(cube(d, m.slot(kSlotWeekday), c));
    if (nightPlacement || weekendDay) {
        const int requestNoCall = t.nMarkRequestNoCall;
        for (int j = 1; j <= m.NP; ++j) {
            if (j == p || !Paired(s.store.bNotSameNight, personId, cube(kHeaderIdDay, j, c))) continue;
            for (int k = 1; k <= m.NCT; ++k) {
                if (night(k) != 1 && !weekendDay) continue;
                int& cell = cube(d, j, k);
                if (status(k) == 0) {
                    if (r.nDifficulty <= 1 && nightPlacement && night(k) == 1 && status(c) == 0) {
                        m.bAvailCube(d, j, k) = 0;
                        continue;
                    }
                    if (cell < requestNoCall) cell += requestNoCall;
                } else if (cell < requestNoCall) {
                    cell = cell < 0 ? requestNoCall : cell + requestNoCall;
                }
                r.bNotSameNightMark(d, j, k) = 1;
            }
        }
    }

    // 10. the person's other call types of the day
    if (!m.bSubsetsInUse) {
        const bool dayAndNight = s.store.generalSettings.nDayAndNight == 1;
        for (int k = 1; k <= m.NCT; ++k)
            if (!dayAndNight || night(k) == night(c)) m.bAvailCube(d, p, k) = 0;
    } else {
        ApplySubsetRulesOfPlacement(s);
    }

    // 11. the look-ahead list no longer stands once one of its slots is filled
    if (m.bSubsetsInUse) {
        auto& slots = r.nLookAheadSlots;
        for (int k = 1; k <= ListCount(slots); ++k) {
            if (slots(0, k) == d && slots(1, k) == c) {
                EmptyList(slots, Bounds{0, 1});
                break;
            }
        }
    }

    // 12. a subset slot is filled
    if (status(c) >= 1) cube(d, m.slot(kSlotSubsetStatus), c) = 3;
}

namespace {

constexpr const char* kCallAlreadyAssigned = "Rule Violation - Call already assigned ,  not scheduled";
constexpr const char* kUnnecessaryAssignment = "Rule Violation - Unnecessary assignment,  not scheduled";

class Commit {
public:
    Commit(MonthSession& s, int mode)
        : s(s), m(s.model), r(s.run), mode(mode), p(s.run.nCurPerson), today(ToSerial(s.clock.today())) {}

    void run() {
        WalkLinkChain(s);
        const int D = r.nCurDay;
        const int C = r.nCurCallType;
        // The chain as it stands now: the placements below must not depend on the shared buffer.
        std::vector<int> chain;
        for (int j = -m.nChainBack; j <= m.nChainForward; ++j) chain.push_back(m.nLinkChain[j]);
        const int back = m.nChainBack;
        const int forward = m.nChainForward;

        for (int j = -back; j <= forward; ++j) {
            const int d = D + j;
            const int c = chain[static_cast<std::size_t>(j + back)];
            r.nCurDay = d;
            r.nCurCallType = c;
            prior = 0;
            message = nullptr;
            endWalk = false;
            if (cube(d, p, c) == AssignedCode(ctid(c))) continue;
            if (past(d) && s.nEditMode != 1) {
                // A day already past stays as it happened: only the recorded slot itself is written.
                if (mode == kCommitRecorded && j == 0 && !recordPastDay(d, c)) break;
            } else if (mode == kCommitPlacement) {
                placeDay(D, d, c);
            } else {
                forceDay(d, c, mode == kCommitRecorded && j == 0);
            }
            if (s.nMonthScheduleState == -1) rescheduleChecks(d, c);
            if (message) reportRefusal(d, c);
            if (endWalk) break;
        }
        r.nCurDay = D;
        r.nCurCallType = C;
    }

private:
    int& cube(int day, int slot, int k) { return m.nScheduleCube(day, slot, k); }
    int attr(int day, int attribute, int k) { return cube(day, m.slot(attribute), k); }
    int ctid(int k) { return cube(kHeaderIdDay, kSlotNeeded, k); }
    bool available(int d, int c) { return m.bAvailCube(d, p, c) != 0; }
    bool slotToCheck(int d, int c) { return r.bSlotToCheck.inBounds(d, c) && r.bSlotToCheck(d, c) != 0; }
    int openMinimum(int d, int c) { return cube(d, kSlotNeeded, c) - attr(d, kSlotOptionalDemand, c); }

    void assign(int d, int c) {
        prior = cube(d, p, c);
        AssignPersonToSlot(s);
    }

    // Step of the generator's own choice: fills while people are needed.
    void placeDay(int D, int d, int c) {
        if (s.nEditMode == 1) {
            AssignPersonToSlot(s);
        } else if (d == D || !slotToCheck(d, c)) {
            if (cube(d, kSlotNeeded, c) > 0) AssignPersonToSlot(s);
        } else if (openMinimum(d, c) > 0) {
            AssignPersonToSlot(s);
        } else {
            reserve(d, c);
        }
    }

    bool past(int d) const { return ToSerial(s.store.nWorkYear, s.store.nWorkMonth, d) < today; }

    // A recorded assignment on a day already past, written as it happened; false when the slot
    // is a settled subset slot, which ends the walk.
    bool recordPastDay(int d, int c) {
        const int status = attr(d, kSlotSubsetStatus, c);
        int& needed = cube(d, kSlotNeeded, c);
        if (attr(d, kSlotByAssignmentOnly, c) == 1) needed = 1;
        if (status == 3) return false;
        if (status == 1 || status == 2) needed = 1;
        if (needed > 0) assign(d, c);
        return true;
    }

    // Step of an imposed assignment on a day from today on. `onRecord`: the slot is an entry of
    // the calendar (a fixed assignment or an added call), which is placed whenever its slot has
    // room and is named whenever it is not placed.
    void forceDay(int d, int c, bool onRecord) {
        const int status = attr(d, kSlotSubsetStatus, c);
        int& needed = cube(d, kSlotNeeded, c);
        const bool byAssignmentOnly = attr(d, kSlotByAssignmentOnly, c) == 1;
        if (status == 1 || status == 2) {
            needed = 1;
            const auto& initial = s.lasting.bInitialAvail;
            if (initial.inBounds(d, p, c) && initial(d, p, c) != 0) m.bAvailCube(d, p, c) = 1;
        }
        const bool works = attr(d, kSlotWorks, c) == 1;
        if (available(d, c)) {
            if (byAssignmentOnly) needed = 1;
            if (needed <= 0) {
                if (works) {
                    message = kCallAlreadyAssigned;
                    endWalk = true;
                } else if (onRecord) {
                    message = kUnnecessaryAssignment;
                }
                return;
            }
            // Beyond the minimum the generator fills a slot only in its own pass; an entry of the
            // calendar takes the room there is.
            bool mayFill = onRecord || !slotToCheck(d, c) || openMinimum(d, c) > 0;
            if (withdrawn(d, c)) {
                mayFill = false;
                message = "Rule Violation - Person needed elsewhere - not scheduled";
            }
            if (mayFill)
                assign(d, c);
            else
                reserve(d, c);
            return;
        }
        if (!works) {
            if (onRecord) message = kUnnecessaryAssignment;
            return;
        }
        endWalk = true;
        const int x = cube(d, p, c);
        const auto& t = s.tables;
        if (x < t.nMarkNoAssignment) {
            message = "Rule Violation - Superceeding assignment,  not scheduled";
        } else if (x >= t.nMarkInactive && r.bApplyingPredetermined) {
            // A specific assignment of the calendar overrides used-up maximum days.
            if (needed > 0) {
                prior = x - t.nMarkInactive;
                AssignPersonToSlot(s);
            } else if (onRecord) {
                message = kCallAlreadyAssigned;
            }
        } else if (needed > 0) {
            message = "Rule Violation - Invalid assignment,  not scheduled";
        } else if (onRecord) {
            message = kCallAlreadyAssigned;
        }
    }

    bool withdrawn(int d, int c) {
        const auto& list = m.nWithdrawnSlots;
        for (int k = 1; k <= ListCount(list); ++k)
            if (list(0, k) == d && list(1, k) == p && list(2, k) == c) return true;
        return false;
    }

    // Holds the day for the person: first in line for the slot, discouraged from the day's other
    // call types (in day-and-night mode only those of the same night flag).
    void reserve(int d, int c) {
        const int requestNoCall = s.tables.nMarkRequestNoCall;
        const bool dayAndNight = s.store.generalSettings.nDayAndNight == 1;
        for (int i = 1; i <= m.NCT; ++i) {
            if (!available(d, i)) continue;
            int& cell = cube(d, p, i);
            if (i == c) {
                cell = -requestNoCall;
                continue;
            }
            if (dayAndNight && attr(d, kSlotNight, i) != attr(d, kSlotNight, c)) continue;
            if (cell < requestNoCall) cell += requestNoCall;
            r.bOtherRuleMark(d, p, i) = 1;
        }
    }

    // The rules an imposed assignment of a rescheduled month breaks; `prior` is the person's cell
    // just before it was placed (0 when nothing was placed).
    void rescheduleChecks(int d, int c) {
        const int requestNoCall = s.tables.nMarkRequestNoCall;
        const bool nightSlot = attr(d, kSlotNight, c) == 1;
        const bool ordinary = attr(d, kSlotSubsetStatus, c) == 0;
        const bool weekendDay = s.store.options.bSpaceWEDay && IsWeekend(attr(d, kSlotWeekday, c));
        int v = prior;
        if (v >= requestNoCall) {
            if (nightSlot) {
                if (!userMark(s.store.bUserNightAssign, d)) {
                    if (r.bRequestMark(d, p, c)) ruleMessage("Request no call             ", d, c, InMonth(s, d));
                    if (r.bNotSameNightMark(d, p, c)) ruleMessage("Not Same Night              ", d, c, InMonth(s, d));
                    if (r.bDayNightMark(d, p, c) && ordinary)
                        ruleMessage("Incompatible Day and Night  ", d, c, InSchedulingRange(s, d));
                }
            } else {
                const bool dayAndNight = s.store.generalSettings.nDayAndNight == 1;
                if (!userMark(dayAndNight ? s.store.bUserDayAssign : s.store.bUserNightAssign, d)) {
                    const bool inRange = InSchedulingRange(s, d);
                    if (r.bDayNightMark(d, p, c) && ordinary)
                        ruleMessage("Incompatible Day and Night  ", d, c, inRange);
                    if (weekendDay) {
                        if (r.bRequestMark(d, p, c)) ruleMessage("Request no call             ", d, c, inRange);
                        if (r.bNotSameNightMark(d, p, c)) ruleMessage("Not Same Night              ", d, c, inRange);
                    }
                }
            }
            v -= requestNoCall;
        }

        if ((!nightSlot && !weekendDay) || r.bRepeatsPreviousNight) return;
        const int daysOff = s.store.generalSettings.nDaysOffNightCall;
        const int limit = daysOff == 0 ? requestNoCall : s.tables.nSpacingWeights[daysOff];
        if (v >= limit && ordinary) LogSpacingViolation(s, v, d, c);
    }

    // The scheduler's own mark on this day of the rescheduling calendar.
    bool userMark(const Array2<std::uint8_t>& marks, int d) {
        const int windowDay = d + s.store.monthGeometry.nDaysInPrevMonth;
        return marks.inBounds(windowDay, p) && marks(windowDay, p) != 0;
    }

    void ruleMessage(const char* label, int d, int c, bool addToList) {
        const std::string text = std::string("Rule violation - ") + label + "    " +
                                 "Day = " + NumText(std::int64_t{d}) + "    " + LogPersonName(s.store, p) + "    " +
                                 LogCallTypeName(s.store, c);
        ReportRuleViolation(s, text, addToList);
    }

    // A refusal is shown for every day of the month and recorded once per text for the days of
    // the scheduling range.
    void reportRefusal(int d, int c) {
        if (!InMonth(s, d)) return;
        const std::string text = std::string(message) + "   Day  " + NumText(std::int64_t{d}) + "    Call type  " +
                                 LogCallTypeName(s.store, c) + "    Person  " + LogPersonName(s.store, p);
        if (InSchedulingRange(s, d)) {
            const auto& list = r.sViolations;
            bool recorded = false;
            for (auto it = list.rbegin(); it != list.rend() && !recorded; ++it) recorded = *it == text;
            if (!recorded) r.sViolations.push_back(text);
        }
        if (s.bInteractiveRun != 0) s.progress(text);
    }

    MonthSession& s;
    MonthSession::Model& m;
    MonthSession::RunState& r;
    const int mode;
    const int p;
    const SerialDay today;
    int prior = 0;
    const char* message = nullptr;
    bool endWalk = false;
};

}  // namespace

void CommitAssignment(MonthSession& s, int mode) {
    Commit(s, mode).run();
}

}  // namespace veltrano
