// The search for the fewest violations: the rule that picks among the runs, the estimate on
// several workers, and the search on worker threads against the runs one after another over
// random groups (links, requests, vacations, day-and-night work).

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/ModelTestSupport.h"
#include "engine/generate/FewestViolations.h"
#include "engine/generate/GenerationRun.h"
#include "engine/generate/ResultLists.h"
#include "engine/generate/RunCarry.h"
#include "engine/generate/SessionImage.h"
#include "engine/run/RunRig.h"
#include "support/GroupBuilder.h"
#include "support/RandomGroup.h"
#include "support/ScriptedQuestions.h"

namespace veltrano::test {
namespace {

TEST(FewestViolationsRuleTest, TheFewestWinTheLaterOfEqualCountsAndTheSetUpCountStops) {
    struct Run {
        int person;
        bool failed;
        int violations;
    };
    struct Case {
        const char* what;
        int first, setup;
        std::vector<Run> runs;
        int best;
        int stopsAfter;  // runs taken before the rule says stop; runs.size() when it never does
    };
    const std::vector<Case> cases{
        {"fewer wins", 5, 0, {{2, false, 3}, {3, false, 4}}, 2, 2},
        {"the later of equal counts", 5, 0, {{2, false, 3}, {3, false, 3}, {4, false, 6}}, 3, 3},
        {"equal to the first: the later run", 4, 0, {{2, false, 4}}, 2, 1},
        {"a failed run is no candidate", 5, 0, {{2, true, 0}, {3, false, 6}}, 1, 2},
        {"the set-up count stops", 5, 2, {{2, false, 2}, {3, false, 0}}, 2, 1},
        {"the first at the set-up count: one run, a worse one", 2, 2, {{2, false, 3}, {3, false, 2}}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FewestViolationsRule rule(c.first, 1, c.setup);
        int taken = 0;
        for (const Run& r : c.runs) {
            ++taken;
            if (rule.take(r.person, r.failed, r.violations)) break;
        }
        EXPECT_EQ(rule.bestPerson(), c.best);
        EXPECT_EQ(taken, c.stopsAfter);
    }
}

TEST(FewestViolationsRuleTest, TheEstimateCountsEveryRunOfTheSearch) {
    struct Case {
        int people;
        std::int64_t elapsed, setup, restore, estimate;
    };
    const std::vector<Case> cases{
        {10, 13, 2, 1, 120},  // 10 runs of 12 s
        {100, 20, 0, 0, 2000},
        {3, 5, 0, 0, 15},
        {11, 11, 0, 0, 121},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchEstimateSeconds(c.people, c.elapsed, c.setup, c.restore), c.estimate) << c.people << " people";
}

// ---- the search over real months --------------------------------------------------------------

// A random group of September 2024: 3 to 10 people, 2 to 4 call types (the first a night call),
// links from a night call to another type on some weekdays, "Request no call" and vacation days,
// and day-and-night work in about a third of the groups.
void FillRandomGroup(GroupBuilder& b, std::mt19937& rng) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int types = pick(2, 4);
    const int people = pick(3, 10);
    for (int id = 1; id <= types; ++id) {
        CallTypeRow t = id == 1 || pick(0, 1) == 0 ? NightCallType(id, "NIGHT " + std::to_string(id))
                                                    : DayWorkType(id, "DAY " + std::to_string(id));
        if (id == 1 && types > 1 && pick(0, 1) == 0) {
            const int linked = pick(2, types);
            t.LMon = pick(0, 1) ? linked : 0;
            t.LWed = pick(0, 1) ? linked : 0;
            t.LSat = linked;
        }
        if (pick(0, 2) == 0) t.AcSun = t.AcSat = 0;
        b.callType(t);
    }
    for (int p = 1; p <= people; ++p) b.person(NamedPerson(p, "P" + std::to_string(p)));
    for (int p = 1; p <= people; ++p) {
        for (int k = pick(0, 4); k > 0; --k) b.request(p, Ymd{2024, 9, pick(1, 30)}, "1           ");
        if (pick(0, 4) == 0) {
            const int from = pick(1, 24);
            for (int d = from; d < from + 5; ++d) b.request(p, Ymd{2024, 9, d}, "4           ");
        }
    }
    if (pick(0, 2) == 0) b.dayAndNight();
}

// What a search leaves in the session.
struct Kept {
    int startPerson = 0;
    int passFailed = 0;
    std::vector<std::string> violations;
    std::vector<std::array<int, 3>> assignments;
    bool operator==(const Kept&) const = default;
};

Kept KeptIn(const MonthSession& s) {
    Kept k{s.lasting.nStartPerson, s.run.nPassFailed, s.run.sViolations, {}};
    const auto& a = s.generate.nNewAssignments;
    for (int i = 0; i < ResultListEntries(a); ++i) k.assignments.push_back({a(0, i), a(1, i), a(2, i)});
    return k;
}

// Cancels once it has been asked `allowed` times.
class CancelAfter final : public ProgressSink {
public:
    explicit CancelAfter(int allowed) : m_allowed(allowed) {}
    void appendAndShow(const std::string&) override {}
    void clear() override {}
    void endOfRun() override {}
    int lineCount() const override { return 0; }
    bool cancelRequested() const override { return m_asked.fetch_add(1) >= m_allowed; }

private:
    int m_allowed;
    mutable std::atomic<int> m_asked{0};
};

// One month after its first run, with the state to put back before each search: a group of
// FillRandomGroup (September 2024), or with Hard one of the whole-month random groups with a
// subset type (March 2025), whose runs escalate, change what the next run starts from and ask
// "Subset error".
class SearchedMonth {
public:
    explicit SearchedMonth(std::uint32_t seed)
        : SearchedMonth(Ymd{2024, 9, 1}, DateTime{Ymd{2024, 8, 1}, 12, 0, 0}, [seed](GroupBuilder& b) {
              std::mt19937 rng(seed);
              FillRandomGroup(b, rng);
          }) {}
    static std::unique_ptr<SearchedMonth> Hard(std::uint32_t seed) {
        return std::make_unique<SearchedMonth>(Ymd{2025, 3, 1}, DateTime{Ymd{2025, 2, 10}, 9, 0, 0},
                                               [seed](GroupBuilder& b) {
                                                   MakeRandomGroup(seed, 2025, 3, {.subset = 1}).writeTo(b);
                                               });
    }
    SearchedMonth(Ymd month, DateTime today, const std::function<void(GroupBuilder&)>& fill)
        : builder(month.year, month.month) {
        fill(builder);
        builder.load();
        rig = std::make_unique<SessionRig>(builder.store(), today);
        auto first = StartScheduling(rig->session, questions);
        ok = first && *first;
        if (ok) {
            // Ties are what lets the search run at all; the small groups do not always have them.
            auto& counters = rig->session.choice.counters;
            counters.nFinalTies = std::max(counters.nFinalTies, 1);
            counters.nFinalNightTies = std::max(counters.nFinalNightTies, 1);
            saved = SessionImage::Of(rig->session);
        }
    }
    MonthSession& session() { return rig->session; }
    const SessionImage& first() const { return saved; }
    void putBack() {
        saved.into(rig->session);
        rig->session.showProgress = [this](const std::string& line) { rig->progress.push_back(line); };
        rig->progress.clear();
    }
    // A search from the first run; the "Subset error" questions are answered from `inputs`, in
    // turn, then with "" (leave the slot unassigned).
    SearchOutcome search(const SearchSettings& settings) {
        putBack();
        ScriptedQuestions asked;
        for (const std::string& input : inputs) asked.setNextInput(input);
        SessionSolutionRuns runs(rig->session, asked);
        auto outcome = FindLeastViolationSolution(runs, asked, settings);
        EXPECT_TRUE(outcome) << (outcome ? "" : outcome.error().text);
        prompts = asked.prompts();
        return outcome ? *outcome : SearchOutcome{};
    }
    std::vector<std::string>& progress() { return rig->progress; }
    // The search then never meets the set-up count and runs through every start person.
    void noEarlyStop() { saved.state.generate.nSetupViolationCount = -1; }

