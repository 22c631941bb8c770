#pragma once
// The ending of a successful generation run: the subset calls are placed, the run report goes to
// the progress log (the options in force, the advanced options that differ from their defaults,
// the person choice's decision statistics with advice drawn from them, the tie counts and the
// final line), the result lists are built, and the end of the run is announced.

#include <string>
#include <vector>

#include "common/Questions.h"
#include "common/Result.h"
#include "engine/MonthSession.h"

namespace veltrano {

// The subset passes over the days not yet past of the scheduling range: set-up of every subset
// slot; when any was prepared, pruning and one placement pass at difficulty 2 (its failure
// ignored, the difficulty put back); then the question for every subset slot still open on a
// scheduled kind of day.
void ScheduleSubsetPasses(MonthSession& s, Questions& questions);

// What the report needs to know of the database.
struct ReportFacts {
    bool maxDaysBelow31 = false;          // some active person takes an active type with a maximum below 31
    bool previousMonthScheduled = false;  // the month before the working month has an accepted schedule
};

// The report lines in order, those the report prefixes with the run's progress prefix already
// prefixed. Reads the options, the effective forced order (generate.bForceOrder), the decision
// counters, the run's switches and the elapsed time.
std::vector<std::string> RunReportLines(const MonthSession& s, const ReportFacts& facts);

// Reads the report's facts from the database (read only).
Result<ReportFacts> ReadReportFacts(MonthSession& s);

// The whole ending of a successful run: subset passes (when subset call types are in use), the
// report, the result lists, and then the end-of-run mark ("Last Message") to the progress log, so
// that everything the review window reads is in place when the mark arrives. Fails only when the
// database cannot be read.
Status FinishSuccessfulRun(MonthSession& s, Questions& questions);

}  // namespace veltrano
