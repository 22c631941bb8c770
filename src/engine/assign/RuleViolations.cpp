/*
 * Reports a broken rule: progress text in interactive runs, optionally the run's violation list.
 */
#include "engine/assign/RuleViolations.h"

namespace veltrano {

void ReportRuleViolation(MonthSession& s, const std::string& text, bool addToList) {
    if (s.bInteractiveRun != 0) s.progress(text);
    if (addToList) s.run.sViolations.push_back(text);
}

}  // namespace veltrano
