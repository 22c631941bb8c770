/*
 * Tests the window that shows, for each month of a chosen year, whether a schedule exists and
 * which days a chosen person has requests of a chosen kind, together with the text helpers behind
 * its labels and lists. The window is opened through the tabulation's "Show Dates" button. Its
 * year, person and kind lists can be stepped with arrow buttons, which stop at either end. Their
 * positions are kept as indexes and restored on reactivation. Printing checks the printer font
 * first and then ends one document per print.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "screens/views/ViewTexts.h"
#include "screens/views/ViewsWindowFixture.h"
#include "screens/views/frmShowDates.h"

namespace veltrano {
namespace {

using ::testing::ElementsAre;

constexpr char kWindow[] = "frmShowDates";

class ShowDatesWindow : public test::ViewsWindowTest {
protected:
    // Opened as the tabulation's "Show Dates" opens it.
    frmShowDates* openFromTabulation() {
        // The window is reached through the tabulation, as a user would reach it, rather than
        // loaded directly.
        EXPECT_TRUE(forms.ShowForm("frmShowVacationEtc", 0));
        click("frmShowVacationEtc", "cmdShowDates");
        auto* w = qobject_cast<frmShowDates*>(host.widget(kWindow));
        EXPECT_TRUE(w);
        if (w) activate(w);
        return w;
    }
    QComboBox* list(const char* name) { return control<QComboBox>(kWindow, name); }
    std::vector<std::string> items(const char* name) {
        std::vector<std::string> out;
        for (int i = 0; i < list(name)->count(); ++i) out.push_back(list(name)->itemText(i).toStdString());
        return out;
    }
    std::string label(const QString& name) { return control<QLabel>(kWindow, name)->text().toStdString(); }
};

// The DefaultYearPosition cases fit count minus six, never below zero: 7 gives 1 and 12 gives 6,
// while 6 and 3 give 0. An empty year item reads as 0.
TEST(ShowDatesTexts, StatusDaysYearsAndDefaultPosition) {
    EXPECT_EQ(MonthStatusText(true), " Scheduled");
    EXPECT_EQ(MonthStatusText(false), " Not scheduled");
    EXPECT_EQ(DayListText("1-3, 5, 7-8"), " 1-3, 5, 7-8");
    EXPECT_EQ(DayListText(""), " ");
    EXPECT_EQ(YearItemText(2009), " 2009");
    EXPECT_EQ(YearOfItem(" 2009"), 2009);
    EXPECT_EQ(YearOfItem(""), 0);
    for (auto [count, position] : {std::pair{6, 0}, {7, 1}, {12, 6}, {3, 0}})
        EXPECT_EQ(DefaultYearPosition(count), position);
}

TEST_F(ShowDatesWindow, NothingStoredShowsThisYearAndTheFiveAfterIt) {
    person(1, "Jones");
    auto* w = openFromTabulation();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Vacation, Requests, Non-availability Dates");
    EXPECT_THAT(items("cboYear"), ElementsAre(" 2009", " 2010", " 2011", " 2012", " 2013", " 2014"));
    EXPECT_EQ(list("cboYear")->currentText(), " 2009");
    EXPECT_THAT(items("cboShow"),
                ElementsAre("Request no call", "No assignment", "Not available", "Vacation", "Not available night"));
    EXPECT_EQ(label("lblMonth(1)"), "January");
    EXPECT_EQ(label("lblMonth(12)"), "December");
    EXPECT_EQ(label("lblStatus(9)"), " Not scheduled");
    EXPECT_EQ(label("lblDates(9)"), " ");
    EXPECT_EQ(store.nWorkYear, 2009);
    EXPECT_EQ(store.nWorkMonth, 9);
}

// Only request kind 4 counts under Vacation, so April's listed days 1, 2, 3, 5, 7 and 8 read "1-3,
// 5, 7-8". Day 9 drops out because its latest entry is kind 3, and May's day 9 is listed.
// Schedules from 2009 to 2010 give years 2009 to 2015, with 2010 as the default.
TEST_F(ShowDatesWindow, StatusesAndDayListsOfTheChosenPersonKindAndYear) {
    reload(1);  // separate day and night: "Not available day" is listed too
    person(1, "Smith");
    person(2, "adams");
    scheduled(Ymd{2009, 3, 5}, 1);
    scheduled(Ymd{2009, 6, 5}, 1, 2);  // Old Era
    scheduled(Ymd{2010, 2, 5}, 1);     // reaches into next year
    for (int day : {1, 2, 3, 5, 7, 8}) request(Ymd{2009, 4, day}, 1, 4);
    request(Ymd{2009, 4, 9}, 1, 4);
    request(Ymd{2009, 4, 9}, 1, 3);  // the latest entry of the day is of another kind
    request(Ymd{2009, 5, 9}, 1, 4);
    request(Ymd{2009, 4, 20}, 2, 4);  // another person
    auto* w = openFromTabulation();
    ASSERT_TRUE(w);
    EXPECT_EQ(items("cboShow").back(), "Not available day");
    // The default year is that of the last schedule on or after today; the list ends five years on.
    EXPECT_EQ(items("cboYear").front(), " 2009");
    EXPECT_EQ(items("cboYear").back(), " 2015");
    EXPECT_EQ(list("cboYear")->currentText(), " 2010");
    EXPECT_EQ(label("lblStatus(2)"), " Scheduled");

    // Index 0 is 2009. The person list puts "adams" first, so index 1 is the other person.
    list("cboYear")->setCurrentIndex(0);
    EXPECT_EQ(list("cboPerson")->currentText(), "adams");
    list("cboPerson")->setCurrentIndex(1);  // Smith
    list("cboShow")->setCurrentIndex(3);    // Vacation
    EXPECT_EQ(label("lblStatus(3)"), " Scheduled");
    EXPECT_EQ(label("lblStatus(6)"), " Not scheduled");  // Old Era
    EXPECT_EQ(label("lblDates(4)"), " 1-3, 5, 7-8");
    EXPECT_EQ(label("lblDates(5)"), " 9");
    EXPECT_EQ(label("lblDates(1)"), " ");
    EXPECT_EQ(w->nYearListIndex, 0);
    EXPECT_EQ(w->nPersonListIndex, 1);
    EXPECT_EQ(w->nKindListIndex, 3);
}

// With six years, two people and five kinds, the steps stop at the last index (5, 1 and 4) and at
// 0, without wrapping.
TEST_F(ShowDatesWindow, ArrowsStepWithoutWrapping) {
    person(1, "Jones");
    person(2, "Kent");
    auto* w = openFromTabulation();
    ASSERT_TRUE(w);
    click(kWindow, "cmdPriorYear");
    EXPECT_EQ(list("cboYear")->currentIndex(), 0);
    click(kWindow, "cmdNextYear");
    EXPECT_EQ(list("cboYear")->currentIndex(), 1);
    EXPECT_EQ(w->nYearListIndex, 1);
    for (int i = 0; i < 10; ++i) click(kWindow, "cmdNextYear");
    EXPECT_EQ(list("cboYear")->currentIndex(), 5);
    click(kWindow, "cmdNextPerson");
    click(kWindow, "cmdNextPerson");
    EXPECT_EQ(list("cboPerson")->currentText(), "Kent");
    click(kWindow, "cmdPriorPerson");
    click(kWindow, "cmdPriorPerson");
    EXPECT_EQ(list("cboPerson")->currentText(), "Jones");
    click(kWindow, "cmdPriorRequestOption");
    EXPECT_EQ(list("cboShow")->currentIndex(), 0);
    for (int i = 0; i < 8; ++i) click(kWindow, "cmdNextRequestOption");
    EXPECT_EQ(list("cboShow")->currentIndex(), 4);
}

// The indexes are restored, not the entries: after a person who sorts first is added, index 1
// names a different person than before.
TEST_F(ShowDatesWindow, KeptPositionsComeBackOnReactivation) {
    person(1, "Jones");
    person(2, "Kent");
    auto* w = openFromTabulation();
    ASSERT_TRUE(w);
    list("cboYear")->setCurrentIndex(3);
    list("cboShow")->setCurrentIndex(2);
    list("cboPerson")->setCurrentIndex(1);
    // A person who sorts first arrives while the window stays open: the position is restored, not the person.
    person(3, "Adams");
    activate(host.widget("frmShowVacationEtc"));
    activate(w);
    EXPECT_EQ(list("cboYear")->currentIndex(), 3);
    EXPECT_EQ(list("cboShow")->currentIndex(), 2);
    EXPECT_EQ(list("cboPerson")->currentIndex(), 1);
    EXPECT_EQ(list("cboPerson")->currentText(), "Jones");
    EXPECT_EQ(list("cboPerson")->count(), 3);
}

// With no people, the person index stays at -1 through reactivation, while schedule status still
// shows.
TEST_F(ShowDatesWindow, NoPeopleLeavesThePersonListEmpty) {
    scheduled(Ymd{2009, 9, 1}, 1);
    auto* w = openFromTabulation();
    ASSERT_TRUE(w);
    EXPECT_EQ(list("cboPerson")->count(), 0);
    EXPECT_EQ(list("cboPerson")->currentIndex(), -1);
    EXPECT_EQ(label("lblStatus(9)"), " Scheduled");
    EXPECT_EQ(label("lblDates(9)"), " ");
    activate(host.widget("frmShowVacationEtc"));
    activate(w);
    EXPECT_EQ(list("cboPerson")->currentIndex(), -1);
    // Printing without a person: the title begins with the kind.
    click(kWindow, "cmdPrint");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(printer.documentsEnded(), 1);
    bool titled = false;
    for (const auto& e : printer.trace()) titled = titled || e.text == "Request no call    2009";
    EXPECT_TRUE(titled);
}

// The title joins the person's name and id, the kind and the year. After a font failure, a second
// print adds no printed lines and ends no document.
TEST_F(ShowDatesWindow, PrintChecksThePrinterFirstAndEndsTheJob) {
    person(7, "Jane Doe");
    auto* w = openFromTabulation();
    ASSERT_TRUE(w);
    list("cboShow")->setCurrentIndex(3);
    list("cboYear")->setCurrentIndex(1);
    click(kWindow, "cmdPrint");
    EXPECT_EQ(printer.documentsEnded(), 1);
    bool titled = false;
    for (const auto& e : printer.trace()) titled = titled || e.text == "Jane Doe ID# 7  Vacation    2010";
    EXPECT_TRUE(titled);

    printer.failOn(PrinterOp::FontName, Error{482, "No printer"});
    const int printed = printer.count(PrinterOp::Print);
    click(kWindow, "cmdPrint");
    EXPECT_THAT(messages(), ElementsAre("Printer Error 'No printer'"));
    EXPECT_EQ(printer.count(PrinterOp::Print), printed);
    EXPECT_EQ(printer.documentsEnded(), 1);
}

}  // namespace
}  // namespace veltrano
