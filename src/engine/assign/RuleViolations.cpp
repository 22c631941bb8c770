#include "engine/assign/RuleViolations.h"

#include "engine/ProgressLog.h"

namespace veltrano {

void ReportRuleViolation(MonthSession& s, const std::string& text, bool addToList) {
    if (s.bInteractiveRun != 0 && s.progress != nullptr) ShowProgress(*s.progress, text);
    if (addToList) s.run.sViolations.push_back(text);
}

}  // namespace veltrano
