/*
 * Drives the difficulty ladder of the repair loop. Escalate tests the ladder flags in a fixed
 * order, so each stage is taken once before the next, and it records the chosen level in
 * run.nDifficulty. ApplyEscalationState then turns that level into run switches, progress lines
 * and ViolationList entries before the next pass. ClearSlotLinks and ReleaseLinksOnFailedDays
 * remove day-to-day slot links around failed slots once the failed-day marks have been reset.
 * StartLadder must set the ladder up before the first Escalate.
 */
#include "engine/generate/Escalation.h"

#include <string>

#include "common/NumberText.h"
#include "engine/LogNames.h"
#include "engine/assign/DayRanges.h"

namespace veltrano {

namespace {

constexpr const char* kOrderNotForced = "Rule Violation - Scheduling order not forced.";

int Needed(const MonthSession& s, int day, int c) {
    return s.model.nScheduleCube(day, kSlotNeeded, c);
}

bool InWindow(const MonthSession& s, int day) {
    return day >= kFirstModelDay && day <= s.model.lastWindowDay();
}

}  // namespace

std::int64_t ElapsedSeconds(const MonthSession& s) {
    const DateTime& from = s.lasting.dtRunStart;
    const DateTime to = s.clock.now();
    // The result is the difference in day serials times 86400, plus the difference in seconds of
    // day. For example, a start at 23:59:50 and a now of 00:00:10 on the next day gives 86400 + 10
    // - 86390 = 20.
    auto secondOfDay = [](const DateTime& t) { return std::int64_t{t.hour} * 3600 + t.minute * 60 + t.second; };
    return (ToSerial(to.date) - ToSerial(from.date)) * 86400 + secondOfDay(to) - secondOfDay(from);
}

void StartLadder(EscalationLadder& ladder, const MonthSession& s) {
    ladder = EscalationLadder{};
    // The days-first stage counts as already taken unless nDayAndNight is 1.
    ladder.bDaysFirstDone = s.store.generalSettings.nDayAndNight != 1;
}

EscalationStep Escalate(MonthSession& s, EscalationLadder& ladder) {
    auto& r = s.run;
    if (!r.bTightMaxDays) {
        r.nDifficulty = 3;
        r.bTightMaxDays = true;
        return {true, true};
    }
    // This stage only sets bForceOrderOff. ApplyEscalationState clears bForceOrder, so the next
    // Escalate moves past this test.
    if (s.generate.bForceOrder && r.nDifficulty < 11) {
        r.nDifficulty = 4;
        ladder.bForceOrderOff = true;
        return {true, false};
    }
    if (!ladder.bTetrisDone) {
        if (!ladder.bTetrisStarted) {
            const int daysOff = s.store.generalSettings.nDaysOffNightCall;
            // The starting level comes from the days off. A value of 4 or more starts at 5, and 0
            // or less starts at 8. For example, 2 days off gives 6, then 7, then 8, and level 8
            // marks the tetris stage done.
            r.nDifficulty = daysOff >= 4 ? 5 : daysOff <= 0 ? 8 : 8 - daysOff;
            ladder.bTetrisStarted = true;
        } else {
            ++r.nDifficulty;
        }
        if (r.nDifficulty >= 8) ladder.bTetrisDone = true;
        return {true, false};
    }
    if (!ladder.bSequentialDone) {
        r.nDifficulty = 9;
        // Only pending is set here. ApplyEscalationState marks the stage done, so exactly one pass
        // runs in sequential order.
        ladder.bSequentialPending = true;
        return {true, false};
    }
    if (!ladder.bDaysFirstDone && r.nDifficulty < 11) {
        r.nDifficulty = 10;
        ladder.bDaysFirstDone = true;
        return {true, false};
    }

    // Because the difficulty is now 11, the tests for the force-order and days-first stages, which
    // require a level below 11, can no longer be passed. Restoring their options here therefore
    // does not reopen them.
    r.nDifficulty = 11;
    if (ladder.bForceOrderOff) {
        s.generate.bForceOrder = true;
        ladder.bForceOrderOff = false;
    }
    if (s.store.generalSettings.nDayAndNight == 1 && ladder.bDaysFirstDone) {
        ladder.bDaysFirstDone = false;
        r.bDaysFirst = false;
    }
    // Each distinct failing (day, call type) cursor is marked once. When a failure repeats at a
    // marked slot, the marks are cleared once, then level 12 starts, and a later call returns goOn
    // false.
    const std::pair<int, int> failed{r.nCurDay, r.nCurCallType};
    if (!ladder.failedDayMarked(failed.first, failed.second)) {
        ladder.bFailedDayMarks.insert(failed);
        ladder.bFailedDayRoutines = true;
        return {true, false};
    }
    if (!ladder.bFailedMarksReset) {
        ladder.bFailedDayMarks.clear();
        ladder.bFailedMarksReset = true;
        return {true, false};
    }
    if (r.bWorstCase) return {false, false};
    r.nDifficulty = 12;
    r.bWorstCase = true;
    s.progress("Start worst case algorithims   Elapsed Time =  " + NumText(ElapsedSeconds(s)) + " seconds");
    return {true, false};
}

void ApplyEscalationState(MonthSession& s, EscalationLadder& ladder) {
    auto& r = s.run;
    const int nct = s.model.NCT;
    // Marks outside the window, with an invalid call type, or whose slot no longer needs people
    // are skipped.
    if (ladder.bFailedDayRoutines)
        for (const auto& [day, c2] : ladder.bFailedDayMarks)
            if (InWindow(s, day) && c2 >= 1 && c2 <= nct && Needed(s, day, c2) >= 1)
                for (int c = 1; c <= nct; ++c) r.bSlotOpen(day, c) = 1;

    const std::string difficulty = "  Scheduling difficulty = " + NumText(std::int64_t{r.nDifficulty});
    if (ladder.bForceOrderOff) {
        s.generate.bForceOrder = false;
        s.progress(kOrderNotForced + difficulty);
        r.sViolations.emplace_back(kOrderNotForced);
    }
    if (ladder.bSequentialPending) {
        r.bSequentialOrder = true;
        ladder.bSequentialDone = true;
        ladder.bSequentialPending = false;
        const std::string line = "Rule Violation - Sequential scheduling forced." + difficulty;
        s.progress(line);
        r.sViolations.push_back(line);
    } else {
        r.bSequentialOrder = false;
    }
    if (s.store.generalSettings.nDayAndNight == 1 && ladder.bDaysFirstDone) {
        r.bDaysFirst = true;
        const std::string line = "Rule Violation - Scheduling days first forced";
        s.progress(line);
        r.sViolations.push_back(line);
    }
}

bool ClearSlotLinks(MonthSession& s, int day, int c) {
    auto& m = s.model;
    auto& cube = m.nScheduleCube;
    bool existed = false;
    // The backward link holds the linked call type of the day before. Both ends are cleared so the
    // links stay symmetric, and inBounds guards the first and last days.
    const int back = cube(day, m.slot(kSlotLinkBack), c);
    if (back != 0) {
        cube(day, m.slot(kSlotLinkBack), c) = 0;
        if (cube.inBounds(day - 1, 0, back)) cube(day - 1, m.slot(kSlotLinkForward), back) = 0;
        existed = true;
    }
    const int forward = cube(day, m.slot(kSlotLinkForward), c);
    if (forward != 0) {
        cube(day, m.slot(kSlotLinkForward), c) = 0;
        if (cube.inBounds(day + 1, 0, forward)) cube(day + 1, m.slot(kSlotLinkBack), forward) = 0;
        existed = true;
    }
    return existed;
}

void ReleaseLinksOnFailedDays(MonthSession& s, const EscalationLadder& ladder) {
    // This runs only after the marks were reset, so it works on the marks recorded since then.
    if (!ladder.bFailedDayRoutines || !ladder.bFailedMarksReset) return;
    const auto& m = s.model;
    std::set<std::pair<int, int>> released;
    for (const auto& [day, c2] : ladder.bFailedDayMarks) {
        if (!InWindow(s, day) || c2 < 1 || c2 > m.NCT || Needed(s, day, c2) < 1) continue;
        const int night = m.nScheduleCube(day, m.slot(kSlotNight), c2);
        for (int c = 1; c <= m.NCT; ++c) {
            // When nDayAndNight is nonzero, only the call types whose night value matches the
            // marked slot are considered.
            if (s.store.generalSettings.nDayAndNight != 0 && m.nScheduleCube(day, m.slot(kSlotNight), c) != night)
                continue;
            if (Needed(s, day, c) < 1 || released.count({day, c})) continue;
            bool shared = false;
            for (int p = 1; p <= m.NP && !shared; ++p) shared = m.bAvailCube(day, p, c) && m.bAvailCube(day, p, c2);
            if (!shared) continue;
            // The slot is recorded even when it had no link, so each (day, type) is handled once
            // across all marks.
            released.insert({day, c});
            if (!ClearSlotLinks(s, day, c)) continue;
            const std::string line = "Rule violation - Links off   Day " + NumText(std::int64_t{day}) +
                                     "    Calltype '" + LogCallTypeName(s.store, c) + "'";
            s.progress(line);
            // Every release is logged to progress, but only days inside the month go into the
            // ViolationList.
            if (InMonth(s, day)) s.run.sViolations.push_back(line);
        }
    }
}

// Any level outside 2..12 gives an empty message.
const char* LevelMessage(int difficulty) {
    switch (difficulty) {
        case 2:
            return "Scheduling, error detection and correction on.";
        case 3:
            return "Scheduling, tight maximum day algorithm on.";
        case 4:
            return "Scheduling, force order off.";
        case 5:
            return "Scheduling, tetris fix #3 0n.";
        case 6:
            return "Scheduling, tetris fix #2 0n.";
        case 7:
            return "Scheduling, tetris fix #1 0n.";
        case 8:
            return "Scheduling, phantom tetris fix on.";
        case 9:
            return "Scheduling sequentially.";
        case 10:
            return "Scheduling, force order days on.";
        case 11:
            return "Scheduling, failed day routines on, scheduling options restored.";
        case 12:
            return "Scheduling what can be scheduled.";
        default:
            return "";
    }
}

}  // namespace veltrano
