// The 56-cell widget: what it shows of its model and which clicks it reports.

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "CalendarFixture.h"
#include "screens/schedule/CalendarCells.h"

namespace veltrano::test {
namespace {

using CalendarCellsTest = CalendarTest;

TEST_F(CalendarCellsTest, ShowsTheModelAndReportsOnlyTheUsersClicks) {
    cal->createcalendar(March2010());
    cell(19).checked = true;
    cell(19).backColor = kCellPink;
    cell(19).caption = " 12\rVacation\r";
    CalendarCells w(*cal, {"SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"});
    w.resize(700, 500);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (int c = 0; c < MonthCalendar::kCellCount; ++c)
        EXPECT_EQ(w.chkCalendar[static_cast<std::size_t>(c)]->isVisible(), c >= 7 && c <= 48) << c;
    QPushButton* day12 = w.findChild<QPushButton*>("chkCalendar(19)");
    ASSERT_TRUE(day12);
    EXPECT_TRUE(day12->isChecked());
    EXPECT_EQ(day12->text(), " 12\nVacation");
    EXPECT_TRUE(day12->styleSheet().contains("rgb(255,192,255)"));
    EXPECT_FALSE(w.chkCalendar[7]->isEnabled());  // February 28th

    QSignalSpy clicks(&w, &CalendarCells::cellClicked);
    QPushButton* day13 = w.chkCalendar[20];
    QTest::mouseClick(day13, Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 20);
    EXPECT_TRUE(cell(20).checked);
    // While the model is being set, a click changes nothing and is not reported.
    cal->bIgnoreEvents = 1;
    QTest::mouseClick(day13, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(day13->isChecked());
    EXPECT_TRUE(cell(20).checked);
}

}  // namespace
}  // namespace veltrano::test
