/*
 * Runs one generation of the working month through a private Driver, which keeps a reference to
 * the session and to its run state. A first run loads the statistics, builds the model, sets the
 * minimum targets, applies the rules and saves level one. A later run restores level one instead.
 * Both then run a placement pass; on failure a second pass from level one at difficulty 1 follows,
 * then a repair loop that corrects the model from a full set-up check and climbs the escalation
 * ladder. LoadAndSchedule and StartScheduling load the month's tables and reset the run state
 * before the first run.
 */
#include "engine/generate/GenerationRun.h"

#include <algorithm>
#include <string>

#include "common/NumberText.h"
#include "engine/LogNames.h"
#include "engine/assign/CountedLists.h"
#include "engine/checks/AutoSpacing.h"
#include "engine/checks/LinkCheck.h"
#include "engine/checks/LinkCompatibility.h"
#include "engine/checks/SetupCheck.h"
#include "engine/choose/MinimumSchedule.h"
#include "engine/choose/PersonChoice.h"
#include "engine/generate/EditPreparation.h"
#include "engine/generate/Escalation.h"
#include "engine/generate/PlacementPass.h"
#include "engine/generate/RunReport.h"
#include "engine/model/ModelBuild.h"
#include "engine/model/Snapshots.h"
#include "engine/run/AssignRules.h"
#include "engine/run/Predetermined.h"
#include "engine/run/RunServices.h"
#include "store/requests/EditAssignments.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/Calendar.h"
#include "store/setup/CallTypes.h"
#include "store/setup/PairRules.h"
#include "store/setup/People.h"
#include "store/statistics/StatisticsLoad.h"

namespace veltrano {

namespace {

// Whole seconds from `from` to `to`: the day difference times 86400, plus the difference of the
// seconds of the day. From 23:59:50 to 00:00:10 the next day this gives 86400 + 0 - 86390 = 20.
std::int64_t SecondsBetween(const DateTime& from, const DateTime& to) {
    auto secondOfDay = [](const DateTime& t) { return std::int64_t{t.hour} * 3600 + t.minute * 60 + t.second; };
    return (ToSerial(to.date) - ToSerial(from.date)) * 86400 + secondOfDay(to) - secondOfDay(from);
}

// One run, made once per call. Its fields carry state between steps: t0, stamped by load, feeds
// the set-up time in applyRules, and goOn links fullSetupCheck to repairLoop.
class Driver {
public:
    Driver(MonthSession& s, Questions& questions, bool firstRun, bool restore)
        : s(s), r(s.run), questions(questions), firstRun(firstRun), restore(restore) {}

    // Each later stage runs only while nPassFailed is still 1. A run that ends failed returns Ok
    // with only the FAILED progress line.
    Status run() {
        start();
        if (restore) {
            ShowRunProgress(s, "Restoring arrays.");
            RestoreState(s, 1);
        } else {
            VELTRANO_TRY(load());
            VELTRANO_TRY(buildModel());
            VELTRANO_TRY(minimumSchedule());
            VELTRANO_TRY(applyRules());
        }
        ShowRunProgress(s, "Scheduling.");
        RunPlacementPass(s);
        if (r.nPassFailed == 1) VELTRANO_TRY(secondPass());
        if (r.nPassFailed == 1) VELTRANO_TRY(repairLoop());
        // The suffix is added only when there are no active people, which is why every pass
        // failed.
        if (r.nPassFailed == 1) {
            ShowRunProgress(s, std::string("FAILED TO FIND A VALID SCHEDULE   ") +
                                   (s.store.nActivePeopleCount == 0 ? " No Active People.  " : ""));
            return Ok();
        }
        // Reached only when one of the passes left nPassFailed other than 1.
        return FinishSuccessfulRun(s, questions);
    }

private:
    int np() const { return s.model.NP; }
    int nct() const { return s.model.NCT; }
    std::int64_t secondsSince(const DateTime& t) const { return SecondsBetween(t, s.clock.now()); }

