// Building the schedule model of a month for 40 people and 12 call types (links between them,
// holidays, requests, two temporary people), as every scheduling run, check and analysis does.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "common/Clock.h"
#include "common/NameTables.h"
#include "engine/MonthSession.h"
#include "engine/model/CalendarStatusCodes.h"
#include "engine/model/ModelBuild.h"
#include "store/DataStore.h"
#include "store/db/Schema.h"
#include "store/db/SqlDates.h"
#include "store/requests/RequestGrid.h"
#include "store/setup/Calendar.h"
#include "store/setup/CallTypes.h"
#include "store/setup/People.h"
#include "store/setup/SchedulingOptions.h"
#include "store/setup/Settings.h"
#include "store/setup/TemporaryRanges.h"

namespace veltrano {
namespace {

// Each of the 40 people gets a setting row for each of the 12 call types, and a request every
// fifth day.
constexpr int kPeople = 40;
constexpr int kCallTypes = 12;

// A failed Status becomes an exception that carries the step's name and the error text.
void Check(const Status& s, const char* what) {
    if (!s) throw std::runtime_error(std::string(what) + ": " + s.error().text);
}

// Holds a September 2024 database with everything loaded that a MonthSession reads; the folder is
// removed when the group is destroyed.
class BenchGroup {
public:
    BenchGroup() {
        std::random_device rd;
        m_folder = std::filesystem::temp_directory_path() / ("veltrano_model_bench_" + std::to_string(rd()));
        std::filesystem::create_directories(m_folder);
        ds.folder = m_folder;
        Check(CreateNewDatabase(ds), "create");
        Db& db = ds.dbMain;

        // The name binds to ?1 and field i binds to ?(i + 2), with each column name in double
        // quotes. With three fields a, b and c this gives the columns CTName, "a", "b", "c" and
        // the values ?1, ?2, ?3, ?4.
        std::string columns = "CTName";
        std::string values = "?1";
        for (std::size_t i = 0; i < kCallTypeFields.size(); ++i) {
            columns += std::string(", \"") + kCallTypeFields[i].column + "\"";
            values += ", ?" + std::to_string(i + 2);
        }
        for (int id = 1; id <= kCallTypes; ++id) {
            CallTypeRow t;
            t.CTID = id;
            t.CTName = "TYPE " + std::to_string(id);
            t.CWActive = 1;
            // Types 1 to 6 get CWCall 1 and types 7 to 12 get 0.
            t.CWCall = id <= 6 ? 1 : 0;
            // Odd ids get CWNumP 2 and even ids get 1.
            t.CWNumP = 1 + id % 2;
            t.CWMinNumP = 1;
            // Fields 5 to 12 are set to 1 except where (id + f) % 5 == 0. For id 1 only field 9 is
            // 0, and for id 5 fields 5 and 10 are 0.
            for (int f = 5; f <= 12; ++f) t.setField(f, (id + f) % 5 == 0 ? 0 : 1);
            // Pairs of night types link Friday to Saturday and Saturday to Sunday.
            if (id % 2 == 1 && id <= 6) {
                // Only ids 1, 3 and 5 qualify. For id 3, LSat and LSatHol become 4 and LSun stays
                // 3.
                t.LSat = id + 1;
                t.LSun = id;
                t.LSatHol = id + 1;
            }
            t.Group = id % 3;
            t.Priority = id;
            t.EqualCode = id % 8;
            auto st = db.prepare("INSERT INTO CallTypeData (" + columns + ") VALUES (" + values + ")");
            st.bind(1, t.CTName);
            for (std::size_t i = 0; i < kCallTypeFields.size(); ++i)
                st.bind(static_cast<int>(i + 2), t.*(kCallTypeFields[i].member));
            Check(st.run(), "call type");
        }

        for (int id = 1; id <= kPeople; ++id) {
            // Persons 1 and 2 are temporary, and persons 7, 14, 21, 28 and 35 are not active on
            // Mondays.
            const char* temporary = id <= 2 ? "Y" : "N";
            const char* mondays = id % 7 == 0 ? "N" : "Y";
            auto st = db.prepare(
                "INSERT INTO PeopleData (PersonID, Person, PActive, FTE, VacationMax, VacationMin, \"Temporary\", "
                "Active_Holidays, Active_Sundays, Active_Mondays, Active_Tuesdays, Active_Wednesdays, "
                "Active_Thursdays, Active_Fridays, Active_Saturdays, Active_Holiday_Inactive_Day) "
                "VALUES (?1, ?2, 1, 100, 4, 1, ?3, 'Y', 'Y', ?4, 'Y', 'Y', 'Y', 'Y', 'Y', 'N')");
            Check(st.bind(1, id).bind(2, "PERSON " + std::to_string(100 + id)).bind(3, temporary).bind(4, mondays).run(),
                  "person");
            for (int c = 1; c <= kCallTypes; ++c) {
                auto s = db.prepare(
                    "INSERT INTO CallType_People (CTID, PersonID, ActivePCT, MaxDaysPCT, PercentPCT) "
                    "VALUES (?1, ?2, ?3, ?4, ?5)");
                // ActivePCT is 0 where (id + c) % 9 == 0, for example person 4 with type 5.
                // MaxDaysPCT is 5 where (id + c) % 4 == 0 and 31 otherwise. PercentPCT runs from
                // 50 to 100.
                Check(s.bind(1, c).bind(2, id).bind(3, (id + c) % 9 == 0 ? 0 : 1).bind(4, (id + c) % 4 == 0 ? 5 : 31)
                          .bind(5, 50 + (id * c) % 51)
                          .run(),
                      "setting");
            }
            // Requests fall on days 1, 6, 11, 16, 21 and 26, and their code cycles through 1 to 5:
            // person 1 on day 1 gets code 3. Each code is padded with eleven spaces.
            for (int day = 1; day <= 28; day += 5) {
                auto r = db.prepare(
                    "INSERT INTO ReqAssnTbl (DateRA, PersonID, ReqAssn, DateTimeRec) VALUES (?1, ?2, ?3, ?4)");
                const int code = 1 + (id + day) % 5;
                Check(r.bind(1, FormatSqlDate(Ymd{2024, 9, day}))
                          .bind(2, id)
                          .bind(3, std::to_string(code) + "           ")
                          .bind(4, "2024-08-01 00:00:00")
                          .run(),
                      "request");
            }
        }
        // Person 1's range lies inside September, while person 2's range starts in August and ends
        // on 5 September.
        Check(SaveTemporaryPersonDates(ds, 1, Ymd{2024, 9, 10}, Ymd{2024, 9, 20}, DateTime{Ymd{2024, 8, 1}, 0, 0, 1}),
              "range");
        Check(SaveTemporaryPersonDates(ds, 2, Ymd{2024, 8, 20}, Ymd{2024, 9, 5}, DateTime{Ymd{2024, 8, 1}, 0, 0, 2}),
              "range");

        // The work month is set first, and the loads then run in this order: settings, options,
        // holidays, calendar, active call types and people, request kinds and the request grid.
        ds.nWorkYear = 2024;
        ds.nWorkMonth = 9;
        Check(LoadGeneralSettings(ds), "settings");
        Check(LoadSchedulingOptions(ds), "options");
        Check(LoadHolidays(ds), "holidays");
        MakeMonthCalendar(ds);
        Check(LoadActiveCallTypes(ds), "active call types");
        Check(LoadActivePeople(ds), "active people");
        InitRequestKinds(ds);
        Check(LoadRequestGrid(ds, kEntryGrid, kNotReschedulingOrEditing), "grid");
        InitTables(tables);
    }
    ~BenchGroup() {
        ds.dbMain.close();
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }

    DataStore ds;
    NameTables tables;

private:
    std::filesystem::path m_folder;
};

// One interactive model build (and the request marks that follow it in every run).
void BM_BuildEngineArrays40People12CallTypes(benchmark::State& state) {
    // All setup stays outside the timed loop. After the loop, iterations × 40 with kIsRate |
    // kInvert gives time per person: 100 iterations in 2 s is 4000 people, or 0.5 ms each.
    BenchGroup group;
    FixedClock clock(DateTime{Ymd{2024, 8, 15}, 9, 0, 0});
    LcgRandom random(1);
    MonthSession session(group.ds, group.tables, clock, random);
    session.bInteractiveRun = -1;
    for (auto _ : state) {
        // Each iteration repeats the three steps in the same order on the same session.
        SetActiveEqualCodes(session);
        Check(BuildEngineArrays(session, 0), "build");
        ApplyCalendarStatusCodes(session, 0);
        // Passing the cube's data pointer keeps the build's result observed.
        benchmark::DoNotOptimize(session.model.nScheduleCube.raw().data());
    }
    // Seconds of build per person.
    state.counters["per_person"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kPeople, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BuildEngineArrays40People12CallTypes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltrano
