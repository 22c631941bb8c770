/*
 * Finishes a successful generate run. When subsets are in use, it first runs the subset passes,
 * then gathers two database facts and formats the report: options, advanced options, decision
 * counters, advice and a closing summary. Each report line goes to progress, then the result lists
 * are rebuilt and the last message is sent. The lists are built after the subset passes, so they
 * include whatever those passes assign.
 */
#include "engine/generate/RunReport.h"

#include <cstdlib>

#include "common/BasicMath.h"
#include "common/NumberText.h"
#include "common/SerialDate.h"
#include "engine/LogNames.h"
#include "engine/ProgressLog.h"
#include "engine/generate/Escalation.h"
#include "engine/generate/PlacementPass.h"
#include "engine/generate/ResultLists.h"
#include "engine/generate/SubsetCalls.h"
#include "engine/run/RunServices.h"
#include "store/db/SqlDates.h"
#include "store/setup/Eligibility.h"

namespace veltrano {

namespace {

std::string Num(std::int64_t n) {
    return NumText(n);
}
std::string Plain(std::int64_t n) {
    return PlainNum(n);
}

// bScheduleDays index 0 stands for holidays and 1..7 for weekdays. A weekday whose flag is off
// still counts when the holiday slot is 1 and index 0 is on.
bool DayKindScheduled(const MonthSession& s, int d, int c) {
    const auto& m = s.model;
    const auto& days = s.store.options.bScheduleDays;
    const int weekday = m.nScheduleCube(d, m.slot(kSlotWeekday), c);
    if (weekday >= 1 && weekday <= 7 && days[static_cast<std::size_t>(weekday)]) return true;
    return days[0] && m.nScheduleCube(d, m.slot(kSlotHoliday), c) == 1;
}

// Returns an empty name for a CTID that is not active; the caller checks IsActive first.
std::string ActiveName(const MonthSession& s, int ctid) {
    for (int c = 1; c <= s.store.nActiveCallTypeCount; ++c)
        if (s.store.nActiveCallTypeIDs[c] == ctid) return LogCallTypeName(s.store, c);
    return {};
}

bool IsActive(const MonthSession& s, int ctid) {
    for (int c = 1; c <= s.store.nActiveCallTypeCount; ++c)
        if (s.store.nActiveCallTypeIDs[c] == ctid) return true;
    return false;
}

void AdvancedOptionLines(const MonthSession& s, std::vector<std::string>& out) {
    const auto& o = s.store.options;
    const auto& g = s.store.generalSettings;
    const int nd = s.model.ND;
    bool allDays = true;
    for (bool scheduled : o.bScheduleDays) allDays = allDays && scheduled;
    // A finish day at or below ND counts as set, so only a finish day past the month's end is the
    // default. A start day above 0 counts as set too.
    const bool differs = !allDays || o.nStartDay > 0 || o.nFinishDay <= nd || !o.bMinFirst || !o.bMaxOverMinSchedule ||
                         o.bSpaceWEDay || o.nWESpacingOffset != 0 || g.nOnlyOneSubsetPerDay != 0 ||
                         o.nBiasAgainstMultipleSubsets != 1 || o.bDoNotAllowTogether;
    if (!differs) {
        out.emplace_back("All advanced options set to defaults");
        return;
    }
    out.emplace_back("Non-default advanced options -");
    if (!o.bScheduleDays[0]) out.emplace_back("   Holidays not scheduled");
    for (std::size_t k = 1; k <= 7; ++k)
        if (!o.bScheduleDays[k]) out.push_back("   " + s.tables.sDayNames[k - 1] + "s not scheduled");
    // nWorkMonth is used as a 1-based index into the month names.
    const std::string& month = s.tables.sMonthNames[static_cast<std::size_t>(s.store.nWorkMonth - 1)];
    if (o.nStartDay > 0) out.push_back("   Start scheduling on " + month + " " + Plain(o.nStartDay));
    if (o.nFinishDay <= nd) out.push_back("   Stop scheduling on " + month + " " + Plain(o.nFinishDay));
    if (!o.bMinFirst) out.emplace_back("   Minimum schedule not forced to be done first");
    if (!o.bMaxOverMinSchedule) out.emplace_back("   Schedule not maximized beyond minimum schedule");
    if (o.bSpaceWEDay) out.emplace_back("   Weekend day time assignments spaced as night call");
    if (o.nWESpacingOffset < 0)
        out.push_back("   Weekend spacing " + Plain(std::abs(o.nWESpacingOffset)) +
                      " less than consecutive day spacing");
    if (o.nWESpacingOffset > 0)
        out.push_back("   Weekend spacing " + Plain(o.nWESpacingOffset) + " more than consecutive day spacing");
    // When one subset per person per day is set, this returns early, so neither the bias line nor
    // the do-not-allow-together pairs are reported.
    if (g.nOnlyOneSubsetPerDay != 0) {
        out.emplace_back("   Only one subset call per person per day allowed");
        return;
    }
    if (o.nBiasAgainstMultipleSubsets != 1)
        out.emplace_back("   No bias against multiple subset assignments per person per day");
    if (!o.bDoNotAllowTogether) return;
    const auto& pairs = o.nDoNotAllowTogether;
    // Cell (0,0) holds the pair count, and pair i sits in column i at rows 0 and 1. The loop stops
    // at the count or at the first column out of bounds. A pair is listed only when both of its
    // types are active.
    const int n = pairs.inBounds(0, 0) ? pairs(0, 0) : 0;
    for (int i = 1; i <= n && pairs.inBounds(1, i); ++i)
        if (IsActive(s, pairs(0, i)) && IsActive(s, pairs(1, i)))
            out.push_back("   " + ActiveName(s, pairs(0, i)) + " and " + ActiveName(s, pairs(1, i)) +
                          " can not be assigned together");
}

void AdviceLines(const MonthSession& s, const ReportFacts& facts, std::vector<std::string>& out) {
    const auto& k = s.choice.counters;
    // Without non-predetermined night assignments, no advice is given; this also keeps the
    // division below from using zero.
    if (k.nNightAssignNotPredetermined <= 0) return;
    const auto& o = s.store.options;
    const int daysOff = s.store.generalSettings.nDaysOffNightCall;
    const double share = static_cast<double>(k.nWrongStatisticsNightDecisions) /
                         static_cast<double>(k.nNightAssignNotPredetermined) * 100.0;
    // With 3 wrong decisions out of 12, the share is 25: not above 25 and not below 10, so only
    // the percent line is written.
    const auto p = static_cast<std::int64_t>(RoundHalfEven(share));
    out.push_back("Percent final night call decisions with the wrong statistics  = " + Plain(p));
    // The thresholds below are fractions of the night statistics decisions.
    const double S = k.nNightStatisticsDecisions;
    if (p > 25) {
        if (k.nSpacingDecisions > k.nNightStatisticsDecisions && daysOff > 1)
            out.emplace_back("Reducing nominal days between night call may give better statistics");
        if (o.bAutoSpace && k.nNightAutoSpacingDecisions > S / 6.0 && o.nAutoSpaceLevel < 2)
            out.emplace_back("Reducing autospacing may give better statistics");
        if (k.nRequestDecisions > S / 5.0)
            out.emplace_back("Limiting the number of requests may give better statistics");
    } else if (p < 10) {
        if (facts.previousMonthScheduled) {
            if (daysOff < s.tables.nSpacingLevels && k.nSpacingDecisions < S / 2.0)
                out.emplace_back("Increasing nominal days between night call may give a better schedule");
            if (o.bAutoSpace) {
                if (o.nAutoSpaceLevel > 0 && k.nNightAutoSpacingDecisions < S / 10.0)
                    out.emplace_back("Increasing autospacing may give a better schedule");
            } else {
                out.emplace_back("Enabling autospacing may give a better schedule");
            }
        } else {
            out.emplace_back("Statistics are better with the preceding month unscheduled.");
        }
    }
}

}  // namespace

// The first day is today's day once the work month has begun. If today lies ND or more days past
// the month's first day, it becomes ND+1, which leaves the loops empty unless nStartDay then
// raises it.
void ScheduleSubsetPasses(MonthSession& s, Questions& questions) {
    ShowRunProgress(s, "Scheduling subsets.");
    const auto& m = s.model;
    const SerialDay firstOfMonth = ToSerial(s.store.nWorkYear, s.store.nWorkMonth, 1);
    const SerialDay today = ToSerial(s.clock.today());
    int first = firstOfMonth >= today ? 1 : s.clock.today().day;
    if (firstOfMonth < today && today - firstOfMonth >= m.ND) first = m.ND + 1;  // the whole month is past
    if (s.store.options.nStartDay > first) first = s.store.options.nStartDay;
    const int last = std::min(s.store.options.nFinishDay, m.ND);
    auto status = [&](int d, int c) { return m.nScheduleCube(d, m.slot(kSlotSubsetStatus), c); };

    // The chosen answer is cleared before the set-up pass. The call is written to the left of `||
    // prepared`, so it runs for every status 1 or 2 cell even after one has returned true.
    s.generate.nSubsetErrorChoice = 0;
    bool prepared = false;
    for (int c = 1; c <= m.NCT; ++c)
        for (int d = first; d <= last; ++d)
            if (status(d, c) == 1 || status(d, c) == 2)
                prepared = ScheduleSubsetCall(s, questions, d, c, kSubsetSetUp) || prepared;

    if (prepared) {
        // In the prune pass, a status-1 cell that needs a call loses its need when pruning fails.
        // The placement pass then runs at difficulty 2; afterwards the old difficulty is restored
        // and its failure flag is cleared.
        for (int c = 1; c <= m.NCT; ++c)
            for (int d = first; d <= last; ++d)
                if (status(d, c) == 1 && m.nScheduleCube(d, kSlotNeeded, c) >= 1 &&
                    !ScheduleSubsetCall(s, questions, d, c, kSubsetPrune))
                    s.model.nScheduleCube(d, kSlotNeeded, c) = 0;
        const int difficulty = s.run.nDifficulty;
        s.run.nDifficulty = 2;
        RunPlacementPass(s);
        s.run.nPassFailed = 0;
        s.run.nDifficulty = difficulty;
    }

    // The answer is cleared again before the question pass, which only visits days whose day kind
    // is scheduled.
    s.generate.nSubsetErrorChoice = 0;
    for (int c = 1; c <= m.NCT; ++c)
        for (int d = first; d <= last; ++d)
            if (DayKindScheduled(s, d, c) && (status(d, c) == 1 || status(d, c) == 2))
                ScheduleSubsetCall(s, questions, d, c, kSubsetQuestion);
}

std::vector<std::string> RunReportLines(const MonthSession& s, const ReportFacts& facts) {
    const auto& o = s.store.options;
    const auto& g = s.store.generalSettings;
    std::vector<std::string> out;
    out.push_back(RunProgressLine(s, "Schedule complete."));
    out.push_back(RunProgressLine(s, "Options:"));
    out.push_back("Nominal Days Off Between Night Calls = " + Num(g.nDaysOffNightCall));
    out.push_back("Nominal maximum night calls per month = " + Plain(o.nMaxNCMonth));
    out.emplace_back(s.generate.bForceOrder ? "Scheduling order forced - Night Call, Holidays, Weekends, Fridays"
                                            : "Scheduling order not forced");
    if (!o.bAutoSpace)
        out.emplace_back("Automatic spacing of each call type - Off");
    else if (o.nAutoSpaceLevel == 0)
        out.emplace_back("Automatic spacing of each call type - On maximum");
    else if (o.nAutoSpaceLevel == 1)
        out.emplace_back("Automatic spacing of each call type - On medium");
    else
        out.emplace_back("Automatic spacing of each call type - On minimum");
    // With zero nominal days off, the two weekend spacing options are reported as N.A. instead of
    // their values.
    if (g.nDaysOffNightCall != 0) {
        out.push_back(std::string("Fridays included in weekend spacing  = ") + (o.bIncludeFridays ? "True" : "False"));
        out.push_back("Minimum weekends between any weekend night call = " + Num(o.nSpaceWeekends));
    } else {
        out.emplace_back("Fridays included in weekend spacing  = N.A.");
        out.emplace_back("All weekend days spaced one weekend for call on any weekend day = N.A.");
    }
    out.push_back("Non-zero maximum days increased by " + Plain(o.nIncreaseMaxDays) + " days");
    AdvancedOptionLines(s, out);

    const auto& k = s.choice.counters;
    out.push_back(RunProgressLine(s, "Internal statistics:"));
    out.push_back("Total decisions between people = " + Plain(k.nDecisionsBetweenPeople));
    out.push_back("Decisions based on statistics = " + Plain(k.nStatisticsDecisions));
    out.push_back("Total night call decisions between people = " + Plain(k.nNightDecisionsBetweenPeople));
    out.push_back("Night call decisions based on statistics = " + Plain(k.nNightStatisticsDecisions));
    out.push_back("Decisions based on maximum total night call per month = " + Plain(k.nMaxNightCallDecisions));
    out.push_back("Decisions based on not exceeding maximum days for each call type = " + Plain(k.nMaxDaysDecisions));
    if (facts.maxDaysBelow31)
        out.emplace_back("People who have equaled maximum days for a call type may not be considered or counted.");
    out.push_back("Decision based on day and night compatability " + Plain(k.nDayNightCompatDecisions));
    out.push_back("Forced subset decisions = " + Plain(k.nForcedSubsetDecisions));
    out.push_back("Subset people spacing and request decisions = " + Plain(k.nSubsetSpacingRequestDecisions));
    out.push_back("Look ahead spacing and request decisions = " + Plain(k.nLookAheadDecisions));
    out.push_back("Night call decisions based on automatic spacing = " + Plain(k.nNightAutoSpacingDecisions));
    out.push_back("Day assignment decisions based on automatic spacing = " + Plain(k.nDayAutoSpacingDecisions));
    out.push_back("Other decisions based on spacing = " + Plain(k.nSpacingDecisions));
    out.push_back("Other decisions based on requests = " + Plain(k.nRequestDecisions));
    out.push_back("Other decisions based on not same night = " + Plain(k.nNotSameNightDecisions));
    // The two counters are summed in 64 bits.
    out.push_back("Other decisions not based on statistics = " +
                  Plain(std::int64_t{k.nOtherDecisions} + k.nOtherRuleDecisions));
    out.push_back("Assignments not predetermined = " + Plain(k.nAssignNotPredetermined));
    out.push_back("Night assignments not predetermined = " + Plain(k.nNightAssignNotPredetermined));
    out.push_back("Final night call decisions with the wrong statistics  = " + Plain(k.nWrongStatisticsNightDecisions));
    AdviceLines(s, facts, out);
    out.push_back("Number ties pre tie breakers = " + Plain(k.nTiesPreTieBreakers));
    out.push_back("Number ties post tie breakers = " + Plain(k.nTiesPostTieBreakers));
    out.push_back("Number final decision ties = " + Plain(k.nFinalTies));
    out.push_back("Number final decision ties for night calls = " + Plain(k.nFinalNightTies));

    const std::int64_t seconds = ElapsedSeconds(s);
    // The singular unit is used only for exactly one second.
    const std::string unit = seconds == 1 ? " second." : " seconds.";
    const std::string year = Plain(s.store.nWorkYear);
    // A worst-case run gets a partial-schedule line with the upper-case month name and no
    // difficulty.
    if (!s.run.bWorstCase)
        out.push_back(Plain(s.store.nWorkMonth) + "/" + year + " schedule created successfully.  Solution  " +
                      Plain(s.lasting.nStartPerson) + ".  Difficulty scheduling  " + Num(s.run.nDifficulty) +
                      ".  Elapsed Time  " + Plain(seconds) + unit);
    else
        out.push_back("Unable to compute " +
                      s.tables.sMonthNamesUpper[static_cast<std::size_t>(s.store.nWorkMonth - 1)] + "/" + year +
                      " schedule - Partial schedule as able.  Solution  " + Plain(s.lasting.nStartPerson) +
                      ".  Elapsed Time =  " + Num(seconds) + unit);
    return out;
}

// When databaseFacts are present, they supply both facts without a query. Otherwise the
// maximum-days check runs first and the previous month's schedule is looked up second; either
// failure returns its error.
Result<ReportFacts> ReadReportFacts(MonthSession& s) {
    ReportFacts facts;
    if (const auto& known = s.generate.databaseFacts) {
        facts.maxDaysBelow31 = known->maxDaysBelow31;
        facts.previousMonthScheduled = known->previousMonthScheduled;
        return facts;
    }
    auto below = HasMaxDaysBelow31(s.store);
    if (!below) return below.error();
    facts.maxDaysBelow31 = *below;
    int year = s.store.nWorkYear;
    int month = s.store.nWorkMonth;
    AddMonths(year, month, -1);
    auto previous = MonthHasSchedule(s.store.dbMain, year, month);
    if (!previous) return previous.error();
    facts.previousMonthScheduled = *previous;
    return facts;
}

// If the facts cannot be read, nothing is reported and the lists stay as they were. The last
// message is sent only after the lists have been built.
Status FinishSuccessfulRun(MonthSession& s, Questions& questions) {
    if (s.model.bSubsetsInUse) ScheduleSubsetPasses(s, questions);
    auto facts = ReadReportFacts(s);
    if (!facts) return facts.error();
    for (const auto& line : RunReportLines(s, *facts)) s.progress(line);
    VELTRANO_TRY(BuildNewAssignmentList(s));
    s.progress(std::string(kLastMessage));
    return Ok();
}

}  // namespace veltrano
