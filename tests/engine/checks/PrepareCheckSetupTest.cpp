#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ModelTestSupport.h"
#include "engine/checks/SetupCheck.h"
#include "engine/checks/ShortfallModes.h"
#include "engine/run/RunRig.h"

namespace veltrano {
namespace {

using Lines = std::vector<std::string>;
using test::Date;
using test::NamedPerson;

// September 2024: Tuesday the 10th, Wednesday the 11th. NIGHT on a Tuesday leads into POST on
// the Wednesday; each needs one person every day.
constexpr int kAnn = 1;
constexpr int kBob = 2;
constexpr int kNight = 1;
constexpr int kPost = 2;

class PrepareCheckSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto night = test::NightCallType(kNight, "NIGHT");
        night.LWed = kPost;
        g.callType(night).callType(test::DayWorkType(kPost, "POST"));
        g.person(NamedPerson(1, "ANN")).person(NamedPerson(2, "BOB"));
    }

    // What the check button does: prepare, then run; the lines of this press.
    Lines press() {
        rig->progress.clear();
        auto prepared = PrepareCheckSetup(rig->session);
        EXPECT_TRUE(prepared) << (prepared ? "" : prepared.error().text);
        lastResult = RunCheckSetup(rig->session);
        return rig->progress;
    }
    void load() {
        g.load();
        rig = std::make_unique<test::SessionRig>(g.store());
    }
    int cell(int day, int p, int c) const { return rig->cell(day, p, c); }

    test::GroupBuilder g{2024, 9};
    std::unique_ptr<test::SessionRig> rig;
    bool lastResult = false;
};

TEST_F(PrepareCheckSetupTest, BuildsTheCheckModelWithItsRequestsAndFixedAssignments) {
    g.request(1, Date(2024, 9, 10), "    1001    ");  // ANN fixed on the Tuesday NIGHT
    g.request(2, Date(2024, 9, 12), "3           ");  // BOB not available
    load();
    auto& s = rig->session;
    s.run.nCheckMode = kCorrectDemand;
    ASSERT_TRUE(PrepareCheckSetup(s));

    ASSERT_GE(rig->progress.size(), 2u);
    EXPECT_EQ(rig->progress[0], "Loading Database");
    EXPECT_EQ(rig->progress[1], "Initializing Arrays");
    EXPECT_EQ(s.bInteractiveRun, -1);
    EXPECT_EQ(s.run.nCheckMode, kReportShortfall);
    EXPECT_EQ(s.run.nDifficulty, 1);
    EXPECT_EQ(cell(10, kAnn, kNight), 1000 + kNight);
    EXPECT_EQ(cell(11, kAnn, kPost), 1000 + kPost);  // the linked follow-up
    EXPECT_EQ(cell(12, kBob, kNight), 910);
    EXPECT_TRUE(s.run.bSlotOpen(-26, kNight) && s.run.bSlotOpen(30 + 27, kPost));
    EXPECT_FALSE(s.run.bSlotToCheck(5, kNight));
    EXPECT_FALSE(s.run.bLinkOff(5, kNight));
    // The initial snapshot is the model before the fixed assignments.
    EXPECT_EQ(s.lasting.nInitialCube(10, kAnn, kNight), 0);
}

TEST_F(PrepareCheckSetupTest, AMonthThatCanBeStaffedPasses) {
    load();
    const Lines lines = press();
    EXPECT_TRUE(lastResult);
    EXPECT_EQ(lines.back(), "END SET UP CHECK - PASSED");
}

TEST_F(PrepareCheckSetupTest, ADayWithNobodyFreeIsReportedAndFailsTheCheck) {
    g.request(1, Date(2024, 9, 12), "3           ");
    g.request(2, Date(2024, 9, 12), "3           ");
    load();
    const Lines lines = press();
    EXPECT_FALSE(lastResult);
    // Both types are free for nobody: one group needing two.
    const Lines report{"FAILED - Day =  12.  2 people short for the following call types.", "   NIGHT", "   POST"};
    EXPECT_NE(std::search(lines.begin(), lines.end(), report.begin(), report.end()), lines.end())
        << ::testing::PrintToString(lines);
    EXPECT_EQ(lines.back(), "END SET UP CHECK - FAILED");
}

// Nobody can take both the Tuesday NIGHT and the Wednesday POST: the links test fails and
// switches the link off. A second press starts from a new model and finds it again.
TEST_F(PrepareCheckSetupTest, EachPressStartsFromAFreshModel) {
    g.request(1, Date(2024, 9, 10), "5           ");  // ANN: no night on the Tuesday
    g.request(2, Date(2024, 9, 11), "3           ");  // BOB: away on the Wednesday
    g.dayAndNight();
    load();
    const Lines first = press();
    EXPECT_TRUE(lastResult);
    EXPECT_NE(std::find(first.begin(), first.end(), "Failed - links test"), first.end());
    EXPECT_EQ(first.back(), "END SET UP CHECK - FAILED");
    EXPECT_EQ(press(), first);
}

}  // namespace
}  // namespace veltrano
