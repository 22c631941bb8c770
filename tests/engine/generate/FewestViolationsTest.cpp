// The search for the fewest violations: the rule that picks among the runs, the estimate on
// several workers, and the search on worker threads against the runs one after another over
// random groups (links, requests, vacations, day-and-night work).

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/ModelTestSupport.h"
#include "engine/generate/FewestViolations.h"
#include "engine/generate/GenerationRun.h"
#include "engine/generate/ResultLists.h"
#include "engine/run/RunRig.h"
#include "support/GroupBuilder.h"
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

TEST(FewestViolationsRuleTest, TheEstimateSharesTheRunsOutAmongTheWorkers) {
    struct Case {
        int people, workers;
        std::int64_t elapsed, setup, restore, estimate;
    };
    const std::vector<Case> cases{
        {10, 1, 13, 2, 1, 120},  // 10 runs of 12 s one after another
        {10, 4, 13, 2, 1, 36},   // 3 rounds
        {10, 8, 13, 2, 1, 24},   // 2 rounds
        {100, 8, 20, 0, 0, 260},
        {3, 8, 5, 0, 0, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchEstimateSeconds(c.people, c.workers, c.elapsed, c.setup, c.restore), c.estimate)
            << c.people << " people on " << c.workers;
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

// One random month after its first run, with the state to put back before each search.
class SearchedMonth {
public:
    explicit SearchedMonth(std::uint32_t seed) {
        std::mt19937 rng(seed);
        FillRandomGroup(builder, rng);
        builder.load();
        rig = std::make_unique<SessionRig>(builder.store(), DateTime{Ymd{2024, 8, 1}, 12, 0, 0});
        auto first = StartScheduling(rig->session, questions);
        ok = first && *first;
        if (ok) {
            // Ties are what lets the search run at all; the small groups do not always have them.
            auto& counters = rig->session.choice.counters;
            counters.nFinalTies = std::max(counters.nFinalTies, 1);
            counters.nFinalNightTies = std::max(counters.nFinalNightTies, 1);
            saved = rig->session;
            cum = builder.store().dCumStatsActive;
            month = builder.store().dMonthStatsActive;
        }
    }
    MonthSession& session() { return rig->session; }
    void putBack() {
        static_cast<MonthSessionState&>(rig->session) = saved;
        rig->session.showProgress = [this](const std::string& line) { rig->progress.push_back(line); };
        rig->progress.clear();
        builder.store().dCumStatsActive = cum;
        builder.store().dMonthStatsActive = month;
    }
    SearchOutcome search(const SearchSettings& settings) {
        putBack();
        SessionSolutionRuns runs(rig->session, questions);
        auto outcome = FindLeastViolationSolution(runs, questions, settings);
        EXPECT_TRUE(outcome) << (outcome ? "" : outcome.error().text);
        return outcome ? *outcome : SearchOutcome{};
    }
    std::vector<std::string>& progress() { return rig->progress; }
    // The search then never meets the set-up count and runs through every start person.
    void noEarlyStop() { saved.generate.nSetupViolationCount = -1; }

    GroupBuilder builder{2024, 9};
    std::unique_ptr<SessionRig> rig;
    ScriptedQuestions questions;
    bool ok = false;

private:
    MonthSessionState saved;
    StatisticsArray cum, month;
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
        const std::vector<std::string> lines = m.progress();
        ASSERT_TRUE(one.searched);
        ASSERT_EQ(expected.startPerson, one.bestPerson);
        for (int workers : {2, 8}) {
            SCOPED_TRACE(std::to_string(workers) + " workers");
            const SearchOutcome pooled = m.search(SearchSettings{workers, nullptr});
            EXPECT_EQ(pooled.bestPerson, one.bestPerson);
            EXPECT_EQ(pooled.taken, one.taken);
            EXPECT_TRUE(KeptIn(m.session()) == expected);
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

}  // namespace
}  // namespace veltrano::test
