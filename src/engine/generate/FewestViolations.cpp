#include "engine/generate/FewestViolations.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "common/NumberText.h"
#include "engine/generate/GenerationRun.h"
#include "engine/generate/ResultLists.h"
#include "engine/generate/RunCarry.h"
#include "engine/generate/RunReport.h"
#include "engine/generate/SessionImage.h"

namespace veltrano {
namespace {

constexpr char kSearchTitle[] = "Find the solution with the least violations";
constexpr std::int64_t kLongEstimateSeconds = 120;

std::int64_t SecondsBetween(const DateTime& from, const DateTime& to) {
    auto secondOfDay = [](const DateTime& t) { return std::int64_t{t.hour} * 3600 + t.minute * 60 + t.second; };
    return (ToSerial(to.date) - ToSerial(from.date)) * 86400 + secondOfDay(to) - secondOfDay(from);
}

// The start person after `person`, round the active people.
int NextStartPerson(int person, int people) {
    if (people < 1) return 0;
    return person + 1 > people ? 1 : person + 1;
}

bool Cancelled(const SearchSettings& settings) {
    return settings.sink != nullptr && settings.sink->cancelRequested();
}

// The runs one after another on the session itself, as the rule reads.
Result<SearchOutcome> SearchOneByOne(SolutionRuns& runs, const SearchSettings& settings) {
    SearchOutcome outcome;
    outcome.searched = true;
    const int people = runs.nActivePeopleCount();
    FewestViolationsRule rule(runs.nViolationCount(), runs.nStartPerson(), runs.nSetupViolationCount());
    bool lastFailed = false;
    for (int i = 0; i < people - 1; ++i) {
        if (Cancelled(settings)) {
            outcome.cancelled = true;
            break;
        }
        runs.setStartPerson(NextStartPerson(runs.nStartPerson(), people));
        VELTRANO_TRY(runs.rerun());
        ++outcome.runs;
        ++outcome.taken;
        // A failed run is no candidate: it has no schedule to keep.
        lastFailed = runs.passFailed();
        if (rule.take(runs.nStartPerson(), lastFailed, runs.nViolationCount())) break;
    }
    if (lastFailed || runs.nStartPerson() != rule.bestPerson()) {
        runs.setStartPerson(rule.bestPerson());
        VELTRANO_TRY(runs.rerun());
        ++outcome.runs;
    }
    outcome.bestPerson = rule.bestPerson();
    return outcome;
}

// ---- the runs on worker threads ----------------------------------------------------------------
//
// A later run starts from the level-one state the first run saved, but a few things live on from
// one later run to the next (RunCarry.h): the forced order as the escalation left it, the
// level-two state the first run to reach the repair loop saves, the minimum targets and suspended
// links, the queues of subset slots. Each worker runs a start person from the first run's state
// with the carry the runs before it in search order left; when a run taken in order changed the
// carry, the runs after it that started from the old carry are thrown away and made again from
// the new one.

// The carry the runs of one generation start from, shared read-only by the workers.
struct Base {
    int generation = 0;
    RunCarry carry;
};

// Later runs never draw a start person; a worker's own source keeps that so.
class NoDraws final : public RandomSource {
public:
    double next() override { return 0.0; }
};

// A worker never asks: a question is noted and answered No, and the run is made again on the
// calling thread, where the real questions are asked in search order.
class NoteQuestions final : public Questions {
public:
    Answer message(std::string_view, std::string_view, Buttons, Icon, int) override {
        asked = true;
        return No;
    }
    std::string input(std::string_view, std::string_view, std::string_view) override {
        asked = true;
        return {};
    }
    void beep() override { asked = true; }
    bool asked = false;
};

// What a run from one start person gave.
struct JobResult {
    bool asked = false;  // the run had a question for the user: it is made again in order
    bool failed = false;
    int violations = 0;
    bool carryChanged = false;
    RunCarry carry;                        // what it hands on, when it changed
    std::vector<std::string> lines;        // its progress lines, in order
    std::shared_ptr<SessionImage> image;   // the session after it, when it changed the carry
};

struct Job {
    enum State { kPending, kRunning, kDone } state = kPending;
    int ticket = 0;  // raised at each dispatch: a result of an older dispatch is dropped
    std::optional<JobResult> result;
};

class ParallelSearch {
public:
    ParallelSearch(MonthSession& s, Questions& questions, const SearchSettings& settings, int workers)
        : m_s(s), m_questions(questions), m_settings(settings), m_workers(workers) {}