    GroupBuilder builder;
    std::unique_ptr<SessionRig> rig;
    ScriptedQuestions questions;
    bool ok = false;
    std::vector<std::string> inputs;   // answers to the questions of the next search
    std::vector<std::string> prompts;  // the questions of the last search, in order

private:
    SessionImage saved;
};

int GroupCount() {
    const char* more = std::getenv("VELTRANO_SEARCH_GROUPS");
    return more != nullptr ? std::max(1, std::atoi(more)) : 60;
}

// 60 groups by default (each writes its own database); VELTRANO_SEARCH_GROUPS=300 for more.
TEST(FewestViolationsSearchTest, WorkersChooseWhatTheRunsOneAfterAnotherChoose) {
    int searched = 0;
    for (int g = 0; g < GroupCount(); ++g) {
        SCOPED_TRACE("group seed " + std::to_string(g));
        SearchedMonth m(static_cast<std::uint32_t>(g));
        if (!m.ok) continue;
        const SearchOutcome one = m.search(SearchSettings{1, nullptr});
        const Kept expected = KeptIn(m.session());
        const RunCarry carry = RunCarry::Of(m.session());
        const std::vector<std::string> lines = m.progress();
        ASSERT_TRUE(one.searched);
        ASSERT_EQ(expected.startPerson, one.bestPerson);
        for (int workers : {2, 8}) {
            SCOPED_TRACE(std::to_string(workers) + " workers");
            const SearchOutcome pooled = m.search(SearchSettings{workers, nullptr});
            EXPECT_EQ(pooled.bestPerson, one.bestPerson);
            EXPECT_EQ(pooled.taken, one.taken);
            EXPECT_TRUE(KeptIn(m.session()) == expected);
            EXPECT_TRUE(RunCarry::Of(m.session()) == carry);
            // The runs report in search order: the very same log.
            EXPECT_EQ(pooled.runs, one.runs);
            EXPECT_EQ(m.progress(), lines);
        }
        ++searched;
    }
    EXPECT_GT(searched, GroupCount() / 2);
}

TEST(FewestViolationsSearchTest, ACancelLeavesTheBestSolutionFoundSoFar) {
    int cancelled = 0;
    for (int g = 0; g < 20; ++g) {
        SCOPED_TRACE("group seed " + std::to_string(g));
        SearchedMonth m(1000 + static_cast<std::uint32_t>(g));
        if (!m.ok || m.session().store.nActivePeopleCount < 5) continue;
        m.noEarlyStop();
        CancelAfter cancel(3);
        const SearchOutcome pooled = m.search(SearchSettings{4, &cancel});
        const Kept kept = KeptIn(m.session());
        EXPECT_EQ(kept.startPerson, pooled.bestPerson);
        if (!pooled.cancelled) continue;
        ++cancelled;
        EXPECT_LT(pooled.taken, m.session().store.nActivePeopleCount - 1);
        // The runs one after another, cancelled after as many runs, keep the same solution.
        CancelAfter same(pooled.taken);
        const SearchOutcome one = m.search(SearchSettings{1, &same});
        EXPECT_TRUE(one.cancelled);
        EXPECT_EQ(one.taken, pooled.taken);
        EXPECT_EQ(one.bestPerson, pooled.bestPerson);
        EXPECT_TRUE(KeptIn(m.session()) == kept);
        // And the session is whole: a rerun from the kept start person gives the same lists.
        ASSERT_TRUE(GenerateSchedule(m.session(), m.questions, false, true));
        EXPECT_TRUE(KeptIn(m.session()) == kept);
    }
    EXPECT_GT(cancelled, 0);
}

TEST(FewestViolationsSearchTest, WithoutFinalTiesNoRunIsMadeWhateverTheWorkers) {
    SearchedMonth m(7);
    ASSERT_TRUE(m.ok);
    for (int workers : {1, 8}) {
        m.putBack();
        m.session().choice.counters.nFinalTies = 0;
        const Kept before = KeptIn(m.session());
        ScriptedQuestions q;
        SessionSolutionRuns runs(m.session(), q);
        auto outcome = FindLeastViolationSolution(runs, q, SearchSettings{workers, nullptr});
        ASSERT_TRUE(outcome);
        EXPECT_FALSE(outcome->searched);
        EXPECT_EQ(outcome->runs, 0);
        ASSERT_EQ(q.shown().size(), 1u);
        EXPECT_EQ(q.shown()[0].text, "There are no ties, only one solution can be computed.");
        EXPECT_TRUE(KeptIn(m.session()) == before);
    }
}

// A run that throws (an option set in memory past what any load allows) throws out of the search
// on the caller's thread, whichever thread made it, for the window's guard to report: a throw on a
// worker does not end the program.
TEST(FewestViolationsSearchTest, ARunThatThrowsOnAWorkerThrowsToTheCaller) {
    SearchedMonth m(7);
    ASSERT_TRUE(m.ok);
    for (int workers : {1, 4}) {
        SCOPED_TRACE(std::to_string(workers) + " workers");
        m.putBack();
        m.noEarlyStop();
        m.session().store.options.nSpaceWeekends = 5;
        ScriptedQuestions q;
        SessionSolutionRuns runs(m.session(), q);
        EXPECT_THROW((void)FindLeastViolationSolution(runs, q, SearchSettings{workers, nullptr}), std::exception);
        m.session().store.options.nSpaceWeekends = 0;
    }
}

// The runs on workers may change what the next run starts from only where the runs one after
// another would: a month whose first run took 31 s asks before a search of 4 start persons
// (124 s) on any number of workers, since the workers shorten it only as far as the runs do not
// hand anything on.
TEST(FewestViolationsSearchTest, ALongSearchAsksWhateverTheWorkers) {
    SearchedMonth m(7);
    ASSERT_TRUE(m.ok);
    ASSERT_EQ(m.session().store.nActivePeopleCount, 4);
    m.rig->clock.set(DateTime{Ymd{2024, 8, 1}, 12, 0, 31});
    for (int workers : {1, 2, 8}) {
        SCOPED_TRACE(std::to_string(workers) + " workers");
        m.putBack();
        ScriptedQuestions q;
        q.setNextAnswer(Questions::No);
        SessionSolutionRuns runs(m.session(), q);
        auto outcome = FindLeastViolationSolution(runs, q, SearchSettings{workers, nullptr});
        ASSERT_TRUE(outcome);
        EXPECT_FALSE(outcome->searched);
        ASSERT_EQ(q.shown().size(), 1u);
        EXPECT_EQ(q.shown()[0].title, "Long Compute Time");
        EXPECT_EQ(q.shown()[0].text, LongComputeText(31, m.session().run.nViolationCount(), 124));
    }
}

// What one run of a session leaves that the tests compare.
struct RunLeft {
    Kept kept;
    int difficulty = 0;
    std::vector<std::string> lines;
    std::vector<std::string> prompts;
    RunCarry carry;
    CarriedArray<int, 3> cube;
    bool operator==(const RunLeft&) const = default;
};

// The start persons every hard month is searched from: their runs escalate, change what the next
// run starts from (the level-two state, the forced order, the subset queues) and ask "Subset error".
const std::vector<std::uint32_t> kHardSeeds{1, 21, 24, 28, 69, 71, 118, 145};

// The later run from `person` on the session as it stands, the questions answered from `inputs`.
RunLeft RunFrom(SearchedMonth& m, int person, const std::vector<std::string>& inputs) {
    MonthSession& s = m.session();
    m.progress().clear();
    ScriptedQuestions q;
    for (const std::string& input : inputs) q.setNextInput(input);
    s.lasting.nStartPerson = person;
    EXPECT_TRUE(GenerateSchedule(s, q, false, true));
    return RunLeft{KeptIn(s), s.run.nDifficulty, m.progress(), q.prompts(), RunCarry::Of(s),
                   CarriedArray<int, 3>{s.model.nScheduleCube}};
}

// The runs of a search one after another against each run made from the first run's state with
// only the carry of the run before it put in: the same schedule, log, questions and carry. A
// field that lives from one run to the next outside the carry shows here.
TEST(FewestViolationsSearchTest, TheCarryIsAllARunHandsToTheNext) {
    int changes = 0;
    for (std::uint32_t seed : kHardSeeds) {
        SCOPED_TRACE("hard month seed " + std::to_string(seed));
        auto m = SearchedMonth::Hard(seed);
        ASSERT_TRUE(m->ok);
        MonthSession& s = m->session();
        m->putBack();
        const int people = s.store.nActivePeopleCount;
        SessionImage after = SessionImage::Of(s);
        RunCarry carry = RunCarry::Of(s);
        for (int k = 1; k < people; ++k) {
            SCOPED_TRACE("run " + std::to_string(k));
            const int person = (m->first().state.lasting.nStartPerson + k - 1) % people + 1;
            // Every other run leaves all its open subset slots at the first question.
            const std::vector<std::string> inputs{k % 2 == 0 ? "2" : ""};
            after.into(s);
            const RunLeft oneAfterAnother = RunFrom(*m, person, inputs);
            after = SessionImage::Of(s);
            m->first().into(s);
            carry.into(s);
            const RunLeft fromTheCarry = RunFrom(*m, person, inputs);
            EXPECT_TRUE(fromTheCarry == oneAfterAnother);
            EXPECT_EQ(fromTheCarry.lines, oneAfterAnother.lines);
            EXPECT_TRUE(fromTheCarry.carry == oneAfterAnother.carry);
            if (!(oneAfterAnother.carry == carry)) ++changes;
            carry = oneAfterAnother.carry;
        }
    }
    EXPECT_GT(changes, 0);
}

// Counts, for every rerun of a search one after another, whether it changed the carry and
// whether it asked a question.
class RecordingRuns final : public SolutionRuns {
public:
    RecordingRuns(MonthSession& s, Questions& questions, const ScriptedQuestions& asked)
        : m_runs(s, questions), m_s(s), m_asked(asked), m_carry(RunCarry::Of(s)) {}
    int nStartPerson() const override { return m_runs.nStartPerson(); }
    void setStartPerson(int person) override { m_runs.setStartPerson(person); }
    int nActivePeopleCount() const override { return m_runs.nActivePeopleCount(); }
    Status rerun() override {
        const std::size_t before = m_asked.prompts().size();
        Status status = m_runs.rerun();
        RunCarry after = RunCarry::Of(m_s);
        changed.push_back(!(after == m_carry));
        asked.push_back(m_asked.prompts().size() > before);
        m_carry = std::move(after);
        return status;
    }
    bool passFailed() const override { return m_runs.passFailed(); }
    int nViolationCount() const override { return m_runs.nViolationCount(); }
    int nSetupViolationCount() const override { return m_runs.nSetupViolationCount(); }
    int nFinalTies() const override { return m_runs.nFinalTies(); }
    int nFinalNightTies() const override { return m_runs.nFinalNightTies(); }
    std::int64_t elapsedSeconds() const override { return m_runs.elapsedSeconds(); }
    std::int64_t nSetupSeconds() const override { return m_runs.nSetupSeconds(); }
    std::int64_t nRestoreSeconds() const override { return m_runs.nRestoreSeconds(); }
    std::vector<std::array<int, 3>> newAssignments() const override { return m_runs.newAssignments(); }

