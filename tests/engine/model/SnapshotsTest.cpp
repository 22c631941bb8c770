/*
 * Checks which parts of a MonthSession and its DataStore each snapshot pair brings back: SaveState
 * and RestoreState at levels 1 and 2, SaveInitialState with RestoreInitialState, and
 * SaveCumulativeStatistics with RestoreCumulativeStatistics. The fixture builds a two-person,
 * two-type model, sizes the run arrays and applies change(1). Each test then takes a Picture,
 * saves, alters the state with change(n), restores, and compares field by field with Same.
 */
#include <gtest/gtest.h>

#include "engine/ModelTestSupport.h"
#include "engine/model/Snapshots.h"

namespace veltrano::test {
namespace {

// Two arrays count as equal only when every dimension has the same lower and upper bounds and the
// raw storage matches, so a restore that kept the values but changed the bounds would still fail.
template <typename T, std::size_t N>
bool Same(const BoundedArray<T, N>& a, const BoundedArray<T, N>& b) {
    for (std::size_t d = 0; d < N; ++d)
        if (a.lo(d) != b.lo(d) || a.hi(d) != b.hi(d)) return false;
    return a.raw() == b.raw();
}

// Everything a snapshot may cover, copied out of the session and its store.
struct Picture {
    // Each member is a value copy taken at construction, so later changes to the session leave a
    // Picture as it was.
    explicit Picture(const MonthSession& s)
        : cube(s.model.nScheduleCube), avail(s.model.bAvailCube), log(s.model.nSpacingLog),
          cum(s.store.dCumStatsActive), month(s.store.dMonthStatsActive), slotToCheck(s.run.bSlotToCheck),
          slotOpen(s.run.bSlotOpen), requestMark(s.run.bRequestMark), notSameNight(s.run.bNotSameNightMark),
          dayNight(s.run.bDayNightMark), otherRule(s.run.bOtherRuleMark), nightCalls(s.run.nNightCallCount),
          newAssignments(s.run.nNewAssignmentCount), violations(s.run.sViolations) {}
    Array3<int> cube;
    Array3<Flag> avail;
    Array3<int> log;
    StatisticsArray cum, month;
    Array2<Flag> slotToCheck, slotOpen;
    Array3<Flag> requestMark, notSameNight, dayNight, otherRule;
    Array1<int> nightCalls;
    int newAssignments;
    std::vector<std::string> violations;
};

// Two people and two call types with some run state of every kind.
class Snapshots : public ::testing::Test {
protected:
    void SetUp() override {
        GroupPerson ann, bob;
        ann.id = 1;
        ann.name = "ANN";
        bob.id = 2;
        bob.name = "BOB";
        g.callType(NightCallType(1, "NIGHT")).callType(DayWorkType(2, "DAY")).person(ann).person(bob).load();
        rig.build();
        MonthSession& s = rig.session;
        DataStore& store = g.store();
        // The rule marks are reset first, and the run arrays are then sized by hand for days
        // -26..57 and slots 0..2.
        s.ResetRuleMarks();
        s.run.nNightCallCount.redim({Bounds{0, 2}}, 0);
        s.run.bSlotToCheck.redim({Bounds{-26, 57}, Bounds{0, 2}}, 0);
        s.run.bSlotOpen.redim({Bounds{-26, 57}, Bounds{0, 2}}, 0);
        // Statistics by group: call types -1 (a group) .. 2.
        const std::array<Bounds, 4> stats{Bounds{0, 2}, Bounds{-1, 2}, Bounds{0, 8}, Bounds{0, 1}};
        store.dCumStatsActive.redim(stats, 0.0);
        store.dMonthStatsActive.redim(stats, 0.0);
        // change(1) leaves non-zero state before any save, so a restore that only cleared the
        // arrays would not match the saved copy.
        change(1);
    }

    // Changes one element of every array and count, differently for each `step`.
    void change(int step) {
        MonthSession& s = rig.session;
        DataStore& store = g.store();
        // Each step uses its own day index and XOR toggles the flags, so change(2) and change(3)
        // touch different cells and never undo each other. The counts add up: nNewAssignmentCount
        // is 1 after SetUp and 1 + 2 = 3 after change(2).
        s.model.nScheduleCube(step, 1, 1) += 1000 + step;
        s.model.nScheduleCube(kHeaderMaxDaysDay, 2, 2) -= step;
        s.model.bAvailCube(step + 1, 2, 2) ^= 1;
        s.model.nSpacingLog(step, 1, 1) += 78;
        store.dCumStatsActive(1, -1, 3, 0) += 0.5 * step;
        store.dMonthStatsActive(2, 2, 8, 1) += step;
        s.run.bSlotToCheck(step, 1) ^= 1;
        s.run.bSlotOpen(step, 2) ^= 1;
        s.run.bRequestMark(step, 1, 1) ^= 1;
        s.run.bNotSameNightMark(step, 2, 1) ^= 1;
        s.run.bDayNightMark(step, 1, 2) ^= 1;
        s.run.bOtherRuleMark(step, 2, 2) ^= 1;
        s.run.nNightCallCount(1) += step;
        s.run.nNewAssignmentCount += step;
        s.run.sViolations.push_back("violation " + std::to_string(step));
    }