    Result<SearchOutcome> run() {
        SearchOutcome outcome;
        outcome.searched = true;
        const int people = m_s.store.nActivePeopleCount;
        const int start = m_s.lasting.nStartPerson;
        VELTRANO_TRY(readDatabaseFacts());

        m_tables = m_s.store;
        m_start = SessionImage::Of(m_s);
        m_base = std::make_shared<Base>(Base{0, RunCarry::Of(m_s)});
        m_persons.resize(static_cast<std::size_t>(std::max(people - 1, 0)));
        for (int i = 0, p = start; i < people - 1; ++i) m_persons[static_cast<std::size_t>(i)] = p = NextStartPerson(p, people);
        m_jobs.resize(m_persons.size());
        m_limit = static_cast<int>(m_persons.size());

        std::vector<std::thread> threads;
        // However this thread leaves the search, a throw of its own runs included, the workers are
        // stopped and joined first.
        struct Joined {
            ParallelSearch& search;
            std::vector<std::thread>& threads;
            ~Joined() {
                {
                    std::lock_guard lock(search.m_mutex);
                    search.m_stop = true;
                }
                search.m_wake.notify_all();
                for (std::thread& t : threads)
                    if (t.joinable()) t.join();
            }
        } joined{*this, threads};
        for (int w = 0; w < m_workers; ++w) threads.emplace_back([this] { work(); });

        FewestViolationsRule rule(m_s.run.nViolationCount(), start, m_s.generate.nSetupViolationCount);
        int last = start;          // the start person of the last run taken
        std::shared_ptr<SessionImage> bestImage;
        bool lastFailed = false;
        for (int i = 0; i < m_limit; ++i) {
            std::optional<JobResult> taken = take(i, outcome);
            if (!taken) break;
            JobResult& r = *taken;
            // Nothing the caller supplies runs under the lock: the questions, the progress (which
            // in the program repaints the window) and the cancel test.
            if (r.asked) {
                ++outcome.askedAgain;
                Status again = runHere(m_persons[static_cast<std::size_t>(i)], r);
                if (!again) {
                    fail(again.error());
                    break;
                }
            }
            for (const std::string& line : r.lines) m_s.progress(line);
            ++outcome.runs;
            ++outcome.taken;
            last = m_persons[static_cast<std::size_t>(i)];
            lastFailed = r.failed;
            const bool stop = rule.take(last, r.failed, r.violations);
            if (!r.failed && last == rule.bestPerson()) bestImage = r.image;
            if (r.carryChanged) {
                ++outcome.carryChanges;
                outcome.thrownAway += rebase(i, std::move(r.carry));
            }
            if (stop || (i + 1 < m_limit && Cancelled(m_settings))) {
                outcome.cancelled = !stop;
                break;
            }
        }
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread& t : threads) t.join();
        // A worker's run that threw throws here, on the caller's thread, as a run of its own would.
        if (m_fault) std::rethrow_exception(m_fault);
        if (m_error) return *m_error;

