// The preparation of a hand-edited accepted month for the review window.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/ModelTestSupport.h"
#include "engine/generate/EditPreparation.h"
#include "engine/generate/ResultLists.h"
#include "engine/run/RunRig.h"
#include "support/TestRows.h"

namespace veltrano::test {
namespace {

// September 2024, one night call over three people; ANN fixed on Tuesday the 3rd and BOB on
// Wednesday the 4th in the edited calendar; CAL asks for no call on the 5th.
class EditPreparationTest : public ::testing::Test {
protected:
    // g.load() comes after the call type, the people and the requests are declared, so the store
    // is built from all of them.
    void SetUp() override {
        g.callType(NightCallType(1, "NIGHT"));
        g.person(NamedPerson(1, "ANN")).person(NamedPerson(2, "BOB")).person(NamedPerson(3, "CAL"));
        g.request(1, Date(2024, 9, 3), "    1001    ");
        g.request(2, Date(2024, 9, 4), "    1001    ");
        g.request(3, Date(2024, 9, 5), "1           ");
        g.load();
    }
    // Stores ANN's call on the 3rd, a cumulative Tuesday row of 5 taken from 9 eligible, and a
    // September row of 2 taken from 4, so that the preparation finds a stored month to take back
    // out.
    void storeTheMonth() {
        Db& db = g.store().dbMain;
        ASSERT_TRUE(InsertCall(db, {.date = {2024, 9, 3}, .ctid = 1, .personId = 1}));
        ASSERT_TRUE(
            InsertStatRow(db, {.table = "CallStat", .key = 1, .personId = 1, .values = {{"TueT", 5}, {"TueAv", 9}}}));
        ASSERT_TRUE(InsertStatRow(db, {.table = "MonthStat",
                                       .key = 1,
                                       .personId = 1,
                                       .year = 2024,
                                       .month = 9,
                                       .values = {{"TueT", 2}, {"TueAv", 4}}}));
    }
    // Each call builds a new SessionRig over the same store and sets edit mode 1 before preparing.
    // The returned reference belongs to rig and stays valid only until the next prepare.
    MonthSession& prepare() {
        rig = std::make_unique<SessionRig>(g.store());
        rig->session.nEditMode = 1;
        auto prepared = PrepareEditedSchedule(rig->session);
        EXPECT_TRUE(prepared) << (prepared ? "" : prepared.error().text);
        return rig->session;
    }
    // Reads call type 1's column for the person.
    double cumulative(int p, int dayClass, int kind) { return g.store().dCumStatsActive(p, 1, dayClass, kind); }

    GroupBuilder g{2024, 9};
    std::unique_ptr<SessionRig> rig;
};

TEST_F(EditPreparationTest, TheEditedCalendarBecomesTheSolutionWithNoViolations) {
    auto& s = prepare();
    const auto& list = s.generate.nNewAssignments;
    ASSERT_EQ(ResultListEntries(list), 2);
    // Each column of the list is one entry, with rows for the day, the call type and the person:
    // (3, 1, 1) is ANN on the 3rd and (4, 1, 2) is BOB on the 4th.
    EXPECT_EQ((std::array<int, 3>{list(0, 0), list(1, 0), list(2, 0)}), (std::array<int, 3>{3, 1, 1}));
    EXPECT_EQ((std::array<int, 3>{list(0, 1), list(1, 1), list(2, 1)}), (std::array<int, 3>{4, 1, 2}));
    EXPECT_EQ(s.run.nNewAssignmentCount, 2);
    EXPECT_EQ(s.run.nViolationCount(), 0);
    EXPECT_EQ(s.bInteractiveRun, 0);
    EXPECT_EQ(s.run.nDifficulty, 0);
    // The request row follows in the solution list.
    EXPECT_EQ(s.generate.nSolutionListCount, 3);
    EXPECT_EQ(s.generate.nSolutionList(1, 2), -1);
    // Nothing placed by choice: the other days stay open.
    EXPECT_EQ(s.model.nScheduleCube(6, kSlotNeeded, 1), 1);
}

TEST_F(EditPreparationTest, AStoredMonthIsTakenOutOfTheCumulativeStatisticsOnce) {
    storeTheMonth();
    prepare();
    // 5 stored, less the month's 2, plus ANN's Tuesday as applied.
    EXPECT_DOUBLE_EQ(cumulative(1, 3, kTaken), 4.0);
    // The month's own active statistics hold only ANN's applied Tuesday.
    EXPECT_DOUBLE_EQ(g.store().dMonthStatsActive(1, 1, 3, kTaken), 1.0);
}

TEST_F(EditPreparationTest, WithoutACurrentScheduleTheCumulativeStatisticsStayAsLoaded) {
    Db& db = g.store().dbMain;
    // No call is stored for the month here, unlike storeTheMonth.
    ASSERT_TRUE(InsertStatRow(db, {.table = "CallStat", .key = 1, .personId = 1, .values = {{"TueT", 5}}}));
    ASSERT_TRUE(InsertStatRow(
        db, {.table = "MonthStat", .key = 1, .personId = 1, .year = 2024, .month = 9, .values = {{"TueT", 2}}}));
    prepare();
    // 6 is the stored 5 plus ANN's applied Tuesday. Without a stored call the month's 2 is not
    // taken out, unlike the 4 in the test above.
    EXPECT_DOUBLE_EQ(cumulative(1, 3, kTaken), 6.0);
}

TEST_F(EditPreparationTest, APersonWithoutDaysForATypeIsBlockedBelowNotAvailable) {
    // The update goes straight to the database, so g.load() must run again below before the store
    // sees CAL's zero maximum.
    ASSERT_TRUE(ExecSql(g.store().dbMain, "UPDATE CallType_People SET MaxDaysPCT = 0 WHERE PersonID = 3"));
    ASSERT_TRUE(InsertRequest(g.store().dbMain, {.date = {2024, 9, 10}, .personId = 3, .text = "3           "}));
    g.load();
    auto& s = prepare();
    // On day 12, which has no request, the test expects the value 950 and the slot not to be
    // available.
    EXPECT_EQ(s.model.nScheduleCube(12, 3, 1), 950);
    EXPECT_FALSE(s.model.bAvailCube(12, 3, 1));
    // On day 10, where CAL's request lies, the test expects a value of at least 910 that is not
    // the 950 seen on day 12.
    EXPECT_GE(s.model.nScheduleCube(10, 3, 1), 910);
    EXPECT_NE(s.model.nScheduleCube(10, 3, 1), 950);
}

}  // namespace
}  // namespace veltrano::test
