/*
 * Runs the schedule generator once from the command line on a database file opened read only.
 * Parse fills Options or reports the first bad argument. RunGenerateCommand then checks the file,
 * password and schema version, loads the stored setup and the active people, and builds a
 * MonthSession on a clock fixed at noon of --today. StartScheduling makes the schedule, and with
 * --fewest the least-violation search follows. Assignments go to out as CSV; progress, violations
 * and timing go to err.
 */
#include "GenerateRunner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "../GenerateSupport.h"
#include "common/Clock.h"
#include "common/NameTables.h"
#include "engine/ProgressLog.h"
#include "engine/generate/FewestViolations.h"
#include "engine/generate/GenerationRun.h"
#include "engine/generate/ResultLists.h"
#include "store/DataStore.h"
#include "store/OpenDatabase.h"
#include "store/db/Db.h"
#include "store/db/Schema.h"
#include "store/db/SqlDates.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/Calendar.h"
#include "store/setup/People.h"
#include "store/setup/SchedulingOptions.h"
#include "store/setup/Settings.h"

namespace veltrano {

namespace {

// Printed under the message of every argument error.
constexpr const char* kUsage =
    "usage: veltrano_generate --db FILE [--password P] --month YYYY-MM --today YYYY-MM-DD\n"
    "                         [--start-person N | --fewest [--threads N]] [--answer yes|no]\n";

// Year, month and today stay empty until Parse sees them; yes holds the --answer choice, yes by
// default.
struct Options {
    std::string db;
    std::string password;
    int year = 0;
    int month = 0;
    Ymd today{};
    int startPerson = 0;  // 0: drawn
    bool fewest = false;
    int threads = 0;  // 0: one per hardware thread
    bool yes = true;
};

// A whole number made only of digits, within [lo, hi].
std::optional<int> Number(const std::string& text, int lo, int hi) {
    // Nine digits at most keeps any accepted text below 2^31, so stoi cannot overflow.
    if (text.empty() || text.size() > 9) return std::nullopt;
    for (char ch : text)
        if (ch < '0' || ch > '9') return std::nullopt;
    const int n = std::stoi(text);
    if (n < lo || n > hi) return std::nullopt;
    return n;
}

// Returns the first problem's message, or nullopt when all required options are present. Every
// argument but --fewest takes the next one as its value before its name is checked, so an unknown
// name at the very end reports a missing value. A repeated option keeps its last value.
std::optional<std::string> Parse(const std::vector<std::string>& args, Options& o) {
    bool haveDb = false, haveMonth = false, haveToday = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (a == "--fewest") {
            o.fewest = true;
            continue;
        }
        const auto v = value();
        if (!v) return "missing value after " + a;
        if (a == "--db") {
            o.db = *v;
            haveDb = true;
        } else if (a == "--password") {
            o.password = *v;
        } else if (a == "--month") {
            // Only the year test checks the dash: "2024-03" gives 2024 and 3, while "2024/03"
            // fails.
            const auto year = v->size() == 7 && (*v)[4] == '-' ? Number(v->substr(0, 4), 1900, 9999) : std::nullopt;
            const auto month = v->size() == 7 ? Number(v->substr(5, 2), 1, 12) : std::nullopt;
            if (!year || !month) return "--month wants YYYY-MM, not \"" + *v + "\"";
            o.year = *year;
            o.month = *month;
            haveMonth = true;
        } else if (a == "--today") {
            const auto date = ParseSqlDate(*v);
            if (!date || v->size() != 10) return "--today wants YYYY-MM-DD, not \"" + *v + "\"";
            o.today = *date;
            haveToday = true;
        } else if (a == "--start-person") {
            // RunGenerateCommand checks the upper limit against the count of active people once
            // they are loaded.
            const auto n = Number(*v, 1, 32767);
            if (!n) return "--start-person wants a number from 1, not \"" + *v + "\"";
            o.startPerson = *n;
        } else if (a == "--threads") {
            const auto n = Number(*v, 1, 256);
            if (!n) return "--threads wants a number from 1 to 256, not \"" + *v + "\"";
            o.threads = *n;
        } else if (a == "--answer") {
            if (*v != "yes" && *v != "no") return "--answer wants yes or no, not \"" + *v + "\"";
            o.yes = *v == "yes";
        } else {
            return "unknown argument \"" + a + "\"";
        }
    }
    if (!haveDb) return std::string("--db FILE is required");
    if (!haveMonth) return std::string("--month YYYY-MM is required");
    if (!haveToday) return std::string("--today YYYY-MM-DD is required");
    if (o.fewest && o.startPerson != 0) return std::string("--start-person and --fewest exclude each other");
    return std::nullopt;
}

// Progress lines go to standard error as they come.
class ErrSink final : public ProgressSink {
public:
    explicit ErrSink(std::ostream& err) : m_err(err) {}
    // Writes each line at once and counts it; clear() resets only the count.
    void appendAndShow(const std::string& line) override {
        m_err << line << '\n';
        ++m_lines;
    }
    void clear() override { m_lines = 0; }
    void endOfRun() override {}
    int lineCount() const override { return m_lines; }

private:
    std::ostream& m_err;
    int m_lines = 0;
};

// The draw that makes the run start with the person asked for: Int(NP × r + 1) = person.
class GivenStart final : public RandomSource {
public:
    // The midpoint of the person's slot keeps the draw clear of slot edges: person 3 of 10 gives r
    // = 0.25, and 10 × 0.25 + 1 = 3.5 truncates to 3. next() returns this value on every call.
    GivenStart(int person, int people) : m_r((person - 0.5) / people) {}
    double next() override { return m_r; }

private:
    double m_r;
};

}  // namespace

int RunGenerateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    if (auto problem = Parse(args, o)) {
        err << "veltrano_generate: " << *problem << '\n' << kUsage;
        return 2;
    }
    // A missing path, or one that is not a regular file, is reported before any open is tried.
    if (!std::filesystem::is_regular_file(o.db)) {
        err << "veltrano_generate: no database file \"" << o.db << "\"\n";
        return 2;
    }

    DataStore store;
    auto opened = Db::open(o.db, o.password, OpenMode::ReadOnly, false);
    if (!opened) {
        // The wrong-password code gets a plain message; other failures show the database's own
        // text.
        err << "veltrano_generate: cannot open \"" << o.db << "\": "
            << (opened.error().number == DbError::kNotValidPassword ? "wrong password or not a database"
                                                                    : opened.error().text)
            << '\n';
        return 2;
    }
    store.dbMain = std::move(*opened);
    auto version = ReadSchemaVersion(store.dbMain);
    if (!version) {
        err << "veltrano_generate: cannot read \"" << o.db << "\": wrong password or not a database\n";
        return 2;
    }
    // Any other version, older or newer, stops the run, since the file is only read here.
    if (*version != kCurrentSchemaVersion) {
        err << "veltrano_generate: the file has schema version " << *version << "; open it once in Veltrano first\n";
        return 2;
    }

    auto fail = [&](const Status& s) {
        err << "veltrano_generate: " << s.error().text << '\n';
        return 2;
    };
    if (auto s = LoadGeneralSettings(store); !s) return fail(s);
    InitRequestKinds(store);
    if (auto s = LoadHolidays(store); !s) return fail(s);
    if (auto s = LoadSchedulingOptions(store); !s) return fail(s);
    // Set after the loads, so the command-line month stands whatever they left in the store.
    store.nWorkYear = o.year;
    store.nWorkMonth = o.month;

    NameTables tables;
    InitTables(tables);
    FixedClock clock(DateTime{o.today, 12, 0, 0});
    if (auto s = LoadActivePeople(store); !s) return fail(s);
    // Checked only now that the active people are counted; 0, the drawn start, always passes.
    if (o.startPerson > store.nActivePeopleCount) {
        err << "veltrano_generate: --start-person " << o.startPerson << " but there are " << store.nActivePeopleCount
            << " active people\n";
        return 2;
    }
    // Seeded from the month alone, so the same month draws the same sequence: 2024-03 seeds
    // 202403.
    LcgRandom drawn(static_cast<std::uint32_t>(o.year * 100 + o.month));
    // max keeps the division defined when no one is active; given is then unused, as a start
    // person above 0 was rejected just before.
    GivenStart given(o.startPerson, std::max(store.nActivePeopleCount, 1));
    RandomSource& random = o.startPerson != 0 ? static_cast<RandomSource&>(given) : drawn;
    MonthSession session(store, tables, clock, random);
    ErrSink sink(err);
    session.showProgress = ProgressTo(sink);
    FixedAnswers questions(o.yes);

    const auto started = std::chrono::steady_clock::now();
    auto result = StartScheduling(session, questions);
    if (!result) return fail(Status(result.error()));
    // The search runs only when scheduling left no failed pass.
    if (o.fewest && session.run.nPassFailed == 0) {
        SessionSolutionRuns runs(session, questions);
        SearchSettings settings;
        settings.workers = o.threads;
        settings.sink = &sink;
        auto searched = FindLeastViolationSolution(runs, questions, settings);
        if (!searched) return fail(Status(searched.error()));
        err << "Runs: " << searched->runs << '\n';
    }
    const auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    // A failed pass leaves standard output empty and makes the exit code 1.
    if (session.run.nPassFailed == 0) {
        out << "date,CTID,PersonID\n";
        const auto& list = session.generate.nNewAssignments;
        // Row 0 holds the day, row 1 the call type, row 2 the person; day 5 in 2024-03 becomes the
        // date 2024-03-05.
        for (int k = 0; k < ResultListEntries(list); ++k)
            out << FormatSqlDate(Ymd{o.year, o.month, list(0, k)}) << ',' << list(1, k) << ',' << list(2, k) << '\n';
    }
    err << "Violations: " << session.run.nViolationCount() << '\n';
    for (const auto& v : session.run.sViolations) err << v << '\n';
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.3f", elapsed);
    err << "Solution: " << session.lasting.nStartPerson << "  Elapsed: " << seconds << " s\n";
    return session.run.nPassFailed == 0 ? 0 : 1;
}

}  // namespace veltrano