        // The session ends as the runs one after another leave it: the last run's state, or a
        // rerun of the best start person from the carry the last run left. Only a run that
        // changed the carry keeps its whole state (copying every candidate's would cost more than
        // the one run made again here); a last run that is the best and kept the carry gives the
        // same state when it is made again from that carry.
        const int best = rule.bestPerson();
        if (!lastFailed && last == best && bestImage) {
            bestImage->into(m_s);
        } else if (best != start || outcome.runs > 0) {
            startFromBase(m_s);
            m_s.lasting.nStartPerson = best;
            m_s.generate.databaseFacts = m_facts;
            // The last run was the best: the runs one after another would hold it already, so
            // making it again only rebuilds its state, and its progress stays out of the log.
            const bool silent = !lastFailed && last == best;
            auto progress = silent ? std::exchange(m_s.showProgress, nullptr) : nullptr;
            Status rerun = GenerateSchedule(m_s, m_questions, false, true);
            if (silent) m_s.showProgress = std::move(progress);
            m_s.generate.databaseFacts.reset();
            VELTRANO_TRY(rerun);
            if (!silent) ++outcome.runs;
        }
        m_s.generate.databaseFacts.reset();
        outcome.bestPerson = best;
        return outcome;
    }

private:
    // Waits for the run at `index` of the search order and takes its result; none when the search
    // stops first (an error of a worker, or the sink cancelled: `outcome` says so).
    std::optional<JobResult> take(int index, SearchOutcome& outcome) {
        std::unique_lock lock(m_mutex);
        Job& job = m_jobs[static_cast<std::size_t>(index)];
        while (job.state != Job::kDone) {
            if (m_error || m_fault) return std::nullopt;
            lock.unlock();
            const bool cancelled = Cancelled(m_settings);
            lock.lock();
            if (cancelled) {
                outcome.cancelled = true;
                return std::nullopt;
            }
            if (job.state == Job::kDone) break;
            m_done.wait_for(lock, std::chrono::milliseconds(20));
        }
        std::optional<JobResult> r = std::move(job.result);
        job.result.reset();
        m_taken = index + 1;
        lock.unlock();
        m_wake.notify_all();  // one more start person is within the workers' reach
        return r;
    }

    // The run at `index` changed the carry: the runs after it start from `carry`. Every run after
    // it that a worker has made or is making started from the old one and is thrown away; returns
    // how many.
    int rebase(int index, RunCarry carry) {
        int thrown = 0;
        {
            std::lock_guard lock(m_mutex);
            m_base = std::make_shared<Base>(Base{m_base->generation + 1, std::move(carry)});
            for (std::size_t j = static_cast<std::size_t>(index) + 1; j < m_jobs.size(); ++j) {
                if (m_jobs[j].state == Job::kPending) continue;
                ++thrown;
                m_jobs[j].state = Job::kPending;
                m_jobs[j].result.reset();
            }
        }
        m_wake.notify_all();
        return thrown;
    }

    void fail(const Error& error) {
        std::lock_guard lock(m_mutex);
        if (!m_error) m_error = error;
    }

    // Puts the first run's state with the current carry into `s`.
    void startFromBase(MonthSession& s) const {
        m_start.into(s);
        m_base->carry.into(s);
    }

    // The run from `person` made on the session itself from the current carry, with the real
    // questions; its progress goes out as it comes.
    Status runHere(int person, JobResult& r) {
        startFromBase(m_s);
        m_s.lasting.nStartPerson = person;
        m_s.generate.databaseFacts = m_facts;
        Status status = GenerateSchedule(m_s, m_questions, false, true);
        m_s.generate.databaseFacts.reset();
        VELTRANO_TRY(status);
        r.asked = false;
        r.lines.clear();
        r.failed = m_s.run.nPassFailed != 0;
        r.violations = m_s.run.nViolationCount();
        r.carry = RunCarry::Of(m_s);
        r.carryChanged = r.carry != m_base->carry;
        r.image = std::make_shared<SessionImage>(SessionImage::Of(m_s));
        return Ok();
    }

