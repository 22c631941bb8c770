#include "engine/run/Predetermined.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunRig.h"
#include "store/requests/EditAssignments.h"

namespace veltrano {
namespace {

using test::NamedPerson;

// September 2024: Monday the 9th, Tuesday the 10th, Wednesday the 11th. PRE on a Monday leads
// into NIGHT on the Tuesday, which leads into POST on the Wednesday.
constexpr int kAnn = 1;
constexpr int kBob = 2;
constexpr int kNight = 1;
constexpr int kPost = 2;
constexpr int kPre = 3;

class PredeterminedTest : public ::testing::Test, protected test::RunRig {
protected:
    void group() {
        auto night = test::NightCallType(kNight, "NIGHT");
        night.LWed = kPost;
        auto pre = test::DayWorkType(kPre, "PRE");
        pre.LTue = kNight;
        g.callType(night).callType(test::DayWorkType(kPost, "POST")).callType(pre);
        g.person(NamedPerson(1, "ANN")).person(NamedPerson(2, "BOB"));
    }
    int held(int c) const { return 1000 + c; }
};

TEST_F(PredeterminedTest, AFixedAssignmentInsideAChainBringsItsFollowUpAndLeadInWithoutRunningBack) {
    group();
    g.request(1, test::Date(2024, 9, 10), "    1001    ");  // ANN fixed on the Tuesday NIGHT
    build();
    // ANN cannot take PRE on the Monday: a walk from the Wednesday back through the fixed day
    // would stop there before it reached the Wednesday.
    block(9, kAnn, kPre, 910);
    ASSERT_TRUE(ApplyPredeterminedAssignments(session()));

    EXPECT_EQ(cell(10, kAnn, kNight), held(kNight));
    EXPECT_EQ(cell(11, kAnn, kPost), held(kPost));
    EXPECT_EQ(cell(9, kAnn, kPre), 910);
    EXPECT_EQ(violationsWith("Rule Violation - Invalid assignment,  not scheduled", "Day   9    Call type  PRE"), 1);
    EXPECT_EQ(session().run.nViolationCount(), 1);
    EXPECT_FALSE(session().run.bApplyingPredetermined);
}

TEST_F(PredeterminedTest, UsedUpMaximumDaysAreOverriddenForTheFixedDayAlone) {
    struct Case {
        std::string name;
        int day, type;  // ANN's cell set to 950 there
        bool placed;
    };
    const std::vector<Case> cases{
        {"the fixed day itself", 10, kNight, true},
        {"the follow-up after it", 11, kPost, false},
        {"the lead-in before it", 9, kPre, false},
    };
    for (const auto& c : cases) {
        test::RunRig run;
        run.g.callType([] {
            auto night = test::NightCallType(kNight, "NIGHT");
            night.LWed = kPost;
            return night;
        }());
        auto pre = test::DayWorkType(kPre, "PRE");
        pre.LTue = kNight;
        run.g.callType(test::DayWorkType(kPost, "POST")).callType(pre);
        run.g.person(NamedPerson(1, "ANN")).person(NamedPerson(2, "BOB"));
        run.g.request(1, test::Date(2024, 9, 10), "    1001    ");
        run.build();
        run.block(c.day, kAnn, c.type, 950);
        ASSERT_TRUE(ApplyPredeterminedAssignments(run.session()));
        EXPECT_EQ(run.cell(c.day, kAnn, c.type) == held(c.type), c.placed) << c.name;
        EXPECT_EQ(run.violationsWith("Invalid assignment", "Day  " + std::to_string(c.day) + " ") +
                      run.violationsWith("Invalid assignment", "Day   " + std::to_string(c.day) + " "),
                  c.placed ? 0 : 1)
            << c.name;
    }
}

TEST_F(PredeterminedTest, EditingCommitsTheFixedAssignmentsAloneAndRecordsNoLinks) {
    group();
    g.request(1, test::Date(2024, 9, 10), "    1001    ");
    build();
    session().nEditMode = 1;
    ASSERT_TRUE(ApplyPredeterminedAssignments(session()));
    EXPECT_EQ(cell(10, kAnn, kNight), held(kNight));
    EXPECT_NE(cell(11, kAnn, kPost), held(kPost));
    EXPECT_NE(cell(9, kAnn, kPre), held(kPre));
    EXPECT_EQ(session().run.nSpecialLinkHits(0, 0), 0);
}

TEST_F(PredeterminedTest, TheModeChoosesTheRequestWindow) {
    group();
    g.request(2, test::Date(2024, 9, 20), "    1002    ");  // BOB fixed on POST on Friday the 20th
    build();
    auto& store = g.store();
    const int prevDays = store.monthGeometry.nDaysInPrevMonth;
    // The scheduler has since cleared the entry in the main window only.
    store.sEntryGrid(20 + prevDays, kBob) = "-1          ";
    ASSERT_TRUE(ApplyPredeterminedAssignments(session(), 1));
    EXPECT_EQ(cell(20, kBob, kPost), held(kPost)) << "mode 1 reads the check window";

    build();
    g.store().sEntryGrid(20 + prevDays, kBob) = "-1          ";
    ASSERT_TRUE(ApplyPredeterminedAssignments(session(), 0));
    EXPECT_NE(cell(20, kBob, kPost), held(kPost)) << "mode 0 reads the main window";
}

TEST_F(PredeterminedTest, TheDayWorkPartIsReadOnlyWithSeparateDayAndNightAssignments) {
    for (bool dayAndNight : {false, true}) {
        test::RunRig run;
        run.g.callType(test::NightCallType(kNight, "NIGHT")).callType(test::DayWorkType(kPost, "POST"));
        run.g.person(NamedPerson(1, "ANN")).person(NamedPerson(2, "BOB"));
        if (dayAndNight) run.g.dayAndNight();
        run.g.request(1, test::Date(2024, 9, 12), "    10011002");
        run.build();
        ASSERT_TRUE(ApplyPredeterminedAssignments(run.session()));
        EXPECT_EQ(run.cell(12, kAnn, kNight), held(kNight)) << dayAndNight;
        EXPECT_EQ(run.cell(12, kAnn, kPost) == held(kPost), dayAndNight) << dayAndNight;
    }
}

TEST_F(PredeterminedTest, ARescheduledNightThatContinuesTheNightBeforeLogsNoSpacingViolation) {
    // NIGHT on a Friday leads into NIGHT on the Saturday; ANN holds both nights of September
    // 13-14 in the kept schedule. The same two nights unlinked are back to back calls.
    for (bool linked : {true, false}) {
        test::RunRig run;
        auto night = test::NightCallType(kNight, "NIGHT");
        if (linked) night.LSat = kNight;
        run.g.callType(night).callType(test::DayWorkType(kPost, "POST"));
        run.g.person(NamedPerson(1, "ANN")).person(NamedPerson(2, "BOB"));
        run.g.request(1, test::Date(2024, 9, 13), "    1001    ");
        run.g.request(1, test::Date(2024, 9, 14), "    1001    ");
        run.build();
        run.session().bInteractiveRun = -1;
        run.session().nMonthScheduleState = -1;
        ASSERT_TRUE(ApplyPredeterminedAssignments(run.session()));
        EXPECT_EQ(run.cell(13, kAnn, kNight), held(kNight));
        EXPECT_EQ(run.cell(14, kAnn, kNight), held(kNight));
        EXPECT_EQ(run.violationsWith("Back to back"), linked ? 0 : 1) << (linked ? "linked" : "not linked");
        EXPECT_FALSE(run.session().run.bRepeatsPreviousNight);
    }
}

TEST_F(PredeterminedTest, ARescheduleLeavesTheDaysBeforeTodayAsTheyWereKept) {
    // The kept schedule has ANN on NIGHT on Tuesday the 10th and nobody on PRE on the 9th or on
    // POST on the 11th. A reschedule from `today` must not add the chain of that night on a day
    // already past; a day from today on still gets its follow-up.
    struct Case {
        std::string name;
        Ymd today;
        bool leadIn, followUp;  // PRE on the 9th, POST on the 11th
    };
    const std::vector<Case> cases{
        {"today before the month", test::Date(2024, 8, 1), true, true},
        {"today the day after the night", test::Date(2024, 9, 11), false, true},
        {"today two days after the night", test::Date(2024, 9, 12), false, false},
    };
    for (const auto& c : cases) {
        test::RunRig run;
        auto night = test::NightCallType(kNight, "NIGHT");
        night.LWed = kPost;
        auto pre = test::DayWorkType(kPre, "PRE");
        pre.LTue = kNight;
        run.g.callType(night).callType(test::DayWorkType(kPost, "POST")).callType(pre);
        run.g.person(NamedPerson(1, "ANN")).person(NamedPerson(2, "BOB"));
        run.g.request(1, test::Date(2024, 9, 10), "    1001    ");
        run.build();
        run.rig->clock.set(DateTime{c.today, 9, 0, 0});
        run.session().bInteractiveRun = -1;
        run.session().nMonthScheduleState = -1;
        ASSERT_TRUE(ApplyPredeterminedAssignments(run.session()));
        EXPECT_EQ(run.cell(10, kAnn, kNight), held(kNight)) << c.name;
        EXPECT_EQ(run.cell(9, kAnn, kPre) == held(kPre), c.leadIn) << c.name;
        EXPECT_EQ(run.cell(11, kAnn, kPost) == held(kPost), c.followUp) << c.name;
        EXPECT_EQ(run.cell(9, kSlotNeeded, kPre), c.leadIn ? 0 : 1) << c.name;
        EXPECT_EQ(run.cell(11, kSlotNeeded, kPost), c.followUp ? 0 : 1) << c.name;
    }
}

TEST_F(PredeterminedTest, ADayBeforeTodayTakesOnlyWhatIsOnRecordThere) {
    // Today is the 13th. ANN is away on the 11th and BOB is kept on NIGHT that day (its second
    // place stayed empty); the kept schedule also holds ANN's added call of POST on the 12th,
    // whose chain would run on into NIGHT on the 13th. Nothing but the kept entries lands on the
    // 11th and 12th; from today on the chain goes on.
    test::RunRig run;
    auto post = test::DayWorkType(kPost, "POST");
    post.LFri = kNight;  // POST on Thursday the 12th leads into NIGHT on Friday the 13th
    auto night = test::NightCallType(kNight, "NIGHT");
    night.LThu = kPost;  // NIGHT on Wednesday the 11th leads into POST on Thursday the 12th
    night.CWNumP = 2;    // the second place stayed empty in the kept schedule
    run.g.callType(night).callType(post).callType(test::DayWorkType(kPre, "PRE"));
    run.g.person(NamedPerson(1, "ANN")).person(NamedPerson(2, "BOB"));
    run.g.request(1, test::Date(2024, 9, 11), "4           ");
    run.g.request(2, test::Date(2024, 9, 11), "    1001    ");
    run.build();
    run.rig->clock.set(DateTime{test::Date(2024, 9, 13), 9, 0, 0});
    auto& s = run.session();
    s.bInteractiveRun = -1;
    s.nMonthScheduleState = -1;
    const int prevDays = s.store.monthGeometry.nDaysInPrevMonth;
    AppendSubsetCall(s.store.nSubsetCallList, kAnn, 12 + prevDays, kPost, 0);
    ASSERT_TRUE(ApplyPredeterminedAssignments(s));
    EXPECT_EQ(run.cell(11, kBob, kNight), held(kNight));
    EXPECT_EQ(run.cell(12, kAnn, kPost), held(kPost)) << "the added call is kept";
    EXPECT_NE(run.cell(12, kBob, kPost), held(kPost)) << "BOB's follow-up lands on a past day";
    EXPECT_LT(run.cell(11, kAnn, kNight), 1000);
    EXPECT_EQ(run.cell(13, kAnn, kNight), held(kNight)) << "the chain runs on from today";
}

TEST_F(PredeterminedTest, TheMainWindowsSubsetCallsAreCommittedNearTheMonth) {
    struct Case {
        std::string name;
        int mode;
        int inUse;
        int day;
        bool placed;
    };
    const std::vector<Case> cases{
        {"in use, mode 0", 0, 1, 15, true},
        {"mode 1 leaves them out", 1, 1, 15, false},
        {"not in use", 0, 0, 15, false},
        {"six days after the month", 0, 1, 36, true},
        {"seven days after the month", 0, 1, 37, false},
        {"five days before the month", 0, 1, -5, true},
        {"six days before the month", 0, 1, -6, false},
    };
    constexpr int kSub = 4;
    for (const auto& c : cases) {
        test::RunRig run;
        auto sub = test::DayWorkType(kSub, "SUB");
        sub.Subset = 1;
        run.g.callType(test::NightCallType(kNight, "NIGHT")).callType(test::DayWorkType(kPost, "POST"));
        run.g.callType(test::DayWorkType(kPre, "PRE")).callType(sub);
        run.g.subset(kSub, kNight, 1);
        run.g.person(NamedPerson(1, "ANN")).person(NamedPerson(2, "BOB"));
        run.build();
        auto& store = run.g.store();
        store.nSubsetCallList.redim({Bounds{0, 4}, Bounds{0, 1}}, 0);
        store.nSubsetCallList(0, 0) = 1;
        store.nSubsetCallList(0, 1) = c.inUse;
        store.nSubsetCallList(1, 1) = kAnn;
        store.nSubsetCallList(2, 1) = c.day + store.monthGeometry.nDaysInPrevMonth;
        store.nSubsetCallList(3, 1) = kSub;
        store.nSubsetCallList(4, 1) = 0;
        ASSERT_TRUE(ApplyPredeterminedAssignments(run.session(), c.mode));
        EXPECT_EQ(run.cell(c.day, kAnn, kSub) == held(kSub), c.placed) << c.name;
    }
}

}  // namespace
}  // namespace veltrano
