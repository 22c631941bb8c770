#pragma once
// The generator's state for one working month: the schedule model (the cube of person cells and
// per-day call-type attributes, and the availability cube), the per-run counters and lists, and
// what must live on from one run of the month to the next ("Next solution" restores snapshots and
// keeps the rotation). The loaded set-up tables stay in the DataStore the session refers to; the
// session writes nothing to the database.
//
// Lifetimes, one nested struct each:
//   Model     - re-dimensioned from nothing by every BuildEngineArrays;
//   RunState  - reset at the start of each generation run (ResetRunCounters and the run entry);
//   Lasting   - survives every build and run of the month: the snapshots and the rotation.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/BoundedArray.h"
#include "common/Clock.h"
#include "common/NameTables.h"
#include "engine/RatioCache.h"
#include "store/DataStore.h"
#include "store/setup/PairRules.h"
#include "store/statistics/StatisticsArray.h"

namespace veltrano {

// ---- model days -------------------------------------------------------------------------------
// Model day d: 1..ND the working month, 0 and below the days before it, ND+1 and above after it.
inline constexpr int kFirstModelDay = -26;      // first day of every model window
inline constexpr int kMaxLastModelDay = 58;     // ND + 27 of a 31-day month
inline constexpr int kDaysAfterMonth = 27;      // the window ends at ND + 27
inline constexpr int kHeaderIdDay = -27;        // slot 0: CTID; slot p: PersonID
inline constexpr int kHeaderMaxDaysDay = 59;    // slot p: remaining maximum days (100 unlimited)
inline constexpr int kHeaderShareDay = 60;      // slot p: PercentPCT
inline constexpr int kHeaderSubsetDaysDay = 61; // slot p: remaining maximum days for subset calls
inline constexpr int kUnlimitedDays = 100;

// ---- slot layout ------------------------------------------------------------------------------
// Slot 0 holds the people still needed; slots 1..NP the person cells; slot NP + k the attribute
// named below (use ModelSlot(NP, k) or Model::slot(k)).
inline constexpr int kSlotNeeded = 0;
inline constexpr int kSlotWeekday = 1;            // NP+1  weekday 1..7, 1 = Sunday
inline constexpr int kSlotHoliday = 2;            // NP+2  1 on an observed holiday
inline constexpr int kSlotWorks = 3;              // NP+3  1 when the type works that day
inline constexpr int kSlotNight = 4;              // NP+4  CWCall: 1 night call, 0 day work
inline constexpr int kSlotLinkForward = 5;        // NP+5  type index linked on the next day
inline constexpr int kSlotLinkBack = 6;           // NP+6  type index linking in from the previous day
inline constexpr int kSlotGroup = 7;              // NP+7  statistics group
inline constexpr int kSlotEligibleCounted = 8;    // NP+8  +1 own eligibility counted, +10 group's
inline constexpr int kSlotOptionalDemand = 9;     // NP+9  people that may stay unfilled
inline constexpr int kSlotAutoSpacing = 10;       // NP+10 automatic spacing value
inline constexpr int kSlotByAssignmentOnly = 11;  // NP+11 1 on the days a by-assignment-only type works
inline constexpr int kSlotUnused = 12;            // NP+12 always 0
inline constexpr int kSlotPriority = 13;          // NP+13 Priority
inline constexpr int kSlotOptionalAsBuilt = 14;   // NP+14 NP+9 as the build left it
inline constexpr int kSlotSubsetStatus = 15;      // NP+15 0 ordinary, 1 subset, 2 may give now, 3 settled
inline constexpr int kSlotParentOfSubsets = 16;   // NP+16 1 on the working days of a parent type
inline constexpr int kAttributeSlots = 16;

constexpr int ModelSlot(int np, int attribute) { return np + attribute; }

// Flags of the availability cube and the mark arrays: 1 true, 0 false (bytes, so that elements
// can be handed out by reference).
using Flag = std::uint8_t;

// What the end of a successful run reads from the database, read once by a caller that makes many
// runs of the month without touching the connection (the search workers of FewestViolations.h).
struct RunDatabaseFacts {
    bool maxDaysBelow31 = false;          // some active person takes an active type with a maximum below 31
    bool previousMonthScheduled = false;  // the month before the working month has an accepted schedule
    std::vector<int> calendarOrder;       // the active CTIDs in calendar order
    AlwaysNeverRules alwaysNeverRules;    // every stored always/never rule
};

// Everything a month session holds apart from the services it refers to: a value, so that the
// search for the fewest violations can give each worker thread its own copy.
struct MonthSessionState {
    // ---- what the calling screen sets before a build or run ---------------------------------
    int nEditMode = 0;             // 1 while an accepted month is being edited; the windows keep it here
    int nMonthScheduleState = 0;   // -1 while a month with an accepted schedule is rescheduled; likewise
    int bInteractiveRun = 0;       // -1 scheduling runs and the set-up check, 0 analyses and edits
    // Where engine messages go (the progress list of the create-schedule window); none when empty.
    std::function<void(const std::string&)> showProgress;
    void progress(const std::string& text) const {
        if (showProgress) showProgress(text);
    }

