#pragma once
// The listing of the people editor: every person, active or not, one line each, with the flags,
// the share of full time, the eight day flags and, for a page of active call types, whether the
// person takes each, its percentage and its maximum days, as fixed-width text.

#include <QString>
#include <string>

#include "common/BoundedArray.h"
#include "store/setup/People.h"

class QPlainTextEdit;

namespace veltrano {

// The call types one page holds for n people: 20 up to 60 people, 10 up to 120, else 4.
int PeopleListingPageSize(int n);

// The listing of people 1..n of `grid` for the active call types first..last (1-based, blocks of
// each PersonRow; names from `callTypeNames`): two header lines and an empty line, then a line per
// person, each ended by CR LF. Every line has 80 columns, then 30 per call type, a wide character
// (East Asian wide or fullwidth) counting two; a name written right to left is isolated
// (IsolatedName). With last < first only the first 80 columns are listed.
QString BuildPeopleListing(const Array1<PersonRow>& grid, int n, const Array1<std::string>& callTypeNames, int first,
                           int last);

// Puts a fixed-width listing into `box`, every line laid out left to right, so that every character
// takes exactly its columns of the box's font (a wide one two), whatever width the font that draws
// it gives it: the columns after it hold.
void ShowListing(QPlainTextEdit* box, const QString& listing);

}  // namespace veltrano
