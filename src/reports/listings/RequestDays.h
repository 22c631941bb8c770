#pragma once
// The request log read for the request-date and tabulation windows: the days on which one kind of
// request is in force for a person over a year, and the days of each kind per person over a month
// or a year with the scheduled months each person took part in.

#include <array>
#include <string>

#include "common/BoundedArray.h"
#include "common/Result.h"

namespace veltrano {

struct DataStore;

// Appends to sDayLists[m - 1], for every month m of `year`, the days on which the person's entry in
// force has request kind `nKindCode`: ascending, ", " between them, runs of consecutive days of one
// month written first-last ("3-5, 8"). Months without such days keep their text.
Status BuildYearRequestDays(DataStore& store, std::array<std::string, 12>& sDayLists, int year, int PersonID,
                            int nKindCode);

// Columns of RequestDayCounts: 0..6 days by request kind (0 = no request), 7 the scheduled months.
inline constexpr int kTookPartColumn = 7;

// Recreates nCounts as (0..n, 0..7), all 0, with row e for person e of the loaded list of all
// people (bAllPeople) or of the active people, and counts over `month` of `year` (bMonthScope) or
// the whole year:
// - column 7: the months with a current schedule in which the person has monthly statistics;
// - columns 0..6: the days whose entry in force has that kind and that pass the month filter
//   (1 scheduled months only, 2 months without a current schedule only, 3 all, any other none),
//   skipping the scheduled months the person took no part in; with the active people, only the
//   entries of people who are active.
// Row 0 collects the people not in the list (a deleted person's entries among them); entries whose
// code lies outside 0..6 count nowhere. A database error comes back with the table part-counted.
Status CountRequestDays(DataStore& store, bool bMonthScope, bool bAllPeople, int nMonthFilter, int year, int month,
                        Array2<int>& nCounts);

}  // namespace veltrano
