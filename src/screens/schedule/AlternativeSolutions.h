#pragma once
// Other solutions of the month under review: "Next solution" reruns the generator from the next
// start person and says when the result repeats one seen before; the search for the fewest
// violations is the engine's (FewestViolations.h). The reruns go through SolutionRuns, so the
// rules can be tried against a scripted generator.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Questions.h"
#include "common/Result.h"
#include "engine/MonthSession.h"
#include "engine/generate/FewestViolations.h"

namespace veltrano {

// One solution shown: its start person and its new assignments (day, CTID, PersonID).
struct SeenSolution {
    int nSolution = 0;
    int nAssignmentCount = 0;
    std::vector<std::array<int, 3>> nAssignments;
};

class AlternativeSolutions {
public:
    AlternativeSolutions(SolutionRuns& runs, Questions& questions) : m_runs(runs), m_q(questions) {}

    // "Next solution": the solution on show joins the seen list, the start person steps on and the
    // month is rerun; a repeat of a seen solution is reported. A rerun that builds no schedule is
    // replaced by a rerun of the solution that was on show, and the user is told. Errors are the
    // database's.
    Status NextSolution();
    // The search for the solution with the fewest violations; leaves the best in the session.
    Status FindLeastViolationSolution(const SearchSettings& settings = {});

    const std::vector<SeenSolution>& seenSolutions() const { return m_seen; }
    int nSeenCount() const { return static_cast<int>(m_seen.size()); }

private:
    void stepStartPerson();

    SolutionRuns& m_runs;
    Questions& m_q;
    std::vector<SeenSolution> m_seen;
};

}  // namespace veltrano
