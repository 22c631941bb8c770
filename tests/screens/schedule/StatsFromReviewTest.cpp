// The statistics window opened from the review window of a generated month: dual mode from the
// start, the month in memory on request, and the stored figures again after a rejection.

#include <QLineEdit>

#include "screens/schedule/ReviewFixture.h"
#include "screens/schedule/frmShowStats.h"

namespace veltrano::test {
namespace {

class StatsFromReviewTest : public ReviewTest {
protected:
    StatsFromReviewTest() {
        host.registerForm("frmShowStats", [this] { return new frmShowStats(sc); });
    }
};

TEST_F(StatsFromReviewTest, ShowStatisticsOpensTheWindowInDualMode) {
    group(3);
    frmAcceptSchedule* r = generate(2010, 4);
    ASSERT_TRUE(r);
    press(in<QPushButton>(r, "cmdShowStatistics"));
    settle();
    auto* stats = host.loaded<frmShowStats>("frmShowStats");
    ASSERT_TRUE(stats);
    EXPECT_EQ(stats->windowTitle(), "Show Statistics");
    EXPECT_TRUE(stats->bDualMode);
    EXPECT_FALSE(stats->cmdToggleNew->isHidden());
    EXPECT_EQ(stats->lblOldEra->text().toStdString(), "Cumulative statistics ");  // nothing stored yet

    // The schedule in memory: April's 30 nights shared by the three people.
    stats->cmdToggleNew->click();
    EXPECT_EQ(stats->lblOldEra->text().toStdString(), "Cumulative with proposed schedule of 4 2010");
    ASSERT_EQ(stats->nStatRowCount, 3);
    int nights = 0;
    for (int i = 1; i <= 3; ++i) nights += stats->txtTaken[static_cast<std::size_t>(i)]->text().toInt();
    EXPECT_EQ(nights, 30);

    // Rejecting keeps the window with the stored figures and without the toggle.
    activate(r);
    press(in<QPushButton>(r, "cmdReject"));
    settle();
    ASSERT_EQ(host.loaded<frmShowStats>("frmShowStats"), stats);
    EXPECT_FALSE(stats->bDualMode);
    EXPECT_FALSE(stats->bShowInMemory);
    EXPECT_TRUE(stats->cmdToggleNew->isHidden());
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(stats->txtTaken[static_cast<std::size_t>(i)]->text(), "0");
}

}  // namespace
}  // namespace veltrano::test
