/*
 * Drives the person choice through every night of a three-person month, one slot per day in order,
 * then checks that the nights are split evenly, never held by one person two nights running, free
 * of violations and tallied in the decision counters.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/choose/PersonChoice.h"
#include "engine/model/Snapshots.h"
#include "engine/run/RunRig.h"
#include "engine/run/RunServices.h"

namespace veltrano {
namespace {

// September 2024 built from a stored group; every night of the month is given in day order by the
// person choice alone, as the placement pass would hand the slots over.
TEST(ChoiceMonthTest, NightsOfAMonthGoInTurnAndStayApart) {
    test::RunRig run;
    run.g.callType(test::NightCallType(1, "NIGHT"));
    for (int p = 1; p <= 3; ++p) run.g.person(test::NamedPerson(p, "P" + std::to_string(p)));
    run.build();
    auto& s = run.session();
    s.bInteractiveRun = -1;
    // One day off after a night keeps the holder out of the next night, which the back-to-back
    // check below relies on.
    s.store.generalSettings.nDaysOffNightCall = 1;
    ResetRunCounters(s);
    s.lasting.nStartPerson = 1;
    InitRotationPointers(s);
    // The start person, rotation pointers and initial snapshot are set once, before the first
    // choice, as a run would have them.
    SaveInitialState(s);

    const int nd = s.model.ND;
    for (int d = 1; d <= nd; ++d) {
        s.run.nCurDay = d;
        s.run.nCurCallType = 1;
        s.PrepareLookAhead();
        // Clearing the look-ahead marks for each day keeps a previous day's marks from holding
        // people back.
        s.choice.bNightLookAhead.redim({Bounds{0, s.model.NP}}, 0);
        ChoosePersonForSlot(s);
        ASSERT_EQ(s.run.nPassFailed, 0) << d;
    }

    std::map<int, int> nights;
    int previous = 0;
    for (int d = 1; d <= nd; ++d) {
        int holder = 0;
        for (int p = 1; p <= 3; ++p)
            if (run.cell(d, p, 1) == 1001) holder = p;
        ASSERT_NE(holder, 0) << d;
        EXPECT_NE(holder, previous) << "back to back on " << d;
        previous = holder;
        ++nights[holder];
    }
    // Thirty nights handed out in strict turn among three people give ten each.
    EXPECT_EQ(nights, (std::map<int, int>{{1, 10}, {2, 10}, {3, 10}}));
    EXPECT_TRUE(s.run.sViolations.empty());
    const auto& k = s.choice.counters;
    EXPECT_EQ(k.nAssignNotPredetermined, nd);
    EXPECT_EQ(k.nNightAssignNotPredetermined, nd);
    EXPECT_EQ(k.nDecisionsBetweenPeople, 2 * nd);
}

}  // namespace
}  // namespace veltrano
