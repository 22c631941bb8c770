// Saving a month's request grid: 40 people x the 48 saved days, one transaction per save.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "common/Clock.h"
#include "store/DataStore.h"
#include "store/requests/RequestGrid.h"
#include "store/db/Schema.h"

namespace veltrano {
namespace {

// With the 48 saved days, 40 people give 1920 cells per save.
constexpr int kPeople = 40;

// A new database with 40 active people in a folder of its own, removed afterwards.
class BenchStore {
public:
    // The insert statement is reused through reset, and any failed step throws before a benchmark
    // starts.
    BenchStore() {
        std::random_device rd;
        m_folder = std::filesystem::temp_directory_path() / ("veltrano_bench_" + std::to_string(rd()));
        std::filesystem::create_directories(m_folder);
        ds.folder = m_folder;
        if (!CreateNewDatabase(ds)) throw std::runtime_error("could not create the benchmark database");
        auto insert =
            ds.dbMain.prepare("INSERT INTO PeopleData (PersonID, Person, PActive, FTE) VALUES (?1, ?2, 1, 100)");
        for (int id = 1; id <= kPeople; ++id) {
            insert.reset();
            if (!insert.bind(1, id).bind(2, "Person " + std::to_string(id)).run())
                throw std::runtime_error("could not add the people");
        }
        ds.nWorkYear = 2024;
        ds.nWorkMonth = 3;
        // The March 2024 grid is loaded once here, before any fill writes into sEntryGrid.
        if (!LoadRequestGrid(ds, kEntryGrid, kNotReschedulingOrEditing)) throw std::runtime_error("could not load the grid");
    }
    ~BenchStore() {
        ds.dbMain.close();
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    // Writes `text` into every saved cell of every person.
    void fill(const std::string& text) {
        // Only the window's saved days are filled, for the first nActivePeopleCount people.
        const RequestWindow w = RequestWindow::For(ds.nWorkYear, ds.nWorkMonth);
        for (int d = w.firstSavedDay(); d <= w.lastSavedDay(); ++d)
            for (int p = 1; p <= ds.nActivePeopleCount; ++p) ds.sEntryGrid(d, p) = text;
    }

    DataStore ds;

private:
    std::filesystem::path m_folder;
};

// Every cell changed: 1920 look-ups and 1920 appended rows per save.
void BM_SaveRequestGridAllChanged(benchmark::State& state) {
    BenchStore store;
    FixedClock clock{DateTime{{2024, 2, 1}, 8, 0, 0}};
    int round = 0;
    for (auto _ : state) {
        // The text alternates so every cell differs from the last save: round 1 writes "1", round
        // 2 writes "4", round 3 writes "1" again.
        store.fill(++round % 2 ? "1           " : "4           ");
        if (!SaveRequestGrid(store.ds, clock, kNotReschedulingOrEditing)) state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * kPeople * 48);
}
BENCHMARK(BM_SaveRequestGridAllChanged)->Unit(benchmark::kMillisecond);

// Nothing changed: 1920 look-ups, no row appended.
void BM_SaveRequestGridUnchanged(benchmark::State& state) {
    BenchStore store;
    FixedClock clock{DateTime{{2024, 2, 1}, 8, 0, 0}};
    // The first save runs untimed, so every timed save finds the same text already stored.
    store.fill("2           ");
    if (!SaveRequestGrid(store.ds, clock, kNotReschedulingOrEditing)) state.SkipWithError("first save failed");
    for (auto _ : state) {
        if (!SaveRequestGrid(store.ds, clock, kNotReschedulingOrEditing)) state.SkipWithError("save failed");
    }
    // Items count every cell looked at, iterations × 40 × 48, whether or not a row is appended.
    state.SetItemsProcessed(state.iterations() * kPeople * 48);
}
BENCHMARK(BM_SaveRequestGridUnchanged)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltrano
