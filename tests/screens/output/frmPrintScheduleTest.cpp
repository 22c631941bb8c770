/*
 * Drives the reports window from end to end: each test stores people, call types and assignments,
 * opens the window through the form opener, presses its buttons as a user would and then checks
 * three things. These are the recording printer's trace, the settings store and the files written
 * to the data folder. The printer trace and the settings outlive a window within one test, so
 * loops snapshot counts before acting and unload the window before opening the next one. The Qt
 * fixture at the end prints through the Qt back end instead. It reads the PDF files back as text.
 */
#include <QRegularExpression>
#include <filesystem>

#include "ReportsWindowFixture.h"
#include "store/DataStore.h"
#include "support/PdfTools.h"

namespace veltrano {
namespace {

using test::ReportsWindowTest;
namespace fs = std::filesystem;

// Section and key of the single-document option; tests set it before open() because the window
// reads it when it opens, as bSingleDocument then shows.
constexpr const char* kSingle[] = {"Printer output", "Print as single document"};

class frmPrintScheduleTest : public ReportsWindowTest {};

// Keeps the combo's index order, so a comparison checks the order of the items as well as which
// items are there.
QStringList Items(QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

// Reaches the window by the menu's cmdReports click, then activates it; the expected month is the
// last stored schedule month, October 2009, which also becomes the store's work month.
TEST_F(frmPrintScheduleTest, TheMenuOpensTheWindowAndActivationSelectsTheLatestScheduleMonth) {
    group({2008, 8, 1}, 15);  // August 2008 to October 2009
    ASSERT_TRUE(forms.ShowForm("frmVT00_Menu", 0));
    auto* reportsButton = host.widget("frmVT00_Menu")->findChild<QPushButton*>("cmdReports");
    ASSERT_TRUE(reportsButton);
    ASSERT_TRUE(reportsButton->isEnabled());
    QTest::mouseClick(reportsButton, Qt::LeftButton);
    auto* w = qobject_cast<frmPrintSchedule*>(host.widget("frmPrintSchedule"));
    ASSERT_TRUE(w);
    activate(w);
    EXPECT_EQ(w->windowTitle(), "REPORTS");
    // The years start at the first stored year, 2008, and carry a leading space, which the exact
    // comparison needs.
    EXPECT_EQ(Items(w->cboYear), (QStringList{" 2008", " 2009", " 2010", " 2011", " 2012", " 2013", " 2014"}));
    EXPECT_EQ(w->cboYear->currentText(), " 2009");
    EXPECT_EQ(w->cboMonth->currentText(), "OCTOBER");
    EXPECT_EQ(store.nWorkMonth, 10);
    EXPECT_EQ(w->lblYear->text(), "YEAR");
    EXPECT_FALSE(w->fraSelect->isVisible());
    EXPECT_TRUE(w->chkPeople->isChecked());
    EXPECT_TRUE(w->chkCallTypes->isChecked());
    EXPECT_TRUE(w->optY->isChecked());
    EXPECT_EQ(w->nWeekStartDay, 1);
}

// With a person but no stored calls the window falls back to today's month, September 2009.
TEST_F(frmPrintScheduleTest, NoticesOfMonthsWithoutSchedule) {
    person(1, "Adams");
    auto* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->cboMonth->currentText(), "SEPTEMBER");  // today's month when nothing is stored
    for (QPushButton* b : {w->cmdPrintDailySchedule, w->cmdWeeklySchedule, w->cmdPrintMonthStats}) {
        // Cleared before each click so a notice left by the previous button cannot satisfy the
        // check.
        w->lblNonExistant->clear();
        click(b);
        // The button's object name is streamed so a failure names the button that produced it.
        EXPECT_EQ(w->lblNonExistant->text(), "NO SCHEDULE EXISTS FOR SEPTEMBER, 2009") << b->objectName().toStdString();
        EXPECT_FALSE(w->fraSelect->isVisible());
    }
    // Unlike the three buttons above, the month print opens the panel in its pre-schedule form,
    // locked to the month with only the calendar offered.
    click(w->cmdPrint);
    // The double space before the month is part of the expected text and is compared exactly.
    EXPECT_EQ(w->lblNonExistant->text(), "ONLY PRE-SCHEDULE EXISTS FOR  SEPTEMBER, 2009");
    EXPECT_TRUE(w->fraSelect->isVisible());
    EXPECT_FALSE(w->chkCallTypes->isChecked());
    EXPECT_FALSE(w->chkCallTypes->isEnabled());
    EXPECT_TRUE(w->chkPeople->isChecked());
    EXPECT_EQ(w->chkPeople->text(), "Print calendar");
    EXPECT_FALSE(w->cboMonth->isEnabled());
    EXPECT_FALSE(w->chkSingleDocument->isVisible());
    click(w->cmdCancel);
    EXPECT_TRUE(w->cboMonth->isEnabled());
    // The panel is hidden after cancel, so visibility is checked relative to the panel rather than
    // on screen.
    EXPECT_TRUE(w->chkSingleDocument->isVisibleTo(w->fraSelect));

    // The HTML export keeps the month selectable; Label3 follows cboMonth, and index 10 is
    // November because index 0 is January.
    click(w->cmdCreateHTML);
    EXPECT_EQ(w->lblNonExistant->text(), "ONLY PRE-SCHEDULE EXISTS FOR  SEPTEMBER, 2009");
    EXPECT_EQ(w->Label3->text(), "Starting September 2009");
    EXPECT_EQ(w->cboDayWeekFrom->count(), 24);
    EXPECT_FALSE(w->cboDayWeekTo->isVisible());
    EXPECT_TRUE(w->cboMonth->isEnabled());
    w->cboMonth->setCurrentIndex(10);
    EXPECT_EQ(w->Label3->text(), "Starting November 2009");
    EXPECT_TRUE(w->lblNonExistant->text().isEmpty());
}

// One month of September 2009 gives 30 day entries, with the end of the range defaulting to the
// last one, index 29.
TEST_F(frmPrintScheduleTest, ChoiceBoxesKeepOneTickedAndTheRangeIsNeverEmpty) {
    group({2009, 9, 1}, 1);
    auto* w = open();
    ASSERT_TRUE(w);
    click(w->cmdPrintDailySchedule);
    ASSERT_TRUE(w->fraSelect->isVisible());
    EXPECT_EQ(w->cboDayWeekFrom->count(), 30);
    EXPECT_EQ(w->cboDayWeekTo->currentIndex(), 29);
    EXPECT_EQ(w->cboDayWeekFrom->itemText(0), " 1");

    // Unticking one box while the other is unticked ticks the other again, so at least one list is
    // always chosen: people off, then call types off ticks people back, then people off ticks call
    // types back.
    click(w->chkPeople);
    EXPECT_FALSE(w->chkPeople->isChecked());
    click(w->chkCallTypes);
    EXPECT_FALSE(w->chkCallTypes->isChecked());
    EXPECT_TRUE(w->chkPeople->isChecked());
    click(w->chkPeople);
    EXPECT_TRUE(w->chkCallTypes->isChecked());
    EXPECT_FALSE(w->chkPeople->isChecked());

    // From 0 to 5 is valid; moving From to 10 drags To up to 10, and moving To down to 2 drags
    // From down to 2.
    w->cboDayWeekTo->setCurrentIndex(5);
    w->cboDayWeekFrom->setCurrentIndex(10);
    EXPECT_EQ(w->cboDayWeekTo->currentIndex(), 10);
    w->cboDayWeekTo->setCurrentIndex(2);
    EXPECT_EQ(w->cboDayWeekFrom->currentIndex(), 2);
}

// Both settings run in one test, so document and page counts are taken as differences from the
// printer's running totals.
TEST_F(frmPrintScheduleTest, DailyRequestsAreOneDocumentOrAJobPerList) {
    group({2009, 9, 1}, 1);
    for (bool single : {true, false}) {
        printer.clearFailures();
        ASSERT_TRUE(settings.set(kSingle[0], kSingle[1], single ? "True" : "False"));
        auto* w = open();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->bSingleDocument, single);
        const int before = printer.documentsEnded();
        const auto np = printer.count(PrinterOp::NewPage);
        click(w->cmdPrintDailySchedule);
        // Index 2 and 3 are 3 and 4 September; two days times two lists gives four outputs: four
        // documents when separate, or one document with three new pages between its four lists.
        w->cboDayWeekFrom->setCurrentIndex(2);
        w->cboDayWeekTo->setCurrentIndex(3);
        click(w->cmdOK);
        EXPECT_FALSE(w->fraSelect->isVisible());
        EXPECT_EQ(printer.documentsEnded() - before, single ? 1 : 4);
        EXPECT_EQ(printer.count(PrinterOp::NewPage) - np, single ? 3 : 0);
        EXPECT_TRUE(printed("Adams"));
        // Unloaded so the next open() builds a fresh window that reads the changed setting.
        host.unloadForm("frmPrintSchedule");
        settle();
    }
}

// September 2009 begins on a Tuesday, so weeks from Sunday start on 30 August and the month spans
// five of them.
TEST_F(frmPrintScheduleTest, WeeklyRequestUsesTheWeekRangeAndStoresANewStartDay) {
    group({2009, 9, 1}, 1);
    auto* w = open();
    ASSERT_TRUE(w);
    click(w->cmdWeeklySchedule);
    EXPECT_TRUE(w->cboStartWeeklyDay->isVisible());
    EXPECT_EQ(w->cboStartWeeklyDay->currentText(), "Sunday");
    EXPECT_EQ(w->cboDayWeekFrom->count(), 5);
    EXPECT_EQ(w->dtFirstWeekStart, (Ymd{2009, 8, 30}));
    w->cboStartWeeklyDay->setCurrentIndex(3);  // Wednesday: from 26 August, 36 days
    EXPECT_EQ(w->dtFirstWeekStart, (Ymd{2009, 8, 26}));
    EXPECT_EQ(w->cboDayWeekTo->count(), 6);
    w->cboDayWeekFrom->setCurrentIndex(1);
    w->cboDayWeekTo->setCurrentIndex(1);
    // Call types were ticked by default; unticking them prints the people list only, one document.
    click(w->chkCallTypes);  // by people only
    click(w->cmdOK);
    EXPECT_EQ(printer.documentsEnded(), 1);
    EXPECT_TRUE(printed("Adams"));
    // The stored start day is the combo index plus one, so Wednesday at index 3 is stored as 4, as
    // Sunday is 1.
    EXPECT_EQ(*GetWeekStartDay(store), 4);
    EXPECT_EQ(w->nWeekStartDay, 4);
}

// A stored value of 9 lies outside 1 to 7 and reads as 1, Sunday, both in the field and in the
// combo.
TEST_F(frmPrintScheduleTest, AStoredWeekStartOutsideTheWeekReadsAsSunday) {
    group({2009, 9, 1}, 1);
    ASSERT_TRUE(SaveWeeklyStartDay(store, 9));
    auto* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->nWeekStartDay, 1);
    click(w->cmdWeeklySchedule);
    EXPECT_EQ(w->cboStartWeeklyDay->currentText(), "Sunday");
}

