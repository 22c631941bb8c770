#pragma once
// Suggested values for five generator options, estimated from the analysis model of the working
// month: days off between night calls, maximum night calls per month, automatic spacing, weekends
// between weekend calls and whether Fridays count as weekend days, with the comment lines that
// explain what limits them. The suggestions window only shows them.

#include <array>
#include <string>
#include <vector>

#include "common/Result.h"
#include "engine/MonthSession.h"

namespace veltrano {

struct SuggestedValues {
    // Rows 0..4 of the window, in order: days off between night calls ("0".."4"), night calls
    // per month, automatic spacing ("off", "minimum", "medium", "maximum"), weekends between
    // weekend calls ("0".."2"), Fridays in weekend spacing ("True"/"False").
    std::array<std::string, 5> lblSuggestedValue;
    std::vector<std::string> commentLines;  // in the order they were found

    // Whether the comments box is shown: only when some comment line was found.
    bool commentsVisible() const { return !commentLines.empty(); }
    // "Comments:" followed by each line, every one after a carriage return and line feed.
    std::string txtComments() const;
};

// One night call type as the estimate sees it.
struct NightTypeQuantities {
    std::string name;
    double demand = 0;        // minimum night demand of the month (days without subset calls)
    double linkedDemand = 0;  // the part linked to a night call of the next day
    double capacity = 0;      // people-days weighted by percentage
    double meanFte = 0;       // mean percentage of the people who can take it
    bool hasSubset = false;   // some day of it is a subset call slot
    int subsetOption = 0;     // the stored subset option of its identifier (0 none)
};

// The month's totals the estimate works from, gathered from the model (steps named in the .cpp).
struct SuggestionQuantities {
    int ND = 0;                               // days in the month
    int NP = 0;                               // active people
    double D = 0, Dl = 0, Dfri = 0, Dwe = 0;  // night demand: all, linked, Fridays, weekend days
    double Atot = 0;                          // available days over the night types without subsets
    double meanFte = 0;                       // their mean percentage
    double C = 0, Cwe = 0, Cfri = 0;          // capacity: all days, weekend days, Fridays
    double X = 0;                             // excess over maximum days
    double W = 0;                             // Saturdays and Sundays in the month
    // Night demand of the first four Friday-to-Sunday weekends: all, Fridays, Saturdays (and
    // Sundays not linked back to a Saturday), linked back to a Friday, not linked back at all.
    double R = 0, Rfri = 0, Rsat = 0, Rlf = 0, Ru = 0;
    bool allEqual = true;                    // every type's people share one percentage
    bool someAllLimited = false;             // some type has only people with limited maximum days
    std::vector<NightTypeQuantities> types;  // night types in call-type index order
};

// Reads the analysis model (after PrepareAnalysisArrays with -1): releases the model's
// assignments, applies the weekend-day option, and sums demand, availability and capacity.
// Changes the model (assignments released, night flags and demand adjusted); reads the subset
// options from the database. Fails only when a subset option cannot be read.
Result<SuggestionQuantities> GatherSuggestionQuantities(MonthSession& s);

// The five suggestions and the comments from the month's quantities. Never fails: where an
// estimate cannot be made (no night demand, no capacity, every night call linked, or a divisor
// of zero) it gives the neutral rows ("1", "31", "minimum", "0", "False", or "0" and "False" for
// the weekend rows) and the comment that says why.
SuggestedValues SuggestFromQuantities(const SuggestionQuantities& q);

// Both steps on the analysis model of `s`.
Result<SuggestedValues> ComputeSuggestedValues(MonthSession& s);

// The suggestions window's whole computation for the working month, in an analysis scope of its
// own: the month calendar, the stored requests with the stored assignments of the three months
// in the second request window, the analysis model with fixed assignments, then the suggestions.
// Leaves the session, its model and the store's tables as they were.
Result<SuggestedValues> SuggestValuesForWorkingMonth(const MonthSession& month);

}  // namespace veltrano
