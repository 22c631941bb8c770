/*
 * Tests the vacation, requests and non-availability tabulation window, first through its pure
 * helpers and then through the live window. The helpers build the title text, turn a person's
 * counts into row cells with "N.A." where a scope makes a count meaningless, and lay rows out
 * under a scroll bar in twips. The fixture's tests seed people, schedules and requests, open the
 * window, check option buttons so that their toggled handlers refill the rows, and read labels
 * back by control name. Screen positions are compared in twips at 15 twips a pixel.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include "screens/views/ViewTexts.h"
#include "screens/views/ViewsWindowFixture.h"
#include "screens/views/frmShowVacationEtc.h"
#include "support/BoxColumns.h"

namespace veltrano {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The window's object name, used both to open it and to look up its controls through the driver.
constexpr char kWindow[] = "frmShowVacationEtc";

// The two flags pick all people and the month view; with the month view off, the month name is
// left out but the spaces around it stay, so "Year" follows four spaces.
TEST(VacationTexts, Titles) {
    EXPECT_EQ(VacationTitle(false, false, "SEPTEMBER", 2009, kScopeBoth),
              "Data for Active People    Year 2009   Created and not yet created schedules ");
    EXPECT_EQ(VacationTitle(true, true, "SEPTEMBER", 2009, kScopeCreated),
              "Data for All People   Month SEPTEMBER  Year 2009   Created schedules ");
    EXPECT_EQ(VacationTitle(false, false, "", 2010, kScopeNotCreated),
              "Data for Active People    Year 2010   Not yet created schedules ");
}

TEST(VacationTexts, NotApplicableCells) {
    // Only the last count decides the Created scope: 2 means the person took part in a created
    // schedule, 0 means they did not. The first count (9) shows in no case's cells.
    const std::array<int, 8> tookPart = {9, 1, 2, 3, 4, 5, 6, 2};
    const std::array<int, 8> tookNoPart = {9, 1, 2, 3, 4, 5, 6, 0};
    struct Case {
        int scope;
        std::array<int, 8> counts;
        VacationCells cells;
    };
    // The cells' first entry shows the last count and the other six show counts 1 to 6. Created
    // with no part greys out the six; Not-yet-created always greys out the first.
    const Case cases[] = {
        {kScopeCreated, tookPart, {"2", "1", "2", "3", "4", "5", "6"}},
        {kScopeCreated, tookNoPart, {"0", "N.A.", "N.A.", "N.A.", "N.A.", "N.A.", "N.A."}},
        {kScopeNotCreated, tookPart, {"N.A.", "1", "2", "3", "4", "5", "6"}},
        {kScopeNotCreated, tookNoPart, {"N.A.", "1", "2", "3", "4", "5", "6"}},
        {kScopeBoth, tookNoPart, {"0", "1", "2", "3", "4", "5", "6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scope);
        EXPECT_EQ(VacationRowCells(c.scope, c.counts), c.cells);
    }
    // Step 7: the period holds no month not yet created.
    for (auto [monthMode, months, all] :
         {std::tuple{true, 1, true}, {true, 0, false}, {false, 12, true}, {false, 11, false}})
        EXPECT_EQ(PeriodAllCreated(monthMode, months), all) << monthMode << " " << months;
    // Step 7 traced: a not-yet-created row gives {"N.A.", "0", ...}; once the whole period is
    // created, the first cell becomes the given 1, the next four become "N.A." and only the last
    // two counts stay.
    const VacationCells scope2 = VacationRowCells(kScopeNotCreated, {0, 0, 0, 0, 0, 0, 0, 1});
    EXPECT_EQ(AllCreatedCells(scope2, 1), (VacationCells{"1", "N.A.", "N.A.", "N.A.", "N.A.", "0", "0"}));
}

TEST(VacationTexts, RowsOfTheFrame) {
    // The design size: rows 300 high in a frame 6015 high.
    const VacationRowsLayout design = LayoutRows(6015, 300, 1.0, 25);
    // At the design size rows are 300 high on a 540 pitch, and 10 fit below the first row top of
    // 300 (300 + 10·540 = 5700 ≤ 6015).
    EXPECT_DOUBLE_EQ(design.pitch, 540);
    EXPECT_EQ(design.rowsShown, 10);
    EXPECT_TRUE(design.barShown);
    EXPECT_EQ(design.barTop, 300);
    EXPECT_DOUBLE_EQ(design.barHeight, 5010);
    EXPECT_EQ(design.barMax, 17);
    // Ten people fit in the ten shown rows, so the bar only appears from the eleventh person on.
    EXPECT_FALSE(LayoutRows(6015, 300, 1.0, 10).barShown);
    EXPECT_TRUE(LayoutRows(6015, 300, 1.0, 11).barShown);
    // A zero row height gives no rows at all rather than a division fault.
    EXPECT_EQ(LayoutRows(6015, 0, 1.0, 3).rowsShown, 0);
    // Row i at bar value v sits (i − v) pitches below 300: row 25 at value 17 gives 300 + 8·540 =
    // 4620, the ninth place.
    for (auto [i, v, top] : {std::tuple{1, 1, 300}, {2, 1, 840}, {17, 17, 300}, {25, 17, 4620}})
        EXPECT_EQ(VacationRowTop(300, 1.0, i, v), top);
    // A window taller than its 10560-twip design closes the rows up; one that is as tall or
    // shorter keeps the full spacing of 1.0.
    EXPECT_NEAR(RowSpacingFor(10560, 12000), 0.5997, 5e-5);
    EXPECT_EQ(RowSpacingFor(10560, 10560), 1.0);
    EXPECT_EQ(RowSpacingFor(10560, 9000), 1.0);
}

class TabulationWindow : public test::ViewsWindowTest {
protected:
    frmShowVacationEtc* open() { return test::ViewsWindowTest::open<frmShowVacationEtc>(kWindow); }
    std::string text(const QString& name) { return driver(kWindow).textOf(name).toStdString(); }
    // The texts of row i: name, ID, months active, then the screen's count columns.
    std::vector<std::string> row(int i) {
        std::vector<std::string> out;
        for (const char* a :
             {"lblP", "lblID", "lblMonthsActive", "lblReq", "lblNoAss", "lblVac", "lblNotA", "lblNoNight", "lblNoDay"})
            out.push_back(text(QString("%1(%2)").arg(a).arg(i)));
        return out;
    }
    bool shown(const QString& name) { return driver(kWindow).shown(name); }
    // Checks an option button as the code would (its toggled runs).
    void check(const char* option) {
        if (auto* b = control<QRadioButton>(kWindow, option)) b->setChecked(true);
    }
};

// The year combo's text carries a leading space; the month combo shows only while the month option
// is checked.
TEST_F(TabulationWindow, TitlesOfTheYearAndTheMonth) {
    person(1, "Jones");
    auto* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Vacation, Requests, Non-Availability Tabulation");
    EXPECT_EQ(text("lblTitle"), "Data for Active People    Year 2009   Created and not yet created schedules ");
    EXPECT_FALSE(shown("cboMonth"));
    EXPECT_EQ(control<QComboBox>(kWindow, "cboYear")->currentText(), " 2009");
    check("optMonth");
    EXPECT_TRUE(shown("cboMonth"));
    EXPECT_EQ(text("lblTitle"),
              "Data for Active People   Month SEPTEMBER  Year 2009   Created and not yet created schedules ");
    check("optAllPeople");
    check("optScheduled");
    EXPECT_EQ(text("lblTitle"), "Data for All People   Month SEPTEMBER  Year 2009   Created schedules ");
    check("optYear");
    EXPECT_FALSE(shown("cboMonth"));
    EXPECT_EQ(text("lblTitle"), "Data for All People    Year 2009   Created schedules ");
}

// Both the Close button and Escape unload the window, so after the event loop settles the host no
// longer holds it.
TEST_F(TabulationWindow, CloseAndEscapeUnloadIt) {
    person(1, "Jones");
    ASSERT_TRUE(open());
    QTest::mouseClick(control<QPushButton>(kWindow, "cmdClose"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(host.widget(kWindow));
    QWidget* again = open();
    ASSERT_TRUE(again);
    QTest::keyClick(again, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(host.widget(kWindow));
}

TEST_F(TabulationWindow, CountsAndNotApplicableByScope) {
    reload(1);
    person(1, "Adams");
    person(2, "Baker");
    // With September created, Adams takes part in it and Baker takes none.
    scheduled(Ymd{2009, 9, 1}, 1);  // September is created; Adams took part, Baker did not
    EXPECT_TRUE(
        test::InsertCall(db(), {.date = Ymd{2009, 10, 1}, .ctid = 1, .personId = 1, .dataValid = 2}));  // Old Era
    request(Ymd{2009, 9, 3}, 1, 4);
    request(Ymd{2009, 9, 4}, 1, 4);
    request(Ymd{2009, 9, 4}, 1, 0);  // the latest entry of the day has no kind
    request(Ymd{2009, 9, 5}, 2, 1);  // Baker took no part in September
    request(Ymd{2009, 10, 6}, 1, 5);
    request(Ymd{2009, 10, 7}, 2, 6);
    auto* w = open();
    ASSERT_TRUE(w);
    // All months.
    EXPECT_THAT(row(1), ElementsAre("Adams", "1", "1", "0", "0", "1", "0", "1", "0"));
    EXPECT_THAT(row(2), ElementsAre("Baker", "2", "0", "0", "0", "0", "0", "0", "1"));
    // Created scope counts only created months, so Adams's October entry drops out and Baker, with
    // no created month, gets "N.A." throughout.
    check("optScheduled");
    EXPECT_THAT(row(1), ElementsAre("Adams", "1", "1", "0", "0", "1", "0", "0", "0"));
    EXPECT_THAT(row(2), ElementsAre("Baker", "2", "0", "N.A.", "N.A.", "N.A.", "N.A.", "N.A.", "N.A."));
    // The not-yet-created scope counts only October; months active is "N.A." for everyone.
    check("optPreScheduled");
    EXPECT_THAT(row(1), ElementsAre("Adams", "1", "N.A.", "0", "0", "0", "0", "1", "0"));
    EXPECT_THAT(row(2), ElementsAre("Baker", "2", "N.A.", "0", "0", "0", "0", "0", "1"));
    // The month view of a created month somebody took part in: step 7.
    check("optMonth");
    // Index 8 is September, a fully created month, so the row cells follow AllCreatedCells as in
    // the pure test.
    control<QComboBox>(kWindow, "cboMonth")->setCurrentIndex(8);
    EXPECT_THAT(row(1), ElementsAre("Adams", "1", "1", "N.A.", "N.A.", "N.A.", "N.A.", "0", "0"));
    EXPECT_THAT(row(2), ElementsAre("Baker", "2", "0", "N.A.", "N.A.", "N.A.", "N.A.", "0", "0"));
}

TEST_F(TabulationWindow, TwentyFivePeopleAtTheDesignSize) {
    for (int id = 1; id <= 25; ++id) person(id, "Person " + std::string(id < 10 ? "0" : "") + std::to_string(id));
    auto* w = open();
    ASSERT_TRUE(w);
    // The window opens at its design height of 10560 twips, so the layout should match
    // LayoutRows(6015, 300, 1.0, 25).
    ASSERT_EQ(w->height() * 15, 10560);
    EXPECT_EQ(w->nRowHeight, 300);
    EXPECT_EQ(w->nRowsShown, 10);
    auto* bar = control<QScrollBar>(kWindow, "VScroll1");
    EXPECT_TRUE(shown("VScroll1"));
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), 17);
    EXPECT_EQ(bar->y() * 15, 300);
    EXPECT_EQ(bar->height() * 15, 5010);
    EXPECT_EQ(control<QLabel>(kWindow, "lblP(1)")->y() * 15, 300);
    EXPECT_EQ(control<QLabel>(kWindow, "lblID(2)")->y() * 15, 840);
    EXPECT_TRUE(shown("lblP(10)"));
    EXPECT_FALSE(shown("lblP(11)"));
    // At the bar's maximum, rows 17 to 25 show and the tenth slot stays empty.
    bar->setValue(17);
    EXPECT_FALSE(shown("lblP(16)"));
    EXPECT_TRUE(shown("lblP(25)"));
    EXPECT_EQ(control<QLabel>(kWindow, "lblP(25)")->y() * 15, 300 + 8 * 540);  // the ninth place
    // Without separate day and night the day heading and column stay hidden.
    EXPECT_FALSE(shown("lblHNotAvDay"));
    EXPECT_FALSE(shown("lblNoDay(25)"));
    // 2480 twips is 165.33 pixels, so the label lands on pixel 165, or 2475 twips.
    EXPECT_EQ(control<QLabel>(kWindow, "lblHID")->x() * 15, 2475);  // 2480 twips, to the pixel

    // A taller window closes the rows up.
    w->resize(w->width(), 12000 / 15);
    // The same spacing as RowSpacingFor(10560, 12000) in the pure test.
    EXPECT_NEAR(w->dRowSpacing, 0.5997, 5e-5);
    // Narrow: the headings in "Small Fonts".
    w->resize(11000 / 15, w->height());
    EXPECT_EQ(control<QLabel>(kWindow, "lblHPerson")->font().family(), "Small Fonts");
    w->resize(15225 / 15, 10560 / 15);
    EXPECT_EQ(control<QLabel>(kWindow, "lblHPerson")->font().family(), "MS Sans Serif");
}

TEST_F(TabulationWindow, SwitchingToActivePeopleHidesTheExtraRows) {
    reload(1);
    person(1, "Adams");
    // A third argument of 0 leaves the person out of the active-people view.
    person(2, "Baker", 0);
    person(3, "Clark", 0);
    auto* w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(shown("lblHNotAvDay"));
    EXPECT_TRUE(shown("lblNoDay(1)"));
    EXPECT_FALSE(shown("lblP(2)"));
    check("optAllPeople");
    EXPECT_TRUE(shown("lblP(3)"));
    // Three people fit within the ten shown rows, so no bar is needed.
    EXPECT_FALSE(shown("VScroll1"));
    check("optActive");
    EXPECT_TRUE(shown("lblP(1)"));
    EXPECT_FALSE(shown("lblP(2)"));
    // Going back to active people must hide the rows that the all-people fill showed, including
    // their day-column labels.
    EXPECT_FALSE(shown("lblNoDay(3)"));
}

TEST_F(TabulationWindow, LongNamesFitTheirLabelsAndShowDatesOpensTheDatesWindow) {
    person(1, std::string(40, 'W'));
    auto* w = open();
    ASSERT_TRUE(w);
    auto* name = control<QLabel>(kWindow, "lblP(1)");
    EXPECT_LT(name->text().size(), 40);
    EXPECT_GT(name->text().size(), 0);
    // An opening fill shortens the name so that it fits its label with 120 twips to spare.
    EXPECT_LE(QFontMetrics(name->font()).horizontalAdvance(name->text()) * 15, name->width() * 15 - 120);
    check("optAllPeople");  // a fill writes the name back: 30 characters for all people
    EXPECT_EQ(name->text().size(), 30);
    click(kWindow, "cmdShowDates");
    EXPECT_TRUE(host.widget("frmShowDates"));
}

TEST_F(TabulationWindow, PrintsWhatTheWindowShows) {
    person(1, "Adams");
    request(Ymd{2009, 9, 3}, 1, 4);
    open();
    click(kWindow, "cmdPrint");
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(printer.documentsEnded(), 1);
    std::vector<std::string> row;
    // Keeps the texts of row 1 only: 10-point, non-bold print calls on the band between y 120 and
    // 140, right of the margin.
    for (const auto& e : printer.trace())
        if (e.op == PrinterOp::Print && !e.text.empty() && e.size == 10 && !e.bold && e.x >= 29 && e.y > 120 &&
            e.y < 140)
            row.push_back(e.text);
    // Eight columns print: the day column is absent, just as it is hidden on screen.
    EXPECT_THAT(row, ElementsAre("Adams", "1", "0", "0", "0", "1", "0", "0"));

    // A failing font call turns into a message box, and no second document is ended.
    printer.failOn(PrinterOp::FontName, Error{482, "No printer"});
    click(kWindow, "cmdPrint");
    EXPECT_THAT(messages(), ElementsAre("Printer Error 'No printer'"));
    EXPECT_EQ(printer.documentsEnded(), 1);
}

// A long name may run up to the ID column: the room between the two is the name's.
TEST_F(TabulationWindow, ANameRunsUpToTheIdColumn) {
    person(1, "Abcdefghij Klmnopqrst Uvwxyzabcd Efghijkl");
    person(2, "李小龍");
    auto* w = open();
    ASSERT_TRUE(w);
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->isVisible(); }));
    for (const char* row : {"(1)", "(2)"}) {
        QWidget* name = control<QLabel>(kWindow, QString("lblP") + row);
        QWidget* id = control<QLabel>(kWindow, QString("lblID") + row);
        ASSERT_TRUE(name && id);
        // Each name label ends between 1 and 8 pixels before its ID label, for Latin and CJK names
        // alike.
        const int gap = id->x() - (name->x() + name->width());
        EXPECT_GE(gap, 1) << row;
        EXPECT_LE(gap, 8) << row;
    }
    // A fill writes the whole name back (all people: 30 characters); its label then ends after the
    // last whole letter that fits, so no letter is cut through.
    check("optAllPeople");
    auto* name = control<QLabel>(kWindow, "lblP(1)");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), "Abcdefghij Klmnopqrst Uvwxyzab");
    const QFontMetrics metrics(name->font());
    int fits = 0;
    // Counts the leading characters whose advance still fits the label's width.
    while (fits < name->text().size() && metrics.horizontalAdvance(name->text().left(fits + 1)) <= name->width())
        ++fits;
    EXPECT_GT(fits, 20);
    // If the whole text does not fit, the label's width equals the advance of the letters that
    // fit, so it ends exactly after the last whole one.
    if (fits < name->text().size()) {
        EXPECT_EQ(metrics.horizontalAdvance(name->text().left(fits)), name->width());
    }
}

// With all people a name keeps its first 30 letters, each whole: an emoji across the 30th UTF-16
// unit stays whole, with its skin tone and its joined parts.
TEST_F(TabulationWindow, AllPeopleShowTheFirstThirtyWholeLettersOfEachName) {
    const QString nurse = QString::fromUtf8("👩🏽‍⚕️");   // seven units
    const QString thumb = QString::fromUtf8("👍🏽");            // four units
    // Twenty-nine letters and then the nurse make 30 letters, although the nurse spans units 30 to
    // 36.
    const QString first = "Abcdefghij Klmnopqrst Uvwxyza" + nurse;  // the nurse from unit 30
    // Twenty-eight letters, the thumb with its tone and "x" make exactly 30 letters, so the tone
    // stays attached.
    const QString second = "Abcdefghij Klmnopqrst Uvwxyz" + thumb + "x";
    person(1, (first + "bc").toStdString());
    person(2, (second + "yz").toStdString());
    ASSERT_TRUE(open());
    check("optAllPeople");
    EXPECT_EQ(text("lblP(1)"), first.toStdString());
    EXPECT_EQ(text("lblP(2)"), second.toStdString());
}

// A right-to-left name starts at the left of its row, where every other name starts, not at the
// right beside the ID column.
TEST_F(TabulationWindow, RightToLeftNamesStartAtTheLeftOfTheirRows) {
    person(1, "Adams");
    person(2, "שרה לוי");
    person(3, "محمد علي");
    person(4, "Dr. שרה כהן");
    auto* w = open();
    ASSERT_TRUE(w);
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->isVisible(); }));
    int latin = -1;
    std::vector<QLabel*> names;
    for (int i = 1; i <= 4; ++i) {
        auto* l = control<QLabel>(kWindow, QString("lblP(%1)").arg(i));
        ASSERT_TRUE(l);
        names.push_back(l);
        // Adams's leftmost inked pixel is the reference that every other name must start within 3
        // pixels of.
        if (l->text() == "Adams") latin = test::LeftmostInk(l);
    }
    ASSERT_GE(latin, 0);
    for (QLabel* l : names) EXPECT_LE(test::LeftmostInk(l), latin + 3) << l->text().toStdString();
}

}  // namespace
}  // namespace veltrano