// Today is 14 September 2009, so October is after today's month and takes the appended text, mode
// 1, while September gives mode 0.
TEST_F(frmPrintScheduleTest, AppendedTextOnlyUnderMonthsAfterTodays) {
    group({2009, 9, 1}, 2);  // September and October 2009
    store.generalSettings.sAppendText1 = "BRING YOUR PAGER";
    auto* w = open();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->cboMonth->currentText(), "OCTOBER");
    click(w->cmdPrint);
    EXPECT_FALSE(w->chkCallTypes->isChecked());
    // In the month print the range box lists people by name instead of days.
    EXPECT_EQ(Items(w->cboDayWeekFrom), (QStringList{"Adams", "Baker"}));
    click(w->cmdOK);
    EXPECT_TRUE(printed("BRING YOUR PAGER"));
    EXPECT_EQ(reports.nAppendedTextMode, 1);

    w->cboMonth->setCurrentIndex(8);  // September: the current month
    click(w->cmdPrint);
    click(w->cmdOK);
    EXPECT_EQ(reports.nAppendedTextMode, 0);
}

TEST_F(frmPrintScheduleTest, MonthScheduleWithIndividualSchedules) {
    group({2009, 9, 1}, 1);
    ASSERT_TRUE(settings.set(kSingle[0], kSingle[1], "False"));
    auto* w = open();
    ASSERT_TRUE(w);
    click(w->cmdPrint);
    // The call types box starts unticked in the month print; ticking it adds one document per
    // person, so two people give three documents with separate documents chosen.
    click(w->chkCallTypes);  // individual schedules too
    ASSERT_TRUE(w->chkPeople->isChecked());
    click(w->cmdOK);
    EXPECT_EQ(printer.documentsEnded(), 3);  // the calendars, then Adams and Baker
}

// No calls are stored, so the month is a pre-schedule one and a single pre-schedule calendar is
// printed.
TEST_F(frmPrintScheduleTest, APreScheduleMonthPrintsOnePreScheduleCalendarAndNoIndividualSchedules) {
    person(1, "Adams");
    callType(1, "Night");
    auto* w = open();
    ASSERT_TRUE(w);
    click(w->cmdPrint);
    click(w->cmdOK);
    EXPECT_EQ(printer.documentsEnded(), 1);
    EXPECT_EQ(reports.nPreScheduleMode, 1);
    EXPECT_GT(printer.count(PrinterOp::Print), 0);
}

TEST_F(frmPrintScheduleTest, AScheduledMonthWithNobodyInItOffersOnlyTheCalendar) {
    person(1, "Adams");
    callType(1, "Night");
    // The call is stored without its month statistics row, so the window finds nobody to list for
    // the month.
    EXPECT_TRUE(test::InsertCall(db(), {.date = {2009, 9, 20}, .ctid = 1, .personId = 1}));  // no month statistics
    auto* w = open();
    ASSERT_TRUE(w);
    click(w->cmdPrint);
    EXPECT_EQ(w->cboDayWeekFrom->count(), 0);
    EXPECT_FALSE(w->chkCallTypes->isEnabled());
    EXPECT_FALSE(w->chkCallTypes->isChecked());
    click(w->cmdOK);
    EXPECT_EQ(printer.documentsEnded(), 1);
}

