#pragma once
// Reporting a rule that a run had to break.

#include <string>

#include "engine/MonthSession.h"

namespace veltrano {

// Sends `text` to the progress log in interactive runs (when one is attached) and,
// when `addToList` is true, appends it to the run's ViolationList, in quiet runs too.
void ReportRuleViolation(MonthSession& s, const std::string& text, bool addToList);

}  // namespace veltrano
