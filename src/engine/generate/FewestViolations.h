#pragma once
// The search for the solution with the fewest violations: after a first run of the month, a later
// run from every other start person in turn, keeping the run with the fewest violations (the later
// of equal counts) and stopping as soon as a run has no more than the set-up itself produced. The
// review window, the command-line runner and the benchmark all call FindLeastViolationSolution.
//
// The reruns go through SolutionRuns, so that the rules can be tried against a scripted
// generator. Over a real month session the runs may go to worker threads, each on its own copy of
// the session and of the loaded tables; their results are taken in start-person order with the
// same rule, so the search ends exactly where, and with exactly what, the runs one after another
// would end.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Questions.h"
#include "common/Result.h"
#include "engine/MonthSession.h"
#include "engine/ProgressSink.h"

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
    // The month session behind the runs, when there is one: the search may then run on workers.
    virtual MonthSession* session() { return nullptr; }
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
    MonthSession* session() override { return &m_s; }

private:
    MonthSession& m_s;
    Questions& m_questions;
};

// How the search runs.
struct SearchSettings {
    // Worker threads: 0 one per hardware thread; 1 the runs one after another on the calling
    // thread, directly on the session.
    int workers = 0;
    // Asked between runs whether the user cancelled; none: the search is never cancelled.
    const ProgressSink* sink = nullptr;
};

// The worker threads `settings` asks for (at least 1).
int SearchWorkerCount(const SearchSettings& settings);

// What a search did.
struct SearchOutcome {
    bool searched = false;   // the questions let the runs start
    int runs = 0;            // later runs made, a rerun of the best included
    int taken = 0;           // runs taken in search order (the rerun of the best not counted)
    // On workers only: the runs taken that changed what the next run starts from (RunCarry.h);
    // the worker runs, made or under way, that had started from the carry before such a change
    // and were thrown away (each made again when the search gets to it); and the worker runs
    // that had a question for the user and were made again on the calling thread.
    int carryChanges = 0;
    int thrownAway = 0;
    int askedAgain = 0;
    int bestPerson = 0;      // the start person whose solution the session holds
    bool cancelled = false;  // stopped by the sink; the session holds the best solution found
};

// The rule that picks among the runs, in search order: the fewest violations win, the later run
// among equal counts; a failed run is no candidate. The search stops once the best has no more
// violations than the set-up produced.
class FewestViolationsRule {
public:
    FewestViolationsRule(int violations, int person, int setupViolations)
        : m_best(violations), m_bestPerson(person), m_setup(setupViolations) {}
    // Takes the next run of the search; true when the search stops after it.
    bool take(int person, bool failed, int violations) {
        if (!failed && violations <= m_best) {
            m_best = violations;
            m_bestPerson = person;
        }
        return m_best == m_setup;
    }
    int bestPerson() const { return m_bestPerson; }
    int best() const { return m_best; }

private:
    int m_best;
    int m_bestPerson;
    int m_setup;
};

// "#####.#": no leading zero, one decimal when it is not 0, the point always ("2.", "2.5", ".5").
std::string FormatTenths(double value);

// The question asked before a long search.
std::string LongComputeText(std::int64_t elapsedSeconds, int violations, std::int64_t estimateSeconds);

// The seconds the search of `people` start persons may take: one run for each, at the first
// run's time less its loading and checking plus its saving. The workers are not counted: how much
// they shorten the search depends on how often a run changes what the next starts from (at every
// change it falls back towards one run after another), so the estimate is that of the runs one
// after another, which the search on workers does not exceed by more than its copying.
std::int64_t SearchEstimateSeconds(int people, std::int64_t firstRunSeconds, std::int64_t setupSeconds,
                                   std::int64_t restoreSeconds);

// The whole search: with no final ties of the first run only the no-ties message; the night-call
// question when there were no night-call ties, the "Long Compute Time" question when the estimate
// is above 120 seconds (any answer but Yes ends); then the runs, after which the session holds the
// best solution. Errors are the database's.
Result<SearchOutcome> FindLeastViolationSolution(SolutionRuns& runs, Questions& questions,
                                                 const SearchSettings& settings = {});

}  // namespace veltrano