TEST_F(frmPrintScheduleTest, StatisticsPrintAndTheCumulativeReportLeavesTheMonthOfTheLists) {
    group({2009, 9, 1}, 2);
    auto* w = open();
    ASSERT_TRUE(w);
    // December has no schedule, so the month statistics print nothing and only show the notice.
    w->cboMonth->setCurrentIndex(11);  // December: no schedule
    click(w->cmdPrintMonthStats);
    EXPECT_EQ(w->lblNonExistant->text(), "NO SCHEDULE EXISTS FOR DECEMBER, 2009");
    EXPECT_EQ(printer.documentsEnded(), 0);
    // The cumulative report prints regardless of the month and leaves the store on the selected
    // month, December with 31 days.
    click(w->cmdPrintCumStats);
    EXPECT_EQ(printer.documentsEnded(), 1);
    EXPECT_EQ(store.nWorkMonth, 12);
    EXPECT_EQ(store.monthGeometry.nDaysInMonth, 31);
    w->cboMonth->setCurrentIndex(8);
    click(w->cmdPrintMonthStats);
    EXPECT_EQ(printer.documentsEnded(), 2);
    EXPECT_TRUE(messages().empty());
}

TEST_F(frmPrintScheduleTest, WithoutPrintersEveryPrintRequestShowsThePrinterErrorAndExportsStillRun) {
    group({2009, 9, 1}, 1);
    // With no devices the window sets its printer error on opening and disables both printer
    // combos.
    printer.setDevices({});
    auto* w = open();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->bPrinterError);
    EXPECT_FALSE(w->cboPrinter->isEnabled());
    EXPECT_FALSE(w->cboFont->isEnabled());
    click(w->cmdPrintCumStats);
    click(w->cmdPrintDailySchedule);
    click(w->cmdOK);
    // The cumulative and the daily request each show the same message once, and nothing reaches
    // the printer.
    EXPECT_EQ(messages(), (std::vector<std::string>{"Printer Error 'No printers found'", "Printer Error 'No printers found'"}));
    EXPECT_EQ(printer.count(PrinterOp::Print), 0);
    // The spreadsheet export needs no printer; its files are named by year, month and list.
    click(w->cmdSpreadsheet);
    click(w->cmdOK);
    EXPECT_TRUE(fs::exists(store.folder / "2009_9_People.csv"));
    EXPECT_TRUE(fs::exists(store.folder / "2009_9_CallTypes.csv"));
}

TEST_F(frmPrintScheduleTest, HtmlExportFromTheWindowRestoresTheListsMonth) {
    // Three months from November 2009 end in January 2010, so the window opens on 2010.
    group({2009, 11, 1}, 3);
    auto* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->cboYear->currentText(), " 2010");  // the last schedule month, January 2010
    w->cboYear->setCurrentIndex(w->cboYear->findText(" 2009"));
    w->cboMonth->setCurrentIndex(10);
    click(w->cmdCreateHTML);
    w->cboDayWeekFrom->setCurrentIndex(2);
    click(w->optX);
    // optX is stored as the spreadsheet orientation "x", and the store's work month returns to
    // November 2009 after the export.
    click(w->cmdOK);
    EXPECT_EQ(store.nWorkMonth, 11);
    EXPECT_EQ(store.nWorkYear, 2009);
    EXPECT_EQ(*GetSpreadsheetOrientation(store), "x");
    EXPECT_NE(w->lblNonExistant->text().indexOf("created"), -1) << w->lblNonExistant->text().toStdString();
    EXPECT_TRUE(fs::exists(store.folder / "GROUP NAME_Schedules_People.html"));
    EXPECT_TRUE(fs::exists(store.folder / "GROUP NAME_Schedules_CallTypes.html"));
}

TEST_F(frmPrintScheduleTest, AFailedExportKeepsItsStatusLineAndSaysWhyInItsTip) {
    group({2009, 11, 1}, 1);
    const fs::path taken = store.folder / "2009_11_CallTypes.html";
    // A directory at the call types file's path makes that write fail while the people file is
    // still written.
    fs::create_directory(taken);
    auto* w = open();
    ASSERT_TRUE(w);
    const auto exportHtml = [&] {
        click(w->cmdCreateHTML);
        click(w->cmdOK);
    };
    exportHtml();
    // The status line lists the failed file first and the created one after, with the exact
    // spacing compared.
    EXPECT_EQ(w->lblNonExistant->text().toStdString(), "Error creating " + taken.string() + "     " +
                                                          (store.folder / "2009_11_People.html").string() +
                                                          "  created.     ");
    EXPECT_EQ(w->lblNonExistant->toolTip().toStdString(),
              "The file " + taken.string() + " could not be written: Is a directory");
    // With the directory removed, the same export succeeds and clears the tool tip left by the
    // failure.
    fs::remove(taken);
    exportHtml();
    EXPECT_NE(w->lblNonExistant->text().indexOf("created"), -1) << w->lblNonExistant->text().toStdString();
    EXPECT_TRUE(w->lblNonExistant->toolTip().isEmpty());
}

// ---- the printer panel ----