    // Zeroes both slot masks over the days kFirstModelDay to nDaysInMonth + kDaysAfterMonth and
    // the call types from 0 to the active count. A negative count is clamped to 0.
    void resetMasks() {
        const int nd = s.store.monthGeometry.nDaysInMonth;
        const std::array<Bounds, 2> bounds{Bounds{kFirstModelDay, nd + kDaysAfterMonth},
                                           Bounds{0, std::max(s.store.nActiveCallTypeCount, 0)}};
        r.bSlotToCheck.redim(bounds, 0);
        r.bSlotOpen.redim(bounds, 0);
    }

    // The counters, marks and lists of a run sized to the model.
    void resetRunCounters() {
        ResetRunCounters(s);
        EmptyList(r.nSpecialLinkHits, Bounds{0, 3});
        s.PrepareLookAhead();
    }

    // The forced order is taken from the user's option only on a first run, so a later run keeps
    // the order the earlier runs left.
    void start() {
        r.nDifficulty = 0;
        r.nPassFailed = 0;
        resetMasks();
        r.bWorstCase = false;
        r.bSequentialOrder = false;
        r.bDaysFirst = false;
        if (!restore) s.generate.bForceOrder = s.store.options.bForceOrder;
        resetRunCounters();
        InitRotationPointers(s);
        s.progress("  ");
    }

    Status load() {
        // Stamped before loading, so nSetupSeconds in applyRules covers the loading too.
        t0 = s.clock.now();
        const int people = s.store.nActivePeopleCount;
        if (people < 1)
            ShowRunProgress(s, "No active people.");
        else
            ShowRunProgress(s, "Randomized Starting Person is " +
                                   LogPersonName(s.store, std::clamp(s.lasting.nStartPerson, 1, people)) + ".");
        ShowRunProgress(s, "Loading Database and initializing arrays.");
        VELTRANO_TRY(LoadActiveCumulativeStats(s.store));
        // Only in state -1 are the month's statistics loaded and subtracted from the cumulative
        // ones. The factor is -nGroupCount when equalizing by groups, otherwise 1.
        if (s.nMonthScheduleState == -1) {
            VELTRANO_TRY(LoadActiveMonthStats(s.store));
            const auto& g = s.store.generalSettings;
            SubtractMonthFromCumulative(s, g.nEqualizeByGroups != 0 ? -g.nGroupCount : 1);
        }
        return Ok();
    }

    void resetSpacingLog() {
        auto& m = s.model;
        m.nSpacingLog.redim({Bounds{0, m.ND}, Bounds{0, m.NP}, Bounds{0, m.NCT}}, 0);
        m.bSuppressSpacingLog = false;
    }

    // People whose maximum days for a type are used up are blocked (950) on its ordinary slots;
    // in the repair loop only on the slots not opened for them.
    void markExhaustedMaximum(int day, int c) {
        auto& m = s.model;
        // A slot with a nonzero subset status is left as it is.
        if (m.nScheduleCube(day, m.slot(kSlotSubsetStatus), c) != 0) return;
        for (int p = 1; p <= m.NP; ++p) {
            // A nonzero entry in the kHeaderMaxDaysDay row for this person and type leaves the
            // person untouched.
            if (m.nScheduleCube(kHeaderMaxDaysDay, p, c) != 0) continue;
            int& cell = m.nScheduleCube(day, p, c);
            // The cell is only raised to nMarkInactive, never lowered, so a higher mark already
            // there survives.
            if (cell < s.tables.nMarkInactive) cell = s.tables.nMarkInactive;
            m.bAvailCube(day, p, c) = 0;
        }
    }
    void markExhaustedMaximum() {
        for (int c = 1; c <= nct(); ++c)
            for (int d = kFirstModelDay; d <= s.model.lastWindowDay(); ++d) markExhaustedMaximum(d, c);
    }

    // Optional demand is cut to the minimum target on slots to check and dropped on the rest. For
    // example, optional 3 with target 2 becomes 2, or becomes 0 when the slot is not checked.
    void capMinimumTarget(int d, int c) {
        int& optional = s.model.nScheduleCube(d, s.model.slot(kSlotOptionalDemand), c);
        if (optional <= 0) return;
        if (r.bSlotToCheck(d, c))
            optional = std::min(optional, r.nMinTarget(d, c));
        else
            optional = 0;
    }

