#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <string>

#include "screens/schedule/EdataFixture.h"
#include "screens/schedule/ScheduleForms.h"
#include "screens/schedule/frmDisplayPreSchedule.h"

namespace veltrano::test {
namespace {

// The request calendar with the real pre-schedule display registered as the program registers it.
class PreScheduleFromEdataTest : public EdataTest {
protected:
    PreScheduleFromEdataTest() { RegisterScheduleForms(sc); }

    frmDisplayPreSchedule* display() {
        auto* w = host.loaded<frmDisplayPreSchedule>("frmDisplayPreSchedule");
        EXPECT_TRUE(w);
        if (w) activate(w);
        return w;
    }
    // The text of the box of day `day` of April 2010, whose 1st is a Thursday.
    static std::string dayBox(frmDisplayPreSchedule* w, int day) {
        return w->Text1[static_cast<std::size_t>(day + 3)]->toPlainText().toStdString();
    }
};

TEST_F(PreScheduleFromEdataTest, SaveAndShowOpensTheStoredEntriesByName) {
    ASSERT_TRUE(openEdata());
    select("cboEdata2", 3);  // "Vacation"
    clickDay(12);
    ASSERT_TRUE(at<QPushButton>("cmdShowPreSchedule")->isEnabled());
    press("cmdShowPreSchedule");
    frmDisplayPreSchedule* w = display();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle().toStdString(), "PRE-SCHEDULING DATA");
    EXPECT_EQ(dayBox(w, 12), "  12\nVacation  ANN\n");
    EXPECT_EQ(dayBox(w, 13), "  13\n");
    EXPECT_EQ(Count(db(), "SELECT COUNT(*) FROM ReqAssnTbl WHERE DateRA = '2010-04-12' AND ReqAssn = '4           '"),
              1);
}

TEST_F(PreScheduleFromEdataTest, ShowNumbersCountsTheUnsavedEntriesAndStoresNothing) {
    ASSERT_TRUE(openEdata());
    select("cboEdata2", 1);  // leaving the first entry type stores the month's days once
    select("cboEdata2", 0);  // "Request no call"
    const std::int64_t rows = logRows();
    clickDay(12);
    ASSERT_TRUE(at<QPushButton>("cmdShowNumbers")->isEnabled());
    press("cmdShowNumbers");
    frmDisplayPreSchedule* w = display();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle().toStdString(), "PRE-SCHEDULING DATA - NUMBERS");
    EXPECT_NE(dayBox(w, 12).find("\n1 Request no call"), std::string::npos) << dayBox(w, 12);
    EXPECT_NE(dayBox(w, 13).find("\n0 Request no call"), std::string::npos) << dayBox(w, 13);
    EXPECT_EQ(logRows(), rows);

    // Back on the request calendar, the display closes.
    activate(edata);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !loaded("frmDisplayPreSchedule"); }));
}

}  // namespace
}  // namespace veltrano::test
