/*
 * Walks through a month's alternative solutions by changing the start person and rerunning the
 * generator through SolutionRuns. Each solution on show is kept in m_seen, so a later rerun can be
 * compared with it.
 */
#include "screens/schedule/AlternativeSolutions.h"

#include <cmath>

#include "common/NumberText.h"
#include "engine/generate/GenerationRun.h"
#include "engine/generate/ResultLists.h"

namespace veltrano {
namespace {

constexpr char kTitle[] = "Veltrano";
constexpr char kNextTitle[] = "Find the next solution";

std::string Plain(std::int64_t n) {
    return PlainNum(n);
}

}  // namespace

// Start persons cycle through 1..people: with 5 people, 5 steps to 1. With no active people the
// start person is set to 0.
void AlternativeSolutions::stepStartPerson() {
    const int people = m_runs.nActivePeopleCount();
    if (people < 1) {
        m_runs.setStartPerson(0);
        return;
    }
    const int next = m_runs.nStartPerson() + 1;
    m_runs.setStartPerson(next > people ? 1 : next);
}

Status AlternativeSolutions::NextSolution() {
    // Without ties nothing is rerun and the seen list is left unchanged.
    if (m_runs.nFinalTies() == 0) {
        m_q.message("There are no ties, only one solution is possible", kNextTitle);
        return Ok();
    }
    SeenSolution shown;
    shown.nSolution = m_runs.nStartPerson();
    shown.nAssignments = m_runs.newAssignments();
    shown.nAssignmentCount = static_cast<int>(shown.nAssignments.size());
    // The solution on show is recorded before stepping, so the comparison below includes it.
    m_seen.push_back(shown);

    stepStartPerson();
    VELTRANO_TRY(m_runs.rerun());
    if (m_runs.passFailed()) {
        // A failed run has no result lists to show or compare: the solution that was on show
        // comes back.
        const int failed = m_runs.nStartPerson();
        m_runs.setStartPerson(shown.nSolution);
        VELTRANO_TRY(m_runs.rerun());
        m_q.message("No complete schedule was found for solution " + Plain(failed) + "; solution " +
                        Plain(shown.nSolution) + " is shown again.",
                    kTitle);
        return Ok();
    }
    if (m_runs.nActivePeopleCount() < 1) return Ok();

    const int now = m_runs.nStartPerson();
    const auto assignments = m_runs.newAssignments();
    for (const SeenSolution& seen : m_seen) {
        // A seen entry with the same start person ends the check before its assignments are
        // compared, so wrapping back to a seen start stays silent.
        if (seen.nSolution == now) return Ok();  // seen before: nothing to say
        if (seen.nAssignments == assignments) {
            m_q.message("SOLUTION " + Plain(now) + "  IS THE SAME AS SOLUTION " + Plain(seen.nSolution), kTitle);
            return Ok();
        }
    }
    return Ok();
}

Status AlternativeSolutions::FindLeastViolationSolution(const SearchSettings& settings) {
    // Only the error of the search is passed on; its value is dropped.
    auto searched = veltrano::FindLeastViolationSolution(m_runs, m_q, settings);
    if (!searched) return searched.error();
    return Ok();
}

}  // namespace veltrano
