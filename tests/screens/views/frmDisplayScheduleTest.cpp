/*
 * Tests the historical schedule viewer against the fixture's fresh database, where today is 14
 * September 2009. Each test stores people, call types, assignments, holidays or requests, opens
 * the viewer on a month through the shell's form loader, and then reads back the day boxes, labels
 * and public fields, or clicks the month, page, font and print buttons. Printing goes to the
 * recording printer, and its trace is searched for printed text; the last test instead prints to a
 * PDF file and extracts its text. Rows stored after the viewer opens only show after reshow(), and
 * holidays only after reload().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/QtPrinter.h"
#include "screens/views/ViewsWindowFixture.h"
#include "screens/views/frmDisplaySchedule.h"
#include "support/BoxColumns.h"
#include "support/LetteredName.h"
#include "support/PdfTools.h"

namespace veltrano {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Name under which the shell registers the viewer and the host finds it.
constexpr char kViewer[] = "frmDisplaySchedule";

// September 2009 begins on a Tuesday: day d sits in box d + 1.
class ViewerWindow : public test::ViewsWindowTest {
protected:
    // The working year and month go into the store before the form loads, because the viewer shows
    // that month. The result is null if the form did not load, which is why tests assert on it.
    frmDisplaySchedule* openViewer(int year, int month) {
        store.nWorkYear = year;
        store.nWorkMonth = month;
        EXPECT_TRUE(forms.ShowForm(kViewer, 2));
        return host.loaded<frmDisplaySchedule>(kViewer);
    }
    // Box index is d - 1 plus the weekday of the 1st, counting Sunday as 0. For September 2009,
    // which starts on Tuesday (2), day 1 is box 2 and box 1 is the unused 31 August. For November
    // 2009, which starts on Sunday, day 3 is box 2.
    std::string box(int k) {
        return control<QPlainTextEdit>(kViewer, QString("Text1(%1)").arg(k))->toPlainText().toStdString();
    }
    std::string label(const char* name) { return control<QLabel>(kViewer, name)->text().toStdString(); }
    // Year, DayOfWeek, NumberOfDayOfWeek and Offset are all 0 and Active is 1, so only the month
    // and day place the holiday. The row reaches the viewer only after reload() reloads the
    // holidays.
    void holiday(int id, const std::string& name, int month, int day) {
        EXPECT_TRUE(db().prepare("INSERT INTO Holidays (HolidayID, HolidayName, Month, Year, DayOfMonth, DayOfWeek, "
                                 "NumberOfDayOfWeek, \"Offset\", Active) VALUES (?1, ?2, ?3, 0, ?4, 0, 0, 0, 1)")
                        .bind(1, id)
                        .bind(2, name)
                        .bind(3, month)
                        .bind(4, day)
                        .run());
    }
    // Reloads the month shown from the database, as a step away and back does.
    void reshow() {
        // Stepping forward and then back lands on the same month but rereads it, and it also
        // resets the page to 1.
        click(kViewer, "cmdNextMonth");
        click(kViewer, "cmdPriorMonth");
    }
    // Everything the recording printer printed, one text a line.
    std::string printed() {
        // Only Print operations are kept, so font and document operations in the trace do not
        // affect the substring checks.
        std::string out;
        for (const auto& e : printer.trace())
            if (e.op == PrinterOp::Print) out += e.text + "\n";
        return out;
    }
    // People "P01" .. "Pnn" from `first`, one assignment each on `day` of September 2009.
    void busyDay(int day, int first, int last) {
        // Names are zero-padded to two digits, so p = 5 gives "P05" and p = 50 gives "P50". Each
        // call also inserts the person, so ranges must not overlap between calls.
        for (int p = first; p <= last; ++p) {
            person(p, std::string("P") + (p < 10 ? "0" : "") + std::to_string(p));
            assigned(Ymd{2009, 9, day}, 1, p);
        }
    }
};

// Two people and two call types, with three assignments and a holiday, laid out in September's
// boxes.
TEST_F(ViewerWindow, AnAcceptedMonthInDayBoxes) {
    person(1, "Adams");
    person(2, "Baker");
    callType(1, "Night");
    callType(2, "Backup");
    // Backup is stored first but is listed after Night, because callType() puts each type on
    // calendar line ctid.
    assigned(Ymd{2009, 9, 1}, 2, 2);
    assigned(Ymd{2009, 9, 1}, 1, 1);
    assigned(Ymd{2009, 9, 30}, 1, 2);
    holiday(90, "FAIR DAY", 9, 15);
    reload();
    auto* w = openViewer(2009, 9);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "HISTORICAL SCHEDULE");
    EXPECT_EQ(label("Label1"), "GROUP NAME  VELTRANO");
    EXPECT_EQ(label("Label2"), "SEPTEMBER   2009");
    EXPECT_EQ(label("lblPage"), "PAGE 1 OF 1");
    EXPECT_EQ(label("Label4(0)"), "SUNDAY");
    EXPECT_EQ(label("Label4(6)"), "SATURDAY");
    EXPECT_EQ(box(1), "");  // 31 August is not shown
    EXPECT_EQ(box(2), "  1\nNight  Adams\nBackup  Baker\n");
    EXPECT_EQ(box(16), "  15    FAIR DAY\n");
    EXPECT_EQ(box(31), "  30\nNight  Baker\n");
    EXPECT_EQ(box(32), "");
    EXPECT_FALSE(w->bPreSchedule);
    // Counts the three stored assignments of the month.
    EXPECT_EQ(w->nRowCount, 3);
    EXPECT_EQ(store.nWorkMonth, 9);
    EXPECT_TRUE(messages().empty());
}

// A day box lists the call type, then the person, left to right whatever script either is written
// in; a right-to-left holiday name follows its day number.
TEST_F(ViewerWindow, RightToLeftNamesKeepTheirPlacesInTheDayBoxes) {
    person(1, "Adams");
    person(2, "שרה לוי");
    person(3, "محمد علي");
    callType(1, "כונן לילה");
    callType(2, "Night");
    callType(3, "مناوبة");
    assigned(Ymd{2009, 9, 1}, 1, 1);
    assigned(Ymd{2009, 9, 2}, 2, 2);
    assigned(Ymd{2009, 9, 3}, 1, 2);
    assigned(Ymd{2009, 9, 4}, 3, 3);
    holiday(90, "חנוכה", 9, 15);
    reload();
    ASSERT_TRUE(openViewer(2009, 9));
    const struct {
        int box;
        QStringList fields;
    } cases[] = {
        {2, {"כונן לילה", "Adams"}}, {3, {"Night", "שרה לוי"}}, {4, {"כונן לילה", "שרה לוי"}},
        {5, {"مناوبة", "محمد علي"}}, {16, {"15", "חנוכה"}},
    };
    // FieldsLeftToRight checks the on-screen order of the fields in the box, not just the text
    // order.
    for (const auto& c : cases) {
        auto* box = control<QPlainTextEdit>(kViewer, QString("Text1(%1)").arg(c.box));
        EXPECT_TRUE(test::FieldsLeftToRight(box, c.fields)) << c.fields.join(" | ").toStdString();
    }
}

// A long name of CJK letters and joined emoji is cut in the boxes between whole letters at every
// font size: never after a joiner, so no other emoji shows.
TEST_F(ViewerWindow, ALongNameIsCutBetweenWholeLettersInTheDayBoxes) {
    const test::LetteredName name = test::CjkAndEmojiName();
    person(1, name.text.toStdString());
    callType(1, "Night");
    assigned(Ymd{2009, 9, 1}, 1, 1);
    ASSERT_TRUE(openViewer(2009, 9));
    auto* day = control<QPlainTextEdit>(kViewer, "Text1(2)");
    // Five steps down from the starting 7 points reach 2, and the loop then steps back up through
    // every size to 12.
    for (int i = 0; i < 5; ++i) click(kViewer, "cmdDownFont");
    for (int size = 2; size <= 12; ++size) {
        ASSERT_EQ(day->font().pointSize(), size);
        const QStringList lines = day->toPlainText().split('\n', Qt::SkipEmptyParts);
        // The box holds two lines: the day heading and the single assignment.
        ASSERT_EQ(lines.size(), 2);
        EXPECT_TRUE(test::CutBetweenLetters(lines[1], name)) << size << " points";
        click(kViewer, "cmdUpFont");
    }
}

// Data valid 2 marks the October assignment as Old Era. November has only requests, so it shows a
// pre-schedule, where request kind 4 reads "Vacation".
TEST_F(ViewerWindow, OldEraAndPreScheduleMonthsAndTheMonthAndYearSteps) {
    person(1, "Adams");
    callType(1, "Night");
    assigned(Ymd{2009, 10, 2}, 1, 1, 2);
    request(Ymd{2009, 11, 3}, 1, 4);
    request(Ymd{2009, 11, 4}, 1, 9);  // a kind outside the list: an empty label
    auto* w = openViewer(2009, 10);
    ASSERT_TRUE(w);
    EXPECT_EQ(label("Label2"), "OLD ERA - not in cumulative statistics.   OCTOBER   2009");
    EXPECT_EQ(box(5), "  2\nNight  Adams\n");  // October 2009 begins on a Thursday
    click(kViewer, "cmdNextMonth");
    EXPECT_EQ(label("Label2"), "NO SCHEDULE EXISTS FOR NOVEMBER, 2009   Pre-schedule displayed");
    EXPECT_TRUE(w->bPreSchedule);
    EXPECT_EQ(box(2), "  3\nVacation  Adams\n");  // November 2009 begins on a Sunday
    EXPECT_EQ(store.nWorkMonth, 11);
    // Two steps from November 2009 cross into January 2010.
    click(kViewer, "cmdNextMonth");
    click(kViewer, "cmdNextMonth");
    EXPECT_EQ(w->nViewMonth, 1);
    EXPECT_EQ(w->nViewYear, 2010);
    EXPECT_EQ(label("Label2"), "NO SCHEDULE EXISTS FOR JANUARY, 2010   Pre-schedule displayed");
    click(kViewer, "cmdPriorMonth");
    EXPECT_EQ(w->nViewMonth, 12);
    EXPECT_EQ(w->nViewYear, 2009);
    // A year step keeps the month (December) and also moves the store's working year.
    click(kViewer, "cmdNextYear");
    EXPECT_EQ(w->nViewYear, 2010);
    EXPECT_EQ(w->nViewMonth, 12);
    EXPECT_EQ(store.nWorkYear, 2010);
    // Three year steps back from December 2010 reach December 2007, where nothing is stored.
    for (int i = 0; i < 3; ++i) click(kViewer, "cmdPriorYear");
    EXPECT_EQ(label("Label2"), "NO SCHEDULE EXISTS FOR DECEMBER, 2007   Pre-schedule displayed");
}

// Day 3 of September sits in box 4 and day 4 in box 5.
TEST_F(ViewerWindow, ADayFillsItsBoxThenSpillsOntoASecondPage) {
    callType(1, "Night");
    auto* w = openViewer(2009, 9);
    ASSERT_TRUE(w);
    const int lines = w->nLinesPerBox;
    ASSERT_GT(lines, 1);
    // Exactly nLinesPerBox rows on one day still fit on one page.
    busyDay(3, 1, lines);
    busyDay(4, 50, 50);
    reshow();
    EXPECT_EQ(w->nLongestDay, lines);
    EXPECT_EQ(w->nPageCount, 1);
    click(kViewer, "cmdNextPage");  // one page: nothing moves
    EXPECT_EQ(w->nPage, 1);

    // One row more than a box holds pushes the last person onto page 2.
    busyDay(3, lines + 1, lines + 1);
    reshow();
    EXPECT_EQ(w->nPageCount, 2);
    EXPECT_EQ(label("lblPage"), "PAGE 1 OF 2");
    const std::string first = box(4);
    EXPECT_THAT(first, HasSubstr("P01"));
    EXPECT_THAT(first, Not(HasSubstr("Night  P" + std::to_string(lines + 1))));
    click(kViewer, "cmdNextPage");
    EXPECT_EQ(label("lblPage"), "PAGE 2 OF 2");
    const std::string last = std::to_string(lines + 1);
    // Uses the same padding as busyDay(): for example, if lines is 7, the spilled person is "P08".
    EXPECT_EQ(box(4), "  3\nNight  P" + std::string(lines + 1 < 10 ? "0" : "") + last + "\n");
    EXPECT_EQ(box(5), "  4\n");  // a day with fewer rows shows only its heading
    // Stepping past the last page wraps to page 1, and stepping back from page 1 wraps to the last
    // page.
    click(kViewer, "cmdNextPage");
    EXPECT_EQ(label("lblPage"), "PAGE 1 OF 2");
    click(kViewer, "cmdPriorPage");
    EXPECT_EQ(w->nPage, 2);
    // A month step starts again on page 1.
    reshow();
    EXPECT_EQ(w->nPage, 1);
}

TEST_F(ViewerWindow, ReturningToTheViewerMakesItsMonthTheWorkingMonthAgain) {
    person(1, "Adams");
    callType(1, "Night");
    assigned(Ymd{2009, 9, 2}, 1, 1);
    auto* w = openViewer(2009, 11);
    ASSERT_TRUE(w);
    activate(w);
    EXPECT_EQ(store.nWorkMonth, 11);
    activate(open<QWidget>("frmShowVacationEtc"));  // its load moves the working month to the latest schedule
    EXPECT_EQ(store.nWorkMonth, 9);
    activate(w);
    EXPECT_EQ(store.nWorkMonth, 11);
    EXPECT_EQ(store.nWorkYear, 2009);
    EXPECT_EQ(store.monthGeometry.nFirstWeekday, 1);  // November 2009 begins on a Sunday
    EXPECT_EQ(store.monthGeometry.nDaysInMonth, 30);
}

// Thirty rows on one day guarantee more than two pages at the largest size.
TEST_F(ViewerWindow, FontStepsStopAtTwoAndTwelveAndKeepThePageInRange) {
    callType(1, "Night");
    busyDay(3, 1, 30);
    auto* w = openViewer(2009, 9);
    ASSERT_TRUE(w);
    auto* box0 = control<QPlainTextEdit>(kViewer, "Text1(0)");
    // The viewer starts at 7 points in "Small Fonts" and switches to Arial one step up.
    EXPECT_EQ(box0->font().family(), "Small Fonts");
    EXPECT_EQ(box0->font().pointSize(), 7);
    click(kViewer, "cmdUpFont");
    EXPECT_EQ(box0->font().family(), "Arial");
    EXPECT_EQ(control<QPlainTextEdit>(kViewer, "Text1(41)")->font().pointSize(), 8);
    // Six more steps from 8 would pass 12, so this checks that the size stops there.
    for (int i = 0; i < 6; ++i) click(kViewer, "cmdUpFont");
    EXPECT_EQ(box0->font().pointSize(), 12);
    const int largePages = w->nPageCount;
    ASSERT_GT(largePages, 2);
    // Stepping back from page 1 wraps to the last page, which the smaller font must then pull back
    // into range.
    click(kViewer, "cmdPriorPage");  // to the last page
    EXPECT_EQ(w->nPage, largePages);
    for (int i = 0; i < 10; ++i) click(kViewer, "cmdDownFont");
    EXPECT_EQ(box0->font().pointSize(), 2);
    EXPECT_EQ(box0->font().family(), "Small Fonts");
    EXPECT_LT(w->nPageCount, largePages);
    EXPECT_EQ(w->nPage, w->nPageCount);
    EXPECT_EQ(label("lblPage"),
              "PAGE" + std::string(" ") + std::to_string(w->nPage) + " OF " + std::to_string(w->nPageCount));
    EXPECT_EQ(store.generalSettings.nScreenFontSize, 7);  // the chosen size is not kept
}

// October is after today's month, so the appended text is printed (mode 1). September, the current
// month, prints without it (mode 0). November has no schedule and prints its pre-schedule.
TEST_F(ViewerWindow, PrintsTheCalendarsWithTheAppendedTextOnlyAfterTodaysMonth) {
    person(1, "Adams");
    callType(1, "Night");
    assigned(Ymd{2009, 9, 2}, 1, 1);
    assigned(Ymd{2009, 10, 2}, 1, 1);
    request(Ymd{2009, 11, 3}, 1, 4);
    store.generalSettings.sAppendText1 = "Call 555-0100";
    openViewer(2009, 10);
    click(kViewer, "cmdPrint");
    EXPECT_EQ(printer.documentsEnded(), 1);
    EXPECT_THAT(printed(), HasSubstr("Call 555-0100"));
    EXPECT_THAT(printed(), HasSubstr("Adams"));
    EXPECT_EQ(reports.nAppendedTextMode, 1);

    click(kViewer, "cmdPriorMonth");  // the current month
    click(kViewer, "cmdPrint");
    EXPECT_EQ(printer.documentsEnded(), 2);
    EXPECT_EQ(reports.nAppendedTextMode, 0);

    click(kViewer, "cmdNextMonth");
    click(kViewer, "cmdNextMonth");    // November: its pre-schedule
    reports.nCalendarEntries.clear();  // another window's list since: the viewer prints its own rows
    click(kViewer, "cmdPrint");
    EXPECT_EQ(printer.documentsEnded(), 3);
    EXPECT_EQ(reports.nPreScheduleMode, 1);
    EXPECT_EQ(reports.nAppendedTextMode, 0);  // left as the last schedule print set it
    EXPECT_THAT(printed(), HasSubstr("Pre-schedule"));
    EXPECT_EQ(store.nWorkMonth, 11);
    EXPECT_TRUE(messages().empty());
}

// A failure when reading the printer's font name shows one message and stops before anything is
// printed or a document is ended.
TEST_F(ViewerWindow, APrinterWhoseFontCannotBeReadPrintsNothing) {
    person(1, "Adams");
    callType(1, "Night");
    assigned(Ymd{2009, 9, 2}, 1, 1);
    openViewer(2009, 9);
    printer.failOn(PrinterOp::FontName, Error{482, "No printer"});
    click(kViewer, "cmdPrint");
    EXPECT_THAT(messages(), ::testing::ElementsAre("Printer Error 'No printer'"));
    EXPECT_EQ(printer.count(PrinterOp::Print), 0);
    EXPECT_EQ(printer.documentsEnded(), 0);
}

// With a font stored under Fonts/SchedulePrinterFont, printing takes its name as the print
// context's font.
TEST_F(ViewerWindow, TheStoredPrinterFontIsUsedWithoutConsultingTheFontList) {
    person(1, "Adams");
    callType(1, "Night");
    assigned(Ymd{2009, 9, 2}, 1, 1);
    ASSERT_TRUE(settings.set("Fonts", "SchedulePrinterFont", "Courier New"));
    openViewer(2009, 9);
    click(kViewer, "cmdPrint");
    EXPECT_EQ(pc.sPrinterFontName, "Courier New");
}

// Builds a separate print, report and shell context over a PDF printer writing into the test
// directory, each constructed from the one before. It then constructs the viewer directly and
// calls the print handler, without going through the form loader.
TEST_F(ViewerWindow, ThePdfShowsTheMonthsCalendar) {
    person(1, "Adams");
    callType(1, "Night");
    assigned(Ymd{2009, 9, 2}, 1, 1);
    QtPrinter pdf{dir.path(), clock};
    PrintContext pdfContext{pdf, questions, settings, "Arial", false};
    ReportContext pdfReports{pdfContext, store, app.tables, clock};
    ShellContext pdfShell = shellOver(pdfReports);
    store.nWorkYear = 2009;
    store.nWorkMonth = 9;
    frmDisplaySchedule w(pdfShell);
    w.cmdPrint_Click();
    const auto file = pdf.lastFile();
    ASSERT_FALSE(file.empty());
    // Runs pdftotext with -layout on the produced file and searches its text.
    const std::string text = test::PdfTool("pdftotext", file, {"-layout"});
    EXPECT_THAT(text, HasSubstr("SEPTEMBER"));
    EXPECT_THAT(text, HasSubstr("2009"));
    EXPECT_THAT(text, HasSubstr("Adams"));
}

}  // namespace
}  // namespace veltrano