    // ---- the model: rebuilt from nothing by every BuildEngineArrays ---------------------------
    struct Model {
        int NP = 0;   // nActivePeopleCount when built
        int NCT = 0;  // nActiveCallTypeCount when built
        int ND = 0;   // nDaysInMonth when built

        int slot(int attribute) const { return NP + attribute; }
        int lastWindowDay() const { return ND + kDaysAfterMonth; }

        // (day -27..61, slot 0..NP+16, call type 0..NCT); 32-bit cells holding 16-bit values.
        Array3<int> nScheduleCube;
        // (day -26..58, person 0..NP, call type 0..NCT); person 0 and call type 0 stay false.
        Array3<Flag> bAvailCube;
        // (day 0..ND, person 0..NP, call type 0..NCT): spacing penalties logged this run.
        Array3<int> nSpacingLog;
        bool bSuppressSpacingLog = false;

        // The link chain of the cursor slot: element j is the type index on day nCurDay + j.
        Array1<int> nLinkChain;  // -100..100
        int nChainBack = 0;
        int nChainForward = 0;

        Array1<Flag> bSubsetCallType;  // 0..NCT: Subset = 1
        bool bSubsetsInUse = false;
        Array2<int> nLookAheadSubsets;  // (0..1, 0..n), (0, 0) = n
        Array2<int> nWithdrawnSlots;    // (0..2, 0..n), (0, 0) = n: day, person, call type

        // Set-up messages of the build, 1-based in the rules' wording: entry k is [k - 1] here.
        std::vector<std::string> sSetupMessages;
        std::vector<std::string> sLinkSetupMessages;
        int nSetupMessageCount() const { return static_cast<int>(sSetupMessages.size()); }
        int nLinkSetupMessageCount() const { return static_cast<int>(sLinkSetupMessages.size()); }

        // 0..nCallTypeCount: active index of a CTID, 0 when the CTID is not an active type.
        Array1<int> nCallTypeIndexById;
    } model;

    // ---- one generation run: reset at its start ----------------------------------------------
    struct RunState {
        // Cursors: the slot and person being worked on.
        int nCurDay = 0;
        int nCurPerson = 0;
        int nCurCallType = 0;

        // Switches of the run.
        int nDifficulty = 0;
        int nPassFailed = 0;
        int nCheckMode = 0;
        bool bSequentialOrder = false;
        bool bDaysFirst = false;
        bool bWorstCase = false;
        bool bTightMaxDays = false;
        bool bMaxDaysShort = false;
        bool bApplyingPredetermined = false;
        bool bRepeatsPreviousNight = false;

        // Rule marks by (day -26..ND+27, person 0..NP, call type 0..NCT).
        Array3<Flag> bRequestMark;
        Array3<Flag> bNotSameNightMark;
        Array3<Flag> bDayNightMark;
        Array3<Flag> bOtherRuleMark;

        // Slot masks by (day -26..ND+27, call type 0..NCT).
        Array2<Flag> bSlotToCheck;
        Array2<int> nMinTarget;
        Array2<int> nLinkSuspended;
        Array2<Flag> bSlotOpen;
        Array2<int> nUnfilled;
        Array2<Flag> bLinkOff;

        Array1<int> nNightCallCount;  // person 0..NP
        int nNewAssignmentCount = 0;
        std::vector<std::string> sViolations;  // the ViolationList; count = size
        int nViolationCount() const { return static_cast<int>(sViolations.size()); }

        Array2<int> nSpecialLinkHits;    // (0..3, 0..n), (0, 0) = n: link, day, person, call type
        Array2<int> nLookAheadSlots;     // (0..1, 0..n), (0, 0) = n: day, call type
        Array2<int> nSubsetMaxDaysUsed;  // (0..2, 0..n), (0, 0) = n: day, person, subset type
    } run;