    // The first `n` runs (the runs taken) that changed the carry, that asked.
    int changes(int n) const { return static_cast<int>(std::count(changed.begin(), changed.begin() + n, true)); }
    int questions(int n) const { return static_cast<int>(std::count(asked.begin(), asked.begin() + n, true)); }

private:
    SessionSolutionRuns m_runs;
    MonthSession& m_s;
    const ScriptedQuestions& m_asked;
    RunCarry m_carry;
    std::vector<bool> changed, asked;
};

// Months whose runs change the carry and ask "Subset error" (some answered "Leave all unassigned",
// which lives on after a failed run): the workers end with the same solution, carry, log and
// questions as the runs one after another, count every carry change and question as those runs
// meet them, and throw worker runs away only at a carry change.
TEST(FewestViolationsSearchTest, WorkersMeetCarryChangesAndQuestionsAsTheRunsOneAfterAnother) {
    int changes = 0, questions = 0, thrown = 0;
    for (std::uint32_t seed : kHardSeeds) {
        SCOPED_TRACE("hard month seed " + std::to_string(seed));
        auto m = SearchedMonth::Hard(seed);
        ASSERT_TRUE(m->ok);
        m->noEarlyStop();
        m->inputs = {"", "2", "", "2", "3"};

        m->putBack();
        ScriptedQuestions asked;
        for (const std::string& input : m->inputs) asked.setNextInput(input);
        RecordingRuns recorded(m->session(), asked, asked);
        auto one = FindLeastViolationSolution(recorded, asked, SearchSettings{1, nullptr});
        ASSERT_TRUE(one);
        const Kept expected = KeptIn(m->session());
        const RunCarry carry = RunCarry::Of(m->session());
        const std::vector<std::string> lines = m->progress();
        const std::vector<std::string> prompts = asked.prompts();
        changes += recorded.changes(one->taken);
        questions += recorded.questions(one->taken);

        for (int workers : {2, 8}) {
            SCOPED_TRACE(std::to_string(workers) + " workers");
            const SearchOutcome pooled = m->search(SearchSettings{workers, nullptr});
            EXPECT_EQ(pooled.bestPerson, one->bestPerson);
            EXPECT_EQ(pooled.taken, one->taken);
            EXPECT_EQ(pooled.runs, one->runs);
            EXPECT_TRUE(KeptIn(m->session()) == expected);
            EXPECT_TRUE(RunCarry::Of(m->session()) == carry);
            EXPECT_EQ(m->progress(), lines);
            EXPECT_EQ(m->prompts, prompts);
            EXPECT_EQ(pooled.carryChanges, recorded.changes(one->taken));
            EXPECT_EQ(pooled.askedAgain, recorded.questions(one->taken));
            if (pooled.carryChanges == 0) {
                EXPECT_EQ(pooled.thrownAway, 0);
            }
            thrown += pooled.thrownAway;
        }
    }
    EXPECT_GT(changes, 0);
    EXPECT_GT(questions, 0);
    // Worker runs under way when a run before them changes the carry are thrown away; over these
    // months some always are.
    EXPECT_GT(thrown, 0);
}

// A clock that stands still and counts the reads of the threads other than the test's own (the
// workers' runs read it as they write their progress).
class CountingClock final : public Clock {
public:
    explicit CountingClock(DateTime t) : m_t(t) {}
    DateTime now() const override {
        ++reads;
        if (std::this_thread::get_id() != m_main) ++workerReads;
        return m_t;
    }
    mutable std::atomic<int> reads{0};
    mutable std::atomic<int> workerReads{0};

private:
    DateTime m_t;
    std::thread::id m_main = std::this_thread::get_id();
};

// The progress of a run goes out after the search lets go of the workers: while the first run's
// lines are being shown (in the program the list repaints there), a free worker takes up the
// start person that came within reach, which it could not while the lines went out under the
// search's lock.
TEST(FewestViolationsSearchTest, TheWorkersGoOnWhileTheProgressIsShown) {
    SearchedMonth m(7);
    ASSERT_TRUE(m.ok);
    ASSERT_GE(m.session().store.nActivePeopleCount, 4);
    m.noEarlyStop();
    CountingClock clock(DateTime{Ymd{2024, 8, 1}, 12, 0, 0});
    LcgRandom random{1};
    MonthSession s(m.builder.store(), SessionRig::Tables(), clock, random);

    // The clock reads of each run, from the runs one after another; each later run writes "  "
    // before anything else.
    m.first().into(s);
    std::vector<int> runStarts;
    s.showProgress = [&](const std::string& line) {
        if (line == "  ") runStarts.push_back(clock.reads.load());
    };
    ScriptedQuestions q;
    SessionSolutionRuns one(s, q);
    ASSERT_TRUE(FindLeastViolationSolution(one, q, SearchSettings{1, nullptr}));
    ASSERT_GE(runStarts.size(), 3u);
    const int firstTwoRuns = runStarts[2] - runStarts[0];

    // On two workers the first two start persons are under way when the search takes the first
    // run; the third comes within reach then.
    m.first().into(s);
    clock.workerReads = 0;
    bool thirdStarted = false;
    bool waited = false;
    s.showProgress = [&](const std::string&) {
        if (waited) return;
        waited = true;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (clock.workerReads.load() <= firstTwoRuns && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        thirdStarted = clock.workerReads.load() > firstTwoRuns;
    };
    SessionSolutionRuns pooled(s, q);
    auto outcome = FindLeastViolationSolution(pooled, q, SearchSettings{2, nullptr});
    ASSERT_TRUE(outcome);
    ASSERT_EQ(outcome->carryChanges, 0);
    EXPECT_TRUE(thirdStarted);
}

}  // namespace
}  // namespace veltrano::test
