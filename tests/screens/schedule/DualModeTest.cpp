// The statistics window beside a schedule under review: the figures with the schedule in memory
// counted in, for a new, a rescheduled and an Old Era month, a new solution, and the return to the
// stored figures when the review closes without accepting.

#include "screens/schedule/StatsWindowFixture.h"

namespace veltrano::test {
namespace {

using Figures = std::pair<std::string, std::string>;

class DualModeTest : public StatsWindowTest {
protected:
    // Able (1) and Cole (3) active, Baker (2) not; one night call. Stored cumulative Sundays:
    // Able 5 of 10, Baker 4 of 8, Cole 1 of 2; March 2010 stored with Able 2 of 3, Baker 1 of 2.
    void SetUp() override {
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "NIGHT"}));
        ASSERT_TRUE(InsertCallType(db(), {.ctid = 2, .name = "RETIRED", .active = 0}));
        const std::tuple<int, const char*, int> people[] = {{1, "Able", 1}, {2, "Baker", 0}, {3, "Cole", 1}};
        for (const auto& [id, name, active] : people) {
            ASSERT_TRUE(InsertPerson(db(), {.id = id, .name = name, .active = active}));
            ASSERT_TRUE(InsertPersonCallType(db(), {.ctid = 1, .personId = id}));
        }
        sundays(1, 1, 5, 10);
        sundays(2, 1, 4, 8);
        sundays(3, 1, 1, 2);
    }
    // The month's stored schedule and statistics: counted (1) or Old Era (2).
    void storedMarch(int valid) {
        ASSERT_TRUE(InsertCall(db(), {.date = Ymd{2010, 3, 7}, .ctid = 1, .personId = 1, .dataValid = valid}));
        sundays(1, 1, 2, 3, 2010, 3, valid);
        sundays(2, 1, 1, 2, 2010, 3, valid);
    }
    // The generator's figures of the schedule in memory: active people Able and Cole by the one
    // active call type, cumulative (taken, eligible) and for the month.
    void inMemory(Figures ableCum, Figures coleCum, Figures ableMonth, Figures coleMonth) {
        const GroupSettings groups{store.generalSettings.nEqualizeByGroups, store.generalSettings.nGroupCount};
        CreateStatisticsArray(store.dCumStatsActive, IdList::of({1, 3}), IdList::of({1}), groups);
        CreateStatisticsArray(store.dMonthStatsActive, IdList::of({1, 3}), IdList::of({1}), groups);
        auto put = [](StatisticsArray& a, int p, const Figures& f) {
            a(p, 1, 1, kTaken) = std::stod(f.first);
            a(p, 1, 1, kEligible) = std::stod(f.second);
        };
        put(store.dCumStatsActive, 1, ableCum);
        put(store.dCumStatsActive, 2, coleCum);
        put(store.dMonthStatsActive, 1, ableMonth);
        put(store.dMonthStatsActive, 2, coleMonth);
    }
    // Opens the window beside the review, all people, call type NIGHT.
    void open() {
        openReview();
        openStats();
        ASSERT_TRUE(stats);
        press("optAll");
        select("cboCallType", 1);
    }
};

TEST_F(DualModeTest, AReschedulingTakesTheStoredMonthOutOfTheInactivePeople) {
    storedMarch(1);
    inMemory({"9", "12"}, {"2", "4"}, {"3", "4"}, {"1", "2"});
    sc.session.nMonthScheduleState = -1;
    open();
    EXPECT_TRUE(stats->bDualMode);
    EXPECT_FALSE(ctl("cmdToggleNew")->isHidden());
    EXPECT_EQ(text("lblOldEra"), "Cumulative statistics 3/7/2010 - 3/7/2010");
    EXPECT_EQ(figures("Baker"), Figures("4", "8"));  // the stored view first

    press("cmdToggleNew");
    EXPECT_EQ(ctl<QAbstractButton>("cmdToggleNew")->text(), "Show existing statistics");
    EXPECT_EQ(text("lblOldEra"), "Cumulative with rescheduled 3 2010");
    EXPECT_EQ(figures("Able"), Figures("9", "12"));
    EXPECT_EQ(figures("Baker"), Figures("3", "6"));
    EXPECT_EQ(figures("Cole"), Figures("2", "4"));

    press("optMonth");
    EXPECT_TRUE(ctl("cboMonth")->isHidden());  // the month is the one under review
    EXPECT_EQ(text("lblOldEra"), "Proposed March 2010");
    EXPECT_EQ(figures("Able"), Figures("3", "4"));
    EXPECT_EQ(figures("Baker"), Figures("0", "0"));
}

