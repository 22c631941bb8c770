// The daily demand check of the set-up check on a month shaped in memory: 60 people and many
// call types, each free for a different set of people (so that every call type is a group of its
// own and a day has 2^n - 1 combinations), once with plenty of people and once with days where
// most of the group is away.

#include <benchmark/benchmark.h>

#include <random>

#include "common/Clock.h"
#include "common/NameTables.h"
#include "engine/MonthSession.h"
#include "engine/checks/DemandCheck.h"
#include "engine/checks/ShortfallModes.h"
#include "store/DataStore.h"

namespace veltrano {
namespace {

constexpr int kPeople = 60;
constexpr int kDays = 30;

struct BenchMonth {
    BenchMonth(int callTypes, int awayPercent) {
        InitTables(tables);
        auto& m = session.model;
        m.NP = kPeople;
        m.NCT = callTypes;
        m.ND = kDays;
        const int last = kDays + kDaysAfterMonth;
        m.nScheduleCube.redim(
            {Bounds{kHeaderIdDay, kHeaderSubsetDaysDay}, Bounds{0, kPeople + kAttributeSlots}, Bounds{0, callTypes}});
        m.bAvailCube.redim({Bounds{kFirstModelDay, kMaxLastModelDay}, Bounds{0, kPeople}, Bounds{0, callTypes}});
        store.sActiveCallTypeNames.redim({Bounds{0, callTypes}});
        std::mt19937 random(11);
        for (int c = 1; c <= callTypes; ++c) {
            store.sActiveCallTypeNames[c] = "TYPE";
            for (int p = 1; p <= kPeople; ++p) m.nScheduleCube(kHeaderIdDay, p, c) = p;
            for (int d = kFirstModelDay; d <= last; ++d) {
                m.nScheduleCube(d, kSlotNeeded, c) = 1 + c % 2;
                for (int p = 1; p <= kPeople; ++p) m.bAvailCube(d, p, c) = random() % 100 >= 15 ? 1 : 0;
            }
        }
        // Every fifth day most of the group is away.
        for (int d = 1; d <= kDays; d += 5)
            for (int p = 1; p <= kPeople; ++p)
                if (static_cast<int>(random() % 100) < awayPercent)
                    for (int c = 1; c <= callTypes; ++c) m.nScheduleCube(d, p, c) = tables.nMarkVacation;
        session.run.nCheckMode = kReportShortfall;
    }

    DataStore store;
    NameTables tables;
    FixedClock clock{DateTime{{2025, 1, 1}, 0, 0, 0}};
    LcgRandom random{1};
    MonthSession session{store, tables, clock, random};
};

void BM_CheckDailyDemand(benchmark::State& state) {
    BenchMonth month(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) benchmark::DoNotOptimize(CheckDailyDemand(month.session, 1));
}
BENCHMARK(BM_CheckDailyDemand)->Args({12, 0})->Args({24, 0})->Args({16, 60})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltrano
