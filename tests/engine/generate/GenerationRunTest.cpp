// End-to-end runs of the generator on small months written into a real database, with the
// invariants every generated month must keep.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/NumberText.h"
#include "engine/ModelTestSupport.h"
#include "engine/ProgressLog.h"
#include "engine/generate/FewestViolations.h"
#include "engine/generate/GenerationRun.h"
#include "engine/generate/ResultLists.h"
#include "engine/run/RunRig.h"
#include "engine/run/RunServices.h"
#include "support/ScriptedQuestions.h"
#include "support/TestRows.h"
#include "support/ViolationText.h"

namespace veltrano::test {
namespace {

// A progress list that remembers its lines and what the result lists held when the end of the
// run was announced.
class RecordingSink final : public ProgressSink {
public:
    void appendAndShow(const std::string& line) override { lines.push_back(line); }
    void clear() override { lines.clear(); }
    // Counts each announcement of the end of the run and records how many entries the solution
    // list held at that moment, so a test can check that the lists were filled before the end was
    // announced. It records -1 when no session is attached, which is the case for runs that do not
    // go through start().
    void endOfRun() override {
        ++ends;
        entriesAtEnd = session ? ResultListEntries(session->generate.nSolutionList) : -1;
    }
    // Reports the number of recorded lines.
    int lineCount() const override { return static_cast<int>(lines.size()); }

    // Every progress line in the order it arrived. Tests clear this directly between runs because
    // the sink outlives each rig.
    std::vector<std::string> lines;
    int ends = 0;
    int entriesAtEnd = -1;
    // Not owned. start() points it at the session of the rig it has just built, so it follows the
    // latest run.
    const MonthSession* session = nullptr;
};

// Rebuilds the prefix the driver puts before its own progress lines. The difficulty is formatted
// by NumText, and the elapsed time is always written as 0 seconds, which is what these runs are
// expected to print. For example, Prefixed(2, 1, "Scheduling.") starts with "Solution 2.", then
// gives NumText's form of 1, then "Elapsed time 0 seconds.  Scheduling.".
std::string Prefixed(int solution, int difficulty, const std::string& text) {
    return "Solution " + std::to_string(solution) + ".  Difficulty scheduling = " + NumText(std::int64_t{difficulty}) +
           ".  Elapsed time 0 seconds.  " + text;
}


// True when some violation line names `day` (as judged by NamesDay) and contains both `a` and `b`.
// Because std::string::find finds an empty string at position 0, leaving `b` out means only `a`
// must appear.
bool ViolationNames(const MonthSession& s, int day, const std::string& a, const std::string& b = "") {
    for (const auto& v : s.run.sViolations)
        if (NamesDay(v, day) && v.find(a) != std::string::npos && v.find(b) != std::string::npos) return true;
    return false;
}

// The invariants of every generated month (days of the month; `todayDay` is today's model day).
void ExpectInvariants(const MonthSession& s, int todayDay, const std::string& month) {
    // Row indices above NP hold the per-type attributes, which are reached through m.slot or
    // kSlotNeeded. Rows 1..NP are people and columns 1..NCT are call types.
    const auto& m = s.model;
    const auto& names = s.store.sActiveCallTypeNames;
    const auto& before = s.lasting.level1.nScheduleCube;  // the ruled model before the first pass
    // Passing a todayDay of -100 makes every day count as today or later. No day is then checked
    // as past, and every day's unfilled demand must be reported.
    for (int d = 1; d <= m.ND; ++d) {
        for (int c = 1; c <= m.NCT; ++c) {
            // Only types whose subset-status row is zero are checked for unfilled demand and for
            // double holding.
            const bool ordinary = m.nScheduleCube(d, m.slot(kSlotSubsetStatus), c) == 0;
            // After the run, the needed row still counts the places left open, as the placement
            // tests show it dropping to 0 once a day is filled. Subtracting the optional places
            // leaves the ones that had to be filled. For example, 2 open with 1 optional leaves 1,
            // so some violation on that day must name the type.
            const int mustFill =
                m.nScheduleCube(d, kSlotNeeded, c) - m.nScheduleCube(d, m.slot(kSlotOptionalDemand), c);
            if (ordinary && d >= todayDay && mustFill > 0) {
                EXPECT_TRUE(ViolationNames(s, d, names[c])) << month << ": day " << d << " " << names[c] << " unfilled";
            }
            for (int p = 1; p <= m.NP; ++p) {
                const int cell = m.nScheduleCube(d, p, c);
                const int was = before(d, p, c);
                // On a past day the cell's value may change, but whether it is held (1000 or
                // above) must match the ruled model.
                if (d < todayDay) {
                    EXPECT_EQ(cell >= 1000, was >= 1000) << month << ": past day " << d << " changed";
                }
                // A cell that held a value from 900 to 999 before the first pass and is held after
                // it must be explained by a violation naming either the person or the call type on
                // that day.
                if (cell >= 1000 && was >= 900 && was < 1000) {
                    EXPECT_TRUE(ViolationNames(s, d, s.store.sActivePersonNames[p]) || ViolationNames(s, d, names[c]))
                        << month << ": " << s.store.sActivePersonNames[p] << " placed on " << was << " day " << d;
                }
            }
        }
        // Nobody holds two calls of one kind on a day (day and night apart when they may be
        // combined), and a day-night pair only when it is compatible.
        for (int p = 1; p <= m.NP; ++p) {
            // Collects the ordinary types this person holds on day d. Every pair of them is then
            // checked.
            std::vector<int> held;
            for (int c = 1; c <= m.NCT; ++c)
                if (m.nScheduleCube(d, p, c) >= 1000 && m.nScheduleCube(d, m.slot(kSlotSubsetStatus), c) == 0)
                    held.push_back(c);
            // Any pair of held types fails unless the day-and-night setting is on and exactly one
            // of the two is a night type. The compatibility of the two header ids, read from row
            // kHeaderIdDay at column 0, must also hold. For example, NIGHT with CLINIC can pass,
            // but two night types or two day types always fail.
            for (std::size_t i = 0; i < held.size(); ++i)
                for (std::size_t j = i + 1; j < held.size(); ++j) {
                    const int a = held[i], b = held[j];
                    const bool nightA = m.nScheduleCube(d, m.slot(kSlotNight), a) == 1;
                    const bool nightB = m.nScheduleCube(d, m.slot(kSlotNight), b) == 1;
                    const bool dayAndNight = s.store.generalSettings.nDayAndNight == 1 && nightA != nightB;
                    // The day type goes first and the night type second, so bCompatible receives
                    // its arguments in that order whichever of the pair came first in `held`.
                    const int dayType = nightA ? b : a;
                    const int nightType = nightA ? a : b;
                    EXPECT_TRUE(dayAndNight && s.store.bCompatible(m.nScheduleCube(kHeaderIdDay, 0, dayType),
                                                                   m.nScheduleCube(kHeaderIdDay, 0, nightType)))
                        << month << ": " << s.store.sActivePersonNames[p] << " holds " << names[a] << " and "
                        << names[b] << " on day " << d;
                }
        }
    }
}

// Each test fills the September 2024 builder `g`, then start() loads it, builds a fresh rig and
// runs StartScheduling with the scripted questions. The recording sink and the questions persist
// across the starts within one test.
class GenerationRunTest : public ::testing::Test {
protected:
    // Valid only after start() or an explicit rig assignment, since `rig` is empty until then.
    MonthSession& session() { return rig->session; }

    // Loads the month and runs StartScheduling with today at `today`.
    bool start(DateTime today = DateTime{Ymd{2000, 1, 1}, 12, 0, 0}) { return start(g, today); }
    // Every call loads the builder again and replaces the rig, so a second call gives an
    // independent run on the same data. The default "today" of 1 January 2000 lies long before the
    // month, so today does not cut the pass window.
    bool start(GroupBuilder& b, DateTime today = DateTime{Ymd{2000, 1, 1}, 12, 0, 0}) {
        b.load();
        rig = std::make_unique<SessionRig>(b.store(), today);
        sink.session = &rig->session;
        rig->session.showProgress = ProgressTo(sink);
        auto result = StartScheduling(rig->session, questions);
        // A returned error fails the test here, and start() then returns false. Otherwise it
        // returns whether a schedule was made.
        EXPECT_TRUE(result) << (result ? "" : result.error().text);
        return result && *result;
    }
    // The lines after the set-up check's own that the driver writes with its prefix, in order.
    std::vector<std::string> prefixedLines() const {
        // Keeps only the lines that begin with "Solution ". rfind with position 0 is a test for
        // that prefix.
        std::vector<std::string> out;
        for (const auto& l : sink.lines)
            if (l.rfind("Solution ", 0) == 0) out.push_back(l);
        return out;
    }
    // Writes each new assignment as "day,type,person" from rows 0, 1 and 2 of the list, keeping
    // the list's order. Because the day comes first, std::stoi on an entry reads its day.
    std::vector<std::string> assignments() const {
        std::vector<std::string> out;
        const auto& list = rig->session.generate.nNewAssignments;
        for (int k = 0; k < ResultListEntries(list); ++k)
            out.push_back(std::to_string(list(0, k)) + "," + std::to_string(list(1, k)) + "," +
                          std::to_string(list(2, k)));
        return out;
    }

    // September 2024 has 30 days, and each of its two types needs one person per day, which gives
    // 60 assignments when the month fills.
    void easyMonth() {
        g.callType(NightCallType(1, "NIGHT")).callType(DayWorkType(2, "CLINIC"));
        for (int p = 1; p <= 4; ++p) g.person(NamedPerson(p, "P" + std::to_string(p)));
    }
    // Two people for a night call that needs two every night, ANN away on the 10th.
    static void shortMonth(GroupBuilder& b) {
        auto night = NightCallType(1, "NIGHT");
        // Two people needed and two at minimum, with only two people in the group. ANN's request
        // on the 10th therefore leaves one night place that cannot be filled.
        night.CWNumP = 2;
        night.CWMinNumP = 2;
        b.callType(night);
        b.person(NamedPerson(1, "ANN")).person(NamedPerson(2, "BOB"));
        b.request(1, Date(2024, 9, 10), "3           ");
    }
    void shortMonth() { shortMonth(g); }

    // Every test's month unless a test builds its own builder.
    GroupBuilder g{2024, 9};
    std::unique_ptr<SessionRig> rig;
    // Answers questions in the order they were queued and keeps each shown question with its text,
    // title and buttons.
    ScriptedQuestions questions;
    RecordingSink sink;
};

TEST_F(GenerationRunTest, AnEasyMonthFillsInTheFirstPassWithNoViolations) {
    easyMonth();
    // With no question expected, no answer is queued.
    ASSERT_TRUE(start());
    const auto& s = session();
    EXPECT_EQ(s.run.nPassFailed, 0);
    EXPECT_LE(s.run.nDifficulty, 1);
    EXPECT_TRUE(s.run.sViolations.empty());
    EXPECT_TRUE(questions.shown().empty());
    // The start person is the solution number that every prefixed line carries.
    const int solution = s.lasting.nStartPerson;
    const std::vector<std::string> head{
        "Start elapsed Time",
        "  ",
        Prefixed(solution, 0, "Randomized Starting Person is P" + std::to_string(solution) + "."),
        Prefixed(solution, 0, "Loading Database and initializing arrays."),
        Prefixed(solution, 0, "Checking setup."),
        Prefixed(solution, 0, "Scheduling."),
        Prefixed(solution, 0, "Schedule complete.")};
    EXPECT_EQ(std::vector<std::string>(sink.lines.begin(), sink.lines.begin() + 7), head);
    // Two types every day of September: 60 assignments, listed before the end was announced.
    EXPECT_EQ(assignments().size(), 60u);
    EXPECT_EQ(s.run.nNewAssignmentCount, 60);
    EXPECT_EQ(sink.ends, 1);
    EXPECT_EQ(sink.entriesAtEnd, 60);
    EXPECT_EQ(sink.lines.back(), "9/2024 schedule created successfully.  Solution  " + std::to_string(solution) +
                                     ".  Difficulty scheduling   0.  Elapsed Time  0 seconds.");
    // -100 here checks every day for reported unfilled demand.
    ExpectInvariants(s, -100, "easy");
}

TEST_F(GenerationRunTest, AShortMonthIsCorrectedAtLevelTwoWhenThePartialScheduleIsAccepted) {
    shortMonth();
    // The Yes answer accepts the partial schedule when the third pass is reached.
    questions.setNextAnswer(Questions::Yes);
    ASSERT_TRUE(start());
    const auto& s = session();
    const int n = s.lasting.nStartPerson;
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].text, "ACCEPT PARTIAL SCHEDULE?");
    EXPECT_EQ(questions.shown()[0].title, "COMPLETE SCHEDULE IMPOSSIBLE");
    EXPECT_EQ(questions.shown()[0].buttons, Questions::YesNo);
    // The difficulty climbs from 0 on the first pass, to 1 when set checking is enabled, to 2 when
    // error correction is switched on.
    const std::vector<std::string> driver{
        Prefixed(n, 0, "Randomized Starting Person is " + s.store.sActivePersonNames[n] + "."),
        Prefixed(n, 0, "Loading Database and initializing arrays."),
        Prefixed(n, 0, "Checking setup."),
        Prefixed(n, 0, "Scheduling."),
        Prefixed(n, 0, "Failed on first pass."),
        Prefixed(n, 1, "Set checking enabled."),
        Prefixed(n, 1, "Restoring arrays."),
        Prefixed(n, 1, "Scheduling."),
        Prefixed(n, 1, "Failed on second pass"),
        Prefixed(n, 2, "Enabling error detection and correction."),
        Prefixed(n, 2, "Applying any corrections."),
        Prefixed(n, 2, "Scheduling, error detection and correction on."),
        Prefixed(n, 2, "Schedule complete."),
        Prefixed(n, 2, "Options:"),
        Prefixed(n, 2, "Internal statistics:")};
    EXPECT_EQ(prefixedLines(), driver);
    EXPECT_NE(std::find(sink.lines.begin(), sink.lines.end(), "FAILED AT -    Day =  10    Call type = NIGHT"),
              sink.lines.end());
    // The correction first, then the back-to-back nights of the pass that made the schedule.
    ASSERT_GE(s.run.sViolations.size(), 2u);
    // The correction reports the single missing place on the 10th.
    EXPECT_EQ(s.run.sViolations[0], "Rule Violation - Unable to schedule  1 person for 'NIGHT' on day  10");
    // Every later violation line must begin with the back-to-back rule text.
    for (std::size_t k = 1; k < s.run.sViolations.size(); ++k)
        EXPECT_EQ(s.run.sViolations[k].rfind("Rule violation - Back to back", 0), 0u) << s.run.sViolations[k];
    EXPECT_EQ(s.run.nDifficulty, 2);
    EXPECT_EQ(sink.ends, 1);
    ExpectInvariants(s, -100, "short");
}

TEST_F(GenerationRunTest, ARefusedPartialScheduleFailsWithoutReportOrLists) {
    shortMonth();
    // Refusing the partial schedule makes start() return false without a test error.
    questions.setNextAnswer(Questions::No);
    EXPECT_FALSE(start());
    const auto& s = session();
    EXPECT_EQ(s.run.nPassFailed, 1);
    EXPECT_EQ(sink.lines.back(), Prefixed(s.lasting.nStartPerson, 2, "FAILED TO FIND A VALID SCHEDULE   "));
    // No end was announced, and both result lists stay empty.
    EXPECT_EQ(sink.ends, 0);
    EXPECT_TRUE(assignments().empty());
    EXPECT_TRUE(s.generate.nSolutionList.empty());
}

TEST_F(GenerationRunTest, LaterRunsRestoreWithoutAskingAndRepeatTheirSequence) {
    // Runs the short month once, which asks the single question, and then runs it twice more. Each
    // later run advances the start person cyclically: with NP 2, 1 becomes 2 and 2 becomes 1. It
    // returns the assignment lists of all three runs.
    auto solutions = [this](GroupBuilder& b) {
        std::vector<std::vector<std::string>> all;
        shortMonth(b);
        questions.setNextAnswer(Questions::Yes);
        EXPECT_TRUE(start(b));
        all.push_back(assignments());
        for (int k = 0; k < 2; ++k) {
            auto& s = session();
            s.lasting.nStartPerson = s.lasting.nStartPerson % s.model.NP + 1;
            sink.lines.clear();
            // The later runs restore their arrays, including the level-two ones, instead of asking
            // again, and are expected to succeed.
            EXPECT_TRUE(GenerateSchedule(s, questions, false, true));
            const int n = s.lasting.nStartPerson;
            const std::vector<std::string> head{"  ", Prefixed(n, 0, "Restoring arrays."),
                                                Prefixed(n, 0, "Scheduling.")};
            EXPECT_EQ(std::vector<std::string>(sink.lines.begin(), sink.lines.begin() + 3), head);
            EXPECT_NE(std::find(sink.lines.begin(), sink.lines.end(), Prefixed(n, 2, "Restoring level two arrays.")),
                      sink.lines.end());
            EXPECT_EQ(s.run.nPassFailed, 0);
            ExpectInvariants(s, -100, "later run");
            all.push_back(assignments());
        }
        // Only the first run asked the question.
        EXPECT_EQ(questions.shown().size(), 1u);  // only the first run asked
        return all;
    };
    const auto first = solutions(g);
    GroupBuilder again{2024, 9};
    // Clearing the shown questions makes the count check above hold again for the second sequence.
    questions.clear();
    const auto second = solutions(again);
    // A fresh builder with the same month must repeat the whole sequence of assignments exactly.
    EXPECT_EQ(first, second);
    // 30 nights with two people each give 60 places, less ANN's night on the 10th, which leaves
    // 59.
    EXPECT_EQ(first[0].size(), 59u);
}

TEST_F(GenerationRunTest, TheSameDatabaseTodayAndStartPersonGiveTheSameSchedule) {
    easyMonth();
    g.request(2, Date(2024, 9, 12), "1           ");
    g.request(3, Date(2024, 9, 20), "4           ");
    ASSERT_TRUE(start(DateTime{Ymd{2024, 9, 15}, 8, 0, 0}));
    const auto once = assignments();
    // Copied so the second run's lines can be compared after the sink is cleared.
    const auto lines = sink.lines;
    // With todayDay 15, days 1 to 14 must keep their held cells unchanged.
    ExpectInvariants(session(), 15, "mid-month");
    sink.lines.clear();
    // The same database, today and start person must produce identical assignments and identical
    // progress lines.
    ASSERT_TRUE(start(DateTime{Ymd{2024, 9, 15}, 8, 0, 0}));
    EXPECT_EQ(assignments(), once);
    EXPECT_EQ(sink.lines, lines);
    // Today is the 15th: nothing placed before it.
    for (const auto& a : once) EXPECT_GE(std::stoi(a), 15) << a;
}

// Does not use start(), because the month-schedule state must be set between building the rig and
// StartScheduling. The sink therefore has no session, and its entriesAtEnd stays -1.
TEST_F(GenerationRunTest, ARescheduleTakesOnlyTheCurrentMonthFiguresOutOfTheCumulativeOnes) {
    easyMonth();
    g.load();
    Db& db = g.store().dbMain;
    ASSERT_TRUE(
        InsertStatRow(db, {.table = "CallStat", .key = 1, .personId = 1, .values = {{"TueT", 5}, {"TueAv", 9}}}));
    ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat",
                                   .key = 1,
                                   .personId = 1,
                                   .year = 2024,
                                   .month = 9,
                                   .values = {{"TueT", 2}, {"TueAv", 4}}}));
    // A second month row for the same month and person with dataValid 2. The expected figures show
    // that it is not subtracted.
    ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat",
                                   .key = 1,
                                   .personId = 1,
                                   .year = 2024,
                                   .month = 9,
                                   .values = {{"TueT", 1}, {"TueAv", 1}},
                                   .dataValid = 2}));
    rig = std::make_unique<SessionRig>(g.store());
    rig->session.nMonthScheduleState = -1;
    rig->session.showProgress = ProgressTo(sink);
    auto result = StartScheduling(rig->session, questions);
    ASSERT_TRUE(result && *result);
    // The cumulative figures the run started from (saved right after the model build).
    const int p = 1;  // P1 sorts first
    // 5 cumulative taken less 2 for the month gives 3, and 9 cumulative eligible less 4 gives 5.
    EXPECT_DOUBLE_EQ(rig->session.lasting.dCumStatsSaved(p, 1, 3, kTaken), 3.0);
    EXPECT_DOUBLE_EQ(rig->session.lasting.dCumStatsSaved(p, 1, 3, kEligible), 5.0);
}

TEST_F(GenerationRunTest, AGroupNumberOutsideTheBuiltGroupsCountsAsNoGroup) {
    // Statistics balanced by groups with one built group; CLINIC carries a group number that
    // no group was built for (an older or hand-edited file).
    for (int group : {-2, 1200}) {
        GroupBuilder b{2024, 9};
        auto night = NightCallType(1, "NIGHT");
        night.Group = 1;
        auto clinic = DayWorkType(2, "CLINIC");
        clinic.Group = group;
        b.callType(night).callType(clinic);
        for (int p = 1; p <= 4; ++p) b.person(NamedPerson(p, "P" + std::to_string(p)));
        b.load();
        b.store().generalSettings.nEqualizeByGroups = 1;
        b.store().generalSettings.nGroupCount = 1;
        SessionRig run(b.store());
        auto result = StartScheduling(run.session, questions);
        // The group number is streamed into the message so a failure shows which case broke.
        ASSERT_TRUE(result && *result) << group;
        const auto& m = run.session.model;
        const auto& month = run.session.store.dMonthStatsActive;
        for (int p = 1; p <= m.NP; ++p) {
            int clinics = 0;
            // A cell of 1002 is counted as a CLINIC day held.
            for (int d = 1; d <= m.ND; ++d) clinics += m.nScheduleCube(d, p, 2) == 1002 ? 1 : 0;
            double taken = 0;
            // The month's taken figures for CLINIC, summed over columns 1 to 8, must equal the
            // clinic days the person actually holds.
            for (int k = 1; k <= 8; ++k) taken += month(p, 2, k, kTaken);
            EXPECT_EQ(taken, clinics) << "group " << group << ", P" << p;
        }
    }
}

TEST_F(GenerationRunTest, TheReportsCountsCoverThePassWindowBesideTheMonth) {
    // January 2027: NIGHT every day, CLINIC on weekdays but not on New Year's Day or the 18th, so
    // the month holds 31 nights and 19 clinic days. Each person choice of the pass is counted,
    // and the pass also fills the six days before and after the month (December 26-31 with four
    // clinic days, February 1-6 with five): 12 nights and 9 clinic days more. From December 27 on
    // the pass starts at today, one night later.
    struct Case {
        Ymd today;
        int all, nights;
    };
    // Today in early December gives the full window: 50 plus 12 plus 9 makes 71 assignments, of
    // which 31 plus 12 makes 43 nights. From 27 December the window loses one night, giving 70 and
    // 42.
    for (const Case& c : {Case{Ymd{2026, 12, 1}, 71, 43}, Case{Ymd{2026, 12, 27}, 70, 42}}) {
        GroupBuilder b{2027, 1};
        auto clinic = DayWorkType(2, "CLINIC");
        // Clearing the Sunday, Saturday and holiday flags keeps CLINIC on weekdays only.
        clinic.AcSun = clinic.AcSat = clinic.AcHol = 0;
        b.callType(NightCallType(1, "NIGHT")).callType(clinic);
        for (int p = 1; p <= 4; ++p) b.person(NamedPerson(p, "P" + std::to_string(p)));
        b.holiday(Ymd{2027, 1, 1}).holiday(Ymd{2027, 1, 18});
        b.load();
        SessionRig run(b.store(), DateTime{c.today, 9, 0, 0});
        auto result = StartScheduling(run.session, questions);
        ASSERT_TRUE(result && *result);
        // 31 nights and 19 clinic days are new in the month itself.
        EXPECT_EQ(run.session.run.nNewAssignmentCount, 50);
        // The rig's own progress log is read here, since this run is not routed to the sink.
        const auto& lines = run.progress;
        auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
        EXPECT_TRUE(has("Assignments not predetermined = " + std::to_string(c.all))) << c.today.day;
        EXPECT_TRUE(has("Night assignments not predetermined = " + std::to_string(c.nights))) << c.today.day;
    }
}

TEST_F(GenerationRunTest, AFixedEntryIsKeptOrNamedFromEveryStartPerson) {
    // TUESDAY, a night call, takes two people on Tuesdays with a minimum of none; ANN has a fixed
    // TUESDAY on Tuesday the 10th, and a fixed one on Wednesday the 11th, when it does not work.
    auto tuesday = NightCallType(2, "TUESDAY");
    tuesday.CWNumP = 2;
    tuesday.CWMinNumP = 0;
    // Every day flag except Tuesday's is cleared, so TUESDAY works only on Tuesdays.
    tuesday.AcHol = tuesday.AcSun = tuesday.AcMon = tuesday.AcWed = tuesday.AcThu = tuesday.AcFri = tuesday.AcSat = 0;
    g.callType(NightCallType(1, "NIGHT")).callType(tuesday);
    g.person(NamedPerson(1, "ANN"))
        .person(NamedPerson(2, "BOB"))
        .person(NamedPerson(3, "CAL"))
        .person(NamedPerson(4, "DOT"));
    g.request(1, Date(2024, 9, 10), "    1002    ");
    g.request(1, Date(2024, 9, 11), "    1002    ");
    // ANN alone can work on the 10th: the day is two people short, both of them TUESDAY's
    // optional places.
    for (int p = 2; p <= 4; ++p) g.request(p, Date(2024, 9, 10), "3           ");
    ASSERT_TRUE(start());
    // Reruns the same loaded month once for each start person from 1 to 4.
    SessionSolutionRuns runs(session(), questions);
    for (int person = 1; person <= 4; ++person) {
        SCOPED_TRACE("start person " + std::to_string(person));
        runs.setStartPerson(person);
        ASSERT_TRUE(runs.rerun());
        ASSERT_FALSE(runs.passFailed());
        const auto& s = session();
        const int ann = 1;  // ANN sorts first
        // ANN must keep her fixed TUESDAY on the 10th and not also be given NIGHT on that day.
        EXPECT_EQ(s.model.nScheduleCube(10, ann, 2), 1002);
        EXPECT_NE(s.model.nScheduleCube(10, ann, 1), 1001);
        // The fixed entry on the 11th, a day TUESDAY does not work, must be named as an
        // unnecessary assignment.
        EXPECT_TRUE(ViolationNames(s, 11, "Rule Violation - Unnecessary assignment,  not scheduled", "ANN"));
        ExpectInvariants(s, -100, "fixed entries");
    }
}

TEST_F(GenerationRunTest, FixtureMonthsKeepTheInvariants) {
    struct Fixture {
        std::string name;
        std::function<void(GroupBuilder&)> build;
    };
    const std::vector<Fixture> fixtures{
        {"requests and vacations",
         [](GroupBuilder& b) {
             b.callType(NightCallType(1, "NIGHT"))
                 .callType(NightCallType(2, "BACKUP"))
                 .callType(DayWorkType(3, "CLINIC"));
             for (int p = 1; p <= 6; ++p) b.person(NamedPerson(p, "P" + std::to_string(p)));
             // d % 6 + 1 spreads the requests over people: days 3, 8, 13, 18, 23 and 28 go to P4,
             // P3, P2, P1, P6 and P5.
             for (int d = 3; d <= 28; d += 5) b.request(d % 6 + 1, Date(2024, 9, d), "1           ");
             for (int d = 10; d <= 16; ++d) b.request(2, Date(2024, 9, d), "4           ");
             b.request(4, Date(2024, 9, 21), "    1001    ");
         }},
        {"maximum days",
         [](GroupBuilder& b) {
             b.callType(NightCallType(1, "NIGHT"));
             for (int p = 1; p <= 2; ++p) {
                 auto person = NamedPerson(p, "P" + std::to_string(p));
                 person.settings[1] = PersonCallTypeSetting{1, 1, 10, 100};
                 b.person(person);
             }
         }},
        {"pair kept apart",
         [](GroupBuilder& b) {
             b.callType(NightCallType(1, "NIGHT")).callType(NightCallType(2, "LATE"));
             b.person(NamedPerson(1, "ANN")).person(NamedPerson(2, "BOB")).person(NamedPerson(3, "CAL"));
             b.sql("INSERT INTO NotSameDayOrNight (PersonID_One, PersonID_Two) VALUES (1, 2)");
         }},
        {"day and night",
         [](GroupBuilder& b) {
             b.dayAndNight();
             b.callType(NightCallType(1, "NIGHT")).callType(DayWorkType(2, "CLINIC")).callType(DayWorkType(3, "WARD"));
             for (int p = 1; p <= 4; ++p) b.person(NamedPerson(p, "P" + std::to_string(p)));
             b.request(1, Date(2024, 9, 7), "5           ");
         }},
        {"subset calls",
         [](GroupBuilder& b) {
             auto office = DayWorkType(2, "OFFICE");
             office.Subset = 1;
             b.callType(NightCallType(1, "NIGHT")).callType(office).callType(DayWorkType(3, "CLINIC"));
             b.subset(2, 0, 1);  // OFFICE's own row, which holds its option
             b.subset(2, 3, 1);  // handed to the CLINIC holder of the day
             for (int p = 1; p <= 4; ++p) b.person(NamedPerson(p, "P" + std::to_string(p)));
         }},
    };
    for (const auto& f : fixtures) {
        GroupBuilder b{2024, 9};
        f.build(b);
        b.load();
        SessionRig run(b.store(), DateTime{Ymd{2024, 9, 8}, 9, 0, 0});
        // Forty Yes answers and forty inputs of "1" are queued so any question a fixture raises is
        // answered. Answers left unused carry over to the next fixture, since `questions` is
        // shared.
        for (int i = 0; i < 40; ++i) questions.setNextAnswer(Questions::Yes);
        for (int i = 0; i < 40; ++i) questions.setNextInput("1");
        auto result = StartScheduling(run.session, questions);
        ASSERT_TRUE(result) << f.name << ": " << result.error().text;
        EXPECT_TRUE(*result) << f.name;
        // Today is the 8th, so days 1 to 7 are checked as past.
        ExpectInvariants(run.session, 8, f.name);
        if (f.name == "subset calls") {
            // Every office day from today on went to the CLINIC holder of the day, without a word.
            const auto& m = run.session.model;
            // From today on, exactly one person holds OFFICE each day. That person also holds
            // CLINIC, and no violation names OFFICE.
            for (int d = 8; d <= m.ND; ++d) {
                int office = 0;
                for (int p = 1; p <= m.NP; ++p)
                    if (m.nScheduleCube(d, p, 2) == 1002) {
                        ++office;
                        EXPECT_EQ(m.nScheduleCube(d, p, 3), 1003) << "day " << d;
                    }
                EXPECT_EQ(office, 1) << "day " << d;
                EXPECT_FALSE(ViolationNames(run.session, d, "OFFICE")) << "day " << d;
            }
        }
    }
}

}  // namespace
}  // namespace veltrano::test