    // ---- the look-ahead of the slot being filled ----------------------------------------------
    // Re-created by the placement pass and the request links for every slot they fill
    // (PrepareLookAhead); written by FlagPeopleNeededElsewhere and the same-day demand pruning,
    // read by the person choice, the request links and the compatible same-day test.
    struct LookAhead {
        // (day, call type 0..NCT): true once the same-day demand pruning ran for the slot while
        // the current slot is being filled; sized to the whole window widened by four days.
        Array2<Flag> bLookAheadDone;
        bool bLookAheadForced = false;        // the slot's person must also take a subset call
        bool bLookAheadFound = false;         // people must be held back for other parent slots
        Array1<Flag> bLookAheadForcedPeople;  // 0..NP: who may take the slot when it is forced
        Array1<Flag> bLookAheadKeepPeople;    // 0..NP: who is held back for other parent slots
        Array1<Flag> bLookAheadCandidates;    // 0..NP: who is preferred for the slot
    } lookAhead;

    // ---- end of the look-ahead --------------------------------------------------------------

    // ---- the rule checks: what they leave for their callers ------------------------------------
    struct Checks {
        // The messages of the last link compatibility check, in the order found.
        std::vector<std::string> sLinkCompatMessages;
        int nLinkCompatMessageCount() const { return static_cast<int>(sLinkCompatMessages.size()); }
        // Days 0..ND that failed the pre-schedule demand check; dimensioned by its caller.
        Array1<Flag> bPreScheduleFailedDay;
        // The details text of the pre-schedule display, built by the demand check's report.
        std::string sPreScheduleDetails;
    } checks;
    // ---- end of the rule checks ----------------------------------------------------------------


    // ---- committing assignments: state of the commits and request links of one run ----------
    struct Commits {
        // (chain offset -nChainBack..nChainForward from the slot being filled, person 0..NP): the
        // compatible day-work type the person would take as well that day, 0 for none. Sized by
        // the person choice before it weighs candidates; written by CheckCompatibleSameDay.
        Array2<int> nSameDayCompat;
        // The follow-up slots queued by the last ApplyRequestLinks, (0..5, 0..n), (0, 0) = n;
        // entry k: (1) reference type, (2) reference day, (3) follow-up type, (4) follow-up day,
        // (5) the person's cell of the follow-up when queued.
        Array2<int> nRequestLinkQueue{{Bounds{0, 5}, Bounds{0, 0}}};
    } commits;

    // ---- the person choice: how each choice was decided, and the night-spacing look-ahead ----
    // The DecisionCounters: raised by every person choice, zeroed by ResetRunCounters, read by the
    // run report. Never part of a snapshot.
    struct DecisionCounters {
        std::int32_t nAssignNotPredetermined = 0;
        std::int32_t nNightAssignNotPredetermined = 0;
        std::int32_t nDecisionsBetweenPeople = 0;
        std::int32_t nNightDecisionsBetweenPeople = 0;
        std::int32_t nStatisticsDecisions = 0;
        std::int32_t nNightStatisticsDecisions = 0;
        std::int32_t nSpacingDecisions = 0;
        std::int32_t nOtherDecisions = 0;
        std::int32_t nMaxNightCallDecisions = 0;
        std::int32_t nMaxDaysDecisions = 0;
        std::int32_t nForcedSubsetDecisions = 0;
        std::int32_t nSubsetSpacingRequestDecisions = 0;
        std::int32_t nLookAheadDecisions = 0;
        std::int32_t nNightAutoSpacingDecisions = 0;
        std::int32_t nDayAutoSpacingDecisions = 0;
        std::int32_t nWrongStatisticsNightDecisions = 0;
        std::int32_t nRequestDecisions = 0;
        std::int32_t nNotSameNightDecisions = 0;
        std::int32_t nDayNightCompatDecisions = 0;
        std::int32_t nOtherRuleDecisions = 0;
        std::int32_t nFinalTies = 0;
        std::int32_t nFinalNightTies = 0;
        std::int32_t nTiesPreTieBreakers = 0;
        std::int32_t nTiesPostTieBreakers = 0;
    };
    struct Choice {
        DecisionCounters counters;
        // 0..NP: free for the night slot being filled and not needed for a night slot nearby;
        // re-created all false by the placement pass for every slot it fills.
        Array1<Flag> bNightLookAhead;
        // The statistics sums and ratios the choice reads, kept from one choice to the next while
        // a placement pass runs (the measures read them through a const session).
        mutable RatioCache ratioCache;
    } choice;
    // ---- end of the person choice ------------------------------------------------------------

    // ---- lives across every build and run of the month (Next solution inherits it) ----------
    struct Lasting {
        int nStartPerson = 0;      // the solution number: where the rotation starts
        // 0..NCT: the person at which the person choice starts its scan for call type c (element
        // 0 unused; a pointer above NP stands for person 1).
        Array1<int> nRotationPointer;
        DateTime dtRunStart{};     // when the current run began; its elapsed times count from it

        // Initial snapshot: the cube and availability as the build left them.
        Array3<int> nInitialCube;
        Array3<Flag> bInitialAvail;
        StatisticsArray dCumStatsSaved;  // the cumulative copy

        struct Level1 {
            StatisticsArray dCumStats;
            StatisticsArray dMonthStats;
            Array3<int> nSpacingLog;
            Array3<int> nScheduleCube;
            Array3<Flag> bAvailCube;
            std::int32_t nNewAssignmentCount = 0;
            std::vector<std::string> sViolations;
            Array2<Flag> bSlotToCheck;
            Array3<Flag> bRequestMark;
            Array3<Flag> bNotSameNightMark;
            Array3<Flag> bDayNightMark;
            Array3<Flag> bOtherRuleMark;
            Array1<std::int32_t> nNightCallCount;
        } level1;

        struct Level2 {
            Array3<int> nScheduleCube;
            Array3<Flag> bAvailCube;
            std::int32_t nNewAssignmentCount = 0;
            std::vector<std::string> sViolations;
            Array2<Flag> bSlotToCheckSaved;
            Array2<Flag> bSlotOpenSaved;
        } level2;
        bool bLevelTwoSaved = false;  // cleared when a scheduling run starts
    } lasting;

    // ---- the generation runs: their results and what lives on between runs of the month ------
    struct Generate {
        // The scheduling order forced (nights, holidays, weekends, Fridays) as the runs of the
        // month use it: taken from the user's option by each run started from the screens, switched
        // off and on by the escalation, never written back to the option.
        bool bForceOrder = true;
        int nSetupViolationCount = 0;  // ViolationList entries the set-up itself produced
        std::int64_t nSetupSeconds = 0;
        std::int64_t nRestoreSeconds = 0;
        int nSubsetErrorChoice = 0;    // 2 once "Leave all unassigned" was answered in a pass
        // NewAssignmentList (field 0..4, entry 0..nNewAssignmentCount): day, CTID, PersonID,
        // holiday flag, 0; the last entry all 0.
        Array2<int> nNewAssignments;
        // SolutionList (field 0..4, entry 0..nSolutionListCount): the assignments merged day by
        // day with the request rows (field 1 = minus the request kind).
        Array2<int> nSolutionList;
        int nSolutionListCount = 0;
        // Set while the runs of a search must not read the database: the end of a run takes its
        // facts from here instead. Empty otherwise.
        std::optional<RunDatabaseFacts> databaseFacts;
    } generate;
    // ---- end of the generation runs ------------------------------------------------------------
};

struct MonthSession : MonthSessionState {
    MonthSession(DataStore& store, const NameTables& tables, const Clock& clock, RandomSource& random)
        : store(store), tables(tables), clock(clock), random(random) {}
    // A copy of `from`'s state bound to other services: a search worker's session over its own
    // store (a copy of the loaded tables) and its own random source.
    MonthSession(const MonthSessionState& from, DataStore& store, const NameTables& tables, const Clock& clock,
                 RandomSource& random)
        : MonthSessionState(from), store(store), tables(tables), clock(clock), random(random) {}

    DataStore& store;           // the loaded set-up tables, requests and statistics
    const NameTables& tables;   // cell codes, spacing weights, day names
    const Clock& clock;         // today is read once per run
    RandomSource& random;

    // Both flags false, the three person sets (0..NP) all false, run.nLookAheadSlots emptied and
    // every bLookAheadDone mark false: what the callers do before each slot they fill.
    void PrepareLookAhead();
    // Re-creates lookAhead.bLookAheadDone all false (days -30..ND+31, call types 0..NCT).
    void ResetLookAheadDone();
    // Re-dimensions the four rule marks of the run to the model (days -26..ND+27, persons 0..NP,
    // call types 0..NCT), all false.
    void ResetRuleMarks();
    // Whether the rule marks have the model's dimensions.
    bool ruleMarksFitModel() const;
};

}  // namespace veltrano
