/*
 * Builds the working month's model for the set-up check and then runs the check's tests on it, so
 * PrepareCheckSetup has to come before RunCheckSetup. The preparation loads the store, builds the
 * engine arrays, saves the initial snapshot, sizes the run's slot marks, and applies the fixed
 * assignments and always rules. The run calls the daily demand check once per filter, then tests
 * and applies the links. It then switches the shortfall mode to its link-off form and repeats the
 * demand check. Two local helpers each wrap one demand test with its progress lines.
 */
#include "engine/checks/SetupCheck.h"

#include <string>

#include "engine/checks/DemandCheck.h"
#include "engine/checks/LinkCheck.h"
#include "engine/checks/ShortfallModes.h"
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

namespace veltrano {

Status PrepareCheckSetup(MonthSession& s) {
    auto& store = s.store;
    s.bInteractiveRun = -1;
    s.run.nCheckMode = kReportShortfall;
    s.progress("Loading Database");
    MakeMonthCalendar(store);
    VELTRANO_TRY(LoadRequestGrid(store, kCheckEntryGrid, kNotReschedulingOrEditing));
    VELTRANO_TRY(LoadAdjacentAssignments(store, 1));
    VELTRANO_TRY(LoadActivePeople(store));
    VELTRANO_TRY(LoadActiveCallTypes(store));
    SetActiveEqualCodes(s);

    s.progress("Initializing Arrays");
    ClearMonthStatistics(s);
    store.dCumStatsActive = store.dMonthStatsActive;

    s.run.nDifficulty = 1;
    VELTRANO_TRY(BuildEngineArrays(s, 1));
    // The counters and marks are reset once the model is built, so that they take its size.
    ResetRunCounters(s);
    SaveInitialState(s);
    VELTRANO_TRY(LoadNotTogetherMatrices(store));

    auto& r = s.run;
    const auto& m = s.model;
    // Both mark arrays span the model days up to the last window day and call types 0..NCT; column
    // 0 exists, but the loops below only fill 1..NCT.
    const std::array<Bounds, 2> slots{Bounds{kFirstModelDay, m.lastWindowDay()}, Bounds{0, m.NCT}};
    r.bSlotToCheck.redim(slots, 0);
    r.bSlotOpen.redim(slots, 0);
    r.bLinkOff.redim(slots, 0);
    for (int d = kFirstModelDay; d <= m.lastWindowDay(); ++d) {
        for (int c = 1; c <= m.NCT; ++c) {
            r.bSlotOpen(d, c) = 1;
            // Every slot starts open, but only a slot with positive optional demand is marked for
            // checking.
            if (m.nScheduleCube(d, m.slot(kSlotOptionalDemand), c) > 0) r.bSlotToCheck(d, c) = 1;
        }
    }

    s.PrepareLookAhead();
    VELTRANO_TRY(ApplyPredeterminedAssignments(s, 1));
    return ApplyAlwaysAssignRules(s);
}

namespace {

// One enough-people test: `label` is "" or " - nights" / " - days".
bool PeopleTest(MonthSession& s, int filter, const std::string& label) {
    s.progress("Begin number of people test" + label);
    const bool failed = CheckDailyDemand(s, filter);
    // The std::string operand is what lets this concatenation compile, since the conditional
    // yields a character pointer.
    s.progress((failed ? "Failed" : "Passed") + std::string(" - enough people test") + label);
    return failed;
}

// The enough-people test once the links are applied; `failedAny` is what the tests so far found.
bool PeopleAfterLinksTest(MonthSession& s, int filter, const std::string& label, bool failedAny) {
    s.progress("Begin number of people after links test" + label);
    const bool failed = CheckDailyDemand(s, filter);
    if (failed) {
        s.progress("Failed - enough people after links test" + label);
    } else if (failedAny) {
        s.progress("No additional failures after links test" + label);
    } else {
        s.progress("Passed - enough people after links test" + label);
    }
    return failed;
}

}  // namespace

bool RunCheckSetup(MonthSession& s) {
    const bool dayAndNight = s.store.generalSettings.nDayAndNight == 1;
    bool failedBefore = false;
    bool failedAny = false;
    bool linksFailed = false;

    s.progress("BEGIN SET UP CHECK");
    if (dayAndNight) {
        // The |= operator does not short-circuit, so the days test still runs and logs after the
        // nights test fails.
        failedBefore |= PeopleTest(s, 1, " - nights");
        failedBefore |= PeopleTest(s, 0, " - days");
    } else {
        failedBefore |= PeopleTest(s, 1, "");
    }
    failedAny = failedBefore;

    s.progress("Begin links test");
    // CheckLinks reports success as true, hence the negation; its result in apply mode below is
    // ignored.
    linksFailed = !CheckLinks(s, kLinksTest);
    s.progress(linksFailed ? "Failed - links test" : "Passed - links test");

    // Only modes 1 and 2 change, so later shortfalls switch links off, with or without a report;
    // any other mode stays as it was.
    CheckLinks(s, kLinksApply);
    if (s.run.nCheckMode == kReportShortfall)
        s.run.nCheckMode = kLinkOffReported;
    else if (s.run.nCheckMode == kCorrectDemand)
        s.run.nCheckMode = kLinkOffQuiet;

    if (dayAndNight) {
        // failedAny now includes this nights result, so a nights failure after the links makes a
        // clean days result read "No additional failures".
        failedAny |= PeopleAfterLinksTest(s, 1, " - nights", failedAny);
        failedAny |= PeopleAfterLinksTest(s, 0, " - days", failedAny);
    } else {
        failedAny |= PeopleAfterLinksTest(s, 1, "", failedAny);
    }

    s.progress(!failedAny && !linksFailed ? "END SET UP CHECK - PASSED" : "END SET UP CHECK - FAILED");
    // Example: the days test fails before the links and everything afterwards passes, so the
    // closing line says FAILED and false is returned; only the pre-link tests decide the return
    // value.
    return !failedBefore;
}

}  // namespace veltrano
