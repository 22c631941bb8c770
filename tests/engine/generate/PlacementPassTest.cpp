// The placement pass on a model shaped in memory: its day window, the slack of a slot along its
// link chain, the look-ahead restriction and the failure line.

#include <gtest/gtest.h>

#include <string>

#include "engine/assign/CountedLists.h"
#include "engine/assign/PlacementRig.h"
#include "engine/generate/PlacementPass.h"
#include "engine/run/RunServices.h"

namespace veltrano::test {
namespace {

// March 2025 (31 days), one day-work type over three people; spacing plays no part.
class PlacementPassTest : public PlacementRig, public ::testing::Test {
protected:
    void SetUp() override { shapePass(3, 1); }
    void shapePass(int np, int nct) {
        shapeRun(np, nct);
        store.generalSettings.nDaysOffNightCall = 0;
        session.lasting.nStartPerson = 1;
        InitRotationPointers(session);
        session.lasting.dtRunStart = clock.now();
    }
    void block(int day, int p, int c, int code) {
        cube(day, p, c) = code;
        setAvail(day, p, c, false);
    }
    int filled(int first, int last, int c = 1) {
        int n = 0;
        for (int d = first; d <= last; ++d)
            for (int p = 1; p <= session.model.NP; ++p) n += cube(d, p, c) > 1000 ? 1 : 0;
        return n;
    }
};

TEST_F(PlacementPassTest, TheWindowRunsFromTodayOrDayMinusFiveToSixDaysAfterTheMonth) {
    struct Case {
        Ymd today;
        int start, finish;
        int first, last;
    };
    const Case cases[] = {
        {{2025, 1, 1}, -30, 62, -5, 37},   // long before: six days into each neighbour
        {{2025, 2, 26}, -30, 62, -2, 37},  // three days before the 1st
        {{2025, 3, 15}, -30, 62, 15, 37},  // today in the month
        {{2025, 3, 15}, 20, 62, 20, 37},   // a later start day
        {{2025, 3, 1}, -30, 31, 1, 31},    // a finish day inside the month
        {{2025, 4, 10}, -30, 62, 41, 37},  // past the window: empty
    };
    for (const auto& c : cases) {
        clock.set(DateTime{c.today, 8, 0, 0});
        store.options.nStartDay = c.start;
        store.options.nFinishDay = c.finish;
        const PassWindow w = PlacementWindow(session);
        EXPECT_EQ(w.first, c.first) << c.today.month << "/" << c.today.day;
        EXPECT_EQ(w.last, c.last) << c.today.month << "/" << c.today.day;
    }
}

TEST_F(PlacementPassTest, APassFillsItsWindowOnlyAndAnEmptyWindowIsASuccess) {
    clock.set(DateTime{{2025, 3, 15}, 8, 0, 0});
    RunPlacementPass(session);
    EXPECT_EQ(session.run.nPassFailed, 0);
    EXPECT_EQ(filled(15, 37), 23);
    EXPECT_EQ(filled(-26, 14), 0);
    EXPECT_EQ(cube(14, kSlotNeeded, 1), 1);
    EXPECT_EQ(filled(38, 58), 0);

    shapePass(3, 1);
    clock.set(DateTime{{2025, 4, 10}, 8, 0, 0});
    RunPlacementPass(session);
    EXPECT_EQ(session.run.nPassFailed, 0);
    EXPECT_EQ(filled(-26, 58), 0);
}

TEST_F(PlacementPassTest, ASlotNobodyCanTakeEndsThePassWithItsLine) {
    for (int p = 1; p <= 3; ++p) block(5, p, 1, 910);
    RunPlacementPass(session);
    EXPECT_EQ(session.run.nPassFailed, 1);
    EXPECT_EQ(session.run.nCurDay, 5);
    EXPECT_EQ(session.run.nCurCallType, 1);
    EXPECT_EQ(progress.back(), "FAILED AT -    Day =  5    Call type = Type 1");
}

TEST_F(PlacementPassTest, APersonBlockedOnALinkedDayLosesTheWholeChain) {
    shapePass(3, 2);
    link(5, 1, 2);  // type 1 on day 5 brings type 2 on day 6
    block(6, 2, 2, 910);
    const int slack = SlotSlack(session, 5, 1, 8);
    EXPECT_EQ(slack, 3 - 1 - 1);  // person 2 is not free; need 1, no allowance
    EXPECT_FALSE(avail(5, 2, 1));
    EXPECT_FALSE(avail(6, 2, 2));
    EXPECT_TRUE(avail(5, 1, 1));
    // With an allowance on the linked slot the person keeps the slot itself.
    shapePass(3, 2);
    link(5, 1, 2);
    block(6, 2, 2, 910);
    session.run.bSlotToCheck(6, 2) = 1;
    attribute(6, kSlotOptionalDemand, 2) = 0;
    SlotSlack(session, 5, 1, 8);
    EXPECT_TRUE(avail(5, 2, 1));
    EXPECT_FALSE(avail(6, 2, 2));
}

TEST_F(PlacementPassTest, ALookAheadNamingNoOpenSlotIsDroppedSoTheDemandIsStillFilled) {
    store.options.nFinishDay = 20;
    session.model.bSubsetsInUse = true;
    // The look-ahead names day 25: it still needs its person but lies beyond the finish day.
    AppendEntry(session.run.nLookAheadSlots, 0, {25, 1});
    RunPlacementPass(session);
    EXPECT_EQ(session.run.nPassFailed, 0);
    EXPECT_EQ(filled(-5, 20), 26);
    for (int d = -5; d <= 20; ++d) EXPECT_EQ(cube(d, kSlotNeeded, 1), 0) << d;
}

}  // namespace
}  // namespace veltrano::test
