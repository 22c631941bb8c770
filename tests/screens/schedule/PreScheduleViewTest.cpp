/*
 * Drives the pre-schedule window through the PreScheduleWindowTest fixture in May 2010. open(1)
 * shows the stored entries by name in 42 day boxes, paged when a day has more entries than fit;
 * open(2) shows the numbers view with coloured boxes, verdicts and a details toggle. Box k holds
 * day k - 5, so the month fills boxes 6 to 36. Printing goes to a recording printer whose
 * successful Print texts Printed collects, and the closing of the window is driven from another
 * window and by Esc.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "common/BasicMath.h"
#include "screens/schedule/PreScheduleFixture.h"
#include "store/requests/RequestGrid.h"
#include "support/BoxColumns.h"

namespace veltrano::test {
namespace {

using PreScheduleViewTest = PreScheduleWindowTest;

// Returns "!missing" when no label has that name, so an absent label fails the comparison instead
// of being dereferenced as null.
std::string Caption(QWidget* w, const char* name) {
    auto* l = w->findChild<QLabel*>(name);
    return l ? l->text().toStdString() : std::string("!missing");
}

// ---- view 1: the stored entries by name --------------------------------------------------------

TEST_F(PreScheduleViewTest, EmptyMonthShowsItsDaysInBoxesSixToThirtySixOnOnePage) {
    EXPECT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "NIGHT"}));
    person(1, "Ann");
    ASSERT_TRUE(open(1));
    EXPECT_EQ(pre->windowTitle().toStdString(), "PRE-SCHEDULING DATA");
    EXPECT_EQ(Caption(pre, "Label1"), "GROUP NAME  VELTRANO PRE-SCHEDULE");
    EXPECT_EQ(Caption(pre, "Label2"), "MAY   2010");
    // Only boxes 6 to 36 get text, one day line each; the 31st, box 36, also carries its holiday
    // name after four blanks.
    for (int k = 0; k < 42; ++k) {
        SCOPED_TRACE(k);
        if (k < 6 || k > 36) {
            EXPECT_TRUE(lines(k).empty());
        } else {
            ASSERT_EQ(lines(k).size(), 1u);
            EXPECT_EQ(lines(k)[0], k < 36 ? "  " + std::to_string(k - 5) : "  31    MEMORIAL DAY");
        }
    }
    EXPECT_EQ(pre->nPageCount, 1);
    EXPECT_EQ(Caption(pre, "lblPage"), "PAGE 1 OF 1");
    // With a single page both page buttons leave page 1 on show.
    press("cmdNextPage");
    press("cmdPriorPage");
    EXPECT_EQ(pre->nCurrentPage, 1);
    EXPECT_EQ(Caption(pre, "lblPage"), "PAGE 1 OF 1");
}

TEST_F(PreScheduleViewTest, AssignmentsThenRequestsByNameOverThreePagesThatWrap) {
    EXPECT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "NIGHT"}));
    EXPECT_TRUE(InsertCallType(db(), {.ctid = 2, .name = "DAY"}));
    const char* names[] = {"Gus", "Bea", "Fay", "Al", "Cy", "Eve", "Dot"};
    // Ids run out of alphabetical order, so the expected lines show that entries are sorted by
    // person name, not by id.
    for (int p = 1; p <= 7; ++p) person(p, names[p - 1]);
    // The 10th: fixed assignments of Gus, Bea and Fay; requests of Al, Cy, Eve and Dot.
    logRow(10, 1, "    1001    ");
    logRow(10, 2, "    1002    ");
    logRow(10, 3, "    1001    ");
    logRow(10, 4, "1           ");
    logRow(10, 5, "2           ");
    logRow(10, 6, "3           ");
    logRow(10, 7, "4           ");
    logRow(12, 1, "4           ");
    // The window takes its starting font size from this setting, as the font step test below also
    // relies on.
    store.generalSettings.nScreenFontSize = 10;
    ASSERT_TRUE(open(1));
    // A box height at which three lines fit below the day line.
    for (int h = pre->height(); h > 400 && pre->nLinesPerBox != 3; h -= 4) {
        // Shrinks 4 pixels a step; the floor of 400 ends the loop if three lines never fit, and
        // the assertion below then fails.
        pre->resize(pre->width(), h);
        QApplication::processEvents();
    }
    ASSERT_EQ(pre->nLinesPerBox, 3);
    // Day 10 has 7 entries, the most of any day; at 3 lines a box that makes ceil(7 / 3) = 3
    // pages.
    EXPECT_EQ(pre->nLongestDay, 7);
    EXPECT_EQ(pre->nPageCount, 3);
    EXPECT_EQ(Caption(pre, "lblPage"), "PAGE 1 OF 3");

    // Entry lines of day 10's box on the page shown, without its day line at index 0.
    auto names10 = [&] {
        std::vector<std::string> out;
        auto shown = dayLines(10);
        for (std::size_t i = 1; i < shown.size(); ++i) out.push_back(shown[i]);
        return out;
    };
    // Page 1 holds the fixed assignments first, each as call type, two blanks and name, sorted by
    // name.
    EXPECT_EQ(names10(), (std::vector<std::string>{"DAY  Bea", "NIGHT  Fay", "NIGHT  Gus"}));
    EXPECT_EQ(dayLines(12), (std::vector<std::string>{"  12", "Vacation  Gus"}));
    press("cmdNextPage");
    EXPECT_EQ(Caption(pre, "lblPage"), "PAGE 2 OF 3");
    // Page 2 continues with the requests, also by name: codes 1, 2 and 4 read as Request no call,
    // No assignment and Vacation. Day 12 had one entry, so from page 2 on it shows only its day
    // line.
    EXPECT_EQ(names10(), (std::vector<std::string>{"Request no call  Al", "No assignment  Cy", "Vacation  Dot"}));
    EXPECT_EQ(dayLines(12), std::vector<std::string>{"  12"});
    press("cmdNextPage");
    EXPECT_EQ(names10(), std::vector<std::string>{"Not available  Eve"});
    // Next from the last page wraps to page 1, and prior from page 1 wraps to the last.
    press("cmdNextPage");
    EXPECT_EQ(pre->nCurrentPage, 1);
    press("cmdPriorPage");
    EXPECT_EQ(pre->nCurrentPage, 3);
    EXPECT_EQ(Caption(pre, "lblPage"), "PAGE 3 OF 3");

    // A smaller font holds more lines: the page on show falls to the last page there is.
    while (pre->nPageCount >= 3 && pre->Text1[0]->font().pointSize() > 2) press("cmdDownFont");
    EXPECT_LT(pre->nPageCount, 3);
    EXPECT_EQ(pre->nCurrentPage, pre->nPageCount);
}

TEST_F(PreScheduleViewTest, FontStepsStopAtTwoAndTwelveAndSwitchFamilyAtEight) {
    struct Case {
        int start;
        const char* button;
        int size;
        const char* family;
    };
    // Size 2 is the floor and 12 the ceiling; sizes below 8 use Small Fonts, 8 and above Arial.
    const Case cases[] = {{2, "cmdDownFont", 2, "Small Fonts"},
                          {12, "cmdUpFont", 12, "Arial"},
                          {8, "cmdDownFont", 7, "Small Fonts"},
                          {7, "cmdUpFont", 8, "Arial"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        store.generalSettings.nScreenFontSize = c.start;
        ASSERT_TRUE(open(1));
        press(c.button);
        // The first, a middle and the last box all take the new size and family.
        for (int k : {0, 20, 41}) {
            EXPECT_EQ(box(k)->font().pointSize(), c.size);
            EXPECT_EQ(box(k)->font().family().toStdString(), c.family);
        }
        // Unloads and settles before the next case so that open(1) builds a new window with that
        // case's start size.
        host.unloadForm("frmDisplayPreSchedule");
        settle();
    }
}

TEST_F(PreScheduleViewTest, LongRequestNoCallLineIsCutFromTheLongerName) {
    EXPECT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "NIGHT"}));
    const std::string longName = "Maximiliana Bartholomew-Featherstonehaugh of Worcestershire";
    person(1, longName);
    logRow(3, 1, "1           ");
    ASSERT_TRUE(open(1));
    const std::vector<std::string> shown = dayLines(3);
    ASSERT_EQ(shown.size(), 2u);
    const std::string& line = shown[1];
    // The longer part loses its last character (the name on a tie) and the parts are then joined
    // by one blank: both end as beginnings of their texts, the name as long as the label or one
    // shorter.
    const std::size_t blank = line.find(" Maxim");
    ASSERT_NE(blank, std::string::npos) << line;
    const std::string label = line.substr(0, blank);
    const std::string name = line.substr(blank + 1);
    EXPECT_TRUE(std::string("Request no call").starts_with(label)) << line;
    EXPECT_TRUE(longName.starts_with(name)) << line;
    EXPECT_LT(name.size(), longName.size());
    EXPECT_TRUE(name.size() == label.size() || name.size() + 1 == label.size()) << line;
    // Box 8 holds the 3rd. The width is scaled by 15 so the rounded margin can be subtracted from
    // it; the line must come out narrower than what is left.
    const QFontMetricsF metrics(box(8)->font());
    EXPECT_LT(metrics.horizontalAdvance(QString::fromStdString(line)) * 15,
              box(8)->width() * 15 - RoundHalfEven(pre->MeasurePreScheduleBoxMargin()));
}

// A day box of the pre-schedule (and of the accept window, which composes and shows its rows the
// same way) lists the call type or request, then the person, left to right whatever script either
// is written in; a right-to-left holiday name follows its day number.
TEST_F(PreScheduleViewTest, RightToLeftNamesKeepTheirPlacesInTheDayBoxes) {
    // Hebrew and Arabic names for the call type and two people; Adams puts a left-to-right name
    // beside a right-to-left call type.
    EXPECT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "כונן"}));
    person(1, "שרה לוי");
    person(2, "Adams");
    person(3, "محمد علي");
    logRow(10, 1, "    1001    ");
    logRow(11, 2, "    1001    ");
    logRow(12, 3, "1           ");
    EXPECT_TRUE(ExecSql(db(), "UPDATE Holidays SET HolidayName = 'יום הזיכרון' WHERE HolidayName = 'MEMORIAL DAY'"));
    // The holiday is renamed in the database and reloaded before the window opens, so the 31st
    // shows the new name.
    EXPECT_TRUE(LoadHolidays(store));
    ASSERT_TRUE(open(1));
    const struct {
        int day;
        QStringList fields;  // beginnings, in case the box cuts them
    } cases[] = {
        {10, {"כונן", "שרה"}},
        {11, {"כונן", "Adams"}},
        {12, {"Req", "محمد"}},
        {31, {"31", "יום"}},
    };
    // Box day + 5; each case lists field beginnings in the order they must stand from left to
    // right.
    for (const auto& c : cases)
        EXPECT_TRUE(FieldsLeftToRight(box(c.day + 5), c.fields)) << c.fields.join(" | ").toStdString();
}

// ---- view 2: the numbers ---------------------------------------------------------------------------

// Two people taking the one night call, needed every day: one person to spare on an ordinary day,
// none when one of them is on vacation, one short when both are.
class PreScheduleNumbersTest : public PreScheduleWindowTest {
protected:
    void SetUp() override {
        EXPECT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "NIGHT"}));
        // Applies to every call type row; only NIGHT exists here.
        ASSERT_TRUE(ExecSql(db(), "UPDATE CallTypeData SET CWMinNumP = 1"));
        person(1, "Ann");
        person(2, "Bob");
    }
};

TEST_F(PreScheduleNumbersTest, BoxesColouredByExcessWithTheirVerdicts) {
    // Day 4: Ann on vacation leaves none to spare; day 5: both away, -1; day 6: Bob's request for
    // no call (code 1) is counted as a request but still leaves 1 to spare.
    logRow(4, 1, "4           ");
    logRow(5, 1, "4           ");
    logRow(5, 2, "4           ");
    logRow(6, 2, "1           ");
    ASSERT_TRUE(open(2));
    EXPECT_EQ(pre->windowTitle().toStdString(), "PRE-SCHEDULING DATA - NUMBERS");
    EXPECT_EQ(Caption(pre, "Label1"), "GROUP NAME  VELTRANO PRE-SCHEDULE - NUMBERS");
    // The numbers view hides the paging and font controls; cmdNextPage stays, as the details
    // toggle.
    for (const char* hidden : {"lblPage", "cmdUpFont", "cmdDownFont", "cmdPriorPage"})
        EXPECT_TRUE(pre->findChild<QWidget*>(hidden)->isHidden()) << hidden;

    struct Case {
        int day;
        QColor colour;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {3, QColor(192, 255, 192), {"  3", "", "1 Excess people ", "0 Request no call ", "Passed setup test."}},
        {4, QColor(255, 255, 192), {"  4", "", "0 Excess people ", "0 Request no call ", "Passed setup test."}},
        {5,
         QColor(255, 192, 192),
         {"  5", "", "-1 Excess people ", "0 Request no call ", "Failed setup test.", "   see details"}},
        {6, QColor(192, 255, 192), {"  6", "", "1 Excess people ", "1 Request no call ", "Passed setup test."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(colour(c.day + 5), c.colour);
        EXPECT_EQ(dayLines(c.day), c.shown);
    }
    // Outside the month the boxes stay empty and keep their colour.
    const QColor plain = QPlainTextEdit().palette().color(QPalette::Base);
    for (int k : {0, 5, 37, 41}) {
        EXPECT_TRUE(lines(k).empty());
        EXPECT_EQ(colour(k), plain);
    }
    // No box, in or out of the month, exceeds the six-line cap.
    for (int k = 0; k < 42; ++k) EXPECT_LE(lines(k).size(), 6u);
    // Day 5 alone fails the whole month.
    EXPECT_FALSE(pre->bSetupTestPassed);
}

TEST_F(PreScheduleNumbersTest, DetailsToggleAndTheAllDaysLine) {
    // With no entries each day has one person to spare, so the month passes and the details get
    // the all-days line, its line break shown as a single newline by the text box.
    ASSERT_TRUE(open(2));
    EXPECT_TRUE(pre->bSetupTestPassed);
    EXPECT_EQ(pre->txtDetails->toPlainText().toStdString(),
              "Details:\nPassed -minimum schedule can be created on all days of the month.");
    EXPECT_TRUE(pre->txtDetails->isHidden());
    // In this view the next-page button toggles the details, its caption naming the next action.
    EXPECT_EQ(pre->cmdNextPage->text().toStdString(), "Show details");
    press("cmdNextPage");
    EXPECT_FALSE(pre->txtDetails->isHidden());
    EXPECT_EQ(pre->cmdNextPage->text().toStdString(), "Hide details");
    press("cmdNextPage");
    EXPECT_TRUE(pre->txtDetails->isHidden());
    EXPECT_EQ(pre->cmdNextPage->text().toStdString(), "Show details");
}

TEST_F(PreScheduleNumbersTest, WithoutActiveCallTypesNoVerdicts) {
    // With every call type inactive no box carries a setup test verdict.
    ASSERT_TRUE(ExecSql(db(), "UPDATE CallTypeData SET CWActive = 0"));
    ASSERT_TRUE(open(2));
    for (int d : {1, 15, 31}) {
        SCOPED_TRACE(d);
        for (const std::string& l : dayLines(d)) EXPECT_EQ(l.find("setup test"), std::string::npos) << l;
    }
}

TEST_F(PreScheduleNumbersTest, UnsavedEntriesOfTheGridAreCountedAndNothingIsStored) {
    // Loads the request grid into the check grid; the change below stays in memory only.
    MakeMonthCalendar(store);
    ASSERT_TRUE(LoadRequestGrid(store, kCheckEntryGrid, kNotReschedulingOrEditing));
    // Ann asks for no call on the 20th in the grid only.
    store.sCheckEntryGrid(store.monthGeometry.nDaysInPrevMonth + 20, 1) = "1           ";
    const std::int64_t before = logRows();
    ASSERT_TRUE(open(2));
    // Index 3 is the request line: day line, blank, excess, requests.
    EXPECT_EQ(dayLines(20)[3], "1 Request no call ");
    EXPECT_EQ(dayLines(21)[3], "0 Request no call ");
    // The log row count is unchanged, so opening the view stored nothing.
    EXPECT_EQ(logRows(), before);
}

// ---- printing ------------------------------------------------------------------------------------

std::vector<std::string> Printed(const RecordingPrinter& printer) {
    std::vector<std::string> out;
    for (const auto& e : printer.trace())
        if (e.op == PrinterOp::Print && !e.failed) out.push_back(e.text);
    return out;
}
bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(PreScheduleViewTest, PrintGivesThePreScheduleCalendarInAFontThePrinterHas) {
    EXPECT_TRUE(InsertCallType(db(), {.ctid = 1, .name = "NIGHT"}));
    person(1, "Ann");
    logRow(12, 1, "4           ");
    // The configured printer font does not exist; no Print below may use it.
    ASSERT_TRUE(settings.set(kFontsSection, kSchedulePrinterFontKey, "Nonexistent Sans"));
    ASSERT_TRUE(open(1));
    press("cmdPrint");
    const auto texts = Printed(printer);
    EXPECT_TRUE(Has(texts, "MAY 2010  Pre-schedule")) << ::testing::PrintToString(texts);
    // Printed entries join label and name with one blank, where the screen uses two.
    EXPECT_TRUE(Has(texts, "Vacation Ann")) << ::testing::PrintToString(texts);
    EXPECT_EQ(printer.documentsEnded(), 1);
    // The reports record which view was printed: 1 here, 2 for the numbers.
    EXPECT_EQ(reports.nPreScheduleMode, 1);
    for (const auto& e : printer.trace())
        if (e.op == PrinterOp::Print) {
            EXPECT_NE(e.font, "Nonexistent Sans");
        }
    // No question or error was shown along the way.
    EXPECT_TRUE(questions.shown().empty());
}

TEST_F(PreScheduleNumbersTest, PrintGivesTheNumbersWithTheirDetailsPage) {
    logRow(5, 1, "4           ");
    logRow(5, 2, "4           ");
    ASSERT_TRUE(open(2));
    press("cmdPrint");
    const auto texts = Printed(printer);
    EXPECT_TRUE(Has(texts, "MAY 2010  Pre-schedule - Numbers")) << ::testing::PrintToString(texts);
    // The failed month prints a status pointing to a second page that holds the details.
    EXPECT_TRUE(Has(texts, "Status: Failed - see details on the next page."));
    EXPECT_TRUE(Has(texts, "-1 Excess people "));
    EXPECT_TRUE(Has(texts, "GROUP NAME Pre-schedule numbers/details"));
    EXPECT_TRUE(Has(texts, "Details:"));
    EXPECT_EQ(printer.documentsEnded(), 1);
    EXPECT_EQ(reports.nPreScheduleMode, 2);
    EXPECT_FALSE(reports.bPreSchedulePassed);
}

TEST_F(PreScheduleViewTest, PrinterThatCannotGiveItsFontPrintsNothing) {
    ASSERT_TRUE(open(1));
    // Asking the printer for its font name fails with the given number and text; only the text
    // appears in the message.
    printer.failOn(PrinterOp::FontName, {482, "No printer"});
    press("cmdPrint");
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].text, "Printer Error 'No printer'");
    // Nothing is printed and the report mode stays at 0.
    EXPECT_EQ(printer.count(PrinterOp::Print), 0);
    EXPECT_EQ(reports.nPreScheduleMode, 0);
}

// ---- the window's life ------------------------------------------------------------------------------

TEST_F(PreScheduleViewTest, AnotherWindowOfTheProgramClosesIt) {
    ASSERT_TRUE(forms.ShowForm("frmVT00_Menu", 0));
    ASSERT_TRUE(open(1));
    // Activating the menu window unloads the pre-schedule window; qWaitFor polls until that has
    // happened.
    activate(host.widget("frmVT00_Menu"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !loaded("frmDisplayPreSchedule"); }));
    // The window opens again afterwards, now as the numbers view.
    ASSERT_TRUE(open(2));
    EXPECT_EQ(pre->windowTitle().toStdString(), "PRE-SCHEDULING DATA - NUMBERS");
    // Esc is the Close button.
    QTest::keyClick(pre, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !loaded("frmDisplayPreSchedule"); }));
}

}  // namespace
}  // namespace veltrano::test