TEST_F(frmPrintScheduleTest, ASavedFontThePrinterLacksGivesThePrintersOwnFontAppliedAndStored) {
    // The saved font is not one the recorder offers and the shared font name starts elsewhere;
    // opening replaces both with the printer's Arial and stores it.
    ASSERT_TRUE(settings.set("Fonts", "SchedulePrinterFont", "Wingdings"));
    pc.sPrinterFontName = "Courier New";
    auto* w = open();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->bPrinterError);
    EXPECT_EQ(w->cboPrinter->currentText(), "Recorder");
    EXPECT_EQ(Items(w->cboFont), (QStringList{"Arial", "Courier New", "Times New Roman"}));
    EXPECT_EQ(w->cboFont->currentText(), "Arial");
    EXPECT_EQ(pc.sPrinterFontName, "Arial");
    EXPECT_EQ(settings.get("Fonts", "SchedulePrinterFont"), "Arial");

    // Choosing a font updates the shared font name and the setting at once.
    w->cboFont->setCurrentIndex(2);
    EXPECT_EQ(pc.sPrinterFontName, "Times New Roman");
    EXPECT_EQ(settings.get("Fonts", "SchedulePrinterFont"), "Times New Roman");
}

TEST_F(frmPrintScheduleTest, ChoosingAPrinterStoresNoFontAndRestoresItsLoadTimeOrientation) {
    printer.setDevices({"Recorder", "Second"});
    ASSERT_TRUE(settings.set("Fonts", "SchedulePrinterFont", "Courier New"));
    auto* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->cboFont->currentText(), "Courier New");
    EXPECT_TRUE(w->optPortrait->isChecked());
    click(w->optLandscape);
    EXPECT_EQ(printer.orientation(), PageOrientation::Landscape);

    // A font the second printer lacks is replaced on screen by Arial, but the stored setting is
    // left as it was.
    ASSERT_TRUE(settings.set("Fonts", "SchedulePrinterFont", "Wingdings"));
    w->cboPrinter->setCurrentIndex(1);
    EXPECT_EQ(printer.currentDeviceName(), "Second");
    EXPECT_EQ(w->cboFont->currentText(), "Arial");
    EXPECT_EQ(settings.get("Fonts", "SchedulePrinterFont"), "Wingdings");
    // Returning to the first printer restores the portrait orientation it had when the window
    // loaded, undoing the landscape choice.
    w->cboPrinter->setCurrentIndex(0);
    EXPECT_EQ(printer.currentDeviceName(), "Recorder");
    EXPECT_EQ(printer.orientation(), PageOrientation::Portrait);
    EXPECT_TRUE(w->optPortrait->isChecked());
}

TEST_F(frmPrintScheduleTest, SingleDocumentWarnsWhenTickedAndIsStoredEitherWay) {
    auto* w = open();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->chkSingleDocument->isChecked());
    // Opening and cancelling the panel first shows the box before it is ticked.
    click(w->cmdSpreadsheet);
    click(w->cmdCancel);
    // Only ticking asks the warning question; unticking asks nothing, and both store the new
    // value.
    w->chkSingleDocument->setChecked(true);
    ASSERT_EQ(questions.shown().size(), 1u);
    EXPECT_EQ(questions.shown()[0].title, "Veltrano Warning!");
    EXPECT_EQ(questions.shown()[0].text.rfind("If you are printing to a older PDF creator", 0), 0u);
    EXPECT_TRUE(w->bSingleDocument);
    EXPECT_EQ(settings.get(kSingle[0], kSingle[1]), "True");
    w->chkSingleDocument->setChecked(false);
    EXPECT_EQ(questions.shown().size(), 1u);
    EXPECT_FALSE(w->bSingleDocument);
    EXPECT_EQ(settings.get(kSingle[0], kSingle[1]), "False");
}

// ---- the Qt back end ----

