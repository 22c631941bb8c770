// The HTML export of a range of months in one file: 24 months of a group of 30 people and four
// call types, every day filled. The range is gathered and written once, so it should cost about
// what its months' pages cost to build plus one write of its bytes (BM_OneWholeWriteOfARangesBytes).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "common/Clock.h"
#include "common/NameTables.h"
#include "common/SettingsStore.h"
#include "reports/ReportContext.h"
#include "reports/export/ScheduleExport.h"
#include "store/DataStore.h"
#include "store/db/FileOps.h"
#include "store/db/Schema.h"
#include "store/db/SqlDates.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/Calendar.h"
#include "store/setup/CallTypeGroups.h"
#include "store/setup/Settings.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedQuestions.h"
#include "support/TestRows.h"

namespace veltrano {
namespace {

// The 30 people share the calls in turn, and each of them gets one MonthStat row per month.
constexpr int kPeople = 30;
constexpr int kCallTypes = 4;
// A month index m from 0 to 23 maps to year kFirstYear + m / 12 and month m % 12 + 1, so m = 13 is
// February 2025; the constructor and exportRange both use this mapping.
constexpr int kMonths = 24;
constexpr int kFirstYear = 2024;

// A new database in a folder of its own, removed afterwards, with the group's schedules of the
// 24 months from January 2024.
class ExportBenchStore {
public:
    // Any failed step throws through fail, so a benchmark never starts on a half-built database.
    ExportBenchStore() {
        std::random_device rd;
        // A random number in the folder name keeps two runs that start together from likely
        // sharing a database.
        m_folder = std::filesystem::temp_directory_path() / ("veltrano_export_bench_" + std::to_string(rd()));
        std::filesystem::create_directories(m_folder);
        ds.folder = m_folder;
        if (!CreateNewDatabase(ds)) fail("create the database");
        InitTables(names);
        // Each step's result passes through ok, which turns a failure into an exception that names
        // the step.
        const auto ok = [&](bool done, const char* what) {
            if (!done) fail(what);
        };
        for (int c = 1; c <= kCallTypes; ++c) {
            // Only call type 1 is a night type.
            ok(static_cast<bool>(test::InsertCallType(
                   ds.dbMain, {.ctid = c, .name = "Call type " + std::to_string(c), .night = c == 1 ? 1 : 0})),
               "add the call types");
            ok(static_cast<bool>(SaveCalendarFormat(ds, c, "Y", 1, c)), "format the calendar");
        }
        for (int p = 1; p <= kPeople; ++p)
            ok(static_cast<bool>(test::InsertPerson(ds.dbMain, {.id = p, .name = "Person " + std::to_string(p)})),
               "add the people");
        // Both insert statements are prepared once and then reset before each row's binds, so one
        // statement serves every row.
        auto call = ds.dbMain.prepare(
            "INSERT INTO Call (CallDate, CTID, PersonID, Holiday, DataValid, EntryDate) VALUES (?1, ?2, ?3, 0, 1, "
            "'2023-12-01 10:00:00')");
        auto stat = ds.dbMain.prepare(
            "INSERT INTO MonthStat (CTID, PersonID, Year, Month, DataValid) VALUES (1, ?1, ?2, ?3, 1)");
        // All rows go in between one BEGIN and one COMMIT, so they are written under a single
        // commit.
        ok(static_cast<bool>(ds.dbMain.exec("BEGIN")), "begin");
        // The person counter runs on across days, call types and months, and it is never reset. On
        // 1 January 2024 the four calls go to persons 1 to 4, and on day 2 to persons 5 to 8. When
        // the counter reaches 31, the call goes to 31 % 30 + 1 = 2.
        int person = 0;
        for (int m = 0; m < kMonths; ++m) {
            const int year = kFirstYear + m / 12;
            const int month = m % 12 + 1;
            for (int p = 1; p <= kPeople; ++p) {
                stat.reset();
                ok(static_cast<bool>(stat.bind(1, p).bind(2, year).bind(3, month).run()), "add the statistics");
            }
            // Every month has days 1 to 28, so the same loop fits all 24 months.
            for (int day = 1; day <= 28; ++day) {
                for (int c = 1; c <= kCallTypes; ++c) {
                    call.reset();
                    ok(static_cast<bool>(call.bind(1, FormatSqlDate(Ymd{year, month, day}))
                                             .bind(2, c)
                                             .bind(3, person % kPeople + 1)
                                             .run()),
                       "add the calls");
                    ++person;
                }
            }
        }
        ok(static_cast<bool>(ds.dbMain.exec("COMMIT")), "commit");
        // The settings, request kinds and holidays are loaded only after the commit, once all the
        // rows are in place.
        ok(static_cast<bool>(LoadGeneralSettings(ds)), "load the settings");
        InitRequestKinds(ds);
        ok(static_cast<bool>(LoadHolidays(ds)), "load the holidays");
    }
    // The database is closed before its folder is removed. The error_code overload keeps a failed
    // removal from throwing out of the destructor.
    ~ExportBenchStore() {
        ds.dbMain.close();
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

    // Exports the 24 months of `kind` as one HTML file, a month at a time as the reports window does.
    bool exportRange(ReportContext& ctx, ExportKind kind) {
        // The same request, covering January 2024 for 24 months, and the same outcome are passed
        // on every month's call. The loop stops at the first month whose write sets bExportFailed.
        ExportRequest request{.axis = "y", .nFirstMonth = 1, .nFirstYear = kFirstYear, .nMonthCount = kMonths};
        ExportOutcome outcome;
        for (int m = 0; m < kMonths; ++m) {
            // The work year and month are set before MakeMonthCalendar, so each call builds that
            // month's calendar before its page is written.
            ds.nWorkYear = kFirstYear + m / 12;
            ds.nWorkMonth = m % 12 + 1;
            MakeMonthCalendar(ds);
            WriteScheduleExport(ctx, kind, ExportOutput::HTML, request, outcome);
            if (outcome.bExportFailed) return false;
        }
        return true;
    }

    DataStore ds;
    NameTables names;
    FixedClock clock{DateTime{{2026, 1, 5}, 8, 0, 0}};
    test::RecordingPrinter printer;
    test::ScriptedQuestions questions;
    MemorySettingsStore settings;
    const std::filesystem::path& folder() const { return m_folder; }

private:
    [[noreturn]] static void fail(const std::string& what) {
        throw std::runtime_error("export benchmark: could not " + what);
    }
    std::filesystem::path m_folder;
};

// The database is built once, outside the timed loop, and each iteration exports all 24 months
// again.
void BM_HtmlRangeOf24Months(benchmark::State& state) {
    ExportBenchStore store;
    PrintContext pc{store.printer, store.questions, store.settings, "Arial", false};
    ReportContext ctx{pc, store.ds, store.names, store.clock};
    for (auto _ : state) {
        if (!store.exportRange(ctx, ExportKind::People)) state.SkipWithError("the export failed");
    }
    // This path must name the file the export wrote. Without an error_code, file_size throws if
    // that file is absent.
    const auto size = std::filesystem::file_size(store.folder() / "GROUP NAME_Schedules_People.html");
    state.counters["file_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_HtmlRangeOf24Months)->Unit(benchmark::kMillisecond);

// One whole write (FileOps::writeWhole) of as many bytes as the range file above holds.
void BM_OneWholeWriteOfARangesBytes(benchmark::State& state) {
    ExportBenchStore store;
    PrintContext pc{store.printer, store.questions, store.settings, "Arial", false};
    ReportContext ctx{pc, store.ds, store.names, store.clock};
    if (!store.exportRange(ctx, ExportKind::People)) state.SkipWithError("the export failed");
    const std::filesystem::path file = store.folder() / "GROUP NAME_Schedules_People.html";
    // The bytes are all 'x', so only their count matches the exported file, not their content.
    const std::string bytes(std::filesystem::file_size(file), 'x');
    for (auto _ : state) {
        // Each iteration rewrites the same file with the same bytes.
        if (!SystemFileOps().writeWhole(file, bytes, true, WrittenFileMode::UserMask))
            state.SkipWithError("the write failed");
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_OneWholeWriteOfARangesBytes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltrano
