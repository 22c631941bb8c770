// Whole months over random groups, the way the scheduler works: a first run, its accept, a
// reschedule from a day inside the month and its accept, then the preparation of an edit. Every
// result is checked from the stored rows and the group's own description by the small checker
// below, not by the generator's functions. VELTRANO_PROPERTY_MONTHS sets how many groups run
// (a few hundred by default); VELTRANO_PROPERTY_SEED runs one seed alone.

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "common/Clock.h"
#include "common/NameTables.h"
#include "engine/MonthSession.h"
#include "engine/generate/EditPreparation.h"
#include "engine/generate/GenerationRun.h"
#include "screens/schedule/NewAssignments.h"
#include "store/maintenance/AcceptedSchedule.h"
#include "store/db/SqlDates.h"
#include "store/requests/EditAssignments.h"
#include "store/requests/RequestGrid.h"
#include "support/GroupBuilder.h"
#include "support/RandomGroup.h"
#include "support/ScriptedQuestions.h"
#include "support/ViolationText.h"

namespace veltrano::test {
namespace {

constexpr int kYear = 2025;
constexpr int kMonth = 3;  // 31 days from a Saturday
const DateTime kBeforeTheMonth{Ymd{2025, 2, 10}, 9, 0, 0};

int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

const NameTables& Tables() {
    static const NameTables tables = [] {
        NameTables t;
        InitTables(t);
        return t;
    }();
    return tables;
}

// One generator session over the store, with its own clock and random source.
struct Session {
    Session(DataStore& store, DateTime today) : clock(today), session(store, Tables(), clock, random) {}
    FixedClock clock;
    LcgRandom random{7};
    MonthSession session;
};

// The accept of a month, kept in one place: it stores the session's new assignments.
Status Accept(DataStore& ds, const MonthSession& s, int monthScheduleState, const Clock& clock) {
    AcceptedMonth month;
    month.year = kYear;
    month.month = kMonth;
    month.nMonthScheduleState = monthScheduleState;
    return StoreAcceptedSchedule(ds, NewAssignmentsOf(s), month, clock);
}

// A stored or listed assignment: day of the month, CTID, PersonID.
using Row = std::tuple<int, int, int>;

std::vector<Row> StoredRows(Db& db) {
    std::vector<Row> rows;
    auto st = db.prepare("SELECT CallDate, CTID, PersonID FROM Call WHERE DataValid = 1 ORDER BY CallDate, CTID, PersonID");
    while (true) {
        auto step = st.step();
        if (!step || *step != Step::Row) break;
        const auto date = ParseSqlDate(st.text(0));
        if (!date || date->year != kYear || date->month != kMonth) continue;
        rows.emplace_back(date->day, st.int32(1), st.int32(2));
    }
    return rows;
}

std::vector<Row> ListedRows(const MonthSession& s) {
    std::vector<Row> rows;
    const NewAssignmentList list = NewAssignmentsOf(s);
    for (int k = 0; k < list.nNewAssignmentCount; ++k)
        rows.emplace_back(list.nNewAssignments(0, k), list.nNewAssignments(1, k), list.nNewAssignments(2, k));
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::vector<Row> Before(const std::vector<Row>& rows, int day) {
    std::vector<Row> out;
    for (const auto& r : rows)
        if (std::get<0>(r) < day) out.push_back(r);
    return out;
}

std::string Show(const std::vector<Row>& rows) {
    std::ostringstream out;
    for (const auto& [d, c, p] : rows) out << d << ":" << c << ":" << p << " ";
    return out.str();
}


// The checker of one stored month, from the stored rows, the run's violation lines and the
// group's description, for the days from `fromDay` on.
class MonthChecker {
public:
    MonthChecker(const RandomGroup& g, const std::vector<Row>& rows, const std::vector<std::string>& violations,
                 int fromDay, std::string what)
        : g(g), rows(rows), violations(violations), fromDay(fromDay), what(std::move(what)) {}

    void check() {
        // Every violation names what it is about: a request link to a type that is not active is
        // never followed, so it never fails with an empty call type name.
        for (const auto& v : violations)
            EXPECT_EQ(v.find("assignment = ,"), std::string::npos) << g.describe() << ", " << what << ": " << v;
        std::map<std::pair<int, int>, std::vector<int>> byPersonDay;  // (day, person) -> CTIDs
        std::map<std::pair<int, int>, int> filled;                     // (day, CTID) -> people
        for (const auto& [d, c, p] : rows) {
            byPersonDay[{d, p}].push_back(c);
            ++filled[{d, c}];
        }
        const int nd = DaysInMonth(kYear, kMonth);
        for (const auto& [d, c, p] : rows) {
            if (d < fromDay) continue;
            const Ymd date{kYear, kMonth, d};
            const std::string name = g.person(p) ? g.person(p)->name : "?";
            const std::string type = g.callType(c) ? g.callType(c)->CTName : "?";
            if (!g.takes(p, c)) {
                EXPECT_TRUE(named(d, name, type)) << where(d) << name << " holds " << type << ", which he does not take";
            }
            if (g.blocked(p, c, date)) {
                EXPECT_TRUE(named(d, name, type)) << where(d) << name << " holds " << type << " on a blocked day";
            }
        }
        for (const auto& [key, types] : byPersonDay) {
            const auto [d, p] = key;
            if (d < fromDay) continue;
            std::vector<int> ordinary;
            for (int c : types)
                if (!g.isSubset(c)) ordinary.push_back(c);
            // Two calls of one kind never; a day-work and a night type that may not go together
            // only with a violation naming the day and the person (the escalation allows it).
            for (std::size_t i = 0; i < ordinary.size(); ++i)
                for (std::size_t j = i + 1; j < ordinary.size(); ++j) {
                    const int a = ordinary[i], b = ordinary[j];
                    const bool dayAndNightPair = g.dayAndNight && g.isNight(a) != g.isNight(b);
                    EXPECT_TRUE(dayAndNightPair && (compatible(a, b) || named(d, "P" + std::to_string(p))))
                        << where(d) << "P" << p << " holds " << a << " and " << b;
                }
        }
        for (int d = fromDay; d <= nd; ++d) {
            const Ymd date{kYear, kMonth, d};
            for (const auto& t : g.callTypes) {
                if (!g.works(t.CTID, date)) continue;
                const int minimum = g.isSubset(t.CTID) ? 1 : t.CWMinNumP;
                const auto it = filled.find({d, t.CTID});
                const int have = it == filled.end() ? 0 : it->second;
                if (have < minimum) {
                    EXPECT_TRUE(named(d, t.CTName)) << where(d) << t.CTName << " has " << have << " of " << minimum;
                }
            }
            checkPairs(d, byPersonDay);
        }
    }

    // Every fixed entry of the request log for the month (of an active type, and read in the
    // group's mode: the day part only with separate day and night assignments) is in the month or
    // named on its day.
    void checkFixedEntries() {
        for (const auto& r : g.requests) {
            if (r.date.year != kYear || r.date.month != kMonth || r.date.day < fromDay) continue;
            for (const std::size_t part : {std::size_t{4}, std::size_t{8}}) {
                if (part == 8 && !g.dayAndNight) continue;
                const std::string code = r.cell.substr(part, 4);
                if (code == "    ") continue;
                const int ctid = std::stoi(code) - 1000;
                const CallTypeRow* type = g.callType(ctid);
                if (!type || type->CWActive != 1) continue;
                const int d = r.date.day;
                const bool held = std::find(rows.begin(), rows.end(), Row{d, ctid, r.personId}) != rows.end();
                const std::string name = g.person(r.personId) ? g.person(r.personId)->name : "?";
                EXPECT_TRUE(held || named(d, name, type->CTName))
                    << where(d) << "the fixed " << type->CTName << " of " << name << " is neither held nor named";
            }
        }
    }

private:
    void checkPairs(int d, const std::map<std::pair<int, int>, std::vector<int>>& byPersonDay) {
        auto holds = [&](int p, bool nightsOnly) {
            const auto it = byPersonDay.find({d, p});
            if (it == byPersonDay.end()) return false;
            for (int c : it->second)
                if (!g.isSubset(c) && (!nightsOnly || g.isNight(c))) return true;
            return false;
        };
        for (const auto& [a, b] : g.apartAllDay) {
            if (holds(a, false) && holds(b, false)) {
                EXPECT_TRUE(named(d, "P" + std::to_string(a)) || named(d, "P" + std::to_string(b)))
                    << where(d) << "P" << a << " and P" << b << " are kept apart";
            }
        }
        for (const auto& [a, b] : g.apartNight) {
            if (holds(a, true) && holds(b, true)) {
                EXPECT_TRUE(named(d, "P" + std::to_string(a)) || named(d, "P" + std::to_string(b)))
                    << where(d) << "P" << a << " and P" << b << " are kept apart at night";
            }
        }
    }

    bool compatible(int a, int b) const {
        if (!g.dayAndNight || g.isNight(a) == g.isNight(b)) return false;
        const int day = g.isNight(a) ? b : a;
        const int night = g.isNight(a) ? a : b;
        for (const auto& [dc, nc] : g.incompatible)
            if (dc == day && nc == night) return false;
        return true;
    }

    bool named(int day, const std::string& a, const std::string& b = "") const {
        for (const auto& v : violations)
            if (NamesDay(v, day) && (v.find(a) != std::string::npos || (!b.empty() && v.find(b) != std::string::npos)))
                return true;
        return false;
    }

    std::string where(int d) const { return g.describe() + ", " + what + ", day " + std::to_string(d) + ": "; }

    const RandomGroup& g;
    const std::vector<Row>& rows;
    const std::vector<std::string>& violations;
    const int fromDay;
    const std::string what;
};

// A first run from the session's store and clock; true when it made a schedule.
bool FirstRun(Session& run, const RandomGroup& g) {
    ScriptedQuestions questions;
    auto made = StartScheduling(run.session, questions);
    EXPECT_TRUE(made) << g.describe() << ": " << (made ? "" : made.error().text);
    return made && *made;
}

void RunMonth(std::uint32_t seed) {
    const RandomGroup g = MakeRandomGroup(seed, kYear, kMonth);
    GroupBuilder b{kYear, kMonth};
    DataStore& ds = b.store();
    // A scratch file: nothing needs to survive a crash of the machine.
    ASSERT_TRUE(ds.dbMain.exec("PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY"));
    g.writeTo(b);
    b.load();
    if (::testing::Test::HasFatalFailure()) return;

    // First run and the same run again.
    Session first(ds, kBeforeTheMonth);
    if (!FirstRun(first, g)) return;
    const std::vector<Row> listed = ListedRows(first.session);
    const std::vector<std::string> violations = first.session.run.sViolations;
    {
        Session again(ds, kBeforeTheMonth);
        ASSERT_TRUE(FirstRun(again, g));
        EXPECT_EQ(ListedRows(again.session), listed) << g.describe() << ": the same input gave another schedule";
        EXPECT_EQ(again.session.run.sViolations, violations) << g.describe();
    }
    ASSERT_TRUE(Accept(ds, first.session, 0, first.clock)) << g.describe();
    const std::vector<Row> accepted = StoredRows(ds.dbMain);
    EXPECT_EQ(accepted, listed) << g.describe() << ": the accept stored another schedule";
    MonthChecker firstRun(g, accepted, violations, 1, "first run");
    firstRun.check();
    firstRun.checkFixedEntries();

    // Reschedule from a day inside the month.
    const int today = 2 + static_cast<int>(seed % 28);
    const DateTime todayTime{Ymd{kYear, kMonth, today}, 9, 0, 0};
    Session re(ds, todayTime);
    const ScheduleScreenState rescheduling{-1, 0};
    ASSERT_TRUE(LoadRequestGrid(ds, kEntryGrid, rescheduling)) << g.describe();
    ASSERT_TRUE(LoadRescheduleAssignments(ds, 0, re.clock)) << g.describe();
    re.session.nMonthScheduleState = -1;
    ScriptedQuestions questions;
    auto made = StartScheduling(re.session, questions);
    ASSERT_TRUE(made) << g.describe() << ": " << made.error().text;
    if (!*made) return;
    const std::vector<Row> rescheduled = ListedRows(re.session);
    EXPECT_EQ(Before(rescheduled, today), Before(accepted, today))
        << g.describe() << ", rescheduled from day " << today << ": the days before today changed\n  was "
        << Show(Before(accepted, today)) << "\n  now " << Show(Before(rescheduled, today));
    ASSERT_TRUE(Accept(ds, re.session, -1, re.clock)) << g.describe();
    const std::vector<Row> stored = StoredRows(ds.dbMain);
    EXPECT_EQ(stored, rescheduled) << g.describe();
    MonthChecker rescheduleRun(g, stored, re.session.run.sViolations, today,
                               "reschedule from day " + std::to_string(today));
    rescheduleRun.check();
    rescheduleRun.checkFixedEntries();

    // The edit preparation gives the stored month back.
    Session edit(ds, todayTime);
    const ScheduleScreenState editing{0, 1};
    ASSERT_TRUE(LoadRequestGrid(ds, kEntryGrid, editing)) << g.describe();
    ASSERT_TRUE(LoadRescheduleAssignments(ds, 2, edit.clock)) << g.describe();
    edit.session.nEditMode = 1;
    ASSERT_TRUE(PrepareEditedSchedule(edit.session)) << g.describe();
    EXPECT_EQ(ListedRows(edit.session), stored) << g.describe() << ": the edit does not start from the stored month";
}

TEST(WholeMonthProperty, RandomGroupsKeepTheirRulesThroughRunAcceptRescheduleAndEdit) {
    const int single = EnvInt("VELTRANO_PROPERTY_SEED", -1);
    if (single >= 0) {
        RunMonth(static_cast<std::uint32_t>(single));
        return;
    }
    const int months = EnvInt("VELTRANO_PROPERTY_MONTHS", 200);
    for (int seed = 1; seed <= months; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RunMonth(static_cast<std::uint32_t>(seed));
        if (::testing::Test::HasFailure()) break;  // the first failing seed is enough to look at
    }
}

}  // namespace
}  // namespace veltrano::test
