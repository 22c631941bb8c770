#pragma once
// The result lists of a finished run or of an edited month: the new assignments of the scheduled
// days (what the store saves and the review window compares between solutions) and the solution
// list (the same assignments merged day by day with the month's request rows, what the review
// window pages through).

#include <vector>

#include "common/Result.h"
#include "engine/MonthSession.h"

namespace veltrano {

// The active call types' CTIDs in the order of their calendar-format rows (calendar number, line
// number, CTID); an active type without a format row sorts as its default row would (calendar 1,
// line = CTID); each CTID once. Reads the database only.
Result<std::vector<int>> ReadCalendarOrder(DataStore& store);

// Re-creates generate.nNewAssignments and generate.nSolutionList from the model's person cells
// on the scheduled days (nStartDay..nFinishDay held to 1..ND), call types in `calendarOrder`
// (CTIDs; one naming no active type is skipped, an active type it misses comes after the others
// in index order), people in index order; then the request rows of sEntryGrid (code 1 when
// sPrintRequests is "Y"; codes 2..nRequestKindCount-1 when sPrintVacation is "Y") after each
// day's assignments. The lists are sized by what was found, so a count that disagrees with
// run.nNewAssignmentCount cannot write beyond them; the entry after the last stays all 0.
void BuildNewAssignmentList(MonthSession& s, const std::vector<int>& calendarOrder);

// Reads the calendar order and builds the lists. Fails only when the order cannot be read.
Status BuildNewAssignmentList(MonthSession& s);

// The number of entries of a result list (the all-zero entry after them not counted).
int ResultListEntries(const Array2<int>& list);

}  // namespace veltrano