class frmPrintScheduleQtTest : public ReportsWindowTest {
protected:
    // Passes the Qt back end flag, so output goes to PDF files in the data folder's Reports
    // folder.
    frmPrintScheduleQtTest() : ReportsWindowTest(true) {}
    std::vector<fs::path> pdfs() const {
        std::vector<fs::path> out;
        // Empty when nothing has created the Reports folder yet.
        if (!fs::exists(store.folder / "Reports")) return out;
        for (const auto& e : fs::directory_iterator(store.folder / "Reports"))
            if (e.path().extension() == ".pdf") out.push_back(e.path());
        return out;
    }
    // The -layout option keeps the page's spacing, which is why the text checks allow runs of
    // spaces.
    static std::string Text(const fs::path& file) { return test::PdfTool("pdftotext", file, {"-layout"}); }
};

TEST_F(frmPrintScheduleQtTest, ADailyRequestWritesOnePdfOrOneForEachList) {
    group({2009, 9, 1}, 1);
    for (bool single : {true, false}) {
        ASSERT_TRUE(settings.set(kSingle[0], kSingle[1], single ? "True" : "False"));
        // Old PDFs are removed so the count covers this request only.
        for (const auto& f : pdfs()) fs::remove(f);
        auto* w = open();
        ASSERT_TRUE(w);
        EXPECT_EQ(w->cboPrinter->currentText(), "PDF file");
        click(w->cmdPrintDailySchedule);
        w->cboDayWeekFrom->setCurrentIndex(2);
        w->cboDayWeekTo->setCurrentIndex(3);
        const std::size_t before = questions.shown().size();
        click(w->cmdOK);
        const auto files = pdfs();
        ASSERT_EQ(files.size(), single ? 1u : 4u);
        // One message for the whole request, however many files it wrote.
        const fs::path reports = store.folder / "Reports";
        // However many files were written, the request adds exactly one message.
        ASSERT_EQ(questions.shown().size(), before + 1);
        EXPECT_EQ(questions.shown().back().text,
                  single
                      ? "The report was saved as " + (reports / "Daily schedules 2009-09-03 to 2009-09-04.pdf").string()
                      : "4 PDF files were saved in " + reports.string());
        if (!single) {
            for (const char* name :
                 {"Daily schedule 2009-09-03 by people.pdf", "Daily schedule 2009-09-04 by call types.pdf"})
                EXPECT_TRUE(fs::exists(reports / name)) << name;
        }
        std::string all;
        for (const auto& f : files) all += Text(f);
        // Every file's text is joined so both days are found whether they are in one PDF or spread
        // over four.
        for (const char* day : {"Thursday, September 3, 2009", "Friday, September 4, 2009"})
            EXPECT_TRUE(QRegularExpression(QString("Daily Schedule +") + day).match(QString::fromStdString(all)).hasMatch())
                << day << "\n" << all;
        host.unloadForm("frmPrintSchedule");
        settle();
    }
}

// The weeks of September 2009 from Sunday as one document: the file is named by the first day
// printed and the last, the Saturday that ends the fifth week.
TEST_F(frmPrintScheduleQtTest, AWeeklyRequestIsNamedByItsFirstAndLastDayPrinted) {
    group({2009, 9, 1}, 1);
    ASSERT_TRUE(settings.set(kSingle[0], kSingle[1], "True"));
    auto* w = open();
    ASSERT_TRUE(w);
    click(w->cmdWeeklySchedule);
    // The range defaults to the fifth and last week, which ends on Saturday 3 October.
    ASSERT_EQ(w->cboDayWeekTo->currentIndex(), 4);
    click(w->cmdOK);
    const auto files = pdfs();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename().string(), "Weekly schedules 2009-08-30 to 2009-10-03.pdf");
    // The last page printed carries the fifth week's header, 27 September to 3 October.
    EXPECT_TRUE(test::Matches(Text(files[0]), "Weekly Schedule From 9/27/2009 To 10/3/2009"));
}

}  // namespace
}  // namespace veltrano