    // The initial state is saved before the exhausted-maximum marks, so every RestoreInitialState
    // must be followed by markExhaustedMaximum again, as minimumSchedule and the repair loop do.
    Status buildModel() {
        ClearMonthStatistics(s);
        VELTRANO_TRY(BuildEngineArrays(s, 0));
        resetMasks();
        resetRunCounters();
        EmptyList(s.model.nLookAheadSubsets, Bounds{0, 1});
        EmptyList(s.model.nWithdrawnSlots, Bounds{0, 2});
        resetSpacingLog();
        SaveCumulativeStatistics(s);
        SaveInitialState(s);
        markExhaustedMaximum();
        return Ok();
    }

    Status minimumSchedule() {
        ShowRunProgress(s, "Checking setup.");
        // The targets are worked out on the model and recorded in r. The model and statistics are
        // then put back to their initial state, so only the targets and the caps below carry
        // forward.
        if (np() >= 1) VELTRANO_TRY(SetMinimumScheduleTargets(s));
        resetRunCounters();
        RestoreInitialState(s);
        RestoreCumulativeStatistics(s);
        ClearMonthStatistics(s);
        resetSpacingLog();
        markExhaustedMaximum();
        for (int d = -5; d <= s.model.ND + 6; ++d)
            for (int c = 1; c <= nct(); ++c) capMinimumTarget(d, c);
        return Ok();
    }

    // The ViolationList as the set-up left it: the model build's messages, then (separate day and
    // night assignments) those of the link compatibility check.
    void setupViolations(bool checkCompatibility) {
        r.sViolations = s.model.sSetupMessages;
        // The compatibility messages are added only for separate day and night assignments. With
        // checkCompatibility false, the messages of the earlier check are reused.
        if (s.store.generalSettings.nDayAndNight == 1) {
            if (checkCompatibility) CheckLinkCompatibility(s);
            r.sViolations.insert(r.sViolations.end(), s.checks.sLinkCompatMessages.begin(),
                                 s.checks.sLinkCompatMessages.end());
        }
    }

    Status applyRulesAndLinks() {
        VELTRANO_TRY(ApplyNeverAssignRules(s));
        VELTRANO_TRY(ApplyPredeterminedAssignments(s));
        VELTRANO_TRY(ApplyAlwaysAssignRules(s));
        (void)CheckLinks(s, kLinksReport);
        if (s.store.options.bAutoSpace) ComputeAutoSpacing(s);
        return Ok();
    }

    Status applyRules() {
        setupViolations(true);
        // Counted from the set-up messages alone, before any rule is applied. This is the figure
        // the fewest-violations search compares each run with.
        s.generate.nSetupViolationCount = r.nViolationCount();
        VELTRANO_TRY(applyRulesAndLinks());
        const DateTime t1 = s.clock.now();
        // The save of level one is timed as nRestoreSeconds, while nSetupSeconds runs from t0 and
        // so includes loading and model building.
        SaveState(s, 1);
        s.generate.nRestoreSeconds = secondsSince(t1);
        s.generate.nSetupSeconds = secondsSince(t0);
        return Ok();
    }

    Status secondPass() {
        ShowRunProgress(s, "Failed on first pass.");
        r.nDifficulty = 1;
        ShowRunProgress(s, "Set checking enabled.");
        ShowRunProgress(s, "Restoring arrays.");
        // The failure flag, rotation pointers and counters are reset, so the second pass starts
        // from level one as the first did, now with difficulty 1.
        r.nPassFailed = 0;
        InitRotationPointers(s);
        resetRunCounters();
        RestoreState(s, 1);
        ShowRunProgress(s, "Scheduling.");
        RunPlacementPass(s);
        return Ok();
    }