    GroupBuilder g{2024, 9};
    // Members are built in declaration order, so g and its store exist before rig is constructed
    // from them.
    SessionRig rig{g.store()};
};

TEST_F(Snapshots, LevelOneBringsBackTheWholePreparedState) {
    const Picture before(rig.session);
    SaveState(rig.session, 1);
    // Two changes after the save show that the restore returns to the saved copy rather than
    // undoing only the last change.
    change(2);
    change(3);
    RestoreState(rig.session, 1);
    const Picture after(rig.session);
    EXPECT_TRUE(Same(after.cube, before.cube));
    EXPECT_TRUE(Same(after.avail, before.avail));
    EXPECT_TRUE(Same(after.log, before.log));
    EXPECT_TRUE(Same(after.cum, before.cum));
    EXPECT_TRUE(Same(after.month, before.month));
    EXPECT_TRUE(Same(after.slotToCheck, before.slotToCheck));
    EXPECT_TRUE(Same(after.requestMark, before.requestMark));
    EXPECT_TRUE(Same(after.notSameNight, before.notSameNight));
    EXPECT_TRUE(Same(after.dayNight, before.dayNight));
    EXPECT_TRUE(Same(after.otherRule, before.otherRule));
    EXPECT_TRUE(Same(after.nightCalls, before.nightCalls));
    EXPECT_EQ(after.newAssignments, before.newAssignments);
    EXPECT_EQ(after.violations, before.violations);
    // bSlotOpen is not part of level one.
    EXPECT_FALSE(Same(after.slotOpen, before.slotOpen));
    // A level is restored as often as needed.
    change(4);
    RestoreState(rig.session, 1);
    EXPECT_TRUE(Same(rig.session.model.nScheduleCube, before.cube));
}

TEST_F(Snapshots, LevelTwoLeavesStatisticsLogMarksAndNightCounts) {
    // bLevelTwoSaved stays false until a level-two save sets it.
    EXPECT_FALSE(rig.session.lasting.bLevelTwoSaved);
    const Picture before(rig.session);
    SaveState(rig.session, 2);
    EXPECT_TRUE(rig.session.lasting.bLevelTwoSaved);
    change(2);
    const Picture changed(rig.session);
    RestoreState(rig.session, 2);
    const Picture after(rig.session);
    EXPECT_TRUE(Same(after.cube, before.cube));
    EXPECT_TRUE(Same(after.avail, before.avail));
    EXPECT_TRUE(Same(after.slotToCheck, before.slotToCheck));
    EXPECT_TRUE(Same(after.slotOpen, before.slotOpen));
    EXPECT_EQ(after.newAssignments, before.newAssignments);
    EXPECT_EQ(after.violations, before.violations);
    // These keep change(2)'s values, so a level-two restore does not roll back the spacing log,
    // either statistics array, the request or other-rule marks, or the night counts.
    EXPECT_TRUE(Same(after.log, changed.log));
    EXPECT_TRUE(Same(after.cum, changed.cum));
    EXPECT_TRUE(Same(after.month, changed.month));
    EXPECT_TRUE(Same(after.requestMark, changed.requestMark));
    EXPECT_TRUE(Same(after.otherRule, changed.otherRule));
    EXPECT_TRUE(Same(after.nightCalls, changed.nightCalls));
}

TEST_F(Snapshots, TheInitialStateLeavesPersonZeroAndCallTypeZeroOfTheAvailability) {
    const Picture before(rig.session);
    SaveInitialState(rig.session);
    change(2);
    auto& avail = rig.session.model.bAvailCube;
    // Person 0 and call type 0 are set after the change so the test can see that the restore
    // leaves them untouched.
    avail(5, 0, 1) = 1;
    avail(5, 1, 0) = 1;
    RestoreInitialState(rig.session);
    EXPECT_TRUE(Same(rig.session.model.nScheduleCube, before.cube));
    EXPECT_EQ(avail(5, 0, 1), 1);
    EXPECT_EQ(avail(5, 1, 0), 1);
    avail(5, 0, 1) = 0;
    avail(5, 1, 0) = 0;
    // Once those two cells are cleared by hand, the availability equals the copy taken before the
    // save.
    EXPECT_TRUE(Same(avail, before.avail));
    // The initial copy itself holds person 0 and call type 0 false.
    EXPECT_EQ(rig.session.lasting.bInitialAvail(5, 0, 1), 0);
    // The run state is not part of it.
    EXPECT_EQ(rig.session.run.nNewAssignmentCount, 3);
}

TEST_F(Snapshots, TheCumulativeCopyHoldsTheGroupColumnsToo) {
    const StatisticsArray before = g.store().dCumStatsActive;
    SaveCumulativeStatistics(rig.session);
    change(2);
    // The group column -1 is altered as well, and the restore brings it back with the rest.
    g.store().dCumStatsActive(0, -1, 0, 0) = 7.0;
    RestoreCumulativeStatistics(rig.session);
    EXPECT_TRUE(Same(g.store().dCumStatsActive, before));
}

TEST_F(Snapshots, AnEmptyViolationListIsRestoredEmpty) {
    rig.session.run.sViolations.clear();
    rig.session.run.nNewAssignmentCount = 0;
    SaveState(rig.session, 1);
    SaveState(rig.session, 2);
    change(2);
    RestoreState(rig.session, 1);
    // The level-one restore empties the list that change(2) filled.
    EXPECT_EQ(rig.session.run.nViolationCount(), 0);
    change(3);
    RestoreState(rig.session, 2);
    EXPECT_EQ(rig.session.run.nViolationCount(), 0);
    EXPECT_EQ(rig.session.run.nNewAssignmentCount, 0);
    // Levels other than 1 and 2 do nothing.
    change(4);
    const Picture before(rig.session);
    // Level 3 is ignored, so the one violation added by change(4) remains.
    RestoreState(rig.session, 3);
    EXPECT_TRUE(Same(rig.session.model.nScheduleCube, before.cube));
    EXPECT_EQ(rig.session.run.nViolationCount(), 1);
}

}  // namespace
}  // namespace veltrano::test