    // What the end of each run would read from the database, read here once: the workers never
    // touch the connection.
    Status readDatabaseFacts() {
        RunDatabaseFacts facts;
        auto report = ReadReportFacts(m_s);
        if (!report) return report.error();
        facts.maxDaysBelow31 = report->maxDaysBelow31;
        facts.previousMonthScheduled = report->previousMonthScheduled;
        auto order = ReadCalendarOrder(m_s.store);
        if (!order) return order.error();
        facts.calendarOrder = std::move(*order);
        auto rules = LoadAlwaysNeverRules(m_s.store);
        if (!rules) return rules.error();
        facts.alwaysNeverRules = std::move(*rules);
        m_facts = std::move(facts);
        return Ok();
    }

    // One worker: takes the lowest pending start person within reach, runs it on its own session
    // and hands the result back.
    void work() {
        DataStore store;
        NoDraws random;
        std::unique_ptr<MonthSession> session;
        int sessionGeneration = -1;
        std::vector<std::string> lines;
        std::unique_lock lock(m_mutex);
        for (;;) {
            int index = -1;
            // A worker runs ahead of the runs taken by at most the number of workers, which bounds
            // the results (and session images) waiting to be taken.
            const int reach = std::min(m_limit, m_taken + m_workers);
            for (int i = m_taken; i < reach && !m_stop; ++i)
                if (m_jobs[static_cast<std::size_t>(i)].state == Job::kPending) {
                    index = i;
                    break;
                }
            if (m_stop) return;
            if (index < 0) {
                m_wake.wait(lock);
                continue;
            }
            Job& job = m_jobs[static_cast<std::size_t>(index)];
            job.state = Job::kRunning;
            const int ticket = ++job.ticket;
            const std::shared_ptr<const Base> base = m_base;
            lock.unlock();

            if (sessionGeneration != base->generation) {
                static_cast<DataStoreTables&>(store) = m_tables;
                session = std::make_unique<MonthSession>(m_start.state, store, m_s.tables, m_s.clock, random);
                base->carry.into(*session);
                store.dCumStatsActive = m_start.dCumStatsActive;
                store.dMonthStatsActive = m_start.dMonthStatsActive;
                session->generate.databaseFacts = m_facts;
                session->showProgress = [&lines](const std::string& line) { lines.push_back(line); };
                sessionGeneration = base->generation;
            }
            lines.clear();
            session->lasting.nStartPerson = m_persons[static_cast<std::size_t>(index)];
            NoteQuestions questions;
            Status status = Ok();
            try {
                status = GenerateSchedule(*session, questions, false, true);
            } catch (...) {
                lock.lock();
                if (!m_fault) m_fault = std::current_exception();
                m_stop = true;
                m_done.notify_all();
                m_wake.notify_all();
                return;
            }

            JobResult r;
            r.asked = questions.asked;
            r.failed = session->run.nPassFailed != 0;
            r.violations = session->run.nViolationCount();
            r.carry = RunCarry::Of(*session);
            r.carryChanged = r.carry != base->carry;
            if (!r.carryChanged) r.carry = RunCarry{};
            r.lines = lines;
            // A session whose carry changed, or that took a made-up answer, no longer fits the runs
            // of its generation: its state is moved out rather than copied.
            const bool stale = r.carryChanged || r.asked;
            if (stale) sessionGeneration = -1;
            if (status && !r.asked && r.carryChanged) {
                SessionImage image{std::move(static_cast<MonthSessionState&>(*session)), store.dCumStatsActive,
                                   store.dMonthStatsActive};
                image.state.showProgress = nullptr;
                r.image = std::make_shared<SessionImage>(std::move(image));
            }
            lock.lock();
            if (!status) {
                if (!m_error) m_error = status.error();
                m_stop = true;
                m_done.notify_all();
                m_wake.notify_all();
                return;
            }
            if (job.ticket == ticket && job.state == Job::kRunning) {
                job.result = std::move(r);
                job.state = Job::kDone;
                m_done.notify_all();
            }
        }
    }

    MonthSession& m_s;
    Questions& m_questions;
    const SearchSettings& m_settings;
    const int m_workers;

    DataStoreTables m_tables;  // the loaded tables every worker copies once
    RunDatabaseFacts m_facts;
    SessionImage m_start;        // the session after the first run: every run starts from it
    std::vector<int> m_persons;  // the start persons in search order