    Status fullSetupCheck() {
        const DateTime t = s.clock.now();
        // The check starts from the state before any rule. It applies only the predetermined and
        // always-assign rules, with every slot open and only slots with optional demand to check.
        RestoreInitialState(s);
        resetRunCounters();
        r.nCheckMode = 2;
        const std::array<Bounds, 2> masks{Bounds{kFirstModelDay, s.model.lastWindowDay()}, Bounds{0, nct()}};
        r.nUnfilled.redim(masks, 0);
        r.bLinkOff.redim(masks, 0);
        r.bSlotToCheck.redim(masks, 0);
        r.bSlotOpen.redim(masks, 0);
        for (int d = kFirstModelDay; d <= s.model.lastWindowDay(); ++d)
            for (int c = 1; c <= nct(); ++c) {
                r.bSlotOpen(d, c) = 1;
                if (s.model.nScheduleCube(d, s.model.slot(kSlotOptionalDemand), c) > 0) r.bSlotToCheck(d, c) = 1;
            }
        VELTRANO_TRY(ApplyPredeterminedAssignments(s));
        VELTRANO_TRY(ApplyAlwaysAssignRules(s));
        if (np() == 0) {
            s.progress("NO ACTIVE PEOPLE");
            goOn = false;
        } else {
            goOn = RunCheckSetup(s);
            // On a failed check a first run asks the user and goes on only on Yes; a later run
            // always goes on.
            if (!goOn)
                goOn = !firstRun || questions.message("ACCEPT PARTIAL SCHEDULE?", "COMPLETE SCHEDULE IMPOSSIBLE",
                                                      Questions::YesNo) == Questions::Yes;
        }
        s.generate.nSetupSeconds += secondsSince(t);
        return Ok();
    }

    // The corrections the full set-up check found, applied once per month and kept in level two.
    Status applyCorrections() {
        const DateTime t = s.clock.now();
        // Resets ViolationList to the set-up messages without running the compatibility check
        // again.
        setupViolations(false);
        const DateTime t1 = s.clock.now();
        RestoreCumulativeStatistics(s);
        ClearMonthStatistics(s);
        RestoreInitialState(s);
        resetSpacingLog();
        s.generate.nRestoreSeconds += secondsSince(t1);
        ShowRunProgress(s, "Applying any corrections.");
        auto& m = s.model;
        for (int c = 1; c <= nct(); ++c)
            for (int d = kFirstModelDay; d <= m.lastWindowDay(); ++d) {
                const int n = r.nUnfilled(d, c);
                if (n <= 0) continue;
                // Each unfilled count lowers the needed count of its slot and is reported as a
                // violation.
                m.nScheduleCube(d, kSlotNeeded, c) -= n;
                report("Rule Violation - Unable to schedule " + NumText(std::int64_t{n}) +
                           (n == 1 ? " person for '" : " people for '") + LogCallTypeName(s.store, c) + "' on day " +
                           NumText(std::int64_t{d}),
                       d);
            }
        for (int c = 1; c <= nct(); ++c)
            for (int d = kFirstModelDay; d <= m.lastWindowDay(); ++d)
                if (r.bLinkOff(d, c) && ClearSlotLinks(s, d, c))
                    report("Rule Violation - Link off.  Day " + PlainNum(d) + " Call type '" +
                               LogCallTypeName(s.store, c) + "'",
                           d);
        SaveState(s, 2);
        s.generate.nSetupSeconds += secondsSince(t);
        return Ok();
    }

    // Only days 1..ND reach ViolationList; lines about days outside the month go only to the
    // progress log.
    void report(const std::string& line, int day) {
        s.progress(line);
        if (day >= 1 && day <= s.model.ND) r.sViolations.push_back(line);
    }

