#pragma once
// Other solutions of the month under review: "Next solution" reruns the generator from the next
// start person and says when the result repeats one seen before; the search for the fewest
// violations reruns it from every other start person and keeps the best. The reruns go through
// SolutionRuns, so the rules can be tried against a scripted generator.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Questions.h"
#include "common/Result.h"
#include "engine/MonthSession.h"

namespace veltrano {

// The month session as the alternative solutions use it.
class SolutionRuns {
public:
    virtual ~SolutionRuns() = default;
    virtual int nStartPerson() const = 0;
    virtual void setStartPerson(int person) = 0;
    virtual int nActivePeopleCount() const = 0;
    // A later run of the month from the saved state, from the current start person.
    virtual Status rerun() = 0;
    virtual bool passFailed() const = 0;  // the last run built no schedule
    virtual int nViolationCount() const = 0;
    virtual int nSetupViolationCount() const = 0;
    virtual int nFinalTies() const = 0;
    virtual int nFinalNightTies() const = 0;
    // Whole seconds from the start of the month's first run to now.
    virtual std::int64_t elapsedSeconds() const = 0;
    virtual std::int64_t nSetupSeconds() const = 0;
    virtual std::int64_t nRestoreSeconds() const = 0;
    // Day, CTID and PersonID of every new assignment of the last run, in list order.
    virtual std::vector<std::array<int, 3>> newAssignments() const = 0;
};

// The reruns of a month session: GenerateSchedule as a later run, times from the session's clock.
class SessionSolutionRuns final : public SolutionRuns {
public:
    SessionSolutionRuns(MonthSession& s, Questions& questions) : m_s(s), m_questions(questions) {}

    int nStartPerson() const override { return m_s.lasting.nStartPerson; }
    void setStartPerson(int person) override { m_s.lasting.nStartPerson = person; }
    int nActivePeopleCount() const override { return m_s.store.nActivePeopleCount; }
    Status rerun() override;
    bool passFailed() const override { return m_s.run.nPassFailed != 0; }
    int nViolationCount() const override { return m_s.run.nViolationCount(); }
    int nSetupViolationCount() const override { return m_s.generate.nSetupViolationCount; }
    int nFinalTies() const override { return m_s.choice.counters.nFinalTies; }
    int nFinalNightTies() const override { return m_s.choice.counters.nFinalNightTies; }
    std::int64_t elapsedSeconds() const override;
    std::int64_t nSetupSeconds() const override { return m_s.generate.nSetupSeconds; }
    std::int64_t nRestoreSeconds() const override { return m_s.generate.nRestoreSeconds; }
    std::vector<std::array<int, 3>> newAssignments() const override;

private:
    MonthSession& m_s;
    Questions& m_questions;
};

// One solution shown: its start person and its new assignments (day, CTID, PersonID).
struct SeenSolution {
    int nSolution = 0;
    int nAssignmentCount = 0;
    std::vector<std::array<int, 3>> nAssignments;
};

// "#####.#": no leading zero, one decimal when it is not 0, the point always ("2.", "2.5", ".5").
std::string FormatTenths(double value);

// The question asked before a long search.
std::string LongComputeText(std::int64_t elapsedSeconds, int violations, std::int64_t estimateSeconds);

class AlternativeSolutions {
public:
    AlternativeSolutions(SolutionRuns& runs, Questions& questions) : m_runs(runs), m_q(questions) {}

    // "Next solution": the solution on show joins the seen list, the start person steps on and the
    // month is rerun; a repeat of a seen solution is reported. A rerun that builds no schedule is
    // replaced by a rerun of the solution that was on show, and the user is told. Errors are the
    // database's.
    Status NextSolution();
    // The search for the solution with the fewest violations; leaves the best in the session.
    Status FindLeastViolationSolution();

    const std::vector<SeenSolution>& seenSolutions() const { return m_seen; }
    int nSeenCount() const { return static_cast<int>(m_seen.size()); }

private:
    void stepStartPerson();

    SolutionRuns& m_runs;
    Questions& m_q;
    std::vector<SeenSolution> m_seen;
};

}  // namespace veltrano