    std::mutex m_mutex;
    std::condition_variable m_wake;  // workers wait for work
    std::condition_variable m_done;  // the search waits for results
    std::shared_ptr<const Base> m_base;
    std::vector<Job> m_jobs;
    int m_limit = 0;
    int m_taken = 0;
    bool m_stop = false;
    std::optional<Error> m_error;
    std::exception_ptr m_fault;  // what a worker's run threw, thrown again on the caller's thread
};

}  // namespace

Status SessionSolutionRuns::rerun() {
    return GenerateSchedule(m_s, m_questions, false, true);
}

std::int64_t SessionSolutionRuns::elapsedSeconds() const {
    return SecondsBetween(m_s.lasting.dtRunStart, m_s.clock.now());
}

std::vector<std::array<int, 3>> SessionSolutionRuns::newAssignments() const {
    const Array2<int>& a = m_s.generate.nNewAssignments;
    std::vector<std::array<int, 3>> out;
    const int n = ResultListEntries(a);
    for (int k = 0; k < n; ++k) out.push_back({a(0, k), a(1, k), a(2, k)});
    return out;
}

int SearchWorkerCount(const SearchSettings& settings) {
    if (settings.workers > 0) return settings.workers;
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

std::string FormatTenths(double value) {
    const double tenths = std::round(std::fabs(value) * 10);
    const auto whole = static_cast<std::int64_t>(tenths / 10);
    const auto tenth = static_cast<int>(std::fmod(tenths, 10));
    std::string text = value < 0 && tenths > 0 ? "-" : "";
    if (whole > 0) text += std::to_string(whole);
    text += ".";
    if (tenth > 0) text += std::to_string(tenth);
    return text;
}

std::string LongComputeText(std::int64_t elapsedSeconds, int violations, std::int64_t estimateSeconds) {
    const std::string cr = "\r";
    return std::string(60, ' ') + cr + "The first solution took " + PlainNum(elapsedSeconds) + " Seconds." + cr +
           "There were " + PlainNum(violations) + " violations." + cr + "This could take " +
           FormatTenths(static_cast<double>(estimateSeconds) / 60.0) + " more minutes." + cr +
           "Do you still wish to find the best solution? ";
}

std::int64_t SearchEstimateSeconds(int people, std::int64_t firstRunSeconds, std::int64_t setupSeconds,
                                   std::int64_t restoreSeconds) {
    return people * (firstRunSeconds - setupSeconds + restoreSeconds);
}

Result<SearchOutcome> FindLeastViolationSolution(SolutionRuns& runs, Questions& questions,
                                                 const SearchSettings& settings) {
    if (runs.nFinalTies() == 0) {
        questions.message("There are no ties, only one solution can be computed.", kSearchTitle);
        return SearchOutcome{};
    }
    const std::int64_t elapsed = runs.elapsedSeconds();
    if (runs.nFinalNightTies() == 0 &&
        questions.message("There are no night call ties, only one night call solution can be computed. "
                          "Continue computing alternate solutions?",
                          kSearchTitle, Questions::YesNo) != Questions::Yes)
        return SearchOutcome{};
    const int people = runs.nActivePeopleCount();
    MonthSession* session = runs.session();
    const int workers = session != nullptr ? std::min(SearchWorkerCount(settings), std::max(people - 1, 1)) : 1;
    if (people >= 2) {
        const std::int64_t estimate = SearchEstimateSeconds(people, elapsed, runs.nSetupSeconds(), runs.nRestoreSeconds());
        if (estimate > kLongEstimateSeconds &&
            questions.message(LongComputeText(elapsed, runs.nViolationCount(), estimate), "Long Compute Time",
                              Questions::YesNo) != Questions::Yes)
            return SearchOutcome{};
    }
    if (workers > 1) return ParallelSearch(*session, questions, settings, workers).run();
    return SearchOneByOne(runs, settings);
}

}  // namespace veltrano