    Status repairLoop() {
        ShowRunProgress(s, "Failed on second pass");
        r.nDifficulty = 2;
        ShowRunProgress(s, "Enabling error detection and correction.");
        // With a saved level two the full check and the suspension of links and maximum days are
        // skipped, and the loop starts at once.
        if (s.lasting.bLevelTwoSaved)
            goOn = true;
        else
            VELTRANO_TRY(fullSetupCheck());
        if (goOn) {
            StartLadder(ladder, s);
            r.bTightMaxDays = false;
            if (!s.lasting.bLevelTwoSaved) {
                const DateTime t = s.clock.now();
                r.bMaxDaysShort = false;
                VELTRANO_TRY(SuspendLinksAndMaximumDays(s));
                s.generate.nSetupSeconds += secondsSince(t);
            }
        }
        // Each round rebuilds the model, either by restoring level two or by applying the
        // corrections, then applies the ladder state and runs a pass. A successful pass breaks
        // out; otherwise Escalate decides whether another round follows. When the ladder stops,
        // nPassFailed stays 1 and run reports failure.
        while (goOn) {
            goOn = false;
            r.nPassFailed = 0;
            InitRotationPointers(s);
            resetRunCounters();
            if (s.lasting.bLevelTwoSaved) {
                ShowRunProgress(s, "Restoring level two arrays.");
                RestoreCumulativeStatistics(s);
                ClearMonthStatistics(s);
                RestoreState(s, 2);
                ShowRunProgress(s, "Applying any corrections.");
            } else {
                VELTRANO_TRY(applyCorrections());
            }
            ApplyEscalationState(s, ladder);
            for (int c = 1; c <= nct(); ++c)
                for (int d = kFirstModelDay; d <= s.model.lastWindowDay(); ++d) {
                    capMinimumTarget(d, c);
                    if (!r.bSlotOpen(d, c)) markExhaustedMaximum(d, c);
                }
            ReleaseLinksOnFailedDays(s, ladder);
            VELTRANO_TRY(applyRulesAndLinks());
            ShowRunProgress(s, LevelMessage(r.nDifficulty));
            RunPlacementPass(s);
            if (r.nPassFailed != 1) break;
            const EscalationStep step = Escalate(s, ladder);
            goOn = step.goOn;
            if (step.tightMaximumDays) {
                // When maximum days were short, links and maximum days are suspended again and
                // both masks are copied into level2, before the maximum days are tightened.
                if (r.bMaxDaysShort) {
                    VELTRANO_TRY(SuspendLinksAndMaximumDays(s));
                    s.lasting.level2.bSlotToCheckSaved = r.bSlotToCheck;
                    s.lasting.level2.bSlotOpenSaved = r.bSlotOpen;
                }
                VELTRANO_TRY(TightMaximumDays(s));
            }
        }
        return Ok();
    }

    MonthSession& s;
    MonthSession::RunState& r;
    Questions& questions;
    const bool firstRun;
    const bool restore;
    DateTime t0{};
    bool goOn = false;
    EscalationLadder ladder;
};

}  // namespace

// A fresh Driver per call, so goOn, the ladder and t0 never carry over from one run to the next.
Status GenerateSchedule(MonthSession& s, Questions& questions, bool firstRun, bool restore) {
    return Driver(s, questions, firstRun, restore).run();
}

Status LoadAndSchedule(MonthSession& s, Questions& questions) {
    DataStore& store = s.store;
    MakeMonthCalendar(store);
    // State -1 skips the request grid and the neighbouring assignments.
    if (s.nMonthScheduleState != -1) {
        VELTRANO_TRY(LoadRequestGrid(store, kEntryGrid, ScheduleScreenState{s.nMonthScheduleState, s.nEditMode}));
        VELTRANO_TRY(LoadAdjacentAssignments(store));
    }
    VELTRANO_TRY(LoadActivePeople(store));
    VELTRANO_TRY(LoadActiveCallTypes(store));
    VELTRANO_TRY(LoadNotTogetherMatrices(store));
    SetActiveEqualCodes(s);
    // The start person is drawn only after the active people are loaded.
    PickRandomStartPerson(s);
    return GenerateSchedule(s, questions, true, false);
}

Result<bool> StartScheduling(MonthSession& s, Questions& questions) {
    s.bInteractiveRun = -1;
    // Clearing the level-two flag makes the repair loop run the full set-up check again for this
    // month. The result is true exactly when nPassFailed ended at 0.
    s.lasting.bLevelTwoSaved = false;
    s.lasting.dtRunStart = s.clock.now();
    s.progress("Start elapsed Time");
    VELTRANO_TRY(LoadAndSchedule(s, questions));
    return s.run.nPassFailed == 0;
}

}  // namespace veltrano
