#pragma once
// The report printed with an accepted schedule: which month, when, what kind of schedule, the
// generator's options in words, the solution number with the decision counters of the run and
// hints, the month's requests by kind, the manual (fixed) assignments and the rule violations.
// It prints lines down the left side of the page from the left margin (the printable width taken
// to a whole number, divided by 10, taken to a whole number again), never starts a page of its own
// and never ends the job, so that the calendars can follow it in one document.
//
// What it reads: the results of the run that produced the accepted solution (ScheduleRunResults,
// filled by the caller from the month session); the options, general settings, working month,
// active lists, sEntryGrid and the keep marks of ctx.store; the screen state the month was
// scheduled under. Nothing is recomputed.

#include <functional>
#include <string>
#include <vector>

#include "common/Result.h"
#include "engine/MonthSession.h"
#include "reports/printer/PrintRequest.h"
#include "store/requests/RequestGrid.h"

namespace veltrano {

struct ReportContext;

// What the run that produced the accepted solution left for the report. The review window fills
// it from its month session (RunResultsOf) before it prints.
struct ScheduleRunResults {
    int nStartPerson = 0;                     // the solution number (lasting.nStartPerson)
    MonthSession::DecisionCounters counters;  // how the run's person choices were decided (choice.counters)
    // The forced scheduling order as the run used it: the generator may switch it off for a run
    // without touching the stored option, and the report prints what the run did.
    bool bForceOrder = true;
    bool bSubsetsInUse = false;            // an active call type is a subset call type (model.bSubsetsInUse)
    std::vector<std::string> sViolations;  // the run's ViolationList, in the order found (run.sViolations)
};

// The results of the session's last run. `bForceOrder` is the forced order that run used, which
// the caller takes from the run's own copy of the option, never from the stored option.
ScheduleRunResults RunResultsOf(const MonthSession& s, bool bForceOrder);

// ---- the texts of the options and run statistics sections ----------------------------------------

// The lines of "Scheduling options:" in order. `hasMaxDaysLimit` is HasMaxDaysLimit's answer. A
// pair of call types kept apart prints only when both of its call types are active.
std::vector<std::string> SchedulingOptionsLines(const ReportContext& ctx, const ScheduleRunResults& run,
                                                bool hasMaxDaysLimit);

// Whether a month (year, month 1..12) has an accepted schedule; a database error comes back.
using MonthScheduleQuery = std::function<Result<bool>(int year, int month)>;

// The lines of the solution number, "Internal statistics:" and the hints in order (an empty line
// is a blank line). `maxDaysBelow31` is HasMaxDaysBelow31's answer; `monthHasSchedule` is asked
// about the month before the working month only when a good percentage calls for it, and its
// error is returned.
Result<std::vector<std::string>> RunStatisticsLines(const ReportContext& ctx, const ScheduleRunResults& run,
                                                    bool maxDaysBelow31, const MonthScheduleQuery& monthHasSchedule);

// The wrong-statistics percentage of the night decisions, halves to even; only meaningful when
// nNightAssignNotPredetermined is above 0 (0 otherwise).
int WrongStatisticsPercent(const MonthSession::DecisionCounters& c);

// ---- the report and its sections ----------------------------------------------------------------

// The left margin for a printable width.
double ScheduleReportMargin(double printableWidth);

// Prints the whole report on the page in force. Clears ctx.print.bPrintAborted first; a printer
// that fails on the monochrome switch or on the first (blank) line shows one message and nothing
// is printed. A printer failure later ends the report at the end of its section with one message.
// bPrintAborted is left set after any printer failure. A database error of the three store
// questions (HasMaxDaysLimit, HasMaxDaysBelow31, MonthHasSchedule) ends the report and is returned.
Status PrintScheduleReport(ReportContext& ctx, const ScheduleRunResults& run, const ScheduleScreenState& state);

// The sections, each from the left margin `margin` in the report's fonts. In the request lists and
// the manual assignments a name written right to left is isolated (IsolatedNameUtf8).
Status PrintSchedulingOptions(ReportContext& ctx, const ScheduleRunResults& run, double margin);
Status PrintRunStatistics(ReportContext& ctx, const ScheduleRunResults& run, double margin);
void PrintRequestLists(ReportContext& ctx, double margin);
void PrintManualAssignments(ReportContext& ctx, const ScheduleScreenState& state, double margin);
void PrintRuleViolations(ReportContext& ctx, const ScheduleRunResults& run, const ScheduleScreenState& state,
                         double margin);

// ---- the review window's "Accept and print schedule" ---------------------------------------------

// The accepted month printed as one document after it was stored: the schedule report; unless
// printing was aborted, a new page and the calendars (with the appended text, nAppendedTextMode
// 1); with `withStatistics`, then the month's and the cumulative statistics of the active people
// and call types, each on a new page; last the job is ended, also after a failure. The caller sets
// ctx.print.sPrinterFontName first. A database error stops the request and is returned.
Status PrintAcceptedSchedule(ReportContext& ctx, const ScheduleRunResults& run, const ScheduleScreenState& state,
                             bool withStatistics);

}  // namespace veltrano