TEST_F(DualModeTest, AnOldEraMonthLeavesTheCumulativeFigures) {
    storedMarch(2);
    inMemory({"9", "12"}, {"2", "4"}, {"3", "4"}, {"1", "2"});
    sc.session.nMonthScheduleState = -1;
    open();
    press("cmdToggleNew");
    EXPECT_EQ(figures("Able"), Figures("5", "10"));
    EXPECT_EQ(figures("Baker"), Figures("4", "8"));
    press("optMonth");
    EXPECT_EQ(figures("Able"), Figures("3", "4"));
}

TEST_F(DualModeTest, ANewMonthSubtractsNothingAndKeepsTheWorkingMonth) {
    storedMarch(1);
    reviewMonth = 4;
    inMemory({"7", "11"}, {"2", "4"}, {"2", "1"}, {"1", "2"});
    store.nWorkMonth = 4;
    store.nWorkYear = 2010;
    open();
    press("cmdToggleNew");
    EXPECT_EQ(text("lblOldEra"), "Cumulative with proposed schedule of 4 2010");
    EXPECT_EQ(figures("Able"), Figures("7", "11"));
    EXPECT_EQ(figures("Baker"), Figures("4", "8"));
    EXPECT_EQ(store.nWorkMonth, 4);
}

TEST_F(DualModeTest, ANewSolutionShowsItsOwnFigures) {
    inMemory({"7", "11"}, {"2", "4"}, {"2", "1"}, {"1", "2"});
    open();
    press("cmdToggleNew");
    EXPECT_EQ(figures("Able"), Figures("7", "11"));
    // "Next solution": the generator's arrays change and the review window rebuilds dual mode.
    inMemory({"6", "11"}, {"3", "4"}, {"1", "1"}, {"2", "2"});
    LoadedStatistics(host)->SetupDualMode();
    EXPECT_EQ(figures("Able"), Figures("6", "11"));
    EXPECT_EQ(figures("Cole"), Figures("3", "4"));
}

TEST_F(DualModeTest, ClosingTheReviewUnacceptedReturnsToTheStoredMonth) {
    storedMarch(1);
    inMemory({"9", "12"}, {"2", "4"}, {"3", "4"}, {"1", "2"});
    open();
    press("cmdToggleNew");
    press("optMonth");
    EXPECT_TRUE(ctl("cboMonth")->isHidden());
    EXPECT_EQ(figures("Able"), Figures("3", "4"));

    LoadedStatistics(host)->CloseDualMode();
    EXPECT_FALSE(stats->bDualMode);
    EXPECT_FALSE(stats->bShowInMemory);
    EXPECT_TRUE(ctl("cmdToggleNew")->isHidden());
    EXPECT_FALSE(ctl("cboMonth")->isHidden());
    EXPECT_FALSE(ctl("cboYear")->isHidden());
    EXPECT_EQ(ctl<QComboBox>("cboMonth")->currentText(), "MARCH");
    EXPECT_EQ(figures("Able"), Figures("2", "3"));        // the stored March
    EXPECT_EQ(text("lblOldEra"), "Existing statistics");  // refilled before dual mode ends
}

TEST_F(DualModeTest, PrintAndCloseKeepTheirPlaceAsDualModeComesAndGoes) {
    openStats();
    ASSERT_TRUE(stats);
    stats->show();
    auto places = [this] {
        QApplication::processEvents();
        return std::pair{ctl("cmdPrint")->geometry(), ctl("cmdClose")->geometry()};
    };
    // The window at the sizes it gets on a 1024 x 768 and a 1280 x 1024 screen.
    for (const QSize size : {QSize(900, 722), QSize(1125, 963)}) {
        SCOPED_TRACE(size.height());
        stats->resize(size);
        const auto single = places();
        openReview();
        LoadedStatistics(host)->SetupDualMode();
        EXPECT_TRUE(ctl("cmdToggleNew")->isVisible());
        EXPECT_EQ(places(), single);
        // The toggle lies below the two buttons and inside the window.
        EXPECT_GE(ctl("cmdToggleNew")->y(), single.first.bottom());
        EXPECT_LE(ctl("cmdToggleNew")->geometry().bottom(), stats->height());
        LoadedStatistics(host)->CloseDualMode();
        EXPECT_EQ(places(), single);
        host.unloadForm("frmAcceptSchedule");
    }
}

}  // namespace
}  // namespace veltrano::test
