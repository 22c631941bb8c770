// The generator on synthetic groups of 20, 40 and 100 people by 5, 12 and 20 call types, with and
// without separate day and night assignments, with requests and vacations at a realistic density:
// one first run of GenerateSchedule ("SCHEDULE"), one later run ("Next solution"), and the full
// search for the fewest violations (a run from every starting person). Peak memory is reported
// as the process's maximum resident set. A checksum of what the runs decided (the new
// assignments, the model's cells, the violations and the level reached) is reported beside the
// times, so that work on the generator's speed can show that its schedules stayed the same.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "GenerateSupport.h"
#include "common/BoundedArray.h"
#include "common/Clock.h"
#include "common/NameTables.h"
#include "engine/MonthSession.h"
#include "engine/generate/FewestViolations.h"
#include "engine/generate/GenerationRun.h"
#include "engine/run/RunServices.h"
#include "store/DataStore.h"
#include "store/db/Schema.h"
#include "store/db/SqlDates.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/Calendar.h"
#include "store/setup/CallTypes.h"
#include "store/setup/People.h"
#include "store/setup/SchedulingOptions.h"
#include "store/setup/Settings.h"

namespace veltrano {
namespace {

void Check(const Status& s, const char* what) {
    if (!s) throw std::runtime_error(std::string(what) + ": " + s.error().text);
}

// September 2024 for `people` people and `types` call types (the first half night calls, the
// rest day work), each needed by one person on a share of the weekdays that keeps the daily
// demand near a third of the group; every person asks for no call on about three days, and one
// in six takes a week of vacation.
class SyntheticGroup {
public:
    SyntheticGroup(int people, int types, bool dayAndNight) : m_people(people) {
        std::random_device rd;
        m_folder = std::filesystem::temp_directory_path() / ("veltrano_generate_bench_" + std::to_string(rd()));
        std::filesystem::create_directories(m_folder);
        ds.folder = m_folder;
        Check(CreateNewDatabase(ds), "create");
        Db& db = ds.dbMain;
        Check(db.exec("BEGIN"), "begin");

        std::string columns = "CTName";
        std::string values = "?1";
        for (std::size_t i = 0; i < kCallTypeFields.size(); ++i) {
            columns += std::string(", \"") + kCallTypeFields[i].column + "\"";
            values += ", ?" + std::to_string(i + 2);
        }
        const double share = std::min(1.0, people / (3.0 * types));
        const int daysPerWeek = std::max(1, static_cast<int>(share * 7 + 0.5));
        for (int id = 1; id <= types; ++id) {
            CallTypeRow t;
            t.CTID = id;
            t.CTName = "TYPE " + std::to_string(id);
            t.CWActive = 1;
            t.CWCall = id <= (types + 1) / 2 ? 1 : 0;
            t.CWNumP = 1;
            t.CWMinNumP = 1;
            t.AcHol = 1;
            for (int w = 1; w <= 7; ++w) t.setField(5 + w, (id * 3 + w) % 7 < daysPerWeek ? 1 : 0);
            t.Group = id % 3;
            t.Priority = id;
            t.EqualCode = id % 8;
            auto st = db.prepare("INSERT INTO CallTypeData (" + columns + ") VALUES (" + values + ")");
            st.bind(1, t.CTName);
            for (std::size_t i = 0; i < kCallTypeFields.size(); ++i)
                st.bind(static_cast<int>(i + 2), t.*(kCallTypeFields[i].member));
            Check(st.run(), "call type");
        }

        for (int id = 1; id <= people; ++id) {
            auto st = db.prepare(
                "INSERT INTO PeopleData (PersonID, Person, PActive, FTE, VacationMax, VacationMin, \"Temporary\", "
                "Active_Holidays, Active_Sundays, Active_Mondays, Active_Tuesdays, Active_Wednesdays, "
                "Active_Thursdays, Active_Fridays, Active_Saturdays, Active_Holiday_Inactive_Day) "
                "VALUES (?1, ?2, 1, 100, 4, 1, 'N', 'Y', 'Y', 'Y', 'Y', 'Y', 'Y', 'Y', 'Y', 'N')");
            Check(st.bind(1, id).bind(2, "PERSON " + std::to_string(1000 + id)).run(), "person");
            for (int c = 1; c <= types; ++c) {
                auto s = db.prepare(
                    "INSERT INTO CallType_People (CTID, PersonID, ActivePCT, MaxDaysPCT, PercentPCT) "
                    "VALUES (?1, ?2, ?3, 31, ?4)");
                Check(s.bind(1, c).bind(2, id).bind(3, (id + c) % 7 == 0 ? 0 : 1).bind(4, 50 + (id * c) % 51).run(),
                      "setting");
            }
            auto request = [&](int day, int code) {
                auto r = db.prepare(
                    "INSERT INTO ReqAssnTbl (DateRA, PersonID, ReqAssn, DateTimeRec) VALUES (?1, ?2, ?3, ?4)");
                Check(r.bind(1, FormatSqlDate(Ymd{2024, 9, day}))
                          .bind(2, id)
                          .bind(3, std::to_string(code) + "           ")
                          .bind(4, "2024-08-01 00:00:00")
                          .run(),
                      "request");
            };
            for (int k = 0; k < 3; ++k) request(1 + (id * 7 + k * 11) % 30, 1);
            if (id % 6 == 0)
                for (int d = 0; d < 7; ++d) request(1 + (id * 5 + d) % 30, 4);
        }
        Check(db.exec("COMMIT"), "commit");
        Check(LoadGeneralSettings(ds), "settings");
        if (dayAndNight) ds.generalSettings.nDayAndNight = 1;
        Check(LoadSchedulingOptions(ds), "options");
        InitRequestKinds(ds);
        Check(LoadHolidays(ds), "holidays");
        ds.nWorkYear = 2024;
        ds.nWorkMonth = 9;
        InitTables(tables);
    }
    ~SyntheticGroup() {
        ds.dbMain.close();
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

    DataStore ds;
    NameTables tables;

private:
    int m_people;
    std::filesystem::path m_folder;
};

struct Bench {
    Bench(int people, int types, bool dayAndNight)
        : group(people, types, dayAndNight), session(group.ds, group.tables, clock, random) {}
    SyntheticGroup group;
    FixedClock clock{DateTime{Ymd{2024, 8, 15}, 9, 0, 0}};
    LcgRandom random{7};
    MonthSession session;
    FixedAnswers questions;
};

// A 32-bit FNV-1a checksum, held exactly by a counter.
class Checksum {
public:
    void add(std::int64_t v) {
        for (int b = 0; b < 8; ++b) {
            m_hash ^= static_cast<std::uint32_t>(v >> (8 * b)) & 0xFFU;
            m_hash *= 16777619U;
        }
    }
    void add(const std::string& text) {
        add(static_cast<std::int64_t>(text.size()));
        for (char ch : text) add(static_cast<std::int64_t>(static_cast<unsigned char>(ch)));
    }
    template <typename T, std::size_t N>
    void addAll(const BoundedArray<T, N>& a) {
        for (std::size_t axis = 0; axis < N; ++axis) {
            add(a.lo(axis));
            add(a.hi(axis));
        }
        for (const auto& v : a.raw()) add(static_cast<std::int64_t>(v));
    }
    // What one run decided.
    void addRun(const MonthSession& s) {
        add(s.run.nPassFailed);
        add(s.run.nDifficulty);
        for (const std::string& line : s.run.sViolations) add(line);
        addAll(s.generate.nNewAssignments);
        addAll(s.model.nScheduleCube);
    }
    double value() const { return static_cast<double>(m_hash); }

private:
    std::uint32_t m_hash = 2166136261U;
};

void ReportMemory(benchmark::State& state, int people) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["people"] = people;
}

// "SCHEDULE": loading the month, building and preparing the model, and the passes.
void BM_FirstRun(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    Checksum sum;  // of the first run (each run draws its own starting person)
    bool first = true;
    for (auto _ : state) {
        auto r = StartScheduling(b.session, b.questions);
        if (!r) state.SkipWithError(r.error().text.c_str());
        if (first) sum.addRun(b.session);
        first = false;
    }
    state.counters["violations"] = b.session.run.nViolationCount();
    state.counters["difficulty"] = b.session.run.nDifficulty;
    state.counters["checksum"] = sum.value();
    ReportMemory(state, static_cast<int>(state.range(0)));
}

// "Next solution": one later run from the saved model.
void BM_GenerateSchedule(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    Check(Status(StartScheduling(b.session, b.questions)), "first run");
    for (auto _ : state) {
        b.session.lasting.nStartPerson = b.session.lasting.nStartPerson % b.session.model.NP + 1;
        Check(GenerateSchedule(b.session, b.questions, false, true), "run");
    }
    state.counters["violations"] = b.session.run.nViolationCount();
    ReportMemory(state, static_cast<int>(state.range(0)));
}

// The search for the fewest violations: a run from every starting person (no early stop).
void BM_EveryStartPerson(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    Check(Status(StartScheduling(b.session, b.questions)), "first run");
    Checksum sum;
    for (auto _ : state) {
        for (int k = 0; k < b.session.model.NP; ++k) {
            b.session.lasting.nStartPerson = b.session.lasting.nStartPerson % b.session.model.NP + 1;
            Check(GenerateSchedule(b.session, b.questions, false, true), "run");
            sum.addRun(b.session);
        }
    }
    state.counters["checksum"] = sum.value();
    ReportMemory(state, static_cast<int>(state.range(0)));
}

// The search for the fewest violations from the same first run, one after another and on the
// workers, side by side: seq_ms, par_ms and their ratio (speedup), with the same solution checked.
// The search is made to run through every start person (no early stop), as a month with many
// violations does. VELTRANO_BENCH_WORKERS sets the workers (one per hardware thread by default).
// Beside the times: carry_changes, the runs that changed what the next run starts from;
// thrown_away, the worker runs (made or under way) thrown away at those changes; asked_again,
// the worker runs made again on the calling thread for a question.
void BM_FewestViolationsSearch(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    Check(Status(StartScheduling(b.session, b.questions)), "first run");
    b.session.choice.counters.nFinalTies = std::max(b.session.choice.counters.nFinalTies, 1);
    b.session.choice.counters.nFinalNightTies = std::max(b.session.choice.counters.nFinalNightTies, 1);
    b.session.generate.nSetupViolationCount = -1;
    const MonthSessionState saved = b.session;
    const StatisticsArray cum = b.group.ds.dCumStatsActive;
    const StatisticsArray month = b.group.ds.dMonthStatsActive;
    auto search = [&](int workers, int& bestPerson) {
        static_cast<MonthSessionState&>(b.session) = saved;
        b.group.ds.dCumStatsActive = cum;
        b.group.ds.dMonthStatsActive = month;
        SessionSolutionRuns runs(b.session, b.questions);
        const auto t0 = std::chrono::steady_clock::now();
        auto outcome = FindLeastViolationSolution(runs, b.questions, SearchSettings{workers, nullptr});
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (!outcome) throw std::runtime_error(outcome.error().text);
        bestPerson = outcome->bestPerson;
        if (workers > 1) {
            state.counters["carry_changes"] = outcome->carryChanges;
            state.counters["thrown_away"] = outcome->thrownAway;
            state.counters["asked_again"] = outcome->askedAgain;
        }
        return ms;
    };
    const char* asked = std::getenv("VELTRANO_BENCH_WORKERS");
    const int workers = SearchWorkerCount(SearchSettings{asked != nullptr ? std::max(0, std::atoi(asked)) : 0});
    double seq = 0, par = 0;
    int seqBest = 0, parBest = 0;
    for (auto _ : state) {
        seq = search(1, seqBest);
        par = search(workers, parBest);
    }
    if (seqBest != parBest) state.SkipWithError("the workers chose another solution");
    state.counters["seq_ms"] = seq;
    state.counters["par_ms"] = par;
    state.counters["speedup"] = par > 0 ? seq / par : 0;
    state.counters["workers"] = workers;
    ReportMemory(state, static_cast<int>(state.range(0)));
}

void Sizes(benchmark::internal::Benchmark* bm) {
    for (int dn : {0, 1})
        for (int people : {20, 40, 100})
            for (int types : {5, 12, 20}) bm->Args({people, types, dn});
    bm->ArgNames({"people", "types", "daynight"});
}

BENCHMARK(BM_FirstRun)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateSchedule)->Apply(Sizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryStartPerson)->Apply(Sizes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FewestViolationsSearch)
    ->Args({40, 12, 0})
    ->Args({40, 12, 1})
    ->Args({100, 20, 0})
    ->Args({100, 20, 1})
    ->ArgNames({"people", "types", "daynight"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
}  // namespace veltrano
